/*
 * Keeps the controller's fixed English messages as inline constexpr pointers, so every translation
 * unit that includes the header shares one definition of each.
 */
#pragma once
// The display messages of the frame controller: of refused keys and entries
// and of a rounded result. For the controller's own translation units.

namespace controllertext {

// Shown by AddAsNewEntry, with a beep, when CanAcceptEntry is false: no engine, a busy controller,
// or a previous entry that was a function or a close parenthesis.
inline constexpr const char* kNotExpectingNumber = "Not expecting a numeric entry at this stage.";
// Passed to Refuse when EntryTextOf yields nothing; the exponent range here is plain text and does
// not follow IsNumberWithinLimits.
inline constexpr const char* kNotAnEntryNumber =
    "This is not a number that can be entered: a number has an exponent from -999999 to 999999.";
inline constexpr const char* kOpenParenNotAllowed = "Open parenthesis is not allowed at this stage.";
inline constexpr const char* kMaxParenDepthReached = "You have reached the maximum allowed parentheses depth of 25.";
inline constexpr const char* kPendingCloseParens =
    "There are one or more pending close parentheses - ')'.  Please supply them before attempting to enter the "
    "equal sign.";
inline constexpr const char* kOpenParenFirst =
    "Please enter an open parenthesis first - before attempting to enter a close parenthesis";
inline constexpr const char* kCloseParenNotAllowed = "Close parenthesis is not allowed at this stage.";
inline constexpr const char* kNotExpectingNegate =
    "Not expecting negate at this stage.  Please make a valid entry before applying the negate operator.";
inline constexpr const char* kResultRounded =
    "Result may have been rounded.  Rounding errors can be reduced (or even eliminated in some cases) by "
    "increasing the value for the 'Max Digits' setting.";

}  // namespace controllertext
