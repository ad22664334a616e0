/*
 * Keeps a CHistoryList and the views attached to it in step: each change to the list sits between
 * the matching Qt begin and end calls, and shown texts go through PaneDisplayText.
 */
#include "panes/HistoryItemModel.h"

#include "panes/PaneText.h"

CHistoryItemModel::CHistoryItemModel(std::function<DigitGrouping()> digitGrouping, QPixmap itemMark, QObject* parent)
    : CPaneItemModel({QStringLiteral("Value")}, std::move(digitGrouping), std::move(itemMark), parent)
{
}

void CHistoryItemModel::Load(const std::deque<std::string>& items)
{
    beginResetModel();
    m_list.Load(items);
    endResetModel();
}

void CHistoryItemModel::Add(const std::string& text)
{
    // With a maximum of 50 and 50 items, row 49 is removed first, as its own step, and then the
    // new text enters as row 0.
    if (m_list.AddDropsOldest()) {
        const int last = m_list.Count() - 1;
        beginRemoveRows({}, last, last);
        m_list.RemoveAt(last);
        endRemoveRows();
    }
    beginInsertRows({}, 0, 0);
    m_list.PushFront(text);
    endInsertRows();
}

int CHistoryItemModel::RemoveAt(int row)
{
    return RemoveRowWith(row, [this](int at) { return m_list.RemoveAt(at); });
}

void CHistoryItemModel::Clear()
{
    beginResetModel();
    m_list.Clear();
    endResetModel();
}

std::string CHistoryItemModel::ShownText(int row, int, DigitGrouping digitGrouping) const
{
    return PaneDisplayText(m_list.Text(row), digitGrouping);
}
