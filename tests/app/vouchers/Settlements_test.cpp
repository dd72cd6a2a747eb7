// Open amounts of invoices: settled by the vouchers referring to them, by a
// storno, by credit notes carrying their number, as of a date, collected
// into a list.
#include "app/vouchers/Settlements.h"

#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;

namespace {

constexpr const char* kSettlementsCustomer = "VEVO01";
// Eight blanks in place of an account number make the voucher's whole value count instead of the
// rows booked on one account: the last test gets 20000 this way and 14000 for account 311.
const QByteArray kWhole(8, ' ');

// Pads with blanks and writes no terminator. The text must not be longer than width, because the
// second copy goes by the text's own length.
void SettlementsPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// Each test starts from one stored invoice of 100000, adds vouchers that may settle it and
// compares what stays open. Header() and Referring() only build a voucher in memory; Store() puts
// it into the table.
class SettlementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT")});
        invoice_ = Header(1, "SZ001", 3, 1, 100000);
        Store(invoice_);
    }

    THeader Header(int btip, const QByteArray& number, int month, int day, double value, const char* partner = kSettlementsCustomer)
    {
        THeader header = ZeroHeader();
        header.btip = uint8_t(btip);
        SettlementsPut(header.bszam, 8, number.constData());
        // bdatum holds year, month and day, while kdatum puts the century before them: 1 March
        // 2007 is 7, 3, 1 here and 20, 7, 3, 1 below.
        header.bdatum[0] = 7;
        header.bdatum[1] = uint8_t(month);
        header.bdatum[2] = uint8_t(day);
        const uint8_t posted[4] = {20, 7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.kdatum, posted, 4);
        SettlementsPut(header.ugyf, 6, partner);
        header.ertek = value;
        header.stat = 1;
        return header;
    }

    // A voucher referring to the invoice.
    THeader Referring(int btip, const QByteArray& number, int month, int day, double value, const char* partner = kSettlementsCustomer)
    {
        THeader header = Header(btip, number, month, day, value, partner);
        // The reference is read from invoice_ at the time of the call, so a test that replaces
        // invoice_ has to do so before it builds the vouchers referring to it.
        header.htip = invoice_.btip;
        std::memcpy(header.hszam, invoice_.bszam, 8);
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, invoice_.bdatum, 3);
        return header;
    }

    void Store(THeader header) { InsertRecord(man_.Bizfej(), header); }

    // One row of the voucher on debit / credit, with a currency amount when given.
    void Row(THeader& header, const char* debit, const char* credit, double home, double foreign = 0)
    {
        auto row = Zero<schema::BIZTET_Record>();
        std::memcpy(&row, &header, kVoucherKeyLength);
        // The caller's header counts its rows here, so it is stored after them; stored earlier,
        // its record would carry a lower tetdb.
        row.sor = ++header.tetdb;
        SettlementsPut(row.fk1, 8, debit);
        SettlementsPut(row.fk2, 8, credit);
        row.ertek = home;
        row.stat = 1;
        InsertRecord(man_.Biztet(), row);
        if (foreign == 0)
            return;
        auto currency = Zero<schema::BIZDEV_Record>();
        // The currency record opens with the same key bytes as its row, which ties the two
        // together.
        std::memcpy(&currency, &row, kRowKeyLength);
        currency.devertek = foreign;
        SettlementsPut(currency.dev, 3, "EUR");
        InsertRecord(man_.Bizdev(), currency);
    }

    double Open() const
    {
        return GetVoucherOpenAmount(man_.Bizfej(), man_.Biztet(), man_.Bizdev(), false, kWhole, invoice_, 1);
    }

    // Declared before man_, so it is built first and destroyed last.
    TTestInstallation installation_;
    mutable TTopMan man_;
    THeader invoice_;
};

TEST_F(SettlementsTest, CreditNotesAndReceiptsOfThePartnerSettle)
{
    struct TCase {
        const char* name;
        uint8_t receiptStat;
        const char* receiptPartner;
        double open;
    };
    int n = 0;
    for (const TCase& c : {TCase{"valid", 1, kSettlementsCustomer, 50000}, TCase{"void", 0, kSettlementsCustomer, 80000},
                           TCase{"other partner", 1, "VEVO02", 80000}}) {
        // The cases share one set of tables, so each gets its own voucher numbers and its own
        // invoice.
        const QByteArray suffix = QByteArray::number(++n);
        invoice_ = Header(1, "SZ1" + suffix, 3, 1, 100000);
        Store(invoice_);
        // The credit note counts in each case: 100000 - 20000 leaves 80000, and only a valid
        // receipt of the same partner brings that down to 50000.
        Store(Referring(3, "JV1" + suffix, 3, 5, 20000));
        THeader receipt = Referring(7, "PB1" + suffix, 3, 6, 30000, c.receiptPartner);
        receipt.stat = c.receiptStat;
        Store(receipt);
        Store(Referring(1, "SZ9" + suffix, 3, 7, 5000));  // an invoice referring counts nothing
        EXPECT_DOUBLE_EQ(Open(), c.open) << c.name;
    }
}

TEST_F(SettlementsTest, AStornoLeavesNothingOpen)
{
    THeader storno = Referring(9, "ST001", 3, 2, 100000);
    storno.stat = 0;  // first, whatever its status
    Store(storno);
    Store(Referring(3, "JV001", 3, 5, 20000));
    EXPECT_DOUBLE_EQ(Open(), 0);

    // Counted inside the walk, a storno replaces what was summed.
    uint8_t date[4] = {};
    // Here only the credit note's 20000 comes off, while Open() gives 0 for the same vouchers, so
    // the two functions are not interchangeable once a storno exists.
    EXPECT_DOUBLE_EQ(GetVoucherOpenAmountAt(man_.Bizfej(), man_.Biztet(), man_.Bizdev(), false, true, date, kWhole,
                                            invoice_, 1),
                     80000);
}

TEST_F(SettlementsTest, WithoutReferencesTheInvoicesNumberSettles)
{
    // These vouchers carry the invoice's own number and have no reference set: 25000 and 10000
    // settle, which leaves 65000.
    Store(Header(3, "SZ001", 3, 4, 25000));
    Store(Header(7, "SZ001", 3, 5, 10000));
    // Neither the other partner's receipt nor the voucher of type 8 counts; either one would turn
    // 65000 into 64001.
    Store(Header(7, "SZ001", 3, 6, 999, "VEVO02"));
    Store(Header(8, "SZ001", 3, 6, 999));
    EXPECT_DOUBLE_EQ(Open(), 65000);
}

TEST_F(SettlementsTest, AsOfADateLaterSettlementsDoNotCount)
{
    Store(Referring(7, "PB001", 3, 10, 20000));
    Store(Referring(7, "PB002", 3, 20, 30000));
    uint8_t date[4] = {20, 7, 3, 15};
    // With the second flag false the date is a limit: the receipt of 10 March counts, that of 20
    // March does not.
    EXPECT_DOUBLE_EQ(GetVoucherOpenAmountAt(man_.Bizfej(), man_.Biztet(), man_.Bizdev(), false, false, date, kWhole,
                                            invoice_, 1),
                     80000);
    // With the flag true the limit of 15 March is ignored and both receipts count. The date then
    // serves as output and holds the day of the last settlement, 20 March.
    EXPECT_DOUBLE_EQ(GetVoucherOpenAmountAt(man_.Bizfej(), man_.Biztet(), man_.Bizdev(), false, true, date, kWhole,
                                            invoice_, 1),
                     50000);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(date), 4), QByteArray("\x14\x07\x03\x14", 4));
}

TEST_F(SettlementsTest, CollectingListsEverySettlement)
{
    Store(Referring(7, "PB001", 3, 10, 20000));
    Store(Referring(7, "PB002", 3, 20, 30000));
    TKiegyenlitList list;
    // The limit lies after both receipts, so neither is left out of the list.
    uint8_t date[4] = {20, 7, 12, 31};
    EXPECT_DOUBLE_EQ(CollectVoucherSettlements(man_.Bizfej(), man_.Biztet(), 1, false, man_.Bizdev(), list, false,
                                               date, kWhole, invoice_),
                     50000);
    ASSERT_EQ(list.size(), 2u);
    // The first byte of the key is the voucher's type; the number follows in eight characters,
    // padded with blanks.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(list[0].key) + 1, 8), QByteArray("PB001   "));
    EXPECT_DOUBLE_EQ(list[0].amount, 20000);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(list[1].key) + 1, 8), QByteArray("PB002   "));
    EXPECT_DOUBLE_EQ(list[1].amount, 30000);
}

TEST_F(SettlementsTest, AnAccountCountsTheRowsBookedOnIt)
{
    THeader credit = Referring(3, "JV001", 3, 5, 20000);
    // Credit on 311 adds 15000, debit on 311 takes off 1000 and the third row does not touch the
    // account, so 14000 settles. In currency the same rows give 50 - 4 = 46.
    Row(credit, "911", "311", 15000, 50);
    Row(credit, "311", "466", 1000, 4);
    Row(credit, "466", "911", 700, 2);
    Store(credit);
    const QByteArray account("311     ");
    EXPECT_DOUBLE_EQ(RowSettlementAmount(1, credit, account, false, man_.Bizdev(), man_.Biztet()), 14000);
    // A first argument of 2 turns the sign of the same sum.
    EXPECT_DOUBLE_EQ(RowSettlementAmount(2, credit, account, false, man_.Bizdev(), man_.Biztet()), -14000);
    EXPECT_DOUBLE_EQ(RowSettlementAmount(1, credit, account, true, man_.Bizdev(), man_.Biztet()), 46);
    // Without a currency table the home amount is returned even though currency was asked for.
    EXPECT_DOUBLE_EQ(RowSettlementAmount(1, credit, account, true, nullptr, man_.Biztet()), 14000);
    EXPECT_DOUBLE_EQ(RowSettlementAmount(1, credit, kWhole, false, man_.Bizdev(), man_.Biztet()), 20000);
    // On the account only the booked 14000 comes off the invoice's 100000, not the credit note's
    // full 20000.
    EXPECT_DOUBLE_EQ(GetVoucherOpenAmount(man_.Bizfej(), man_.Biztet(), man_.Bizdev(), false, account, invoice_, 1),
                     86000);
    // An invoice settles nothing by its own rows, although this one credits 311 just as the credit
    // note does.
    THeader invoiceRow = Header(1, "X", 3, 1, 5);
    Row(invoiceRow, "911", "311", 5);
    EXPECT_DOUBLE_EQ(RowSettlementAmount(1, invoiceRow, account, false, man_.Bizdev(), man_.Biztet()), 0);
}

} // namespace
