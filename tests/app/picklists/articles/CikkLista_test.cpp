// The article pick list over a few thousand articles: the tabs and their
// columns, stock and reservations per warehouse, price types, the choice
// handed to the caller, the free search and the group tree.
#include "tests/app/picklists/articles/ArticleFixture.h"

#include "app/picklists/articles/TBorvikaCom.h"
#include "app/picklists/articles/TCikkLista2.h"
#include "app/picklists/articles/TRaktLis.h"
#include "app/records/users/TUserRights.h"
#include "app/records/users/UserRestrictions.h"
#include "app/search/TCikkIndex.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "tests/kit/TestRecords.h"

#include <QtEndian>
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/grids/TXListView.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>

namespace {

// These column numbers count from 1, as CellText and Number do. The grid's own columns count from
// 0, so calls on Grid() take the number less one.
constexpr int kStock = 3, kReserved = 4, kPrice = 5;

TEST_F(ArticleListTest, TheNormalTabHidesStockAndReservedAndTheReservedTabShowsBoth)
{
    Open();
    auto* grid = form_->lista->Grid();
    EXPECT_TRUE(grid->isColumnHidden(kStock - 1));
    EXPECT_TRUE(grid->isColumnHidden(kReserved - 1));
    form_->KeszletTab->setCurrentIndex(ctKeszletes);
    EXPECT_FALSE(grid->isColumnHidden(kStock - 1));
    EXPECT_EQ(grid->columnWidth(kStock - 1), 70);
    EXPECT_TRUE(grid->isColumnHidden(kReserved - 1));
    form_->KeszletTab->setCurrentIndex(ctFoglalt);
    EXPECT_FALSE(grid->isColumnHidden(kStock - 1));
    EXPECT_FALSE(grid->isColumnHidden(kReserved - 1));
    // Going back must hide the column again. Hiding only when the list opens would pass the first
    // checks and fail here.
    form_->KeszletTab->setCurrentIndex(ctNormal);
    EXPECT_TRUE(grid->isColumnHidden(kStock - 1));
}

TEST_F(ArticleListTest, VoidArticlesAreHiddenUnlessTheStatusParameterIsOn)
{
    Open();
    // RowOf gives 0 for an article that has no row, since shown rows count from 1. Article 3 is
    // void, so article 4 moves up to row 3.
    EXPECT_EQ(RowOf(ArticleCode(3)), 0);
    EXPECT_EQ(RowOf(ArticleCode(4)), 3);
    Sysr().statusz = true;
    // The parameter changes under an open list, so the rows have to be read again before article 3
    // can take row 3.
    form_->lista->RefreshData();
    EXPECT_EQ(RowOf(ArticleCode(3)), 3);
}

TEST_F(ArticleListTest, StockKindsOnlyLeavesOtherKindsOut)
{
    Open();
    form_->Params().StockKindsOnly = true;
    form_->lista->RefreshData();
    EXPECT_EQ(RowOf(ArticleCode(4)), 0);
    // Articles 1 and 2 fill the first two rows, 3 is void and 4 is of another kind, so article 5
    // comes third.
    EXPECT_EQ(RowOf(ArticleCode(5)), 3);
}

TEST_F(ArticleListTest, StockIsReadPerWarehouseAndSummedForAll)
{
    // Article 1 has 10 in R1 and 5 in R2, so the total is 10 + 5 = 15. Reservations are not summed
    // the same way: "_" gives 0 although R1 has 4 and R2 has 7. A warehouse without rows for the
    // article, such as R9, gives 0 for both.
    struct Case {
        const char* warehouse;
        double stock;
        double reserved;
    };
    // blank: the article's own warehouse R1; "_": every warehouse's total
    for (const Case& c : {Case{"", 10, 4}, Case{"R2", 5, 7}, Case{"_", 15, 0}, Case{"R9", 0, 0}}) {
        Open();
        form_->KeszletTab->setCurrentIndex(ctFoglalt);
        form_->SetWarehouse(c.warehouse);
        const int row = RowOf(ArticleCode(1));
        ASSERT_EQ(row, 1);
        EXPECT_DOUBLE_EQ(Number(row, kStock), c.stock) << c.warehouse;
        EXPECT_DOUBLE_EQ(Number(row, kReserved), c.reserved) << c.warehouse;
    }
}

TEST_F(ArticleListTest, TheNormalTabComputesNoStock)
{
    Open();
    // Article 1 does have 10 in its warehouse, so the 0 shows that the quantity is left uncomputed
    // here and not merely hidden with its column.
    EXPECT_DOUBLE_EQ(Number(1, kStock), 0);
}

TEST_F(ArticleListTest, ANegativeStockMarksTheRowOnlyOnTheStockTabs)
{
    Open();
    const int row = RowOf(ArticleCode(2));
    // The mark depends on the computed stock, which the normal tab leaves at 0, so even an article
    // with negative stock is unmarked until the tab changes.
    EXPECT_FALSE(form_->lista->RowMarked(row));
    form_->KeszletTab->setCurrentIndex(ctKeszletes);
    EXPECT_TRUE(form_->lista->RowMarked(row));
    EXPECT_FALSE(form_->lista->RowMarked(RowOf(ArticleCode(1))));
}

TEST_F(ArticleListTest, ThePriceTypeChoosesTheShownPrice)
{
    struct Case {
        int type;
        double article1;  // has special prices 11..18
        double article2;  // has none
    };
    // An article without special prices falls back on its base price of 100. The gross price is
    // 127 for both articles, so it comes from the base price and not from the special prices of
    // article 1.
    const Case cases[] = {
        {atBazis, 100, 100},        {atNettoBeszerzesi, 14, 100}, {atEgyedi1, 11, 100},
        {atEgyedi3, 13, 100},       {atElabe, 15, 100},           {atNyilvantartas, 18, 100},
        {atBrutto, 127, 127},
    };
    Open();
    for (const Case& c : cases) {
        // Setting the index is enough to show the new price. The rows are looked up again after
        // each change instead of keeping their numbers.
        form_->artipus->setCurrentIndex(c.type);
        EXPECT_NEAR(Number(RowOf(ArticleCode(1)), kPrice), c.article1, 1e-4) << c.type;
        EXPECT_NEAR(Number(RowOf(ArticleCode(2)), kPrice), c.article2, 1e-4) << c.type;
    }
}

TEST_F(ArticleListTest, EnterGivesTheCallerTheStoredArticleNotTheShownPrice)
{
    Open();
    form_->artipus->setCurrentIndex(atEgyedi1);
    form_->KeszletTab->setCurrentIndex(ctKeszletes);
    // This makes sure that the shown price differs from the stored one. Without it the check for
    // 100 below would prove nothing.
    ASSERT_NEAR(Number(1, kPrice), 11, 1e-4);
    QTest::keyClick(form_->lista->Grid(), Qt::Key_Return);
    // The exit code tells how the list was left: 1 is Enter, 2 is Escape and 4 is a double click
    // on the list or on a search result.
    EXPECT_EQ(form_->lista->ExitCode, 1);
    EXPECT_EQ(QByteArray(callerRecord_.ckod, 8), ArticleCode(1));
    EXPECT_FLOAT_EQ(callerRecord_.ar, 100);
    EXPECT_EQ(QByteArray(callerRecord_.cnev, 40).trimmed(), ArticleName(1));
}

TEST_F(ArticleListTest, ADoubleClickChoosesTheClickedArticle)
{
    Open();
    QTest::keyClick(form_->lista->Grid(), Qt::Key_Down);
    // The model counts rows from 0, so index 1 is the second row, article 2. The click goes to the
    // viewport because visualRect gives viewport coordinates and an item view takes its mouse
    // events there.
    const QRect cell = form_->lista->Grid()->visualRect(form_->lista->Grid()->Model()->index(1, 0));
    QTest::mouseDClick(form_->lista->Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(form_->lista->ExitCode, 4);
    EXPECT_EQ(QByteArray(callerRecord_.ckod, 8), ArticleCode(2));
}

TEST_F(ArticleListTest, EscapeLeavesTheCallersRecordUnchanged)
{
    Article before;
    // The record is copied and compared as raw bytes, so a change to any field shows, not only to
    // the code, name or price.
    std::memcpy(&before, &callerRecord_, sizeof before);
    Open();
    QTest::keyClick(form_->lista->Grid(), Qt::Key_Down);
    QTest::keyClick(form_->lista->Grid(), Qt::Key_Escape);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(form_->lista->ExitCode, 2);
    EXPECT_EQ(std::memcmp(&before, &callerRecord_, sizeof before), 0);
}

TEST_F(ArticleListTest, TheOrderBoxSortsByName)
{
    Open();
    EXPECT_EQ(form_->BoxSorrend->count(), 9);
    form_->BoxSorrend->setCurrentIndex(1);
    // Qt sends activated only when the user picks an entry, not on setCurrentIndex, so the test
    // has to emit it for the sort to happen.
    emit form_->BoxSorrend->activated(1);
    // The three groups are rows of the list too and sort among the articles. Only the void article
    // 3 is left out of the names.
    std::vector<QByteArray> names{"Gepek", "Ures csoport", "Alcsoport"};
    for (int i = 1; i <= kArticleCount; ++i)
        if (i != 3)
            names.push_back(ArticleName(i));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(form_->lista->CellText(1, 2).trimmed(), QString::fromLatin1(names[0]));
    EXPECT_EQ(form_->lista->CellText(2, 2).trimmed(), QString::fromLatin1(names[1]));
}

TEST_F(ArticleListTest, TheFreeSearchFindsByWordPrefixAndSeveralTermsButNeverAVoidArticle)
{
    Open();
    form_->KeszletTab->setCurrentIndex(ctSzabadKereses);
    // The numbers in the names run against the codes: a name's number and its article's number add
    // up to 3001, as 02996 for article 5 and 02990 for article 11. So "0299*" covers articles 2 to
    // 11, ten names, of which the void article 3 is dropped. The words repeat every four articles,
    // hence the quarters, and "szeg" is one short because article 3 has that word. Letter case
    // does not matter, as article 1 is found by both "CSAVAR" and "csavar".
    const struct {
        const char* Text;
        int Count;
        QByteArray First;
    } cases[] = {
        {"CSAVAR", kArticleCount / 4 + 1, ArticleCode(1)},  // article 1 by its supplier's name
        {"anya 02996", 1, ArticleCode(5)},      // both terms
        {"0299*", 9, ArticleCode(11)},          // names 02990..02999 in word order, less the void 02998
        {"02998", 0, {}},                       // article 3 is void
        {"00000003", 0, {}},
        {"szeg", kArticleCount / 4 - 1, ArticleCode(7)},
        {"anya csavar", 1, ArticleCode(1)},
    };
    for (const auto& c : cases) {
        form_->edFind->setText(QString::fromLatin1(c.Text));
        form_->btnFindClick();
        ASSERT_EQ(form_->List->ItemCount(), c.Count) << c.Text;
        if (c.Count == 0)
            continue;
        // The result list counts rows and columns from 0 and the article list from 1, so
        // ItemText(0, 0) and CellText(1, 1) are both the code in the first row.
        EXPECT_EQ(form_->List->ItemText(0, 0), QString::fromLatin1(c.First)) << c.Text;
        // The list stands on the first result.
        EXPECT_EQ(form_->lista->RowPosition(1), form_->lista->CurrentPos) << c.Text;
        EXPECT_EQ(form_->lista->CellText(1, 1), QString::fromLatin1(c.First)) << c.Text;
    }
}

TEST_F(ArticleListTest, TheFreeSearchShowsSupplierColumnsAndChoosesByDoubleClick)
{
    Open();
    form_->KeszletTab->setCurrentIndex(ctSzabadKereses);
    // The full name holds a word and a number, and both must match, which leaves article 1 as the
    // single result.
    form_->edFind->setText(QString::fromLatin1(ArticleName(1)));
    form_->btnFindClick();
    ASSERT_EQ(form_->List->ItemCount(), 1);
    EXPECT_EQ(form_->List->ItemText(0, 2), QString::fromLatin1(ArticleName(1)));
    EXPECT_EQ(form_->List->ItemText(0, 3), QString());  // no technical data
    EXPECT_EQ(form_->List->ItemText(0, 4), QStringLiteral("SZK-1"));
    EXPECT_EQ(form_->List->ItemText(0, 5), QStringLiteral("Szallitoi csavar"));
    form_->ListDblClick();
    EXPECT_EQ(form_->lista->ExitCode, 4);
    EXPECT_EQ(QByteArray(callerRecord_.ckod, 8), ArticleCode(1));
}

TEST_F(ArticleListTest, ChoosingAnotherResultFillsTheCallersRecordWithIt)
{
    Open();
    form_->KeszletTab->setCurrentIndex(ctSzabadKereses);
    // The first search leaves the list on article 11. The later choice must replace that article,
    // not hand it over again.
    form_->edFind->setText(QStringLiteral("02990*"));
    form_->btnFindClick();
    ASSERT_EQ(form_->List->ItemCount(), 1);
    form_->edFind->setText(QStringLiteral("anya"));
    form_->btnFindClick();
    // The results come in code order and "anya" belongs to articles 1, 5, 9 and so on, so index 2
    // is article 9.
    form_->List->SetItemIndex(2);  // article 9
    form_->ListDblClick();
    EXPECT_EQ(form_->lista->ExitCode, 4);
    EXPECT_EQ(QByteArray(callerRecord_.ckod, 8), ArticleCode(9));
}

TEST_F(ArticleListTest, TheIndexTheCreatorSetsIsTheOneSearched)
{
    Open();
    // This index is a local object and is destroyed when the test body ends, while the form lives
    // on in the fixture. The form must therefore give up its pointer before that.
    TCikkIndex index(nullptr);
    index.SetBCTorzs(topMan_->Ctorzs());
    form_->SetCikkIndex(&index);
    form_->edFind->setText(QStringLiteral("anya"));
    form_->btnFindClick();
    // Looking into the index itself proves that the form searched this one. The count in the form
    // alone could come from another index.
    EXPECT_EQ(index.Results().size(), kArticleCount / 4);
    EXPECT_EQ(form_->List->ItemCount(), kArticleCount / 4);
    form_->SetCikkIndex(nullptr);  // the index goes before the form
}

TEST_F(ArticleListTest, ASearchWithoutTextIsRefusedAndTheResultsStay)
{
    Open();
    form_->edFind->setText(QStringLiteral("szeg"));
    form_->btnFindClick();
    form_->edFind->setText(QString());
    try {
        form_->btnFindClick();
        FAIL() << "no exception";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Nincs keresendő szöveg megadva"));
    }
    // The refusal comes before the old results are cleared, so the "szeg" hits are still there: a
    // quarter of the articles less the void one.
    EXPECT_EQ(form_->List->ItemCount(), kArticleCount / 4 - 1);
    form_->edFind->setText(QStringLiteral(" "));  // one empty term: nothing found, no message
    form_->btnFindClick();
    EXPECT_EQ(form_->List->ItemCount(), 0);
}

TEST_F(ArticleListTest, TheStatusBarsShowTheSupplierOfTheHighlightedArticle)
{
    Open();
    EXPECT_EQ(form_->StatusBar2->Panel(0)->text(), QStringLiteral("Szállító: Szallito Kft"));
    EXPECT_EQ(form_->StatusBar2->Panel(1)->text(), QStringLiteral("Cikk neve: Szallitoi csavar"));
    QTest::keyClick(form_->lista->Grid(), Qt::Key_Down);
    // When the supplier cannot be found, a message stands in place of the name, and the second
    // panel keeps its label with nothing after it.
    EXPECT_EQ(form_->StatusBar2->Panel(0)->text(), QStringLiteral("Szállító: A szállító hiányzik a törzsből"));
    EXPECT_EQ(form_->StatusBar2->Panel(1)->text(), QStringLiteral("Cikk neve: "));
}

TEST_F(ArticleListTest, TheGroupTreeHoldsGroupsWithMembersOnly)
{
    // Despite its name, the call gives the groups that are in no other group, not plain articles.
    // G3 is missing because it belongs to G1, while G2 is returned although it is empty. Leaving
    // out the empty ones is up to the tree.
    EXPECT_EQ(BorvikaCom().GetUngroupedArticles(), (QList<QByteArray>{"G1      ", "G2      "}));
    Open();
    form_->KeszletTab->setCurrentIndex(ctFa);
    QTreeWidget* tree = form_->CtorzsTree;
    ASSERT_EQ(tree->topLevelItemCount(), 1);  // G2 has no members
    QTreeWidgetItem* g1 = tree->topLevelItem(0);
    // The number in brackets follows the nesting level, not the member count: G1 has three
    // children and shows 1, G3 inside it has one child and shows 2.
    EXPECT_EQ(g1->text(0), QStringLiteral("G1 (1)"));
    EXPECT_EQ(g1->text(2), QStringLiteral("Gepek"));
    ASSERT_EQ(g1->childCount(), 3);
    EXPECT_EQ(g1->child(0)->text(1), QString::fromLatin1(ArticleCode(5)));
    EXPECT_EQ(g1->child(1)->text(1), QString::fromLatin1(ArticleCode(6)));
    QTreeWidgetItem* g3 = g1->child(2);
    EXPECT_EQ(g3->text(0), QStringLiteral("G3 (2)"));
    ASSERT_EQ(g3->childCount(), 1);
    // An article's node carries the code of its group in the first column, without a level, and
    // its own code in the second.
    EXPECT_EQ(g3->child(0)->text(0), QStringLiteral("G3"));
    EXPECT_EQ(g3->child(0)->text(1), QString::fromLatin1(ArticleCode(7)));

    form_->CtorzsTreeDblClick(g3->child(0));
    EXPECT_EQ(form_->KeszletTab->currentIndex(), ctNormal);
    EXPECT_EQ(form_->lista->CellText(1, 1), QString::fromLatin1(ArticleCode(7)));
}

// Groups that hold each other: C1 is in the root C0, C2 in C1, and C1 again in C2.
class CyclicGroupTest : public ArticleListTest {
protected:
    // A static method hides the one in the base class, so the base set-up has to be called by
    // name, and first, because it prepares the tables these articles go into.
    static void SetUpTestSuite()
    {
        ArticleListTest::SetUpTestSuite();
        // C0 is in no group, which makes it a root of the tree. C1 and C2 are each inside another
        // group, so without C0 the walk would never reach their circle.
        InsertArticle(MakeArticle("C0", "Gyoker", 9));
        Article c1 = MakeArticle("C1", "Egy", 9);
        PutText(c1.csop1, 8, "C0");
        PutText(c1.csop2, 8, "C2");
        InsertArticle(c1);
        Article c2 = MakeArticle("C2", "Ketto", 9);
        PutText(c2.csop1, 8, "C1");
        InsertArticle(c2);
    }
};

TEST_F(CyclicGroupTest, NestingDeeperThanTwentyLevelsIsReportedAndTheTreeStaysPartial)
{
    Open();
    form_->KeszletTab->setCurrentIndex(ctFa);
    ASSERT_EQ(boxes_->Boxes().size(), 1U);
    // Below C0 the levels alternate: C1 on the odd ones, C2 on the even ones. The twentieth is C2,
    // and the next step down would be C1, the group named in the message.
    EXPECT_EQ(boxes_->LastBox().Text, QStringLiteral("Rekurzió hiba (C1)"));
    // G1 is still complete; the C0 branch ends where the nesting stopped.
    ASSERT_GE(form_->CtorzsTree->topLevelItemCount(), 1);
    EXPECT_EQ(form_->CtorzsTree->topLevelItem(0)->text(1), QStringLiteral("C0"));
    int depth = 0;
    // The loop follows the first child downwards and counts steps, so the root itself adds nothing
    // to the depth.
    for (QTreeWidgetItem* node = form_->CtorzsTree->topLevelItem(0); node->childCount() > 0;
         node = node->child(0))
        ++depth;
    EXPECT_EQ(depth, 20);  // the root and twenty nested groups
}

TEST_F(ArticleListTest, TypingInTheResultsFindsTheNextNameWithThatBeginning)
{
    Open();
    form_->edFind->setText(QStringLiteral("szeg"));
    form_->btnFindClick();
    ASSERT_EQ(form_->List->ItemCount(), kArticleCount / 4 - 1);
    // results in code order: article 7 "szeg 02994", article 11 "szeg 02990" next
    EXPECT_EQ(form_->ListDataFind(QStringLiteral("SZEG 02990"), 0), 1);
    // The search starts at row 2 and goes on from the top after the last row, so it still finds
    // article 7 in row 0.
    EXPECT_EQ(form_->ListDataFind(QStringLiteral("szeg 02994"), 2), 0);  // wraps to the top
    EXPECT_EQ(form_->ListDataFind(QStringLiteral("anya"), 0), -1);
    form_->List->setFocus();
    // The keys arrive one by one and their text adds up. "szeg 0299" still fits both of the first
    // two rows, and only the last 0 rules out "szeg 02994" and moves the highlight to row 1.
    QTest::keyClicks(form_->List, QStringLiteral("szeg 02990"));
    EXPECT_EQ(form_->List->ItemIndex(), 1);
}

TEST_F(ArticleListTest, TheWarehouseChooserListsWarehousesAndSetsTheChoice)
{
    Open(true);
    TRaktLis* chooser = form_->WarehouseChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(form_->BtnLista->isVisibleTo(form_));
    QStringList texts;
    for (int i = 0; i < chooser->Items->count(); ++i)
        texts << chooser->Items->item(i)->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Alapértelmezés szerinti raktár"), QStringLiteral("Az összes raktár"),
                                  QStringLiteral("R1 Raktar R1"), QStringLiteral("R2 Raktar R2")}));
    form_->KeszletTab->setCurrentIndex(ctKeszletes);
    // The handler has to be set up before the menu call, because that call does not return until
    // the modal window is closed. Row 3 is R2, after the two fixed entries and R1.
    WhenModal<TRaktLis>([](TRaktLis* window) {
        window->Items->setCurrentRow(3);
        window->findChild<TBtnRendben*>()->click();
    });
    form_->MnuRaktarClick();
    // Warehouse codes are padded with blanks to six characters, so the comparison must include
    // them.
    EXPECT_EQ(form_->Warehouse(), QByteArray("R2    "));
    EXPECT_DOUBLE_EQ(Number(1, kStock), 5);
}

TEST_F(ArticleListTest, AWarehouseDeniedToTheUserIsNotOffered)
{
    const QString program = installation_->ProgramDir();
    {
        // The table object lives only in this block, so it is gone before the chooser is built and
        // looks up the rights.
        TTopFile file(program, QStringLiteral("USERSPER.DAT"), 0, nullptr);
        uint8_t record[76] = {};
        qToLittleEndian<int16_t>(rkWarehouse, record);
        // The restriction is stored for user 5, the number the test takes on below while it builds
        // the chooser.
        qToLittleEndian<int32_t>(5, record + 2);
        // The text is two padded fields after the header: eight characters for "CEG01" and six for
        // the warehouse code.
        std::memcpy(record + RestrictionHeaderLength, "CEG01   R2    ", 14);
        // The length written is that of a warehouse restriction, not of the whole buffer.
        file.DataLen = uint16_t(RestrictionRecordLength(rkWarehouse));
        uint8_t key[255] = {};
        ASSERT_TRUE(file.btrv(2, record, 0, key)) << file.Status;
    }
    const int user = PrgIni().UserNumber;
    // The user number is shared by the whole program, so it is changed only while the chooser is
    // being built and then put back.
    PrgIni().UserNumber = 5;
    TRaktLis chooser(nullptr, topMan_->Ugyfel());
    PrgIni().UserNumber = user;
    FreeUserRights();
    // The checks come after the clean-up because a failing ASSERT leaves the test at once and
    // would skip it. Of the four usual entries only R2 is missing.
    ASSERT_EQ(chooser.Items->count(), 3);
    EXPECT_EQ(chooser.Items->item(2)->text(), QStringLiteral("R1 Raktar R1"));
}

TEST_F(ArticleListTest, ThePlainFormHasNoWarehouseChooser)
{
    Open();
    EXPECT_EQ(form_->WarehouseChooser(), nullptr);
    EXPECT_FALSE(form_->BtnLista->isVisibleTo(form_));
    // Without a chooser the menu call opens nothing and the warehouse stays blank, which means
    // each article's own warehouse.
    form_->MnuRaktarClick();
    EXPECT_EQ(form_->Warehouse(), QByteArray(6, ' '));
}

TEST_F(ArticleListTest, TheTabAndPriceTypeComeBackWithThePlacement)
{
    Open();
    form_->KeszletTab->setCurrentIndex(ctFoglalt);
    form_->artipus->setCurrentIndex(atBrutto);
    // Destroying the owner takes the form with it, so the second Open builds a new form that can
    // know the tab and price type only from what was saved.
    owner_.reset();
    owner_ = std::make_unique<QWidget>();
    Open();
    EXPECT_EQ(form_->KeszletTab->currentIndex(), ctFoglalt);
    EXPECT_EQ(form_->artipus->currentIndex(), atBrutto);
    // The restored type must reach the rows too, not just the box: 127 is the gross price, where
    // the base price would be 100.
    EXPECT_NEAR(Number(1, kPrice), 127, 1e-4);
}

TEST_F(ArticleListTest, TheShortListShowsTheKindsItsFlagsAsk)
{
    struct Case {
        bool first;
        bool second;
        std::vector<uint8_t> kinds;
    };
    // Without flags only kind 5 is shown. The first flag widens this to 5, 6 and 9, the second
    // narrows it to the groups, kind 9. With both set the first one wins.
    for (const Case& c : {Case{false, false, {5}}, Case{true, false, {5, 6, 9}}, Case{false, true, {9}},
                          Case{true, true, {5, 6, 9}}}) {
        TCikkLista2 form(nullptr, topMan_->Ctorzs());
        form.ProductsMaterialsAndGroups = c.first;
        form.GroupsOnly = c.second;
        // Kinds 0, 1, 2 and 7 are in none of the lists, so they must stay hidden under every pair
        // of flags.
        for (uint8_t kind : {0, 1, 2, 5, 6, 7, 9}) {
            Article a{};
            a.stat = 1;
            a.isz = kind;
            const bool expected = std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end();
            EXPECT_EQ(form.Shows(&a), expected) << int(kind) << c.first << c.second;
            // Status 2 hides an article whatever its kind and the flags, even one that was shown a
            // moment ago with status 1.
            a.stat = 2;
            EXPECT_FALSE(form.Shows(&a));
        }
    }
}

}  // namespace
