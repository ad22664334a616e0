/*
 * Puts CVariableList behind the item model, wrapping each change in the model signal that matches
 * how much of the order it moves. Load, and an Add of a new name (which sorts the whole order),
 * reset the model. A change to an existing name reports only that row as changed. A Modify of a
 * new name is announced as one inserted row at the end. ShownText passes names through as stored
 * and values through PaneDisplayText.
 */
#include "panes/VariablesItemModel.h"

#include "panes/PaneText.h"

CVariablesItemModel::CVariablesItemModel(std::function<DigitGrouping()> digitGrouping, QPixmap itemMark, QObject* parent)
    : CPaneItemModel({QStringLiteral("Name"), QStringLiteral("Value")}, std::move(digitGrouping),
                     std::move(itemMark), parent)
{
}

void CVariablesItemModel::Load(const CVariableList::Map& variables, const CVariableList::Sequence& sequence)
{
    beginResetModel();
    m_list.Load(variables, sequence);
    endResetModel();
}

int CVariablesItemModel::Add(const std::string& name, const std::string& value)
{
    // An existing name keeps its line, so only that row's two cells are reported changed.
    if (m_list.Contains(name)) {
        const int row = m_list.Add(name, value);
        emit dataChanged(index(row, 0), index(row, 1));
        return row;
    }
    // A new name sorts the whole order (names appended by Modify move too).
    beginResetModel();
    const int row = m_list.Add(name, value);
    endResetModel();
    return row;
}

int CVariablesItemModel::Modify(const std::string& name, const std::string& value)
{
    if (m_list.Contains(name)) {
        const int row = m_list.Modify(name, value);
        emit dataChanged(index(row, 0), index(row, 1));
        return row;
    }
    // A new name is appended unsorted, so its row is the count before the append: with 3 lines it
    // becomes row 3, announced before the list grows.
    const int row = m_list.Count();
    beginInsertRows({}, row, row);
    m_list.Modify(name, value);
    endInsertRows();
    return row;
}

int CVariablesItemModel::RemoveAt(int row)
{
    return RemoveRowWith(row, [this](int at) { return m_list.RemoveAt(at); });
}

std::string CVariablesItemModel::ShownText(int row, int column, DigitGrouping digitGrouping) const
{
    // Names are shown as stored and are never grouped.
    if (column == 0)
        return m_list.NameAt(row);
    return PaneDisplayText(m_list.ValueAt(row), digitGrouping);
}
