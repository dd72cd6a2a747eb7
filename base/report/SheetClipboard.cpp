/*
 * Moves cell entries between a workbook and the clipboard as text, and holds workbook routines
 * that several callers share. A copy records the selection's first row and column in two shared
 * atomics; a later paste measures the distance from there and rewrites the relative references of
 * entries that start with "=". A text set on the clipboard by other means leaves the recorded
 * source as it was.
 */
#include "base/report/SheetClipboard.h"

#include "base/report/SheetHelpers.h"
#include "base/report/TF1Pri.h"

#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> copySourceRow{0};
std::atomic<int> copySourceCol{0};

bool IsRefLetter(QChar c)
{
    // "$" counts as a letter, so "$A$1" and "A$1" are each gathered as one reference and
    // RewriteReference can see that they are fixed.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'$';
}

QString RewriteReference(const QString& letters, const QString& digits, int baseRow, int baseCol)
{
    const QString reference = letters + digits;
    // More than two letters cannot be a column name here, so a function such as LOG10 passes
    // unchanged.
    if (reference.contains(u'$') || letters.size() > 2)
        return reference;
    int row = 0;
    int col = 0;
    ParseCellName(reference, row, col);
    // With the copy source at row 2, column 1 and the base at row 5, column 3, "B2" becomes row 5
    // + 2 - 2 = 5 and column 3 + 2 - 1 = 4, which is "D5". Column 702 is "ZZ", the last name of
    // two letters.
    const int newRow = std::max(1, baseRow + row - CopySourceRow());
    const int newCol = std::clamp(baseCol + col - CopySourceCol(), 1, 702);
    return CellName(newRow, newCol);
}

} // namespace

int CopySourceRow() { return copySourceRow; }
int CopySourceCol() { return copySourceCol; }

void SetCopySource(int row, int col)
{
    copySourceRow = row;
    copySourceCol = col;
}

QString ShiftFormulaReferences(const QString& text, int baseRow, int baseCol)
{
    // Letters and digits are held back until the next character shows whether they form a
    // reference; all other characters go straight to the output.
    enum { Outside, Letters, Digits } state = Outside;
    QString out;
    QString letters;
    QString digits;
    for (const QChar c : text) {
        switch (state) {
        case Outside:
            if (IsRefLetter(c)) {
                letters = c;
                state = Letters;
            } else {
                out += c;
            }
            break;
        case Letters:
            if (IsRefLetter(c)) {
                letters += c;
            } else if (c.isDigit()) {
                digits = c;
                state = Digits;
            } else {
                out += letters + c;
                state = Outside;
            }
            break;
        case Digits:
            if (c.isDigit()) {
                digits += c;
            } else if (IsRefLetter(c)) {
                // A letter right after the digits means this was no cell name: "A1B2" is copied
                // through unchanged.
                out += letters + digits + c;
                state = Outside;
            } else {
                out += RewriteReference(letters, digits, baseRow, baseCol) + c;
                state = Outside;
            }
            break;
        }
    }
    // The end of the text also closes an open token; without this the last reference of "=A1+B1"
    // would be lost.
    if (state == Letters)
        out += letters;
    else if (state == Digits)
        out += RewriteReference(letters, digits, baseRow, baseCol);
    return out;
}

QString BookSelectionText(const TF1Book6& book)
{
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
    book.GetSelection(0, r1, c1, r2, c2);
    QString text;
    for (int r = r1; r <= r2; ++r) {
        QStringList values;
        for (int c = c1; c <= c2; ++c)
            values << book.Entry(r, c);
        text += values.join(u'\t') + QStringLiteral("\r\n");
    }
    return text;
}

void CopyBookSelection(const TF1Book6& book)
{
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
    book.GetSelection(0, r1, c1, r2, c2);
    SetCopySource(r1, c1);
    QGuiApplication::clipboard()->setText(BookSelectionText(book));
}

void CutBookSelection(TF1Book6& book)
{
    // The copy must come first, because the clearing empties the cells it reads.
    CopyBookSelection(book);
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
    book.GetSelection(0, r1, c1, r2, c2);
    book.ClearRange(r1, c1, r2, c2, SheetClearValues);
}

void PasteIntoBook(TF1Book6& book)
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        PasteTextIntoBook(book, text);
}

void PasteTextIntoBook(TF1Book6& book, const QString& text)
{
    // Both LF and CR LF end a line. The line end that closes the last row leaves one empty piece,
    // which is dropped so that "a CR LF" pastes one row and not two.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();

    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
    book.GetSelection(0, r1, c1, r2, c2);
    // Repainting is off while the cells are set and returns to its former state on success and on
    // failure. Cells set before an exception keep their new entries.
    const bool repaint = book.Repaint();
    book.SetRepaint(false);
    try {
        const auto entry = [](const QString& value, int row, int col) {
            return value.startsWith(u'=') ? ShiftFormulaReferences(value, row, col) : value;
        };
        // A single value without TAB over a selection of several cells fills them all; an empty
        // text fills them with empty entries.
        const bool fill = lines.size() <= 1 && (lines.isEmpty() || !lines[0].contains(u'\t'))
                          && (r1 != r2 || c1 != c2);
        if (fill) {
            const QString value = lines.isEmpty() ? QString() : lines[0];
            // Each filled cell is its own base: "=A1" copied from B1 becomes "=A2" in B2 and "=A3"
            // in B3.
            for (int r = r1; r <= r2; ++r)
                for (int c = c1; c <= c2; ++c)
                    book.SetEntry(r, c, entry(value, r, c));
        } else {
            // A block is laid out from the active cell, and all its formulas use that cell as
            // base. The copy source is the corner of the copied block, so the whole block moves by
            // one distance.
            const int row = book.Row();
            const int col = book.Col();
            for (int i = 0; i < lines.size(); ++i) {
                const QStringList values = lines[i].split(u'\t');
                for (int j = 0; j < values.size(); ++j)
                    book.SetEntry(row + i, col + j, entry(values[j], row, col));
            }
        }
    } catch (...) {
        book.SetRepaint(repaint);
        throw;
    }
    book.SetRepaint(repaint);
}

void CopyWorkbook(const TF1Book6& source, TF1Book6& target)
{
    target.ReadFromBlob(source.WriteToBlob());
}

void WriteHeaderRow(TF1Pri& writer, const QStringList& texts, int highIndex)
{
    // The style goes to the current row, so it must be set before NewLine moves on.
    writer.StyleColumnHeader(1, writer.ColCount, writer.Book->Row(), 1);
    // highIndex is the last index and not a count; a shorter list ends the row early.
    for (int j = 0; j <= highIndex && j < texts.size(); ++j)
        writer.WriteCell(j + 1, Tr(texts[j]), 8);
    writer.NewLine();
}

void SetDesignBookDefaults(TF1Book6& book)
{
    book.SetScrollToLastRC(false);
    book.SetShowEditBar(true);
    book.SetBorderStyle(0);
    book.SetShowTabs(0);
    book.SetShowHScrollBar(true);
    book.SetShowVScrollBar(true);
    book.SetShowSelections(true);
    book.SetDefaultFontSize(10);
    book.SetAllowFillRange(false);
}
