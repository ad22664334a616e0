#pragma once
// The application of the docking widget tests: Qt's offscreen platform with a
// configured 1920 x 1080 screen and no window frame margins, so that a
// window's geometry is exactly what the layout gives it.

#include <QApplication>

class QWidget;

QApplication& DockingTestApp();
// Lets queued deletions and repaints happen.
void Settle();
// Makes the top-level window of `window` the active one as the user's click
// into it does (there is no window manager to do it here) and waits until it
// is; any condition the program checks on activation still holds or fails as
// it would. True when it was not active before (a click was needed).
bool ActivateAsAClickWould(QWidget& window);
