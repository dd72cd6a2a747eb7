// Vouchers exchanged with a partner firm: which vouchers a package takes
// and when they are marked, the sender record, and the import that maps
// the types, finds or asks for the sender and books each voucher once,
// whatever is imported twice or by two workstations at once.
#include "app/exchange/partners/MailImport.h"
#include "app/exchange/partners/PartnerExchange.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/OwnCompany.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "schema/records/BIZMIN.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/Pop3Peer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

namespace op = engine::op;
using namespace exchange;
using vouchers::SetText;
using vouchers::THeader;
using vouchertest::kArticle;
using vouchertest::kCustomer;
using vouchertest::kIssue;

// Two-digit year of the company's files. It becomes part of their names, BIZFEJ turning into
// BIZFEJ07.BDT, and the receiver's settings below span the same year.
const QString kYear = QStringLiteral("07");
// Bit n stands for voucher type n, so bits 1 and 10 give 2 + 1024 = 1026. Type 0 has bit 0, as the
// filter test shows with a set of 1.
constexpr uint16_t kTypes1And10 = (1u << 1) | (1u << 10);
// The name has letters outside ASCII, so it is converted to code page 1250 wherever it goes into a
// record. The import recognises the sender by it, which is why the two-workstation test stores
// exactly this name.
constexpr const char* kSenderName = "Küldő Kft.";

// Type 1 becomes the receiver's 2, type 10 is mapped past 14; a line that
// cannot be read is passed over; the section is not closed by an empty line.
const QByteArray kParam = Cp1250ToDos(ToCp1250(QStringLiteral("[SYSTEM]\r\nx=1\r\n\r\n[Bizonylatátvitel]\r\nSZLA  1=  2\r\n"
                                                  "REND 10= 20\r\nROSSZ\r\nHIBA xx=  1")));

// The struct is filled by position: data folder, template folder, work folder, year. The folders
// handed in end in a slash, and the template folder gets its slash here.
TExchangeFolders Folders(const QString& dataDir, const QString& work)
{
    return {dataDir, NullTemplateFolder() + u'/', work, kYear};
}

// The receiver's numbering as the voucher tests' saves have it.
vouchers::TVoucherSettings ReceiverSettings()
{
    // Used by the workstations, which run outside the fixture and so cannot call its Settings().
    vouchers::TVoucherSettings s;
    for (auto& prefix : s.bizazon)
        prefix = QByteArray(8, ' ');
    s.userNumber = 3;
    // Century, year, month and day, one byte each: 20, 7, 1, 1 is 2007-01-01.
    s.yearStart = PackedDate{20, 7, 1, 1};
    s.yearEnd = PackedDate{20, 7, 12, 31};
    return s;
}

// The movement codes live in the global settings record, and a save is refused when the one for
// its voucher type is unknown. SetUp and each workstation have to call this before any import; the
// refusal test then spoils one of the codes on purpose.
void PrepareSaves()
{
    Ert().vevo = kIssue;
    Ert().szallito = kIssue;
    Ert().vevorend = kIssue;
}

// The package of the sender's vouchers to VEVO01 lies ready in "csomag/";
// two workstations book it at once, each through a work folder of its own
// outside the installation, as a user's temporary folder is (on the server
// a workstation may not make record files inside the installation).
int ImportAsWorkstation(const char* work)
{
    // The result is an exit code: 0 when the import ran through, 1 when it failed, 5 when the
    // start signal never came, 6 when no temporary folder could be made. How many vouchers this
    // side booked is not reported, so the test counts them in the tables afterwards.
    TestApplication();
    // Both imports write the same company tables, so each can find them held by the other and has
    // to be able to wait.
    engine::SetBusyTimeout(30000);
    PrepareSaves();
    // The folder is deleted with this object. It is declared before the import and the zip, so it
    // outlives both.
    QTemporaryDir workDir;
    if (!workDir.isValid())
        return 6;
    const QString folder = workDir.path() + u'/' + QLatin1String(work) + u'/';
    QDir().mkpath(folder);
    // Reported only after the settings and the folder are ready. Each side then waits for "go", so
    // that the two imports start as close together as possible and really compete for the same
    // vouchers.
    otherworkstation::Signal(std::strcmp(work, "a") == 0 ? "ready-a" : "ready-b");
    if (!otherworkstation::WaitForSignal("go"))
        return 5;
    TPartnerImport import(Folders(PrgIni().DataDir, folder), ReceiverSettings());
    import.AskPartnerCode = [](QString& code) {
        // The test has stored the sender by name, so this answer is only a fallback. Both sides
        // would give the same code.
        code = QStringLiteral("KULD01");
        return true;
    };
    // The receiver keeps no VAT codes: the VAT rows' boxes answer themselves.
    TMessageBoxAnswerer boxes;
    TXZip zip;
    const bool done = import.Run(PrgIni().DataDir + QStringLiteral("csomag/VEVO01.ZIP"), kParam, zip);
    return done ? 0 : 1;
}
// The bool exists only so that its initializer registers the body before main runs. The names must
// match the ones the test passes to RunTogether.
const bool kImportsA = otherworkstation::Register("partners-import-a", [] { return ImportAsWorkstation("a"); });
const bool kImportsB = otherworkstation::Register("partners-import-b", [] { return ImportAsWorkstation("b"); });

// One company plays both sides: the package is written from its tables and imported into the same
// tables. The type map keeps the two apart, as the sender's vouchers have type 1 and the booked
// copies type 2, which is what NumbersOfType(2) counts.
class PartnerExchange : public vouchertest::VoucherTest {
protected:
    void SetUp() override
    {
        TestApplication();
        VoucherTest::SetUp();
        // ATVBIZ as the owner makes it with the company: a workstation may not make files on the server.
        CreateCompanyTables(installation_, kYear, {QStringLiteral("CTKIEG.BDT"), QStringLiteral("ATVBIZ.BDT")});
        // Comes after the tables are made, because the user's login it switches to may not create
        // them.
        installation_.UseUserLogin();
        PrepareSaves();
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own = TOwnCompanyRecord{};
        // Record texts are padded with blanks, so the fields not set below must hold blanks and
        // not zeros.
        std::memset(&own, ' ', sizeof own);
        SetText(own.cegnev, ToCp1250(QString::fromUtf8(kSenderName)).constData());
        // Text here, but a number in the partner record: the export test expects 1051 in irsz.
        SetText(own.irszam, "1051");
        SetText(own.varos, "Budapest");
        SetText(own.utca, "Fő utca 1.");
        // An export is given only the partner's code, so the set of types to send has to stand in
        // the partner's record.
        SetBizkuld(kCustomer, kTypes1And10);
        QDir().mkpath(Work());
    }
    void TearDown() override
    {
        // The tables are closed before the base class takes the installation down. The two records
        // reset after it are global, and a changed movement code or company name would otherwise
        // reach the next test.
        man_.CloseAll();
        Ert() = Tert();
        OwnCompanyRecord() = TOwnCompanyRecord{};
        VoucherTest::TearDown();
    }

    QString Work() const { return installation_.RootDir() + QStringLiteral("munka/"); }

    // Reads the partner's record, changes one field and writes the whole record back. An ASSERT
    // here ends only this helper, not the test that called it.
    void SetBizkuld(const char* code, uint16_t types)
    {
        schema::UGYFEL_Record partner{};
        uint8_t key[255] = {};
        SetText(*reinterpret_cast<char(*)[6]>(key), code);
        // The update below acts on the record this read has found, so the two belong together in
        // this order.
        ASSERT_TRUE(man_.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key));
        partner.bizkuld = types;
        ASSERT_TRUE(man_.Ugyfel()->btrv(op::kUpdate, &partner, 0, key));
    }

    // Stores a voucher with one item row. The header comes from the fixture's Invoice and the
    // fields that decide whether it travels are then overwritten; the returned header serves as
    // the key for Mark.
    THeader AddVoucher(const char* number, uint8_t type, uint8_t stat, const char* partner = kCustomer,
                       uint8_t fejjel = 0)
    {
        // Only filled because Invoice wants it. The stored row is built by hand below.
        vouchers::TItems items{};
        THeader header = Invoice(number, {{100, 1}}, items);
        header.btip = type;
        header.stat = stat;
        header.fejjel = fejjel;
        // Has to agree with the number of rows stored, which is one.
        header.tetdb = 1;
        SetText(header.ugyf, partner);
        InsertRecord(man_.Bizfej(), header);
        auto row = Zero<schema::BIZTET_Record>();
        // The first 12 bytes are the voucher's key: type (1), number (8) and date (3). The row
        // carries the same bytes, and that is what ties it to its header.
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        row.kod = kIssue;
        SetText(row.ckod, kArticle);
        row.menny = 1;
        row.ertek = 100;
        InsertRecord(man_.Biztet(), row);
        return header;
    }

    // Reads the voucher again from the table, since the header in hand is older than the export.
    // Only the export bit is returned, whatever else fejjel holds.
    uint8_t Mark(const THeader& voucher) { return Stored(voucher).fejjel & kExportedMark; }

    // The records of one table of the written package, in key order.
    TTableCopy Packaged(const QString& table)
    {
        // The entries are exports, not record files, so they are unpacked to a temporary folder,
        // imported into a record file under "olvas/" and read from there.
        QTemporaryDir unpacked;
        TXZip zip;
        zip.ZipFilename = Work() + QStringLiteral("VEVO01.ZIP");
        zip.UnzipToFolder = unpacked.path();
        zip.PreservePaths = false;
        EXPECT_EQ(zip.Unzip(), TXZip::ResultOk);
        const QString folder = installation_.RootDir() + QStringLiteral("olvas/");
        QDir().mkpath(folder);
        const QString name = table + kYear + QStringLiteral(".BDT");
        // A test may ask for the same table twice, as after a second export, and the record file
        // of the earlier call must not be in the way.
        engine::DeleteRecordFile(EnginePathOf(folder + name));
        EXPECT_EQ(engine::ImportRecordFile(EnginePathOf(unpacked.path() + u'/' + name), EnginePathOf(folder + name)), 0);
        TTopFile file(folder, name, 0, nullptr);
        TTableCopy records;
        std::vector<uint8_t> record(16642), key(255);
        // The loop ends at the first operation that fails, so an empty table gives an empty list.
        // The buffer is larger than the record, and each copy is cut to the table's record length.
        for (bool found = QuietOp(file, op::kGetFirst, record.data(), uint16_t(record.size()), 0, key.data()); found;
             found = QuietOp(file, op::kGetNext, record.data(), uint16_t(record.size()), 0, key.data()))
            records.push_back(QByteArray(reinterpret_cast<const char*>(record.data()), file.DataLen));
        return records;
    }
    static std::string EnginePathOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

    bool Export(QString* error = nullptr)
    {
        // The fixture lets go of its tables first, because the export opens the files itself. man_
        // opens them again at the next use.
        man_.CloseAll();
        TPartnerExport run(Folders(installation_.CompanyDir(), Work()));
        TXZip zip;
        const bool done = run.Run("VEVO01", zip);
        if (error)
            *error = run.Error();
        return done;
    }

    // The lambda keeps only the fixture's address, so the import can be returned by value. The
    // count in asked_ tells a test whether the sender had to be asked for or was found.
    TPartnerImport Importer()
    {
        man_.CloseAll();
        TPartnerImport import(Folders(PrgIni().DataDir, Work()), Settings());
        import.AskPartnerCode = [this](QString& code) {
            ++asked_;
            code = QStringLiteral("KULD01");
            return true;
        };
        return import;
    }

    // The vouchers of a type, by number.
    QByteArray NumbersOfType(uint8_t type)
    {
        // Walks the whole table in key order. Within a type that is the order of the numbers, so
        // the result can be compared as one text such as "#0000001/KULD01 #0000002/KULD01".
        QByteArray numbers;
        THeader header;
        uint8_t key[255] = {};
        for (bool more = man_.Bizfej()->btrv(op::kGetFirst, &header, 0, key); more;
             more = man_.Bizfej()->btrv(op::kGetNext, &header, 0, key))
            if (header.btip == type)
                numbers += QByteArray(header.bszam, 8).trimmed() + '/' + QByteArray(header.ugyf, 6).trimmed() + ' ';
        return numbers.trimmed();
    }

    // Runs on over all the imports of one test, so a second import that finds the sender leaves it
    // at 1.
    int asked_ = 0;
};

QByteArray Numbers(const TTableCopy& headers)
{
    // Byte 0 of a header is its type and bytes 1 to 8 its number.
    QByteArray numbers;
    for (const QByteArray& header : headers)
        numbers += header.mid(1, 8).trimmed() + ' ';
    return numbers.trimmed();
}

// The code goes into the filter between quotes, so one with a quote in it is refused. A shorter
// code keeps its blanks up to six characters.
TEST(PartnerVoucherFilter, NamesTheTypesOfTheSetAndQuotesTheCode)
{
    struct Case {
        const char* Code;
        uint16_t Types;
        const char* Filter;  // null: refused
    } const cases[] = {
        {"VEVO01", kTypes1And10,
         "(stat>0) and (stat<4) and (stat<>2) and (ugyf='VEVO01') and (btip=1) or (btip=10)"},
        {"V     ", 1, "(stat>0) and (stat<4) and (stat<>2) and (ugyf='V     ') and (btip=0)"},
        {"O'NEIL", 2, nullptr},
    };
    for (const Case& c : cases) {
        QString filter;
        const bool made = PartnerVoucherFilter(c.Code, c.Types, filter);
        EXPECT_EQ(made, c.Filter != nullptr) << c.Code;
        // For a refused code only the result counts, not what is left in the filter text.
        if (c.Filter) {
            EXPECT_EQ(filter, QString::fromLatin1(c.Filter)) << c.Code;
        }
    }
}

TEST(PartnerTypeMap, ReadsItsSectionToTheFirstEmptyLineOrTheEnd)
{
    // kParam ends without an empty line, so here the end of the text closes the section.
    const TTypeMap open = ReadTypeMap(kParam);
    EXPECT_EQ(open.Target[1], 2);
    EXPECT_EQ(open.Target[10], -1) << "a target above 14 skips the type";
    EXPECT_EQ(open.Target[3], -1) << "a type without a line is not imported";
    // The count matches the two lines that cannot be read, ROSSZ and HIBA xx.
    EXPECT_EQ(open.Log.size(), 2) << open.Log.join(u'|').toStdString();

    const TTypeMap closed =
        ReadTypeMap(Cp1250ToDos(ToCp1250(QStringLiteral("[bizonylatátvitel]\r\nSZLA  3=  4\r\n\r\nSZLA  1=  2\r\n"))));
    EXPECT_EQ(closed.Target[3], 4) << "the section's name in any case";
    EXPECT_EQ(closed.Target[1], -1) << "lines after the empty one are not the map's";
}

// Each voucher that stays behind fails in one point only: status 0, 2 or 4, a type outside the
// set, another partner, or a mark it already has. A failing row therefore names the broken rule.
TEST_F(PartnerExchange, APackageTakesTheValidUnsentVouchersOfTheSetOnceAndTheSender)
{
    struct Case {
        const char* Number;
        uint8_t Type, Stat;
        const char* Partner;
        uint8_t Fejjel;
        bool Travels;
    } const cases[] = {
        {"VALID", 1, 1, kCustomer, 0, true},        {"ORDER", 10, 1, kCustomer, 0, true},
        {"SECOND", 1, 3, kCustomer, 0, true},       {"VOID", 1, 0, kCustomer, 0, false},
        {"SENT", 1, 2, kCustomer, 0, false},        {"CLOSED", 10, 4, kCustomer, 0, false},
        {"TYPE2", 2, 1, kCustomer, 0, false},       {"OTHER", 10, 1, "VEVO02", 0, false},
        {"MARKED", 1, 1, kCustomer, kExportedMark, false},
    };
    // Kept in the order of the cases, because the marks are checked by index.
    std::vector<THeader> made;
    for (const Case& c : cases)
        made.push_back(AddVoucher(c.Number, c.Type, c.Stat, c.Partner, c.Fejjel));

    QString error;
    ASSERT_TRUE(Export(&error)) << error.toStdString();
    // Key order puts type before number, so the two type 1 vouchers come first by name and the
    // order of type 10 last.
    EXPECT_EQ(Numbers(Packaged(QStringLiteral("BIZFEJ"))), QByteArray("SECOND VALID ORDER"));
    EXPECT_EQ(Packaged(QStringLiteral("BIZTET")).size(), 3u);
    EXPECT_EQ(Packaged(QStringLiteral("CTORZS")).size(), 1u) << "the article once, however many items name it";
    const TTableCopy senders = Packaged(QStringLiteral("UGYFEL"));
    ASSERT_EQ(senders.size(), 1u);
    schema::UGYFEL_Record sender{};
    std::memcpy(&sender, senders[0].constData(), sizeof sender);
    // The sender travels under a fixed code that is no partner's, so the receiver has to go by the
    // name.
    EXPECT_EQ(QByteArray(sender.kod, 6), QByteArray("$$$$$$"));
    EXPECT_EQ(FromCp1250(QByteArrayView(sender.nev, 40)).trimmed(), QString::fromUtf8(kSenderName));
    EXPECT_EQ(sender.irsz, 1051);
    // Marked afterwards are the three that travelled and the one that was marked from the start;
    // the others must be untouched.
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(Mark(made[i]) != 0, cases[i].Travels || cases[i].Fejjel != 0) << cases[i].Number;

    ASSERT_TRUE(Export(&error)) << error.toStdString();
    EXPECT_TRUE(Packaged(QStringLiteral("BIZFEJ")).empty()) << "a marked voucher never travels again";
    EXPECT_EQ(Packaged(QStringLiteral("UGYFEL")).size(), 1u) << "without vouchers the package still names the sender";
}

TEST_F(PartnerExchange, APackageThatCannotBeWrittenMarksNothing)
{
    // The subfolder x keeps the folder in the zip's place from being empty, so it cannot simply be
    // removed to make room.
    const THeader voucher = AddVoucher("VALID", 1, 1);
    // A folder where the zip should be.
    ASSERT_TRUE(QDir().mkpath(Work() + QStringLiteral("VEVO01.ZIP/x")));
    QString error;
    EXPECT_FALSE(Export(&error));
    EXPECT_FALSE(error.isEmpty());
    // Vouchers may be marked only after the package is written. Marked earlier, they would be lost
    // to every later package.
    EXPECT_EQ(Mark(voucher), 0);

    // The second cause is a template folder that does not exist. Mark has opened the tables again,
    // so they are closed once more.
    man_.CloseAll();
    TPartnerExport noTemplates({installation_.CompanyDir(), installation_.RootDir() + QStringLiteral("nincs/"), Work(),
                                kYear});
    TXZip zip;
    EXPECT_FALSE(noTemplates.Run("VEVO01", zip));
    // The zip's path is still blocked from above, so this text shows that the run stopped earlier,
    // at copying the templates.
    EXPECT_TRUE(noTemplates.Error().startsWith(QStringLiteral("Copy Error: "))) << noTemplates.Error().toStdString();
    EXPECT_TRUE(noTemplates.Error().contains(QStringLiteral("BIZFEJ.BDT")));
    EXPECT_EQ(Mark(voucher), 0);
}

TEST_F(PartnerExchange, AnImportBooksTheMappedVouchersUnderTheSenderInOwnNumbersAndOnlyOnce)
{
    AddVoucher("VALID", 1, 1);
    AddVoucher("ORDER", 10, 1);
    ASSERT_TRUE(Export());

    {
        // The inner block ends the first import before the tables are looked at.
        TPartnerImport import = Importer();
        TXZip zip;
        ASSERT_TRUE(import.Run(Work() + QStringLiteral("VEVO01.ZIP"), kParam, zip)) << import.Log().join(u'|').toStdString();
        EXPECT_EQ(asked_, 1) << "an unknown sender is asked for";
        // Two vouchers were packed but one is booked: type 1 maps to 2, while type 10 maps to 20,
        // which is above 14 and skipped.
        EXPECT_EQ(import.Booked(), 1) << import.Log().join(u'|').toStdString();
    }
    EXPECT_EQ(NumbersOfType(2), QByteArray("#0000001/KULD01")) << "the receiver's series, the sender as partner";
    EXPECT_EQ(NumbersOfType(20), QByteArray());
    const TStoreCopy before = CopyOfStore();

    TPartnerImport again = Importer();
    TXZip zip;
    ASSERT_TRUE(again.Run(Work() + QStringLiteral("VEVO01.ZIP"), kParam, zip));
    EXPECT_EQ(asked_, 1) << "the sender is found by its name now";
    EXPECT_EQ(again.Booked(), 0);
    // The log names the voucher by the sender's type and number, not by the #0000001 it was booked
    // under.
    EXPECT_TRUE(again.Log().join(u'|').contains(QStringLiteral("Már átvett bizonylat: 1 VALID"))) << again.Log().join(u'|').toStdString();
    man_.CloseAll();
    // An empty text means that no table differs, so a repeated import leaves nothing behind, not
    // even a used-up number.
    EXPECT_EQ(ChangedFiles(before, CopyOfStore()), QString());
}

TEST_F(PartnerExchange, ARefusedSaveIsLoggedAndABadPackageBooksNothing)
{
    AddVoucher("VALID", 1, 1);
    ASSERT_TRUE(Export());
    // The receiver's supplier invoices have a movement code it does not know.
    Ert().szallito = 77;
    {
        TPartnerImport import = Importer();
        TXZip zip;
        // A voucher whose save is refused does not fail the import. Run still gives true, and the
        // reason is found in the log.
        ASSERT_TRUE(import.Run(Work() + QStringLiteral("VEVO01.ZIP"), kParam, zip));
        EXPECT_EQ(import.Booked(), 0);
        const QString log = import.Log().join(u'|');
        // Type, number padded to eight characters and date, again as the sender has them; the
        // reason follows the arrow.
        EXPECT_TRUE(import.Log().last().startsWith(QStringLiteral("1 VALID    2007.03.10 -> "))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Hibás sor: ROSSZ"))) << "a map line that cannot be read";
    }
    // Set right again, so that the broken package below cannot pass merely because every save is
    // refused.
    Ert().szallito = kIssue;

    // A package that is no zip: the files of the earlier one are gone, so
    // nothing of it is booked.
    const QString broken = Work() + QStringLiteral("ROSSZ.ZIP");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no zip here");
    file.close();
    TPartnerImport import = Importer();
    TXZip zip;
    EXPECT_FALSE(import.Run(broken, kParam, zip));
    EXPECT_EQ(NumbersOfType(2), QByteArray());
    EXPECT_FALSE(engine::RecordFileExists(EnginePathOf(Work() + QStringLiteral("BIZFEJ07.BDT"))));
}

// The vouchers V1 to V6 are packed once and imported by both sides. A voucher booked by both would
// show as numbers above #0000006.
TEST_F(PartnerExchange, TwoWorkstationsImportingOnePackageBookEachVoucherOnce)
{
    for (int n = 1; n <= 6; ++n)
        AddVoucher(QByteArray("V").append(QByteArray::number(n)).constData(), 1, 1);
    // The sender known by name already, so that neither asks.
    auto known = Zero<schema::UGYFEL_Record>();
    SetText(known.kod, "KULD01");
    SetText(known.nev, ToCp1250(QString::fromUtf8(kSenderName)).constData());
    InsertRecord(man_.Ugyfel(), known);
    ASSERT_TRUE(Export());
    // Where the workstations' program settings find it.
    QDir().mkpath(PrgIni().DataDir + QStringLiteral("csomag"));
    // QFile::copy does not overwrite and gives false if the target exists.
    ASSERT_TRUE(QFile::copy(Work() + QStringLiteral("VEVO01.ZIP"), PrgIni().DataDir + QStringLiteral("csomag/VEVO01.ZIP")));
    man_.CloseAll();

    const otherworkstation::TTogether run = otherworkstation::RunTogether("partners-import-a", "partners-import-b");
    // If the two never got ready, their exit codes say nothing, so this is checked first.
    ASSERT_TRUE(run.Ready);
    // Both have to succeed: finding a voucher already taken by the other side is no failure.
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);
    EXPECT_EQ(NumbersOfType(2),
              QByteArray("#0000001/KULD01 #0000002/KULD01 #0000003/KULD01 #0000004/KULD01 #0000005/KULD01 #0000006/KULD01"));
}

// What a partner's voucher saver mails: the voucher's header, its row and
// the row's batch as record-file exports in "Biz" + id + ".zip".
QByteArray MailedVoucher(const QString& folder, const char* number, const char* id)
{
    const QString null = NullTemplateFolder() + u'/';
    const QString name = QString::fromLatin1(id);
    QDir().mkpath(folder);
    // Makes an empty record file from the null template and opens it, for example FEJABC123.BDT
    // from BIZFEJ.BDT.
    const auto make = [&](const char* table, const char* kind) {
        const QString file = QString::fromLatin1(kind).toUpper() + name + QStringLiteral(".BDT");
        engine::CreateFromTemplate(QFile::encodeName(null + QLatin1String(table)).toStdString(),
                                   QFile::encodeName(folder + file).toStdString());
        return std::make_unique<TTopFile>(folder, file, 0, nullptr);
    };
    auto header = Zero<schema::BIZFEJ_Record>();
    // Already the type it is booked under, as the mail import is given no type map.
    header.btip = 2;
    SetText(header.bszam, number);
    const uint8_t date[3] = {7, 3, 12};
    std::memcpy(header.bdatum, date, 3);
    // These two dates have one more byte in front of the year, which stays zero.
    std::memcpy(header.tdatum + 1, date, 3);
    std::memcpy(header.kdatum + 1, date, 3);
    SetText(header.ugyf, "VEVO02");
    header.stat = 1;
    header.tetdb = 1;
    auto row = Zero<schema::BIZTET_Record>();
    std::memcpy(&row, &header, 12);
    row.sor = 1;
    row.kod = kIssue;
    SetText(row.ckod, kArticle);
    row.menny = 2;
    row.ertek = 200;
    auto batch = Zero<schema::BIZMIN_Record>();
    std::memcpy(&batch, &header, 12);
    // The row number ties the batch to item 1, and the 12 bytes above tie it to the voucher.
    batch.sor = 1;
    SetText(batch.charge, "SARZS1");
    SetText(batch.ckod, kArticle);
    batch.sarzstip = 2;
    batch.menny = 2;
    QStringList exports;
    {
        // The block closes the three files before they are exported.
        auto fej = make("BIZFEJ.BDT", "fej");
        auto tet = make("BIZTET.BDT", "tet");
        auto min = make("BIZMIN.BDT", "min");
        InsertRecord(fej.get(), header);
        InsertRecord(tet.get(), row);
        InsertRecord(min.get(), batch);
    }
    for (const char* kind : {"fej", "tet", "min"}) {
        const QString file = QString::fromLatin1(kind).toUpper() + name + QStringLiteral(".BDT");
        // Differs from the record file only in case: fejABC123.bdt is the export of FEJABC123.BDT.
        // Both lie in one folder, so the file system must tell them apart.
        const QString exported = folder + QLatin1String(kind) + name + QStringLiteral(".bdt");
        EXPECT_EQ(engine::ExportRecordFile(QFile::encodeName(folder + file).toStdString(),
                                           QFile::encodeName(exported).toStdString()),
                  0);
        exports << exported;
    }
    TXZip zip;
    zip.FilesToProcess = exports;
    zip.PreservePaths = false;
    zip.ZipFilename = folder + QStringLiteral("Biz") + name + QStringLiteral(".zip");
    EXPECT_EQ(zip.Zip(), TXZip::ResultOk);
    QFile packed(zip.ZipFilename);
    EXPECT_TRUE(packed.open(QIODevice::ReadOnly));
    return packed.readAll();
}

QByteArray Mail(const QByteArray& zip, const QByteArray& zipName)
{
    QByteArray mail = "From: partner@pelda.hu\r\nTo: posta@pelda.hu\r\nSubject: bizonylat\r\nMIME-Version: 1.0\r\n"
                      "Content-Type: multipart/mixed; boundary=\"hatar\"\r\n\r\n--hatar\r\n"
                      "Content-Type: text/plain\r\n\r\nbizonylat\r\n";
    // Without a zip the message has only its text part, which gives the test a mail that the
    // import has to leave alone.
    if (!zip.isEmpty())
        mail += "--hatar\r\nContent-Type: application/zip\r\nContent-Disposition: attachment; filename=\"" + zipName
                + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + zip.toBase64() + "\r\n";
    return mail + "--hatar--\r\n";
}

TEST_F(PartnerExchange, AMailedVoucherIsBookedWithItsNumberAndBatchOnceAndItsMessageDeleted)
{
    if (!Pop3Peer::Available())
        GTEST_SKIP() << "dovecot-pop3d is not installed or not root";
    QTemporaryDir folder(QStringLiteral("/tmp/pop3XXXXXX"));
    Pop3Peer peer(folder.path(), QStringLiteral("posta"), QStringLiteral("jelszo"));
    const QByteArray zip = MailedVoucher(installation_.RootDir() + QStringLiteral("kuldo/"), "BE000007", "ABC123");
    // The first message brings the voucher, the second has no attachment and the third repeats the
    // first. The repeat is logged as already taken and deleted all the same, so one message stays.
    peer.Deliver(QStringLiteral("1.mail"), Mail(zip, "BizABC123.zip"));
    peer.Deliver(QStringLiteral("2.mail"), Mail(QByteArray(), QByteArray()));
    peer.Deliver(QStringLiteral("3.mail"), Mail(zip, "BizABC123.zip"));
    man_.CloseAll();

    // A company that keeps batch rows.
    vouchers::TVoucherSettings settings = Settings();
    // Switched on for the batch row checked at the end.
    settings.bizmin = true;
    TMailImport import(Work(), settings);
    const TMailAccount account{QStringLiteral("127.0.0.1"), QString::number(peer.Port()), QStringLiteral("posta"),
                               QStringLiteral("jelszo"), peer.CertificateFile()};
    ASSERT_TRUE(import.Run(account)) << import.Log().join(u'|').toStdString() << peer.Log().toStdString();
    EXPECT_EQ(import.Booked(), 1);
    EXPECT_EQ(NumbersOfType(2), QByteArray("BE000007/VEVO02")) << "the number it came with";
    ASSERT_FALSE(import.Log().isEmpty());
    EXPECT_EQ(import.Log().last(), QStringLiteral("VEGE"));
    EXPECT_TRUE(import.Log().join(u'|').contains(QStringLiteral("Már átvett bizonylat: 2 BE000007")))
        << import.Log().join(u'|').toStdString();
    EXPECT_EQ(peer.MessagesLeft(), 1) << "only the message without an attachment stays";

    // The fixture's company keeps no other batch rows.
    schema::BIZMIN_Record batch{};
    uint8_t key[255] = {};
    ASSERT_TRUE(man_.Bizmin()->btrv(op::kGetFirst, &batch, 0, key));
    EXPECT_EQ(QByteArray(batch.bszam, 8), QByteArray("BE000007"));
    EXPECT_EQ(QByteArray(batch.charge, 6), QByteArray("SARZS1")) << "the batch row with its item";
}

} // namespace
