// A site data package packed from the live company folder and received at
// the other site: which vouchers travel and how they are marked, the master
// records by their change date, a package that cannot be written leaving
// the live files as they were, and one received only when it is whole.
#include "app/exchange/sites/PackageBuilder.h"
#include "app/exchange/sites/PackageMerger.h"

#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/EXTKEY.h"
#include "schema/records/SZALIT.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/records/RecordTransaction.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <utility>

using namespace exchange;

namespace {

const QString kYear = QStringLiteral("07");
// Names the same tables as kList below. A package stops at a listed file that is missing, so a
// table added there has to be created here too.
const QStringList kTables = {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("EXTEND.BDT"),
                             QStringLiteral("EXTKEY.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("MUSZAM.BDT"),
                             QStringLiteral("MUNTET.BDT"), QStringLiteral("SZALIT.BDT")};
// Parse puts the year in place of [ev], so the first line becomes bizfej07.bdt. The package's
// entries have these lower-case names, while the record files are opened as BIZFEJ07.BDT.
const QStringList kList = {QStringLiteral("adat\\bizfej[ev].bdt"), QStringLiteral("adat\\biztet[ev].bdt"),
                           QStringLiteral("adat\\extend[ev].bdt"), QStringLiteral("adat\\extkey[ev].bdt"),
                           QStringLiteral("adat\\ctorzs[ev].bdt"), QStringLiteral("adat\\muszam[ev].bdt"),
                           QStringLiteral("adat\\muntet[ev].bdt"), QStringLiteral("adat\\szalit[ev].bdt")};

// Splits the year into century and year: 2007 gives 20 and 7. Nothing is checked, so the values
// have to fit a byte each.
PackedDate DayOf(int year, int month, int day)
{
    return PackedDate{uint8_t(year / 100), uint8_t(year % 100), uint8_t(month), uint8_t(day)};
}

// The same company folder is the sending site and, in the merge tests, the receiving one. Those
// tests pack first and then change the live tables into what the other site would hold.
class SitePackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, kYear, kTables);
        QDir().mkpath(WorkDir());
        // Has to stay empty until a package is written, because one test removes it and puts a
        // plain file in its place.
        QDir().mkpath(installation_.RootDir() + QStringLiteral("ftp"));
    }

    QString WorkDir() const { return installation_.RootDir() + QStringLiteral("munka/"); }
    QString PackagePath() const { return installation_.RootDir() + QStringLiteral("ftp/Data.zip"); }

    // The job that the tests start from. They change the copy they get, mostly the last transfer
    // or the list.
    TPackageJob Job(bool voidVouchers = false) const
    {
        TPackageJob job;
        job.List = TTransferList::Parse(kList, kYear);
        job.Folders = {installation_.CompanyDir(), installation_.ProgramDir(), kYear};
        job.TemplateDir = NullTemplateFolder() + u'/';
        job.ProgramTemplateDir = job.TemplateDir;
        job.WorkDir = WorkDir();
        job.PackagePath = PackagePath();
        job.VoidVouchers = voidVouchers;
        // Type 1 is the one type switched on, for the whole of 2007. A voucher of type 2 stays
        // behind for this reason alone.
        job.Types[1] = {true, DayOf(2007, 1, 1), DayOf(2007, 12, 31), 0};
        // The articles and job numbers are measured by this date. Vouchers are not: those of March
        // travel although they are older, as status, type and their own date decide.
        job.LastTransfer = DayOf(2007, 6, 10);
        return job;
    }

    // Stores a header and its item rows, numbered from 1. The number may have at most eight
    // characters, since it is copied over a field of that many blanks. The returned header is the
    // key for LiveStatus.
    schema::BIZFEJ_Record AddVoucher(uint8_t type, const char* number, uint8_t month, uint8_t stat, int items = 1,
                                     int32_t extension = 0)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        std::memset(header.bszam, ' ', sizeof header.bszam);
        std::memcpy(header.bszam, number, std::strlen(number));
        header.bdatum[0] = 7;
        // Taken as given, so month 0 makes a date just before 2007-01-01 that still has the year
        // byte 7.
        header.bdatum[1] = month;
        header.bdatum[2] = 1;
        header.stat = stat;
        // The count in the header and the rows stored below must agree, because a voucher is
        // packed with as many items as it names.
        header.tetdb = uint8_t(items);
        header.extazon = extension;
        InsertRecord(tables_.Bizfej(), header);
        for (int line = 1; line <= items; ++line) {
            auto item = Zero<schema::BIZTET_Record>();
            // Type, number and date, 1 + 8 + 3 bytes, are the voucher's key. The item begins with
            // the same bytes and adds its row number.
            std::memcpy(&item, &header, 12);
            item.sor = uint8_t(line);
            InsertRecord(tables_.Biztet(), item);
        }
        return header;
    }

    // The records of a table of the written package, in key order.
    TTableCopy Packaged(const QString& fileName)
    {
        // Unpacks the package, imports the one export into a record file and reads that in key
        // order, so what is compared is what a receiver would get.
        QTemporaryDir unpacked;
        TXZip zip;
        zip.ZipFilename = PackagePath();
        zip.UnzipToFolder = unpacked.path();
        zip.PreservePaths = false;
        EXPECT_EQ(zip.Unzip(), TXZip::ResultOk);
        const QString folder = installation_.RootDir() + QStringLiteral("olvas/");
        QDir().mkpath(folder);
        EXPECT_EQ(engine::ImportRecordFile(EnginePath(unpacked.path() + u'/' + fileName), EnginePath(folder + fileName)), 0)
            << fileName.toStdString();
        TTopFile file(folder, fileName, 0, nullptr);
        TTableCopy records;
        std::vector<uint8_t> record(16642), key(255);
        // The first failing operation ends the loop, so a table without records gives an empty
        // list.
        for (bool found = QuietOp(file, engine::op::kGetFirst, record.data(), uint16_t(record.size()), 0, key.data());
             found; found = QuietOp(file, engine::op::kGetNext, record.data(), uint16_t(record.size()), 0, key.data()))
            records.push_back(QByteArray(reinterpret_cast<const char*>(record.data()), file.DataLen));
        // Closed and deleted at once, so that the next call for the same table can import it
        // again.
        file.Close();
        engine::DeleteRecordFile(EnginePath(folder + fileName));
        return records;
    }

    // Looks the voucher up by its 12-byte key in the live table. One that is not found fails the
    // EXPECT and returns 0, the same value as a void voucher.
    uint8_t LiveStatus(const schema::BIZFEJ_Record& voucher)
    {
        schema::BIZFEJ_Record header{};
        std::vector<uint8_t> key(255, 0);
        std::memcpy(key.data(), &voucher, 12);
        EXPECT_TRUE(QuietOp(*tables_.Bizfej(), engine::op::kGetEqual, &header, uint16_t(sizeof header), 0, key.data()));
        return header.stat;
    }

    // Declared before tables_, so the tables are destroyed, and with that let go, before the
    // installation they lie in.
    TTestInstallation installation_;
    TTopMan tables_;
};

QByteArray Numbers(const TTableCopy& headers)
{
    // Skips the type in byte 0 and takes the eight bytes of the number.
    QByteArray numbers;
    for (const QByteArray& header : headers)
        numbers += header.mid(1, 8).trimmed() + ' ';
    return numbers.trimmed();
}

// 150 vouchers of five items are 750 item rows, enough for the saving to go on while the other
// side packs.
constexpr int kSavedElsewhere = 150, kItemsEach = 5;

// Another workstation saving five-item vouchers one transaction each, the
// header first, while this one packs.
const bool kSavesVouchers = otherworkstation::Register("sites-saves-vouchers", [] {
    // The packing reads and marks the same tables at the same time, so a save may have to wait for
    // it.
    engine::SetBusyTimeout(30000);
    TTopFile headers(PrgIni().DataDir, QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
    TTopFile items(PrgIni().DataDir, QStringLiteral("BIZTET07.BDT"), 0, nullptr);
    // Sent when both tables are open, so the packing starts at about the first save.
    otherworkstation::Signal("saving");
    std::vector<uint8_t> key(255, 0);
    for (int i = 0; i < kSavedElsewhere; ++i) {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 1;
        // Zero-padded and different for each round, 00000000 to 00000149, so no insert can fail on
        // a duplicate key.
        const QByteArray number = QByteArray::number(i).rightJustified(8, '0');
        std::memcpy(header.bszam, number.constData(), 8);
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 1;
        header.stat = 1;
        header.tetdb = kItemsEach;
        // Holds the header and its five items together: nobody may see the header before the
        // commit brings the items with it. Any other result than 0 tells the test that fewer than
        // 150 vouchers were saved.
        TRecordTransaction transaction(true);
        if (!QuietOp(headers, engine::op::kInsert, &header, uint16_t(sizeof header), 0, key.data()))
            return 1;
        for (int line = 1; line <= kItemsEach; ++line) {
            auto item = Zero<schema::BIZTET_Record>();
            std::memcpy(&item, &header, 12);
            item.sor = uint8_t(line);
            if (!QuietOp(items, engine::op::kInsert, &item, uint16_t(sizeof item), 0, key.data()))
                return 1;
        }
        if (!transaction.Commit())
            return 4;
    }
    return 0;
});

} // namespace

// Packing adds ten to the live status, so 1 becomes 11 and 9 becomes 19. A voucher that already
// stands at 10 is left out, as are the other type and the one dated before the type's range.
TEST_F(SitePackage, VouchersTravelOnceByStatusTypeAndDateAndAreMarkedAfterTheZip)
{
    struct Case {
        const char* Number;
        uint8_t Type, Month, Status;
        uint8_t MarkedFirst;  // the live status after the first run
    };
    // LASTYEAR has month 0, which puts it before the range that starts on 2007-01-01.
    const Case cases[] = {
        {"VALID", 1, 3, 1, 11},   {"NINE", 1, 3, 9, 19},  {"TEN", 1, 3, 10, 10}, {"VOID", 1, 3, 0, 0},
        {"OTHERTYP", 2, 3, 1, 1}, {"LASTYEAR", 1, 0, 1, 1},
    };
    std::vector<schema::BIZFEJ_Record> vouchers;
    for (const Case& c : cases)
        vouchers.push_back(AddVoucher(c.Type, c.Number, c.Month, c.Status));

    // One zip object serves all three runs, so files left in its list by one run would get into
    // the next package.
    TXZip zip;
    TPackageBuilder first(Job(true));
    ASSERT_TRUE(first.Run(zip)) << first.Error().toStdString();
    EXPECT_TRUE(zip.FilesToProcess.isEmpty()) << "the zip's list is not left for the next run";
    // In key order, which for one type is by number, not in the order of the cases.
    EXPECT_EQ(Numbers(Packaged(QStringLiteral("bizfej07.bdt"))), QByteArray("NINE VALID VOID"));
    EXPECT_EQ(Packaged(QStringLiteral("biztet07.bdt")).size(), 3u) << "each packed voucher with its item";
    for (size_t i = 0; i < vouchers.size(); ++i)
        EXPECT_EQ(LiveStatus(vouchers[i]), cases[i].MarkedFirst) << cases[i].Number;

    TPackageBuilder again(Job(true));
    ASSERT_TRUE(again.Run(zip)) << again.Error().toStdString();
    EXPECT_EQ(Numbers(Packaged(QStringLiteral("bizfej07.bdt"))), QByteArray("VOID"))
        << "a void voucher is never marked, so it travels again; nothing else twice";

    // NINE and VALID are marked by now and void vouchers are not asked for, so the package is
    // written with an empty voucher table.
    TPackageBuilder withoutVoid(Job(false));
    ASSERT_TRUE(withoutVoid.Run(zip)) << withoutVoid.Error().toStdString();
    EXPECT_TRUE(Packaged(QStringLiteral("bizfej07.bdt")).empty());
}

TEST_F(SitePackage, AVoucherTravelsWithItsItemsAndExtensionKeys)
{
    auto extension = Zero<schema::EXTKEY_Record>();
    TTopFile extend(installation_.CompanyDir(), QStringLiteral("EXTEND07.BDT"), 0, nullptr);
    // The first four bytes are the number 7 with the low byte first, the value the voucher EXT
    // carries in extazon; the fifth byte is content to recognise the note by.
    uint8_t note[16] = {7, 0, 0, 0, 1};
    InsertRecord(&extend, note);
    TTopFile extkey(installation_.CompanyDir(), QStringLiteral("EXTKEY07.BDT"), 0, nullptr);
    for (const char* word : {"ELSO", "MASODIK"}) {
        std::memset(extension.kulcsszo, ' ', sizeof extension.kulcsszo);
        std::memcpy(extension.kulcsszo, word, std::strlen(word));
        extension.jegyzet = 7;
        InsertRecord(&extkey, extension);
    }
    // A third key that belongs to extension 8. No voucher names it, so it must stay behind.
    extension.jegyzet = 8;
    InsertRecord(&extkey, extension);
    // EXT has three items and extension 7, PLAIN two items and no extension: five item rows, one
    // note and two keys are due in the package.
    AddVoucher(1, "EXT", 3, 1, 3, 7);
    AddVoucher(1, "PLAIN", 3, 1, 2);

    TXZip zip;
    TPackageBuilder builder(Job());
    ASSERT_TRUE(builder.Run(zip)) << builder.Error().toStdString();
    EXPECT_EQ(Packaged(QStringLiteral("biztet07.bdt")).size(), 5u);
    const TTableCopy notes = Packaged(QStringLiteral("extend07.bdt"));
    ASSERT_EQ(notes.size(), 1u);
    // The length is given because the text has zero bytes in it, at which it would otherwise end.
    EXPECT_EQ(notes[0].left(5), QByteArray("\x07\0\0\0\x01", 5));
    EXPECT_EQ(Packaged(QStringLiteral("extkey07.bdt")).size(), 2u) << "only the keys of the voucher's extension";
}

TEST_F(SitePackage, ArticlesChangedOnOrAfterTheLastTransferDayTravel)
{
    struct Case {
        const char* Code;
        uint8_t Month, Day;
        bool Travels;        // last transfer 2007-06-10
        bool TravelsNoDate;  // no transfer yet
    };
    const Case cases[] = {
        {"BEFORE", 6, 9, false, true},
        {"SAMEDAY", 6, 10, true, true},  // changed that day after the last package
        {"AFTER", 7, 1, true, true},
    };
    for (const Case& c : cases) {
        auto article = Zero<schema::CTORZS_Record>();
        std::memset(article.ckod, ' ', sizeof article.ckod);
        std::memcpy(article.ckod, c.Code, std::strlen(c.Code));
        // Year, month and day of the last change, without a century.
        article.moddat[0] = 7;
        article.moddat[1] = c.Month;
        article.moddat[2] = c.Day;
        InsertRecord(tables_.Ctorzs(), article);
    }
    // The second run finds the same articles again. Unlike vouchers they are not marked, so only
    // the date decides.
    for (bool neverBefore : {false, true}) {
        TPackageJob job = Job();
        // An all-zero date stands for no transfer so far, and then even BEFORE travels.
        if (neverBefore)
            job.LastTransfer = PackedDate{};
        TXZip zip;
        TPackageBuilder builder(job);
        ASSERT_TRUE(builder.Run(zip)) << builder.Error().toStdString();
        const TTableCopy packed = Packaged(QStringLiteral("ctorzs07.bdt"));
        for (const Case& c : cases) {
            const bool found = std::any_of(packed.begin(), packed.end(), [&](const QByteArray& record) {
                // An article record begins with its code, and the codes here are shorter than
                // eight characters.
                return record.left(8).trimmed() == c.Code;
            });
            EXPECT_EQ(found, neverBefore ? c.TravelsNoDate : c.Travels) << c.Code << (neverBefore ? " (no date)" : "");
        }
    }
}

TEST_F(SitePackage, APackageThatCannotBeWrittenMarksNothing)
{
    AddVoucher(1, "VALID", 3, 1);
    // The whole tables are kept and not just the status, so a change anywhere in the live files
    // would show.
    const TStoreCopy before = CopyOfCompanyTables(installation_, kYear, kTables);
    // The package's folder is a plain file: nothing can be written there.
    QDir(installation_.RootDir()).rmdir(QStringLiteral("ftp"));
    // With a file named ftp in the folder's place the path ftp/Data.zip cannot be created. The
    // packing itself works up to that point, and the voucher must still be unmarked.
    QFile blocker(installation_.RootDir() + QStringLiteral("ftp"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    TXZip zip;
    TPackageBuilder builder(Job());
    EXPECT_FALSE(builder.Run(zip));
    EXPECT_FALSE(builder.Error().isEmpty());
    EXPECT_EQ(ChangedFiles(before, CopyOfCompanyTables(installation_, kYear, kTables)), QString());
}

TEST_F(SitePackage, AListedFileMissingFromTheDataFolderStopsBeforeAnythingIsWritten)
{
    AddVoucher(1, "VALID", 3, 1);
    const TStoreCopy before = CopyOfCompanyTables(installation_, kYear, kTables);
    TPackageJob job = Job();
    // ugyfel is not in kTables, so the file was never created in the company folder.
    job.List = TTransferList::Parse(kList + QStringList{QStringLiteral("adat\\ugyfel[ev].bdt")}, kYear);
    TXZip zip;
    TPackageBuilder builder(job);
    EXPECT_FALSE(builder.Run(zip));
    EXPECT_FALSE(builder.Error().isEmpty());
    // The whole list has to be checked before the work starts: neither a package with one table
    // short nor a mark may come of it.
    EXPECT_FALSE(QFile::exists(PackagePath()));
    EXPECT_EQ(ChangedFiles(before, CopyOfCompanyTables(installation_, kYear, kTables)), QString());
}

// The records are copied into the package first, then zipped, then marked. The test changes two
// live vouchers between copying and marking, so marking has to read each header again and not
// write back the copy it packed.
TEST_F(SitePackage, AChangeMadeWhileTheZipIsWrittenStaysAndAVoucherVoidedMeanwhileStaysUnmarked)
{
    const schema::BIZFEJ_Record changed = AddVoucher(1, "CHANGED", 3, 1);
    const schema::BIZFEJ_Record voided = AddVoucher(1, "VOIDED", 3, 1);
    TXZip zip;
    bool once = false;
    // Connected without a receiver, so the lambda runs inside the zip's own call, and the packing
    // goes on only after it returns.
    QObject::connect(&zip, &TXZip::Progress, [&](int, int) {
        // Progress comes many times, but only the first call may change anything: exchange gives
        // the old value, false once and true from then on.
        if (std::exchange(once, true))
            return;
        for (const auto* voucher : {&changed, &voided}) {
            schema::BIZFEJ_Record header{};
            std::vector<uint8_t> key(255, 0);
            std::memcpy(key.data(), voucher, 12);
            // Positions the table on the voucher and fetches its present content. The update below
            // then replaces just that record.
            ASSERT_TRUE(QuietOp(*tables_.Bizfej(), engine::op::kGetEqual, &header, uint16_t(sizeof header), 0,
                                key.data()));
            if (voucher == &changed)
                std::memcpy(header.ugyf, "PART01", 6);
            else
                header.stat = 0;
            ASSERT_TRUE(QuietOp(*tables_.Bizfej(), engine::op::kUpdate, &header, uint16_t(sizeof header), 0,
                                key.data()));
        }
    });
    TPackageBuilder builder(Job());
    ASSERT_TRUE(builder.Run(zip)) << builder.Error().toStdString();
    // If the zip had reported no progress, nothing would have been changed and the checks below
    // would prove nothing.
    ASSERT_TRUE(once);
    // The package shows both as they were when copied, with VOIDED still valid.
    EXPECT_EQ(Numbers(Packaged(QStringLiteral("bizfej07.bdt"))), QByteArray("CHANGED VOIDED"));
    // Raised from 1 to 11, although the record had been changed in the meantime.
    EXPECT_EQ(LiveStatus(changed), 11);
    EXPECT_EQ(LiveStatus(voided), 0) << "voided after it was packed: not marked";
    schema::BIZFEJ_Record header{};
    std::vector<uint8_t> key(255, 0);
    std::memcpy(key.data(), &changed, 12);
    ASSERT_TRUE(QuietOp(*tables_.Bizfej(), engine::op::kGetEqual, &header, uint16_t(sizeof header), 0, key.data()));
    EXPECT_EQ(QByteArray(header.ugyf, 6), QByteArray("PART01")) << "the other change stays";
}

TEST_F(SitePackage, AVoucherSavedElsewhereWhilePackingTravelsWithAllItsItemsOrNotAtAll)
{
    // Written by the thread and read after the join. It keeps -1 if no result ever arrives.
    int saved = -1;
    std::thread other([&saved] { saved = otherworkstation::Run("sites-saves-vouchers"); });
    // The packing may begin only when the other side is really saving.
    ASSERT_TRUE(otherworkstation::WaitForSignal("saving"));
    TXZip zip;
    TPackageBuilder builder(Job());
    // Stored and checked after the join, since leaving the test with the thread still running
    // would end the whole program.
    const bool packed = builder.Run(zip);
    other.join();
    ASSERT_EQ(saved, 0);
    ASSERT_TRUE(packed) << builder.Error().toStdString();
    const TTableCopy headers = Packaged(QStringLiteral("bizfej07.bdt"));
    std::map<QByteArray, int> items;
    // Counts the item rows by the 12 bytes they share with their header.
    for (const QByteArray& item : Packaged(QStringLiteral("biztet07.bdt")))
        ++items[item.left(12)];
    // A header without items looks up a key that is not there and gets 0, which fails just as a
    // part of the items would. Together with the equal sizes below this covers both directions.
    for (const QByteArray& header : headers)
        EXPECT_EQ(items[header.left(12)], kItemsEach) << header.mid(1, 8).constData();
    EXPECT_EQ(items.size(), headers.size()) << "no items without their header";
    // What was packed is marked; what came after waits for the next package.
    TPackageBuilder next(Job());
    ASSERT_TRUE(next.Run(zip)) << next.Error().toStdString();
    // How many the first package caught depends on timing and may be none. The sum has to be 150
    // in any case, so no voucher is lost and none travels twice.
    EXPECT_EQ(headers.size() + Packaged(QStringLiteral("bizfej07.bdt")).size(), size_t(kSavedElsewhere));
}

TEST_F(SitePackage, AJobNumberTravelsWithItsItemsUpToItsCount)
{
    TTopFile jobs(installation_.CompanyDir(), QStringLiteral("MUSZAM07.BDT"), 0, nullptr);
    TTopFile lines(installation_.CompanyDir(), QStringLiteral("MUNTET07.BDT"), 0, nullptr);
    struct Case {
        const char* Code;
        uint8_t Month;  // of the change; the last transfer 2007-06-10
        int Travelling;  // of its three item lines
    };
    // Of the three lines stored for each, CHANGED sends two because its count is 2. UNCHANGED was
    // last changed on 2007-05-01, before the last transfer, so neither it nor any of its lines
    // travels.
    const Case cases[] = {{"CHANGED", 7, 2}, {"UNCHANGED", 5, 0}};
    for (const Case& c : cases) {
        // Built as raw bytes: the code in the first 12, the number of its items at 52 and the date
        // of the change from 55 to 57. An item line has the code first and its line number at 12.
        uint8_t job[110] = {};
        std::memset(job, ' ', 12);
        std::memcpy(job, c.Code, std::strlen(c.Code));
        job[52] = 2;  // its count: the third line is a stray one
        job[55] = 7;
        job[56] = c.Month;
        job[57] = 1;
        InsertRecord(&jobs, job);
        // Three lines for both, one more than the count in the job number.
        for (uint8_t line = 1; line <= 3; ++line) {
            uint8_t item[30] = {};
            std::memcpy(item, job, 12);
            item[12] = line;
            InsertRecord(&lines, item);
        }
    }
    TXZip zip;
    TPackageBuilder builder(Job());
    ASSERT_TRUE(builder.Run(zip)) << builder.Error().toStdString();
    const TTableCopy packedJobs = Packaged(QStringLiteral("muszam07.bdt"));
    ASSERT_EQ(packedJobs.size(), 1u);
    EXPECT_EQ(packedJobs[0].left(7), QByteArray("CHANGED"));
    const TTableCopy packedLines = Packaged(QStringLiteral("muntet07.bdt"));
    ASSERT_EQ(packedLines.size(), 2u);
    for (size_t i = 0; i < packedLines.size(); ++i) {
        EXPECT_EQ(packedLines[i].left(7), QByteArray("CHANGED"));
        EXPECT_EQ(int(packedLines[i][12]), int(i + 1));
    }
}

TEST_F(SitePackage, TheReceivingSiteTakesTheWholePackageIntoItsBufferOrNothing)
{
    AddVoucher(1, "VALID", 3, 1, 2);
    TXZip zip;
    TPackageBuilder builder(Job());
    ASSERT_TRUE(builder.Run(zip)) << builder.Error().toStdString();
    const QString buffer = installation_.RootDir() + QStringLiteral("puffer/");
    QDir().mkpath(buffer);
    // Each merger gets the same buffer and folders; only the list it asks for and the package
    // differ.
    const auto merger = [&](const QStringList& list, const QString& package) {
        return TPackageMerger({TTransferList::Parse(list, kYear),
                               {installation_.CompanyDir(), installation_.ProgramDir(), kYear},
                               buffer,
                               package});
    };
    TPackageMerger whole = merger(kList, PackagePath());
    ASSERT_TRUE(whole.Unpack(zip)) << whole.Error().toStdString();
    // One record file for each line of the list, which makes eight, also for the tables that have
    // no records.
    EXPECT_EQ(CopyOfEveryRecordFile({buffer}).size(), size_t(kList.size()));
    TTopFile items(buffer, QStringLiteral("BIZTET07.BDT"), 0, nullptr);
    EXPECT_EQ(items.RecordCount(), 2);
    // Let go before the refused packages below are unpacked towards the same buffer.
    items.Close();

    // Packages that are not what the list asks for.
    const QString folder = installation_.RootDir() + QStringLiteral("hibas/");
    QDir().mkpath(folder);
    // Packs the given files without their paths, so an entry has just the file's name, as in a
    // real package.
    const auto package = [&](const QString& name, const QStringList& files) {
        TXZip packer;
        packer.ZipFilename = folder + name;
        packer.FilesToProcess = files;
        packer.PreservePaths = false;
        EXPECT_EQ(packer.Zip(), TXZip::ResultOk);
        return folder + name;
    };
    // One file name serves two bad packages, since the entry has to be called ctorzs07.bdt to be
    // looked at. It is first plain text, then overwritten with an export of MUSZAM, so the first
    // zip must be made before that.
    QFile text(folder + QStringLiteral("ctorzs07.bdt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("nem rekordállomány");
    text.close();
    const QString garbled = package(QStringLiteral("garbled.zip"), {text.fileName()});
    ASSERT_EQ(engine::ExportRecordFile(EnginePath(installation_.CompanyDir() + QStringLiteral("MUSZAM07.BDT")),
                                       EnginePath(text.fileName())),
              0);
    // A real export this time, but its records have the layout of job numbers and not of articles.
    const QString misshapen = package(QStringLiteral("misshapen.zip"), {text.fileName()});
    QFile notZip(folder + QStringLiteral("notzip.zip"));
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    // Begins with the two letters of a zip's signature and has nothing of a zip after them.
    notZip.write("PK no zip");
    notZip.close();
    // A list of one, so that the bad entry is the only thing that can be refused.
    const QStringList articles = {QStringLiteral("adat\\ctorzs[ev].bdt")};
    struct Case {
        const char* Name;
        QStringList List;
        QString Package;
        QString Error;  // empty: the zip's own text
    };
    // The texts name the entry as the package does, in lower case with the year filled in.
    const Case cases[] = {
        {"a listed file missing", kList + QStringList{QStringLiteral("adat\\ugyfel[ev].bdt")}, PackagePath(),
         QStringLiteral("A csomagból hiányzik: ugyfel07.bdt")},
        {"an entry that is no export", articles, garbled, QStringLiteral("Hibás csomag: ctorzs07.bdt")},
        {"another table's export", articles, misshapen, QStringLiteral("Hibás csomag: ctorzs07.bdt")},
        {"no zip", articles, notZip.fileName(), QString()},
    };
    for (const Case& c : cases) {
        TPackageMerger refused = merger(c.List, c.Package);
        EXPECT_FALSE(refused.Unpack(zip)) << c.Name;
        if (c.Error.isEmpty())
            EXPECT_FALSE(refused.Error().isEmpty()) << c.Name;
        else
            EXPECT_EQ(refused.Error(), c.Error) << c.Name;
    }
}

TEST_F(SitePackage, ReceivedArticlesReplaceOnlyOlderOnesAndTheirSupplierLinesFollowThem)
{
    struct Case {
        const char* Code;
        const char* Sent;  // the name and change month packed
        uint8_t SentMonth;
        const char* Here;  // then at the receiving site; nullptr: none there
        uint8_t HereMonth;
        const char* After;
        bool SupplierLine;  // the package's supplier line arrives
    };
    // A received article wins with a later change or when the one here has no name, even if that
    // is newer, as BLANK shows. With the same date the one here stays. The supplier line follows
    // the article: it comes in where the article was taken and also where both are alike (SAME),
    // but not beside a local article that was kept.
    const Case cases[] = {
        {"NEW", "Új", 6, nullptr, 0, "Új", true},
        {"SAMEDAY", "Küldött", 6, "Helyi", 6, "Helyi", false},
        {"NEWER", "Küldött", 7, "Helyi", 6, "Küldött", true},
        {"OLDER", "Küldött", 6, "Helyi", 7, "Helyi", false},
        {"BLANK", "Küldött", 6, "", 7, "Küldött", true},
        {"SAME", "Azonos", 6, "Azonos", 6, "Azonos", true},
    };
    // Months are enough to tell older from newer, as year and day are the same for all. The name
    // is converted, since the record holds code page 1250 text.
    const auto article = [](const char* code, const char* name, uint8_t month) {
        auto record = Zero<schema::CTORZS_Record>();
        std::memset(record.ckod, ' ', sizeof record.ckod);
        std::memcpy(record.ckod, code, std::strlen(code));
        std::memset(record.cnev, ' ', sizeof record.cnev);
        const QByteArray text = ToCp1250(QString::fromUtf8(name));
        std::memcpy(record.cnev, text.constData(), size_t(text.size()));
        record.moddat[0] = 7;
        record.moddat[1] = month;
        record.moddat[2] = 1;
        return record;
    };
    TTopFile suppliers(installation_.CompanyDir(), QStringLiteral("SZALIT07.BDT"), 0, nullptr);
    // Each article is sent with one supplier line, so a line that is absent afterwards was held
    // back by the merge.
    for (const Case& c : cases) {
        auto sent = article(c.Code, c.Sent, c.SentMonth);
        InsertRecord(tables_.Ctorzs(), sent);
        auto line = Zero<schema::SZALIT_Record>();
        std::memcpy(line.cikk, sent.ckod, sizeof line.cikk);
        std::memcpy(line.szallito, "SZALL1", 6);
        InsertRecord(&suppliers, line);
    }
    TPackageJob job = Job();
    // Without a last transfer all six articles are packed, whatever their month.
    job.LastTransfer = PackedDate{};
    TXZip zip;
    TPackageBuilder builder(job);
    ASSERT_TRUE(builder.Run(zip)) << builder.Error().toStdString();

    // The live folder becomes the receiving site: its own articles, no
    // supplier lines.
    std::vector<uint8_t> key(255, 0);
    for (const Case& c : cases) {
        auto here = article(c.Code, c.Sent, c.SentMonth);
        // Finds the live record that is then deleted or updated. The code inside the buffer is the
        // search key at the same time.
        ASSERT_TRUE(QuietOp(*tables_.Ctorzs(), engine::op::kGetEqual, &here, uint16_t(sizeof here), 0, here.ckod));
        if (c.Here == nullptr) {
            ASSERT_TRUE(QuietOp(*tables_.Ctorzs(), engine::op::kDelete, &here, uint16_t(sizeof here), 0, key.data()));
        } else {
            auto changed = article(c.Code, c.Here, c.HereMonth);
            ASSERT_TRUE(QuietOp(*tables_.Ctorzs(), engine::op::kUpdate, &changed, uint16_t(sizeof changed), 0,
                                key.data()));
        }
        auto line = Zero<schema::SZALIT_Record>();
        // The lines are taken out again, so one found after the merge can only have come from the
        // package.
        ASSERT_TRUE(QuietOp(suppliers, engine::op::kGetEqual, &line, uint16_t(sizeof line), 0, here.ckod));
        ASSERT_TRUE(QuietOp(suppliers, engine::op::kDelete, &line, uint16_t(sizeof line), 0, key.data()));
    }
    const QString buffer = installation_.RootDir() + QStringLiteral("puffer/");
    QDir().mkpath(buffer);
    TPackageMerger merger(
        {job.List, {installation_.CompanyDir(), installation_.ProgramDir(), kYear}, buffer, PackagePath()});
    // MergeMasters works from the buffer that Unpack fills, so a failed unpacking must stop the
    // test here.
    ASSERT_TRUE(merger.Unpack(zip)) << merger.Error().toStdString();
    merger.MergeMasters();
    EXPECT_TRUE(merger.Log().isEmpty()) << merger.Log().join(u'\n').toStdString();
    for (const Case& c : cases) {
        // Only its code matters, as the key for the search. The read then fills in the rest.
        auto found = article(c.Code, "", 0);
        ASSERT_TRUE(QuietOp(*tables_.Ctorzs(), engine::op::kGetEqual, &found, uint16_t(sizeof found), 0, found.ckod))
            << c.Code;
        EXPECT_EQ(FromCp1250(QByteArrayView(found.cnev, sizeof found.cnev)).trimmed(), QString::fromUtf8(c.After))
            << c.Code;
        auto line = Zero<schema::SZALIT_Record>();
        EXPECT_EQ(QuietOp(suppliers, engine::op::kGetEqual, &line, uint16_t(sizeof line), 0, found.ckod),
                  c.SupplierLine)
            << c.Code;
    }
}

TEST_F(SitePackage, AReceivedJobNumberBringsItsItemsWholeAndAKeptOneKeepsItsOwn)
{
    TTopFile jobs(installation_.CompanyDir(), QStringLiteral("MUSZAM07.BDT"), 0, nullptr);
    TTopFile lines(installation_.CompanyDir(), QStringLiteral("MUNTET07.BDT"), 0, nullptr);
    // Stores a job number with its items, or with update replaces one that exists. The mark in the
    // last byte of each item tells whose line it is: S for the sender's, H for the receiving
    // site's.
    const auto put = [&](const char* code, uint8_t month, int count, char mark, bool update) {
        uint8_t job[110] = {};
        std::memset(job, ' ', 12);
        std::memcpy(job, code, std::strlen(code));
        job[52] = uint8_t(count);
        job[55] = 7;
        job[56] = month;
        job[57] = 1;
        std::vector<uint8_t> key(255, 0);
        std::memcpy(key.data(), job, 12);
        if (update) {
            uint8_t old[110];
            // The content read is not used. The read is there to position the table for the
            // update.
            ASSERT_TRUE(QuietOp(jobs, engine::op::kGetEqual, old, 110, 0, key.data()));
            ASSERT_TRUE(QuietOp(jobs, engine::op::kUpdate, job, 110, 0, key.data()));
            // Clears the lines of the earlier state before the new ones go in, or the inserts
            // below would meet the same keys. Five is more than any count used here, and a line
            // that does not exist is passed over.
            for (uint8_t line = 1; line <= 5; ++line) {
                uint8_t item[30];
                key[12] = line;
                if (QuietOp(lines, engine::op::kGetEqual, item, 30, 0, key.data())) {
                    ASSERT_TRUE(QuietOp(lines, engine::op::kDelete, item, 30, 0, key.data()));
                }
            }
        } else {
            InsertRecord(&jobs, job);
        }
        for (uint8_t line = 1; line <= count; ++line) {
            uint8_t item[30] = {};
            std::memcpy(item, job, 12);
            item[12] = line;
            item[29] = uint8_t(mark);
            InsertRecord(&lines, item);
        }
    };
    put("RECEIVED", 7, 2, 'S', false);
    put("KEPT", 6, 2, 'S', false);
    TPackageJob job = Job();
    // Both job numbers have to be in the package, so that the merge and not the packing decides
    // about KEPT.
    job.LastTransfer = PackedDate{};
    TXZip zip;
    TPackageBuilder builder(job);
    ASSERT_TRUE(builder.Run(zip)) << builder.Error().toStdString();
    // The receiving site: an older RECEIVED with three lines of its own, a
    // newer KEPT with one.
    put("RECEIVED", 6, 3, 'H', true);
    // Sent in month 6 and changed here in month 7, so the received one is older and must not touch
    // it.
    put("KEPT", 7, 1, 'H', true);
    const QString buffer = installation_.RootDir() + QStringLiteral("puffer/");
    QDir().mkpath(buffer);
    TPackageMerger merger(
        {job.List, {installation_.CompanyDir(), installation_.ProgramDir(), kYear}, buffer, PackagePath()});
    ASSERT_TRUE(merger.Unpack(zip)) << merger.Error().toStdString();
    merger.MergeMasters();
    EXPECT_TRUE(merger.Log().isEmpty()) << merger.Log().join(u'\n').toStdString();
    QByteArray items;
    std::vector<uint8_t> record(30), key(255, 0);
    // Lists the items as code, line number and mark, so RECEIVED/1S is the sender's first line.
    for (bool found = QuietOp(lines, engine::op::kGetFirst, record.data(), 30, 0, key.data()); found;
         found = QuietOp(lines, engine::op::kGetNext, record.data(), 30, 0, key.data()))
        items += QByteArray(reinterpret_cast<const char*>(record.data()), 12).trimmed() + '/'
                 + QByteArray::number(record[12]) + char(record[29]) + ' ';
    // RECEIVED now has the sender's two lines, and its own third line is gone instead of being
    // left over. KEPT still has its single line, and neither of the two sent lines was added.
    EXPECT_EQ(items.trimmed(), QByteArray("KEPT/1H RECEIVED/1S RECEIVED/2S"));
}
