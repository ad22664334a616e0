/*
 * Checks where a framed window lands, using tables of cases. PlaceFramedWindow takes a wanted
 * client rectangle, a minimum size, the frame's extents and the screens, and must return the
 * expected client rectangle. For each case the test also asks IsFrameOnScreen whether the result
 * lies on a screen, and places the result a second time to confirm it stays put. IsFrameOnScreen
 * has a separate table of edge cases.
 */
#include "docking/core/FramedPlacement.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using dockwins::FrameExtents;
using dockwins::IsFrameOnScreen;
using dockwins::PlaceFramedWindow;
using dockwins::RECT;

// Compares rectangles as "(l,t,r,b)" text, so a failure shows all four edges at once.
std::string Text(const RECT& r)
{
    std::ostringstream out;
    out << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
    return out.str();
}

// A title bar of 24 px and borders of 4 px.
constexpr FrameExtents kFrame{4, 24, 4, 4};
const std::vector<RECT> kSmall{{0, 0, 1280, 720}};
// A panel at the top of the first screen; a second screen to its right.
const std::vector<RECT> kTwoScreens{{0, 30, 1920, 1080}, {1920, 0, 3200, 1024}};

// Worked case "client at the top edge": wanted (320,0,1280,600). Its 24 px title bar would sit
// above the screen, so the window moves down to top 24. Its right border would then reach 1284, so
// it shifts left 4 px to (316,24,1276,624), keeping its 960 x 600 size.
TEST(FramedPlacement, TheWholeFrameComesOntoAScreenShrinkingTowardsTheMinimum)
{
    struct Case {
        const char* what;
        RECT wanted;
        int minWidth;
        int minHeight;
        FrameExtents frame;
        std::vector<RECT> screens;
        RECT placed;
    } cases[] = {
        {"on the screen with its frame: kept", {100, 100, 1060, 500}, 500, 300, kFrame, kSmall, {100, 100, 1060, 500}},
        // Stored on a large screen at (800, 360) 960 x 720, restored on 1280 x 720.
        {"larger than the small screen: shrunk in height, title bar on it",
         {800, 360, 1760, 1080}, 500, 300, kFrame, kSmall, {316, 24, 1276, 716}},
        {"client at the top edge: moved down by the title bar", {320, 0, 1280, 600}, 500, 300, kFrame, kSmall,
         {316, 24, 1276, 624}},
        {"unknown frame: the client alone", {320, 0, 1280, 720}, 500, 300, FrameExtents{}, kSmall,
         {320, 0, 1280, 720}},
        {"the minimum larger than the screen: the title bar's start stays on it", {0, 0, 1400, 800}, 1300, 750,
         kFrame, kSmall, {4, 24, 1304, 774}},
        {"below the minimum: grown", {100, 100, 200, 150}, 500, 300, kFrame, kSmall, {100, 100, 600, 400}},
        {"under the panel: below it", {200, 10, 800, 410}, 500, 300, kFrame, kTwoScreens, {200, 54, 800, 454}},
        {"mostly on the second screen: onto it", {1800, 100, 2600, 700}, 500, 300, kFrame, kTwoScreens,
         {1924, 100, 2724, 700}},
        {"off every screen: onto the nearest", {5000, 300, 5600, 700}, 500, 300, kFrame, kTwoScreens,
         {2596, 300, 3196, 700}},
        {"no screen: only the minimum", {-50, -50, 100, 100}, 500, 300, kFrame, {}, {-50, -50, 450, 250}},
        {"far coordinates: pulled in", {-2000000000, -2000000000, 2000000000, 2000000000}, 500, 300, kFrame, kSmall,
         {4, 24, 1276, 716}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT placed = PlaceFramedWindow(c.wanted, c.minWidth, c.minHeight, c.frame, c.screens);
        EXPECT_EQ(Text(placed), Text(c.placed));
        // The on-screen check runs only when the expected frame fits the first screen. For
        // example, a 1300 px minimum plus 8 px of borders is wider than 1280, so that case skips
        // it.
        if (!c.screens.empty() && c.placed.Width() + c.frame.left + c.frame.right <= c.screens.front().Width() &&
            c.placed.Height() + c.frame.top + c.frame.bottom <= c.screens.front().Height()) {
            EXPECT_TRUE(IsFrameOnScreen(placed, c.frame, c.screens));
        }
        // Placing again changes nothing.
        EXPECT_EQ(Text(PlaceFramedWindow(placed, c.minWidth, c.minHeight, c.frame, c.screens)), Text(placed));
    }
}

TEST(FramedPlacement, OnScreenMeansTheFrameInsideOneScreen)
{
    struct Case {
        RECT client;
        bool onScreen;
    } cases[] = {
        {{4, 24, 1276, 716}, true},
        {{3, 24, 1276, 716}, false},  // the left border off the screen
        {{4, 23, 1276, 716}, false},  // the title bar's top row above it
        {{4, 24, 1276, 717}, false},
        {{1200, 100, 1400, 200}, false},  // across two screens
        {{1300, 100, 1400, 200}, true},
    };
    // Two 1280 x 720 screens side by side. The client (1200,100,1400,200) has its frame at x
    // 1196–1404, which crosses 1280, so it is not on one screen. At 1300 the frame spans
    // 1296–1404, wholly on the second screen.
    const std::vector<RECT> screens{{0, 0, 1280, 720}, {1280, 0, 2560, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.client));
        EXPECT_EQ(IsFrameOnScreen(c.client, kFrame, screens), c.onScreen);
    }
}

}  // namespace
