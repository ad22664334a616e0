#pragma once
// Where a top-level window with a window-manager frame may stand: the client
// rectangle together with the frame around it (the title bar and borders the
// window manager adds) on the available area of one screen, so that the
// window can always be taken by its title bar. The main window's placement
// at a restore and after the window manager has framed it.

#include <vector>

#include "docking/core/Rect.h"

namespace dockwins {

// The frame's widths around the client rectangle (0 while unknown).
struct FrameExtents {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

// The client rectangle `wanted` placed so that its frame lies on the screen
// (available area) that shows most of it, the nearest one when none does:
// at least minWidth x minHeight, shrunk towards that minimum where the framed
// window is larger than the screen, then moved onto it by the least distance.
// A framed window larger than the screen even at its minimum keeps its frame's
// top-left corner (the title bar's start) on the screen. With no screen the
// client only gets its minimum.
RECT PlaceFramedWindow(RECT wanted, int minWidth, int minHeight, const FrameExtents& frame,
                       const std::vector<RECT>& screens);

// True when the framed window lies entirely on one of the screens.
bool IsFrameOnScreen(const RECT& client, const FrameExtents& frame, const std::vector<RECT>& screens);

}  // namespace dockwins
