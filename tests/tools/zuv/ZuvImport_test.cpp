// The import run over a sheet into a company: vouchers whole or not at all,
// articles made or changed row by row, the rows' colours and the logs.
#include "tools/zuv/ZuvRun.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/OwnCompany.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/FIELDEF.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "engine/RecordFiles.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"

#include <QStringList>
#include <QThread>

#include <cstring>
#include <functional>
#include <map>
#include <thread>
#include <tuple>

namespace {

using namespace zuv;
using vouchers::SetText;
namespace op = engine::op;

// A valid partner of the kind the vouchers accept; the other partners made in SetUp each fail one
// of the checks.
constexpr const char* kTrader = "P00001";
// The movement code that the sheets below give as "1".
constexpr uint16_t kSale = 1;
constexpr const char* kSerialArticle = "SOROZ1";
constexpr const char* kPlainArticle = "ARU1";

// How long a write of the run waits for a held file.
constexpr int kPatience = 1500;
// Holds the company's year in an open transaction from the go until the
// run says its refused rows are done, or, for a run that cannot say so
// before its next write (a voucher waits for the files as it begins), for
// one wait and a half: the first wait ends refused, the second finds the
// files free, half a wait to spare either side.
int HoldTheYear(bool untilReleased)
{
    // This runs as the other workstation. It returns 1 when it cannot get hold of the files, 2
    // when an awaited signal does not come and 0 when all went as planned;
    // ImportWhileTheYearIsHeld expects the 0.
    TTopMan man;
    if (!BeginTransaction())
        return 1;
    auto job = Zero<schema::MUSZAM_Record>();
    SetText(job.kod, "MASIK");
    job.stat = 1;
    uint8_t key[255] = {};
    // It is this insert, left uncommitted, that keeps the run's writes waiting. "ready-a" is
    // signalled only after it, so whoever sees the signal finds the year held.
    if (!man.Muszam()->btrv(op::kInsert, &job, 0, key))
        return 1;
    otherworkstation::Signal("ready-a");
    if (!otherworkstation::WaitForSignal("go"))
        return 2;
    // 1500 + 750 = 2250 ms from the go. The first voucher's wait ends at about 1500, the second's
    // would end at about 3000, and the files come free between the two.
    if (!untilReleased)
        QThread::msleep(ulong(kPatience + kPatience / 2));
    else if (!otherworkstation::WaitForSignal("release"))
        return 2;
    // Rolls the job number MASIK back, which the voucher test checks by looking for it afterwards.
    AbortTransaction();
    return 0;
}
// The initialiser runs before main, so the names are registered by the time a workstation is
// started under one of them. They must match the names in ImportWhileTheYearIsHeld letter for
// letter.
const bool kHoldsUntilReleased = otherworkstation::Register("zuv-holds-the-year", [] { return HoldTheYear(true); });
const bool kHoldsAWaitAndAHalf =
    otherworkstation::Register("zuv-holds-the-year-a-wait-and-a-half", [] { return HoldTheYear(false); });

// The position of a name in this list is its role number: Fill looks the header text up by role,
// so the order of the list file and the role constants have to agree.
QStringList Columns()
{
    return *LoadColumnNames(QStringLiteral(ZUV_COLUMN_LIST));
}

// Sheet rows: the header row's texts by role, then the rows' cells by role.
struct TSheetRows {
    // Counted from 1, as the book counts; the data starts on the row after it.
    int headerRow = 1;
    std::vector<int> roles;
    // A row may be shorter than the roles. Missing and empty cells are not written to the book.
    std::vector<std::vector<QString>> rows;
};

// Sets up a company with the partners, articles, movement and rate the sheets refer to. A test
// writes its sheet with Fill, runs it with Import and then reads the outcome from the run's
// counters and logs, from the tables and from the cells' colours.
class ZuvImportTest : public vouchertest::VoucherTest {
protected:
    void SetUp() override
    {
        // First, because the installation and the table manager used below belong to the base
        // fixture.
        VoucherTest::SetUp();
        // A calendar business year, as a company's own record gives it.
        savedCompany_ = OwnCompanyRecord();
        OwnCompanyRecord().kezdho = 1;
        OwnCompanyRecord().kezdnap = 1;
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
        // The company record and the system settings outlive a test, and several tests change the
        // settings, so both are kept here for TearDown to put back.
        savedSystem_ = Sysr();
        for (const char* file : {"PARAM.INI", "ERT.INI", "KESZLET.INI"})
            installation_.WriteParameterFile(installation_.CompanyDir(), QString::fromLatin1(file), {});
        // The year "07" is the year of the vouchers' dates, such as 07.03.10.
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("MUSZAM.BDT"), QStringLiteral("CTKIEG.BDT"), QStringLiteral("UTKIEG.BDT"),
                             QStringLiteral("BFKIEG.BDT"), QStringLiteral("DEVIZA.BDT"), QStringLiteral("FIELDEF.BDT"),
                             QStringLiteral("CINDEX.BDT"), QStringLiteral("BINDEX.BDT")});
        // USD is listed as a currency but gets no rate below, which is what makes case D9 fail
        // with "Nincs árfolyam (USD)".
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("DEVIZA.DAT"), "EUR\r\nUSD\r\n");
        auto plainArticle = Zero<schema::CTORZS_Record>();
        SetText(plainArticle.ckod, kPlainArticle);
        plainArticle.stat = 1;
        InsertRecord(man_.Ctorzs(), plainArticle);
        auto serialArticle = Zero<schema::CTORZS_Record>();
        SetText(serialArticle.ckod, kSerialArticle);
        SetText(serialArticle.mee, "db");
        serialArticle.stat = 1;
        // The mark that sets this article apart from the plain one; the test with the kSerials
        // column uses it.
        serialArticle.charge = 1;
        InsertRecord(man_.Ctorzs(), serialArticle);
        // Only the first partner passes as a voucher's partner. P00002 is not valid, P00003 has no
        // kind set, and RAKT02 is valid but of the wrong kind when named as a warehouse.
        AddPartner(kTrader, "Kereskedő Kft.", 0x10, 1);
        AddPartner("P00002", "Alvó Bt.", 0x10, 0);
        AddPartner("P00003", "Nem kereskedő", 0x00, 1);
        AddPartner("RAKT02", "Külső raktár", 0x10, 1);
        // Account 3 exists but may not be posted to: case D7 expects it refused as "Gyüjtő
        // számla", while the unknown 999 of D8 gives "Számla".
        AddCollectorAccount("3");
        auto sale = Zero<schema::MOZGAS_Record>();
        sale.kod = kSale;
        SetText(sale.fk1, vouchertest::kDebit);
        SetText(sale.fk2, vouchertest::kCredit);
        sale.ervenyes = 1;
        InsertRecord(man_.Mozgas(), sale);
        auto rate = Zero<schema::DEVIZA_Record>();
        SetText(rate.bank, "");
        SetText(rate.iso, "EUR");
        SetText(rate.szam, "978");
        // The first of January of year 7, so the rate is already there for vouchers posted in
        // March.
        const uint8_t date[4] = {20, 7, 1, 1};
        std::memcpy(rate.datum, date, 4);
        // Buying and selling rates are equal, so the expected amounts do not depend on which of
        // them the run takes.
        rate.vetel = 390;
        rate.eladas = 390;
        InsertRecord(man_.Deviza(), rate);
    }

    void TearDown() override
    {
        // Undone before the base fixture takes its own things down.
        OwnCompanyRecord() = savedCompany_;
        Sysr() = savedSystem_;
        VoucherTest::TearDown();
    }

    // kinds goes into kapcs, where the tests use 0x10 for an accepted partner and 0 for a refused
    // one; valid goes into ervenyes.
    void AddPartner(const char* code, const char* name, uint8_t kinds, uint8_t valid)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        SetText(partner.nev, name);
        partner.kapcs = kinds;
        partner.ervenyes = valid;
        InsertRecord(man_.Ugyfel(), partner);
    }

    void AddCollectorAccount(const char* code)
    {
        auto account = Zero<schema::SZAMLA_Record>();
        SetText(account.kod, code);
        account.tipus = 0;
        InsertRecord(man_.Szamla(), account);
    }

    // Takes the sheet by value because it may widen the rows. The header gets the column names of
    // the roles, and the cells follow below it.
    void Fill(TSheetRows sheet)
    {
        const QStringList columns = Columns();
        // Applies only when the article is the last role. A sheet whose last column is something
        // else keeps its empty article cells, and some tests need that.
        if (sheet.roles.back() == kArticle)
            for (auto& row : sheet.rows) {
                // Widened first, so that back() is the article cell and not the last cell given. A
                // row of four cells under the seven plain roles becomes seven cells long and ends
                // in ARU1; a "#" row gets no article.
                row.resize(sheet.roles.size());
                if (row.back().isEmpty() && row.front() != u"#")
                    row.back() = QString::fromLatin1(kPlainArticle);
            }
        for (size_t c = 0; c < sheet.roles.size(); ++c) {
            book_.SetText(sheet.headerRow, int(c) + 1, columns.at(sheet.roles[c]));
            // Indexes count from 0 and the book from 1: with the header in row 3, the first data
            // row (r = 0) goes to row 4.
            for (size_t r = 0; r < sheet.rows.size(); ++r)
                if (c < sheet.rows[r].size() && !sheet.rows[r][c].isEmpty())
                    book_.SetText(sheet.headerRow + 1 + int(r), int(c) + 1, sheet.rows[r][c]);
        }
    }

    // A run over the sheet as the program makes it; beforeRows just before
    // its first row.
    std::unique_ptr<TZuvRun> Import(TZuvTarget target, bool codeFromName = false,
                                    const std::function<void()>& beforeRows = {},
                                    const std::function<void(const TZuvRun&)>& onProgress = {})
    {
        // Held by pointer, so the test can still read counters and logs after EndRun.
        auto run = std::make_unique<TZuvRun>(book_, columns_);
        run->Target = target;
        run->CodeFromName = codeFromName;
        // The callback holds onProgress by reference, so it can serve only while this call lasts.
        // It is set only when asked for, and passes the run itself so that the caller can look at
        // its counters.
        if (onProgress)
            run->OnProgress = [&onProgress, shown = run.get()](const QString&, int) { onProgress(*shown); };
        // The run is begun before beforeRows, so what that function sets off meets the first row
        // and not the preparations.
        run->BeginRun(man_);
        if (beforeRows)
            beforeRows();
        // Every target but vouchers goes through the article import here.
        if (target == TZuvTarget::Vouchers)
            run->ImportVouchers();
        else
            run->ImportArticles();
        // Not reached when the import throws. A test that expects an exception therefore drives
        // its own TZuvRun and does not call Import.
        run->EndRun();
        return run;
    }

    // The run while another workstation holds the company's year in an
    // open transaction: the run's writes wait in vain until refusedFailures
    // of its rows have failed (the first voucher, for vouchers); then the
    // other workstation lets the year go and the next ones find the files
    // free.
    std::unique_ptr<TZuvRun> ImportWhileTheYearIsHeld(TZuvTarget target, int refusedFailures)
    {
        // The fixture lets go of its own tables before the other workstation opens its
        // transaction.
        man_.CloseAll();
        // Shortens the wait for a held file to the length the holder reckons with; its wait and a
        // half is right only while both use kPatience.
        engine::SetBusyTimeout(kPatience);
        // Stays -1 unless the other workstation returns its own code, so the check for 0 at the
        // end also notices a run that did not come about.
        int other = -1;
        // Run comes back only when the other workstation is done, so it needs a thread of its own
        // while this one imports. The result is read after the join.
        std::thread holder([&] {
            other = otherworkstation::Run(target == TZuvTarget::Vouchers ? "zuv-holds-the-year-a-wait-and-a-half"
                                                                         : "zuv-holds-the-year");
        });
        std::unique_ptr<TZuvRun> run;
        bool released = false;
        // Called on each progress report, but signals once. With two failures asked for, it lets
        // the year go after the second refused row, and the next write then has up to kPatience
        // for the rollback to finish.
        const auto release = [&](const TZuvRun& shown) {
            if (!released && shown.FailedCount >= refusedFailures) {
                released = true;
                otherworkstation::Signal("release");
            }
        };
        // When the other workstation does not report in time there is no import and the result
        // stays null, which the callers check. "go" is still sent, so that the holder is not left
        // waiting for it.
        if (otherworkstation::WaitForSignal("ready-a"))
            run = Import(target, false, [] { otherworkstation::Signal("go"); }, release);
        else
            otherworkstation::Signal("go");
        // If too few rows failed, nothing has been released yet. Without this signal the holder
        // would go on waiting, and the join below with it.
        if (!released)
            otherworkstation::Signal("release");
        holder.join();
        // Gives the following tests the longer wait again.
        engine::SetBusyTimeout(3000);
        EXPECT_EQ(other, 0) << "the other workstation held the year and let it go";
        return run;
    }

    int CountOf(TTopFile* file)
    {
        // One buffer serves tables whose records differ in length, so it must be able to hold the
        // longest of them.
        uint8_t data[4096] = {};
        uint8_t key[255] = {};
        int count = 0;
        // Walks the file along key 0 from the first record until a read brings no more, so an
        // empty table counts 0.
        for (bool on = file->btrv(op::kGetFirst, data, 0, key); on; on = file->btrv(op::kGetNext, data, 0, key))
            ++count;
        return count;
    }

    std::optional<schema::BIZFEJ_Record> Voucher(uint8_t type, const char* number, const uint8_t (&date)[3])
    {
        schema::BIZFEJ_Record header{};
        uint8_t key[255] = {};
        // The key is 12 bytes: the type, the number filled up with blanks to eight, then year,
        // month and day. Voucher(1, "A1", kMarch10) looks for 1, "A1" with six blanks, 7, 3, 10.
        key[0] = type;
        const QByteArray padded = QByteArray(number).leftJustified(8, ' ');
        std::memcpy(key + 1, padded.constData(), 8);
        std::memcpy(key + 9, date, 3);
        if (!man_.Bizfej()->btrv(op::kGetEqual, &header, 0, key))
            return std::nullopt;
        return header;
    }

    // The items of one voucher in key order. Header and item records begin with the same 12 bytes,
    // which name the voucher, and both the key and the comparison rest on that.
    std::vector<schema::BIZTET_Record> Rows(const schema::BIZFEJ_Record& header)
    {
        std::vector<schema::BIZTET_Record> rows;
        schema::BIZTET_Record row{};
        uint8_t key[255] = {};
        std::memcpy(key, &header, 12);
        // What follows the 12 bytes in the key is zero, so the first read lands on the voucher's
        // first item. The loop stops at the first row of another voucher; a voucher without items
        // gives an empty list.
        for (bool on = man_.Biztet()->btrv(op::kGetGreaterOrEqual, &row, 0, key);
             on && std::memcmp(&row, &header, 12) == 0; on = man_.Biztet()->btrv(op::kGetNext, &row, 0, key))
            rows.push_back(row);
        return rows;
    }

    // The code is filled up to the eight characters of the key. Callers that use the result with
    // -> at once rely on the article being there.
    std::optional<schema::CTORZS_Record> Article(const char* code)
    {
        schema::CTORZS_Record article{};
        const QByteArray padded = QByteArray(code).leftJustified(8, ' ');
        if (!vouchers::ops::ReadEqual(man_.Ctorzs(), 0, padded.constData(), 8, article))
            return std::nullopt;
        return article;
    }

    // Gives the fill colour of a cell, or -1 when it has no pattern. It moves the book's active
    // cell on the way, since the pattern is read from there.
    int Colour(int row, int col)
    {
        book_.SetActiveCell(row, col);
        int pattern = 0, fore = 0, back = 0;
        book_.GetPattern(pattern, fore, back);
        return pattern == 0 ? -1 : fore;
    }

    // A copy for each test, so a test may append its own lines before it calls Import.
    QStringList columns_ = Columns();
    TF1Book6 book_;
    TOwnCompanyRecord savedCompany_{};
    TSysr savedSystem_;
};

// The last cell of a plain row is the article; a row leaving it empty gets
// the plain article.
const std::vector<int> kPlainRoles = {kVoucherId, kPartnerCode, kMovementCode, kHomeAmount, kQuantity, kVatRows,
                                      kArticle};
// Year, month and day, as they stand in the voucher key; the same day as the "07.03.10" in the
// identifiers.
constexpr uint8_t kMarch10[3] = {7, 3, 10};

class ZuvVouchers : public ZuvImportTest {};

TEST_F(ZuvVouchers, AMissingHeaderStopsTheRunNamingTheColumn)
{
    // The sheet has a partner column only, so the search for a header row finds no voucher column
    // and names it in the message.
    Fill({1, {kPartnerCode}, {{QString::fromLatin1(kTrader)}}});
    TZuvRun run(book_, columns_);
    run.BeginRun(man_);
    try {
        run.ImportVouchers();
        FAIL() << "no header, no run";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("A beolvasott táblázat nem tartalmaz megfelelő fejlécet. "
                                                  "(Hiányzik a(z) \"Bizonylat\" oszlop)"));
    }
    EXPECT_EQ(CountOf(man_.Bizfej()), 0);
}

// The rows above the header and the header itself are no vouchers; a "#"
// inside a voucher is passed over and one number on two dates is two
// vouchers.
TEST_F(ZuvVouchers, RowsAreReadBelowTheHeaderAndARunOfOneIdentifierIsOneVoucher)
{
    // Looks just like a voucher, but stands in row 1 while the header is in row 3.
    book_.SetText(1, 1, QStringLiteral("1-ELOTTE-07.03.10"));
    Fill({3,
          kPlainRoles,
          {{QStringLiteral("1-A1-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("100"),
            QStringLiteral("1"), QStringLiteral("0")},
           {QStringLiteral("#"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("999")},
           {QStringLiteral("1-A1-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("'50"),
            QStringLiteral("2")},
           {QStringLiteral("1-A1-07.03.11"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("30"),
            QStringLiteral("1"), QStringLiteral("0")}}});
    // Rows 4 and 6 make the voucher A1 of the 10th, row 5 is the "#" row between them, and row 7
    // is A1 of the 11th: two new vouchers from four rows.
    const auto run = Import(TZuvTarget::Vouchers);
    EXPECT_EQ(run->NewCount, 2) << qPrintable(run->EventLog.join(u'\n'));
    EXPECT_EQ(run->FailedCount, 0) << qPrintable(run->ErrorLog.join(u'\n'));
    EXPECT_FALSE(Voucher(1, "ELOTTE", kMarch10));
    const auto first = Voucher(1, "A1", kMarch10);
    ASSERT_TRUE(first);
    const auto rows = Rows(*first);
    ASSERT_EQ(rows.size(), 2u) << "the '#' row is no item, and no VAT rows were asked for";
    EXPECT_DOUBLE_EQ(rows[0].ertek, 100);
    EXPECT_DOUBLE_EQ(rows[1].ertek, 50) << "the apostrophe is dropped";
    const uint8_t march11[3] = {7, 3, 11};
    EXPECT_TRUE(Voucher(1, "A1", march11));
}

TEST_F(ZuvVouchers, AHeaderWithBlanksAroundItNeverYields)
{
    Fill({1, kPlainRoles, {{QStringLiteral("1-B1-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"),
                            QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("0")}}});
    // Written after Fill, which has put the exact name there. With the blanks the cell is no
    // longer taken for the partner column, so the trader's code below it goes unread.
    book_.SetText(1, 2, QStringLiteral(" Partnerkód "));
    const auto run = Import(TZuvTarget::Vouchers);
    // No partner code, no tax number, no name: no nameless partner is made.
    EXPECT_EQ(run->FailedCount, 1);
    EXPECT_TRUE(run->ErrorLog.join(u'\n').contains(QStringLiteral("Hiba oka: Partner"))) << qPrintable(run->ErrorLog.join(u'\n'));
    // Four partners come from this fixture's SetUp and the other three from the base; an eighth
    // would be one made by the failed row.
    EXPECT_EQ(CountOf(man_.Ugyfel()), 7);
}

// A voucher fails whole: the partner, article and job number made for it
// go with it, and the next voucher is read on.
TEST_F(ZuvVouchers, AFailingThirdRowTakesTheWholeVoucherWithWhatWasMadeForIt)
{
    Sysr().prekod = 2;
    // The VAT column is last, so Fill leaves the article cells alone. The empty one in the first
    // row is what makes the run create an article from the name "ujcikk".
    const std::vector<int> roles = {kVoucherId, kPartnerName, kCity, kNewPartnerCode, kMovementCode, kHomeAmount,
                                    kArticleName, kNewJobCode, kNewJobName, kArticle, kVatRows};
    const QString id = QStringLiteral("1-C1-07.03.10");
    const QString plain = QString::fromLatin1(kPlainArticle);
    // Rows 2 to 4 are voucher C1, and its new partner, article and job number all come from row 2.
    // The amount "tíz" fails only in row 4, when those have already been made. Row 5 is the sound
    // voucher C2.
    Fill({1,
          roles,
          {{id, QStringLiteral("Új Partner Kft."), QStringLiteral("Pécs"), QStringLiteral("UJ0001"), QStringLiteral("1"),
            QStringLiteral("10"), QStringLiteral("ujcikk"), QStringLiteral("MSZ1"), QStringLiteral("Munka"), QString(),
            QStringLiteral("0")},
           {id, {}, {}, {}, QStringLiteral("1"), QStringLiteral("20"), {}, {}, {}, plain},
           {id, {}, {}, {}, QStringLiteral("1"), QStringLiteral("tíz"), {}, {}, {}, plain},
           {QStringLiteral("1-C2-07.03.10"), QStringLiteral("Más Kft."), QStringLiteral("Eger"), QStringLiteral("UJ0002"),
            QStringLiteral("1"), QStringLiteral("5"), {}, {}, {}, plain, QStringLiteral("0")}}});
    // Counted before the run, because the base fixture has records of its own in these tables.
    const int partners = CountOf(man_.Ugyfel()), articles = CountOf(man_.Ctorzs());
    const auto run = Import(TZuvTarget::Vouchers, true);
    EXPECT_EQ(run->FailedCount, 1);
    EXPECT_EQ(run->NewCount, 1);
    EXPECT_TRUE(run->ErrorLog.join(u'\n').contains(QStringLiteral("Sor: \t4\tAdatok: \t1-C1-07.03.10\tHiba oka: Hibás szám (tíz)")))
        << qPrintable(run->ErrorLog.join(u'\n'));
    EXPECT_FALSE(Voucher(1, "C1", kMarch10));
    EXPECT_TRUE(Voucher(1, "C2", kMarch10));
    EXPECT_EQ(CountOf(man_.Ugyfel()), partners + 1) << "only the second voucher's partner stays";
    EXPECT_EQ(CountOf(man_.Ctorzs()), articles) << "the rejected voucher's article is gone";
    EXPECT_EQ(CountOf(man_.Muszam()), 0);
    // The colour goes on the row that failed, not on the voucher's first row.
    EXPECT_EQ(Colour(4, 1), kFailedColour);
}

// A new partner's code another partner has already: the insert is refused,
// the voucher goes whole and the next one is taken.
TEST_F(ZuvVouchers, ARefusedPartnerInsertRejectsTheVoucherAndTheNextGoesOn)
{
    const std::vector<int> roles = {kVoucherId, kPartnerCode, kPartnerName, kCity, kNewPartnerCode, kMovementCode,
                                    kHomeAmount, kVatRows, kArticle};
    const QString plain = QString::fromLatin1(kPlainArticle);
    // Row 3 asks for a new partner under the code P00001, which the trader already has. Row 4 also
    // belongs to M2: it has to be passed over with its voucher and must not open one of its own,
    // so four rows give two new vouchers and one failure.
    Fill({1,
          roles,
          {{QStringLiteral("1-M1-07.03.10"), QString::fromLatin1(kTrader), {}, {}, {}, QStringLiteral("1"),
            QStringLiteral("10"), QStringLiteral("0"), plain},
           {QStringLiteral("1-M2-07.03.10"), {}, QStringLiteral("Új Vevő Kft."), QStringLiteral("Győr"),
            QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("0"), plain},
           {QStringLiteral("1-M2-07.03.10"), {}, {}, {}, {}, QStringLiteral("1"), QStringLiteral("30"), {}, plain},
           {QStringLiteral("1-M3-07.03.10"), QString::fromLatin1(kTrader), {}, {}, {}, QStringLiteral("1"),
            QStringLiteral("40"), QStringLiteral("0"), plain}}});
    const int partners = CountOf(man_.Ugyfel());
    const auto run = Import(TZuvTarget::Vouchers);
    EXPECT_EQ(run->NewCount, 2) << qPrintable(run->EventLog.join(u'\n'));
    EXPECT_EQ(run->FailedCount, 1);
    EXPECT_TRUE(run->ErrorLog.join(u'\n').contains(QStringLiteral("1-M2-07.03.10\tHiba oka: Adatbázis hiba")))
        << qPrintable(run->ErrorLog.join(u'\n'));
    EXPECT_TRUE(Voucher(1, "M1", kMarch10));
    EXPECT_FALSE(Voucher(1, "M2", kMarch10));
    const auto next = Voucher(1, "M3", kMarch10);
    ASSERT_TRUE(next) << "the row after the rejected voucher starts the next one";
    ASSERT_EQ(Rows(*next).size(), 1u);
    EXPECT_DOUBLE_EQ(Rows(*next)[0].ertek, 40);
    EXPECT_EQ(CountOf(man_.Ugyfel()), partners);
    schema::UGYFEL_Record kept{};
    // The trader's code is exactly six characters long, so it can serve as the key without blanks.
    // The name shows that the refused insert did not overwrite the stored partner.
    ASSERT_TRUE(vouchers::ops::ReadEqual(man_.Ugyfel(), 0, kTrader, 6, kept));
    EXPECT_EQ(QByteArray(kept.nev, 40).trimmed(), QByteArray("Kereskedő Kft."));
    EXPECT_TRUE(boxes_.Boxes().empty()) << "a row's failure opens no box";
}

// Another workstation writing the company's year: a voucher that cannot
// have the files is rejected as a database error, not as a missing
// partner, and leaves nothing; the next one goes in once they are free.
TEST_F(ZuvVouchers, AVoucherWhoseFilesAreHeldElsewhereFailsWholeAndTheNextGoesIn)
{
    const QString plain = QString::fromLatin1(kPlainArticle);
    Fill({1, {kVoucherId, kPartnerCode, kMovementCode, kHomeAmount, kVatRows, kNewJobCode, kNewJobName, kArticle},
          {{QStringLiteral("1-N1-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("10"),
            QStringLiteral("0"), QStringLiteral("MSZ-N1"), QStringLiteral("Első munka"), plain},
           {QStringLiteral("1-N2-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("20"),
            QStringLiteral("0"), QStringLiteral("MSZ-N2"), QStringLiteral("Második munka"), plain}}});
    // N1 waits its full 1500 ms and is refused. N2 starts waiting then and gets the files when the
    // holder lets go at about 2250 ms.
    const auto run = ImportWhileTheYearIsHeld(TZuvTarget::Vouchers, 1);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->FailedCount, 1) << qPrintable(run->ErrorLog.join(u'\n'));
    EXPECT_EQ(run->NewCount, 1) << qPrintable(run->EventLog.join(u'\n'));
    EXPECT_TRUE(run->ErrorLog.join(u'\n').contains(QStringLiteral("Sor: \t2\tAdatok: \t1-N1-07.03.10\tHiba oka: Adatbázis hiba")))
        << qPrintable(run->ErrorLog.join(u'\n'));
    EXPECT_EQ(Colour(2, 1), kFailedColour);
    EXPECT_FALSE(Voucher(1, "N1", kMarch10));
    EXPECT_TRUE(Voucher(1, "N2", kMarch10));
    schema::MUSZAM_Record job{};
    // Job numbers are keyed by 12 characters, blanks included. N1's job must have gone with its
    // voucher, while N2's stays.
    EXPECT_FALSE(vouchers::ops::ReadEqual(man_.Muszam(), 0, QByteArray("MSZ-N1").leftJustified(12, ' ').constData(), 12, job));
    EXPECT_TRUE(vouchers::ops::ReadEqual(man_.Muszam(), 0, QByteArray("MSZ-N2").leftJustified(12, ' ').constData(), 12, job));
    EXPECT_FALSE(vouchers::ops::ReadEqual(man_.Muszam(), 0, QByteArray("MASIK").leftJustified(12, ' ').constData(), 12, job))
        << "the other workstation's write was given up";
    EXPECT_TRUE(boxes_.Boxes().empty()) << "a row's failure opens no box";
}

TEST_F(ZuvVouchers, TheRowChecksRejectWithTheirTexts)
{
    const std::vector<int> roles = {kVoucherId, kPartnerCode, kWarehouse, kMovementCode, kAccount1, kHomeAmount,
                                    kForeignAmount, kCurrency, kVatRows, kArticle};
    // The cells start at the partner column, since the voucher number is put before them. Each
    // case has a number of its own, so each is a voucher that fails by itself.
    struct TCase {
        const char* number;
        std::vector<QString> cells;
        QString reason;
    } cases[] = {
        {"D1", {QStringLiteral("P00002"), {}, QStringLiteral("1")}, QStringLiteral("Partner érvénytelen")},
        {"D2", {QStringLiteral("P00003"), {}, QStringLiteral("1")}, QStringLiteral("Partner típus")},
        {"D3", {QStringLiteral("NINCS"), {}, QStringLiteral("1")}, QStringLiteral("Partner")},
        {"D4", {QString::fromLatin1(kTrader), QStringLiteral("P00002"), QStringLiteral("1")}, QStringLiteral("Raktár érvénytelen")},
        {"D5", {QString::fromLatin1(kTrader), QStringLiteral("RAKT02"), QStringLiteral("1")}, QStringLiteral("Partner típus")},
        {"D6", {QString::fromLatin1(kTrader), {}, QStringLiteral("77")}, QStringLiteral("Mozgás")},
        {"D7", {QString::fromLatin1(kTrader), {}, QStringLiteral("1"), QStringLiteral("3")}, QStringLiteral("Gyüjtő számla")},
        {"D8", {QString::fromLatin1(kTrader), {}, QStringLiteral("1"), QStringLiteral("999")}, QStringLiteral("Számla")},
        {"D9", {QString::fromLatin1(kTrader), {}, QStringLiteral("1"), {}, {}, QStringLiteral("10"), QStringLiteral("USD")},
         QStringLiteral("Nincs árfolyam (USD)")},
        {"D10", {QString::fromLatin1(kTrader), {}, QStringLiteral("1"), {}, QStringLiteral("1x")},
         QStringLiteral("Hibás szám (1x)")},
        {"D11", {QString::fromLatin1(kTrader), {}, QStringLiteral("1"), {}, QStringLiteral("1"), {}, {}, {}, QStringLiteral("NINCS")},
         QStringLiteral("Cikk")},
    };
    TSheetRows sheet{1, roles, {}};
    for (const TCase& c : cases) {
        std::vector<QString> row{QStringLiteral("1-%1-07.03.10").arg(QLatin1String(c.number))};
        row.insert(row.end(), c.cells.begin(), c.cells.end());
        // Brings every row to the ten columns of the roles. The last but one is the VAT column and
        // gets "0"; the last is the article, which Fill supplies except in D11, where "NINCS"
        // already stands there.
        row.resize(roles.size());
        row[roles.size() - 2] = QStringLiteral("0");
        sheet.rows.push_back(row);
    }
    Fill(sheet);
    const auto run = Import(TZuvTarget::Vouchers);
    // One failure for each case, so no case has slipped through or taken the next one with it.
    EXPECT_EQ(run->FailedCount, int(std::size(cases)));
    EXPECT_EQ(CountOf(man_.Bizfej()), 0);
    const QString errors = run->ErrorLog.join(u'\n');
    for (const TCase& c : cases)
        EXPECT_TRUE(errors.contains(QStringLiteral("1-%1-07.03.10\tHiba oka: %2").arg(QLatin1String(c.number), c.reason)))
            << c.number << "\n" << qPrintable(errors);
}

// With no article code the foreign code names the article; an inactive
// one rejects the voucher and makes no article in its place.
TEST_F(ZuvVouchers, AnArticleIsFoundByItsForeignCode)
{
    // Two articles that differ in their validity: KULSO-1 leads to a valid one, KULSO-2 to one
    // with stat 0.
    for (const auto& [code, foreign, valid] : {std::tuple{"IDEG1", "KULSO-1", 1}, std::tuple{"IDEG2", "KULSO-2", 0}}) {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, code);
        SetText(article.ikod, foreign);
        article.stat = uint8_t(valid);
        InsertRecord(man_.Ctorzs(), article);
    }
    // There is no article code column, and the last role is the foreign code, so Fill adds no
    // plain article that would hide the search.
    Fill({1, {kVoucherId, kPartnerCode, kMovementCode, kHomeAmount, kVatRows, kArticleForeignCode},
          {{QStringLiteral("1-I1-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("10"),
            QStringLiteral("0"), QStringLiteral("KULSO-1")},
           {QStringLiteral("1-I2-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("10"),
            QStringLiteral("0"), QStringLiteral("KULSO-2")}}});
    const int articles = CountOf(man_.Ctorzs());
    const auto run = Import(TZuvTarget::Vouchers);
    EXPECT_EQ(run->NewCount, 1) << qPrintable(run->ErrorLog.join(u'\n'));
    EXPECT_TRUE(run->ErrorLog.join(u'\n').contains(QStringLiteral("1-I2-07.03.10\tHiba oka: Cikk érvénytelen")))
        << qPrintable(run->ErrorLog.join(u'\n'));
    const auto voucher = Voucher(1, "I1", kMarch10);
    ASSERT_TRUE(voucher);
    ASSERT_EQ(Rows(*voucher).size(), 1u);
    // The item carries the article's own code, not the foreign one from the sheet.
    EXPECT_EQ(QByteArray(Rows(*voucher)[0].ckod, 8).trimmed(), QByteArray("IDEG1"));
    EXPECT_EQ(CountOf(man_.Ctorzs()), articles);
}

TEST_F(ZuvVouchers, AForeignAmountTakesTheRateOfThePostingDate)
{
    // The sheet has no home amount column, so the value has to be worked out: 100 EUR at 390 gives
    // 39000.
    Fill({1,
          {kVoucherId, kPartnerCode, kMovementCode, kForeignAmount, kCurrency, kVatRows, kArticle},
          {{QStringLiteral("1-E1-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("100"),
            QStringLiteral("EUR"), QStringLiteral("0")}}});
    const auto run = Import(TZuvTarget::Vouchers);
    ASSERT_EQ(run->NewCount, 1) << qPrintable(run->ErrorLog.join(u'\n'));
    const auto rows = Rows(*Voucher(1, "E1", kMarch10));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].ertek, 39000);
}

TEST_F(ZuvVouchers, AnEmptyVatCellGivesVatRowsAndZeroNone)
{
    constexpr uint16_t kVatMovement = 91;
    Sysr().afakod = "AFA";
    // Ties the VAT movement 91 to the sale; the second item of V1 is expected to carry that code.
    Sysr().KindLists[0][0] = {kSale, kVatMovement};
    for (const char* code : {"AFA", kPlainArticle}) {
        auto article = Zero<schema::CTORZS_Record>();
        uint8_t key[255] = {};
        // The cast gives SetText the eight-character field it works on, at the start of the longer
        // key buffer.
        SetText(*reinterpret_cast<char(*)[8]>(key), code);
        // The plain article is there from SetUp and is read into the record, so the update keeps
        // its other fields. "AFA" is not found and goes in as a new record.
        const bool stored = man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, key);
        SetText(article.ckod, code);
        article.stat = 1;
        article.afa = 27;
        article.afakapcs = 2;  // taxable
        if (stored)
            ASSERT_TRUE(man_.Ctorzs()->btrv(op::kUpdate, &article, 0, key));
        else
            InsertRecord(man_.Ctorzs(), article);
    }
    auto vat = Zero<schema::MOZGAS_Record>();
    vat.kod = kVatMovement;
    SetText(vat.fk1, vouchertest::kDebit);
    SetText(vat.fk2, vouchertest::kCredit);
    vat.ervenyes = 1;
    // The VAT rows are posted with this movement, so it has to exist and be valid like the sale
    // itself.
    InsertRecord(man_.Mozgas(), vat);
    // The two vouchers differ only in the VAT cell: empty in V1, "0" in V2.
    Fill({1, kPlainRoles,
          {{QStringLiteral("1-V1-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("100"),
            QStringLiteral("1"), QString()},
           {QStringLiteral("1-V2-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("100"),
            QStringLiteral("1"), QStringLiteral("0")}}});
    const auto run = Import(TZuvTarget::Vouchers);
    ASSERT_EQ(run->NewCount, 2) << qPrintable(run->EventLog.join(u'\n'));
    const auto withVat = Rows(*Voucher(1, "V1", kMarch10));
    // The item of 100 and its VAT row of 27, at the articles' 27 percent.
    ASSERT_EQ(withVat.size(), 2u);
    EXPECT_EQ(withVat[1].kod, kVatMovement);
    EXPECT_DOUBLE_EQ(withVat[1].ertek, 27);
    EXPECT_EQ(Rows(*Voucher(1, "V2", kMarch10)).size(), 1u);
}

// An extension-field column fills the voucher's extension record with the
// voucher; a rejected voucher leaves none.
TEST_F(ZuvVouchers, ExtensionColumnsGoWithTheirVoucher)
{
    auto definition = Zero<schema::FIELDEF_Record>();
    SetText(definition.Filename, "BIZFEJ");
    definition.Index = 1;
    // The field's code takes three characters and no terminator; the column line and the lookup
    // below use the same "MEG".
    std::memcpy(definition.Azon, "MEG", 3);
    definition.Tip = 'c';
    definition.Max = 20;
    InsertRecord(man_.Fieldef(), definition);
    // The brackets hold the field's code, and the text after the equals sign is the header to look
    // for in the sheet. It has to be appended before Import, which hands the list to the run.
    columns_.append(QStringLiteral("FieldDef[MEG]=Megjegyzés"));
    std::vector<int> roles = kPlainRoles;
    // K1 is sound; K2 fails on the amount "x", although its extension cell is filled as well.
    Fill({1, roles,
          {{QStringLiteral("1-K1-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("100"),
            QStringLiteral("1"), QStringLiteral("0")},
           {QStringLiteral("1-K2-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("x"),
            QStringLiteral("1"), QStringLiteral("0")}}});
    // Written by hand in the eighth column, after the seven plain roles, because Fill would put
    // the whole "FieldDef[MEG]=" line there as the header.
    book_.SetText(1, int(roles.size()) + 1, QStringLiteral("Megjegyzés"));
    book_.SetText(2, int(roles.size()) + 1, QStringLiteral("első"));
    book_.SetText(3, int(roles.size()) + 1, QStringLiteral("második"));
    const auto run = Import(TZuvTarget::Vouchers);
    ASSERT_EQ(run->NewCount, 1) << qPrintable(run->EventLog.join(u'\n'));
    ASSERT_EQ(run->FieldDefs().size(), 0u) << "freed with the run";
    TCtkiegx extension(man_.Bfkieg(), nullptr);
    const auto first = Voucher(1, "K1", kMarch10);
    ASSERT_TRUE(first);
    // The extension record is looked up through the voucher's header, so the header has to be read
    // first.
    EXPECT_EQ(extension.GetFieldTextByCode(&*first, "MEG").trimmed(), QStringLiteral("első"));
    EXPECT_EQ(CountOf(man_.Bfkieg()), 1) << "the rejected voucher has no extension record";
}

// A supplier invoice: the serials come in, so none is short.
TEST_F(ZuvVouchers, SerialNumbersBecomeOneRowEach)
{
    Sysr().bizmin = true;
    // The quantity 2 agrees with the two serials in "A1,A2".
    Fill({1,
          {kVoucherId, kPartnerCode, kMovementCode, kHomeAmount, kArticle, kQuantity, kSerials, kVatRows},
          {{QStringLiteral("2-F1-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("100"),
            QString::fromLatin1(kSerialArticle), QStringLiteral("2"), QStringLiteral("A1,A2"),
            QStringLiteral("0")}}});
    const auto run = Import(TZuvTarget::Vouchers);
    ASSERT_EQ(run->NewCount, 1) << qPrintable(run->EventLog.join(u'\n'));
    schema::BIZMIN_Record serial{};
    uint8_t key[255] = {};
    std::vector<QByteArray> serials;
    // Reads the whole table in key order; the two serials are the only records expected in it.
    for (bool on = man_.Bizmin()->btrv(op::kGetFirst, &serial, 0, key); on;
         on = man_.Bizmin()->btrv(op::kGetNext, &serial, 0, key))
        serials.push_back(QByteArray(serial.charge, 15).trimmed());
    EXPECT_EQ(serials, (std::vector<QByteArray>{"A1", "A2"}));
}

TEST_F(ZuvVouchers, The251stItemRejectsTheVoucher)
{
    TSheetRows sheet{1, kPlainRoles, {}};
    // All 251 rows bear one identifier and so make a single voucher, which is one item over the
    // limit of 250. It counts as one failure and leaves no header behind.
    for (int i = 0; i < 251; ++i)
        sheet.rows.push_back({QStringLiteral("1-G1-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"),
                              QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")});
    Fill(sheet);
    const auto run = Import(TZuvTarget::Vouchers);
    EXPECT_EQ(run->FailedCount, 1);
    EXPECT_TRUE(run->ErrorLog.join(u'\n').contains(QStringLiteral("Bizonylat tételek száma nagyobb, mint 250")));
    EXPECT_EQ(CountOf(man_.Bizfej()), 0);
}

// The same sheet again: every voucher is there already, nothing changes.
TEST_F(ZuvVouchers, TheSheetTwiceFindsEveryVoucherThere)
{
    Fill({1, kPlainRoles,
          {{QStringLiteral("1-H1-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("100"),
            QStringLiteral("1"), QStringLiteral("0")},
           {QStringLiteral("1-H2-07.03.10"), QString::fromLatin1(kTrader), QStringLiteral("1"), QStringLiteral("200"),
            QStringLiteral("1"), QStringLiteral("0")}}});
    // The book keeps its sheet, so the second Import reads the same rows again.
    ASSERT_EQ(Import(TZuvTarget::Vouchers)->NewCount, 2);
    const QStringList tables = {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("UGYFEL.BDT"),
                                QStringLiteral("CTORZS.BDT"), QStringLiteral("SZAMLA.BDT"), QStringLiteral("AKESZL.BDT")};
    // Taken after the first run, so the comparison covers only what the second one does.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    const auto again = Import(TZuvTarget::Vouchers);
    EXPECT_EQ(again->NewCount, 0);
    // A voucher that already exists is a failure with its own text, not a change.
    EXPECT_EQ(again->FailedCount, 2);
    EXPECT_EQ(again->ErrorLog.join(u'\n').count(QStringLiteral("Létező bizonylat")), 2);
    EXPECT_TRUE(CopyOfCompanyTables(installation_, QStringLiteral("07"), tables) == before);
}

class ZuvArticles : public ZuvImportTest {};

TEST_F(ZuvArticles, RowsMakeOrChangeArticles)
{
    Sysr().prekod = 3;
    auto existing = Zero<schema::CTORZS_Record>();
    SetText(existing.ckod, "LETEZO");
    SetText(existing.cnev, "Régi név");
    existing.stat = 1;
    InsertRecord(man_.Ctorzs(), existing);
    // isz 9 makes this record a group, so the sheet can name CSOP1 in its group column.
    auto group = Zero<schema::CTORZS_Record>();
    SetText(group.ckod, "CSOP1");
    group.isz = 9;
    InsertRecord(man_.Ctorzs(), group);
    // Row 2 makes an article and row 3 changes LETEZO. Row 4 has no code and is counted nowhere.
    // Rows 5 to 7 fail on the minimum, the maximum and the group, which gives 1 new, 1 changed and
    // 3 failed.
    Fill({1,
          {kArticleCode, kArticleName, kStockKept, kUnitPrice, kMinimumStock, kMaximumStock, kGroup1},
          {{QStringLiteral("abc"), QStringLiteral("abcde"), QStringLiteral("5"), QStringLiteral("12,5"), QStringLiteral("3"),
            QString(), QStringLiteral("CSOP1")},
           {QStringLiteral("LETEZO"), QStringLiteral("Új név")},
           {QString(), QStringLiteral("kihagyott")},
           {QStringLiteral("ROSSZ1"), QStringLiteral("rossz"), QString(), QString(), QStringLiteral("x"), QStringLiteral("y")},
           {QStringLiteral("ROSSZ2"), QStringLiteral("rossz"), QString(), QString(), QStringLiteral("1"), QStringLiteral("y")},
           {QStringLiteral("ROSSZ3"), QStringLiteral("rossz"), QString(), QString(), QString(), QString(),
            QStringLiteral("NINCS")}}});
    const auto run = Import(TZuvTarget::Articles, true);
    EXPECT_EQ(run->NewCount, 1);
    EXPECT_EQ(run->ModifiedCount, 1);
    EXPECT_EQ(run->FailedCount, 3);
    // With the option on, the code made for "abc" is written back into the sheet and its cell
    // coloured. The test takes it from there, as it does not know the whole code beforehand.
    const QString made = book_.Text(2, 1);
    EXPECT_TRUE(made.startsWith(QStringLiteral("ABC")) && made.size() > 3) << qPrintable(made);
    EXPECT_EQ(Colour(2, 1), kFilledColour);
    const auto article = Article(made.toLatin1().constData());
    ASSERT_TRUE(article);
    EXPECT_EQ(article->kjel, 0) << "a stock flag above 1 is 0";
    // The sheet's "12,5" has a decimal comma.
    EXPECT_FLOAT_EQ(article->ar, 12.5f);
    EXPECT_EQ(QByteArray(article->csop1, 8).trimmed(), QByteArray("CSOP1"));
    // The minimum stock is kept in a second table under the article's code; ckod already has the
    // eight characters of that key.
    schema::CTKIEG_Record supplement{};
    ASSERT_TRUE(vouchers::ops::ReadEqual(man_.Ctkieg(), 0, article->ckod, 8, supplement));
    EXPECT_FLOAT_EQ(supplement.minimum, 3);
    // Names are stored in code page 1250, so they are converted before the comparison with Unicode
    // text.
    EXPECT_EQ(FromCp1250(QByteArray(Article("LETEZO")->cnev, 40)).trimmed(), QStringLiteral("Új név"));
    const QString errors = run->ErrorLog.join(u'\n');
    // ROSSZ1 has a bad minimum and a bad maximum, yet each text appears once: the first error ends
    // the row, and the maximum's text comes from ROSSZ2.
    EXPECT_EQ(errors.count(QStringLiteral("Cikk minimum készlet érték hiba")), 1) << qPrintable(errors);
    EXPECT_EQ(errors.count(QStringLiteral("Cikk maximum készlet érték hiba")), 1) << qPrintable(errors);
    EXPECT_EQ(errors.count(QStringLiteral("Cikkcsoport hiba")), 1) << qPrintable(errors);
    EXPECT_TRUE(run->EventLog.join(u'\n').contains(QStringLiteral("Módosítás")));
    for (const char* refused : {"ROSSZ1", "ROSSZ2", "ROSSZ3"})
        EXPECT_FALSE(Article(refused)) << refused;
    EXPECT_FALSE(Article("kihagyott"));
    EXPECT_EQ(Colour(5, 1), kFailedColour);
}

// Another workstation writing the company's year: the rows whose writes
// are refused meanwhile write neither their article nor its supplement and
// fail alone, with the file's own text; the next row goes in.
TEST_F(ZuvArticles, ARefusedWriteWritesNeitherTheArticleNorItsSupplement)
{
    auto existing = Zero<schema::CTORZS_Record>();
    SetText(existing.ckod, "LETEZO");
    SetText(existing.cnev, "Régi név");
    existing.stat = 1;
    InsertRecord(man_.Ctorzs(), existing);
    // Row 2 would change an article, row 3 would make one, and row 4 is the one that finds the
    // year free. All carry stock limits, so each would write a supplement too.
    Fill({1, {kArticleCode, kArticleName, kMinimumStock, kMaximumStock},
          {{QStringLiteral("LETEZO"), QStringLiteral("Új név"), QStringLiteral("7"), QStringLiteral("9")},
           {QStringLiteral("TARTOTT"), QStringLiteral("tartott"), QStringLiteral("5"), QStringLiteral("8")},
           {QStringLiteral("KESOBBI"), QStringLiteral("későbbi"), QStringLiteral("3"), QStringLiteral("4")}}});
    // The year is let go once rows 2 and 3 have both failed.
    const auto run = ImportWhileTheYearIsHeld(TZuvTarget::Articles, 2);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->FailedCount, 2) << qPrintable(run->ErrorLog.join(u'\n'));
    EXPECT_EQ(run->NewCount, 1) << qPrintable(run->EventLog.join(u'\n'));
    EXPECT_EQ(run->ModifiedCount, 0);
    const QString errors = run->ErrorLog.join(u'\n');
    for (const int row : {2, 3}) {
        // The tab after the number keeps row 2 from matching rows such as 20.
        const QStringList lines = run->ErrorLog.filter(QStringLiteral("Sor: \t%1\t").arg(row));
        ASSERT_EQ(lines.size(), 1) << row << "\n" << qPrintable(errors);
        // The reason has to end in the status number in brackets, which tells a locked file from
        // other failures.
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral("(%1)").arg(engine::status::kFileLocked)))
            << "the file's own text of its status is the reason: " << qPrintable(lines[0]);
    }
    EXPECT_EQ(Colour(2, 1), kFailedColour);
    EXPECT_EQ(Colour(3, 1), kFailedColour);
    // The refused change shows in neither the counter nor the stored name.
    EXPECT_EQ(QByteArray(Article("LETEZO")->cnev, 40).trimmed(), QByteArray("Régi név")) << "as stored";
    EXPECT_FALSE(Article("TARTOTT"));
    schema::CTKIEG_Record supplement{};
    for (const char* refused : {"LETEZO  ", "TARTOTT "})
        EXPECT_FALSE(vouchers::ops::ReadEqual(man_.Ctkieg(), 0, refused, 8, supplement)) << refused;
    ASSERT_TRUE(Article("KESOBBI"));
    ASSERT_TRUE(vouchers::ops::ReadEqual(man_.Ctkieg(), 0, "KESOBBI ", 8, supplement));
    EXPECT_FLOAT_EQ(supplement.minimum, 3);
    EXPECT_FLOAT_EQ(supplement.maximum, 4);
    EXPECT_TRUE(boxes_.Boxes().empty()) << "a row's failure opens no box";
}

// The tariff column's statistical number gives the VAT code, whatever the
// VAT column says.
TEST_F(ZuvArticles, TheTariffBeatsTheVatColumn)
{
    // The statistical number is itself a record of the article table, and its VAT code 5 is what
    // the tariff column brings in.
    auto number = Zero<schema::CTORZS_Record>();
    SetText(number.ckod, "STAT5");
    number.afa = 5;
    number.stat = 1;
    InsertRecord(man_.Ctorzs(), number);
    // Both rows give 27 in the VAT column. VAMOS also names STAT5 and gets 5; SIMA has no tariff
    // and keeps 27.
    Fill({1, {kArticleCode, kArticleName, kArticleVat, kTariff},
          {{QStringLiteral("VAMOS"), QStringLiteral("vámos"), QStringLiteral("27"), QStringLiteral("STAT5")},
           {QStringLiteral("SIMA"), QStringLiteral("sima"), QStringLiteral("27")}}});
    const auto run = Import(TZuvTarget::Articles);
    ASSERT_EQ(run->NewCount, 2) << qPrintable(run->ErrorLog.join(u'\n'));
    EXPECT_EQ(Article("VAMOS")->afa, 5);
    EXPECT_EQ(Article("SIMA")->afa, 27);
}

TEST_F(ZuvArticles, WithTheOptionOffTheTypedCodeIsKeptAndTheCellUntouched)
{
    // The same setting as in the test that has codes made, so only the option makes the difference
    // here.
    Sysr().prekod = 3;
    Fill({1, {kArticleCode, kArticleName}, {{QStringLiteral("TELJES01"), QStringLiteral("Teljes kód")}}});
    const auto run = Import(TZuvTarget::Articles, false);
    EXPECT_EQ(run->NewCount, 1) << qPrintable(run->ErrorLog.join(u'\n'));
    EXPECT_TRUE(Article("TELJES01"));
    EXPECT_EQ(book_.Text(2, 1), QStringLiteral("TELJES01"));
    // -1 means the cell has no fill, whereas a code made by the run would have coloured it.
    EXPECT_EQ(Colour(2, 1), -1);
    EXPECT_FALSE(run->EventLog.join(u'\n').contains(QStringLiteral("Új rekord")));
}

TEST_F(ZuvArticles, FieldDefinitionsAreCheckedAgainstTheirTable)
{
    // The field SZA is defined, but for the table SZAMLA, so its line is refused for the table.
    // ABC has no definition at all.
    auto definition = Zero<schema::FIELDEF_Record>();
    SetText(definition.Filename, "SZAMLA");
    std::memcpy(definition.Azon, "SZA", 3);
    definition.Tip = 'c';
    InsertRecord(man_.Fieldef(), definition);
    struct TCase {
        QString line;
        QString message;
    } cases[] = {
        {QStringLiteral("FieldDef[ABC]=Mező"), QStringLiteral("Hibás felhasználói mező (ABC)")},
        {QStringLiteral("FieldDef[SZA]=Mező"), QStringLiteral("Hibás felhasználói mező \"filename\" (SZA)")},
    };
    for (const TCase& c : cases) {
        // Each case adds its line to a fresh copy, so the first bad line is not still there for
        // the second.
        QStringList columns = columns_;
        columns.append(c.line);
        TZuvRun run(book_, columns);
        try {
            // The definitions are checked as the run begins, before any row of the sheet is read.
            run.BeginRun(man_);
            ADD_FAILURE() << qPrintable(c.line);
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // At line 0 it is the key column's header, not a definition.
    QStringList columns = columns_;
    // The same line that was refused at the end of the list. In first place it is taken whole as
    // the header text, so the run begins without an exception and holds no definition.
    columns[0] = QStringLiteral("FieldDef[ABC]=Mező");
    TZuvRun run(book_, columns);
    run.BeginRun(man_);
    EXPECT_TRUE(run.FieldDefs().empty());
    EXPECT_EQ(run.Columns().at(0), QStringLiteral("FieldDef[ABC]=Mező"));
}

} // namespace
