#pragma once
// Which top-level window the window system has active, asked of the window
// system itself. Qt's idea of it follows the window system's events and may
// lag behind them or run ahead: a window the program has just shown may
// count as focused in Qt while the window manager still falls back to
// another one for a window that went.

class QWindow;

namespace window_system {

enum class Activation {
    Active,    // the window system has the window active
    Inactive,  // it has another one active, or none
    Unknown,   // it cannot be asked here (a platform other than X)
};

// On X: active when the window manager's active window (_NET_ACTIVE_WINDOW
// on the root window, where one keeps it) and the X input focus are both the
// window. A window without a native window yet is inactive.
Activation ActivationOf(const QWindow* window);

}  // namespace window_system
