#include "app/print/TextGrid.h"

#include <gtest/gtest.h>

namespace {

TEST(TextGrid, RowsColumnsAndAlignment)
{
    TTextGrid grid;
    grid.AddCell(0, 0, 10, 0, u"Első"_qs);
    grid.AddCell(0, 40, 12, 1, u"1 270 Ft"_qs);  // right-aligned in a width of 12
    grid.AddCell(0, 0, 10, 0, u"Második"_qs);     // the cell keeps its first text
    grid.AddCell(3, 0, 10, 0, u"Sor 3"_qs);
    grid.AddCell(9, 0, 10, 2, u"közép"_qs);
    grid.AddCell(9, 140, 10, 0, u"túl"_qs);      // beyond column 132
    const QStringList lines = grid.Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"Első"_qs + QString(36, u' ') + u"    1 270 Ft"_qs);
    EXPECT_EQ(lines[0].size(), 52);  // the amount ends at the twelfth column of its field
    EXPECT_EQ(lines[1], u"Sor 3"_qs);
    EXPECT_EQ(lines[2], QString());  // rows 3 and 9: one empty line between
    EXPECT_EQ(lines[3], u"  közép"_qs);
    EXPECT_FALSE(lines.join(u'\n').contains(u"túl"_qs));
}

// Boxes snapped to the grid may reach into the next column of their row:
// each text keeps to the room before it, so the columns stay apart.
TEST(TextGrid, ColumnsEndABlankBeforeTheNextColumn)
{
    TTextGrid grid;
    grid.AddCell(0, 7, 5, 0, u"Sor"_qs);
    grid.AddCell(0, 10, 45, 0, u"Megnevezés"_qs);
    grid.AddCell(0, 59, 14, 1, u"2.00"_qs);
    grid.AddCell(0, 72, 5, 0, u"db"_qs);
    grid.AddCell(0, 79, 16, 1, u"500.00"_qs);
    grid.AddCell(0, 93, 12, 0, u"ÁFA 27%"_qs);
    grid.AddCell(1, 0, 4, 0, u"Hosszú szöveg"_qs);  // cut to its width
    grid.AddCell(1, 6, 4, 2, u"ab"_qs);  // centred
    const QStringList lines = grid.Lines();
    ASSERT_EQ(lines.size(), 2);
    const auto blanks = [](int count) { return QString(count, u' '); };
    EXPECT_EQ(lines[0], blanks(7) + u"So Megnevezés"_qs + blanks(39) + blanks(8) + u"2.00 db"_qs + blanks(5) + blanks(7)
                            + u"500.00 ÁFA 27%"_qs);
    EXPECT_EQ(lines[1], u"Hoss   ab"_qs);
}

// A field box becomes a cell by its position on the page: tops and lefts
// snap to 20 units, a column or a third of a line is 5.8 units.
TEST(TextGrid, FieldBoxesSnapToTheGrid)
{
    TTextGrid grid;
    grid.Add(QRect(0, 0, 58, 10), 0, u"a"_qs);
    grid.Add(QRect(20, 39, 58, 10), 0, u"b"_qs);  // row and column 3, width 10
    EXPECT_EQ(grid.Lines(), (QStringList{u"a"_qs, u"   b"_qs}));
}

} // namespace
