#include "base/lists/RecLeir.h"

#include "base/core/NumberText.h"
#include "base/core/TPrgIni.h"
#include "tests/base/lists/kit/ListFixture.h"

#include <cstring>

namespace {

class RecLeirTest : public ListTest {};

TEST_F(RecLeirTest, ColumnsAreReadUpToTheFirstGap)
{
    WriteRecLeir(Installation(), QStringLiteral("Lyukas"),
                 {{1, QStringLiteral("Egy"), 1, 6, 'c'},
                  {2, QStringLiteral("Kettő"), 7, 4, 'c', 0, false, 6, 55},
                  {4, QStringLiteral("Négy"), 11, 2, 'c'}});
    for (const QString& name : {QStringLiteral("Lyukas"), QStringLiteral("Lyukas              ")}) {
        TRecLeirObj description;
        description.Name = name;
        description.Folder = PrgIni().ProgramDir;
        LoadRecLeir(description);
        EXPECT_EQ(description.FileName, QStringLiteral("RECLEIRO.DAT"));
        ASSERT_EQ(description.ColumnCount, 2);
        EXPECT_EQ(description.Columns[1].Caption, QStringLiteral("Kettő"));
        EXPECT_EQ(description.Columns[1].Position, 7);
        EXPECT_EQ(description.Columns[1].Alignment, 6);
        EXPECT_EQ(description.Columns[1].Width, 55);
        EXPECT_EQ(description.DescribedLength, 10);
    }
}

TEST_F(RecLeirTest, AMissingFileOrListGivesNoColumns)
{
    for (const QString& file : {QStringLiteral("NINCS.DAT"), QStringLiteral("RECLEIRO.DAT")}) {
        TRecLeirObj description;
        description.Name = QStringLiteral("Nincs ilyen");
        description.FileName = file;
        description.Folder = PrgIni().ProgramDir;
        LoadRecLeir(description);
        EXPECT_EQ(description.ColumnCount, 0);
    }
    EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST(FormatColumnTest, FieldsAreShownFromTheirStoredType)
{
    uint8_t record[40] = {};
    const int32_t amount = 123456789;  // no 4-byte float holds it
    std::memcpy(record, &amount, 4);
    const double balance = 98765432.25;
    std::memcpy(record + 4, &balance, 8);
    std::memcpy(record + 12, "ABC   ", 6);
    const int16_t small = -42;
    std::memcpy(record + 18, &small, 2);
    const int16_t last = 7;  // the record's last two bytes
    std::memcpy(record + 38, &last, 2);

    struct Case {
        TRecLeirColumn column;
        QString expected;
    };
    auto column = [](uint16_t position, uint8_t length, char type, uint8_t decimals, bool thousands) {
        TRecLeirColumn c;
        c.Position = position;
        c.Length = length;
        c.Type = type;
        c.Decimals = decimals;
        c.Thousands = thousands;
        return c;
    };
    const std::vector<Case> cases = {
        {column(1, 1, 'l', 0, true), FormatThousands(0, 123456789.0)},
        {column(1, 1, 'l', 0, false), QStringLiteral("123456789")},
        {column(5, 1, 'd', 2, true), FormatThousands(2, 98765432.25)},
        {column(13, 6, 'c', 0, false), QStringLiteral("ABC")},
        // An 'i' field is a 16-bit integer: only its own two bytes count.
        {column(19, 1, 'i', 0, false), QStringLiteral("-42")},
        {column(19, 1, 'i', 0, true), FormatThousands(0, -42.0)},
        {column(39, 1, 'i', 0, false), QStringLiteral("7")},
        {column(39, 1, 'w', 0, false), QStringLiteral("7")},
        {column(0, 6, 'c', 0, false), QString()},         // no field
        {column(39, 4, 'c', 0, false), QString()},        // past the record's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column.Type << " at " << c.column.Position);
        // A number is shown without the blanks of its conversion: the column
        // aligns it, and a narrow column would elide a padded text.
        const QString shown = FormatColumn(c.column, record, sizeof record);
        EXPECT_EQ(c.column.Type == 'c' ? shown.trimmed() : shown, c.expected);
        // A list formats with the notation it took when it was made.
        EXPECT_EQ(FormatColumn(c.column, record, sizeof record, TListNumberFormat(QLocale())), shown);
    }
    EXPECT_TRUE(FormatThousands(0, 123456789.0).endsWith(QStringLiteral("789")));
}

// The list's own notation of numbers writes what the locale does, for
// numbers beyond the probes it was checked with: halves and near halves,
// zeros of either sign, and amounts too large for its digits; a locale whose
// digits or groups it cannot write (Arabic digits, Indian groups) is left to
// write every number itself.
TEST(FormatColumnTest, TheListsNumberNotationIsTheLocales)
{
    std::vector<double> values = {1.0, -1.0, 0.5, 2.5, -2.5, 0.125, -0.375, 999.995, 1000.0, -1000000.5,
                                  31415926.535, 0.001, -0.004, -0.0, 0.0, 1e17, -4503599627370495.5,
                                  4294967296.0, 123456.785, 1e-9};
    for (int i = -3000; i <= 3000; ++i)
        values.push_back(i * 0.005 + i * 1000.0);
    for (const QLocale& locale : {QLocale::system(), QLocale(QLocale::C), QLocale(QStringLiteral("hu_HU")),
                                  QLocale(QStringLiteral("de_CH")), QLocale(QStringLiteral("en_US")),
                                  QLocale(QStringLiteral("ar_EG")), QLocale(QStringLiteral("en_IN"))}) {
        const TListNumberFormat list(locale);
        for (const double value : values)
            for (int decimals = 0; decimals <= 6; ++decimals)
                ASSERT_EQ(list.Fixed(value, decimals), locale.toString(value, 'f', decimals))
                    << value << " with " << decimals << " decimals in " << locale.name().toStdString();
    }
}

} // namespace
