// The partner manager over the demo installation as the program makes it:
// the demo customer's monthly turnover, open invoices by overdue days,
// credit limit, open order line, notes and article categories, read by the
// pages' own loaders.
#include "app/managers/partnermanager/ArticleTurnover.h"
#include "app/managers/partnermanager/MonthTurnover.h"
#include "app/managers/partnermanager/PartnerFinance.h"
#include "app/records/notes/NotePage.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/settings/InitProgram.h"
#include "base/settings/TParamIni.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/TestApplication.h"

#include <QDate>

#include <gtest/gtest.h>

#include <sodium.h>

#include <memory>
#include <vector>

namespace {

using namespace articleturnover;
using namespace partnermanager;

constexpr const char* kDemoCustomer = "V00093";
constexpr const char* kDemoSupplier = "S00093";

class PartnerManagerDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
        // As opening the company reads its parameters.
        LoadParameterRecords();
        ParamIni().Reload();
        TPrfStdDates::SetToday();
        data_ = std::make_unique<TDMFkw32>();
    }
    void TearDown() override
    {
        data_.reset();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    schema::UGYFEL_Record Partner(const char* code)
    {
        schema::UGYFEL_Record partner{};
        EXPECT_TRUE(vouchers::ops::ReadEqual(&data_->Ugyfel(), 0, code, 6, partner)) << code;
        return partner;
    }
    TReceivables Receivables(const char* code, int btip)
    {
        return ListOpenInvoices(QByteArrayView(code, 6), btip, ReceivableAgeingGroups(Sysr()), data_->Bizfej(),
                                data_->BizfejAux(), data_->Biztet(), TPrfStdDates::Today);
    }

    TTestInstallation installation_;
    std::unique_ptr<TDMFkw32> data_;
};

TEST_F(PartnerManagerDemoTest, TheCustomerIsInvoicedInThreeMonths)
{
    TMonthTurnover turnover(*data_, nullptr);
    turnover.LoadFor(Partner(kDemoCustomer), 0);
    const TMonthTable& table = turnover.Table();
    const QDate today = QDate::currentDate();
    struct TMonthCase {
        int daysAgo;
        double invoiced, paid;
        const char* what;
    };
    const TMonthCase cases[] = {
        {0, 98000, 10000, "due tomorrow, and a cash sale of no invoice paid at once"},
        {45, 100000, 80000, "one paid in full, one half paid in cash (its cash voucher adds nothing)"},
        {90, 100000, 0, "overdue unpaid; the stornoed one adds nothing"},
    };
    double invoiced = 0;
    for (const TMonthCase& month : cases) {
        SCOPED_TRACE(month.what);
        const TMonthSums& sums = table[size_t(today.addDays(-month.daysAgo).month() - 1)];
        EXPECT_DOUBLE_EQ(sums.salesInvoiced, month.invoiced);
        EXPECT_DOUBLE_EQ(sums.salesPaid, month.paid);
        EXPECT_DOUBLE_EQ(sums.purchasesInvoiced, 0);
        invoiced += month.invoiced;
    }
    double allMonths = 0;
    for (const TMonthSums& sums : table)
        allMonths += sums.salesInvoiced;
    EXPECT_DOUBLE_EQ(allMonths, invoiced) << "no other month holds anything";
}

TEST_F(PartnerManagerDemoTest, OpenInvoicesGoByTheirOverdueDays)
{
    struct TRowCase {
        const char* partner;
        int btip;
        const char* group;
        const char* number;
        double owed;
    };
    // The demo's intervals are 1-30, 31-60 and 61-90: the invoice 90 days
    // overdue (91 days counted) is in none of them, but in the totals.
    const TRowCase rows[] = {
        {kDemoCustomer, 1, "0", "PM000005", 111760},
        {kDemoCustomer, 1, "31-60", "PM000002", 25400},
        {kDemoSupplier, 2, "1-30", "PMSZ0001", 190500},
    };
    struct TTotalsCase {
        const char* partner;
        int btip;
        double open, notDue, overdue;
    };
    const TTotalsCase totals[] = {
        {kDemoCustomer, 1, 264160, 111760, 152400},
        {kDemoSupplier, 2, 190500, 0, 190500},
    };
    for (const TTotalsCase& expected : totals) {
        SCOPED_TRACE(expected.partner);
        const TReceivables found = Receivables(expected.partner, expected.btip);
        EXPECT_DOUBLE_EQ(found.open, expected.open);
        EXPECT_DOUBLE_EQ(found.notDue, expected.notDue);
        EXPECT_DOUBLE_EQ(found.overdue, expected.overdue);
        std::vector<const TRowCase*> wanted;
        for (const TRowCase& row : rows)
            if (QByteArray(row.partner) == expected.partner)
                wanted.push_back(&row);
        ASSERT_EQ(found.rows.size(), wanted.size()) << "settled, stornoed and 91 days overdue ones not listed";
        for (size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_EQ(found.rows[i].group, QLatin1String(wanted[i]->group));
            EXPECT_EQ(QByteArray(found.rows[i].invoice.bszam, 8), wanted[i]->number);
            EXPECT_DOUBLE_EQ(found.rows[i].Owed(), wanted[i]->owed);
        }
    }
    EXPECT_DOUBLE_EQ(CreditLimit(Partner(kDemoCustomer), Sysr()), 500000);
}

TEST_F(PartnerManagerDemoTest, TheOpenOrderLineHasItsArticleInStock)
{
    const std::vector<TOrderLine> lines = CustomerOrderLines(QByteArrayView(kDemoCustomer, 6), *data_);
    ASSERT_EQ(lines.size(), 1u);
    const TOrderLine& line = lines.front();
    EXPECT_EQ(line.order, "PMRD0001");
    ASSERT_TRUE(line.rowFound);
    EXPECT_EQ(line.article, "TK0002");
    EXPECT_EQ(line.name, QStringLiteral("Csemperagasztó 25 kg"));
    EXPECT_DOUBLE_EQ(line.ordered, 15);
    EXPECT_DOUBLE_EQ(line.freeStock, 120);
    EXPECT_DOUBLE_EQ(line.invoiced, 0);
}

TEST_F(PartnerManagerDemoTest, TheNotesHoldAMailAddressAndAPhoneLine)
{
    schema::UGYFEL_Record partner = Partner(kDemoCustomer);
    EXPECT_NE(partner.notesz, 0) << "the partner keeps its notes number";
    notes::TNotePage page(data_->TopMan, notes::kPartnerNotes);
    page.Owner = QByteArray(reinterpret_cast<const char*>(&partner), sizeof partner);
    int keys = 0;
    QStringList lines;
    for (const notes::TNoteLine& line : page.Load(keys))
        lines << line.text;
    EXPECT_TRUE(lines.contains(QStringLiteral("E-mail: beszerzes@tiszamenti.example"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Telefon: 06 56 412 345; hétköznap 8 és 16 óra között")))
        << lines.join(u'|').toStdString();
}

TEST_F(PartnerManagerDemoTest, TheCategoryFileSplitsTheGoodsByJobNumber)
{
    const TArticleCategories categories = CikkTabParLoad(CategoryFilePath());
    ASSERT_EQ(categories.Count(kSales), 3);
    ASSERT_EQ(categories.Count(kPurchases), 1);
    EXPECT_EQ(categories.OfSide(kSales).front()->CaptionText(), QStringLiteral("Térburkolat"));

    struct TArticleCase {
        const char* article;
        double quantity, value;
    };
    struct TSideCase {
        const char* partner;
        TCategorySide side;
        std::vector<TArticleCase> articles;
        std::vector<double> totals;  // by category number
    };
    const TSideCase sides[] = {
        // The stornoed invoice's paving stones and the cash vouchers that
        // settle invoices count nowhere; the cash sale counts.
        {kDemoCustomer, kSales, {{"TK0001", 72, 180000}, {"TK0002", 55, 110000}, {"TKSZALL", 1, 8000}},
         {180000, 110000, 8000}},
        {kDemoSupplier, kPurchases, {{"TK0001", 100, 150000}}, {150000}},
    };
    for (const TSideCase& side : sides) {
        SCOPED_TRACE(side.partner);
        const TCategoryView view = CategorySideTurnover(*data_, categories, QByteArray(side.partner), side.side);
        ASSERT_EQ(view.Rows.size(), side.articles.size());
        double grand = 0;
        for (size_t i = 0; i < view.Rows.size(); ++i) {
            EXPECT_EQ(view.Rows[i].Article.trimmed(), side.articles[i].article);
            EXPECT_DOUBLE_EQ(view.Rows[i].Quantity, side.articles[i].quantity);
            EXPECT_DOUBLE_EQ(view.Rows[i].Value, side.articles[i].value);
        }
        ASSERT_EQ(view.Totals.size(), side.totals.size());
        for (size_t i = 0; i < side.totals.size(); ++i) {
            EXPECT_DOUBLE_EQ(view.Totals[i], side.totals[i]) << "category " << i + 1;
            grand += side.totals[i];
        }
        EXPECT_DOUBLE_EQ(view.Grand, grand);
    }
}

} // namespace
