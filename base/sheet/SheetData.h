// The stored state of one sheet of a workbook: its cells kept sparsely by row,
// column widths and row heights in twips, page breaks, selection, page setup
// and the per-sheet view settings. The workbook TF1Book6 owns these; the file
// formats and the view read them directly.
#pragma once

#include "base/sheet/SheetMemory.h"
#include "base/sheet/SheetPicture.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <set>
#include <vector>

enum class TSheetCellKind : uint8_t { Empty, Number, Text, Formula };

struct TSheetCell {
    uint16_t Col = 0;
    TSheetCellKind Kind = TSheetCellKind::Empty;
    uint8_t ShortLength = 0; // the characters kept in Short; 0 when the text is Long
    uint32_t Style = 0;
    double Number = 0;
    // The text of a text constant, or the formula without its leading "=":
    // a short Latin-1 text (a listing's codes, numbers and dates mostly are)
    // is kept in the cell itself, a longer one in Long. A text in the cell
    // costs its row no allocation, nor the thread that frees the sheet a free.
    char Short[8] = {};
    QString Long;

    QString Text() const { return ShortLength ? QString::fromLatin1(Short, ShortLength) : Long; }
    // Whether the cell holds a text, also an empty one (a null text is none).
    bool HasText() const { return ShortLength > 0 || !Long.isNull(); }
    // Whether the cell keeps the text itself: a writer gains nothing by
    // sharing such a text among cells.
    static bool FitsInCell(QStringView text)
    {
        const qsizetype size = text.size();
        if (size == 0 || size > qsizetype(sizeof Short))
            return false;
        // Character by character: the text was mostly just written so, and
        // a wider read of it would wait for those writes.
        char16_t all = 0;
        for (qsizetype i = 0; i < size; ++i)
            all |= text[i].unicode();
        return all < 0x100;
    }
    void SetText(const QString& text)
    {
        if (!FitsInCell(text)) {
            ShortLength = 0;
            Long = text;
            return;
        }
        for (qsizetype i = 0; i < text.size(); ++i)
            Short[i] = char(text[i].unicode());
        ShortLength = uint8_t(text.size());
        if (!Long.isNull())
            Long = QString();
    }
};

// A row's cells, in the memory of the sheet that holds the row.
using TSheetCells = std::pmr::vector<TSheetCell>;

struct TSheetRow {
    // A row made or moved into a sheet's row list takes the sheet's memory.
    using allocator_type = std::pmr::polymorphic_allocator<>;

    TSheetCells Cells; // ordered by column
    int Height = -1;   // twips; -1 the default height

    TSheetRow() = default;
    explicit TSheetRow(const allocator_type& memory) : Cells(memory) {}
    TSheetRow(const TSheetRow& other, const allocator_type& memory) : Cells(other.Cells, memory), Height(other.Height) {}
    TSheetRow(TSheetRow&& other, const allocator_type& memory)
        : Cells(std::move(other.Cells), memory), Height(other.Height)
    {
    }
    TSheetRow(const TSheetRow&) = default;
    TSheetRow(TSheetRow&&) noexcept = default;
    TSheetRow& operator=(const TSheetRow&) = default;
    TSheetRow& operator=(TSheetRow&&) = default;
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
    TSheetMemory Memory; // before the rows, which live in it
    // Rows[r - 1]; only as long as the last row touched.
    std::pmr::vector<TSheetRow> Rows{Memory.Resource()};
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
    static TSheetCell* FindBefore(TSheetCells& cells, int col);
    TSheetCell& ObtainElsewhere(int row, int col);
};
