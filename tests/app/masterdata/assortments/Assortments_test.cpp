// The assortment window behind the article card's "Szortiment": the tree of
// one article with its stocks, a new member, a new assortment above the
// top, the checks that refuse a save, a circle made elsewhere rolled back,
// and the removal of a member with members of its own; the link services
// (explosion, stock, parent walk) on their own.
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/assortmentlinks/AssortmentLinks.h"
#include "app/masterdata/assortments/TfrmSortimentAOC.h"
#include "app/masterdata/assortments/TfrmSzortiment.h"
#include "app/picklists/articles/TCikkLista.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTreeWidget>

#include <functional>

namespace {

using ledger::GetText;
using Article = schema::CTORZS_Record;

// Starts from one small assortment, so the expected figures can be worked out by hand: two B make
// one A, three C make one B, and D and E stand alone. The helpers write and read the stored
// records directly. A test can therefore act through the window and check the tables, or change a
// table behind the window's back.
class AssortmentsTest : public CardsTest {
protected:
    AssortmentsTest()
    {
        LoggedIn();
        // The expected stock texts below pass the same 2 to FloatToNumStr, so the two have to
        // change together.
        Sysr().kpmenytiz = 2;
        // The link is kept on the member: its record names the parent and how many of it go into
        // one parent. One A thus holds 2 B and 2 x 3 = 6 C.
        AddArticle("A", "", 0);
        AddArticle("B", "A", 2);
        AddArticle("C", "B", 3);
        AddArticle("D", "", 0);
        AddArticle("E", "", 0);
        AddStock("C", 5);
        AddStock("A", 1);
    }
    ~AssortmentsTest() override
    {
        // Deleting a window deletes its own popups too: guarded pointers.
        std::vector<QPointer<QWidget>> windows;
        // The windows are collected first and deleted in a second loop, since deleting one can
        // take others in the list with it.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("TfrmSzortiment"))
                windows.emplace_back(window);
        // A QPointer whose window has already gone is null here, and deleting null does nothing.
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    void AddArticle(const char* code, const char* parent, float quantity)
    {
        Article article{};
        // Blanks go over the whole record, number fields included, so a one-byte field that is not
        // set afterwards reads 32 and not 0. A test that depends on such a field has to set it
        // itself.
        std::memset(&article, ' ', sizeof article);
        ledger::PutText(article.ckod, 8, QString::fromLatin1(code));
        ledger::PutText(article.cnev, 40, QStringLiteral("Cikk ") + QString::fromLatin1(code));
        ledger::PutText(article.szortcikk, 8, QString::fromLatin1(parent));
        article.szortmenny = quantity;
        article.isz = 5;
        article.stat = 1;
        Insert("CTORZS07.BDT", article);
    }

    void AddStock(const char* code, float quantity)
    {
        schema::AKESZL_Record stock{};
        ledger::PutText(stock.raktar, 6, QStringLiteral("R1"));
        ledger::PutText(stock.cikk, 8, QString::fromLatin1(code));
        stock.menny = quantity;
        Insert("AKESZL07.BDT", stock);
    }

    // The code is padded to the eight characters of the key. The first visible window is returned,
    // so a test that opens a second one closes the first before it. Null means that no window came
    // up.
    TfrmSzortiment* Open(const char* code)
    {
        ShowAssortments(nullptr, QByteArray(code).leftJustified(8, ' '));
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TfrmSzortiment*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }

    // Looks for the code in column 0 at every depth of the tree and gives the first match, or null
    // if the article is not in it.
    QTreeWidgetItem* Node(TfrmSzortiment* window, const char* code)
    {
        const auto found = window->Tree->findItems(QString::fromLatin1(code), Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Reads the parent from the stored record and not from the window, so it shows what a save
    // really wrote. Empty means that the article has no parent. A missing article fails the
    // expectation, but the test runs on.
    QByteArray Parent(const char* code)
    {
        Article article{};
        EXPECT_TRUE(Stored("CTORZS07.BDT", article, QByteArray(code).leftJustified(8, ' ').constData(), 8));
        return QByteArray(article.szortcikk, 8).trimmed();
    }
};

TEST_F(AssortmentsTest, TheTreeOfAMemberShowsTheWholeTreeWithFullStocks)
{
    // C is the lowest member, so the window has to climb by way of B to A before it can show the
    // tree.
    TfrmSzortiment* window = Open("C");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Szortimentek(C - Cikk C)"));
    ASSERT_EQ(window->Tree->topLevelItemCount(), 1);
    QTreeWidgetItem* top = window->Tree->topLevelItem(0);
    EXPECT_EQ(top->text(TfrmSzortiment::ColCode), QStringLiteral("A"));
    // A's own 1 and C's 5 six times.
    EXPECT_EQ(top->text(TfrmSzortiment::ColFullStock), TPrfStdNumbers::FloatToNumStr(31, 2));
    // B has no stock of its own: the 15 are C's 5 times the 3 that go into one B.
    EXPECT_EQ(Node(window, "B")->text(TfrmSzortiment::ColFullStock), TPrfStdNumbers::FloatToNumStr(15, 2));
    // The plain stock column holds the article's own quantity, not multiplied.
    EXPECT_EQ(Node(window, "C")->text(TfrmSzortiment::ColStock), TPrfStdNumbers::FloatToNumStr(5, 2));
    // The article the window was opened for is selected, not the top. C has a parent, so its link
    // can be changed.
    EXPECT_EQ(window->Tree->currentItem(), Node(window, "C"));
    EXPECT_TRUE(window->BtnModos->isEnabled());
    window->Tree->setCurrentItem(top);
    EXPECT_FALSE(window->BtnModos->isEnabled()) << "the top is no member";
    EXPECT_FALSE(window->BtnTorol->isEnabled());
}

TEST_F(AssortmentsTest, AnArticleOfNoAssortmentIsOneNode)
{
    TfrmSzortiment* window = Open("D");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Tree->topLevelItemCount(), 1);
    EXPECT_EQ(window->Tree->topLevelItem(0)->childCount(), 0);
    // The single node is its own top and has no link to change or remove.
    EXPECT_FALSE(window->BtnModos->isEnabled());
    EXPECT_FALSE(window->BtnTorol->isEnabled());
}

TEST_F(AssortmentsTest, NewMembersAndANewTopAreSavedAndClashesRefused)
{
    TfrmSzortiment* window = Open("A");
    ASSERT_NE(window, nullptr);
    // The selected node becomes the parent of the new member, so B is chosen before the mode
    // changes.
    window->Tree->setCurrentItem(Node(window, "B"));
    window->SetMode(TfrmSzortiment::NewMember);
    window->Cikk->SetText(QStringLiteral("C"));
    // The copy is taken before both refused saves, so one comparison after them shows that neither
    // wrote anything.
    const auto store = StoreCopy();
    EXPECT_FALSE(window->BtnRendbenClick());
    EXPECT_EQ(LastText(), QStringLiteral("Cikk már szerepel a szortimentek között!: C"));
    window->Cikk->SetText(QStringLiteral("D"));
    // D is not in the tree and passes the check that stopped C, which leaves the quantity as the
    // reason for the refusal.
    window->Menny->SetAsDouble(0.5);
    EXPECT_FALSE(window->BtnRendbenClick());
    EXPECT_EQ(LastText(), QStringLiteral("Mennyiség nem lehet kisebb mint 1!"));
    EXPECT_EQ(ChangedSince(store), "");
    window->Menny->SetAsDouble(4);
    ASSERT_TRUE(window->BtnRendbenClick()) << LastText().toStdString();
    EXPECT_EQ(Parent("D"), QByteArray("B"));
    EXPECT_EQ(window->Mode(), TfrmSzortiment::Browse);
    // The top counts as a member too: A, B, C and the new D.
    EXPECT_EQ(window->Members().size(), 4u);

    window->SetMode(TfrmSzortiment::NewAbove);
    // D was free when the window opened but became a member with the save above, so the check has
    // to know the tree as it is now.
    window->SzortCikk->SetText(QStringLiteral("D"));
    EXPECT_FALSE(window->BtnRendbenClick()) << "D is in the tree";
    EXPECT_EQ(LastText(), QStringLiteral("Cikk már szerepel a szortimentek között!: D"));
    window->SzortCikk->SetText(QStringLiteral("E"));
    ASSERT_TRUE(window->BtnRendbenClick()) << LastText().toStdString();
    // A new top is stored as a link on the old one: A now names E as its parent.
    EXPECT_EQ(Parent("A"), QByteArray("E"));
    EXPECT_EQ(window->Tree->topLevelItem(0)->text(0), QStringLiteral("E"));
}

TEST_F(AssortmentsTest, ACircleMadeElsewhereIsRolledBack)
{
    TfrmSzortiment* window = Open("A");
    ASSERT_NE(window, nullptr);
    // Another workstation hangs A under C after the tree was loaded.
    ChangeElsewhere<Article>("CTORZS07.BDT", "A       ", 8, [](Article& article) {
        std::memcpy(article.szortcikk, "C       ", 8);
        article.szortmenny = 1;
    });
    // Taken after the foreign change, so A under C belongs to the expected state and just the
    // window's own writing would show as a difference.
    const auto before = Dump("CTORZS07.BDT", sizeof(Article));
    const auto store = StoreCopy();
    // The loaded tree still has A at the top and D is free, so the entry looks valid. The stored
    // parents, however, now run from C to B to A and back to C.
    window->Tree->setCurrentItem(Node(window, "C"));
    window->SetMode(TfrmSzortiment::NewMember);
    window->Cikk->SetText(QStringLiteral("D"));
    window->Menny->SetAsDouble(1);
    EXPECT_FALSE(window->BtnRendbenClick());
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("Körkörös hivatkozás: "))) << LastText().toStdString();
    EXPECT_EQ(Dump("CTORZS07.BDT", sizeof(Article)), before) << "nothing stays written";
    EXPECT_EQ(ChangedSince(store), "");
    // The refused entry stays open instead of falling back to browsing.
    EXPECT_EQ(window->Mode(), TfrmSzortiment::NewMember);
}

TEST_F(AssortmentsTest, RemovingOnlyTheSelectedMemberLeavesItsMembersLinkedToIt)
{
    TfrmSzortiment* window = Open("A");
    ASSERT_NE(window, nullptr);
    window->Tree->setCurrentItem(Node(window, "B"));
    // The answer is set up before the click, because the question is modal and has to be answered
    // while BtnTorolClick is still running.
    WhenModal<TfrmSortimentAOC>([](TfrmSortimentAOC* question) { question->BtnKijeloltet->click(); });
    window->BtnTorolClick();
    // B loses its parent while C still names B, so B and C go on as an assortment of their own.
    EXPECT_TRUE(Parent("B").isEmpty());
    EXPECT_EQ(Parent("C"), QByteArray("B"));
    EXPECT_EQ(window->Tree->topLevelItem(0)->childCount(), 0) << "A stands alone now";

    // Open returns the first visible window, so this one has to be out of the way.
    window->close();
    TfrmSzortiment* other = Open("C");
    ASSERT_NE(other, nullptr);
    other->Tree->setCurrentItem(Node(other, "C"));
    other->BtnTorolClick();  // no members: no question
    EXPECT_TRUE(Parent("C").isEmpty());
}

TEST_F(AssortmentsTest, RemovingAllTakesEveryMemberBelowOutInOneGo)
{
    TfrmSzortiment* window = Open("A");
    ASSERT_NE(window, nullptr);
    window->Tree->setCurrentItem(Node(window, "B"));
    WhenModal<TfrmSortimentAOC>([](TfrmSortimentAOC* question) { question->BtnMindet->click(); });
    window->BtnTorolClick();
    EXPECT_TRUE(Parent("B").isEmpty());
    EXPECT_TRUE(Parent("C").isEmpty());
    Article c{};
    ASSERT_TRUE(Stored("CTORZS07.BDT", c, "C       ", 8));
    // The quantity is cleared together with the link; C had 3 before.
    EXPECT_FLOAT_EQ(c.szortmenny, 0);
    ASSERT_EQ(window->Members().size(), 1u);
}

TEST_F(AssortmentsTest, TheListOffersOnlyStockKeptProductsThatAreNotVoid)
{
    // P meets every condition, and each of the other three breaks exactly one of them, so a wrong
    // row points to the condition that failed.
    struct Case {
        const char* code;
        uint8_t kind;
        uint8_t stockKept;
        uint8_t stat;
        bool listed;
    } cases[] = {{"P", 5, 1, 1, true}, {"NOSTOCK", 5, 0, 1, false}, {"SERVICE", 6, 1, 1, false},
                 {"VOID", 5, 1, 0, false}};
    for (const Case& c : cases) {
        Article article{};
        std::memset(&article, ' ', sizeof article);
        ledger::PutText(article.ckod, 8, QString::fromLatin1(c.code));
        ledger::PutText(article.cnev, 40, QString::fromLatin1(c.code));
        article.isz = c.kind;
        article.kjel = c.stockKept;
        article.stat = c.stat;
        // The blanks above would leave 32 in these two fields, so they are set to 0 by hand.
        article.modosito = 0;
        article.torlendo = 0;
        Insert("CTORZS07.BDT", article);
    }
    // Void articles would be shown by the plain list.
    Sysr().statusz = true;
    TfrmSzortiment* window = Open("A");
    ASSERT_NE(window, nullptr);
    window->SetMode(TfrmSzortiment::NewMember);
    // The handler is called directly in place of moving the focus into the field; the list button
    // has to be enabled after it.
    window->Cikk->OnEnter(window->Cikk);
    ASSERT_TRUE(window->BtnLista->isEnabled());
    window->BtnLista->click();
    auto* list = window->findChild<TCikkLista*>();
    ASSERT_NE(list, nullptr);
    QStringList shown;
    // Rows count from 1, and those that are not valid are left out.
    for (int row = 1; row <= list->lista->RowCount(); ++row)
        if (list->lista->RowValid(row))
            shown << list->lista->CellText(row, 1).trimmed();
    // Just the four codes of this test are looked up; the fixture's A to E may be in the list as
    // well. The match is on the whole code, so P is not found inside another one.
    for (const Case& c : cases)
        EXPECT_EQ(shown.contains(QString::fromLatin1(c.code)), c.listed) << c.code;
    list->close();
}

TEST_F(AssortmentsTest, CtrlSOnTheArticleCardOpensTheTree)
{
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    QAction* item = nullptr;
    // The menu item is found by its caption, so a changed caption fails the test at the null check
    // below.
    for (QAction* action : card->findChildren<QAction*>())
        if (action->text() == QStringLiteral("Szortiment"))
            item = action;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    item->trigger();
    TfrmSzortiment* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TfrmSzortiment*>(widget); found && found->isVisible())
            window = found;
    ASSERT_NE(window, nullptr) << LastText().toStdString();
    EXPECT_EQ(window->Tree->topLevelItemCount(), 1);
}


// The link services themselves, over the files of the logged-in company.
class AssortmentLinksTest : public AssortmentsTest {
protected:
    // Members are built after the base class, so the fixture has logged in and filled the tables
    // by the time this file is set up.
    TTopFile ctorzs_{QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr};

    // Gives the message of the Exception the call throws, or an empty text if it throws none.
    // Exceptions of other types pass through and fail the test.
    QString Raised(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const Exception& error) {
            return error.Message();
        }
        return QString();
    }
    // The walk hands the top back through its last argument. Its exceptions are let out, so that a
    // call can be wrapped in Raised.
    QByteArray TopOf(const char* code)
    {
        QByteArray top;
        assortments::CheckAssortmentParents(ctorzs_, QByteArray(code).leftJustified(8, ' '), top);
        return top.trimmed();
    }
};

TEST_F(AssortmentLinksTest, AnExplosionCumulatesTheQuantitiesAndTheStockFollowsThem)
{
    const std::vector<assortments::TMember> members = assortments::ExplodeAssortment(ctorzs_, "A       ");
    ASSERT_EQ(members.size(), 3u);
    // Each quantity is multiplied by those above it: 1 for the root, 1 x 2 = 2 for B, 2 x 3 = 6
    // for C. A parent comes before its members. Whole numbers this small are exact in a double, so
    // a plain comparison will do.
    const std::pair<const char*, double> expected[] = {{"A", 1}, {"B", 2}, {"C", 6}};
    for (size_t m = 0; m < members.size(); ++m) {
        EXPECT_EQ(members[m].Code.trimmed(), QByteArray(expected[m].first));
        EXPECT_EQ(members[m].Cumulative, expected[m].second);
    }
    EXPECT_EQ(members[0].Parent, members[0].Code) << "the root is its own parent";
    Article a{};
    ASSERT_TRUE(Stored("CTORZS07.BDT", a, "A       ", 8));
    TTopFile akeszl(QStringLiteral("adat"), QStringLiteral("AKESZL07.BDT"), 0, nullptr);
    TTopFile ugyfel(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
    // 1 of A and 5 of C, six of which make one A.
    EXPECT_DOUBLE_EQ(assortments::AssortmentStock(ctorzs_, akeszl, ugyfel, a), 1 + 5 * 6);
    EXPECT_EQ(Raised([&] { assortments::ExplodeAssortment(ctorzs_, "NINCS   "); }),
              QStringLiteral("A cikk hiányzik a törzsből (NINCS)"));
}

TEST_F(AssortmentLinksTest, TheParentWalkFindsTheTopAndStopsAtACircle)
{
    EXPECT_EQ(TopOf("C"), QByteArray("A"));
    EXPECT_EQ(TopOf("D"), QByteArray("D")) << "a parentless article is its own top";
    // The parent walk reports a missing article with a colon, the explosion above with brackets,
    // so the two texts are not interchangeable.
    EXPECT_EQ(Raised([&] { TopOf("NINCS"); }), QStringLiteral("A cikk hiányzik a törzsből: NINCS"));
    // B already hangs under A, so this closes a circle of two.
    ChangeElsewhere<Article>("CTORZS07.BDT", "A       ", 8, [](Article& article) {
        std::memcpy(article.szortcikk, "B       ", 8);
        article.szortmenny = 1;
    });
    // The message lists the parents in the order they are reached: from A to B, then back to A,
    // where the walk stops.
    EXPECT_EQ(Raised([&] { TopOf("A"); }), QStringLiteral("Körkörös hivatkozás: B;A;"));
    EXPECT_TRUE(Raised([&] { assortments::ExplodeAssortment(ctorzs_, "A       "); })
                    .startsWith(QStringLiteral("Körkörös hivatkozás: ")))
        << "an explosion never descends forever";
}

} // namespace
