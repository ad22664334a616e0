// The calculation threads' dealings with their worker: reports, cancel,
// failures of the worker and of the thread itself, request ids.
#include <gtest/gtest.h>

#include <set>
#include <system_error>
#include <thread>

#include "EngineTestSupport.h"
#include "worker/CalcDuration.h"

namespace {

using namespace std::chrono_literals;
using enginetest::Entered;
using enginetest::EngineRig;

// A worker whose answers the test gives. It is also its own factory and
// process waiter.
class ScriptedWorker : public ICalcWorker, public ICalcWorkerFactory, public IProcessWaiter {
public:
    // Answers every call at once with this report when set.
    std::function<void(int id, ICalcCompleteCallback&)> answer;
    // When set to a failure code, Called returns it at once, before the call is recorded or
    // answered, so WaitForCall sees nothing and the engine sees the worker refuse the request.
    HRESULT performResult = S_OK;
    // GetProcessId_CW returns this code; on a failure it leaves *pid untouched, which lets a test
    // make the start of a step fail after the worker exists.
    HRESULT processIdResult = S_OK;
    // IsRegistered is true only while this is set and the prog id is exactly "Ergasto.CalcWorker";
    // clearing it makes the CInnerCalc constructor throw.
    bool registered = true;

    // Both request kinds funnel into Called; only the id and the callback are used, so the
    // expression arguments never affect what the test sees.
    HRESULT PerformOperation(int ID, const std::string&, const std::string&, const std::string&, int,
                             std::shared_ptr<ICalcCompleteCallback> cb) override {
        return Called(ID, std::move(cb));
    }
    HRESULT ApplySinglArgFunc(int ID, const std::string&, const std::string&, int,
                              std::shared_ptr<ICalcCompleteCallback> cb) override {
        return Called(ID, std::move(cb));
    }
    HRESULT GetProcessId_CW(int* pid) override {
        if (Succeeded(processIdResult))
            *pid = 4242;
        return processIdResult;
    }
    // Sets m_ended under the lock, so WaitForProcessEnd on another thread sees the cancel's end of
    // process; Revive clears it for the next step.
    HRESULT EndProcess_CW() override {
        std::lock_guard lock(m_lock);
        m_ended = true;
        return S_OK;
    }
    HRESULT SetCalcDuration(int) override { return S_OK; }

    bool IsRegistered(const std::string& progId) override { return registered && progId == "Ergasto.CalcWorker"; }
    // The wait for a report is handed to WaitUntilReadable with the engine's own wake descriptor
    // and timeout.
    bool AwaitReport(int wakeFd, std::chrono::milliseconds timeout) override {
        return WaitUntilReadable(wakeFd, timeout);
    }
    HRESULT CreateWorker(const std::string&, std::shared_ptr<ICalcWorker>* worker) override {
        *worker = std::shared_ptr<ICalcWorker>(std::shared_ptr<ICalcWorker>{}, this);  // not owned
        return S_OK;
    }
    // Ignores the process id and the timeout and answers at once from m_ended, that is, whether
    // EndProcess_CW ran since the last Revive.
    bool WaitForProcessEnd(int, std::chrono::milliseconds) override {
        std::lock_guard lock(m_lock);
        return m_ended;
    }

    // Waits until a call has come in; returns its id and callback.
    bool WaitForCall(int& id, std::shared_ptr<ICalcCompleteCallback>& cb) {
        std::unique_lock lock(m_lock);
        if (!m_called.wait_for(lock, 10s, [&] { return m_pending; }))
            return false;
        m_pending = false;
        id = m_lastId;
        cb = m_lastCallback;
        return true;
    }
    // Returns a copy taken under the lock, so the test can read the ids while engine threads may
    // still append.
    std::vector<int> Ids() {
        std::lock_guard lock(m_lock);
        return m_ids;
    }
    void Revive() {
        std::lock_guard lock(m_lock);
        m_ended = false;
    }

private:
    // Records the call under the lock, releases it, wakes waiters, then runs answer on the
    // caller's thread; the report can therefore arrive before PerformOperation has returned S_OK.
    HRESULT Called(int ID, std::shared_ptr<ICalcCompleteCallback> cb) {
        if (Failed(performResult))
            return performResult;
        {
            std::lock_guard lock(m_lock);
            m_ids.push_back(ID);
            m_lastId = ID;
            m_lastCallback = cb;
            m_pending = true;
        }
        m_called.notify_all();
        if (answer)
            answer(ID, *cb);
        return S_OK;
    }
    std::mutex m_lock;
    std::condition_variable m_called;
    // Set by Called and cleared by WaitForCall; guarded by m_lock together with m_lastId,
    // m_lastCallback and m_ids.
    bool m_pending = false;
    bool m_ended = false;
    int m_lastId = -1;
    std::shared_ptr<ICalcCompleteCallback> m_lastCallback;
    std::vector<int> m_ids;
};

struct ScriptedRig {
    // The same ScriptedWorker is passed as both the worker factory and the process waiter, so one
    // object sees creation, calls and the end of the process.
    ScriptedRig() : worker(std::make_shared<ScriptedWorker>()), rig(15, worker, worker) {}
    std::shared_ptr<ScriptedWorker> worker;
    EngineRig rig;
};

class EngineThreads : public ::testing::Test {
protected:
    // SetCalcDurationValue is shared by every test in the process; resetting it to 0 keeps one
    // test's slow worker from delaying the next.
    void TearDown() override { SetCalcDurationValue(0); }
};

TEST_F(EngineThreads, StatusWordsOfTheReport) {
    struct Case {
        const char* status;
        const char* text;
        int code;
        CalcStatus expected;
        const char* stacks;
    };
    // Status words are matched exactly: "success" in lower case is UnknownError, "Underflow"
    // counts as Success with a zero result, and "Success" with text that is no number is
    // UnknownError with the stacks kept as "2 + 3"; "1.25E+1" shows as "12.5".
    const Case cases[] = {
        {"Success", "1.25E+1", 0, CalcStatus::Success, "12.5"},
        {"Underflow", "", 0, CalcStatus::Success, "0"},
        {"Overflow", "", 0, CalcStatus::Overflow, "2 + 3"},
        {"NoSuchWord", "", 0, CalcStatus::UnknownError, "2 + 3"},
        {"success", "5", 0, CalcStatus::UnknownError, "2 + 3"},
        {"Success", "not a number", 0, CalcStatus::UnknownError, "2 + 3"},
        {"InvalidInput", "", 45, CalcStatus::InvalidInput, "2 + 3"},
    };
    for (const auto& c : cases) {
        ScriptedRig s;
        // The answer captures c by reference and reports synchronously inside PerformOperation, so
        // "2 + 3 =" completes within EnterAll.
        s.worker->answer = [&](int id, ICalcCompleteCallback& cb) { cb.NotifyResult(id, c.status, c.text, c.code); };
        EXPECT_EQ(s.rig.EnterAll("2 + 3 ="), Entered::Done) << c.status << " " << c.text;
        EXPECT_EQ(s.rig.info.m_status, static_cast<int>(c.expected)) << c.status << " " << c.text;
        EXPECT_EQ(s.rig.Stacks(), c.stacks) << c.status << " " << c.text;
        // Only an InvalidInput report is expected to carry its code through to m_errorCode.
        if (c.expected == CalcStatus::InvalidInput) {
            EXPECT_EQ(s.rig.info.m_errorCode, c.code);
        }
    }
}

TEST_F(EngineThreads, CancelRestoresTheStacksAndIgnoresTheLateReport) {
    ScriptedRig s;
    // "Immediate" means the entries were taken without starting a worker call, so the recorded
    // lines are a clean baseline for the cancel.
    ASSERT_EQ(s.rig.EnterAll("2 + 3"), Entered::Immediate);
    const auto lines = s.rig.RecordLines();
    // No answer is scripted, so the call stays open until the test fires the captured callback
    // itself.
    s.rig.Calc().Equals();
    int id = -1;
    std::shared_ptr<ICalcCompleteCallback> cb;
    ASSERT_TRUE(s.worker->WaitForCall(id, cb));
    s.rig.Calc().Cancel();
    // Cancel aborts with an empty message and puts back the stacks, the record lines and the three
    // step-back entries of "2 + 3".
    EXPECT_EQ(s.rig.WaitStep(), Entered::Aborted);
    EXPECT_EQ(s.rig.info.m_message, "");
    EXPECT_FALSE(s.rig.Calc().IsBusy());
    EXPECT_EQ(s.rig.Stacks(), "2 + 3");
    EXPECT_EQ(s.rig.RecordLines(), lines);
    EXPECT_EQ(s.rig.Calc().GetStepBackStack().size(), 3u);

    cb->NotifyResult(id, "Success", "9", 0);  // no calculation runs: dropped
    // Cancel called EndProcess_CW; Revive clears m_ended so the process waiter stops reporting the
    // worker as ended during the next step.
    s.worker->Revive();
    s.rig.Calc().Equals();
    int second = -1;
    ASSERT_TRUE(s.worker->WaitForCall(second, cb));
    // A new request gets a fresh id, which is what lets the engine tell the stale report below
    // apart.
    EXPECT_NE(second, id);
    cb->NotifyResult(id, "Success", "9", 0);  // the old request's report: dropped
    // A 100 ms wait that times out shows the report under the cancelled id started nothing.
    EXPECT_EQ(s.rig.WaitStep(100ms), Entered::TimedOut);
    cb->NotifyResult(second, "Success", "5", 0);
    EXPECT_EQ(s.rig.WaitStep(), Entered::Done);
    EXPECT_EQ(s.rig.Stacks(), "5");
}

TEST_F(EngineThreads, CancelThroughTheInProcessWorker) {
    // Each worker calculation now takes 300 ms, so after the 50 ms sleep the Equals step is still
    // inside the worker when Cancel arrives.
    SetCalcDurationValue(300);
    EngineRig rig;
    ASSERT_EQ(rig.EnterAll("1 + 2 * 3"), Entered::Immediate);
    const auto lines = rig.RecordLines();
    const int process = rig.host->CurrentProcessId();
    rig.Calc().Equals();
    std::this_thread::sleep_for(50ms);
    rig.Calc().Cancel();
    EXPECT_EQ(rig.WaitStep(), Entered::Aborted);
    EXPECT_EQ(rig.Stacks(), "1 + 2 * 3");
    EXPECT_EQ(rig.RecordLines(), lines);
    // A zero timeout suffices: the worker process is already over by the time the abort is
    // reported.
    EXPECT_TRUE(rig.host->WaitForProcessEnd(process, 0ms));
    // No report of the cancelled request arrives later.
    std::this_thread::sleep_for(400ms);
    // 400 ms is longer than the 300 ms calculation, so a late report would have set doneEvent by
    // now.
    EXPECT_FALSE(rig.doneEvent.tryReset());
    // The next step gets a new worker process.
    SetCalcDurationValue(0);
    // With the duration back at 0 the step finishes at once; 1 + 2 * 3 evaluates 2 * 3 then 1 + 6,
    // giving 7.
    EXPECT_EQ(rig.Enter("="), Entered::Done);
    EXPECT_EQ(rig.Stacks(), "7");
    EXPECT_NE(rig.host->CurrentProcessId(), process);
}

TEST_F(EngineThreads, CancelDuringALaterRoundTakesBackTheEarlierOnes) {
    // At 250 ms a round, the subtraction evaluates 3 ^ 2, 2 * 9 and 1 + 18 in turn; after 400 ms
    // the first is done and the second runs, and Cancel must take back both.
    SetCalcDurationValue(250);
    EngineRig rig;
    ASSERT_EQ(rig.EnterAll("1 + 2 * 3 ^ 2"), Entered::Immediate);
    bool accepted = false;
    ASSERT_TRUE(rig.Calc().EnterOperator(OpSubtract, &accepted));
    std::this_thread::sleep_for(400ms);  // the first round has finished
    rig.Calc().Cancel();
    EXPECT_EQ(rig.WaitStep(), Entered::Aborted);
    EXPECT_EQ(rig.Stacks(), "1 + 2 * 3 ^ 2");
    EXPECT_EQ(rig.Calc().GetPrevEntryType(), EntryNumber);
    // At least two worker calls show the cancel came after one round had finished.
    EXPECT_GE(rig.logging->Calls().size(), 2u);
}

TEST_F(EngineThreads, AWorkerThatDiesEndsTheWait) {
    // The calculation would take 5 s; the 3 s limit on WaitStep shows it is the process's death,
    // not the end of the calculation, that ends the wait.
    SetCalcDurationValue(5000);
    EngineRig rig;
    ASSERT_EQ(rig.EnterAll("2 + 2"), Entered::Immediate);
    const int process = rig.host->CurrentProcessId();
    rig.Calc().Equals();
    std::this_thread::sleep_for(50ms);
    rig.host->KillProcess(process);
    EXPECT_EQ(rig.WaitStep(3000ms), Entered::Aborted);
    EXPECT_EQ(rig.info.m_message, "Encountered error while waiting for calculation engine to finish!");
    EXPECT_EQ(rig.info.m_messageCaption, "Fatal error");
    EXPECT_EQ(rig.Stacks(), "2 + 2");
    // The failure reaches the caller only through the result info; no message box is shown.
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST_F(EngineThreads, WorkerFailuresAbortWithTheirMessage) {
    {
        EngineRig rig;
        // Creating the worker fails each time, so both the binary operator and the later function
        // abort, and the step-back stack still holds just the three entries of "2 + 2".
        rig.host->SetCreateFails(true);
        ASSERT_EQ(rig.EnterAll("2 + 2"), Entered::Immediate);
        EXPECT_EQ(rig.Enter("="), Entered::Aborted);
        EXPECT_EQ(rig.info.m_message, "Could not start calculation engine!");
        EXPECT_EQ(rig.Stacks(), "2 + 2");
        EXPECT_EQ(rig.Enter("sqrt"), Entered::Aborted);
        EXPECT_EQ(rig.Stacks(), "2 + 2");
        EXPECT_EQ(rig.Calc().GetStepBackStack().size(), 3u);
    }
    {
        ScriptedRig s;
        s.worker->processIdResult = E_FAIL;
        ASSERT_EQ(s.rig.EnterAll("2 + 2"), Entered::Immediate);
        EXPECT_EQ(s.rig.Enter("="), Entered::Aborted);
        EXPECT_EQ(s.rig.info.m_message, "Could not start calculation engine (failed to obtain processID)!");
        EXPECT_EQ(s.rig.Enter("sqrt"), Entered::Aborted);
        // The Equals path and the function path each carry their own message text, and both are
        // pinned here exactly as written.
        EXPECT_EQ(s.rig.info.m_message, "Could not start calculation engine (failed to obtain process ID)!");
        EXPECT_EQ(s.rig.Stacks(), "2 + 2");
    }
    {
        ScriptedRig s;
        // PerformOperation itself fails, so no call is recorded and the step aborts with a fatal
        // caption but no message box.
        s.worker->performResult = E_INVALIDARG;
        ASSERT_EQ(s.rig.EnterAll("2 + 2"), Entered::Immediate);
        EXPECT_EQ(s.rig.Enter("="), Entered::Aborted);
        EXPECT_EQ(s.rig.info.m_message, "Could not invoke calculation engine!");
        EXPECT_EQ(s.rig.info.m_messageCaption, "Fatal error");
        EXPECT_EQ(s.rig.Stacks(), "2 + 2");
        EXPECT_TRUE(s.rig.messages.shown.empty());
    }
}

TEST_F(EngineThreads, AThreadThatCannotStartLeavesTheEngineIdle) {
    // The launcher throws the same std::system_error that std::thread throws when no thread can be
    // created; the engine must catch it inside EnterOperator.
    EngineRig rig(15, nullptr, nullptr, [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    ASSERT_EQ(rig.EnterAll("2 + 3"), Entered::Immediate);
    bool accepted = true;
    // EnterOperator returns false and resets accepted, the aborted event fires but not the done
    // event, and the record keeps its three lines.
    EXPECT_FALSE(rig.Calc().EnterOperator(OpSubtract, &accepted));
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(rig.Calc().IsBusy());
    EXPECT_TRUE(rig.abortedEvent.tryReset());
    EXPECT_FALSE(rig.doneEvent.tryReset());
    EXPECT_EQ(rig.info.m_message, "Could not create thread to perform calculation!");
    EXPECT_EQ(rig.info.m_messageCaption, "Error");
    EXPECT_EQ(rig.Stacks(), "2 + 3");
    EXPECT_EQ(rig.record.GetEntryCount(), 3);
    EXPECT_TRUE(rig.messages.shown.empty());
}

TEST_F(EngineThreads, NoRegisteredWorkerStopsTheEngineAtCreation) {
    auto worker = std::make_shared<ScriptedWorker>();
    worker->registered = false;
    enginetest::FakeMessageBoxes messages;
    // Only a worker factory and message boxes are given; the registration check runs inside the
    // constructor.
    CInnerCalc::Services services;
    services.workerFactory = worker;
    services.messageBoxes = &messages;
    try {
        CInnerCalc calc(nullptr, services);
        // Reached only if the constructor returned instead of throwing EngineInitError.
        ADD_FAILURE() << "created";
    } catch (const EngineInitError& e) {
        EXPECT_EQ(e.ExitCode(), 3);
    }
    // The one message box joins caption and text as "Fatal error: ..." .
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Fatal error: Could not locate calculation engine!"});
}

TEST_F(EngineThreads, RequestIdsStayUniqueBeyondAThousand) {
    ScriptedRig s;
    // Every request is answered synchronously with 1, so abs of 1 stays 1 through all 1100 steps.
    s.worker->answer = [](int id, ICalcCompleteCallback& cb) { cb.NotifyResult(id, "Success", "1", 0); };
    ASSERT_EQ(s.rig.EnterAll("1"), Entered::Immediate);
    for (int i = 0; i < 1100; ++i) {
        s.rig.Calc().ApplyFunction("abs");
        ASSERT_EQ(s.rig.WaitStep(), Entered::Done);
    }
    const auto ids = s.worker->Ids();
    EXPECT_EQ(ids.size(), 1100u);
    // Putting the ids into a set drops duplicates; equal sizes mean no id repeated within the 1100
    // requests.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
}

TEST_F(EngineThreads, AStepKeepsTheAngleUnitItStartedWith) {
    // A change while the step runs counts from the next step: sin 100 grads is
    // 1, while sin 100 degrees would not be.
    SetCalcDurationValue(300);
    EngineRig rig;
    // With grads set, 100 is a quarter turn, so sin gives exactly 1.
    rig.Calc().SetAngleSetting(AngleUnit::Grads);
    ASSERT_EQ(rig.EnterAll("100"), Entered::Immediate);
    rig.Calc().ApplyFunction("sin");
    // Changed while the 300 ms sin step runs: the result still comes from grads, and only asin
    // afterwards uses degrees, giving 90.
    rig.Calc().SetAngleSetting(AngleUnit::Degrees);
    ASSERT_EQ(rig.WaitStep(), Entered::Done);
    EXPECT_EQ(rig.Calc().GetResult(), Number(1));
    EXPECT_EQ(rig.Calc().GetAngleSetting(), AngleUnit::Degrees);
    rig.Calc().ApplyFunction("asin");
    ASSERT_EQ(rig.WaitStep(), Entered::Done);
    EXPECT_EQ(rig.Calc().GetResult(), Number(90));
}

TEST_F(EngineThreads, DestroyingTheEngineDuringAStepDoesNotHang) {
    // The step would run 5 s; the rig is destroyed 50 ms into it, and the 3 s bound shows
    // destruction does not wait the calculation out.
    SetCalcDurationValue(5000);
    const auto start = std::chrono::steady_clock::now();
    {
        EngineRig rig;
        rig.EnterAll("2 + 2");
        rig.Calc().Equals();
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

}  // namespace
