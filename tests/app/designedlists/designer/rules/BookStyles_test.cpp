// The style catalogue over the test installation's data and program folders.
#include "app/designedlists/designer/rules/TBookStyles.h"
#include "base/core/Exceptions.h"
#include "base/report/SheetHelpers.h"
#include "base/sheet/TF1Book6.h"
#include "tests/kit/TestInstallation.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace designedlists;

namespace {

// Drives the style catalogue through its file, its in-memory list and a workbook. The fixture
// gives each test a new catalogue and a new installation, whose company and program folders may
// each hold a styles.dat. A style goes to bytes with ToBytes, reaches the catalogue through
// LoadFromFile, is changed by NewStyle, StoreStyle and DeleteStyle, and goes out through
// SaveToFile or onto the selected cells through ApplyStyle. The tests call LoadFromFile first,
// even with no file, because that call puts the normal style with id 0 in place.
class BookStylesTest : public ::testing::Test {
protected:
    // Starts from the normal style, so the image has every aspect switched on and differs from it
    // in id and name alone.
    QByteArray StyleBytes(int32_t id, const QString& name)
    {
        TBookStyleRec style = TBookStyleRec::Normal();
        style.Id = id;
        style.Name = name;
        return style.ToBytes();
    }
    // A file that cannot be opened gives an empty array, so a missing file compares equal to
    // QByteArray() in the saving test.
    QByteArray FileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TTestInstallation installation_;
    TBookStyles styles_;
};

TEST_F(BookStylesTest, NoFileGivesTheNormalStyleOnly)
{
    styles_.LoadFromFile();
    ASSERT_EQ(styles_.Count(), 1);
    const TBookStyleRec normal = styles_.ReadStyle(0);
    EXPECT_EQ(normal.Name, QStringLiteral("Normál"));
    // With all five switches on, applying style 0 sets every aspect of a cell; the block values
    // checked below are what new styles start from.
    EXPECT_TRUE(normal.HasFormat && normal.HasAlignment && normal.HasFont && normal.HasBorder && normal.HasPattern);
    EXPECT_EQ(normal.FormatKind, 0);
    EXPECT_EQ(normal.FormatText, QStringLiteral("General"));
    EXPECT_EQ(normal.Alignment, (TAlignBlock{1, 0, 3, 0}));
    EXPECT_EQ(normal.Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(normal.Font.Size, 10);
    EXPECT_EQ(normal.Border, TBorderBlock{});
    EXPECT_EQ(normal.Pattern, (TPatternBlock{0, 0, 12639424}));
}

TEST_F(BookStylesTest, RecordImageHoldsTheFieldsAtTheirOffsets)
{
    // Only a few fields are moved off their normal values, each to a value that can be recognised
    // at its own offset; the others show the normal values in the image.
    TBookStyleRec style = TBookStyleRec::Normal();
    style.Id = 7;
    style.Name = QStringLiteral("Fejléc");
    style.Font.Bold = -1;
    style.Border.Left = 2;
    style.Border.BottomColor = 0x0000FF;
    const QByteArray bytes = style.ToBytes();
    // The offsets below are the file format: the last field starts at 191 and takes four bytes,
    // which makes 195. Moving or widening a field makes existing files unreadable.
    ASSERT_EQ(bytes.size(), 195);
    EXPECT_EQ(GetInt32(bytes, 0), 7);
    // The name is one byte per character in Windows-1250, blank-padded to 40: six letters and 34
    // blanks. The literal is split after \xE9 because a following c is a hexadecimal digit and
    // would be read as part of the escape.
    EXPECT_EQ(bytes.mid(4, 40), QByteArray("Fejl\xE9" "c").append(QByteArray(34, ' ')));
    EXPECT_EQ(bytes.mid(49, 7), QByteArray("General"));
    EXPECT_EQ(GetInt16(bytes, 94), 3);            // vertical
    EXPECT_EQ(bytes.mid(99, 5), QByteArray("Arial"));
    EXPECT_EQ(GetInt16(bytes, 139), 10);          // size in points
    EXPECT_EQ(GetInt16(bytes, 141), -1);          // bold
    EXPECT_EQ(GetInt16(bytes, 158), 2);           // left line
    EXPECT_EQ(GetInt32(bytes, 180), 0x0000FF);    // bottom colour
    EXPECT_EQ(GetInt32(bytes, 191), 12639424);    // pattern background
    EXPECT_EQ(TBookStyleRec::FromBytes(bytes), style);
}

TEST_F(BookStylesTest, WholeRecordsLoadAndATrailingPartIsIgnored)
{
    // Two whole records and 97 bytes of a third make 487 bytes; 487 / 195 gives 2 whole records,
    // and the remaining 97 bytes must not become a style.
    const QByteArray bytes = StyleBytes(0, QStringLiteral("Normál")) + StyleBytes(3, QStringLiteral("Összeg"))
                             + StyleBytes(9, QStringLiteral("Cím")).left(97);
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("styles.dat"), bytes);
    styles_.LoadFromFile();
    EXPECT_EQ(styles_.Count(), 2);
    // The argument is the style's id, not its place in the file: the second record is found as 3.
    EXPECT_TRUE(styles_.StyleExists(3));
    EXPECT_FALSE(styles_.StyleExists(9));
    EXPECT_EQ(styles_.ReadStyle(3).Name, QStringLiteral("Összeg"));
}

TEST_F(BookStylesTest, SavingWritesWhereTheFileIs)
{
    // writesData names the folder expected to receive the save. Data wins when the file is in both
    // folders; with no file in the data folder the save goes to the program folder, even if there
    // is none there either.
    struct Case {
        const char* name;
        bool inData;
        bool inProgram;
        bool writesData;
    };
    const Case cases[] = {
        {"only in the program folder", false, true, false},
        {"in the data folder", true, true, true},
        {"nowhere", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dataFile = installation_.CompanyDir() + QStringLiteral("styles.dat");
        const QString programFile = installation_.ProgramDir() + QStringLiteral("styles.dat");
        // Both files go before each case, since the save of the case before has left one behind.
        // The catalogue itself is kept, so LoadFromFile has to replace its old contents for the
        // count to come out right.
        QFile::remove(dataFile);
        QFile::remove(programFile);
        const QByteArray old = StyleBytes(0, QStringLiteral("Normál"));
        if (c.inData)
            installation_.WriteFile(dataFile, old);
        if (c.inProgram)
            installation_.WriteFile(programFile, old);
        styles_.LoadFromFile();
        styles_.NewStyle(QStringLiteral("Új"));
        styles_.SaveToFile();
        const QByteArray written = FileBytes(c.writesData ? dataFile : programFile);
        // One style loaded, or the built-in normal one when there is no file, plus the new one:
        // two records, 390 bytes.
        EXPECT_EQ(written.size(), 2 * 195);
        // The folder not written to must be as it was: the old bytes if the case put a file there,
        // otherwise still no file.
        EXPECT_EQ(FileBytes(c.writesData ? programFile : dataFile), (c.writesData ? c.inProgram : c.inData) ? old : QByteArray());
    }
}

TEST_F(BookStylesTest, NewStyleTakesTheNextIdAndTheNormalAspects)
{
    styles_.LoadFromFile();
    // The ids leave a gap at 3 and 4, and the stored styles have their font switched off. The
    // result then shows that the new id follows the highest one, 5 + 1 = 6, and that the aspects
    // come from style 0 and not from the last style stored.
    for (int32_t id : {1, 2, 5}) {
        TBookStyleRec style = TBookStyleRec::Normal();
        style.Id = id;
        style.Name = QString::number(id);
        style.HasFont = false;
        styles_.StoreStyle(style);
    }
    const int32_t id = styles_.NewStyle(QStringLiteral("Hosszú név, amely bőven túllépi a negyven betűs mezőt"));
    EXPECT_EQ(id, 6);
    TBookStyleRec expected = TBookStyleRec::Normal();
    expected.Id = 6;
    // The name is cut to the 40 characters the record can hold, here in the middle of a word.
    expected.Name = QStringLiteral("Hosszú név, amely bőven túllépi a negyve");
    EXPECT_EQ(styles_.ReadStyle(6), expected);
}

TEST_F(BookStylesTest, MissingStylesAreRefused)
{
    styles_.LoadFromFile();
    EXPECT_THROW(styles_.ReadStyle(4), EBorvikaException);
    EXPECT_THROW(styles_.DeleteStyle(4), EBorvikaException);
    // Style 0 can be deleted like any other, but NewStyle copies its aspects from it, so without
    // it no style can be added.
    styles_.DeleteStyle(0);
    EXPECT_THROW(styles_.NewStyle(QStringLiteral("x")), EBorvikaException);
}

TEST_F(BookStylesTest, NamesSortWithoutRegardToCase)
{
    styles_.LoadFromFile();
    for (const char* name : {"beta", "Alfa", "gamma", "Delta"})
        styles_.NewStyle(QString::fromUtf8(name));
    QStringList names;
    for (const TStyleName& name : styles_.StyleNames())
        names << name.first;
    // An order by character code would put Delta and Normál before beta. The normal style is
    // listed among the others.
    EXPECT_EQ(names, (QStringList{"Alfa", "beta", "Delta", "gamma", "Normál"}));
}

TEST_F(BookStylesTest, ApplyingSetsOnlyTheSwitchedOnAspects)
{
    styles_.LoadFromFile();
    // The values chosen below all differ from those of an untouched cell; otherwise the
    // comparisons for a switched-off aspect would find them equal and fail.
    TBookStyleRec style = TBookStyleRec::Normal();
    style.Id = styles_.NewStyle(QStringLiteral("Kiemelt"));
    style.Name = QStringLiteral("Kiemelt");
    style.FormatKind = 4;
    style.Alignment = {4, -1, 1, 0};
    style.Font = {QStringLiteral("Courier"), 14, -1, 0, 0, 0, 0x0000FF, 0, 0};
    style.Border = {1, 1, 2, 2, 0, 0, 0, 0, 0xFF0000};
    style.Pattern = {1, 0x00FF00, 0xFFFFFF};

    struct Case {
        const char* name;
        bool format, alignment, font, border, pattern;
    };
    const Case cases[] = {
        {"every aspect off", false, false, false, false, false},
        {"font only", false, false, true, false, false},
        {"every aspect on", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        style.HasFormat = c.format;
        style.HasAlignment = c.alignment;
        style.HasFont = c.font;
        style.HasBorder = c.border;
        style.HasPattern = c.pattern;
        styles_.StoreStyle(style);
        TF1Book6 book;
        book.SetEntry(2, 2, QStringLiteral("0.5"));
        // The style is applied to the whole selection, and the checks then look at its far corner,
        // an empty cell, so a style set on the first cell alone would be noticed.
        book.SetSelection(2, 2, 3, 3);
        const TSheetStyle before = book.CellStyle(3, 3);
        styles_.ApplyStyle(book, style.Id);
        book.SetActiveCell(3, 3);
        // The cell may stay as it was only if all five switches are off; one switch is enough to
        // change it.
        EXPECT_EQ(book.CellStyle(3, 3) == before, !(c.format || c.alignment || c.font || c.border || c.pattern));
        EXPECT_EQ(ReadBookFont(book) == style.Font, c.font);
        // Kind 4 stands for the percent format, whatever the style's FormatText says, which is
        // still General here.
        EXPECT_EQ(book.NumberFormat() == QStringLiteral("0%"), c.format);
        EXPECT_EQ(ReadBookAlignment(book) == style.Alignment, c.alignment);
        EXPECT_EQ(ReadBookBorder(book) == style.Border, c.border);
        EXPECT_EQ(ReadBookPattern(book) == style.Pattern, c.pattern);
    }
}

TEST_F(BookStylesTest, NumberFormatKindsReadBackAsTheirKind)
{
    // Kind 1 is left out because it takes its format from the text passed with it; it is checked
    // separately below.
    for (int kind : {0, 2, 3, 4}) {
        SCOPED_TRACE(kind);
        TF1Book6 book;
        SetBookNumberFormat(book, kind);
        EXPECT_EQ(BookNumberFormatKind(book), kind);
    }
    TF1Book6 book;
    SetBookNumberFormat(book, 1, QStringLiteral("0.000"));
    EXPECT_EQ(book.NumberFormat(), QStringLiteral("0.000"));
    // A kind that is not known leaves the cell's format alone, so the 0.000 set before is still
    // there.
    SetBookNumberFormat(book, 9);
    EXPECT_EQ(book.NumberFormat(), QStringLiteral("0.000"));
}

} // namespace
