/*
 * Asks for the subject, responsible and comment of one message action. The caller prepares it with
 * SetSubject, SetAssign and SetAssignMode, runs Execute and, when that returns true, takes the
 * input from Answer. UpdateOk decides whether Ok can be pressed and runs again whenever the chosen
 * user or the mode changes.
 */
#include "tools/kova/messages/TfrmMsgAction.h"

#include "base/containers/ButtonRow.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/KovaRichTransfer.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kova::messages {

namespace {

void FillUsers(common::TKovaCom& com, QComboBox* combo)
{
    TStringObjects users;
    com.Caches().Users.FillActiveUsers(users, true);
    combo->clear();
    for (const TStringObject& user : users)
        combo->addItem(user.Text, user.Object);
}

}  // namespace

TfrmMsgAction::TfrmMsgAction(common::TKovaCom& com, QWidget* owner)
    : QDialog(owner), com_(com), edSubject_(new QLineEdit(this)), cbAssign_(new QComboBox(this)),
      reText_(new QTextEdit(this)), btnOk_(new QPushButton(QStringLiteral("&Ok"), this))
{
    setObjectName(QStringLiteral("frmMsgAction"));
    setWindowTitle(QStringLiteral("Üzenet"));
    edSubject_->setObjectName(QStringLiteral("edSubject"));
    cbAssign_->setObjectName(QStringLiteral("cbAssign"));
    reText_->setObjectName(QStringLiteral("reText"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    // A button holds one shortcut, so F10 replaces the mnemonic of the caption; a later setText
    // would put the mnemonic back. It does nothing while Ok is disabled.
    btnOk_->setShortcut(Qt::Key_F10);
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* header = new QLabel(QStringLiteral("Action"), this);
    header->setObjectName(QStringLiteral("lbHeader"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tárgy:"), edSubject_);
    auto* assignLabel = new QLabel(QStringLiteral("&Felelős:"), this);
    assignLabel->setBuddy(cbAssign_);
    form->addRow(assignLabel, cbAssign_);
    auto* buttons = RightButtonRow({btnOk_, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(form);
    layout->addWidget(reText_, 1);
    layout->addLayout(buttons);
    resize(460, 340);

    FillUsers(com_, cbAssign_);
    connect(cbAssign_, &QComboBox::currentIndexChanged, this, &TfrmMsgAction::UpdateOk);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    helpers::LoadKovaPlacement(this);
}

TfrmMsgAction::~TfrmMsgAction()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

void TfrmMsgAction::SetSubject(const QString& subject)
{
    edSubject_->setText(subject);
    reText_->clear();
}

void TfrmMsgAction::SetAssign(int userId)
{
    // The users may have changed since the dialog was made.
    FillUsers(com_, cbAssign_);
    currentAssign_ = userId;
    common::ComboSelectID(cbAssign_, userId);
    // Called by hand because the selection may not move: if the user is already the current entry
    // after the refill, no index change is signalled, yet currentAssign_ is new.
    UpdateOk();
}

void TfrmMsgAction::SetAssignMode(bool canChange)
{
    cbAssign_->setEnabled(canChange);
    // Enabling or disabling the box signals no index change either.
    UpdateOk();
}

// A user must be chosen, and where the responsible can be changed it must be a different one. With
// currentAssign_ 7 and the box enabled, 7 keeps Ok disabled and 9 enables it; with the box locked,
// 7 is accepted. No choice (-1) disables Ok in both modes.
void TfrmMsgAction::UpdateOk()
{
    const int chosen = common::ComboSelectedID(cbAssign_);
    btnOk_->setEnabled(chosen != -1 && (!cbAssign_->isEnabled() || chosen != currentAssign_));
}

bool TfrmMsgAction::Execute()
{
    edSubject_->setFocus();
    return ShowModalScripted(this) == QDialog::Accepted;
}

common::TMessageActionInput TfrmMsgAction::Answer() const
{
    common::TMessageActionInput answer;
    QByteArray rtf;
    helpers::GetRichRtf(reText_, rtf);
    // Latin-1 maps each byte to the character of the same code, so no byte of the RTF is lost.
    answer.Notes = QString::fromLatin1(rtf);
    answer.AssignID = common::ComboSelectedID(cbAssign_);
    answer.Subject = edSubject_->text().trimmed();
    return answer;
}

}  // namespace kova::messages
