// The calculation threads of CInnerCalc and its worker calls.
#include <chrono>
#include <optional>
#include <system_error>

#include "engine/CalcCallbackLink.h"
#include "engine/InnerCalc.h"
#include "port/NameTables.h"

namespace {

using std::chrono::milliseconds;

// How often a waiting calculation thread looks whether its worker's process
// is still there, and how long a report already on its way may still take
// once the process has been seen to end.
constexpr milliseconds kProcessPollInterval{50};
// Once the worker's process has been seen to end, WaitForReport still accepts a report that
// arrives within this time before it gives up with Failed.
constexpr milliseconds kLateReportGrace{200};
// How long EndRequest waits, after ending a cancelled worker's process, for that process to be
// gone.
constexpr milliseconds kProcessEndTimeout{10000};

// The caption of every message about a worker that could not be started, invoked or waited for.
constexpr const char* kFatalCaption = "Fatal error";

}  // namespace

// ---------------------------------------------------------------- starting

bool CInnerCalc::StartCalcThread(void (CInnerCalc::*proc)()) {
    {
        // NotifyResult writes m_errorCode from another thread, so it is cleared under the same
        // lock.
        std::lock_guard lock(m_resultLock);
        m_errorCode = ErrNone;
    }
    // Drops a report signal left from an earlier step, so the new step's first wait does not
    // return at once with stale data.
    m_resultEvent->tryReset();
    m_abortMessage.clear();
    m_abortCaption.clear();
    // Busy is set before the thread exists: NotifyResult accepts reports only while busy, and
    // FinishDone/FinishAborted signal only while busy. Clearing m_cancel keeps an earlier cancel
    // from counting against this step.
    m_busy.Set(true);
    m_cancel.Set(false);
    if (m_thread.joinable())
        m_thread.join();  // the previous step has signalled; its thread is ending
    try {
        auto work = [this, proc] {
            // Cleared on the new thread before the step runs, so the frame never takes the
            // previous step's value as this one's.
            if (m_resultInfo)
                m_resultInfo->m_bValueReady = false;
            (this->*proc)();
        };
        // The launcher may throw std::system_error, which derives from std::exception and is
        // caught below.
        m_thread = m_services.launchThread ? m_services.launchThread(work) : std::thread(work);
        return true;
    } catch (const std::exception&) {
        // m_busy is already true here, so FinishAborted signals CalcAbortedEvent and the frame is
        // not left waiting.
        SetAbortMessage("Could not create thread to perform calculation!", "Error");
        FinishAborted();
        return false;
    }
}

// ---------------------------------------------------------------- ending

void CInnerCalc::SetAbortMessage(const std::string& text, const std::string& caption) {
    m_abortMessage = text;
    m_abortCaption = caption;
}

void CInnerCalc::Signal(int eventIndex) {
    // With no result info, or no event at that index, nothing is signalled.
    if (m_resultInfo && m_resultInfo->m_calcEvents[eventIndex])
        m_resultInfo->m_calcEvents[eventIndex]->set();
}

void CInnerCalc::FinishDone() {
    // Status and error code are copied under the lock because NotifyResult may still write them;
    // clearing the message keeps an earlier abort's text from showing.
    if (m_resultInfo) {
        std::lock_guard lock(m_resultLock);
        m_resultInfo->m_status = static_cast<int>(m_resultStatus);
        m_resultInfo->m_errorCode = m_errorCode;
        m_resultInfo->m_message.clear();
        m_resultInfo->m_messageCaption.clear();
    }
    // Only the first finish of a step signals, because it clears m_busy; any later finish call in
    // the same step signals nothing.
    if (m_busy.Get()) {
        m_busy.Set(false);
        Signal(kCalcDoneEvent);
    }
}

void CInnerCalc::FinishAborted() {
    if (m_resultInfo) {
        // The status fields are left alone; the frame reads only the message and caption of an
        // aborted step.
        m_resultInfo->m_bValueReady = false;
        m_resultInfo->m_message = m_abortMessage;
        m_resultInfo->m_messageCaption = m_abortCaption;
    }
    if (m_busy.Get()) {
        m_busy.Set(false);
        Signal(kCalcAbortedEvent);
    }
}

// Used by steps that end without a worker report, so the frame does not read the status of an
// earlier step.
void CInnerCalc::SetStepStatus(CalcStatus status) {
    std::lock_guard lock(m_resultLock);
    m_resultStatus = status;
    m_errorCode = ErrNone;
}

// The engine's shape does not allow the step: nothing changes, and the frame
// reads InvalidInput rather than the status of an earlier step.
void CInnerCalc::RefuseStep() {
    SetStepStatus(CalcStatus::InvalidInput);
    FinishDone();
}

void CInnerCalc::PublishResult(const Number& value) {
    // Without result info the value is dropped; the stacks already hold it.
    if (m_resultInfo) {
        m_resultInfo->m_resultValue = value;
        m_resultInfo->m_bValueReady = true;
    }
}

// ---------------------------------------------------------------- worker calls

bool CInnerCalc::StartWorker(int& processId, const char* processIdFailure) {
    // The id is stored before the worker exists, so NotifyResult accepts only reports that carry
    // this request's id.
    const int id = m_requestIds.Allocate();
    m_currentRequestId.Set(id);
    std::shared_ptr<ICalcWorker> worker;
    const HRESULT created = m_services.workerFactory->CreateWorker(kCalcWorkerProgId, &worker);
    if (Failed(created) || !worker) {
        SetAbortMessage("Could not start calculation engine!", kFatalCaption);
        // No request was sent, so no report can come: ending it as Reported returns the id to the
        // allocator, and processId -1 is never waited for.
        EndRequest(WaitOutcome::Reported, -1);
        return false;
    }
    m_worker = std::move(worker);
    // The process id lets WaitForReport notice a worker process that died without reporting; the
    // caller supplies the failure text.
    if (Failed(m_worker->GetProcessId_CW(&processId))) {
        SetAbortMessage(processIdFailure, kFatalCaption);
        ReleaseWorker();
        EndRequest(WaitOutcome::Reported, -1);
        return false;
    }
    return true;
}

// Ends the request in flight: after a cancel the worker's process is ended
// and waited for; its id stays reserved in case a report still comes.
void CInnerCalc::EndRequest(WaitOutcome outcome, int processId) {
    // The current id is cleared first, so a late report from this request no longer matches in
    // NotifyResult.
    const int id = m_currentRequestId.Get();
    m_currentRequestId.Set(-1);
    // A cancelled worker's process is ended and then waited for, up to kProcessEndTimeout (10 s),
    // before the step goes on.
    if (outcome == WaitOutcome::Cancelled && m_worker) {
        m_worker->EndProcess_CW();
        ReleaseWorker();
        if (m_services.processWaiter)
            m_services.processWaiter->WaitForProcessEnd(processId, kProcessEndTimeout);
    }
    ReleaseWorker();
    // Cancelled and Failed keep the id in the allocator's in-use set, so a report that still
    // arrives cannot be taken for a later request's.
    if (outcome == WaitOutcome::Reported)
        m_requestIds.Release(id);
}

// The worker factory's transport may hand reports over only while this
// thread waits in it.
bool CInnerCalc::WaitForResultEvent(milliseconds timeout) {
    // The deadline is fixed once, so each return from AwaitReport shortens the next wait: with 50
    // ms and a return after 30 ms, the next call waits at most 20 ms.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // tryReset both tests and consumes the signal, so each report is seen exactly once.
        if (m_resultEvent->tryReset())
            return true;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        m_services.workerFactory->AwaitReport(m_resultEvent->fd(), left);
    }
}

CInnerCalc::WaitOutcome CInnerCalc::WaitForReport(int processId) {
    // The loop polls in 50 ms slices. After any report, m_cancel decides the outcome, so a cancel
    // that is flagged when the signal is taken turns even a real result into Cancelled. Without a
    // processWaiter it waits for the event alone.
    for (;;) {
        if (WaitForResultEvent(kProcessPollInterval))
            return m_cancel.Get() ? WaitOutcome::Cancelled : WaitOutcome::Reported;
        if (m_services.processWaiter && m_services.processWaiter->WaitForProcessEnd(processId, milliseconds{0})) {
            // The worker's process has gone; a report already on its way still counts.
            if (WaitForResultEvent(kLateReportGrace))
                return m_cancel.Get() ? WaitOutcome::Cancelled : WaitOutcome::Reported;
            return WaitOutcome::Failed;
        }
    }
}

bool CInnerCalc::PerformBinaryOperation(EvalStackHolder& level, Number& result) {
    // The right operand is the last value and the operator is the front of m_opStack. The caller
    // guarantees at least two values and one operator. putBack restores this exact order, so any
    // failure leaves the level unchanged.
    auto right = level.m_evalStack.back();
    level.m_evalStack.pop_back();
    auto left = level.m_evalStack.back();
    level.m_evalStack.pop_back();
    const OperatorType op = level.m_opStack.front();
    level.m_opStack.pop_front();
    auto putBack = [&] {
        level.m_evalStack.push_back(left);
        level.m_evalStack.push_back(right);
        level.m_opStack.push_front(op);
    };

    int processId = -1;
    // StartWorker has already set the message and ended the request.
    if (!StartWorker(processId, "Could not start calculation engine (failed to obtain processID)!")) {
        putBack();
        return false;
    }

    Number lhs = *left->m_spNumber;
    Number rhs = *right->m_spNumber;
    // Operands of a subtraction are first rounded with m_nDisplayDigits - 1 (59 at the default 60
    // display digits); all other operators get them unchanged.
    if (op == OpSubtract) {
        lhs = lhs.round(m_nDisplayDigits - 1);
        rhs = rhs.round(m_nDisplayDigits - 1);
    }
    const HRESULT called =
        m_worker->PerformOperation(m_currentRequestId.Get(), lhs.to_scientific(m_nWorkingDigits),
                                   rhs.to_scientific(m_nWorkingDigits), std::string(OperatorWord(op)),
                                   m_nWorkingDigits, m_callbackLink);
    if (Failed(called)) {
        SetAbortMessage("Could not invoke calculation engine!", kFatalCaption);
        // The call failed, so no report can come, and the id is released.
        EndRequest(WaitOutcome::Reported, processId);
        putBack();
        return false;
    }

    const WaitOutcome outcome = WaitForReport(processId);
    EndRequest(outcome, processId);
    // Only Failed sets a message here; a cancelled step aborts with whatever message is already
    // set.
    if (outcome == WaitOutcome::Failed)
        SetAbortMessage("Encountered error while waiting for calculation engine to finish!", kFatalCaption);
    if (outcome != WaitOutcome::Reported) {
        putBack();
        return false;
    }

    std::lock_guard lock(m_resultLock);
    // true means a report arrived, not that it succeeded: after an arithmetic error the operands
    // are back and the caller reads m_resultStatus itself.
    if (m_resultStatus != CalcStatus::Success) {
        putBack();
        return true;
    }
    // The two operands are consumed and the result becomes the level's newest value.
    level.m_evalStack.push_back(std::make_shared<EvalData>(m_resultValue));
    result = m_resultValue;
    return true;
}

// Evaluates the top pending operation of `level` while its top operator's
// group is at least minGroup, at most maxRounds times. With recordRounds every
// round pushes its undo record (the first begins the step); a failing round
// takes back the rounds before it.
CInnerCalc::RoundsOutcome CInnerCalc::EvaluateRounds(EvalStackHolder& level, int maxRounds, int minGroup,
                                                     bool recordRounds, Number& result, int& roundsDone) {
    roundsDone = 0;
    // Stops at the first operator whose group is below minGroup, or when fewer than two values or
    // no operators remain.
    while (roundsDone < maxRounds && !level.m_opStack.empty() && level.m_evalStack.size() >= 2 &&
           OperatorGroup(level.m_opStack.front()) >= minGroup) {
        // The first round passes false and begins the step; each later round passes true and
        // chains onto it.
        if (recordRounds)
            PushRestoreOperandsRecord(level, roundsDone > 0);
        const bool reported = PerformBinaryOperation(level, result);
        bool succeeded = false;
        if (reported) {
            std::lock_guard lock(m_resultLock);
            succeeded = m_resultStatus == CalcStatus::Success;
            // Each round's status is copied out at once, so after an arithmetic error the frame
            // reads the status and code of the round that failed.
            if (m_resultInfo) {
                m_resultInfo->m_status = static_cast<int>(m_resultStatus);
                m_resultInfo->m_errorCode = m_errorCode;
            }
        }
        if (!succeeded) {
            if (recordRounds) {
                // The failed round already put its own operands back, so only its record is
                // dropped.
                DropNewestRecord();
                if (roundsDone > 0)
                    StepBack(false);
            }
            // A report that came back with an error counts as an arithmetic error; no report at
            // all means the step aborts.
            return reported ? RoundsOutcome::ArithmeticError : RoundsOutcome::Aborted;
        }
        ++roundsDone;
    }
    return RoundsOutcome::Success;
}

// ---------------------------------------------------------------- thread procedures

void CInnerCalc::OperatorThreadProc() {
    EvalStackHolder& level = *TopLevel();
    const int op = m_pendingOperator;
    Number result;
    int rounds = 0;
    // At most three rounds, and only operators whose group is at least the new operator's are
    // evaluated before it is pushed.
    const RoundsOutcome outcome = EvaluateRounds(level, 3, OperatorGroup(op), true, result, rounds);
    // An abort leaves the stacks as they were, and the operator is not pushed.
    if (outcome == RoundsOutcome::Aborted)
        return FinishAborted();
    if (outcome == RoundsOutcome::Success) {
        if (m_resultInfo) {
            m_resultInfo->m_resultValue = result;
            m_resultInfo->m_bValueReady = true;
        }
        // The operator record is chained onto the round records, so the rounds and the push are
        // taken back as one step.
        PushRemoveLastOperatorRecord(true);
        level.m_opStack.push_front(static_cast<OperatorType>(op));
        m_prevEntryType = EntryBinaryOperator;
        if (m_record)
            m_record->AddBinaryOperation(EntryBinaryOperator, op, Formatted(result), GetParenDepth());
    }
    // After an arithmetic error the stacks are restored and the operator is not pushed; FinishDone
    // still reports the error status.
    FinishDone();
}

void CInnerCalc::EqualsThreadProc() {
    // Equals needs the outermost level only (no open parenthesis) and a complete shape; otherwise
    // InvalidInput is reported.
    if (m_masterStack.size() != 1 || !TopLevelShapeIsComplete()) {
        return RefuseStep();
    }
    EvalStackHolder& level = *TopLevel();
    Number result;
    // A lone value needs no worker; the plain record still lets the Equals be stepped back.
    if (level.m_evalStack.size() == 1) {
        result = *level.m_evalStack.back()->m_spNumber;
        SetStepStatus(CalcStatus::Success);
        PushPlainStepRecord(false);
    } else {
        int rounds = 0;
        const auto pending = static_cast<int>(level.m_opStack.size());
        // maxRounds is the number of pending operators and minGroup 0, so every operator is
        // evaluated: 3 values and 2 operators take 2 rounds.
        const RoundsOutcome outcome = EvaluateRounds(level, pending, 0, true, result, rounds);
        if (outcome == RoundsOutcome::Aborted)
            return FinishAborted();
        if (outcome == RoundsOutcome::ArithmeticError)
            return FinishDone();
    }
    PublishResult(result);
    m_calcState = CalcStateCompleted;
    m_prevEntryType = EntryEquals;
    if (m_record)
        m_record->AddEntry(EntryEquals, "", Formatted(result), GetParenDepth());
    FinishDone();
}

void CInnerCalc::CloseParenThreadProc() {
    // A close needs an enclosing level beneath the top one.
    if (m_masterStack.size() < 2 || !TopLevelShapeIsComplete()) {
        return RefuseStep();
    }
    EvalStackHolder& level = *TopLevel();
    // The restore-level record holds the whole level before any round. The remove-value record is
    // chained onto it and covers the operand that is moved down. The pointer to the first record
    // is kept so the level can be rebuilt from it.
    PushRestoreLevelRecord(level, false);
    const auto saved = std::static_pointer_cast<RestoreEvalStackHolderModify>(m_stepBackStack.back());
    PushRemoveLastValueRecord(true);

    Number result;
    if (level.m_evalStack.size() == 1) {
        result = *level.m_evalStack.back()->m_spNumber;
        SetStepStatus(CalcStatus::Success);
    } else {
        int rounds = 0;
        const auto pending = static_cast<int>(level.m_opStack.size());
        // The rounds push no records, because the restore-level record already covers them.
        const RoundsOutcome outcome = EvaluateRounds(level, pending, 0, false, result, rounds);
        if (outcome != RoundsOutcome::Success) {
            if (rounds > 0)  // the failed round put its operands back, the earlier ones did not
                m_masterStack.back() = std::make_shared<EvalStackHolder>(*saved->m_spEvalStackHolder);
            // These drop the two records pushed above.
            DropNewestRecord();
            DropNewestRecord();
            return outcome == RoundsOutcome::Aborted ? FinishAborted() : FinishDone();
        }
    }
    // `level` refers into the holder that pop_back releases, so the operand is taken out first.
    auto finalOperand = level.m_evalStack.back();
    m_masterStack.pop_back();
    TopLevel()->m_evalStack.push_back(std::move(finalOperand));
    PublishResult(result);
    m_prevEntryType = EntryCloseParen;
    if (m_record)
        m_record->AddEntry(EntryCloseParen, ")", Formatted(result), GetParenDepth());
    FinishDone();
}

void CInnerCalc::FunctionThreadProc() {
    // This test relies on the numeric order of the entry-type constants, from EntryBinaryOperator
    // to EntryCloseParen inclusive.
    const bool entryAllowed = m_prevEntryType == EntryNumber ||
                              (m_prevEntryType >= EntryBinaryOperator && m_prevEntryType <= EntryCloseParen);
    if (IsEmpty() || !TopLevelHasValue() || !entryAllowed) {
        return RefuseStep();
    }
    EvalStackHolder& level = *TopLevel();
    // Recorded before anything changes, so every failing path below drops it and the stacks stay
    // as they were.
    PushReplaceLastValueRecord(level, false);

    int processId = -1;
    if (!StartWorker(processId, "Could not start calculation engine (failed to obtain process ID)!")) {
        DropNewestRecord();
        return FinishAborted();
    }

    const std::string name = m_functionName;
    Number x = *level.m_evalStack.back()->m_spNumber;
    std::optional<TrigArgument> angle;
    // Outside radians the converter reduces the argument and gives the radian value, the function
    // to call, and whether the result must be inverted or negated.
    if (IsTrigFunction(name) && m_angleUnit != AngleUnit::Radians) {
        // An undefined tangent is refused before any call; the request was never sent, so it ends
        // as Reported and its id is released.
        if (name == "tan" && IsTanUndefined(x, m_angleUnit)) {
            DropNewestRecord();
            EndRequest(WaitOutcome::Reported, processId);
            return RefuseStep();
        }
        angle = m_angles.ReduceTrigArgument(name, x, m_angleUnit, m_nWorkingDigits);
        x = angle->radians;
    }

    // When the argument was reduced, the converter's function is called instead of the entered
    // one.
    const HRESULT called = m_worker->ApplySinglArgFunc(m_currentRequestId.Get(), angle ? angle->function : name,
                                                       x.to_scientific(m_nWorkingDigits), m_nWorkingDigits,
                                                       m_callbackLink);
    if (Failed(called)) {
        SetAbortMessage("Could not invoke calculation engine!", kFatalCaption);
        EndRequest(WaitOutcome::Reported, processId);
        DropNewestRecord();
        return FinishAborted();
    }
    const WaitOutcome outcome = WaitForReport(processId);
    EndRequest(outcome, processId);
    if (outcome != WaitOutcome::Reported) {
        if (outcome == WaitOutcome::Failed)
            SetAbortMessage("Encountered error while waiting for calculation engine to finish!", kFatalCaption);
        DropNewestRecord();
        return FinishAborted();
    }

    Number r;
    bool succeeded = false;
    {
        std::lock_guard lock(m_resultLock);
        succeeded = m_resultStatus == CalcStatus::Success;
        r = m_resultValue;
    }
    // The worker's error status stays in m_resultStatus, and FinishDone passes it on to the frame.
    if (!succeeded) {
        DropNewestRecord();
        return FinishDone();
    }
    if (angle) {
        if (angle->reciprocal) {
            // A zero result cannot be inverted, so the step is refused with InvalidInput and the
            // value is left unchanged.
            if (r.is_zero()) {
                DropNewestRecord();
                return RefuseStep();
            }
            r = Number(1).divide(r, m_nWorkingDigits);
        }
        if (angle->negate)
            r = -r;
    }
    // A result below 1E-25 that is also far below its argument is what is left
    // of an exact zero (sin of pi entered in radians); a result as small as
    // its own small argument (sin 1E-30) is a value and stays.
    if (IsTrigOrHyperbolicFunction(name) && !r.is_zero() && r.exponent() <= -(m_trigZeroThreshold + 1) &&
        r.exponent() < x.exponent() - m_trigZeroThreshold)
        r = Number(0);
    // Results of inverse trigonometric functions come back in radians and are converted to the
    // step's angle unit.
    if (IsInverseTrigFunction(name))
        r = m_angles.FromRadians(r, m_angleUnit, m_nWorkingDigits);
    *level.m_evalStack.back()->m_spNumber = r;
    PublishResult(r);
    m_prevEntryType = EntryFunction;
    if (m_record)
        m_record->AddEntry(EntryFunction, name, Formatted(r), GetParenDepth());
    FinishDone();
}

// ---------------------------------------------------------------- the worker's report

HRESULT CInnerCalc::NotifyResult(int ID, const std::string& status, const std::string& resultString,
                                 int nErrorCode) {
    // Reports for another id, or arriving when no step is running, are ignored; S_OK is returned
    // either way.
    if (!m_busy.Get() || ID != m_currentRequestId.Get())
        return S_OK;
    {
        std::lock_guard lock(m_resultLock);
        const auto& map = CalcStatusMap();
        const auto it = map.find(status);
        // A status text that is not in the map becomes UnknownError.
        if (it == map.end()) {
            m_resultStatus = CalcStatus::UnknownError;
            m_errorCode = ErrNone;
        } else if (it->second == CalcStatus::Underflow) {
            m_resultValue = Number(0);
            m_resultStatus = CalcStatus::Success;
            m_errorCode = ErrNone;
        } else {
            m_resultStatus = it->second;
            m_errorCode = nErrorCode;
            if (it->second == CalcStatus::Success) {
                // A success whose text is not a number is no success.
                if (const auto value = Number::parse(resultString))
                    m_resultValue = *value;
                else
                    m_resultStatus = CalcStatus::UnknownError;
            }
        }
    }
    // Signalled after the lock is released, so the waiting thread can take the lock at once.
    m_resultEvent->set();
    return S_OK;
}
