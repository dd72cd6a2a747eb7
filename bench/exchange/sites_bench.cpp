// The site data package of 20 000 five-item vouchers and 5 000 articles:
// - packing (the snapshot, the voucher run, the articles by date, the export
//   and the zip, the marks), beside the bare work: the snapshot export and
//   import of the listed files, the key walk of the headers with their items,
//   the inserts into the work files, their export and the same zip;
// - receiving it at a site holding the articles (the unzip and its checks,
//   the articles merged, each voucher in a transaction of its own with its
//   stock effect), beside the bare inserts of the same headers and items,
//   one transaction a voucher, and the saver's stock effect of each.
// Run by hand (Release, -DUGYV_BENCH=ON).
#include "app/exchange/sites/PackageBuilder.h"
#include "app/exchange/sites/PackageMerger.h"
#include "app/vouchers/TTetelSave.h"
#include "base/core/TPrgIni.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/zip/TXZip.h"
#include "bench/CpuRatioReporter.h"
#include "bench/MadeOnce.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

using namespace exchange;

namespace {

namespace op = engine::op;

// 20 000 * 5 = 100 000 items over 5 000 articles, so each article is named 20 times.
constexpr int kVouchers = 20000, kItems = 5, kArticles = 5000;
const QString kYear = QStringLiteral("07");
// The transfer list in the program's own notation. kFiles below names the same tables with the
// year filled in, and its order counts: index 0 is the articles, 1 the headers, 2 the items.
const QStringList kList = {QStringLiteral("adat\\ctorzs[ev].bdt"), QStringLiteral("adat\\bizfej[ev].bdt"),
                           QStringLiteral("adat\\biztet[ev].bdt")};
const QStringList kFiles = {QStringLiteral("CTORZS07.BDT"), QStringLiteral("BIZFEJ07.BDT"),
                            QStringLiteral("BIZTET07.BDT")};

std::string Engine(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Copies a record file by exporting it to `through` and importing that into a new file. The old
// target is deleted first, and the import is tried only if the export succeeded, so after a failed
// export the target is missing. `through` is only a passing file and is removed at the end, which
// lets one path serve many copies.
void CopyFile(const QString& from, const QString& to, const QString& through)
{
    engine::DeleteRecordFile(Engine(to));
    if (engine::ExportRecordFile(Engine(from), Engine(through)) != 0
        || engine::ImportRecordFile(Engine(through), Engine(to)) != 0)
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(from));
    QFile::remove(through);
}

// Gives every voucher type the same range, 1 January to 31 December of the year that Fill dates
// its vouchers in, so no voucher is left out because of its date.
TVoucherTypeRanges AllOfTheYear()
{
    TVoucherTypeRanges types;
    for (TVoucherTypeRange& type : types)
        type = {true, PackedDate{20, 7, 1, 1}, PackedDate{20, 7, 12, 31}, 0};
    return types;
}

// One installation plays both ends: Company is the sender, Receiver the site, and Saved the
// untouched state of the site from which it is put back between passes.
struct BenchCompany : vouchertest::VoucherTest {
    void TestBody() override {}
    using VoucherTest::man_;
    using VoucherTest::Settings;

    void SetUp() override
    {
        TestApplication();
        VoucherTest::SetUp();
        // All the folder paths below are built from root_, so it is set first.
        root_ = installation_.RootDir();
        QDir().mkpath(Work());
        QDir().mkpath(Buffer());
        QDir().mkpath(Saved());
        QDir().mkpath(Receiver());
        QDir().mkpath(root_ + QStringLiteral("ftp"));
    }

    QString Company() const { return installation_.CompanyDir(); }
    QString Work() const { return root_ + QStringLiteral("munka/"); }
    QString Buffer() const { return root_ + QStringLiteral("puffer/"); }
    QString Saved() const { return root_ + QStringLiteral("mentes/"); }
    QString Receiver() const { return root_ + QStringLiteral("TELEP/"); }
    // Written by PackJob and read by MergeJob, which is how the two directions are joined.
    QString Package() const { return root_ + QStringLiteral("ftp/Data.zip"); }

    // The articles, then the receiving site as a copy of the company's
    // master data, then the vouchers.
    void Fill()
    {
        BeginTransaction();
        for (int a = 1; a <= kArticles; ++a) {
            char code[9];
            std::snprintf(code, sizeof code, "A%07d", a);
            AddStockedArticle(code, 1000000);
        }
        EndTransaction();
        // The files are copied by path next, so the handles that inserted the articles are closed
        // first.
        man_.CloseAll();
        const QString through = root_ + QStringLiteral("export.tmp");
        std::vector<std::string> names;
        engine::ListRecordFiles(Engine(Company()), "*", names);
        for (const std::string& name : names) {
            const QString file = QString::fromStdString(name);
            // Made twice while there are no vouchers yet: the merge changes the copy in Receiver,
            // and the one in Saved stays as it is for ResetReceiver.
            CopyFile(Company() + file, Receiver() + file, through);
            CopyFile(Company() + file, Saved() + file, through);
        }
        BeginTransaction();
        schema::BIZFEJ_Record header{};
        for (int n = 0; n < kVouchers; ++n) {
            // The one variable is cleared for each voucher, so nothing is carried over from the
            // voucher before.
            header = Zero<schema::BIZFEJ_Record>();
            header.btip = 1;
            char number[9];
            std::snprintf(number, sizeof number, "B%07d", n);
            std::memcpy(header.bszam, number, 8);
            header.bdatum[0] = 7, header.bdatum[1] = uint8_t(1 + n % 12), header.bdatum[2] = uint8_t(1 + n % 28);
            std::memcpy(header.ugyf, vouchertest::kCustomer, 6);
            header.stat = 1;
            header.tetdb = kItems;
            InsertRecord(man_.Bizfej(), header);
            for (int line = 1; line <= kItems; ++line) {
                auto item = Zero<schema::BIZTET_Record>();
                // The item begins with the 12 bytes that identify its header, and the line number
                // completes its key; the reads in both bare benchmarks build the key in the same
                // way.
                std::memcpy(&item, &header, 12);
                item.sor = uint8_t(line);
                std::memcpy(item.ugyf, vouchertest::kCustomer, 6);
                item.kod = vouchertest::kIssue;
                char code[9];
                std::snprintf(code, sizeof code, "A%07d", 1 + (n * kItems + line) % kArticles);
                std::memcpy(item.ckod, code, 8);
                item.menny = 1;
                InsertRecord(man_.Biztet(), item);
            }
        }
        EndTransaction();
        man_.CloseAll();
    }

    // Every packed voucher valid again for the next packing.
    void Unmark()
    {
        TTopFile headers(Company(), QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
        BeginTransaction();
        schema::BIZFEJ_Record header{};
        std::vector<uint8_t> key(255, 0);
        for (bool more = QuietOp(headers, op::kGetFirst, &header, sizeof header, 0, key.data()); more;
             more = QuietOp(headers, op::kGetNext, &header, sizeof header, 0, key.data()))
            if (header.stat != 1) {
                // Only headers whose status packing has changed are written again. The status is
                // not among the key's 12 bytes, so the update does not disturb the walk.
                header.stat = 1;
                QuietOp(headers, op::kUpdate, &header, sizeof header, 0, key.data());
            }
        EndTransaction();
    }

    // The receiving site as it was before the package.
    void ResetReceiver()
    {
        const QString through = root_ + QStringLiteral("export.tmp");
        // Only the files that receiving writes to are put back: the vouchers, their items, AKESZL
        // and the articles. The rest of the site stays as Fill copied it.
        for (const QString& file : {QStringLiteral("BIZFEJ07.BDT"), QStringLiteral("BIZTET07.BDT"),
                                    QStringLiteral("AKESZL07.BDT"), QStringLiteral("CTORZS07.BDT")})
            CopyFile(Saved() + file, Receiver() + file, through);
    }

    // Packs from the live company into Package, with Work for the files in between. The company
    // and the program templates come from the same folder here.
    TPackageJob PackJob() const
    {
        TPackageJob job;
        job.List = TTransferList::Parse(kList, kYear);
        job.Folders = {Company(), PrgIni().ProgramDir, kYear};
        job.TemplateDir = NullTemplateFolder() + u'/';
        job.ProgramTemplateDir = job.TemplateDir;
        job.WorkDir = Work();
        job.PackagePath = Package();
        job.Types = AllOfTheYear();
        return job;
    }

    // Uses the same list and date ranges as PackJob, but points at the Receiver folder, so what
    // was packed from the company is merged into the site. Buffer takes the unpacked files.
    TMergeJob MergeJob() const
    {
        TMergeJob job{TTransferList::Parse(kList, kYear), {Receiver(), PrgIni().ProgramDir, kYear}, Buffer(),
                      Package()};
        job.Types = AllOfTheYear();
        return job;
    }

    QString root_;
};

BenchCompany& Company() { return benchkit::MadeOnce<BenchCompany>(); }

void BM_Pack(benchmark::State& state)
{
    BenchCompany& company = Company();
    int packed = 0;
    for (auto _ : state) {
        // Packing changes the status of the vouchers it takes, so they are set back before each
        // pass, outside the measured time.
        state.PauseTiming();
        company.Unmark();
        state.ResumeTiming();
        TXZip zip;
        TPackageBuilder builder(company.PackJob());
        if (!builder.Run(zip))
            state.SkipWithError(qPrintable(builder.Error()));
        packed = builder.PackedVouchers();
    }
    // A pass that left vouchers out would look too fast, so its time is not accepted.
    if (packed != kVouchers)
        state.SkipWithError("not every voucher packed");
}

// Needs no Unmark: it copies every header whatever its status and writes nothing back to the live
// files.
void BM_BarePack(benchmark::State& state)
{
    BenchCompany& company = Company();
    const QString snapshot = company.root_ + QStringLiteral("pillanat/");
    const QString exported = company.root_ + QStringLiteral("csomag/");
    QDir().mkpath(snapshot);
    QDir().mkpath(exported);
    int items = 0;
    for (auto _ : state) {
        std::vector<std::string> live, copies;
        for (const QString& file : kFiles) {
            live.push_back(Engine(company.Company() + file));
            copies.push_back(Engine(snapshot + file + QStringLiteral(".exp")));
        }
        // The live files are exported in a single call; everything after it works on the copies,
        // as packing from a snapshot does.
        engine::ExportRecordFiles(live, copies);
        for (const QString& file : kFiles) {
            // The snapshot of the pass before is deleted, so that the import builds a new file.
            engine::DeleteRecordFile(Engine(snapshot + file));
            engine::ImportRecordFile(Engine(snapshot + file + QStringLiteral(".exp")), Engine(snapshot + file));
            // The first six letters name the template: CTORZS07.BDT is made from CTORZS.BDT.
            engine::CreateFromTemplate(Engine(NullTemplateFolder() + u'/' + file.left(6) + QStringLiteral(".BDT")),
                                       Engine(company.Work() + file));
        }
        TTopFile headers(snapshot, kFiles[1], 0, nullptr), lines(snapshot, kFiles[2], 0, nullptr);
        TTopFile articles(snapshot, kFiles[0], 0, nullptr);
        TTopFile headersOut(company.Work(), kFiles[1], 0, nullptr), linesOut(company.Work(), kFiles[2], 0, nullptr);
        TTopFile articlesOut(company.Work(), kFiles[0], 0, nullptr);
        // `key` holds the place of the walk and `lookup` the item key being built. Inserts get
        // `none`, so they cannot overwrite either.
        std::vector<uint8_t> record(4096), key(255, 0), lookup(255, 0), none(255, 0);
        items = 0;
        for (bool more = QuietOp(headers, op::kGetFirst, record.data(), 4096, 0, key.data()); more;
             more = QuietOp(headers, op::kGetNext, record.data(), 4096, 0, key.data())) {
            const uint16_t length = headers.DataLen;
            // Byte 35 of the raw header is its number of items, the field Fill sets as tetdb.
            const int count = record[35];
            std::memcpy(lookup.data(), record.data(), 12);
            QuietOp(headersOut, op::kInsert, record.data(), length, 0, none.data());
            std::vector<uint8_t> item(4096);
            for (int line = 1; line <= count; ++line) {
                lookup[12] = uint8_t(line);
                if (QuietOp(lines, op::kGetEqual, item.data(), 4096, 0, lookup.data())) {
                    QuietOp(linesOut, op::kInsert, item.data(), lines.DataLen, 0, none.data());
                    ++items;
                }
            }
        }
        // The articles are all copied, so they are stepped through in stored order; this needs no
        // key and no lookup by item.
        for (bool more = QuietOp(articles, op::kStepFirst, record.data(), 4096, 0, key.data()); more;
             more = QuietOp(articles, op::kStepNext, record.data(), 4096, 0, key.data()))
            QuietOp(articlesOut, op::kInsert, record.data(), articles.DataLen, 0, none.data());
        // Closed before the export below reads the files by path.
        headersOut.Close();
        linesOut.Close();
        articlesOut.Close();
        QStringList files;
        for (const QString& file : kFiles) {
            engine::ExportRecordFile(Engine(company.Work() + file), Engine(exported + file));
            files << exported + file;
        }
        TXZip zip;
        zip.FilesToProcess = files;
        zip.PreservePaths = false;
        zip.ZipFilename = company.root_ + QStringLiteral("ftp/Bare.zip");
        zip.Zip();
    }
    // The last pass has to have copied 100 000 items, or the comparison with BM_Pack would not be
    // fair.
    if (items != kVouchers * kItems)
        state.SkipWithError("not every item copied");
}

void BM_Merge(benchmark::State& state)
{
    BenchCompany& company = Company();
    // One package is made before the loop and received in every pass. The vouchers are made valid
    // first, because an earlier BM_Pack may have left them marked. The block ends the builder and
    // the zip before the first merge.
    company.Unmark();
    {
        TXZip zip;
        TPackageBuilder builder(company.PackJob());
        builder.Run(zip);
    }
    int log = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this the second pass would meet the vouchers the first one stored, and would
        // measure something else.
        company.ResetReceiver();
        state.ResumeTiming();
        TXZip zip;
        TPackageMerger merger(company.MergeJob());
        // Unpack comes first: Merge works on the files it puts into the buffer folder.
        if (!merger.Unpack(zip))
            state.SkipWithError(qPrintable(merger.Error()));
        merger.Merge(BenchCompany::Settings(), false);
        log = int(merger.Log().size());
        if (log != 0)
            std::fprintf(stderr, "%d not received, the first: %s\n", log, qPrintable(merger.Log().first()));
    }
    // The site starts each pass without vouchers, so the number of its headers after the last pass
    // is the number received. An empty log alone would not show that they were stored.
    TTopFile received(company.Receiver(), kFiles[1], 0, nullptr);
    if (log != 0 || received.RecordCount() != kVouchers)
        state.SkipWithError("not every voucher received");
}

// Reads its vouchers from Buffer, which is filled by the unpacking in BM_Merge, so it has to run
// after that benchmark in the same run.
void BM_BareMerge(benchmark::State& state)
{
    BenchCompany& company = Company();
    int vouchers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        company.ResetReceiver();
        state.ResumeTiming();
        TTopMan man;
        // Set before any table is used, so that Biztet, Bizfej and the saver work on the site and
        // not on the sending company.
        man.DefaultFolder = company.Receiver();
        man.ResetRequest();
        vouchers::TVoucherSettings settings = BenchCompany::Settings();
        // Nobody is there to answer questions during a run.
        settings.interactive = false;
        vouchers::TTetelSave saver(settings);
        saver.BindTables(&man);
        TTopFile headers(company.Buffer(), kFiles[1], 0, nullptr), lines(company.Buffer(), kFiles[2], 0, nullptr);
        std::vector<uint8_t> key(255, 0), lookup(255, 0), none(255, 0), item(4096);
        schema::BIZFEJ_Record header{};
        vouchers = 0;
        for (bool more = QuietOp(headers, op::kGetFirst, &header, sizeof header, 0, key.data()); more;
             more = QuietOp(headers, op::kGetNext, &header, sizeof header, 0, key.data())) {
            // One transaction for each voucher: the items, the header and the stock effect belong
            // together. It is created inside the loop, so it ends before the next voucher begins.
            TRecordTransaction transaction(true);
            std::memcpy(lookup.data(), &header, 12);
            for (int line = 1; line <= header.tetdb; ++line) {
                lookup[12] = uint8_t(line);
                if (QuietOp(lines, op::kGetEqual, item.data(), 4096, 0, lookup.data()))
                    QuietOp(*man.Biztet(), op::kInsert, item.data(), lines.DataLen, 0, none.data());
            }
            // The status is raised on a copy, so that `header` stays as it was read: a status of 1
            // would be stored as 11.
            schema::BIZFEJ_Record stored = header;
            stored.stat = uint8_t(stored.stat + 10);
            QuietOp(*man.Bizfej(), op::kInsert, &stored, sizeof stored, 0, none.data());
            bool stopped = false;
            // The voucher is committed only if its stock effect succeeded, and counted only if the
            // commit did too. The reason for a refusal is printed only while no voucher has gone
            // through, which keeps a general failure from filling the output.
            if (saver.ApplyStockEffect(stored, +1, false, stopped) && transaction.Commit())
                ++vouchers;
            else if (vouchers == 0)
                std::fprintf(stderr, "refused: %s\n", qPrintable(saver.LastMessage));
        }
    }
    if (vouchers != kVouchers)
        state.SkipWithError("not every voucher inserted");
}

} // namespace

// The library runs these in the order they are registered; BM_Merge has to stay before
// BM_BareMerge, which uses its unpacked files.
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarePack)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareMerge)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // Each pair names the program's own operation first and its bare counterpart second, as
    // registered above.
    reporter.PrintRatio("BM_Pack", "BM_BarePack");
    reporter.PrintRatio("BM_Merge", "BM_BareMerge");
    benchmark::Shutdown();
    return 0;
}
