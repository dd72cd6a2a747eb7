// The vouchers of one batch or serial code across the business years of the
// company folder: which batch rows count, their order, what a voucher
// carries and a year that cannot be read.
#include "app/stock/SerialVouchers.h"

#include "base/tables/TTopMan.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

void SerialVouchersPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

struct TBatchRow {
    uint8_t type;
    const char* number;
    uint8_t year, month, day;
    const char* code;
    uint8_t direction;  // 1 issue, 2 receipt
    const char* article;
    const char* warehouse;
    bool withItem = true;
    uint8_t itemStat = 1;
    uint8_t qualification = 0;  // the item row's etip
};

class SerialVouchersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        for (const char* year : {"06", "07"})
            CreateCompanyTables(installation_, QString::fromLatin1(year),
                                {QStringLiteral("BIZMIN.BDT"), QStringLiteral("BIZTET.BDT")});
    }

    // The batch row and, unless left out, its item row, in the row's year.
    void AddRow(const TBatchRow& r)
    {
        TTopMan man;
        man.Year = r.year;
        auto row = Zero<schema::BIZMIN_Record>();
        row.btip = r.type;
        SerialVouchersPut(row.bszam, 8, r.number);
        row.bdatum[0] = r.year;
        row.bdatum[1] = r.month;
        row.bdatum[2] = r.day;
        row.sor = 1;
        SerialVouchersPut(row.charge, 15, r.code);
        row.irany = r.direction;
        SerialVouchersPut(row.ckod, 8, r.article);
        SerialVouchersPut(row.raktar, 6, r.warehouse);
        row.sarzstip = 1;
        InsertRecord(man.Bizmin(), row);
        if (r.withItem) {
            auto item = Zero<schema::BIZTET_Record>();
            std::memcpy(&item, &row, 13);
            const uint8_t date[4] = {20, r.year, r.month, r.day};
            std::memcpy(item.tdatum, date, 4);
            SerialVouchersPut(item.ckod, 8, r.article);
            SerialVouchersPut(item.ugyf, 6, "P00001");
            SerialVouchersPut(item.szoveg, 40, r.number);
            item.menny = r.direction == 2 ? 1 : -1;
            item.stat = r.itemStat;
            item.etip = r.qualification;
            InsertRecord(man.Biztet(), item);
        }
        man.CloseAll();
    }

    static std::vector<stock::TSerialVoucher> Vouchers(const char* code)
    {
        return stock::SerialVouchers(TTopMan().DefaultFolder, "SOROZ", code, "R1");
    }

    static QStringList Numbers(const std::vector<stock::TSerialVoucher>& vouchers)
    {
        QStringList numbers;
        for (const stock::TSerialVoucher& voucher : vouchers)
            numbers << QString::fromLatin1(voucher.Number).trimmed();
        return numbers;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

// Only the article's rows of the code in the warehouse that have an item
// row count, from both years, in item date order whatever the year.
TEST_F(SerialVouchersTest, TheCodesRowsOfEveryYearRunInItemDateOrder)
{
    AddRow({14, "SK1", 7, 3, 10, "X9", 1, "SOROZ", "R1"});
    AddRow({13, "SB2", 7, 1, 20, "X9", 2, "SOROZ", "R1"});
    AddRow({13, "SB1", 6, 12, 1, "X9", 2, "SOROZ", "R1"});
    AddRow({14, "SK0", 6, 12, 5, "X9", 1, "SOROZ", "R1"});
    AddRow({13, "MASRAKT", 7, 1, 2, "X9", 2, "SOROZ", "R2"});
    AddRow({13, "MASCIKK", 7, 1, 3, "X9", 2, "MASIK", "R1"});
    AddRow({13, "MASKOD", 7, 1, 4, "X90", 2, "SOROZ", "R1"});
    AddRow({13, "NINCSTET", 7, 1, 5, "X9", 2, "SOROZ", "R1", false});

    const std::vector<stock::TSerialVoucher> vouchers = Vouchers("X9");
    EXPECT_EQ(Numbers(vouchers), (QStringList{"SB1", "SK0", "SB2", "SK1"}));
    ASSERT_EQ(vouchers.size(), 4u);
    EXPECT_EQ(vouchers[0].Year, 2006);
    EXPECT_EQ(vouchers[3].Year, 2007);
    const stock::TSerialVoucher& issue = vouchers[3];
    EXPECT_EQ(issue.Type, 14);
    EXPECT_EQ(issue.Kind, 1);
    EXPECT_EQ(issue.Line, 1);
    EXPECT_EQ(issue.Quantity, -1);
    EXPECT_EQ(issue.Partner, QStringLiteral("P00001"));
    EXPECT_EQ(issue.Text, QStringLiteral("SK1"));
    EXPECT_EQ(issue.Warehouse, QStringLiteral("R1"));
    EXPECT_EQ(stock::SerialVoucherId(issue), QStringLiteral("14-SK1-2007.03.10(1)"));
    EXPECT_EQ(stock::SerialVoucherText(issue), QStringLiteral("14-SK1-2007.03.10(1) P00001"));
}

// A row is tied by a valid item row of qualification 1 (a delivery note not
// yet invoiced), and only by that.
TEST_F(SerialVouchersTest, AnOpenDeliveryNoteTiesItsRow)
{
    const struct {
        const char* number;
        uint8_t stat, qualification;
        bool tied;
    } cases[] = {
        {"OPEN", 1, 1, true},
        {"VOID", 0, 1, false},
        {"INVOICED", 1, 0, false},
        {"OTHER", 1, 2, false},
    };
    uint8_t day = 1;
    for (const auto& c : cases)
        AddRow({12, c.number, 7, 2, day++, "Y1", 1, "SOROZ", "R1", true, c.stat, c.qualification});
    const std::vector<stock::TSerialVoucher> vouchers = Vouchers("Y1");
    ASSERT_EQ(vouchers.size(), std::size(cases));
    for (size_t i = 0; i < vouchers.size(); ++i)
        EXPECT_EQ(vouchers[i].Tied, cases[i].tied) << cases[i].number;
}

// A year whose item file is missing is passed over; the others are listed.
TEST_F(SerialVouchersTest, AYearThatCannotBeOpenedIsPassedOver)
{
    CreateCompanyTables(installation_, QStringLiteral("05"), {QStringLiteral("BIZMIN.BDT")});
    AddRow({13, "SB1", 7, 1, 20, "Z1", 2, "SOROZ", "R1"});
    EXPECT_EQ(Numbers(Vouchers("Z1")), QStringList{"SB1"});
}

} // namespace
