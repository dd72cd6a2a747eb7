/*
 * Parses ini text from memory, reads and changes it through TllIni, and compares the saved bytes.
 * Lines outside any section belong to an unnamed one at index 0, [END] closes a section, and names
 * and keys match in any case. Sections in double brackets keep their lines verbatim. The last
 * tests cover files on disk and the free functions for list items and hex lines.
 */
#include "base/ll/TllIni.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The ini is filled from a buffer, so no file is needed; convertDos goes to the constructor
// because it must be set before the lines are read.
TllIni Parse(const QByteArray& bytes, bool convertDos = false)
{
    TllIni ini(QString(), convertDos);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ini.LoadFromStream(buffer);
    return ini;
}

QByteArray Saved(const TllIni& ini)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ini.SaveToStream(buffer);
    return buffer.data();
}

TEST(TllIni, SectionsKeysAndTheUnnamedSection)
{
    // After [END] the line b=2 goes back to the unnamed section. Spaces round the equals sign are
    // dropped, and the remark after the bar stays in the line but not in the value.
    const TllIni ini = Parse("a=1\r\n[S]\nk = v | note\r[END]\nb=2\n");
    QStringList lines;
    ASSERT_TRUE(ini.ReadSection(QString(), lines));
    EXPECT_EQ(lines, (QStringList{"a=1", "b=2"}));
    ASSERT_TRUE(ini.ReadSection(QStringLiteral("s"), lines));
    EXPECT_EQ(lines, QStringList{"k=v | note"});
    EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("K"), QStringLiteral("x")),
              QStringLiteral("v"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("none"), QStringLiteral("x")),
              QStringLiteral("x"));
    EXPECT_EQ(ini.ReadInteger(QString(), QStringLiteral("b"), 0), 2);
    // A section that is not found also empties the list, so lines from an earlier call cannot be
    // taken for its own.
    EXPECT_FALSE(ini.ReadSection(QStringLiteral("missing"), lines));
    EXPECT_TRUE(lines.isEmpty());
}

TEST(TllIni, HeadersWithRemarksAndLinesThatOnlyLookLikeThem)
{
    // A header followed by a remark opens S at the top, but the same form inside U is kept as an
    // ordinary line.
    const TllIni ini = Parse("[S] ; remark\nx=1\n[T\n[U]\n[S] ; inner\n");
    QStringList lines;
    ini.ReadSection(QStringLiteral("S"), lines);
    EXPECT_EQ(lines, (QStringList{"x=1", "[T"}));  // a truncated header is a line
    ini.ReadSection(QStringLiteral("U"), lines);
    EXPECT_EQ(lines, QStringList{"[S] ; inner"});
}

TEST(TllIni, VerbatimSectionsKeepTheirLinesExactly)
{
    // The leading spaces and the empty line survive both reading and saving. The section is found
    // by its bare name, without brackets.
    const TllIni ini = Parse("[[BLOCK]]\n  two\n\n[END]\n");
    QStringList lines;
    ini.ReadSection(QStringLiteral("block"), lines);
    EXPECT_EQ(lines, (QStringList{"  two", ""}));
    EXPECT_EQ(Saved(ini), QByteArray("[[BLOCK]]\r\n  two\r\n\r\n[END]\r\n"));
}

TEST(TllIni, FindKeyInAllSectionsTakesTheLast)
{
    const TllIni ini = Parse("[A]\nk=1\n[B]\nj=2\n[C]\nK=3\n");
    int line = -1;
    int section = -1;
    // The name ! searches all sections, and the last match wins. The unnamed section counts as 0,
    // so C is 3; line counts within the section.
    ASSERT_TRUE(ini.FindKey(QStringLiteral("!"), QStringLiteral("k"), line, section));
    EXPECT_EQ(section, 3);
    EXPECT_EQ(line, 0);
    // A failed search sets section to -1 instead of leaving the last result in it.
    EXPECT_FALSE(ini.FindKey(QStringLiteral("D"), QStringLiteral("k"), line, section));
    EXPECT_EQ(section, -1);
}

TEST(TllIni, FloatsReadWithEitherSeparator)
{
    const TllIni ini = Parse("a=3,5\nb=3.5\nc=1.234,5\n");
    EXPECT_EQ(ini.ReadFloat(QString(), QStringLiteral("a"), 0), 3.5);
    EXPECT_EQ(ini.ReadFloat(QString(), QStringLiteral("b"), 0), 3.5);
    // One separator may be a comma or a point, but a number with both is not read and gives the
    // default.
    EXPECT_EQ(ini.ReadFloat(QString(), QStringLiteral("c"), -1), -1);
    TllIni written;
    written.WriteFloat(QStringLiteral("S"), QStringLiteral("f"), 2.25);
    EXPECT_EQ(written.ReadFloat(QStringLiteral("S"), QStringLiteral("f"), 0), 2.25);
}

TEST(TllIni, WritingKeepsOrderCommentsAndSections)
{
    TllIni ini = Parse("; top remark\n[S]\nk=1 | why\n; inner\nm=2\n[T]\nz=9\n");
    // The whole line is replaced: the key takes the new spelling and the remark after the bar is
    // lost.
    ini.WriteInteger(QStringLiteral("s"), QStringLiteral("K"), 5);
    ini.WriteString(QStringLiteral("T"), QStringLiteral("new"), QStringLiteral(" v "));
    // A section that does not exist is added at the end with its name in capitals.
    ini.WriteString(QStringLiteral("u"), QStringLiteral("x"), QStringLiteral("1"));
    // An empty key writes the text as a verbatim section. The outer spaces are trimmed, the two
    // inside are kept.
    ini.WriteValue(QStringLiteral("Blk"), QString(), QStringLiteral(" raw  text "));
    // The unnamed lines are saved under [?]. A blank line stands between sections and none after
    // the last.
    EXPECT_EQ(Saved(ini), QByteArray("[?]\r\n; top remark\r\n[END]\r\n\r\n"
                                     "[S]\r\nK=5\r\n; inner\r\nm=2\r\n[END]\r\n\r\n"
                                     "[T]\r\nz=9\r\nnew=v\r\n[END]\r\n\r\n"
                                     "[U]\r\nx=1\r\n[END]\r\n\r\n"
                                     "[[BLK]]\r\nraw  text\r\n[END]\r\n"));
}

TEST(TllIni, AnErasedSectionKeepsItsPlaceAndTheOthersTheirLines)
{
    TllIni ini = Parse("; top\n[A]\nx=1\n[Hatar]\n; old limits\n1203;II=5\n[B]\ny=2 | kept\n");
    // The section loses its lines, remarks included, but stays in the list, so the later write
    // lands between A and B and not at the end. Erasing a missing section does nothing.
    ini.EraseSection(QStringLiteral("hatar"));
    ini.EraseSection(QStringLiteral("missing"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Hatar"), QStringLiteral("1203;II"), QStringLiteral("-")),
              QStringLiteral("-"));
    ini.WriteString(QStringLiteral("Hatar"), QStringLiteral("1993;III"), QStringLiteral("1000"));
    EXPECT_EQ(Saved(ini), QByteArray("[?]\r\n; top\r\n[END]\r\n\r\n"
                                     "[A]\r\nx=1\r\n[END]\r\n\r\n"
                                     "[HATAR]\r\n1993;III=1000\r\n[END]\r\n\r\n"
                                     "[B]\r\ny=2 | kept\r\n[END]\r\n"));
}

TEST(TllIni, ReloadedUnnamedLinesStayReachableThroughAllSections)
{
    const TllIni first = Parse("a=1\n");
    const TllIni reloaded = Parse(Saved(first));
    // The saved [?] comes back as a section of its own, so the unnamed one at index 0 is empty and
    // a is found only through the search of all sections.
    EXPECT_EQ(reloaded.IndexOfSection(QString()), 0);
    EXPECT_EQ(reloaded.ReadString(QString(), QStringLiteral("a"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_EQ(reloaded.ReadString(QStringLiteral("!"), QStringLiteral("a"), QStringLiteral("-")),
              QStringLiteral("1"));

    // An unnamed section made by writing is saved as [] instead, and that reads back as unnamed.
    TllIni built;
    built.WriteString(QString(), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(Saved(built), QByteArray("[]\r\nk=v\r\n[END]\r\n"));
    EXPECT_EQ(Parse(Saved(built)).ReadString(QString(), QStringLiteral("k"), {}),
              QStringLiteral("v"));
}

TEST(TllIni, DosConversionOfNormalLinesOnly)
{
    // The same byte 0x8F becomes Á in the normal section and is left unconverted in the verbatim
    // one.
    const TllIni ini = Parse("[S]\nn=\x8F\x90\n[[V]]\n\x8F\n", true);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("n"), {}), QStringLiteral("ÁÉ"));
    QStringList lines;
    ini.ReadSection(QStringLiteral("V"), lines);
    EXPECT_EQ(lines, QStringList{QString(QChar(0x0179))});  // the byte as read, in Windows-1250
}

TEST(TllIni, MissingAndUnreadableFilesRaiseTheirOwnError)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + QStringLiteral("/nincs.ini");
    try {
        TllIni ini(missing);
        FAIL() << "no error";
    } catch (const EllIniException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("A \"%1\" fájl nem található!").arg(missing));
    }
    const QString path = dir.path() + QStringLiteral("/van.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[S]\nk=1\n");
    // Closing writes out the buffered bytes, so the ini finds the whole file.
    file.close();
    TllIni ini(path);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 0), 1);
    // A failed Open() must leave the lines already loaded, which the next read shows.
    EXPECT_THROW(ini.Open(missing), EllIniException);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 0), 1);
    EXPECT_THROW(ini.Open(dir.path()), EllIniException);  // a folder is no file
}

TEST(TllIniFreeFunctions, ListItemsAndLineParts)
{
    // Items count from 1; an index of 0 or past the end gives an empty string. An item keeps its
    // spaces.
    EXPECT_EQ(ExtractListItem(QStringLiteral("a;b"), 3, u';'), QString());
    EXPECT_EQ(ExtractListItem(QStringLiteral("a;"), 2, u';'), QString());
    EXPECT_EQ(ExtractListItem(QStringLiteral(" a ;b"), 1, u';'), QStringLiteral(" a "));
    EXPECT_EQ(ExtractListItem(QStringLiteral("a;b"), 0, u';'), QString());
    // The equals sign stands after the bar, inside the remark, so the line has no value.
    EXPECT_EQ(TllIni::GetValuePart(QStringLiteral("k | c = v")), QString());
    EXPECT_EQ(TllIni::GetValuePart(QStringLiteral("k = v | c")), QStringLiteral("v"));
    EXPECT_EQ(TllIni::GetKeyPart(QStringLiteral("no key")), QString());
}

TEST(TllIniFreeFunctions, HexLinesRoundTrip)
{
    // A line holds 32 bytes as 64 hex digits. 31 bytes stay below that and give 62 digits with no
    // break. 33 bytes give a break, 64 digits, a break and 2 digits, 70 characters in all.
    for (int count : {31, 33}) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes.append(char(i * 7));
        QBuffer source(&bytes);
        source.open(QIODevice::ReadOnly);
        QBuffer hex;
        hex.open(QIODevice::WriteOnly);
        StreamToHexLines(source, hex);
        const QByteArray text = hex.data();
        if (count == 31) {
            EXPECT_EQ(text.size(), 62);
        } else {
            EXPECT_TRUE(text.startsWith("\r\n"));
            EXPECT_EQ(text.mid(66, 2), QByteArray("\r\n"));
            EXPECT_EQ(text.size(), 2 + 64 + 2 + 2);
        }
        // The longer text opens with a line break, which is cut off before the digits are read
        // back.
        QByteArray trimmed = text.trimmed();
        QBuffer lines(&trimmed);
        lines.open(QIODevice::ReadOnly);
        QBuffer back;
        back.open(QIODevice::WriteOnly);
        HexLinesToStream(lines, back);
        EXPECT_EQ(back.data(), bytes) << count;
    }
}

} // namespace
