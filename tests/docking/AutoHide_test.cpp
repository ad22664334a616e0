// Panes pinned to the sides of the docking frame with real widgets: strips and
// bounds, the pinned window's home and codes, hovering a label out, hiding,
// resizing and closing the slid-out pane, unpinning, and windows that go.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "DockingFixture.h"
#include "docking/AutoHideManager.h"
#include "docking/CaptionPainter.h"
#include "docking/DragSession.h"
#include "docking/TabDockingBox.h"
#include "docking/core/PinnedLabelLayout.h"

namespace {

using namespace dockwins;

// Builds a rectangle from its left, top, right and bottom edges, the way the RECT values are
// written. Right and bottom are exclusive, so Q(0, 0, t, 600) is t wide.
QRect Q(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

struct AutoHideFixture : DockingFixture {
    // The manager's cursor source reads the fixture's cursor field, so hide checks see a position
    // the test sets and not the real pointer.
    AutoHideFixture()
    {
        Manager().SetCursorSource([this] { return frame.ClientArea()->mapToGlobal(cursor); });
        // Ghost dragging is turned off here and again in the destructor, so a test that turns it
        // on leaves it off afterwards.
        SetGhost(false);
    }
    ~AutoHideFixture() { SetGhost(false); }

    CAutoHideManager& Manager() { return frame.AutoHide(); }
    CAutoHidePane* Pane() { return Manager().Pane(); }
    // Strip thickness: the GUI font's text height, at least the small icon's, + 8.
    static int Thickness() { return std::max(QFontMetrics(QApplication::font()).height(), 16) + 8; }
    static int Measure(const QString& text) { return QFontMetrics(QApplication::font()).horizontalAdvance(text); }

    // Sends one kPinToSide request for a set of windows to the frame and returns its answer; the
    // tests expect 1. When widths is given, each window gets its own slide-out width in the same
    // order. The request holds only the widths' data pointer, which stays valid for the call.
    std::intptr_t PinBoxOf(std::vector<CTabbedAutoHideDockingWindow*> windows, CTabbedAutoHideDockingWindow* active,
                           unsigned side, unsigned width, bool show = false, const std::vector<unsigned>& widths = {})
    {
        // The request carries raw handles, so the windows are copied into a vector that lives
        // until SendDockRequest returns.
        std::vector<WindowHandle> handles(windows.begin(), windows.end());
        DockRequest r;
        r.widths = widths.empty() ? nullptr : widths.data();
        r.window = active;
        r.code = kPinToSide;
        r.position.sideFlags = side;
        r.position.width = width;
        // A nonzero pinShow asks for the active window to be shown slid out right after pinning.
        r.pinShow = show ? 1 : 0;
        r.windowCount = static_cast<int>(handles.size());
        r.windows = handles.data();
        return SendDockRequest(&frame, r);
    }

    QPoint LabelCentre(CTabbedAutoHideDockingWindow* w) { return Manager().LabelRectOf(w).center(); }

    // Pointer input on the pane (pane coordinates).
    void PaneClick(QPoint p)
    {
        // The click goes to the frame's top-level window, so pane coordinates are mapped into the
        // frame.
        QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {}, Pane()->mapTo(&frame, p));
    }
    // The integer centre of a RECT, rounding down. The tests use it to click the caption buttons'
    // rectangles.
    static QPoint Centre(const RECT& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

    // Starts inside the 1000 by 600 client area used throughout, away from every strip, so hide
    // checks see the pointer elsewhere until a test moves it.
    QPoint cursor{500, 300};  // client coordinates, for the hide check
};

TEST(AutoHide, PinningToTheLeftMakesAStripAndAHiddenChildOfThePane)
{
    AutoHideFixture f;
    // Both windows dock on one side at 200 wide. Pinning History later leaves Variables alone on
    // that bar.
    ASSERT_TRUE(f.frame.DockWindow(f.history, 3, 0, 0.0f, 200, 100));
    ASSERT_TRUE(f.frame.DockWindow(f.variables, 3, 0, 0.0f, 200, 100));
    f.Show();
    const int t = AutoHideFixture::Thickness();
    const QSize minimumBefore = f.frame.minimumSize();

    // Pin(false) pins without sliding the pane out, so the pane stays hidden below.
    ASSERT_TRUE(f.history->Pin(false));
    Settle();
    EXPECT_EQ(f.Manager().StripThickness(), t);
    // The strip spans the full client height, 600, at the left edge, t wide.
    EXPECT_EQ(f.InClient(f.Manager().Strip(AUTOHIDE_LEFT)), Q(0, 0, t, 600));
    EXPECT_TRUE(f.Manager().Strip(AUTOHIDE_LEFT)->isVisible());
    EXPECT_FALSE(f.Manager().Strip(AUTOHIDE_TOP)->isVisible());
    // The layout's outer rectangle starts after the strip, so the remaining bar and the client
    // shift right by t.
    EXPECT_EQ(f.frame.Layout().Outer().Rect(), (RECT{t, 0, 1000, 600}));
    EXPECT_EQ(f.InClient(f.variables).left(), t);  // the bar moved over
    // A side with a strip adds its thickness to the frame's minimum width.
    EXPECT_EQ(f.frame.minimumSize().width(), minimumBefore.width() + t);

    // The pinned window is reparented to the shared pane, hidden, and loses its own caption; the
    // pane draws the caption when it slides out.
    EXPECT_EQ(f.history->parentWidget(), f.Pane());
    EXPECT_EQ(f.history->DockedTo(), f.Pane());
    EXPECT_TRUE(f.history->isHidden());
    EXPECT_FALSE(f.history->HasOwnCaption());
    EXPECT_FALSE(f.Pane()->isVisible());

    // Code 11: pinned counts as visible, also while not slid out.
    DockRequest pinned;
    pinned.window = f.history;
    pinned.target = f.history->DockedTo();
    pinned.code = kIsPinned;
    EXPECT_EQ(SendDockRequest(&f.frame, pinned), 1);
    EXPECT_TRUE(f.history->IsVisibleWindow());

    // Code 4: side flags 39, the label's index as bar index.
    DockPosition h = f.Position(f.history);
    EXPECT_EQ(h.sideFlags, 39u);
    EXPECT_EQ(h.barIndex, 0);
    EXPECT_EQ(h.width, 200u);
    DockRequest pinWindow;  // code 14: the window pins itself, shown slid out
    pinWindow.window = f.variables;
    pinWindow.target = f.variables;
    pinWindow.code = kPinWindow;
    pinWindow.pinShow = 1;
    // This request goes to the window itself rather than to the frame, and still answers 1.
    ASSERT_EQ(SendDockRequest(f.variables, pinWindow), 1);
    Settle();
    EXPECT_EQ(f.Manager().ShownWindow(), f.variables);
    // The pane is hidden before Variables' position is read, so the position describes it pinned
    // and not slid out.
    f.Manager().Hide(false);
    EXPECT_EQ(f.Position(f.variables).sideFlags, 39u);
    // Variables' label comes after History's on the same strip, so its bar index is 1.
    EXPECT_EQ(f.Position(f.variables).barIndex, 1);
    // With both windows pinned, no docking bar is left.
    EXPECT_EQ(f.frame.Bars().size(), 0u);
    EXPECT_EQ(f.Manager().LabelRects(AUTOHIDE_LEFT).size(), 2u);
    // Problems lists whatever the fixture recorded as wrong. Each stage of these tests expects it
    // to be empty.
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});

    // Pinned a second time (code 12 again), a window keeps one label.
    ASSERT_EQ(f.PinBoxOf({f.history}, f.history, AUTOHIDE_RIGHT, 150), 1);
    Settle();
    EXPECT_EQ(f.Manager().Model().LabelCount(AUTOHIDE_LEFT), 1);
    EXPECT_EQ(f.Manager().Model().LabelCount(AUTOHIDE_RIGHT), 1);
    // The second pin moves History's label from left to right instead of adding a label, and its
    // side flags change with the side.
    EXPECT_EQ(f.Position(f.history).sideFlags, 37u);
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
}

TEST(AutoHide, StripsOnTopAndLeftAndTheBoundsInside)
{
    AutoHideFixture f;
    ASSERT_TRUE(f.frame.DockWindow(f.history, 2, 0, 0.0f, 150, 100));  // above
    ASSERT_TRUE(f.frame.DockWindow(f.variables, 3, 0, 0.0f, 200, 100));
    f.Show();
    const QSize minimumBefore = f.frame.minimumSize();
    ASSERT_TRUE(f.history->Pin(false));
    ASSERT_TRUE(f.variables->Pin(false));
    Settle();
    const int t = AutoHideFixture::Thickness();
    // A window pinned from the top bar carries side flags of its own.
    EXPECT_EQ(f.Position(f.history).sideFlags, 38u);
    const AutoHideSides& sides = f.Manager().Sides();
    EXPECT_EQ(sides.strips[AUTOHIDE_TOP], (RECT{t, 0, 1000, t}));  // shortened at its left end
    EXPECT_EQ(sides.strips[AUTOHIDE_LEFT], (RECT{0, t, t, 600}));
    // bounds is what remains between the strips, t in from the left and the top. The layout's
    // outer rectangle below matches it.
    EXPECT_EQ(sides.bounds, (RECT{t, t, 1000, 600}));
    EXPECT_EQ(f.frame.Layout().Outer().Rect(), (RECT{t, t, 1000, 600}));
    // The top strip's fill reaches over the corner.
    EXPECT_EQ(f.InClient(f.Manager().Strip(AUTOHIDE_TOP)), Q(0, 0, 1000, t));
    EXPECT_EQ(f.InClient(f.client), Q(t, t, 1000, 600));
    // The frame's minimum grows by the thickness per side with labels (the
    // bars that left gave back theirs).
    EXPECT_EQ(f.frame.minimumSize(), QSize(600 + t, 450 + t));
    EXPECT_LT(f.frame.minimumSize().width(), minimumBefore.width() + t);
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
}

TEST(AutoHide, ABoxOfThreeIsOneLabel)
{
    AutoHideFixture f;
    CTabbedAutoHideDockingWindow* keys = f.MakeWindow("Keys");
    f.Show();
    // Three windows pinned in one request, with Variables active, make a single label.
    ASSERT_EQ(f.PinBoxOf({f.history, f.variables, keys}, f.variables, AUTOHIDE_LEFT, 180), 1);
    Settle();
    const auto& model = f.Manager().Model();
    ASSERT_EQ(model.LabelCount(AUTOHIDE_LEFT), 1);
    const auto& label = model.LabelAt(AUTOHIDE_LEFT, 0);
    EXPECT_EQ(label.Count(), 3);
    // The active index follows the request's order: Variables is second.
    EXPECT_EQ(label.Active(), 1);
    EXPECT_EQ(label.Reference(), 1);  // "Variables  ", the longest text
    // The expected width is the reference text's width, plus fixed amounts, plus 22 for each of
    // the two inactive windows.
    const int desired = AutoHideFixture::Measure("Variables  ") + 6 + 16 + 3 + 2 * 22;
    EXPECT_EQ(label.Width(), desired);
    // On a left strip the label runs vertically, so its rectangle's height is the label's width.
    EXPECT_EQ(f.Manager().LabelRects(AUTOHIDE_LEFT)[0].Height(), desired);
    EXPECT_EQ(label.InactiveWidth(), 22);
    for (auto* w : {f.history, f.variables, keys})
        EXPECT_EQ(w->parentWidget(), f.Pane());
    // The active window's side flags carry kSideBoxActive in addition to the side's.
    EXPECT_EQ(f.Position(f.variables).sideFlags, 39u | kSideBoxActive);
    // Keys is third in the request, so its tab index is 2.
    EXPECT_EQ(f.Position(keys).tabIndex, 2);
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
    const QImage strip = f.Manager().Strip(AUTOHIDE_LEFT)->grab().toImage();
    // Only a non-null grab is checked; the strip's pixels are not compared.
    EXPECT_FALSE(strip.isNull());

    // Closing two of them from the pane leaves a single label holding the third's text.
    ASSERT_TRUE(f.Manager().Show(keys, false));
    f.PaneClick(AutoHideFixture::Centre(f.Pane()->Caption().close));
    ASSERT_TRUE(f.Manager().Show(f.variables, false));
    f.PaneClick(AutoHideFixture::Centre(f.Pane()->Caption().close));
    Settle();
    ASSERT_EQ(model.LabelCount(AUTOHIDE_LEFT), 1);
    // A label left with one window is no longer multi and shows that window's text.
    EXPECT_FALSE(model.LabelAt(AUTOHIDE_LEFT, 0).IsMulti());
    EXPECT_TRUE(model.LabelAt(AUTOHIDE_LEFT, 0).At(0).text == u"History");
    EXPECT_TRUE(keys->isHidden());
    // A window closed from the pane is hidden and no longer docked anywhere.
    EXPECT_EQ(keys->DockedTo(), nullptr);
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
}

TEST(AutoHide, EveryWindowOfALabelMayComeWithItsOwnWidth)
{
    AutoHideFixture f;
    CTabbedAutoHideDockingWindow* keys = f.MakeWindow("Keys");
    f.Show();
    // As a restore pins them: each window's own slide-out width, the
    // request's width ignored; without widths every window takes the request's.
    ASSERT_EQ(f.PinBoxOf({f.history, f.variables}, f.variables, AUTOHIDE_LEFT, 180, false, {150, 260}), 1);
    // Keys is pinned without widths, so it takes the request's 170.
    ASSERT_EQ(f.PinBoxOf({keys}, keys, AUTOHIDE_RIGHT, 170), 1);
    Settle();
    EXPECT_EQ(f.Position(f.history).width, 150u);
    EXPECT_EQ(f.Position(f.variables).width, 260u);
    EXPECT_EQ(f.Position(keys).width, 170u);
    const int t = AutoHideFixture::Thickness();
    for (auto [w, width] : {std::pair{f.history, 150}, std::pair{f.variables, 260}}) {
        ASSERT_TRUE(f.Manager().Show(w, false));
        // Each slid-out pane is the window's width plus 5, starting at the strip; History's runs
        // from t to t + 155.
        EXPECT_EQ(f.InClient(f.Pane()), Q(t, 0, t + width + 5, 600));
    }
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
}

// The pixels of `image` in `rect` are the pin icon's where it is opaque and
// `fill` where it is not; the rest of `button` is `fill`.
std::string PinIconMismatch(const QImage& image, const QRect& button, const QRect& rect, const QColor& fill)
{
    // The icon is scaled to the checked rectangle, so one check serves the 11 by 11 icon and a
    // smaller button.
    const QImage icon = PinIconImage(true).scaled(rect.size());
    // QRect's right() and bottom() are inclusive, so every pixel of the button is visited.
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x) {
            QColor wanted = fill;
            // Any nonzero alpha counts as an icon pixel. Only RGB is compared, since fromRgb and
            // rgb() both drop the alpha.
            if (rect.contains(x, y) && qAlpha(icon.pixel(x - rect.left(), y - rect.top())) != 0)
                wanted = QColor::fromRgb(icon.pixel(x - rect.left(), y - rect.top()));
            if (image.pixelColor(x, y).rgb() != wanted.rgb())
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    // An empty string means every pixel matched. Otherwise the first mismatch's coordinates are
    // returned, so EXPECT_EQ prints where the check failed.
    return "";
}

TEST(AutoHide, ThePanesPinButtonShowsThePinIconStuckIn)
{
    AutoHideFixture f;
    f.Show();
    ASSERT_EQ(f.PinBoxOf({f.history}, f.history, AUTOHIDE_LEFT, 200), 1);
    Settle();
    ASSERT_TRUE(f.Manager().Show(f.history, false));
    Settle();
    const RECT pin = f.Pane()->Caption().pin;
    const QRect button = ToQRect(pin);
    // 11 x 11 in the middle of the button, in every state: normal and pressed.
    const QRect icon(button.left() + (button.width() - 11) / 2, button.top() + (button.height() - 11) / 2, 11, 11);
    // The button face colour is what every pixel around the icon must show.
    const QColor face = f.Pane()->palette().color(QPalette::Button);
    EXPECT_EQ(PinIconMismatch(f.Pane()->grab().toImage(), button, icon, face), "");
    // Pressing on the button leaves it in the pressed state without acting yet.
    QTest::mousePress(f.frame.windowHandle(), Qt::LeftButton, {}, f.Pane()->mapTo(&f.frame, button.center()));
    ASSERT_EQ(f.Pane()->PinButtonState(), ButtonState::Pressed);
    // Inside the pressed button's sunken edge the icon stands where it stood.
    EXPECT_EQ(PinIconMismatch(f.Pane()->grab().toImage(), button.adjusted(1, 1, -1, -1), icon, face), "");
    // Released off the button: no click.
    const QPoint off = f.Pane()->mapTo(&f.frame, QPoint(4, f.Pane()->height() / 2));
    // Moving off first makes the release land outside the button, so no click happens and History
    // stays pinned.
    QTest::mouseMove(f.frame.windowHandle(), off);
    QTest::mouseRelease(f.frame.windowHandle(), Qt::LeftButton, {}, off);
    EXPECT_TRUE(f.history->IsPinned());
    f.Manager().Hide(false);

    // A caption too thin for it: the icon at the button's own size.
    QImage image(200, 14, QImage::Format_ARGB32);
    const QPalette palette = f.frame.palette();
    image.fill(Qt::transparent);
    const CaptionLayout thin = LayOutCaption(CaptionStyle::AutoHide, {0, 0, 200, 14}, true);
    // A 14-high caption gives an 8-high pin button, smaller than the 11 by 11 icon.
    ASSERT_EQ(thin.pin.Height(), 8);
    {
        QPainter painter(&image);
        // The caption is painted straight into the image, with no widget involved.
        PaintAutoHideCaption(painter, palette, QApplication::font(), thin, QString(), false, ButtonState::Normal,
                             ButtonState::Normal, true);
    }
    const QRect small = ToQRect(thin.pin);
    // Here the icon rectangle is the whole button, so the icon is scaled down to the button's
    // size.
    EXPECT_EQ(PinIconMismatch(image, small, small, palette.color(QPalette::Button)), "");
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
}

TEST(AutoHide, RestingOnALabelSlidesThePaneOutInTenSteps)
{
    // Runs once with full dragging, where the pane slides, and once with ghost dragging, where
    // every recorded geometry is already the final one.
    for (const bool fullDrag : {true, false}) {
        AutoHideFixture f;
        ASSERT_TRUE(f.frame.DockWindow(f.history, 3, 0, 0.0f, 200, 100));
        f.Show();
        ASSERT_TRUE(f.history->Pin(false));
        Settle();
        f.SetGhost(!fullDrag);
        const int t = AutoHideFixture::Thickness();
        std::vector<QRect> steps;
        // Records the pane's geometry on each resize or move. Returning false lets the pane handle
        // the event as usual.
        struct Recorder : QObject {
            std::vector<QRect>* steps;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Resize || e->type() == QEvent::Move)
                    steps->push_back(static_cast<QWidget*>(o)->geometry());
                return false;
            }
        } recorder;
        recorder.steps = &steps;
        f.Pane()->installEventFilter(&recorder);

        // The frame must be active for labels to answer the pointer, as the next test checks.
        ActivateAsAClickWould(f.frame);
        f.Move(f.LabelCentre(f.history));
        EXPECT_EQ(f.Manager().HoverCandidate(), f.history);
        EXPECT_TRUE(f.Manager().HoverTimer()->isActive());
        // Resting on a label arms a 50 ms hover timer; the pane shows only after it fires.
        EXPECT_EQ(f.Manager().HoverTimer()->interval(), 50);
        // qWaitFor spins the event loop, for up to 2 seconds, until the timer has fired and the
        // window is shown.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Manager().ShownWindow() != nullptr; }, 2000));
        EXPECT_EQ(f.Manager().IsSliding(), fullDrag);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Manager().IsSliding(); }, 2000));
        Settle();
        const QRect final = Q(t, 0, t + 205, 600);  // width + 5
        EXPECT_EQ(f.InClient(f.Pane()), final);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), final);
        if (fullDrag) {
            // One place with no extent, then ten steps of 20.
            std::vector<QRect> distinct;
            // Consecutive equal geometries are collapsed, since one step can send both a move and
            // a resize.
            for (const QRect& r : steps)
                if (distinct.empty() || distinct.back() != r)
                    distinct.push_back(r);
            // Eleven distinct geometries: the first is 5 wide, then ten steps of 20 reach 5 + 10 ×
            // 20 = 205.
            ASSERT_EQ(distinct.size(), 11u);
            EXPECT_EQ(distinct.front().width(), 5);
            EXPECT_EQ(distinct[1].width(), 25);
        } else {
            for (const QRect& r : steps)
                EXPECT_EQ(r, final);
        }
        EXPECT_TRUE(f.history->isVisible());
        // The shown window fills the pane's client rectangle, below the pane's caption.
        EXPECT_EQ(f.history->geometry(), f.Pane()->ClientRect());
        EXPECT_EQ(f.Pane()->Title(), QString("History"));
        EXPECT_TRUE(f.Manager().HideTimer()->isActive());
        // Once shown, a 1300 ms hide timer runs to check whether the pane should slide back.
        EXPECT_EQ(f.Manager().HideTimer()->interval(), 1300);
        EXPECT_EQ(f.Problems(), std::vector<std::string>{});
        // The resting pointer on the shown label asks for nothing more.
        f.Move(f.LabelCentre(f.history) + QPoint(0, 1));
        // The hover timer is not armed again for the label of the window that is already shown.
        EXPECT_FALSE(f.Manager().HoverTimer()->isActive());
        f.Pane()->removeEventFilter(&recorder);
    }
}

// Variables floating and active: the pointer on History's label asks for
// nothing until a click makes the frame active again.
TEST(AutoHide, ALabelAnswersThePointerOnlyWhileTheFrameIsActive)
{
    AutoHideFixture f;
    ASSERT_TRUE(f.frame.DockWindow(f.history, 3, 0, 0.0f, 200, 100));
    ASSERT_TRUE(f.frame.DockWindow(f.variables, 3, 0, 0.0f, 200, 100));
    f.Show();
    ASSERT_TRUE(f.history->Pin(false));
    f.variables->SetFloatingRect({300, 300, 600, 500});
    ASSERT_TRUE(f.variables->Float());
    Settle();
    // Variables floats and takes activation, so the frame is not the active window.
    ActivateAsAClickWould(*f.variables);
    ASSERT_TRUE(f.variables->isActiveWindow());
    ASSERT_FALSE(f.frame.isActiveWindow());

    const QPoint label = f.LabelCentre(f.history);
    f.Move(label + QPoint(1, 1));
    f.Move(label);
    EXPECT_EQ(f.Manager().HoverCandidate(), nullptr);
    EXPECT_FALSE(f.Manager().HoverTimer()->isActive());
    // Even a direct HoverShow shows nothing while the frame is inactive.
    f.Manager().HoverShow();
    EXPECT_EQ(f.Manager().ShownWindow(), nullptr);
    EXPECT_TRUE(f.Pane()->isHidden());

    EXPECT_TRUE(f.RestOnLabel(label));  // the click was needed
    EXPECT_EQ(f.Manager().ShownWindow(), f.history);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Manager().IsSliding(); }, 2000));
    EXPECT_TRUE(f.Pane()->isVisible());
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
}

TEST(AutoHide, TheHideCheckWaitsForPointerAndFocusToLeave)
{
    AutoHideFixture f;
    // A line edit as History's client gives the slid-out pane something that can hold focus.
    auto* edit = new QLineEdit;
    f.history->SetClient(edit);
    ASSERT_TRUE(f.frame.DockWindow(f.history, 3, 0, 0.0f, 200, 100));
    f.Show();
    ASSERT_TRUE(f.history->Pin(false));
    Settle();
    ASSERT_TRUE(f.Manager().Show(f.history, false));

    f.cursor = f.LabelCentre(f.history);  // on the label
    // HideTick runs the hide check once, right away, instead of waiting for the timer.
    f.Manager().HideTick();
    EXPECT_EQ(f.Manager().ShownWindow(), f.history);
    // x 100 lies inside the pane, which spans t to t + 205.
    f.cursor = QPoint(100, 300);  // on the pane
    f.Manager().HideTick();
    EXPECT_EQ(f.Manager().ShownWindow(), f.history);
    f.cursor = QPoint(700, 300);  // elsewhere, but the focus inside
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    f.Manager().HideTick();
    EXPECT_EQ(f.Manager().ShownWindow(), f.history);
    // With focus inside, the pane draws its caption active.
    EXPECT_TRUE(f.Pane()->IsCaptionActive());
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});

    // Focus moves to the frame's client. With the pointer also away, this check hides the window.
    f.client->setFocus();
    f.Manager().HideTick();
    EXPECT_EQ(f.Manager().ShownWindow(), nullptr);
    EXPECT_TRUE(f.history->isHidden());
    // The window hides at once, but the pane may still be sliding back, so this waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Pane()->isHidden(); }, 2000));
    EXPECT_FALSE(f.Manager().HideTimer()->isActive());
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
}

TEST(AutoHide, PaneLimitsAndResizing)
{
    for (const bool ghost : {false, true}) {
        AutoHideFixture f;
        f.Show();
        ASSERT_EQ(f.PinBoxOf({f.history}, f.history, AUTOHIDE_LEFT, 400), 1);
        Settle();
        const int t = AutoHideFixture::Thickness();
        // A small client lets the frame shrink so that only 300 remains between the strip and the
        // far edge.
        f.frame.SetClientWindow(new QLabel("small"));
        f.frame.resize(t + 300, 600);
        Settle();
        ASSERT_EQ(f.Manager().Sides().bounds.Width(), 300);
        ASSERT_TRUE(f.Manager().Show(f.history, false));
        // The pane stops 5 short of the bounds' far edge, so the stored 400 shows as 300 - 5 =
        // 295.
        EXPECT_EQ(f.InClient(f.Pane()), Q(t, 0, t + 295, 600));  // width 400 in 300: 295

        f.frame.resize(1000, 600);
        Settle();
        ASSERT_TRUE(f.Manager().Show(f.history, false));
        // Back at full size, the stored 400 was not reduced, so the pane is 405 wide.
        EXPECT_EQ(f.InClient(f.Pane()), Q(t, 0, t + 405, 600));
        f.SetGhost(ghost);
        const QPoint bar = f.Pane()->mapTo(f.frame.ClientArea(), f.Pane()->SizingBar().center());
        f.Press(bar);
        EXPECT_TRUE(CDragSession::Active());
        // A sizing drag stops the hide timer, so the pane cannot slide away under the pointer.
        EXPECT_FALSE(f.Manager().HideTimer()->isActive());
        f.Move(QPoint(-50, 300));
        // With ghost dragging the pane keeps its size until the release; otherwise it follows down
        // to History's minimum of 100.
        EXPECT_EQ(f.InClient(f.Pane()).right() + 1, ghost ? t + 405 : t + 105);  // the window's minimum + 5
        f.Move(QPoint(999, 300));
        EXPECT_EQ(f.InClient(f.Pane()).right() + 1, ghost ? t + 405 : 995);  // far edge - 5
        f.Move(bar + QPoint(-100, 0));
        // Released 100 left of where it started: the pane goes from 405 to 305, and the stored
        // width from 400 to 300.
        f.Release(bar + QPoint(-100, 0));
        Settle();
        EXPECT_FALSE(CDragSession::Active());
        // The hide timer runs again once the drag ends.
        EXPECT_TRUE(f.Manager().HideTimer()->isActive());
        EXPECT_EQ(f.InClient(f.Pane()), Q(t, 0, t + 305, 600));
        EXPECT_EQ(f.Problems(), std::vector<std::string>{});

        // The next show uses the resized width, and so does unpinning.
        f.Manager().Hide(false);
        ASSERT_TRUE(f.Manager().Show(f.history, false));
        EXPECT_EQ(f.InClient(f.Pane()), Q(t, 0, t + 305, 600));
        EXPECT_EQ(f.Position(f.history).width, 300u);

        // Escape or the right button: the pane and its width are as before the drag.
        for (const bool escape : {true, false}) {
            const QPoint from = f.Pane()->mapTo(f.frame.ClientArea(), f.Pane()->SizingBar().center());
            f.Press(from);
            f.Move(from + QPoint(200, 0));
            if (escape) {
                QTest::keyClick(f.frame.windowHandle(), Qt::Key_Escape);
            } else {
                // A right button press during the drag cancels it just as Escape does.
                f.Press(from + QPoint(200, 0), Qt::RightButton);
                f.Release(from + QPoint(200, 0), Qt::RightButton);
            }
            // The left release after a cancel changes nothing.
            f.Release(from + QPoint(200, 0));
            Settle();
            EXPECT_FALSE(CDragSession::Active());
            EXPECT_EQ(f.InClient(f.Pane()), Q(t, 0, t + 305, 600)) << escape;
            EXPECT_EQ(f.Position(f.history).width, 300u) << escape;
            EXPECT_EQ(f.Problems(), std::vector<std::string>{});
        }
    }
}

// History pinned to the bottom: a drag of the slid-out pane's sizing bar
// past the label strip leaves the pane at the window's minimum (caption and
// client), the next hover and the View command show it so, and a stored
// width below the minimum does too.
TEST(AutoHide, ThePaneKeepsItsWindowsMinimumWhenDraggedPastItsStripOrRestoredSmaller)
{
    for (const bool ghost : {false, true}) {
        AutoHideFixture f;
        ASSERT_TRUE(f.frame.DockWindow(f.history, 0, 0, 0.0f, 200, 150));  // bottom
        f.Show();
        ASSERT_TRUE(f.history->Pin(false));
        Settle();
        f.SetGhost(ghost);
        // Pinned to the bottom, the slide-out extent is a height, so the window's minimum track
        // height is the limit.
        const int minimum = GetMinTrackSize(f.history).ptMinTrackSize.y;
        ASSERT_EQ(minimum, 100);
        const QRect bounds = ToQRect(f.Manager().Sides().bounds);
        const QRect label = f.Manager().LabelRectOf(f.history);

        f.RestOnLabel(label.center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Manager().IsSliding(); }, 2000));
        ASSERT_EQ(f.Manager().ShownWindow(), f.history);
        const QPoint bar = f.Pane()->mapTo(f.frame.ClientArea(), f.Pane()->SizingBar().center());
        f.Press(bar);
        f.Move(QPoint(bar.x(), label.bottom() + 40));  // past the label strip and the frame
        f.Release(QPoint(bar.x(), label.bottom() + 40));
        Settle();
        // The pane sits on the bounds' bottom edge, 100 + 5 = 105 high, across the full width.
        const QRect atMinimum(bounds.left(), bounds.bottom() + 1 - (minimum + 5), bounds.width(), minimum + 5);
        EXPECT_EQ(f.InClient(f.Pane()), atMinimum) << ghost;
        // The stored width becomes the minimum, not the distance dragged past the strip.
        EXPECT_EQ(f.Position(f.history).width, unsigned(minimum)) << ghost;
        EXPECT_GT(f.history->height(), 0) << ghost;
        EXPECT_EQ(f.Problems(), std::vector<std::string>{}) << ghost;

        // The next hover, and the View command, show it at the minimum.
        f.Manager().Hide(false);
        f.RestOnLabel(label.center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Manager().IsSliding(); }, 2000));
        EXPECT_EQ(f.InClient(f.Pane()), atMinimum) << ghost;
        f.Manager().Hide(false);
        // BringIntoView is the View command's path, and it shows the pane at the minimum too.
        f.history->BringIntoView();
        Settle();
        EXPECT_EQ(f.Manager().ShownWindow(), f.history);
        EXPECT_EQ(f.InClient(f.Pane()), atMinimum) << ghost;
        EXPECT_EQ(f.Problems(), std::vector<std::string>{}) << ghost;

        // A width stored below the minimum (a restore) shows the minimum and
        // is kept as it was stored.
        f.Manager().Hide(false);
        ASSERT_TRUE(f.Manager().Remove(f.history, false));
        Settle();
        // A stored width of 0 with pinShow shows the pane at once.
        ASSERT_EQ(f.PinBoxOf({f.history}, f.history, AUTOHIDE_BOTTOM, 0, true), 1);
        Settle();
        EXPECT_EQ(f.Manager().ShownWindow(), f.history);
        EXPECT_EQ(f.InClient(f.Pane()), atMinimum) << ghost;
        // The stored 0 is kept even though the pane shows at the minimum.
        EXPECT_EQ(f.Position(f.history).width, 0u) << ghost;
        EXPECT_EQ(f.Problems(), std::vector<std::string>{}) << ghost;
        f.Manager().Hide(false);
    }
}

TEST(AutoHide, ThePanesPinButtonPutsTheWindowBackAtANewBarOnItsSide)
{
    AutoHideFixture f;
    ASSERT_TRUE(f.frame.DockWindow(f.history, 1, 0, 0.0f, 220, 100));  // right
    ASSERT_TRUE(f.frame.DockWindow(f.variables, 1, 0, 0.0f, 220, 100));
    f.Show();
    // The caption's pin button pins the window shown slid out.
    const QPoint pin = AutoHideFixture::Centre(f.history->Caption().pin);
    QTest::mouseClick(f.frame.windowHandle(), Qt::LeftButton, {}, f.history->mapTo(&f.frame, pin));
    Settle();
    ASSERT_EQ(f.Manager().ShownWindow(), f.history);
    const int t = AutoHideFixture::Thickness();
    // On the right side the pane ends at the strip, at 1000 - t, and is 220 + 5 wide.
    EXPECT_EQ(f.InClient(f.Pane()), Q(1000 - t - 225, 0, 1000 - t, 600));
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});

    // The pane's pin button unpins the window that is slid out.
    f.PaneClick(AutoHideFixture::Centre(f.Pane()->Caption().pin));
    Settle();
    EXPECT_EQ(f.Manager().ShownWindow(), nullptr);
    EXPECT_FALSE(f.Pane()->isVisible());
    EXPECT_FALSE(f.Manager().Strip(AUTOHIDE_RIGHT)->isVisible());
    // Unpinned, History docks on a new bar of its own beside Variables' bar, hence two bars.
    ASSERT_EQ(f.frame.Bars().size(), 2u);
    EXPECT_TRUE(f.history->isVisible());
    EXPECT_TRUE(f.history->HasOwnCaption());
    const DockPosition h = f.Position(f.history);
    EXPECT_EQ(h.sideFlags & 3u, 1u);
    EXPECT_EQ(h.barIndex, 0);  // the outermost bar
    EXPECT_EQ(h.width, 220u);
    // The new bar takes History's stored 220 at the right edge.
    EXPECT_EQ(f.InClient(f.history->DockedTo()), Q(780, 0, 1000, 600));
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
}

TEST(AutoHide, ThePanesCloseButtonHidesTheWindowAndActivateDocksItAtThatEdge)
{
    AutoHideFixture f;
    ASSERT_TRUE(f.frame.DockWindow(f.history, 3, 0, 0.0f, 200, 100));
    f.Show();
    // Pin(true) pins and slides the pane out at once.
    ASSERT_TRUE(f.history->Pin(true));
    Settle();
    ASSERT_EQ(f.Manager().ShownWindow(), f.history);
    // Escape while the button is held: no click, nothing left pressed.
    const QPoint close = f.Pane()->mapTo(&f.frame, AutoHideFixture::Centre(f.Pane()->Caption().close));
    QTest::mousePress(f.frame.windowHandle(), Qt::LeftButton, {}, close);
    EXPECT_EQ(f.Pane()->CloseButtonState(), ButtonState::Pressed);
    QTest::keyClick(f.frame.windowHandle(), Qt::Key_Escape);
    // Escape releases the pressed button, so the later mouse release is not a click.
    EXPECT_EQ(f.Pane()->CloseButtonState(), ButtonState::Normal);
    QTest::mouseRelease(f.frame.windowHandle(), Qt::LeftButton, {}, close);
    Settle();
    EXPECT_EQ(f.Manager().ShownWindow(), f.history);
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});

    f.PaneClick(AutoHideFixture::Centre(f.Pane()->Caption().close));
    Settle();
    EXPECT_TRUE(f.history->isHidden());
    EXPECT_FALSE(f.history->IsVisibleWindow());
    EXPECT_FALSE(f.Pane()->isVisible());
    // The last label of the side goes, so the strip hides and the layout gets the whole client
    // area back.
    EXPECT_EQ(f.Manager().Model().LabelCount(AUTOHIDE_LEFT), 0);
    EXPECT_FALSE(f.Manager().Strip(AUTOHIDE_LEFT)->isVisible());
    EXPECT_EQ(f.frame.Layout().Outer().Rect(), (RECT{0, 0, 1000, 600}));
    EXPECT_EQ(f.InClient(f.client), Q(0, 0, 1000, 600));
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});

    // Activating a closed window docks it again on a bar at its old edge, with its 200 width.
    ASSERT_TRUE(f.history->Activate());
    Settle();
    ASSERT_EQ(f.frame.Bars().size(), 1u);
    EXPECT_EQ(f.InClient(f.history->DockedTo()), Q(0, 0, 200, 600));
    EXPECT_TRUE(f.history->isVisible());
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
}

TEST(AutoHide, AWindowThatGoesLeavesItsLabelAndTheFrameGoesCleanly)
{
    // The fixture lives on the heap, so the test can destroy it while a window is still pinned and
    // slid out.
    auto f = std::make_unique<AutoHideFixture>();
    CTabbedAutoHideDockingWindow* keys = f->MakeWindow("Keys");
    ASSERT_TRUE(f->frame.DockWindow(f->history, 3, 0, 0.0f, 200, 100));
    f->Show();
    ASSERT_EQ(f->PinBoxOf({f->variables, keys}, keys, AUTOHIDE_BOTTOM, 120, true), 1);
    // Showing History slid out takes the pane from the bottom label's window.
    ASSERT_TRUE(f->history->Pin(true));
    Settle();
    EXPECT_EQ(f->Manager().ShownWindow(), f->history);
    // Deleting the shown window hides the pane and the strip of its lone label.
    delete f->history;
    Settle();
    EXPECT_EQ(f->Manager().ShownWindow(), nullptr);
    EXPECT_FALSE(f->Pane()->isVisible());
    EXPECT_FALSE(f->Manager().Strip(AUTOHIDE_LEFT)->isVisible());
    // Deleting Keys leaves the bottom label holding Variables alone.
    delete keys;
    Settle();
    ASSERT_EQ(f->Manager().Model().LabelCount(AUTOHIDE_BOTTOM), 1);
    EXPECT_FALSE(f->Manager().Model().LabelAt(AUTOHIDE_BOTTOM, 0).IsMulti());
    ASSERT_TRUE(f->Manager().Show(f->variables, false));
    // The frame goes with a window pinned and slid out (ASan watches).
    f.reset();
}

TEST(AutoHide, TheBoxsPinButtonPinsAllItsWindowsAsOneLabel)
{
    AutoHideFixture f;
    CTabbedAutoHideDockingWindow* keys = f.MakeWindow("Keys");
    ASSERT_TRUE(f.frame.DockWindow(f.history, 3, 0, 0.0f, 210, 100));
    f.Show();
    // History, Variables and Keys end up in one tab box, as the cast below checks.
    ASSERT_TRUE(f.variables->DockTo(f.history, 99));
    ASSERT_TRUE(keys->DockTo(f.history, 99));
    Settle();
    auto* box = qobject_cast<CTabDockingBox*>(f.history->DockedTo());
    ASSERT_NE(box, nullptr);
    box->TabCtrl().SetCurSel(1);
    Settle();
    ASSERT_EQ(box->ActiveWindow(), f.variables);
    // A QPointer turns null when the box is deleted, which shows that pinning emptied it.
    QPointer<CTabDockingBox> gone = box;

    const QPoint pin = AutoHideFixture::Centre(box->Caption().pin);
    QTest::mouseClick(f.frame.windowHandle(), Qt::LeftButton, {}, box->mapTo(&f.frame, pin));
    Settle();
    EXPECT_TRUE(gone.isNull());  // the emptied box went
    const auto& model = f.Manager().Model();
    ASSERT_EQ(model.LabelCount(AUTOHIDE_LEFT), 1);
    const auto& label = model.LabelAt(AUTOHIDE_LEFT, 0);
    ASSERT_EQ(label.Count(), 3);
    // The label keeps the box's tab order.
    EXPECT_TRUE(label.At(0).window == f.history && label.At(1).window == f.variables && label.At(2).window == keys);
    EXPECT_EQ(label.Active(), 1);
    // The active window's slide-out width is the box's docked width, 210.
    EXPECT_EQ(label.At(1).width, 210);
    EXPECT_EQ(label.Width(), AutoHideFixture::Measure("Variables  ") + 6 + 16 + 3 + 2 * 22);
    EXPECT_EQ(f.Manager().ShownWindow(), f.variables);  // shown slid out
    EXPECT_TRUE(f.frame.Bars().empty());
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
    // Activated (the View command), a pinned window slides out.
    ASSERT_TRUE(keys->Activate());
    EXPECT_EQ(f.Manager().ShownWindow(), keys);
    EXPECT_TRUE(keys->isVisible());
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
}

TEST(AutoHide, UnpinningALabelOfThreeMakesABoxWithTheActiveTabSelected)
{
    AutoHideFixture f;
    CTabbedAutoHideDockingWindow* c = f.MakeWindow("C");
    // One-letter titles make the windows easy to tell apart in the box's tab order below.
    f.history->setWindowTitle("A");
    f.variables->setWindowTitle("B");
    CTabbedAutoHideDockingWindow* a = f.history;
    CTabbedAutoHideDockingWindow* b = f.variables;
    f.Show();
    ASSERT_EQ(f.PinBoxOf({a, b, c}, b, AUTOHIDE_LEFT, 230), 1);
    Settle();
    ASSERT_TRUE(f.Manager().Show(b, false));
    // Unpinning from the pane takes every window of the label, not only the shown one.
    f.PaneClick(AutoHideFixture::Centre(f.Pane()->Caption().pin));
    Settle();
    EXPECT_EQ(f.Manager().Model().LabelCount(AUTOHIDE_LEFT), 0);
    EXPECT_FALSE(f.Manager().Strip(AUTOHIDE_LEFT)->isVisible());
    ASSERT_EQ(f.frame.Bars().size(), 1u);
    auto* box = qobject_cast<CTabDockingBox*>(a->DockedTo());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->WindowCount(), 3);
    EXPECT_EQ(box->WindowAt(0), a);
    EXPECT_EQ(box->WindowAt(1), b);
    EXPECT_EQ(box->WindowAt(2), c);
    EXPECT_EQ(box->ActiveWindow(), b);
    EXPECT_EQ(box->DockedTo(), f.frame.Bars()[0]);
    EXPECT_EQ(f.InClient(f.frame.Bars()[0]), Q(0, 0, 230, 600));  // a new bar on the same side
    EXPECT_EQ(f.Problems(), std::vector<std::string>{});
}

}  // namespace
