// bdtcheck's record-file check over a small dictionary of its own: files
// made, replaced, given their later keys or rebuilt, and every file it
// cannot mend a red row while the next one is still checked.
#include "tests/engine/Fixture.h"

#include "base/settings/StartupFolders.h"
#include "engine/RecordFiles.h"
#include "platform/RegistryStore.h"
#include "tests/kit/TestApplication.h"
#include "tools/maintenance/RecordFileCheck.h"
#include "tools/maintenance/TBdtCheckForm.h"

#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace enginetest;
using maintenance::TMark;

namespace {

engine::FileSpec Spec(uint16_t length, bool withSecondKey = true, bool variable = false) {
    engine::FileSpec spec;
    spec.recordLength = length;
    spec.variableLength = variable;
    spec.keys.push_back(Key(engine::kKeyModifiable, {Seg(1, 4, 'c')}));
    if (withSecondKey)
        spec.keys.push_back(Key(engine::kKeyModifiable | engine::kKeyDuplicates, {Seg(5, 4, 'l')}));
    return spec;
}

// The dictionary's bytes as the schema generator writes them.
QByteArray Entry(const QString& name, const engine::FileSpec& spec, bool perYear, int checkClass) {
    QByteArray entry(10089, '\0');
    auto word = [&](int at, uint16_t value) {
        entry[at] = char(value & 0xFF);
        entry[at + 1] = char(value >> 8);
    };
    entry[0] = char(name.size());
    entry.replace(1, name.size(), name.toLatin1());
    for (size_t k = 0; k < spec.keys.size(); ++k) {
        const int at = 29 + 281 * int(k);
        word(at, spec.keys[k].flags);
        entry[at + 8] = char(spec.keys[k].segments.size());
        for (size_t s = 0; s < spec.keys[k].segments.size(); ++s) {
            const int seg = at + 9 + 17 * int(s);
            word(seg, spec.keys[k].segments[s].position);
            word(seg + 2, spec.keys[k].segments[s].length);
            entry[seg + 16] = spec.keys[k].segments[s].type;
        }
    }
    word(9823, spec.recordLength);
    entry[9825] = char((spec.variableLength ? 1 : 0) | (perYear ? 2 : 0) | checkClass << 2);
    if (spec.pageSize != engine::FileSpec{}.pageSize)  // a table that names no page size leaves 0
        word(9826, spec.pageSize);
    return entry;
}

struct CheckFixture : ::testing::Test {
    TempFolder base;
    QString root = QString::fromStdString(base.path);
    QString company = root + QStringLiteral("/cég.2025/DEMO");  // a dot in a folder name
    QString templates = root + QStringLiteral("/NULL");
    std::vector<std::pair<QString, TMark>> rows;
    QStringList held;

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(company));
        ASSERT_TRUE(QDir().mkpath(templates));
    }
    std::string At(const QString& name) { return QFile::encodeName(company + QLatin1Char('/') + name).toStdString(); }
    void Template(const QString& name, const engine::FileSpec& spec) {
        ASSERT_EQ(Create(QFile::encodeName(templates + QLatin1Char('/') + name).toStdString(), spec), 0);
    }
    void FillFile(const std::string& path, int count, uint32_t length) {
        File file;
        ASSERT_EQ(file.Open(path), 0);
        for (int i = 1; i <= count; ++i) {
            std::vector<uint8_t> record(length, 0);
            const std::string code = std::to_string(1000 + i);
            std::memcpy(record.data(), code.data(), 4);
            std::memcpy(record.data() + 4, &i, 4);
            for (size_t b = 8; b < length; ++b)
                record[b] = uint8_t(i + b);
            ASSERT_EQ(file.Op(engine::op::kInsert, record, 0), 0);
        }
    }
    maintenance::TRecordFileCheck Checker(std::vector<maintenance::TDictTable> tables, bool copyRepair,
                                          bool alwaysCopy = false) {
        return maintenance::TRecordFileCheck(
            std::move(tables), {templates, copyRepair, alwaysCopy},
            [this](const QString& text, TMark mark) { rows.emplace_back(text, mark); },
            [this](const QString& path) { held << path; });
    }
    bool Logged(const QString& start, TMark mark) {
        for (const auto& [text, m] : rows)
            if (text.startsWith(start) && m == mark)
                return true;
        return false;
    }
    int Reds() {
        int n = 0;
        for (const auto& row : rows)
            n += row.second == TMark::Red;
        return n;
    }
};

long RecordCount(const std::string& path) {
    File file;
    if (file.Open(path) != 0)
        return -1;
    std::vector<uint8_t> buffer(16384);
    file.Op(engine::op::kStat, buffer, 0);
    uint32_t records = 0;
    std::memcpy(&records, buffer.data() + 6, 4);
    return long(records);
}

// The page size and record length Stat reports.
std::pair<int, int> PageAndLength(const std::string& path) {
    File file;
    if (file.Open(path) != 0)
        return {-1, -1};
    std::vector<uint8_t> buffer(16384);
    if (file.Op(engine::op::kStat, buffer, 0) != 0)
        return {-1, -1};
    return {buffer[2] | buffer[3] << 8, buffer[0] | buffer[1] << 8};
}

engine::FileSpec WithPageSize(engine::FileSpec spec, uint16_t pageSize) {
    spec.pageSize = pageSize;
    return spec;
}

maintenance::TDictTable Table(const char* name, const engine::FileSpec& spec, bool perYear, int checkClass) {
    return {QString::fromLatin1(name), spec, perYear, checkClass};
}

} // namespace

TEST_F(CheckFixture, TheDictionaryFileGivesEachTablesDefinitionYearAndClass) {
    QFile file(root + QStringLiteral("/UGYV.BFL"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Entry(QStringLiteral("BIZFEJ.BDT"), Spec(32, true, true), true, 0));
    file.write(Entry(QStringLiteral("BERMUN.BDT"), WithPageSize(Spec(40, false), 2048), false, 2));
    file.close();
    std::vector<maintenance::TDictTable> tables;
    ASSERT_TRUE(maintenance::ReadDictionaryTables(file.fileName(), tables));
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].spec.pageSize, engine::FileSpec{}.pageSize);  // none named: the engine's default
    EXPECT_EQ(tables[1].spec.pageSize, 2048);
    EXPECT_EQ(tables[0].fileName, QStringLiteral("BIZFEJ.BDT"));
    EXPECT_TRUE(tables[0].perYear);
    EXPECT_TRUE(tables[0].spec.variableLength);
    ASSERT_EQ(tables[0].spec.keys.size(), 2u);
    EXPECT_EQ(tables[0].spec.keys[1].flags, engine::kKeyModifiable | engine::kKeyDuplicates);
    EXPECT_EQ(tables[0].spec.keys[1].segments[0].position, 5);
    EXPECT_EQ(tables[1].checkClass, 2);
    EXPECT_FALSE(tables[1].perYear);
    EXPECT_EQ(tables[1].spec.recordLength, 40);
    // A cut file is no dictionary.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("x");
    file.close();
    EXPECT_FALSE(maintenance::ReadDictionaryTables(file.fileName(), tables));
    EXPECT_EQ(maintenance::YearFilePath(company, QStringLiteral("BIZFEJ.BDT"), QStringLiteral("05")),
              company + QStringLiteral("/BIZFEJ05.BDT"));
}

TEST_F(CheckFixture, MissingFilesComeFromTheirTemplatesByClassAndPass) {
    for (const char* name : {"BIZFEJ.BDT", "EGYES.BDT", "HARMAS.BDT", "SCOPE.BDT"})
        Template(QString::fromLatin1(name), Spec(32));
    ASSERT_EQ(Create(At("SCOPE.BDT"), Spec(32)), 0);
    auto check = Checker({Table("BIZFEJ.BDT", Spec(32), true, 0), Table("EGYES.BDT", Spec(32), false, 1),
                          Table("HARMAS.BDT", Spec(32), false, 3), Table("SCOPE.BDT", Spec(40), false, 2)},
                         false);
    check.CheckRecordFiles(company, QStringLiteral("05"), 0);
    EXPECT_TRUE(engine::RecordFileExists(At("BIZFEJ05.BDT")));
    EXPECT_TRUE(Logged(company + QStringLiteral("/BIZFEJ05.BDT állomány nem található!"), TMark::Yellow));
    EXPECT_TRUE(Logged(QStringLiteral("copy ") + templates + QStringLiteral("/BIZFEJ.BDT ") + company, TMark::Green));
    EXPECT_FALSE(engine::RecordFileExists(At("EGYES.BDT")));
    EXPECT_FALSE(engine::RecordFileExists(At("HARMAS.BDT")));
    EXPECT_FALSE(Logged(QStringLiteral("Rekord hossz hiba: SCOPE.BDT"), TMark::Yellow));  // class 2 waits for its pass
    check.CheckRecordFiles(company, QString(), 2);
    EXPECT_TRUE(Logged(QStringLiteral("Rekord hossz hiba: SCOPE.BDT 32/40"), TMark::Yellow));
    EXPECT_TRUE(Logged(QStringLiteral("copy ") + templates + QStringLiteral("/SCOPE.BDT"), TMark::Green));  // empty: replaced
    EXPECT_FALSE(engine::RecordFileExists(At("BIZFEJ.BDT")));
    EXPECT_EQ(Reds(), 1);  // the template is still the old one
    EXPECT_TRUE(Logged(QStringLiteral("Javítás nem sikerült, valószínűleg a(z) "), TMark::Red));
    EXPECT_TRUE(check.Unrepaired());
}

// A file with records that differs from its entry, in each way the check
// mends it or refuses to.
TEST_F(CheckFixture, AFileWithRecordsIsMendedOnlyAsAllowed) {
    Template(QStringLiteral("BIZFEJ.BDT"), Spec(32));
    ASSERT_EQ(Create(At("BIZFEJ05.BDT"), Spec(28)), 0);
    FillFile(At("BIZFEJ05.BDT"), 30, 28);
    ASSERT_EQ(engine::CopyRecordFile(At("BIZFEJ05.BDT"), At("KEPT.BDT")), 0);
    const auto tables = std::vector{Table("BIZFEJ.BDT", Spec(32), true, 0)};
    {
        auto refused = Checker(tables, false);
        refused.CheckRecordFiles(company, QStringLiteral("05"), 0);
        EXPECT_TRUE(Logged(QStringLiteral("Rekord hossz hiba: BIZFEJ05.BDT 28/32"), TMark::Yellow));
        EXPECT_TRUE(Logged(QStringLiteral("Másolással javítás nincs engedélyezve. HIBA!!!"), TMark::Red));
        EXPECT_TRUE(refused.Unrepaired());
        long records = 0;
        std::string difference;
        EXPECT_EQ(engine::CompareRecordFiles(At("BIZFEJ05.BDT"), At("KEPT.BDT"), records, difference), 0);
    }
    {
        File other;  // held by another handle: not touched
        ASSERT_EQ(other.Open(At("BIZFEJ05.BDT")), 0);
        rows.clear();
        Checker(tables, true).CheckRecordFiles(company, QStringLiteral("05"), 0);
        EXPECT_EQ(held, QStringList{company + QStringLiteral("/BIZFEJ05.BDT")});
    }
    rows.clear();
    auto repaired = Checker(tables, true);
    repaired.CheckRecordFiles(company, QStringLiteral("05"), 0);
    EXPECT_TRUE(Logged(QStringLiteral("30 rekord másolva"), TMark::Blue));
    EXPECT_TRUE(Logged(company + QStringLiteral("/BIZFEJ05.BDT - vizsgálat/javítás rendben lezajlott"), TMark::Green));
    EXPECT_FALSE(repaired.Unrepaired());
    EXPECT_EQ(RecordCount(At("BIZFEJ05.~00")), 30);
    {
        File file;  // each record grown by zeros
        ASSERT_EQ(file.Open(At("BIZFEJ05.BDT")), 0);
        std::vector<uint8_t> record(64);
        ASSERT_EQ(file.Op(engine::op::kGetFirst, record, 0), 0);
        ASSERT_EQ(file.dataLen, 32u);
        EXPECT_EQ(record[27], uint8_t(1 + 27));
        EXPECT_EQ(record[28], 0);
    }
    // Matching now; with always-copy it is rebuilt all the same.
    rows.clear();
    Checker(tables, true, true).CheckRecordFiles(company, QStringLiteral("05"), 0);
    EXPECT_FALSE(Logged(QStringLiteral("Rekord hossz hiba"), TMark::Yellow));
    EXPECT_TRUE(engine::RecordFileExists(At("BIZFEJ05.~01")));
    EXPECT_EQ(Reds(), 0);
}

// One file that differs from its entry, by what differs and whether it holds
// records: an empty one is replaced by its template, never rebuilt; one with
// records is rebuilt only with copy repair.
TEST_F(CheckFixture, AMismatchIsMendedByWhetherTheFileHoldsRecords) {
    const struct {
        const char* id;
        engine::FileSpec expected;  // the entry's and its template's
        engine::FileSpec file;
        int records;
        bool copyRepair;
        const char* yellow;
        const char* outcome;  // the row's start after the path, or the whole row
        TMark outcomeMark;
        bool rebuilt;
        std::pair<int, int> after;  // page size, record length
    } cases[] = {
        {"an empty file of another page size", Spec(32), WithPageSize(Spec(32), 1024), 0, false,
         "Lapméret hiba: LAP.BDT 1024/4096", "JAVITVA!", TMark::Green, false, {4096, 32}},
        {"an empty file of the default page size, the entry naming another", WithPageSize(Spec(32), 2048), Spec(32), 0,
         false, "Lapméret hiba: LAP.BDT 4096/2048", "JAVITVA!", TMark::Green, false, {2048, 32}},
        {"an empty file of another record length", Spec(32), Spec(28), 0, false, "Rekord hossz hiba: LAP.BDT 28/32",
         "JAVITVA!", TMark::Green, false, {4096, 32}},
        {"records in another page size, copy repair off", Spec(32), WithPageSize(Spec(32), 1024), 3, false,
         "Lapméret hiba: LAP.BDT 1024/4096", "Másolással javítás nincs engedélyezve. HIBA!!!", TMark::Red, false,
         {1024, 32}},
        {"records in another page size, copy repair on", Spec(32), WithPageSize(Spec(32), 1024), 3, true,
         "Lapméret hiba: LAP.BDT 1024/4096", " - vizsgálat/javítás rendben lezajlott", TMark::Green, true, {4096, 32}},
    };
    const QString path = company + QStringLiteral("/LAP.BDT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        for (const char* name : {"LAP.BDT", "LAP.~00"})
            engine::DeleteRecordFile(At(QString::fromLatin1(name)));
        engine::DeleteRecordFile(QFile::encodeName(templates + QStringLiteral("/LAP.BDT")).toStdString());
        Template(QStringLiteral("LAP.BDT"), c.expected);
        ASSERT_EQ(Create(At(QStringLiteral("LAP.BDT")), c.file), 0);
        FillFile(At(QStringLiteral("LAP.BDT")), c.records, c.file.recordLength);
        rows.clear();
        auto check = Checker({Table("LAP.BDT", c.expected, false, 0)}, c.copyRepair);
        check.CheckRecordFiles(company, QString(), 0);
        EXPECT_TRUE(Logged(QString::fromUtf8(c.yellow), TMark::Yellow));
        const QString outcome = QString::fromUtf8(c.outcome);
        if (outcome == QStringLiteral("JAVITVA!"))
            EXPECT_TRUE(Logged(QStringLiteral("copy ") + templates + QStringLiteral("/LAP.BDT ") + path +
                                   QStringLiteral("    JAVITVA!"),
                               c.outcomeMark));
        else if (outcome.startsWith(u' '))
            EXPECT_TRUE(Logged(path + outcome, c.outcomeMark));
        else
            EXPECT_TRUE(Logged(outcome, c.outcomeMark));
        EXPECT_EQ(engine::RecordFileExists(At(QStringLiteral("LAP.~00"))), c.rebuilt);
        EXPECT_EQ(PageAndLength(At(QStringLiteral("LAP.BDT"))), c.after);
        EXPECT_EQ(RecordCount(At(QStringLiteral("LAP.BDT"))), c.records);
        EXPECT_EQ(check.Unrepaired(), c.outcomeMark == TMark::Red);
        EXPECT_FALSE(Logged(QStringLiteral("Javítás nem sikerült"), TMark::Red));
    }
}

TEST_F(CheckFixture, AVariableTailMovesWithAGrownFixedPartAndALaterKeyComesWithoutARebuild) {
    Template(QStringLiteral("VALT.BDT"), Spec(120, true, true));
    ASSERT_EQ(Create(At("VALT.BDT"), Spec(100, true, true)), 0);
    {
        File file;
        ASSERT_EQ(file.Open(At("VALT.BDT")), 0);
        std::vector<uint8_t> record(130, 7);
        std::memcpy(record.data(), "0001", 4);
        record[100] = 0xAB;  // the tail's first byte
        ASSERT_EQ(file.Op(engine::op::kInsert, record, 0), 0);
    }
    Template(QStringLiteral("KULCS.BDT"), Spec(32));
    ASSERT_EQ(Create(At("KULCS.BDT"), Spec(32, false)), 0);
    FillFile(At("KULCS.BDT"), 5, 32);
    auto check = Checker({Table("VALT.BDT", Spec(120, true, true), false, 0), Table("KULCS.BDT", Spec(32), false, 0)},
                         true);
    check.CheckRecordFiles(company, QString(), 0);
    {
        File file;
        ASSERT_EQ(file.Open(At("VALT.BDT")), 0);
        std::vector<uint8_t> record(200);
        ASSERT_EQ(file.Op(engine::op::kGetFirst, record, 0), 0);
        ASSERT_EQ(file.dataLen, 150u);
        EXPECT_EQ(record[99], 7);
        EXPECT_EQ(record[100], 0);
        EXPECT_EQ(record[119], 0);
        EXPECT_EQ(record[120], 0xAB);
        EXPECT_EQ(record[149], 7);
    }
    EXPECT_TRUE(Logged(company + QStringLiteral("/KULCS.BDT - hiányzó kulcsok pótolva"), TMark::Green));
    EXPECT_FALSE(engine::RecordFileExists(At("KULCS.~00")));  // no rebuild
    File keyed;
    ASSERT_EQ(keyed.Open(At("KULCS.BDT")), 0);
    std::vector<uint8_t> record(32);
    int32_t five = 5;
    std::memcpy(keyed.key, &five, 4);
    EXPECT_EQ(keyed.Op(engine::op::kGetEqual, record, 1), 0);
    EXPECT_EQ(Reds(), 0);
}

TEST_F(CheckFixture, ADamagedFileIsRedAndTheNextIsStillChecked) {
    company = root;  // a folder the damage reaches on either backend
    Template(QStringLiteral("ELSO.BDT"), Spec(32));
    Template(QStringLiteral("MASIK.BDT"), Spec(32));
    ASSERT_EQ(Create(At("ELSO.BDT"), Spec(32)), 0);
    FillFile(At("ELSO.BDT"), 3, 32);
    // A record longer than its definition.
    DamageStore(base.path,
                "UPDATE \"ELSO.BDT\" SET rec = x'" + std::string(180, '0') + "' WHERE pos = 2");
    auto check = Checker({Table("ELSO.BDT", Spec(32), false, 0), Table("MASIK.BDT", Spec(32), false, 0)}, true, true);
    check.CheckRecordFiles(company, QString(), 0);
    EXPECT_TRUE(Logged(company + QStringLiteral("/ELSO.BDT sérült:"), TMark::Red));
    EXPECT_TRUE(engine::RecordFileExists(At("MASIK.BDT")));
    EXPECT_FALSE(engine::RecordFileExists(At("ELSO.~00")));
    EXPECT_TRUE(check.Unrepaired());
}

// "/06": the payroll kind of the installation's setting checks the scope
// folders of its program folder (eight digits) by the templates of
// Null6/0000, class 2 only and only files that exist.
TEST_F(CheckFixture, ThePayrollKindChecksTheScopeFoldersByTheirOwnTemplates) {
    TestApplication();
    const QString program = root + QStringLiteral("/Program/");
    const QString scope = program + QStringLiteral("20250101");
    const QString notScope = program + QStringLiteral("2025010");
    const QString scopeTemplates = root + QStringLiteral("/Null6/0000");
    for (const QString& folder : {scope, notScope, scopeTemplates})
        ASSERT_TRUE(QDir().mkpath(folder));
    QFile dictionary(program + QStringLiteral("NBER.BFL"));
    ASSERT_TRUE(dictionary.open(QIODevice::WriteOnly));
    dictionary.write(Entry(QStringLiteral("SCOPE.BDT"), Spec(40), false, 2) +
                     Entry(QStringLiteral("KETTES.BDT"), Spec(40), false, 2) +
                     Entry(QStringLiteral("NULLAS.BDT"), Spec(40), false, 0));
    dictionary.close();
    for (const char* name : {"SCOPE.BDT", "KETTES.BDT", "NULLAS.BDT"})
        ASSERT_EQ(Create(QFile::encodeName(scopeTemplates + QLatin1Char('/') + QString::fromLatin1(name)).toStdString(),
                         Spec(40)),
                  0);
    auto at = [](const QString& folder, const char* name) {
        return QFile::encodeName(folder + QLatin1Char('/') + QString::fromLatin1(name)).toStdString();
    };
    ASSERT_EQ(Create(at(scope, "SCOPE.BDT"), Spec(32)), 0);
    ASSERT_EQ(Create(at(notScope, "SCOPE.BDT"), Spec(32)), 0);

    const QString store = root + QStringLiteral("/registry.json");
    StartupEnvironment().MachineStoreFile = store;
    RegistryStore machine(store);
    ASSERT_TRUE(machine.WriteString(maintenance::SuiteMachineKey(), QStringLiteral("ProgramKinds"),
                                    QStringLiteral("Bér|SOFTWARE\\Proba\\Ber\nSzámla|SOFTWARE\\Proba\\Szla")));
    ASSERT_TRUE(machine.WriteString(QStringLiteral("SOFTWARE\\Proba\\Ber"), QStringLiteral("RootDir"), root));
    {
        maintenance::TBdtCheckForm form({QStringLiteral("/06")});
        EXPECT_EQ(form.Kind(), 1);
        EXPECT_EQ(form.ProgramFolder(), program);
        form.findChild<QPushButton*>(QStringLiteral("BtnFeldolg1"))->click();
        EXPECT_FALSE(form.Unrepaired());
        bool replaced = false;
        for (int row = 0; row < form.LogCount(); ++row)
            replaced = replaced || (form.LogText(row).startsWith(QStringLiteral("copy ") + scopeTemplates +
                                                                 QStringLiteral("/SCOPE.BDT ") + scope) &&
                                    form.LogMark(row) == TMark::Green);
        EXPECT_TRUE(replaced);
    }
    StartupEnvironment().MachineStoreFile.clear();
    long records = 0;
    std::string difference;
    EXPECT_EQ(engine::CompareRecordFiles(at(scope, "SCOPE.BDT"), at(scopeTemplates, "SCOPE.BDT"), records, difference), 0)
        << difference;
    EXPECT_FALSE(engine::RecordFileExists(at(scope, "KETTES.BDT")));  // class 2 only when it exists
    EXPECT_FALSE(engine::RecordFileExists(at(scope, "NULLAS.BDT")));
    File untouched;
    ASSERT_EQ(untouched.Open(at(notScope, "SCOPE.BDT")), 0);
    std::vector<uint8_t> stat(16384);
    ASSERT_EQ(untouched.Op(engine::op::kStat, stat, 0), 0);
    EXPECT_EQ(stat[0] | stat[1] << 8, 32);
}
