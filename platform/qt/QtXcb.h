#pragma once
// Qt's own connection to the X server, for the few things the program asks
// of X itself. QUILLIX_QT_XCB is defined where the program is built with xcb;
// the connection is there only while it runs on X (the xcb platform).

#if defined(QUILLIX_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <string_view>

#define QUILLIX_QT_XCB 1

namespace qt_xcb {

// Qt's connection, or null when the program does not run on X.
xcb_connection_t* Connection();

// The atom of name, or XCB_ATOM_NONE when the server gives none.
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name);

}  // namespace qt_xcb

#endif
#endif
