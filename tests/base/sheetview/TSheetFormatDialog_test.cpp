/*
 * Works the format dialog through its controls without showing it. The constructor fills the
 * controls from the book's active cell, and Apply writes to the whole selection, leaving alone the
 * pages whose controls did not change. Active cell and selection must therefore be set before the
 * dialog is built.
 */
#include "base/sheetview/TSheetFormatDialog.h"

#include "base/sheet/TF1Book6.h"
#include "tests/kit/TestApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class SheetFormatDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    TF1Book6 book_;
};

TEST_F(SheetFormatDialogTest, AppliesChangedPagesToTheSelection)
{
    // A font that is not installed: setting Bold applies the font page, and the name must come
    // through that unchanged.
    book_.SetDefaultFont(QStringLiteral("Nincs Ilyen Betű"), 9);
    book_.SetActiveCell(2, 2);
    book_.SetPattern(SheetPatternSolid, 0x00FF00, SheetColorWhite); // only the active cell is green
    book_.SetSelection(1, 1, 2, 2);
    TSheetFormatDialog dialog(book_, TSheetFormatDialog::BorderPage);
    dialog.Bold->setChecked(true);
    // Entry 0 of a border box means "unchanged", so each style sits one place further down. Left
    // stays at 0 and its border is not written.
    dialog.Top->setCurrentIndex(1 + SheetBorderThick);
    dialog.NumberFormat->setText(QStringLiteral("0,00"));
    dialog.Apply();
    EXPECT_TRUE(book_.CellStyle(1, 1).Bold);
    EXPECT_EQ(book_.CellStyle(1, 2).TopStyle, SheetBorderThick);
    EXPECT_EQ(book_.CellStyle(2, 2).LeftStyle, SheetBorderNone); // "unchanged"
    // Pages left alone do not copy the active cell's format to the others.
    EXPECT_EQ(book_.CellStyle(1, 1).Pattern, SheetPatternNone);
    EXPECT_EQ(book_.CellStyle(2, 2).Pattern, SheetPatternSolid);
    EXPECT_EQ(book_.CellStyle(1, 1).FontName, QStringLiteral("Nincs Ilyen Betű"));
}

TEST_F(SheetFormatDialogTest, OpensWithTheActiveCellsFormat)
{
    book_.SetFont(QStringLiteral("Arial"), 14, 0, 1, -1, -1, -1);
    book_.SetAlignment(SheetHAlignRight, 1, SheetVAlignTop, SheetOrientationClockwise);
    TSheetFormatDialog dialog(book_, TSheetFormatDialog::FontPage);
    EXPECT_TRUE(dialog.Italic->isChecked());
    EXPECT_FALSE(dialog.Bold->isChecked());
    // List entries count from 0, so the first alignment constant is added back to turn the index
    // into a stored value.
    EXPECT_EQ(dialog.HAlign->currentIndex() + SheetHAlignGeneral, SheetHAlignRight);
    EXPECT_EQ(dialog.VAlign->currentIndex() + SheetVAlignTop, SheetVAlignTop);
    EXPECT_TRUE(dialog.WordWrap->isChecked());
    EXPECT_EQ(dialog.Orientation->currentIndex(), SheetOrientationClockwise);
}

} // namespace
