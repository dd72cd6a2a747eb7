// The maintenance tools started as an installer starts them: "/autorun" on
// a copy of the demo, bdtcheck's program folder named by the machine store
// beside the program, bdtfill's by "/p:", the outcome told by the exit code
// and the tool's log.
#include "engine/FileSpec.h"
#include "engine/RecordFiles.h"
#include "platform/RegistryStore.h"
#include "schema/Tables.h"
#include "tests/programs/ProgramRuns.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace programtest;

// Starts the program and kills it while its copy is under way: the copy
// waited for (the checks before it take their own time), then a quarter of
// what is left of a whole run, so the kill lands in the copy however fast
// the machine copies.
void KillDuringTheCopy(const QString& program, const QStringList& arguments, const std::string& copy,
                       qint64 whole)
{
    // The ASSERT below leaves only this helper, not the calling test, which would go on to its own
    // comparisons.
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(environment);
    run.start(program, arguments);
    ASSERT_TRUE(run.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // The limit grows with the measured run: for a whole run of 5000 ms it is 4 * 5000 + 10000 =
    // 30000 ms. Polling every 10 ms keeps the moment the copy appears well defined.
    while (!engine::RecordFileExists(copy) && waited.elapsed() < 4 * whole + 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(engine::RecordFileExists(copy));
    // With a whole run of 8000 ms and the copy seen after 2000 ms, this sleeps (8000 - 2000) / 4 =
    // 1500 ms. The max keeps the sleep at zero when the copy appeared later than a whole run was
    // expected to take.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max<qint64>(0, whole - waited.elapsed()) / 4));
    EXPECT_TRUE(engine::RecordFileExists(copy));  // still under way
    // The wait after the kill matters: the callers compare and open the same files next, so the
    // process must be gone by then.
    run.kill();
    run.waitForFinished();
}

// Gives each test its own installation and its own copy of the program under test. A derived
// fixture names the built program and its log file through Built and LogName; SetUp may call these
// virtual methods because the test framework runs it after construction is complete.
class MaintenanceProgram : public ::testing::Test {
protected:
    // Runs once for each test suite, so once for each derived fixture that has tests. Making the
    // demo is shared work; the tests then change only copies of it, which keeps them independent
    // of their order.
    static void SetUpTestSuite()
    {
        demo_ = new QTemporaryDir;
        MakeDemo(demo_->path() + QStringLiteral("/demo/"), "jelszo123", demo_->path() + QStringLiteral("/key"));
    }
    static void TearDownTestSuite()
    {
        delete demo_;
        // The pointer is one static shared by all derived fixtures. Clearing it lets the check in
        // SetUp notice a suite whose demo was not made.
        demo_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(demo_);
        // The trailing slash is part of the value: paths are built everywhere by appending
        // "Program/", "DEMO/" or "Null/" directly to root_.
        root_ = dir_.path() + QStringLiteral("/demo/");
        CopyInstallation(demo_->path() + QStringLiteral("/demo/"), root_);
        // The program beside its machine store, as an installation keeps it.
        const QString bin = dir_.path() + QStringLiteral("/bin/");
        ASSERT_TRUE(QDir().mkpath(bin));
        program_ = bin + QFileInfo(Built()).fileName();
        ASSERT_TRUE(QFile::copy(Built(), program_));
        // RootDir leads the copied program to this test's installation, which is why the store
        // must be written before the first Run.
        ASSERT_TRUE(RegistryStore(bin + QStringLiteral("registry.json"))
                        .WriteString(QStringLiteral("SOFTWARE\\Borvika\\Dorezoze\\1.10"), QStringLiteral("RootDir"),
                                     root_));
    }
    // Starts the copied program, waits for it and returns its exit code. A program that has not
    // ended after 120 seconds is killed and gives -1, a value none of the tests expects, so a hang
    // shows as a failed comparison.
    int Run(const QStringList& arguments)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Points the configuration folder into the test's temporary folder, so that settings found
        // there or left there are not those of the user running the tests.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path() + QStringLiteral("/config"));
        // Without the two login variables the program has to find the account name another way;
        // the unattended check of the demo looks for that name in the log.
        environment.remove(QStringLiteral("USER"));
        environment.remove(QStringLiteral("LOGNAME"));
        program.setProcessEnvironment(environment);
        program.start(program_, arguments);
        const bool ended = program.waitForFinished(120000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        // Standard output comes first and standard error after it, so the order of the text is not
        // the order in which the program wrote it.
        output_ = program.readAllStandardOutput() + program.readAllStandardError();
        return ended ? program.exitCode() : -1;
    }
    virtual QString Built() const = 0;
    virtual QString LogName() const = 0;
    // Reads the log afresh on each call, so the result belongs to the latest run. A log that
    // cannot be opened gives an empty list, which Reds would count as 0; a test that relies on the
    // absence of a line should therefore check that the log has content too.
    QStringList Log() const
    {
        QFile file(root_ + QStringLiteral("Program/") + LogName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n') : QStringList();
    }
    // Compares whole lines, so the expected text must include the "stat:" prefix and everything up
    // to the line end. Tests that know only part of a line use filter on Log instead.
    bool Logged(const QString& line) const { return Log().contains(line); }
    int Reds() const { return int(Log().filter(QStringLiteral("stat:2 ")).size()); }

    static inline QTemporaryDir* demo_ = nullptr;
    QTemporaryDir dir_;
    QString root_;
    QString program_;
    QByteArray output_;
};

struct BdtcheckProgram : MaintenanceProgram {
    QString Built() const override { return QStringLiteral(BDTCHECK_PROGRAM); }
    QString LogName() const override { return QStringLiteral("BdtChk.log"); }
    // An installation ships its parameter templates in Null: here the demo
    // company's own, so that a merge keeps every value.
    void SetUp() override
    {
        // The base must run first: it sets root_ and copies the installation whose DEMO and Null
        // folders are used below.
        MaintenanceProgram::SetUp();
        const QDir company(root_ + QStringLiteral("DEMO"));
        for (const QString& name : company.entryList({QStringLiteral("*.INI")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(company.filePath(name), root_ + QStringLiteral("Null/") + name));
    }
    void WriteText(const QString& path, const QString& text)
    {
        QFile file(path);
        // WriteOnly replaces an existing file's content, which lets a test exchange a template or
        // rewrite its script. The text is on disk when the method returns, because the QFile is
        // closed on destruction.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
};

struct BdtfillProgram : MaintenanceProgram {
    QString Built() const override { return QStringLiteral(BDTFILL_PROGRAM); }
    QString LogName() const override { return QStringLiteral("BdtFill.log"); }
    // Runs one unattended fill of a single partner field. The value is the decimal code of the
    // byte that is written over the whole field: "32" gives spaces, "65" gives the letter A and
    // "0" gives zero bytes.
    int Fill(const QString& field, const QString& value)
    {
        return Run({QStringLiteral("/autorun"), QStringLiteral("/p:") + root_ + QStringLiteral("Program/"),
                    QStringLiteral("/f:ugyfel"), QStringLiteral("/m:") + field, QStringLiteral("/v:") + value});
    }
    // The bytes of a field in every record of the demo's partner file.
    std::vector<QByteArray> FieldBytes(const char* name)
    {
        const schema::TableDef* table = schema::FindTable("UGYFEL.BDT");
        // Stays null when no field has the name. The method then returns an empty list, the same
        // result as for a file that does not open, so callers that need records must check for
        // that.
        const schema::FieldDef* field = nullptr;
        for (const schema::FieldDef& f : table->fields)
            if (std::string(f.name) == name)
                field = &f;
        std::vector<QByteArray> values;
        const std::string path = YearFile(root_, *table);
        std::array<uint8_t, engine::kPosBlockSize> block{};
        std::array<char, 255> key{};
        // The array starts zeroed and at most 254 bytes are copied, so the path stays terminated
        // even when it fills the array.
        std::strncpy(key.data(), path.c_str(), key.size() - 1);
        uint32_t length = 0;
        if (!field || BTRCALL(engine::op::kOpen, block.data(), nullptr, &length, key.data(), 255, 0) != 0)
            return values;
        std::vector<uint8_t> record(4096);
        // The length works both ways: it goes in as the room in the buffer and comes back as the
        // size of the record read. It is therefore set again before each further step; otherwise a
        // shorter record would shrink the room offered to the next one.
        length = uint32_t(record.size());
        // Steps through the records without asking for a key order. The loop ends at the first
        // status other than 0, so the end of the file and a read error both just stop the list.
        for (int16_t s = BTRCALL(engine::op::kStepFirst, block.data(), record.data(), &length, key.data(), 255, 0);
             s == 0; s = BTRCALL(engine::op::kStepNext, block.data(), record.data(), &length, key.data(), 255, 0)) {
            values.push_back(QByteArray(reinterpret_cast<const char*>(record.data()) + field->offset, field->size));
            length = uint32_t(record.size());
        }
        length = 0;
        BTRCALL(engine::op::kClose, block.data(), nullptr, &length, key.data(), 255, 0);
        return values;
    }
    // Puts the two-digit year before the extension: in a year ending in 24, UGYFEL.BDT becomes
    // UGYFEL24.BDT in the DEMO folder. Inside this fixture's tests this member is found before the
    // free function of the same name, which gives the same path.
    static std::string YearFile(const QString& root, const schema::TableDef& table)
    {
        std::string name = table.name;
        name.insert(name.rfind('.'), TwoDigitYear().toStdString());
        return QFile::encodeName(root + QStringLiteral("DEMO/")).toStdString() + name;
    }
};

// A per-year table of the demo's that has a key beyond its first.
const schema::TableDef& KeyedYearTable()
{
    // More than one key is required because MakeOlderFile takes the last one away and must still
    // leave a key. The exception makes a test fail at once if the schema has no such table.
    for (const schema::TableDef& table : schema::AllTables())
        if (table.perYear && table.fileSpec.keys.size() > 1 && std::string(table.name) != "BIZFEJ.BDT")
            return table;
    throw std::runtime_error("no such table");
}

// Gives the path of a company's file for the current year. The name is split at its last dot, so
// the table name must contain one.
std::string YearFile(const QString& root, const schema::TableDef& table)
{
    std::string name = table.name;
    name.insert(name.rfind('.'), TwoDigitYear().toStdString());
    return QFile::encodeName(root + QStringLiteral("DEMO/")).toStdString() + name;
}

// An empty file of the table lacking its last key, in place of the demo's.
void MakeOlderFile(const std::string& path, const schema::TableDef& table)
{
    // A copy of the specification, so that dropping a key does not change the schema table used by
    // the other tests.
    engine::FileSpec older = table.fileSpec;
    older.keys.pop_back();
    std::vector<uint8_t> buffer = engine::EncodeFileSpec(older);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    std::array<char, 255> key{};
    std::strncpy(key.data(), path.c_str(), key.size() - 1);
    uint32_t length = uint32_t(buffer.size());
    // The old file must go before the create call, and the 0 demanded here also proves that the
    // demo had this file. If it did not, the path would be wrong and the rest of the test would
    // check nothing.
    ASSERT_EQ(engine::DeleteRecordFile(path), 0);
    ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), buffer.data(), &length, key.data(), 255, 0), 0);
}

// Works on company files that carry no year in their names, so At appends the name as given,
// without the step that YearFile needs.
struct BdtupgradeProgram : MaintenanceProgram {
    QString Built() const override { return QStringLiteral(BDTUPGRADE_PROGRAM); }
    QString LogName() const override { return QStringLiteral("Upgrade19.log"); }
    std::string At(const char* name) const { return QFile::encodeName(root_ + QStringLiteral("DEMO/")).toStdString() + name; }
    // A file of the older layout: the first number 2 bytes wide, BIZADO's last too.
    void MakeOld(const char* name, uint16_t length, int many = 0)
    {
        engine::FileSpec spec;
        spec.recordLength = length;
        engine::KeySpec key;
        // The single key is the 2-byte number at the very start of the record, the same bytes that
        // each insert below fills from first.
        key.segments.push_back({1, 2, 'w', false});
        spec.keys.push_back(key);
        std::vector<uint8_t> buffer = engine::EncodeFileSpec(spec);
        std::array<uint8_t, engine::kPosBlockSize> block{};
        std::array<char, 255> path{};
        std::strncpy(path.data(), At(name).c_str(), path.size() - 1);
        uint32_t size = uint32_t(buffer.size());
        ASSERT_EQ(engine::DeleteRecordFile(At(name)), 0);
        ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), buffer.data(), &size, path.data(), 255, 0), 0);
        size = 0;
        ASSERT_EQ(BTRCALL(engine::op::kOpen, block.data(), nullptr, &size, path.data(), 255, 0), 0);
        // The transaction calls get a block of their own, so the position block of the open file
        // is not passed to them.
        std::array<uint8_t, engine::kPosBlockSize> none{};
        for (int i = 0; i < std::max(many, 2); ++i) {
            // Inserts are grouped into transactions of 10000, which keeps a large file quick to
            // build. For 65536 records this opens seven, the last one at i = 60000.
            if (i % 10000 == 0) {
                ASSERT_EQ(BTRCALL(engine::op::kBeginTransaction, none.data(), nullptr, &size, nullptr, 0, 0), 0);
            }
            // The default pair is inserted in falling order on purpose: reading it back as 7,
            // 65535 shows that the order comes from the key and not from insertion. 65535 also has
            // its top bit set, so a signed reading would turn it into -1.
            const uint16_t first = many > 0 ? uint16_t(i) : i == 0 ? uint16_t(65535) : uint16_t(7);
            // The filler is not zero, so bytes carried over from the old record can be told from
            // bytes the upgrade adds as zeros.
            std::vector<uint8_t> record(length, 0x5A);
            std::memcpy(record.data(), &first, 2);
            // Only BIZADO's old record is 86 bytes long. Its last 2 bytes get a value different
            // from the first number, so a mix-up of the two fields would show.
            if (length == 86) {
                const uint16_t last = 65534;
                std::memcpy(record.data() + 84, &last, 2);
            }
            size = length;
            ASSERT_EQ(BTRCALL(engine::op::kInsert, block.data(), record.data(), &size, path.data(), 255, 0), 0);
            // Ends a full batch or the last, shorter one. For two records it fires at i = 1, for
            // 65536 at i = 65535; without the second condition those records would stay in an open
            // transaction when the file is closed.
            if (i % 10000 == 9999 || i + 1 == std::max(many, 2)) {
                ASSERT_EQ(BTRCALL(engine::op::kEndTransaction, none.data(), nullptr, &size, nullptr, 0, 0), 0);
            }
        }
        size = 0;
        BTRCALL(engine::op::kClose, block.data(), nullptr, &size, path.data(), 255, 0);
    }
    // Returns the records in the order of key 0, each cut to the length the engine reported. The
    // name is a bare file name in the DEMO folder. A file that does not open gives an empty list,
    // so a test should check the size before it indexes the result.
    std::vector<std::vector<uint8_t>> Records(const char* name)
    {
        std::vector<std::vector<uint8_t>> records;
        std::array<uint8_t, engine::kPosBlockSize> block{};
        std::array<char, 255> path{};
        std::strncpy(path.data(), At(name).c_str(), path.size() - 1);
        uint32_t size = 0;
        if (BTRCALL(engine::op::kOpen, block.data(), nullptr, &size, path.data(), 255, 0) != 0)
            return records;
        // 1024 bytes leave room for both the old records of 84 or 86 bytes and the widened ones of
        // 178.
        std::vector<uint8_t> record(1024);
        size = uint32_t(record.size());
        for (int16_t s = BTRCALL(engine::op::kGetFirst, block.data(), record.data(), &size, path.data(), 255, 0); s == 0;
             s = BTRCALL(engine::op::kGetNext, block.data(), record.data(), &size, path.data(), 255, 0)) {
            records.emplace_back(record.begin(), record.begin() + size);
            size = uint32_t(record.size());
        }
        size = 0;
        BTRCALL(engine::op::kClose, block.data(), nullptr, &size, path.data(), 255, 0);
        return records;
    }
};

} // namespace

TEST_F(BdtupgradeProgram, TheOlderLayoutIsWidenedOnceAndAnUpgradedCompanyPassedOver)
{
    MakeOld("BIZALL.BDT", 84);
    MakeOld("BIZADO.BDT", 86);
    ASSERT_EQ(Run({QStringLiteral("/autorun")}), 0) << qPrintable(Log().join(u'\n'));
    // zeroFrom is where the carried bytes end. For BIZALL it is 84 + 2 = 86, as only the first
    // number grows from 2 to 4 bytes. For BIZADO the last number grows as well: 86 + 2 + 2 = 90.
    struct {
        const char* name;
        size_t zeroFrom;
    } files[] = {{"BIZALL.BDT", 86}, {"BIZADO.BDT", 90}};
    for (const auto& f : files) {
        const auto records = Records(f.name);
        ASSERT_EQ(records.size(), 2u) << f.name;
        uint32_t first = 0;
        std::memcpy(&first, records[1].data(), 4);
        EXPECT_EQ(first, 65535u) << f.name;  // key order: 7, then 65535, never sign-extended
        for (const auto& record : records) {
            ASSERT_EQ(record.size(), 178u);
            // Offsets 4 and 85 are the two ends of the filler after widening: old bytes 2 to 83
            // move up by two in both files.
            EXPECT_EQ(record[4], 0x5A);
            EXPECT_EQ(record[85], 0x5A);
            // All bytes from zeroFrom to the end must be zero, which is 178 - 86 = 92 bytes for
            // BIZALL and 178 - 90 = 88 for BIZADO.
            EXPECT_EQ(std::count(record.begin() + long(f.zeroFrom), record.end(), 0), long(178 - f.zeroFrom)) << f.name;
        }
        if (f.zeroFrom == 90) {
            uint32_t last = 0;
            // BIZADO's last number stood at offset 84 and now starts at 86, behind the two bytes
            // the first number gained. Reading 4 bytes also proves that the upper half is zero.
            std::memcpy(&last, records[0].data() + 86, 4);
            EXPECT_EQ(last, 65534u);
        }
        // Cuts ".BDT" off and puts ".~18" in its place. The next line strips the folder again,
        // because Records adds it itself.
        const std::string backup = At(f.name).substr(0, At(f.name).size() - 4) + ".~18";
        EXPECT_EQ(Records(backup.substr(backup.rfind('/') + 1).c_str()).size(), 2u);
    }
    // Upgraded: passed over green.
    EXPECT_EQ(Run({QStringLiteral("/autorun")}), 0);
    EXPECT_TRUE(Logged(QStringLiteral("stat:1 ") + root_ + QStringLiteral("DEMO/BIZALL.BDT már frissítve")));
    // An old file beside a ".~18" an earlier run left: reported, not touched.
    ASSERT_EQ(engine::DeleteRecordFile(At("BIZALL.~18")), 0);
    // Uses BIZADO's backup as the leftover that blocks BIZALL. The earlier backup had to be
    // deleted first to free the name, and the upgraded BIZADO.BDT is not affected by losing its
    // own.
    ASSERT_EQ(engine::RenameRecordFile(At("BIZADO.~18"), At("BIZALL.~18")), 0);
    MakeOld("BIZALL.BDT", 84);
    EXPECT_EQ(Run({QStringLiteral("/autorun")}), 1);
    EXPECT_TRUE(Logged(QStringLiteral("stat:2 Hiba az átnevezéskor: ") + root_ + QStringLiteral("DEMO/BIZALL.BDT ->") +
                       root_ + QStringLiteral("DEMO/BIZALL.~18")));
    // The old record length shows that the refused file was left in its old layout, not merely
    // that the log has a red row.
    EXPECT_EQ(Records("BIZALL.BDT")[0].size(), 84u);
}

TEST_F(BdtcheckProgram, TheDemoChecksCleanUnattended)
{
    // Lists the record files of one folder as a set, so that the states before and after a run can
    // be compared by name.
    const auto recordFiles = [this](const char* folder) {
        std::vector<std::string> names;
        engine::ListRecordFiles(QFile::encodeName(root_ + QLatin1String(folder)).toStdString(), "*", names);
        return std::set<std::string>(names.begin(), names.end());
    };
    const std::set<std::string> companyBefore = recordFiles("DEMO");
    ASSERT_EQ(Run({QStringLiteral("/autorun")}), 0) << output_.constData();
    // The program folder's files are its own: the company's check makes none of them there.
    const std::set<std::string> program = recordFiles("Program");
    for (const std::string& name : recordFiles("DEMO"))
        EXPECT_TRUE(companyBefore.count(name) > 0 || program.count(name) == 0) << name;
    const QStringList log = Log();
    // Must come before the checks on single lines and before Reds, since a missing log would also
    // count as having no red rows.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("stat:4 Feldolgzás elindítva ")));
    // The account is named also when the installer's process has no login variables.
    EXPECT_TRUE(log.value(1).startsWith(QStringLiteral("stat:4 Windows felhasználó: ")));
    // The prefix alone would satisfy the check above even with no name behind it; a greater length
    // proves that something follows.
    EXPECT_GT(log.value(1).size(), QStringLiteral("stat:4 Windows felhasználó: ").size());
    EXPECT_FALSE(log.filter(QStringLiteral("stat:4 Feldolgzás befejezve ")).isEmpty());
    EXPECT_EQ(Reds(), 0) << qPrintable(log.join(u'\n'));
}

TEST_F(BdtcheckProgram, AFileAnotherProgramHoldsIsLeftAndTheExitCodeSaysSo)
{
    const schema::TableDef& table = KeyedYearTable();
    const std::string path = YearFile(root_, table);
    // The missing key gives the check something to repair in this file, so it matters to the run
    // whether another process has it open.
    MakeOlderFile(path, table);
    const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
    {
        std::array<uint8_t, engine::kPosBlockSize> block{};
        std::array<char, 255> key{};
        std::strncpy(key.data(), path.c_str(), key.size() - 1);
        uint32_t length = 0;
        // The test process itself is the other program: it keeps the file open while the tool runs
        // as a separate process. Exit code 2 stands for a file in use here, whereas the refusals
        // and failures in the other tests give 1.
        ASSERT_EQ(BTRCALL(engine::op::kOpen, block.data(), nullptr, &length, key.data(), 255, 0), 0);
        EXPECT_EQ(Run({QStringLiteral("/autorun")}), 2) << output_.constData();
        EXPECT_TRUE(Logged(QStringLiteral("stat:2 A(z) ") + shown + QStringLiteral(" állományt egy másik program használja.")))
            << qPrintable(Log().join(u'\n'));
        length = 0;
        // The close has to come before the second run, which needs the file free to put the
        // template in its place.
        BTRCALL(engine::op::kClose, block.data(), nullptr, &length, key.data(), 255, 0);
    }
    // Free again: the empty file is replaced by its template.
    EXPECT_EQ(Run({QStringLiteral("/autorun")}), 0) << qPrintable(Log().join(u'\n'));
    EXPECT_FALSE(Log().filter(QStringLiteral(" JAVITVA!")).isEmpty());
    // By now the program has run twice, and an earlier log is kept under a numbered name, so the
    // second run did not simply write over it.
    EXPECT_TRUE(QFile::exists(root_ + QStringLiteral("Program/BdtChk.log.~0000")));
}

// The dictionary the build writes names the engine's default page size: an
// empty demo file of another page size is replaced by its template, not rebuilt.
TEST_F(BdtcheckProgram, AnEmptyFileOfAnotherPageSizeIsReplacedByItsTemplate)
{
    const schema::TableDef& table = KeyedYearTable();
    const std::string path = YearFile(root_, table);
    // Only the page size differs; fields and keys stay as in the schema, so any repair that
    // follows is due to the page size alone. The log row shows the found size before the expected
    // one, 1024/4096.
    engine::FileSpec other = table.fileSpec;
    other.pageSize = 1024;
    std::vector<uint8_t> buffer = engine::EncodeFileSpec(other);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    std::array<char, 255> key{};
    std::strncpy(key.data(), path.c_str(), key.size() - 1);
    uint32_t length = uint32_t(buffer.size());
    ASSERT_EQ(engine::DeleteRecordFile(path), 0);
    ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), buffer.data(), &length, key.data(), 255, 0), 0);

    EXPECT_EQ(Run({QStringLiteral("/autorun")}), 0) << qPrintable(Log().join(u'\n'));
    const QString name = QFile::decodeName(QByteArray::fromStdString(path.substr(path.rfind('/') + 1)));
    const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
    EXPECT_TRUE(Logged(QStringLiteral("stat:3 Lapméret hiba: ") + name + QStringLiteral(" 1024/4096")))
        << qPrintable(Log().join(u'\n'));
    EXPECT_TRUE(Logged(QStringLiteral("stat:1 copy ") + root_ + QStringLiteral("Null/") + QString::fromLatin1(table.name) +
                       QLatin1Char(' ') + shown + QStringLiteral("    JAVITVA!")))
        << qPrintable(Log().join(u'\n'));
    // A ".~00" file is the backup that a rebuild leaves behind, as the test of the killed rebuild
    // shows. Its absence tells that the other way, copying the template, was taken.
    EXPECT_FALSE(engine::RecordFileExists(path.substr(0, path.rfind('.')) + ".~00"));
    length = 0;
    ASSERT_EQ(BTRCALL(engine::op::kOpen, block.data(), nullptr, &length, key.data(), 255, 0), 0);
    std::vector<uint8_t> stat(16384);
    length = uint32_t(stat.size());
    ASSERT_EQ(BTRCALL(engine::op::kStat, block.data(), stat.data(), &length, key.data(), 255, 0), 0);
    // The page size stands in bytes 2 and 3, low byte first. For 4096 these are 0 and 16, and 0 |
    // 16 << 8 is 4096; the shift binds tighter than the or.
    EXPECT_EQ(stat[2] | stat[3] << 8, 4096);
    length = 0;
    BTRCALL(engine::op::kClose, block.data(), nullptr, &length, key.data(), 255, 0);
}

TEST_F(BdtcheckProgram, AnUnreadableDictionaryIsARedRowAndExitOne)
{
    QFile dictionary(root_ + QStringLiteral("Program/UGYV.BFL"));
    // Appending leaves the original content whole, so three surplus bytes at the end are enough
    // for the dictionary to be refused. The file is closed before the run so that they are really
    // on disk.
    ASSERT_TRUE(dictionary.open(QIODevice::Append));
    dictionary.write("cut");
    dictionary.close();
    EXPECT_EQ(Run({QStringLiteral("/autorun")}), 1);
    EXPECT_TRUE(Logged(QStringLiteral("stat:2 Az adatszótár nem olvasható: ") + root_ + QStringLiteral("Program/UGYV.BFL")));
}

TEST_F(BdtfillProgram, AFieldIsFilledInEveryRecordWithTheBackupsCounted)
{
    const std::vector<QByteArray> before = FieldBytes("nev");
    // An empty list would let the comparisons below pass with nothing compared, as they take their
    // record count from it.
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(Fill(QStringLiteral("nev"), QStringLiteral("32")), 0) << qPrintable(Log().join(u'\n'));
    // The field is 40 bytes wide and each byte of it must have the value given, in as many records
    // as before the fill.
    EXPECT_EQ(FieldBytes("nev"), std::vector<QByteArray>(before.size(), QByteArray(40, ' ')));
    EXPECT_TRUE(Logged(QStringLiteral("stat:1 Kész")));
    ASSERT_EQ(Fill(QStringLiteral("irsz"), QStringLiteral("0")), 0);
    EXPECT_EQ(FieldBytes("irsz"), std::vector<QByteArray>(before.size(), QByteArray(2, '\0')));
    const std::string file = YearFile(root_, *schema::FindTable("UGYFEL.BDT"));
    const std::string stem = file.substr(0, file.rfind('.'));
    // Each fill leaves its own backup: the first one ".~00", the second ".~01". No ".~02" may
    // exist after two fills, and ".~NEW", the name of the copy being written, must be gone once a
    // fill has finished.
    EXPECT_TRUE(engine::RecordFileExists(stem + ".~00"));
    EXPECT_TRUE(engine::RecordFileExists(stem + ".~01"));
    EXPECT_FALSE(engine::RecordFileExists(stem + ".~02"));
    EXPECT_FALSE(engine::RecordFileExists(stem + ".~NEW"));
}

// Each refusal comes before any file is touched.
TEST_F(BdtfillProgram, AnUnknownFieldABadValueOrAUniqueKeysFieldTouchesNothing)
{
    // One case for each kind of refusal. "NEV" fails because field names are matched with their
    // case, unlike the table name given as "ugyfel"; "300" does not fit a byte; "x" is no number;
    // "kod" is part of a unique key, which equal values in all records would break.
    const struct {
        const char* field;
        const char* value;
        const char* row;
    } cases[] = {
        {"NEV", "32", "stat:2 Ismeretlen mező: NEV"},
        {"nev", "300", "stat:2 Érvénytelen érték: 300"},
        {"nev", "x", "stat:2 Érvénytelen érték: x"},
        {"kod", "1", "stat:2 A mező egyedi kulcs része: kod"},
    };
    const std::vector<QByteArray> names = FieldBytes("nev");
    for (const auto& c : cases) {
        EXPECT_EQ(Fill(QString::fromUtf8(c.field), QString::fromUtf8(c.value)), 1) << c.row;
        EXPECT_TRUE(Logged(QString::fromUtf8(c.row))) << c.row << qPrintable(Log().join(u'\n'));
    }
    EXPECT_EQ(FieldBytes("nev"), names);
    const std::string file = YearFile(root_, *schema::FindTable("UGYFEL.BDT"));
    // No backup exists after four refused runs, so none of them got as far as exchanging the file.
    EXPECT_FALSE(engine::RecordFileExists(file.substr(0, file.rfind('.')) + ".~00"));
}

// A fill of 200 000 partners killed half way: the file is as it was, and the
// next run clears the half copy and completes.
TEST_F(BdtfillProgram, AFillKilledAtHalfLosesNothingAndTheNextRunCompletes)
{
    const std::string file = YearFile(root_, *schema::FindTable("UGYFEL.BDT"));
    const std::string stem = file.substr(0, file.rfind('.'));
    {
        std::array<uint8_t, engine::kPosBlockSize> block{}, none{};
        std::array<char, 255> key{};
        std::strncpy(key.data(), file.c_str(), key.size() - 1);
        uint32_t length = 0;
        ASSERT_EQ(BTRCALL(engine::op::kOpen, block.data(), nullptr, &length, key.data(), 255, 0), 0);
        // The record is blank except for the six-digit code at its start, which is rewritten for
        // each insert.
        std::vector<uint8_t> record(383, ' ');
        for (int i = 0; i < 200000; ++i) {
            // As 200000 is a multiple of 10000, the last batch ends exactly with the last record
            // and needs no closing step of its own.
            if (i % 10000 == 0) {
                ASSERT_EQ(BTRCALL(engine::op::kBeginTransaction, none.data(), nullptr, &length, nullptr, 0, 0), 0);
            }
            char code[8];
            // Codes run from 900000 down to 700001, so all have six digits. The array holds them
            // with their terminator, but only the six digits are copied into the record.
            std::snprintf(code, sizeof code, "%06d", 900000 - i);  // beside the demo's own codes
            std::memcpy(record.data(), code, 6);
            length = uint32_t(record.size());
            ASSERT_EQ(BTRCALL(engine::op::kInsert, block.data(), record.data(), &length, key.data(), 255, 0), 0);
            if (i % 10000 == 9999) {
                ASSERT_EQ(BTRCALL(engine::op::kEndTransaction, none.data(), nullptr, &length, nullptr, 0, 0), 0);
            }
        }
        length = 0;
        BTRCALL(engine::op::kClose, block.data(), nullptr, &length, key.data(), 255, 0);
    }
    // A whole run first, to know how long one takes; then the file back.
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(Fill(QStringLiteral("nev"), QStringLiteral("65")), 0) << qPrintable(Log().join(u'\n'));
    const qint64 whole = clock.elapsed();
    // The fill has left the original as ".~00" and the filled file in its place. Renaming it back
    // restores the starting state and also frees the name ".~00", whose absence is checked after
    // the kill.
    ASSERT_EQ(engine::DeleteRecordFile(file), 0);
    ASSERT_EQ(engine::RenameRecordFile(stem + ".~00", file), 0);
    const std::string kept = stem + ".KPT";
    // A second copy under a name of its own is the reference for both comparisons. It must be made
    // before the killed run, as the file itself is what that run could damage.
    ASSERT_EQ(engine::CopyRecordFile(file, kept), 0);

    KillDuringTheCopy(program_, {QStringLiteral("/autorun"), QStringLiteral("/p:") + root_ + QStringLiteral("Program/"),
                                 QStringLiteral("/f:ugyfel"), QStringLiteral("/m:nev"), QStringLiteral("/v:65")},
                      stem + ".~NEW", whole);
    long records = 0;
    std::string difference;
    // A result of 0 means the two files agree; the call also reports the number of records
    // compared, which guards against two empty files passing as equal.
    EXPECT_EQ(engine::CompareRecordFiles(file, kept, records, difference), 0) << difference;
    // A lower bound and not an exact count, because the demo's own partners are still in the file
    // beside the 200000 added ones.
    EXPECT_GE(records, 200000);
    // No backup yet means the kill came before the original was renamed: the exchange starts only
    // after the copy is complete.
    EXPECT_FALSE(engine::RecordFileExists(stem + ".~00"));

    // The same fill as the killed one, now with a half-written ".~NEW" lying in its way.
    ASSERT_EQ(Fill(QStringLiteral("nev"), QStringLiteral("65")), 0) << qPrintable(Log().join(u'\n'));
    EXPECT_FALSE(engine::RecordFileExists(stem + ".~NEW"));
    // The backup of the completed run must equal the reference, so the run started from the
    // undamaged original and not from the half copy.
    EXPECT_EQ(engine::CompareRecordFiles(stem + ".~00", kept, records, difference), 0) << difference;
    const std::vector<QByteArray> names = FieldBytes("nev");
    EXPECT_EQ(names, std::vector<QByteArray>(names.size(), QByteArray(40, 'A')));
}

TEST_F(BdtcheckProgram, UnattendedTheParameterFilesAreMergedWithTheirOldVersionsKept)
{
    // This template replaces the company's copy that SetUp put into Null. It knows one new
    // parameter and none of the old ones, so the merge has to report both a new parameter and
    // unknown ones.
    WriteText(root_ + QStringLiteral("Null/ERT.INI"), QStringLiteral("[Uj]\r\nuj        =1\r\n"));
    ASSERT_EQ(Run({QStringLiteral("/autorun")}), 0) << qPrintable(Log().join(u'\n'));
    for (const char* name : {"SYSTEM.INI", "ERT.INI", "KESZLET.INI", "PARAM.INI"}) {
        const QString file = root_ + QStringLiteral("DEMO/") + QString::fromLatin1(name);
        // Each merged file must leave its old version under a numbered name, also those whose
        // template is the company's own copy.
        EXPECT_TRUE(QFile::exists(file + QStringLiteral(".~0000"))) << name;
        EXPECT_TRUE(Logged(QStringLiteral("stat:1 ") + file + QStringLiteral(" - vizsgálat/javítás rendben lezajlott")))
            << name;
    }
    EXPECT_TRUE(Logged(QStringLiteral("stat:4 Új paraméter: uj        =1")));
    EXPECT_FALSE(Log().filter(QStringLiteral("stat:3 Ismeretlen paraméterek: vev")).isEmpty());

    // Without its templates each merge is a red row, and the files stay.
    for (const char* name : {"SYSTEM.INI", "ERT.INI", "KESZLET.INI", "PARAM.INI"})
        QFile::remove(root_ + QStringLiteral("Null/") + QString::fromLatin1(name));
    // Read after the first merge and before the second run, so that it holds the state which the
    // failing run must leave byte for byte as it is.
    const QByteArray before = [&] {
        QFile file(root_ + QStringLiteral("DEMO/PARAM.INI"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    EXPECT_EQ(Run({QStringLiteral("/autorun")}), 1);
    EXPECT_TRUE(Logged(QStringLiteral("stat:2 A(z) ") + root_ + QStringLiteral("Null/PARAM.INI nem található (2)")));
    QFile after(root_ + QStringLiteral("DEMO/PARAM.INI"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(BdtcheckProgram, TheSwitchesChooseTheKindTheOldMenuAndTheCommandFiles)
{
    // The first line is a title and the second a command. In the general file %PROGRAM% stands for
    // the program folder with its slash; in the company file %UGYV%%CEG% gives the root followed
    // by the company's name, here DEMO, so the slash after it has to be written out.
    WriteText(root_ + QStringLiteral("altalanos.txt"), QStringLiteral("Telepítő\r\nmd %PROGRAM%altalanos\r\n"));
    WriteText(root_ + QStringLiteral("ceges.txt"), QStringLiteral("Cégenként\r\nmd %UGYV%%CEG%/frissitve\r\n"));
    // For this program "/p:" names the general command file and "/c:" the one run for each
    // company. The fill tool takes its program folder under the same "/p:" switch.
    EXPECT_EQ(Run({QStringLiteral("/autorun"), QStringLiteral("/p:") + root_ + QStringLiteral("altalanos.txt"),
                   QStringLiteral("/c:") + root_ + QStringLiteral("ceges.txt")}),
              0)
        << qPrintable(Log().join(u'\n'));
    EXPECT_TRUE(QFileInfo(root_ + QStringLiteral("Program/altalanos")).isDir());
    EXPECT_TRUE(QFileInfo(root_ + QStringLiteral("DEMO/frissitve")).isDir());
    EXPECT_TRUE(Logged(QStringLiteral("stat:4 ***") + root_ + QStringLiteral("ceges.txt DEMO ***")));

    // "/12": the invoicing kind, whose menu file the installation lacks.
    EXPECT_EQ(Run({QStringLiteral("/autorun"), QStringLiteral("/12"), QStringLiteral("/menu:MENUW.DAT")}), 1);
    EXPECT_TRUE(Logged(QStringLiteral("stat:2 ") + root_ + QStringLiteral("Program/MENUW12.DAT állomány nem található!")))
        << qPrintable(Log().join(u'\n'));
    // "/06": the payroll kind of the installation's setting, with its own dictionary.
    ASSERT_TRUE(RegistryStore(QFileInfo(program_).absolutePath() + QStringLiteral("/registry.json"))
                    .WriteString(QStringLiteral("SOFTWARE\\Borvika\\Dorezoze\\1.10"), QStringLiteral("ProgramKinds"),
                                 QStringLiteral("Bér|SOFTWARE\\Borvika\\Ber\\1.10\nSzámla|SOFTWARE\\Borvika\\Szla\\1.10")));
    // The chosen kind takes its root from its own key. Pointing it at the same installation leaves
    // the payroll dictionary, NBER.BFL, as the file that the run fails on.
    ASSERT_TRUE(RegistryStore(QFileInfo(program_).absolutePath() + QStringLiteral("/registry.json"))
                    .WriteString(QStringLiteral("SOFTWARE\\Borvika\\Ber\\1.10"), QStringLiteral("RootDir"), root_));
    EXPECT_EQ(Run({QStringLiteral("/autorun"), QStringLiteral("/06")}), 1);
    EXPECT_TRUE(Logged(QStringLiteral("stat:2 Az adatszótár nem olvasható: ") + root_ + QStringLiteral("Program/NBER.BFL")));
    // A menu name with a folder is refused.
    EXPECT_EQ(Run({QStringLiteral("/autorun"), QStringLiteral("/menu:../MENUW.DAT")}), 1);
    EXPECT_FALSE(Log().filter(QStringLiteral("stat:2 A régi menü állományt a program könyvtárában kell megadni")).isEmpty());
}

TEST_F(BdtcheckProgram, ACommandFileDrivesTheWindow)
{
    // The database check switched off by its box: no year of the company is checked.
    const QString script = root_ + QStringLiteral("ablak.kxr");
    // The script has one action on each line: it clears the box, presses the button that starts
    // the work and closes the window. The last line is what lets the program end by itself without
    // "/autorun".
    WriteText(script, QStringLiteral("chkbdb.checked 0\r\nBtnFeldolg1.click\r\nclose\r\n"));
    EXPECT_EQ(Run({script}), 0) << output_.constData();
    const QStringList log = Log();
    // The closing row must be there first, otherwise a run that did nothing would also pass the
    // check for missing year rows.
    ASSERT_FALSE(log.filter(QStringLiteral("stat:4 Feldolgzás befejezve ")).isEmpty()) << output_.constData();
    // Matches a row that ends in the company's name and a two-digit year, such as "DEMO 24".
    EXPECT_TRUE(log.filter(QRegularExpression(QStringLiteral("^stat:4 .*DEMO [0-9][0-9]$"))).isEmpty())
        << qPrintable(log.join(u'\n'));
    // Without the script's click the company's year is checked.
    WriteText(script, QStringLiteral("BtnFeldolg1.click\r\nclose\r\n"));
    EXPECT_EQ(Run({script}), 0) << output_.constData();
    // The counterpart to the check above: it proves that the pattern does match when a year is
    // checked, so its absence in the first run has a meaning.
    EXPECT_FALSE(Log().filter(QRegularExpression(QStringLiteral("^stat:4 .*DEMO [0-9][0-9]$"))).isEmpty());
}

TEST_F(BdtupgradeProgram, AfterAutorunTwelveTakesTheInvoicingProgramsInstallation)
{
    const QString invoicing = dir_.path() + QStringLiteral("/szamlazo/");
    // The copy has to be made before MakeOld. The invoicing installation then keeps the demo's
    // current files while the suite's gets an old one, so the result tells which of the two was
    // worked on.
    CopyInstallation(root_, invoicing);
    MakeOld("BIZALL.BDT", 84);
    const QString store = QFileInfo(program_).absolutePath() + QStringLiteral("/registry.json");
    ASSERT_TRUE(RegistryStore(store).WriteString(QStringLiteral("SOFTWARE\\Borvika\\Dorezoze\\1.10"),
                                                 QStringLiteral("ProgramKinds"),
                                                 QStringLiteral("Bér|SOFTWARE\\Proba\\Ber\nSzámla|SOFTWARE\\Proba\\Szla")));
    // Only the second of the two kinds gets a root, as "/12" uses the second line.
    ASSERT_TRUE(RegistryStore(store).WriteString(QStringLiteral("SOFTWARE\\Proba\\Szla"), QStringLiteral("RootDir"), invoicing));
    EXPECT_EQ(Run({QStringLiteral("/autorun"), QStringLiteral("/12")}), 0);
    QFile log(invoicing + QStringLiteral("Program/Upgrade19.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Both the place of the log and the path in its row must be the invoicing installation's. The
    // row says already upgraded because that copy was taken with the new layout.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(invoicing + QStringLiteral("DEMO/BIZALL.BDT már frissítve")));
    EXPECT_EQ(Records("BIZALL.BDT")[0].size(), 84u);  // the suite's file is not this installation's
    // Without a root of the invoicing program the suite's installation stays.
    ASSERT_TRUE(RegistryStore(store).WriteString(QStringLiteral("SOFTWARE\\Proba\\Szla"), QStringLiteral("RootDir"), QString()));
    EXPECT_EQ(Run({QStringLiteral("/autorun"), QStringLiteral("/12")}), 0);
    EXPECT_EQ(Records("BIZALL.BDT")[0].size(), 178u);
}

// An upgrade killed half way: the file is as it was, no ".~18" taken, and
// the next run completes. 65 536 records, not the 200 000 of the rebuild and
// the fill: the widened file's key 0 is the document number alone and unique
// (BIZALL and BIZADO alike, no other key unique), and that number comes from
// the old layout's 2-byte field, so an old file of more records repeats a
// number and the copy refuses it; 65 536 is the largest file an upgrade
// carries whole.
TEST_F(BdtupgradeProgram, AnUpgradeKilledAtHalfLosesNothingAndTheNextRunCompletes)
{
    // Uses each number from 0 to 65535 exactly once.
    MakeOld("BIZALL.BDT", 84, 65536);
    const std::string file = At("BIZALL.BDT"), backup = At("BIZALL.~18"), kept = At("BIZALL.KPT");
    // A whole run first, to know how long one takes; then the file back.
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(Run({QStringLiteral("/autorun")}), 0) << qPrintable(Log().join(u'\n'));
    const qint64 whole = clock.elapsed();
    ASSERT_EQ(engine::DeleteRecordFile(file), 0);
    // Frees the ".~18" name as well as restoring the old file. If the backup stayed, the next
    // upgrade would be refused as in the test with the leftover.
    ASSERT_EQ(engine::RenameRecordFile(backup, file), 0);
    ASSERT_EQ(engine::CopyRecordFile(file, kept), 0);

    KillDuringTheCopy(program_, {QStringLiteral("/autorun")}, At("BIZALL.~NEW"), whole);
    long records = 0;
    std::string difference;
    EXPECT_EQ(engine::CompareRecordFiles(file, kept, records, difference), 0) << difference;
    EXPECT_EQ(records, 65536);
    // The backup name is taken only when the widened copy is complete, so it must still be free
    // after the kill. This is also what allows the next run to go through.
    EXPECT_FALSE(engine::RecordFileExists(backup));

    ASSERT_EQ(Run({QStringLiteral("/autorun")}), 0) << qPrintable(Log().join(u'\n'));
    EXPECT_FALSE(engine::RecordFileExists(At("BIZALL.~NEW")));
    // Compares the old records kept by the completed upgrade with the reference, while the lines
    // below look at the new file's count and record length.
    EXPECT_EQ(engine::CompareRecordFiles(backup, kept, records, difference), 0) << difference;
    const auto upgraded = Records("BIZALL.BDT");
    ASSERT_EQ(upgraded.size(), 65536u);
    EXPECT_EQ(upgraded.front().size(), 178u);
}

// A rebuild of 200 000 partners killed half way: the file is as it was, and
// the next run clears the half copy and completes.
TEST_F(BdtcheckProgram, ARebuildKilledAtHalfLosesNothingAndTheNextRunCompletes)
{
    const schema::TableDef& table = *schema::FindTable("UGYFEL.BDT");
    const std::string file = YearFile(root_, table);
    const std::string stem = file.substr(0, file.rfind('.'));
    // The older layout: the record three bytes shorter.
    engine::FileSpec older = table.fileSpec;
    // The shorter record makes the file differ from the schema while it still has content, so it
    // must be rebuilt record by record and cannot be replaced by an empty template.
    older.recordLength = uint16_t(older.recordLength - 3);
    {
        std::vector<uint8_t> spec = engine::EncodeFileSpec(older);
        std::array<uint8_t, engine::kPosBlockSize> block{}, none{};
        std::array<char, 255> key{};
        std::strncpy(key.data(), file.c_str(), key.size() - 1);
        uint32_t length = uint32_t(spec.size());
        ASSERT_EQ(engine::DeleteRecordFile(file), 0);
        ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), spec.data(), &length, key.data(), 255, 0), 0);
        length = 0;
        ASSERT_EQ(BTRCALL(engine::op::kOpen, block.data(), nullptr, &length, key.data(), 255, 0), 0);
        // Sized by the older layout, as the file was created with that record length.
        std::vector<uint8_t> record(older.recordLength, ' ');
        for (int i = 0; i < 200000; ++i) {
            if (i % 10000 == 0) {
                ASSERT_EQ(BTRCALL(engine::op::kBeginTransaction, none.data(), nullptr, &length, nullptr, 0, 0), 0);
            }
            char code[8];
            // Codes run from 000000 to 199999. They cannot meet the demo's own, because the file
            // was deleted and created anew, unlike in the fill test, which adds to the existing
            // one.
            std::snprintf(code, sizeof code, "%06d", i);
            std::memcpy(record.data(), code, 6);
            length = uint32_t(record.size());
            ASSERT_EQ(BTRCALL(engine::op::kInsert, block.data(), record.data(), &length, key.data(), 255, 0), 0);
            if (i % 10000 == 9999) {
                ASSERT_EQ(BTRCALL(engine::op::kEndTransaction, none.data(), nullptr, &length, nullptr, 0, 0), 0);
            }
        }
        length = 0;
        BTRCALL(engine::op::kClose, block.data(), nullptr, &length, key.data(), 255, 0);
    }
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(Run({QStringLiteral("/autorun")}), 0) << qPrintable(Log().join(u'\n'));
    const qint64 whole = clock.elapsed();
    ASSERT_EQ(engine::DeleteRecordFile(file), 0);
    // Puts the older layout back from the backup of the timed run, so the killed run has the same
    // work to do as the one that was measured.
    ASSERT_EQ(engine::RenameRecordFile(stem + ".~00", file), 0);
    const std::string kept = stem + ".KPT";
    ASSERT_EQ(engine::CopyRecordFile(file, kept), 0);

    KillDuringTheCopy(program_, {QStringLiteral("/autorun")}, stem + ".~NEW", whole);
    long records = 0;
    std::string difference;
    EXPECT_EQ(engine::CompareRecordFiles(file, kept, records, difference), 0) << difference;
    // Exact here, since the file holds nothing but the records inserted above.
    EXPECT_EQ(records, 200000);
    EXPECT_FALSE(engine::RecordFileExists(stem + ".~00"));

    ASSERT_EQ(Run({QStringLiteral("/autorun")}), 0) << qPrintable(Log().join(u'\n'));
    EXPECT_FALSE(engine::RecordFileExists(stem + ".~NEW"));
    // The backup must equal the reference taken before the kill, which shows that the second
    // rebuild read the whole old file.
    EXPECT_EQ(engine::CompareRecordFiles(stem + ".~00", kept, records, difference), 0) << difference;
    // The row for this file confirms that the run reported the repair as done, beyond its exit
    // code and the state of the files.
    EXPECT_TRUE(Logged(QStringLiteral("stat:1 ") + QFile::decodeName(file.c_str()) +
                       QStringLiteral(" - vizsgálat/javítás rendben lezajlott")));
}
