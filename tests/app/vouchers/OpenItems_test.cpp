// Open invoices on the partner accounts: the 0.99 tolerance, a storno, the
// date limit, the currency amounts and the open amount of one invoice.
#include "app/vouchers/OpenItems.h"

#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;

namespace {

// Partner code put on the vouchers of both sides, the supplier invoice BE1 included, so the
// account decides which side a voucher belongs to.
constexpr const char* kOpenItemsCustomer = "VEVO01";

class OpenItemsTest : public ::testing::Test {
protected:
    // The account list is loaded last, after PARAM.INI is in place. The two accounts written
    // there, 311 and 454, are the ones the tests post partner amounts to.
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT")});
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                                ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=311\r\n[Szállító folyószámla]\r\n1=454\r\n")));
        LoadPartnerAccounts(1, list_);
        TPrfStdDates::Today = PackedDate{20, 7, 6, 30};
    }

    // Writes a header and its single row straight into the tables, with no saver involved, so a
    // test controls each stored field. Passing invoice makes the voucher a settlement of it: type,
    // number and date of the invoice go into htip, hszam and hdatum.
    THeader Voucher(int btip, const char* number, int month, int day, const char* debit, const char* credit,
                    double amount, const THeader* invoice = nullptr, const char* currency = nullptr,
                    double foreign = 0)
    {
        THeader header = ZeroHeader();
        header.btip = uint8_t(btip);
        SetText(header.bszam, number);
        // bdatum has three bytes, year, month and day, while the other dates have a century byte
        // in front: 1 March is {7, 3, 1} in one and {20, 7, 3, 1} in the others.
        const uint8_t date[3] = {7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.bdatum, date, 3);
        header.kdatum[0] = header.fdatum[0] = 20;
        std::memcpy(header.kdatum + 1, date, 3);
        std::memcpy(header.fdatum + 1, date, 3);
        SetText(header.ugyf, kOpenItemsCustomer);
        header.ertek = amount;
        header.stat = 1;
        header.tetdb = 1;
        if (invoice) {
            header.htip = invoice->btip;
            std::memcpy(header.hszam, invoice->bszam, 8);
            header.hdatum[0] = 20;
            std::memcpy(header.hdatum + 1, invoice->bdatum, 3);
        }
        InsertRecord(man_.Bizfej(), header);
        auto row = Zero<TRow>();
        // Header and row start with the same key bytes, so copying them ties the row to its
        // voucher; sor completes the row key, which the currency record below copies in turn.
        std::memcpy(&row, &header, kVoucherKeyLength);
        row.sor = 1;
        SetText(row.fk1, debit);
        SetText(row.fk2, credit);
        row.ertek = amount;
        row.stat = 1;
        InsertRecord(man_.Biztet(), row);
        if (currency) {
            auto amountRow = Zero<schema::BIZDEV_Record>();
            std::memcpy(&amountRow, &row, kRowKeyLength);
            SetText(amountRow.dev, currency);
            amountRow.devertek = foreign;
            InsertRecord(man_.Bizdev(), amountRow);
        }
        return header;
    }

    // Runs the check for one invoice on a fresh table and returns what was added, so an empty
    // vector means the invoice is not open. With the defaults there is no date limit and no
    // currency table.
    std::vector<TOpenItem> Collect(const THeader& invoice, bool byDate = false, const char* date = "",
                                   TTopFile* bizdev = nullptr)
    {
        TOpenItemTable table;
        AddIfOpenVoucher(invoice, 1, byDate, bizdev, list_, *man_.Biztet(), *man_.Bizfej(), QString::fromLatin1(date),
                         table);
        std::vector<TOpenItem> items;
        TOpenItem item{};
        for (bool found = table.Execute(mtFirst, &item); found; found = table.Execute(mtNext, &item))
            items.push_back(item);
        return items;
    }

    TTestInstallation installation_;
    TTopMan man_;
    TAccountList list_;
};

TEST_F(OpenItemsTest, AnInvoiceSettledWithinTheToleranceIsNotOpen)
{
    struct TCase {
        double paid;
        bool open;
    };
    // The cases sit around the tolerance: 999.50 leaves 0.50, which counts as settled, while
    // 999.00 leaves 1.00 and stays open. The counter gives each case its own invoice, so payments
    // do not add up across cases.
    int n = 0;
    for (const TCase& c : {TCase{999.50, false}, TCase{999.00, true}, TCase{1000, false}, TCase{0, true}}) {
        const QByteArray number = "SZ" + QByteArray::number(++n);
        const THeader invoice = Voucher(1, number.constData(), 3, 1, "311", "911", 1000);
        // A payment of 0 writes no voucher at all, which covers an invoice nobody has paid yet.
        if (c.paid != 0)
            Voucher(7, ("PB" + QByteArray::number(n)).constData(), 3, 5, "381", "311", c.paid, &invoice);
        const std::vector<TOpenItem> items = Collect(invoice);
        ASSERT_EQ(items.size(), c.open ? 1u : 0u) << c.paid;
        if (c.open) {
            EXPECT_DOUBLE_EQ(items[0].value, 1000);
            EXPECT_DOUBLE_EQ(items[0].settled, c.paid);
            int32_t position = 0;
            THeader stored{};
            // GetPosition tells the position of the record last read, so the invoice header is
            // read by its key first.
            uint8_t key[255] = {};
            std::memcpy(key, &invoice, kVoucherKeyLength);
            ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
            man_.Bizfej()->GetPosition(position);
            EXPECT_EQ(items[0].position, position);
        }
    }
}

TEST_F(OpenItemsTest, AStornoSettlesInFullAndTheDateLimitCounts)
{
    const THeader invoice = Voucher(1, "SZ1", 3, 1, "311", "911", 1000);
    // The storno may carry the invoice's number because the type, 9 against 1, keeps the keys
    // apart.
    Voucher(9, "SZ1", 4, 10, "911", "311", 1000, &invoice);
    EXPECT_TRUE(Collect(invoice).empty());
    // As of a day before the storno the invoice was open.
    EXPECT_EQ(Collect(invoice, true, "2007.04.09").size(), 1u);

    const THeader second = Voucher(1, "SZ2", 3, 1, "311", "911", 1000);
    Voucher(7, "PB2", 4, 10, "381", "311", 1000, &second);
    // The limit day itself counts: a payment of 10 April settles the invoice as of 10 April, but
    // not as of the 9th.
    EXPECT_TRUE(Collect(second, true, "2007.04.10").empty());
    EXPECT_EQ(Collect(second, true, "2007.04.09").size(), 1u);
}

TEST_F(OpenItemsTest, TheCurrencyAmountsGoWithTheItem)
{
    const THeader invoice = Voucher(1, "SZ1", 3, 1, "311", "911", 40000, nullptr, "EUR", 100);
    Voucher(7, "PB1", 3, 5, "381", "311", 16000, &invoice, "EUR", 40);
    const std::vector<TOpenItem> items = Collect(invoice, false, "", man_.Bizdev());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(QByteArray(items[0].currency, 3), "EUR");
    EXPECT_DOUBLE_EQ(items[0].foreignValue, 100);
    EXPECT_DOUBLE_EQ(items[0].foreignSettled, 40);
    EXPECT_DOUBLE_EQ(items[0].settled, 16000);
}

TEST_F(OpenItemsTest, TheOpenAmountOfOneInvoice)
{
    const THeader invoice = Voucher(1, "SZ1", 3, 1, "311", "911", 1000);
    // A voucher that is not a payment settles too when it credits the partner account: 1000 less
    // 300 leaves 700.
    Voucher(3, "JV1", 3, 5, "911", "311", 300, &invoice);
    double value = 0, open = 0, settled = 0;
    EXPECT_TRUE(GetInvoiceOpenAmount(invoice, man_, value, open, settled));
    EXPECT_DOUBLE_EQ(value, 1000);
    EXPECT_DOUBLE_EQ(settled, 300);
    EXPECT_DOUBLE_EQ(open, 700);

    // The supplier side is mirrored: the invoice credits 454 and the payment debits it. The
    // function returns false once nothing is open, yet still fills in the amounts.
    const THeader paid = Voucher(2, "BE1", 3, 1, "611", "454", 500);
    Voucher(8, "PK1", 3, 5, "454", "381", 500, &paid);
    EXPECT_FALSE(GetInvoiceOpenAmount(paid, man_, value, open, settled));
    EXPECT_DOUBLE_EQ(value, 500);
    EXPECT_DOUBLE_EQ(open, 0);
}

} // namespace
