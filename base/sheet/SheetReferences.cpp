#include "base/sheet/SheetReferences.h"

#include "base/sheet/TF1Book6.h"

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
    return (ref.AbsCol ? QStringLiteral("$") : QString()) + F1ColumnName(ref.Col)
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
bool ReadSheetPrefix(const QString& text, int& i, QString& name)
{
    int j = i;
    name.clear();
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
    i = j + 1;
    return true;
}

} // namespace

QString F1MoveReferences(const QString& formula, const QString& formulaSheet, const TSheetMove& move)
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
        QString sheet = formulaSheet, named;
        QString prefix;
        if (ReadSheetPrefix(formula, j, named)) {
            sheet = named;
            prefix = formula.mid(i, j - i);
        }
        CellRef first, last;
        const int start = j;
        if (!ReadCell(formula, j, first)) {
            // Not a reference: copy the word (or the character) unchanged.
            int k = i + 1;
            while (k < formula.size() && (formula[k].isLetterOrNumber() || formula[k] == u'_' || formula[k] == u'.'))
                ++k;
            out += formula.mid(i, std::max(k, start) - i);
            i = std::max(k, start);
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
        if (sheet.compare(move.SheetName, Qt::CaseInsensitive) != 0) {
            out += formula.mid(i, j - i);
            i = j;
            continue;
        }
        bool valid = true;
        if (isRange) {
            StepOutOfDeleted(move, first, true);
            StepOutOfDeleted(move, last, false);
            Move(move, first);
            Move(move, last);
            valid = InBounds(first) && InBounds(last) && first.Row <= last.Row && first.Col <= last.Col;
        } else {
            valid = !(move.HasDeleted && Inside(move.Deleted, first));
            Move(move, first);
            valid = valid && InBounds(first);
        }
        out += valid ? prefix + WriteCell(first) + (isRange ? u':' + WriteCell(last) : QString())
                     : QStringLiteral("#REF!");
        i = j;
    }
    return out;
}
