/*
 * Finds Qt's own xcb connection, only while the running platform plugin is xcb and the connection
 * is not in an error state, and interns atoms on it with one blocking round trip each.
 */
#include "platform/qt/QtXcb.h"

#if defined(QUILLIX_QT_XCB)

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace qt_xcb {

xcb_connection_t* Connection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // A connection in an error state is returned as null, the same as not running on X.
    return connection && !xcb_connection_has_error(connection) ? connection : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace qt_xcb

#endif
