#pragma once
// What a worker does with an accepted request, on the request's own thread:
// parse the operands, compute with the checked routines, classify the result
// and report it exactly once through the caller's callback.
//
// The computations take their digit count explicitly (the request's digits
// through the precision rule), so requests and an engine that share one
// process cannot disturb each other.
//
// The reported text is the exact result rounded once to the request's digits:
// a computed value that lies exactly on a midpoint of that rounding (it was
// rounded to more places first) is computed again with more digits to learn
// on which side of it the exact result lies.

#include <memory>
#include <string>

#include "port/ArithRoutines.h"
#include "port/ICalcWorker.h"
#include "worker/ReportGate.h"

struct OpThreadPackage {
    int digits = 0;
    int ID = 0;
    std::string lhs;
    std::string rhs;
    int opType = 0;  // OperatorType
    std::shared_ptr<ICalcCompleteCallback> callback;
    std::shared_ptr<CReportGate> gate;  // may be null: reports always pass
};

struct SingleArgFuncThreadPackage {
    int digits = 0;
    int ID = 0;
    SingleArgFunc routine = nullptr;
    std::string arg;
    std::shared_ptr<ICalcCompleteCallback> callback;
    std::shared_ptr<CReportGate> gate;
};

// Both return the thread's exit code: 0 after a "Success" report, 1 in every
// other case (no callback: nothing is reported), 10 after a failure that only
// the request's catch-all took. No failure leaves them: whatever goes wrong,
// of whatever type, is the request's one report. A request beyond what every
// operation computes, a digit count above Number::kMaxDigits or an operand
// with more significant digits, is refused as "InvalidInput" before any work
// (the digit count before the operands are read), without the report delay;
// every other digit count computes, however long it takes.
int PerformOperationThreadProc(std::shared_ptr<OpThreadPackage> record);
int ApplySinglArgFuncThreadProc(std::shared_ptr<SingleArgFuncThreadPackage> record);
