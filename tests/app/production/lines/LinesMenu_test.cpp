// TERMKAP and GYARTSOR opened by their menu codes after a login: the
// capacities window over the company's machines, and the article window with
// its article list in front of the composition window.
#include "app/picklists/articles/TCikkLista.h"
#include "app/production/autoterm/TfrmAutoTerm02.h"
#include "app/production/lines/CapacityStore.h"
#include "app/production/lines/THumanForm.h"
#include "app/production/lines/TTermKapacitasMainForm.h"
#include "app/production/lines/TTermelesiKapacitasForm.h"
#include "app/production/lines/TfrmGyartosor01.h"
#include "app/production/lines/TfrmGyartosor02.h"
#include "app/search/TCikkIndex.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/settings/TTermRec.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTreeWidget>

#include <cstring>
#include <memory>

namespace {

// Fills a fixed-width record field: spaces over the full width, then the text without its
// terminating zero. "ALK1" in a width of 8 becomes ALK1 and four spaces. The copy length comes
// from the text, so the text must not be longer than the width.
void LinesMenuPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

class LinesMenuTest : public DemoLoginTest {
protected:
    // Windows opened by menu code are not owned by the test body, so they are destroyed here, even
    // after a failed assertion has left the test early. The shift settings are global and go back
    // to their defaults, or the shift set by one test would reach the next.
    ~LinesMenuTest() override
    {
        // Collected first and deleted afterwards, so the list is not walked while it changes. If
        // deleting one window takes another along, its QPointer turns null and deleting null does
        // nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TTermKapacitasMainForm*>(window) || qobject_cast<TfrmGyartosor01*>(window)
                || qobject_cast<TfrmGyartosor02*>(window))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        TermRec() = TTermRec();
    }
    // The code doubles as the name. In these tests type 7 makes a machine of the tree and type 5 a
    // product.
    void Article(TTopMan& man, const char* code, uint8_t type)
    {
        auto article = Zero<schema::CTORZS_Record>();
        LinesMenuPut(article.ckod, 8, code);
        LinesMenuPut(article.cnev, 40, code);
        LinesMenuPut(article.mee, 2, "db");
        article.isz = type;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
    }
    // Asks the table and not the window, so a check through it proves that the change was stored.
    // The machine is fixed to GEP1.
    std::vector<lines::TWorkers> Workers(TTopMan& man, const char* product)
    {
        return lines::CapacityWorkers(*man.Human(), "GEP1", product);
    }
};

TEST_F(LinesMenuTest, TermkapShowsTheMachinesAndMovesOrDeletesACapacityWithItsWorkers)
{
    LoggedIn();
    TTopMan man;
    Article(man, "ALK1", 5);
    Article(man, "ALK2", 5);
    Article(man, "GEP1", 7);
    int32_t first = 0, second = 0;
    ASSERT_TRUE(lines::InsertCapacity(*man.Kapacita(), "GEP1", "ALK1", 10, first));
    ASSERT_TRUE(lines::InsertCapacity(*man.Kapacita(), "GEP1", "TOROLT", 5, second)) << "a product not in the master";
    // The pair {5, 3} is followed through the whole test: pasted onto ALK2, deleted there, and at
    // last moved from ALK1 to ALK2.
    ASSERT_TRUE(lines::InsertWorkers(*man.Human(), "GEP1", "ALK1", {5, 3}));

    auto* window = Run<TTermKapacitasMainForm>("TERMKAP");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Termelési kapacitások"));
    ASSERT_EQ(window->GepTree->topLevelItemCount(), 1);
    QTreeWidgetItem* machine = window->GepTree->topLevelItem(0);
    EXPECT_EQ(machine->text(0), QStringLiteral("GEP1"));
    ASSERT_EQ(machine->childCount(), 1) << "the capacity of a missing product is not shown";
    EXPECT_EQ(machine->child(0)->text(4), QStringLiteral("10,00"));
    EXPECT_TRUE(window->btnUjKapacitas->isEnabled());
    EXPECT_FALSE(window->btnUjSzakma->isEnabled());

    window->GepTree->setFocus();
    window->GepTree->setCurrentItem(machine->child(0));
    // The two buttons swap with the kind of row: a new capacity belongs to a machine row, a new
    // profession to a product row.
    EXPECT_FALSE(window->btnUjKapacitas->isEnabled());
    EXPECT_TRUE(window->btnUjSzakma->isEnabled());
    EXPECT_EQ(window->HumanList->topLevelItemCount(), 1);

    // Copied from ALK1, pasted onto a new capacity of ALK2 ... then moved.
    window->CopyWorkers();
    // The handler has to be in place before NewCapacity, which does not return until its dialog is
    // closed.
    WhenModal<TTermelesiKapacitasForm>([](TTermelesiKapacitasForm* dialog) {
        dialog->SetProduct(QStringLiteral("ALK2"));
        dialog->ioKapacitas->SetAsDouble(4);
        dialog->btnRendben->click();
    });
    // Back to the machine row, since a new capacity cannot be started from a product row. The
    // copied workers must survive this change of selection.
    window->GepTree->setCurrentItem(machine);
    window->NewCapacity();
    ASSERT_EQ(machine->childCount(), 2);
    // The new row becomes the current one, so the paste below lands on ALK2 without another
    // selection.
    EXPECT_EQ(window->GepTree->currentItem()->text(2), QStringLiteral("ALK2"));
    window->PasteWorkers();
    EXPECT_EQ(Workers(man, "ALK2"), (std::vector<lines::TWorkers>{{5, 3}}));

    // The product change of the first capacity is refused: ALK2 is taken.
    window->GepTree->setCurrentItem(machine->child(0));
    window->GepTree->setFocus();
    WhenModal<TTermelesiKapacitasForm>([](TTermelesiKapacitasForm* dialog) {
        // The dialog opens with the product of the row being changed, which shows that Modify took
        // row 0 and not the row added last.
        EXPECT_EQ(dialog->ioTermek->Text(), QStringLiteral("ALK1"));
        dialog->SetProduct(QStringLiteral("ALK2"));
        dialog->btnRendben->click();
    });
    window->Modify();
    EXPECT_EQ(machine->child(0)->text(2), QStringLiteral("ALK1"));
    // A refused change must leave the workers under the old product too, not just the text of the
    // row.
    EXPECT_EQ(Workers(man, "ALK1"), (std::vector<lines::TWorkers>{{5, 3}}));

    // Deleting the ALK2 capacity takes its workers along; then ALK1 moves to ALK2.
    window->GepTree->setCurrentItem(machine->child(1));
    // The answer is given in advance, because Delete asks its question before it returns.
    boxes_.Answer(mrYes);
    window->Delete();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Törölhető?"));
    ASSERT_EQ(machine->childCount(), 1);
    // Has to be empty at this point: the {5, 3} found under ALK2 at the end can then have come
    // from ALK1 alone.
    EXPECT_TRUE(Workers(man, "ALK2").empty());
    window->GepTree->setCurrentItem(machine->child(0));
    // The same change that was refused above; it goes through now because ALK2 was freed by the
    // deletion. The capacity changes in the same step, and 7 is shown as "7,00".
    WhenModal<TTermelesiKapacitasForm>([](TTermelesiKapacitasForm* dialog) {
        dialog->SetProduct(QStringLiteral("ALK2"));
        dialog->ioKapacitas->SetAsDouble(7);
        dialog->btnRendben->click();
    });
    window->Modify();
    EXPECT_EQ(machine->child(0)->text(2), QStringLiteral("ALK2"));
    EXPECT_EQ(machine->child(0)->text(4), QStringLiteral("7,00"));
    EXPECT_TRUE(Workers(man, "ALK1").empty());
    EXPECT_EQ(Workers(man, "ALK2"), (std::vector<lines::TWorkers>{{5, 3}})) << "the workers moved with the capacity";
}

TEST_F(LinesMenuTest, RefreshFindsTheMachinesProductsOnceAndNoMachineLeavesTheTreeEmpty)
{
    LoggedIn();
    TTopMan man;
    Article(man, "ALK1", 5);
    {
        // Owned by the block, so this window is gone before the machine is added and the next Run
        // starts from a tree built afresh.
        auto window = std::unique_ptr<TTermKapacitasMainForm>(Run<TTermKapacitasMainForm>("TERMKAP"));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GepTree->topLevelItemCount(), 0) << "no article of type 7";
        window->Refresh();
        // No dialog handler is set up here: without a machine NewCapacity has to return by itself.
        window->NewCapacity();
        EXPECT_EQ(window->GepTree->topLevelItemCount(), 0);
    }
    Article(man, "GEP1", 7);
    // Built by hand because Article would use the code as the name. It is the machine's code
    // inside the name "Burkolat GEP1" that ties ALK2 to GEP1; ALK1 has no such mention and must
    // stay out.
    auto product = Zero<schema::CTORZS_Record>();
    LinesMenuPut(product.ckod, 8, "ALK2");
    LinesMenuPut(product.cnev, 40, "Burkolat GEP1");
    product.isz = 5;
    product.stat = 1;
    InsertRecord(man.Ctorzs(), product);
    {
        // Runs after the last insert, so that the index covers ALK2 and the words of its name.
        TCikkIndex index(nullptr);
        index.SetBCTorzs(man.Ctorzs());
        index.SetBKieg(man.Ctkieg());
        index.BSzalit = man.Szalit();
        index.BVevokx = man.Vevokx();
        index.IndexAll();
    }
    auto* window = Run<TTermKapacitasMainForm>("TERMKAP");
    ASSERT_NE(window, nullptr);
    QTreeWidgetItem* machine = window->GepTree->topLevelItem(0);
    ASSERT_NE(machine, nullptr);
    window->GepTree->setCurrentItem(machine);
    window->Refresh();
    // The number itself is not fixed by the test. It is kept to compare with the count after the
    // second Refresh.
    const int found = machine->childCount();
    QStringList products;
    for (int row = 0; row < found; ++row)
        products << machine->child(row)->text(2);
    EXPECT_TRUE(products.contains(QStringLiteral("ALK2"))) << products.join(u',').toStdString();
    EXPECT_FALSE(products.contains(QStringLiteral("ALK1")));
    window->Refresh();
    EXPECT_EQ(machine->childCount(), found) << "the second run adds nothing";
    // Refusing the same machine and product pair proves that Refresh wrote the capacity to the
    // table and did not just add a row to the tree.
    int32_t position = 0;
    EXPECT_FALSE(lines::InsertCapacity(*man.Kapacita(), "GEP1", "ALK2", 1, position)) << "stored once";
}

// The dialog is never shown modally; Confirm is called directly and the result tells whether it
// would have closed. One dialog goes through three tries, so a refusal must leave it usable: no
// profession, then 256 workers, then 255 as the highest number accepted.
TEST_F(LinesMenuTest, TheProfessionDialogNeedsAProfessionAndAtMost255Workers)
{
    THumanForm dialog(nullptr);
    dialog.Fill({{QStringLiteral("Lakatos"), 4}, {QStringLiteral("Hegesztő"), 9}}, 1, -1);
    dialog.Confirm();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Válasszon szakmát!"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.ioSzakma->SetItemIndex(1);
    dialog.ioDolgozo->SetText(QStringLiteral("256"));
    dialog.Confirm();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A dolgozók száma legfeljebb 255 lehet"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.ioDolgozo->SetText(QStringLiteral("255"));
    dialog.Confirm();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The position in the list passed to Fill, not the 9 that stands beside Hegesztő.
    EXPECT_EQ(dialog.SelectedIndex(), 1);
    EXPECT_EQ(dialog.Workers(), 255);
}

TEST_F(LinesMenuTest, GyartsorTakesOnlyAnArticleWithABillOfMaterialsAndOpensItsComposition)
{
    LoggedIn();
    TTopMan man;
    Article(man, "ALK1", 5);
    Article(man, "TERMEK", 5);
    // This live header of variant 1 is the sole difference between TERMEK, which is accepted, and
    // ALK1, which is refused.
    auto header = Zero<schema::STRFEJ_Record>();
    LinesMenuPut(header.kod, 8, "TERMEK");
    header.varia = 1;
    LinesMenuPut(header.nev, 20, "Alap");
    header.stat = 1;
    InsertRecord(man.Strfej(), header);

    auto* window = Run<TfrmGyartosor01>("GYARTSOR");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ioCikk->PostScript(), QStringLiteral("Hibás adat!"));
    EXPECT_FALSE(window->btnRendben->isEnabled());
    window->ioCikk->SetText(QStringLiteral("ALK1"));
    EXPECT_FALSE(window->ValidateArticle()) << "no bill of materials";
    EXPECT_EQ(window->ioCikk->PostScript(), QStringLiteral("Hibás adat!"));
    // A refused code is also wiped from the field, so the user starts again from an empty one.
    EXPECT_TRUE(window->ioCikk->Text().isEmpty());
    window->ioCikk->SetText(QStringLiteral("TERMEK"));
    EXPECT_TRUE(window->ValidateArticle());
    EXPECT_TRUE(window->btnRendben->isEnabled());

    // Cancelling the variant dialog must bring the user back to the article window with the code
    // still in place.
    WhenModal<TfrmAutoTerm02>([](TfrmAutoTerm02* dialog) { dialog->btnPardon->click(); });
    window->acRendbenExecute();
    EXPECT_TRUE(window->isVisible()) << "the variant dialog cancelled";
    EXPECT_EQ(window->ioCikk->Text(), QStringLiteral("TERMEK"));

    // Without a shift the composition refuses, and this window stays.
    WhenModal<TfrmAutoTerm02>([](TfrmAutoTerm02* dialog) {
        // The last row is taken, whatever number of rows stands before it. It leads to variant 1,
        // the (1) in the composition's title further down.
        dialog->vtTetelek->setCurrentItem(dialog->vtTetelek->topLevelItem(dialog->vtTetelek->topLevelItemCount() - 1));
        dialog->btnRendben->click();
    });
    window->acRendbenExecute();
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("A \"Term.ini\"-ben nincsennek megadva")));
    EXPECT_TRUE(window->isVisible());

    // One shift from 8:00 to 16:00 is enough for the composition to open. It is set in the global
    // settings, which the destructor resets.
    TermRec().shiftnum = 1;
    TermRec().Shifts = {{QTime(8, 0), QTime(16, 0), 1}};
    // The article window may be deleted once it closes, after which the plain pointer could not be
    // asked anything. The QPointer turns null in that case.
    QPointer<TfrmGyartosor01> article(window);
    WhenModal<TfrmAutoTerm02>([](TfrmAutoTerm02* dialog) {
        dialog->vtTetelek->setCurrentItem(dialog->vtTetelek->topLevelItem(dialog->vtTetelek->topLevelItemCount() - 1));
        dialog->btnRendben->click();
    });
    window->acRendbenExecute();
    TfrmGyartosor02* composition = nullptr;
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TfrmGyartosor02*>(shown); found && found->isVisible())
            composition = found;
    ASSERT_NE(composition, nullptr);
    EXPECT_EQ(composition->windowTitle(), QStringLiteral("Gyártósor összeállítása - TERMEK (1)"));
    // Lets pending events run before the article window is looked at. Deleted or merely hidden,
    // both count as closed.
    QApplication::processEvents();
    EXPECT_TRUE(article.isNull() || !article->isVisible()) << "the article window closed";
}

TEST_F(LinesMenuTest, GyartsorsArticleListOffersOnlyArticlesWithABillOfMaterials)
{
    LoggedIn();
    TTopMan man;
    Article(man, "ALK1", 5);  // sorts first, has no bill of materials
    Article(man, "TERMEK", 5);
    auto header = Zero<schema::STRFEJ_Record>();
    LinesMenuPut(header.kod, 8, "TERMEK");
    header.varia = 1;
    LinesMenuPut(header.nev, 20, "Alap");
    header.stat = 1;
    InsertRecord(man.Strfej(), header);

    auto* window = Run<TfrmGyartosor01>("GYARTSOR");
    ASSERT_NE(window, nullptr);
    // The list does not block the click, so no WhenModal is needed and it is looked up among the
    // visible windows.
    window->btnLista->click();
    TCikkLista* list = nullptr;
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TCikkLista*>(shown); found && found->isVisible())
            list = found;
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->lista->ButtonRendben);
    list->lista->ButtonRendben->click();  // the first row offered
    // Since ALK1 would have stood in the first row, getting TERMEK proves that the list was
    // filtered. The choice also validates the article, as the enabled button shows without a call
    // to ValidateArticle.
    EXPECT_EQ(window->ioCikk->Text(), QStringLiteral("TERMEK"));
    EXPECT_TRUE(window->btnRendben->isEnabled());
}

} // namespace
