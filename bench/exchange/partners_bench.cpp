// The partner package of 10 000 three-item vouchers, and the data backup and
// restore of a year of 200 000 vouchers:
// - the export (`TPartnerExport::Run`: the work files from their templates,
//   the sender, the filtered walk of the headers with their items, articles
//   and side records, the exports, the zip and the marks), beside the bare
//   work: the same templates, a key walk of the headers with an equal read
//   of each item and of its article, the inserts, the exports, the same zip
//   and the marks rewritten in one transaction;
// - the backup (`BackupDataToZip`) beside `ExportRecordFiles` of the listed
//   files and the zip of the exports;
// - the restore (`RestoreDataFromZip`) beside taking the package apart,
//   `ImportRecordFile` and `CheckRecordFile` of each record file.
// Run by hand (Release, -DUGYV_BENCH=ON).
#include "app/exchange/partners/PartnerExchange.h"
#include "app/exchange/partners/PartnerFiles.h"
#include "app/vouchers/procedures/DataBackup.h"
#include "base/core/TPrgIni.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/zip/TXZip.h"
#include "bench/CpuRatioReporter.h"
#include "bench/MadeOnce.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/USERS.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

using namespace exchange;

namespace {

namespace op = engine::op;

// The package holds 10 000 * 3 = 30 000 items, the number BM_BareExport checks at its end.
constexpr int kVouchers = 10000, kItems = 3, kArticles = 2000;
constexpr int kYearVouchers = 200000;
const QString kYear = QStringLiteral("07");
// Bit n stands for voucher type n: bits 1 and 10 give 2 + 1024 = 1026, which fits the 16 bits.
constexpr uint16_t kTypes1And10 = (1u << 1) | (1u << 10);

// The engine functions take paths as byte strings, so the Qt path is turned into the system's
// encoding for file names.
std::string Engine(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Builds a header without storing it. The number is the series letter and seven digits, so
// Header('P', 12) becomes P0000012; eight bytes are copied and the terminating zero is left
// behind. The day never passes 28, so the date exists in every month.
schema::BIZFEJ_Record Header(char series, int n)
{
    auto header = Zero<schema::BIZFEJ_Record>();
    header.btip = 1;
    char number[9];
    std::snprintf(number, sizeof number, "%c%07d", series, n);
    std::memcpy(header.bszam, number, 8);
    header.bdatum[0] = 7, header.bdatum[1] = uint8_t(1 + n % 12), header.bdatum[2] = uint8_t(1 + n % 28);
    std::memcpy(header.ugyf, vouchertest::kCustomer, 6);
    header.stat = 1;
    header.tetdb = kItems;
    return header;
}

// The item takes over the first 12 bytes of its header, and the line number follows them in the
// key. All later reads of items rely on this: they search with the header's 12 bytes and the line.
schema::BIZTET_Record Item(const schema::BIZFEJ_Record& header, int n, int line)
{
    auto item = Zero<schema::BIZTET_Record>();
    std::memcpy(&item, &header, 12);
    item.sor = uint8_t(line);
    std::memcpy(item.ugyf, vouchertest::kCustomer, 6);
    item.kod = vouchertest::kIssue;
    char code[9];
    std::snprintf(code, sizeof code, "A%07d", 1 + (n * kItems + line) % kArticles);
    std::memcpy(item.ckod, code, 8);
    item.menny = 1;
    return item;
}

// Borrows the voucher tests' fixture outside a test run. The empty TestBody makes the class one
// that can be created, and the using line opens man_ to the code here.
struct BenchCompany : vouchertest::VoucherTest {
    void TestBody() override {}
    using VoucherTest::man_;

    void SetUp() override
    {
        TestApplication();
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, kYear, {QStringLiteral("CTKIEG.BDT"), QStringLiteral("USERS.DAT")});
        // Work and Target build their paths from root_, so it has to be set before the two folders
        // are made.
        root_ = installation_.RootDir();
        QDir().mkpath(Work());
        QDir().mkpath(Target());
    }

    QString Company() const { return installation_.CompanyDir(); }
    QString Work() const { return root_ + QStringLiteral("munka/"); }
    QString Target() const { return root_ + QStringLiteral("mentes/"); }

    // The folders a package run works between: the live company, the empty templates, the work
    // files and the year. The template folder comes without a closing slash, so one is added here.
    TExchangeFolders Folders() const { return {Company(), NullTemplateFolder() + u'/', Work(), kYear}; }

    // The articles, the customer taking types 1 and 10, and the vouchers:
    // the customer's 10 000 of the package and 190 000 more of another
    // series, so that the year holds 200 000.
    void Fill()
    {
        BeginTransaction();
        for (int a = 1; a <= kArticles; ++a) {
            char code[9];
            std::snprintf(code, sizeof code, "A%07d", a);
            AddStockedArticle(code, 1000000);
        }
        schema::UGYFEL_Record partner{};
        std::vector<uint8_t> key(255, 0);
        std::memcpy(key.data(), vouchertest::kCustomer, 6);
        // The update changes the record the read before it found, so it runs only when the
        // customer exists. The whole record is read first, so that its other fields are written
        // back unchanged.
        if (QuietOp(*man_.Ugyfel(), op::kGetEqual, &partner, sizeof partner, 0, key.data())) {
            partner.bizkuld = kTypes1And10;
            QuietOp(*man_.Ugyfel(), op::kUpdate, &partner, sizeof partner, 0, key.data());
        }
        EndTransaction();
        // Twenty transactions of 10 000 vouchers each instead of one huge one. The inner loop
        // always runs a full batch, so kYearVouchers has to be a multiple of 10 000.
        for (int n = 0; n < kYearVouchers; n += 10000) {
            BeginTransaction();
            for (int v = n; v < n + 10000; ++v) {
                schema::BIZFEJ_Record header = Header(v < kVouchers ? 'P' : 'B', v);
                // Status 4 keeps these out of the package: BM_BareExport takes only headers with
                // status 1.
                if (v >= kVouchers)
                    header.stat = 4;
                InsertRecord(man_.Bizfej(), header);
                // Three items for a voucher of the package and one for each of the others: 30 000
                // + 190 000 = 220 000 items in the year.
                for (int line = 1; line <= (v < kVouchers ? kItems : 1); ++line) {
                    schema::BIZTET_Record item = Item(header, v, line);
                    InsertRecord(man_.Biztet(), item);
                }
            }
            EndTransaction();
        }
        // The caller alone is logged in, and the backup lists the voucher
        // and partner files.
        TTopFile users(PrgIni().ProgramDir, QStringLiteral("USERS.DAT"), 0, nullptr);
        auto user = Zero<schema::USERS_Record>();
        user.id = 1;
        InsertRecord(&users, user);
        // The list the backup works from. With 07 in place of [EV] these are the four files
        // BackupFiles names, so both sides of the backup pair handle the same data.
        installation_.WriteFile(PrgIni().ProgramDir + QStringLiteral("MENTPARA.DAT"),
                                "ADAT\\UGYFEL[EV].BDT\r\nADAT\\CTORZS[EV].BDT\r\nADAT\\BIZFEJ[EV].BDT\r\n"
                                "ADAT\\BIZTET[EV].BDT\r\n");
        // Closes the files used for filling, so the benchmarks start with handles of their own.
        man_.CloseAll();
    }

    // The package's vouchers not yet sent, for the next export.
    void Unmark()
    {
        TTopFile headers(Company(), QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
        BeginTransaction();
        schema::BIZFEJ_Record header{};
        // The walk keeps its place through this buffer, so the same one goes from the first read
        // to every next one. The update changes only a flag byte outside the 12 bytes of the
        // voucher key, so it does not move the record in the walk.
        std::vector<uint8_t> key(255, 0);
        for (bool more = QuietOp(headers, op::kGetFirst, &header, sizeof header, 0, key.data()); more;
             more = QuietOp(headers, op::kGetNext, &header, sizeof header, 0, key.data()))
            if (header.fejjel & kExportedMark) {
                // Clears this one bit and keeps the other flags. The cast is needed because the
                // operators work on int.
                header.fejjel = uint8_t(header.fejjel & ~kExportedMark);
                QuietOp(headers, op::kUpdate, &header, sizeof header, 0, key.data());
            }
        EndTransaction();
    }

    QString root_;
};

// All benchmarks share this one company, so marks left by one export are still there for the next;
// that is why both export benchmarks call Unmark themselves.
BenchCompany& Company() { return benchkit::MadeOnce<BenchCompany>(); }

void BM_Export(benchmark::State& state)
{
    BenchCompany& company = Company();
    int exported = 0;
    for (auto _ : state) {
        // Clearing the marks is preparation and stays out of the measured time. It is needed
        // before each pass, since a voucher marked by the pass before would not be exported again.
        state.PauseTiming();
        company.Unmark();
        state.ResumeTiming();
        TXZip zip;
        TPartnerExport run(company.Folders());
        if (!run.Run(vouchertest::kCustomer, zip))
            state.SkipWithError(qPrintable(run.Error()));
        exported = run.Exported();
    }
    // Looks at the count of the last pass: a run that skipped vouchers would look faster than it
    // is, so its result is thrown out.
    if (exported != kVouchers)
        state.SkipWithError("not every voucher exported");
}

void BM_BareExport(benchmark::State& state)
{
    BenchCompany& company = Company();
    const QString work = company.Work();
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        company.Unmark();
        state.ResumeTiming();
        for (const QString& table : PartnerPackageTables()) {
            const std::string target = Engine(work + PackageFileName(table, kYear));
            // The work files of the pass before are still there; deleting them first lets each
            // pass start from an empty table.
            engine::DeleteRecordFile(target);
            engine::CreateFromTemplate(Engine(NullTemplateFolder() + u'/' + table + QStringLiteral(".BDT")), target);
        }
        TTopFile headers(company.Company(), QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
        TTopFile lines(company.Company(), QStringLiteral("BIZTET07.BDT"), 0, nullptr);
        TTopFile articles(company.Company(), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
        TTopFile headersOut(work, QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
        TTopFile linesOut(work, QStringLiteral("BIZTET07.BDT"), 0, nullptr);
        TTopFile articlesOut(work, QStringLiteral("CTORZS07.BDT"), 0, nullptr);
        // Inserts get `none` as their key buffer, so that whatever they write into it cannot
        // disturb `key`, which holds the place of the walk, or `lookup`, which holds the voucher
        // being copied.
        std::vector<uint8_t> record(4096), item(4096), article(4096), key(255, 0), lookup(255, 0), none(255, 0);
        // The 12-byte keys of the copied vouchers, kept for marking them once the package is
        // ready.
        std::vector<QByteArray> taken;
        items = 0;
        for (bool more = QuietOp(headers, op::kGetFirst, record.data(), 4096, 0, key.data()); more;
             more = QuietOp(headers, op::kGetNext, record.data(), 4096, 0, key.data())) {
            const auto* header = reinterpret_cast<const schema::BIZFEJ_Record*>(record.data());
            // The walk passes all 200 000 headers of the year, and this test lets 10 000 through.
            if (header->stat != 1 || std::memcmp(header->ugyf, vouchertest::kCustomer, 6) != 0)
                continue;
            // DataLen is the length of the header just read, so the copy is as long as the stored
            // record and not the 4096 bytes of the buffer.
            QuietOp(headersOut, op::kInsert, record.data(), headers.DataLen, 0, none.data());
            std::memcpy(lookup.data(), record.data(), 12);
            for (int line = 1; line <= header->tetdb; ++line) {
                // Only byte 12 changes from line to line; the voucher's 12 bytes before it stay in
                // place.
                lookup[12] = uint8_t(line);
                if (!QuietOp(lines, op::kGetEqual, item.data(), 4096, 0, lookup.data()))
                    continue;
                QuietOp(linesOut, op::kInsert, item.data(), lines.DataLen, 0, none.data());
                ++items;
                std::vector<uint8_t> code(255, 0);
                // The eight bytes at offset 73 of the raw item are its article code, the key of
                // CTORZS.
                std::memcpy(code.data(), item.data() + 73, 8);
                // The 30 000 items name 2 000 articles, so each article is read 15 times and its
                // insert is tried as often; the result of the insert is not looked at.
                if (QuietOp(articles, op::kGetEqual, article.data(), 4096, 0, code.data()))
                    QuietOp(articlesOut, op::kInsert, article.data(), articles.DataLen, 0, none.data());
            }
            taken.emplace_back(reinterpret_cast<const char*>(record.data()), 12);
        }
        // The work files are read by path in the next step, so their handles are closed first.
        headersOut.Close();
        linesOut.Close();
        articlesOut.Close();
        // Removed with its exports at the end of each pass, so the zip has to be finished before
        // then.
        QTemporaryDir exports;
        QStringList files;
        for (const QString& table : PartnerPackageTables()) {
            const QString name = PackageFileName(table, kYear);
            engine::ExportRecordFile(Engine(work + name), Engine(exports.path() + u'/' + name));
            files << exports.path() + u'/' + name;
        }
        TXZip zip;
        zip.FilesToProcess = files;
        // The exports lie in a temporary folder whose path has no place in the package, so only
        // the file names are stored.
        zip.PreservePaths = false;
        zip.ZipFilename = work + QStringLiteral("BARE.ZIP");
        zip.Zip();
        // The marks come last, after the zip, and are committed together.
        TRecordTransaction transaction(true);
        for (const QByteArray& voucher : taken) {
            std::memcpy(lookup.data(), voucher.constData(), 12);
            // The walk has run to its end, so each header is read again by its key before the
            // update, which works on the record just read.
            if (QuietOp(headers, op::kGetEqual, record.data(), 4096, 0, lookup.data())) {
                // Byte 63 of the raw header is the flag field that Unmark clears through fejjel;
                // the other flags in it are kept.
                record[63] = uint8_t(record[63] | kExportedMark);
                QuietOp(headers, op::kUpdate, record.data(), headers.DataLen, 0, lookup.data());
            }
        }
        transaction.Commit();
    }
    if (items != kVouchers * kItems)
        state.SkipWithError("not every item copied");
}

// The four files that Fill lists for the backup, here with the year filled in.
QStringList BackupFiles()
{
    return {QStringLiteral("UGYFEL07.BDT"), QStringLiteral("CTORZS07.BDT"), QStringLiteral("BIZFEJ07.BDT"),
            QStringLiteral("BIZTET07.BDT")};
}

void BM_Backup(benchmark::State& state)
{
    BenchCompany& company = Company();
    for (auto _ : state) {
        TXZip zip;
        if (!vouchers::BackupDataToZip(zip, company.Target(), false, false))
            state.SkipWithError("no package");
    }
}

void BM_BareBackup(benchmark::State& state)
{
    BenchCompany& company = Company();
    for (auto _ : state) {
        QTemporaryDir work;
        // The two lists run in parallel: the file at one index of `live` is exported to the path
        // at the same index of `exports`.
        std::vector<std::string> live, exports;
        QStringList packed;
        for (const QString& file : BackupFiles()) {
            live.push_back(Engine(company.Company() + file));
            exports.push_back(Engine(work.path() + u'/' + file));
            packed << work.path() + u'/' + file;
        }
        // All files go in one call, not one call each as in BM_BareExport.
        if (engine::ExportRecordFiles(live, exports) != 0)
            state.SkipWithError("export failed");
        TXZip zip;
        zip.FilesToProcess = packed;
        // The folder the packed paths are taken relative to, so that the temporary path does not
        // get into the package.
        zip.BaseFolder = work.path();
        zip.ZipFilename = company.Target() + QStringLiteral("BARE.ZIP");
        if (zip.Zip() != TXZip::ResultOk)
            state.SkipWithError("zip failed");
    }
}

// Makes a fresh package for the restore pair, so that neither depends on BM_Backup having run. The
// name is worked out from the same target folder and data folder that the backup uses.
QString MadePackage(BenchCompany& company)
{
    TXZip zip;
    vouchers::BackupDataToZip(zip, company.Target(), false, false);
    return vouchers::BackupPackageName(company.Target(), PrgIni().DataDir);
}

void BM_Restore(benchmark::State& state)
{
    BenchCompany& company = Company();
    // Made before the loop, so only the restoring is measured.
    const QString package = MadePackage(company);
    for (auto _ : state) {
        TXZip zip;
        if (!vouchers::RestoreDataFromZip(zip, package, true, false, false, false))
            state.SkipWithError("nothing restored");
    }
}

void BM_BareRestore(benchmark::State& state)
{
    BenchCompany& company = Company();
    const QString package = MadePackage(company);
    for (auto _ : state) {
        // The exports are unpacked into one folder and the record files built in the other, so
        // this side leaves the company's own files alone.
        QTemporaryDir unpacked, staged;
        TXZip zip;
        zip.ZipFilename = package;
        zip.UnzipToFolder = unpacked.path();
        if (zip.Unzip() != TXZip::ResultOk)
            state.SkipWithError("unzip failed");
        for (const QString& file : BackupFiles()) {
            const std::string into = Engine(staged.path() + u'/' + file);
            std::vector<std::string> problems;
            const int16_t imported = engine::ImportRecordFile(Engine(unpacked.path() + PrgIni().DataDir + file), into);
            // A file is checked only if its import succeeded. Otherwise the import's code is
            // carried on in `checked`, so the one test below catches both kinds of failure and
            // prints the code of the step that failed.
            const int16_t checked = imported == 0 ? engine::CheckRecordFile(into, problems) : imported;
            if (checked != 0) {
                std::fprintf(stderr, "%s: %d\n", qPrintable(file), checked);
                state.SkipWithError("import or check failed");
            }
        }
    }
}

// The number of passes is fixed at three for both sides of every pair, instead of being left to
// the library to find by trial runs.
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareBackup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareRestore)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each pair names the program's own operation first and the bare work second, by their
    // registered names; the results exist only after the run above.
    reporter.PrintRatio("BM_Export", "BM_BareExport");
    reporter.PrintRatio("BM_Backup", "BM_BareBackup");
    reporter.PrintRatio("BM_Restore", "BM_BareRestore");
    benchmark::Shutdown();
    return 0;
}
