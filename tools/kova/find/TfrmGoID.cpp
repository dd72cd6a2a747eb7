/*
 * Asks for an event ID in a modal dialog and hands it to the caller of InputReportID. The OK
 * button and F10 both go to Confirm, which stores the recent entries and accepts only a positive
 * number. The entries are loaded in the constructor and saved on confirmation, while the window's
 * place is saved whenever the dialog is destroyed.
 */
#include "tools/kova/find/TfrmGoID.h"

#include "base/containers/ButtonRow.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/TextHelpers.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::find {

namespace {

const QString GoListValue = QStringLiteral("GoList");
const QString GoListBreak = QStringLiteral("\r\n");

}  // namespace

TfrmGoID::TfrmGoID(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmGoID"));
    setWindowTitle(QStringLiteral("Azonosító szerinti keresés"));
    auto* info = new QLabel(QStringLiteral("Adja meg a keresett esemény azonosítóját. Az Ok gomb lenyomásával "
                                           "megnyitja az adott azonosítójú eseményt, amennyiben az megtalálható a "
                                           "rendszerben. "),
                            this);
    info->setObjectName(QStringLiteral("lbInfo"));
    info->setWordWrap(true);
    cbID_ = new QComboBox(this);
    cbID_->setObjectName(QStringLiteral("cbID"));
    cbID_->setEditable(true);
    cbID_->setCompleter(nullptr);
    // Confirm adds the entries itself, after checking them; the combo box must not add unchecked
    // text on Enter.
    cbID_->setInsertPolicy(QComboBox::NoInsert);
    auto* label = new QLabel(QStringLiteral("Esemény azonosítója:"), this);
    label->setObjectName(QStringLiteral("lbID"));
    label->setBuddy(cbID_);
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);  // Enter
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // F10 has its own action, which is not disabled together with the OK button. Confirm therefore
    // checks the ID again.
    auto* aOk = new QAction(this);
    aOk->setObjectName(QStringLiteral("aOk"));
    aOk->setShortcut(Qt::Key_F10);
    addAction(aOk);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(cbID_, 1);
    auto* buttons = RightButtonRow({btnOk_, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(cbID_, &QComboBox::editTextChanged, this, &TfrmGoID::UpdateOk);
    connect(btnOk_, &QPushButton::clicked, this, &TfrmGoID::Confirm);
    connect(aOk, &QAction::triggered, this, &TfrmGoID::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    helpers::LoadKovaPlacement(this);
    QStringList texts =
        helpers::KovaRegistry().ReadString(GoListValue).value_or(QString()).split(GoListBreak, Qt::SkipEmptyParts);
    if (texts.size() > HistoryLength)
        texts.resize(HistoryLength);
    cbID_->addItems(texts);
    // The first added item would otherwise stand in the field as if it had been typed. Cleared,
    // the field gives no ID and OK starts disabled.
    cbID_->setEditText(QString());
    UpdateOk();
}

TfrmGoID::~TfrmGoID()
{
    // Runs after OK and after cancel alike; an exception must not leave the destructor.
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

// Read from the edit text at each call; zero or less counts as no ID.
int TfrmGoID::ReportID() const
{
    return StrToIntOrZero(cbID_->currentText());
}

void TfrmGoID::UpdateOk()
{
    btnOk_->setEnabled(ReportID() > 0);
}

void TfrmGoID::Confirm()
{
    if (ReportID() <= 0)
        return;
    const QString text = cbID_->currentText();
    // Compared as text and not as a number, so "12" and "012" are separate entries.
    if (cbID_->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        cbID_->insertItem(0, text);
    while (cbID_->count() > HistoryLength)
        cbID_->removeItem(cbID_->count() - 1);
    QStringList texts;
    for (int item = 0; item < cbID_->count(); ++item)
        texts.append(cbID_->itemText(item));
    // Written only here, so cancelling leaves the stored list as it was.
    helpers::KovaRegistry().WriteString(GoListValue, texts.join(GoListBreak));
    accept();
}

// Returns false on cancel and leaves reportId untouched. The dialog lives on the stack, so its
// field can still be read after it has closed.
bool InputReportID(QWidget* owner, int& reportId)
{
    TfrmGoID dialog(owner);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    reportId = dialog.ReportID();
    return true;
}

}  // namespace kova::find
