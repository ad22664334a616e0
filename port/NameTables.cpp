/*
 * Builds the shared name tables from the operation table. Operator words, record texts and
 * precedence groups are looked up per code on each call, while the error messages and the
 * function-name sets are gathered once into function-local statics. The status words are the only
 * fixed table, and a status's number is its index there.
 */
#include "port/NameTables.h"

#include <array>

#include "port/Operations.h"

namespace {

// Ordered by CalcStatus value, so index i is status i; CalcStatusMap and StatusWord both rely on
// this.
constexpr std::array<std::string_view, 8> kStatusWords = {"DivByZero", "PowArgTooLarge", "PowArgTooSmall",
                                                          "InvalidInput", "Overflow",     "Underflow",
                                                          "UnknownError", "Success"};

using NameSet = std::set<std::string, std::less<>>;

// The names of the functions with that angle rule.
NameSet NamesWithRule(unsigned rule) {
    NameSet names;
    // rule is a bit mask: a function is picked when its angleRules shares any bit with it, so
    // kAngleArgument picks each function that has that bit set.
    for (const OperationSpec& f : Functions())
        if (f.angleRules & rule)
            names.emplace(f.name);
    return names;
}

}  // namespace

std::string_view OperatorWord(int opType) {
    const OperationSpec* op = FindOperator(opType);
    return op ? op->name : std::string_view{};
}

std::string_view OperatorRecordText(int opType) {
    const OperationSpec* op = FindOperator(opType);
    return op ? op->recordText : std::string_view{"???"};
}

int OperatorGroup(int opType) {
    const OperationSpec* op = FindOperator(opType);
    // An unknown code falls into group 2, the group of ^, nCr and nPr.
    return op ? op->group : 2;
}

const std::map<std::string, CalcStatus, std::less<>>& CalcStatusMap() {
    static const std::map<std::string, CalcStatus, std::less<>> map = [] {
        std::map<std::string, CalcStatus, std::less<>> m;
        for (std::size_t i = 0; i < kStatusWords.size(); ++i)
            m.emplace(std::string(kStatusWords[i]), static_cast<CalcStatus>(i));
        return m;
    }();
    return map;
}

std::string_view StatusWord(CalcStatus status) {
    const auto index = static_cast<std::size_t>(status);
    // An out-of-range status such as static_cast<CalcStatus>(9) gets the UnknownError word instead
    // of reading past the table.
    return index < kStatusWords.size() ? kStatusWords[index] : kStatusWords[static_cast<int>(CalcStatus::UnknownError)];
}

const std::map<int, std::string>& OperationErrorMessages() {
    static const std::map<int, std::string> messages = [] {
        std::map<int, std::string> m;
        for (const OperationSpec& op : Operations())
            if (op.check.code != ErrNone)
                m.emplace(op.check.code, std::string(op.check.message));
        return m;
    }();
    return messages;
}

bool GetOperationErrorMessage(int code, std::string& message) {
    const auto& messages = OperationErrorMessages();
    const auto it = messages.find(code);
    // Code 0 lands here as well, because ErrNone entries are never stored.
    if (it == messages.end()) {
        message = "Unknown error";
        return false;
    }
    message = it->second;
    return true;
}

const std::set<std::string, std::less<>>& TrigFunctionNames() {
    static const NameSet names = NamesWithRule(kAngleArgument);
    return names;
}

const std::set<std::string, std::less<>>& InverseTrigFunctionNames() {
    static const NameSet names = NamesWithRule(kAngleResult);
    return names;
}

const std::set<std::string, std::less<>>& TrigHyperbolicFunctionNames() {
    static const NameSet names = NamesWithRule(kTinyResultIsZero);
    return names;
}

bool IsTrigFunction(std::string_view name) { return TrigFunctionNames().contains(name); }
bool IsInverseTrigFunction(std::string_view name) { return InverseTrigFunctionNames().contains(name); }
bool IsTrigOrHyperbolicFunction(std::string_view name) { return TrigHyperbolicFunctionNames().contains(name); }
