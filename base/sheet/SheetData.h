// The stored state of one sheet of a workbook: its cells kept sparsely by row,
// column widths and row heights in twips, page breaks, selection, page setup
// and the per-sheet view settings. The workbook TF1Book6 owns these; the file
// formats and the view read them directly.
#pragma once

#include "base/sheet/SheetPicture.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

enum class TSheetCellKind : uint8_t { Empty, Number, Text, Formula };

struct TSheetCell {
    uint16_t Col = 0;
    TSheetCellKind Kind = TSheetCellKind::Empty;
    uint32_t Style = 0;
    double Number = 0;
    // The text of a text constant, or the formula without its leading "=".
    QString Text;
};

struct TSheetRow {
    std::vector<TSheetCell> Cells; // ordered by column
    int Height = -1;               // twips; -1 the default height
};

// A rectangle of cells, 1-based and inclusive.
struct TSheetRange {
    int Row1 = 1;
    int Col1 = 1;
    int Row2 = 1;
    int Col2 = 1;
    bool Contains(int row, int col) const
    {
        return row >= Row1 && row <= Row2 && col >= Col1 && col <= Col2;
    }
    bool operator==(const TSheetRange&) const = default;
};

// The page setup of a sheet; margins are in inches.
struct TSheetPageSetup {
    double PrintLeftMargin = 0.75;
    double PrintRightMargin = 0.75;
    double PrintTopMargin = 1.0;
    double PrintBottomMargin = 1.0;
    double PrintHeaderMargin = 0.5;
    double PrintFooterMargin = 0.5;
    // Header and footer: "&L", "&C", "&R" start the left, centre and right part;
    // "&P" is the page number, "&N" the page count, "&D" the date, "&T" the time,
    // "&A" the sheet name, "&F" the file name, "&&" an ampersand.
    QString PrintHeader;
    QString PrintFooter = QStringLiteral("&CLap &P");
    bool PrintGridLines = false;
    bool PrintHCenter = false;
    bool PrintVCenter = false;
    bool PrintLandscape = false;
    // A range such as "A1:F40" (or "$A$1:$F$40"); empty prints the used area.
    QString PrintArea;

    bool operator==(const TSheetPageSetup&) const = default;
};

struct TSheetData {
    QString Name;
    std::vector<TSheetRow> Rows; // Rows[r - 1]; only as long as the last row touched
    std::vector<int> ColWidths;  // twips per column, ColWidths[c - 1]; -1 the default
    int DefaultColWidth = 1280;  // twips
    std::set<int> RowPageBreaks; // a break above each of these rows
    std::vector<TSheetPicture> Pictures;

    int ActiveRow = 1;
    int ActiveCol = 1;
    std::vector<TSheetRange> Selection{TSheetRange{}};
    int TopRow = 1;
    int LeftCol = 1;
    int FixedRows = 0;
    int FixedCols = 0;

    TSheetPageSetup PageSetup;
    bool ShowGridLines = true;
    bool ShowColHeading = true;
    bool ShowRowHeading = true;
    int BackColor = 0xFFFFFF;
    int HdrWidth = -1; // twips of the row heading; -1 fits the numbers

    // Bounds of the cells that hold data or a format; kept up to date on
    // writes, recounted after clears.
    int LastRow = 0;
    int LastCol = 0;
    bool BoundsStale = false;

    // Inline: rows are mostly written left to right, so the last cell is
    // looked at first and a column past it holds nothing yet.
    const TSheetCell* Find(int row, int col) const { return const_cast<TSheetData*>(this)->Find(row, col); }
    TSheetCell* Find(int row, int col)
    {
        if (row < 1 || row > int(Rows.size()))
            return nullptr;
        auto& cells = Rows[size_t(row) - 1].Cells;
        if (cells.empty() || cells.back().Col < col)
            return nullptr;
        return cells.back().Col == col ? &cells.back() : FindBefore(cells, col);
    }
    // Inline for the cell written after the last one of a row with room for it.
    TSheetCell& Obtain(int row, int col)
    {
        if (row >= 1 && row <= int(Rows.size())) {
            auto& cells = Rows[size_t(row) - 1].Cells;
            if (!cells.empty() && cells.back().Col < col && cells.size() < cells.capacity()) {
                LastRow = std::max(LastRow, row);
                LastCol = std::max(LastCol, col);
                TSheetCell& cell = cells.emplace_back();
                cell.Col = uint16_t(col);
                return cell;
            }
        }
        return ObtainElsewhere(row, col);
    }
    void Erase(int row, int col);
    void RecountBounds();

private:
    static TSheetCell* FindBefore(std::vector<TSheetCell>& cells, int col);
    TSheetCell& ObtainElsewhere(int row, int col);
};
