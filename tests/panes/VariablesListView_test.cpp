/*
 * Widget tests for CVariablesListView, the Qt table that shows a CVariableList, and for the
 * CAddVarDlg it opens. The VariablesTest fixture builds a shown view over a ConfigOptions and a
 * WindowSettings, fake services and a fake parent that records drags and new entries. Load writes
 * the map and order into the config and then calls LoadFromConfig, so each test starts from config
 * state just as the program does. AnswerDialog installs a hook in the fake dialog runner that
 * records the dialog's state, types texts and clicks one button, while a null hook leaves the
 * dialog cancelled. Persistence is checked through StoreToSettings followed by Save and Load of
 * both settings files.
 */
#include "panes/VariablesListView.h"

#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "NumbersInView.h"
#include "PaintedText.h"
#include "PaneFakes.h"
#include "panes/AddVarDlg.h"
#include "panes/LimitedPlainTextEdit.h"
#include "settings/ConfigOptions.h"
#include "settings/WindowSettings.h"

namespace {

// This is the message expected whenever the typed name matches the existing X1 in any letter case;
// both the fixture tests and the dialog tests use it.
const std::string kExistsX1 =
    "Variable 'X1' already exists.  Press the change button below to change the value of X1 to the number "
    "you've entered above.";

class VariablesTest : public ::testing::Test {
protected:
    // Digit grouping is off, so values are shown as stored; tests that need grouping switch it on.
    void SetUp() override
    {
        settings.SetDefaults();
        config.m_digitGrouping = DigitGrouping::Off;
        view = MakeView();
    }

    std::unique_ptr<CVariablesListView> MakeView()
    {
        // Showing the view at 360x240 gives it a real viewport, so visual rects, context-menu hit
        // tests, painting and tool tips can be checked.
        auto made = std::make_unique<CVariablesListView>(fakes.Services(), config, settings);
        made->SetParentInterface(&parent);
        made->resize(360, 240);
        made->show();
        return made;
    }

    // The view does not take the containers directly; it reads them from the config in
    // LoadFromConfig.
    void Load(CVariableList::Map variables, CVariableList::Sequence order)
    {
        config.m_variables = std::move(variables);
        config.m_varSequence = std::move(order);
        view->LoadFromConfig();
    }

    // The next dialog gets these texts typed in and ends with button.
    void AnswerDialog(std::string name, std::string value, QPushButton* (CAddVarDlg::*button)() const)
    {
        // The name and value are captured by copy so they outlive this call. seenName and
        // seenValue hold the texts the dialog opened with, while seenMessage, seenOk and
        // seenChange are read after the new texts are typed. Returning result() after the click
        // reports whatever that button set.
        fakes.dialogs.onRun = [=, this](QDialog& dialog) {
            auto& add = dynamic_cast<CAddVarDlg&>(dialog);
            seenName = add.NameEdit()->text().toStdString();
            seenValue = add.ValueEdit()->Text().toStdString();
            add.NameEdit()->setText(QString::fromStdString(name));
            add.ValueEdit()->SetText(QString::fromStdString(value));
            seenMessage = add.MessageBox()->toPlainText().toStdString();
            seenOk = add.OkButton()->isEnabled();
            seenChange = add.ChangeButton()->isEnabled();
            (add.*button)()->click();
            return dialog.result();
        };
    }

    // This reads the model's display text, so digit grouping shows up here.
    QString Shown(int row, int column) { return view->model()->index(row, column).data().toString(); }
    // The order is copied into a vector so tests can compare it with vector literals.
    std::vector<std::string> Names() const
    {
        const auto& order = view->Variables().Order();
        return {order.begin(), order.end()};
    }

    ConfigOptions config;
    WindowSettings settings;
    FakeServices fakes;
    FakeVariablesParent parent;
    std::unique_ptr<CVariablesListView> view;
    // These hold what the last AnswerDialog hook saw; they are only meaningful after a dialog has
    // run.
    std::string seenName, seenValue, seenMessage;
    bool seenOk = false, seenChange = false;
};

TEST_F(VariablesTest, LoadsSelectsAndTakesWidths)
{
    // Column widths come from the window settings at load time. The order comes from the sequence
    // (B before A), not from the map, and the first row is selected.
    settings.m_nVariablesVarNameColWidth = 60;
    settings.m_nVariablesValueColWidth = 210;
    Load({{"A", "1"}, {"B", "2"}}, {"B", "A"});
    EXPECT_EQ(view->columnWidth(0), 60);
    EXPECT_EQ(view->columnWidth(1), 210);
    EXPECT_EQ(view->SelectedRow(), 0);
    EXPECT_EQ(Shown(0, 0), "B");
    EXPECT_EQ(Shown(0, 1), "2");
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), "Value");
}

// Containers that disagree in the settings are repaired, never emptied.
TEST_F(VariablesTest, DisagreeingSettingsAreRepaired)
{
    // GHOST is dropped, and A and B, which the sequence does not name, are appended sorted.
    // StoreToSettings then writes the repaired order and all three values back into the config.
    Load({{"A", "1"}, {"B", "2"}, {"C", "3"}}, {"C", "GHOST"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "A", "B"}));
    view->StoreToSettings();
    EXPECT_EQ(config.m_varSequence, (std::deque<std::string>{"C", "A", "B"}));
    EXPECT_EQ(config.m_variables.size(), 3u);
}

TEST_F(VariablesTest, AddOffersTheSmallestFreeNameAndStoresItUpperCasedInOrder)
{
    Load({{"X0", "1"}, {"X2", "2"}}, {"X0", "X2"});
    // Tracing it: the gap X1 is offered, and the argument 99 fills the value. "  rate  " is
    // trimmed and upper-cased to RATE and " 12.5 \n" is trimmed to 12.5. RATE sorts before X0, so
    // it lands at row 0 and is selected.
    AnswerDialog("  rate  ", " 12.5 \n", &CAddVarDlg::OkButton);
    view->AddVariable("99");
    EXPECT_EQ(seenName, "X1");
    EXPECT_EQ(seenValue, "99");
    EXPECT_TRUE(seenOk);
    EXPECT_EQ(Names(), (std::vector<std::string>{"RATE", "X0", "X2"}));
    EXPECT_EQ(view->Variables().ValueAt(0), "12.5");
    EXPECT_EQ(view->SelectedRow(), 0);

    AnswerDialog("b", "1", &CAddVarDlg::OkButton);
    // The Add New command opens the same dialog with an empty value, unlike AddVariable, which
    // takes a value.
    view->ExecuteCommand(kVariablesAddNew);
    EXPECT_EQ(seenValue, "");
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "RATE", "X0", "X2"}));

    // With no hook the dialog is not accepted, so the list keeps its four lines.
    fakes.dialogs.onRun = nullptr;   // cancelled: nothing changes
    view->AddVariable("5");
    EXPECT_EQ(view->ItemCount(), 4);
}

// "x1" is looked up as X1: the dialog offers Change, and nothing is replaced
// without the user choosing it.
TEST_F(VariablesTest, ANameDifferingOnlyInCaseOffersChange)
{
    // Because x1 matches X1, OK is off and Change is on; pressing Change replaces the value in the
    // existing line instead of adding one.
    Load({{"X1", "5"}}, {"X1"});
    AnswerDialog("x1", "7", &CAddVarDlg::ChangeButton);
    view->AddVariable("");
    EXPECT_EQ(seenMessage, kExistsX1);
    EXPECT_FALSE(seenOk);
    EXPECT_TRUE(seenChange);
    EXPECT_EQ(view->ItemCount(), 1);
    EXPECT_EQ(view->Variables().ValueAt(0), "7");
}

TEST_F(VariablesTest, ModifyChangesTheValueOrAddsANewNameAtTheEnd)
{
    Load({{"B", "1"}, {"C", "2"}}, {"B", "C"});
    // Modify opens with the selected line's name and value. Change is on because that name exists,
    // and OK is off.
    view->SelectRow(1);
    AnswerDialog("C", "3.25", &CAddVarDlg::ChangeButton);
    view->ExecuteCommand(kVariablesModifyValue);
    EXPECT_EQ(seenName, "C");
    EXPECT_EQ(seenValue, "2");
    EXPECT_FALSE(seenOk);
    EXPECT_TRUE(seenChange);
    EXPECT_EQ(view->Variables().ValueAt(1), "3.25");

    // Typing an unknown name in Modify turns OK on; " a " is only trimmed and is then appended
    // after C.
    AnswerDialog(" a ", "9", &CAddVarDlg::OkButton);
    view->OnModifyValue();
    EXPECT_TRUE(seenOk);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "a"}));   // appended, not sorted or upper-cased
    EXPECT_EQ(view->Variables().ValueAt(1), "3.25");                 // the old one is kept
    // The selection stays on C rather than following the appended line.
    EXPECT_EQ(view->SelectedRow(), 1);
}

TEST_F(VariablesTest, DeleteAsksAndSelectsTheNextLine)
{
    Load({{"A", "1"}, {"B", "2"}, {"C", "3"}}, {"A", "B", "C"});
    view->SelectRow(2);
    // Answering No leaves all three lines. Exactly one question is asked, with the text
    // DeleteQuestion builds, the Confirm caption, Yes/No buttons and a question icon.
    fakes.messageBox.answer = MessageBoxAnswer::No;
    view->ExecuteCommand(kVariablesDelete);
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].text, "Are you sure you want to delete variable C?");
    EXPECT_EQ(fakes.messageBox.calls[0].caption, "Confirm");
    EXPECT_EQ(fakes.messageBox.calls[0].buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(fakes.messageBox.calls[0].icon, MessageBoxIcon::Question);
    EXPECT_EQ(view->ItemCount(), 3);

    fakes.messageBox.answer = MessageBoxAnswer::Yes;
    // Deleting C, the last row, selects the new last row (1). Deleting row 0 then keeps row 0
    // selected, which now holds B.
    view->OnDeleteVariable();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(view->SelectedRow(), 1);
    view->SelectRow(0);
    view->OnDeleteVariable();
    EXPECT_EQ(view->SelectedRow(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B"}));
}

TEST_F(VariablesTest, CopyEntryDragAndGrouping)
{
    // ODD is not a number, so grouping leaves it as is. Grouping changes only what is shown: the
    // clipboard and drags get the stored text. The change in the config shows without a reload.
    Load({{"BIG", "1234567.5"}, {"ODD", "1E5E6"}}, {"BIG", "ODD"});
    config.m_digitGrouping = DigitGrouping::AllWindows;
    EXPECT_EQ(Shown(0, 1), "1,234,567.5");
    EXPECT_EQ(Shown(1, 1), "1E5E6");
    view->SelectRow(0);
    view->ExecuteCommand(kVariablesCopyValue);
    EXPECT_EQ(fakes.clipboard.text, "1234567.5");
    // Each Add As New Entry starts its own drag through the parent, carrying the raw value and the
    // view's image list.
    view->ExecuteCommand(kVariablesAddAsNewEntry);
    view->ExecuteCommand(kVariablesAddAsNewEntry);
    ASSERT_EQ(parent.drags.size(), 2u);
    EXPECT_EQ(parent.drags[1].text, "1234567.5");
    EXPECT_EQ(parent.drags[0].text, "1234567.5");
    EXPECT_EQ(parent.drags[0].images, &view->Images());

    parent.overDropTarget = true;
    // A mouse drag that ends over a drop target adds the value of the dragged row (1), not the
    // selected row (0), as a new entry.
    view->FinishMouseDrag(1, QPoint(5, 5));
    EXPECT_EQ(parent.newEntries, (std::vector<std::string>{"1E5E6"}));

    view->SelectRow(1);
    view->ExecuteCommand(kVariablesCopyValue);
    EXPECT_EQ(fakes.clipboard.text, "1E5E6");

    view->selectionModel()->clearSelection();
    // The set count is reset so the test can prove that copying with nothing selected does not
    // touch the clipboard at all.
    fakes.clipboard.sets = 0;
    view->OnCopyValue();
    EXPECT_EQ(fakes.clipboard.sets, 0);

    // This point, three pixels above the viewport's bottom, is meant to fall below both rows, so
    // no line is hit: Modify is off and Add New stays on.
    const CMenuItems menu = view->ContextMenuAt(QPoint(10, view->viewport()->height() - 3));
    EXPECT_FALSE(FindMenuItem(menu, kVariablesModifyValue)->m_bEnabled);
    EXPECT_TRUE(FindMenuItem(menu, kVariablesAddNew)->m_bEnabled);
}

// Variables, their order and the widths survive a save and a load of both files.
TEST_F(VariablesTest, PersistThroughTheSettingsFiles)
{
    Load({{"B", "2"}, {"A", "1"}}, {"B", "A"});
    view->SelectRow(0);
    // Add upper-cases z9 to Z9, while Modify keeps "late" as typed and appends it; the column
    // widths set below are what StoreToSettings must write.
    AnswerDialog("z9", "-3E-7", &CAddVarDlg::OkButton);
    view->AddVariable("");
    AnswerDialog("late", "4", &CAddVarDlg::OkButton);
    view->OnModifyValue();
    view->setColumnWidth(0, 88);
    view->setColumnWidth(1, 240);
    view->StoreToSettings();

    // QTemporaryDir removes its files when it goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string configPath = dir.filePath("config.xml").toStdString();
    const std::string windowPath = dir.filePath("window.xml").toStdString();
    config.Save(configPath.c_str());
    settings.Save(windowPath.c_str());

    ConfigOptions loadedConfig;
    WindowSettings loadedSettings;
    loadedConfig.Load(configPath.c_str());
    loadedSettings.Load(windowPath.c_str());
    // A second view built only from the reloaded objects proves that the two files carry the
    // variables, their order and both widths.
    CVariablesListView again(fakes.Services(), loadedConfig, loadedSettings);
    again.LoadFromConfig();
    const auto& order = again.Variables().Order();
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.end()),
              (std::vector<std::string>{"A", "B", "Z9", "late"}));
    EXPECT_EQ(again.Variables().Variables().at("Z9"), "-3E-7");
    EXPECT_EQ(again.columnWidth(0), 88);
    EXPECT_EQ(again.columnWidth(1), 240);
}

TEST_F(VariablesTest, StoreToSettingsIsRepeatableAndDestructionWritesNothing)
{
    Load({{"A", "1"}}, {"A"});
    // Storing twice must not duplicate entries. Clearing the config and then destroying the view
    // shows the destructor writes nothing back.
    view->StoreToSettings();
    view->StoreToSettings();
    EXPECT_EQ(config.m_varSequence, (std::deque<std::string>{"A"}));
    config.m_variables.clear();
    config.m_varSequence.clear();
    view.reset();
    EXPECT_TRUE(config.m_variables.empty());
}

// The dialog itself: its messages and buttons follow every change.
TEST(AddVarDialog, MessagesFollowEveryChange)
{
    const std::map<std::string, std::string> variables = {{"X1", "5"}};
    // The dialog is built alone with the Add form and no value: OK and Change stay off until a
    // value is typed, and OK is the default button.
    CAddVarDlg dialog(nullptr, variables, VariableNameForm::Add, "");
    dialog.SetInitialName("X0");
    EXPECT_EQ(dialog.windowTitle(), "Add/Change Variable");
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_FALSE(dialog.ChangeButton()->isEnabled());
    EXPECT_TRUE(dialog.OkButton()->isDefault());

    dialog.ValueEdit()->SetText("12");
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(dialog.MessageBox()->toPlainText(), "");
    // A name starting with a digit gives the invalid-name message and turns OK off. "x1" gives the
    // exists message and turns Change on.
    dialog.NameEdit()->setText("9x");
    EXPECT_EQ(dialog.MessageBox()->toPlainText().toStdString(),
              "The variable name you've entered is NOT valid.  Please enter a valid variable name before "
              "proceeding.");
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    dialog.NameEdit()->setText("x1");
    EXPECT_EQ(dialog.MessageBox()->toPlainText().toStdString(), kExistsX1);
    EXPECT_TRUE(dialog.ChangeButton()->isEnabled());
    // With an existing name, an invalid number's message replaces the exists message and turns
    // Change off; an empty value clears the message.
    dialog.ValueEdit()->SetText("1.2.3");
    EXPECT_EQ(dialog.MessageBox()->toPlainText().toStdString(),
              "The text you have entered is NOT a valid number.  Please enter a valid number before proceeding.");
    EXPECT_FALSE(dialog.ChangeButton()->isEnabled());
    dialog.ValueEdit()->SetText("");
    EXPECT_EQ(dialog.MessageBox()->toPlainText(), "");

    // Return in the value edit presses OK when it is enabled.
    dialog.NameEdit()->setText("y");
    // Value() returns the padded " 4 " trimmed to 4, and Return in the value edit accepts through
    // OK.
    dialog.ValueEdit()->SetText("  4 ");
    QTest::keyClick(dialog.ValueEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name(), "y");
    EXPECT_EQ(dialog.Value(), "4");
}

TEST(AddVarDialog, OpensWithTheValueSelectedWhenBothTextsAreGiven)
{
    const std::map<std::string, std::string> variables;
    // Given an initial value, the dialog opens with the value edit focused and its text selected;
    // processEvents lets show() finish before focus is checked.
    CAddVarDlg dialog(nullptr, variables, VariableNameForm::Add, "3.5");
    dialog.SetInitialName("X0");
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.ValueEdit()->textCursor().selectedText(), "3.5");
    EXPECT_EQ(QApplication::focusWidget(), dialog.ValueEdit());
    // The value edit keeps at most 1000 of the 1500 characters set.
    dialog.ValueEdit()->SetText(QString(1500, '1'));
    EXPECT_EQ(dialog.ValueEdit()->Text().size(), 1000);
}

TEST_F(VariablesTest, ALongValueCutToItsColumnKeepsItsExponent)
{
    // In the 200-pixel value column, the long value must be painted cut with its start and its
    // exponent kept, and its tool tip gives the whole text; the short value in row 1 gets no tool
    // tip.
    const QString value = QStringLiteral("-6.0221407600000000000000000000000000000000E+23");
    Load({{"NA", value.toStdString()}, {"X0", "1"}}, {"NA", "X0"});
    ASSERT_EQ(view->columnWidth(1), 200);
    const QString painted = PaintedTexts(*view);
    EXPECT_TRUE(HoldsCutNumber(painted, "-6.022", "E+23")) << painted.toStdString();
    EXPECT_TRUE(painted.contains("NA"));
    const QPoint valuePoint = view->visualRect(view->model()->index(0, 1)).center();
    EXPECT_EQ(ToolTipAt(*view->viewport(), valuePoint), value.toStdString());
    EXPECT_EQ(ToolTipAt(*view->viewport(), view->visualRect(view->model()->index(1, 1)).center()), "");
}

TEST_F(VariablesTest, ALongValueReadsAsItselfInThePartOfItsColumnInView)
{
    // The columns as stored (50 and 200 pixels), in the pane's default width
    // and narrower.
    CVariableList::Map variables;
    CVariableList::Sequence order;
    // There is one row per entry of kLongNumbers, named N0, N1 and so on from the order's size.
    for (const char* value : kLongNumbers) {
        order.push_back("N" + std::to_string(order.size()));
        variables[order.back()] = value;
    }
    Load(variables, order);
    ASSERT_EQ(view->columnWidth(0), 50);
    ASSERT_EQ(view->columnWidth(1), 200);
    // The grouping is changed in the config and then RefreshTexts is called so the shown cells
    // pick it up.
    const auto group = [&](DigitGrouping grouping) {
        config.m_digitGrouping = grouping;
        view->RefreshTexts();
    };
    ExpectNumbersReadInView(*view, {200, 120}, 240, group, [&] { return CellsOfColumn(*view, 1); });
    // Whatever widths the check tried, the stored widths must be in place afterwards.
    EXPECT_EQ(view->columnWidth(0), 50);
    EXPECT_EQ(view->columnWidth(1), 200);
    EXPECT_TRUE(ScrollingAcrossRepaintsEveryText(*view));
}

}  // namespace
