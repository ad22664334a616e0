/*
 * Asks the X server itself whether a QWindow is active. The window manager's _NET_ACTIVE_WINDOW on
 * the window's root must not name another window, and the X input focus must be the window. Off X,
 * or without xcb, the answer is Unknown.
 */
#include "platform/qt/WindowSystemActivation.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/qt/QtXcb.h"

namespace window_system {

#if defined(QUILLIX_QT_XCB)
namespace {

// Owns an xcb reply, which xcb allocates with malloc, so it is released with std::free.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The window manager's active window; nothing when the root has no such
// property (no window manager keeps one).
std::optional<xcb_window_t> NetActiveWindow(xcb_connection_t* connection, xcb_window_t root)
{
    // Interned on the first call and reused by later calls, a NONE result included.
    static const xcb_atom_t atom = qt_xcb::InternAtom(connection, "_NET_ACTIVE_WINDOW");
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, root, atom, XCB_ATOM_WINDOW, 0, 1);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // Only a 32-bit WINDOW value holding at least one full item (4 bytes) is read; anything else
    // counts as no active window.
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

xcb_window_t InputFocus(xcb_connection_t* connection)
{
    const Reply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return reply ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace
#endif

Activation ActivationOf(const QWindow* window)
{
#if defined(QUILLIX_QT_XCB)
    xcb_connection_t* connection = window ? qt_xcb::Connection() : nullptr;
    if (!connection)
        return Activation::Unknown;
    if (!window->handle())
        return Activation::Inactive;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // A window manager that names another window makes this one inactive whatever the focus is;
    // with no such property, only the input focus decides.
    if (const std::optional<xcb_window_t> active = NetActiveWindow(connection, RootOf(connection, id));
        active && *active != id)
        return Activation::Inactive;
    return InputFocus(connection) == id ? Activation::Active : Activation::Inactive;
#else
    (void)window;
    return Activation::Unknown;
#endif
}

}  // namespace window_system
