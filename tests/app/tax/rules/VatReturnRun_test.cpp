// The VAT return run over the voucher files of a test company: which
// vouchers take part in which pass, the other years' files, the unpaid
// supplier invoices; and the closure of the listed vouchers.
#include "app/tax/rules/VatClosure.h"
#include "app/tax/rules/VatReturnRun.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace tax;
using vouchers::THeader;

namespace {

// Blanks the whole field and then copies the text without its terminating zero, as the records
// hold fixed-width text padded with spaces. The text must not be longer than width, because
// nothing here cuts it.
void VatReturnRunPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

const QStringList kTables = {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("MOZGAS.BDT"),
                             QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT")};

// Gives each test one temporary installation with the company's 2007 tables, opened through man_.
// Tests store vouchers, adjust params_ and call Run as often as they like; the company record is
// global, so it is saved and put back around each test.
class VatReturnRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedCompany_ = OwnCompanyRecord();
        TOwnCompanyRecord& company = OwnCompanyRecord();
        company.kezdho = company.kezdnap = 1;
        company.vegho = 12;
        company.vegnap = 31;
        Fresh();
    }
    void TearDown() override { OwnCompanyRecord() = savedCompany_; }

    // A new installation with the movement codes and partners, for each case.
    void Fresh()
    {
        // The table manager goes before the installation whose files it works on. Resetting the
        // installation explicitly also matters: make_unique alone would build the new one while
        // the old one still existed.
        man_.reset();
        installation_.reset();
        installation_ = std::make_unique<TTestInstallation>();
        InstallDictionary(*installation_);
        CreateCompanyTables(*installation_, QStringLiteral("07"), kTables);
        installation_->WriteFile(installation_->CompanyDir() + QStringLiteral("ERT.INI"), "");
        installation_->WriteFile(installation_->ProgramDir() + QStringLiteral("DEVIZA.DAT"), "");
        man_ = std::make_unique<TTopMan>();
        // Pairs of movement code and VAT parameter. Codes 1 and 91 carry parameter 0, which feeds
        // NormalFiz; 2 and 92 carry 24, which feeds NormallLev. A voucher uses the low code for
        // its base row and the one in the nineties for its VAT row.
        for (auto [kod, ado] : {std::pair{1, 0}, {91, 0}, {2, 24}, {92, 24}, {3, 1}})
            Movement(*man_, kod, ado);
        Partner(*man_, "VEVO01", "");
        Partner(*man_, "DEPART", "DE123456789");
        // Starting from default parameters keeps an option or a previous/next pointer set by one
        // case from reaching the next.
        params_ = TVatRunParams{};
        params_.current = man_.get();
        params_.year = 7;
        // Quarters count from 0, so this is January to March: the default voucher of February
        // falls inside, one of April outside.
        params_.quarter = 0;
        params_.outputVatAccount = "467";
        params_.inputVatAccount = "466";
    }

    static void Movement(TTopMan& man, int kod, int ado)
    {
        auto record = Zero<schema::MOZGAS_Record>();
        record.kod = uint16_t(kod);
        record.ado = uint8_t(ado);
        InsertRecord(man.Mozgas(), record);
    }

    static void Partner(TTopMan& man, const char* code, const char* euNumber)
    {
        auto record = Zero<schema::UGYFEL_Record>();
        VatReturnRunPut(record.kod, 6, code);
        VatReturnRunPut(record.euadoszam, 20, euNumber);
        InsertRecord(man.Ugyfel(), record);
    }

    // A voucher of the year's file: posted and fulfilled on the day, with
    // its taxable row and its VAT row.
    struct TVoucher {
        // The tests use 1 for a customer invoice, 2 for a supplier invoice, 8 for a payment and 9
        // for a storno.
        int btip = 1;
        const char* number = "SZ001";
        int month = 2, day = 1;
        int stat = 1;
        double base = 1000, vat = 200;
        const char* debit = "311", *credit = "467";  // of the VAT row
        int kodBase = 1, kodVat = 91;
        const char* partner = "VEVO01";
        int year = 7;          // the date's year
        int reversedType = 0;  // of a storno
        const char* reversedNumber = "";
        int fulfilmentMonth = 0;  // 0: the posting month
        const char* baseDebit = "311", *baseCredit = "911";
        double value = 0;  // the header's value
    };
    // Last year's headers and items (its master files need not exist) and a
    // voucher of December there fulfilled in February of this year.
    void StoreLastYearsVoucherOfFebruary(TTopMan& previous)
    {
        CreateCompanyTables(*installation_, QStringLiteral("06"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT")});
        // The year has to be set before Store writes through this manager, so that the voucher
        // lands in the 2006 files created above.
        previous.Year = 6;
        TVoucher lastYear;
        lastYear.year = 6;
        lastYear.month = 12;
        lastYear.fulfilmentMonth = 2;
        Store(lastYear, &previous);
    }
    // Writes the rows first and the header last, since Row counts the rows in the header. Returns
    // the header as stored, so a test can take the voucher's key from it.
    THeader Store(const TVoucher& v, TTopMan* man = nullptr)
    {
        man = man ? man : man_.get();
        THeader header = vouchers::ZeroHeader();
        header.btip = uint8_t(v.btip);
        VatReturnRunPut(header.bszam, 8, v.number);
        header.bdatum[0] = uint8_t(v.year);
        header.bdatum[1] = uint8_t(v.month);
        header.bdatum[2] = uint8_t(v.day);
        // The posting and fulfilment dates have four bytes with the century first, unlike the
        // three-byte voucher date above: 1 February 2007 is 20, 7, 2, 1 here and 7, 2, 1 there.
        const uint8_t posted[4] = {20, uint8_t(v.year), uint8_t(v.month), uint8_t(v.day)};
        std::memcpy(header.kdatum, posted, 4);
        std::memcpy(header.tdatum, posted, 4);
        // The comma joins both assignments into one statement under the if. The fulfilment year
        // becomes 7 whatever the voucher's own year is: last year's voucher is posted on 20, 6,
        // 12, 1 and fulfilled on 20, 7, 2, 1.
        if (v.fulfilmentMonth)
            header.tdatum[2] = uint8_t(v.fulfilmentMonth), header.tdatum[1] = 7;
        VatReturnRunPut(header.ugyf, 6, v.partner);
        header.stat = uint8_t(v.stat);
        header.htip = uint8_t(v.reversedType);
        VatReturnRunPut(header.hszam, 8, v.reversedNumber);
        if (v.reversedType)
            std::memcpy(header.hdatum, posted, 4);  // the reversed voucher is of the same day
        header.ertek = v.value;
        Row(*man, header, v.kodBase, 2, v.base, v.baseDebit, v.baseCredit);
        // A voucher with zero VAT gets no VAT row at all, rather than a row with amount 0.
        if (v.vat != 0)
            Row(*man, header, v.kodVat, 3, v.vat, v.debit, v.credit);
        // Must follow the Row calls, otherwise the stored header would hold a row count of 0.
        InsertRecord(man->Bizfej(), header);
        return header;
    }

    static void Row(TTopMan& man, THeader& header, int kod, int relation, double amount, const char* debit,
                    const char* credit)
    {
        auto row = Zero<schema::BIZTET_Record>();
        // Header and row begin with the same key bytes, and this copy is what ties the row to its
        // voucher.
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        // Numbers the rows from 1 and leaves the count in the caller's header: after a base and a
        // VAT row tetdb is 2.
        row.sor = ++header.tetdb;
        row.kod = uint16_t(kod);
        row.tettip = uint8_t(relation);
        // The rate is 20 whatever the amounts are, which is why the helpers below read the 20 %
        // cells.
        row.afa = 20;
        row.ertek = amount;
        VatReturnRunPut(row.fk1, 8, debit);
        VatReturnRunPut(row.fk2, 8, credit);
        VatReturnRunPut(row.ckod, 8, "ARU1");
        InsertRecord(man.Biztet(), row);
    }

    // Uses params_ as they stand and starts from an empty result, so repeated calls in one test do
    // not add up.
    TVatRunResult Run()
    {
        TVatRunResult result;
        TVatReturnRun run(params_, result);
        run.Execute();
        return result;
    }

    double OutputVat(const TVatRunResult& result) const { return result.totals.Cell("NormalFiz", 20).vat; }
    double InputVat(const TVatRunResult& result) const { return result.totals.Cell("NormallLev", 20).vat; }

    TOwnCompanyRecord savedCompany_;
    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TTopMan> man_;
    TVatRunParams params_;
};

} // namespace

TEST_F(VatReturnRunTest, WhichVouchersCount)
{
    struct TCase {
        const char* name;
        TVoucher voucher;
        double output, input;
    };
    TVoucher voidVoucher;
    voidVoucher.stat = 0;
    TVoucher otherAccount;
    otherAccount.credit = "468";
    TVoucher withoutVat;
    withoutVat.vat = 0;
    TVoucher debitingOutputVat;
    // The default accounts swapped: output VAT on the debit side lowers the VAT due, hence -200 in
    // the table below.
    debitingOutputVat.debit = "467";
    debitingOutputVat.credit = "311";
    TVoucher purchase;
    purchase.btip = 2;
    purchase.debit = "466";
    purchase.credit = "454";
    purchase.kodBase = 2;
    purchase.kodVat = 92;
    TVoucher outsideQuarter;
    outsideQuarter.month = 4;
    const TCase cases[] = {
        {"valid invoice", TVoucher{}, 200, 0},
        {"status 0", voidVoucher, 0, 0},
        {"VAT line on another account", otherAccount, 0, 0},
        {"invoice debiting output VAT", debitingOutputVat, -200, 0},
        {"supplier invoice", purchase, 0, 200},
        {"outside the quarter", outsideQuarter, 0, 0},
    };
    for (const TCase& c : cases) {
        // Without a new installation the vouchers of the earlier cases would be summed into this
        // one, and they share the number SZ001.
        Fresh();
        Store(c.voucher);
        const TVatRunResult result = Run();
        EXPECT_DOUBLE_EQ(OutputVat(result), c.output) << c.name;
        EXPECT_DOUBLE_EQ(InputVat(result), c.input) << c.name;
    }
    // Checked apart from the table because its cases compare VAT only, and here the VAT is 0
    // whether the voucher counts or not; the base of 1000 shows that it does.
    Fresh();
    Store(withoutVat);
    EXPECT_DOUBLE_EQ(Run().totals.Cell("NormalFiz", 20).base, 1000) << "base lines without VAT lines count";
}

TEST_F(VatReturnRunTest, StornosCountOnTheSideOfTheVoucherTheyReverse)
{
    TVoucher invoice;
    Store(invoice);
    TVoucher storno;
    storno.btip = 9;
    storno.number = "ST001";
    storno.reversedType = 1;
    storno.reversedNumber = "SZ001";
    storno.debit = "467";
    storno.credit = "311";
    Store(storno);
    TVoucher purchase;
    purchase.btip = 2;
    purchase.number = "BE001";
    purchase.debit = "466";
    purchase.credit = "454";
    purchase.kodBase = 2;
    purchase.kodVat = 92;
    Store(purchase);
    // As a copy of the customer storno it keeps movement codes 1 and 91. The input side can only
    // come to 200 - 200 = 0 if the run uses codes 2 and 92 of BE001 instead.
    TVoucher purchaseStorno = storno;
    purchaseStorno.number = "ST002";
    purchaseStorno.reversedType = 2;
    purchaseStorno.reversedNumber = "BE001";
    purchaseStorno.debit = "454";
    purchaseStorno.credit = "466";
    Store(purchaseStorno);
    const TVatRunResult result = Run();
    // Each storno takes the codes of the voucher it reverses, negated, and
    // only in its own pass.
    EXPECT_DOUBLE_EQ(OutputVat(result), 0);
    EXPECT_DOUBLE_EQ(InputVat(result), 0);
    EXPECT_DOUBLE_EQ(result.totals.Cell("NormalFiz", 20).base, 0);

    // A blank input VAT account would take the customer storno in pass 2 too.
    params_.inputVatAccount = "";
    // The output side must stay at 200 - 200 = 0; a second count of the customer storno would move
    // it away from 0.
    EXPECT_DOUBLE_EQ(OutputVat(Run()), 0);
}

// The same voucher on account 468 gives 0 in WhichVouchersCount, where the output account is 467.
TEST_F(VatReturnRunTest, BlankVatAccountMatchesEveryLine)
{
    TVoucher otherAccount;
    otherAccount.credit = "468";
    Store(otherAccount);
    params_.outputVatAccount = "";
    EXPECT_DOUBLE_EQ(OutputVat(Run()), 200);
}

TEST_F(VatReturnRunTest, DeclaredAndUndeclaredOptions)
{
    THeader declared = Store(TVoucher{});
    TVoucher second;
    second.number = "SZ002";
    Store(second);
    std::vector<TListedAmount> rows;
    // A hand-made row suffices for the closure: it finds the voucher by the key and the file year.
    // The key is the leading bytes of the header.
    rows.push_back({});
    rows.back().row = "NormalFiz";
    std::memcpy(rows.back().key.data(), &declared, rows.back().key.size());
    rows.back().fileYear = 7;
    EXPECT_EQ(StampListedVouchers(*man_, rows, 1.03), 1);
    EXPECT_DOUBLE_EQ(OutputVat(Run()), 200);  // only the undeclared one
    params_.declared = true;
    EXPECT_DOUBLE_EQ(OutputVat(Run()), 400);
    // The declared option is still on, so only the stamped voucher is left of the two: 200 out of
    // 400.
    params_.undeclared = false;
    EXPECT_DOUBLE_EQ(OutputVat(Run()), 200);
}

TEST_F(VatReturnRunTest, EarlierUndeclaredDeductiblesOnlyAfterTheFirstPeriod)
{
    TVoucher purchase;
    purchase.btip = 2;
    purchase.month = 1;
    purchase.debit = "466";
    purchase.credit = "454";
    purchase.kodBase = 2;
    purchase.kodVat = 92;
    Store(purchase);
    params_.earlierDeductible = true;
    struct TCase {
        int quarter, month;
        double input;
    };
    // Quarter and month count from 0, -1 means not used, and quarter 4 is the whole year. The
    // January purchase lies inside the period for quarter 0, the whole year and January, where 200
    // instead of 400 shows that it is not added again as an earlier one. For the other cases it is
    // an earlier voucher.
    for (const TCase& c : {TCase{1, -1, 200}, TCase{0, -1, 200}, TCase{4, -1, 200}, TCase{-1, 0, 200},
                           TCase{-1, 1, 200}, TCase{2, -1, 200}}) {
        params_.quarter = c.quarter;
        params_.month = c.month;
        EXPECT_DOUBLE_EQ(InputVat(Run()), c.input) << c.quarter << " " << c.month;
    }
    // Without the option only the period's own vouchers count.
    params_.earlierDeductible = false;
    params_.quarter = 1;
    EXPECT_DOUBLE_EQ(InputVat(Run()), 0);
}

TEST_F(VatReturnRunTest, FulfilmentDateFindsLastYearsVouchersInTheFirstQuarter)
{
    TTopMan previous;
    StoreLastYearsVoucherOfFebruary(previous);
    params_.previous = &previous;
    params_.byFulfilment = true;
    TVatRunResult result = Run();
    EXPECT_DOUBLE_EQ(OutputVat(result), 200);
    ASSERT_FALSE(result.rows.empty());
    // The row remembers the year of the file it came from; the closure below depends on it, as it
    // is called with the manager of 2007.
    EXPECT_EQ(result.rows.front().fileYear, 6);
    // February is not in the second quarter, so the voucher is not found there even with last
    // year's files at hand.
    params_.quarter = 1;
    EXPECT_DOUBLE_EQ(OutputVat(Run()), 0);
    params_.quarter = 0;
    // By posting date the voucher belongs to December 2006 and is outside the period.
    params_.byFulfilment = false;
    EXPECT_DOUBLE_EQ(OutputVat(Run()), 0);

    // The closure stamps it in its own year's file.
    EXPECT_EQ(StampListedVouchers(*man_, result.rows, PeriodStamp(7, 0, -1)), 1);
    THeader stored;
    uint8_t key[255] = {};
    // The 12 bytes are the voucher's type (1), number (8) and date (3); the rest of the key buffer
    // stays zero.
    std::memcpy(key, result.rows.front().key.data(), 12);
    // The length of the receiving buffer has to be set before the read.
    previous.Bizfej()->DataLen = sizeof stored;
    ASSERT_TRUE(previous.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
    EXPECT_EQ(stored.stat, 2);
    EXPECT_NEAR(stored.afaidoszak, PeriodStamp(7, 0, -1), 1e-9);
}

TEST_F(VatReturnRunTest, AmountsWithoutACellAreNamed)
{
    // Run and voucher move to 2026 together, since a voucher of 2007 would not fall in the period.
    // Amounts without a cell are missing from the totals, but the text must name their row and
    // rate with both the base and the VAT.
    params_.year = 26;
    TVoucher invoice;
    invoice.year = 26;
    Store(invoice);
    const TVatRunResult result = Run();
    EXPECT_DOUBLE_EQ(OutputVat(result), 0);  // 20 % has no cell under the 2004 layout
    const QString text = MissingCellsText(result);
    EXPECT_TRUE(text.contains("Nincs sora a bevallásban: NormalFiz 20 %")) << qPrintable(text);
    EXPECT_TRUE(text.contains("1000.00")) << qPrintable(text);
    EXPECT_TRUE(text.contains("200.00")) << qPrintable(text);
}

TEST_F(VatReturnRunTest, StopEndsTheRunBetweenVouchers)
{
    Store(TVoucher{});
    TVatRunResult result;
    TVatReturnRun run(params_, result);
    // Answers yes at the first question, so even the one valid voucher is not listed.
    run.Stopped = [] { return true; };
    run.Execute();
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(result.rows.empty());
}

TEST(VatClosureTest, StatusAndStamp)
{
    struct TCase {
        int before, after;
    };
    // Of the statuses tried, 1, 2 and 3 become 2, 4 and 6, while 0 and 4 stay. Those from 10 up
    // follow the same rule on the last digit and keep the ten: 11 gives 12, 13 gives 16.
    for (const TCase& c : {TCase{0, 0}, TCase{1, 2}, TCase{2, 4}, TCase{3, 6}, TCase{4, 4}, TCase{10, 10},
                           TCase{11, 12}, TCase{13, 16}, TCase{14, 14}})
        EXPECT_EQ(ClosedStatus(uint8_t(c.before)), c.after) << c.before;
    // The whole part is the first day of the period and the hundredths are its length in months:
    // 39083 is 1 January 2007, 90 days later is 39173, and .03 stands for a quarter. The
    // comparison has a tolerance because such fractions are not exact in binary.
    EXPECT_NEAR(PeriodStamp(7, 1, -1), 39173.03, 1e-9);  // 1 April 2007
    EXPECT_NEAR(PeriodStamp(7, -1, 0), 39083.01, 1e-9);
    EXPECT_NEAR(PeriodStamp(7, 4, -1), 39083.12, 1e-9);
}

TEST_F(VatReturnRunTest, ClosureStampsOnceAndRollsBackOnAMissingVoucher)
{
    Store(TVoucher{});
    TVoucher second;
    second.number = "SZ002";
    second.stat = 13;
    Store(second);
    TVatRunResult result = Run();
    // Counts vouchers, not rows: each of the two is listed with a base and a VAT amount.
    EXPECT_EQ(ListedVoucherCount(result.rows), 2);
    const TStoreCopy before = CopyOfCompanyTables(*installation_, QStringLiteral("07"), {QStringLiteral("BIZFEJ.BDT")});
    std::vector<TListedAmount> withMissing = result.rows;
    withMissing.push_back(withMissing.front());
    // Byte 0 is the voucher type, so byte 1 is the first character of the number: SZ001 becomes
    // XZ001, which is not stored. The idText is changed along with it because the error message
    // quotes it.
    withMissing.back().key[1] = 'X';
    withMissing.back().idText = QStringLiteral("1-XZ001-2007.02.01");
    try {
        StampListedVouchers(*man_, withMissing, 1.03);
        ADD_FAILURE() << "a missing voucher must stop the closure";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("FKW19View - A \"1-XZ001-2007.02.01\" számú bizonylat nemlétezik!"));
    }
    EXPECT_EQ(CopyOfCompanyTables(*installation_, QStringLiteral("07"), {QStringLiteral("BIZFEJ.BDT")}), before);

    EXPECT_EQ(StampListedVouchers(*man_, result.rows, 1.03), 2);
    TVoucher third;
    third.number = "SZ003";
    Store(third);
    // With declared vouchers included the run lists the two stamped ones again, so the result of 1
    // shows that the closure passes over them.
    params_.declared = true;
    result = Run();
    EXPECT_EQ(StampListedVouchers(*man_, result.rows, 1.03), 1);  // only the new one
}

// A closure over the vouchers of last year's and this year's files that
// meets a missing voucher after stamping both leaves both years' headers
// as they were, byte for byte.
TEST_F(VatReturnRunTest, AClosureFailingMidwayLeavesBothYearsHeadersAsTheyWere)
{
    TTopMan previous;
    StoreLastYearsVoucherOfFebruary(previous);
    TVoucher thisYear;
    thisYear.number = "SZ002";
    thisYear.fulfilmentMonth = 2;
    Store(thisYear);
    params_.previous = &previous;
    params_.byFulfilment = true;
    const TVatRunResult result = Run();
    ASSERT_EQ(ListedVoucherCount(result.rows), 2);
    // Reads both years' files anew on each call, so the same lambda serves for the state before
    // and after.
    const auto headers = [this] {
        return std::pair{CopyOfCompanyTables(*installation_, QStringLiteral("06"), {QStringLiteral("BIZFEJ.BDT")}),
                         CopyOfCompanyTables(*installation_, QStringLiteral("07"), {QStringLiteral("BIZFEJ.BDT")})};
    };
    const auto before = headers();
    std::vector<TListedAmount> withMissing = result.rows;
    withMissing.push_back(withMissing.front());
    withMissing.back().key[1] = 'X';
    withMissing.back().idText = QStringLiteral("1-XZ001-2007.02.01");
    EXPECT_THROW(StampListedVouchers(*man_, withMissing, 1.03), EBorvikaException);
    EXPECT_EQ(headers(), before);
    EXPECT_EQ(StampListedVouchers(*man_, result.rows, 1.03), 2) << "both years' vouchers are still open";
    // Shows that the copies do reflect a stamp; otherwise the equality above would prove nothing.
    EXPECT_NE(headers(), before);
}

TEST_F(VatReturnRunTest, UnpaidSupplierInvoices)
{
    struct TCase {
        const char* name;
        double paidThisYear, paidNextYear;  // 0: no payment
        bool listed;
    };
    // The invoice is 1000 + 200 = 1200, and the open rest decides: 0.2 and 0.125 are listed, 0.1
    // and 0.0625 are not. The last cases use eighths and sixteenths, which are exact in binary.
    const TCase cases[] = {
        {"nothing paid", 0, 0, true},
        {"0.1 open this year", 1199.9, 0, false},
        {"0.2 open this year", 1199.8, 0, true},
        {"0.125 open in the next year's files", 0, 1199.875, true},
        {"0.0625 open in the next year's files", 0, 1199.9375, false},
        {"paid in the next year", 0, 1200, false},
    };
    for (const TCase& c : cases) {
        Fresh();
        // Names 454 as the supplier account, the one both rows of the invoice credit. It is
        // written in each case because Fresh replaces the company directory.
        installation_->WriteFile(installation_->CompanyDir() + QStringLiteral("PARAM.INI"),
                                 QByteArray("[Sz\xe1ll\xedt\xf3 foly\xf3sz\xe1mla]\r\n1=454\r\n"));
        CreateCompanyTables(*installation_, QStringLiteral("08"), kTables);
        // Lives for one case only, so it is gone before Fresh removes the directory with its
        // files.
        TTopMan next;
        next.Year = 8;
        TVoucher invoice;
        invoice.btip = 2;
        invoice.number = "BE001";
        invoice.baseDebit = "5";
        invoice.baseCredit = "454";
        invoice.debit = "466";
        invoice.credit = "454";
        invoice.kodBase = 2;
        invoice.kodVat = 92;
        Store(invoice);
        TVoucher payment;
        payment.btip = 8;
        payment.number = "PK001";
        payment.reversedType = 2;
        payment.reversedNumber = "BE001";
        payment.vat = 0;
        payment.baseDebit = "454";
        payment.baseCredit = "381";
        if (c.paidThisYear != 0) {
            // The amount paid is the header's value; the payment's single row keeps the default
            // 1000 in every case.
            payment.value = c.paidThisYear;
            Store(payment);  // of the invoice's day, which it refers to
        }
        if (c.paidNextYear != 0) {
            payment.value = c.paidNextYear;
            payment.year = 8;
            payment.month = 1;
            // Store gives the reversed voucher's date the payment's own day, so this day has to be
            // the one under which the invoice was carried over.
            payment.day = 1;  // refers to the invoice carried into the new year on 1 January
            Store(payment, &next);
        }
        params_.next = &next;
        params_.analytics = true;
        params_.accumulateFrom = 39083;   // 2007.01.01
        params_.accumulateUntil = 39813;  // 2009.01.01
        const TVatRunResult result = Run();
        int unpaidRows = 0;
        // The run also lists the invoice's ordinary amounts, so only rows of this name are
        // counted. An unpaid invoice gives two, for its base and its VAT.
        for (const TListedAmount& row : result.rows)
            unpaidRows += row.row == QStringLiteral("Halmozott teljesítettlen szállítók");
        EXPECT_EQ(unpaidRows, c.listed ? 2 : 0) << c.name;
    }
}
