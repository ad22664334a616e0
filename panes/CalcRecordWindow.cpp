/*
 * Shows the calculation record as a three-column tree view of parenthesis depth, entry and result,
 * with every row painted by hand. The feed calls PostWake on whichever thread changed the record.
 * PostWake queues ApplyPendingChanges onto the window's thread, which takes the waiting changes
 * and applies them to the model in order, merging runs of additions. Each query that reads rows or
 * the selection first calls ApplyPendingChanges, so its answer includes changes whose wake-up has
 * not yet run. drawRow and paintEvent paint from the model using a cache of laid-out texts, and
 * context menu commands reach the parent interface through ExecuteCommand.
 */
#include "panes/CalcRecordWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QStaticText>
#include <QScopedValueRollback>
#include <QToolTip>

#include <iterator>
#include <vector>

#include "panes/CalcRecordItemModel.h"
#include "panes/CalcRecordLines.h"
#include "panes/CustomHeaderView.h"
#include "panes/ElidedNumberDelegate.h"
#include "panes/ICalcRecordWindowParent.h"
#include "platform/qt/ColorRef.h"
#include "platform/qt/FixedFont.h"
#include "settings/ColorScheme.h"
#include "settings/ConfigOptions.h"
#include "settings/WindowSettings.h"

namespace {

// Gap in pixels between a column edge and its text, on both sides, for the entry and result
// columns; the depth column uses no inset.
constexpr int kTextInset = 5;

// A stored width of zero or less counts as none: StoredOr(0, 291) gives 291, StoredOr(400, 291)
// gives 400.
int StoredOr(int width, int fallback) { return width > 0 ? width : fallback; }

}  // namespace

CCalcRecordWindow::CCalcRecordWindow(const CCalcRecord* record, const CPaneServices& services,
                                     ConfigOptions& config, WindowSettings& settings, QWidget* parent)
    : QTreeView(parent), m_record(record), m_services(services), m_config(config), m_settings(settings)
{
    // The model is given this height below, so it must be set before the model is made; paintEvent
    // also rules its filler rows with it.
    m_nRowHeight = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 3;

    // All four fonts share one fixed-pitch face at the application's point size; the result font
    // differs only in weight and the depth font only in size.
    QFont fixed = FixedPitchFont();
    fixed.setPointSizeF(QApplication::font().pointSizeF());
    m_entryFont = fixed;
    m_operatorFont = fixed;
    m_resultFont = fixed;
    m_resultFont.setWeight(QFont::Bold);
    m_depthFont = fixed;
    m_depthFont.setPointSize(8);
    // Read once, so a later change of colour scheme does not reach the grid lines of this window.
    m_gridColor = ColorFromColorRef(GetCurrentColorScheme().m_crGridLine);

    // The callback only posts, so the feed can call it from a calculation thread; the feed must
    // exist before Listener() hands it out.
    m_feed = std::make_unique<CCalcRecordFeed>(record, [this] { PostWake(); });
    // Grouping is asked through the callback each time, so a change to the configured grouping
    // needs no new model.
    m_model = new CCalcRecordItemModel([this] { return Grouping(); }, m_nRowHeight, this);

    m_header = new CCustomHeaderView(this);
    m_header->setMinimumSectionSize(10);
    setHeader(m_header);
    setModel(m_model);
    // Called after setModel so that the header already has its sections.
    m_header->FixFirstSection();
    // Texts and grid lines are placed by header positions, so the whole viewport repaints while a
    // section is being resized.
    connect(m_header, &CCustomHeaderView::sectionWidthChanging, viewport(),
            qOverload<>(&QWidget::update));

    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::StyledPanel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setContextMenuPolicy(Qt::DefaultContextMenu);

    setColumnWidth(0, kDepthColumnWidth);
    setColumnWidth(1, StoredOr(m_settings.m_nCalcRecordWindowEntryColWidth, kEntryColumnInitialWidth));
    setColumnWidth(2, StoredOr(m_settings.m_nCalcRecordWindowResultColWidth, kResultColumnInitialWidth));
}

CCalcRecordWindow::~CCalcRecordWindow() = default;

void CCalcRecordWindow::PostWake()
{
    // Runs on the thread that changed the record: post only, never block.
    // By name, so that nothing built on this thread is read on the window's
    // (the queue's own lock is the only hand-over, and the thread checker
    // does not see it).
    QMetaObject::invokeMethod(this, "ApplyPendingChanges", Qt::QueuedConnection);
}

const CCalcRecordSnapshot& CCalcRecordWindow::Snapshot() const { return m_model->Snapshot(); }

DigitGrouping CCalcRecordWindow::Grouping() const { return m_config.m_digitGrouping; }

void CCalcRecordWindow::ApplyPendingChanges()
{
    // A query made from a selection signal while changes are applied must not
    // apply later changes before the earlier ones; they wait for their wake-up.
    if (m_bApplying)
        return;
    // Restores the flag on every way out of this method, so a later wake-up can apply again.
    const QScopedValueRollback<bool> applying(m_bApplying, true);
    std::vector<CCalcRecordChange> changes = m_feed->TakeChanges();

    // Lines added one after another go in as one insertion, and only the last
    // of them is selected and scrolled to: selecting and scrolling lays the
    // whole tree out, so doing it per line made a long load quadratic. Any
    // other change first selects the last line as the additions before it
    // would have, so that the window ends as if each change came alone.
    bool selectLast = false;
    // Example: Added (2 lines), Added (3 lines), RemovedLast. The first two become one Apply of 5
    // lines. Before RemovedLast is applied, this selects the last row, so lastWasSelected is true;
    // the removal then clears the selection and scrolls to the new last line.
    const auto selectLastLine = [&] {
        if (!selectLast)
            return;
        selectLast = false;
        const int count = m_model->rowCount();
        if (count == 0)
            return;
        const QModelIndex last = m_model->index(count - 1, 0);
        selectionModel()->setCurrentIndex(last, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(last);
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        CCalcRecordChange& change = changes[i];
        if (change.m_kind == CCalcRecordChange::Added) {
            // Moves the lines of each following addition into this one; advancing i here stops the
            // outer loop from applying them again. Example: three additions starting at i = 0
            // leave i at 2 after a single Apply.
            while (i + 1 < changes.size() && changes[i + 1].m_kind == CCalcRecordChange::Added) {
                std::vector<CalcRecordEntry>& next = changes[++i].m_lines;
                change.m_lines.insert(change.m_lines.end(), std::make_move_iterator(next.begin()),
                                      std::make_move_iterator(next.end()));
            }
            m_model->Apply(change);
            // An addition with no lines leaves the pending choice as it was.
            selectLast = selectLast || !change.m_lines.empty();
            continue;
        }
        selectLastLine();
        const int before = m_model->rowCount();
        // Taken before Apply, because the row it tests may be gone afterwards.
        const bool lastWasSelected = before > 0 && selectionModel()->isRowSelected(before - 1, QModelIndex());
        m_model->Apply(change);
        const int count = m_model->rowCount();
        if (change.m_kind == CCalcRecordChange::RemovedLast && count > 0) {
            // The new last line comes into view but is not selected.
            if (lastWasSelected)
                selectionModel()->clearSelection();
            scrollTo(m_model->index(count - 1, 0));
        }
    }
    // A run of additions at the end of the batch still selects its last line.
    selectLastLine();
}

void CCalcRecordWindow::Refresh()
{
    // The reset waits behind any changes already queued, and all of them are applied now rather
    // than at the next wake-up.
    m_feed->QueueReset();
    ApplyPendingChanges();
}

int CCalcRecordWindow::LineCount()
{
    ApplyPendingChanges();
    return m_model->rowCount();
}

int CCalcRecordWindow::SelectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Single selection of whole rows gives at most one selected row; -1 means none.
    return rows.isEmpty() ? -1 : rows.front().row();
}

int CCalcRecordWindow::FocusedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

int CCalcRecordWindow::GetSelectedIndex()
{
    ApplyPendingChanges();
    const int row = SelectedRow();
    // The row counts only when selection and current index agree: selected 4 with current 4 gives
    // 4, selected 4 with current 5 gives -1.
    return row >= 0 && row == FocusedRow() ? row : -1;
}

bool CCalcRecordWindow::IsSelectedBeforeLast()
{
    const int row = GetSelectedIndex();
    // False with no agreed selection and false on the last line.
    return row >= 0 && row != m_model->rowCount() - 1;
}

bool CCalcRecordWindow::SelectedHasEntryNumber()
{
    const CalcRecordEntry* line = m_model->Line(GetSelectedIndex());
    return line && IsNumberLine(*line);
}

bool CCalcRecordWindow::SelectedHasResultOnly()
{
    const CalcRecordEntry* line = m_model->Line(GetSelectedIndex());
    return line && !IsNumberLine(*line) && !line->m_resultString.empty();
}

void CCalcRecordWindow::GetSelectedText(std::string& text)
{
    ApplyPendingChanges();
    // Uses the selected row alone, unlike GetSelectedIndex, so a line that is selected but not
    // current still gives its text.
    if (const CalcRecordEntry* line = m_model->Line(SelectedRow()))
        if (auto stored = RecordLineText(*line))
            text = *stored;
}

std::string CCalcRecordWindow::SelectedLineText()
{
    std::string text;
    GetSelectedText(text);
    return text;
}

void CCalcRecordWindow::OnCopy()
{
    CopyToClipboard(*m_services.m_clipboard, SelectedLineText());
}

void CCalcRecordWindow::OnAddAsVariable()
{
    const std::string text = SelectedLineText();
    // An empty text or no parent does nothing.
    if (m_parent && !text.empty())
        m_parent->AddAsVariable(text);
}

void CCalcRecordWindow::OnAddAsNewEntry()
{
    const std::string text = SelectedLineText();
    if (m_parent && !text.empty())
        m_parent->AddAsNewEntry(text);
}

void CCalcRecordWindow::OnStepBackToHere()
{
    ApplyPendingChanges();
    if (!m_record || !m_parent)
        return;
    // Steps are worked out from the row count and the selected row, and only a positive count is
    // passed on.
    const int steps = RecordStepBackCount(m_model->rowCount(), SelectedRow());
    if (steps > 0)
        m_parent->StepBackTo(steps);
}

void CCalcRecordWindow::ExecuteCommand(int command)
{
    switch (command) {
    case kRecordCopy: OnCopy(); break;
    case kRecordAddToVariables: OnAddAsVariable(); break;
    case kRecordAddAsNewEntry: OnAddAsNewEntry(); break;
    case kRecordStepBack: OnStepBackToHere(); break;
    // Any other command value is ignored.
    default: break;
    }
}

CMenuItems CCalcRecordWindow::ContextMenuAt(QPoint pos)
{
    ApplyPendingChanges();
    const QModelIndex hit = indexAt(pos);
    // No menu when the point misses every line or nothing is selected; the menu describes the line
    // under the point, which need not be the selected one.
    if (!hit.isValid() || SelectedRow() < 0)
        return {};
    const CalcRecordEntry* line = m_model->Line(hit.row());
    CRecordMenuContext context;
    context.m_bIsLastLine = hit.row() == m_model->rowCount() - 1;
    if (m_parent) {
        context.m_bCanAcceptEntry = m_parent->CanAcceptEntry();
        context.m_bCalculating = m_parent->IsCalculating();
        // The parent is asked about a pending cancel only when no calculation runs; with no
        // parent, all flags keep their defaults.
        context.m_bCancelPending = !context.m_bCalculating && m_parent->IsCancelPending();
    }
    return RecordContextMenu(*line, context);
}

void CCalcRecordWindow::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint pos = event->pos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // No click point: the menu belongs to the selected line.
        const int row = SelectedRow();
        if (row < 0)
            return;
        // The menu opens at the centre of the selected line's entry cell.
        pos = visualRect(m_model->index(row, 1)).center();
    }
    const CMenuItems items = ContextMenuAt(pos);
    if (items.empty())
        return;
    // If the window is destroyed while the menu is open, the guard turns null and the chosen
    // command is dropped.
    const QPointer<CCalcRecordWindow> alive(this);
    const int command = m_services.m_menus->Run(this, items, viewport()->mapToGlobal(pos));
    if (alive)
        ExecuteCommand(command);
}

void CCalcRecordWindow::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    // Row colours depend on both selection and focus, so the whole viewport is repainted, not only
    // the changed cells.
    viewport()->update();
}

void CCalcRecordWindow::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    viewport()->update();
}

void CCalcRecordWindow::StoreToSettings()
{
    // Column 0 keeps its fixed width and is not stored.
    m_settings.m_nCalcRecordWindowEntryColWidth = columnWidth(1);
    m_settings.m_nCalcRecordWindowResultColWidth = columnWidth(2);
}

void CCalcRecordWindow::DrawGridLines(QPainter& painter, int top, int bottom) const
{
    painter.setPen(QPen(m_gridColor, 0));
    for (int column = 0; column < 3; ++column) {
        // Positions are in viewport coordinates, so the lines follow horizontal scrolling.
        // Example: column 0 at 0 with width 25 puts its line at x = 23.
        const int right = m_header->sectionViewportPosition(column) + m_header->sectionSize(column);
        painter.drawLine(right - 2, top, right - 2, bottom);
    }
}

const QFont& CCalcRecordWindow::Font(TextFont which) const
{
    switch (which) {
    case TextFont::Depth: return m_depthFont;
    case TextFont::Operator: return m_operatorFont;
    case TextFont::Result: return m_resultFont;
    case TextFont::Entry: break;
    }
    // Entry, and any value not listed, gets the entry font.
    return m_entryFont;
}

const QStaticText& CCalcRecordWindow::LaidOutText(TextFont which, const std::string& text, int width) const
{
    // Every added line scrolls the list and repaints every visible line;
    // shaping their texts again each time was most of a calculation step's
    // work in this window.
    TextKey key{which, width, text};
    // Keyed by font, width and text, so the same text cut to another width is laid out anew.
    if (auto found = m_laidOut.find(key); found != m_laidOut.end())
        return found->second;
    // The cache is emptied whole at 512 entries, so it never exceeds that size; a returned
    // reference stays valid only until a later call empties it.
    if (m_laidOut.size() >= kMaxLaidOutTexts)
        m_laidOut.clear();
    const QFont& font = Font(which);
    QStaticText laidOut(ElideShownNumber(QString::fromStdString(text), QFontMetricsF(font), width));
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.prepare(QTransform(), font);
    return m_laidOut.emplace(std::move(key), std::move(laidOut)).first->second;
}

CCalcRecordWindow::ColumnText CCalcRecordWindow::TextOfColumn(const CalcRecordEntry& line, int column,
                                                             DigitGrouping grouping) const
{
    switch (column) {
    case 0: return {RecordDepthText(line), TextFont::Depth, 0, false};
    case 1: {
        CRecordEntryText entry = RecordEntryText(line, grouping);
        return {std::move(entry.m_text), entry.m_bOperatorFont ? TextFont::Operator : TextFont::Entry, kTextInset,
                true};
    }
    case 2: return {RecordResultText(line, grouping), TextFont::Result, kTextInset, true};
    // Any other column gives an empty text, which drawRow skips.
    default: return {};
    }
}

CTextSpan CCalcRecordWindow::TextSpanOfColumn(const ColumnText& text, int column) const
{
    const int left = m_header->sectionViewportPosition(column);
    // Example: column 1 at x 25 with width 291 and inset 5 gives 30 to 311, then narrowed to the
    // part of the viewport that is visible.
    return TextSpanInView({left + text.inset, left + m_header->sectionSize(column) - text.inset},
                          viewport()->width());
}

void CCalcRecordWindow::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const CalcRecordEntry* line = m_model->Line(index.row());
    if (!line)
        return;
    const ColorScheme scheme = GetCurrentColorScheme();
    const bool selected = selectionModel()->isSelected(index);
    // A selected row is never also drawn as focused.
    const bool focused = !selected && FocusedRow() == index.row();
    const CRecordLineColors colors = RecordLineColors(scheme, index.row(), selected, focused);
    const DigitGrouping grouping = Grouping();

    // Reaches at least the viewport's right edge, so the background covers the space past the last
    // column.
    const QRect row(0, option.rect.top(), std::max(viewport()->width(), option.rect.right() + 1),
                    option.rect.height());
    painter->save();
    painter->fillRect(row, ColorFromColorRef(colors.m_background));

    for (int column = 0; column < 3; ++column) {
        const ColumnText text = TextOfColumn(*line, column, grouping);
        if (text.text.empty())
            continue;
        const CTextSpan span = TextSpanOfColumn(text, column);
        if (span.Width() == 0)
            continue;
        const QRect rect(span.m_nLeft, row.top(), span.Width(), row.height());
        const QFont& font = Font(text.font);
        const QStaticText& shown = LaidOutText(text.font, text.text, rect.width());
        const QSizeF size = shown.size();
        // Right-aligned: left 30, width 281, text 100 wide gives x = 211. Centred: left 0, width
        // 25, text 15 wide gives x = 5.
        const qreal x = text.rightAligned ? rect.left() + rect.width() - size.width()
                                          : rect.left() + (rect.width() - size.width()) / 2;
        // Centred by the font's line height, so every column of a row shares one baseline.
        const qreal y = rect.top() + (rect.height() - QFontMetricsF(font).height()) / 2;
        painter->setPen(ColorFromColorRef(column == 0 ? colors.m_depthText : colors.m_text));
        painter->setFont(font);
        painter->drawStaticText(QPointF(x, y), shown);
    }

    // Runs two pixels past the row's last pixel row, into the next row.
    DrawGridLines(*painter, row.top(), row.bottom() + 2);
    painter->restore();
}

bool CCalcRecordWindow::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTreeView::viewportEvent(event);
    // A text cut to its column shows whole as the tooltip.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    // Column from x alone; it can be valid while the point misses every line.
    const int column = m_header->logicalIndexAt(help->pos().x());
    const CalcRecordEntry* line = index.isValid() ? m_model->Line(index.row()) : nullptr;
    if (line && column >= 0) {
        const ColumnText text = TextOfColumn(*line, column, Grouping());
        const QString whole = QString::fromStdString(text.text);
        const int width = TextSpanOfColumn(text, column).Width();
        // A tip shows only when the text would be cut at the width it has in view.
        if (!whole.isEmpty() && ElideShownNumber(whole, QFontMetricsF(Font(text.font)), width) != whole) {
            const QRect cell(m_header->sectionViewportPosition(column), visualRect(index).top(),
                             m_header->sectionSize(column), visualRect(index).height());
            // Tied to the cell's rectangle, so the tip goes away once the pointer leaves the cell.
            QToolTip::showText(help->globalPos(), QString::fromStdString(WholeTextTip(text.text)), viewport(), cell);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    // Handled here even with no tip, so the view shows no tip of its own.
    return true;
}

void CCalcRecordWindow::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    // Text spans are narrowed to the part in view, so a horizontal scroll has to redraw every
    // text.
    RedrawTextsAfterScroll(*this, dx);
}

void CCalcRecordWindow::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);

    // The area below the last line continues the ruled rows.
    const int count = m_model->rowCount();
    int top = 0;
    if (count > 0) {
        const QRect last = visualRect(m_model->index(count - 1, 0));
        // When the last line's rectangle is not valid, top becomes the viewport height and nothing
        // is filled; an empty model fills from 0.
        top = last.isValid() ? last.bottom() + 1 : viewport()->height();
    }
    const int bottom = viewport()->height();
    if (top >= bottom)
        return;
    const ColorScheme scheme = GetCurrentColorScheme();
    QPainter painter(viewport());
    const int width = viewport()->width();
    // Filler rows carry on the row index, so with 3 lines the first filler uses index 3 and the
    // row colours keep alternating.
    for (int index = count, y = top; y < bottom; ++index, y += m_nRowHeight)
        painter.fillRect(QRect(0, y, width, m_nRowHeight), ColorFromColorRef(RecordRowBackground(scheme, index)));
    DrawGridLines(painter, top, bottom + 2);
}
