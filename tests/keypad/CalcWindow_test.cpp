/*
 * Tests of CCalcWindow and its keypad manager CCalcBtnMgr: the exact geometry of every button, the
 * map from command ids to the buttons that flash, button faces that persist through ConfigOptions
 * and across a save and load, the keypadPlaced signal, how resizing stretches some parts and keeps
 * others still, angle buttons that latch and are refused while a calculation runs, commands posted
 * on to the frame, hover help, enabling, and keyboard focus. OwnerSpy stands in for the owner: it
 * records the angles it is told of and lets a test set the calculating and cancelling flags.
 * ConfigOptions is reset around each test because the keypad reads its faces from it and writes
 * them back.
 */
#include "keypad/CalcWindow.h"

#include <set>

#include <QTemporaryDir>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "keypad/CalcBtn.h"
#include "keypad/CalcBtnMgr.h"
#include "keypad/CalcDisplayWindow.h"
#include "keypad/CalcEdit.h"
#include "keypad/CalcToolbarBtn.h"
#include "platform/qt/BeepService.h"
#include "settings/ConfigOptions.h"

namespace {

using namespace keypad_test;

class CalcWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ConfigOptions::Instance().SetDefaults(); }
    void TearDown() override { ConfigOptions::Instance().SetDefaults(); }
    OwnerSpy owner;
};

TEST_F(CalcWindowTest, LayoutButtonsPlacesEveryButtonExactly)
{
    QWidget host;
    CCalcBtnMgr keypad(&host);
    keypad.BuildKeypad();
    // LayoutButtons returns the keypad's bottom: from a top of 100 the keypad is 151 tall, ending
    // at 251. Rows are 27 high with 4-pixel gaps, so slot 0 sits in the second row at 131.
    // SlotRect gives right and bottom as left + 34 and top + 27, and the equals button spans two
    // rows, 27 + 4 + 27 = 58.
    EXPECT_EQ(keypad.LayoutButtons(27, 100), 251);
    EXPECT_EQ(keypad.SlotButton(0)->geometry(), QRect(27, 131, 34, 27));
    EXPECT_EQ(keypad.SlotRect(0), (KeypadRect{27, 131, 61, 158}));
    EXPECT_EQ(keypad.EqualsButton()->geometry(), QRect(312, 193, 34, 58));
    EXPECT_EQ(keypad.BackspaceButton()->geometry(), QRect(160, 100, 110, 27));
    EXPECT_EQ(keypad.StepBackButton()->geometry(), QRect(65, 100, 72, 27));
    EXPECT_EQ(keypad.SlotButton(30)->geometry(), QRect(312, 100, 34, 27));
    EXPECT_EQ(keypad.SlotButton(29)->geometry(), QRect(274, 224, 34, 27));
    EXPECT_EQ(keypad.KeypadTop(), 100);
    // The same origin moves nothing; another moves every button.
    keypad.SlotButton(0)->move(0, 0);
    EXPECT_EQ(keypad.LayoutButtons(27, 100), 251);
    EXPECT_EQ(keypad.SlotButton(0)->pos(), QPoint(0, 0));
    EXPECT_EQ(keypad.LayoutButtons(30, 110), 261);
    EXPECT_EQ(keypad.SlotButton(0)->pos(), QPoint(30, 141));
    EXPECT_EQ(keypad.SlotButton(0)->size(), QSize(34, 27));
}

TEST_F(CalcWindowTest, FlashMapHoldsEveryFaceOfEveryButton)
{
    QWidget host;
    CCalcBtnMgr keypad(&host);
    keypad.BuildKeypad();
    // 6101 to 6148 is 48 ids, less 6141 gives 47, and the six further ids make the 53 faces in the
    // map.
    EXPECT_EQ(keypad.FlashMapSize(), 53u);
    std::set<unsigned> expected;
    for (unsigned id = 6101; id <= 6148; ++id)
        if (id != 6141)
            expected.insert(id);
    for (unsigned id : {32813u, 32815u, 34501u, 34502u, 34503u, 34504u})
        expected.insert(id);
    const auto ids = keypad.FlashMapIds();
    EXPECT_EQ(std::set<unsigned>(ids.begin(), ids.end()), expected);

    // Any face of a button flashes it, whichever face shows.
    CCalcBtn* piButton = keypad.SlotButton(0);
    // The pi button shows face 6120; flashing its other face 6121 still flashes it.
    ASSERT_EQ(piButton->GetCommandId(), 6120u);
    keypad.FlashButton(6121);
    EXPECT_TRUE(piButton->IsFlashed());
    keypad.FlashButton(6147);
    EXPECT_TRUE(keypad.EqualsButton()->IsFlashed());
    // Ids without a button flash nothing.
    keypad.FlashButton(13001);
    keypad.FlashButton(6141);
    int flashed = 0;
    for (int slot = 0; slot < kKeypadSlotCount; ++slot)
        flashed += keypad.SlotButton(slot)->IsFlashed() ? 1 : 0;
    EXPECT_EQ(flashed, 1);
}

TEST_F(CalcWindowTest, FacesPersistInConfigOptions)
{
    auto& options = ConfigOptions::Instance();
    // Sin and divide get valid stored faces, while pi's stored 4242 is not a face of its button
    // and is replaced by its default 6120 at build time.
    options.m_sinCalcBtnCmdID = 6126;
    options.m_divCalcBtnCmdID = 34504;
    options.m_piCalcBtnCmdID = 4242;  // written by hand: no such face
    {
        QWidget host;
        CCalcBtnMgr keypad(&host);
        keypad.BuildKeypad();
        EXPECT_EQ(keypad.SlotButton(3)->GetCommandId(), 6126u);
        EXPECT_EQ(keypad.SlotButton(15)->GetCommandId(), 34504u);
        EXPECT_EQ(keypad.SlotButton(0)->GetCommandId(), 6120u);
        keypad.SlotButton(32)->OnMenuCommand(2);  // Change To "rnd"
        keypad.SlotButton(5)->OnMenuCommand(1);   // Change To "x cubed"
        // Saving writes every button's current face: the two menu changes, the faces read at build
        // time, and pi's corrected 6120, which replaces the 4242.
        keypad.SaveButtonAlternatives();
    }
    EXPECT_EQ(options.m_sciCalcBtnCmdID, 34501u);
    EXPECT_EQ(options.m_xSquaredCalcBtnCmdID, 6138u);
    EXPECT_EQ(options.m_sinCalcBtnCmdID, 6126u);
    EXPECT_EQ(options.m_piCalcBtnCmdID, 6120u);
    EXPECT_EQ(options.m_divCalcBtnCmdID, 34504u);
}

TEST_F(CalcWindowTest, AChangedFaceSurvivesARestart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("faces.xml").toStdString();
    {
        // Only the window's destruction stores the changed face, so the options are saved to the
        // file after this scope ends.
        CCalcWindow window(&owner);
        window.Keypad()->SlotButton(9)->OnMenuCommand(1);  // Change To "atan"
    }
    ConfigOptions::Instance().Save(path.c_str());
    ConfigOptions::Instance().SetDefaults();
    // Resetting to the defaults must first bring slot 9 back to 6132, so the 6133 seen after Load
    // can only have come from the file.
    ASSERT_EQ(ConfigOptions::Instance().m_tanCalcBtnCmdID, 6132u);
    ConfigOptions::Instance().Load(path.c_str());
    CCalcWindow window(&owner);
    EXPECT_EQ(window.Keypad()->SlotButton(9)->GetCommandId(), 6133u);
}

TEST_F(CalcWindowTest, SavingFacesSkipsButtonsThatDoNotExist)
{
    auto& options = ConfigOptions::Instance();
    options.m_tanCalcBtnCmdID = 6134;
    QWidget host;
    // Without BuildKeypad there are no buttons, so saving must leave the stored face as it was.
    CCalcBtnMgr keypad(&host);  // no buttons built
    keypad.SaveButtonAlternatives();
    EXPECT_EQ(options.m_tanCalcBtnCmdID, 6134u);
}

TEST_F(CalcWindowTest, KeypadPlacedIsPostedOnceWithItsHeight)
{
    CCalcWindow window(&owner);
    // Two resizes after show must give one keypadPlaced once events are drained. Its second value
    // is the keypad bottom plus 27, and the keypad bottom lies 46 + 151 pixels below the entry
    // line: a 46-pixel gap, then the keypad's height.
    QSignalSpy placed(&window, &CCalcWindow::keypadPlaced);
    window.resize(720, 300);
    window.show();
    window.resize(800, 320);
    DrainEvents();
    ASSERT_EQ(placed.count(), 1);
    EXPECT_EQ(placed.at(0).at(0).toInt(), 572);
    EXPECT_EQ(placed.at(0).at(1).toInt(), window.KeypadBottom() + 27);
    const QRect entry = window.Edit()->geometry();
    EXPECT_EQ(window.KeypadBottom(), entry.bottom() + 1 + 46 + 151);
}

TEST_F(CalcWindowTest, ResizingStretchesEntryAndDisplayButNeverMovesTheKeypad)
{
    CCalcWindow window(&owner);
    window.resize(720, 300);
    window.show();
    const QPoint keypadAt = window.Keypad()->SlotButton(0)->pos();
    const QPoint degreesAt = window.AngleButton(AngleUnit::Degrees)->pos();
    // The entry line has a 27-pixel margin on each side, and the display runs from x 369 to 27
    // pixels short of the right edge. FrameRect is inset 4 pixels, with the inclusive corner 715 =
    // 720 - 5.
    EXPECT_EQ(window.Edit()->geometry().left(), 27);
    EXPECT_EQ(window.Edit()->width(), 720 - 54);
    EXPECT_EQ(window.Display()->geometry(), QRect(369, window.Keypad()->KeypadTop(), 720 - 396, 151));
    EXPECT_EQ(window.FrameRect(), QRect(QPoint(4, 4), QPoint(715, 295)));
    // A wider window widens only the entry line and the display; the keypad and the angle buttons
    // keep their positions.
    window.resize(900, 300);
    EXPECT_EQ(window.Edit()->width(), 900 - 54);
    EXPECT_EQ(window.Display()->width(), 900 - 396);
    EXPECT_EQ(window.Keypad()->SlotButton(0)->pos(), keypadAt);
    EXPECT_EQ(window.AngleButton(AngleUnit::Degrees)->pos(), degreesAt);
    // The free-form button follows the entry line's right edge.
    EXPECT_EQ(window.FreeFormButton()->geometry().right() + 1, window.Edit()->geometry().right() + 1);
    // A window narrower than the keypad gives the display no width, not a crash.
    window.resize(200, 300);
    // At 200 pixels, 200 - 396 is negative, so the display gets width 0.
    EXPECT_EQ(window.Display()->width(), 0);
}

TEST_F(CalcWindowTest, KeypadFollowsTheEntryLineWhenItsHeightChanges)
{
    CCalcWindow window(&owner);
    window.resize(720, 300);
    window.show();
    DrainEvents();
    QSignalSpy placed(&window, &CCalcWindow::keypadPlaced);
    const int oldTop = window.Keypad()->KeypadTop();
    // A taller font mode moves the entry line's bottom. The one-pixel resize brings a new layout:
    // the keypad is placed 46 pixels below the entry line, the angle buttons 5 below it, and
    // keypadPlaced is sent again once.
    window.Edit()->SetFontMode(2);  // a taller line
    window.resize(721, 300);
    DrainEvents();
    const int entryBottom = window.Edit()->geometry().bottom() + 1;
    EXPECT_NE(window.Keypad()->KeypadTop(), oldTop);
    EXPECT_EQ(window.Keypad()->KeypadTop(), entryBottom + 46);
    EXPECT_EQ(window.AngleButton(AngleUnit::Degrees)->pos(), QPoint(27, entryBottom + 5));
    EXPECT_EQ(placed.count(), 1);
}

TEST_F(CalcWindowTest, AngleButtonsLatchAndPersist)
{
    CCalcWindow window(&owner);
    window.resize(720, 300);
    QSignalSpy commands(&window, &CCalcWindow::command);
    EXPECT_EQ(window.AngleSetting(), AngleUnit::Degrees);
    EXPECT_TRUE(window.AngleButton(AngleUnit::Degrees)->IsDown());

    // A click on the button already down posts no command; a click on another posts the angle
    // command, latches that button, releases the others and tells the owner.
    Click(window.AngleButton(AngleUnit::Degrees));  // already down: nothing
    DrainEvents();
    EXPECT_EQ(commands.count(), 0);

    Click(window.AngleButton(AngleUnit::Radians));
    DrainEvents();
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.at(0).at(0).toInt(), 32776);
    EXPECT_EQ(window.AngleSetting(), AngleUnit::Radians);
    EXPECT_EQ(owner.angles, std::vector<AngleUnit>{AngleUnit::Radians});
    EXPECT_FALSE(window.AngleButton(AngleUnit::Degrees)->IsDown());
    EXPECT_TRUE(window.AngleButton(AngleUnit::Radians)->IsDown());

    // SetAngle reports success and, like a click, tells the owner and moves the latch.
    EXPECT_TRUE(window.SetAngle(AngleUnit::Grads));
    EXPECT_TRUE(window.AngleButton(AngleUnit::Grads)->IsDown());
    EXPECT_FALSE(window.AngleButton(AngleUnit::Radians)->IsDown());
    EXPECT_EQ(owner.angles, (std::vector<AngleUnit>{AngleUnit::Radians, AngleUnit::Grads}));
}

TEST_F(CalcWindowTest, AngleSettingKeptElsewhereIsShownWithoutTellingTheOwner)
{
    // A new window for each unit: ShowAngleSetting only latches the matching button, and the owner
    // hears of no unit at all.
    for (const AngleCommand& row : kAngleCommands) {
        CCalcWindow window(&owner);
        window.ShowAngleSetting(row.unit);
        EXPECT_EQ(window.AngleSetting(), row.unit) << row.command;
        for (const AngleCommand& other : kAngleCommands)
            EXPECT_EQ(window.AngleButton(other.unit)->IsDown(), other.unit == row.unit) << row.command;
    }
    EXPECT_TRUE(owner.angles.empty());
}

TEST_F(CalcWindowTest, AngleChangesAreRefusedWhileACalculationRuns)
{
    CCalcWindow window(&owner);
    window.resize(720, 300);
    QSignalSpy commands(&window, &CCalcWindow::command);
    CBeepCounter beeps;
    // While the owner is calculating, a click beeps and changes nothing. While it is cancelling,
    // SetAngle returns false and beeps too, and once both flags are clear it succeeds.
    owner.calculating = true;
    Click(window.AngleButton(AngleUnit::Grads));
    DrainEvents();
    EXPECT_EQ(commands.count(), 0);
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_EQ(window.AngleSetting(), AngleUnit::Degrees);
    EXPECT_TRUE(window.AngleButton(AngleUnit::Degrees)->IsDown());
    EXPECT_FALSE(window.AngleButton(AngleUnit::Grads)->IsDown());
    EXPECT_TRUE(owner.angles.empty());

    owner.calculating = false;
    owner.cancelling = true;
    EXPECT_FALSE(window.SetAngle(AngleUnit::Radians));
    EXPECT_EQ(beeps.Count(), 2);
    owner.cancelling = false;
    EXPECT_TRUE(window.SetAngle(AngleUnit::Radians));
}

TEST_F(CalcWindowTest, EveryButtonCommandIsPostedOnToTheFrame)
{
    CCalcWindow window(&owner);
    window.resize(720, 300);
    window.show();
    QSignalSpy commands(&window, &CCalcWindow::command);
    Click(window.Keypad()->SlotButton(26));  // "0"
    Click(window.Keypad()->EqualsButton());
    Click(window.FreeFormButton());
    // ShowBusy comes before the click on the display's cancel button. The four commands arrive
    // only after the events are drained, in the order they were clicked.
    window.Display()->ShowBusy();
    Click(window.Display()->CancelButton());
    DrainEvents();
    ASSERT_EQ(commands.count(), 4);
    EXPECT_EQ(commands.at(0).at(0).toInt(), 6101);
    EXPECT_EQ(commands.at(1).at(0).toInt(), 6147);
    EXPECT_EQ(commands.at(2).at(0).toInt(), 13001);
    EXPECT_EQ(commands.at(3).at(0).toInt(), 6145);
}

TEST_F(CalcWindowTest, FlashRequestsArePostedAndUnknownIdsDoNothing)
{
    CCalcWindow window(&owner);
    // The flash request is posted, so the divide button shows no flash until the event queue runs.
    window.PostFlashButton(6113);
    CCalcBtn* divide = window.Keypad()->SlotButton(15);
    EXPECT_FALSE(divide->IsFlashed());
    DrainEvents();
    EXPECT_TRUE(divide->IsFlashed());
    // Direct calls with an id that has no button, or with 0, must do nothing.
    window.flashButton(13001);
    window.flashButton(0);
}

TEST_F(CalcWindowTest, HoverHelpReachesTheDisplay)
{
    CCalcWindow window(&owner);
    window.resize(720, 300);
    CCalcBtn* plus = window.Keypad()->SlotButton(29);
    CCalcBtn* minus = window.Keypad()->SlotButton(25);
    // Hovering a button puts its title into the display's help; leaving clears it.
    Move(plus, {5, 5});
    EXPECT_EQ(window.Display()->Model().HelpTitle(), "[+]");
    // Leaving one button empties the help, entering the next shows its own.
    Leave(plus);
    EXPECT_EQ(window.Display()->Model().HelpTitle(), "");
    Move(minus, {5, 5});
    EXPECT_EQ(window.Display()->Model().HelpTitle(), "[-]");
}

TEST_F(CalcWindowTest, EnablingButtons)
{
    CCalcWindow window(&owner);
    // Disabling covers every angle button, and each enable call reverses its disable call.
    window.EnableAngleButtons(false);
    for (const AngleCommand& row : kAngleCommands)
        EXPECT_FALSE(window.AngleButton(row.unit)->isEnabled());
    window.EnableAngleButtons(true);
    EXPECT_TRUE(window.AngleButton(AngleUnit::Radians)->isEnabled());
    window.EnableFreeFormButton(false);
    EXPECT_FALSE(window.FreeFormButton()->isEnabled());
    window.EnableFreeFormButton(true);
    EXPECT_TRUE(window.FreeFormButton()->isEnabled());
}

TEST_F(CalcWindowTest, NoPartTakesKeyboardFocus)
{
    CCalcWindow window(&owner);
    // The window and all its parts, including every slot button and each angle button, must have
    // no focus policy.
    std::vector<QWidget*> widgets{&window, window.Edit(), window.Display(), window.FreeFormButton(),
                                  window.Display()->CancelButton()};
    for (const AngleCommand& row : kAngleCommands)
        widgets.push_back(window.AngleButton(row.unit));
    for (int slot = 0; slot < kKeypadSlotCount; ++slot)
        widgets.push_back(window.Keypad()->SlotButton(slot));
    for (QWidget* w : widgets)
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->metaObject()->className();
}

// The angle unit is kept by the engine and stored by the frame (see the main
// window's tests); the keypad stores only its faces.
TEST_F(CalcWindowTest, DestructionStoresFaces)
{
    {
        // After destruction the angle option still holds Degrees although Grads was chosen, while
        // slot 10's new face is written as 6143.
        CCalcWindow window(&owner);
        window.SetAngle(AngleUnit::Grads);
        window.Keypad()->SlotButton(10)->OnMenuCommand(1);  // nPr
    }
    EXPECT_EQ(ConfigOptions::Instance().m_angleSetting.load(), AngleUnit::Degrees);
    EXPECT_EQ(ConfigOptions::Instance().m_nCrCalcBtnCmdID, 6143u);
}

}  // namespace
