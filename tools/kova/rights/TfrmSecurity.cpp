#include "tools/kova/rights/TfrmSecurity.h"

#include "base/core/Exceptions.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/rights/KovaCheckList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::rights {

using common::TKovaRightRow;

namespace {

constexpr int SecurityAllRights = 0x7FFFFFFF;
constexpr int ReadRight = 8;  // an area's "Események olvasása"
constexpr int RightsRole = Qt::UserRole + 1;
constexpr int PrivilegeRole = Qt::UserRole + 2;


const QStringList& RightNames(int kind)
{
    static const QStringList project = {
        QStringLiteral("Új terület felvétele"), QStringLiteral("Projekt adatainak módosítása"),
        QStringLiteral("Kontaktszemély módosítása"), QStringLiteral("Ügyfél módosítása"),
        QStringLiteral("Státusz állítása"), QStringLiteral("Állományok hozzáadása/eltávolítása"),
        QStringLiteral("Jogosultság kezelése")};
    static const QStringList area = {
        QStringLiteral("Új esemény felvétele"), QStringLiteral("Terület adatainak módosítása"),
        QStringLiteral("Státusz módosítása"), QStringLiteral("Határidő beállítása"),
        QStringLiteral("Tulajdonos megadása"), QStringLiteral("Állományok hozzáadása/eltávolítása"),
        QStringLiteral("Értesítések kezelése"), QStringLiteral("Jogosultság kezelése"),
        QStringLiteral("Események olvasása")};
    static const QStringList report = {
        QStringLiteral("Státusz módosítása"), QStringLiteral("Esemény adatainak módosítása"),
        QStringLiteral("Tulajdonos módosítása"), QStringLiteral("Felelős változtatása"),
        QStringLiteral("Határidő beállítása"), QStringLiteral("Prioritás módosítása"),
        QStringLiteral("Állományok hozzáadása/eltávolítása"), QStringLiteral("Jogosultság kezelése"),
        QStringLiteral("Értesítések kezelése")};
    return kind == common::KovaAreaObject ? area : kind == common::KovaReportObject ? report : project;
}

}  // namespace

TfrmSecurity::TfrmSecurity(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmSecurity"));
    setWindowTitle(QStringLiteral("Jogosultságok megadása"));
    auto* explanation = new QLabel(RightsExplanationText, this);
    explanation->setObjectName(QStringLiteral("lbExplanation"));
    explanation->setWordWrap(true);
    lvUsers_ = new QTreeWidget(this);
    lvUsers_->setObjectName(QStringLiteral("lvUsers"));
    lvUsers_->setHeaderLabels({QStringLiteral("Felhasználók")});
    lvUsers_->setRootIsDecorated(false);
    lvRights_ = new QTreeWidget(this);
    lvRights_->setObjectName(QStringLiteral("lvRights"));
    lvRights_->setHeaderLabels({QStringLiteral("Jogok")});
    lvRights_->setRootIsDecorated(false);
    lvRights_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ToggleSelectedOnSpace(lvRights_);
    auto* btnNew = MakeButton(QStringLiteral("Új &felhasználó"), "btnNewUser", QKeySequence(Qt::Key_F1), this);
    btnDelete_ = MakeButton(QStringLiteral("&Törlés"), "btnDelete", QKeySequence(Qt::Key_Delete), this);
    auto* btnAll = MakeButton(QStringLiteral("Mindent kiválaszt"), "btnCheckAll", {}, this);
    auto* btnNone = MakeButton(QStringLiteral("Kiválasztások törlése"), "btnUncheckAll", {}, this);
    auto* btnOk = MakeButton(QStringLiteral("&Ok"), "btnOk", {}, this);
    auto* btnCancel = MakeButton(QStringLiteral("&Pardon"), "btnCancel", {}, this);

    auto* lists = new QHBoxLayout;
    lists->addWidget(lvUsers_);
    lists->addWidget(lvRights_);
    auto* checks = new QHBoxLayout;
    checks->addWidget(btnNew);
    checks->addWidget(btnDelete_);
    checks->addStretch();
    checks->addWidget(btnAll);
    checks->addWidget(btnNone);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(lists, 1);
    layout->addLayout(checks);
    layout->addLayout(buttons);

    connect(lvUsers_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { ShowUser(current); });
    connect(btnNew, &QPushButton::clicked, this, &TfrmSecurity::AddUser);
    connect(btnDelete_, &QPushButton::clicked, this, &TfrmSecurity::DeleteUser);
    connect(btnAll, &QPushButton::clicked, this, [this] { SetAllChecks(lvRights_, CheckAll::Check); });
    connect(btnNone, &QPushButton::clicked, this, [this] { SetAllChecks(lvRights_, CheckAll::Uncheck); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    helpers::LoadKovaPlacement(this);
}

TfrmSecurity::~TfrmSecurity()
{
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

void TfrmSecurity::SetObjectKind(int kind)
{
    kind_ = kind;
    shown_ = nullptr;
    lvUsers_->clear();
    FillCheckList(lvRights_, RightNames(kind));
    lvRights_->setEnabled(false);
    btnDelete_->setEnabled(false);
}

void TfrmSecurity::FillRows(const std::vector<TKovaRightRow>& rows)
{
    std::vector<QString> names;
    for (const TKovaRightRow& row : rows)
        names.push_back(com_.Caches().Users.GetUserName(row.UserID));
    shown_ = nullptr;
    lvUsers_->clear();
    for (size_t i = 0; i < rows.size(); ++i)
        AppendUser(rows[i], names[i]);
    lvUsers_->sortItems(0, Qt::AscendingOrder);
    lvUsers_->setCurrentItem(lvUsers_->topLevelItem(0));
    ShowUser(lvUsers_->currentItem());
}

QTreeWidgetItem* TfrmSecurity::AppendUser(const TKovaRightRow& row, const QString& name)
{
    auto* item = new QTreeWidgetItem(lvUsers_, {name});
    item->setData(0, Qt::UserRole, row.UserID);
    item->setData(0, RightsRole, row.Rights);
    item->setData(0, PrivilegeRole, row.Privilege);
    return item;
}

void TfrmSecurity::ShowUser(QTreeWidgetItem* item)
{
    if (shown_ != nullptr && shown_ != item)
        StoreChecks(shown_);
    shown_ = item;
    lvRights_->setEnabled(item != nullptr);
    btnDelete_->setEnabled(item != nullptr);
    const int rights = item != nullptr ? item->data(0, RightsRole).toInt() : 0;
    for (int bit = 0; bit < lvRights_->topLevelItemCount(); ++bit) {
        bool checked = item != nullptr && ((rights >> bit) & 1);
        if (item != nullptr && kind_ == common::KovaAreaObject && bit == ReadRight)
            checked = item->data(0, PrivilegeRole).toInt() == 0;
        SetChecked(lvRights_, bit, checked);
    }
}

void TfrmSecurity::StoreChecks(QTreeWidgetItem* item)
{
    int rights = 0;
    for (int bit = 0; bit < lvRights_->topLevelItemCount(); ++bit)
        if (IsChecked(lvRights_, bit))
            rights |= 1 << bit;
    item->setData(0, RightsRole, rights);
    if (kind_ == common::KovaAreaObject)
        item->setData(0, PrivilegeRole, IsChecked(lvRights_, ReadRight) ? 0 : 1);
}

void TfrmSecurity::AddUser()
{
    int id = -1;
    QString name;
    if (!com_.SelectUser(1, id, name))
        return;
    for (int row = 0; row < lvUsers_->topLevelItemCount(); ++row) {
        if (lvUsers_->topLevelItem(row)->data(0, Qt::UserRole).toInt() == id) {
            ShowError(QStringLiteral("%1 felhasználó már létezik a listában").arg(name));
            return;
        }
    }
    QTreeWidgetItem* item = AppendUser({id, SecurityAllRights, 0}, name);
    lvUsers_->setCurrentItem(item);
}

void TfrmSecurity::DeleteUser()
{
    QTreeWidgetItem* item = lvUsers_->currentItem();
    if (item == nullptr)
        return;
    shown_ = nullptr;
    delete item;
    lvUsers_->setCurrentItem(lvUsers_->topLevelItem(0));
    ShowUser(lvUsers_->currentItem());
}

std::vector<TKovaRightRow> TfrmSecurity::Rows()
{
    if (shown_ != nullptr)
        StoreChecks(shown_);
    std::vector<TKovaRightRow> rows;
    for (int row = 0; row < lvUsers_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lvUsers_->topLevelItem(row);
        rows.push_back({item->data(0, Qt::UserRole).toInt(), item->data(0, RightsRole).toInt(),
                        item->data(0, PrivilegeRole).toInt()});
    }
    return rows;
}

void TfrmSecurity::accept()
{
    if (shown_ != nullptr)
        StoreChecks(shown_);
    QDialog::accept();
}

bool RunRightsDialog(common::TKovaCom& com, common::TKovaRightsRequest& request)
{
    auto* dialog = static_cast<TfrmSecurity*>(com.CachedDialog(
        QStringLiteral("frmSecurity"), [&com](QWidget* owner) { return new TfrmSecurity(com, owner); }));
    dialog->SetObjectKind(request.Kind);
    dialog->FillRows(request.Rows);
    dialog->setWindowTitle(request.Caption);
    if (ShowModalScripted(dialog) != QDialog::Accepted)
        return false;
    request.Rows = dialog->Rows();
    return true;
}

}  // namespace kova::rights
