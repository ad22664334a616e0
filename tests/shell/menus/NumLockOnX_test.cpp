// The Num Lock indicator on an X display of its own (the X harness): it
// follows the Num Lock modifier of the X keyboard.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "shell/menus/NumLockIndicator.h"
#include "tests/harness/XDisplay.h"

#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>  // last: it defines macros such as None

namespace {

TEST(NumLockIndicator, FollowsTheXKeyboard)
{
    QUILLIX_NEEDS_X_DISPLAY();
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    Display* display = x11->display();
    CNumLockIndicator indicator;
    XkbLockModifiers(display, XkbUseCoreKbd, Mod2Mask, Mod2Mask);
    XSync(display, False);
    EXPECT_TRUE(indicator.IsNumLockOn());
    XkbLockModifiers(display, XkbUseCoreKbd, Mod2Mask, 0);
    XSync(display, False);
    EXPECT_FALSE(indicator.IsNumLockOn());
}

}  // namespace
