// The eight file filters of the sheet save dialogs.
#include "base/sheetform/SheetFileFilters.h"
#include "base/sheet/TF1Book6.h"

#include <gtest/gtest.h>

namespace {

// The stored code can't be worked out from the sheet type, so the table pins both. Indexes 1 and 7
// share SheetFileNative yet store 12 and 5.
TEST(SheetFileFilters, EachIndexHasItsStoredCodeAndTheSheetTypeThatWritesIt)
{
    // Indexes 0 and 9 lie just outside the valid 1 to 8 and must give 0 for both code and type.
    // Their null file skips the name check.
    const struct {
        int index;
        int code;
        int type;
        const char* file;
    } cases[] = {
        {1, 12, SheetFileNative, "plan.vts"},    {2, 11, SheetFileXlsx, "plan.xls"},
        {3, 3, SheetFileTabbedText, "plan.txt"}, {4, 6, SheetFileTabbedValues, "plan.xls"},
        {5, 9, SheetFileHtml, "plan.htm"},      {6, 10, SheetFileHtml, "plan.htm"},
        {7, 5, SheetFileNative, "plan.vts"},     {8, 4, SheetFileXlsx, "plan.xls"},
        {0, 0, 0, nullptr},                       {9, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(sheetfilters::StoredCode(c.index), c.code);
        EXPECT_EQ(sheetfilters::SheetFileType(c.index), c.type);
        if (c.file) {
            EXPECT_EQ(sheetfilters::FileNameFor(QStringLiteral("plan"), c.index), QString::fromLatin1(c.file));
        }
    }
    const QStringList dialog = sheetfilters::DialogFilters();
    ASSERT_EQ(dialog.size(), sheetfilters::kFilterCount);
    // The dialog list counts from 0 while the filter index counts from 1, so first() belongs to
    // index 1 and last() to index 8.
    EXPECT_EQ(dialog.first(), QStringLiteral("FileWorkbook 6 (*.vts)"));
    EXPECT_EQ(dialog.last(), QStringLiteral("FileExcel 5/95 (*.xls)"));
}

} // namespace
