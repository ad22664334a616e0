#pragma once
// Maps again the program's shown top-level windows whose map request a
// starting window manager lost (the rules: platform/MapRequestRetry.h). On X
// (the xcb platform) it looks after each top-level window is shown and after
// a window manager announces itself on a root window (the ICCCM MANAGER
// message of WM_S<screen>, or _NET_SUPPORTING_WM_CHECK set); a lost window
// gets a new map request, which the manager now sees. The window keeps its
// properties (place, size hints, maximised state), so the manager takes it
// as it would have at first; Qt's idea of the window is not touched.
// Elsewhere it does nothing. Make one after the application object.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

#include <memory>

#include "platform/MapRequestRetry.h"

class CMapRequestWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit CMapRequestWatch(QObject* parent = nullptr);
    ~CMapRequestWatch() override;

    bool IsActive() const { return m_x != nullptr; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct X;
    void Start();
    void Look();

    std::unique_ptr<X> m_x;
    CMapRequestRetry m_retry;
    QTimer m_timer;
};
