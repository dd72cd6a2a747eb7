#include "tools/kova/rights/TfrmFunc.h"

#include "base/core/Exceptions.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/rights/KovaCheckList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::rights {

const QStringList FuncRightNames = {
    QStringLiteral("Eseménytípusok kezelése"),
    QStringLiteral("Területtípusok kezelése"),
    QStringLiteral("Üzenettípusok kezelése"),
    QStringLiteral("Űrlapok kezelése"),
    QStringLiteral("Ikonok kezelése"),
    QStringLiteral("Értesítések kezelése"),
    QStringLiteral("Eseménytípusok és formok összerendelése"),
    QStringLiteral("Terület- és eseménytípusok összerendelése"),
    QStringLiteral("Felhasználó eseményeinek átruházása"),
    QStringLiteral("Általános beállítások"),
    QStringLiteral("Projekt felvétele"),
    QStringLiteral("Projekt módosítása"),
    QStringLiteral("Projekt törlése"),
    QStringLiteral("Terület felvétele"),
    QStringLiteral("Terület módosítása"),
    QStringLiteral("Terület törlése"),
    QStringLiteral("Esemény törlése"),
    QStringLiteral("Esemény helyreállítása"),
    QStringLiteral("Esemény áthelyezése"),
    QStringLiteral("Projekt időráfordításai"),
    QStringLiteral("Listakészítés"),
    QStringLiteral("Munkaidők áttekintése"),
    QStringLiteral("Projekt- és terület-statisztikák"),
    QStringLiteral("Általános nézet"),
    QStringLiteral("Egyéni nézet létrehozása"),
    QStringLiteral("Jogosultságok beállítása"),
};

namespace {

constexpr int FuncAllRights = 0x7FFFFFFF;
constexpr int FlagsRole = Qt::UserRole + 1;  // +0 the ID, +1..+3 the words
const QString FuncChangedElsewhereText = QStringLiteral(
    "A jogosultságokat a betöltés óta egy másik munkaállomáson módosították, ezért a változtatások nem "
    "kerültek mentésre.");
const QString FuncReloadQuestion = QStringLiteral("Kívánja betölteni a tárolt jogosultságokat?");

std::vector<TFuncRightRow> StoredFuncRows(data::TKovaDM& dm)
{
    std::vector<TFuncRightRow> rows;
    data::KovaQueryPtr query = data::TKovaRights(dm).OpenAllFuncRights();
    query->Open();
    for (; !query->Eof(); query->Next())
        rows.push_back({query->Int(0), {query->Int(1), query->Int(2), query->Int(3)}});
    query->Close();
    return rows;
}

}  // namespace

TfrmFunc::TfrmFunc(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmFunc"));
    setWindowTitle(QStringLiteral("Jogosultságok"));
    auto* explanation = new QLabel(RightsExplanationText, this);
    explanation->setObjectName(QStringLiteral("lbExplanation"));
    explanation->setWordWrap(true);
    lvUsers_ = new QTreeWidget(this);
    lvUsers_->setObjectName(QStringLiteral("lvUsers"));
    lvUsers_->setHeaderLabels({QStringLiteral("Felhasználói csoport neve")});
    lvUsers_->setRootIsDecorated(false);
    lvFunc_ = new QTreeWidget(this);
    lvFunc_->setObjectName(QStringLiteral("lvFunc"));
    lvFunc_->setHeaderLabels({QStringLiteral("Jogosultság")});
    lvFunc_->setRootIsDecorated(false);
    FillCheckList(lvFunc_, FuncRightNames);
    AddCheckMenu(lvFunc_, QStringLiteral("Mindent kiválaszt"), QStringLiteral("Kiválasztás megszüntetése"),
                 QStringLiteral("Inverz kiválasztás"));
    auto* btnNew = MakeButton(QStringLiteral("&Új..."), "btnNew", QKeySequence(Qt::Key_F1), this);
    btnDelete_ = MakeButton(QStringLiteral("&Töröl"), "btnDelete", QKeySequence(Qt::Key_Delete), this);
    auto* btnOk = MakeButton(QStringLiteral("&Rendben"), "btnOk", QKeySequence(Qt::Key_F10), this);
    auto* btnCancel = MakeButton(QStringLiteral("&Pardon"), "btnCancel", QKeySequence(), this);

    auto* lists = new QHBoxLayout;
    lists->addWidget(lvUsers_);
    lists->addWidget(lvFunc_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNew);
    buttons->addWidget(btnDelete_);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    connect(lvUsers_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { ShowGroup(current); });
    connect(btnNew, &QPushButton::clicked, this, &TfrmFunc::AddGroup);
    connect(btnDelete_, &QPushButton::clicked, this, &TfrmFunc::DeleteGroup);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    helpers::LoadKovaPlacement(this);
}

TfrmFunc::~TfrmFunc()
{
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

void TfrmFunc::Load()
{
    helpers::TKovaWorking working(QStringLiteral("Betöltés..."));
    std::vector<TFuncRightRow> rows = StoredFuncRows(com_.DM());
    // A group without a user record stops the dialog before it shows.
    std::vector<QString> names;
    for (const TFuncRightRow& row : rows)
        names.push_back(com_.Caches().Users.GetUserName(row.UserID));
    shown_ = nullptr;
    lvUsers_->clear();
    for (size_t i = 0; i < rows.size(); ++i)
        AppendGroup(rows[i])->setText(0, names[i]);
    loaded_ = std::move(rows);
    lvUsers_->setCurrentItem(lvUsers_->topLevelItem(0));
    ShowGroup(lvUsers_->currentItem());
}

QTreeWidgetItem* TfrmFunc::AppendGroup(const TFuncRightRow& row)
{
    auto* item = new QTreeWidgetItem(lvUsers_);
    item->setData(0, Qt::UserRole, row.UserID);
    for (int word = 0; word < 3; ++word)
        item->setData(0, FlagsRole + word, row.Flags[size_t(word)]);
    return item;
}

void TfrmFunc::ShowGroup(QTreeWidgetItem* item)
{
    if (shown_ != nullptr && shown_ != item)
        StoreChecks(shown_);
    shown_ = item;
    lvFunc_->setEnabled(item != nullptr);
    for (int p = 0; p < lvFunc_->topLevelItemCount(); ++p) {
        const int word = item != nullptr ? item->data(0, FlagsRole + p / 32).toInt() : 0;
        SetChecked(lvFunc_, p, (word >> (p % 32)) & 1);
    }
    UpdateButtons();
}

void TfrmFunc::StoreChecks(QTreeWidgetItem* item)
{
    std::array<int, 3> words{};
    for (int p = 0; p < lvFunc_->topLevelItemCount() && p < 96; ++p)
        if (IsChecked(lvFunc_, p))
            words[size_t(p / 32)] |= 1 << (p % 32);
    for (int word = 0; word < 3; ++word)
        item->setData(0, FlagsRole + word, words[size_t(word)]);
}

void TfrmFunc::AddGroup()
{
    int id = -1;
    QString name;
    if (!com_.SelectUser(2, id, name))
        return;
    for (int row = 0; row < lvUsers_->topLevelItemCount(); ++row)
        if (lvUsers_->topLevelItem(row)->data(0, Qt::UserRole).toInt() == id)
            return;
    QTreeWidgetItem* item = AppendGroup({id, {FuncAllRights, FuncAllRights, FuncAllRights}});
    item->setText(0, name);
    lvUsers_->setCurrentItem(item);
    lvUsers_->setFocus();
}

void TfrmFunc::DeleteGroup()
{
    QTreeWidgetItem* item = lvUsers_->currentItem();
    if (item == nullptr)
        return;
    shown_ = nullptr;  // its checks go with it
    delete item;
    ShowGroup(lvUsers_->currentItem());
}

void TfrmFunc::UpdateButtons()
{
    btnDelete_->setEnabled(lvUsers_->currentItem() != nullptr);
}

std::vector<TFuncRightRow> TfrmFunc::Rows()
{
    if (shown_ != nullptr)
        StoreChecks(shown_);
    std::vector<TFuncRightRow> rows;
    for (int row = 0; row < lvUsers_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lvUsers_->topLevelItem(row);
        TFuncRightRow stored{item->data(0, Qt::UserRole).toInt(), {}};
        for (int word = 0; word < 3; ++word)
            stored.Flags[size_t(word)] = item->data(0, FlagsRole + word).toInt();
        rows.push_back(stored);
    }
    return rows;
}

void TfrmFunc::accept()
{
    if (shown_ != nullptr)
        StoreChecks(shown_);
    QDialog::accept();
}

void TfrmFunc::Save()
{
    const std::vector<TFuncRightRow> rows = Rows();
    data::TKovaDM& dm = com_.DM();
    data::TKovaRights rights(dm);
    // One transaction under the store's write lock: nobody else saves
    // between the comparison and the commit.
    dm.RunVerb([&] {
        if (StoredFuncRows(dm) != loaded_)
            throw EKovaStoredMeanwhile(FuncChangedElsewhereText);
        rights.ClearFuncRights();
        for (const TFuncRightRow& row : rows)
            rights.InsertFuncRights(row.UserID, row.Flags[0], row.Flags[1], row.Flags[2]);
    });
    loaded_ = rows;
}

bool EditFuncRights(common::TKovaCom& com)
{
    TfrmFunc dialog(com, com.FormOwner());
    dialog.Load();
    while (ShowModalScripted(&dialog) == QDialog::Accepted) {
        try {
            helpers::TKovaWorking working(helpers::WorkingSavingText);
            dialog.Save();
            return true;
        } catch (const EKovaStoredMeanwhile& changed) {
            if (helpers::ConfirmYesNo(changed.Message() + QStringLiteral("\n\n") + FuncReloadQuestion))
                dialog.Load();
        }
    }
    return false;
}

}  // namespace kova::rights
