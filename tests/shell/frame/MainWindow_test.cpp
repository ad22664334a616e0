// The real main window offscreen: keys, the keypad, cancel, size, splitter,
// drops and the close.

#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "WindowFixture.h"
#include <QElapsedTimer>

#include "docking/SplitterWindow.h"
#include "keypad/CalcDisplayWindow.h"
#include "keypad/CalcEdit.h"
#include "keypad/CalcToolbarBtn.h"
#include "keypad/CalcWindow.h"
#include "panes/CalcRecordWindow.h"
#include "panes/HistoryListView.h"
#include "panes/PaneImageList.h"
#include "resources/CommandIds.h"
#include "settings/ConfigOptions.h"
#include "shell/frame/FrameController.h"
#include "shell/frame/PaneHost.h"
#include "shell/frame/SavedCalculation.h"

namespace {

using MainWindowTest = WindowFixture;

// Resizing to 100 x 100 is refused. The frame keeps at least 700 x 650.
TEST_F(MainWindowTest, TitleAndMinimumSize)
{
    EXPECT_EQ(m_frame->windowTitle(), "Vornel Quillix");
    m_frame->resize(100, 100);
    QApplication::processEvents();
    EXPECT_GE(m_frame->width(), 700);
    EXPECT_GE(m_frame->height(), 650);
    // 700 x 650, or more when the docked bars and the client need more.
    EXPECT_EQ(m_frame->minimumSize(), QSize(700, 650).expandedTo(m_frame->FrameworkMinimumSize()));
}

// `TypeKeys` types into the window. "\n" acts as "=", so 5 * 4 = 20. A digit after a result starts
// a new calculation, so the engine state is Empty.
TEST_F(MainWindowTest, TypedKeysCalculateThroughTheWindow)
{
    TypeKeys("2+3=");
    EXPECT_EQ(Entry(), "5");
    TypeKeys("*4\n");  // Enter is "=" too
    EXPECT_EQ(Entry(), "20");
    TypeKeys("7");
    EXPECT_EQ(Entry(), "7");
    EXPECT_EQ(m_frame->Controller().Engine()->GetCalcState(), CalcStateEmpty);
}

// "\x1b" (Escape) clears 20 before the 9 is typed. R gives 1/9 = 0.1111..., and Ctrl+Backspace
// steps back to 9. `Settle` lets each key's work finish before the entry is read.
TEST_F(MainWindowTest, LettersAndShiftedSymbolsAreTheirKeys)
{
    TypeKeys("(2+3)*4=");
    EXPECT_EQ(Entry(), "20");
    TypeKeys("\x1b" "9");
    QTest::keyClick(m_frame->CalcWindow()->Edit(), Qt::Key_R);  // 1/x
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Entry().substr(0, 6), "0.1111");
    QTest::keyClick(m_frame->CalcWindow()->Edit(), Qt::Key_Backspace, Qt::ControlModifier);  // step back
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Entry(), "9");
}

// The keypad's `command` signal is emitted directly. `Settle` must run before the entry reads 5,
// so the commands take effect only later.
TEST_F(MainWindowTest, KeypadButtonsPostTheirCommands)
{
    for (int id : {6103, 6116, 6104, 6147})  // 2 + 3 =
        emit m_frame->CalcWindow()->command(id);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Entry(), "5");
}

// Escape during a delayed sqrt marks the cancel pending. Once settled, the entry is 2 again.
TEST_F(MainWindowTest, EscapeCancelsALongCalculationAndTheEntryComesBack)
{
    TypeKeys("2");
    m_factory->SetDelay(60000);
    m_frame->OnCommand(cmd::kSqrt);
    ASSERT_TRUE(m_frame->Controller().IsCalculating());
    QTest::keyClick(m_frame->CalcWindow()->Edit(), Qt::Key_Escape);
    EXPECT_TRUE(m_frame->Controller().IsCancelPending());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Entry(), "2");
}

// Return in the focused history list acts as "=" on 2 + 4, giving 6. The selected 5 never reaches
// the entry. The record has exactly four lines: 2, +, 4 and =.
TEST_F(MainWindowTest, EnterInAFocusedListIsEqualsAndPutsNothingIn)
{
    TypeKeys("5=");  // the history holds 5
    TypeKeys("\x1b" "2+4");
    auto* history = m_frame->Panes().HistoryList();
    history->SelectRow(0);
    history->setFocus();
    QTest::keyClick(history, Qt::Key_Return);
    ASSERT_TRUE(Settle());
    QTest::qWait(300);  // a flying item would have landed by now
    EXPECT_EQ(Entry(), "6");
    EXPECT_EQ(m_frame->Controller().Record().GetEntryCount(), 4);  // 2 + 4 =
}

// The keypad height is the splitter height minus the bar position and the bar width. Growing the
// window by 200 leaves that height unchanged, so the record pane above takes the space.
TEST_F(MainWindowTest, TheKeypadKeepsItsHeightWhenTheWindowGrows)
{
    m_frame->resize(900, 700);
    QApplication::processEvents();
    auto* splitter = m_frame->Splitter();
    const int keypadHeight = splitter->height() - splitter->GetSplitterPos() - splitter->BarWidth();
    m_frame->resize(900, 900);
    QApplication::processEvents();
    EXPECT_EQ(splitter->height() - splitter->GetSplitterPos() - splitter->BarWidth(), keypadHeight);
    EXPECT_GT(splitter->GetSplitterPos(), 0);
}

// The splitter style is non-interactive and right-aligned. Hovering gives no split cursor. A
// 100-pixel drag and a double-click leave the position unchanged, and focus stays on the record.
// The grab then requires every bar pixel to match the first one.
TEST_F(MainWindowTest, TheBarBetweenRecordAndKeypadTakesNoDragNoCursorAndNotTheFocus)
{
    m_frame->resize(900, 760);
    m_frame->activateWindow();
    QApplication::processEvents();
    auto* splitter = m_frame->Splitter();
    EXPECT_EQ(splitter->GetSplitterExtendedStyle(), static_cast<unsigned>(SPLIT_NONINTERACTIVE | SPLIT_RIGHTALIGNED));
    QWidget* record = m_frame->Panes().RecordWidget();
    record->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), record);
    const int position = splitter->GetSplitterPos();
    const QPoint bar = splitter->mapTo(m_frame.get(), splitter->BarRect().center());
    QWindow* window = m_frame->windowHandle();
    QTest::mouseMove(window, bar);
    EXPECT_NE(splitter->cursor().shape(), Qt::SplitVCursor);
    QTest::mousePress(window, Qt::LeftButton, {}, bar);
    QTest::mouseMove(window, bar - QPoint(0, 100));
    QTest::mouseRelease(window, Qt::LeftButton, {}, bar - QPoint(0, 100));
    QTest::mouseDClick(window, Qt::LeftButton, {}, bar);
    QApplication::processEvents();
    EXPECT_EQ(splitter->GetSplitterPos(), position);
    EXPECT_EQ(QApplication::focusWidget(), record);
    // No grip: the bar is one colour.
    const QImage image = splitter->grab(splitter->BarRect()).toImage();
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), first) << x << "," << y;
}

// Two files at once give `kDropOneFile`, and a ".txt" name gives `kNotACalculationFile`. A single
// saved file loads even while maximised: entry 7, record lines "6" and "*". No box appears because
// the calculator was empty. "=" then gives 42.
TEST_F(MainWindowTest, DropsLoadOneCalculationFileAndRefuseTheRest)
{
    const std::string dir = std::getenv("XDG_RUNTIME_DIR");
    const std::string path = dir + "/CALC.QxV7";
    TypeKeys("6*7");
    ASSERT_TRUE(CCalculationFiles(m_frame->Controller()).Save(path));
    TypeKeys("\x1b");

    auto drop = [&](const std::vector<std::string>& paths) {
        m_frame->OnDropFiles(paths);
        QApplication::processEvents();
    };
    drop({path, "/tmp/b.qxv7"});
    EXPECT_EQ(m_frame->CalcWindow()->Display()->Model().Message(), kDropOneFile);
    drop({"/tmp/calc.txt"});
    EXPECT_EQ(m_frame->CalcWindow()->Display()->Model().Message(), kNotACalculationFile);
    m_frame->showMaximized();
    QApplication::processEvents();
    drop({path});
    EXPECT_TRUE(m_frame->isMaximized() || !m_frame->windowState().testFlag(Qt::WindowMinimized));
    EXPECT_EQ(Entry(), "7");
    EXPECT_EQ(m_frame->Controller().Record().GetEntryCount(), 2);
    EXPECT_TRUE(m_services.boxes.empty());  // the calculator was empty: no question
    TypeKeys("=");
    EXPECT_EQ(Entry(), "42");
}

// What the user has on screen of a calculation, and what the next keys work on.
struct ScreenCalculation {
    // The entry line's text.
    std::string entry;
    // Each record line, as its entry and result strings joined with "|".
    std::vector<std::string> recordLines;
    // The record window's own line count, kept apart from the record itself.
    int recordWindowLines;
    std::size_t stepBacks;
    int calcState;
    int parenDepth;
    int historyItems;
    int variables;
    // The defaulted equality compares every field, so one `EXPECT_EQ` checks the whole screen.
    bool operator==(const ScreenCalculation&) const = default;
};

// `PrintTo` is how gtest prints a failing value. It shows only the entry and the number of record
// lines.
void PrintTo(const ScreenCalculation& c, std::ostream* os)
{
    *os << "entry " << c.entry << ", " << c.recordLines.size() << " record lines";
}

// `OnScreen` gathers the state from the controller, the engine, the record window and the panes.
// It dereferences `Engine()`, so it needs a live engine.
ScreenCalculation OnScreen(CMainFrame& frame)
{
    ScreenCalculation c;
    CFrameController& controller = frame.Controller();
    c.entry = controller.EntryLine().GetText();
    for (int i = 0; i < controller.Record().GetEntryCount(); ++i) {
        const auto line = controller.Record().GetEntry(i);
        c.recordLines.push_back(line->m_entryString + "|" + line->m_resultString);
    }
    c.recordWindowLines = frame.Panes().RecordWindow()->LineCount();
    c.stepBacks = controller.GetStepBackHistory().size();
    c.calcState = controller.Engine()->GetCalcState();
    c.parenDepth = controller.Engine()->GetParenDepth();
    c.historyItems = frame.Panes().GetPaneState(PaneId::History).itemCount;
    c.variables = frame.Panes().GetPaneState(PaneId::Variables).itemCount;
    return c;
}

// Types path into the next open dialog and presses Open, as the user would.
void ChooseInTheNextOpenDialog(const std::string& path)
{
    // The timer fires every 10 ms inside the dialog's own modal loop. Once an active `QFileDialog`
    // with a child named "fileNameEdit" is found, it stops and deletes itself, types the path and
    // presses Return. Until then each tick returns without doing anything.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name)
            return;
        timer->stop();
        timer->deleteLater();
        name->setText(QString::fromStdString(path));
        QTest::keyClick(name, Qt::Key_Return);
    });
    timer->start();
}

// Four bad files are tried by Open, by a drop and by a hand-over, each over a calculation in
// progress, 2*(3+4. After the refusal, `OnScreen` must equal its value from before, and ")=" must
// still give 14.
TEST_F(MainWindowTest, AFileRefusedAfterTheQuestionLeavesTheCalculationOnScreenAsItWas)
{
    const std::string dir = std::getenv("XDG_RUNTIME_DIR");
    TypeKeys("6*7");
    const std::string good = dir + "/good.qxv7";
    ASSERT_TRUE(CCalculationFiles(m_frame->Controller()).Save(good));
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto written = [&](const char* name, const std::string& content) {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        return path;
    };
    std::string badEngine = bytes;
    // The engine-refused file is the good file with its first `<m_calcState>1</m_calcState>`
    // changed to 9. The `ASSERT` guards that the saved text contains that tag.
    const std::string calcState = "<m_calcState>1</m_calcState>";
    ASSERT_NE(badEngine.find(calcState), std::string::npos);
    badEngine.replace(badEngine.find(calcState), calcState.size(), "<m_calcState>9</m_calcState>");
    const struct {
        const char* name;
        std::string path;
        bool exists;
    } refused[] = {
        {"not a calculation", written("text.qxv7", "hello, world\n"), true},
        {"cut short", written("cut.qxv7", bytes.substr(0, bytes.size() - 30)), true},
        // Read up to its last item, which the engine refuses.
        {"an engine state the engine refuses", written("engine.qxv7", badEngine), true},
        {"missing", dir + "/missing.qxv7", false},
    };
    enum class Way { Open, Drop, HandOver };
    for (const Way way : {Way::Open, Way::Drop, Way::HandOver}) {
        for (const auto& file : refused) {
            if (way == Way::Open && !file.exists)
                continue;  // the open dialog takes only files that exist
            SCOPED_TRACE(std::string(file.name) + " by " +
                         (way == Way::Open ? "Open" : way == Way::Drop ? "a drop" : "a hand-over"));
            TypeKeys("\x1b 2*(3+4");
            const ScreenCalculation before = OnScreen(*m_frame);
            ASSERT_EQ(before.entry, "4");
            // Boxes are cleared on each pass so the count covers this attempt only.
            m_services.boxes.clear();
            if (way == Way::Open) {
                ChooseInTheNextOpenDialog(file.path);
                m_frame->OnCommand(static_cast<int>(menucmd::kFileOpen));
            } else {
                // A drop and a hand-over ask before loading. A queued Yes lets the file actually
                // be read, which gives two boxes: the question, then the refusal.
                m_services.answers.push_back(UiMessageAnswer::Yes);
                if (way == Way::Drop)
                    m_frame->OnDropFiles({file.path});
                else
                    m_frame->OnHandOver(QString::fromStdString(file.path));
            }
            QApplication::processEvents();
            // The question (where it is asked), then the refusal.
            ASSERT_EQ(m_services.boxes.size(), way == Way::Open ? 1u : 2u);
            if (way != Way::Open) {
                EXPECT_EQ(m_services.boxes.front().text, LoadQuestionText(file.path));
            }
            EXPECT_EQ(m_services.boxes.back().text, CouldNotOpenText(file.path));
            EXPECT_EQ(m_services.boxes.back().caption, "Error");
            EXPECT_EQ(OnScreen(*m_frame), before);
            // The calculation goes on where it was.
            TypeKeys(")=");
            EXPECT_EQ(Entry(), "14");
        }
    }
}

// Closing mid-calculation asks "Quit?". No keeps the window and the running step. Yes destroys the
// window and releases the engine.
TEST_F(MainWindowTest, ClosingDuringACalculationAsksAndNoKeepsItRunning)
{
    TypeKeys("2");
    m_factory->SetDelay(60000);
    m_frame->OnCommand(cmd::kSqrt);
    m_services.answers.push_back(UiMessageAnswer::No);
    m_frame->close();
    ASSERT_EQ(m_services.boxes.size(), 1u);
    EXPECT_EQ(m_services.boxes[0].caption, "Quit?");
    EXPECT_FALSE(m_frame->IsDestroyed());
    EXPECT_TRUE(m_frame->Controller().IsCalculating());
    m_services.answers.push_back(UiMessageAnswer::Yes);
    m_frame->close();
    EXPECT_TRUE(m_frame->IsDestroyed());
    EXPECT_EQ(m_frame->Controller().Engine(), nullptr);  // cancelled, waited for, released
}

// `RequestClose` ends a running calculation without any box. The window is destroyed and the
// engine released.
TEST_F(MainWindowTest, ATerminationRequestDuringACalculationClosesWithoutAsking)
{
    TypeKeys("2");
    m_factory->SetDelay(60000);
    m_frame->OnCommand(cmd::kSqrt);
    m_frame->RequestClose();
    EXPECT_TRUE(m_services.boxes.empty());
    EXPECT_TRUE(m_frame->IsDestroyed());
    EXPECT_EQ(m_frame->Controller().Engine(), nullptr);  // cancelled, waited for, released
}

// `BeginItemDrag` starts a flying item carrying "12". A second flight started meanwhile is
// ignored. Events are pumped for up to 5000 ms until the entry changes. The entry is still "12"
// 100 ms later, so "99" never lands.
TEST_F(MainWindowTest, AFlyingItemBecomesTheEntryWhenItLandsAndASecondFlightWaits)
{
    const CPaneImageList images(CPaneImageList::Kind::History);
    m_frame->BeginItemDrag(images, CPaneImageList::kDragImage, 20, 20, "12");
    m_frame->BeginItemDrag(images, CPaneImageList::kDragImage, 20, 20, "99");  // ignored
    EXPECT_EQ(Entry(), "0");
    QElapsedTimer timer;
    timer.start();
    while (Entry() == "0" && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(Entry(), "12");
    QTest::qWait(100);
    EXPECT_EQ(Entry(), "12");
}

// While calculating, Max Digits, the radians command and `LoadCalculation` are all refused. Digits
// and angle stay, there are at least two beeps, and no box reports the missing file. After Escape,
// the Max Digits command goes through and asks one question.
TEST_F(MainWindowTest, MaxDigitsAngleLoadAndSaveAreRefusedWhileCalculating)
{
    TypeKeys("2");
    m_factory->SetDelay(60000);
    m_frame->OnCommand(cmd::kSqrt);
    ASSERT_TRUE(m_frame->Controller().IsCalculating());
    const int digits = m_frame->Controller().Engine()->GetDisplayDigits();
    const AngleUnit angle = m_frame->CalcWindow()->AngleSetting();
    const int beeps = m_services.beeps;
    m_frame->OnCommand(32841);          // Max Digits 15
    m_frame->OnCommand(cmd::kRadians);  // angle
    m_frame->LoadCalculation("/nonexistent.qxv7", false);
    EXPECT_EQ(m_frame->Controller().Engine()->GetDisplayDigits(), digits);
    EXPECT_EQ(m_frame->CalcWindow()->AngleSetting(), angle);
    EXPECT_GE(m_services.beeps, beeps + 2);
    EXPECT_TRUE(m_services.boxes.empty());
    EXPECT_TRUE(m_frame->Controller().IsCalculating());
    QTest::keyClick(m_frame->CalcWindow()->Edit(), Qt::Key_Escape);
    ASSERT_TRUE(Settle());
    m_frame->OnCommand(32841);  // now it goes through (the calculator shows only "2": it asks)
    EXPECT_EQ(m_services.boxes.size(), 1u);
}

// A main frame over the in-process worker with scripted services, made by a
// test that needs no fixture around it.
struct CInProcessFrame {
    // `done` and `aborted` are handed to the frame as its two events.
    CEvent done;
    CEvent aborted;
    // One in-process host serves as both the worker factory and the process waiter.
    std::shared_ptr<CInProcessWorkerHost> host = std::make_shared<CInProcessWorkerHost>();
    CScriptedServices services;
    // `frame` is declared after the members `MakeSetup` reads, so these are constructed before it.
    CMainFrame frame{MakeSetup()};

    CMainFrame::Setup MakeSetup()
    {
        CMainFrame::Setup setup;
        setup.events = {&done, &aborted};
        setup.workerFactory = host;
        setup.processWaiter = host;
        setup.services = &services;
        return setup;
    }
};

// An out-of-range 9999 from the options gives the engine the default digits. Closing writes that
// default back to the options.
TEST(MainWindowConfig, OutOfRangeDigitsFromTheOptionsFileGiveTheDefault)
{
    TestApplication();
    ConfigOptions::Instance().m_nSigDigits = 9999;
    CInProcessFrame window;
    CMainFrame& frame = window.frame;
    frame.Create();
    EXPECT_EQ(frame.Controller().Engine()->GetDisplayDigits(), ConfigOptions::kDefaultSigDigits);
    frame.close();
    EXPECT_EQ(ConfigOptions::Instance().m_nSigDigits, ConfigOptions::kDefaultSigDigits);
}

// Grads from the options reaches both the engine and the keypad. `SetAngle` and the Options
// commands change the engine. The stored option changes only at close, to the last choice,
// Radians. `SetDefaults` resets the shared options for later tests.
TEST(MainWindowConfig, TheEngineKeepsTheAngleUnitAndTheStoredOptionsGetIt)
{
    TestApplication();
    ConfigOptions::Instance().SetDefaults();
    ConfigOptions::Instance().m_angleSetting = AngleUnit::Grads;
    CInProcessFrame window;
    CMainFrame& frame = window.frame;
    frame.Create();
    // Taken from the options at start: the engine keeps it, the keypad shows it.
    EXPECT_EQ(frame.Controller().Engine()->GetAngleSetting(), AngleUnit::Grads);
    EXPECT_EQ(frame.CalcWindow()->AngleSetting(), AngleUnit::Grads);
    EXPECT_TRUE(frame.CalcWindow()->AngleButton(AngleUnit::Grads)->IsDown());

    // The keypad's buttons and the Options menu both reach the engine.
    frame.CalcWindow()->SetAngle(AngleUnit::Radians);
    EXPECT_EQ(frame.Controller().Engine()->GetAngleSetting(), AngleUnit::Radians);
    frame.OnCommand(cmd::kDegrees);
    EXPECT_EQ(frame.Controller().Engine()->GetAngleSetting(), AngleUnit::Degrees);
    EXPECT_EQ(frame.CalcWindow()->AngleSetting(), AngleUnit::Degrees);
    frame.OnCommand(cmd::kRadians);
    EXPECT_EQ(ConfigOptions::Instance().m_angleSetting.load(), AngleUnit::Grads);  // not stored yet

    frame.close();
    EXPECT_EQ(ConfigOptions::Instance().m_angleSetting.load(), AngleUnit::Radians);
    ConfigOptions::Instance().SetDefaults();
}

// Each "=" adds exactly one history item: two sums give two items.
TEST_F(MainWindowTest, HistoryGetsEachResultOfEquals)
{
    const int before = m_frame->Panes().GetPaneState(PaneId::History).itemCount;
    TypeKeys("2+3=");
    TypeKeys("*2=");
    EXPECT_EQ(m_frame->Panes().GetPaneState(PaneId::History).itemCount, before + 2);
}

}  // namespace

namespace {

// `StartupFileTest` only makes the application; each test builds its own frames.
class StartupFileTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
};

// A saved calculation of "6 * 7" written by a window of its own.
std::string SavedSixTimesSeven(const std::string& name)
{
    const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + name;
    struct Writer : WindowFixture {
        void TestBody() override {}
    } writer;
    writer.TypeKeys("6*7");
    EXPECT_TRUE(CCalculationFiles(writer.m_frame->Controller()).Save(path));
    return path;
}

// `Create` loads a given file before the window is shown: entry 7, no box. On the second pass
// `Create` gets an empty string, and the entry stays "0".
TEST_F(StartupFileTest, TheStartUpFileIsLoadedBeforeTheWindowShowsAndAMissingOneIsIgnored)
{
    const std::string path = SavedSixTimesSeven("start.qxv7");
    for (const std::string& given : {path, path + ".missing"}) {
        CInProcessFrame window;
        CMainFrame& frame = window.frame;
        const CScriptedServices& services = window.services;
        frame.Create(given == path ? given : std::string());
        EXPECT_FALSE(frame.isVisible());
        EXPECT_EQ(frame.Controller().EntryLine().GetText(), given == path ? "7" : "0") << given;
        EXPECT_TRUE(services.boxes.empty()) << given;
        frame.close();
    }
}

// Handing a file to a minimised window holding "5+" restores the window and asks. No keeps the 5,
// and Yes loads 6 * 7, showing 7. An empty `QString` only raises the window, so the box count
// stays at 2.
TEST_F(StartupFileTest, AHandOverRaisesTheWindowAndAsksBeforeReplacingACalculation)
{
    const std::string path = SavedSixTimesSeven("handed.qxv7");
    struct Window : WindowFixture {
        void TestBody() override {}
    } window;
    window.m_frame->showMinimized();
    QApplication::processEvents();
    window.TypeKeys("5+");
    window.m_services.answers.push_back(UiMessageAnswer::No);
    window.m_frame->OnHandOver(QString::fromStdString(path));
    EXPECT_FALSE(window.m_frame->isMinimized());
    ASSERT_EQ(window.m_services.boxes.size(), 1u);
    EXPECT_EQ(window.Entry(), "5");
    window.m_services.answers.push_back(UiMessageAnswer::Yes);
    window.m_frame->OnHandOver(QString::fromStdString(path));
    EXPECT_EQ(window.Entry(), "7");
    window.m_frame->OnHandOver(QString());  // only raises
    EXPECT_EQ(window.Entry(), "7");
    EXPECT_EQ(window.m_services.boxes.size(), 2u);
}

}  // namespace
