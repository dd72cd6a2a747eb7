/*
 * Checks the everyday helpers reached through PrfStd(): fixed-length text fields, short text
 * edits, bit and byte operations, and file handling. The text and bit tests work on plain buffers
 * and results, while the file tests run on a temporary installation with message boxes and beeps
 * caught by an answerer. Several helpers write into the caller's buffer or list, so the tests also
 * look at what must stay untouched.
 */
#include "base/core/TPrfStd.h"

#include "base/core/Exceptions.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// Takes the filling method as a member pointer, so that space filling and zero filling go through
// the same check. The result is one byte longer than the field: with len 5 it has 6 bytes, and the
// last must still be '#'.
QByteArray Field(void (TPrfStdBasics::*fill)(const QString&, char*, int) const, const QString& text, int len)
{
    QByteArray field(len + 1, '#');  // the byte after the field must stay untouched
    (PrfStd().*fill)(text, field.data(), len);
    return field;
}

TEST(FixedFieldTest, TextIsCutOrFilledToTheFieldLength)
{
    EXPECT_EQ(Field(&TPrfStdBasics::StrToField, QStringLiteral("ABCDEFGH"), 5), QByteArray("ABCDE#"));
    EXPECT_EQ(Field(&TPrfStdBasics::StrToField, QStringLiteral("AB"), 5), QByteArray("AB   #"));
    // The explicit length 6 is needed because a byte array made from a bare literal would end at
    // the first zero byte.
    EXPECT_EQ(Field(&TPrfStdBasics::StrToZeroField, QStringLiteral("AB"), 5), QByteArray("AB\0\0\0#", 6));
    // The five letters take five bytes and one space fills the sixth. As UTF-8 they would take
    // seven bytes and the last letter would be cut off.
    EXPECT_EQ(Field(&TPrfStdBasics::StrToField, QStringLiteral("Gyűrű"), 6), QByteArray("Gy\xFBr\xFB #"))
        << "characters are Windows-1250 bytes";
    EXPECT_EQ(Field(&TPrfStdBasics::StrToField, QString(), 3), QByteArray("   #"));

    QByteArray fill(4, '#');
    PrfStd().StrToFieldFill(QStringLiteral("x"), fill.data(), 3, '*');
    EXPECT_EQ(fill, QByteArray("x**#"));

    // Unlike the field fillers, this one pads nothing: a text of three letters changes three bytes
    // and the other five keep their dots. The second call may write two bytes, so "to" replaces
    // "ab" and the old "c" remains.
    QByteArray moved("........");
    PrfStd().MoveStrToField(QStringLiteral("abc"), moved.data(), 8);
    EXPECT_EQ(moved, QByteArray("abc....."));
    PrfStd().MoveStrToField(QStringLiteral("toolong"), moved.data(), 2);
    EXPECT_EQ(moved, QByteArray("toc....."));
}

TEST(ShortStringTest, TrimsAndSmallTextOperations)
{
    // Mode 1 strips the front, 2 the end and 3 both; other numbers, here 0 and 4, leave the text
    // as it was.
    const struct {
        int Mode;
        const char* Expected;
    } trims[] = {{1, "a b  "}, {2, "  a b"}, {3, "a b"}, {0, "  a b  "}, {4, "  a b  "}};
    for (const auto& c : trims) {
        // The text is changed in place, so each mode needs a fresh copy.
        QString text = QStringLiteral("  a b  ");
        PrfStd().TrimShortStr(text, c.Mode);
        EXPECT_EQ(text, QString::fromLatin1(c.Expected)) << "mode " << c.Mode;
    }
    EXPECT_EQ(PrfStd().TrimText(QStringLiteral("\t x y\r\n")), QStringLiteral("x y"));
    EXPECT_EQ(PrfStd().RemoveChar(QStringLiteral("1.234.5"), u'.'), QStringLiteral("12345"));
    // Positions count from 1, which leaves 0 free for "not found". In "abcab" the last "ab" starts
    // at the fourth character.
    EXPECT_EQ(PrfStd().LastPos(QStringLiteral("ab"), QStringLiteral("abcab")), 4);
    EXPECT_EQ(PrfStd().LastPos(QStringLiteral("x"), QStringLiteral("abc")), 0);
    // The ampersand before a letter goes, while the one followed by a space is part of the text
    // and stays.
    EXPECT_EQ(PrfStd().StripAmpersand(QStringLiteral("&Rendben & más")), QStringLiteral("Rendben & más"));
    // The first underscore decides, so the result is "BIZ" and not "BIZ_FEJ".
    EXPECT_EQ(PrfStd().CutAtUnderscore(QStringLiteral("BIZ_FEJ_26")), QStringLiteral("BIZ"));
    EXPECT_EQ(PrfStd().CutAtUnderscore(QStringLiteral("BIZFEJ")), QStringLiteral("BIZFEJ"));
    // The width is a minimum: 7 gets two zeros in front, but 1234 keeps all four digits in a width
    // of 3.
    EXPECT_EQ(PrfStd().ZeroPad(7, 3), QStringLiteral("007"));
    EXPECT_EQ(PrfStd().ZeroPad(1234, 3), QStringLiteral("1234"));
    // Each forbidden character is replaced by one underscore, so the name keeps its length.
    EXPECT_EQ(PrfStd().SafeFileName(QStringLiteral("a\"b*c/d:e<f>g?h\\i|j")), QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
}

TEST(ShortStringTest, IsAlnumBeepsForEveryOtherCharacter)
{
    TMessageBoxAnswerer answerer;
    EXPECT_TRUE(PrfStd().IsAlnum(QStringLiteral("Abc123")));
    EXPECT_TRUE(PrfStd().IsAlnum(QString()));
    EXPECT_EQ(answerer.Beeps(), 0);
    // Two beeps show that the check goes on after the first bad character: the accented letter and
    // the hyphen each sound one, and the digit none.
    EXPECT_FALSE(PrfStd().IsAlnum(QStringLiteral("á-1")));
    EXPECT_EQ(answerer.Beeps(), 2);
}

TEST(ShortStringTest, ApplyFilterExtTakesTheIndexthPattern)
{
    // The patterns count from 1, so 2 picks "*.txt" here. Index 0 picks none and takes the old
    // extension off.
    const QString filter = QStringLiteral("Mentett lista|*.vts|Szöveg|*.txt");
    EXPECT_EQ(PrfStd().ApplyFilterExt(QStringLiteral("/tmp/lista.dat"), filter, 2), QStringLiteral("/tmp/lista.txt"));
    EXPECT_EQ(PrfStd().ApplyFilterExt(QStringLiteral("/tmp/lista.dat"), filter, 1), QStringLiteral("/tmp/lista.vts"));
    EXPECT_EQ(PrfStd().ApplyFilterExt(QStringLiteral("/tmp/lista.dat"), filter, 0), QStringLiteral("/tmp/lista"));
    EXPECT_EQ(PrfStd().ApplyFilterExt(QStringLiteral("lista"), filter, 3), QStringLiteral("lista"));
    // A pattern inside a description counts too.
    EXPECT_EQ(PrfStd().ApplyFilterExt(QStringLiteral("a.b"), QStringLiteral("Lista (*.vts)|*.vts"), 1),
              QStringLiteral("a.vts"));
}

TEST(BitsTest, ByteAndWordBits)
{
    std::uint8_t value = 0;
    PrfStd().SetBit(value, 3);
    EXPECT_EQ(value, 0x08);
    EXPECT_TRUE(PrfStd().IsBitSet(value, 3));
    // A byte has bits 0 to 7; asking for bit 8 answers false and does not wrap round to bit 0.
    EXPECT_FALSE(PrfStd().IsBitSet(value, 8));
    PrfStd().ClearBit(value, 3);
    EXPECT_EQ(value, 0);

    // The word is two bytes with the low one first: bit n is bit n % 8 of byte n / 8.
    std::array<std::uint8_t, 2> word{0x00, 0x02};
    EXPECT_TRUE(PrfStd().IsWordBitSet(word.data(), 9)) << "bit 9 is bit 1 of the second byte";
    EXPECT_FALSE(PrfStd().IsWordBitSet(word.data(), 1));
    PrfStd().SetWordBit(word.data(), 15);
    // Bit 15 adds 0x80 to the 0x02 already in the second byte, which gives 0x82; bit 0 lands in
    // the first byte.
    PrfStd().SetWordBit(word.data(), 0);
    EXPECT_EQ(word[0], 0x01);
    EXPECT_EQ(word[1], 0x82);
    // Taking bit 9 away removes 0x02 from 0x82 and leaves 0x80.
    PrfStd().ClearWordBit(word.data(), 9);
    PrfStd().SetWordBit(word.data(), 16);  // outside: nothing
    EXPECT_EQ(word[1], 0x80);
}

TEST(CompareBytesTest, UnsignedOrderFromTheFirstByte)
{
    // The result names the greater side: 1 for the first, 2 for the second, 0 for equal. Bytes
    // compare as unsigned, so 0x80 (128) is above 0x7f (127), though as a signed char it would be
    // -128.
    const struct {
        const char* A;
        const char* B;
        int N;
        int Expected;
    } cases[] = {
        {"AB", "AC", 2, 2}, {"AC", "AB", 2, 1}, {"AB", "AB", 2, 0},
        {"\x80", "\x7f", 1, 1}, {"\x7f", "\x80", 1, 2},
        {"ABx", "ABy", 2, 0},  // only n bytes count
        {"BA", "AB", 2, 1},    // the first difference decides
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrfStd().CompareBytes(c.A, c.B, c.N), c.Expected) << c.A << " / " << c.B;
}

// Google Test builds a new fixture for each test, so files written by one test and boxes counted
// in it do not reach the next.
class FilesTest : public ::testing::Test {
protected:
    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
};

TEST_F(FilesTest, CopyFileHonoursFailIfExists)
{
    const QString source = installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("a.txt"), "new");
    const QString target = installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("b.txt"), "old");
    EXPECT_FALSE(PrfStd().CopyFile(source, target, true));
    QFile check(target);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("old"));
    // The same QFile object is opened again below, and opening one that is still open fails.
    check.close();
    EXPECT_TRUE(PrfStd().CopyFile(source, target, false));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("new"));
    EXPECT_FALSE(PrfStd().CopyFile(installation_.CompanyDir() + QStringLiteral("missing"), target, false));
    // The folders of the target are not created on the way; the copy just reports failure.
    EXPECT_FALSE(PrfStd().CopyFile(source, installation_.RootDir() + QStringLiteral("no/such/dir/x"), false));
}

TEST_F(FilesTest, ListFilesMatchesWithoutRegardToCaseAndIncludesFolders)
{
    const QString dir = installation_.CompanyDir();
    installation_.WriteFile(dir + QStringLiteral("ARU.PAR"), "");
    installation_.WriteFile(dir + QStringLiteral("vevo.par"), "");
    installation_.WriteFile(dir + QStringLiteral(".rejtett.par"), "");
    installation_.WriteFile(dir + QStringLiteral("other.txt"), "");
    QDir().mkpath(dir + QStringLiteral("MAPPA.PAR"));
    // The old entry must vanish: the list is replaced, not added to.
    QStringList list{QStringLiteral("stale")};
    PrfStd().ListFiles(dir + QStringLiteral("*.par"), list);
    // The order of the listing is not part of the check, so it is sorted before the comparison.
    list.sort(Qt::CaseInsensitive);
    EXPECT_EQ(list, (QStringList{QStringLiteral(".rejtett.par"), QStringLiteral("ARU.PAR"),
                                 QStringLiteral("MAPPA.PAR"), QStringLiteral("vevo.par")}));
}

TEST_F(FilesTest, ReadTextLinesReadsTheLanguageVariantUpToMax)
{
    // The file is asked for below without its extension and in other letter case. Its bytes are
    // Windows-1250, where 0xF5 is "ő" and 0xE1 is "á", and its lines end both in CR LF and in a
    // bare LF.
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("SZOVEG.tst"),
                            "els\xF5\r\nm\xE1sodik\nharmadik\r\n" + QByteArray(300, 'x') + "\r\n");
    QStringList lines;
    ASSERT_TRUE(PrfStd().ReadTextLines(QStringLiteral("szoveg"), lines, 1));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("első"), QStringLiteral("második")}));
    ASSERT_TRUE(PrfStd().ReadTextLinesDyn(QStringLiteral("SZOVEG"), lines));
    ASSERT_EQ(lines.size(), 4);
    // The line of 300 characters is cut to 255, and no message appears.
    EXPECT_EQ(lines[3].size(), 255);
    EXPECT_TRUE(answerer_.Boxes().empty());
}

TEST_F(FilesTest, ReadTextLinesOfMissingFileAlertsWithBeep)
{
    QStringList lines;
    EXPECT_FALSE(PrfStd().ReadTextLines(QStringLiteral("NINCS"), lines, 10));
    ASSERT_EQ(answerer_.Boxes().size(), 1U);
    EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("Nyitás hiba (NINCS.TST)"));
    EXPECT_EQ(answerer_.LastBox().ButtonCaptions, QStringList{QStringLiteral("Rendben")});
    EXPECT_EQ(answerer_.Beeps(), 1);
}

TEST_F(FilesTest, SaveToUniqueTxtNeverOverwritesAnEarlierSaveNorWritesThroughALink)
{
    // The process number keeps the names of two test runs at the same time apart.
    const QString prefix = QStringLiteral("ugyvtest%1_").arg(QCoreApplication::applicationPid());
    // Another user's links at the names a counter would foresee.
    QTemporaryDir elsewhere;
    // The target of the links is never created here, so if it exists later, a save has written
    // through a link.
    const QString victim = elsewhere.path() + QStringLiteral("/victim");
    for (const char* counted : {"000000.txt", "000001.txt"})
        ASSERT_TRUE(QFile::link(victim, GetTempDir() + prefix + QLatin1String(counted)));
    const QString first = PrfStd().SaveToUniqueTxt(prefix, {QStringLiteral("egy"), QStringLiteral("kettő")});
    const QString second = PrfStd().SaveToUniqueTxt(prefix, {QStringLiteral("három")});
    for (const char* counted : {"000000.txt", "000001.txt"})
        QFile::remove(GetTempDir() + prefix + QLatin1String(counted));
    EXPECT_FALSE(QFile::exists(victim));
    EXPECT_NE(first, second);
    for (const QString& saved : {first, second}) {
        EXPECT_TRUE(saved.startsWith(GetTempDir() + prefix) && saved.endsWith(QStringLiteral(".txt"))) << saved.toStdString();
        EXPECT_FALSE(QFileInfo(saved).isSymLink());
        // The mask 0x0077 covers the group and other bits of Qt's permissions; none may be set, so
        // only the owner can reach the saved text.
        EXPECT_EQ(QFileInfo(saved).permissions() & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
    }
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each line ends in CR LF, the last one too, and "ő" is stored as the single byte 0xF5.
    EXPECT_EQ(file.readAll(), QByteArray("egy\r\nkett\xF5\r\n"));
    QFile::remove(first);
    QFile::remove(second);
    EXPECT_THROW(PrfStd().SaveToUniqueTxt(QStringLiteral("no/such/folder/x"), {}), EBorvikaIOException);
}

TEST(SmallFileProceduresTest, ExtensionTempFolderAndDiskFree)
{
    // The dot in the folder name must not count: without one in the file name itself the extension
    // is empty.
    EXPECT_EQ(FileExtNoDot(QStringLiteral("/a.b/LISTA.vts")), QStringLiteral("vts"));
    EXPECT_EQ(FileExtNoDot(QStringLiteral("/a.b/LISTA")), QString());
    EXPECT_TRUE(GetTempDir().endsWith(u'/'));
    EXPECT_GT(GetDiskFree(GetTempDir()), 0);
    // -1 reports that the question failed, apart from 0, which would mean a full disk.
    EXPECT_EQ(GetDiskFree(QString()), -1);
}

} // namespace
