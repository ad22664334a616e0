/*
 * Runs the worker's request procedures on the test thread and through the in-process worker host,
 * and checks each request's report: its status, text and error code, and that it is made exactly
 * once. RecordingCallback collects reports under a mutex and lets a test wait for a given count.
 * OperationRecord and FunctionRecord build request records by looking names up on a CCalcWorker,
 * and the thread procedures then compute each record and report through its callback. Parameter
 * tables pin results, error codes and the limits on digit counts. The worker-object tests cover
 * refused calls, shared process ids, the report delay, ending the process, and concurrent requests
 * that share caches.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "port/CheckedArith.h"
#include "port/ErgastoException.h"
#include "worker/CalcDuration.h"
#include "worker/CalcWorker.h"
#include "worker/InProcessCalcWorker.h"
#include "worker/RequestExecution.h"

namespace {

using namespace std::chrono_literals;

// id and code start at -1, a value that no case here expects, so an unfilled report cannot pass as
// a real one.
struct Report {
    int id = -1;
    std::string status;
    std::string text;
    int code = -1;
};

// Googletest finds this overload by argument-dependent lookup and uses it to print reports in
// failure messages, including whole vectors of them.
void PrintTo(const Report& r, std::ostream* os) {
    *os << r.id << " " << r.status << " \"" << r.text << "\" " << r.code;
}

class RecordingCallback : public ICalcCompleteCallback {
public:
    // The report is stored under the lock, and waiters are woken after the lock is released; every
    // call answers S_OK.
    HRESULT NotifyResult(int ID, const std::string& status, const std::string& text, int code) override {
        {
            std::lock_guard lock(m_lock);
            m_reports.push_back({ID, status, text, code});
        }
        m_arrived.notify_all();
        return S_OK;
    }
    // Waits until at least count reports have arrived, then returns the count-th in arrival order
    // (counting from 1), or nullopt if the timeout passes first.
    std::optional<Report> WaitFor(std::size_t count, std::chrono::milliseconds timeout = 20s) {
        std::unique_lock lock(m_lock);
        // The predicate also covers reports that arrived before the wait began, as well as
        // spurious wakeups.
        if (!m_arrived.wait_for(lock, timeout, [&] { return m_reports.size() >= count; }))
            return std::nullopt;
        return m_reports[count - 1];
    }
    std::size_t Count() {
        std::lock_guard lock(m_lock);
        return m_reports.size();
    }
    // Returns a copy taken under the lock, so a test can go through it while worker threads may
    // still be reporting.
    std::vector<Report> All() {
        std::lock_guard lock(m_lock);
        return m_reports;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::vector<Report> m_reports;
};

// Request records as the worker object makes them; null for an unknown name.
std::shared_ptr<OpThreadPackage> OperationRecord(int ID, const char* lhs, const char* op, const char* rhs, int digits,
                                                 std::shared_ptr<ICalcCompleteCallback> callback) {
    // The worker object is only used to map a name to its routine, on a process of its own.
    CCalcWorker lookup(std::make_shared<CWorkerProcess>());
    auto record = std::make_shared<OpThreadPackage>();
    record->ID = ID;
    record->digits = digits;
    record->lhs = lhs;
    record->rhs = rhs;
    record->callback = std::move(callback);
    // The lookup fills opType; an unknown name gives nullptr, which the tests check with
    // ASSERT_TRUE.
    return lookup.LookupOperator(op, &record->opType) ? record : nullptr;
}

std::shared_ptr<SingleArgFuncThreadPackage> FunctionRecord(int ID, const char* name, const char* arg, int digits,
                                                           std::shared_ptr<ICalcCompleteCallback> callback) {
    CCalcWorker lookup(std::make_shared<CWorkerProcess>());
    auto record = std::make_shared<SingleArgFuncThreadPackage>();
    record->ID = ID;
    record->digits = digits;
    record->arg = arg;
    record->callback = std::move(callback);
    return lookup.LookupFunction(name, &record->routine) ? record : nullptr;
}

struct OpCase {
    const char* lhs;
    const char* op;
    const char* rhs;
    int digits;
    const char* status;
    const char* text;
    int code;
};

void PrintTo(const OpCase& c, std::ostream* os) { *os << c.lhs << " " << c.op << " " << c.rhs; }

class WorkerOperations : public ::testing::TestWithParam<OpCase> {};

// Runs the procedure on the test thread. Exactly one report must arrive, with ID 17, and the exit
// code must be 0 for Success and 1 for any other status.
TEST_P(WorkerOperations, ReportOnce) {
    const auto& c = GetParam();
    auto callback = std::make_shared<RecordingCallback>();
    const auto record = OperationRecord(17, c.lhs, c.op, c.rhs, c.digits, callback);
    ASSERT_TRUE(record);
    const int exitCode = PerformOperationThreadProc(record);
    const auto reports = callback->All();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, 17);
    EXPECT_EQ(reports[0].status, c.status);
    EXPECT_EQ(reports[0].text, c.text);
    EXPECT_EQ(reports[0].code, c.code);
    EXPECT_EQ(exitCode, std::string(c.status) == "Success" ? 0 : 1);
}

// Texts hold one leading digit and the requested number of digits after the point: 150 at 5 digits
// is 1.50000E+2, 2/3 rounds to 6.66667E-1, and at 0 digits 1 + 2 is 3E+0. Only some InvalidInput
// reports carry a nonzero code (ncr 40, npr 45, idiv 55, mod 60); DivByZero carries 50. An exactly
// zero result, as in 5 - 5, is reported as Underflow with no text. idiv -7 by 2 gives -3 and mod
// gives -1, so both keep the dividend's sign. ncr 1E500 over 2 is about 1E1000 / 2, which is
// 5.000E+999.
INSTANTIATE_TEST_SUITE_P(
    WorkerExec, WorkerOperations,
    ::testing::Values(OpCase{"150", "+", "0", 5, "Success", "1.50000E+2", 0},
                      OpCase{"0.1", "+", "0.2", 5, "Success", "3.00000E-1", 0},
                      OpCase{"1", "/", "0", 35, "DivByZero", "", 50},
                      OpCase{"2", "/", "3", 5, "Success", "6.66667E-1", 0},
                      OpCase{"2", "^", "5555556", 35, "PowArgTooLarge", "", 0},
                      OpCase{"2", "^", "5555555", 35, "Overflow", "", 0},
                      OpCase{"2", "^", "-5555556", 35, "PowArgTooSmall", "", 0},
                      OpCase{"2", "^", "-5555555", 35, "Underflow", "", 0},
                      // The exponent-plus-power test alone would refuse these: the
                      // first three are small enough to compute, the last is too large.
                      OpCase{"0.9999", "^", "1E7", 3, "Success", "4.828E-435", 0},
                      OpCase{"0.99999999999999999999", "^", "1E7", 3, "Success", "1.000E+0", 0},
                      OpCase{"-1", "^", "10000001", 3, "Success", "-1.000E+0", 0},
                      OpCase{"0.5", "^", "-5555556", 35, "PowArgTooLarge", "", 0},
                      OpCase{"-8", "^", "0.5", 35, "InvalidInput", "", 0},
                      OpCase{"0", "^", "-1", 35, "InvalidInput", "", 0},
                      OpCase{"5", "-", "5", 35, "Underflow", "", 0},
                      OpCase{"5", "npr", "2", 3, "Success", "2.000E+1", 0},
                      OpCase{"5", "ncr", "1", 3, "Success", "5.000E+0", 0},
                      OpCase{"2", "ncr", "3", 35, "InvalidInput", "", 40},
                      OpCase{"3", "npr", "4", 35, "InvalidInput", "", 45},
                      OpCase{"7.5", "idiv", "2", 35, "InvalidInput", "", 55},
                      OpCase{"-7", "idiv", "2", 2, "Success", "-3.00E+0", 0},
                      OpCase{"7", "mod", "0", 35, "InvalidInput", "", 60},
                      OpCase{"-7", "mod", "2", 2, "Success", "-1.00E+0", 0},
                      OpCase{"1E20", "ncr", "5E19", 35, "Overflow", "", 0},
                      OpCase{"300000", "npr", "300000", 35, "Overflow", "", 0},
                      OpCase{"1E500", "ncr", "3000", 35, "Overflow", "", 0},
                      OpCase{"1E500", "ncr", "2", 3, "Success", "5.000E+999", 0},
                      OpCase{"abc", "+", "1", 35, "InvalidInput", "", 0},
                      OpCase{"1", "+", "2", 0, "Success", "3E+0", 0}));

struct FuncCase {
    const char* name;
    const char* arg;
    const char* status;
    int code;
    const char* text;  // nullptr: not checked
};

void PrintTo(const FuncCase& c, std::ostream* os) { *os << c.name << " " << c.arg; }

class WorkerFunctions : public ::testing::TestWithParam<FuncCase> {};

TEST_P(WorkerFunctions, ReportOnce) {
    const auto& c = GetParam();
    auto callback = std::make_shared<RecordingCallback>();
    // Every function case runs at 5 digits with ID 3, which is why successful texts show five
    // decimals.
    const auto record = FunctionRecord(3, c.name, c.arg, 5, callback);
    ASSERT_TRUE(record);
    ApplySinglArgFuncThreadProc(record);
    const auto reports = callback->All();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, c.status);
    EXPECT_EQ(reports[0].code, c.code);
    if (c.text) {
        EXPECT_EQ(reports[0].text, c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkerExec, WorkerFunctions,
    ::testing::Values(
        FuncCase{"sqrt", "-4", "InvalidInput", 5, ""}, FuncCase{"sqrt", "2", "Success", 0, "1.41421E+0"},
        FuncCase{"ln", "0", "InvalidInput", 10, ""}, FuncCase{"log", "-1", "InvalidInput", 15, ""},
        FuncCase{"log", "1000", "Success", 0, "3.00000E+0"}, FuncCase{"asin", "1.5", "InvalidInput", 20, ""},
        FuncCase{"acos", "-2", "InvalidInput", 25, ""}, FuncCase{"reciprocal", "0", "InvalidInput", 30, ""},
        FuncCase{"reciprocal", "8", "Success", 0, "1.25000E-1"}, FuncCase{"factorial", "0", "Success", 0, "1.00000E+0"},
        FuncCase{"factorial", "2.5", "InvalidInput", 35, ""}, FuncCase{"factorial", "-1", "InvalidInput", 35, ""},
        FuncCase{"factorial", "205022", "Overflow", 0, ""}, FuncCase{"factorial", "1E300", "Overflow", 0, ""},
        FuncCase{"factorial", "20", "Success", 0, "2.43290E+18"}, FuncCase{"acosh", "0.5", "InvalidInput", 0, ""},
        FuncCase{"atanh", "1", "InvalidInput", 0, ""}, FuncCase{"atanh", "-1.5", "InvalidInput", 0, ""},
        FuncCase{"exp", "1E7", "Overflow", 0, ""}, FuncCase{"exp", "-1E7", "Underflow", 0, ""},
        FuncCase{"exp", "1E+999999", "Overflow", 0, ""}, FuncCase{"exp", "-1E+999999", "Underflow", 0, ""},
        FuncCase{"sin", "0", "Underflow", 0, ""}, FuncCase{"int", "-2.7", "Success", 0, "-2.00000E+0"},
        FuncCase{"rnd", "2.5", "Success", 0, "3.00000E+0"}, FuncCase{"cube", "-3", "Success", 0, "-2.70000E+1"},
        FuncCase{"abs", "x", "InvalidInput", 0, ""}));

TEST(WorkerExec, FactorialJustBelowTheLimitIsComputed) {
    // The lower bound of log10 n! crosses the 999999 limit between 205021 and 205022, which is why
    // factorial 205022 reports Overflow in the table.
    EXPECT_LT(Log10FactorialLowerBound(Number(205021)), 999999.0);
    EXPECT_GT(Log10FactorialLowerBound(Number(205022)), 999999.0);
    // 205021! is computed, and its exponent of 999993 lies just under the limit.
    EXPECT_EQ(CheckedFactorial(Number(205021), 35).exponent(), 999993);
}

TEST(WorkerExec, SizeBoundsAreLowerBounds) {
    // log10 C(1000, 500) = 299.4318..., log10 P(1000, 10) = 29.9803...
    EXPECT_LT(Log10CombinationsLowerBound(Number(1000), Number(500)), 299.4319);
    EXPECT_GT(Log10CombinationsLowerBound(Number(1000), Number(500)), 299.41);
    EXPECT_LT(Log10PermutationsLowerBound(Number(1000), Number(10)), 29.9804);
    EXPECT_GT(Log10PermutationsLowerBound(Number(1000), Number(10)), 29.96);
    const Number huge = Number::from_text("1E40");
    // For n = 1E40, C(n, 3) is below n^3 / 6, so its log10 is below 120 - log10 6; P(n, 3) is
    // below n^3.
    EXPECT_LT(Log10CombinationsLowerBound(huge, Number(3)), 3 * 40 - std::log10(6.0));
    EXPECT_LT(Log10PermutationsLowerBound(huge, Number(3)), 3 * 40.0);
    EXPECT_LT(Log10FactorialLowerBound(huge), 4e41);
}

TEST(WorkerExec, CheckedRoutinesKeepTheirCodes) {
    // Returns the error code of the ErgastoException a call throws, after checking its message; a
    // call that returns normally gives 0.
    const auto code = [](auto&& call) {
        try {
            call();
        } catch (const ErgastoException& e) {
            EXPECT_STREQ(e.what(), "Invalid input");
            return e.GetErrorCode();
        }
        return 0;
    };
    EXPECT_EQ(code([] { CheckedMod(Number(7), Number::from_text("2.5"), 35); }), 60);
    EXPECT_EQ(code([] { CheckedIntegerDivide(Number(7), Number(0), 35); }), 55);
    EXPECT_EQ(code([] { CheckedNPr(Number(-1), Number(0), 35); }), 45);
    EXPECT_EQ(code([] { CheckedNCr(Number::from_text("2.5"), Number(1), 35); }), 40);
    EXPECT_EQ(code([] { CheckedAcos(Number(1), 35); }), 0);
    const Number a(1), b(1);
    // For equal values MinOf returns its second argument, which is checked by address.
    EXPECT_EQ(&MinOf(a, b), &b);
}

// ---------------------------------------------------------------- digit counts and failures

// A digit count beyond what a Number can be written with is refused as
// "InvalidInput" before anything is computed (an operand too long to parse
// shows that no work was tried); every other count is served, those below 1
// with all the result's digits.
struct DigitsCase {
    const char* name;
    int digits;
    const char* status;
    std::size_t textLength;  // of the report's text
};

void PrintTo(const DigitsCase& c, std::ostream* os) { *os << c.name; }

class WorkerDigitCounts : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(WorkerDigitCounts, AreRefusedBeforeAnyWorkOrServed) {
    const DigitsCase& c = GetParam();
    auto callback = std::make_shared<RecordingCallback>();
    // The operation and the function share one callback, so both reports end up in one list, with
    // IDs 4 and 5.
    const auto operation = OperationRecord(4, "1", "+", "1", c.digits, callback);
    const auto function = FunctionRecord(5, "abs", "-2", c.digits, callback);
    ASSERT_TRUE(operation && function);

    // A refused digit count ends the procedure with 1, and a served one with 0.
    EXPECT_EQ(PerformOperationThreadProc(operation), std::string(c.status) == "Success" ? 0 : 1);
    EXPECT_EQ(ApplySinglArgFuncThreadProc(function), std::string(c.status) == "Success" ? 0 : 1);
    const auto reports = callback->All();
    ASSERT_EQ(reports.size(), 2u);
    for (const Report& report : reports) {
        EXPECT_EQ(report.status, c.status) << report.id;
        EXPECT_EQ(report.code, 0) << report.id;
        // The text is "2." followed by one zero per digit and then "E+0": 6 characters at 1 digit.
        // At 0 or fewer digits it is "2E+0", 4 characters.
        EXPECT_EQ(report.text.size(), c.textLength) << report.id;
        if (!report.text.empty()) {
            EXPECT_EQ(report.text.substr(0, 1), "2") << report.id;
            // Besides its length, the text must start with 2 and parse back to exactly 2.
            EXPECT_EQ(Number::from_text(report.text), Number(2)) << report.id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkerExec, WorkerDigitCounts,
    ::testing::Values(DigitsCase{"one_beyond_the_limit", Number::kMaxDigits + 1, "InvalidInput", 0},
                      DigitsCase{"fifty_million_and_one", 50'000'001, "InvalidInput", 0},
                      DigitsCase{"int_max", std::numeric_limits<int>::max(), "InvalidInput", 0},
                      // "2." + digits zeros + "E+0"
                      DigitsCase{"the_limit", Number::kMaxDigits, "Success", std::size_t(Number::kMaxDigits) + 5},
                      DigitsCase{"thirty_million", 30'000'000, "Success", 30'000'005},
                      DigitsCase{"one", 1, "Success", 6},
                      DigitsCase{"zero", 0, "Success", 4},
                      DigitsCase{"negative", -7, "Success", 4},
                      DigitsCase{"int_min", std::numeric_limits<int>::min(), "Success", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// An operand longer than the most digits a request may ask for asks for as
// many places through the precision rule: it is refused like such a digit
// count, by an operator and by a function.
TEST(WorkerExec, AnOperandLongerThanARequestMayAskForIsRefused) {
    // A 1, then kMaxDigits - 1 zeros, then a 1: kMaxDigits + 1 significant digits, one more than a
    // request may ask for.
    const std::string longer = "1." + std::string(Number::kMaxDigits - 1, '0') + "1";
    auto callback = std::make_shared<RecordingCallback>();
    const auto operation = OperationRecord(1, longer.c_str(), "+", "1", 35, callback);
    const auto function = FunctionRecord(2, "abs", longer.c_str(), 35, callback);
    ASSERT_TRUE(operation && function);
    EXPECT_EQ(PerformOperationThreadProc(operation), 1);
    EXPECT_EQ(ApplySinglArgFuncThreadProc(function), 1);
    for (const Report& report : callback->All()) {
        EXPECT_EQ(report.status, "InvalidInput") << report.id;
        EXPECT_EQ(report.code, 0) << report.id;
    }
    // The count is checked after the loop, because a loop over no reports would pass on its own.
    EXPECT_EQ(callback->Count(), 2u);
}

TEST(WorkerExec, ARefusedDigitCountIsReportedWithoutTheDelayOrTheWork) {
    // With a 60-second report delay, the refused request must report well within WaitFor's
    // 20-second default, so the refusal cannot have waited out the delay.
    SetCalcDurationValue(60000);
    auto callback = std::make_shared<RecordingCallback>();
    // A factorial whose digits alone would take far longer than any test.
    const auto record = FunctionRecord(1, "factorial", "1E9", Number::kMaxDigits + 1, callback);
    ASSERT_TRUE(record);
    std::thread request([record] { ApplySinglArgFuncThreadProc(record); });
    const auto report = callback->WaitFor(1);
    // The delay is reset before the join, so later tests run without it.
    SetCalcDurationValue(0);
    request.join();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->status, "InvalidInput");
}

// Routines that fail in ways the checked routines never do.
Number ThrowsAnInt(const Number&, int) { throw 7; }
// A NumberOverflowError is reported as Overflow, while an int and a std::out_of_range are both
// reported as InvalidInput.
Number ThrowsOverflow(const Number&, int) { throw NumberOverflowError("too long"); }
Number ThrowsOutOfRange(const Number&, int) { throw std::out_of_range("nowhere"); }

TEST(WorkerExec, AnyFailureOfTheComputationIsTheRequestsReport) {
    const struct {
        SingleArgFunc routine;
        const char* status;
    } cases[] = {{&ThrowsAnInt, "InvalidInput"}, {&ThrowsOverflow, "Overflow"}, {&ThrowsOutOfRange, "InvalidInput"}};
    for (const auto& c : cases) {
        // The record is built by hand, because these routines have no name to look up.
        auto record = std::make_shared<SingleArgFuncThreadPackage>();
        record->digits = 35;
        record->arg = "2";
        record->routine = c.routine;
        auto callback = std::make_shared<RecordingCallback>();
        record->callback = callback;
        // Each failure ends the procedure with 1, gives code 0 and an empty text, and makes
        // exactly one report.
        EXPECT_EQ(ApplySinglArgFuncThreadProc(record), 1) << c.status;
        const auto reports = callback->All();
        ASSERT_EQ(reports.size(), 1u) << c.status;
        EXPECT_EQ(reports[0].status, c.status);
        EXPECT_EQ(reports[0].code, 0);
        EXPECT_EQ(reports[0].text, "");
    }
}

// A caller whose callback fails: the failure ends with the request, which is
// reported once, never twice.
class ThrowingCallback : public ICalcCompleteCallback {
public:
    // Counts each call before throwing, so a second attempt to report would show up in m_calls.
    HRESULT NotifyResult(int, const std::string&, const std::string&, int) override {
        ++m_calls;
        throw std::runtime_error("the caller is gone");
    }
    std::atomic<int> m_calls{0};
};

TEST(WorkerExec, ACallbackThatThrowsIsCalledOnceAndEndsOnlyItsRequest) {
    // 1 + 0 succeeds and 1 / 0 fails, so both the success report and the failure report are
    // exercised with a callback that throws.
    for (const char* op : {"+", "/"}) {
        auto callback = std::make_shared<ThrowingCallback>();
        const auto record = OperationRecord(1, "1", op, "0", 35, callback);
        ASSERT_TRUE(record);
        // The procedure still returns a nonzero code when the report itself throws.
        EXPECT_NE(PerformOperationThreadProc(record), 0) << op;
        EXPECT_EQ(callback->m_calls.load(), 1) << op;
    }
}

// ---------------------------------------------------------------- the worker object

// A caller whose first report fails, as one that has just gone away; every
// later one is answered. Each attempt is recorded.
class FailsFirstCallback : public RecordingCallback {
public:
    // The attempt is recorded before the throw, so the failed report still appears in All.
    HRESULT NotifyResult(int ID, const std::string& status, const std::string& text, int code) override {
        RecordingCallback::NotifyResult(ID, status, text, code);
        // exchange lets exactly one call, the first, see true, even when several threads report at
        // once.
        if (m_first.exchange(false))
            throw std::runtime_error("the caller is gone");
        return S_OK;
    }

private:
    std::atomic<bool> m_first{true};
};

// A request whose report fails after its computation: the failure stays the
// request's, which makes no second report, and the same worker serves on.
TEST(WorkerExec, AReportThatFailsIsTheRequestsOnlyOneAndTheWorkerServesOn) {
    auto callback = std::make_shared<FailsFirstCallback>();
    {
        // The host's destructor joins the request threads, so once the block ends every report has
        // been made.
        CInProcessWorkerHost host;  // joins the request threads at its end
        std::shared_ptr<ICalcWorker> worker;
        ASSERT_EQ(host.CreateWorker("Ergasto.CalcWorker", &worker), S_OK);
        int process = 0;
        ASSERT_EQ(worker->GetProcessId_CW(&process), S_OK);
        ASSERT_EQ(worker->ApplySinglArgFunc(1, "sqrt", "2", 5, callback), S_OK);
        ASSERT_TRUE(callback->WaitFor(1));
        ASSERT_EQ(worker->PerformOperation(2, "2", "3", "+", 5, callback), S_OK);
        ASSERT_TRUE(callback->WaitFor(2));
        int after = 0;
        ASSERT_EQ(worker->GetProcessId_CW(&after), S_OK);
        // After the failed report the same worker still has the same process, and that process has
        // not ended.
        EXPECT_EQ(after, process);
        EXPECT_FALSE(host.WaitForProcessEnd(process, 0ms));
    }
    const auto reports = callback->All();
    // Two entries: the failed first report is recorded once and never retried.
    ASSERT_EQ(reports.size(), 2u) << ::testing::PrintToString(reports);
    EXPECT_EQ(reports[0].id, 1);
    EXPECT_EQ(reports[0].status, "Success");
    EXPECT_EQ(reports[0].text, "1.41421E+0");
    EXPECT_EQ(reports[1].id, 2);
    EXPECT_EQ(reports[1].status, "Success");
    EXPECT_EQ(reports[1].text, "5.00000E+0");
}

class WorkerObject : public ::testing::Test {
protected:
    // The report delay outlives a single worker, as GetCalcDuration shows, so it is reset after
    // every test.
    void TearDown() override { SetCalcDurationValue(0); }
    std::shared_ptr<ICalcWorker> Create() {
        std::shared_ptr<ICalcWorker> worker;
        EXPECT_EQ(host.CreateWorker("Ergasto.CalcWorker", &worker), S_OK);
        return worker;
    }
    CInProcessWorkerHost host;
};

TEST_F(WorkerObject, RefusedCallsAreNeverReported) {
    auto worker = Create();
    auto cb = std::make_shared<RecordingCallback>();
    // Operator and function names must match exactly: NCR, pow, negate and Sqrt are refused. A
    // null callback is refused with E_INVALIDARG, a null out-pointer with E_POINTER, and an
    // unknown class with E_FAIL.
    EXPECT_EQ(worker->PerformOperation(1, "1", "2", "NCR", 35, cb), E_INVALIDARG);
    EXPECT_EQ(worker->PerformOperation(1, "1", "2", "pow", 35, cb), E_INVALIDARG);
    EXPECT_EQ(worker->PerformOperation(1, "1", "2", "+", 35, nullptr), E_INVALIDARG);
    EXPECT_EQ(worker->ApplySinglArgFunc(1, "negate", "2", 35, cb), E_INVALIDARG);
    EXPECT_EQ(worker->ApplySinglArgFunc(1, "Sqrt", "2", 35, cb), E_INVALIDARG);
    EXPECT_EQ(worker->GetProcessId_CW(nullptr), E_POINTER);
    std::shared_ptr<ICalcWorker> none;
    EXPECT_EQ(host.CreateWorker("Ergasto.Other", &none), E_FAIL);
    EXPECT_EQ(host.CreateWorker("Ergasto.CalcWorker", nullptr), E_POINTER);
    // None of the refused calls started a request.
    EXPECT_EQ(host.RequestCount(), 0);
    // Gives a stray report time to arrive before checking that none came.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(cb->Count(), 0u);
}

TEST_F(WorkerObject, WorkersOfOneProcessShareItsId) {
    auto first = Create();
    auto second = Create();
    int a = 0, b = 0;
    ASSERT_EQ(first->GetProcessId_CW(&a), S_OK);
    ASSERT_EQ(second->GetProcessId_CW(&b), S_OK);
    EXPECT_EQ(a, b);
    // The shared process stays alive until one of its workers ends it.
    EXPECT_FALSE(host.WaitForProcessEnd(a, 0ms));
    EXPECT_EQ(first->EndProcess_CW(), S_OK);
    EXPECT_TRUE(host.WaitForProcessEnd(a, 0ms));
    auto third = Create();
    int c = 0;
    third->GetProcessId_CW(&c);
    // A worker created after the end gets a new process with a different id.
    EXPECT_NE(c, a);
}

TEST_F(WorkerObject, ReportDelayAppliesToComputedResultsOnly) {
    auto worker = Create();
    ASSERT_EQ(worker->SetCalcDuration(300), S_OK);
    auto cb = std::make_shared<RecordingCallback>();
    const auto start = std::chrono::steady_clock::now();
    // 1 / 0 fails, and a failure is reported without the 300 ms delay.
    ASSERT_EQ(worker->PerformOperation(1, "1", "0", "/", 35, cb), S_OK);
    ASSERT_TRUE(cb->WaitFor(1));
    const auto early = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(worker->PerformOperation(2, "1", "2", "+", 35, cb), S_OK);
    const auto report = cb->WaitFor(2);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->status, "Success");
    // Both times are measured from the same start: the successful 1 + 2 arrives no sooner than 300
    // ms after it.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_LT(early, 300ms);

    ASSERT_EQ(worker->SetCalcDuration(-5), S_OK);
    // A negative duration is accepted and read back unchanged.
    EXPECT_EQ(GetCalcDuration(), -5);
}

TEST_F(WorkerObject, EndingTheProcessDropsPendingReports) {
    auto worker = Create();
    worker->SetCalcDuration(300);
    auto cb = std::make_shared<RecordingCallback>();
    ASSERT_EQ(worker->PerformOperation(5, "1", "2", "+", 35, cb), S_OK);
    ASSERT_EQ(worker->ApplySinglArgFunc(6, "sqrt", "2", 35, cb), S_OK);
    ASSERT_EQ(worker->EndProcess_CW(), S_OK);
    // Ending the process within the 300 ms delay drops both pending reports, so none arrives even
    // after waiting 500 ms.
    EXPECT_FALSE(cb->WaitFor(1, 500ms));
    // A worker of an ended process takes no more requests.
    EXPECT_EQ(worker->PerformOperation(7, "1", "2", "+", 35, cb), E_FAIL);
}

TEST_F(WorkerObject, ARequestBeyondTheNumbersReachIsRefusedAndTheProcessServesOn) {
    auto worker = Create();
    int before = 0;
    ASSERT_EQ(worker->GetProcessId_CW(&before), S_OK);
    auto cb = std::make_shared<RecordingCallback>();
    // Digit counts past the limit are accepted as calls (S_OK) and then reported as InvalidInput,
    // unlike the refused calls above.
    ASSERT_EQ(worker->PerformOperation(1, "1", "1", "+", 50'000'001, cb), S_OK);
    ASSERT_EQ(worker->ApplySinglArgFunc(2, "sqrt", "4", std::numeric_limits<int>::max(), cb), S_OK);
    ASSERT_TRUE(cb->WaitFor(2));
    for (const Report& report : cb->All())
        EXPECT_EQ(report.status, "InvalidInput") << report.id;
    ASSERT_EQ(worker->PerformOperation(3, "2", "3", "+", 35, cb), S_OK);
    const auto small = cb->WaitFor(3);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->status, "Success");
    int after = 0;
    ASSERT_EQ(worker->GetProcessId_CW(&after), S_OK);
    // The process that refused those requests is still the one serving the next.
    EXPECT_EQ(after, before);
    EXPECT_FALSE(host.WaitForProcessEnd(after, 0ms));
}

TEST_F(WorkerObject, ConcurrentRequestsKeepTheirOwnDigits) {
    auto cb = std::make_shared<RecordingCallback>();
    std::vector<std::shared_ptr<ICalcWorker>> workers;
    constexpr int kRequests = 40;
    for (int i = 0; i < kRequests; ++i) {
        workers.push_back(Create());
        // Odd ids ask for 10 digits and even ids for 60, so one request's digits leaking into
        // another would show in its text.
        const int digits = i % 2 ? 10 : 60;
        ASSERT_EQ(workers.back()->PerformOperation(i, "1", "3", "/", digits, cb), S_OK);
    }
    ASSERT_TRUE(cb->WaitFor(kRequests));
    for (const auto& report : cb->All()) {
        const std::size_t digits = report.id % 2 ? 10 : 60;
        // 1/3 at 10 digits is "3." followed by ten threes and "E-1".
        EXPECT_EQ(report.text, "3." + std::string(digits, '3') + "E-1") << report.id;
    }
}

// Requests on their own threads fill the process-wide caches (powers of ten
// and five, ln 10 at growing precisions) at the same time from cold; each
// text must equal that of the same request run alone afterwards.
TEST_F(WorkerObject, ConcurrentRequestsShareTheCaches) {
    struct Request {
        const char* name;
        const char* lhs;
        const char* rhs;  // nullptr: a function
        int digits;
    };
    // The divisions at 35 and 532 digits, and the logarithms at 35, 300 and 600, need the same
    // caches at different precisions, so threads extend them at once.
    const Request requests[] = {
        {"/", "2", "7", 35},           {"/", "2", "7", 532},          {"ln", "1.5E-6000", nullptr, 100},
        {"log", "123.456", nullptr, 35}, {"log", "123.456", nullptr, 600}, {"log", "7E+4500", nullptr, 300},
        {"factorial", "100000", nullptr, 512}, {"sqrt", "2", nullptr, 600}, {"ncr", "200000", "100000", 35},
        // Exact products, below the switch to log-gamma: their size estimate runs on each thread.
        {"factorial", "500", nullptr, 35},    {"factorial", "70", nullptr, 600},
    };
    // 4 rounds of 11 requests give 44 ids, and id % 11 maps each id back to its request.
    constexpr int kRounds = 4;
    auto cb = std::make_shared<RecordingCallback>();
    std::vector<std::shared_ptr<ICalcWorker>> workers;
    int id = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const Request& r : requests) {
            workers.push_back(Create());
            const HRESULT hr = r.rhs ? workers.back()->PerformOperation(id, r.lhs, r.rhs, r.name, r.digits, cb)
                                     : workers.back()->ApplySinglArgFunc(id, r.name, r.lhs, r.digits, cb);
            ASSERT_EQ(hr, S_OK);
            ++id;
        }
    }
    ASSERT_TRUE(cb->WaitFor(static_cast<std::size_t>(id), 60s));
    // Each request is then rerun alone on the test thread, with warm caches, and its text must
    // match the concurrent report exactly.
    CCalcWorker lookup(std::make_shared<CWorkerProcess>());
    for (const auto& report : cb->All()) {
        const Request& r = requests[static_cast<std::size_t>(report.id) % std::size(requests)];
        auto alone = std::make_shared<RecordingCallback>();
        if (r.rhs) {
            auto record = std::make_shared<OpThreadPackage>();
            record->digits = r.digits;
            record->lhs = r.lhs;
            record->rhs = r.rhs;
            ASSERT_TRUE(lookup.LookupOperator(r.name, &record->opType));
            record->callback = alone;
            PerformOperationThreadProc(record);
        } else {
            auto record = std::make_shared<SingleArgFuncThreadPackage>();
            record->digits = r.digits;
            record->arg = r.lhs;
            ASSERT_TRUE(lookup.LookupFunction(r.name, &record->routine));
            record->callback = alone;
            ApplySinglArgFuncThreadProc(record);
        }
        const auto expected = alone->WaitFor(1);
        ASSERT_TRUE(expected);
        // Every request here is expected to succeed, so a concurrent failure cannot pass by
        // matching a failed rerun.
        EXPECT_EQ(report.status, "Success") << report.id;
        EXPECT_EQ(report.text, expected->text) << r.name << " " << r.lhs << " at " << r.digits;
    }
}

}  // namespace
