// The import program's two runs beside the work they come to. Vouchers:
// 2 000 five-row vouchers read from an xlsx sheet and imported, beside the
// same vouchers saved straight by SaveNew with the look-ups a save of them
// needs (partner, movement code, both accounts and the article of each row),
// each in the save's own transaction with its mail export after the commit. Articles: 50 000 article rows of a sheet
// imported, beside the bare CTORZS reads and inserts of the same rows. Each
// case runs once in a fresh company; the ratio lines close the run. Run by
// hand (-DUGYV_BENCH=ON, Release).
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/OwnCompany.h"
#include "bench/CpuRatioReporter.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"
#include "tools/zuv/ZuvRun.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace zuv;
using vouchers::SetText;

// Five rows to a voucher make 10 000 rows in the voucher sheet, below one row of headings.
constexpr int kVouchers = 2000, kRows = 5, kArticles = 50000;
constexpr uint16_t kSale = 1;
const char* const kPartner = "P00001";
const char* const kPlainArticle = "ARU1";

// Uses the voucher tests' fixture outside a test. The empty TestBody makes the class complete
// enough to be created as a plain object, and the using lines open the inherited members to the
// benchmarks.
struct TCompany : vouchertest::VoucherTest {
    void TestBody() override {}
    // No test runner calls SetUp here, so Make does it, and each benchmark has to call TearDown
    // itself at its end. The records inserted below are the ones the vouchers refer to: a partner,
    // a movement and an article.
    void Make()
    {
        SetUp();
        // The business year runs from 1 January to 31 December, so the vouchers' date of 10 March
        // lies inside it.
        OwnCompanyRecord().kezdho = 1;
        OwnCompanyRecord().kezdnap = 1;
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("MUSZAM.BDT"), QStringLiteral("CTKIEG.BDT"), QStringLiteral("UTKIEG.BDT"),
                             QStringLiteral("BFKIEG.BDT"), QStringLiteral("DEVIZA.BDT"), QStringLiteral("FIELDEF.BDT"),
                             QStringLiteral("CINDEX.BDT")});
        // The three parameter files exist but have no lines.
        for (const char* file : {"PARAM.INI", "ERT.INI", "KESZLET.INI"})
            installation_.WriteParameterFile(installation_.CompanyDir(), QString::fromLatin1(file), {});
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("DEVIZA.DAT"), "EUR\r\n");
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, kPartner);
        SetText(partner.nev, "Kereskedő Kft.");
        partner.kapcs = 0x10;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
        // The movement carries the debit and credit accounts. The sheet has no account columns,
        // and the direct save copies both accounts from this record.
        auto sale = Zero<schema::MOZGAS_Record>();
        sale.kod = kSale;
        SetText(sale.fk1, vouchertest::kDebit);
        SetText(sale.fk2, vouchertest::kCredit);
        sale.ervenyes = 1;
        InsertRecord(man_.Mozgas(), sale);
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, kPlainArticle);
        article.stat = 1;
        InsertRecord(man_.Ctorzs(), article);
    }
    using VoucherTest::installation_;
    using VoucherTest::man_;
    using VoucherTest::TearDown;
};

// The names come in the order of the column constants, such as kVoucherId, that index them below.
// The list must load, as the result is used without a test.
QStringList Columns()
{
    return *LoadColumnNames(QStringLiteral(ZUV_COLUMN_LIST));
}

QString VoucherSheet(const QTemporaryDir& dir)
{
    const QStringList columns = Columns();
    TF1Book6 book;
    // Sets the order of the sheet's columns. The cells of each row below have to be in the same
    // order, since both are placed by their index.
    const int roles[] = {kVoucherId, kPartnerCode, kMovementCode, kHomeAmount, kQuantity, kArticle, kVatRows};
    for (int c = 0; c < int(std::size(roles)); ++c)
        book.SetText(1, c + 1, columns.at(roles[c]));
    // The row number runs on over all vouchers: voucher 0 takes rows 2 to 6, voucher 1 rows 7 to
    // 11, and the last row is 10 001.
    int row = 2;
    for (int v = 0; v < kVouchers; ++v)
        for (int r = 0; r < kRows; ++r, ++row) {
            // The first cell holds type, number and date, as in 1-Z000007-07.03.10 for v = 7. The
            // five rows of a voucher repeat it and differ only in their amounts, 100 to 104.
            const QString cells[] = {QStringLiteral("1-Z%1-07.03.10").arg(v, 6, 10, QLatin1Char('0')),
                                     QString::fromLatin1(kPartner), QStringLiteral("1"), QString::number(100 + r),
                                     QStringLiteral("1"), QString::fromLatin1(kPlainArticle), QStringLiteral("0")};
            for (int c = 0; c < int(std::size(cells)); ++c)
                book.SetText(row, c + 1, cells[c]);
        }
    const QString path = dir.filePath(QStringLiteral("vouchers.xlsx"));
    book.Write(path, SheetFileXlsx);
    return path;
}

// The sheet and the company are made before the loop and so are not timed. Reading the sheet is
// inside it, and BM_ReadVoucherSheet gives that share by itself.
void BM_ImportVouchers(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString sheet = VoucherSheet(dir);
    TCompany company;
    company.Make();
    for (auto _ : state) {
        TF1Book6 book;
        book.Read(sheet);
        TZuvRun run(book, Columns());
        run.Target = TZuvTarget::Vouchers;
        // BeginRun hands the run the tables it imports into, so it comes before the import, and
        // the count is looked at only after EndRun.
        run.BeginRun(company.man_);
        run.ImportVouchers();
        run.EndRun();
        if (run.NewCount != kVouchers)
            state.SkipWithError("not every voucher was saved");
    }
    company.TearDown();
}

// What of the import is the reading of its sheet.
void BM_ReadVoucherSheet(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString sheet = VoucherSheet(dir);
    for (auto _ : state) {
        TF1Book6 book;
        book.Read(sheet);
        benchmark::DoNotOptimize(book.LastRow());
    }
}

// Saves the vouchers of VoucherSheet without a sheet: the same numbers, date, partner, movement,
// article and amounts. The two must be changed together, or the ratio printed at the end compares
// different work.
void BM_SaveNewWithLookups(benchmark::State& state)
{
    TCompany company;
    company.Make();
    TTopMan& man = company.man_;
    for (auto _ : state) {
        vouchers::TVoucherSettings settings = vouchers::TVoucherSettings::Current();
        // The numbers are given by the loop, to match those in the sheet.
        settings.autoNumbering = false;
        vouchers::TTetelSave saver(settings);
        saver.BindTables(&man);
        saver.ShowMessages = false;
        int saved = 0;
        for (int v = 0; v < kVouchers; ++v) {
            vouchers::THeader header{};
            // Fills the header from the settings first; the fields set after it replace what it
            // put there.
            vouchers::InitVoucherHeader(settings, header, false);
            header.btip = 1;
            // Z and six digits are seven characters, so one blank fills the field of 8: v = 7
            // gives Z000007 and a blank.
            const QByteArray number = QByteArray("Z") + QByteArray::number(v).rightJustified(6, '0');
            std::memcpy(header.bszam, number.leftJustified(8, ' ').constData(), 8);
            const uint8_t date[3] = {7, 3, 10};
            std::memcpy(header.bdatum, date, 3);
            // The same day as date, 10 March 2007, with the century as a byte of its own in front.
            const uint8_t date4[4] = {20, 7, 3, 10};
            for (uint8_t* field : {header.fdatum, header.edatum, header.tdatum, header.kdatum})
                std::memcpy(field, date4, 4);
            SetText(header.ugyf, kPartner);
            header.stat = 1;
            // The partner and the existing voucher are read for the cost of the look-up alone, and
            // the results are not used. The second read takes its key from the header, so type,
            // number and date must be set before it.
            schema::UGYFEL_Record partner{};
            vouchers::ops::ReadEqual(man.Ugyfel(), 0, header.ugyf, 6, partner);
            vouchers::THeader existing{};
            vouchers::ops::ReadEqual(man.Bizfej(), 0, &header, vouchers::kVoucherKeyLength, existing);
            vouchers::TItems items{};
            for (int r = 0; r < kRows; ++r) {
                vouchers::TItemImage& item = items[size_t(r)];
                item.kod = kSale;
                schema::MOZGAS_Record movement{};
                vouchers::ops::ReadEqual(man.Mozgas(), 0, &item.kod, 2, movement);
                // The item's accounts come from the movement just read, so that read has to come
                // first; the account look-ups below then use them as keys.
                std::memcpy(item.fk1, movement.fk1, 8);
                std::memcpy(item.fk2, movement.fk2, 8);
                std::memset(item.fk3, ' ', 8);
                std::memset(item.fk4, ' ', 8);
                for (const char* account : {item.fk1, item.fk2}) {
                    schema::SZAMLA_Record stored{};
                    vouchers::ops::ReadEqual(man.Szamla(), 0, account, 8, stored);
                }
                schema::CTORZS_Record article{};
                vouchers::ops::ReadEqual(man.Ctorzs(), 0, QByteArray(kPlainArticle).leftJustified(8, ' ').constData(),
                                         8, article);
                // Copied from the record read, so the item gets its article code only through the
                // look-up.
                std::memcpy(item.ckod, article.ckod, 8);
                item.ertek = 100 + r;
                item.menny = 1;
            }
            int32_t position = 0;
            vouchers::THeader copy = header;
            bool stopped = false;
            // Its own transaction, and the mail export after the commit.
            if (saver.SaveNew(position, copy, 1, true, false, 0, stopped, items, kRows, header))
                ++saved;
        }
        if (saved != kVouchers)
            state.SkipWithError("not every voucher was saved");
    }
    company.TearDown();
}

// Writes the rows as text with semicolons between the columns. The name repeats the padded number,
// so n = 42 gives C0000042;Cikk 0000042;42. The file is closed, and its last rows written out,
// when it goes out of scope at the return.
QString ArticleSheet(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("articles.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const QStringList columns = Columns();
    const QString header = columns.at(kArticleCode) + u';' + columns.at(kArticleName) + u';' + columns.at(kUnitPrice);
    file.write(header.toUtf8() + "\n");
    for (int n = 0; n < kArticles; ++n)
        file.write(QStringLiteral("C%1;Cikk %1;%2\n").arg(n, 7, 10, QLatin1Char('0')).arg(n % 1000).toUtf8());
    return path;
}

void BM_ImportArticles(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString sheet = ArticleSheet(dir);
    TCompany company;
    company.Make();
    Sysr().prekod = 8;
    for (auto _ : state) {
        TF1Book6 book;
        // Loading the text file is timed as part of the import, though the bare writes have
        // nothing like it.
        LoadCsv(book, sheet);
        TZuvRun run(book, Columns());
        run.Target = TZuvTarget::Articles;
        run.BeginRun(company.man_);
        run.ImportArticles();
        run.EndRun();
        // Each code occurs once in the sheet, so every row has to count as a new article.
        if (run.NewCount != kArticles)
            state.SkipWithError("not every article was written");
    }
    company.TearDown();
}

// For each article one read by its code, which finds nothing in a fresh company, and one insert.
void BM_BareArticleWrites(benchmark::State& state)
{
    TCompany company;
    company.Make();
    TTopFile* articles = company.man_.Ctorzs();
    for (auto _ : state) {
        for (int n = 0; n < kArticles; ++n) {
            // Each article has a transaction of its own, so 50 000 commits are part of the time.
            TRecordTransaction transaction(true);
            schema::CTORZS_Record article{};
            const QByteArray code = QByteArray("C") + QByteArray::number(n).rightJustified(7, '0');
            vouchers::ops::ReadEqual(articles, 0, code.constData(), 8, article);
            std::memcpy(article.ckod, code.constData(), 8);
            SetText(article.cnev, ("Cikk " + QByteArray::number(n)).constData());
            // The same prices as in the sheet, going round from 0 to 999.
            article.ar = float(n % 1000);
            article.stat = 1;
            uint8_t key[255] = {};
            articles->btrv(engine::op::kInsert, &article, 0, key);
            transaction.Commit();
        }
    }
    company.TearDown();
}

// One iteration only: the records stay in the company, so a second one would meet the numbers and
// codes that the first has stored.
BENCHMARK(BM_ImportVouchers)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadVoucherSheet)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNewWithLookups)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportArticles)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareArticleWrites)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The reporter receives the results during the run, so the ratios can be printed only after
    // it. Each sets an import against its bare counterpart, and both cases of a pair have to have
    // run.
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_ImportVouchers", "BM_SaveNewWithLookups");
    reporter.PrintRatio("BM_ImportArticles", "BM_BareArticleWrites");
    benchmark::Shutdown();
    return 0;
}
