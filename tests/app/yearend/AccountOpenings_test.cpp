// The current-account opening of 25 over a company of 24: open invoices
// under their own numbers, the partner-level vouchers, advances, customer
// orders with their reservations, bank and cash balances.
#include "app/yearend/rules/AccountOpenings.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/ALTTET.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/EXTEND.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/yearend/YearEndFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <optional>

namespace yearendtest {
namespace {

using namespace yearend;
using vouchers::THeader;
using vouchers::TRow;

// The texts are passed to the opening, and its messages are built from them. The eight # signs in
// the fifth stand for the eight-character voucher number: for SZ2 the message holds SZ2 and five
// spaces of padding.
const QStringList kTexts{QStringLiteral("Vevő"), QStringLiteral("Szállító"), QStringLiteral("Vevő előleg"),
                         QStringLiteral("Szállító előleg"), QStringLiteral("Több deviza: ######## bizonylat"),
                         QStringLiteral("Partner")};

// One row of a test voucher: the debit and credit accounts and the amount. The article matters
// only to the advance and order tests, so the other tests leave it out.
struct TLine {
    const char* debit;
    const char* credit;
    double amount;
    const char* article = "";
};

// The tests write vouchers into the year 24 tables, current_, run one opening process and look at
// what arrived in the year 25 tables, next_. The helpers write the records directly, so a voucher
// can have any state a test needs.
class AccountOpeningsTest : public YearEndTest {
protected:
    void SetUp() override
    {
        YearEndTest::SetUp();
        // The settings tell the openings which account plays which part: 311 for customers, 454
        // for suppliers, 453 and 353 for their advances, 366 for partner balances. The order of
        // the bank accounts counts too: the first opens as BNK00001 and the second as BNK00002.
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                                ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=311\r\n"
                                                        "[Szállító folyószámla]\r\n1=454\r\n"
                                                        "[Vevő előleg folyószámla]\r\n1=453\r\n"
                                                        "[Szállító előleg folyószámla]\r\n1=353\r\n"
                                                        "[Partner szerint analitikus számla]\r\n1=366\r\n"
                                                        "[Bank]\r\n1=3841 (B) [Bank]\r\n2=3842 (C) [Másik]\r\n"
                                                        "[Pénztár]\r\n1=381 (P) [Pénztár]\r\n")));
        // The voucher save of the "partn" vouchers reads the sales settings.
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ERT.INI"), QByteArray());
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("DEVIZA.DAT"), "EUR\r\n");
        // Renumbering is off unless a test turns it on, so vouchers keep their numbers even where
        // a new prefix is given.
        Sysr().bizfill = false;
        Sysr().rendszjel = "A";
        // The accounts are added to both years, since the vouchers of the old year and their
        // openings in the new one both refer to them.
        for (TTopMan* man : {&current_, &next_})
            for (const char* code : {"311", "366", "381", "3841", "3842", "353", "384", "453", "454", "466", "491",
                                     "511", "911"})
                AddAccount(*man, code);
    }

    // A voucher of the current year on 30 June with its rows.
    THeader Voucher(uint8_t type, const char* number, const char* partner, const std::vector<TLine>& lines,
                    const THeader* refersTo = nullptr, uint8_t stat = 1)
    {
        // Returns the header as stored, so that a later voucher can refer to it and Currency can
        // add rows to it. The type, number and date at its start are the twelve-byte key that the
        // rows copy.
        THeader header = Zero<THeader>();
        header.btip = type;
        Text(header.bszam, 8, number);
        // The key date has three bytes, with the year counted within its century. The dates of
        // four bytes, kdatum and hdatum, start with the century: 20, 24, 6, 30.
        header.bdatum[0] = 24, header.bdatum[1] = 6, header.bdatum[2] = 30;
        header.kdatum[0] = 20, header.kdatum[1] = 24, header.kdatum[2] = 6, header.kdatum[3] = 30;
        Text(header.ugyf, 6, partner);
        Text(header.hszam, 8, "");
        // Ties this voucher to another one, as a payment to its invoice. The reference holds type,
        // number and date; the century 20 is added in front because the other voucher's key date
        // lacks it.
        if (refersTo != nullptr) {
            header.htip = refersTo->btip;
            std::memcpy(header.hszam, refersTo->bszam, 8);
            header.hdatum[0] = 20;
            std::memcpy(header.hdatum + 1, refersTo->bdatum, 3);
        }
        header.stat = stat;
        // The number of items and the total are taken from the lines, so header and rows agree in
        // every test voucher.
        header.tetdb = uint8_t(lines.size());
        for (const TLine& line : lines)
            header.ertek += line.amount;
        InsertRecord(current_.Bizfej(), header);
        int n = 0;
        for (const TLine& line : lines) {
            TRow row = Zero<TRow>();
            std::memcpy(&row, &header, 12);
            // Line numbers start at 1. Currency and the openings find a row by the voucher key and
            // this number.
            row.sor = uint8_t(++n);
            Text(row.fk1, 8, line.debit);
            Text(row.fk2, 8, line.credit);
            Text(row.fk3, 8, "");
            Text(row.fk4, 8, "");
            Text(row.ckod, 8, line.article);
            std::memcpy(row.ugyf, header.ugyf, 6);
            std::memcpy(row.kdatum, header.kdatum, 4);
            row.ertek = line.amount;
            row.stat = stat;
            InsertRecord(current_.Biztet(), row);
        }
        return header;
    }
    // Gives one row of a voucher its amount in a foreign currency. The line number has to be that
    // of an existing row, counted from 1, because the record is tied to its row by the twelve key
    // bytes and the line.
    void Currency(const THeader& header, int line, const char* code, double amount)
    {
        schema::BIZDEV_Record row = Zero<schema::BIZDEV_Record>();
        std::memcpy(&row, &header, 12);
        row.sor = uint8_t(line);
        row.devertek = amount;
        Text(row.dev, 3, code);
        InsertRecord(current_.Bizdev(), row);
    }
    QStringList Run(TOpeningProcess process, const TOpeningSettings& settings = {})
    {
        // Each run gets a new object, so a repeated run can know about the first one only from the
        // tables, just as a user's second start would.
        TAccountOpening opening(current_, next_, settings, kTexts);
        opening.Run(process);
        return opening.Messages();
    }
    std::optional<TVoucher> Opened(uint8_t type, const char* number)
    {
        // Vouchers can return more than the exact number: asked for "partn", it gives partn001 and
        // partn002. Type and full number are therefore compared again, and a voucher that isn't
        // there gives an empty result.
        for (const TVoucher& voucher : Vouchers(next_, number))
            if (voucher.header.btip == type && Code(voucher.header.bszam, 8) == QLatin1String(number))
                return voucher;
        return std::nullopt;
    }
    std::optional<schema::BIZDEV_Record> CurrencyOf(const TVoucher& voucher)
    {
        schema::BIZDEV_Record row{};
        uint8_t key[engine::kMaxKeyLength] = {};
        // The key is the start of the first item: twelve bytes of voucher key and one of line
        // number. Only the first row's currency is looked up, and at() throws if the voucher has
        // no rows.
        std::memcpy(key, &voucher.items.at(0), 13);
        if (!next_.Bizdev()->btrv(engine::op::kGetEqual, &row, 0, key))
            return std::nullopt;
        return row;
    }
};

TEST_F(AccountOpeningsTest, OpenCustomerInvoicesOpenWithWhatIsLeftUnderTheirOwnNumbers)
{
    // What is left decides. SZ1 opens with 100000 less 50000, which is 50000. SZ2 is cancelled by
    // ST1 down to zero. SZ3 has 0.05 left, which counts as settled.
    const THeader halfPaid = Voucher(1, "SZ1", "P1", {{"311", "911", 100000}});
    Voucher(3, "JV1", "P1", {{"384", "311", 50000}}, &halfPaid);
    const THeader stornoed = Voucher(1, "SZ2", "P1", {{"311", "911", 40000}});
    Voucher(9, "ST1", "P1", {{"311", "911", -40000}}, &stornoed);
    const THeader nearlyPaid = Voucher(1, "SZ3", "P1", {{"311", "911", 10000}});
    Voucher(3, "JV3", "P1", {{"384", "311", 9999.95}}, &nearlyPaid);
    // P2's account stands at nothing: a payment not tied to the invoice.
    Voucher(1, "SZ4", "P2", {{"311", "911", 30000}});
    // SZ4 itself has no payment tied to it, but P2's account stands at 30000 less 29999.95. With
    // only 0.05 on the account the invoice is not opened.
    Voucher(3, "JV4", "P2", {{"384", "311", 29999.95}});
    // The last argument sets stat to 0, and such a voucher is not opened although nothing of it is
    // paid.
    Voucher(1, "SZ5", "P1", {{"311", "911", 7000}}, nullptr, 0);

    EXPECT_TRUE(Run(TOpeningProcess::CustomerInvoices).isEmpty());

    const auto opened = Opened(1, "SZ1");
    ASSERT_TRUE(opened.has_value());
    const THeader& header = opened->header;
    EXPECT_EQ(header.stat, 2);
    EXPECT_EQ(header.etip, 250);
    EXPECT_DOUBLE_EQ(header.ertek, 50000);
    EXPECT_EQ(header.tetdb, 1);
    EXPECT_EQ(header.htip, 1);
    EXPECT_EQ(Code(header.hszam, 8), QStringLiteral("SZ1"));
    // The reference keeps the date of the old invoice, 30 June 24 with its century, while the
    // opening itself is dated 1 January 25. Type and number stay the same, so the date alone sets
    // the two keys apart.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(header.hdatum), 4), QByteArray("\x14\x18\x06\x1e", 4));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(header.bdatum), 3), QByteArray("\x19\x01\x01", 3));
    ASSERT_EQ(opened->items.size(), 1u);
    const TRow& item = opened->items[0];
    EXPECT_EQ(Code(item.fk1, 8), QStringLiteral("311"));
    // The customer account stays on the side where the debt stood, debit, and 491 takes the other
    // side.
    EXPECT_EQ(Code(item.fk2, 8), QStringLiteral("491"));
    EXPECT_DOUBLE_EQ(item.ertek, 50000);
    EXPECT_EQ(item.kod, 99);
    EXPECT_EQ(Code(item.ugyf, 6), QStringLiteral("P1"));
    EXPECT_EQ(item.stat, 1);
    for (const char* settled : {"SZ2", "SZ3", "SZ4", "SZ5"})
        EXPECT_FALSE(Opened(1, settled).has_value()) << settled;

    // A second run opens nothing again and names the invoice it met.
    const TStoreCopy before = CopyOfYears();
    const QStringList again = Run(TOpeningProcess::CustomerInvoices);
    ASSERT_EQ(again.size(), 1);
    EXPECT_TRUE(again[0].contains(QStringLiteral("SZ1"))) << again[0].toStdString();
    EXPECT_TRUE(again[0].endsWith(QStringLiteral("nyitó bizonylat már létezik")));
    // The comparison covers the tables of both years, so the refused run must not have written
    // anything, not even for a moment that left a trace.
    EXPECT_EQ(ChangedFiles(before, CopyOfYears()), QString());
}

TEST_F(AccountOpeningsTest, SupplierInvoicesOpenOnTheCreditSideAgainstNyito)
{
    // The invoice's 80000 less the payment of 30000 leaves 50000. The supplier account 454 remains
    // on the credit side, so 491 goes to the debit side, the reverse of a customer invoice.
    const THeader invoice = Voucher(2, "BE1", "S1", {{"511", "454", 80000}});
    Voucher(4, "PT1", "S1", {{"454", "384", 30000}}, &invoice);
    EXPECT_TRUE(Run(TOpeningProcess::SupplierInvoices).isEmpty());
    const auto opened = Opened(2, "BE1");
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(Code(opened->items[0].fk1, 8), QStringLiteral("491"));
    EXPECT_EQ(Code(opened->items[0].fk2, 8), QStringLiteral("454"));
    EXPECT_DOUBLE_EQ(opened->items[0].ertek, 50000);
}

TEST_F(AccountOpeningsTest, BothConversionsReachTheOpeningAndABadPartnerRowIsNamed)
{
    const QString partners = installation_.RootDir() + QStringLiteral("partner.xlsx");
    {
        // The first row holds headings. From the second row on, the old code is in column 1 and
        // the new one in column 3.
        TF1Book6 book;
        book.SetText(1, 1, QStringLiteral("Régi"));
        book.SetText(1, 3, QStringLiteral("Új"));
        book.SetText(2, 1, QStringLiteral("P1"));
        book.SetText(2, 3, QStringLiteral("U1"));
        book.Write(partners, SheetFileXlsx);
    }
    Voucher(1, "SZ1", "P1", {{"311", "911", 1000}});
    TOpeningSettings settings;
    settings.partners = LoadPartnerConversion(partners);
    // Only 311 is converted; the invoice must then open on 3111 and for partner U1, in the header
    // as well as in the item.
    settings.accounts[Account("311")] = Account("3111");
    EXPECT_TRUE(Run(TOpeningProcess::CustomerInvoices, settings).isEmpty());
    const auto opened = Opened(1, "SZ1");
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(Code(opened->header.ugyf, 6), QStringLiteral("U1"));
    EXPECT_EQ(Code(opened->items[0].ugyf, 6), QStringLiteral("U1"));
    EXPECT_EQ(Code(opened->items[0].fk1, 8), QStringLiteral("3111"));

    const QString bad = installation_.RootDir() + QStringLiteral("rossz.xlsx");
    {
        TF1Book6 book;
        // Row 2 has an old code but nothing in column 3. The error must name this row, so the
        // faulty line of a long sheet can be found.
        book.SetText(2, 1, QStringLiteral("P1"));
        book.SetText(3, 1, QStringLiteral("P1234567"));
        book.SetText(3, 3, QStringLiteral("U2"));
        book.Write(bad, SheetFileXlsx);
    }
    try {
        LoadPartnerConversion(bad);
        FAIL() << "a row without a new code was taken";
    } catch (const EBorvikaException& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("2. sor"))) << error.Message().toStdString();
    }
}

TEST_F(AccountOpeningsTest, ThePrefixSelectsAndRenumbersOnlyWithBizfill)
{
    // The prefix SZ takes the first invoice and leaves out the second. The new prefix has no
    // effect here because the fixture turned bizfill off, so the opening is still called SZ1.
    Voucher(1, "SZ1", "P1", {{"311", "911", 1000}});
    Voucher(1, "BE1", "P1", {{"311", "911", 2000}});
    TOpeningSettings settings;
    settings.prefix = "SZ";
    settings.newPrefix = "SY";
    EXPECT_TRUE(Run(TOpeningProcess::CustomerInvoices, settings).isEmpty());
    EXPECT_TRUE(Opened(1, "SZ1").has_value());
    EXPECT_FALSE(Opened(1, "BE1").has_value());

    // A number changes only when bizfill is on and an old prefix is given. The prefix is exchanged
    // in place and the rest stays, padding included: SZ000001 becomes SY000001, and SZ01 with its
    // four spaces becomes SY01 with four spaces.
    const struct {
        bool bizfill;
        const char* prefix;
        const char* number;
        const char* renumbered;
    } cases[] = {{true, "SZ", "SZ000001", "SY000001"}, {false, "SZ", "SZ000001", "SZ000001"},
                 {true, "", "SZ000001", "SZ000001"}, {true, "SZ", "SZ01    ", "SY01    "}};
    for (const auto& c : cases) {
        Sysr().bizfill = c.bizfill;
        TOpeningSettings renumbering;
        renumbering.prefix = c.prefix;
        renumbering.newPrefix = "SY";
        // The number is passed as a bare pointer without a length, so the test pads it to the full
        // eight characters of a number field.
        EXPECT_EQ(RenumberedVoucher(renumbering, QByteArray(c.number).leftJustified(8, ' ').constData()),
                  QByteArray(c.renumbered).leftJustified(8, ' '))
            << c.number << ' ' << c.bizfill << ' ' << c.prefix;
    }
}

TEST_F(AccountOpeningsTest, AForeignInvoiceHalfPaidCarriesHalfItsCurrencyAndMixedOnesNone)
{
    // Half of the 400000 is paid, and with it 500 of the 1000 EUR, so the opening carries 200000
    // together with 500 EUR.
    const THeader invoice = Voucher(1, "SZ1", "P1", {{"311", "911", 400000}});
    Currency(invoice, 1, "EUR", 1000);
    const THeader payment = Voucher(3, "JV1", "P1", {{"384", "311", 200000}}, &invoice);
    Currency(payment, 1, "EUR", 500);
    // The two rows are in different currencies, which a single opening item can't carry. The
    // invoice still opens with its 3000, but without a currency row, and a message names it.
    const THeader mixed = Voucher(1, "SZ2", "P1", {{"311", "911", 1000}, {"311", "911", 2000}});
    Currency(mixed, 1, "EUR", 3);
    Currency(mixed, 2, "USD", 6);

    const QStringList messages = Run(TOpeningProcess::CustomerInvoices);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Több deviza: SZ2      bizonylat")});
    const auto opened = Opened(1, "SZ1");
    ASSERT_TRUE(opened.has_value());
    const auto currency = CurrencyOf(*opened);
    ASSERT_TRUE(currency.has_value());
    EXPECT_EQ(Code(currency->dev, 3), QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(currency->devertek, 500);
    const auto inForints = Opened(1, "SZ2");
    ASSERT_TRUE(inForints.has_value());
    EXPECT_DOUBLE_EQ(inForints->header.ertek, 3000);
    EXPECT_FALSE(CurrencyOf(*inForints).has_value());
}

TEST_F(AccountOpeningsTest, AFailedOpeningLeavesNothingOfItsInvoice)
{
    // With an alternative currency set, an opening also writes mirror records into ALTFEJ and
    // ALTTET. That is where the failure of this test is provoked.
    Sysr().altdev[0] = "EUR";
    Voucher(1, "SZ1", "P1", {{"311", "911", 1000}});
    Voucher(1, "SZ2", "P1", {{"311", "911", 2000}});
    // A mirror row of SZ1's opening left over from elsewhere.
    schema::ALTTET_Record stale = Zero<schema::ALTTET_Record>();
    // Type, number, date and line are those that the mirror row of SZ1's opening will have, so its
    // insert meets a taken key after other records of the opening have been written.
    stale.btip = 1;
    Text(stale.bszam, 8, "SZ1");
    stale.bdatum[0] = 25, stale.bdatum[1] = 1, stale.bdatum[2] = 1;
    stale.sor = 1;
    InsertRecord(next_.Alttet(), stale);

    const QStringList messages = Run(TOpeningProcess::CustomerInvoices);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("SZ1")));
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("(ALTFEJ/ALTTET)")));
    EXPECT_FALSE(Opened(1, "SZ1").has_value());
    // The one remaining item belongs to SZ2. A failed invoice takes its own records back and
    // doesn't stop the invoices that follow.
    EXPECT_EQ(next_.Biztet()->RecordCount(), 1);
    EXPECT_TRUE(Opened(1, "SZ2").has_value());
    EXPECT_EQ(next_.Altfej()->RecordCount(), 1);
}

TEST_F(AccountOpeningsTest, PartnerBalancesBecomeOnePartnVoucherEach)
{
    // The summary article of the opening items, carried into the new year.
    schema::CTORZS_Record summary = Zero<schema::CTORZS_Record>();
    Text(summary.ckod, 8, "TC");
    Text(summary.cnev, 40, "Összesen");
    summary.stat = 1;
    InsertRecord(next_.Ctorzs(), summary);
    schema::MOZGAS_Record movement = Zero<schema::MOZGAS_Record>();
    movement.kod = 99;
    Text(movement.nev, 40, "Nyitás");
    movement.ervenyes = 1;
    InsertRecord(next_.Mozgas(), movement);
    // Only P1 and P2 exist as partners in the new year; P3 and P4 need no record because no
    // voucher opens for them.
    for (const char* code : {"P1", "P2"}) {
        schema::UGYFEL_Record partner = Zero<schema::UGYFEL_Record>();
        Text(partner.kod, 6, code);
        partner.ervenyes = 1;
        InsertRecord(next_.Ugyfel(), partner);
    }
    // The balance on 366 decides. P1 has 15000 less 3000, a debit of 12000. P2 has a credit of
    // 3000. P3's 500 and 500 cancel out, and P4's only voucher has stat 0, so neither gets a
    // voucher.
    Voucher(0, "V1", "P1", {{"366", "911", 15000}});
    Voucher(0, "V2", "P1", {{"511", "366", 3000}});
    Voucher(0, "V3", "P2", {{"511", "366", 3000}});
    Voucher(0, "V4", "P3", {{"366", "911", 500}, {"511", "366", 500}});
    Voucher(0, "V5", "P4", {{"366", "911", 800}}, nullptr, 0);
    const QStringList told = Run(TOpeningProcess::PartnerBalances);
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
    const auto vouchers = Vouchers(next_, "partn");
    ASSERT_EQ(vouchers.size(), 2u);
    const struct {
        const char* number;
        const char* partner;
        const char* debit;
        const char* credit;
        // A debit balance puts 366 on the debit side and 491 on the credit side; a credit balance
        // swaps them, and the amount stays positive. The numbers run without a gap over the
        // vouchers that are really made.
        double amount;
    } expected[] = {{"partn001", "P1", "366", "491", 12000}, {"partn002", "P2", "491", "366", 3000}};
    for (size_t n = 0; n < vouchers.size(); ++n) {
        const TVoucher& voucher = vouchers[n];
        EXPECT_EQ(Code(voucher.header.bszam, 8), QLatin1String(expected[n].number));
        EXPECT_EQ(Code(voucher.header.ugyf, 6), QLatin1String(expected[n].partner));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(voucher.header.bdatum), 3), QByteArray("\x19\x01\x01", 3));
        ASSERT_EQ(voucher.items.size(), 1u);
        EXPECT_EQ(Code(voucher.items[0].fk1, 8), QLatin1String(expected[n].debit));
        EXPECT_EQ(Code(voucher.items[0].fk2, 8), QLatin1String(expected[n].credit));
        EXPECT_DOUBLE_EQ(voucher.items[0].ertek, expected[n].amount);
    }
}

// Adds what the advance openings need on top of the account openings: the article that marks an
// advance, the movement code of its opening, and a balance opening in the new year that the
// advances correct.
class AdvanceOpeningsTest : public AccountOpeningsTest {
protected:
    void SetUp() override
    {
        AccountOpeningsTest::SetUp();
        // Articles are compared in their stored form, so the code is padded to the eight
        // characters of the item's field.
        Ert().AdvanceItems = {QByteArray("ELOLEG  ")};
        Ert().elolegnyit = 77;
        // The balance opening: 466 stands at 50 000 debit.
        next_.Year = 25;
        // Type 0, number nyito001, dated 1 January 25: the balance opening that must already stand
        // in the new year when the advances run.
        schema::BIZFEJ_Record header = Zero<schema::BIZFEJ_Record>();
        Text(header.bszam, 8, "nyito001");
        header.bdatum[0] = 25, header.bdatum[1] = 1, header.bdatum[2] = 1;
        header.stat = 1;
        header.tetdb = 1;
        InsertRecord(next_.Bizfej(), header);
        TRow row = Zero<TRow>();
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        Text(row.fk1, 8, "466");
        Text(row.fk2, 8, "491");
        row.ertek = 50000;
        row.stat = 1;
        InsertRecord(next_.Biztet(), row);
    }
    // The settings behind Ert() are shared by the process, so the advance article and the code are
    // taken out again before the base class finishes.
    void TearDown() override
    {
        Ert().AdvanceItems.clear();
        Ert().elolegnyit = 0;
        AccountOpeningsTest::TearDown();
    }
    // Reads the amount from the table at each call, so it shows what a run has stored. If the
    // voucher or its row were gone, at() would throw and the test would fail.
    double OpeningOf466()
    {
        const auto vouchers = Vouchers(next_, "nyito001");
        return vouchers.at(0).items.at(0).ertek;
    }
};

TEST_F(AdvanceOpeningsTest, OpenAdvancesAndTheNyitoCorrectionOnce)
{
    // JV1 refers to an invoice and is not opened. JV2 has no reference and opens with both rows.
    // JV3 has another article and stays behind.
    const THeader invoice = Voucher(1, "SZ1", "P1", {{"311", "911", 1000}});
    Voucher(3, "JV1", "P1", {{"384", "453", 5000, "ELOLEG"}}, &invoice);
    Voucher(3, "JV2", "P1", {{"384", "453", 100000, "ELOLEG"}, {"466", "467", 20000, "ELOLEG"}});
    Voucher(7, "B0001", "P2", {{"381", "453", 7000, "ELOLEG"}});
    Voucher(3, "JV3", "P1", {{"384", "453", 4000, "MAS"}});
    // On the supplier side the first row keeps its debit account 353, and the second keeps its
    // credit account 454; 491 replaces the other account of each. The debit of 2000 on 466 here
    // must not touch the balance opening of 466.
    Voucher(4, "SE1", "S1", {{"353", "384", 9000, "ELOLEG"}, {"466", "454", 2000, "ELOLEG"}});

    EXPECT_TRUE(Run(TOpeningProcess::Advances).isEmpty());
    // The supplier side the other way round; its counter item counts on its
    // credit account, which no balance opening holds.
    const auto supplier = Opened(4, "SE1");
    ASSERT_TRUE(supplier.has_value());
    ASSERT_EQ(supplier->items.size(), 2u);
    EXPECT_EQ(Code(supplier->items[0].fk1, 8), QStringLiteral("353"));
    EXPECT_EQ(Code(supplier->items[0].fk2, 8), QStringLiteral("491"));
    EXPECT_EQ(Code(supplier->items[1].fk1, 8), QStringLiteral("491"));
    EXPECT_EQ(Code(supplier->items[1].fk2, 8), QStringLiteral("454"));
    EXPECT_FALSE(Opened(3, "JV1").has_value());
    EXPECT_FALSE(Opened(3, "JV3").has_value());
    const auto advance = Opened(3, "JV2");
    ASSERT_TRUE(advance.has_value());
    EXPECT_EQ(advance->header.stat, 2);
    EXPECT_EQ(advance->header.etip, 250);
    ASSERT_EQ(advance->items.size(), 2u);
    EXPECT_EQ(Code(advance->items[0].fk1, 8), QStringLiteral("491"));
    EXPECT_EQ(Code(advance->items[0].fk2, 8), QStringLiteral("453"));
    EXPECT_EQ(advance->items[0].kod, 77);
    EXPECT_EQ(Code(advance->items[1].fk1, 8), QStringLiteral("466"));
    EXPECT_EQ(Code(advance->items[1].fk2, 8), QStringLiteral("491"));
    EXPECT_DOUBLE_EQ(advance->items[1].ertek, 20000);
    // The cash voucher B0001 opens under a changed first letter, as E0001, and keeps its type 7.
    EXPECT_TRUE(Opened(7, "E0001").has_value());
    // The 20000 that JV2's second row now opens on 466 is taken out of the balance opening, 50000
    // less 20000, so the account doesn't carry the amount twice.
    EXPECT_DOUBLE_EQ(OpeningOf466(), 30000);

    // Again: no copy, and "nyito" stays as it was corrected.
    const TStoreCopy before = CopyOfYears();
    // Unlike the invoices, advances that are already open cause no message. Had the correction
    // been repeated, 466 would have fallen to 10000.
    EXPECT_TRUE(Run(TOpeningProcess::Advances).isEmpty());
    EXPECT_EQ(ChangedFiles(before, CopyOfYears()), QString());
    EXPECT_DOUBLE_EQ(OpeningOf466(), 30000);
}

TEST_F(AccountOpeningsTest, OrdersWithReservationsMoveWithTheirNotesAndReservations)
{
    Sysr().bizfill = true;
    THeader order = Zero<THeader>();
    // Stores an order and, on request, its note. The outer variable order keeps the last one
    // written, which the end of the test uses to build a colliding voucher.
    const auto writeOrder = [&](const char* number, uint8_t stat, bool withNote) {
        order = Voucher(10, number, "P1", {{"", "", 0, "CIKK1"}, {"", "", 0, "CIKK2"}}, nullptr, stat);
        order.etip = 7;
        if (withNote) {
            // The note record is an identifier of four bytes, the twelve-byte voucher key, then
            // the text, here 24 times x. The identifier goes in as zero and is copied into the
            // header after the insert, which is how the order finds its note.
            std::vector<uint8_t> note(40, 'x');
            std::memset(note.data(), 0, 16);
            std::memcpy(note.data() + 4, &order, 12);
            TTopFile& extend = *current_.Extend();
            // Notes differ in length, so the length of the record has to be set before the insert.
            extend.DataLen = uint16_t(note.size());
            uint8_t key[engine::kMaxKeyLength] = {};
            ASSERT_TRUE(extend.btrv(engine::op::kInsert, note.data(), 0, key));
            std::memcpy(&order.extazon, note.data(), 4);
        }
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &order, 12);
        // Voucher has already stored the header, without etip and the note's identifier. The
        // update changes the record the table stands on, so the order is read by its key first; it
        // goes into a separate variable to keep the changed header intact.
        THeader stored;
        ASSERT_TRUE(current_.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
        ASSERT_TRUE(current_.Bizfej()->btrv(engine::op::kUpdate, &order, 0, key));
    };
    const auto reserve = [&](const char* number, const char* article) {
        schema::FOGLAL_Record reservation = Zero<schema::FOGLAL_Record>();
        Text(reservation.raktar, 6, "R1");
        Text(reservation.cikk, 8, article);
        Text(reservation.bszam, 8, number);
        reservation.menny = 2;
        InsertRecord(current_.Foglal(), reservation);
    };
    // Only the first order has both stat 1 and reservations, so it alone moves. The second has no
    // reservation, and the third has one but its stat is 4.
    writeOrder("RV000001", 1, true);
    reserve("RV000001", "CIKK1");
    reserve("RV000001", "CIKK2");
    writeOrder("RV000002", 1, false);
    writeOrder("RV000003", 4, false);
    reserve("RV000003", "CIKK1");

    TOpeningSettings settings;
    settings.prefix = "RV";
    settings.newPrefix = "RW";
    EXPECT_TRUE(Run(TOpeningProcess::CustomerOrders, settings).isEmpty());
    const auto carried = Opened(10, "RW000001");
    ASSERT_TRUE(carried.has_value());
    EXPECT_EQ(carried->items.size(), 2u);
    EXPECT_EQ(Code(carried->header.hszam, 8), QStringLiteral("RV000001"));
    // An order keeps its own date, 30 June 24, unlike an invoice, which opens on 1 January.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(carried->header.bdatum), 3), QByteArray("\x18\x06\x1e", 3));
    ASSERT_NE(carried->header.extazon, 0);
    // The buffer is larger than the note. DataLen gives its size before the read and holds the
    // real length, 40, afterwards.
    std::vector<uint8_t> note(2016);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &carried->header.extazon, 4);
    next_.Extend()->DataLen = uint16_t(note.size());
    ASSERT_TRUE(next_.Extend()->btrv(engine::op::kGetEqual, note.data(), 0, key));
    EXPECT_EQ(next_.Extend()->DataLen, 40);
    // The carried note must name the new order, RW000001, in its key bytes; the text behind them
    // is unchanged.
    EXPECT_EQ(std::memcmp(note.data() + 4, &carried->header, 12), 0);
    EXPECT_EQ(note[20], 'x');
    EXPECT_FALSE(Opened(10, "RW000002").has_value());
    EXPECT_FALSE(Opened(10, "RW000003").has_value());
    int renumbered = 0, kept = 0;
    schema::FOGLAL_Record reservation{};
    uint8_t walk[engine::kMaxKeyLength] = {};
    // Walks through all reservations of the old year. The two of RV000001 now carry the new
    // number, and the one of RV000003 is left as it was.
    for (bool on = current_.Foglal()->btrv(engine::op::kGetFirst, &reservation, 1, walk); on;
         on = current_.Foglal()->btrv(engine::op::kGetNext, &reservation, 1, walk))
        (Code(reservation.bszam, 8) == QStringLiteral("RW000001") ? renumbered : kept)++;
    EXPECT_EQ(renumbered, 2);
    EXPECT_EQ(kept, 1);

    // Again: the order is there already; nothing moves.
    const QStringList again = Run(TOpeningProcess::CustomerOrders, settings);
    EXPECT_TRUE(again.isEmpty());

    // An order whose new number is taken: named, and nothing of it moves.
    writeOrder("RV000004", 1, true);
    reserve("RV000004", "CIKK1");
    // The copy has the type and date of RV000004 and the number it would get, so the opening finds
    // its key taken. Without rows it adds nothing to the item count below.
    THeader taken = order;
    Text(taken.bszam, 8, "RW000004");
    taken.tetdb = 0;
    InsertRecord(next_.Bizfej(), taken);
    // Counted after the colliding header is in place, so a difference afterwards can only come
    // from the refused run.
    const int notes = next_.Extend()->RecordCount();
    const int rows = next_.Biztet()->RecordCount();
    const QStringList refused = Run(TOpeningProcess::CustomerOrders, settings);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].contains(QStringLiteral("RV000004")));
    EXPECT_TRUE(refused[0].endsWith(QStringLiteral("nyitó bizonylat már létezik")));
    EXPECT_EQ(next_.Extend()->RecordCount(), notes);
    EXPECT_EQ(next_.Biztet()->RecordCount(), rows);
    // Only the number is filled in and the rest of the key is zero, so the search stops at the
    // first reservation of that number or a later one. The number is compared again for that
    // reason.
    uint8_t old[engine::kMaxKeyLength] = {};
    Text(reinterpret_cast<char*>(old), 8, "RV000004");
    EXPECT_TRUE(current_.Foglal()->btrv(engine::op::kGetGreaterOrEqual, &reservation, 1, old)
                && Code(reservation.bszam, 8) == QStringLiteral("RV000004"));
}

TEST_F(AccountOpeningsTest, BankAndCashOpenWithTheYearsBalanceOncePerDesk)
{
    // 3841 ends at 70000 less 20000 plus 4000, which is 54000. 3842 ends at zero, and the cash
    // account 381 at 900.
    Voucher(0, "V1", "", {{"3841", "911", 70000}});
    Voucher(0, "V2", "", {{"511", "3841", 20000}});
    const THeader foreign = Voucher(0, "V3", "", {{"3841", "911", 4000}});
    Currency(foreign, 1, "EUR", 10);
    Voucher(0, "V4", "", {{"3842", "911", 500}});
    Voucher(0, "V5", "", {{"511", "3842", 500}});
    Voucher(0, "V6", "", {{"381", "911", 900}});

    EXPECT_TRUE(Run(TOpeningProcess::Bank).isEmpty());
    EXPECT_TRUE(Run(TOpeningProcess::Cash).isEmpty());
    // A bank account with a balance of zero still gets its opening voucher, unlike a settled
    // invoice or partner.
    const struct {
        const char* number;
        const char* account;
        double amount;
    } expected[] = {{"BNK00001", "3841", 54000}, {"BNK00002", "3842", 0}, {"PNZ00001", "381", 900}};
    for (const auto& e : expected) {
        const auto opened = Opened(0, e.number);
        ASSERT_TRUE(opened.has_value()) << e.number;
        EXPECT_EQ(opened->header.etip, 250);
        EXPECT_DOUBLE_EQ(opened->header.ertek, e.amount);
        ASSERT_EQ(opened->items.size(), 1u);
        EXPECT_EQ(Code(opened->items[0].fk1, 8), QLatin1String(e.account));
        EXPECT_EQ(Code(opened->items[0].fk2, 8), QStringLiteral("491"));
        EXPECT_DOUBLE_EQ(opened->items[0].ertek, e.amount);
    }
    // Only the 10 EUR of V3 were booked in a currency, so the opening carries 10 EUR beside the
    // full 54000.
    const auto currency = CurrencyOf(*Opened(0, "BNK00001"));
    ASSERT_TRUE(currency.has_value());
    EXPECT_DOUBLE_EQ(currency->devertek, 10);
    EXPECT_EQ(Code(currency->dev, 3), QStringLiteral("EUR"));

    const TStoreCopy before = CopyOfYears();
    const QStringList again = Run(TOpeningProcess::Bank);
    // One message for each of the two bank accounts, in their order in the settings, and nothing
    // written.
    ASSERT_EQ(again.size(), 2);
    EXPECT_TRUE(again[0].contains(QStringLiteral("BNK00001")));
    EXPECT_TRUE(again[0].endsWith(QStringLiteral("nyitó bizonylat már létezik")));
    EXPECT_EQ(ChangedFiles(before, CopyOfYears()), QString());
}

} // namespace
} // namespace yearendtest
