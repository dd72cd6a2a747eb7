// The finance pages of the partner manager over vouchers made by the voucher
// save: the open invoices by ageing group with their totals, the credit
// limit, and the groups past the ten the settings keep.
#include "app/managers/partnermanager/CustomerOrdersPage.h"
#include "app/managers/partnermanager/CustomerRatingPage.h"
#include "app/managers/partnermanager/FinancePage.h"
#include "app/managers/partnermanager/PartnerFinance.h"
#include "app/managers/partnermanager/ReceivablesView.h"
#include "app/managers/partnermanager/SupplierReceivablesPage.h"
#include "app/vouchers/Invalidation.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vouchertest;
using vouchers::SetText;

// The default amount of SaveInvoice, the amount of a full settlement and the fixed amount of
// SaveStorno, so a storno made here cancels exactly an invoice saved with the default and no other
// amount.
constexpr double kFinanceInvoiceAmount = 1000;

// Vouchers are written through man_ of VoucherTest, while the pages read them through a data
// module of their own, data_, by way of context_. What a page shows has therefore been saved to
// the installation and read back. The settings come from the process-wide Sysr(), which SetUp
// copies and TearDown puts back. Tests change groups and units first, save vouchers next and load
// the page last.
class PartnerFinanceTest : public VoucherTest {
protected:
    void SetUp() override
    {
        // The pages are Qt widgets, and no widget can be made before the application object
        // stands.
        TestApplication();
        VoucherTest::SetUp();
        // Names the customer account (kDebit) and the supplier account (kCredit) under the section
        // heads. The text goes through ToCp1250 because the heads hold accented letters and the
        // file is kept in that code page.
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                                ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=%1\r\n[Szállító folyószámla]\r\n1=%2\r\n")
                                         .arg(QLatin1String(kDebit), QLatin1String(kCredit))));
        // Each text carries its own index, so a printed title such as "Sor 31" shows which text
        // the page took. The tests look for 30, 31 and 32, so the list must reach past them.
        for (int line = 0; line < 40; ++line)
            texts_ << QStringLiteral("Sor %1").arg(line);
        // Copied after the base SetUp and before the changes below, so TearDown restores the
        // settings as the base left them.
        saved_ = Sysr();
        Sysr().kpkerekit = 0;
        // The default groups. A test wanting others calls SetGroups again before it loads its
        // page.
        SetGroups({{1, 30}, {31, 60}});
        data_ = std::make_unique<TDMFkw32>();
        // context_ holds plain pointers into the fixture and owns nothing. Pages made from it must
        // be gone before TearDown releases data_; as locals of the test bodies they are.
        context_.Data = data_.get();
        context_.OwnTables = &data_->TopMan;
        context_.Texts = &texts_;
    }
    void TearDown() override
    {
        // The data module goes before the base takes down the installation whose records it reads.
        // The pointers in context_ are dead from here on.
        data_.reset();
        // Sysr() is shared by every test of the process; without this the groups, the count of 12
        // or the credit unit of one test would reach the next.
        Sysr() = saved_;
        VoucherTest::TearDown();
    }

    // Writes the count to knum and the bounds, in days, to the parallel arrays kinttol and kintig.
    // Pass ten pairs at most, the number the settings keep. Entries past the new count keep their
    // old bounds, so knum alone decides how many are in use.
    static void SetGroups(const std::vector<std::pair<int, int>>& groups)
    {
        Sysr().knum = uint8_t(groups.size());
        for (size_t i = 0; i < groups.size(); ++i) {
            Sysr().kinttol[i] = uint16_t(groups[i].first);
            Sysr().kintig[i] = uint16_t(groups[i].second);
        }
    }

    // An invoice of the customer of the amount due on the date, of type 1 (a
    // sales invoice) or 2 (a purchase invoice, on the supplier account).
    THeader SaveInvoice(const char* number, PackedDate due, double amount = kFinanceInvoiceAmount, uint8_t btip = 1,
                        uint8_t paymentMode = 0)
    {
        TItems items;
        // Each pair is an amount and a quantity. Invoice fills both the header and the items, so
        // the fields below are set after it in order to stand.
        THeader header = Invoice(number, {{amount, 1}}, items);
        header.btip = btip;
        header.fizmo = paymentMode;
        // A PackedDate is four bytes: century, year, month, day. 2007.03.16 is {20, 7, 3, 16}.
        std::memcpy(header.fdatum, &due, sizeof header.fdatum);
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        EXPECT_TRUE(SaveNew(saver, header, items, 1)) << number;
        // Hands back the stored header, not the one built here, because the settlements and
        // stornos copy their reference to the invoice from it.
        return Stored(header);
    }

    // A credit note settling the invoice by the amount on the customer account.
    void SaveSettlement(const THeader& invoice, const char* number, double amount)
    {
        TItems items;
        THeader header = Invoice(number, {{amount, 1}}, items);
        // The reference to the invoice takes three fields together: its type in htip, its number
        // in hszam and its date in hdatum. A settlement whose reference differs in one of them
        // would not point to this invoice.
        header.btip = 3;
        header.htip = invoice.btip;
        std::memcpy(header.hszam, invoice.bszam, sizeof header.hszam);
        // hdatum has the century in its first byte, while bdatum starts with the year. The century
        // is therefore written by hand and the three bytes of bdatum follow it: 7, 3, 15 becomes
        // 20, 7, 3, 15.
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
        // Puts the customer account of PARAM.INI in fk2 and the other one in fk1, overriding
        // whatever Invoice has set. This is the posting that lowers what the customer owes.
        SetText(items[0].fk1, kCredit);
        SetText(items[0].fk2, kDebit);
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        EXPECT_TRUE(SaveNew(saver, header, items, 1)) << number;
    }

    // A storno (type 9) of the whole invoice, referring to it.
    void SaveStorno(const THeader& invoice, const char* number)
    {
        TItems items;
        // The amount is the constant, not read from the invoice: use this for invoices saved with
        // the default amount.
        THeader header = Invoice(number, {{kFinanceInvoiceAmount, 1}}, items);
        header.btip = 9;
        header.htip = invoice.btip;
        std::memcpy(header.hszam, invoice.bszam, sizeof header.hszam);
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        int32_t pos = 0;
        THeader copy;
        bool stopped = false;
        // Calls the saver directly, since the invoice's type has to be passed along with the
        // storno. The position, the copy and the stop flag are required arguments whose results
        // are not looked at; the returned bool decides.
        EXPECT_TRUE(saver.SaveNew(pos, copy, 1, true, true, invoice.btip, stopped, items, 1, header)) << number;
    }

    void Void(const THeader& invoice)
    {
        // The passed header serves to find the voucher. InvalidateVoucher gets two separate copies
        // of the stored record, so neither the caller's header nor one copy changes with the
        // other.
        THeader copy = Stored(invoice), work = copy;
        int32_t pos = 0;
        bool stopped = false;
        EXPECT_TRUE(vouchers::InvalidateVoucher(man_, Settings(), true, 0, stopped, pos, copy, work));
    }

    schema::UGYFEL_Record Customer()
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        // A Btrieve key may take up to 255 bytes, hence the buffer size. The customer code fills
        // the first six and index 0 finds the partner by it.
        uint8_t key[255] = {};
        SetText(*reinterpret_cast<char(*)[6]>(key), kCustomer);
        EXPECT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key));
        return partner;
    }

    // The receivables sub-page of "Vevő &minősítés" loaded for the customer.
    std::unique_ptr<TCustomerRatingPage> CustomerReceivables()
    {
        // Made without a parent, so the unique_ptr is its sole owner.
        auto page = std::make_unique<TCustomerRatingPage>(context_, nullptr);
        page->XPCVevoMin->setCurrentIndex(TCustomerRatingPage::spReceivables);
        page->LoadPartner(Customer());
        return page;
    }

    // "group caption invoice number" of each listed row.
    static std::vector<std::string> Listed(const TReceivablesView& view)
    {
        // Takes column 0, the group caption, and column 2, the invoice number, giving "1-30 MA".
        // The rows stay in the order of the list, so comparing the result checks the sorting too.
        std::vector<std::string> rows;
        for (int i = 0; i < view.List->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = view.List->topLevelItem(i);
            rows.push_back((item->text(0) + u' ' + item->text(2)).toStdString());
        }
        return rows;
    }

    // The sheet's head holds the text.
    static bool HeadHolds(TF1Form* form, const QString& text)
    {
        // A missing form makes the expectation fail instead of crashing the test. Rows and columns
        // count from 1, and the whole cell must equal the text; a title with anything added is not
        // found.
        if (!form)
            return false;
        for (int row = 1; row <= 5; ++row)
            for (int col = 1; col <= 10; ++col)
                if (form->F1Book().Text(row, col) == text)
                    return true;
        return false;
    }

    // Reads the label's text back as a number, so the expectations compare amounts and not their
    // formatting.
    static double Figure(const QLabel* label) { return TPrfStdNumbers::StrToNum(label->text()); }

    TSysr saved_;
    QStringList texts_;
    std::unique_ptr<TDMFkw32> data_;
    TPartnerManagerContext context_;
};

// Today is 2007.03.15; the groups 1-30 and 31-60.
TEST_F(PartnerFinanceTest, OpenInvoicesByDaysOverdue)
{
    // What happens to each invoice after it is saved; this decides what is still owed on it.
    enum class TAfter { Kept, PartSettled, Settled, Stornoed, Voided };
    struct TCase {
        const char* number;
        PackedDate due;
        TAfter after;
        const char* group;  // nullptr: listed under no group
        bool overdue;
    };
    // The groups count the due day itself as day one: due today is 1 day, so MA is in 1-30. NAP45
    // is 45 days late and counted as 46; NAP90 is counted as 91 and falls past the last group. The
    // totals go by the due date alone, which is why MA is listed in 1-30 yet counts as not due,
    // and NAP90 is unlisted yet counts as overdue.
    const TCase cases[] = {
        {"HOLNAP", {20, 7, 3, 16}, TAfter::Kept, "0", false},
        {"MA", {20, 7, 3, 15}, TAfter::Kept, "1-30", false},
        {"NAP45", {20, 7, 1, 29}, TAfter::Kept, "31-60", true},
        {"NAP90", {20, 6, 12, 15}, TAfter::Kept, nullptr, true},
        {"RESZBEN", {20, 7, 3, 1}, TAfter::PartSettled, "1-30", true},
        {"KIFIZETV", {20, 7, 3, 1}, TAfter::Settled, nullptr, false},
        {"STORNO", {20, 7, 3, 1}, TAfter::Stornoed, nullptr, false},
        {"ERVTELEN", {20, 7, 3, 1}, TAfter::Voided, nullptr, false},
    };
    constexpr double kPart = 400;
    std::vector<std::string> expectedRows;
    double open = 0, notDue = 0, overdue = 0;
    // Builds the rows group by group, keeping the order of saving within a group: HOLNAP, then MA
    // and RESZBEN, then NAP45. The null group is tested before strcmp, which may not be given one.
    for (const char* group : {"0", "1-30", "31-60"})
        for (const TCase& c : cases)
            if (c.group && std::strcmp(c.group, group) == 0)
                expectedRows.push_back(std::string(group) + ' ' + c.number);
    for (const TCase& c : cases) {
        const THeader invoice = SaveInvoice(c.number, c.due);
        // A voucher number has eight characters, so "JKIFIZETV" is cut to "JKIFIZET". The J keeps
        // it apart from the invoice's own number.
        const QByteArray other = (QByteArray("J") + c.number).left(8);
        switch (c.after) {
        case TAfter::Kept: break;
        case TAfter::PartSettled: SaveSettlement(invoice, other.constData(), kPart); break;
        case TAfter::Settled: SaveSettlement(invoice, other.constData(), kFinanceInvoiceAmount); break;
        case TAfter::Stornoed: SaveStorno(invoice, other.constData()); break;
        case TAfter::Voided: Void(invoice); break;
        }
        const double owed = c.after == TAfter::Kept ? kFinanceInvoiceAmount
            : c.after == TAfter::PartSettled       ? kFinanceInvoiceAmount - kPart
                                                   : 0;
        // The conditional below picks the variable itself, not its value, and adds to it. The sums
        // come to 4600 open, of which 2000 is not due and 2600 overdue (1000 + 1000 + 600). Where
        // nothing is owed the overdue flag makes no difference.
        open += owed;
        (c.overdue ? overdue : notDue) += owed;
    }

    const auto page = CustomerReceivables();
    EXPECT_EQ(Listed(*page->Receivables), expectedRows);
    EXPECT_EQ(Figure(page->Receivables->Open), open);
    EXPECT_EQ(Figure(page->Receivables->NotDue), notDue);
    EXPECT_EQ(Figure(page->Receivables->Overdue), overdue);
    // The page is not shown in the test, so isVisible would be false for every child. isVisibleTo
    // tells whether the note would appear if the page were.
    EXPECT_FALSE(page->Receivables->GroupsNote->isVisibleTo(page.get()));
}

TEST_F(PartnerFinanceTest, OverlappingGroupsListTwiceAndCountOnce)
{
    SetGroups({{1, 30}, {20, 60}});
    // 25 days late, counted as 26: inside both 1-30 and 20-60. It gives a row in each, but the
    // totals take its 1000 once.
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
    // Set after SetGroups, which has just written 10 here. Ten bounds are filled while twelve are
    // claimed.
    Sysr().knum = 12;
    const partnermanager::TAgeingGroups groups = partnermanager::ReceivableAgeingGroups(Sysr());
    // The ten groups and the "0" group of invoices not yet due. Asserted, because back() of an
    // empty list is undefined.
    ASSERT_EQ(groups.groups.size(), 11u);
    EXPECT_EQ(groups.groups.back().caption, QStringLiteral("91-100"));
    EXPECT_TRUE(groups.cut);
    // Due 94 days ago and counted as 95, so it lands in 91-100, the last group that is read.
    SaveInvoice("NAP95", {20, 6, 12, 11});

    const auto page = CustomerReceivables();
    const std::vector<std::string> expected = {"91-100 NAP95"};
    EXPECT_EQ(Listed(*page->Receivables), expected);
    EXPECT_TRUE(page->Receivables->GroupsNote->isVisibleTo(page.get()));
    // The note names the count claimed by the settings, not the ten used.
    EXPECT_TRUE(page->Receivables->GroupsNote->text().contains(QStringLiteral("12")));
}

TEST_F(PartnerFinanceTest, CreditLimitIsTheFieldTimesTheCreditUnit)
{
    Sysr().creditunit = 1000;
    schema::UGYFEL_Record partner = Customer();
    // Changed in the local copy and not written back, so the page must take the limit from the
    // record it is given: 50 times 1000 is 50000.
    partner.hlimit = 50;
    // Due five days from today and still counted as owed, which leaves 49000 free.
    SaveInvoice("NYITOTT", {20, 7, 3, 20});

    TFinancePage page(context_, nullptr);
    page.LoadPartner(partner);
    EXPECT_EQ(Figure(page.CreditLimit), 50000);
    EXPECT_EQ(Figure(page.Owed), kFinanceInvoiceAmount);
    EXPECT_EQ(Figure(page.Free), 50000 - kFinanceInvoiceAmount);
}

TEST_F(PartnerFinanceTest, SupplierPageListsPurchaseInvoicesAndPrintsUnderItsTitle)
{
    // A sales invoice of the same partner with the same due date. It must stay out of the supplier
    // list, where type 2 alone belongs.
    SaveInvoice("ELADAS", {20, 7, 3, 20});
    SaveInvoice("VETEL", {20, 7, 3, 20}, 700, 2);

    TSupplierReceivablesPage page(context_, nullptr);
    page.LoadPartner(Customer());
    EXPECT_EQ(Listed(*page.Receivables), std::vector<std::string>{"0 VETEL"});
    EXPECT_EQ(Figure(page.Receivables->Open), 700);
    EXPECT_TRUE(page.ListPrintable());
    // PrintList hands over a form that the caller has to delete.
    const std::unique_ptr<TF1Form> printed(page.PrintList());
    EXPECT_TRUE(HeadHolds(printed.get(), QStringLiteral("Sor 31[VEVO01]")));
}

TEST_F(PartnerFinanceTest, EachCustomerRatingSubPagePrintsItsOwnList)
{
    // Overdue and of payment mode 4, so it has a row on both sub-pages.
    SaveInvoice("UTALAS", {20, 7, 3, 12}, kFinanceInvoiceAmount, 1, 4);
    const auto page = CustomerReceivables();
    const struct {
        int subPage;
        const char* title;
    } cases[] = {{TCustomerRatingPage::spReceivables, "Sor 30[VEVO01]"},
                 {TCustomerRatingPage::spPayment, "Sor 32[VEVO01]"}};
    for (const auto& c : cases) {
        // The page is loaded once. Changing the sub-page is enough for PrintList to take the other
        // list and its title.
        page->XPCVevoMin->setCurrentIndex(c.subPage);
        const std::unique_ptr<TF1Form> printed(page->PrintList());
        EXPECT_TRUE(HeadHolds(printed.get(), QLatin1String(c.title))) << c.title;
    }
}

// An overdue transfer invoice not paid: its line, counted as not paid.
TEST_F(PartnerFinanceTest, PaymentWillingnessCountsAnUnpaidOverdueInvoice)
{
    SaveInvoice("UTALAS", {20, 7, 3, 12}, kFinanceInvoiceAmount, 1, 4);
    // Differs from the one above in number and payment mode alone, so its absence from the list is
    // due to mode 3.
    SaveInvoice("KESZPENZ", {20, 7, 3, 12}, kFinanceInvoiceAmount, 1, 3);

    TCustomerRatingPage page(context_, nullptr);
    page.LoadPartner(Customer());
    // Asserted because topLevelItem(0) is null in an empty list.
    ASSERT_EQ(page.XLVFiz->topLevelItemCount(), 1);
    EXPECT_TRUE(page.XLVFiz->topLevelItem(0)->text(0).startsWith(QStringLiteral("UTALAS")));
    EXPECT_EQ(page.OpenCount->text(), QStringLiteral("1"));
    // An invoice still unpaid counts as open and not as late as well.
    EXPECT_EQ(page.LateCount->text(), QStringLiteral("0"));
}

// An order of five CIKK1 and three of an article deleted since, two
// CIKK1 invoiced against it; a void order is not listed.
TEST_F(PartnerFinanceTest, OpenOrderLinesWithStockAndWhatWasInvoiced)
{
    // The article has to exist while the order is saved; it is deleted further down, leaving an
    // order row without its article.
    AddStockedArticle("TOROLT", 10);
    TItems items;
    THeader order = Invoice("REND1", {{500, 5}, {300, 3}}, items);
    order.btip = 10;
    SetText(items[1].ckod, "TOROLT");
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    ASSERT_TRUE(SaveNew(saver, order, items, 2));
    // Read back so that the invoice can refer to the order by its stored number and date.
    order = Stored(order);
    THeader invoice = Invoice("SZLA1", {{200, 2}}, items);
    // Type, number and date of the order together tie the invoice to it. The two pieces invoiced
    // reach the order line through this reference.
    invoice.htip = order.btip;
    std::memcpy(invoice.hszam, order.bszam, sizeof invoice.hszam);
    invoice.hdatum[0] = 20;
    std::memcpy(invoice.hdatum + 1, order.bdatum, 3);
    ASSERT_TRUE(SaveNew(saver, invoice, items, 1));
    THeader voidOrder = Invoice("REND2", {{100, 1}}, items);
    voidOrder.btip = 10;
    ASSERT_TRUE(SaveNew(saver, voidOrder, items, 1));
    voidOrder = Stored(voidOrder);
    // The order is made void by writing its status straight into the record. The voucher key is
    // the leading part of the header, so the first kVoucherKeyLength bytes serve as the key.
    voidOrder.stat = 0;
    uint8_t key[255] = {};
    std::memcpy(key, &voidOrder, vouchers::kVoucherKeyLength);
    // An update writes as many bytes as DataLen says, so it must be the size of this header.
    man_.Bizfej()->DataLen = sizeof voidOrder;
    ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &voidOrder, 0, key));
    auto article = Zero<schema::CTORZS_Record>();
    uint8_t articleKey[255] = {};
    SetText(*reinterpret_cast<char(*)[8]>(articleKey), "TOROLT");
    // Btrieve deletes and updates the record the file stands on, so each of them needs the read
    // before it.
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, articleKey));
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kDelete, &article, 0, articleKey));
    SetText(*reinterpret_cast<char(*)[8]>(articleKey), kArticle);
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, articleKey));
    // Changed after the order was saved, so the name and the foreign code on the page come from
    // the article record as it is now.
    SetText(article.cnev, "Csavar");
    SetText(article.ikod, "IDEGEN1");
    ASSERT_TRUE(man_.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, articleKey));

    TCustomerOrdersPage page(context_, nullptr);
    page.LoadPartner(Customer());
    // The two lines of REND1; a third row would mean that the void REND2 got in.
    ASSERT_EQ(page.XLVRend->topLevelItemCount(), 2);
    // Trims the text, so that padding of fixed-width fields does not matter.
    const auto cell = [&page](int row, int column) {
        return page.XLVRend->topLevelItem(row)->text(column).trimmed().toStdString();
    };
    using C = TCustomerOrdersPage;
    const std::vector<std::string> kept = {cell(0, C::ocOrder), cell(0, C::ocArticle), cell(0, C::ocForeignCode),
                                           cell(0, C::ocName), cell(0, C::ocOrdered), cell(0, C::ocInvoiced)};
    EXPECT_EQ(kept, (std::vector<std::string>{"REND1", kArticle, "IDEGEN1", "Csavar", "5", "2"}));
    // The stock is split between reserved and free, with nothing lost or counted twice.
    EXPECT_DOUBLE_EQ(std::stod(cell(0, C::ocReserved)) + std::stod(cell(0, C::ocFree)),
                     Stock(kArticle, kWarehouse));
    const std::vector<std::string> deleted = {cell(1, C::ocOrder), cell(1, C::ocArticle), cell(1, C::ocForeignCode),
                                              cell(1, C::ocName), cell(1, C::ocOrdered)};
    // The line of the deleted article stays listed with its code and quantity from the order; what
    // would come from the article record is blank.
    EXPECT_EQ(deleted, (std::vector<std::string>{"REND1", "TOROLT", "", "", "3"}));
    EXPECT_EQ(page.XLVRend->currentItem(), page.XLVRend->topLevelItem(0));
}

} // namespace
