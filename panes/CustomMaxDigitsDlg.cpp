/*
 * Dialog that asks for a custom maximum digit count in an edit, with OK and Cancel buttons. accept
 * parses the text's leading digits and checks the range. An out-of-range value shows an error,
 * refocuses and selects the edit, and leaves the dialog open. A value in range is stored for
 * Value() and closes the dialog, which centres on its owner whenever it is shown.
 */
#include "panes/CustomMaxDigitsDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "panes/DialogParts.h"
#include "panes/EntryChecks.h"
#include "panes/MaxDigitsEdit.h"
#include "panes/PaneServices.h"

CCustomMaxDigitsDlg::CCustomMaxDigitsDlg(const std::string& initialText, IMessageBoxService& messageBox,
                                         QWidget* owner)
    : QDialog(owner), m_messageBox(messageBox)
{
    setWindowTitle(QStringLiteral("Configure Max Digits"));

    auto* group = new QGroupBox(QStringLiteral("Enter a value between 15 and 512 (inclusive)"), this);
    m_edit = new CMaxDigitsEdit(group);
    m_edit->SetText(QString::fromStdString(initialText));
    // Wide enough for four zeros plus 40 pixels.
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 40);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(m_edit);
    groupLayout->addStretch(1);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_ok->setDefault(true);
    // Enter goes to OK, not Cancel.
    cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &CCustomMaxDigitsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The dialog keeps the size of its layout.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_edit->setFocus();
}

void CCustomMaxDigitsDlg::accept()
{
    const int value = ParseLeadingDigits(m_edit->Text().toStdString());
    if (!IsMaxDigitsInRange(value)) {
        m_messageBox.Show(this, kMaxDigitsRangeMessage, "Error", MessageBoxButtons::Ok, MessageBoxIcon::Stop);
        m_edit->setFocus();
        m_edit->SelectAll();
        return;
    }
    // Set only on a valid OK, so after Cancel Value() keeps 0.
    m_nValue = value;
    QDialog::accept();
}

void CCustomMaxDigitsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnOwner(this);
}
