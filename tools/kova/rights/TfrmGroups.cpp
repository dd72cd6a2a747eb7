#include "tools/kova/rights/TfrmGroups.h"

#include "app/users/TfrmUserMain.h"
#include "base/core/Exceptions.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/rights/KovaCheckList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kova::rights {

namespace {

constexpr int LevelView = 5;
const QString LevelExplanationText = QStringLiteral(
    "A láthatósági szintek beállításával szabályozható az események egyes szerkesztéseihez való hozzáférés. "
    "A 0-s a legalacsonyabb szint, az ilyen eseményeket minden, a rendszerben létező felhasználó láthatja.");
const QString LevelChangedElsewhereText = QStringLiteral(
    "A láthatósági szinteket a betöltés óta egy másik munkaállomáson módosították, ezért a változtatások nem "
    "kerültek mentésre.");
const QString LevelReloadQuestion = QStringLiteral("Kívánja betölteni a tárolt láthatósági szinteket?");

std::vector<std::pair<int, int>> StoredLevelRows(data::TKovaDM& dm)
{
    std::vector<std::pair<int, int>> rows;
    data::KovaQueryPtr query = data::TKovaRights(dm).OpenLevelGroups();
    query->Open();
    for (; !query->Eof(); query->Next())
        rows.emplace_back(query->Int(0), query->Int(1));
    query->Close();
    return rows;
}

}  // namespace

TfrmGroups::TfrmGroups(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmGroups"));
    setWindowTitle(QStringLiteral("Láthatósági szintek"));
    auto* explanation = new QLabel(LevelExplanationText, this);
    explanation->setObjectName(QStringLiteral("lbExplanation"));
    explanation->setWordWrap(true);
    lvGroups_ = new QTreeWidget(this);
    lvGroups_->setObjectName(QStringLiteral("lvGroups"));
    lvGroups_->setHeaderLabels({QStringLiteral("Hozzáférési szint"), QStringLiteral("Csoport")});
    lvGroups_->setRootIsDecorated(false);
    lvUsers_ = new QTreeWidget(this);
    lvUsers_->setObjectName(QStringLiteral("lvUsers"));
    lvUsers_->setHeaderLabels({QStringLiteral("Felhasználók")});
    lvUsers_->setRootIsDecorated(false);
    auto* btnNew = MakeButton(QStringLiteral("Új &csoport..."), "btnNewGroup", {}, this);
    btnDelete_ = MakeButton(QStringLiteral("Csoport tö&rlése"), "btnDeleteGroup", {}, this);
    btnUp_ = MakeButton(QStringLiteral("&Fel"), "btnUp", QKeySequence(Qt::CTRL | Qt::Key_Up), this);
    btnDown_ = MakeButton(QStringLiteral("&Le"), "btnDown", QKeySequence(Qt::CTRL | Qt::Key_Down), this);
    auto* btnGrouping = MakeButton(QStringLiteral("Csoportosítás..."), "btnGrouping", {}, this);
    auto* btnOk = MakeButton(QStringLiteral("&Rendben"), "btnOk", QKeySequence(Qt::Key_F10), this);
    auto* btnCancel = MakeButton(QStringLiteral("&Pardon"), "btnCancel", {}, this);

    auto* lists = new QHBoxLayout;
    lists->addWidget(lvGroups_, 2);
    lists->addWidget(lvUsers_, 1);
    auto* side = new QHBoxLayout;
    for (QPushButton* button : {btnNew, btnDelete_, btnUp_, btnDown_, btnGrouping})
        side->addWidget(button);
    side->addStretch();
    side->addWidget(btnOk);
    side->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(lists, 1);
    layout->addLayout(side);

    connect(lvGroups_, &QTreeWidget::currentItemChanged, this, [this] {
        ShowMembers();
        UpdateButtons();
    });
    connect(btnNew, &QPushButton::clicked, this, &TfrmGroups::AddGroup);
    connect(btnDelete_, &QPushButton::clicked, this, &TfrmGroups::DeleteGroup);
    connect(btnUp_, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(btnDown_, &QPushButton::clicked, this, [this] { Move(1); });
    connect(btnGrouping, &QPushButton::clicked, this, &TfrmGroups::EditGrouping);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    helpers::LoadKovaPlacement(this);
}

TfrmGroups::~TfrmGroups()
{
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

void TfrmGroups::Load()
{
    helpers::TKovaWorking working(QStringLiteral("Betöltés..."));
    std::vector<std::pair<int, int>> rows = StoredLevelRows(com_.DM());
    // Numeric order whatever the store sorts by.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> groups;
    for (const auto& row : rows)
        groups.push_back(row.second);
    Rebuild(groups, 0);
    loaded_ = std::move(rows);
}

void TfrmGroups::Rebuild(const std::vector<int>& groups, int selected)
{
    lvGroups_->clear();
    for (int group : groups) {
        auto* item = new QTreeWidgetItem(lvGroups_);
        item->setData(0, Qt::UserRole, group);
        item->setText(1, com_.Caches().Users.GetUserName(group));
    }
    Renumber();
    if (QTreeWidgetItem* item = lvGroups_->topLevelItem(std::clamp(selected, 0, int(groups.size()) - 1)))
        lvGroups_->setCurrentItem(item);
    ShowMembers();
    UpdateButtons();
}

std::vector<int> TfrmGroups::Groups() const
{
    std::vector<int> groups;
    for (int row = 0; row < lvGroups_->topLevelItemCount(); ++row)
        groups.push_back(lvGroups_->topLevelItem(row)->data(0, Qt::UserRole).toInt());
    return groups;
}

void TfrmGroups::Renumber()
{
    for (int row = 0; row < lvGroups_->topLevelItemCount(); ++row)
        lvGroups_->topLevelItem(row)->setText(0, QString::number(row));
}

void TfrmGroups::ShowMembers()
{
    lvUsers_->clear();
    QTreeWidgetItem* current = lvGroups_->currentItem();
    if (current == nullptr)
        return;
    data::KovaQueryPtr query = data::TKovaRights(com_.DM()).OpenGroupsMembers({current->data(0, Qt::UserRole).toInt()});
    QStringList names;
    query->Open();
    for (; !query->Eof(); query->Next()) {
        try {
            names.append(com_.Caches().Users.GetUserName(query->Int(0)));
        } catch (const Exception&) {
            names.append(QString::number(query->Int(0)));  // a member since removed
        }
    }
    query->Close();
    names.sort(Qt::CaseInsensitive);
    for (const QString& name : names)
        new QTreeWidgetItem(lvUsers_, {name});
}

void TfrmGroups::AddGroup()
{
    int id = -1;
    QString name;
    if (!com_.SelectUser(2, id, name))
        return;
    for (int row = 0; row < lvGroups_->topLevelItemCount(); ++row) {
        if (lvGroups_->topLevelItem(row)->data(0, Qt::UserRole).toInt() == id) {
            lvGroups_->setCurrentItem(lvGroups_->topLevelItem(row));
            return;
        }
    }
    auto* item = new QTreeWidgetItem(lvGroups_);
    item->setData(0, Qt::UserRole, id);
    item->setText(1, name);
    Renumber();
    lvGroups_->setCurrentItem(item);
}

void TfrmGroups::DeleteGroup()
{
    QTreeWidgetItem* item = lvGroups_->currentItem();
    if (item == nullptr)
        return;
    delete item;
    Renumber();
    ShowMembers();
    UpdateButtons();
}

void TfrmGroups::Move(int step)
{
    QTreeWidgetItem* item = lvGroups_->currentItem();
    if (item == nullptr)
        return;
    const int from = lvGroups_->indexOfTopLevelItem(item);
    const int to = from + step;
    if (to < 0 || to >= lvGroups_->topLevelItemCount())
        return;
    lvGroups_->takeTopLevelItem(from);
    lvGroups_->insertTopLevelItem(to, item);
    Renumber();
    lvGroups_->setCurrentItem(item);
    UpdateButtons();
}

void TfrmGroups::UpdateButtons()
{
    QTreeWidgetItem* item = lvGroups_->currentItem();
    const int row = item != nullptr ? lvGroups_->indexOfTopLevelItem(item) : -1;
    btnDelete_->setEnabled(item != nullptr);
    btnUp_->setEnabled(row > 0);
    btnDown_->setEnabled(row >= 0 && row < lvGroups_->topLevelItemCount() - 1);
}

void TfrmGroups::EditGrouping()
{
    TfrmUserMain editor(nullptr);
    editor.SetView(LevelView);
    if (ShowModalScripted(&editor) != QDialog::Accepted)
        return;
    com_.Caches().Users.ResetUsers();
    QTreeWidgetItem* current = lvGroups_->currentItem();
    Rebuild(Groups(), current != nullptr ? lvGroups_->indexOfTopLevelItem(current) : 0);
}

void TfrmGroups::Save()
{
    const std::vector<int> groups = Groups();
    data::TKovaDM& dm = com_.DM();
    // One transaction under the store's write lock: undone as a whole at the
    // first row that fails, and nobody else saves between the comparison and
    // the commit.
    dm.RunVerb([&] {
        if (StoredLevelRows(dm) != loaded_)
            throw EKovaStoredMeanwhile(LevelChangedElsewhereText);
        dm.GetQuery(QStringLiteral("delete from kova.RTLEVGR"), true)->Exec();
        data::KovaQueryPtr insert =
            dm.GetQuery(QStringLiteral("insert into kova.RTLEVGR (LevelID, UserID) values (?, ?)"), true);
        for (size_t level = 0; level < groups.size(); ++level) {
            insert->BindInt(1, int(level));
            insert->BindInt(2, groups[level]);
            insert->Exec();
        }
    });
    loaded_.clear();
    for (size_t level = 0; level < groups.size(); ++level)
        loaded_.emplace_back(int(level), groups[level]);
}

bool EditVisibilityLevels(common::TKovaCom& com)
{
    TfrmGroups dialog(com, com.FormOwner());
    dialog.Load();
    while (ShowModalScripted(&dialog) == QDialog::Accepted) {
        try {
            helpers::TKovaWorking working(helpers::WorkingSavingText);
            dialog.Save();
            return true;
        } catch (const EKovaStoredMeanwhile& changed) {
            if (helpers::ConfirmYesNo(changed.Message() + QStringLiteral("\n\n") + LevelReloadQuestion))
                dialog.Load();
        }
    }
    return false;
}

}  // namespace kova::rights
