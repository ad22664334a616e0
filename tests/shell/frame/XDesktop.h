#pragma once
// The X desktop as the window manager sees it, read through Xlib for the
// tests that run on a display of their own (Xvfb with openbox, started by
// tests/harness/xvfb-session.sh): the stacking order of the managed
// windows, the active window, a program's windows whether managed or not,
// and real pointer input (XTest).

#include <string>
#include <vector>

class CXDesktop {
public:
    CXDesktop();
    ~CXDesktop();
    CXDesktop(const CXDesktop&) = delete;
    CXDesktop& operator=(const CXDesktop&) = delete;

    bool IsOpen() const { return m_display != nullptr; }
    // A window manager runs and has announced itself on the root window.
    bool HasWindowManager() const;
    // The managed client windows, bottom to top (_NET_CLIENT_LIST_STACKING).
    std::vector<unsigned long> Stacking() const;
    // True when both windows are managed and `upper` is stacked above `lower`.
    bool IsAbove(unsigned long upper, unsigned long lower) const;
    bool IsManaged(unsigned long window) const;
    // Where the X server has a window (root coordinates of its client area,
    // whatever the program believes): x, y, width, height; zeros when unknown.
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Rect WindowRect(unsigned long window) const;
    // _NET_ACTIVE_WINDOW.
    unsigned long ActiveWindow() const;
    // A program's top-level window as the X server has it, managed or not.
    struct ClientWindow {
        unsigned long id = 0;
        std::string title;           // _NET_WM_NAME
        bool viewable = false;       // map state IsViewable
        long wmState = -1;           // WM_STATE (1 normal, 3 iconic); -1 when it has none
        bool reparented = false;     // into a window manager's frame
        bool maximised = false;      // _NET_WM_STATE has both maximised states
        Rect rect;                   // its client area on the screen
    };
    // The top-level windows of process `pid` (_NET_WM_PID), among the root's
    // children and theirs (a window manager's frames).
    std::vector<ClientWindow> ClientWindows(long pid) const;
    // Real pointer input: a move to a screen point, a click of the left button there.
    void MovePointer(int x, int y);
    void Click(int x, int y);
    // The left button alone, pressed or released where the pointer is (a drag).
    void Press();
    void Release();
    // A real press and release of a key, by its X name ("F5").
    void Key(const char* name);
    // A key pressed while another is held ("Alt_L", "F4").
    void KeyWith(const char* held, const char* name);

private:
    struct _XDisplay* m_display = nullptr;
};
