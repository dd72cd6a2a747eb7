/*
 * Checks on small workbooks that a new sheet name avoids those in use and that a cell is found in
 * any selected block.
 */
#include "base/helpers/SheetOps.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetOps, UniqueSheetNames)
{
    TF1Book6 book;
    book.SetNumSheets(3);
    book.SetSheetName(1, "Lista");
    book.SetSheetName(2, "Lista_1");
    book.SetSheetName(3, "Összesítő");
    EXPECT_EQ(UniqueSheetName(book, "Lista"), "Lista_2");
    EXPECT_EQ(UniqueSheetName(book, "Új"), "Új");
}

TEST(SheetOps, CellInSelection)
{
    TF1Book6 book;
    book.SetSelection(2, 2, 4, 3);
    // Adds a second block beside rows 2 to 4, columns 2 to 3.
    book.AddSelection(10, 1, 10, 1);
    EXPECT_TRUE(CellInSelection(book, 3, 3));
    EXPECT_TRUE(CellInSelection(book, 10, 1));
    EXPECT_FALSE(CellInSelection(book, 5, 3));
    EXPECT_FALSE(CellInSelection(book, 3, 4));
}

} // namespace
