// Renders the three panes and the entry dialogs with a few items into PNG
// files in the build tree, to be looked at, and checks each picture where it
// matters: the colours of the scheme, the column widths of the window
// settings, and the texts inside the parts that show them.
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "PaneFakes.h"
#include "panes/AddVarDlg.h"
#include "panes/CalcRecordWindow.h"
#include "panes/CustomMaxDigitsDlg.h"
#include "panes/HistoryListView.h"
#include "panes/LimitedPlainTextEdit.h"
#include "panes/MLEDlg.h"
#include "panes/MaxDigitsEdit.h"
#include "panes/VariablesListView.h"
#include "platform/qt/ColorRef.h"
#include "settings/ColorScheme.h"
#include "settings/ConfigOptions.h"
#include "settings/WindowSettings.h"

namespace {

// Side bearings and antialiasing make a text's ink a few pixels narrower or
// wider than its advance.
constexpr int kInkSlack = 3;

// A part's rectangle (in its own coordinates) within the picture of window.
QRect RectIn(const QWidget& window, const QWidget& part, const QRect& rect)
{
    return rect.translated(part.mapTo(&window, QPoint(0, 0)));
}

QRect RectIn(const QWidget& window, const QWidget& part) { return RectIn(window, part, part.rect()); }

// True when colour is like, give or take the little by which a style shades
// a filled area.
bool Resembles(const QColor& colour, const QColor& like, int slack = 4)
{
    return std::abs(colour.red() - like.red()) <= slack && std::abs(colour.green() - like.green()) <= slack &&
           std::abs(colour.blue() - like.blue()) <= slack;
}

::testing::AssertionResult ShownIn(const QImage& image, QPoint at, const QColor& expected)
{
    const QColor shown = image.pixelColor(at);
    if (Resembles(shown, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << at.x() << "," << at.y() << ") is " << shown.name().toStdString()
                                         << ", not " << expected.name().toStdString();
}

// A rule one pixel wide at x on row y, between pixels of background.
::testing::AssertionResult RuledAt(const QImage& image, int x, int y, const QColor& background)
{
    for (int side : {-2, 2})
        if (!Resembles(image.pixelColor(x + side, y), background))
            return ::testing::AssertionFailure() << "no " << background.name().toStdString() << " at (" << x + side
                                                 << "," << y << ")";
    if (Resembles(image.pixelColor(x, y), background))
        return ::testing::AssertionFailure() << "no rule at (" << x << "," << y << ")";
    return ::testing::AssertionSuccess();
}

// The smallest rectangle around the pixels of area that are not background
// (empty when there are none); the faintest edges of antialiased glyphs count
// as background.
QRect Ink(const QImage& image, const QRect& area, const QColor& background)
{
    QRect ink;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (!Resembles(image.pixelColor(x, y), background, 24))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Expects text drawn in font in area on background, on one line: ink as wide
// as the text. Returns the ink.
QRect ExpectOneLineOfText(const QImage& image, const QRect& area, const QColor& background, const QFont& font,
                          const QString& text)
{
    SCOPED_TRACE(text.toStdString());
    const QRect ink = Ink(image, area, background);
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.width(), QFontMetrics(font).horizontalAdvance(text), kInkSlack);
    EXPECT_LE(ink.height(), QFontMetrics(font).lineSpacing());
    return ink;
}

// Expects text on one line set at the left of area, after a margin of a few
// pixels.
void ExpectTextAtLeft(const QImage& image, const QRect& area, const QColor& background, const QFont& font,
                      const QString& text)
{
    const QRect ink = ExpectOneLineOfText(image, area, background, font, text);
    EXPECT_LE(ink.left() - area.left(), 8) << text.toStdString();
}

// A list cell within its grid lines, and the part of it after the item's mark.
QRect InCell(const QRect& cell) { return cell.adjusted(0, 0, -2, -2); }
QRect AfterMark(const QRect& cell) { return InCell(cell).adjusted(CPaneImageList::kImageSize + 4, 0, 0, 0); }

// The inside of a framed field.
QRect Inside(const QRect& field) { return field.adjusted(3, 3, -3, -3); }

// The share of area's pixels in colour.
double Share(const QImage& image, const QRect& area, const QColor& colour)
{
    const QRect inside = area & image.rect();
    if (inside.isEmpty())
        return 0;
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += Resembles(image.pixelColor(x, y), colour) ? 1 : 0;
    return double(count) / (inside.width() * inside.height());
}

// Expects text shown selected in an edit's area: its line on the selection
// colour.
void ExpectSelectedText(const QImage& image, const QRect& area, const QPalette& palette, const QFont& font,
                        const QString& text)
{
    const QRect ink = ExpectOneLineOfText(image, area, palette.color(QPalette::Base), font, text);
    EXPECT_GT(Share(image, ink, palette.color(QPalette::Highlight)), 0.5);
}

// Expects a dialog's message shown in its box: more than one line, from the
// box's top left.
void ExpectMessage(const QImage& image, const QWidget& dialog, const QPlainTextEdit& box)
{
    const QRect area = RectIn(dialog, *box.viewport());
    const QRect ink = Ink(image, area, box.palette().color(QPalette::Base));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.left(), area.left() + 8);
    EXPECT_LT(ink.top(), area.top() + 8);
    EXPECT_GT(ink.height(), QFontMetrics(box.font()).lineSpacing());
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(QUILLIX_PANES_SCREENSHOT_DIR));
        settings.SetDefaults();
        config.m_digitGrouping = DigitGrouping::AllWindows;
    }

    // The widget's picture, also written to name.
    QImage Save(QWidget& widget, const QString& name)
    {
        widget.show();
        QApplication::processEvents();
        const QImage image = widget.grab().toImage();
        const QString path = QString(QUILLIX_PANES_SCREENSHOT_DIR) + "/" + name;
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 0);
        return image;
    }

    ConfigOptions config;
    WindowSettings settings;
    FakeServices fakes;
};

TEST_F(ScreenshotTest, RecordWindow)
{
    constexpr int kSelected = 5;
    for (const char* name : {"Smooth Blue", "Olive Green", "Plain Vanilla"}) {
        SCOPED_TRACE(name);
        const ColorScheme scheme = *FindColorScheme(name);
        SetCurrentColorScheme(scheme);
        CCalcRecord record;
        settings.m_nCalcRecordWindowEntryColWidth = 230;
        settings.m_nCalcRecordWindowResultColWidth = 250;
        CCalcRecordWindow window(&record, fakes.Services(), config, settings);
        window.resize(520, 300);
        record.SetListener(window.Listener());
        record.AddEntry(EntryNumber, "1250000.75", "", 0);
        record.AddBinaryOperation(EntryBinaryOperator, OpMultiply, "", 0);
        record.AddEntry(EntryOpenParen, "(", "", 0);
        record.AddEntry(EntryNumber, "3", "", 1);
        record.AddBinaryOperation(EntryBinaryOperator, OpDivide, "", 1);
        record.AddEntry(EntryNumber, "8", "", 1);
        record.AddEntry(EntryCloseParen, ")", "0.375", 1);
        record.AddEntry(EntryFunction, "sqrt", "0.6123724356957945", 0);
        record.AddEntry(EntryEquals, "=", "765465.99424", 0);
        QApplication::processEvents();
        window.selectionModel()->setCurrentIndex(window.model()->index(kSelected, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QString file = QString("record-window-%1.png").arg(QString(name).toLower().replace(' ', '-'));
        const QImage image = Save(window, file);
        record.SetListener(nullptr);

        // The columns where the window settings put them: the depth column,
        // then the entry and result columns, each ruled at its right edge.
        const QRect viewport = RectIn(window, *window.viewport());
        const int entryLeft = viewport.left() + CCalcRecordWindow::kDepthColumnWidth;
        const int resultLeft = entryLeft + settings.m_nCalcRecordWindowEntryColWidth;
        const int resultRight = resultLeft + settings.m_nCalcRecordWindowResultColWidth;
        const auto line = [&](int row) {
            return RectIn(window, *window.viewport(), window.visualRect(window.model()->index(row, 0)));
        };
        const QColor grid = ColorFromColorRef(scheme.m_crGridLine);
        for (int row : {0, kSelected, 8}) {
            const int y = line(row).center().y();
            EXPECT_TRUE(ShownIn(image, {resultLeft - 2, y}, grid)) << row;
            EXPECT_TRUE(ShownIn(image, {resultRight - 2, y}, grid)) << row;
        }
        const int belowLines = viewport.bottom() - 2;   // the ruled rows below the last line
        EXPECT_TRUE(ShownIn(image, {resultLeft - 2, belowLines}, grid));
        EXPECT_TRUE(ShownIn(image, {resultRight - 2, belowLines}, grid));

        // The selected line in the scheme's selection colour, the lines
        // around it in the ruled rows' colours.
        const int blank = entryLeft + 8;
        EXPECT_TRUE(
            ShownIn(image, {blank, line(kSelected).center().y()}, ColorFromColorRef(scheme.m_crSelectedRow)));
        for (int row : {kSelected - 2, kSelected - 1, kSelected + 1, kSelected + 2})
            EXPECT_TRUE(ShownIn(image, {blank, line(row).center().y()},
                                ColorFromColorRef(row % 2 ? scheme.m_crAlternateRow : scheme.m_crBackground)))
                << row;

        // The first entry and the last result, set right in their columns
        // (5 pixels in from the ruling), each in its font.
        const QColor evenLine = ColorFromColorRef(scheme.m_crBackground);
        const auto cell = [&](int row, int left, int right) {
            const QRect rect = line(row);
            return QRect(left, rect.top(), right - 3 - left, rect.height());
        };
        const QRect entry =
            ExpectOneLineOfText(image, cell(0, entryLeft, resultLeft), evenLine, window.EntryFont(), "1,250,000.75");
        EXPECT_NEAR(entry.right() + 1, resultLeft - 5, kInkSlack);
        const QRect result = ExpectOneLineOfText(image, cell(8, resultLeft, resultRight), evenLine,
                                                 window.ResultFont(), "765,465.99424");
        EXPECT_NEAR(result.right() + 1, resultRight - 5, kInkSlack);
    }
    SetCurrentColorScheme(*FindColorScheme("Smooth Blue"));
}

TEST_F(ScreenshotTest, HistoryPane)
{
    config.m_historyItems = {"765465.99424", "0.375", "-1234.5E-12", "3.14159265358979323846", "42"};
    settings.m_nHistoryValueColWidth = 260;
    CHistoryListView view(fakes.Services(), config, settings);
    view.resize(290, 220);
    view.LoadFromConfig();
    view.SelectRow(1);
    const QImage image = Save(view, "history-pane.png");

    // The selected item in the view's selection colour up to the column's
    // edge from the window settings, the list in the scheme's list colour
    // beyond it and below the items.
    const QRect viewport = RectIn(view, *view.viewport());
    const QRect selected = RectIn(view, *view.viewport(), view.visualRect(view.model()->index(1, 0)));
    const QColor highlight = view.palette().color(QPalette::Highlight);
    const QColor list = ColorFromColorRef(GetCurrentColorScheme().m_crListBackground);
    const int edge = viewport.left() + settings.m_nHistoryValueColWidth;
    EXPECT_TRUE(ShownIn(image, {edge - 4, selected.center().y()}, highlight));
    EXPECT_TRUE(ShownIn(image, {edge + 3, selected.center().y()}, list));
    EXPECT_TRUE(ShownIn(image, {edge - 4, selected.center().y() + selected.height()}, list));
    EXPECT_TRUE(ShownIn(image, {viewport.center().x(), viewport.bottom() - 2}, list));

    // The item's text after its mark, in the list's font.
    ExpectTextAtLeft(image, AfterMark(selected), highlight, view.font(), "0.375");
}

TEST_F(ScreenshotTest, VariablesPane)
{
    config.m_variables = {{"RATE", "0.0425"}, {"X0", "1250000.75"}, {"TAU", "6.283185307179586"},
                          {"G", "9.80665"}};
    config.m_varSequence = {"G", "RATE", "TAU", "X0"};
    settings.m_nVariablesVarNameColWidth = 70;
    settings.m_nVariablesValueColWidth = 220;
    CVariablesListView view(fakes.Services(), config, settings);
    view.resize(320, 220);
    view.LoadFromConfig();
    const QImage image = Save(view, "variables-pane.png");

    // The columns where the window settings put them: an unselected line is
    // ruled between name and value and ends at the value's edge.
    const QRect viewport = RectIn(view, *view.viewport());
    const QColor list = ColorFromColorRef(GetCurrentColorScheme().m_crListBackground);
    const auto line = [&](int row, int column) {
        return RectIn(view, *view.viewport(), view.visualRect(view.model()->index(row, column)));
    };
    const int nameEdge = viewport.left() + settings.m_nVariablesVarNameColWidth;
    const int valueEdge = nameEdge + settings.m_nVariablesValueColWidth;
    const int y = line(2, 0).center().y();
    EXPECT_TRUE(RuledAt(image, nameEdge - 1, y, list));
    EXPECT_TRUE(RuledAt(image, valueEdge - 1, y, list));

    // Line 0 selected after the load, across both columns.
    const QColor highlight = view.palette().color(QPalette::Highlight);
    const int selectedY = line(0, 0).center().y();
    EXPECT_TRUE(ShownIn(image, {nameEdge - 4, selectedY}, highlight));
    EXPECT_TRUE(ShownIn(image, {valueEdge - 4, selectedY}, highlight));
    EXPECT_TRUE(ShownIn(image, {valueEdge + 3, selectedY}, list));

    // Names after their marks and values, each in its column.
    ExpectTextAtLeft(image, AfterMark(line(0, 0)), highlight, view.font(), "G");
    ExpectTextAtLeft(image, InCell(line(0, 1)), highlight, view.font(), "9.80665");
    ExpectTextAtLeft(image, AfterMark(line(2, 0)), list, view.font(), "TAU");
    ExpectTextAtLeft(image, InCell(line(2, 1)), list, view.font(), "6.283185307179586");
}

TEST_F(ScreenshotTest, EntryDialogs)
{
    const std::map<std::string, std::string> variables = {{"X1", "5"}};
    CAddVarDlg addVariable(nullptr, variables, VariableNameForm::Add, "12.5");
    addVariable.SetInitialName("x1");
    QImage image = Save(addVariable, "variable-dialog.png");
    {
        SCOPED_TRACE("variable");
        const QLineEdit& name = *addVariable.NameEdit();
        ExpectOneLineOfText(image, Inside(RectIn(addVariable, name)), name.palette().color(QPalette::Base),
                            name.font(), "x1");
        // Both given: the value is selected, ready to be typed over.
        const CLimitedPlainTextEdit& value = *addVariable.ValueEdit();
        ExpectSelectedText(image, RectIn(addVariable, *value.viewport()), value.palette(), value.font(), "12.5");
        ExpectMessage(image, addVariable, *addVariable.MessageBox());
    }

    CMLEDlg freeForm(nullptr, "1234567890123456789012345678901234567890", 35);
    image = Save(freeForm, "free-form-dialog.png");
    {
        SCOPED_TRACE("free form");
        // The long number wraps onto a second line, not selected.
        const CLimitedPlainTextEdit& edit = *freeForm.Edit();
        const QRect ink = Ink(image, RectIn(freeForm, *edit.viewport()), edit.palette().color(QPalette::Base));
        const QFontMetrics metrics(edit.font());
        EXPECT_GT(ink.height(), metrics.lineSpacing());
        EXPECT_LE(ink.height(), 2 * metrics.lineSpacing());
        EXPECT_EQ(Share(image, ink, edit.palette().color(QPalette::Highlight)), 0.0);
        ExpectMessage(image, freeForm, *freeForm.MessageBox());
    }

    FakeMessageBox messageBox;
    CCustomMaxDigitsDlg maxDigits("35", messageBox);
    image = Save(maxDigits, "max-digits-dialog.png");
    {
        SCOPED_TRACE("max digits");
        const QLineEdit* edit = maxDigits.Edit()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        ExpectSelectedText(image, RectIn(maxDigits, *edit), edit->palette(), edit->font(), "35");
    }
}

}  // namespace
