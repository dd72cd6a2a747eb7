// FKV11 and FKV11DEV opened by their menu codes after a login, over one
// fixture of invoices, settlements and a storno of another voucher: which
// invoices are open, the partner blocks and totals, the date use, the
// partner pattern, the currency mode and a code refused.
#include "app/banking/receivables/TNyitott.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TSysr.h"
#include "base/sheet/SheetFiles.h"
#include "schema/records/PROTET.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"

#include <QAction>
#include <QTemporaryDir>

namespace {

using namespace receivables;
using namespace receivables_test;

// Open logs in, enters the vouchers, runs the window by its menu code and sets the end date; a
// case then changes the controls and calls Rows to run the list. The case of the filed invoice
// skips Open because it needs vouchers of its own.
class OpenItemsWindowTest : public ReceivablesTest {
protected:
    // The fixture every case reads.
    void AddVouchers()
    {
        // AB1 and ABC both fit the pattern AB*, and VEVO1 does not. AB1 gets a single open invoice
        // and ABC two, which decides whether a block has a total row.
        Partner("VEVO1", "Első Vevő");
        Partner("AB1", "AB Egy");
        Partner("ABC", "AB Cé");
        // After the payment 1000 - 999.50 = 0.50 stays open, too little to be listed.
        const THeader sz1 = Voucher(1, "SZ1", "VEVO1", 3, 10, "311", "911", 1000);
        Voucher(7, "PB1", "VEVO1", 3, 12, "381", "311", 999.50, &sz1);
        // The other side of the tolerance: 1000 - 999 = 1.00 stays open and is listed. M1 is the
        // job number expected in column 11.
        const THeader sz2 = Voucher(1, "SZ2", "VEVO1", 3, 20, "311", "911", 1000, nullptr, "M1");
        Voucher(7, "PB2", "VEVO1", 3, 22, "381", "311", 999, &sz2);
        const THeader sz3 = Voucher(1, "SZ3", "VEVO1", 4, 1, "311", "911", 500);
        // Paid in full, but in December; whether that counts depends on the date use chosen in the
        // window.
        Voucher(7, "PB3", "VEVO1", 12, 20, "381", "311", 500, &sz3);
        Voucher(1, "SZ4", "AB1", 4, 5, "311", "911", 300);
        Voucher(1, "SZ5", "ABC", 4, 6, "311", "911", 200);
        // A storno of a supplier invoice that happens to carry SZ6's number.
        const THeader other = Voucher(2, "SZ6", "ABC", 4, 1, "811", "454", 50);
        Voucher(9, "SZ6", "ABC", 4, 8, "454", "811", 50, &other);
        Voucher(1, "SZ6", "ABC", 4, 7, "311", "911", 100);
        // The one voucher with a currency: 3000 in the home currency and 10 EUR. The currency list
        // rests on it.
        Voucher(1, "SZ7", "VEVO1", 5, 2, "311", "911", 3000, nullptr, "", "EUR", 10);
        // An opening voucher whose reference is not to an earlier year.
        THeader opening = Voucher(1, "NY1", "VEVO1", 1, 1, "311", "491", 70);
        Voucher(1, "NY2", "VEVO1", 1, 1, "311", "491", 80, &opening);
    }

    TNyitott* Open(const char* code)
    {
        LoggedIn();
        AddVouchers();
        // The same window class serves both lists, and the menu code decides whether it starts in
        // currency mode.
        auto* window = Run<TNyitott>(code);
        EXPECT_NE(window, nullptr) << code << " opens the open-items list";
        if (window) {
            PackedDate to{20, 7, 6, 30};
            // With the end date of 2007.06.30 the December payment of SZ3 lies outside the period.
            window->SioIg->SetDate(to);
        }
        return window;
    }

};

TEST_F(OpenItemsWindowTest, TheHomeListShowsWhatIsOpenByMoreThanTheToleranceWithPartnerBlocksAndTotals)
{
    TNyitott* window = Open("FKV11");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->CurrencyMode());
    const std::vector<TListedRow> rows = Rows(*window);
    // SZ1 is settled within 0.99; the payment of SZ3 comes after the to-date.
    // NY1 and NY2 are due on the same day, in either order.
    QStringList listed = Listed(rows);
    // Puts the two opening vouchers into a fixed order before the comparison. The size is checked
    // first because a list that came out short has no index 4.
    if (listed.size() > 4 && listed[3] > listed[4])
        listed.swapItemsAt(3, 4);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("SZ4"), QStringLiteral("SZ5"), QStringLiteral("SZ6"),
                                         QStringLiteral("NY1"), QStringLiteral("NY2"), QStringLiteral("SZ2"),
                                         QStringLiteral("SZ3"), QStringLiteral("SZ7")}));
    const TListedRow* sz2 = FindNumber(rows, "SZ2");
    ASSERT_NE(sz2, nullptr);
    EXPECT_EQ(sz2->Cell(4), u"VEVO1");
    EXPECT_EQ(sz2->Cell(5), u"Első Vevő");
    // The difference of 1000 and 999, just above what the tolerance lets pass.
    EXPECT_DOUBLE_EQ(sz2->Number(8), 1.00);
    EXPECT_EQ(sz2->Cell(11), u"M1") << "the job number of its first row";
    const TListedRow* ny2 = FindNumber(rows, "NY2");
    ASSERT_NE(ny2, nullptr);
    // The reference is written as kind, number and date of the voucher referred to, here NY1.
    EXPECT_EQ(ny2->Cell(10), u"1-NY1-07.01.01");
    EXPECT_EQ(ny2->Cell(11), QString()) << "a reference to the same year ends the walk";

    // AB1's single row gets no total row; VEVO1's five do.
    int partnerTotals = 0;
    for (const TListedRow& row : rows)
        if (row.Cell(1) == u"Partner összesen:") {
            ++partnerTotals;
            EXPECT_NE(row.Cell(5), u"AB Egy");
        }
    // ABC with its two invoices and VEVO1 with its five.
    EXPECT_EQ(partnerTotals, 2);
    const TListedRow* vevo1 = nullptr;
    for (const TListedRow& row : rows)
        if (row.Cell(1) == u"Partner összesen:" && row.Cell(5) == u"Első Vevő")
            vevo1 = &row;
    ASSERT_NE(vevo1, nullptr);
    // 70 + 80 + 1 + 500 + 3000, from NY1, NY2, SZ2, SZ3 and SZ7.
    EXPECT_DOUBLE_EQ(vevo1->Number(8), 3651.00);
    const TListedRow* sz4 = FindNumber(rows, "SZ4");
    ASSERT_NE(sz4, nullptr);
    // Row numbers count from 1 and the vector from 0, so using a row's number as the index gives
    // the row after it.
    EXPECT_TRUE(rows[size_t(sz4->row)].Cell(1).isEmpty()) << "an empty row follows the single item";
    const TListedRow* total = Find(rows, QStringLiteral("Mindösszesen:"));
    ASSERT_NE(total, nullptr);
    // The full amounts of the eight listed invoices. SZ1 is not among them, or its 1000 would make
    // this 6250; the 999 paid is the payment of SZ2, and 5250 - 999 = 4251 stays open.
    EXPECT_DOUBLE_EQ(total->Number(6), 5250.00);
    EXPECT_DOUBLE_EQ(total->Number(7), 999.00);
    EXPECT_DOUBLE_EQ(total->Number(8), 4251.00);
}

TEST_F(OpenItemsWindowTest, TheDateUseThePartnerPatternAndTheTotalsSwitchChangeWhatIsWritten)
{
    TNyitott* window = Open("FKV11");
    ASSERT_NE(window, nullptr);
    // With this choice the payment of December counts although it lies after the end date, so SZ3
    // is settled and drops out.
    window->Vezinfo->SetItemIndex(0);
    EXPECT_FALSE(Listed(Rows(*window)).contains(QStringLiteral("SZ3"))) << "a later payment counts for the managers";

    // Goes back to the use by end date, since the window keeps its controls between runs.
    window->Vezinfo->SetItemIndex(1);
    window->tolugyfel->SetText(QStringLiteral("AB*"));
    EXPECT_EQ(Listed(Rows(*window)),
              (QStringList{QStringLiteral("SZ4"), QStringLiteral("SZ5"), QStringLiteral("SZ6")}));

    window->CheckGroup->SetChecked(TNyitott::SumRows, false);
    const std::vector<TListedRow> rows = Rows(*window);
    const TListedRow* sz4 = FindNumber(rows, "SZ4");
    ASSERT_NE(sz4, nullptr);
    // The row after SZ4 is already the next partner's: the switch takes away the empty row as well
    // as the partner totals.
    EXPECT_EQ(rows[size_t(sz4->row)].Cell(2), u"SZ5") << "no empty row between the partners";
    EXPECT_EQ(Find(rows, QStringLiteral("Partner összesen:")), nullptr);

    // For an unknown code without an asterisk OpenItemsFilter adds no condition, so the empty list
    // shows that the code is compared elsewhere in the walk.
    window->tolugyfel->SetText(QStringLiteral("NINCS"));
    const std::vector<TListedRow> none = Rows(*window);
    EXPECT_TRUE(Listed(none).isEmpty());
    const TListedRow* total = Find(none, QStringLiteral("Mindösszesen:"));
    ASSERT_NE(total, nullptr) << "nothing open still gives the grand total";
    EXPECT_DOUBLE_EQ(total->Number(8), 0.00);
}

TEST_F(OpenItemsWindowTest, AFiledInvoiceShowsItsFilingNumberAndProcess)
{
    LoggedIn();
    Partner("VEVO1", "Első Vevő");
    // The header is kept because the key of the filing record is made from it; SZ9 is entered
    // without a filing for contrast.
    const THeader filed = Voucher(1, "SZ2", "VEVO1", 3, 20, "311", "911", 1000);
    Voucher(1, "SZ9", "VEVO1", 3, 21, "311", "911", 500);
    schema::PROTET_Record filing{};
    filing.folyamat = Sysr().fbtip[1];
    filing.tipus = 1;
    filing.azon = 90;
    // Differs from the identifier 90 above, so the 57 expected in the list can only be the filing
    // number.
    filing.iktszam = 57;
    uint8_t voucherKey[vouchers::kVoucherKeyLength];
    vouchers::VoucherKeyOf(filed, voucherKey);
    // The filing is tied to its voucher by this binary key, which has to be copied byte by byte at
    // its full length.
    std::memcpy(filing.bizkulcs, voucherKey, sizeof voucherKey);
    InsertRecord(man_.Protet(), filing);

    auto* window = Run<TNyitott>("FKV11");
    ASSERT_NE(window, nullptr);
    window->SioIg->SetDate(PackedDate{20, 7, 6, 30});
    const std::vector<TListedRow> rows = Rows(*window);
    const TListedRow* sz2 = FindNumber(rows, "SZ2");
    const TListedRow* sz9 = FindNumber(rows, "SZ9");
    ASSERT_NE(sz2, nullptr);
    ASSERT_NE(sz9, nullptr);
    EXPECT_TRUE(sz2->Cell(12).startsWith(QStringLiteral("57 -"))) << sz2->Cell(12).toStdString();
    EXPECT_TRUE(sz9->Cell(12).isEmpty()) << "a voucher not filed";
}

TEST_F(OpenItemsWindowTest, TheCurrencyListShowsOnlyVouchersWithCurrencyRows)
{
    TNyitott* window = Open("FKV11DEV");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->CurrencyMode());
    const std::vector<TListedRow> rows = Rows(*window);
    // The other vouchers are open too, but have no currency rows and so stay out.
    EXPECT_EQ(Listed(rows), QStringList{QStringLiteral("SZ7")});
    const TListedRow* sz7 = FindNumber(rows, "SZ7");
    ASSERT_NE(sz7, nullptr);
    EXPECT_EQ(sz7->Cell(6), u"EUR");
    // For an item the open currency amount stands in column 8, while the grand total carries it in
    // column 10. The home amount is in column 13 in both.
    EXPECT_DOUBLE_EQ(sz7->Number(8), 10.00);
    EXPECT_DOUBLE_EQ(sz7->Number(13), 3000.00);
    const TListedRow* total = Find(rows, QStringLiteral("Mindösszesen:"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->Cell(6), u"EUR");
    EXPECT_DOUBLE_EQ(total->Number(10), 10.00);
    EXPECT_DOUBLE_EQ(total->Number(13), 3000.00);
}

TEST_F(OpenItemsWindowTest, APartnerCodeWithAQuoteIsRefusedWithAMessageAndNothingRuns)
{
    TNyitott* window = Open("FKV11");
    ASSERT_NE(window, nullptr);
    window->tolugyfel->SetText(QStringLiteral("A'B*"));
    const size_t shown = boxes_.Boxes().size();
    // Calls the start button's handler directly, since a refused entry produces no list for Rows
    // to read.
    window->KartonClick();
    EXPECT_FALSE(window->Running());
    ASSERT_EQ(boxes_.Boxes().size(), shown + 1);
    EXPECT_TRUE(boxes_.Boxes().back().Text.contains(u"idézőjel")) << boxes_.Boxes().back().Text.toStdString();
    // No run has taken place in this window before, so a viewer here would mean that the list had
    // started after all.
    EXPECT_EQ(window->Viewer(), nullptr);
}

TEST_F(OpenItemsWindowTest, TheListSavedAsAnXlsxWorkbookReadsBackWithTheSameCells)
{
    TNyitott* window = Open("FKV11");
    ASSERT_NE(window, nullptr);
    const std::vector<TListedRow> rows = Rows(*window);
    ASSERT_FALSE(Listed(rows).isEmpty());
    TF1Form* viewer = window->Viewer();
    ASSERT_NE(viewer, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("nyitott.xlsx"));
    // Answers the save dialog in place of a user, with the path and the file type. The lambda
    // holds the path by reference, so it must not stay installed longer than the path lives.
    TF1Form::SetSaveDialog([&path](QWidget*, const QString&, QString& chosen, int& type) {
        chosen = path;
        type = SheetFileXlsx;
        return true;
    });
    QAction* save = nullptr;
    // The action is found by its caption, in which the ampersand marks the shortcut letter and
    // belongs to the text.
    for (QAction* action : viewer->findChildren<QAction*>())
        if (action->text() == u"&Mentés")
            save = action;
    ASSERT_NE(save, nullptr) << "the viewer's file menu saves";
    save->trigger();
    // The replacement is set for the class and not for this viewer, so it is taken out again
    // before other tests save.
    TF1Form::SetSaveDialog({});

    const TF1Book6& shown = viewer->F1Book();
    TF1Book6 loaded;
    // Read returns the type it recognised, which shows that the file really is an xlsx workbook
    // and not just named so.
    ASSERT_EQ(loaded.Read(path), SheetFileXlsx);
    EXPECT_EQ(loaded.LastRow(), shown.LastRow());
    EXPECT_EQ(loaded.LastCol(), shown.LastCol());
    for (int r = 1; r <= shown.LastRow(); ++r)
        for (int c = 1; c <= shown.LastCol(); ++c) {
            // The entry and the number are compared separately, so a number that was saved as text
            // would be noticed.
            EXPECT_EQ(loaded.Entry(r, c), shown.Entry(r, c)) << "row " << r << " column " << c;
            EXPECT_DOUBLE_EQ(loaded.Number(r, c), shown.Number(r, c)) << "row " << r << " column " << c;
        }
}

TEST_F(OpenItemsWindowTest, EachCheckedAccountIsShownWhole)
{
    TNyitott* window = Open("FKV11");
    ASSERT_NE(window, nullptr);
    window->show();
    // Lets Qt lay out the shown window; before that the button's height says nothing about what is
    // seen.
    QCoreApplication::processEvents();
    TGroupButton* account = window->XLVFSzla->Button(0);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->text(), QStringLiteral("311"));
    EXPECT_GE(account->height(), account->sizeHint().height()) << "the account's box is not cut";
}

} // namespace
