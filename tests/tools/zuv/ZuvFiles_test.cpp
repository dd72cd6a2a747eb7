// The program's surroundings: switches, the column list, the log backup and
// the semicolon files it loads.
#include "tools/zuv/ZuvFiles.h"

#include "base/sheet/TF1Book6.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace zuv;

TEST(ZuvSwitches, EachSwitchAsTheCommandLineGivesIt)
{
    TZuvSwitches current;
    current.SourceFile = QStringLiteral("field.xlsx");
    current.YearText = QStringLiteral("26");
    struct TCase {
        QStringList arguments;
        QString source, year, program;
        TZuvTarget target;
        bool autorun;
    } cases[] = {
        // Only the switch in its own letter case, at the start of an argument.
        {{QStringLiteral("/F:x.xlsx")}, QStringLiteral("field.xlsx"), QStringLiteral("26"), QString(),
         TZuvTarget::None, false},
        {{QStringLiteral("x/f:a")}, QStringLiteral("field.xlsx"), QStringLiteral("26"), QString(), TZuvTarget::None,
         false},
        {{QStringLiteral("/f:a.csv"), QStringLiteral("/f:b.csv")}, QStringLiteral("a.csv"), QStringLiteral("26"),
         QString(), TZuvTarget::None, false},
        {{QStringLiteral("/bizonylat"), QStringLiteral("/cikk")}, QStringLiteral("field.xlsx"), QStringLiteral("26"),
         QString(), TZuvTarget::Articles, false},
        {{QStringLiteral("/cikk"), QStringLiteral("/bizonylat")}, QStringLiteral("field.xlsx"), QStringLiteral("26"),
         QString(), TZuvTarget::Articles, false},
        {{QStringLiteral("/bizonylat"), QStringLiteral("/autorun"), QStringLiteral("/s:07"),
          QStringLiteral("/p:/inst/Program/")},
         QStringLiteral("field.xlsx"), QStringLiteral("07"), QStringLiteral("/inst/Program/"), TZuvTarget::Vouchers,
         true},
    };
    for (const TCase& c : cases) {
        const TZuvSwitches read = ReadSwitches(c.arguments, current);
        const QString where = c.arguments.join(u' ');
        EXPECT_EQ(read.SourceFile, c.source) << qPrintable(where);
        EXPECT_EQ(read.YearText, c.year) << qPrintable(where);
        EXPECT_EQ(read.ProgramDir, c.program) << qPrintable(where);
        EXPECT_EQ(read.Target, c.target) << qPrintable(where);
        EXPECT_EQ(read.Autorun, c.autorun) << qPrintable(where);
    }
}

TEST(ZuvSwitches, TheYearFieldGivesTwoDigits)
{
    for (const auto& [value, text] : {std::pair{5, "05"}, {123, "12"}, {26, "26"}, {0, "00"}, {255, "25"}})
        EXPECT_EQ(TwoDigitYear(value), QString::fromLatin1(text)) << value;
}

TEST(ZuvLog, TheOldLogTakesTheFirstFreeCounterAndTheNewOneItsName)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("ZUV.LOG"));
    for (const char* taken : {".~0000", ".~0001", ".~0002", ".~0003"}) {
        QFile file(log + QString::fromLatin1(taken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile old(log);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("régi");
    old.close();
    EXPECT_EQ(FreeLogBackupName(log), log + QStringLiteral(".~0004"));
    ASSERT_TRUE(SaveEventLog(log, {QStringLiteral("ESEMÉNY NAPLÓ"), QStringLiteral("Sor: \t2")}));
    QFile backup(log + QStringLiteral(".~0004"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), QByteArray("régi"));
    QFile fresh(log);
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(fresh.readAll()), QStringLiteral("ESEMÉNY NAPLÓ\r\nSor: \t2\r\n"));
}

TEST(ZuvColumnList, TheShippedListHoldsEveryRoleAndAMissingFileNone)
{
    const std::optional<QStringList> columns = LoadColumnNames(QStringLiteral(ZUV_COLUMN_LIST));
    ASSERT_TRUE(columns);
    ASSERT_EQ(columns->size(), kColumnRoleCount);
    EXPECT_EQ(columns->at(kVoucherId), QStringLiteral("Bizonylat"));
    EXPECT_EQ(columns->at(kArticleCode), QStringLiteral("Cikkód"));
    for (const QString& line : *columns)
        EXPECT_FALSE(line.endsWith(u'\r')) << qPrintable(line);
    EXPECT_FALSE(LoadColumnNames(QStringLiteral("/nincs/ZUV.INI")));
}

QString WriteFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString name = dir.filePath(QStringLiteral("adat.csv"));
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return name;
}

TEST(ZuvCsv, QuotedFieldsRunToTheirClosingQuote)
{
    QTemporaryDir dir;
    TF1Book6 book;
    ASSERT_TRUE(LoadCsv(book, WriteFile(dir, "a;\"b;c\";\"d \"\"e\"\"\"\r\n;\"két\nsor\";x\r\n")));
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("a"));
    EXPECT_EQ(book.Text(1, 2), QStringLiteral("b;c"));
    EXPECT_EQ(book.Text(1, 3), QStringLiteral("d \"e\""));
    EXPECT_EQ(book.Text(2, 1), QString());
    EXPECT_EQ(book.Text(2, 2), QStringLiteral("két\nsor"));
    EXPECT_EQ(book.Text(2, 3), QStringLiteral("x"));
    EXPECT_EQ(book.LastRow(), 2);
    // A quote inside an unquoted field is only a character.
    ASSERT_TRUE(LoadCsv(book, WriteFile(dir, "5\" cső;2\n")));
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("5\" cső"));
}

TEST(ZuvCsv, TextIsUtf8WhenValidElseWindows1250)
{
    QTemporaryDir dir;
    TF1Book6 book;
    ASSERT_TRUE(LoadCsv(book, WriteFile(dir, QStringLiteral("Árvíztűrő;tükörfúrógép\n").toUtf8())));
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("Árvíztűrő"));
    ASSERT_TRUE(LoadCsv(book, WriteFile(dir, QByteArray("\xC1rv\xEDzt\xFBr\xF5;x\n"))));
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("Árvíztűrő"));
    EXPECT_FALSE(LoadCsv(book, dir.filePath(QStringLiteral("nincs.csv"))));
}

} // namespace
