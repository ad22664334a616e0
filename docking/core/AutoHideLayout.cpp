/*
 * Computes auto-hide geometry as plain RECTs: label strips along the four sides of a rectangle and
 * the bounds left inside them, a pane's rectangle against its side, its sizing bar, the limits of
 * a drag of that bar, and the frames of a slide. Every pane function works through the pane's
 * inner edge, the one that moves as it grows, and the direction it moves in. A size tracker is
 * built once at a drag's start from the pane, bounds and pointer, then maps each pointer position
 * to a new pane.
 */
#include "docking/core/AutoHideLayout.h"

#include <algorithm>

namespace dockwins {

namespace {

// Axis coordinate of the pane's inner (moving) edge.
int InnerEdge(const RECT& pane, int side) {
    // A bottom pane's inner edge is its top, a right pane's its left and a top pane's its bottom;
    // any other side counts as left.
    switch (side) {
    case AUTOHIDE_BOTTOM:
        return pane.top;
    case AUTOHIDE_RIGHT:
        return pane.left;
    case AUTOHIDE_TOP:
        return pane.bottom;
    default:
        return pane.right;
    }
}

RECT WithInnerEdge(RECT pane, int side, int edge) {
    switch (side) {
    case AUTOHIDE_BOTTOM:
        pane.top = edge;
        break;
    case AUTOHIDE_RIGHT:
        pane.left = edge;
        break;
    case AUTOHIDE_TOP:
        pane.bottom = edge;
        break;
    default:
        pane.right = edge;
        break;
    }
    return pane;
}

// +1 when the inner edge moves towards larger coordinates as the pane grows.
int GrowthDirection(int side) {
    return (side == AUTOHIDE_TOP || side == AUTOHIDE_LEFT) ? 1 : -1;
}

}  // namespace

int AutoHideStripThickness(int textHeight, int verticalTextHeight, int smallIconHeight) {
    // For example, heights 13, 13 and 16 give 24.
    return std::max({textHeight, verticalTextHeight, smallIconHeight}) + 8;
}

AutoHideSides LayOutAutoHideSides(const RECT& rect, const std::array<bool, kAutoHideSideCount>& hasLabels,
                                  int thickness) {
    AutoHideSides sides;
    sides.outer = rect;
    // A reversed rectangle is treated as empty, so every strip and the bounds stay well formed.
    RECT r = rect;
    r.right = std::max(r.left, r.right);
    r.bottom = std::max(r.top, r.bottom);
    thickness = std::max(0, thickness);
    const bool left = hasLabels[AUTOHIDE_LEFT];
    const bool right = hasLabels[AUTOHIDE_RIGHT];
    // No strip takes more than the room left. along trims the top and bottom strips at their ends
    // by the side strips' thickness, so those strips do not share the corners.
    auto across = [&](int room) { return std::min(thickness, room); };
    auto along = [&](RECT strip) {
        if (left)
            strip.left = std::min(strip.left + thickness, strip.right);
        if (right)
            strip.right = std::max(strip.right - thickness, strip.left);
        return strip;
    };

    // Top and bottom go first, then left and right in the height left. With 0,0,800,600, thickness
    // 24 and top and left labels, the top strip is 24,0,800,24, the left strip 0,24,24,600 and the
    // bounds 24,24,800,600.
    if (hasLabels[AUTOHIDE_TOP]) {
        const int t = across(r.Height());
        sides.strips[AUTOHIDE_TOP] = along({r.left, r.top, r.right, r.top + t});
        r.top += t;
    }
    if (hasLabels[AUTOHIDE_BOTTOM]) {
        const int t = across(r.Height());
        sides.strips[AUTOHIDE_BOTTOM] = along({r.left, r.bottom - t, r.right, r.bottom});
        r.bottom -= t;
    }
    if (left) {
        const int t = across(r.Width());
        sides.strips[AUTOHIDE_LEFT] = {r.left, r.top, r.left + t, r.bottom};
        r.left += t;
    }
    if (right) {
        const int t = across(r.Width());
        sides.strips[AUTOHIDE_RIGHT] = {r.right - t, r.top, r.right, r.bottom};
        r.right -= t;
    }
    sides.bounds = r;
    return sides;
}

RECT AutoHideStripFill(const AutoHideSides& sides, int side) {
    RECT fill = sides.strips[static_cast<std::size_t>(side)];
    if (fill.IsEmpty())
        return fill;
    // Top and bottom strips are widened back to the full outer width, which covers the corners
    // that along trimmed off.
    if (side == AUTOHIDE_TOP || side == AUTOHIDE_BOTTOM) {
        fill.left = sides.outer.left;
        fill.right = sides.outer.right;
    }
    return fill;
}

AutoHideGrowth AutoHideMinimumGrowth(const std::array<bool, kAutoHideSideCount>& hasLabels, int thickness) {
    AutoHideGrowth growth;
    growth.width = thickness * (int(hasLabels[AUTOHIDE_LEFT]) + int(hasLabels[AUTOHIDE_RIGHT]));
    growth.height = thickness * (int(hasLabels[AUTOHIDE_TOP]) + int(hasLabels[AUTOHIDE_BOTTOM]));
    return growth;
}

RECT AutoHidePaneRect(const RECT& bounds, int side, int entryWidth, int minimum) {
    const int extent = std::max(0, IsVerticalSide(side) ? bounds.Width() : bounds.Height());
    // Normally the pane stops one sizing bar short of the bounds' far side. In bounds narrower
    // than two bars it takes the bar's width or the whole extent, whichever is smaller.
    const int cap = std::min(extent, std::max(extent - kAutoHideSizingBar, kAutoHideSizingBar));
    const int size = std::clamp(std::max(entryWidth, minimum) + kAutoHideSizingBar, 0, cap);
    RECT pane = bounds;
    switch (side) {
    case AUTOHIDE_BOTTOM:
        pane.top = bounds.bottom - size;
        break;
    case AUTOHIDE_RIGHT:
        pane.left = bounds.right - size;
        break;
    case AUTOHIDE_TOP:
        pane.bottom = bounds.top + size;
        break;
    default:
        pane.right = bounds.left + size;
        break;
    }
    return pane;
}

RECT AutoHideSizingBar(const RECT& pane, int side) {
    // The bar is measured back into the pane from the inner edge: for a left pane it runs from
    // right - bar to right, for a right pane from left to left + bar.
    const int edge = InnerEdge(pane, side);
    const int bar = GrowthDirection(side) * kAutoHideSizingBar;
    RECT result = pane;
    if (IsVerticalSide(side)) {
        result.left = std::min(edge, edge - bar);
        result.right = std::max(edge, edge - bar);
    } else {
        result.top = std::min(edge, edge - bar);
        result.bottom = std::max(edge, edge - bar);
    }
    return result;
}

RECT AutoHidePaneInside(const RECT& pane, int side) {
    return WithInnerEdge(pane, side, InnerEdge(pane, side) - GrowthDirection(side) * kAutoHideSizingBar);
}

std::optional<int> AutoHideWidthToStore(int extent, int captionThickness) {
    // A width is returned only when it is above the caption's thickness; a smaller one gives no
    // value.
    const int width = extent - kAutoHideSizingBar;
    if (width > captionThickness)
        return width;
    return std::nullopt;
}

CAutoHideSizeTracker::CAutoHideSizeTracker(const RECT& pane, const RECT& bounds, int side, POINT pointer,
                                           int minimum)
    : m_pane(pane), m_side(side) {
    const bool vertical = IsVerticalSide(side);
    const int nearEdge = vertical ? bounds.left : bounds.top;
    const int farEdge = vertical ? bounds.right : bounds.bottom;
    // The pane's extent across its edge: from 5 (the sizing bar) to the
    // bounds' extent less 5, or anything within narrower bounds; then at
    // least the window's minimum with the bar, where that fits.
    const int room = std::max(0, farEdge - nearEdge);
    int least = kAutoHideSizingBar;
    int most = room - kAutoHideSizingBar;
    if (least > most) {
        least = 0;
        most = room;
    }
    // A minimum too large for the room is held to most, so least never passes most.
    least = std::min(std::max(least, minimum + kAutoHideSizingBar), most);
    // The pane lies against the side the edge grows away from.
    if (GrowthDirection(side) > 0) {
        m_low = nearEdge + least;
        m_high = nearEdge + most;
    } else {
        m_low = farEdge - most;
        m_high = farEdge - least;
    }
    // The pointer's offset from the inner edge is kept, so the edge does not jump to the pointer
    // on the drag's first move.
    m_grab = (vertical ? pointer.x : pointer.y) - InnerEdge(pane, side);
}

RECT CAutoHideSizeTracker::OnMove(POINT pointer) const {
    const int position = IsVerticalSide(m_side) ? pointer.x : pointer.y;
    // Only the inner edge moves; the other three edges stay as they were in the pane at the drag's
    // start.
    return WithInnerEdge(m_pane, m_side, std::clamp(position - m_grab, m_low, m_high));
}

std::vector<RECT> AutoHideSlideSteps(const RECT& pane, int side, bool show) {
    const int extent = IsVerticalSide(side) ? pane.Width() : pane.Height();
    // Because of integer division, the remainder of the extent is never animated: it stays in view
    // in both the first showing frame and the last hiding frame.
    const int step = extent / kAutoHideSlideSteps;
    const int edge = InnerEdge(pane, side);
    const int grow = GrowthDirection(side);
    std::vector<RECT> steps;
    // Showing gives kAutoHideSlideSteps + 1 rectangles, from nearly collapsed up to exactly the
    // pane. Hiding gives kAutoHideSlideSteps rectangles, the first one step in from the pane.
    if (show) {
        const int start = edge - grow * step * kAutoHideSlideSteps;
        for (int i = 0; i <= kAutoHideSlideSteps; ++i)
            steps.push_back(WithInnerEdge(pane, side, start + grow * step * i));
    } else {
        for (int i = 1; i <= kAutoHideSlideSteps; ++i)
            steps.push_back(WithInnerEdge(pane, side, edge - grow * step * i));
    }
    return steps;
}

bool AutoHideShouldHide(POINT cursor, const RECT& pane, const RECT& label, bool focusInPane) {
    // The pane hides only when the cursor is over neither the pane nor its label and focus is not
    // inside the pane.
    return !pane.Contains(cursor) && !label.Contains(cursor) && !focusInPane;
}

}  // namespace dockwins
