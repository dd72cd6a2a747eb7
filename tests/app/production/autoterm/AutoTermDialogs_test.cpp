// The dialogs of the automatic production over a copy of the demo company:
// the variant check, the box issue's proposal and clamping, the put-away's
// required box and the batch distribution.
#include "tests/app/production/autoterm/AutoTermFixture.h"

#include "app/production/autoterm/AutoTermNeeds.h"
#include "app/production/autoterm/TfrmAutoTerm02.h"
#include "app/production/autoterm/TfrmAutoTerm03.h"
#include "app/production/autoterm/TfrmAutoTerm04.h"
#include "app/production/autoterm/TfrmAutoTerm06.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "schema/records/LOKCIK.h"

#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

class AutoTermDialogsTest : public AutoTermFixture {
protected:
    // Puts the article into the box without touching the store's stock, which AddStock sets
    // separately. A test can therefore let the boxes hold more than the store has.
    void AddBoxContent(int32_t box, const QByteArray& article, double quantity)
    {
        auto place = Zero<schema::LOKCIK_Record>();
        place.box = box;
        PutText(place.ckod, 8, article);
        place.menny = quantity;
        InsertRecord(man_->Lokcik(), place);
    }
    // The "K.mennyiség" of the box rows, top down.
    static std::vector<QString> BoxQuantities(const TfrmAutoTerm03& dialog)
    {
        // Rows with no text in column 3 are passed over, as they are not box rows. The quantities
        // stay as displayed text, so they are compared with QuantityText, not with numbers.
        std::vector<QString> result;
        for (int row = 0; row < dialog.sgLista->rowCount(); ++row)
            if (dialog.sgLista->item(row, 3) && !dialog.sgLista->item(row, 3)->text().isEmpty())
                result.push_back(dialog.sgLista->item(row, 5)->text());
        return result;
    }
};

TEST_F(AutoTermDialogsTest, TheVariantCheckSumsAComponentMetInTwoSubAssemblies)
{
    struct TCase {
        float stock;
        bool accepted;
    };
    // One TVP needs 4 TVC through TVA and 5 through TVB, 9 together. A stock of 8 would cover
    // either branch alone but not their sum, so it must be refused; 9 is just enough.
    const TCase cases[] = {{8, false}, {9, true}};
    int n = 0;
    for (const TCase& c : cases) {
        // Both cases work in the same company, so each gets articles of its own; otherwise the
        // second would find the stock and the parts lists of the first.
        const QByteArray suffix = QByteArray::number(++n);
        for (const char* code : {"TVP", "TVA", "TVB", "TVC"})
            AddArticle(code + suffix, 0);
        AddBom("TVA" + suffix, 1, {{"TVC" + suffix, 0, 4, 1}});
        AddBom("TVB" + suffix, 1, {{"TVC" + suffix, 0, 5, 1}});
        AddBom("TVP" + suffix, 1, {{"TVA" + suffix, 1}, {"TVB" + suffix, 1}});
        AddStock("R00001", "TVC" + suffix, c.stock);
        TfrmAutoTerm02 dialog(nullptr);
        dialog.SetTableManager(man_.get());
        dialog.SetMode(0, "R00001");
        dialog.SetQuantity(1);
        // The variants are in the tree as soon as the article is set, so the table manager has to
        // be there before this call.
        dialog.SetArticle("TVP" + suffix);
        ASSERT_EQ(dialog.vtTetelek->topLevelItemCount(), 1);
        dialog.vtTetelek->setCurrentItem(dialog.vtTetelek->topLevelItem(0));
        EXPECT_TRUE(dialog.btnRendben->isEnabled());
        dialog.vtTetelek->expandItem(dialog.vtTetelek->topLevelItem(0));
        EXPECT_EQ(dialog.vtTetelek->topLevelItem(0)->childCount(), 2) << "the children come with the unfolding";
        try {
            // Called directly and not through a click, so the exception arrives in the catch below
            // instead of passing through Qt's event handling.
            dialog.alRendbenExecute();
            EXPECT_TRUE(c.accepted) << c.stock;
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } catch (const EBorvikaException& error) {
            EXPECT_FALSE(c.accepted) << c.stock;
            EXPECT_EQ(error.Message(), QStringLiteral("Az összetevőkből nem ál rendelkezésre elegendő mennyiség!"));
        }
        // The button follows the current node: enabled on a variant, disabled again on a component
        // beneath it, even after an accepted check.
        dialog.vtTetelek->setCurrentItem(dialog.vtTetelek->topLevelItem(0)->child(0));
        EXPECT_FALSE(dialog.btnRendben->isEnabled()) << "an item node is no variant";
    }
}

TEST_F(AutoTermDialogsTest, ADismantlingWantsTheProductInStock)
{
    AddArticle("TDIS", 0);
    AddArticle("TDISC", 0);
    AddBom("TDIS", 1, {{"TDISC"}});
    AddStock("R00001", "TDIS", 2);
    TfrmAutoTerm02 dialog(nullptr);
    dialog.SetTableManager(man_.get());
    // Mode 1 turns the check round: the product itself has to be in stock, not its components, and
    // TDISC accordingly gets no stock here.
    dialog.SetMode(1, "R00001");
    dialog.SetQuantity(3);
    dialog.SetArticle("TDIS");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Szétszerelés"));
    ASSERT_EQ(dialog.vtTetelek->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.vtTetelek->topLevelItem(0)->text(3), QuantityText(2)) << "the variant shows the product's stock";
    dialog.vtTetelek->setCurrentItem(dialog.vtTetelek->topLevelItem(0));
    try {
        dialog.alRendbenExecute();
        ADD_FAILURE() << "no error";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem ál rendelkezésre elegendő mennyiség!"));
    }
    // The dialog remains usable after the refusal. Lowering 3 to the 2 in stock is enough, so a
    // quantity equal to the stock passes.
    dialog.SetQuantity(2);
    dialog.alRendbenExecute();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(AutoTermDialogsTest, TheBoxIssueProposesWithinTheStoreStockAndClampsWhatIsTyped)
{
    struct TCase {
        float storeStock;
        std::vector<QString> proposed;
    };
    // The need is 10 and each box holds 6. With 11 in the store the first box gives 6 and the
    // second the remaining 4; with 5 the store's stock is the limit, so the first gives 5 and the
    // second 0.
    const TCase cases[] = {{11, {QuantityText(6), QuantityText(4)}}, {5, {QuantityText(5), QuantityText(0)}}};
    int n = 0;
    for (const TCase& c : cases) {
        const QByteArray code = "TKA" + QByteArray::number(++n);
        AddArticle(code, 0, 0, 1);
        AddBoxContent(101, code, 6);
        AddBoxContent(102, code, 6);
        AddStock("RLOK01", code, c.storeStock);
        TfrmAutoTerm03 dialog(nullptr);
        dialog.SetTableManager(man_.get());
        dialog.AddStore("RLOK01");
        dialog.AddStore("R00001");  // no location warehouse: no rows
        dialog.AddArticleNeed(code, 0, 10);
        dialog.AddArticleNeed("TPLAIN", 0, 10);  // not location-managed
        // Two stores and two needs were given, but one pair of them can be filled from boxes. The
        // result is 1 although that need has two box rows.
        ASSERT_EQ(dialog.FillGrid(), 1);
        EXPECT_EQ(BoxQuantities(dialog), c.proposed) << c.storeStock;
        if (n == 1) {
            const int boxA = 2;
            // Setting the text triggers the same check as typing. 9 is cut back to the 6 the box
            // holds, though the need of 10 and the stock of 11 would both allow it.
            dialog.sgLista->item(boxA, 5)->setText(QStringLiteral("9"));
            EXPECT_EQ(dialog.sgLista->item(boxA, 5)->text(), QuantityText(6));
            TProductionList list;
            dialog.CollectLines(list);
            // One line for each box, 6 and 4, and not one line for the article.
            EXPECT_EQ(list.Count(), 2);
        }
    }
}

TEST_F(AutoTermDialogsTest, ThePutAwayWantsABoxOnEveryRow)
{
    AddArticle("TPA1", 0, 0, 1);
    AddArticle("TPA2", 0, 0, 1);
    TfrmAutoTerm04 dialog(nullptr);
    dialog.SetTableManager(man_.get());
    dialog.AddStore("RLOK01");
    dialog.AddArticleNeed("TPA1", 1, 2);
    dialog.AddArticleNeed("TPA2", 1, 3);
    ASSERT_EQ(dialog.FillGrid(), 2);
    // Just the first row gets a box, so the check has to find the second.
    dialog.SetRowBox(0, 101, QStringLiteral("A1"));
    dialog.CheckBoxesChosen();
    // Here the refusal is a message box, not an exception: the dialog stays open with result 0 and
    // the cursor goes to the row that lacks its box.
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A lokációs hely megadása kötelező!"));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.sgLista->currentRow(), 1);
    dialog.SetRowBox(1, 102, QStringLiteral("A2"));
    dialog.CheckBoxesChosen();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    TProductionList list;
    dialog.CollectLines(list);
    TAutoTermLine line{};
    // The first line is the one of TPA1, with the box and the quantity of its own row.
    ASSERT_TRUE(list.First(line));
    EXPECT_EQ(line.box, 101);
    EXPECT_DOUBLE_EQ(line.quantity, 2);
}

TEST_F(AutoTermDialogsTest, TheBatchesAreAcceptedOnlyWhenTheyCoverTheNeedExactly)
{
    AddArticle("TCH", 0, 2);
    AddArticle("TCHBOX", 0, 2, 1);
    // The 7 pieces in stock exceed the need of 5, so the quantities typed below are limited by the
    // need and not by the batches.
    ReceiveIntoStock("TCH", {{"B-01", 3}, {"B-02", 4}});
    TfrmAutoTerm06 dialog(nullptr);
    // A manager that has not opened BIZMIN yet: the offer walks a cursor of
    // its own beside the one the stock count moves.
    TTopMan fresh;
    dialog.SetTableManager(&fresh);
    dialog.SetStore("R00001");
    dialog.AddArticleNeed("TCH", 0, 5);
    dialog.AddArticleNeed("TCHBOX", 0, 5);  // left to the box issue
    // With false the call comes back without waiting for the user, so the test can fill in the
    // grid itself.
    ASSERT_TRUE(dialog.Execute(false));
    ASSERT_EQ(dialog.sg1->rowCount(), 2);
    EXPECT_FALSE(dialog.btn1->isEnabled());
    // 3 of the 5 are given out. The 2 still open keep the button disabled and are named in the
    // status bar.
    dialog.sg1->item(0, 5)->setText(QStringLiteral("3"));
    EXPECT_FALSE(dialog.btn1->isEnabled());
    EXPECT_EQ(dialog.sb1->currentMessage(),
              QStringLiteral("A \"Teszt TCH\" cikkből még %1 nincs szétosztva.").arg(QuantityText(2)));
    // B-02 has 4 pieces, but 2 are left of the need, so the 4 typed becomes 2. With 3 + 2 = 5 the
    // need is met exactly and the button is enabled.
    dialog.sg1->item(1, 5)->setText(QStringLiteral("4"));
    EXPECT_EQ(dialog.sg1->item(1, 5)->text(), QuantityText(2)) << "no more than the need left";
    EXPECT_TRUE(dialog.btn1->isEnabled());
    TProductionList list;
    dialog.CollectLines(list);
    EXPECT_EQ(list.Count(), 2);
}

} // namespace
