// The finance pages of the partner manager over vouchers made by the voucher
// save: the open invoices by ageing group with their totals, the credit
// limit, and the groups past the ten the settings keep.
#include "app/managers/partnermanager/CustomerRatingPage.h"
#include "app/managers/partnermanager/FinancePage.h"
#include "app/managers/partnermanager/PartnerFinance.h"
#include "app/managers/partnermanager/ReceivablesView.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vouchertest;
using vouchers::SetText;

constexpr double kFinanceInvoiceAmount = 1000;

class PartnerFinanceTest : public VoucherTest {
protected:
    void SetUp() override
    {
        TestApplication();
        VoucherTest::SetUp();
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                                ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=%1\r\n").arg(QLatin1String(kDebit))));
        saved_ = Sysr();
        Sysr().kpkerekit = 0;
        SetGroups({{1, 30}, {31, 60}});
        data_ = std::make_unique<TDMFkw32>();
        context_.Data = data_.get();
        context_.OwnTables = &data_->TopMan;
        context_.Texts = &texts_;
    }
    void TearDown() override
    {
        data_.reset();
        Sysr() = saved_;
        VoucherTest::TearDown();
    }

    static void SetGroups(const std::vector<std::pair<int, int>>& groups)
    {
        Sysr().knum = uint8_t(groups.size());
        for (size_t i = 0; i < groups.size(); ++i) {
            Sysr().kinttol[i] = uint16_t(groups[i].first);
            Sysr().kintig[i] = uint16_t(groups[i].second);
        }
    }

    // A customer invoice of the amount due on the date (of the year 20yy).
    THeader SaveInvoice(const char* number, PackedDate due, double amount = kFinanceInvoiceAmount)
    {
        TItems items;
        THeader header = Invoice(number, {{amount, 1}}, items);
        std::memcpy(header.fdatum, &due, sizeof header.fdatum);
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        EXPECT_TRUE(SaveNew(saver, header, items, 1)) << number;
        return Stored(header);
    }

    // A credit note settling the invoice by the amount on the customer account.
    void SaveSettlement(const THeader& invoice, const char* number, double amount)
    {
        TItems items;
        THeader header = Invoice(number, {{amount, 1}}, items);
        header.btip = 3;
        header.htip = invoice.btip;
        std::memcpy(header.hszam, invoice.bszam, sizeof header.hszam);
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
        SetText(items[0].fk1, kCredit);
        SetText(items[0].fk2, kDebit);
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        EXPECT_TRUE(SaveNew(saver, header, items, 1)) << number;
    }

    schema::UGYFEL_Record Customer()
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        uint8_t key[255] = {};
        SetText(*reinterpret_cast<char(*)[6]>(key), kCustomer);
        EXPECT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key));
        return partner;
    }

    // The receivables sub-page of "Vevő &minősítés" loaded for the customer.
    std::unique_ptr<TCustomerRatingPage> CustomerReceivables()
    {
        auto page = std::make_unique<TCustomerRatingPage>(context_, nullptr);
        page->XPCVevoMin->setCurrentIndex(TCustomerRatingPage::spReceivables);
        page->LoadPartner(Customer());
        return page;
    }

    // "group caption invoice number" of each listed row.
    static std::vector<std::string> Listed(const TReceivablesView& view)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < view.List->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = view.List->topLevelItem(i);
            rows.push_back((item->text(0) + u' ' + item->text(2)).toStdString());
        }
        return rows;
    }

    static double Figure(const QLabel* label) { return TPrfStdNumbers::StrToNum(label->text()); }

    TSysr saved_;
    QStringList texts_;
    std::unique_ptr<TDMFkw32> data_;
    TPartnerManagerContext context_;
};

// Today is 2007.03.15; the groups 1-30 and 31-60.
TEST_F(PartnerFinanceTest, OpenInvoicesByDaysOverdue)
{
    struct TCase {
        const char* number;
        PackedDate due;
        double settled;
        const char* group;  // nullptr: listed under no group
        bool overdue;
    };
    const TCase cases[] = {
        {"HOLNAP", {20, 7, 3, 16}, 0, "0", false},
        {"MA", {20, 7, 3, 15}, 0, "1-30", false},
        {"NAP45", {20, 7, 1, 29}, 0, "31-60", true},
        {"NAP90", {20, 6, 12, 15}, 0, nullptr, true},
        {"RESZBEN", {20, 7, 3, 1}, 400, "1-30", true},
        {"KIFIZETV", {20, 7, 3, 1}, kFinanceInvoiceAmount, nullptr, false},
    };
    std::vector<std::string> expectedRows;
    double open = 0, notDue = 0, overdue = 0;
    for (const char* group : {"0", "1-30", "31-60"})
        for (const TCase& c : cases)
            if (c.group && std::strcmp(c.group, group) == 0)
                expectedRows.push_back(std::string(group) + ' ' + c.number);
    for (const TCase& c : cases) {
        const THeader invoice = SaveInvoice(c.number, c.due);
        if (c.settled != 0)
            SaveSettlement(invoice, (QByteArray("J") + c.number).left(8).constData(), c.settled);
        const double owed = kFinanceInvoiceAmount - c.settled;
        if (owed == 0)
            continue;
        open += owed;
        (c.overdue ? overdue : notDue) += owed;
    }

    const auto page = CustomerReceivables();
    EXPECT_EQ(Listed(*page->Receivables), expectedRows);
    EXPECT_EQ(Figure(page->Receivables->Open), open);
    EXPECT_EQ(Figure(page->Receivables->NotDue), notDue);
    EXPECT_EQ(Figure(page->Receivables->Overdue), overdue);
    EXPECT_FALSE(page->Receivables->GroupsNote->isVisibleTo(page.get()));
}

TEST_F(PartnerFinanceTest, OverlappingGroupsListTwiceAndCountOnce)
{
    SetGroups({{1, 30}, {20, 60}});
    SaveInvoice("NAP25", {20, 7, 2, 18});

    const auto page = CustomerReceivables();
    const std::vector<std::string> expected = {"1-30 NAP25", "20-60 NAP25"};
    EXPECT_EQ(Listed(*page->Receivables), expected);
    EXPECT_EQ(Figure(page->Receivables->Open), kFinanceInvoiceAmount);
    EXPECT_EQ(Figure(page->Receivables->Overdue), kFinanceInvoiceAmount);
}

// The settings keep ten groups: more named are not read, and said once.
TEST_F(PartnerFinanceTest, GroupsPastTheTenthAreLeftOutAndSaid)
{
    SetGroups({{1, 10}, {11, 20}, {21, 30}, {31, 40}, {41, 50}, {51, 60}, {61, 70}, {71, 80}, {81, 90}, {91, 100}});
    Sysr().knum = 12;
    const partnermanager::TAgeingGroups groups = partnermanager::ReceivableAgeingGroups(Sysr());
    ASSERT_EQ(groups.groups.size(), 11u);
    EXPECT_EQ(groups.groups.back().caption, QStringLiteral("91-100"));
    EXPECT_TRUE(groups.cut);
    SaveInvoice("NAP95", {20, 6, 12, 11});

    const auto page = CustomerReceivables();
    const std::vector<std::string> expected = {"91-100 NAP95"};
    EXPECT_EQ(Listed(*page->Receivables), expected);
    EXPECT_TRUE(page->Receivables->GroupsNote->isVisibleTo(page.get()));
    EXPECT_TRUE(page->Receivables->GroupsNote->text().contains(QStringLiteral("12")));
}

TEST_F(PartnerFinanceTest, CreditLimitIsTheFieldTimesTheCreditUnit)
{
    Sysr().creditunit = 1000;
    schema::UGYFEL_Record partner = Customer();
    partner.hlimit = 50;
    SaveInvoice("NYITOTT", {20, 7, 3, 20});

    TFinancePage page(context_, nullptr);
    page.LoadPartner(partner);
    EXPECT_EQ(Figure(page.CreditLimit), 50000);
    EXPECT_EQ(Figure(page.Owed), kFinanceInvoiceAmount);
    EXPECT_EQ(Figure(page.Free), 50000 - kFinanceInvoiceAmount);
}

} // namespace
