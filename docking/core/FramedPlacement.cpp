/*
 * Places a framed window's client rectangle on one screen, and tests whether the framed window
 * lies on any screen. First the inputs are clamped to a far range. Then the screen with the
 * largest overlap is chosen, or the nearest one on a tie. The size is shrunk to that screen, and
 * the frame is slid onto it. 64-bit arithmetic in the helpers keeps products and differences from
 * overflowing.
 */
#include "docking/core/FramedPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace dockwins {

namespace {

// The framed rectangle is the client grown outward by each frame width.
RECT WithFrame(const RECT& client, const FrameExtents& f)
{
    return {client.left - f.left, client.top - f.top, client.right + f.right, client.bottom + f.bottom};
}

// Returns the intersection area. It is 0 when the rectangles only touch or lie apart.
std::int64_t Overlap(const RECT& a, const RECT& b)
{
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Returns the squared edge-to-edge distance. Example: x spans [0,10) and [15,20) give dx 5;
// overlapping spans give 0.
std::int64_t DistanceSquared(const RECT& a, const RECT& b)
{
    const auto gap = [](std::int64_t lo1, std::int64_t hi1, std::int64_t lo2, std::int64_t hi2) -> std::int64_t {
        if (hi1 <= lo2)
            return lo2 - hi1;
        if (hi2 <= lo1)
            return lo1 - hi2;
        return 0;
    };
    const std::int64_t dx = gap(a.left, a.right, b.left, b.right);
    const std::int64_t dy = gap(a.top, a.bottom, b.top, b.bottom);
    return dx * dx + dy * dy;
}

// Keeps a start coordinate so that [start, start + length) lies within
// [low, high); when it cannot, the start stays at low.
int Within(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

}  // namespace

RECT PlaceFramedWindow(RECT wanted, int minWidth, int minHeight, const FrameExtents& frame,
                       const std::vector<RECT>& screens)
{
    // Coordinates far outside any screen are pulled in before any arithmetic.
    constexpr int kFar = 1 << 24;
    // Negative frame widths become 0. Clamping everything to kFar keeps later sums such as left +
    // width inside int.
    const FrameExtents f{std::clamp(frame.left, 0, kFar), std::clamp(frame.top, 0, kFar),
                         std::clamp(frame.right, 0, kFar), std::clamp(frame.bottom, 0, kFar)};
    minWidth = std::clamp(minWidth, 0, kFar);
    minHeight = std::clamp(minHeight, 0, kFar);
    const int left = std::clamp(wanted.left, -kFar, kFar);
    const int top = std::clamp(wanted.top, -kFar, kFar);
    // A reversed span yields width 0, which the minimum then raises.
    const auto extent = [](int low, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{high} - low, 0, kFar));
    };
    int width = std::max(extent(wanted.left, wanted.right), minWidth);
    int height = std::max(extent(wanted.top, wanted.bottom), minHeight);
    RECT client{left, top, left + width, top + height};
    if (screens.empty())
        return client;

    const RECT framed = WithFrame(client, f);
    const RECT* best = &screens.front();
    // An overlap of -1 lets the first screen win at once. On equal overlap the nearer screen wins.
    // On a full tie the earlier screen stays.
    std::int64_t bestOverlap = -1;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (const RECT& s : screens) {
        const std::int64_t overlap = Overlap(s, framed);
        const std::int64_t distance = DistanceSquared(s, framed);
        if (overlap > bestOverlap || (overlap == bestOverlap && distance < bestDistance)) {
            best = &s;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    const RECT& s = *best;
    // The client as large as the screen leaves inside the frame, not below its minimum.
    width = std::max(std::min(width, s.Width() - f.left - f.right), minWidth);
    height = std::max(std::min(height, s.Height() - f.top - f.bottom), minHeight);
    // Within example: screen [0,1920), frame widths 5 and 5, width 1000, client left 1500. The
    // frame starts at 1495 with length 1010 and is moved to 910, so the client left is 915. A
    // frame longer than the screen gets high - length below low, so its start is the screen's
    // left.
    const int frameLeft = Within(client.left - f.left, width + f.left + f.right, s.left, s.right);
    const int frameTop = Within(client.top - f.top, height + f.top + f.bottom, s.top, s.bottom);
    client = {frameLeft + f.left, frameTop + f.top, frameLeft + f.left + width, frameTop + f.top + height};
    return client;
}

bool IsFrameOnScreen(const RECT& client, const FrameExtents& frame, const std::vector<RECT>& screens)
{
    const RECT framed = WithFrame(client, frame);
    // Touching edges count as inside. With no screens the answer is false.
    return std::any_of(screens.begin(), screens.end(), [&](const RECT& s) {
        return framed.left >= s.left && framed.top >= s.top && framed.right <= s.right && framed.bottom <= s.bottom;
    });
}

}  // namespace dockwins
