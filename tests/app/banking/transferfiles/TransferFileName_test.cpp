// The output file's name by mode and the numbering of the OTP pair.
#include "app/banking/transferfiles/TransferFileName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A fixed day keeps the dated names predictable: 2026-12-20 appears as "26.12.20" or "261220".
const QDate kToday(2026, 12, 20);

TEST(TransferFileNameTest, TheNameOfEveryMode)
{
    // Mode 0 has no file and gives an empty name. Mode 8 is not in the table; its paired files get
    // their names from OtpFileName. Modes 1 to 3 share one name, yet mode 3 starts the file anew
    // while 1 and 2 append.
    const struct {
        int mode;
        const char* name;
        bool appends;
    } cases[] = {
        {0, "", false},           {1, "atutal.txt", true},  {2, "atutal.txt", true},
        {3, "atutal.txt", false}, {4, "CEG.FLT", true},     {5, "26.12.20.UNG", false},
        {6, "CEG.IMP", true},     {7, "261220.PAY", false}, {9, "CEG.UNG", false},
        {10, "26.12.20.UNG", false}, {11, "26.12.20.TXT", false}, {12, "CEG.BBA", true},
        {13, "26.12.20.UNG", false}, {14, "26.12.20.UNG", false}, {15, "CEG.UNG", false},
        {16, "CEG.EDF", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TransferFileName(c.mode, QStringLiteral("CEG"), kToday, u'.').toStdString(),
                  c.name) << "mode " << c.mode;
        EXPECT_EQ(TransferFileAppends(c.mode), c.appends) << "mode " << c.mode;
    }
}

TEST(TransferFileNameTest, OnlyTheNameIsCleanedOfCharactersAFileCannotCarry)
{
    // The date separator is passed in by the caller, and a slash would turn the name into a path,
    // so it becomes an underscore. The dot before the extension stays.
    EXPECT_EQ(TransferFileName(11, QStringLiteral("CEG"), kToday, u'/'),
              QStringLiteral("26_12_20.TXT"));
    EXPECT_EQ(TransferFileName(4, QStringLiteral("A*B?C|D<E>F\"G"), kToday, u'.'),
              QStringLiteral("A_B_C_D_E_F_G.FLT"));
}

TEST(TransferFileNameTest, OtpNumberingGoesOnAndKeepsEveryEarlierFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The numbering goes by file names, so empty files are enough.
    const auto touch = [&](const QString& name) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(NextOtpNumber(folder.path()), 0);
    touch(OtpFileName(u'C', 0));
    touch(OtpFileName(u'T', 0));
    EXPECT_EQ(NextOtpNumber(folder.path()), 1);
    touch(QStringLiteral("c07.dat"));
    touch(QStringLiteral("C123.DAT"));
    touch(QStringLiteral("T50.DAT"));
    // The next number is one above the highest C file with two digits, in either letter case:
    // "c07.dat" gives 8. The free numbers from 1 to 6 are not filled, "C123.DAT" has a digit too
    // many, and "T50.DAT" does not count.
    EXPECT_EQ(NextOtpNumber(folder.path()), 8);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("C00.DAT"))));
    touch(OtpFileName(u'C', 99));
    // Two digits end at 99, so there is no next number, and the caller gets nothing instead of a
    // name already in use.
    EXPECT_EQ(NextOtpNumber(folder.path()), std::nullopt);
    EXPECT_EQ(OtpFileName(u'T', 7), QStringLiteral("T07.DAT"));
}

} // namespace
