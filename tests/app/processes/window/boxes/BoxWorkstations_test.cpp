// A box window shows the tree's copy of the box, read when the tree was
// loaded; another workstation files into the box and changes a user's rights
// meanwhile. What the window saves keeps the other workstation's changes.
#include "tests/app/processes/window/manager/PrmWindowFixture.h"

#include "app/processes/window/TPrmDirector.h"
#include "app/processes/window/TPrmProp.h"
#include "app/users/TUsersList.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "tests/kit/OtherWorkstation.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace prmwindowtest;

// Sets two writers against one stored box. The window holds a copy read when it opened, and a step
// run through otherworkstation::Run then updates the same record with a file object of its own.
// Each test makes that change before the window saves, and afterwards reads the stored record. A
// save that wrote the window's older copy back whole would lose utolso and user 7's rights, which
// is what the shared check looks for.
constexpr int32_t kWorkstationBox = 10;
constexpr int32_t kWorkstationRights = 0x3FF;
constexpr int kTicked = 6;
constexpr int kChangedElsewhere = 7;
constexpr int32_t kFiledElsewhere = 8;
// Bits 3 and 9 give 0x208, which differs from the 0x3FF the boxes are set up with, so an
// overwritten word shows.
constexpr int32_t kRightsElsewhere = 1 << 3 | 1 << 9;

// The other workstation gives the box's next filing number and changes the
// rights of user 7, as its filing and its own properties window would.
const bool kBoxChangedElsewhere = otherworkstation::Register("boxprop-box-changed-elsewhere", [] {
    // The step opens PROFEJ.BDT itself and touches nothing of the fixture. It is found by its
    // registered name, so the name here and in ChangedElsewhere() must agree; a result other than
    // 0 fails the assertion there.
    TTopFile profej(QStringLiteral("adat"), QStringLiteral("PROFEJ.BDT"), 0, nullptr);
    schema::PROFEJ_Record box{};
    uint8_t key[255] = {};
    // The box id fills the first four bytes of the key and the rest stays zero.
    std::memcpy(key, &kWorkstationBox, sizeof kWorkstationBox);
    if (!QuietOp(profej, engine::op::kGetEqual, &box, sizeof box, 1, key))
        return 1;
    box.utolso = kFiledElsewhere;
    // Rights words are indexed by user number less one, so user 7 has jogok[6].
    box.jogok[kChangedElsewhere - 1] = kRightsElsewhere;
    // Writes back the record just read, so the box's other fields keep their stored values.
    return QuietOp(profej, engine::op::kUpdate, &box, sizeof box, 1, key) ? 0 : 1;
});

// Keeps a window open over box 10 in each test. window_ belongs to this class, so it is destroyed
// before the members of the base fixture it works on.
class BoxWorkstationsTest : public PrmWindowTest {
protected:
    // The boxes are stored before Opened(), which loads the tree from them. Box 10 is then made
    // current because neither TPrmProp::Show() nor EditBoxConditions() is told a box: both take
    // the window's selected one.
    void SetUp() override
    {
        PrmWindowTest::SetUp();
        AddUser(man_, kTicked, "Második Béla", "b@example.com");
        AddUser(man_, kChangedElsewhere, "Harmadik Cecília", "c@example.com");
        Boxes({{.id = kWorkstationBox, .name = "Iktató", .forwardsTo = {11, 12}, .numbers = true,
                .rights = kWorkstationRights, .kind = 2},
               {.id = 11, .name = "Első", .rights = kWorkstationRights},
               {.id = 12, .name = "Második", .rights = kWorkstationRights}});
        window_ = Opened();
        window_->PTree->setCurrentItem(Node(*window_, kWorkstationBox));
    }
    // The assertion leaves only this helper. If the step fails, the test is marked failed but its
    // remaining lines still run.
    void ChangedElsewhere() { ASSERT_EQ(otherworkstation::Run("boxprop-box-changed-elsewhere"), 0); }
    void ExpectTheOtherChangesKept(const schema::PROFEJ_Record& stored)
    {
        EXPECT_EQ(stored.utolso, kFiledElsewhere);
        EXPECT_EQ(stored.jogok[kChangedElsewhere - 1], kRightsElsewhere);
    }

    std::unique_ptr<processes::TPrM> window_;
};

// The properties window edits a name and one right of user 6 while the other side changes
// different fields of the same record; both sets must end up in the file.
TEST_F(BoxWorkstationsTest, RendbenWritesTheTickedRightsAndTheSettingsOverTheStoredBox)
{
    processes::TPrmProp& prop = processes::TPrmProp::Show(*window_);
    // Comes after Show(), so the window is already filled from the older copy.
    ChangedElsewhere();
    // Ticks apply to the users selected in the list, so the selection has to come first.
    prop.UsersList->ItemOf(kTicked)->setSelected(true);
    prop.CheckList->item(4)->setCheckState(Qt::Unchecked);
    prop.Megnev->SetText(QStringLiteral("Iktató 2026"));
    prop.BtnRendben->click();
    const schema::PROFEJ_Record stored = StoredBox(man_.Profej(), kWorkstationBox);
    ExpectTheOtherChangesKept(stored);
    // 0x3FF without bit 4 (0x10) is 0x3EF.
    EXPECT_EQ(stored.jogok[kTicked - 1], kWorkstationRights & ~(1 << 4));
    EXPECT_EQ(processes::ProcessName(stored), QStringLiteral("Iktató 2026"));
    // The tree's copy is the saved box.
    schema::PROFEJ_Record node{};
    ASSERT_TRUE(processes::NodeRecord(Node(*window_, kWorkstationBox), node));
    // Comparing all bytes also covers the values written elsewhere: the node must take over the
    // merged record, not just the fields edited here.
    EXPECT_EQ(std::memcmp(&node, &stored, sizeof node), 0);
}

TEST_F(BoxWorkstationsTest, AForwardingChangeKeepsTheStoredBoxAndThePendingTicks)
{
    processes::TPrmProp& prop = processes::TPrmProp::Show(*window_);
    prop.UsersList->ItemOf(kTicked)->setSelected(true);
    prop.CheckList->item(7)->setCheckState(Qt::Unchecked);
    ChangedElsewhere();
    // Written at once, without the button. Taking index 0 out of {11, 12} moves 12 to the front
    // and leaves 0 behind it.
    prop.RemoveTarget(0);
    schema::PROFEJ_Record stored = StoredBox(man_.Profej(), kWorkstationBox);
    ExpectTheOtherChangesKept(stored);
    EXPECT_EQ(stored.postazo[0], 12);
    EXPECT_EQ(stored.postazo[1], 0);
    // The untick waits for "&Rendben".
    EXPECT_EQ(stored.jogok[kTicked - 1], kWorkstationRights);
    // Saving the target must not reload the ticks and lose the one not yet saved.
    EXPECT_EQ(prop.CheckList->item(7)->checkState(), Qt::Unchecked);
    prop.BtnRendben->click();
    stored = StoredBox(man_.Profej(), kWorkstationBox);
    // 0x3FF without bit 7 (0x80) is 0x37F.
    EXPECT_EQ(stored.jogok[kTicked - 1], kWorkstationRights & ~(1 << 7));
    EXPECT_EQ(stored.postazo[0], 12);
}

TEST_F(BoxWorkstationsTest, TheConditionsAreWrittenOverTheStoredBox)
{
    // EditBoxConditions() returns only after its window closes, so the steps are queued before the
    // call.
    QTimer::singleShot(0, [&] {
        auto* director = window_->findChild<processes::TPrmDirector*>(QStringLiteral("PrmDirector"));
        ASSERT_NE(director, nullptr);
        // Runs while the window is open, so the conditions are confirmed over a record that has
        // changed since it was shown.
        ChangedElsewhere();
        director->CbAutoiktat->setChecked(true);
        director->Partner->SetText(QStringLiteral("P001"));
        director->Confirm();
    });
    processes::EditBoxConditions(*window_);
    const schema::PROFEJ_Record stored = StoredBox(man_.Profej(), kWorkstationBox);
    ExpectTheOtherChangesKept(stored);
    EXPECT_EQ(stored.lezart, 0);
    // The partner code fills six characters, padded with blanks and without a terminator, so the
    // length is given.
    EXPECT_EQ(QByteArray(stored.ugyf, 6), QByteArray("P001  "));
}

} // namespace
