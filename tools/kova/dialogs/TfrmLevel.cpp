/*
 * Lets the user choose a visibility level and shows who may and who may not see an entry at it.
 * The constructor fills the combo with the groups up to the user's own level; the choice then
 * splits that list in two, the groups before it being shut out and those from it onward entitled.
 * The members of both parts are read from the store at each new choice and turned into names
 * through the user cache. The result is a position in the combo, not a group id.
 */
#include "tools/kova/dialogs/TfrmLevel.h"

#include "base/containers/ButtonRow.h"
#include "base/core/Exceptions.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace kova::dialogs {

namespace {

const QString LoadingText = QStringLiteral("Betöltés...");

}  // namespace

TfrmLevel::TfrmLevel(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmLevel"));
    setWindowTitle(QStringLiteral("Láthatósági szint beállítása"));
    auto* header = new QLabel(
        QStringLiteral("A láthatósági szint megadásával szabályozható az esemény egyes szerkesztéseihez való "
                       "hozzáférés. Állítsa be azt a szintet, amelynél alacsonyabb szintre besorolt "
                       "csoportok/felhasználók nem láthatják az adott hozzászólást."),
        this);
    header->setObjectName(QStringLiteral("lbHeader"));
    header->setWordWrap(true);
    cbLevel_ = new QComboBox(this);
    cbLevel_->setObjectName(QStringLiteral("cbLevel"));
    lbEntitled_ = new QListWidget(this);
    lbEntitled_->setObjectName(QStringLiteral("lbEntitled"));
    lbExcluded_ = new QListWidget(this);
    lbExcluded_->setObjectName(QStringLiteral("lbExcluded"));
    btnOk_ = new QPushButton(QStringLiteral("&Rendben"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto caption = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(caption(QStringLiteral("&Láthatósági szint:"), cbLevel_), 0, 0, 1, 2);
    grid->addWidget(cbLevel_, 1, 0, 1, 2);
    grid->addWidget(caption(QStringLiteral("A j&ogosult felhasználók:"), lbEntitled_), 2, 0);
    grid->addWidget(caption(QStringLiteral("A &kizárt felhasználók:"), lbExcluded_), 2, 1);
    grid->addWidget(lbEntitled_, 3, 0);
    grid->addWidget(lbExcluded_, 3, 1);
    auto* buttons = RightButtonRow({btnOk_, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    {
        // The braces end the life of the working notice once the list is read.
        helpers::TKovaWorking working(LoadingText);
        const int ownLevel = com_.VisibilityLevel();
        data::KovaQueryPtr rows = data::TKovaRights(com_.DM()).OpenLevelGroups();
        rows->Open();
        for (; !rows->Eof(); rows->Next()) {
            // Groups above the user's own level are left out, so positions count the kept rows:
            // with levels 1, 2 and 5 and an own level of 3, the combo has two entries.
            if (rows->Int(0) > ownLevel)
                continue;
            const int id = rows->Int(1);
            QString name;
            try {
                name = com_.Caches().Users.GetUserName(id);
            } catch (const Exception&) {
                name = QString::number(id);  // a row of a user since removed
            }
            cbLevel_->addItem(name, id);
        }
        // The query manager hands a statement out again only when it is closed.
        rows->Close();
    }
    btnOk_->setEnabled(cbLevel_->count() > 0);
    // Connected after filling on purpose. The first added item becomes current at once, and
    // ShowMembers would then record position 0 as shown with a single group in the list, making
    // the later call for 0 return early.
    connect(cbLevel_, &QComboBox::currentIndexChanged, this, &TfrmLevel::ShowMembers);
    SelectIndex(0);
    helpers::LoadKovaPlacement(this);
}

TfrmLevel::~TfrmLevel()
{
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // Only the place is lost.
    }
}

// A position outside the list selects the first entry; an empty list is left alone. ShowMembers is
// called directly for the case where the index does not change, and returns at once if the signal
// has already run it.
void TfrmLevel::SelectIndex(int index)
{
    if (cbLevel_->count() == 0)
        return;
    cbLevel_->setCurrentIndex(index >= 0 && index < cbLevel_->count() ? index : 0);
    ShowMembers();
}

int TfrmLevel::SelectedIndex() const
{
    return cbLevel_->currentIndex();
}

// Returns the user ids of the given groups, in the order of the rows. No groups means no members,
// and the store is not asked.
std::vector<int> TfrmLevel::MembersOf(const std::vector<int>& groups) const
{
    std::vector<int> members;
    if (groups.empty())
        return members;
    data::KovaQueryPtr query = data::TKovaRights(com_.DM()).OpenGroupsMembers(groups);
    query->Open();
    for (; !query->Eof(); query->Next())
        members.push_back(query->Int(0));
    query->Close();
    return members;
}

// Names appear in the order of the user cache, not of userIds. The set makes a repeated id count
// once, and an id the cache does not hold adds no line.
void TfrmLevel::FillNames(QListWidget* list, const std::vector<int>& userIds) const
{
    list->clear();
    const std::set<int> wanted(userIds.begin(), userIds.end());
    for (const data::TKovaUser& user : com_.Caches().Users.Users())
        if (wanted.count(user.ID) > 0)
            list->addItem(user.DisplayName);
}

void TfrmLevel::ShowMembers()
{
    const int chosen = cbLevel_->currentIndex();
    if (chosen < 0 || chosen == shownIndex_)
        return;
    helpers::TKovaWorking working(LoadingText);
    std::vector<int> before, fromChosen;
    // The split relies on the order in which the groups were read. With groups 10, 20, 30 and the
    // second chosen, before gets 10 and fromChosen gets 20 and 30; with the first chosen, nobody
    // is excluded.
    for (int item = 0; item < cbLevel_->count(); ++item)
        (item < chosen ? before : fromChosen).push_back(cbLevel_->itemData(item).toInt());
    const std::vector<int> entitled = MembersOf(fromChosen);
    std::vector<int> excluded;
    // Being in one entitled group is enough: a user in both 10 and 30 is listed as entitled and
    // not as excluded.
    for (int member : MembersOf(before))
        if (std::find(entitled.begin(), entitled.end(), member) == entitled.end())
            excluded.push_back(member);
    FillNames(lbEntitled_, entitled);
    FillNames(lbExcluded_, excluded);
    // Set last, so that a failed read does not mark the choice as shown and a later call tries
    // again.
    shownIndex_ = chosen;
}

// levelIndex is the position to start from and, after OK, the position chosen; a cancel leaves it
// unchanged.
bool ExecuteLevelDialog(common::TKovaCom& com, int& levelIndex)
{
    TfrmLevel dialog(com, QApplication::activeWindow());
    dialog.SelectIndex(levelIndex);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    levelIndex = dialog.SelectedIndex();
    return true;
}

}  // namespace kova::dialogs
