/*
 * Shows the variables pane through a CVariablesItemModel and moves its data between the config
 * options, the window settings and that model. LoadFromConfig fills the model and applies the
 * saved column widths; StoreToSettings writes both back. The commands open CAddVarDlg or a
 * confirmation through the pane services, and only an accepted dialog or a Yes answer changes the
 * model, after which the returned row is selected.
 */
#include "panes/VariablesListView.h"

#include <QDialog>

#include "panes/AddVarDlg.h"
#include "panes/PaneRules.h"
#include "settings/ConfigOptions.h"
#include "settings/WindowSettings.h"

CVariablesListView::CVariablesListView(const CPaneServices& services, ConfigOptions& config,
                                       WindowSettings& settings, QWidget* parent)
    : CPaneListViewT(CPaneImageList::Kind::Variables, services, parent), m_config(config), m_settings(settings)
{
    // The lambda reads the config's grouping each time the model asks, so a changed setting shows
    // once the texts are refreshed.
    m_model = new CVariablesItemModel([this] { return m_config.m_digitGrouping; },
                                      Images().Pixmap(CPaneImageList::kItemMark), this);
    setModel(m_model);
    setColumnWidth(0, kNameColumnInitialWidth);
    setColumnWidth(1, kValueColumnInitialWidth);
}

void CVariablesListView::LoadFromConfig()
{
    m_model->Load(m_config.m_variables, m_config.m_varSequence);
    if (ItemCount() > 0)
        SelectRow(0);
    // A stored width of 0 or less counts as none saved, and the constructor's width stays.
    if (m_settings.m_nVariablesVarNameColWidth > 0)
        setColumnWidth(0, m_settings.m_nVariablesVarNameColWidth);
    if (m_settings.m_nVariablesValueColWidth > 0)
        setColumnWidth(1, m_settings.m_nVariablesValueColWidth);
}

void CVariablesListView::StoreToSettings()
{
    m_model->List().StoreTo(m_config.m_variables, m_config.m_varSequence);
    m_settings.m_nVariablesVarNameColWidth = columnWidth(0);
    m_settings.m_nVariablesValueColWidth = columnWidth(1);
}

void CVariablesListView::AddVariable(const std::string& value)
{
    // The dialog gets the existing variables and the Add name form.
    CAddVarDlg dialog(this, m_model->List().Variables(), VariableNameForm::Add, value);
    dialog.SetInitialName(m_model->List().DefaultName());
    if (Services().m_dialogs->Run(dialog) != QDialog::Accepted)
        return;
    // The name is put into its stored form (trimmed and upper-cased) before Add, and Add may
    // re-sort, so the row it returns is the one selected.
    const int row = m_model->Add(StoredVariableName(dialog.Name(), VariableNameForm::Add), dialog.Value());
    SelectRow(row);
}

void CVariablesListView::OnModifyValue()
{
    const int row = SelectedRow();
    // With no row selected there is nothing to modify.
    if (row < 0)
        return;
    const CVariableList& list = m_model->List();
    CAddVarDlg dialog(this, list.Variables(), VariableNameForm::Modify, list.ValueAt(row));
    dialog.SetInitialName(list.NameAt(row));
    if (Services().m_dialogs->Run(dialog) != QDialog::Accepted)
        return;
    // A changed name adds a new variable at the end and keeps the old one; the selection is left
    // where it was.
    m_model->Modify(StoredVariableName(dialog.Name(), VariableNameForm::Modify), dialog.Value());
}

void CVariablesListView::OnDeleteVariable()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const MessageBoxAnswer answer = Services().m_messageBox->Show(
        this, CVariableList::DeleteQuestion(m_model->List().NameAt(row)), kConfirmCaption, MessageBoxButtons::YesNo,
        MessageBoxIcon::Question);
    if (answer == MessageBoxAnswer::Yes)
        SelectRow(m_model->RemoveAt(row));
}

void CVariablesListView::ExecuteCommand(int command)
{
    switch (command) {
    case kVariablesAddAsNewEntry: OnAddAsNewEntry(); break;
    case kVariablesCopyValue: OnCopyValue(); break;
    case kVariablesModifyValue: OnModifyValue(); break;
    case kVariablesDelete: OnDeleteVariable(); break;
    case kVariablesAddNew: OnAddNewVariable(); break;
    // Other command ids are ignored.
    default: break;
    }
}

CMenuItems CVariablesListView::BuildContextMenu(bool onItem) const
{
    return m_model->List().ContextMenu(onItem, OwnerCanAcceptEntry());
}
