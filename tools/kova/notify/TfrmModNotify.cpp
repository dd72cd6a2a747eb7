/*
 * Edits the user and action mask of one notification in a modal dialog. Execute copies the request
 * into the widgets through Load, waits for the answer and writes the result back only on
 * acceptance. UpdateOk and OkClicked both demand a selected user and a nonzero mask, the first by
 * disabling the button, the second with a message.
 */
#include "tools/kova/notify/TfrmModNotify.h"

#include "base/containers/ButtonRow.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/notify/NotifyActionBoxes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <memory>

namespace kova::notify {

TfrmModNotify::TfrmModNotify(common::TKovaCom& com, QWidget* owner)
    : QDialog(owner), com_(com), lbProject_(new QLabel(this)), lbArea_(new QLabel(this)), lbReport_(new QLabel(this)),
      cbUser_(new QComboBox(this)), actions_(new TNotifyActionBoxes(this)),
      btnOk_(new QPushButton(QStringLiteral("&Ok"), this))
{
    setObjectName(QStringLiteral("frmModNotify"));
    setWindowTitle(QStringLiteral("Értesítés módosítása"));
    lbProject_->setObjectName(QStringLiteral("lbProject"));
    lbArea_->setObjectName(QStringLiteral("lbArea"));
    lbReport_->setObjectName(QStringLiteral("lbReport"));
    cbUser_->setObjectName(QStringLiteral("cbUser"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* header = new QLabel(
        QStringLiteral("Területek, események megadott változásairól e-mailben kap értesítést a kiválasztott felhasználó."),
        this);
    header->setObjectName(QStringLiteral("lbHeader"));
    header->setWordWrap(true);

    TStringObjects users;
    com_.Caches().Users.FillActiveUsers(users, true);
    // The user's ID travels as item data, so the selection can be read back as an ID and not as a
    // name.
    for (const TStringObject& user : users)
        cbUser_->addItem(user.Text, user.Object);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Projekt:"), lbProject_);
    form->addRow(QStringLiteral("Terület:"), lbArea_);
    form->addRow(QStringLiteral("Esemény:"), lbReport_);
    form->addRow(QStringLiteral("Felhasználó:"), cbUser_);
    auto* buttons = RightButtonRow({btnOk_, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(form);
    layout->addWidget(actions_);
    layout->addLayout(buttons);

    connect(cbUser_, &QComboBox::currentIndexChanged, this, &TfrmModNotify::UpdateOk);
    connect(actions_, &TNotifyActionBoxes::MaskChanged, this, &TfrmModNotify::UpdateOk);
    connect(btnOk_, &QPushButton::clicked, this, &TfrmModNotify::OkClicked);
    auto* okKey = new QShortcut(Qt::Key_F10, this);
    // Connected to OkClicked and not to the button, so F10 also answers while the button is
    // disabled; the messages about a missing action or user then explain why.
    connect(okKey, &QShortcut::activated, this, &TfrmModNotify::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmModNotify::Load(const common::TKovaNotifyRequest& request)
{
    lbProject_->setText(request.ProjectName);
    lbArea_->setText(request.AreaName);
    lbReport_->setText(request.ReportSubject);
    common::ComboSelectID(cbUser_, request.UserID);
    // A fixed user is still shown, but the box is locked; Execute then leaves request.UserID
    // alone.
    cbUser_->setEnabled(request.UserSelectable);
    actions_->SetMask(request.Mask);
    // Selecting an entry that is already current emits no signal, so the state is settled here
    // once all values are loaded.
    UpdateOk();
}

void TfrmModNotify::UpdateOk()
{
    btnOk_->setEnabled(common::ComboSelectedID(cbUser_) != -1 && actions_->Mask() != 0);
}

void TfrmModNotify::OkClicked()
{
    // Both leave the dialog open.
    if (actions_->Mask() == 0) {
        PrfStd().MessageBox(QStringLiteral("Válasszon értesítési akciót"), mtError, mbOK, 0);
        return;
    }
    if (common::ComboSelectedID(cbUser_) == -1) {
        PrfStd().MessageBox(QStringLiteral("Nincs kiválasztott felhasználó"), mtError, mbOK, 0);
        return;
    }
    accept();
}

bool TfrmModNotify::Execute(common::TKovaCom& com, common::TKovaNotifyRequest& request)
{
    // The owner would keep the dialog as a child until its own end; the unique_ptr releases it on
    // each way out, including an exception.
    std::unique_ptr<TfrmModNotify> dialog(new TfrmModNotify(com, com.FormOwner()));
    dialog->Load(request);
    // On cancel the request is returned exactly as it came.
    if (ShowModalScripted(dialog.get()) != QDialog::Accepted)
        return false;
    if (request.UserSelectable)
        request.UserID = common::ComboSelectedID(dialog->cbUser_);
    // Read from the boxes while the dialog still exists: a request with mask 17 in which cbResolve
    // was ticked as well comes back as 21.
    request.Mask = dialog->actions_->Mask();
    return true;
}

}  // namespace kova::notify
