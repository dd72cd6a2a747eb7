// How the print lines of a document fall on the pages of a print mask:
// the final (or only) page is laid out with layout 0 and holds F lines, the
// pages before it with layout 1 and R lines each, and a mask with a layout
// 2 prints one extra page after the final one.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

struct TSzamlaPages {
    int finalLines = 0;   // F: item count of layout 0
    int otherLines = 0;   // R: item count of layout 1 (F when there is none)
    bool hasOther = false;  // layout 1 exists and holds lines
    bool hasExtra = false;  // layout 2 exists
    int pageCount = 1;      // pages of the document, the extra page not counted

    // Pages the selector offers: the document's and the extra one.
    int SelectablePages() const { return pageCount + (hasExtra ? 1 : 0); }
    // The layout (0, 1 or 2) of page (1-based).
    int LayoutOf(int page) const;
    // The first and last print line of page (1-based, inclusive; first >
    // last when the page shows none), capped at the document's lines.
    void LinesOf(int page, int lineCount, int& first, int& last) const;
};

// The pagination of lineCount print lines. A layout 1 whose item count is
// 0 counts as none, so the page count never divides by zero.
TSzamlaPages PaginateLines(int lineCount, int finalLines, bool hasLayout1, int otherLines, bool hasLayout2);

// The print order of the lines 1..count: as entered, or by the article code
// with the line number after it (lines without a code last); the line
// number is padded so that line 10 follows line 2.
std::vector<int> LineOrder(const std::vector<QString>& articleCodes, bool byArticle);
