// The real main window on a small X display (1280 x 720, Xvfb with openbox
// from the test harness): a window stored on a large screen comes back with
// the window manager's whole frame, its title bar included, on the screen.

#include <QScreen>
#include <QSettings>
#include <QWindow>

#include <cstring>

#include "XFrameFixture.h"

namespace {

const QString kGeneral = QStringLiteral("WinSettings/General/");
const QString kPlacement = QStringLiteral("WinSettings/Main Window/placement");

using XSmallScreenTest = XFrameTest;

TEST_F(XSmallScreenTest, AWindowStoredOnALargerScreenComesBackWithItsWholeFrameOnTheScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 720)) << "the harness's screen size";
    Start();
    Close();
    {
        // As stored on a 2560 x 1440 screen: 960 x 720 at (800, 360).
        QSettings ini(StatePath(), QSettings::IniFormat);
        ini.setValue(kGeneral + "SM_CXSCREEN", 2560);
        ini.setValue(kGeneral + "SM_CYSCREEN", 1440);
        QByteArray placement = ini.value(kPlacement).toByteArray();
        ASSERT_EQ(placement.size(), 44);
        const std::int32_t normal[4] = {800, 360, 1760, 1080};
        std::memcpy(placement.data() + 28, normal, sizeof normal);
        ini.setValue(kPlacement, placement);
    }
    Start();
    QWindow* window = frame->windowHandle();
    // The window manager has framed the window and the frame is in place.
    ASSERT_TRUE(Eventually([&] { return window->frameMargins().top() > 0; }));
    const auto frameOnScreen = [&] { return available.contains(frame->frameGeometry()); };
    EXPECT_TRUE(Eventually(frameOnScreen, 5000))
        << "frame (" << frame->frameGeometry().x() << "," << frame->frameGeometry().y() << " "
        << frame->frameGeometry().width() << "x" << frame->frameGeometry().height() << ") on the screen ("
        << available.width() << "x" << available.height() << ")";
    EXPECT_GE(frame->width(), frame->minimumWidth());
    EXPECT_GE(frame->height(), frame->minimumHeight());
    // The title bar is where a click takes the window: the window manager's frame at its top.
    const QPoint title = frame->frameGeometry().topLeft() + QPoint(frame->frameGeometry().width() / 2, 3);
    EXPECT_TRUE(available.contains(title));
}

}  // namespace
