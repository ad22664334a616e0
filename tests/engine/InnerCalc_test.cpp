// Entry rules, precedence, evaluation, undo and step back of CInnerCalc,
// through the in-process worker.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

using enginetest::Entered;
using enginetest::EngineRig;

// Stacks are written level by level with " | " between parenthesis levels, for example "2 + | 3";
// calls are written "a op b" or "name(arg)".
struct SequenceCase {
    const char* keys;
    const char* stacks;                // the stacks afterwards
    std::vector<std::string> calls;    // worker calls in order; {"*"} means: not checked
};

// Lets gtest name each parameter by its key sequence instead of dumping the struct's bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.keys; }

class EngineSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(EngineSequences, Evaluate) {
    const auto& c = GetParam();
    EngineRig rig;
    // The result of the last entry only; earlier entries may be Immediate or Done.
    const Entered last = rig.EnterAll(c.keys);
    EXPECT_NE(last, Entered::Refused) << c.keys;
    EXPECT_NE(last, Entered::Aborted) << c.keys;
    EXPECT_EQ(rig.info.m_status, static_cast<int>(CalcStatus::Success)) << c.keys;
    EXPECT_EQ(rig.Stacks(), c.stacks) << c.keys;
    // {"*"} is the sentinel for cases whose worker calls are not pinned down.
    if (c.calls != std::vector<std::string>{"*"}) {
        EXPECT_EQ(rig.logging->Calls(), c.calls) << c.keys;
    }
}

// An operator evaluates each pending operator that binds at least as tightly, newest first: "1 + 2
// * 3 ^ 2 -" runs 3 ^ 2, 2 * 9, 1 + 18, leaving "19 -". "^" is left-associative ("2 ^ 3 ^" gives
// "8 ^"), "mod" binds tighter than "+" so nothing runs, and "ncr" evaluates "^" but not "*". "neg"
// on a fresh number only flips its sign, with no worker call.
INSTANTIATE_TEST_SUITE_P(
    EngineInnerCalc, EngineSequences,
    ::testing::Values(
        SequenceCase{"1 + 2 * 3 ^", "1 + 2 * 3 ^", {}},
        SequenceCase{"1 + 2 * 3 ^ 2 -", "19 -", {"3 ^ 2", "2 * 9", "1 + 18"}},
        SequenceCase{"2 ^ 3 ^", "8 ^", {"2 ^ 3"}},
        SequenceCase{"2 ^ 3 ^ 2 =", "64", {"2 ^ 3", "8 ^ 2"}},
        SequenceCase{"6 * 3 idiv", "18 idiv", {"6 * 3"}},
        SequenceCase{"6 + 3 mod", "6 + 3 mod", {}},
        SequenceCase{"1 + 2 * 3 +", "7 +", {"2 * 3", "1 + 6"}},
        SequenceCase{"8 / 2 * 3 - 1 * 2 =", "10", {"8 / 2", "4 * 3", "1 * 2", "12 - 2"}},
        SequenceCase{"2 * 3 ^ 2 ncr", "2 * 9 ncr", {"3 ^ 2"}},
        SequenceCase{"( 2 + 3 ) * 4 =", "20", {"2 + 3", "5 * 4"}},
        SequenceCase{"2 * ( 3 + 4 ) =", "14", {"3 + 4", "2 * 7"}},
        SequenceCase{"2 * ( ( 3 ) )", "2 * 3", {}},
        SequenceCase{"2 + ( 3", "2 + | 3", {}},
        SequenceCase{"7 =", "7", {}},
        SequenceCase{"10 idiv 3 =", "3", {"*"}}, SequenceCase{"-7 mod 2 =", "-1", {"*"}},
        SequenceCase{"5 ncr 2 =", "10", {"*"}}, SequenceCase{"5 npr 2 =", "20", {"*"}},
        SequenceCase{"-2.7 int", "-2", {"int(-2.7E+0)"}}, SequenceCase{"2.5 rnd", "3", {"*"}},
        SequenceCase{"16 sqrt", "4", {"*"}}, SequenceCase{"0 factorial", "1", {"*"}},
        SequenceCase{"5 - 5 =", "0", {"*"}}, SequenceCase{"4 sqrt neg", "-2", {"*"}},
        SequenceCase{"2 + 3 neg", "2 + -3", {}}));

TEST(EngineInnerCalc, RefusedEntriesChangeNothing) {
    struct Case {
        const char* before;
        const char* refused;
    };
    // Refused: a number straight after a number, a closed parenthesis, a function result or "=";
    // an operator after an operator, at the start, after "(" or after "="; "(" after a value;
    // "neg" after "(" or on an empty engine.
    const Case cases[] = {
        {"1", "2"},     {"( 1 )", "2"},     {"4 sqrt", "2"}, {"1 =", "2"},       {"1 +", "*"},
        {"(", "+"},     {"", "+"},          {"1 =", "+"},    {"1 + (", "-"},     {"1", "("},
        {"( 1 )", "("}, {"(", "neg"},       {"", "neg"},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        ASSERT_NE(rig.EnterAll(c.before), Entered::Refused) << c.before;
        const std::string stacks = rig.Stacks();
        const auto lines = rig.RecordLines();
        const auto steps = rig.Calc().GetStepBackStack().size();
        // A refusal must leave the stacks, the record and the step-back stack exactly as they
        // were.
        EXPECT_EQ(rig.Enter(c.refused), Entered::Refused) << c.before << " then " << c.refused;
        EXPECT_EQ(rig.Stacks(), stacks) << c.before << " then " << c.refused;
        EXPECT_EQ(rig.RecordLines(), lines) << c.before << " then " << c.refused;
        EXPECT_EQ(rig.Calc().GetStepBackStack().size(), steps) << c.before << " then " << c.refused;
    }
}

TEST(EngineInnerCalc, ShapeRefusalsOfTheThreads) {
    EngineRig rig;
    rig.EnterAll("1 +");
    // Equals with "1 +" finishes as Done but reports InvalidInput with no value, and the stacks
    // stay "1 +".
    rig.Calc().Equals();  // an operator is pending: nothing evaluated
    EXPECT_EQ(rig.WaitStep(), Entered::Done);
    EXPECT_FALSE(rig.info.m_bValueReady);
    EXPECT_EQ(rig.info.m_status, static_cast<int>(CalcStatus::InvalidInput));
    EXPECT_EQ(rig.Stacks(), "1 +");

    EngineRig open;
    open.EnterAll("( 1");
    // Equals does not close an open level: the stacks still show the empty outer level before " |
    // 1".
    open.Calc().Equals();  // a parenthesis is open
    EXPECT_EQ(open.WaitStep(), Entered::Done);
    EXPECT_EQ(open.Stacks(), " | 1");
    EXPECT_EQ(open.Enter(")"), Entered::Done);
    EXPECT_EQ(open.Stacks(), "1");
    // A ")" with nothing open completes without a value and leaves "1" as it was.
    EXPECT_EQ(open.Enter(")"), Entered::Done);  // no level to close
    EXPECT_FALSE(open.info.m_bValueReady);
    EXPECT_EQ(open.Stacks(), "1");
}

TEST(EngineInnerCalc, OpenParenOnAnEmptyEngineMakesTwoLevels) {
    EngineRig rig;
    EXPECT_EQ(rig.Calc().GetResult(), Number(0));
    // The empty outer level plus the new inner one make two stack entries, with a depth of 1.
    rig.Calc().OpenParen();
    EXPECT_EQ(rig.Calc().GetMasterStack().size(), 2u);
    EXPECT_EQ(rig.Calc().GetParenDepth(), 1);
    EXPECT_EQ(rig.Calc().GetCalcState(), CalcStateEntering);
    EXPECT_EQ(rig.Calc().GetPrevEntryType(), EntryOpenParen);
}

TEST(EngineInnerCalc, OperatorStackListsTheNewestFirst) {
    EngineRig rig;
    rig.EnterAll("1 + 2 * 3");
    // The newest operator sits at the front: "*" entered after "+" is front().
    const auto& ops = rig.Calc().GetMasterStack().back()->m_opStack;
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops.front(), OpMultiply);
    EXPECT_EQ(ops.back(), OpAdd);
}

TEST(EngineInnerCalc, RecordLinesOfACalculation) {
    EngineRig rig;
    ASSERT_EQ(rig.EnterAll("( 1 + 2 ) * 4 ="), Entered::Done);
    // Each line has three fields split by "|": the entered text, a result where the entry produced
    // one (3 at ")", 12 at "="), and 1 inside the parenthesis or 0 outside.
    EXPECT_EQ(rig.RecordLines(), (std::vector<std::string>{"(||1", "1||1", "+||1", "2||1", ")|3|0", "*||0", "4||0",
                                                            "|12|0"}));
    EXPECT_EQ(rig.Calc().GetCalcState(), CalcStateCompleted);
    EXPECT_EQ(rig.Calc().GetPrevEntryType(), EntryEquals);
    EXPECT_TRUE(rig.info.m_bValueReady);
    EXPECT_EQ(rig.info.m_resultValue, Number(12));
}

TEST(EngineInnerCalc, ArithmeticErrorLeavesStacksAndRecordAsBefore) {
    EngineRig rig;
    ASSERT_EQ(rig.EnterAll("2 + 1 / 0 ^ 1"), Entered::Immediate);
    const auto lines = rig.RecordLines();
    const auto steps = rig.Calc().GetStepBackStack().size();
    // "+" first evaluates 0 ^ 1 = 0, which succeeds, then 1 / 0, which fails; the whole step,
    // including the successful round, is taken back.
    EXPECT_EQ(rig.Enter("+"), Entered::Done);
    EXPECT_EQ(rig.info.m_status, static_cast<int>(CalcStatus::DivByZero));
    EXPECT_EQ(rig.info.m_errorCode, ErrDivide);
    EXPECT_FALSE(rig.info.m_bValueReady);
    EXPECT_EQ(rig.Stacks(), "2 + 1 / 0 ^ 1");
    EXPECT_EQ(rig.logging->Calls(), (std::vector<std::string>{"0 ^ 1", "1 / 0"}));
    EXPECT_EQ(rig.RecordLines(), lines);
    EXPECT_EQ(rig.Calc().GetStepBackStack().size(), steps);
    EXPECT_EQ(rig.Calc().GetPrevEntryType(), EntryNumber);
    // The calculation goes on from there.
    for (int i = 0; i < 3; ++i)
        rig.Calc().StepBack(true);
    EXPECT_EQ(rig.Stacks(), "2 + 1 /");
    EXPECT_EQ(rig.EnterAll("4 ="), Entered::Done);
    EXPECT_EQ(rig.Stacks(), "2.25");
}

// A later round fails after an earlier one succeeded, for each kind of step
// that evaluates rounds: everything is as before the step.
TEST(EngineInnerCalc, AFailingLaterRoundTakesBackTheEarlierRounds) {
    struct Case {
        const char* before;
        const char* step;
        const char* stacks;
    };
    // Each way to evaluate rounds is covered: an operator, "=", and ")", which also has to keep
    // the open level, as "3 * | ..." shows.
    const Case cases[] = {
        {"2 + 1 / 0 ^ 1", "+", "2 + 1 / 0 ^ 1"},
        {"2 + 1 / 0 ^ 1", "=", "2 + 1 / 0 ^ 1"},
        {"3 * ( 2 + 1 / 0 ^ 1", ")", "3 * | 2 + 1 / 0 ^ 1"},
        {"3 * ( 1 / 0 ^ 1", ")", "3 * | 1 / 0 ^ 1"},
        {"3 * ( 1 / 0", ")", "3 * | 1 / 0"},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        ASSERT_EQ(rig.EnterAll(c.before), Entered::Immediate) << c.before;
        const auto lines = rig.RecordLines();
        const auto steps = rig.Calc().GetStepBackStack().size();
        EXPECT_EQ(rig.Enter(c.step), Entered::Done) << c.before << " " << c.step;
        EXPECT_EQ(rig.info.m_status, static_cast<int>(CalcStatus::DivByZero)) << c.before << " " << c.step;
        EXPECT_EQ(rig.Stacks(), c.stacks) << c.before << " " << c.step;
        EXPECT_EQ(rig.RecordLines(), lines) << c.before << " " << c.step;
        EXPECT_EQ(rig.Calc().GetStepBackStack().size(), steps) << c.before << " " << c.step;
        EXPECT_EQ(rig.Calc().GetPrevEntryType(), EntryNumber) << c.before << " " << c.step;
        EXPECT_EQ(rig.Calc().GetCalcState(), CalcStateEntering) << c.before << " " << c.step;
    }
}

TEST(EngineInnerCalc, WorkerErrorsReachTheResultInfo) {
    struct Case {
        const char* keys;
        CalcStatus status;
        int code;
        const char* stacks;
    };
    // Each case fails in the worker with its own status and, where given, a specific error code;
    // "0.5 acosh", the huge power and the huge factorial report ErrNone.
    const Case cases[] = {
        {"1 / 0 =", CalcStatus::DivByZero, ErrDivide, "1 / 0"},
        {"-4 sqrt", CalcStatus::InvalidInput, ErrSqrt, "-4"},
        {"2.5 factorial", CalcStatus::InvalidInput, ErrFactorial, "2.5"},
        {"2 ncr 3 =", CalcStatus::InvalidInput, ErrNCr, "2 ncr 3"},
        {"0.5 acosh", CalcStatus::InvalidInput, ErrNone, "0.5"},
        {"2 ^ 5555556 =", CalcStatus::PowArgTooLarge, ErrNone, "2 ^ 5555556"},
        {"205022 factorial", CalcStatus::Overflow, ErrNone, "205022"},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        EXPECT_EQ(rig.EnterAll(c.keys), Entered::Done) << c.keys;
        EXPECT_EQ(rig.info.m_status, static_cast<int>(c.status)) << c.keys;
        EXPECT_EQ(rig.info.m_errorCode, c.code) << c.keys;
        EXPECT_EQ(rig.Stacks(), c.stacks) << c.keys;
        // After a failure the previous entry is again the number, so the next key is judged as if
        // the failing step never happened.
        EXPECT_EQ(rig.Calc().GetPrevEntryType(), EntryNumber) << c.keys;
    }
}

TEST(EngineInnerCalc, DecimalResultsAreExact) {
    EngineRig rig;
    // 0.1 + 0.2 is exactly 0.3 here, and formatting needs no rounding.
    ASSERT_EQ(rig.EnterAll("0.1 + 0.2 ="), Entered::Done);
    EXPECT_EQ(rig.info.m_resultValue, Number::from_text("0.3"));
    std::string text;
    bool rounded = true;
    rig.Calc().FormatNumber(rig.info.m_resultValue, text, false, &rounded);
    EXPECT_EQ(text, "0.3");
    EXPECT_FALSE(rounded);

    EngineRig third;
    ASSERT_EQ(third.EnterAll("2 / 3 ="), Entered::Done);
    third.Calc().FormatNumber(third.info.m_resultValue, text, false, &rounded);
    // 2 / 3 shows with 15 significant digits and sets rounded, while GetResult holds 16 digits.
    EXPECT_EQ(text, "0.666666666666667");
    EXPECT_TRUE(rounded);
    EXPECT_EQ(third.Calc().GetResult(), Number::from_text("0.6666666666666667"));
}

TEST(EngineInnerCalc, WorkingDigitsFollowThePrecision) {
    EngineRig rig(512);
    // At precision 512 the working digits are 532; the raw result of 1 / 7 has 533 significant
    // digits, and GetResult keeps 513.
    EXPECT_EQ(rig.Calc().GetWorkingDigits(), 532);
    ASSERT_EQ(rig.EnterAll("1 / 7 ="), Entered::Done);
    EXPECT_EQ(rig.info.m_resultValue.significant_digits(), 533);
    EXPECT_EQ(rig.Calc().GetResult().significant_digits(), 513);
}

TEST(EngineInnerCalc, AnglesOfTrigonometricFunctions) {
    struct Case {
        AngleUnit unit;
        const char* keys;
        CalcStatus status;
        const char* result;  // display text; nullptr: not checked
        bool workerCalled;
    };
    constexpr AngleUnit D = AngleUnit::Degrees, R = AngleUnit::Radians, G = AngleUnit::Grads;
    // The first three are refused before any worker call because tan is undefined there (90 and
    // -270 degrees, 300 grads); "2 asin" does reach the worker and fails there.
    const Case cases[] = {
        {D, "90 tan", CalcStatus::InvalidInput, nullptr, false},
        {D, "-270 tan", CalcStatus::InvalidInput, nullptr, false},
        {G, "300 tan", CalcStatus::InvalidInput, nullptr, false},
        {D, "180 tan", CalcStatus::Success, "0", true},
        {D, "180 sin", CalcStatus::Success, "0", true},
        {D, "30 sin", CalcStatus::Success, "0.5", true},
        {D, "60 cos", CalcStatus::Success, "0.5", true},
        {D, "45 tan", CalcStatus::Success, "1", true},
        {G, "1 asin", CalcStatus::Success, "100", true},
        {D, "1 atan", CalcStatus::Success, "45", true},
        {R, "0 cos", CalcStatus::Success, "1", true},
        {D, "2 asin", CalcStatus::InvalidInput, nullptr, true},
        // Whole turns come off exactly: 1E30 degrees is 280 degrees, 1E30 grads 0.
        {D, "1E30 sin", CalcStatus::Success, "-0.984807753012208", true},
        {G, "1E30 sin", CalcStatus::Success, "0", true},
        // Only what is left of an exact zero is flushed, not a small value.
        {R, "1E-30 sin", CalcStatus::Success, "1E-30", true},
        // Close to a quarter turn every digit counts: 1E-26 degrees short of 90.
        {D, "89.99999999999999999999999999 tan", CalcStatus::Success, "5729577951308230000000000000", true},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        rig.Calc().SetAngleSetting(c.unit);
        EXPECT_EQ(rig.EnterAll(c.keys), Entered::Done) << c.keys;
        EXPECT_EQ(rig.info.m_status, static_cast<int>(c.status)) << c.keys;
        // Compares whether any call was logged with whether the case expects the worker to have
        // been asked.
        EXPECT_EQ(!rig.logging->Calls().empty(), c.workerCalled) << c.keys;
        if (c.result) {
            EXPECT_EQ(rig.ResultText(), c.result) << c.keys;
        }
        if (c.status != CalcStatus::Success) {
            // After a failure only the number's entry is left on the step-back stack.
            EXPECT_EQ(rig.Calc().GetStepBackStack().size(), 1u) << c.keys;
        }
    }
    // sin 180 degrees is exactly 0, not merely displayed so.
    EngineRig rig;
    rig.EnterAll("180 sin");
    // is_zero checks the stored value itself, not its displayed text.
    EXPECT_TRUE(rig.info.m_resultValue.is_zero());
}

TEST(EngineInnerCalc, StepBackUndoesOneEntry) {
    EngineRig rig;
    ASSERT_EQ(rig.EnterAll("3 + 4 * 5 -"), Entered::Done);
    EXPECT_EQ(rig.Stacks(), "23 -");
    const auto lines = rig.RecordLines();
    // Undoing "-" puts back the stacks from before its evaluation, "3 + 4 * 5", and drops one
    // record line.
    rig.Calc().StepBack(true);
    EXPECT_EQ(rig.Stacks(), "3 + 4 * 5");
    EXPECT_EQ(rig.Calc().GetPrevEntryType(), EntryNumber);
    EXPECT_EQ(rig.RecordLines(), std::vector<std::string>(lines.begin(), lines.end() - 1));

    EngineRig paren;
    ASSERT_EQ(paren.EnterAll("2 * ( 3 + 4 )"), Entered::Done);
    EXPECT_EQ(paren.Stacks(), "2 * 7");
    // Undoing ")" reopens the level with its contents, "2 * | 3 + 4".
    paren.Calc().StepBack(true);
    EXPECT_EQ(paren.Stacks(), "2 * | 3 + 4");
    EXPECT_EQ(paren.Calc().GetPrevEntryType(), EntryNumber);

    EngineRig function;
    ASSERT_EQ(function.EnterAll("2 + 9 sqrt"), Entered::Done);
    EXPECT_EQ(function.Stacks(), "2 + 3");
    function.Calc().StepBack(true);
    EXPECT_EQ(function.Stacks(), "2 + 9");
    EXPECT_EQ(function.Calc().GetPrevEntryType(), EntryNumber);

    EngineRig equals;
    ASSERT_EQ(equals.EnterAll("2 * 3 ="), Entered::Done);
    // Undoing "=" returns to the entering state with the number as the previous entry.
    equals.Calc().StepBack(true);
    EXPECT_EQ(equals.Stacks(), "2 * 3");
    EXPECT_EQ(equals.Calc().GetCalcState(), CalcStateEntering);
    EXPECT_EQ(equals.Calc().GetPrevEntryType(), EntryNumber);
}

TEST(EngineInnerCalc, StepBackToTheBeginning) {
    EngineRig rig;
    // 3 ^ 2 - 4 = 5, neg gives -5, 2 * -5 = -10, and 1 + -10 = -9.
    ASSERT_EQ(rig.EnterAll("1 + 2 * ( 3 ^ 2 - 4 ) neg ="), Entered::Done);
    EXPECT_EQ(rig.Stacks(), "-9");
    int steps = 0;
    while (!rig.Calc().GetStepBackStack().empty()) {
        const int lines = rig.record.GetEntryCount();
        rig.Calc().StepBack(true);
        EXPECT_EQ(rig.record.GetEntryCount(), lines - 1);
        ++steps;
    }
    // 13 entries in all: 1 + 2 * ( 3 ^ 2 - 4 ) neg =, one step-back each, each removing one record
    // line.
    EXPECT_EQ(steps, 13);
    EXPECT_EQ(rig.Stacks(), "");
    EXPECT_EQ(rig.Calc().GetCalcState(), CalcStateEmpty);
    EXPECT_EQ(rig.Calc().GetPrevEntryType(), EntryNone);
    EXPECT_EQ(rig.record.GetEntryCount(), 0);

    rig.record.AddEntry(1, "kept", "", 0);
    // The step-back stack is empty, so StepBack returns without removing the line just added.
    rig.Calc().StepBack(true);  // nothing to undo: the record is not touched
    EXPECT_EQ(rig.record.GetEntryCount(), 1);
}

TEST(EngineInnerCalc, StepBackReplaysSteps) {
    // Stepping back and entering again gives the same result as before.
    EngineRig rig;
    // 2 ^ 10 is 1024 and 24 / 8 is 3, so the result is 1021.
    ASSERT_EQ(rig.EnterAll("2 ^ 10 - 24 / 8 ="), Entered::Done);
    EXPECT_EQ(rig.Stacks(), "1021");
    // Undoes "=", "8" and "/", leaving the evaluated "1024 -" plus 24.
    for (int i = 0; i < 3; ++i)
        rig.Calc().StepBack(true);
    EXPECT_EQ(rig.Stacks(), "1024 - 24");
    // Now 24 * 2 = 48 and 1024 - 48 = 976.
    ASSERT_EQ(rig.EnterAll("* 2 ="), Entered::Done);
    EXPECT_EQ(rig.Stacks(), "976");
}

TEST(EngineInnerCalc, InlineOperatorAfterACompletedCalculation) {
    EngineRig rig;
    ASSERT_EQ(rig.EnterAll("2 + 3 ="), Entered::Done);
    const Number result = rig.info.m_resultValue;
    rig.Calc().Reset();
    EXPECT_EQ(rig.record.GetEntryCount(), 0);
    ASSERT_TRUE(rig.Calc().EnterNumber(result));
    // Returns false here even though "*" is taken; the stacks and the previous entry type are what
    // show it was entered.
    EXPECT_FALSE(rig.Calc().EnterOperatorInline(OpMultiply, nullptr));
    EXPECT_EQ(rig.Stacks(), "5 *");
    EXPECT_EQ(rig.Calc().GetPrevEntryType(), EntryBinaryOperator);
    // With an operator pending it refuses.
    rig.EnterAll("2");
    EXPECT_FALSE(rig.Calc().EnterOperatorInline(OpAdd, nullptr));
    EXPECT_EQ(rig.Stacks(), "5 * 2");
}

TEST(EngineInnerCalc, ParseNumberText) {
    Number n(7);
    EXPECT_TRUE(CInnerCalc::ParseNumberText("1.5E+2", n));
    EXPECT_EQ(n, Number(150));
    // On failure n keeps its previous value, 150.
    EXPECT_FALSE(CInnerCalc::ParseNumberText("abc", n));
    EXPECT_EQ(n, Number(150));
}

}  // namespace
