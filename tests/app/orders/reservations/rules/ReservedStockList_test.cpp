// The reserved-stock list: reserving notes of the period, partner by partner
// in the order of their fulfilment dates, a note marked left out (flag bit
// 3), an invalid or plain note or one outside the period not listed; the
// lines at gross value with the currency value and the total.
#include "app/orders/reservations/rules/ReservedStockList.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using vouchers::SetText;
using vouchers::THeader;

// SetUp gives two partners and one article; Note adds a header with its single line, and the tests
// then ask for the list of notes or for the written sheet. Names and the external code in the
// sheet come from these master records, so a note has to use their codes.
class ReservedStockListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT"),
                             QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT")});
        for (const char* code : {"VEVO01", "VEVO02"}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, code);
            // One side of the comparison is a QByteArray, so the characters are compared; two
            // plain pointers would compare addresses.
            SetText(partner.nev, ToCp1250(code == QByteArray("VEVO01") ? QStringLiteral("Alföldi Kft.")
                                                                     : QStringLiteral("Balaton Bt."))
                                 .constData());
            InsertRecord(man_.Ugyfel(), partner);
        }
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, "CIKK1");
        SetText(article.cnev, "Csavar");
        SetText(article.ikod, "EXT-1");
        InsertRecord(man_.Ctorzs(), article);
    }

    // A note of 07.03.01 fulfilled on day.month of 2007 with one line of
    // quantity 2 and value 100 at 27 %.
    THeader Note(const char* number, const char* partner, int month, int day, uint8_t etip = 1, uint8_t stat = 1,
                 uint8_t flags = 0)
    {
        // Type 12 is the voucher type the list looks for. With the default arguments the note is a
        // valid reserving one, and a test spoils one property at a time.
        THeader note = vouchers::ZeroHeader();
        note.btip = 12;
        SetText(note.bszam, number);
        // The voucher date has three bytes, year within the century, month and day; the fulfilment
        // date below has the century in front. The voucher date is the same for all notes, so
        // order and period can depend on the fulfilment date alone.
        const uint8_t date[3] = {7, 3, 1};
        std::memcpy(note.bdatum, date, 3);
        const uint8_t fulfilment[4] = {20, 7, uint8_t(month), uint8_t(day)};
        std::memcpy(note.tdatum, fulfilment, 4);
        SetText(note.ugyf, partner);
        note.etip = etip;
        note.stat = stat;
        note.fejjel = flags;
        note.tetdb = 1;
        InsertRecord(man_.Bizfej(), note);
        auto row = Zero<vouchers::TRow>();
        // The line takes over the voucher key from the finished header, which ties it to its note,
        // so this must come after the type, number and date are set.
        std::memcpy(&row, &note, vouchers::kVoucherKeyLength);
        row.sor = 1;
        SetText(row.ckod, "CIKK1");
        row.menny = 2;
        row.ertek = 100;
        row.afa = 27;
        InsertRecord(man_.Biztet(), row);
        return note;
    }

    // Runs from the first day of one month to the 28th of the other, so a note due on the 29th or
    // later of the last month would fall outside.
    std::vector<QByteArray> Listed(int fromMonth, int toMonth)
    {
        std::vector<QByteArray> numbers;
        // The key begins with the type byte; the eight characters after it are the number, trimmed
        // of padding.
        for (const orders::TReservedNote& note :
             orders::ReservedNotes(man_, QDate(2007, fromMonth, 1), QDate(2007, toMonth, 28)))
            numbers.push_back(QByteArray(reinterpret_cast<const char*>(note.voucherKey + 1), 8).trimmed());
        return numbers;
    }

    TTestInstallation installation_;
    TTopMan man_;
};

// The notes go in out of order. S5 is due first, on 2 March, yet comes last because its partner is
// VEVO02; within VEVO01, 5 March precedes 20 April. The year 1907 has the same year byte 7 as
// 2007, so a period there would find notes if the century were ignored.
TEST_F(ReservedStockListTest, NotesArePartnerByPartnerByFulfilmentDateAndOnlyTheListedKinds)
{
    Note("S5", "VEVO02", 3, 2);
    Note("S1", "VEVO01", 4, 20);
    Note("S2", "VEVO01", 3, 5);
    Note("S3", "VEVO01", 3, 6, 1, 1, 0x08);  // left out by flag bit 3
    Note("S4", "VEVO01", 3, 7, 0);           // a plain delivery note
    Note("S6", "VEVO01", 3, 8, 1, 0);        // void
    Note("S7", "VEVO01", 6, 1);              // after the period
    EXPECT_EQ(Listed(3, 4), (std::vector<QByteArray>{"S2", "S1", "S5"}));
    // Dates are compared as dates: a year of another century is outside.
    EXPECT_TRUE(orders::ReservedNotes(man_, QDate(1907, 1, 1), QDate(1907, 12, 31)).empty());
}

TEST_F(ReservedStockListTest, ANoteIsWrittenWithItsGrossLinesCurrencyAndTotal)
{
    const THeader note = Note("S1", "VEVO01", 3, 5);
    auto currency = Zero<schema::BIZDEV_Record>();
    std::memcpy(&currency, &note, vouchers::kVoucherKeyLength);
    currency.sor = 1;
    // A net value like the line's own 100: the sheet must show it with the 27 % added, 10 * 1.27 =
    // 12.7.
    currency.devertek = 10;
    SetText(currency.dev, "EUR");
    InsertRecord(man_.Bizdev(), currency);
    TF1Book6 book;
    orders::TReservedListOptions options;
    options.title = QStringLiteral("Foglalt készletek listája");
    options.from = QDate(2007, 1, 1);
    options.to = QDate(2007, 12, 31);
    options.quantityDecimals = 0;
    options.valueDecimals = 2;
    orders::WriteReservedStockList(book, man_, options);
    // Sheet rows count from 1, so 0 can mean that no partner row was found. There is one note,
    // hence one such row, and the rest is addressed from it: headings one below, the line two
    // below, the total three below.
    int info = 0;
    for (int row = 1; row <= book.LastRow(); ++row)
        if (book.Text(row, 1).startsWith(QStringLiteral("Partner:")))
            info = row;
    ASSERT_GT(info, 0);
    EXPECT_EQ(book.Text(info, 1), QStringLiteral("Partner: Alföldi Kft. (S1) Szállítási határidő: 2007.03.05"));
    EXPECT_EQ(book.Text(info + 1, 6), QStringLiteral("Idegenazonositó"));
    EXPECT_EQ(book.Text(info + 2, 1), QStringLiteral("CIKK1"));
    EXPECT_EQ(book.Text(info + 2, 2), QStringLiteral("Csavar"));
    EXPECT_DOUBLE_EQ(book.Number(info + 2, 3), 2);
    // The net 100 with 27 % added is 127. The total repeats this figure because the note has one
    // line.
    EXPECT_DOUBLE_EQ(book.Number(info + 2, 4), 127);
    EXPECT_DOUBLE_EQ(book.Number(info + 2, 5), 12.7);
    EXPECT_EQ(book.Text(info + 2, 6), QStringLiteral("EXT-1"));
    EXPECT_EQ(book.Text(info + 3, 1), QStringLiteral("Bizonylat összesen"));
    EXPECT_DOUBLE_EQ(book.Number(info + 3, 4), 127);
    EXPECT_DOUBLE_EQ(book.Number(info + 3, 5), 12.7);
}

} // namespace
