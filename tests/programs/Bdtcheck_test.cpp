// bdtcheck started as an installer starts it: "/autorun" on a copy of the
// demo, the program folder named by the machine store beside the program,
// its outcome told by the exit code and BdtChk.log.
#include "engine/FileSpec.h"
#include "engine/RecordFiles.h"
#include "platform/RegistryStore.h"
#include "schema/Tables.h"
#include "tests/programs/ProgramRuns.h"

#include <QTemporaryDir>

namespace {

using namespace programtest;

class BdtcheckProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        demo_ = new QTemporaryDir;
        MakeDemo(demo_->path() + QStringLiteral("/demo/"), "jelszo123", demo_->path() + QStringLiteral("/key"));
    }
    static void TearDownTestSuite()
    {
        delete demo_;
        demo_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(demo_);
        root_ = dir_.path() + QStringLiteral("/demo/");
        CopyInstallation(demo_->path() + QStringLiteral("/demo/"), root_);
        // The program beside its machine store, as an installation keeps it.
        const QString bin = dir_.path() + QStringLiteral("/bin/");
        ASSERT_TRUE(QDir().mkpath(bin));
        program_ = bin + QStringLiteral("bdtcheck");
        ASSERT_TRUE(QFile::copy(QStringLiteral(BDTCHECK_PROGRAM), program_));
        ASSERT_TRUE(RegistryStore(bin + QStringLiteral("registry.json"))
                        .WriteString(QStringLiteral("SOFTWARE\\Borvika\\Dorezoze\\1.10"), QStringLiteral("RootDir"),
                                     root_));
    }
    int Run(const QStringList& arguments)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path() + QStringLiteral("/config"));
        program.setProcessEnvironment(environment);
        program.start(program_, arguments);
        const bool ended = program.waitForFinished(120000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        output_ = program.readAllStandardOutput() + program.readAllStandardError();
        return ended ? program.exitCode() : -1;
    }
    QStringList Log() const
    {
        QFile file(root_ + QStringLiteral("Program/BdtChk.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n') : QStringList();
    }
    bool Logged(const QString& line) const { return Log().contains(line); }
    int Reds() const { return int(Log().filter(QStringLiteral("stat:2 ")).size()); }

    static inline QTemporaryDir* demo_ = nullptr;
    QTemporaryDir dir_;
    QString root_;
    QString program_;
    QByteArray output_;
};

// A per-year table of the demo's that has a key beyond its first.
const schema::TableDef& KeyedYearTable()
{
    for (const schema::TableDef& table : schema::AllTables())
        if (table.perYear && table.fileSpec.keys.size() > 1 && std::string(table.name) != "BIZFEJ.BDT")
            return table;
    throw std::runtime_error("no such table");
}

std::string YearFile(const QString& root, const schema::TableDef& table)
{
    std::string name = table.name;
    name.insert(name.rfind('.'), TwoDigitYear().toStdString());
    return QFile::encodeName(root + QStringLiteral("DEMO/")).toStdString() + name;
}

// An empty file of the table lacking its last key, in place of the demo's.
void MakeOlderFile(const std::string& path, const schema::TableDef& table)
{
    engine::FileSpec older = table.fileSpec;
    older.keys.pop_back();
    std::vector<uint8_t> buffer = engine::EncodeFileSpec(older);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    std::array<char, 255> key{};
    std::strncpy(key.data(), path.c_str(), key.size() - 1);
    uint32_t length = uint32_t(buffer.size());
    ASSERT_EQ(engine::DeleteRecordFile(path), 0);
    ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), buffer.data(), &length, key.data(), 255, 0), 0);
}

} // namespace

TEST_F(BdtcheckProgram, TheDemoChecksCleanUnattended)
{
    ASSERT_EQ(Run({QStringLiteral("/autorun")}), 0) << output_.constData();
    const QStringList log = Log();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("stat:4 Feldolgzás elindítva ")));
    EXPECT_FALSE(log.filter(QStringLiteral("stat:4 Feldolgzás befejezve ")).isEmpty());
    EXPECT_EQ(Reds(), 0) << qPrintable(log.join(u'\n'));
}

TEST_F(BdtcheckProgram, AFileAnotherProgramHoldsIsLeftAndTheExitCodeSaysSo)
{
    const schema::TableDef& table = KeyedYearTable();
    const std::string path = YearFile(root_, table);
    MakeOlderFile(path, table);
    const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
    {
        std::array<uint8_t, engine::kPosBlockSize> block{};
        std::array<char, 255> key{};
        std::strncpy(key.data(), path.c_str(), key.size() - 1);
        uint32_t length = 0;
        ASSERT_EQ(BTRCALL(engine::op::kOpen, block.data(), nullptr, &length, key.data(), 255, 0), 0);
        EXPECT_EQ(Run({QStringLiteral("/autorun")}), 2) << output_.constData();
        EXPECT_TRUE(Logged(QStringLiteral("stat:2 A(z) ") + shown + QStringLiteral(" állományt egy másik program használja.")))
            << qPrintable(Log().join(u'\n'));
        length = 0;
        BTRCALL(engine::op::kClose, block.data(), nullptr, &length, key.data(), 255, 0);
    }
    // Free again: the empty file is replaced by its template.
    EXPECT_EQ(Run({QStringLiteral("/autorun")}), 0) << qPrintable(Log().join(u'\n'));
    EXPECT_FALSE(Log().filter(QStringLiteral(" JAVITVA!")).isEmpty());
    EXPECT_TRUE(QFile::exists(root_ + QStringLiteral("Program/BdtChk.log.~0000")));
}

TEST_F(BdtcheckProgram, AnUnreadableDictionaryIsARedRowAndExitOne)
{
    QFile dictionary(root_ + QStringLiteral("Program/UGYV.BFL"));
    ASSERT_TRUE(dictionary.open(QIODevice::Append));
    dictionary.write("cut");
    dictionary.close();
    EXPECT_EQ(Run({QStringLiteral("/autorun")}), 1);
    EXPECT_TRUE(Logged(QStringLiteral("stat:2 Az adatszótár nem olvasható: ") + root_ + QStringLiteral("Program/UGYV.BFL")));
}
