/*
 * Makes demo installations in a throw-away folder and reads their files back to check what the
 * seed stored. Some tests run the whole making over the seed of the source tree; others make an
 * empty company, write a few lines of seed text and load them with LoadSeedFolder, to see one rule
 * of the seed language at work. Both ways describe the company by the same request, and both leave
 * their results in files that are then read by key or walked from first to last. The program's
 * global settings are shared state: the fixture resets them around each test, and a test that
 * opens a file or a catalogue itself first points them at the demo. Expected dates and file names
 * follow the day of the run.
 */
#include "app/startup/DemoInstallation.h"
#include "app/startup/DemoSeed.h"
#include "app/startup/NewCompany.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/DataDictionary.h"
#include "base/records/TTopFile.h"
#include "base/scopes/TCom.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/MENNYI.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SYSCFG.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VAMTAR.h"
#include "schema/records/WINPAR.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <sodium.h>

#include "app/designedlists/designer/rules/TBookStyles.h"

#include <QFileInfo>

#include <array>
#include <cstring>
#include <map>

#include <gtest/gtest.h>

namespace {

// Record texts have a fixed width and no closing zero, so the size must come with the pointer. A
// blank field gives an empty string, which the tests use to tell an unfilled code.
QString Text(const char* field, size_t size)
{
    return FromCp1250(QByteArrayView(field, static_cast<qsizetype>(size))).trimmed();
}

// Each test gets an installation folder of its own. The request names the company for the tests
// that make it step by step; MakeDemo takes only the root folder from it.
class DemoSeedTest : public ::testing::Test {
protected:
    DemoSeedTest()
    {
        // The closing "/" is needed: Program() and Company() append their folder names directly to
        // it.
        request_.RootDir = installation_.RootDir() + QStringLiteral("Demo/");
        request_.DictionaryFile = QStringLiteral(UGYV_DICTIONARY_FILE);
        request_.TemplatesFolder = QStringLiteral(UGYV_NULL_FOLDER);
        request_.CompanyFolder = QStringLiteral("DEMO");
        request_.CompanyName = QStringLiteral("Bemutató Kft.");
        // The demo is made in the current business year.
        request_.YearText = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
        // Settings left by an earlier test in the same process must not reach this one.
        PrgIni() = TPrgIni();
        // The least cost keeps the hashing of the demo users' passwords quick. The second number
        // is in KiB, as the division by 1024 in the destructor shows.
        SetPasswordHashCost(1, 8);
    }
    ~DemoSeedTest() override
    {
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        PrgIni() = TPrgIni();
        // The cached dictionary belongs to this test's installation, whose folder goes away after
        // this.
        dict::ClearCache();
    }
    // The demo as the program makes it from the seed of the source tree.
    int MakeDemo()
    {
        // Both byte arrays are named locals because the argument list points into them; a
        // temporary would be gone before the call.
        const QByteArray root = QFile::encodeName(request_.RootDir);
        const QByteArray seed = QByteArrayLiteral(UGYV_DEMO_SEED);
        char* arguments[] = {const_cast<char*>(root.constData()), const_cast<char*>(UGYV_DICTIONARY_FILE),
                             const_cast<char*>(UGYV_NULL_FOLDER), const_cast<char*>(seed.constData())};
        // The order of the arguments is root, dictionary, templates folder, seed. The result is a
        // program's exit status, so 0 is success.
        return MakeDemoInstallation(4, arguments);
    }
    QString Program() const { return request_.RootDir + QStringLiteral("Program/"); }
    // The folder name is written out here and must stay the same as request_.CompanyFolder, or the
    // tests that call MakeCompany would read another folder.
    QString Company() const { return request_.RootDir + QStringLiteral("DEMO/"); }
    // The business year's file of a per-year table.
    QString YearFile(const char* table) const
    {
        // In 2026 the table UGYFEL gives UGYFEL26.BDT.
        return QLatin1String(table) + request_.YearText + QStringLiteral(".BDT");
    }
    // The file name is part of the messages that the faulty seeds are checked for. A failed open
    // returns only from this helper, so the calling test goes on and fails at its load. The file
    // is closed on return, before a test loads the folder.
    void WriteSeed(const QString& folder, const QByteArray& text)
    {
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/01-test.seed"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Reads one record of a file of the installation by its key 0 value.
    template <typename Record>
    bool Read(const QString& folder, const QString& fileName, const QByteArray& key, Record& record)
    {
        // Set at each call, so that a read does not depend on what the making left in the global
        // settings. They stay set afterwards.
        PrgIni().ProgramDir = Program();
        PrgIni().YearText = request_.YearText;
        TTopFile file(folder, fileName, 0, nullptr);
        // The key must be the whole key value, with text parts padded to their field width, and no
        // longer than this buffer. The match is exact: a key cut short or padded otherwise finds
        // no record, and the result is false.
        uint8_t keyBuffer[255] = {};
        std::memcpy(keyBuffer, key.constData(), static_cast<size_t>(key.size()));
        return file.btrv(5, &record, 0, keyBuffer);
    }

    TTestInstallation installation_;
    TNewCompany request_;
};

// The demo as the program makes it: the seed of the source tree, the users
// made first, then every record of the seed.
TEST_F(DemoSeedTest, TheDemoMakingStoresTheSeedOfTheSourceTree)
{
    // A failed making stops the test here, as the reads below need its files.
    ASSERT_EQ(MakeDemo(), 0);

    for (uint8_t user : {uint8_t(0), uint8_t(1), uint8_t(255)}) {
        schema::WINPAR_Record set{};
        // The key is one byte of user number and a 40-byte name. The name is converted before it
        // is padded: in code page 1250 its 24 letters and spaces are 24 bytes, so 16 blanks
        // follow, while in UTF-8 the accented letters would take two bytes each and shift the
        // count.
        QByteArray key(1, char(user));
        key += ToCp1250(u"Értékesítés és beszerzés").leftJustified(40, ' ');
        ASSERT_TRUE(Read(Program(), QStringLiteral("WINPAR.DAT"), key, set)) << int(user);
        EXPECT_EQ(set.alap, 0) << "the type is chosen";
        EXPECT_EQ(set.bizlista, 2) << "from the full list";
    }

    schema::UGYFEL_Record partner{};
    ASSERT_TRUE(Read(Company(), YearFile("UGYFEL"), "V00001", partner));
    EXPECT_EQ(Text(partner.nev, sizeof partner.nev), QStringLiteral("Alföldi Kereskedelmi Kft."));
    EXPECT_EQ(partner.kapcs, 16 + 128) << "a trading partner with an on-line turnover";
    EXPECT_EQ(partner.orszag, 98);
    EXPECT_EQ(Unpacked(partner.irsz), 6720);
    const QDate today = QDate::currentDate();
    // A three-byte date has the year without its century first and the day last: 31 July 2026 is
    // 26, 7, 31.
    EXPECT_EQ(partner.moddat[0], today.year() % 100);
    EXPECT_EQ(partner.moddat[2], today.day());
    // The months count from 0, so index 11 is December.
    EXPECT_EQ(Unpacked(partner.egyenleg[11]), 0.0);
    EXPECT_EQ(QByteArray(partner.muszam, sizeof partner.muszam), QByteArray(12, ' ')) << "unnamed texts are blank";
    ASSERT_TRUE(Read(Company(), YearFile("UGYFEL"), "R00001", partner));
    // 48 lacks the 128 of an on-line turnover, so the turnover test below passes over this
    // partner.
    EXPECT_EQ(partner.kapcs, 48) << "an external warehouse";

    schema::CTORZS_Record article{};
    // Groups and articles share one table and one 8-character key; the field isz tells them apart.
    // The article read next names this group in csop1.
    ASSERT_TRUE(Read(Company(), YearFile("CTORZS"), "IRODA   ", article));
    EXPECT_EQ(article.isz, 9) << "a group";
    ASSERT_TRUE(Read(Company(), YearFile("CTORZS"), "P0001   ", article));
    EXPECT_EQ(Text(article.csop1, sizeof article.csop1), QStringLiteral("IRODA"));
    EXPECT_FLOAT_EQ(article.ar, 2490.0F);
    EXPECT_EQ(article.afa, 27);

    // The settings blocks: a key replaced in place, new keys before the
    // first section (ERT) or at the end (SYSTEM).
    const auto lines = [&](const QString& name) {
        // Split at the line feed only, so each line keeps its carriage return. The lambda below
        // adds the same character, as whole lines are compared.
        QFile file(Company() + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        return file.readAll().split('\n');
    };
    // The settings files are in the DOS code page: the UTF-8 literal goes through code page 1250
    // to reach it.
    const auto dos = [](const char* text) { return Cp1250ToDos(ToCp1250(QString::fromUtf8(text))) + '\r'; };
    const QList<QByteArray> ert = lines(QStringLiteral("ERT.INI"));
    // Exactly one such line: the value was changed in place, not added a second time.
    EXPECT_EQ(ert.count(dos("vevő=1")), 1);
    EXPECT_LT(ert.indexOf(dos("kpvevő=1")), ert.indexOf(dos("[TAX CURRENCY]")));
    EXPECT_TRUE(lines(QStringLiteral("SYSTEM.INI")).contains(dos("vevő1=1/91")));
    // New keys of a section keep the seeds' order: lists are read in file order.
    const QList<QByteArray> param = lines(QStringLiteral("PARAM.INI"));
    const qsizetype customerEvent = param.indexOf(dos("1=Vevő befizetése,3,350"));
    // A missing line would give -1 and make the next position meaningless, so the test stops here.
    ASSERT_GE(customerEvent, 0);
    EXPECT_EQ(param.indexOf(dos("2=Szállító kifizetése,4,351")), customerEvent + 1);

    // Units of measure on, and the tariffs of the program folder.
    EXPECT_TRUE(lines(QStringLiteral("SYSTEM.INI")).contains(dos("mennyi=igen")));
    schema::VAMTAR_Record tariff{};
    ASSERT_TRUE(Read(Program(), QStringLiteral("VAMTAR.BDT"), QByteArray("4802 56") + char(20) + char(0), tariff));
    EXPECT_EQ(tariff.vamafa, 27);
    EXPECT_EQ(Unpacked(tariff.vamazon), 2);

    // The report table the statement window lists.
    QFile table(Company() + QStringLiteral("MERLEG.TAB"));
    // Unlike the settings files, this table is in code page 1250, so its first line is compared
    // without the DOS conversion.
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_TRUE(table.readLine().startsWith(ToCp1250(u"Mérleg....12. 31.")));

    // The second run meets the same keys again. Were the seed loaded twice, its partners would be
    // refused as duplicates, as the faulty seeds below show.
    EXPECT_EQ(MakeDemo(), 0) << "a kept company gets no second seed";
}

// An on-line balance or turnover is what the stored vouchers posted: the
// seed's figures must follow when a seed file adds a voucher.
TEST_F(DemoSeedTest, EveryOnLineBalanceAndTurnoverIsWhatTheDemoVouchersPost)
{
    ASSERT_EQ(MakeDemo(), 0);
    PrgIni().ProgramDir = Program();
    PrgIni().YearText = request_.YearText;
    // Keyed by the raw 8 bytes of the account code, blanks included, which is how the account file
    // holds it too. An account no row names reads as 0.
    std::map<QByteArray, double> posted;
    {
        TTopFile rows(Company(), YearFile("BIZTET"), 0, nullptr);
        schema::BIZTET_Record row{};
        uint8_t key[255] = {};
        // The walk goes on from the record read last, until a read fails at the end of the file.
        for (bool on = rows.btrv(engine::op::kGetFirst, &row, 0, key); on;
             on = rows.btrv(engine::op::kGetNext, &row, 0, key)) {
            // A row with stat 0 does not count in the balances.
            if (row.stat == 0)
                continue;
            const double amount = row.ertek;
            // The accounts come in pairs, fk1 with fk2 and fk3 with fk4, and the row's amount is
            // added to the first and taken from the second. A row of 1000 with only the first pair
            // filled gives fk1 +1000 and fk2 -1000; the two blank codes add and take the same
            // 1000, so the blank key stays at 0.
            posted[QByteArray(row.fk1, 8)] += amount;
            posted[QByteArray(row.fk2, 8)] -= amount;
            posted[QByteArray(row.fk3, 8)] += amount;
            posted[QByteArray(row.fk4, 8)] -= amount;
        }
    }
    TTopFile accounts(Company(), YearFile("SZAMLA"), 0, nullptr);
    schema::SZAMLA_Record account{};
    uint8_t key[255] = {};
    int onLine = 0;
    for (bool on = accounts.btrv(engine::op::kGetFirst, &account, 0, key); on;
         on = accounts.btrv(engine::op::kGetNext, &account, 0, key)) {
        // Only accounts of type 2 keep an on-line balance; the others are not compared.
        if (account.tipus != 2)
            continue;
        ++onLine;
        const QByteArray code(account.kod, 8);
        // The expected sum is built in binary floating point and the stored balance is a packed
        // decimal, so they may differ by a rounding error; half of a hundredth lets that through
        // but not a wrong last digit.
        EXPECT_NEAR(Unpacked(account.egyenleg), posted[code], 0.005) << code.constData();
    }
    // Without this the test would pass on a demo that has no on-line account at all.
    EXPECT_GT(onLine, 0);

    // The monthly turnover of a partner that keeps one: invoices and
    // credits of its customers' side count up, the suppliers' down.
    std::map<QByteArray, std::array<double, 12>> turnover;
    {
        TTopFile headers(Company(), YearFile("BIZFEJ"), 0, nullptr);
        schema::BIZFEJ_Record header{};
        for (bool on = headers.btrv(engine::op::kGetFirst, &header, 0, key); on;
             on = headers.btrv(engine::op::kGetNext, &header, 0, key)) {
            // Of the voucher types only 1 to 4 count in the turnover, and none with stat 0.
            if (header.stat == 0 || header.btip < 1 || header.btip > 4)
                continue;
            // Types 1 and 4 count up, 2 and 3 down. A type 2 voucher of 5000 dated in March lowers
            // index 2 of its partner by 5000.
            const int side = header.btip == 1 || header.btip == 4 ? 1 : -1;
            // The four-byte date holds century, year, month and day, so byte 2 is the month. It
            // must be 1 to 12 here, as it picks the array element. A partner's first voucher
            // starts from twelve zeros.
            turnover[QByteArray(header.ugyf, 6)][header.kdatum[2] - 1] += side * Unpacked(header.ertek);
        }
    }
    TTopFile partners(Company(), YearFile("UGYFEL"), 0, nullptr);
    schema::UGYFEL_Record partner{};
    for (bool on = partners.btrv(engine::op::kGetFirst, &partner, 0, key); on;
         on = partners.btrv(engine::op::kGetNext, &partner, 0, key)) {
        if (!(partner.kapcs & 128))
            continue;
        // The same 6 raw bytes as the header's partner code. A partner without a counted voucher
        // is expected to have 0 in each month.
        const QByteArray code(partner.kod, 6);
        for (int month = 0; month < 12; ++month)
            EXPECT_NEAR(Unpacked(partner.egyenleg[month]), turnover[code][month], 0.005)
                << code.constData() << " month " << month + 1;
    }
}

// Every row of a demo voucher names a movement code and an article that the
// demo holds, so no name shows as unknown; an order or a delivery note posts
// nothing to the ledger, neither by its rows nor by the codes its voucher
// type proposes.
TEST_F(DemoSeedTest, TheDemoRowsNameKnownCodesAndOrdersAndDeliveryNotesPostNothing)
{
    ASSERT_EQ(MakeDemo(), 0);
    PrgIni().ProgramDir = Program();
    PrgIni().YearText = request_.YearText;
    TTopFile rows(Company(), YearFile("BIZTET"), 0, nullptr);
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    int nonPosting = 0;
    for (bool on = rows.btrv(engine::op::kGetFirst, &row, 0, key); on;
         on = rows.btrv(engine::op::kGetNext, &row, 0, key)) {
        // Names the row in a failure message: voucher type, voucher number and row number.
        const QString voucher = QStringLiteral("%1 %2/%3").arg(row.btip).arg(Text(row.bszam, 8)).arg(row.sor);
        // Read opens a file of its own for each lookup, so the walk through the rows keeps its
        // place.
        schema::MOZGAS_Record movement{};
        const uint16_t code = row.kod;
        // Code 0 means that the row names no movement. Otherwise the number's two bytes in memory
        // order are the key: on a little-endian machine 300 is 44, 1.
        if (code != 0) {
            EXPECT_TRUE(Read(Company(), YearFile("MOZGAS"), QByteArray(reinterpret_cast<const char*>(&code), 2),
                             movement))
                << qPrintable(voucher);
        }
        const QString article = Text(row.ckod, 8);
        schema::CTORZS_Record found{};
        // A row may have no article. The trimmed text only decides that; the lookup takes the raw
        // 8 bytes, as the key needs its padding blanks.
        if (!article.isEmpty()) {
            EXPECT_TRUE(Read(Company(), YearFile("CTORZS"), QByteArray(row.ckod, 8), found)) << qPrintable(voucher);
        }
        // Types 10 to 13 are the orders and delivery notes.
        if (row.btip >= 10 && row.btip <= 13) {
            ++nonPosting;
            for (const char* account : {row.fk1, row.fk2, row.fk3, row.fk4})
                EXPECT_TRUE(Text(account, 8).isEmpty()) << qPrintable(voucher);
            // Code 0 skipped the lookup above, so it is refused here; the next check needs a
            // movement that was really read.
            EXPECT_NE(code, 0) << qPrintable(voucher);
            // Reads 32 bytes from the start of fk1, the length of four 8-character account codes.
            EXPECT_TRUE(Text(movement.fk1, 32).isEmpty()) << "the code of " << qPrintable(voucher);
        }
    }
    // Guards against a demo that has no order or delivery note, where the checks above would never
    // run.
    EXPECT_GT(nonPosting, 0);
}

// The demo company's own data and units make its invoices complete.
TEST_F(DemoSeedTest, TheDemoCompanyHasItsAddressTaxNumberBankAccountAndUnits)
{
    ASSERT_EQ(MakeDemo(), 0);
    PrgIni().ProgramDir = Program();
    TTopFile own(Company(), QStringLiteral("SYSCFG.BDT"), 0, nullptr);
    schema::SYSCFG_Record newest{};
    uint8_t key[255] = {};
    // The last record in key order is the one in force, so the company's data is checked there.
    ASSERT_TRUE(own.btrv(engine::op::kGetLast, &newest, 0, key));
    // MakeDemo passes no company name, so this one comes from the making itself.
    EXPECT_EQ(Text(newest.cegnev, sizeof newest.cegnev), QStringLiteral("Bemutató Kft."));
    EXPECT_EQ(Text(newest.irszam, sizeof newest.irszam), QStringLiteral("1011"));
    EXPECT_EQ(Text(newest.varos, sizeof newest.varos), QStringLiteral("Budapest"));
    EXPECT_FALSE(Text(newest.utca, sizeof newest.utca).isEmpty());
    EXPECT_EQ(Text(newest.adoszam, sizeof newest.adoszam), QStringLiteral("12345676-2-41"));
    // Compared with all 16 bytes, as the blanks inside the number are part of what is stored.
    EXPECT_EQ(QByteArray(newest.bankszl1, 16), QByteArray("1177301        6"));
    EXPECT_EQ(QByteArray(newest.bankszl2, 16), QByteArray("1111101800000000"));

    for (const char* unit : {"al", "cs", "db", "kg"}) {
        // The unit's code is padded to the 12 characters of the key.
        schema::MENNYI_Record record{};
        EXPECT_TRUE(Read(Company(), QStringLiteral("MENNYI.BDT"), QByteArray(unit).leftJustified(12, ' '), record))
            << unit;
    }
}

// Feeds the loader one mistake at a time and looks for the line number and the reason in the
// message of the exception.
TEST_F(DemoSeedTest, AFaultySeedIsRefusedNamingItsFileAndLine)
{
    // The company goes into an installation, so that is made first. All cases load into this one
    // company.
    MakeInstallation(request_);
    ASSERT_TRUE(MakeCompany(request_));
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"table UGYFEL.BDT\nrecord\nkod = V1\nszin = piros\n", "01-test.seed, 4. sor): nincs ilyen mező: szin"},
        {"table UGYFEL.BDT\nrecord\nkod = V000001\n", "3. sor): hosszabb a mezőnél: kod"},
        {"table UGYFEL.BDT\nrecord\nkapcs = 300\n", "nem szám, vagy túl nagy: kapcs"},
        {"table UGYFEL.BDT\nrecord\nirsz = 1,2\n", "a mező 1 számot vesz fel: irsz"},
        {"table NINCS.BDT\n", "nincs ilyen tábla: NINCS.BDT"},
        {"kod = V1\n", "1. sor): \"mező = érték\" sor kell egy rekordban"},
        {"table UGYFEL.BDT\nrecord\nkod = V1\nrecord\nkod = V1\n", "4. sor): a rekord nem tárolható"},
        {"settings ../ERT\n", "1. sor): hibás paraméterállomány-név"},
        {"settings ERT\nvevő\n", "2. sor): \"kulcs = érték\" sor kell a beállításokban"},
        {"settings NINCS\nvevő = 1\n", "2. sor): nincs ilyen paraméterállomány"},
        {"table FIELDEF.BDT lastyear\n", "1. sor): nem évenkénti tábla: FIELDEF.BDT"},
        {"table NTREES.BDT scope 2000\n", "1. sor): hibás érvényességi kör: 2000"},
        {"table NTREES.BDT scope ../../x\n", "1. sor): hibás érvényességi kör: ../../x"},
        {"table BIZFEJ.BDT scope 20000101\n", "1. sor): nem érvényességi körbe való tábla: BIZFEJ.BDT"},
        {"table CTORZS.BDT\nrecord\nitj = double 84713x\n", "3. sor): nem szám, vagy túl nagy: itj"},
        {"table UGYKAP.BDT\nrecord\n@x = szöveg\n", "3. sor): hibás helymegadás: @x"},
        {"table UGYKAP.BDT\nrecord\n@54 q = 1\n", "3. sor): hibás helymegadás: @54 q"},
        {"table UGYKAP.BDT\nrecord\n@54 l = egy\n", "3. sor): nem szám, vagy túl nagy: @54 l"},
        {"table UGYFEL.BDT\nrecord\n@400 = túl\n", "3. sor): a rekordon túl: @400"},
    };
    int n = 0;
    // The order matters for the duplicate case: it expects its first V1 to be stored and the
    // second refused, so no earlier case may store a V1. The first case names V1 too, but its
    // unknown field stops the record.
    for (const auto& c : cases) {
        const QString folder = installation_.RootDir() + QStringLiteral("seed%1").arg(++n);
        WriteSeed(folder, c.text);
        try {
            LoadSeedFolder(folder, request_);
            // Reached only when the load accepted the faulty text. It does not end the test, so
            // the remaining cases still run.
            ADD_FAILURE() << c.text;
        } catch (const EBorvikaException& error) {
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.message))) << qPrintable(error.Message());
        }
    }
}

// "today" and "yearstart" in a 3-byte and a 4-byte date: the year's first
// day keeps today's year.
TEST_F(DemoSeedTest, DateWordsFillTodayOrTheFirstDayOfTheYear)
{
    MakeInstallation(request_);
    ASSERT_TRUE(MakeCompany(request_));
    const QString folder = installation_.RootDir() + QStringLiteral("dates");
    // One table line serves the four records. The number is different in each, so that each can be
    // looked up by itself.
    WriteSeed(folder, "table BIZFEJ.BDT\nrecord\nbtip = 0\nbszam = NY1\nbdatum = yearstart\ntdatum = yearstart\n"
                      "record\nbtip = 0\nbszam = MA1\nbdatum = today\ntdatum = today\n"
                      "record\nbtip = 0\nbszam = HOLNAPU\nbdatum = today+2\ntdatum = today+2\n"
                      "record\nbtip = 0\nbszam = TEGNAP\nbdatum = today-1\ntdatum = today-1\n");
    LoadSeedFolder(folder, request_);
    // On 1 January the record of the day before carries last year's date, yet it is looked for in
    // this year's file: the table line decides the file, not the date.
    const QDate today = QDate::currentDate();
    const struct {
        const char* number;
        QDate day;
    } cases[] = {{"NY1", QDate(today.year(), 1, 1)}, {"MA1", today}, {"HOLNAPU", today.addDays(2)},
                 {"TEGNAP", today.addDays(-1)}};
    for (const auto& c : cases) {
        schema::BIZFEJ_Record header{};
        // The key is the type byte, the number padded to 8 and the three-byte date, so finding the
        // record already proves bdatum. The zero byte is given by count and value, since a string
        // literal would end at it.
        QByteArray key(1, '\0');
        key += QByteArray(c.number).leftJustified(8, ' ');
        key += QByteArray(1, char(c.day.year() % 100)) + char(c.day.month()) + char(c.day.day());
        ASSERT_TRUE(Read(Company(), YearFile("BIZFEJ"), key, header)) << c.number;
        // The four-byte date puts the century in front: 1 January 2026 is 20, 26, 1, 1, where the
        // key has 26, 1, 1.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(header.tdatum), 4),
                  QByteArray(1, char(c.day.year() / 100)) + char(c.day.year() % 100) + char(c.day.month())
                      + char(c.day.day()))
            << c.number;
    }
}

// The same date words go into a field that holds a date as a number of days; a word with another
// sign than plus or minus is refused.
TEST_F(DemoSeedTest, ADateWordInADoubleFieldIsItsDayCount)
{
    MakeInstallation(request_);
    ASSERT_TRUE(MakeCompany(request_));
    const QString folder = installation_.RootDir() + QStringLiteral("daycount");
    WriteSeed(folder, "table DISZPO.BDT\nrecord\nrszam = 00000001\nsorsz = 1\ndszam = 1\nddatum = today+3\n");
    LoadSeedFolder(folder, request_);
    schema::DISZPO_Record disposition{};
    // The key is the 8-character number followed by sorsz and dszam, one byte each.
    QByteArray key = QByteArray("00000001") + char(1) + char(1);
    ASSERT_TRUE(Read(Company(), QStringLiteral("DISZPO.BDT"), key, disposition));
    const double stored = disposition.ddatum;
    // Day 0 is 30 December 1899, so 1 January 1900 is 2.
    EXPECT_DOUBLE_EQ(stored, double(QDate(1899, 12, 30).daysTo(QDate::currentDate().addDays(3))));
    const QString bad = installation_.RootDir() + QStringLiteral("badword");
    // The number differs from the record stored above, so the refusal cannot come from a duplicate
    // key.
    WriteSeed(bad, "table DISZPO.BDT\nrecord\nrszam = 00000002\nsorsz = 1\ndszam = 1\nddatum = today*3\n");
    EXPECT_THROW(LoadSeedFolder(bad, request_), EBorvikaException);
}

// A "lastyear" table goes into the file of the year before, made for it
// (the company was made for its own year); "lastyearend" is that year's
// last day.
TEST_F(DemoSeedTest, ALastYearTableGoesIntoTheYearBeforesFile)
{
    MakeInstallation(request_);
    ASSERT_TRUE(MakeCompany(request_));
    const QString folder = installation_.RootDir() + QStringLiteral("lastyear");
    WriteSeed(folder, "table BIZFEJ.BDT lastyear\nrecord\nbtip = 0\nbszam = ZA1\nbdatum = lastyearend\n"
                      "tdatum = lastyearend\n");
    LoadSeedFolder(folder, request_);
    const int year = QDate::currentDate().year() - 1;
    // Two digits with a leading zero: a run in 2026 looks into BIZFEJ25.BDT, with the date 25, 12,
    // 31 in the key.
    const QString file = QStringLiteral("BIZFEJ%1.BDT").arg(year % 100, 2, 10, QLatin1Char('0'));
    QByteArray key(1, '\0');
    key += QByteArray("ZA1").leftJustified(8, ' ');
    key += QByteArray(1, char(year % 100)) + char(12) + char(31);
    schema::BIZFEJ_Record header{};
    ASSERT_TRUE(Read(Company(), file, key, header));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(header.tdatum), 4),
              QByteArray(1, char(year / 100)) + char(year % 100) + char(12) + char(31));
    // The same key is then looked for in this year's file, to show that the record was not stored
    // in both.
    EXPECT_FALSE(Read(Company(), YearFile("BIZFEJ"), key, header)) << "nothing in this year's file";
}

// The payroll dictionary's validity scope of the demo: the dictionary finds
// it in the company folder, opens every file of it and names the
// professions of the production capacities in their tree's order.
TEST_F(DemoSeedTest, TheDemoCompanyHasThePayrollScopeOfTheProfessions)
{
    ASSERT_EQ(MakeDemo(), 0);
    // Both folders are set before the dictionary is built, as the scope folders are checked
    // straight after.
    PrgIni().ProgramDir = Program();
    PrgIni().DataDir = Company();
    TCom dictionary;
    EXPECT_FALSE(dictionary.ScopesInProgram);
    // The one scope is a folder named by its first day as year, month and day, the form in which a
    // seed's "scope" word takes it.
    ASSERT_EQ(dictionary.ScopeFolders, QStringList{QStringLiteral("20000101")});
    dictionary.SelectYearEndScope();  // raises on a missing file
    QStringList professions;
    // The names are compared in the order the tree gives them, without sorting, so a changed order
    // fails too.
    for (const auto& [name, id] : dictionary.ListTreeNames(1))
        professions << QStringLiteral("%1 %2").arg(id).arg(name);
    EXPECT_EQ(professions, (QStringList{"1 Gépkezelő", "2 Szerelő", "3 Csomagoló"}));
    EXPECT_EQ(dictionary.TreeNodeName(2), QStringLiteral("Szerelő"));
}

// The list designer's catalogue of the demo: Normal and the seed's two styles.
TEST_F(DemoSeedTest, TheDemoCompanyHasTheDesignersStyles)
{
    ASSERT_EQ(MakeDemo(), 0);
    // The catalogue gets no path, so the settings must point at the demo before it is loaded.
    PrgIni().ProgramDir = Program();
    PrgIni().DataDir = Company();
    designedlists::TBookStyles styles;
    styles.LoadFromFile();
    QStringList names;
    for (const designedlists::TStyleName& name : styles.StyleNames())
        names << name.first;
    EXPECT_EQ(names, (QStringList{"Fejléc", "Normál", "Összeg"}));
    const designedlists::TBookStyleRec sum = styles.ReadStyle(2);
    EXPECT_EQ(sum.FormatKind, 2);
    // The field is a number, and a bold font is -1 in it, not 1.
    EXPECT_EQ(sum.Font.Bold, -1);
    EXPECT_EQ(sum.Alignment.Horizontal, 4);
    // Three styles of 195 bytes make 585; the file holds nothing besides them.
    EXPECT_EQ(QFileInfo(Company() + QStringLiteral("styles.dat")).size(), 3 * 195);
}

} // namespace
