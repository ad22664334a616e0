/*
 * Builds on first call the one QApplication that every docking test shares: it writes a temporary
 * offscreen-platform config naming a single screen, points QT_QPA_PLATFORM at it and creates the
 * application. Settle and ActivateAsAClickWould then drive that application's event loop.
 */
#include "DockingTestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

QApplication& DockingTestApp()
{
    static int argc = 1;
    static char name[] = "docking_tests";
    static char* argv[] = {name, nullptr};
    // The lambda runs only once, so later calls return the same application. argc and argv are
    // static because QApplication keeps references to them for as long as it lives.
    static QApplication* app = [] {
        const QString config = QDir::temp().filePath(QStringLiteral("quillix-docking-screens-%1.json")
                                                         .arg(QCoreApplication::applicationPid()));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(R"({"windowFrameMargins": false, "screens": [{"name": "main", "x": 0, "y": 0,
                "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            file.close();
        }
        // The variable must be set before the QApplication is constructed, since the platform
        // plugin is chosen and configured during construction.
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
        auto* a = new QApplication(argc, argv);
        // Closing one test's frame must not end the application that later tests still use.
        QApplication::setQuitOnLastWindowClosed(false);
        // The platform read the file while the application was being constructed, so it is no
        // longer needed.
        QFile::remove(config);
        return a;
    }();
    return *app;
}

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        // Deferred deletions are not run by processEvents outside a running event loop, so they
        // are sent explicitly. Repeating the pair lets events posted by one round be handled by
        // the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

bool ActivateAsAClickWould(QWidget& window)
{
    QWidget* top = window.window();
    if (top->isActiveWindow())
        return false;
    top->activateWindow();
    (void)QTest::qWaitFor([top] { return top->isActiveWindow(); }, 1000);
    return true;
}
