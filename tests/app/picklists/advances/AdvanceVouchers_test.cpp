// The advance vouchers a partner's invoice can deduct, their columns, items
// and notes, and the deduction rows made from a chosen one.
#include "app/picklists/advances/AdvanceVouchers.h"

#include "base/core/CodePage.h"
#include "tests/app/picklists/advances/AdvanceFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

using namespace advancetest;
using advances::TItemImage;
using advances::TVoucherKey;

namespace {

// The record fields have a fixed width and code page 1250 text; trimming removes the padding so
// that they compare with plain literals.
QString Field(const char* bytes, size_t size)
{
    return FromCp1250(QByteArrayView(bytes, qsizetype(size))).trimmed();
}

class AdvanceListTest : public AdvanceTest {};

TEST_F(AdvanceListTest, ACustomerInvoiceListsType3ThenType7AndSkipsWhatCannotBeDeducted)
{
    // The same good advance row is used for most vouchers, so each one that is missing from the
    // list is missing for the single thing in which it differs.
    const TLine advance{kAdvanceArticle, kAdvanceCode, 1000};
    // The vouchers are stored out of order, type 7 first and E0000002 before E0000001, so the
    // expected order has to come from the listing.
    AddVoucher(7, "P0000001", kCustomer, {advance});
    AddVoucher(3, "E0000002", kCustomer, {advance});
    AddVoucher(3, "E0000001", kCustomer, {advance});
    AddVoucher(3, "E0000003", kOther, {advance});                        // another partner
    AddVoucher(3, "E0000004", kCustomer, {advance}, 0);                  // void
    AddVoucher(3, "E0000005", kCustomer, {{kArticle, kPlainCode, 500}});  // no advance item
    // A negative advance leaves nothing to deduct, so this voucher must not be offered.
    AddVoucher(3, "E0000006", kCustomer, {{kAdvanceArticle, kAdvanceCode, -10}});
    THeader deducted = NewHeader(3, "E0000007", kCustomer);
    deducted.hdatum[1] = 7;  // already referred to
    AddVoucher(deducted, {advance});
    // Types 4 and 8 belong to the other side: they are expected for an invoice of type 2 and must
    // stay out of the lists for types 1 and 7.
    AddVoucher(4, "S0000001", kCustomer, {advance});
    AddVoucher(8, "K0000001", kCustomer, {advance});
    // The advance item found after other rows counts as well.
    AddVoucher(7, "P0000002", kCustomer, {{kArticle, kPlainCode, 100}, {kArticle, kAdvanceCode, 200}});

    // The types come as blocks, with the numbers ascending inside each block: type 3 before type
    // 7, and type 4 before type 8.
    const auto customer = advances::ListAdvanceVouchers(Files(), Parameters(), 1, kCustomer, {});
    EXPECT_EQ(Numbers(customer), (QStringList{"3/E0000001", "3/E0000002", "7/P0000001", "7/P0000002"}));
    EXPECT_EQ(Numbers(advances::ListAdvanceVouchers(Files(), Parameters(), 7, kCustomer, {})),
              Numbers(customer));
    EXPECT_EQ(Numbers(advances::ListAdvanceVouchers(Files(), Parameters(), 2, kCustomer, {})),
              (QStringList{"4/S0000001", "8/K0000001"}));

    // Without type 3 vouchers the type 7 ones still come.
    const std::vector<TVoucherKey> chosen = {advances::KeyOf(customer[0].header), advances::KeyOf(customer[1].header)};
    // The two chosen keys are the type 3 vouchers of the list above. Leaving them out empties the
    // first block, and the search must go on to the second.
    EXPECT_EQ(Numbers(advances::ListAdvanceVouchers(Files(), Parameters(), 1, kCustomer, chosen)),
              (QStringList{"7/P0000001", "7/P0000002"}));
}

TEST_F(AdvanceListTest, ARowShowsTheCurrencyOfItsAdvanceItemAndEveryColumn)
{
    THeader header = NewHeader(3, "E0000001", kCustomer);
    header.fizmo = 4;
    // In the date fields byte 1 is the year within the century, byte 2 the month and byte 3 the
    // day, so 7, 4, 1 shows as 2007.04.01.
    header.fdatum[1] = 7, header.fdatum[2] = 4, header.fdatum[3] = 1;
    header.htip = 10;
    vouchers::SetText(header.hszam, "R0000009");
    header.edatum[1] = 7, header.edatum[2] = 3, header.edatum[3] = 9;
    vouchers::SetText(header.kulso_rakt, "RAKT01");
    vouchers::SetText(header.LBszam, "IDEGEN-1");
    header.iktszam = 42;
    // The plain row comes first and has no currency, so EUR and 10.00 can only come from the
    // advance item behind it. The total covers both rows: 20 + 3900 = 3920.
    AddVoucher(header, {{kArticle, kPlainCode, 20}, {kAdvanceArticle, kAdvanceCode, 3900, 2, "EUR", 10}});

    const auto list = advances::ListAdvanceVouchers(Files(), Parameters(), 1, kCustomer, {});
    ASSERT_EQ(list.size(), 1u);
    // Each pair is a column number and its text. Column 7 is left out here and checked by its
    // beginning only, because more text may follow the voucher number there.
    const std::vector<std::pair<int, QString>> columns = {
        {0, "3-E0000001-2007.03.10"}, {1, "VEVO01"}, {2, "3920.00"},  {3, "EUR"},     {4, "10.00"},
        {5, "4"},                   {6, "2007.04.01"}, {8, "2007.03.09"}, {9, "2007.03.10"}, {10, "2007.03.10"},
        {11, "2"},                  {12, "1"},     {13, "RAKT01"},  {14, "IDEGEN-1"}, {15, "42"}};
    for (const auto& [column, text] : columns)
        EXPECT_EQ(advances::AdvanceColumnText(list[0], column), text) << "column " << column;
    EXPECT_TRUE(advances::AdvanceColumnText(list[0], 7).startsWith(QStringLiteral("10-R0000009")));
}

TEST_F(AdvanceListTest, TheItemListLeavesOutVatRows)
{
    // Three rows go in and two come out, as the row of kind 3 is skipped. "NINCS" has no article
    // record: its row has to stay, with an empty name.
    const THeader header = AddVoucher(3, "E0000001", kCustomer,
                                      {{kAdvanceArticle, kAdvanceCode, 1000, 2, "EUR", 2.5},
                                       {kVatArticle, kVatCode, 270, 3},
                                       {"NINCS", kPlainCode, 5}});
    const auto rows = advances::AdvanceItemTexts(Files(), header);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"ELO", "ELO neve", "1000.00", "2.50", "MSZ1"}));
    EXPECT_EQ(rows[1], (QStringList{"NINCS", "", "5.00", "0.00", "MSZ1"}));
}

TEST_F(AdvanceListTest, NotesComeFromTheVoucherOrElseFromTheVoucherItsFirstItemNames)
{
    THeader invoice = NewHeader(3, "E0000001", kCustomer);
    // AddNotes returns the id of the stored note record, and extazon links the voucher to it. The
    // link must be set before the voucher is stored.
    invoice.extazon = AddNotes({QStringLiteral("első sor"), QStringLiteral("második")});
    // Without a real id, the first check would not be reading the voucher's own notes.
    ASSERT_GT(Unpacked(invoice.extazon), 0);
    invoice = AddVoucher(invoice, {{kAdvanceArticle, kAdvanceCode, 1000}});
    EXPECT_EQ(advances::AdvanceNotes(Files(), invoice), (QStringList{"első sor", "második"}));

    struct Case {
        const char* text;
        QStringList notes;
    };
    // The first two texts name the same voucher, type 3 and number E0000001, with and without the
    // dash. The third names one that is not stored and the fourth is no reference at all; both
    // must give an empty list and no error.
    const std::vector<Case> cases = {
        {"3-E0000001", {"első sor", "második"}},
        {"3E0000001", {"első sor", "második"}},
        {"3-E0000099", {}},
        {"szöveg", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets a number of its own, P0000001 to P0000004, because the vouchers of
        // earlier cases stay in the table.
        const QByteArray number = "P000000" + QByteArray::number(++n);
        // This voucher has no note record, so the lookup has to follow the text of its first item.
        const THeader paid = AddVoucher(7, number.constData(), kCustomer,
                                        {{kAdvanceArticle, kAdvanceCode, 1000, 2, nullptr, 0, c.text}});
        EXPECT_EQ(advances::AdvanceNotes(Files(), paid), c.notes);
    }
}

class DeductionTest : public AdvanceTest {
protected:
    // Checks the result with EXPECT, since gtest's ASSERT macros cannot be used in a function that
    // returns a value. The list starts empty, so it holds just the rows appended by this call.
    std::vector<TItemImage> Deduct(int kind, const THeader& header, bool expected = true)
    {
        std::vector<TItemImage> list;
        EXPECT_EQ(advances::AppendDeductionItems(Files(), Parameters(), kind, advances::KeyOf(header), list),
                  expected);
        return list;
    }
};

TEST_F(DeductionTest, AdvanceItemsAndVatRowsBecomeNegatedDeductionRows)
{
    // The four rows cover the four outcomes in turn: an advance item, a VAT row, a plain item and
    // the default advance article. Each source row gives one result row, so the positions match.
    const THeader header = AddVoucher(3, "E0000001", kCustomer,
                                      {{kAdvanceArticle, kAdvanceCode, 1000, 2, nullptr, 0, "előleg"},
                                       {kVatArticle, kVatCode, 270, 3, nullptr, 0, "ÁFA 27%"},
                                       {kArticle, kPlainCode, 50},
                                       {kDefaultAdvance, kAdvanceCode, 80}});
    const auto rows = Deduct(1, header);
    ASSERT_EQ(rows.size(), 4u);

    const TItemImage& advance = rows[0];
    EXPECT_EQ(advance.kod, kDeduction);
    EXPECT_EQ(Field(advance.mozgasNev, 40), "Előleg levonás");
    // The accounts are crossed: fk1 has the credit account and fk2 the debit one, the reverse of
    // how a new advance item is posted.
    EXPECT_EQ(Field(advance.fk1, 8), kCredit);
    EXPECT_EQ(Field(advance.fk2, 8), kDebit);
    EXPECT_EQ(Field(advance.ckod, 8), kAdvanceArticle);
    EXPECT_EQ(Field(advance.cikkNev, 40), "ELO neve");
    EXPECT_DOUBLE_EQ(advance.ertek, -1000);
    EXPECT_EQ(advance.afa, 27);
    // The item's own text "előleg" gives way to the voucher's type and number. That is the form
    // from which AdvanceNotes finds a voucher again, so a change of format affects both.
    EXPECT_EQ(Field(advance.szoveg, 40), "3-E0000001");
    EXPECT_EQ(QByteArray(advance.me, 2), "  ");
    EXPECT_EQ(advance.tettip, 2);
    // For the home currency the field holds three zero bytes, not blanks, and the rate stays 0.
    EXPECT_EQ(QByteArray(advance.deviza, 3), QByteArray(3, '\0'));
    EXPECT_DOUBLE_EQ(advance.arfolyam, 0);

    const TItemImage& vat = rows[1];
    // A VAT row takes its code from the side of the invoice: 60 for kind 1 here, and 61 for kind 2
    // at the end of the test. Its own text is kept.
    EXPECT_EQ(vat.kod, kCustomerDeduction);
    EXPECT_DOUBLE_EQ(vat.ertek, -270);
    EXPECT_EQ(Field(vat.szoveg, 40), QStringLiteral("ÁFA 27%"));
    EXPECT_EQ(vat.tettip, 3);

    // Neither an advance item nor a VAT row, and the default advance
    // article: zero-filled images.
    const TItemImage zero{};
    for (const size_t n : {size_t(2), size_t(3)})
        EXPECT_EQ(std::memcmp(&rows[n], &zero, sizeof zero), 0) << "row " << n;

    EXPECT_EQ(Deduct(2, header)[1].kod, kSupplierDeduction);
}

TEST_F(DeductionTest, AForeignAdvanceTakesItsCurrencyCodeRateAndNegatedForeignAmount)
{
    // 39000 for 100 EUR gives the rate 390. The second article does not exist in the article
    // table, so its name is filled with 40 question marks while the row itself is still made.
    const THeader header = AddVoucher(3, "E0000001", kCustomer,
                                      {{kAdvanceArticle, kAdvanceCode, 39000, 2, "EUR", 100}, {"HIANYZIK", kAdvanceCode, 1}});
    const auto rows = Deduct(1, header);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kod, kDeductionEur);
    EXPECT_EQ(QByteArray(rows[0].deviza, 3), "EUR");
    EXPECT_DOUBLE_EQ(rows[0].arfolyam, 390);
    EXPECT_DOUBLE_EQ(rows[0].devertek, -100);
    EXPECT_DOUBLE_EQ(rows[0].ertek, -39000);
    EXPECT_EQ(QByteArray(rows[1].cikkNev, 40), QByteArray(40, '?'));
}

TEST_F(DeductionTest, AMissingDeductionCodeShowsItsMessageAndReturnsNoRows)
{
    const THeader header = AddVoucher(3, "E0000001", kCustomer,
                                      {{kAdvanceArticle, kAdvanceCode, 1000}, {kVatArticle, kVatCode, 270, 3}});
    // Only the code for the VAT row goes; the one for the advance item is still there. The failure
    // therefore comes after a row that could be made, and that row must not reach the caller's
    // list.
    DeleteMovement(kCustomerDeduction);
    // The list already has a row, so the test can tell a list left alone from one that was
    // cleared.
    std::vector<TItemImage> list(1);
    list[0].kod = 1234;  // a row of the caller's stays
    EXPECT_FALSE(advances::AppendDeductionItems(Files(), Parameters(), 1, advances::KeyOf(header), list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kod, 1234);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Az előleg jóváírási kontírozás hiányzik"));
}

} // namespace
