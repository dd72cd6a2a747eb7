// The voucher manager's list conditions over stored vouchers: what the row
// filter keeps with each header and item condition, the component rows of an
// item, the value bounds and the posting-date range.
#include "app/managers/vouchermanager/VoucherConditions.h"
#include "base/core/CodePage.h"
#include "engine/btrcall.h"
#include "tests/app/managers/vouchermanager/VoucherManagerFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vouchermanagertest;
using vouchermanager::TVoucherConditions;

class VoucherConditionsTest : public VoucherManagerTest {
protected:
    // The numbers of the stored vouchers the conditions keep, in key order.
    QStringList Listed(const TVoucherConditions& conditions)
    {
        QStringList numbers;
        vouchers::THeader header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        for (bool more = man_.Bizfej()->btrv(engine::op::kGetFirst, &header, 0, key); more;
             more = man_.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key))
            if (vouchermanager::VoucherMatches(conditions, header, *man_.Biztet(), *man_.Bizvar()))
                numbers << QString::fromLatin1(header.bszam, sizeof header.bszam).trimmed();
        return numbers;
    }
};

TEST_F(VoucherConditionsTest, WithoutConditionsEveryTypeButTheProcessAndContactRecordsIsListed)
{
    for (const uint8_t btip : {0, 1, 13, 14, 96, 97, 98, 99, 100})
        StoreHeader({.btip = btip, .number = qPrintable(QStringLiteral("T%1").arg(btip))});
    EXPECT_EQ(Listed({}), QStringList({"T0", "T1", "T13", "T14", "T96", "T100"}));
    TVoucherConditions ofType;
    ofType.VoucherType = 13;
    EXPECT_EQ(Listed(ofType), QStringList({"T13"}));
    ofType.VoucherType = 0;
    EXPECT_EQ(Listed(ofType), QStringList({"T0"})) << "type 0 is a type, not none";
}

// Texts contained, or with the exact box the trimmed field equal, on the
// header's number, partner and reference number.
TEST_F(VoucherConditionsTest, HeaderTextsAreContainedOrExact)
{
    StoreHeader({.number = "12", .partner = "P1", .reference = "H12"});
    StoreHeader({.number = "A12B", .partner = "P12", .reference = "12"});
    StoreHeader({.number = "123", .partner = "X", .reference = ""});
    StoreHeader({.number = "13", .partner = "P1", .reference = "112"});
    struct TCase {
        const char* what;
        std::function<void(TVoucherConditions&)> set;
        QStringList kept;
    } cases[] = {
        {"number contained", [](TVoucherConditions& c) { c.Number = "12"; }, {"12", "123", "A12B"}},
        {"number exact", [](TVoucherConditions& c) { c.Number = "12"; c.NumberExact = true; }, {"12"}},
        {"partner contained", [](TVoucherConditions& c) { c.Partner = "P1"; }, {"12", "13", "A12B"}},
        {"partner exact", [](TVoucherConditions& c) { c.Partner = "P1"; c.PartnerExact = true; }, {"12", "13"}},
        {"reference contained", [](TVoucherConditions& c) { c.Reference = "12"; }, {"12", "13", "A12B"}},
        {"reference exact", [](TVoucherConditions& c) { c.Reference = "12"; c.ReferenceExact = true; }, {"A12B"}},
        {"number and partner", [](TVoucherConditions& c) { c.Number = "1"; c.Partner = "X"; }, {"123"}},
    };
    for (const TCase& test : cases) {
        TVoucherConditions conditions;
        test.set(conditions);
        EXPECT_EQ(Listed(conditions), test.kept) << test.what;
    }
}

// An item condition holds when one item row meets it; a voucher without
// items meets none; a row's components count for the article only when the
// row says it has them.
TEST_F(VoucherConditionsTest, ItemConditionsHoldWhenOneRowMeetsThem)
{
    const vouchers::THeader first = StoreHeader({.number = "V1", .rows = 2});
    StoreRow(first, {.line = 1, .article = "ALMA", .movement = 10, .debit = "311", .credit = "911", .job = "M01"});
    StoreRow(first, {.line = 2, .article = "KORTE", .movement = 20, .debit = "312", .credit = "912",
                     .job = "M0102", .note = "szállítási díj"});
    const vouchers::THeader second = StoreHeader({.number = "V2", .rows = 2});
    StoreRow(second, {.line = 1, .article = "GEP", .components = 1});
    StoreComponent(second, 1, 1, "CSAVAR");
    StoreComponent(second, 1, 2, "ALMALE");
    // Line 2 is missing: counted, read, matching nothing.
    const vouchers::THeader third = StoreHeader({.number = "V3", .rows = 1});
    StoreRow(third, {.line = 1, .article = "SZEG"});
    StoreComponent(third, 1, 1, "CSAVAR");  // the row does not say it has components
    StoreHeader({.number = "V4", .rows = 0});
    struct TCase {
        const char* what;
        std::function<void(TVoucherConditions&)> set;
        QStringList kept;
    } cases[] = {
        {"article contained", [](TVoucherConditions& c) { c.Article = "ALMA"; }, {"V1", "V2"}},
        {"article exact", [](TVoucherConditions& c) { c.Article = "ALMA"; c.ArticleExact = true; }, {"V1"}},
        {"article of a component only", [](TVoucherConditions& c) { c.Article = "CSAVAR"; }, {"V2"}},
        {"component article exact", [](TVoucherConditions& c) { c.Article = "ALMALE"; c.ArticleExact = true; }, {"V2"}},
        {"movement code", [](TVoucherConditions& c) { c.Movement = 20; }, {"V1"}},
        {"debit contained", [](TVoucherConditions& c) { c.Debit = "312"; }, {"V1"}},
        {"debit exact", [](TVoucherConditions& c) { c.Debit = "31"; c.DebitExact = true; }, {}},
        {"credit", [](TVoucherConditions& c) { c.Credit = "91"; }, {"V1", "V2", "V3"}},
        {"job contained", [](TVoucherConditions& c) { c.JobNumber = "M01"; }, {"V1"}},
        {"job exact of the second row", [](TVoucherConditions& c) { c.JobNumber = "M0102"; c.JobNumberExact = true; }, {"V1"}},
        {"note contained", [](TVoucherConditions& c) { c.Note = ToCp1250(QStringLiteral("díj")); }, {"V1"}},
        {"two conditions, two rows", [](TVoucherConditions& c) { c.Article = "ALMA"; c.Movement = 20; }, {"V1"}},
    };
    for (const TCase& test : cases) {
        TVoucherConditions conditions;
        test.set(conditions);
        EXPECT_EQ(Listed(conditions), test.kept) << test.what;
    }
}

// A bound of 0 is none: from 100 to 0 keeps 100 and more, from 0 to 50
// keeps up to 50, negative values too.
TEST_F(VoucherConditionsTest, AZeroBoundIsNoBound)
{
    for (const double value : {-20.0, 0.0, 50.0, 99.99, 100.0, 150.0})
        StoreHeader({.number = qPrintable(QString::number(value)), .value = value});
    struct TCase {
        double from, to;
        QStringList kept;
    } cases[] = {
        {100, 0, {"100", "150"}},
        {0, 50, {"-20", "0", "50"}},
        {50, 100, {"100", "50", "99.99"}},
        {0, 0, {"-20", "0", "100", "150", "50", "99.99"}},
    };
    for (const TCase& test : cases) {
        TVoucherConditions conditions;
        conditions.ValueFrom = test.from;
        conditions.ValueTo = test.to;
        EXPECT_EQ(Listed(conditions), test.kept) << test.from << " - " << test.to;
    }
}

// Both dates bound the posting date, both included; one date alone is no
// condition. The century counts before the year.
TEST_F(VoucherConditionsTest, ThePostingDateRangeNeedsBothDates)
{
    StoreHeader({.number = "DEC", .posted = {20, 5, 12, 31}});
    StoreHeader({.number = "JAN1", .posted = {20, 6, 1, 1}});
    StoreHeader({.number = "JAN31", .posted = {20, 6, 1, 31}});
    StoreHeader({.number = "FEB", .posted = {20, 6, 2, 1}});
    StoreHeader({.number = "OLD", .posted = {19, 99, 1, 15}});
    struct TCase {
        std::array<uint8_t, 4> from, to;
        QStringList kept;
    } cases[] = {
        {{20, 6, 1, 1}, {20, 6, 1, 31}, {"JAN1", "JAN31"}},
        {{20, 6, 1, 1}, {}, {"DEC", "FEB", "JAN1", "JAN31", "OLD"}},
        {{}, {20, 6, 1, 31}, {"DEC", "FEB", "JAN1", "JAN31", "OLD"}},
        {{19, 99, 1, 1}, {20, 5, 12, 31}, {"DEC", "OLD"}},
    };
    for (const TCase& test : cases) {
        TVoucherConditions conditions;
        conditions.DateFrom = test.from;
        conditions.DateTo = test.to;
        EXPECT_EQ(Listed(conditions), test.kept);
    }
}

} // namespace
