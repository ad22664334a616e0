#include "worker/RequestExecution.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

#include "number/Number.h"
#include "port/CalcTypes.h"
#include "port/CheckedArith.h"
#include "port/ErgastoException.h"
#include "port/NameTables.h"
#include "port/Operations.h"
#include "worker/CalcDuration.h"

namespace {

constexpr long long kPowerExponentLimit = 5555555;
// log10 of a power's magnitude beyond which it is refused without computing;
// a little above the report limits, which then classify the rest exactly.
constexpr double kPowerMagnitudeLimit = 1000001.0;
// Digit count beyond which a midpoint is not computed again.
constexpr std::int64_t kFinestPrecision = 1'000'000;

const Number& UpperLimit() {
    static const Number limit = Number::from_text("1E999999");
    return limit;
}

const Number& LowerLimit() {
    static const Number limit = Number::from_text("1E-999999");
    return limit;
}

// The one report of a request, through its gate. It remembers whether a
// report was tried, so that a failure after it (the callback's own among
// them) never makes a second one.
class CRequestReport {
public:
    CRequestReport(ICalcCompleteCallback& callback, CReportGate* gate, int ID)
        : m_callback(callback), m_gate(gate), m_ID(ID) {}

    // Reports; returns the exit code it earns.
    int Make(CalcStatus status, const std::string& text = {}, int errorCode = ErrNone) {
        m_tried = true;
        const std::string word(StatusWord(status));
        const auto notify = [&] { m_callback.NotifyResult(m_ID, word, text, errorCode); };
        if (m_gate)
            m_gate->Pass(notify);
        else
            notify();
        return status == CalcStatus::Success ? 0 : 1;
    }
    bool Tried() const { return m_tried; }
    CReportGate* Gate() const { return m_gate; }

private:
    ICalcCompleteCallback& m_callback;
    CReportGate* m_gate;
    int m_ID;
    bool m_tried = false;
};

// What a request may ask for: every operation computes its result to
// Number::kMaxDigits places from operands of as many digits (the places of the
// precision rule are the larger of the request's digits and its operands').
// A request beyond is refused as "InvalidInput" before any work.
bool WithinReach(int digits) { return digits <= Number::kMaxDigits; }
bool WithinReach(const Number& operand) { return operand.significant_digits() <= Number::kMaxDigits; }

// Exit code of a request whose failure escaped everything but the request's
// own catch-all.
constexpr int kEscapedFailureExitCode = 10;

// The outcome of the computation step: a value to report, or an early report.
struct Computed {
    std::optional<Number> value;
    CalcStatus status = CalcStatus::Success;
    int errorCode = ErrNone;
};

Computed Early(CalcStatus status, int errorCode = ErrNone) { return Computed{std::nullopt, status, errorCode}; }

// Runs compute inside the guard: argument errors become "InvalidInput" with
// their code, every other failure, of whatever type, "InvalidInput" with 0; a
// result the Number type cannot hold becomes "Overflow", or "Underflow" when it
// is too close to 0.
template <class F>
Computed Guarded(F&& compute) {
    try {
        return compute();
    } catch (const ErgastoException& e) {
        return Early(CalcStatus::InvalidInput, e.GetErrorCode());
    } catch (const NumberUnderflowError&) {
        return Early(CalcStatus::Underflow);
    } catch (const NumberOverflowError&) {
        return Early(CalcStatus::Overflow);
    } catch (...) {
        return Early(CalcStatus::InvalidInput);
    }
}

// An operator by the operation table: a zero divisor and a power too far out
// are refused before computing, each with a status of its own; every other
// argument check is the worker's routine's.
Computed ComputeOperation(const Number& lhs, const Number& rhs, int opType, int digits) {
    const OperationSpec* op = FindOperator(opType);
    if (!op)
        return Early(CalcStatus::UnknownError);
    if (opType == OpDivide && rhs.is_zero())
        return Early(CalcStatus::DivByZero, op->check.code);
    if (opType == OpPower) {
        // The sum of lhs's exponent and rhs is the quick test for results too
        // far out to compute. It misjudges bases near 1 in magnitude (0.9999 ^ 1E7
        // is about 4.8E-435, 1 ^ 1E7 is 1), bases below 1 (0.5 ^ -5555555 is
        // huge, not tiny) and a zero base, so a refusal stands only when the
        // result's real size is beyond the limits too, and on the side it is.
        const Number t = Number(static_cast<long long>(lhs.is_zero() ? 0 : lhs.exponent())) + rhs;
        if (!lhs.is_zero() && (t > Number(kPowerExponentLimit) || t < Number(-kPowerExponentLimit))) {
            const double magnitude = Log10PowerMagnitude(lhs, rhs);
            if (magnitude > kPowerMagnitudeLimit)
                return Early(CalcStatus::PowArgTooLarge);
            if (magnitude < -kPowerMagnitudeLimit)
                return Early(CalcStatus::PowArgTooSmall);
        }
    }
    return Computed{op->checkedTwoArg(lhs, rhs, digits)};
}

// Whether value, reported with `digits` decimals, lies exactly on a midpoint
// of that rounding: digits + 2 significant digits, the last a 5. The value
// was itself rounded (to the places of the precision rule, which may be more
// than `digits`), so it no longer shows on which side of the midpoint the
// exact result lies; rounding it again could be one unit off.
bool OnReportMidpoint(const Number& value, int digits) {
    return digits >= 1 && value.last_digit() == 5 &&
           value.significant_digits() == static_cast<std::int64_t>(digits) + 2;
}

// Runs compute(digits) inside the guard. A value on a midpoint of the report's
// rounding is computed again with many more digits: a value off the midpoint
// then lies on the same side of it as the exact result and is rounded once by
// the report; one still on it is the exact midpoint (these digit counts
// exceed how close an inexact result of operands of `operandDigits` digits
// can come to it) and rounds away from zero.
template <class F>
Computed ComputeForReport(F&& compute, int digits, std::int64_t operandDigits) {
    Computed computed = Guarded([&] { return compute(digits); });
    if (!computed.value || !OnReportMidpoint(*computed.value, digits))
        return computed;
    std::int64_t precision = 2 * std::max<std::int64_t>(operandDigits, digits) + 2 * static_cast<std::int64_t>(digits) + 40;
    for (int attempt = 0; attempt < 2 && precision < kFinestPrecision; ++attempt, precision *= 2) {
        const Computed finer = Guarded([&] { return compute(static_cast<int>(precision)); });
        if (!finer.value)
            break;  // keep the first value
        if (*finer.value != *computed.value)
            return finer;
    }
    return computed;
}

// Waits the report delay, then reports value classified and written.
int ReportValue(CRequestReport& report, const Number& value, int digits) {
    if (const int delay = GetCalcDuration(); delay > 0) {
        const std::chrono::milliseconds wait(delay);
        if (CReportGate* gate = report.Gate()) {
            if (!gate->SleepFor(wait))
                return 1;  // the process is ending: no report
        } else {
            std::this_thread::sleep_for(wait);
        }
    }
    const Number a = value.abs();
    if (a > UpperLimit())
        return report.Make(CalcStatus::Overflow);
    if (a < LowerLimit())
        return report.Make(CalcStatus::Underflow);
    // A text that cannot be written (memory runs out) is the request's
    // failure: Serve reports it as "UnknownError".
    return report.Make(CalcStatus::Success, value.to_scientific(digits >= 1 ? digits : -1));
}

int Finish(CRequestReport& report, const Computed& computed, int digits) {
    if (!computed.value)
        return report.Make(computed.status, {}, computed.errorCode);
    return ReportValue(report, *computed.value, digits);
}

// Serves one request on its thread: a digit count beyond reach is refused at
// once; otherwise serve() reads the operands, computes and reports.
// Whatever fails on the way, of whatever type, ends here as the request's
// report ("UnknownError" when none was tried yet), never as the thread's or
// the process's end.
template <class F>
int Serve(ICalcCompleteCallback& callback, CReportGate* gate, int ID, int digits, F&& serve) {
    CRequestReport report(callback, gate, ID);
    try {
        if (!WithinReach(digits))
            return report.Make(CalcStatus::InvalidInput);
        return serve(report);
    } catch (...) {
        if (!report.Tried()) {
            try {
                report.Make(CalcStatus::UnknownError);
            } catch (...) {
                // the caller's callback failed too: nothing more to tell
            }
        }
        return kEscapedFailureExitCode;
    }
}

}  // namespace

int PerformOperationThreadProc(std::shared_ptr<OpThreadPackage> record) {
    if (!record || !record->callback)
        return 1;
    return Serve(*record->callback, record->gate.get(), record->ID, record->digits, [&](CRequestReport& report) {
        const auto lhs = Number::parse(record->lhs);
        const auto rhs = Number::parse(record->rhs);
        if (!lhs || !rhs || !WithinReach(*lhs) || !WithinReach(*rhs))
            return report.Make(CalcStatus::InvalidInput);
        const Computed computed = ComputeForReport(
            [&](int precision) { return ComputeOperation(*lhs, *rhs, record->opType, precision); }, record->digits,
            std::max(lhs->significant_digits(), rhs->significant_digits()));
        return Finish(report, computed, record->digits);
    });
}

int ApplySinglArgFuncThreadProc(std::shared_ptr<SingleArgFuncThreadPackage> record) {
    if (!record || !record->callback)
        return 1;
    return Serve(*record->callback, record->gate.get(), record->ID, record->digits, [&](CRequestReport& report) {
        const auto arg = Number::parse(record->arg);
        if (!arg || !WithinReach(*arg) || !record->routine)
            return report.Make(CalcStatus::InvalidInput);
        const Computed computed = ComputeForReport(
            [&](int precision) { return Computed{record->routine(*arg, precision)}; }, record->digits,
            arg->significant_digits());
        return Finish(report, computed, record->digits);
    });
}
