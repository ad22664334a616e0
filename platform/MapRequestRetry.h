#pragma once
// A window manager that is starting takes over the root window's map requests
// before it handles them, and one that arrives in that gap can be lost: the
// window stays unmapped with nothing on the screen for it. This decides which
// of the program's shown top-level windows to map again, and when to look.
//
// A look follows each trigger (a top-level window shown, a window manager
// announcing itself) after a short delay, then again after longer ones while
// some window is still lost: shown by the program, unmapped on the server and
// without WM_STATE (a manager that keeps a window unmapped on purpose, iconic
// or on another desktop, has given it that property). Each look asks a lost
// window once, so one trigger asks it at most kLooks times.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

class CMapRequestRetry {
public:
    // One of the program's shown top-level windows as the X server has it.
    struct Window {
        std::uint32_t id = 0;
        bool overrideRedirect = false;  // not a window manager's (menus, tips)
        bool unmapped = false;          // map state IsUnmapped
        bool hasWmState = false;        // a window manager has taken it, in any state
    };

    static constexpr int kLooks = 6;

    // A window was shown, or a window manager announced itself: the looks
    // start again from the first delay.
    void Start() { m_look = 0; }
    // The wait before the next look; none when no look is due.
    std::optional<std::chrono::milliseconds> NextDelay() const;
    // One look at the shown top-level windows: the ones to map again. The
    // looks end when none is, or after the last one.
    std::vector<std::uint32_t> Look(const std::vector<Window>& windows);

    static bool IsLost(const Window& window);

private:
    int m_look = kLooks;  // no look due
};
