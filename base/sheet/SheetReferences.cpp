#include "base/sheet/SheetReferences.h"

#include "base/sheet/TF1Book6.h"

#include <functional>

namespace {

struct CellRef {
    bool AbsCol = false;
    bool AbsRow = false;
    int Col = 0;
    int Row = 0;
};

// Reads a cell reference ($A$1, B12) at i; false when there is none.
bool ReadCell(const QString& text, int& i, CellRef& ref)
{
    int j = i;
    ref = CellRef{};
    if (j < text.size() && text[j] == u'$') {
        ref.AbsCol = true;
        ++j;
    }
    int letters = 0;
    while (j < text.size() && text[j].isLetter() && text[j].unicode() < 128 && letters < 4) {
        ref.Col = ref.Col * 26 + (text[j].toUpper().unicode() - u'A' + 1);
        ++j;
        ++letters;
    }
    if (letters == 0 || letters > 3)
        return false;
    if (j < text.size() && text[j] == u'$') {
        ref.AbsRow = true;
        ++j;
    }
    int digits = 0;
    while (j < text.size() && text[j].isDigit()) {
        ref.Row = ref.Row * 10 + text[j].digitValue();
        ++j;
        if (++digits > 7)
            return false;
    }
    if (digits == 0)
        return false;
    // A name or function that only starts like a reference (LOG10, A1B).
    if (j < text.size() && (text[j].isLetterOrNumber() || text[j] == u'_' || text[j] == u'(' || text[j] == u'.'))
        return false;
    i = j;
    return true;
}

QString WriteCell(const CellRef& ref)
{
    return (ref.AbsCol ? QStringLiteral("$") : QString()) + SheetColumnName(ref.Col)
           + (ref.AbsRow ? QStringLiteral("$") : QString()) + QString::number(ref.Row);
}

bool Inside(const TSheetRange& range, const CellRef& ref)
{
    return range.Contains(ref.Row, ref.Col);
}

bool InBounds(const CellRef& ref)
{
    return ref.Row >= 1 && ref.Row <= TF1Book6::kMaxRow && ref.Col >= 1 && ref.Col <= TF1Book6::kMaxCol;
}

void Move(const TSheetMove& move, CellRef& ref)
{
    if (Inside(move.Moved, ref)) {
        ref.Row += move.RowShift;
        ref.Col += move.ColShift;
    }
}

// A range's corner in the deleted area steps out of it: the first corner to
// the cells after the area, the last corner to those before it.
void StepOutOfDeleted(const TSheetMove& move, CellRef& ref, bool first)
{
    if (!move.HasDeleted || !Inside(move.Deleted, ref))
        return;
    if (move.RowShift != 0)
        ref.Row = first ? move.Deleted.Row2 + 1 : move.Deleted.Row1 - 1;
    else
        ref.Col = first ? move.Deleted.Col2 + 1 : move.Deleted.Col1 - 1;
}

// Reads a sheet name prefix ('Name'! or Name!) at i; false when there is none.
bool ReadSheetPrefix(const QString& text, int& i, QString& sheet)
{
    int j = i;
    QString name;
    if (j < text.size() && text[j] == u'\'') {
        for (++j; j < text.size(); ++j) {
            if (text[j] == u'\'' && j + 1 < text.size() && text[j + 1] == u'\'') {
                name += u'\'';
                ++j;
            } else if (text[j] == u'\'') {
                break;
            } else {
                name += text[j];
            }
        }
        ++j;
    } else {
        while (j < text.size() && (text[j].isLetterOrNumber() || text[j] == u'_' || text[j] == u'.'))
            name += text[j++];
    }
    if (name.isEmpty() || j >= text.size() || text[j] != u'!')
        return false;
    sheet = name;
    i = j + 1;
    return true;
}

// Copies formula with each cell or range reference passed through rewrite,
// which gets the sheet name of the reference (empty: the formula's own sheet)
// and answers false for a reference that no longer exists.
QString RewriteReferences(const QString& formula,
                          const std::function<bool(const QString& sheet, CellRef& first, CellRef* last)>& rewrite)
{
    QString out;
    int i = 0;
    while (i < formula.size()) {
        const QChar ch = formula[i];
        if (ch == u'"') { // a text constant is copied as it stands
            const int end = formula.indexOf(u'"', i + 1);
            const int stop = end < 0 ? formula.size() : end + 1;
            out += formula.mid(i, stop - i);
            i = stop;
            continue;
        }
        const bool startsWord = i == 0 || !(formula[i - 1].isLetterOrNumber() || formula[i - 1] == u'_'
                                            || formula[i - 1] == u'.' || formula[i - 1] == u'$');
        if (!startsWord) {
            out += ch;
            ++i;
            continue;
        }
        int j = i;
        QString sheet, prefix;
        if (ReadSheetPrefix(formula, j, sheet))
            prefix = formula.mid(i, j - i);
        CellRef first, last;
        const int start = j;
        if (!ReadCell(formula, j, first)) {
            // Not a reference: copy the sheet prefix and the word (or the
            // character) unchanged.
            auto isWordChar = [&](int k) {
                return formula[k].isLetterOrNumber() || formula[k] == u'_' || formula[k] == u'.';
            };
            int k = start;
            if (k < formula.size() && isWordChar(k))
                while (k < formula.size() && isWordChar(k))
                    ++k;
            else if (k == i)
                k = i + 1;
            out += formula.mid(i, k - i);
            i = k;
            continue;
        }
        bool isRange = false;
        if (j < formula.size() && formula[j] == u':') {
            int k = j + 1;
            if (ReadCell(formula, k, last)) {
                isRange = true;
                j = k;
            }
        }
        const bool valid = rewrite(sheet, first, isRange ? &last : nullptr);
        out += valid ? prefix + WriteCell(first) + (isRange ? u':' + WriteCell(last) : QString())
                     : QStringLiteral("#REF!");
        i = j;
    }
    return out;
}

} // namespace

QString SheetMoveReferences(const QString& formula, const QString& formulaSheet, const TSheetMove& move)
{
    return RewriteReferences(formula, [&](const QString& sheet, CellRef& first, CellRef* last) {
        if ((sheet.isEmpty() ? formulaSheet : sheet).compare(move.SheetName, Qt::CaseInsensitive) != 0)
            return true;
        if (last) {
            StepOutOfDeleted(move, first, true);
            StepOutOfDeleted(move, *last, false);
            Move(move, first);
            Move(move, *last);
            return InBounds(first) && InBounds(*last) && first.Row <= last->Row && first.Col <= last->Col;
        }
        const bool deleted = move.HasDeleted && Inside(move.Deleted, first);
        Move(move, first);
        return !deleted && InBounds(first);
    });
}

QString SheetOffsetReferences(const QString& formula, int rowOffset, int colOffset)
{
    auto offset = [&](CellRef& ref) {
        if (!ref.AbsRow)
            ref.Row += rowOffset;
        if (!ref.AbsCol)
            ref.Col += colOffset;
        return InBounds(ref);
    };
    return RewriteReferences(formula, [&](const QString&, CellRef& first, CellRef* last) {
        const bool firstOk = offset(first);
        return firstOk && (!last || offset(*last));
    });
}
