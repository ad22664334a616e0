/*
 * Checks the geometry and bookkeeping behind auto-hide, with no widgets involved. The layout
 * functions show how label strips on up to four sides cut down a rectangle, how a pane is placed
 * and resized from its side using a 5 px sizing bar within limits, and how it slides in and out.
 * CAutoHideLabels<int> uses plain ints as windows and groups pinned windows into labels per side.
 * It reports their positions, removes and unpins them, and maps points to entries. Each test
 * builds fresh values and compares the results with worked numbers.
 */
#include "docking/core/AutoHideLabels.h"
#include "docking/core/AutoHideLayout.h"

#include <gtest/gtest.h>

using namespace dockwins;

TEST(AutoHideLayout, StripsAndBounds) {
    EXPECT_EQ(AutoHideStripThickness(13, 13, 16), 24);
    EXPECT_EQ(AutoHideStripThickness(20, 18, 16), 28);

    // Labels on the top and the left.
    const auto sides = LayOutAutoHideSides({0, 0, 600, 400}, {false, false, true, true}, 24);
    // The top strip starts at x 24, after the left strip, while the left strip starts at y 24,
    // below the top one. The bounds left for panes lose 24 on both of those sides.
    EXPECT_EQ(sides.strips[AUTOHIDE_TOP], (RECT{24, 0, 600, 24}));
    EXPECT_EQ(sides.strips[AUTOHIDE_LEFT], (RECT{0, 24, 24, 400}));
    EXPECT_TRUE(sides.strips[AUTOHIDE_BOTTOM].IsEmpty());
    EXPECT_TRUE(sides.strips[AUTOHIDE_RIGHT].IsEmpty());
    EXPECT_EQ(sides.bounds, (RECT{24, 24, 600, 400}));
    // The fill for the top strip covers the whole top edge from x 0, including the corner that the
    // left strip leaves.
    EXPECT_EQ(AutoHideStripFill(sides, AUTOHIDE_TOP), (RECT{0, 0, 600, 24}));

    // All four: the left and right strips run between the top and bottom ones.
    const auto all = LayOutAutoHideSides({10, 10, 610, 410}, {true, true, true, true}, 24);
    // With a 24 px thickness, each side moves in by 24 (10 + 24 = 34, 610 - 24 = 586), so the
    // bounds are the rectangle that all four strips surround.
    EXPECT_EQ(all.strips[AUTOHIDE_TOP], (RECT{34, 10, 586, 34}));
    EXPECT_EQ(all.strips[AUTOHIDE_BOTTOM], (RECT{34, 386, 586, 410}));
    EXPECT_EQ(all.strips[AUTOHIDE_LEFT], (RECT{10, 34, 34, 386}));
    EXPECT_EQ(all.strips[AUTOHIDE_RIGHT], (RECT{586, 34, 610, 386}));
    EXPECT_EQ(all.bounds, (RECT{34, 34, 586, 386}));

    // Too small a rectangle: nothing negative.
    const auto tiny = LayOutAutoHideSides({0, 0, 30, 20}, {true, true, true, true}, 24);
    // A 30 by 20 rectangle is smaller than two strips of 24, yet no strip or bound may come out
    // with a negative extent.
    for (const auto& strip : tiny.strips) {
        EXPECT_GE(strip.Width(), 0);
        EXPECT_GE(strip.Height(), 0);
    }
    EXPECT_GE(tiny.bounds.Width(), 0);
    EXPECT_GE(tiny.bounds.Height(), 0);

    // Three sides with labels: two of them lie across the width (2 × 24 = 48) and one lies along
    // the height (24).
    const auto growth = AutoHideMinimumGrowth({false, true, true, true}, 24);
    EXPECT_EQ(growth.width, 48);
    EXPECT_EQ(growth.height, 24);
}

TEST(AutoHideLayout, PanePlacementAndSizingBar) {
    const RECT bounds{24, 0, 324, 400};  // 300 wide
    // A stored width of 400 is clamped to the 300 px bounds less 5, giving 295. Below that, the
    // pane is the stored width plus the 5 px bar, so 200 gives 205.
    EXPECT_EQ(AutoHidePaneRect(bounds, AUTOHIDE_LEFT, 400, 0), (RECT{24, 0, 319, 400}));  // 295
    EXPECT_EQ(AutoHidePaneRect(bounds, AUTOHIDE_LEFT, 200, 0), (RECT{24, 0, 229, 400}));
    EXPECT_EQ(AutoHidePaneRect(bounds, AUTOHIDE_RIGHT, 200, 0), (RECT{119, 0, 324, 400}));
    EXPECT_EQ(AutoHidePaneRect(bounds, AUTOHIDE_TOP, 100, 0), (RECT{24, 0, 324, 105}));
    EXPECT_EQ(AutoHidePaneRect(bounds, AUTOHIDE_BOTTOM, 100, 0), (RECT{24, 295, 324, 400}));
    // Bounds 7 wide, less 5, would leave 2 px, yet the pane comes out 5 wide. With bounds 3 wide,
    // the pane is cut to those 3.
    EXPECT_EQ(AutoHidePaneRect({0, 0, 7, 100}, AUTOHIDE_LEFT, 50, 0), (RECT{0, 0, 5, 100}));
    EXPECT_EQ(AutoHidePaneRect({0, 0, 3, 100}, AUTOHIDE_LEFT, 50, 0), (RECT{0, 0, 3, 100}));

    const RECT pane{24, 0, 229, 400};
    // The bar is the 5 px at the pane's edge that faces the client area; the inside is the rest of
    // the pane.
    EXPECT_EQ(AutoHideSizingBar(pane, AUTOHIDE_LEFT), (RECT{224, 0, 229, 400}));
    EXPECT_EQ(AutoHidePaneInside(pane, AUTOHIDE_LEFT), (RECT{24, 0, 224, 400}));
    EXPECT_EQ(AutoHideSizingBar({0, 295, 300, 400}, AUTOHIDE_BOTTOM), (RECT{0, 295, 300, 300}));
    EXPECT_EQ(AutoHidePaneInside({0, 295, 300, 400}, AUTOHIDE_BOTTOM), (RECT{0, 300, 300, 400}));

    // 205 less the bar stores 200. For 28, less the bar leaves 23, no more than the 23 passed, so
    // nothing is stored.
    EXPECT_EQ(AutoHideWidthToStore(205, 23), 200);
    EXPECT_FALSE(AutoHideWidthToStore(28, 23).has_value());
}

TEST(AutoHideLayout, SizeTrackerLimits) {
    const RECT bounds{24, 0, 324, 400};
    const RECT pane{24, 0, 229, 400};
    // Grabbed at 227 with the edge at 229, every later edge is the pointer's x plus 2. For
    // example, 252 gives 254.
    CAutoHideSizeTracker tracker(pane, bounds, AUTOHIDE_LEFT, {227, 50}, 0);  // grab 2 px left of the edge
    EXPECT_EQ(tracker.OnMove({252, 50}).right, 254);
    // The edge is kept 5 px inside the bounds at both ends: 24 + 5 = 29 and 324 - 5 = 319.
    EXPECT_EQ(tracker.OnMove({0, 50}).right, 29);      // near + 5
    EXPECT_EQ(tracker.OnMove({900, 50}).right, 319);   // far - 5

    CAutoHideSizeTracker bottom({0, 295, 300, 400}, {0, 0, 300, 400}, AUTOHIDE_BOTTOM, {10, 296}, 0);
    // Grabbed 1 px below the top at 295, so a move to 201 puts the top at 200. A move to -50 stops
    // at 0 + 5.
    EXPECT_EQ(bottom.OnMove({10, 201}).top, 200);
    EXPECT_EQ(bottom.OnMove({10, -50}).top, 5);

    // The resized pane's width is what the next show uses.
    const RECT resized = tracker.OnMove({152, 50});
    const auto stored = AutoHideWidthToStore(resized.Width(), 23);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, 125);
    EXPECT_EQ(AutoHidePaneRect(bounds, AUTOHIDE_LEFT, *stored, 0), resized);

    // Bounds 8 px wide: the edge stays inside them.
    CAutoHideSizeTracker narrow({0, 0, 6, 100}, {0, 0, 8, 100}, AUTOHIDE_LEFT, {6, 10}, 0);
    // Moves to points outside and inside the 8 px bounds, including both of their ends.
    for (const int x : {-100, 0, 3, 7, 8, 100}) {
        const int edge = narrow.OnMove({x, 10}).right;
        EXPECT_GE(edge, 0) << x;
        EXPECT_LE(edge, 8) << x;
    }
}

// The shown window's minimum (100 here) holds against a drag past the label
// strip and a stored width below it, on every side, as far as the bounds allow.
TEST(AutoHideLayout, ThePaneKeepsItsWindowsMinimum) {
    const RECT bounds{24, 0, 324, 400};  // 300 x 400
    struct Case {
        int side;
        RECT pane;
        POINT grab;     // on the sizing bar
        POINT past;     // far past the pane's outer edge
        RECT dragged;   // the pane there: 105 across its edge
        POINT beyond;   // far past the bounds' other edge
        int grown;      // the pane there: the bounds' extent less 5
    } cases[] = {
        {AUTOHIDE_LEFT, {24, 0, 229, 400}, {227, 50}, {-500, 50}, {24, 0, 129, 400}, {900, 50}, 295},
        {AUTOHIDE_RIGHT, {119, 0, 324, 400}, {121, 50}, {900, 50}, {219, 0, 324, 400}, {-500, 50}, 295},
        {AUTOHIDE_TOP, {24, 0, 324, 205}, {50, 203}, {50, -500}, {24, 0, 324, 105}, {50, 900}, 395},
        {AUTOHIDE_BOTTOM, {24, 195, 324, 400}, {50, 197}, {50, 900}, {24, 295, 324, 400}, {50, -500}, 395},
    };
    for (const auto& c : cases) {
        CAutoHideSizeTracker tracker(c.pane, bounds, c.side, c.grab, 100);
        // Dragged far past the outer edge, the pane stops at the minimum of 100 plus the 5 px bar,
        // which is 105.
        EXPECT_EQ(tracker.OnMove(c.past), c.dragged) << "side " << c.side;
        const RECT grown = tracker.OnMove(c.beyond);
        EXPECT_EQ(IsVerticalSide(c.side) ? grown.Width() : grown.Height(), c.grown) << "side " << c.side;
        // A stored width below the minimum shows the pane at the minimum.
        for (const int stored : {0, 1, 20, 99, 100})
            EXPECT_EQ(AutoHidePaneRect(bounds, c.side, stored, 100), c.dragged) << "side " << c.side << " " << stored;
        // A stored width above the minimum lays out the same as with no minimum at all.
        EXPECT_EQ(AutoHidePaneRect(bounds, c.side, 150, 100), AutoHidePaneRect(bounds, c.side, 150, 0));
    }
    // Bounds too small for the minimum: the pane takes what they allow.
    const RECT small{0, 0, 60, 400};
    // 100 + 5 = 105 would pass the far limit of 60 - 5 = 55, so the limit wins. The tracker below
    // therefore has only one place for its edge.
    EXPECT_EQ(AutoHidePaneRect(small, AUTOHIDE_LEFT, 0, 100), (RECT{0, 0, 55, 400}));
    CAutoHideSizeTracker tight({0, 0, 55, 400}, small, AUTOHIDE_LEFT, {53, 10}, 100);
    for (const int x : {-100, 10, 53, 100})
        EXPECT_EQ(tight.OnMove({x, 10}), (RECT{0, 0, 55, 400})) << x;
}

TEST(AutoHideLayout, SlideStepsAndHideTest) {
    const RECT pane{24, 0, 229, 400};  // 205 wide: step 20
    // Sliding in from a 205 px pane gives 11 rectangles. The first ends 5 px past the strip (29),
    // each later one 20 further, and the last is the pane itself.
    const auto in = AutoHideSlideSteps(pane, AUTOHIDE_LEFT, true);
    ASSERT_EQ(in.size(), 11u);
    EXPECT_EQ(in.front().right, 29);
    EXPECT_EQ(in[1].right, 49);
    EXPECT_EQ(in.back(), pane);
    // Sliding out gives 10 rectangles, from 209 back down to 29, without the full pane.
    const auto out = AutoHideSlideSteps(pane, AUTOHIDE_LEFT, false);
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out.front().right, 209);
    EXPECT_EQ(out.back().right, 29);
    const auto down = AutoHideSlideSteps({0, 0, 300, 100}, AUTOHIDE_TOP, true);
    EXPECT_EQ(down.front().bottom, 0);
    // A 100 px pane sliding up from the bottom starts at the bounds' edge and steps by 10.
    const auto up = AutoHideSlideSteps({0, 300, 300, 400}, AUTOHIDE_BOTTOM, true);
    EXPECT_EQ(up.front().top, 400);
    EXPECT_EQ(up[1].top, 390);
    const auto fromRight = AutoHideSlideSteps({100, 0, 300, 400}, AUTOHIDE_RIGHT, false);
    EXPECT_EQ(fromRight.back().left, 300);

    const RECT label{0, 3, 22, 83};
    // The pointer at x 400 is off both the pane and the label, and focus is outside, so the pane
    // hides. Each of the next three cases keeps it shown.
    EXPECT_TRUE(AutoHideShouldHide({400, 10}, pane, label, false));
    EXPECT_FALSE(AutoHideShouldHide({100, 10}, pane, label, false));  // on the pane
    EXPECT_FALSE(AutoHideShouldHide({10, 10}, pane, label, false));   // on the label
    EXPECT_FALSE(AutoHideShouldHide({400, 10}, pane, label, true));   // focus inside
}

namespace {

using Labels = CAutoHideLabels<int>;

// Each entry gets its window and text, with 0 and true in the other two fields, the same for every
// entry.
std::vector<Labels::Entry> Entries(std::initializer_list<std::pair<int, std::u16string>> windows) {
    std::vector<Labels::Entry> entries;
    for (const auto& [window, text] : windows)
        entries.push_back({window, 0, text, true});
    return entries;
}

// A fixed 7 px per character lets the layout numbers below be worked out by hand.
int Measure(const std::u16string& text) {
    return static_cast<int>(text.size()) * 7;
}

}  // namespace

TEST(AutoHideLabels, PinPositionAndRemove) {
    Labels labels;
    // The first label on a side reports that the side was empty. The later HasLabels result shows
    // that index 3 of that array is the left side.
    const auto first = labels.PinUp(AUTOHIDE_LEFT, Entries({{1, u"History"}}), 1, 200);
    EXPECT_TRUE(first.sideWasEmpty);
    EXPECT_EQ(labels.HasLabels(), (std::array<bool, 4>{false, false, false, true}));
    const auto position = labels.PositionOf(1);
    EXPECT_TRUE(position.found);
    EXPECT_EQ(position.sideFlags, 39);
    EXPECT_EQ(position.barIndex, 0);
    EXPECT_EQ(position.width, 200);

    // A box of two on the same side: label 1, the active entry flagged.
    const auto second = labels.PinUp(AUTOHIDE_LEFT | 4, Entries({{2, u"Variables"}, {3, u"Keys"}}), 3, 150);
    EXPECT_FALSE(second.sideWasEmpty);
    EXPECT_EQ(second.where.label, 1);
    EXPECT_EQ(labels.PositionOf(3).sideFlags, 39 | 16);
    EXPECT_EQ(labels.PositionOf(3).barIndex, 1);
    EXPECT_EQ(labels.PositionOf(3).tabIndex, 1);
    EXPECT_EQ(labels.PositionOf(2).sideFlags, 39);

    // Removing one window of the two leaves a single label with the other's text.
    auto removed = labels.Remove(3);
    EXPECT_TRUE(removed.found);
    EXPECT_FALSE(removed.labelGone);
    EXPECT_EQ(labels.LabelAt(AUTOHIDE_LEFT, 1).Count(), 1);
    EXPECT_TRUE(labels.LabelAt(AUTOHIDE_LEFT, 1).At(0).text == u"Variables");
    removed = labels.Remove(1);
    EXPECT_TRUE(removed.labelGone);
    EXPECT_FALSE(removed.sideEmptied);
    EXPECT_EQ(labels.PositionOf(2).barIndex, 0);
    removed = labels.Remove(2);
    EXPECT_TRUE(removed.sideEmptied);
    // Removing a window that was already removed finds nothing and leaves the side empty.
    EXPECT_FALSE(labels.Remove(2).found);
    EXPECT_EQ(labels.HasLabels(), (std::array<bool, 4>{}));
}

TEST(AutoHideLabels, RepinningMovesTheWindowAndUnpinTakesTheLabel) {
    Labels labels;
    labels.PinUp(AUTOHIDE_LEFT, Entries({{1, u"A"}, {2, u"B"}}), 1, 100);
    // Window 2 pinned again on the right: it leaves the left label first.
    labels.PinUp(AUTOHIDE_RIGHT, Entries({{2, u"B"}}), 2, 100);
    EXPECT_EQ(labels.Find(2).side, AUTOHIDE_RIGHT);
    EXPECT_EQ(labels.LabelAt(AUTOHIDE_LEFT, 0).Count(), 1);

    labels.PinUp(AUTOHIDE_TOP, Entries({{5, u"A"}, {6, u"B"}, {7, u"C"}}), 6, 120);
    bool emptied = false;
    // Unpinning one window takes its whole label off the top side, all three entries in their
    // order. Because it was that side's only label, emptied is set.
    auto label = labels.Unpin(7, &emptied);
    ASSERT_TRUE(label.has_value());
    EXPECT_TRUE(emptied);
    EXPECT_EQ(label->UnpinOrder(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(label->Active(), 1);  // B is selected after the unpin
    EXPECT_FALSE(labels.IsPinned(5));
    // Once removed, window 7 cannot be unpinned again. A PinUp with no entries adds no label.
    EXPECT_FALSE(labels.Unpin(7).has_value());
    EXPECT_FALSE(labels.PinUp(AUTOHIDE_BOTTOM, {}, 0, 100).where.Found());
    EXPECT_EQ(labels.LabelCount(AUTOHIDE_BOTTOM), 0);
}

TEST(AutoHideLabels, LayoutAndHover) {
    Labels labels;
    labels.PinUp(AUTOHIDE_LEFT, Entries({{1, u"History"}, {2, u"Variables"}, {3, u"Keys"}}), 1, 100);
    labels.PinUp(AUTOHIDE_LEFT, Entries({{4, u"Other"}}), 4, 100);
    std::array<std::vector<RECT>, 4> rects;
    // Labels are stacked from y 3 in a 22 px wide column, with a 5 px gap between them (135 to
    // 140).
    rects[AUTOHIDE_LEFT] = labels.LayOutSide(AUTOHIDE_LEFT, {0, 0, 24, 400}, Measure, 16);
    // Desired: 63 + 6 + 19 + 44 = 132 and 35 + 6 + 19 = 60; they fit.
    ASSERT_EQ(rects[AUTOHIDE_LEFT].size(), 2u);
    EXPECT_EQ(rects[AUTOHIDE_LEFT][0], (RECT{0, 3, 22, 135}));
    EXPECT_EQ(rects[AUTOHIDE_LEFT][1], (RECT{0, 140, 22, 200}));

    const auto onActive = labels.EntryAt(rects, {10, 3 + 30}, false);
    EXPECT_EQ(onActive.entry, 0);
    // Passing true makes the entry under the pointer the label's active one, as Active() then
    // shows.
    const auto onLast = labels.EntryAt(rects, {10, 3 + 120}, true);
    EXPECT_EQ(onLast.label, 0);
    EXPECT_EQ(onLast.entry, 2);
    EXPECT_EQ(labels.LabelAt(AUTOHIDE_LEFT, 0).Active(), 2);
    // y 137 lies in the gap between the labels, and x 100 is beyond their 22 px width, so neither
    // finds an entry.
    EXPECT_FALSE(labels.EntryAt(rects, {10, 137}, false).Found());  // in the gap
    EXPECT_EQ(labels.EntryAt(rects, {10, 150}, false).label, 1);
    EXPECT_FALSE(labels.EntryAt(rects, {100, 150}, false).Found());
}
