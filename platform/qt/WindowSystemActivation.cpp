#include "platform/qt/WindowSystemActivation.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#if defined(QUILLIX_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define QUILLIX_ACTIVATION_FROM_X 1
#endif
#endif

namespace window_system {

#if defined(QUILLIX_ACTIVATION_FROM_X)
namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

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
    static const xcb_atom_t atom = InternAtom(connection, "_NET_ACTIVE_WINDOW");
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, root, atom, XCB_ATOM_WINDOW, 0, 1);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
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
#if defined(QUILLIX_ACTIVATION_FROM_X)
    if (!window || !qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return Activation::Unknown;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return Activation::Unknown;
    if (!window->handle())
        return Activation::Inactive;
    const auto id = static_cast<xcb_window_t>(window->winId());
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
