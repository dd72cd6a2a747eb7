/*
 * Splits print lines over mask pages by arithmetic alone and orders the lines; PaginateLines sets
 * the counts that LayoutOf and LinesOf read.
 */
#include "app/print/SzamlaPages.h"

#include <algorithm>

TSzamlaPages PaginateLines(int lineCount, int finalLines, bool hasLayout1, int otherLines, bool hasLayout2)
{
    TSzamlaPages pages;
    pages.finalLines = finalLines;
    pages.hasOther = hasLayout1 && otherLines > 0;
    pages.otherLines = pages.hasOther ? otherLines : finalLines;
    pages.hasExtra = hasLayout2;
    if (pages.hasOther) {
        const int beforeFinal = std::max(lineCount - finalLines, 0);
        pages.pageCount = (beforeFinal + pages.otherLines - 1) / pages.otherLines + 1;
    } else if (finalLines > 0) {
        // At least one page, so that a document without lines still has its header and totals.
        pages.pageCount = std::max((lineCount + finalLines - 1) / finalLines, 1);
    }
    return pages;
}

int TSzamlaPages::LayoutOf(int page) const
{
    if (hasExtra && page > pageCount)
        return 2;
    if (page == pageCount)
        return 0;
    return hasOther ? 1 : 0;
}

void TSzamlaPages::LinesOf(int page, int lineCount, int& first, int& last) const
{
    if (page > pageCount) {  // the extra page
        first = 1;
        last = 0;
        return;
    }
    const int step = otherLines;
    if (pageCount == 1) {
        first = 1;
        last = finalLines;
    } else {
        first = (page - 1) * step + 1;
        // The final page can be left without lines: 11 lines with F = 10 and R = 20 make two
        // pages, all 11 on the first and none on the second (first 21, last 11).
        last = page == pageCount ? lineCount : page * step;
    }
    last = std::min(last, lineCount);
}

std::vector<int> LineOrder(const std::vector<QString>& articleCodes, bool byArticle)
{
    std::vector<int> order(articleCodes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i + 1);
    if (!byArticle)
        return order;
    const auto sortKey = [&](int line) {
        const QString& code = articleCodes[size_t(line - 1)];
        // A character above every code puts the lines without one last.
        return (code.isEmpty() ? QString(QChar(0xFFFF)) : code) + u"###"_qs + QString::number(line).rightJustified(3, u'0');
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sortKey(a) < sortKey(b); });
    return order;
}
