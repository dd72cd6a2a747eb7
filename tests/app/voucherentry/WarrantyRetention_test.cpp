// The warranty retention of an invoice typed after a login, the way the
// program binds it: "FKV32" run by its menu code, a row typed, and
// "Garanciális visszatartás" of the item window's tools offering the demo's
// warranty article against the invoice's total; the producer documents
// check from the same menu, for the voucher's partner.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "app/invoicing/agridocs/TfrmDocsOK.h"
#include "app/invoicing/warranty/TfrmGarancialisVisszaterites.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <map>
#include <vector>

namespace entrytest {
namespace {

// Types an invoice through the real menu and item window, then opens a dialog from that window's
// tools. InvoiceWithARow brings each test to the same point: a started voucher with one row and
// the grid in browse mode. The dialogs are modal, so their answers are registered with WhenModal
// before the action is triggered, and the values picked up inside are checked after it returns.
// The tests need a successful login first.
class WarrantyRetentionTest : public LoggedInTest {
protected:
    // One row typed, the grid left in browse, where the tools are offered.
    TFkv32Tet* InvoiceWithARow(int type, const char* number, const char* partner)
    {
        // A null result means that the window didn't open or the voucher couldn't be started, so
        // callers assert on it before using the items.
        TBizfejForm* form = RunFkv32(type);
        if (!form)
            return nullptr;
        // The type is selected with some delay after the window opens. Typing the header earlier
        // could start a voucher of another type.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->btip->currentIndex() == type; }));
        if (!StartVoucher(form, QString::fromLatin1(number), QString::fromLatin1(partner)))
            return nullptr;
        TFkv32Tet* items = form->ItemWindow();
        TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QStringLiteral("2490")});
        items->BtnUj->click();
        // Escape may have to be pressed more than once to leave the editor and then the row. The
        // limit of three keeps a grid that never reaches browse from hanging the test, and the
        // check below reports it.
        for (int n = 0; n < 3 && items->tetelek->Mode() != TXGrid::mdBrowse; ++n)
            QTest::keyClick(items->tetelek->InplaceEditor(), Qt::Key_Escape);
        EXPECT_EQ(items->tetelek->Mode(), TXGrid::mdBrowse);
        items->bruttotable();
        return items;
    }
};

TEST_F(WarrantyRetentionTest, AnInvoiceWithholdsUnderTheDemosWarrantyArticleAtMostItsTotal)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    TFkv32Tet* items = InvoiceWithARow(1, "SZ000401", kCustomer);
    ASSERT_TRUE(items) << Boxes();
    ASSERT_TRUE(items->MnuGarancialis->isEnabled());
    const double total = items->GrossTotal;
    ASSERT_GT(total, 0);
    const int decimals = Sysr().kpartiz;
    QString article, totalText, deductibleText;
    // No retention can be negative, so this value shows that the dialog never came up.
    double retained = -1;
    WhenModal<TfrmGarancialisVisszaterites>([&](TfrmGarancialisVisszaterites* dialog) {
        // The cast gives null when the cell holds no combo box, which leaves the article empty and
        // fails the comparison instead of crashing.
        auto* articles = qobject_cast<QComboBox*>(dialog->SGTetelek->cellWidget(0, TfrmGarancialisVisszaterites::cArticle));
        article = articles ? articles->currentText() : QString();
        totalText = dialog->TotalPanel->text();
        // Far more than two pieces at 2490 can come to, so the dialog has to cut it. The
        // deductible text and the row are read after this line to see the result of the cut.
        dialog->SGTetelek->item(0, TfrmGarancialisVisszaterites::cHome)->setText(QStringLiteral("99999999"));
        deductibleText = dialog->DeductiblePanel->text();
        retained = dialog->Rows().rows.at(0).home;
        // Closing the dialog lets the trigger call below return.
        dialog->BtnRendben->click();
    });
    items->MnuGarancialis->trigger();
    EXPECT_EQ(article, QStringLiteral("GAR001 - Garanciális visszatartás")) << Boxes();
    EXPECT_EQ(totalText, QStringLiteral("Teljes összeg: ") + TPrfStdNumbers::FloatToNumStr(total, decimals));
    EXPECT_EQ(deductibleText, QStringLiteral("Levonható összeg: ") + TPrfStdNumbers::FloatToNumStr(0, decimals))
        << "cut to what the invoice holds";
    EXPECT_DOUBLE_EQ(retained, total);
}

TEST_F(WarrantyRetentionTest, TheSavedInvoicesRetentionBecomesARetentionInvoiceAndACreditNote)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    TFkv32Tet* items = InvoiceWithARow(1, "SZ000402", kCustomer);
    ASSERT_TRUE(items) << Boxes();
    WhenModal<TfrmGarancialisVisszaterites>([](TfrmGarancialisVisszaterites* dialog) {
        dialog->SGTetelek->item(0, TfrmGarancialisVisszaterites::cHome)->setText(QStringLiteral("1000"));
        dialog->BtnRendben->click();
    });
    // The retention is only entered here; the vouchers made from it are looked for after the
    // invoice itself is saved.
    items->MnuGarancialis->trigger();
    items->BtnRendben->click();
    vouchers::THeader invoice{};
    ASSERT_TRUE(Stored(1, "SZ000402", invoice)) << Boxes();

    // The vouchers referring to the invoice, by type.
    std::map<int, std::vector<vouchers::THeader>> referring;
    TTopFile* bizfej = man().Bizfej();
    vouchers::THeader header{};
    uint8_t key[255] = {};
    for (bool found = bizfej->btrv(engine::op::kGetFirst, &header, 0, key); found;
         found = bizfej->btrv(engine::op::kGetNext, &header, 0, key))
        if (header.htip == 1 && std::memcmp(header.hszam, invoice.bszam, 8) == 0)
            referring[header.btip].push_back(header);
    // Indexing the map creates an empty list for a type that wasn't found, so a missing voucher
    // fails on the size 1 before its first element is touched.
    ASSERT_EQ(referring[1].size(), 1u) << Boxes();
    EXPECT_EQ(referring[1][0].etip, 19);
    EXPECT_DOUBLE_EQ(referring[1][0].ertek, 1000);
    EXPECT_EQ(QString::fromLatin1(referring[1][0].bszam, 2), QStringLiteral("GV")) << "the demo's retention prefix";
    ASSERT_EQ(referring[3].size(), 1u);
    // The 1000 typed in the dialog appears in full on both vouchers, the retention invoice and the
    // credit note.
    EXPECT_DOUBLE_EQ(referring[3][0].ertek, 1000);
    // The dialog is searched for among the item window's children, so one kept after the save
    // would carry its rows into the next invoice.
    EXPECT_FALSE(items->findChild<TfrmGarancialisVisszaterites*>()) << "the next invoice starts without retentions";
}

TEST_F(WarrantyRetentionTest, TheToolsOpenTheDocumentsCheckForTheVouchersPartner)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    // This check is run on a voucher of type 2 with another partner than the retention tests use.
    TFkv32Tet* items = InvoiceWithARow(2, "BE000401", "O00001");
    ASSERT_TRUE(items) << Boxes();
    // Found by its object name, which therefore has to stay as it is; a renamed action stops the
    // test at the next line.
    auto* check = items->findChild<QAction*>(QStringLiteral("MnuDocsOK"));
    ASSERT_TRUE(check);
    QString title;
    // Starts as false, so a window that never opens can't pass for one with empty fields.
    bool fieldsEmpty = false;
    WhenModal<TfrmDocsOK>([&](TfrmDocsOK* window) {
        title = window->windowTitle();
        fieldsEmpty = window->AdoazonositoIO->text().isEmpty() && window->OstermeloIO->text().isEmpty();
        window->BtnPardon->click();
    });
    check->trigger();
    EXPECT_EQ(title, QStringLiteral("Dokumentumok ellenőrzése")) << Boxes();
    EXPECT_TRUE(fieldsEmpty) << "the demo keeps no partner user fields";
}

} // namespace
} // namespace entrytest
