/*
 * Copies the look of a sample table onto a selection in small steps, each reading one sample cell
 * and painting one stretch of one target row. ApplyAutoFormat lays out the steps,
 * AutoFormatBodyRow picks the sample row for each body row, and CopyStep carries over the chosen
 * aspects. The steps move the selection of both workbooks, so the target range is read before the
 * first step and selected again after the last.
 */
#include "app/designedlists/designer/rules/AutoFormat.h"

#include "app/designedlists/designer/rules/BookFormat.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

namespace designedlists {

namespace {

constexpr int kSampleRows = 7;
constexpr int kMaxRangeSpan = 1000;

// One copy step: the aspects of the sample range's first cell set on the
// target range (a target that ends before it starts is one line).
void CopyStep(TF1Book6& samples, int sRow, int sCol1, int sCol2, TF1Book6& book, int row, int col1, int col2,
              int firstCol, int lastCol, const TAutoFormatAspects& aspects)
{
    // An inverted range becomes one column before clipping: with columns 3 to 4 selected, the
    // middle of an edge row is 4 to 3 and turns into 4 to 4. With a single column selected it
    // falls outside the range, and the step is dropped below.
    if (col2 < col1)
        col2 = col1;
    col1 = std::max(col1, firstCol);
    col2 = std::min(col2, lastCol);
    if (col2 < col1)
        return;
    // The aspects are read from the source's first cell.
    samples.SetActiveCell(sRow, sCol1);
    samples.SetSelection(sRow, sCol1, sRow, sCol2);
    book.SetSelection(row, col1, row, col2);
    if (aspects.Border)
        SetBookBorder(book, ReadBookBorder(samples));
    if (aspects.Pattern)
        SetBookPattern(book, ReadBookPattern(samples));
    if (aspects.Font)
        SetBookFont(book, ReadBookFont(samples));
    if (aspects.Alignment)
        SetBookAlignment(book, ReadBookAlignment(samples));
    if (aspects.Number)
        book.SetNumberFormat(samples.NumberFormat());
}

} // namespace

bool AutoFormatAvailable(const TF1Book6& book)
{
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    if (!book.GetSelection(0, row1, col1, row2, col2))
        return false;
    return row2 - row1 >= 1 && col2 - col1 >= 1;
}

void CheckAutoFormatRange(const TF1Book6& book)
{
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    book.GetSelection(0, row1, col1, row2, col2);
    // The difference is compared, not the count: rows 1 to 1001 pass, rows 1 to 1002 throw.
    if (row2 - row1 > kMaxRangeSpan || col2 - col1 > kMaxRangeSpan)
        throw EBorvikaException(
            Tr(QStringLiteral("rsTooBigSelection=Túl nagy a kiválasztott tartomány a művelet elvégzéséhez")));
}

QStringList AutoFormatSamples(const TF1Book6& samples)
{
    QStringList names;
    // A name's position in the list is the sample number ApplyAutoFormat takes; the names stand in
    // rows 1, 8, 15 and so on.
    for (int k = 0;; ++k) {
        const int row = kSampleRows * k + 1;
        if (row > TF1Book6::kMaxRow)
            break;
        const QString name = samples.Text(row, 1);
        if (name.isEmpty())
            break;
        names << name;
    }
    return names;
}

int AutoFormatBodyRow(int sample, int t, int n)
{
    switch (sample) {
    // Rows alternate in pairs: t = 0, 1 take body row 0, t = 2, 3 take 2, t = 4, 5 take 0 again.
    case 12: return (t / 2) % 2 == 0 ? 0 : 2;
    // The last row is tested first, so a single body row takes 2, not 0.
    case 14: return t == n - 1 ? 2 : (t == 0 ? 0 : 1);
    default: return t % 2;
    }
}

void ApplyAutoFormat(TF1Book6& samples, int sample, TF1Book6& book, const TAutoFormatAspects& aspects)
{
    // Throws before any cell has been changed.
    CheckAutoFormatRange(book);
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    book.GetSelection(0, r1, c1, r2, c2);
    const int header = kSampleRows * sample + 2;
    const int total = kSampleRows * sample + 6;
    auto edgeRow = [&](int sampleRow, int row) {
        CopyStep(samples, sampleRow, 1, 1, book, row, c1, c1, c1, c2, aspects);
        CopyStep(samples, sampleRow, 2, 4, book, row, c1 + 1, c2 - 1, c1, c2, aspects);
        CopyStep(samples, sampleRow, 5, 5, book, row, c2, c2, c1, c2, aspects);
    };
    edgeRow(header, r1);
    const int bodyRows = r2 - r1 - 1;
    for (int t = 0; t < bodyRows; ++t) {
        // Sample 1 has its body in rows 10 to 12; three body rows take 10, 11, 10.
        const int b = kSampleRows * sample + 3 + AutoFormatBodyRow(sample, t, bodyRows);
        const int row = r1 + 1 + t;
        CopyStep(samples, b, 1, 1, book, row, c1, c1, c1, c2, aspects);
        CopyStep(samples, b, 2, 2, book, row, c1 + 1, c1 + 1, c1, c2, aspects);
        // Needs five columns; otherwise CopyStep would turn the inverted range into one column.
        if (c2 - 2 >= c1 + 2)
            CopyStep(samples, b, 3, 3, book, row, c1 + 2, c2 - 2, c1, c2, aspects);
        CopyStep(samples, b, 4, 4, book, row, c2 - 1, c2 - 1, c1, c2, aspects);
        CopyStep(samples, b, 5, 5, book, row, c2, c2, c1, c2, aspects);
    }
    edgeRow(total, r2);
    book.SetSelection(r1, c1, r2, c2);
}

} // namespace designedlists
