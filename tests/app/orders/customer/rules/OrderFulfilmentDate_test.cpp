// The later fulfilment date of an order taken into procurement: the order
// and the delivery notes its rows are linked to take it together; a stale
// order changes nothing.
#include "app/vouchers/OrderFulfilmentDate.h"

#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZKAP.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using vouchers::SetText;
using vouchers::THeader;

const QStringList kTables = {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZKAP.BDT")};

class OrderFulfilmentDateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
        order_ = Header(10, "VR000001", 2);
        order_.tetdb = 2;
        InsertRecord(man_.Bizfej(), order_);
        for (const char* number : {"DN000001", "DN000002", "DN000003"}) {
            THeader note = Header(12, number, 1);
            InsertRecord(man_.Bizfej(), note);
        }
        Link(1, "DN000001", 1);
        Link(2, "DN000002", 1);
        Link(2, "DN000001", 2);  // one note serving two rows is dated once
    }
    static THeader Header(uint8_t btip, const char* number, uint8_t stat)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        SetText(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 1;
        header.stat = stat;
        const uint8_t date[4] = {20, 7, 3, 10};
        std::memcpy(header.tdatum, date, 4);
        return header;
    }
    void Link(uint8_t line, const char* note, uint8_t noteLine)
    {
        auto link = Zero<schema::BIZKAP_Record>();
        link.tipus = 2;
        vouchers::RowKeyOf(order_, line, link.tetel);
        const THeader target = Header(12, note, 1);
        vouchers::VoucherKeyOf(target, link.cel);
        link.celsor = noteLine;
        InsertRecord(man_.Bizkap(), link);
    }
    THeader Stored(uint8_t btip, const char* number)
    {
        const THeader key = Header(btip, number, 0);
        uint8_t buffer[255] = {};
        std::memcpy(buffer, &key, vouchers::kVoucherKeyLength);
        THeader header{};
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, buffer));
        return header;
    }

    TTestInstallation installation_;
    TTopMan man_;
    THeader order_{};
};

TEST_F(OrderFulfilmentDateTest, TheOrderAndTheNotesItsRowsAreLinkedToTakeTheDate)
{
    THeader shown = Stored(10, "VR000001");
    const uint8_t date[4] = {20, 7, 4, 30};
    QString error;
    ASSERT_TRUE(vouchers::ChangeOrderFulfilmentDate(man_, shown, date, error)) << error.toStdString();
    EXPECT_EQ(std::memcmp(shown.tdatum, date, 4), 0);
    struct Case {
        uint8_t btip;
        const char* number;
        uint8_t day;
    };
    const Case cases[] = {{10, "VR000001", 30}, {12, "DN000001", 30}, {12, "DN000002", 30}, {12, "DN000003", 10}};
    for (const Case& c : cases)
        EXPECT_EQ(Stored(c.btip, c.number).tdatum[3], c.day) << c.number;
}

TEST_F(OrderFulfilmentDateTest, AnOrderChangedMeanwhileChangesNothing)
{
    THeader shown = Stored(10, "VR000001");
    shown.stat = 3;  // what another workstation's copy would differ by
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), kTables);
    const uint8_t date[4] = {20, 7, 4, 30};
    QString error;
    EXPECT_FALSE(vouchers::ChangeOrderFulfilmentDate(man_, shown, date, error));
    EXPECT_EQ(error, QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(ChangedFiles(before, CopyOfCompanyTables(installation_, QStringLiteral("07"), kTables)), QString());
}

} // namespace
