// Which shown top-level windows are mapped again, and how long the looks go on.

#include "platform/MapRequestRetry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;
using Window = CMapRequestRetry::Window;

TEST(MapRequestRetry, OnlyAnUnmappedWindowThatNoManagerHasTakenIsLost)
{
    // Each row gives one window's three flags and whether IsLost must call it lost; what is the
    // message printed when a row fails.
    struct Row {
        bool overrideRedirect, unmapped, hasWmState, lost;
        const char* what;
    };
    const Row rows[] = {
        {false, true, false, true, "unmapped, never taken by a manager: its request was lost"},
        {false, true, true, false, "kept unmapped by its manager (iconic, another desktop)"},
        {false, false, false, false, "mapped (straight by X, no manager running)"},
        {false, false, true, false, "mapped and managed"},
        {true, true, false, false, "a menu or tip: no manager's business"},
    };
    for (const Row& row : rows) {
        // Window's fields are an id followed by the override-redirect, unmapped and WM_STATE
        // flags, in that order.
        const Window window{7, row.overrideRedirect, row.unmapped, row.hasWmState};
        EXPECT_EQ(CMapRequestRetry::IsLost(window), row.lost) << row.what;
    }
}

TEST(MapRequestRetry, LooksAfterATriggerWithGrowingWaitsUntilNoWindowIsLost)
{
    CMapRequestRetry retry;
    // Before Start there is no wait to schedule, and Look reports nothing even for a window that
    // would count as lost.
    EXPECT_FALSE(retry.NextDelay()) << "no look before a trigger";
    EXPECT_TRUE(retry.Look({{1, false, true, false}}).empty()) << "nor an answer";

    retry.Start();
    const Window lost{1, false, true, false};
    const Window managed{2, false, false, true};
    const auto first = retry.NextDelay();
    ASSERT_TRUE(first);
    EXPECT_GE(*first, 100ms) << "a running manager answers first";
    // Look returns the ids of lost windows, so the managed window 2 is left out. Since a window
    // was lost, another look is scheduled with a longer wait.
    EXPECT_EQ(retry.Look({lost, managed}), std::vector<std::uint32_t>{1});
    ASSERT_TRUE(retry.NextDelay()) << "a window asked again is looked at again";
    EXPECT_GT(*retry.NextDelay(), *first);

    // Taken now: the looks end.
    EXPECT_TRUE(retry.Look({{1, false, false, true}, managed}).empty());
    EXPECT_FALSE(retry.NextDelay());

    // A new trigger starts again from the first wait.
    retry.Start();
    // Start resets the waits, so the first wait matches the earlier first one.
    EXPECT_EQ(retry.NextDelay(), first);
}

TEST(MapRequestRetry, AWindowThatStaysLostIsAskedForABoundedNumberOfTimes)
{
    CMapRequestRetry retry;
    retry.Start();
    int asked = 0;
    std::chrono::milliseconds waited{0};
    // The loop runs until NextDelay is empty. A window that is lost every time is reported exactly
    // kLooks times, and the waits add up to at least ten seconds.
    while (const auto delay = retry.NextDelay()) {
        waited += *delay;
        asked += static_cast<int>(retry.Look({{1, false, true, false}}).size());
        ASSERT_LE(asked, CMapRequestRetry::kLooks);
    }
    EXPECT_EQ(asked, CMapRequestRetry::kLooks);
    EXPECT_GE(waited, 10s) << "the looks outlast a slow manager's start";
}
