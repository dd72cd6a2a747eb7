// unmenny.ini: the groups read back from [Hatar] and [Szorzo], the file of
// the data or the program folder, the rewrite that keeps the rest of the
// file, a failed write that keeps the old file, and the limit check.
#include "app/orders/transport/rules/UnLimits.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "tests/kit/TestApplication.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace transport {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// TUnLimitRow. A row that fails a comparison then prints as text, for example {1203;II=1000*3},
// instead of as raw bytes.
inline void PrintTo(const TUnLimitRow& row, std::ostream* out)
{
    *out << '{' << row.UnNumber.toStdString() << ';' << row.PackingGroup.toStdString() << '='
         << row.Limit.toStdString() << '*' << row.Multiplier.toStdString() << '}';
}
} // namespace transport

namespace {

using namespace transport;

// GoogleTest builds a new fixture for each test, so no test sees the files of another. The
// settings behind PrgIni() are shared by the process, though, so SetUp points them at the
// temporary folders and TearDown puts the saved copy back.
class UnLimitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        ASSERT_TRUE(QDir().mkpath(Program()) && QDir().mkpath(Data()));
        saved_ = PrgIni();
        PrgIni().ProgramDir = Program();
        PrgIni().DataDir = Data();
    }
    void TearDown() override { PrgIni() = saved_; }

    // The closing slash belongs to the value: the tests append the bare file name to it.
    QString Program() const { return root_.path() + QStringLiteral("/Program/"); }
    QString Data() const { return root_.path() + QStringLiteral("/CEG01/"); }

    // The file closes when the function returns, so the code under test finds the bytes on disk.
    // ASSERT_TRUE needs a void function and leaves only this helper, not the calling test.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir root_;
    TPrgIni saved_;
};

TEST_F(UnLimitsTest, GroupsReadFromTheLimitsWithTheirMultipliers)
{
    const QString file = Program() + QStringLiteral("unmenny.ini");
    Write(file, "; limits of the depot\r\n[Hatar]\r\n1203;II=1000\r\n; road tankers\r\n1993;III=333,5\r\nII=50\r\n"
                "[Szorzo]\r\n1203;II=3\r\nstale;I=9\r\n");
    const std::vector<TUnLimitRow> expected = {
        {QStringLiteral("1203"), QStringLiteral("II"), QStringLiteral("1000"), QStringLiteral("3")},
        {QStringLiteral("1993"), QStringLiteral("III"), QStringLiteral("333,5"), QStringLiteral("0")},
        {QString(), QStringLiteral("II"), QStringLiteral("50"), QStringLiteral("0")},
    };
    EXPECT_EQ(LoadUnLimitRows(file), expected);
    EXPECT_TRUE(LoadUnLimitRows(Program() + QStringLiteral("missing.ini")).empty());

    const TUnLimits limits = LoadUnLimits(file);
    const struct {
        const char* Un;
        const char* Pg;
        double Net;
        bool Over;
    } cases[] = {
        {"1203", "II", 334, true},   // 3 x 334 = 1002
        {"1203", "II", 333, false},  // 3 x 333 = 999
        {"1993", "III", 1e9, false}, // multiplier 0
        {"9999", "I", 1e9, false},   // no limit for the group
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOverLimit(limits, QString::fromLatin1(c.Un), QString::fromLatin1(c.Pg), c.Net), c.Over)
            << c.Un << ' ' << c.Net;
}

TEST_F(UnLimitsTest, TheDataFolderFileWinsElseTheProgramFolderOneIsReadAndWritten)
{
    EXPECT_EQ(UnLimitsFileName(), Program() + QStringLiteral("unmenny.ini")) << "neither exists yet";
    // Only the upper-case file exists now, and the name returned is spelled as it is on disk.
    Write(Program() + QStringLiteral("UNMENNY.INI"), "[Hatar]\r\n1203;II=1000\r\n");
    EXPECT_EQ(UnLimitsFileName(), Program() + QStringLiteral("UNMENNY.INI")) << "found whatever its letter case";
    // Saving to the name just found must replace the single 1203 row with the 1993 one. Two rows
    // on reading back would mean that the old one had stayed.
    SaveUnLimitRows(UnLimitsFileName(), {{QStringLiteral("1993"), QStringLiteral("III"), QStringLiteral("7"),
                                          QStringLiteral("2")}});
    EXPECT_EQ(LoadUnLimitRows(Program() + QStringLiteral("UNMENNY.INI")).size(), 1u);
    EXPECT_FALSE(QFile::exists(Data() + QStringLiteral("unmenny.ini")));
    // An empty [Hatar] section is enough: it is the file's presence in the data folder that
    // decides, not its content.
    Write(Data() + QStringLiteral("unmenny.ini"), "[Hatar]\r\n");
    EXPECT_EQ(UnLimitsFileName(), Data() + QStringLiteral("unmenny.ini"));
}

TEST_F(UnLimitsTest, SavingRewritesTheLimitsAndKeepsTheRestOfTheFile)
{
    const QString file = Program() + QStringLiteral("unmenny.ini");
    // The empty row writes no limit line and leaves the old multiplier 3 alone, whereas the second
    // case replaces it with 4. In both, text ahead of the first section moves under [?], section
    // names turn upper case, each section gets an [END], and the comment inside [Hatar] is
    // dropped.
    const struct {
        const char* Case;
        std::vector<TUnLimitRow> Rows;
        QByteArray Expected;
    } cases[] = {
        {"one empty row",
         {{}},
         "[?]\r\n; top\r\n[END]\r\n\r\n[ELSE]\r\nx=1 | kept\r\n[END]\r\n\r\n[HATAR]\r\n[END]\r\n\r\n"
         "[SZORZO]\r\n1203;II=3\r\n[END]\r\n\r\n[LAST]\r\n; tail\r\n[END]\r\n"},
        {"two groups",
         {{QStringLiteral("1203"), QStringLiteral("II"), QStringLiteral("900"), QStringLiteral("4")},
          {QString(), QStringLiteral("III"), QStringLiteral("5"), QStringLiteral("1")}},
         "[?]\r\n; top\r\n[END]\r\n\r\n[ELSE]\r\nx=1 | kept\r\n[END]\r\n\r\n[HATAR]\r\n1203;II=900\r\n;III=5\r\n[END]\r\n\r\n"
         "[SZORZO]\r\n1203;II=4\r\n;III=1\r\n[END]\r\n\r\n[LAST]\r\n; tail\r\n[END]\r\n"},
    };
    for (const auto& c : cases) {
        // Written anew for each case, so that the second doesn't start from the first one's
        // result.
        Write(file, "; top\r\n[Else]\r\nx=1 | kept\r\n[Hatar]\r\n; old\r\n1203;II=1000\r\n[Szorzo]\r\n1203;II=3\r\n"
                    "[Last]\r\n; tail\r\n");
        SaveUnLimitRows(file, c.Rows);
        EXPECT_EQ(Read(file), c.Expected) << c.Case;
    }
    // Reads what the last case left behind, so the order of the cases matters: the line ;III=5
    // must come back with III as its group.
    EXPECT_EQ(LoadUnLimitRows(file).back().PackingGroup, QStringLiteral("III"));
}

TEST_F(UnLimitsTest, AFailedWriteRaisesAndKeepsWhatWasThere)
{
    // A folder in the file's place: the finished text cannot replace it.
    const QString file = Program() + QStringLiteral("unmenny.ini");
    // The inner folder keeps the outer one from being empty, so it can't simply be removed to make
    // room for the file.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/inside")));
    try {
        SaveUnLimitRows(file, {{QStringLiteral("1203"), QStringLiteral("II"), QStringLiteral("1"), QStringLiteral("1")}});
        ADD_FAILURE() << "written";
    } catch (const EBorvikaIOException& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("nem írható"))) << error.Message().toStdString();
    }
    EXPECT_TRUE(QFileInfo(file + QStringLiteral("/inside")).isDir());
    // QDir::Files leaves out the folder itself, so a temporary file left behind by the save would
    // be the only thing listed.
    EXPECT_EQ(QDir(Program()).entryList(QDir::Files), QStringList()) << "no half-written file is left";
}

} // namespace
