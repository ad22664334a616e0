#pragma once
// The X display that tests/harness/xvfb-session.sh gives a test. A test that
// needs it starts with QUILLIX_NEEDS_X_DISPLAY(): without one (Xvfb or openbox
// not installed, the display did not come up, or the test was run outside
// ctest) it skips, saying why; where the run requires a display
// (QUILLIX_REQUIRE_DISPLAY=1, as CI sets it) it fails instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Why there is no X display; empty when there is one.
inline std::string NoXDisplayReason()
{
    if (const char* why = std::getenv("QUILLIX_NO_DISPLAY_REASON"); why && *why)
        return why;
    if (!std::getenv("DISPLAY"))
        return "no X display: these tests run through ctest, which gives them Xvfb with a window manager "
               "(tests/harness/xvfb-session.sh)";
    return {};
}

inline bool XDisplayRequired()
{
    const char* required = std::getenv("QUILLIX_REQUIRE_DISPLAY");
    return required && *required && std::string(required) != "0";
}

#define QUILLIX_NEEDS_X_DISPLAY()                                                       \
    do {                                                                                \
        if (const std::string whyNoDisplay = NoXDisplayReason(); !whyNoDisplay.empty()) { \
            if (XDisplayRequired())                                                     \
                GTEST_FAIL() << whyNoDisplay << " (this run requires a display)";       \
            GTEST_SKIP() << whyNoDisplay;                                               \
        }                                                                               \
    } while (false)
