// The box properties window over the process manager's tree: the numbering
// sample, the forwarding list, the rights of several users and what a user
// without the rights may change.
#include "tests/app/processes/window/manager/PrmWindowFixture.h"

#include "app/processes/window/TPrmBoxes.h"
#include "app/processes/window/TPrmProp.h"
#include "app/users/TUsersList.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace prmwindowtest;

// Tests the properties window, which stays open beside the tree and shows its current box, so its
// controls are worked directly. Changes to the forwarding list are stored at once; the name,
// numbering, rights and notification wait for BtnRendben or ApplyBox(). The tests therefore
// compare the controls, the tree node's copy and the stored record. A user's rights are the word
// jogok[user - 1], whose bit n belongs to row n of CheckList.
constexpr int32_t kEveryRight = 0x3FF;
constexpr int kOther = 6;
constexpr int kThird = 7;

// Holds the steps the tests share: opening the window over a box, preparing rights words, and
// selecting users and reading their ticks.
class PrmPropTest : public PrmWindowTest {
protected:
    // Selects the box first, since Show() takes the current one. The manager keeps a single
    // properties window: one test calls Show() again and goes on with the same reference.
    processes::TPrmProp& Properties(processes::TPrM& window, int32_t box)
    {
        window.PTree->setCurrentItem(Node(window, box));
        return processes::TPrmProp::Show(window);
    }
    // Sets the rights words of the users in the stored box.
    void SetRights(int32_t box, std::initializer_list<std::pair<int, int32_t>> words)
    {
        // Starts from the stored record, so users not listed keep their words. Call this before
        // Opened(), or the tree holds the old words.
        schema::PROFEJ_Record record = StoredBox(man_.Profej(), box);
        for (auto [user, word] : words)
            record.jogok[user - 1] = word;
        processes::SaveBox(man_.Profej(), record);
    }
    static void SelectUsers(processes::TPrmProp& prop, std::initializer_list<int32_t> users)
    {
        // Clears first, so the ticks describe exactly the users given.
        prop.UsersList->clearSelection();
        for (int32_t user : users)
            prop.UsersList->ItemOf(user)->setSelected(true);
    }
    // The position in the result is the bit number of the right, so ticks[5] stands for 1 << 5.
    static std::vector<Qt::CheckState> Ticks(const processes::TPrmProp& prop)
    {
        std::vector<Qt::CheckState> ticks;
        for (int i = 0; i < prop.CheckList->count(); ++i)
            ticks.push_back(prop.CheckList->item(i)->checkState());
        return ticks;
    }
};

// The sample is the prefix followed by serial 1, filled with zeros to the length. "KI/" with 5
// gives KI/00001, and length 0 means no filling, so "BE-" gives BE-1.
TEST_F(PrmPropTest, TheSampleFollowsThePrefixAndTheSerialLength)
{
    Boxes({{.id = 10, .name = "Iktató", .numbers = true, .rights = kEveryRight}});
    auto window = Opened();
    processes::TPrmProp& prop = Properties(*window, 10);
    struct TCase {
        const char* prefix;
        int length;
        const char* sample;
    };
    for (const TCase& c : {TCase{"KI/", 5, "Minta: KI/00001"}, TCase{"", 0, "Minta: 1"},
                           TCase{"BE-", 0, "Minta: BE-1"}, TCase{"", 12, "Minta: 000000000001"}}) {
        SCOPED_TRACE(c.sample);
        prop.SioIktatFix->SetText(QString::fromUtf8(c.prefix));
        prop.SioIktatLen->SetAsInteger(c.length);
        // Checked right after the two setters, so the label must follow the fields without the
        // window being left or saved.
        EXPECT_EQ(prop.LbMinta->text(), QString::fromUtf8(c.sample));
    }
    // Typed, the prefix is stored with the rest at "&Rendben".
    prop.SioIktatFix->SetText(QString());
    prop.SioIktatLen->SetAsInteger(3);
    auto* edit = prop.SioIktatFix->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // Sends real keys to the inner edit, since typing must refresh the sample just as SetText()
    // does. With length 3 the result is BE/001.
    QTest::keyClicks(edit, QStringLiteral("BE/"));
    EXPECT_EQ(prop.LbMinta->text(), QStringLiteral("Minta: BE/001"));
    prop.BtnRendben->click();
    const schema::PROFEJ_Record stored = StoredBox(man_.Profej(), 10);
    // The prefix field has 12 characters: three typed and nine blanks.
    EXPECT_EQ(QByteArray(stored.iktatfix, 12), QByteArray("BE/         "));
    EXPECT_EQ(stored.iktatlen, 3);
}

// Targets fill the array from the front, and 0 marks an unused place. Removing index 1 from {11,
// 12, 13} must give {11, 13, 0}, without a gap.
TEST_F(PrmPropTest, RemovingTheSecondOfThreeTargetsMovesTheThirdUp)
{
    Boxes({{.id = 10, .name = "Forrás", .forwardsTo = {11, 12, 13}, .rights = kEveryRight},
           {.id = 11, .name = "Első", .rights = kEveryRight},
           {.id = 12, .name = "Második", .rights = kEveryRight},
           {.id = 13, .name = "Harmadik", .rights = kEveryRight}});
    auto window = Opened();
    processes::TPrmProp& prop = Properties(*window, 10);
    // A fatal check, because item(1) would be null in a shorter list.
    ASSERT_EQ(prop.LbPostazo->count(), 3);
    EXPECT_EQ(prop.LbPostazo->item(1)->text(), QStringLiteral("Második"));
    // Stored without pressing a button, so the record can be read straight away.
    prop.RemoveTarget(1);
    const schema::PROFEJ_Record stored = StoredBox(man_.Profej(), 10);
    EXPECT_EQ(stored.postazo[0], 11);
    EXPECT_EQ(stored.postazo[1], 13);
    EXPECT_EQ(stored.postazo[2], 0);
    ASSERT_EQ(prop.LbPostazo->count(), 2);
    EXPECT_EQ(prop.LbPostazo->item(1)->text(), QStringLiteral("Harmadik"));
    // The tree's copy follows, so a later save keeps the change.
    schema::PROFEJ_Record node{};
    ASSERT_TRUE(processes::NodeRecord(Node(*window, 10), node));
    EXPECT_EQ(node.postazo[1], 13);
}

TEST_F(PrmPropTest, TheBoxItselfAndAListedBoxAreNotAddedAsTargets)
{
    Boxes({{.id = 10, .name = "Forrás", .forwardsTo = {11}, .rights = kEveryRight},
           {.id = 11, .name = "Első", .rights = kEveryRight},
           {.id = 12, .name = "Második", .rights = kEveryRight}});
    auto window = Opened();
    processes::TPrmProp& prop = Properties(*window, 10);
    // 10 is the box itself and 11 is already a target, so only 12 is added, in the first unused
    // place. The list goes from one entry to two.
    prop.AddTargets({10, 11, 12});
    const schema::PROFEJ_Record stored = StoredBox(man_.Profej(), 10);
    EXPECT_EQ(stored.postazo[0], 11);
    EXPECT_EQ(stored.postazo[1], 12);
    EXPECT_EQ(stored.postazo[2], 0);
    EXPECT_EQ(prop.LbPostazo->count(), 2);
}

// A right that only one of the selected users has shows grey, and saving must leave it as it is
// for each of them. Only a tick that was really changed goes into both words.
TEST_F(PrmPropTest, ARightTickedForTwoUsersSetsBothAndLeavesTheirGreyRightsAtRendben)
{
    AddUser(man_, kOther, "Második Béla", "b@example.com");
    AddUser(man_, kThird, "Harmadik Cecília", "c@example.com");
    Boxes({{.id = 10, .name = "Iratok", .rights = kEveryRight}});
    // The words are 0x28 and 0x48: bit 3 is common, bit 5 belongs to the first user and bit 6 to
    // the second.
    const int32_t other = 1 << 3 | 1 << 5;
    const int32_t third = 1 << 3 | 1 << 6;
    // Stored before the manager opens, so that its tree is loaded with these words.
    SetRights(10, {{kOther, other}, {kThird, third}});
    auto window = Opened();
    processes::TPrmProp& prop = Properties(*window, 10);
    ASSERT_TRUE(prop.PageControl->isTabVisible(prop.PageControl->indexOf(prop.TabJogok)));
    SelectUsers(prop, {kOther, kThird});
    const std::vector<Qt::CheckState> ticks = Ticks(prop);
    // Bit 3 is in both words and shows ticked, 5 and 6 are in one each and show grey, and 4 is in
    // neither.
    EXPECT_EQ(ticks[3], Qt::Checked);
    EXPECT_EQ(ticks[5], Qt::PartiallyChecked);
    EXPECT_EQ(ticks[6], Qt::PartiallyChecked);
    EXPECT_EQ(ticks[4], Qt::Unchecked);
    prop.CheckList->item(4)->setCheckState(Qt::Checked);
    // Until "&Rendben" neither the file nor the tree's copy changes.
    EXPECT_EQ(StoredBox(man_.Profej(), 10).jogok[kOther - 1], other);
    schema::PROFEJ_Record node{};
    ASSERT_TRUE(processes::NodeRecord(Node(*window, 10), node));
    EXPECT_EQ(node.jogok[kOther - 1], other);
    prop.BtnRendben->click();
    const schema::PROFEJ_Record stored = StoredBox(man_.Profej(), 10);
    // Bit 4 is added to each user's own word: 0x28 becomes 0x38 and 0x48 becomes 0x58. Writing one
    // common word to both would fail here.
    EXPECT_EQ(stored.jogok[kOther - 1], other | 1 << 4);
    EXPECT_EQ(stored.jogok[kThird - 1], third | 1 << 4);
    // A user who was not selected keeps the old word.
    EXPECT_EQ(stored.jogok[kUser - 1], kEveryRight);
    EXPECT_FALSE(prop.isVisible());
}

TEST_F(PrmPropTest, PardonDropsTheTickedRights)
{
    AddUser(man_, kOther, "Második Béla", "b@example.com");
    Boxes({{.id = 10, .name = "Iratok", .rights = kEveryRight}});
    SetRights(10, {{kOther, 1 << 3}});
    auto window = Opened();
    processes::TPrmProp& prop = Properties(*window, 10);
    SelectUsers(prop, {kOther});
    prop.CheckList->item(7)->setCheckState(Qt::Checked);
    prop.BtnPardon->click();
    EXPECT_TRUE(prop.Cancelled());
    EXPECT_EQ(StoredBox(man_.Profej(), 10).jogok[kOther - 1], 1 << 3);
    // Shows the same window again, so a pending tick kept inside it would come back here.
    processes::TPrmProp::Show(*window);
    SelectUsers(prop, {kOther});
    EXPECT_EQ(Ticks(prop)[7], Qt::Unchecked);
    // A later "&Rendben" does not bring the dropped tick back.
    prop.BtnRendben->click();
    EXPECT_EQ(StoredBox(man_.Profej(), 10).jogok[kOther - 1], 1 << 3);
}

// With only bit 3 the user may look at the box but not change it. The test checks the disabled
// controls first and then calls the methods behind them.
TEST_F(PrmPropTest, WithoutTheRightsTheirPagesAndChangesAreRefused)
{
    Boxes({{.id = 10, .name = "Olvasható", .forwardsTo = {11}, .rights = 1 << 3},
           {.id = 11, .name = "Cél", .rights = kEveryRight},
           {.id = 12, .name = "Másik", .rights = kEveryRight}});
    const schema::PROFEJ_Record before = StoredBox(man_.Profej(), 10);
    auto window = Opened();
    processes::TPrmProp& prop = Properties(*window, 10);
    EXPECT_FALSE(prop.PageControl->isTabVisible(prop.PageControl->indexOf(prop.TabJogok)));
    // With the rights page hidden, the window has to open on a page that can be seen.
    EXPECT_EQ(prop.PageControl->currentWidget(), prop.TabAlap);
    for (QWidget* setting : std::initializer_list<QWidget*>{prop.Megnev, prop.GbIktatas, prop.RgTipus, prop.SioUser,
                                                            prop.BtnUj1, prop.BtnTorol1})
        EXPECT_FALSE(setting->isEnabled()) << qPrintable(setting->objectName());
    // These calls go past the disabled controls, so the methods must refuse by themselves.
    prop.Megnev->SetText(QStringLiteral("Átnevezve"));
    prop.AddTargets({12});
    prop.RemoveTarget(0);
    prop.BtnRendben->click();
    const schema::PROFEJ_Record after = StoredBox(man_.Profej(), 10);
    // Comparing the whole record covers the name and the targets at once, along with any other
    // field a save might touch.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(PrmPropTest, AnUnknownUserToNotifyIsRefusedAndNothingIsSaved)
{
    AddUser(man_, kOther, "Második Béla", "b@example.com");
    Boxes({{.id = 10, .name = "Iratok", .rights = kEveryRight}});
    auto window = Opened();
    processes::TPrmProp& prop = Properties(*window, 10);
    // A valid change made beside the wrong user name: it must not be saved either, so the check
    // has to come before anything is written.
    prop.Megnev->SetText(QStringLiteral("Új név"));
    prop.SioUser->SetText(QStringLiteral("Nincs Ilyen"));
    // The answer is given before ApplyBox(), which brings up the message and needs a reply to go
    // on.
    boxes_.Answer(mrOk);
    EXPECT_FALSE(prop.ApplyBox());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Ismeretlen felhasználó: Nincs Ilyen"));
    EXPECT_EQ(processes::ProcessName(StoredBox(man_.Profej(), 10)), QStringLiteral("Iratok"));
    // The window is still usable after the refusal. The name is looked up and stored as the user's
    // number, here 6.
    prop.SioUser->SetText(QStringLiteral("Második Béla"));
    prop.CbMail->setChecked(true);
    EXPECT_TRUE(prop.ApplyBox());
    const schema::PROFEJ_Record stored = StoredBox(man_.Profej(), 10);
    EXPECT_EQ(processes::ProcessName(stored), QStringLiteral("Új név"));
    EXPECT_EQ(stored.ertesit, kOther);
    EXPECT_EQ(stored.mail, 1);
    // The node's caption must follow the saved name without reloading the tree.
    EXPECT_EQ(Node(*window, 10)->text(0), QStringLiteral("Új név"));
}

// Covers two links with the manager: a new current item refills the window, and focus moving to
// the manager's lists closes it.
TEST_F(PrmPropTest, TheWindowFollowsTheTreeAndClosesWhenTheFocusLeavesItForTheLists)
{
    Boxes({{.id = 10, .name = "Első", .rights = kEveryRight}, {.id = 11, .name = "Második", .rights = kEveryRight}});
    auto window = Opened();
    processes::TPrmProp& prop = Properties(*window, 10);
    EXPECT_EQ(prop.prmazon->GetAsLongint(), 10);
    // No second Show() here: selecting the other node alone must refill the window.
    window->PTree->setCurrentItem(Node(*window, 11));
    EXPECT_EQ(prop.prmazon->GetAsLongint(), 11);
    EXPECT_EQ(prop.Megnev->Text(), QStringLiteral("Második"));
    window->activateWindow();
    // Activation and focus changes arrive as events, so they are processed before each check.
    QApplication::processEvents();
    window->PTree->setFocus();
    QApplication::processEvents();
    // Some platforms give test windows no focus. The rest would then prove nothing, so the test is
    // skipped.
    if (QApplication::focusWidget() != window->PTree)
        GTEST_SKIP() << "the platform gives no focus";
    // Into its own fields the window stays.
    prop.activateWindow();
    prop.Megnev->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(prop.isVisible());
    window->activateWindow();
    QApplication::processEvents();
    window->PTree->setFocus();
    // Focus goes to the tree first and then to the current list, the move that must close the
    // window.
    window->View(window->CurrentList())->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(prop.isVisible());
}

TEST_F(PrmPropTest, LeavingTheWindowShowsTheTypedNameInTheTreeAndTheRecordWaitsForRendben)
{
    Boxes({{.id = 10, .name = "Első", .rights = kEveryRight}});
    auto window = Opened();
    processes::TPrmProp& prop = Properties(*window, 10);
    prop.activateWindow();
    QApplication::processEvents();
    // Leaving can only be noticed if the window was active before, so the test is skipped where
    // activation does not work.
    if (QApplication::activeWindow() != &prop)
        GTEST_SKIP() << "the platform activates no window";
    // Changed only in the field, without ApplyBox() or the button, so nothing has been saved when
    // the window is left.
    prop.Megnev->SetText(QStringLiteral("Átnevezett"));
    window->activateWindow();
    QApplication::processEvents();
    // Only the caption of the node changes. The record inside it and the stored one keep the old
    // name, so later work from the tree does not take an unsaved value.
    EXPECT_EQ(Node(*window, 10)->text(0), QStringLiteral("Átnevezett"));
    EXPECT_EQ(processes::ProcessName(StoredBox(man_.Profej(), 10)), QStringLiteral("Első"));
    schema::PROFEJ_Record node{};
    ASSERT_TRUE(processes::NodeRecord(Node(*window, 10), node));
    EXPECT_EQ(processes::ProcessName(node), QStringLiteral("Első"));
}

} // namespace
