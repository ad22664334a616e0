/*
 * Under the xcb Qt platform, watches for triggers and maps again any top-level window whose map
 * request was lost. The triggers are a top-level QWindow being shown, a MANAGER client message for
 * a screen's WM_S selection, and a new _NET_SUPPORTING_WM_CHECK value on a root. Each trigger
 * restarts CMapRequestRetry and arms a single-shot timer with its first delay. On timeout, Look
 * reads the visible windows' attributes and WM_STATE, maps the lost ones and re-arms while a delay
 * remains. X holds the connection and atoms shared by the filters and Look; without QUILLIX_QT_XCB
 * every method does nothing.
 */
#include "platform/qt/MapRequestWatch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qt/QtXcb.h"

#if defined(QUILLIX_QT_XCB)

using qt_xcb::InternAtom;

// Each root and its WM_S<n> selection atom sit at the same index.
struct CMapRequestWatch::X {
    xcb_connection_t* connection = nullptr;
    xcb_atom_t wmState = XCB_ATOM_NONE;
    xcb_atom_t supportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t manager = XCB_ATOM_NONE;
    std::vector<xcb_window_t> roots;
    std::vector<xcb_atom_t> managerSelections;  // WM_S<screen>, one per root

    bool IsRoot(xcb_window_t window) const
    {
        for (xcb_window_t root : roots)
            if (root == window)
                return true;
        return false;
    }
    bool IsManagerSelection(xcb_atom_t atom) const
    {
        for (xcb_atom_t selection : managerSelections)
            if (selection == atom)
                return true;
        return false;
    }
};

CMapRequestWatch::CMapRequestWatch(QObject* parent) : QObject(parent)
{
    xcb_connection_t* connection = qt_xcb::Connection();
    // Without a connection m_x stays null and no filter or timer is set up, so the watch does
    // nothing.
    if (!connection)
        return;
    m_x = std::make_unique<X>();
    m_x->connection = connection;
    m_x->wmState = InternAtom(connection, "WM_STATE");
    m_x->supportingWmCheck = InternAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    m_x->manager = InternAtom(connection, "MANAGER");
    int screen = 0;
    // The screen number counts from 0 with the iterator, so two screens give WM_S0 and WM_S1.
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it), ++screen) {
        const xcb_window_t root = it.data->root;
        m_x->roots.push_back(root);
        m_x->managerSelections.push_back(InternAtom(connection, "WM_S" + std::to_string(screen)));
        // A manager's announcement: the MANAGER message goes to the root's
        // structure listeners, _NET_SUPPORTING_WM_CHECK is a property of it.
        // Qt listens for both itself; what it listens for is kept.
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
        if (attributes) {
            const uint32_t wanted = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            // The mask is changed only when a wanted bit is missing, and the wanted bits are ORed
            // into Qt's so none of Qt's are dropped.
            if ((attributes->your_event_mask & wanted) != wanted) {
                const uint32_t mask = attributes->your_event_mask | wanted;
                xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
            }
            free(attributes);
        }
    }
    // Sends the mask changes now instead of with some later request.
    xcb_flush(connection);

    // The timer fires once per arming; each Look re-arms it, and a new trigger restarts any
    // pending wait.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { Look(); });
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
}

CMapRequestWatch::~CMapRequestWatch()
{
    // The filters were installed only when m_x exists, and the application may already be gone at
    // shutdown.
    if (m_x && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool CMapRequestWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_x || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The 0x80 bit marks events sent with SendEvent, as MANAGER messages are, so masking it treats
    // those like server events.
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // Only a new value on a root counts; the property's deletion starts no looks.
        if (property->atom == m_x->supportingWmCheck && property->state == XCB_PROPERTY_NEW_VALUE &&
            m_x->IsRoot(property->window))
            Start();
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        // In a MANAGER message data32[1] is the selection atom, which must be one of the WM_S
        // atoms.
        if (client->type == m_x->manager && client->format == 32 && m_x->IsRoot(client->window) &&
            m_x->IsManagerSelection(client->data.data32[1]))
            Start();
        break;
    }
    default:
        break;
    }
    // Returning false lets Qt handle every event as well.
    return false;
}

bool CMapRequestWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWindowType() && static_cast<QWindow*>(watched)->isTopLevel())
        Start();
    return false;
}

void CMapRequestWatch::Start()
{
    m_retry.Start();
    if (const auto delay = m_retry.NextDelay())
        m_timer.start(*delay);
}

void CMapRequestWatch::Look()
{
    xcb_connection_t* connection = m_x->connection;
    struct Asked {
        xcb_window_t id;
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t wmState;
    };
    std::vector<Asked> asked;
    // All requests are sent before any reply is awaited, so their round trips overlap.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // A window that is hidden or has no platform window has no X window to check.
        if (!window->isVisible() || !window->handle())
            continue;
        const auto id = static_cast<xcb_window_t>(window->winId());
        asked.push_back({id, xcb_get_window_attributes_unchecked(connection, id),
                         xcb_get_property_unchecked(connection, 0, id, m_x->wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0)});
    }
    std::vector<CMapRequestRetry::Window> windows;
    for (const Asked& one : asked) {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection, one.attributes, nullptr);
        xcb_get_property_reply_t* wmState = xcb_get_property_reply(connection, one.wmState, nullptr);
        // A window whose replies failed is left out, so it is never counted as lost.
        if (attributes && wmState) {
            CMapRequestRetry::Window window;
            window.id = one.id;
            window.overrideRedirect = attributes->override_redirect != 0;
            window.unmapped = attributes->map_state == XCB_MAP_STATE_UNMAPPED;
            window.hasWmState = wmState->type != XCB_ATOM_NONE;
            windows.push_back(window);
        }
        free(attributes);
        free(wmState);
    }
    const std::vector<std::uint32_t> lost = m_retry.Look(windows);
    for (std::uint32_t id : lost)
        xcb_map_window(connection, id);
    // Only map requests need sending; with none lost nothing was queued.
    if (!lost.empty())
        xcb_flush(connection);
    // After the last look NextDelay is empty and the timer stays idle until the next trigger.
    if (const auto delay = m_retry.NextDelay())
        m_timer.start(*delay);
}

#else

// Without xcb there is no state and every method does nothing.
struct CMapRequestWatch::X {};

CMapRequestWatch::CMapRequestWatch(QObject* parent) : QObject(parent) {}
CMapRequestWatch::~CMapRequestWatch() = default;
bool CMapRequestWatch::nativeEventFilter(const QByteArray&, void*, qintptr*) { return false; }
bool CMapRequestWatch::eventFilter(QObject*, QEvent*) { return false; }
void CMapRequestWatch::Start() {}
void CMapRequestWatch::Look() {}

#endif
