/*
 * Builds the main window and routes every command into one place. The constructor creates the
 * keypad and splitter, the entry-line and display adapters over the keypad's widgets, the
 * controller, the panes, the menus with their hosts, the watcher of the calculation events, the
 * idle hook and an application-wide key filter. Create then sets the colors, starts the engine and
 * restores the layout. Menu items, keypad buttons and keys all reach OnCommand, which offers each
 * id to the menus, the file and focus commands, the pane docks and the panes before the controller
 * gets it.
 */
#include "shell/frame/MainFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QToolBar>

#include "docking/DockingWindow.h"
#include "docking/state/DockWndState.h"
#include "docking/state/WindowState.h"
#include "docking/SplitterWindow.h"
#include "engine/InnerCalc.h"
#include "keypad/CalcDisplayWindow.h"
#include "keypad/CalcEdit.h"
#include "keypad/CalcWindow.h"
#include "panes/PaneImageList.h"
#include "resources/CommandIds.h"
#include "settings/ColorScheme.h"
#include "settings/ConfigOptions.h"
#include "settings/WindowSettings.h"
#include "shell/frame/CalcEventWatcher.h"
#include "shell/frame/FlyingItem.h"
#include "shell/frame/FrameController.h"
#include "shell/frame/FrameMenuHosts.h"
#include "shell/frame/IdleHook.h"
#include "shell/frame/KeyTable.h"
#include "shell/frame/MainWindowBands.h"
#include "shell/frame/ModelViews.h"
#include "shell/frame/PaneDocks.h"
#include "shell/frame/PaneHost.h"
#include "shell/frame/SavedCalculation.h"
#include "shell/frame/WidgetViews.h"
#include "shell/menus/FrameMenus.h"
#include "shell/menus/QtUiServices.h"
#include "shell/menus/StatusBar.h"
#include "shell/menus/UiServicesPrompts.h"

namespace {

// Used only to place the splitter bar in CreatePanes; OnKeypadPlaced replaces it with the height
// the keypad reports.
constexpr int kInitialKeypadHeight = 395;
// How long a key that starts a step waits for its result before the window
// goes on showing the busy state (the step through the worker program takes
// well under a millisecond).
constexpr auto kQuickStepWait = std::chrono::milliseconds(3);

// A saved digit count out of range becomes the default, so the engine is never created with it.
int CheckedSigDigits(int digits)
{
    return ConfigOptions::IsSigDigitsInRange(digits) ? digits : ConfigOptions::kDefaultSigDigits;
}

}  // namespace

// ------------------------------------------------------------------ creation

CMainFrame::CMainFrame(Setup setup, QWidget* parent) : CDockingFrame(parent), m_setup(std::move(setup))
{
    setWindowTitle(QString::fromUtf8(kTitle));
    SetMinimumTrackSize(QSize(kMinimumWidth, kMinimumHeight));
    resize(960, 720);
    setAcceptDrops(true);
    OnCreate(0);  // the docking frame's packages, before any pane is docked

    // Services from the setup are used but not owned; otherwise the frame makes its own, and
    // m_services points at whichever is in use.
    if (m_setup.services) {
        m_services = m_setup.services;
    } else {
        m_ownServices = std::make_unique<CQtUiServices>(this);
        m_services = m_ownServices.get();
    }
    m_prompts = std::make_unique<CUiServicesPrompts>(*m_services);

    // The client comes first: the entry-line and display adapters wrap the keypad window's
    // widgets, and the controller is built on those adapters.
    CreateClient();
    CCalcEdit* edit = m_calcWindow->Edit();
    m_entryLine = std::make_unique<CModelEntryLine>(edit->EditableModel(), [edit] { edit->Refresh(); });
    m_display = std::make_unique<CWindowDisplayPanel>(*m_calcWindow->Display());
    m_controller = std::make_unique<CFrameController>(
        CFrameController::Views{m_entryLine.get(), m_display.get(), m_services, this}, m_setup.events);
    m_files = std::make_unique<CCalculationFiles>(*m_controller);
    // The panes need the controller's record, and the menu hosts below need the panes.
    CreatePanes();

    m_menuState = std::make_unique<CFrameMenuState>(*m_controller, m_calcWindow, *m_panes);
    m_optionsHost = std::make_unique<CFrameOptionsHost>(*m_controller, m_calcWindow, *m_panes, this);
    m_clipboardHost = std::make_unique<CControllerClipboardHost>(*m_controller);
    CFrameMenusHosts hosts;
    hosts.state = m_menuState.get();
    hosts.options = m_optionsHost.get();
    hosts.clipboard = m_clipboardHost.get();
    hosts.prompts = m_prompts.get();
    m_menus = new CFrameMenus(*this, hosts);
    connect(m_menus, &CFrameMenus::commandTriggered, this, [this](unsigned id) { OnCommand(static_cast<int>(id)); });

    // Without both events there is no watcher: no outcome is ever taken and OnCommand skips its
    // quick wait.
    if (m_setup.events[0] && m_setup.events[1]) {
        m_eventWatcher = new CCalcEventWatcher(*m_setup.events[0], *m_setup.events[1], this);
        connect(m_eventWatcher, &CCalcEventWatcher::calcDone, this, [this] {
            m_controller->OnResultEvent();
            OnStepEnded();
        });
        connect(m_eventWatcher, &CCalcEventWatcher::calcAborted, this, [this] {
            m_controller->OnAbortEvent();
            OnStepEnded();
        });
    }
    m_idleHook = new CIdleHook([this] { OnIdle(); }, this);
    m_flyingItem = new CFlyingItem(this);
    // Installed on the application, so HandleKey sees key presses aimed at any widget and has to
    // check that the widget belongs to this window.
    qApp->installEventFilter(this);
    // Last, since the window state reads the pane docks and the menus' bars.
    BuildWindowState();
}

void CMainFrame::BuildWindowState()
{
    using namespace sstate;
    m_windowState = std::make_unique<CWindowStateMgr>(this, m_setup.windowStatePath);
    m_windowState->Add(m_paneDocks->MakeLayoutState());  // -1
    m_windowState->Add(std::make_shared<CRebarStateAdapter>(
        std::make_shared<CMainWindowBands>(m_menus->MenuBar(), m_menus->ToolBar()), 0));  // -2
    m_windowState->Add(std::make_shared<CToggleWindowAdapter>(m_menus->StatusBar()));    // -3
}

CMainFrame::~CMainFrame()
{
    // The filter is removed only while the application object still exists.
    if (qApp)
        qApp->removeEventFilter(this);
    if (!m_destroyed)
        OnDestroy();
}

CTabbedAutoHideDockingWindow* CMainFrame::PaneWindow(PaneId pane) const { return m_paneDocks->Window(pane); }

void CMainFrame::CreateClient()
{
    auto* splitter = new TG3_SplitterWindowT<false>(this);
    // The keypad keeps its height, and the bar does not move.
    splitter->SetSplitterExtendedStyle(SPLIT_NONINTERACTIVE | SPLIT_RIGHTALIGNED);
    m_splitter = splitter;
    m_calcWindow = new CCalcWindow(this, splitter);
    connect(m_calcWindow, &CCalcWindow::command, this, [this](int id) { OnCommand(id); });
    connect(m_calcWindow, &CCalcWindow::keypadPlaced, this, &CMainFrame::OnKeypadPlaced);
    SetClientWindow(splitter);
}

void CMainFrame::CreatePanes()
{
    m_panes = std::make_unique<CPaneHost>(&m_controller->Record(), CPaneHost::Owners{this, this, this}, this);
    // The record widget takes the first pane and the keypad the second.
    m_splitter->SetSplitterPanes(m_panes->RecordWidget(), m_calcWindow);
    // Clamped at 0: a 300-pixel splitter gives 0 rather than 300 - 395.
    m_splitter->SetSplitterPos(std::max(0, m_splitter->height() - kInitialKeypadHeight));
    m_paneDocks = std::make_unique<CPaneDocks>(*this, *m_panes);
    // The record reports its changes to the panes from here on.
    m_controller->Record().SetListener(m_panes->RecordListener());
}

void CMainFrame::Create(const std::string& startupPath)
{
    ConfigOptions& config = ConfigOptions::Instance();
    // An unknown scheme name keeps the current scheme; panes and display are repainted either way.
    if (const auto scheme = FindColorScheme(config.m_colorScheme))
        SetCurrentColorScheme(*scheme);
    m_panes->ApplyColorScheme();
    m_calcWindow->Display()->ApplyColorScheme();

    CInnerCalc::Services services;
    services.workerFactory = m_setup.workerFactory;
    services.processWaiter = m_setup.processWaiter;
    // CreateEngine raises EngineInitError when the engine cannot work, and then nothing below
    // runs.
    m_controller->CreateEngine(std::move(services), CheckedSigDigits(config.m_nSigDigits));
    // From here on the engine keeps the digits and the angle unit.
    m_controller->Engine()->SetAngleSetting(config.m_angleSetting);
    // The keypad shows the angle read back from the engine, not the configured one.
    m_calcWindow->ShowAngleSetting(m_controller->Engine()->GetAngleSetting());

    m_panes->LoadFromConfig();
    // The layout and placement of the last run, then the panes' shared box.
    m_windowState->RestoreWindowState();
    UpdateLayout(false);
    m_paneDocks->PlaceFromSettings(WindowSettings::Instance());
    m_menus->SyncViewChecks();
    // A startup calculation is loaded only once the engine and layout exist.
    if (!startupPath.empty())
        LoadCalculation(startupPath, true);
    // The first idle pass then brings menus and keypad states up to date.
    m_idleHook->MarkDirty();
}

void CMainFrame::OnKeypadPlaced(int /*width*/, int height)
{
    // The keypad keeps its full height: with a 700-pixel splitter, a 400-pixel keypad and a
    // 5-pixel bar the bar goes to 295.
    m_splitter->SetSecondPaneMinimum(height);
    m_splitter->SetSplitterPos(m_splitter->height() - height - m_splitter->BarWidth());
}

// ------------------------------------------------------------------ commands

void CMainFrame::OnCommand(int id)
{
    if (m_destroyed)
        return;
    const auto uid = static_cast<unsigned>(id);
    // The menus take their own commands first.
    if (m_menus && m_menus->OnCommand(uid))
        return;
    switch (uid) {
    case menucmd::kFileOpen: OnFileOpen(); return;
    case menucmd::kFileSave: OnFileSave(); return;
    case menucmd::kFocusRecord: m_panes->RecordWidget()->setFocus(); return;
    case cmd::kFreeFormEntry: OnFreeFormEntry(); return;
    default: break;
    }
    // Commands that show a pane or act on a pane's list never reach the controller.
    if (m_paneDocks->ExecuteShowCommand(uid) || m_panes->ExecuteCommand(uid))
        return;
    // Taken before the dispatch, so only a step this command started gets the short wait.
    const bool wasBusy = m_controller->IsBusy();
    m_controller->DispatchCalcCommand(id);
    // Most steps end within a millisecond: their result is taken before the
    // loop paints the busy state, so the window takes the next key sooner
    // and paints once.
    if (!wasBusy && m_controller->IsCalculating() && m_eventWatcher)
        m_eventWatcher->TakeWithin(kQuickStepWait);
}

void CMainFrame::OnAcceleratorCommand(int id)
{
    if (m_calcWindow)
        m_calcWindow->PostFlashButton(id);
    OnCommand(id);
}

void CMainFrame::OnFreeFormEntry()
{
    // Free-form entry is offered only when the entry can be edited; the dialog starts from the
    // current entry text and the engine's digits.
    if (!m_controller->CanEditEntry()) {
        m_services->Beep();
        return;
    }
    const auto text = m_panes->RunFreeFormDialog(m_controller->EntryLine().GetText(),
                                                 m_controller->EngineDigits(), this);
    // A cancelled dialog gives nothing; a text the entry line cannot hold leaves the entry as it
    // was.
    if (text)
        m_controller->RestoreNumberEntry(*text);
}

// ------------------------------------------------------------------ owners

void CMainFrame::AddAsNewEntry(const std::string& text) { m_controller->AddAsNewEntry(text); }

void CMainFrame::AddAsVariable(const std::string& text) { m_panes->AddVariable(text); }

void CMainFrame::StepBackTo(int count) { m_controller->StepBackTo(count); }

// These answer false while there is no controller.
bool CMainFrame::CanAcceptEntry() { return m_controller && m_controller->CanAcceptEntry(); }

bool CMainFrame::IsCalculating() { return m_controller && m_controller->IsCalculating(); }

bool CMainFrame::IsCancelPending() { return m_controller && m_controller->IsCancelPending(); }

void CMainFrame::OnAngleChosen(AngleUnit unit)
{
    // Without an engine the chosen angle is dropped.
    if (m_controller && m_controller->Engine())
        m_controller->Engine()->SetAngleSetting(unit);
}

void CMainFrame::AddToHistory(const std::string& text) { m_panes->AddToHistory(text); }

void CMainFrame::BeginItemDrag(const CPaneImageList& images, int imageIndex, int screenX, int screenY,
                               const std::string& text)
{
    // The target: 16 pixels left of the entry line's right edge, at its middle.
    CCalcEdit* edit = m_calcWindow->Edit();
    const QPoint target = edit->mapToGlobal(QPoint(edit->width() - 16, edit->height() / 2));
    // The dropped text goes through AddAsNewEntry, with its checks.
    m_flyingItem->Start(images.Pixmap(imageIndex), QPoint(screenX, screenY), target, text,
                        [this](const std::string& landed) { AddAsNewEntry(landed); });
}

bool CMainFrame::IsOverDropTarget(int screenX, int screenY)
{
    QWidget* target = QApplication::widgetAt(screenX, screenY);
    // Only the entry line, the keypad window or one of its direct children count; deeper widgets
    // do not.
    if (!target || !m_calcWindow)
        return false;
    return target == m_calcWindow->Edit() || target == m_calcWindow || target->parentWidget() == m_calcWindow;
}

// ------------------------------------------------------------------ idle

void CMainFrame::OnIdle()
{
    if (m_destroyed || !m_controller)
        return;
    // The open-parenthesis mark on the entry line is refreshed on each idle pass.
    m_controller->EntryLine().SetOpenParenShown(m_controller->IsParenJustOpened());
    if (m_menus) {
        const CIdleOutcome outcome = m_menus->OnIdle();
        m_calcWindow->EnableFreeFormButton(outcome.freeFormEnabled);
        m_calcWindow->EnableAngleButtons(outcome.angleButtonsEnabled);
    }
}

// ------------------------------------------------------------------ events

bool CMainFrame::HandleKey(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys for other top-level windows, or while a modal dialog is open, are left alone.
    if (!widget || widget->window() != this || QApplication::activeModalWidget())
        return false;
    // The calculator's keys come first wherever the focus is, lists included:
    // a list that took Enter would also pass it on to its parents (item views
    // ignore Enter after activating), so one press would both put the item in
    // and press "=".
    auto* key = static_cast<QKeyEvent*>(event);
    const int id = CalculatorCommandForKey(key->key(), key->modifiers(), key->text());
    // A key with no calculator command goes on to its widget.
    if (id == 0)
        return false;
    OnAcceleratorCommand(id);
    return true;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are checked; every other event goes to the docking frame's filter.
    if (event->type() == QEvent::KeyPress && HandleKey(watched, event))
        return true;
    return CDockingFrame::eventFilter(watched, event);
}
