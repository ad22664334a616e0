/*
 * Reads window manager properties from the root window and from client windows through Xlib, and
 * fakes pointer and key input through the XTest extension. The Items template does every property
 * read; WindowsOf, Values and Utf8Property only pick its type and item size. Stacking feeds
 * IsManaged and IsAbove, and ClientWindows builds one record per matching window, using WindowRect
 * for its place. HasWindowManager and ClientWindows swap in IgnoreErrors around reads of windows
 * that may vanish. When the display failed to open, each public method returns false, zero or
 * empty, or does nothing.
 */
#include "XDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

namespace {

// A property's items of the given type: 32-bit values (unsigned long, as
// Xlib gives them) or bytes (char); empty when it is not there.
template <typename Item>
std::vector<Item> Items(Display* display, Window window, const char* property, Atom type)
{
    // Byte items need format 8; anything wider needs format 32, which Xlib hands back as one
    // unsigned long per item, so a property of any other format yields an empty vector.
    constexpr int wanted = sizeof(Item) == 1 ? 8 : 32;
    std::vector<Item> items;
    if (!display)
        return items;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so at most 4096 of them are read; `after` is not
    // consulted, so a longer property comes back cut short.
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 4096, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data && format == wanted) {
        const auto* first = reinterpret_cast<const Item*>(data);
        items.assign(first, first + count);
    }
    if (data)
        XFree(data);
    return items;
}

std::vector<unsigned long> WindowsOf(Display* display, Window window, const char* property)
{
    return Items<unsigned long>(display, window, property, XA_WINDOW);
}

// CARDINAL or ATOM values.
std::vector<unsigned long> Values(Display* display, Window window, const char* property)
{
    // AnyPropertyType lets CARDINAL, ATOM or any other 32-bit type through, so the caller must
    // know what the property holds.
    return Items<unsigned long>(display, window, property, AnyPropertyType);
}

std::string Utf8Property(Display* display, Window window, const char* property)
{
    const auto bytes = Items<char>(display, window, property, XInternAtom(display, "UTF8_STRING", False));
    return {bytes.begin(), bytes.end()};
}

std::vector<Window> Children(Display* display, Window window)
{
    std::vector<Window> children;
    Window root = 0;
    Window parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    // XQueryTree lists the children bottom to top; on failure the vector stays empty.
    if (XQueryTree(display, window, &root, &parent, &list, &count) && list)
        children.assign(list, list + count);
    if (list)
        XFree(list);
    return children;
}

// Windows may go while they are read: their errors are not the test's.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

CXDesktop::CXDesktop() : m_display(XOpenDisplay(nullptr)) {}

CXDesktop::~CXDesktop()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool CXDesktop::HasWindowManager() const
{
    if (!m_display)
        return false;
    // A manager that has ended leaves its announcement behind: its window is gone.
    const auto check = WindowsOf(m_display, DefaultRootWindow(m_display), "_NET_SUPPORTING_WM_CHECK");
    if (check.empty())
        return false;
    // A stale check window would raise BadWindow; with the default handler that would end the test
    // process, so failure here only makes XGetWindowAttributes return 0.
    const auto previous = XSetErrorHandler(IgnoreErrors);
    XWindowAttributes attributes;
    const bool alive = XGetWindowAttributes(m_display, check.front(), &attributes) != 0;
    XSetErrorHandler(previous);
    return alive;
}

std::vector<unsigned long> CXDesktop::Stacking() const
{
    return m_display ? WindowsOf(m_display, DefaultRootWindow(m_display), "_NET_CLIENT_LIST_STACKING")
                     : std::vector<unsigned long>{};
}

bool CXDesktop::IsManaged(unsigned long window) const
{
    const auto stacking = Stacking();
    return std::find(stacking.begin(), stacking.end(), window) != stacking.end();
}

bool CXDesktop::IsAbove(unsigned long upper, unsigned long lower) const
{
    const auto stacking = Stacking();
    const auto u = std::find(stacking.begin(), stacking.end(), upper);
    const auto l = std::find(stacking.begin(), stacking.end(), lower);
    // The list runs bottom to top, so the later iterator is the higher window: in [A, B, C],
    // IsAbove(C, A) is true and IsAbove(A, C) is false.
    return u != stacking.end() && l != stacking.end() && u > l;
}

unsigned long CXDesktop::ActiveWindow() const
{
    const auto active =
        m_display ? WindowsOf(m_display, DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW") : std::vector<unsigned long>{};
    // No property, or no display, reads as window 0.
    return active.empty() ? 0 : active.front();
}

std::vector<CXDesktop::ClientWindow> CXDesktop::ClientWindows(long pid) const
{
    std::vector<ClientWindow> found;
    if (!m_display)
        return found;
    const auto previous = XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(m_display);
    const Atom maxVert = XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom maxHorz = XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    // Windows of other processes and override-redirect windows (popups the window manager never
    // frames) are skipped before any further reads.
    const auto consider = [&](Window window, Window parent) {
        const auto owner = Values(m_display, window, "_NET_WM_PID");
        if (owner.empty() || static_cast<long>(owner.front()) != pid)
            return;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.override_redirect)
            return;
        ClientWindow client;
        client.id = window;
        client.title = Utf8Property(m_display, window, "_NET_WM_NAME");
        client.viewable = attributes.map_state == IsViewable;
        if (const auto state = Values(m_display, window, "WM_STATE"); !state.empty())
            client.wmState = static_cast<long>(state.front());
        // A parent other than the root means a window manager frame took the window in.
        client.reparented = parent != root;
        const auto states = Values(m_display, window, "_NET_WM_STATE");
        // Only both states together count; a window maximised in one direction is not maximised
        // here.
        client.maximised = std::find(states.begin(), states.end(), maxVert) != states.end() &&
                           std::find(states.begin(), states.end(), maxHorz) != states.end();
        client.rect = WindowRect(window);
        found.push_back(client);
    };
    // Only two levels are searched: the root's children and their children, which covers windows
    // inside a single frame.
    for (Window top : Children(m_display, root)) {
        consider(top, root);
        for (Window inner : Children(m_display, top))
            consider(inner, top);
    }
    // The sync makes the server answer every request sent so far, so their errors reach
    // IgnoreErrors before the previous handler returns.
    XSync(m_display, False);
    XSetErrorHandler(previous);
    return found;
}

CXDesktop::Rect CXDesktop::WindowRect(unsigned long window) const
{
    Rect rect;
    XWindowAttributes attributes;
    if (!m_display || !XGetWindowAttributes(m_display, window, &attributes))
        return rect;
    Window child = 0;
    // Translating the window's own origin gives its client area's place on the root, whatever
    // frame surrounds it.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &rect.x, &rect.y, &child);
    rect.width = attributes.width;
    rect.height = attributes.height;
    return rect;
}

void CXDesktop::MovePointer(int x, int y)
{
    if (!m_display)
        return;
    // Screen -1 moves the pointer on the screen it is already on.
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XFlush(m_display);
}

void CXDesktop::Click(int x, int y)
{
    if (!m_display)
        return;
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

void CXDesktop::Press()
{
    if (!m_display)
        return;
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XFlush(m_display);
}

void CXDesktop::Release()
{
    if (!m_display)
        return;
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

void CXDesktop::Key(const char* name)
{
    if (!m_display)
        return;
    // An unknown name becomes NoSymbol and then keycode 0.
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(name));
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XFlush(m_display);
}

void CXDesktop::KeyWith(const char* held, const char* name)
{
    if (!m_display)
        return;
    const KeyCode modifier = XKeysymToKeycode(m_display, XStringToKeysym(held));
    XTestFakeKeyEvent(m_display, modifier, True, CurrentTime);
    // The modifier stays down across Key's press, release and flush, and is released only
    // afterwards.
    Key(name);
    XTestFakeKeyEvent(m_display, modifier, False, CurrentTime);
    XFlush(m_display);
}
