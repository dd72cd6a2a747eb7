/*
 * Creates notifications for every combination of the listed users and the listed areas or events,
 * with one action mask for all. The buttons fill the two lists through pickers, and the list rows
 * themselves hold the IDs that SaveAll later reads. Execute repeats the modal dialog until saving
 * succeeds or the user cancels. As the dialog can be reused, Reset has to be called before a fresh
 * round.
 */
#include "tools/kova/notify/TfrmNewNotify.h"

#include "base/containers/ButtonRow.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/notify/NotifyActionBoxes.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::notify {

namespace {

// Both roles are stored on column 0 of a row, as FindItem and SaveAll read them from there.
constexpr int kIdRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;

// ID and kind must both match, because area 5 and event 5 are different objects in the same list.
QTreeWidgetItem* FindItem(QTreeWidget* list, int id, int kind)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->data(0, kIdRole).toInt() == id && item->data(0, kKindRole).toInt() == kind)
            return item;
    }
    return nullptr;
}

// The list allows multiple selection, so the old one is cleared to leave just this row selected.
// The item must not be null.
void Focus(QTreeWidget* list, QTreeWidgetItem* item)
{
    list->clearSelection();
    list->setCurrentItem(item);
    item->setSelected(true);
}

void RemoveSelected(QTreeWidget* list)
{
    // Deleting a tree item also takes it out of its tree. selectedItems returns a separate list,
    // so the deletion does not disturb the loop; with nothing selected it does nothing.
    qDeleteAll(list->selectedItems());
}

// Used in the constructor's initializer list, so it relies on the parent's QWidget part alone.
QTreeWidget* MakeList(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHeaderLabels(columns);
    return list;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

TfrmNewNotify::TfrmNewNotify(common::TKovaCom& com, QWidget* owner)
    : QDialog(owner), com_(com),
      lvUsers_(MakeList(this, "lvUsers", {QStringLiteral("Név"), QStringLiteral("E-mail")})),
      lvObjects_(MakeList(this, "lvObjects", {QStringLiteral("Név"), QStringLiteral("Típus")})),
      actions_(new TNotifyActionBoxes(this)), btnOk_(MakeButton(this, "btnOk", QStringLiteral("&Ok")))
{
    setObjectName(QStringLiteral("frmNewNotify"));
    setWindowTitle(QStringLiteral("Új értesítés"));
    auto* header = new QLabel(QStringLiteral("Notify"), this);
    header->setObjectName(QStringLiteral("lbHeader"));
    QPushButton* btnNewUser = MakeButton(this, "btnNewUser", QStringLiteral("Ú&j"));
    QPushButton* btnDelUser = MakeButton(this, "btnDelUser", QStringLiteral("&Törlés"));
    QPushButton* btnNewArea = MakeButton(this, "btnNewArea", QStringLiteral("&Új terület"));
    QPushButton* btnNewReport = MakeButton(this, "btnNewReport", QStringLiteral("Új esem&ény"));
    QPushButton* btnDelObject = MakeButton(this, "btnDelObject", QStringLiteral("Tö&rlés"));
    QPushButton* btnCancel = MakeButton(this, "btnCancel", QStringLiteral("&Pardon"));

    auto group = [this](const QString& caption, QTreeWidget* list, const QList<QPushButton*>& buttons) {
        auto* box = new QGroupBox(caption, this);
        auto* row = new QHBoxLayout(box);
        row->addWidget(list, 1);
        auto* column = new QVBoxLayout;
        for (QPushButton* button : buttons)
            column->addWidget(button);
        column->addStretch();
        row->addLayout(column);
        return box;
    };
    auto* buttons = RightButtonRow({btnOk_, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(group(QStringLiteral("Értesítendő felhaszálók"), lvUsers_, {btnNewUser, btnDelUser}));
    layout->addWidget(
        group(QStringLiteral("Területek / Események"), lvObjects_, {btnNewArea, btnNewReport, btnDelObject}));
    layout->addWidget(actions_);
    layout->addLayout(buttons);
    resize(520, 560);

    connect(btnNewUser, &QPushButton::clicked, this, [this] {
        int userId = -1;
        // On cancel nothing is added and the list stays as it is.
        if (PickNotifyUser(com_, this, userId))
            AddUser(userId);
    });
    connect(btnNewArea, &QPushButton::clicked, this, [this] {
        int areaId = -1;
        QString name;
        if (com_.SelectArea(areaId, name))
            AddObject(AreaObject, areaId, name);
    });
    connect(btnNewReport, &QPushButton::clicked, this, [this] {
        int reportId = -1;
        QString subject;
        if (com_.SelectReport(reportId, subject))
            AddObject(ReportObject, reportId, subject);
    });
    connect(btnDelUser, &QPushButton::clicked, this, [this] {
        RemoveSelected(lvUsers_);
        // No signal of the list is connected to UpdateOk, so each change of rows has to call it.
        // Removing the last row disables OK.
        UpdateOk();
    });
    connect(btnDelObject, &QPushButton::clicked, this, [this] {
        RemoveSelected(lvObjects_);
        UpdateOk();
    });
    connect(actions_, &TNotifyActionBoxes::MaskChanged, this, &TfrmNewNotify::UpdateOk);
    connect(btnOk_, &QPushButton::clicked, this, [this] {
        if (btnOk_->isEnabled())
            accept();
    });
    auto* okKey = new QShortcut(Qt::Key_F10, this);
    // click() is ignored by a disabled button, so F10 cannot accept an incomplete dialog.
    connect(okKey, &QShortcut::activated, btnOk_, &QPushButton::click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateOk();
}

// Only the lists are emptied; the ticked actions stay from the previous round.
void TfrmNewNotify::Reset()
{
    lvUsers_->clear();
    lvObjects_->clear();
    UpdateOk();
}

void TfrmNewNotify::AddUser(int userId)
{
    // Users have no kinds, so 0 is used both for storing and for searching. A user picked twice
    // gets no second row; the existing one is focused.
    QTreeWidgetItem* item = FindItem(lvUsers_, userId, 0);
    if (item == nullptr) {
        // Passing the tree to the constructor inserts the row at once and makes the tree its
        // owner.
        item = new QTreeWidgetItem(lvUsers_, {com_.Caches().Users.GetUserName(userId),
                                              com_.Caches().Users.GetUserMail(userId)});
        item->setData(0, kIdRole, userId);
        item->setData(0, kKindRole, 0);
    }
    Focus(lvUsers_, item);
    UpdateOk();
}

void TfrmNewNotify::AddObject(int kind, int objectId, const QString& name)
{
    // Picking the same object again only focuses its row, which keeps SaveAll from meeting the
    // same pair twice.
    QTreeWidgetItem* item = FindItem(lvObjects_, objectId, kind);
    if (item == nullptr) {
        item = new QTreeWidgetItem(
            lvObjects_, {name, kind == AreaObject ? QStringLiteral("Terület") : QStringLiteral("Esemény")});
        item->setData(0, kIdRole, objectId);
        item->setData(0, kKindRole, kind);
    }
    Focus(lvObjects_, item);
    UpdateOk();
}

void TfrmNewNotify::UpdateOk()
{
    btnOk_->setEnabled(lvUsers_->topLevelItemCount() > 0 && lvObjects_->topLevelItemCount() > 0 &&
                       actions_->Mask() != 0);
}

// Stores all pairs in one transaction and returns a line for each pair that already existed. Two
// users and three objects make 6 pairs; if one exists, 5 are added and one line is returned. An
// error undoes all of them and is passed on.
QStringList TfrmNewNotify::SaveAll()
{
    QStringList duplicates;
    data::TKovaDM& dm = com_.DM();
    data::TKovaNotify notify(dm, com_.Caches());
    const int mask = actions_->Mask();
    dm.StartTransaction();
    try {
        for (int u = 0; u < lvUsers_->topLevelItemCount(); ++u) {
            const QTreeWidgetItem* user = lvUsers_->topLevelItem(u);
            const int userId = user->data(0, kIdRole).toInt();
            for (int o = 0; o < lvObjects_->topLevelItemCount(); ++o) {
                const QTreeWidgetItem* object = lvObjects_->topLevelItem(o);
                const int objectId = object->data(0, kIdRole).toInt();
                const bool isReport = object->data(0, kKindRole).toInt() == ReportObject;
                // An existing notification is skipped and keeps its own mask; the new mask is not
                // merged into it.
                if (isReport ? notify.HasReportNotify(objectId, userId) : notify.HasAreaNotify(objectId, userId)) {
                    duplicates << QStringLiteral("Duplikált értesítés: %1 - %2").arg(object->text(0), user->text(0));
                    continue;
                }
                if (isReport)
                    notify.AddReportNotify(objectId, userId, mask);
                else
                    notify.AddAreaNotify(objectId, userId, mask);
            }
        }
        dm.Commit();
    } catch (...) {
        // Rolled back only while the transaction is open, since a failing Commit may have ended it
        // already.
        if (dm.InTransaction())
            dm.Rollback();
        throw;
    }
    return duplicates;
}

bool TfrmNewNotify::Execute()
{
    UpdateOk();
    while (ShowModalScripted(this) == QDialog::Accepted) {
        QStringList duplicates;
        try {
            // Lives only inside the try block, so the working object is gone before either message
            // box opens, also when SaveAll throws.
            helpers::TKovaWorking working(helpers::WorkingSavingText);
            duplicates = SaveAll();
        } catch (const Exception& error) {
            // Nothing stored: the dialog opens again with its lists.
            PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
            // Goes back to the loop's condition, which shows the dialog again.
            continue;
        }
        // The other pairs are committed by now, so duplicates give a warning and the result is
        // still true, even when every pair was a duplicate.
        if (!duplicates.isEmpty())
            PrfStd().MessageBox(duplicates.join(QLatin1Char('\n')), mtWarning, mbOK, 0);
        return true;
    }
    return false;
}

// Lets the caller pick one user; userId preselects an entry on the way in and is written only when
// true is returned.
bool PickNotifyUser(common::TKovaCom& com, QWidget* owner, int& userId)
{
    // The dialog lives on the stack and owns the widgets created with new below, which are freed
    // with it on return.
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("frmPickUser"));
    dialog.setWindowTitle(QStringLiteral("Felhasználók"));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lbUsers"));
    for (const data::TKovaUser& user : com.Caches().Users.Users()) {
        // Only enabled users whose ObjType is 0 are offered.
        if (!user.Enabled || user.ObjType != 0)
            continue;
        auto* item = new QListWidgetItem(user.DisplayName, list);
        item->setData(Qt::UserRole, user.ID);
        if (user.ID == userId)
            list->setCurrentItem(item);
    }
    // Without a match, as with the -1 passed by the new user button, the first entry is selected
    // so that OK has something to return.
    if (list->currentItem() == nullptr && list->count() > 0)
        list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Pardon"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    // An empty list can still be accepted with OK; without a current item that counts as a cancel.
    if (ShowModalScripted(&dialog) != QDialog::Accepted || list->currentItem() == nullptr)
        return false;
    userId = list->currentItem()->data(Qt::UserRole).toInt();
    return true;
}

}  // namespace kova::notify
