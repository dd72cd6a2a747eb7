#include "base/sheetview/TSheetFormatDialog.h"

#include "base/sheet/TF1Book6.h"
#include "tests/base/sheetview/QtApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class SheetFormatDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }
    TF1Book6 book_;
};

TEST_F(SheetFormatDialogTest, AppliesChangedPagesToTheSelection)
{
    book_.SetDefaultFont(QStringLiteral("Nincs Ilyen Betű"), 9);
    book_.SetActiveCell(2, 2);
    book_.SetPattern(F1PatternSolid, 0x00FF00, F1ColorWhite); // only the active cell is green
    book_.SetSelection(1, 1, 2, 2);
    TSheetFormatDialog dialog(book_, TSheetFormatDialog::BorderPage);
    dialog.Bold->setChecked(true);
    dialog.Top->setCurrentIndex(1 + F1BorderThick);
    dialog.NumberFormat->setText(QStringLiteral("0,00"));
    dialog.Apply();
    EXPECT_TRUE(book_.CellStyle(1, 1).Bold);
    EXPECT_EQ(book_.CellStyle(1, 2).TopStyle, F1BorderThick);
    EXPECT_EQ(book_.CellStyle(2, 2).LeftStyle, F1BorderNone); // "unchanged"
    // Pages left alone do not copy the active cell's format to the others.
    EXPECT_EQ(book_.CellStyle(1, 1).Pattern, F1PatternNone);
    EXPECT_EQ(book_.CellStyle(2, 2).Pattern, F1PatternSolid);
    EXPECT_EQ(book_.CellStyle(1, 1).FontName, QStringLiteral("Nincs Ilyen Betű"));
}

TEST_F(SheetFormatDialogTest, OpensWithTheActiveCellsFormat)
{
    book_.SetFont(QStringLiteral("Arial"), 14, 0, 1, -1, -1, -1);
    book_.SetAlignment(F1HAlignRight, 1, F1VAlignTop, F1OrientationClockwise);
    TSheetFormatDialog dialog(book_, TSheetFormatDialog::FontPage);
    EXPECT_TRUE(dialog.Italic->isChecked());
    EXPECT_FALSE(dialog.Bold->isChecked());
    EXPECT_EQ(dialog.HAlign->currentIndex() + F1HAlignGeneral, F1HAlignRight);
    EXPECT_EQ(dialog.VAlign->currentIndex() + F1VAlignTop, F1VAlignTop);
    EXPECT_TRUE(dialog.WordWrap->isChecked());
    EXPECT_EQ(dialog.Orientation->currentIndex(), F1OrientationClockwise);
}

} // namespace
