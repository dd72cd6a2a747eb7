// RENV03 opened from its menu code after the demo login: the demo supplier
// invoice settled against its two incoming notes, listed as settled, and
// the settlement reversed.
#include "app/orders/settlement/TAgKonyvel.h"

#include "app/orders/settlement/TReszadat.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/sheet/TF1Book6.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/grids/TXGrid.h"
#include "base/grids/TXListView.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "tests/kit/TestRecords.h"
#include "tests/app/startup/DemoMainWindow.h"
#include "tests/kit/TestApplication.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <cstring>

namespace {

using settlement::TAgKonyvel;

// The helpers follow the user's path through the window, while InvoiceStatus looks at the tables
// behind it. Results are thus checked in the store and not just in what the window shows.
class SettlementMenuTest : public DemoMainWindowTest {
protected:
    // The call returns no window, so it is looked up among the visible top-level widgets. A
    // QPointer is handed back because the window may be deleted when it closes, and the pointer
    // then becomes null.
    QPointer<TAgKonyvel> Opened(TProgramServices& services)
    {
        TFunctionCall call;
        call.Code = QStringLiteral("RENV03");
        services.Services().RunFunction(call);
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TAgKonyvel*>(shown); found && found->isVisible())
                return found;
        return nullptr;
    }
    // The demo supplier invoice in a new settlement, its notes checked.
    int CheckedDemoNotes(TAgKonyvel& window)
    {
        window.BtnUjClick();
        window.Szamla->SetText(QStringLiteral("LK000001"));
        // Setting the text does not leave the field, so the exit handler is called by hand. The
        // note list is read after it.
        EXPECT_TRUE(window.Szamla->OnExit(window.Szamla)) << Boxes();
        int checked = 0;
        for (int i = 0; i < window.SzlevLis->ItemCount(); ++i)
            if (window.SzlevLis->Item(i).Caption.startsWith(QStringLiteral("LKB"))) {
                window.SzlevLis->Item(i).Checked = true;
                ++checked;
            }
        // The caller compares this count with the notes it expects, 2 in the demo data and 3 after
        // one more is added.
        return checked;
    }
    int InvoiceStatus()
    {
        // A table manager of its own reads the stored record, whatever state the window is in.
        TTopMan man;
        settlement::THeader invoice;
        EXPECT_TRUE(settlement::FindInvoice(man.Bizfej(), 2, "LK000001", invoice));
        return invoice.stat;
    }
};

TEST_F(SettlementMenuTest, TheDemoInvoiceIsSettledAgainstItsNotesAndReversed)
{
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    QPointer<TAgKonyvel> window = Opened(services);
    ASSERT_NE(window, nullptr) << Boxes();
    window->WaitForListing();
    // The header runs its busy animation until the list is taken.
    EXPECT_TRUE(window->Header->Animating());
    QApplication::processEvents();
    EXPECT_FALSE(window->Header->Animating());
    EXPECT_EQ(window->LezartLis->ItemCount(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Anyagkönyvelés, szállítólevél likvidálás - átutalásos számlák"));
    EXPECT_EQ(window->Mode(), 0);

    ASSERT_EQ(CheckedDemoNotes(*window), 2);
    ASSERT_EQ(window->Mode(), 1);
    EXPECT_EQ(window->Osszeg->Text(), QStringLiteral("18000"));
    // The same button has two uses: in mode 0 it starts a settlement, in mode 1 it gathers the
    // checked notes into the grid.
    window->BtnUjClick();
    EXPECT_EQ(window->Tetel->DataRowCount(), 1);  // one article on both notes
    EXPECT_TRUE(window->BtnRendben->isEnabled()) << window->Ertek->Text().toStdString();
    window->BtnRendbenClick();
    EXPECT_EQ(InvoiceStatus(), 2) << Boxes();
    ASSERT_EQ(window->LezartLis->ItemCount(), 1);
    EXPECT_EQ(window->LezartLis->Item(0).Caption, QStringLiteral("LK000001"));

    // The reversal works on the selected entry, so the selection has to come first.
    window->LezartLis->SetItemIndex(0);
    window->MnuUnlikvidClick();
    EXPECT_EQ(InvoiceStatus(), 1) << Boxes();
    EXPECT_EQ(window->LezartLis->ItemCount(), 0);
    // Leaving the grid checks the only delivery note of the list.
    window->activateWindow();
    // Focus changes reach the controls only in an active window, and the steps below depend on
    // them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->BtnPardon->setFocus();
    QApplication::processEvents();
    // The list is replaced by a single unchecked note, which the exit from the grid can then
    // check.
    window->SzlevLis->ClearItems();
    window->SzlevLis->AddItem(QStringLiteral("LKB00001"));
    window->Tetel->setFocus();
    QApplication::processEvents();
    // Entering the grid must not check the note yet; that happens on the way out.
    EXPECT_FALSE(window->SzlevLis->Item(0).Checked);
    window->BtnPardon->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(window->SzlevLis->Item(0).Checked);
    // "&Pardon" leaves the next settlement, then closes the window.
    ASSERT_EQ(window->Mode(), 1);
    window->BtnPardon->click();
    EXPECT_EQ(window->Mode(), 0);
    window->BtnPardon->click();
    QApplication::processEvents();
    // The window may be deleted or merely hidden by now, and either counts as closed.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

// A third note of 255 more articles gathers 256 rows, more than one
// settlement voucher holds: the window says so and "&Rendben" stays off.
TEST_F(SettlementMenuTest, MoreArticlesThanOneSettlementHoldsAreToldAndNotSettled)
{
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    {
        TTopMan man;
        settlement::THeader note{};
        // Type 13 and the number are set and the date stays zero, so the read finds the first note
        // at or after that point. The number is compared afterwards because such a read can also
        // land on a different note.
        uint8_t key[255] = {13};
        std::memcpy(key + 1, "LKB00001", 8);
        man.Bizfej()->DataLen = sizeof note;
        ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &note, 0, key));
        ASSERT_EQ(QByteArray(note.bszam, 8), QByteArray("LKB00001"));
        schema::BIZTET_Record line{};
        uint8_t lineKey[255] = {};
        // The bytes after the voucher key stay zero, which leads to the first line of that note.
        std::memcpy(lineKey, &note, vouchers::kVoucherKeyLength);
        man.Biztet()->DataLen = sizeof line;
        ASSERT_TRUE(man.Biztet()->btrv(engine::op::kGetGreaterOrEqual, &line, 0, lineKey));
        // The new note is the demo note under another number. It keeps the other fields, so it is
        // offered for the same invoice.
        std::memcpy(note.bszam, "LKB00003", 8);
        note.tetdb = 255;
        InsertRecord(man.Bizfej(), note);
        schema::CTORZS_Record article{};
        man.FindCtorzs(QString::fromLatin1(line.ckod, 8).trimmed(), &article);
        // Moves the copied line under the new note; without it the inserted rows would still
        // belong to LKB00001.
        std::memcpy(&line, &note, vouchers::kVoucherKeyLength);
        for (int n = 1; n <= 255; ++n) {
            // Gives T001 to T255, filled with blanks to the eight characters of the field.
            const QByteArray code = QByteArrayLiteral("T") + QByteArray::number(n).rightJustified(3, '0');
            std::memcpy(article.ckod, code.leftJustified(8, ' ').constData(), 8);
            InsertRecord(man.Ctorzs(), article);
            std::memcpy(line.ckod, article.ckod, 8);
            line.sor = uint8_t(n);
            InsertRecord(man.Biztet(), line);
        }
    }
    QPointer<TAgKonyvel> window = Opened(services);
    ASSERT_NE(window, nullptr) << Boxes();
    window->WaitForListing();
    ASSERT_EQ(CheckedDemoNotes(*window), 3);
    window->BtnUjClick();
    EXPECT_NE(Boxes().find("Egy bizonylaton legfeljebb 255 tétel lehet (256)"), std::string::npos) << Boxes();
    EXPECT_FALSE(window->BtnRendben->isEnabled());
    EXPECT_EQ(InvoiceStatus(), 1);
    // The first click leaves the settlement, the second closes the window.
    window->BtnPardon->click();
    window->BtnPardon->click();
}

// "Részösszegek" of an article on three lines: three cells take typing,
// and only they make the sum.
TEST(PartialSums, TheSheetTakesAndSumsItsRowsOnly)
{
    // Qt needs an application object before a widget can be created.
    TestApplication();
    settlement::TReszadat dialog(3);
    TF1Book6& book = dialog.Book();
    const struct {
        int row, col;
        bool locked;
    } cells[] = {{1, 1, false}, {3, 1, false}, {4, 1, true}, {1, 2, true}};
    for (const auto& c : cells)
        EXPECT_EQ(book.CellLocked(c.row, c.col), c.locked) << c.row << "," << c.col;
    // SetNumber writes to the locked row 4 as well. Its 42 must stay out of the sum, which is 63.
    for (int row = 1; row <= 4; ++row)
        book.SetNumber(row, 1, 10.5 * row);
    EXPECT_DOUBLE_EQ(dialog.Sum(), 10.5 + 21 + 31.5);
}

} // namespace
