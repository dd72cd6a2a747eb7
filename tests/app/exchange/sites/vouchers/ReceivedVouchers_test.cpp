// Vouchers packed at one site and received at another: each arrives with
// its items, side records and extension, and moves the receiving site's
// stock as the saves moved the sender's; one arrives whole or not at all,
// and a package received twice changes nothing the second time.
#include "app/exchange/sites/PackageBuilder.h"
#include "app/exchange/sites/PackageMerger.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/zip/TXZip.h"
#include "engine/InstallationBackend.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/EXTKEY.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/SelfChild.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

using namespace exchange;
using namespace vouchertest;

namespace {

namespace op = engine::op;

// The year goes into both the transfer list and the merge folders, but the tests also spell it out
// in file names such as BIZFEJ07.BDT and in the dates of AllOfTheYear(). Changing it here alone
// would leave them looking at other files.
const QString kYear = QStringLiteral("07");
// The stock table AKESZL is not on this list, so the package never carries it: any change of the
// receiver's stock comes from the merge working out what the vouchers move.
const QStringList kList = {QStringLiteral("adat\\ctorzs[ev].bdt"), QStringLiteral("adat\\bizfej[ev].bdt"),
                           QStringLiteral("adat\\biztet[ev].bdt"), QStringLiteral("adat\\bizmin[ev].bdt"),
                           QStringLiteral("adat\\bizvar[ev].bdt"), QStringLiteral("adat\\bizdev[ev].bdt"),
                           QStringLiteral("adat\\extend[ev].bdt"), QStringLiteral("adat\\extkey[ev].bdt")};
// The two ids must differ, and the receiver's is the higher. An arriving extension then gets 31,
// so an id taken over unchanged would show up as 7.
constexpr int32_t kSentExtension = 7, kReceiversLastExtension = 30;
// The parent passes these two environment variables to its own program started again. Without the
// first one set to "merge" the program runs the tests as usual.
constexpr const char* kRole = "SITES_MERGE_CHILD";
constexpr const char* kRoot = "SITES_MERGE_ROOT";
// There must be enough vouchers that a merge is still running when the first kill comes; the kill
// test checks that this held.
constexpr int kManyVouchers = 60;

// The year is split into century and remainder: 2007 is stored as 20 and 7.
PackedDate DayOf(int year, int month, int day)
{
    return PackedDate{uint8_t(year / 100), uint8_t(year % 100), uint8_t(month), uint8_t(day)};
}

TVoucherTypeRanges AllOfTheYear()
{
    TVoucherTypeRanges types;
    for (TVoucherTypeRange& type : types)
        type = {true, DayOf(2007, 1, 1), DayOf(2007, 12, 31), 0};
    return types;
}

// Every record file of one folder into another, as it stands.
void CopyFolder(const QString& from, const QString& to)
{
    // Each file goes through an export and an import instead of a plain file copy. One temporary
    // file serves all of them and is removed after each, so it does not stay in the target. A
    // failed ASSERT leaves only this function; the caller goes on.
    QDir().mkpath(to);
    std::vector<std::string> names;
    ASSERT_EQ(engine::ListRecordFiles(EnginePath(from), "*", names), 0);
    const QString exported = to + QStringLiteral("export.tmp");
    for (const std::string& name : names) {
        const QString file = QString::fromStdString(name);
        ASSERT_EQ(engine::ExportRecordFile(EnginePath(from + file), EnginePath(exported)), 0) << name;
        ASSERT_EQ(engine::ImportRecordFile(EnginePath(exported), EnginePath(to + file)), 0) << name;
        QFile::remove(exported);
    }
}

TMergeJob MergeJob(const QString& site, const QString& package, const QString& buffer)
{
    // The job takes the buffer before the package, the reverse of this function's parameters.
    // ProgramDir is read from PrgIni() at the moment of the call, so a process that sets up its
    // own PrgIni() must do so first.
    TMergeJob job{TTransferList::Parse(kList, kYear), {site, PrgIni().ProgramDir, kYear}, buffer, package};
    job.VoidVouchers = true;
    job.Types = AllOfTheYear();
    return job;
}

// The fixture's voucher settings, for the child too.
struct TFixtureSettings : VoucherTest {
    using VoucherTest::Settings;
    void TestBody() override {}
};

// The package of `root`'s company, unpacked by the parent, merged into its
// second company by a child that is killed in the middle of it.
[[noreturn]] void MergeUntilKilled(const std::string& root)
{
    // The child is a new process in which no fixture has run, so it sets the folders itself,
    // before MergeJob() reads them. The names are joined by plain concatenation; `root` must
    // therefore end in a slash, as RootDir() does in the parent.
    TPrgIni& settings = PrgIni();
    settings.RootDir = QString::fromStdString(root);
    settings.ProgramDir = settings.RootDir + QStringLiteral("Program/");
    settings.DataDir = settings.RootDir + QStringLiteral("CEG02/");
    settings.YearText = kYear;
    engine::NameInstallationRoot(root);
    TPackageMerger merger(MergeJob(settings.DataDir, settings.RootDir + QStringLiteral("ftp/Data.zip"),
                                   settings.RootDir + QStringLiteral("puffer/")));
    // Descriptor 1 is the pipe the parent reads. The byte goes out after the setup and right
    // before the merge, so the parent's delay counts merging time and not the start of the
    // process.
    const ssize_t said = write(1, "R", 1);
    (void)said;
    merger.Merge(TFixtureSettings::Settings(), false);
    // _exit ends the process without returning to gtest, so the child can never go on to run the
    // tests itself.
    _exit(3);  // the parent kills it before it gets here
}

// Another workstation receiving the package unpacked into the second
// buffer into the same site at the same time.
const bool kReceivesToo = otherworkstation::Register("sites-receives-too", [] {
    // Both processes write to the same site, so this one has to wait for the other's locks for a
    // good while instead of giving up at the first busy file.
    engine::SetBusyTimeout(30000);
    const QString root = PrgIni().RootDir;
    TPackageMerger merger(MergeJob(root + QStringLiteral("CEG02/"), root + QStringLiteral("ftp/Data.zip"),
                                   root + QStringLiteral("puffer2/")));
    // The test waits for this signal before it starts its own merge, which makes the two merges
    // overlap.
    otherworkstation::Signal("receiving");
    try {
        merger.Merge(TFixtureSettings::Settings(), false);
    } catch (const Exception& error) {
        // The exception may not leave the callback: it is printed here, and the 4 reaches the test
        // as the result of Run(), where only 0 passes.
        std::fprintf(stderr, "the other workstation: %s\n", qPrintable(error.Message()));
        return 4;
    }
    return 0;
});

// The child's part runs once the program's statics are all made: before the
// tests, as their environment.
class TChildRole : public ::testing::Environment {
public:
    // In an ordinary run the variable is unset and nothing happens. In the child,
    // MergeUntilKilled() does not return, so no test starts there.
    void SetUp() override
    {
        if (const char* role = std::getenv(kRole); role && std::strcmp(role, "merge") == 0)
            MergeUntilKilled(std::getenv(kRoot));
    }
};
::testing::Environment* const kChild = ::testing::AddGlobalTestEnvironment(new TChildRole);

// The fixture's company is the sender and CEG02 under the same root the receiver. The order
// matters: MakeSiteB() copies the company, so it comes before the saves whose vouchers are to
// arrive; Pack() follows the saves, and Receive() needs the finished package. The table manager
// man_ looks at one folder at a time and has to be pointed at the receiver to read its stock.
class ReceivedVouchers : public VoucherTest {
protected:
    void SetUp() override
    {
        TestApplication();
        VoucherTest::SetUp();
        // AddExtension() writes to these two tables and the transfer list names them, so they are
        // added to the tables of the base fixture.
        CreateCompanyTables(installation_, kYear, {QStringLiteral("EXTEND.BDT"), QStringLiteral("EXTKEY.BDT")});
        QDir().mkpath(WorkDir());
        QDir().mkpath(BufferDir());
        QDir().mkpath(installation_.RootDir() + QStringLiteral("ftp"));
    }

    QString SiteB() const { return installation_.RootDir() + QStringLiteral("CEG02/"); }
    QString WorkDir() const { return installation_.RootDir() + QStringLiteral("munka/"); }
    QString BufferDir() const { return installation_.RootDir() + QStringLiteral("puffer/"); }
    QString PackagePath() const { return installation_.RootDir() + QStringLiteral("ftp/Data.zip"); }

    // The receiving site: the sender's master data as it stands, and an
    // extension file whose next id is not the sender's.
    void MakeSiteB()
    {
        // The manager lets go of its files before they are exported. The receiver's extension
        // record is inserted after the copy, so the sender does not get it.
        man_.CloseAll();
        CopyFolder(installation_.CompanyDir(), SiteB());
        TTopFile extend(SiteB(), QStringLiteral("EXTEND07.BDT"), 0, nullptr);
        uint8_t note[16] = {};
        // The id is the first four bytes of the record. With 30 as the highest id here, the next
        // one given out is 31.
        std::memcpy(note, &kReceiversLastExtension, 4);
        InsertRecord(&extend, note);
    }

    void AddExtension()
    {
        uint8_t note[16] = {};
        std::memcpy(note, &kSentExtension, 4);
        // Nine bytes are the leading 0x01, the seven letters and the closing zero; after the four
        // bytes of the id they end at byte 13 of 16.
        std::memcpy(note + 4, "\x01JEGYZET", 9);
        InsertRecord(man_.Extend(), note);
        // Two keywords point at the one note, so the merge has to give both of them the new id.
        for (const char* word : {"ELSO", "MASODIK"}) {
            auto key = Zero<schema::EXTKEY_Record>();
            // The keyword field is padded with blanks to its full width and has no closing zero.
            std::memset(key.kulcsszo, ' ', sizeof key.kulcsszo);
            std::memcpy(key.kulcsszo, word, std::strlen(word));
            key.jegyzet = kSentExtension;
            InsertRecord(man_.Extkey(), key);
        }
    }

    // An invoice; `warehouse` its external warehouse, the stock it moves.
    THeader Save(const char* number, float quantity, int lines = 2, int32_t extension = 0,
                 const char* warehouse = nullptr)
    {
        TItems items;
        // Every line gets the same quantity, so an invoice takes quantity times lines from the
        // stock: 3 on 2 lines is 6.
        std::vector<TLine> amounts(size_t(lines), TLine{1000, quantity});
        THeader header = Invoice(number, amounts, items);
        header.extazon = extension;
        if (warehouse)
            vouchers::SetText(header.kulso_rakt, warehouse);
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        // A function that returns a value cannot use ASSERT, so a failed save is only recorded
        // here and the test goes on.
        EXPECT_TRUE(SaveNew(saver, header, items, lines)) << number;
        return Stored(header);
    }

    // A storno of a stored invoice, item for item.
    THeader SaveStorno(const char* number, const THeader& reversed, int lines)
    {
        TItems items;
        std::vector<TLine> amounts(size_t(lines), TLine{1000, 0});
        THeader header = Invoice(number, amounts, items);
        for (int line = 0; line < lines; ++line) {
            uint8_t key[255] = {};
            // The first 12 bytes of a header identify the voucher, and its items begin with the
            // same 12. The thirteenth byte of the item key is the line number, counted from 1.
            std::memcpy(key, &reversed, 12);
            key[12] = uint8_t(line + 1);
            vouchers::TRow row;
            EXPECT_TRUE(man_.Biztet()->btrv(op::kGetEqual, &row, 0, key));
            // The quantity is copied with its sign as the invoice has it. That this voucher gives
            // stock back follows from its type and its reference to the invoice, set below.
            items[size_t(line)].menny = row.menny;
        }
        header.btip = 9;
        header.htip = reversed.btip;
        std::memcpy(header.hszam, reversed.bszam, 8);
        // The reversed voucher's date has three bytes and goes in behind the first byte of hdatum,
        // which keeps what Invoice() put there.
        std::memcpy(header.hdatum + 1, reversed.bdatum, 3);
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        int32_t pos = 0;
        THeader copy;
        bool stopped = false;
        EXPECT_TRUE(saver.SaveNew(pos, copy, 1, true, true, reversed.btip, stopped, items, lines, header));
        return Stored(header);
    }

    void Pack()
    {
        TPackageJob job;
        job.List = TTransferList::Parse(kList, kYear);
        job.Folders = {installation_.CompanyDir(), PrgIni().ProgramDir, kYear};
        // The slash is added because the template folder comes without one.
        job.TemplateDir = NullTemplateFolder() + u'/';
        job.ProgramTemplateDir = job.TemplateDir;
        job.WorkDir = WorkDir();
        job.PackagePath = PackagePath();
        job.VoidVouchers = true;
        job.Types = AllOfTheYear();
        TXZip zip;
        TPackageBuilder builder(job);
        // A failure leaves only Pack(), not the test that called it, so later checks in that test
        // may fail as a consequence.
        ASSERT_TRUE(builder.Run(zip)) << builder.Error().toStdString();
        // The manager still holds the sender's files from the saves; after this, later reads open
        // them anew.
        man_.CloseAll();
    }

    QStringList Receive(bool keepStatus = false)
    {
        TXZip zip;
        // Each call unpacks again and uses a new merger, so the returned log holds the lines of
        // this run alone. The tests count on it being empty when no voucher was refused.
        TPackageMerger merger(MergeJob(SiteB(), PackagePath(), BufferDir()));
        EXPECT_TRUE(merger.Unpack(zip)) << merger.Error().toStdString();
        merger.Merge(Settings(), keepStatus);
        return merger.Log();
    }

    TTableCopy At(const QString& folder, const QString& table)
    {
        TTopFile file(folder, table, 0, nullptr);
        TTableCopy records;
        // The table is walked along its first key until an operation fails, which is also how the
        // end shows; an empty table gives an empty list. Two sites' tables come out in the same
        // order and can be compared directly. Each record is cut to the fixed length DataLen. The
        // file is opened here, so the manager's current folder does not matter.
        std::vector<uint8_t> record(16642), key(255);
        for (bool found = QuietOp(file, op::kGetFirst, record.data(), uint16_t(record.size()), 0, key.data()); found;
             found = QuietOp(file, op::kGetNext, record.data(), uint16_t(record.size()), 0, key.data()))
            records.push_back(QByteArray(reinterpret_cast<const char*>(record.data()), file.DataLen));
        return records;
    }

    QByteArray Header(const QString& folder, const THeader& voucher)
    {
        // The status lies outside the 12 bytes compared, so a voucher is found whatever its status
        // became. An empty result means that the voucher is not there, and the tests use it as
        // such.
        for (const QByteArray& header : At(folder, QStringLiteral("BIZFEJ07.BDT")))
            if (header.left(12) == QByteArray(reinterpret_cast<const char*>(&voucher), 12))
                return header;
        return {};
    }
};

TEST_F(ReceivedVouchers, TheReceivingSiteHoldsTheSendersVouchersAndStockAndASecondPackageChangesNothing)
{
    MakeSiteB();
    AddExtension();
    // The sender's stock moves by 3 * 2, 4 * 3 and 5 * 1 down, and the storno brings the 4 * 3
    // back.
    const THeader noted = Save("#0000001", 3, 2, kSentExtension);
    const THeader plain = Save("#0000002", 4, 3);
    const THeader refused = Save("#0000003", 5, 1);
    const THeader storno = SaveStorno("#0000004", plain, 3);
    Pack();
    // An item of another site's making lies where the third voucher's
    // first item goes: that voucher cannot arrive.
    TTopFile items(SiteB(), QStringLiteral("BIZTET07.BDT"), 0, nullptr);
    auto orphan = Zero<schema::BIZTET_Record>();
    std::memcpy(&orphan, &refused, 12);
    orphan.sor = 1;
    InsertRecord(&items, orphan);
    items.Close();
    // The orphan item was inserted directly into the table, past any voucher save, so it moved no
    // stock and this is still the stock copied from the sender.
    const TTableCopy stockBefore = At(SiteB(), QStringLiteral("AKESZL07.BDT"));

    const QStringList log = Receive();
    // This has to stop the test, since the next line reads the first log entry.
    ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log[0].startsWith(u"#0000003")) << log[0].toStdString();

    const QString a = installation_.CompanyDir();
    for (const THeader* voucher : {&noted, &plain, &storno}) {
        QByteArray sent = Header(a, *voucher), received = Header(SiteB(), *voucher);
        ASSERT_FALSE(received.isEmpty()) << voucher->bszam;
        // Byte 30 is the status. The voucher in hand was read before packing, and packing raised
        // the sender's record by ten: a status of 1 became 11.
        EXPECT_EQ(uint8_t(sent[30]), voucher->stat + 10) << "packed at the sender";
        if (voucher == &noted) {
            int32_t id = 0;
            // The extension id starts at byte 67. It is the one field that may differ between the
            // sites, 7 there and 31 here, so it is checked on its own and then put into the
            // sender's copy, after which the whole headers can be compared.
            std::memcpy(&id, received.constData() + 67, 4);
            EXPECT_EQ(id, kReceiversLastExtension + 1) << "under this site's next id";
            std::memcpy(sent.data() + 67, &id, 4);
        }
        EXPECT_EQ(received, sent) << voucher->bszam << ": as the sender holds it, marked as received";
    }
    EXPECT_TRUE(Header(SiteB(), refused).isEmpty());
    TTableCopy sentItems, receivedItems = At(SiteB(), QStringLiteral("BIZTET07.BDT"));
    for (const QByteArray& item : At(a, QStringLiteral("BIZTET07.BDT")))
        if (item.left(12) != QByteArray(reinterpret_cast<const char*>(&refused), 12))
            sentItems.push_back(item);
    // The orphan carries the refused voucher's 12 bytes too, so it is taken out by its full
    // content. An item the merge had left behind would remain in the list and break the
    // comparison.
    std::erase(receivedItems, QByteArray(reinterpret_cast<const char*>(&orphan), sizeof orphan));
    EXPECT_EQ(receivedItems, sentItems) << "no item of the refused voucher stays";
    EXPECT_EQ(At(SiteB(), QStringLiteral("BIZMIN07.BDT")), At(a, QStringLiteral("BIZMIN07.BDT")));

    // The stock moved by what arrived: the sender's saves without the
    // refused voucher's issue.
    const TTableCopy stockAfter = At(SiteB(), QStringLiteral("AKESZL07.BDT"));
    EXPECT_NE(stockAfter, stockBefore);
    // 100 - 6 - 5 - 12 + 12 leaves 89 at the sender. The receiver lacks the refused voucher's 5
    // and has 94.
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 100 - 3 * 2 - 5 * 1 - 4 * 3 + 4 * 3) << "the sender";
    {
        const QString sender = PrgIni().DataDir;
        // Stock() reads through the manager, so its files are closed, its folder switched and its
        // request reset, in that order. The same three steps lead back to the sender afterwards.
        man_.CloseAll();
        man_.DefaultFolder = SiteB();
        man_.ResetRequest();
        EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 100 - 3 * 2) << "the receiver: the storno took back its invoice";
        man_.CloseAll();
        man_.DefaultFolder = sender;
        man_.ResetRequest();
    }

    const std::vector<QByteArray> notes = At(SiteB(), QStringLiteral("EXTEND07.BDT"));
    // The receiver's own record 30 comes first and the arrived one second, so the size is asserted
    // before index 1 is used.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].mid(4, 8), QByteArray("\x01JEGYZET"));
    int keys = 0;
    for (const QByteArray& key : At(SiteB(), QStringLiteral("EXTKEY07.BDT"))) {
        int32_t link = 0;
        // The link to the note is at byte 30 of a keyword record. The receiver was copied before
        // any keyword existed, so both found here came with the package.
        std::memcpy(&link, key.constData() + 30, 4);
        EXPECT_EQ(link, kReceiversLastExtension + 1);
        ++keys;
    }
    EXPECT_EQ(keys, 2);

    // The orphan is still in place, so the third voucher is tried and refused again. The
    // comparison covers every record file of the site: neither the vouchers already held nor the
    // failed attempt may leave a trace in stock, items or extensions.
    const TStoreCopy once = CopyOfEveryRecordFile({SiteB()});
    EXPECT_EQ(Receive().size(), 1) << "the refused voucher again, nothing else";
    EXPECT_EQ(ChangedFiles(once, CopyOfEveryRecordFile({SiteB()})), QString());
}

TEST_F(ReceivedVouchers, StatusTypesAndDatesChooseWhatIsStoredAndHowItIsMarked)
{
    struct Run {
        const char* Name;
        bool KeepStatus;  // "feladstat"
        bool Ticked;      // the invoices' type at the receiver
        uint8_t LastDay;  // of the type's range in March; the invoices are of the 10th
        // A received status gets ten added, 1 becoming 11 and 9 becoming 19, except 0, which stays
        // 0. With KeepStatus the sent value is stored as it is.
        int Stored[4];    // the status stored for the sent statuses 1, 0, 9, 2; -1: not stored
    };
    const Run runs[] = {
        {"received", false, true, 31, {11, 0, 19, 12}},
        {"feladstat on", true, true, 31, {1, 0, 9, 2}},
        {"range ends on the day", false, true, 10, {11, 0, 19, 12}},
        {"range ends the day before", false, true, 9, {-1, -1, -1, -1}},
        {"type not ticked", false, false, 31, {-1, -1, -1, -1}},
    };
    const uint8_t statuses[] = {1, 0, 9, 2};
    const char* numbers[] = {"#0000001", "#0000002", "#0000003", "#0000004"};
    std::vector<QString> sites;
    man_.CloseAll();
    // Each run has its own site, copied before the invoices are saved, so no run sees what another
    // one stored.
    for (size_t run = 0; run < std::size(runs); ++run) {
        sites.push_back(installation_.RootDir() + QStringLiteral("SITE%1/").arg(run));
        CopyFolder(installation_.CompanyDir(), sites.back());
    }
    std::vector<THeader> headers;
    for (size_t i = 0; i < std::size(statuses); ++i) {
        THeader header = Save(numbers[i], 1, 1);
        header.stat = statuses[i];
        uint8_t key[255] = {};
        std::memcpy(key, &header, 12);
        THeader stored{};
        // An update applies to the record the file is positioned on, so the record is fetched
        // first. Its content is not used; the statuses are written directly because Save() has no
        // parameter for them.
        ASSERT_TRUE(man_.Bizfej()->btrv(op::kGetEqual, &stored, 0, key));
        ASSERT_TRUE(man_.Bizfej()->btrv(op::kUpdate, &header, 0, key));
        headers.push_back(header);
    }
    // The first site holds the last voucher already, as its own.
    THeader own = headers.back();
    std::memcpy(own.ugyf, kPlainPartner, 6);
    own.tetdb = 0;
    {
        TTopFile first(sites[0], QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
        InsertRecord(&first, own);
    }
    Pack();

    for (size_t run = 0; run < std::size(runs); ++run) {
        const Run& r = runs[run];
        TMergeJob job = MergeJob(sites[run], PackagePath(), BufferDir());
        // Entry 1 of the types is the one the saved invoices fall under; the others stay selected
        // for the whole year.
        job.Types[1].Selected = r.Ticked;
        job.Types[1].To = DayOf(2007, 3, r.LastDay);
        TXZip zip;
        TPackageMerger merger(job);
        ASSERT_TRUE(merger.Unpack(zip)) << merger.Error().toStdString();
        merger.Merge(Settings(), r.KeepStatus);
        // Vouchers left out by type or date, and one already held, are passed over without a log
        // line.
        EXPECT_TRUE(merger.Log().isEmpty()) << r.Name << ": " << merger.Log().join(u'\n').toStdString();
        for (size_t i = 0; i < headers.size(); ++i) {
            const QByteArray stored = Header(sites[run], headers[i]);
            if (run == 0 && i + 1 == headers.size()) {
                EXPECT_EQ(stored, QByteArray(reinterpret_cast<const char*>(&own), sizeof own))
                    << "a voucher this site holds is left as it is";
                continue;
            }
            EXPECT_EQ(stored.isEmpty() ? -1 : int(uint8_t(stored[30])), r.Stored[i]) << r.Name << ", sent " << int(statuses[i]);
        }
        int items = 0;
        for (const QByteArray& item : At(sites[run], QStringLiteral("BIZTET07.BDT")))
            items += item.left(12) == QByteArray(reinterpret_cast<const char*>(&own), 12);
        // Every invoice has one item. The first site held the header already, so no item may
        // arrive under it; elsewhere the item is there exactly when the voucher was stored.
        EXPECT_EQ(items, run == 0 ? 0 : (r.Stored[3] < 0 ? 0 : 1)) << r.Name;
    }
}

TEST_F(ReceivedVouchers, AReceivedStornoTakesBackTheStockOfItsReversedVouchersWarehouse)
{
    MakeSiteB();
    // Only the invoice names RAKT02; SaveStorno() sets no external warehouse. The merge has to
    // find the warehouse through the reversed invoice. Had it used the article's own, RAKT02 would
    // end at -4 and the other at 104.
    const THeader invoice = Save("#0000011", 4, 1, 0, "RAKT02");
    const THeader storno = SaveStorno("#0000012", invoice, 1);
    Pack();
    ASSERT_TRUE(Receive().isEmpty());
    EXPECT_EQ(Header(SiteB(), storno), Header(installation_.CompanyDir(), storno)) << "the storno's own header is kept";
    const QString sender = PrgIni().DataDir;
    man_.CloseAll();
    man_.DefaultFolder = SiteB();
    man_.ResetRequest();
    EXPECT_FLOAT_EQ(Stock(kArticle, "RAKT02"), 0) << "issued from the invoice's warehouse and taken back there";
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 100) << "the article's own warehouse untouched";
    man_.CloseAll();
    man_.DefaultFolder = sender;
    man_.ResetRequest();
}

TEST_F(ReceivedVouchers, AMergeKilledMidwayLeavesEachVoucherWholeOrAbsent)
{
    installation_.SyncStoresAsTheProgram();
    MakeSiteB();
    for (int n = 1; n <= kManyVouchers; ++n) {
        // Eight characters and the closing zero: 1 becomes "#0000001".
        char number[9];
        std::snprintf(number, sizeof number, "#%07d", n);
        Save(number, 1, 5);
    }
    Pack();
    man_.CloseAll();
    {
        // Unpacking is done once and here, so the children spend their time on the merge and each
        // continues from the same buffer.
        TXZip zip;
        TPackageMerger unpacking(MergeJob(SiteB(), PackagePath(), BufferDir()));
        ASSERT_TRUE(unpacking.Unpack(zip)) << unpacking.Error().toStdString();
    }
    const int lines = 5;
    size_t firstKilled = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string root = installation_.RootDir().toStdString();
        testkit::TSelfChild child = testkit::StartSelf({{kRole, "merge"}, {kRoot, root}});
        ASSERT_GT(child.pid, 0);
        char ready = 0;
        ASSERT_EQ(read(child.output, &ready, 1), 1);
        ASSERT_EQ(ready, 'R');
        // The delays are 20, 50 and 80 milliseconds after the ready byte, which hits the merge at
        // different points. Each attempt starts from what the one before left at the site.
        usleep(useconds_t(20000 + attempt * 30000));
        // SIGKILL cannot be handled, so the child runs no cleanup of its own. Waiting for it makes
        // sure it is gone before the site's files are opened.
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        close(child.output);
        close(child.input);

        std::map<QByteArray, int> items;
        for (const QByteArray& item : At(SiteB(), QStringLiteral("BIZTET07.BDT")))
            ++items[item.left(12)];
        const TTableCopy received = At(SiteB(), QStringLiteral("BIZFEJ07.BDT"));
        // Only the first attempt has to be cut short; by the later ones all vouchers may rightly
        // have arrived.
        if (attempt == 0)
            firstKilled = received.size();
        // A header without items gets a count of 0 from the map and fails here. Items without a
        // header make the map larger than the header list and fail in the check after the loop.
        for (const QByteArray& header : received)
            EXPECT_EQ(items[header.left(12)], lines) << header.mid(1, 8).constData();
        EXPECT_EQ(items.size(), received.size()) << "no items without their header";
        man_.CloseAll();
        man_.DefaultFolder = SiteB();
        man_.ResetRequest();
        // Each voucher takes 1 on 5 lines, so 12 arrived vouchers mean 100 - 60 = 40. The figure
        // may go below zero.
        EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 100 - float(received.size() * lines))
            << "the stock of exactly the vouchers that arrived";
        man_.CloseAll();
        man_.DefaultFolder = installation_.CompanyDir();
        man_.ResetRequest();
    }
    // Had the first child finished all 60, the checks above would have said nothing about an
    // interrupted merge.
    EXPECT_LT(firstKilled, size_t(kManyVouchers)) << "the first child was killed before the end";
    // The rest arrives with the next run, nothing twice.
    EXPECT_TRUE(Receive().isEmpty());
    EXPECT_EQ(At(SiteB(), QStringLiteral("BIZFEJ07.BDT")).size(), size_t(kManyVouchers));
}

TEST_F(ReceivedVouchers, TwoWorkstationsReceivingOnePackageStoreEachVoucherAndItsStockEffectOnce)
{
    MakeSiteB();
    for (int n = 1; n <= kManyVouchers; ++n) {
        char number[9];
        std::snprintf(number, sizeof number, "#%07d", n);
        Save(number, 1, 2);
    }
    Pack();
    // Each workstation works from a buffer of its own; what they share is the package and the
    // receiving site.
    const QString secondBuffer = installation_.RootDir() + QStringLiteral("puffer2/");
    QDir().mkpath(secondBuffer);
    for (const QString& buffer : {BufferDir(), secondBuffer}) {
        TXZip zip;
        TPackageMerger unpacking(MergeJob(SiteB(), PackagePath(), buffer));
        ASSERT_TRUE(unpacking.Unpack(zip)) << unpacking.Error().toStdString();
    }
    // The other workstation names the workstation's root: on a server the
    // site and the buffer made here since the login are there too, and its
    // login role is granted them as a new company's folders are.
    for (const QString& folder : {SiteB(), secondBuffer})
        QDir().mkpath(installation_.WorkstationPath(folder));
    installation_.UseUserLogin();
    int other = -1;
    // Run() returns only when the other workstation has ended, so it gets a thread, and this one
    // merges meanwhile. The result is read after the join.
    std::thread workstation([&other] { other = otherworkstation::Run("sites-receives-too"); });
    ASSERT_TRUE(otherworkstation::WaitForSignal("receiving"));
    TPackageMerger merger(MergeJob(SiteB(), PackagePath(), BufferDir()));
    merger.Merge(Settings(), false);
    workstation.join();
    ASSERT_EQ(other, 0);
    EXPECT_EQ(At(SiteB(), QStringLiteral("BIZFEJ07.BDT")).size(), size_t(kManyVouchers));
    EXPECT_EQ(At(SiteB(), QStringLiteral("BIZTET07.BDT")).size(), size_t(kManyVouchers * 2));
    man_.CloseAll();
    man_.DefaultFolder = SiteB();
    man_.ResetRequest();
    // 60 vouchers of 2 bring the stock to -20. A voucher counted by both workstations would push
    // it lower even if its header were stored once.
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 100 - float(kManyVouchers * 2)) << "each voucher's issue once";
    man_.CloseAll();
    man_.DefaultFolder = installation_.CompanyDir();
    man_.ResetRequest();
}

} // namespace
