// The status bar's four parts.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "shell/menus/NumLockIndicator.h"
#include "shell/menus/StatusBar.h"

namespace {

// Checks the status bar on the offscreen platform. Each of its four parts must end at the right
// edge that PartRightEdges computes from the bar's width, and a bar too narrow for the fixed
// widths must shrink its parts rather than give them negative widths. Texts are set and read by
// part index, and an index outside the parts is ignored. Only a double-click on part 1 emits
// maxDigitsPartDoubleClicked. The Num Lock indicator reads off when there is no X keyboard.
TEST(StatusBar, PartsEndAtTheirRightEdges)
{
    for (int width : {700, 1000, 1600}) {
        CStatusBar bar;
        bar.resize(width, 24);
        bar.show();
        // Layout happens through queued events, so they are processed before the part geometries
        // are read.
        QCoreApplication::processEvents();
        const auto edges = CStatusBar::PartRightEdges(width);
        // The first three parts end at fixed distances from the right, so at width 1000 the edges
        // are 690, 890, 945 and 1000.
        EXPECT_EQ(edges[0], width - 310);
        EXPECT_EQ(edges[1], width - 110);
        EXPECT_EQ(edges[2], width - 55);
        EXPECT_EQ(edges[3], width);
        for (int part = 0; part < CStatusBar::kPartCount; ++part)
            EXPECT_EQ(bar.Part(part)->geometry().right() + 1, edges[part]) << width << " part " << part;
    }
}

TEST(StatusBar, NarrowBarSqueezesWithoutNegativeSizes)
{
    CStatusBar bar;
    bar.resize(200, 24);
    bar.show();
    QCoreApplication::processEvents();
    for (int part = 0; part < CStatusBar::kPartCount; ++part)
        EXPECT_GE(bar.Part(part)->width(), 0);
    // Even when squeezed, the last part still ends exactly at the bar's right edge.
    EXPECT_EQ(bar.Part(3)->geometry().right() + 1, 200);
}

TEST(StatusBar, TextsAndTheMaxDigitsDoubleClick)
{
    CStatusBar bar;
    bar.resize(800, 24);
    bar.show();
    EXPECT_EQ(bar.PartText(0), "Ready");
    bar.SetPartText(1, "Max Digits: 35");
    EXPECT_EQ(bar.Part(1)->text(), "Max Digits: 35");
    EXPECT_EQ(bar.PartText(7), "");  // out of range: nothing
    // An index below zero must be ignored without failing.
    bar.SetPartText(-1, "x");

    QSignalSpy spy(&bar, &CStatusBar::maxDigitsPartDoubleClicked);
    QTest::mouseDClick(bar.Part(0), Qt::LeftButton);
    QTest::mouseDClick(bar.Part(2), Qt::LeftButton);
    // Double-clicks on parts 0 and 2 emit nothing; only the Max Digits part (1) does.
    EXPECT_EQ(spy.count(), 0);
    QTest::mouseDClick(bar.Part(1), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
}

TEST(NumLockIndicator, OffWithoutAnXDisplay)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "runs on X";
    // The tests run on the offscreen platform: no X keyboard to ask (on X:
    // NumLockOnX_test.cpp).
    CNumLockIndicator indicator;
    EXPECT_FALSE(indicator.IsNumLockOn());
}

}  // namespace
