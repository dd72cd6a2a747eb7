/*
 * Shows the cached users and groups in a two-column list and returns the record behind the
 * selected row. The constructor filters the records by the requested kinds and stores a whole
 * record in each row, so SelectedUser needs no second lookup. The Ok button follows the list's
 * selection through UpdateOk. ExecuteSelectUser wraps the run and writes the caller's record only
 * on acceptance.
 */
#include "tools/kova/dialogs/TfrmSelectUser.h"

#include "base/containers/ButtonRow.h"
#include "base/helpers/ListHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::dialogs {

using data::TKovaUser;

TfrmSelectUser::TfrmSelectUser(data::TKovaUsers& users, int kinds, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSelectUser"));
    setWindowTitle(QStringLiteral("Felhasználók"));
    auto* header = new QLabel(QStringLiteral("Válasszon a listában látható felhasználók/csoportok közül"), this);
    header->setObjectName(QStringLiteral("lbHeader"));
    lvUsers_ = new QTreeWidget(this);
    lvUsers_->setObjectName(QStringLiteral("lvUsers"));
    lvUsers_->setRootIsDecorated(false);
    lvUsers_->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("E-mail")});
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = RightButtonRow({btnOk_, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(lvUsers_, 1);
    layout->addLayout(buttons);

    connect(lvUsers_, &QTreeWidget::itemSelectionChanged, this, &TfrmSelectUser::UpdateOk);
    connect(lvUsers_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // A double click accepts only on a selected row, since SelectedUser raises when nothing is
        // selected.
        if (item != nullptr && item->isSelected())
            accept();
    });
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    {
        // The block ends the working window's life as soon as the rows are in, before the dialog
        // itself is shown.
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        const bool withUsers = (kinds & SelectUsers) != 0;
        const bool withGroups = (kinds & SelectGroups) != 0;
        for (const TKovaUser& user : users.Users()) {
            // ObjType 0 needs the SelectUsers bit and ObjType 1 the SelectGroups bit; a record of
            // another type is left out. With kinds = 2, type 0 is skipped and type 1 listed; with
            // kinds = 3 both are listed.
            if (!(user.ObjType == 0 ? withUsers : user.ObjType == 1 && withGroups))
                continue;
            auto* item = new QTreeWidgetItem(lvUsers_, {user.DisplayName, user.Email});
            item->setData(0, Qt::UserRole, QVariant::fromValue(user));
        }
    }
    if (lvUsers_->topLevelItemCount() > 0)
        SelectFirstListItem(lvUsers_);
    // Called directly as well, because an empty list sends no selection signal and Ok would stay
    // enabled.
    UpdateOk();
    helpers::LoadKovaPlacement(this);
}

TfrmSelectUser::~TfrmSelectUser()
{
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

TKovaUser TfrmSelectUser::SelectedUser() const
{
    const QList<QTreeWidgetItem*> selected = lvUsers_->selectedItems();
    if (selected.isEmpty())
        throw data::EKovaException(QStringLiteral("Nincs kiválasztott felhasználó"));
    return selected.first()->data(0, Qt::UserRole).value<TKovaUser>();
}

void TfrmSelectUser::UpdateOk()
{
    btnOk_->setEnabled(!lvUsers_->selectedItems().isEmpty());
}

bool ExecuteSelectUser(data::TKovaUsers& users, int kinds, QWidget* owner, TKovaUser& user)
{
    TfrmSelectUser dialog(users, kinds, owner);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    // The record is copied out here, while the dialog and its rows still exist.
    user = dialog.SelectedUser();
    return true;
}

}  // namespace kova::dialogs
