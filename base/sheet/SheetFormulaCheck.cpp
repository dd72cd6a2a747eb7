/*
 * Scans a formula from left to right by recursive descent, its parsing steps sharing one cursor,
 * and answers with the fault found. A break of the syntax ends the scan at once, while unknown
 * names and bad references are merely noted, so that a syntax error further on still outweighs
 * them. The same pass can collect the ranges the text names and rebuild the text with its
 * operations in parentheses. Both functions at the end make a fresh Checker for each call, so
 * nothing carries over from one formula to the next.
 */
#include "base/sheet/SheetFormulaCheck.h"

#include "base/sheet/TF1Book6.h"

#include <algorithm>

namespace {

// In UTF-16 units and inclusive: a text of 8192 passes, one of 8193 is Syntax.
constexpr int kMaxLength = 8192;
// Bounds the recursion. The outermost expression has depth 0 and each parenthesis or call adds
// one, so 64 nested ones pass and the 65th is Syntax.
constexpr int kMaxDepth = 64;

// The functions the engine computes, with the number of arguments each takes.
struct FunctionArity {
    const char16_t* Name;
    int Min;
    int Max;
};
// Inclusive like the other maxima: SUM with 255 arguments passes, with 256 it is Syntax.
constexpr int kAny = 255;
constexpr FunctionArity kFunctions[] = {
    {u"AVERAGE", 1, kAny}, {u"CONCATENATE", 1, kAny}, {u"COUNTA", 1, kAny}, {u"IF", 3, 3},
    {u"INT", 1, 1},        {u"LEFT", 1, 2},           {u"LEN", 1, 1},       {u"MAX", 1, kAny},
    {u"MIN", 1, kAny},     {u"NOW", 0, 0},            {u"PI", 0, 0},        {u"SUM", 1, kAny},
};

bool IsAsciiLetter(QChar ch)
{
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
}

bool IsDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Wider than the ASCII tests above, so that an unquoted sheet name may hold letters of other
// scripts. A function name must still begin with an ASCII letter or an underscore.
bool IsNameChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_' || ch == u'.';
}

class Checker {
public:
    // grouped, when given, receives the formula with every operation in
    // parentheses of its own (see SheetGroupedFormula).
    Checker(const QString& text, const std::function<bool(const QString&)>& sheetExists,
            QList<TSheetFormulaRange>* ranges, QString* grouped = nullptr)
        : text_(text), sheetExists_(sheetExists), ranges_(ranges), grouped_(grouped)
    {
    }

    TSheetFormulaFault Run()
    {
        if (text_.isEmpty() || text_.size() > kMaxLength || !Expression(0, grouped_))
            return TSheetFormulaFault::Syntax;
        SkipSpaces();
        // Whatever the expression could not take up is an error: "A1 B1" stops before B1, "1+2)"
        // before the parenthesis.
        if (i_ != text_.size())
            return TSheetFormulaFault::Syntax;
        return fault_;
    }

private:
    // Past the end this gives a null character, which is no letter, digit or sign of the syntax,
    // so looking ahead needs no length test of its own.
    QChar At(qsizetype k) const { return k < text_.size() ? text_[k] : QChar(); }
    void SkipSpaces()
    {
        while (At(i_) == u' ')
            ++i_;
    }
    // The first fault noted is the one reported. Arguments are scanned before their function is
    // looked up, so an unknown FOO(#REF!) gives BadReference, but FOO(1)+#REF! gives UnknownName.
    void Note(TSheetFormulaFault fault)
    {
        if (fault_ == TSheetFormulaFault::None)
            fault_ = fault;
    }

    // expression := operand (operator operand)*. Only the order of operands
    // and operators is checked; out, when given, receives the expression
    // grouped by precedence, left to right within one precedence.
    bool Expression(int depth, QString* out = nullptr)
    {
        QStringList operands;
        QStringList operators;
        // The pointer is good until the next emplace_back, which may move the strings; Operand has
        // filled it by then.
        QString* operand = out ? &operands.emplace_back() : nullptr;
        if (depth > kMaxDepth || !Operand(depth, operand))
            return false;
        for (qsizetype start = i_; BinaryOperator(); start = i_) {
            // BinaryOperator skips spaces before the operator, so the piece cut out may begin with
            // some. Precedence compares whole strings and would take " *" for a comparison.
            if (out)
                operators.append(text_.mid(start, i_ - start).trimmed());
            operand = out ? &operands.emplace_back() : nullptr;
            if (!Operand(depth, operand))
                return false;
        }
        if (out)
            *out = Grouped(operands, operators);
        return true;
    }

    static int Precedence(const QString& op)
    {
        if (op == u"^")
            return 4;
        if (op == u"*" || op == u"/")
            return 3;
        if (op == u"+" || op == u"-")
            return 2;
        if (op == u"&")
            return 1;
        return 0; // the comparisons
    }

    // The formula engine groups a chain of one precedence from the right
    // (A/B*C as A/(B*C), 2^3^2 as 2^9); a sheet computes it from the left, so
    // every operation it is handed stands in parentheses of its own.
    static QString Grouped(const QStringList& operands, const QStringList& operators)
    {
        // One more operand than operators is expected. For 1+2*3-4 the "*" waits on top of the
        // "+"; the "-" then reduces both, first to (2*3), then to (1+(2*3)), and the end gives
        // ((1+(2*3))-4). The >= below is what joins equal precedences from the left; with > they
        // would join from the right.
        QStringList values{operands.front()};
        QStringList pending;
        auto reduce = [&] {
            const QString right = values.takeLast();
            const QString left = values.takeLast();
            values.append(u'(' + left + pending.takeLast() + right + u')');
        };
        for (qsizetype k = 0; k < operators.size(); ++k) {
            while (!pending.isEmpty() && Precedence(pending.last()) >= Precedence(operators[k]))
                reduce();
            pending.append(operators[k]);
            values.append(operands[k + 1]);
        }
        while (!pending.isEmpty())
            reduce();
        return values.front();
    }

    bool BinaryOperator()
    {
        SkipSpaces();
        const QChar ch = At(i_);
        // The two-character operators come first: taken as a lone "<", "<=" would leave "=" where
        // an operand must begin.
        if (ch == u'<' && (At(i_ + 1) == u'>' || At(i_ + 1) == u'=')) {
            i_ += 2;
            return true;
        }
        if (ch == u'>' && At(i_ + 1) == u'=') {
            i_ += 2;
            return true;
        }
        if (QStringView(u"+-*/^&=<>").contains(ch) && !ch.isNull()) {
            ++i_;
            return true;
        }
        return false;
    }

    // out, when given, receives the operand's text, its inner expressions
    // grouped.
    bool Operand(int depth, QString* out)
    {
        SkipSpaces();
        const qsizetype start = i_;
        // One sign at most: "1--2" is an operator and a signed operand, but "1---2" is Syntax. The
        // sign stays with its operand in the grouped text, ahead of any operation.
        if (At(i_) == u'+' || At(i_) == u'-') {
            ++i_;
            SkipSpaces();
        }
        const QString sign = out ? text_.mid(start, i_ - start).trimmed() : QString();
        const QChar ch = At(i_);
        if (ch == u'(') {
            ++i_;
            QString inner;
            if (!Expression(depth + 1, out ? &inner : nullptr))
                return false;
            SkipSpaces();
            if (At(i_) != u')')
                return false;
            ++i_;
            if (out)
                *out = sign + u'(' + inner + u')';
            return true;
        }
        const qsizetype operandStart = i_;
        QString call;
        if (!Primary(depth, out ? &call : nullptr))
            return false;
        // A null call means that Primary met no function call, and the operand is copied as it was
        // written.
        if (out)
            *out = sign + (call.isNull() ? text_.mid(operandStart, i_ - operandStart) : call);
        return true;
    }

    // A text, number, #REF!, reference, name or function call; a call puts
    // its grouped text into out, the others leave it as it is.
    bool Primary(int depth, QString* out)
    {
        const QChar ch = At(i_);
        if (ch == u'"') {
            const qsizetype end = text_.indexOf(u'"', i_ + 1);
            if (end < 0 || text_.mid(i_, end - i_).contains(QChar(0)))
                return false;
            i_ = end + 1;
            return true;
        }
        // Digits are tried before names, so a sheet whose name begins with one needs quotes:
        // '2020'!A1 is a reference, 2020!A1 is Syntax.
        if (IsDigit(ch))
            return Number();
        if (ch == u'#') {
            if (text_.mid(i_, 5).compare(QLatin1String("#REF!"), Qt::CaseInsensitive) != 0)
                return false;
            i_ += 5;
            Note(TSheetFormulaFault::BadReference);
            return true;
        }
        if (ch == u'\'' || ch == u'$' || IsNameChar(ch))
            return ReferenceOrName(depth, out);
        return false;
    }

    bool Number()
    {
        while (IsDigit(At(i_)))
            ++i_;
        if (At(i_) == u'.')
            for (++i_; IsDigit(At(i_));)
                ++i_;
        // A name character right after the number spoils it: "3A", "1E5" and "1.2.3" are Syntax,
        // while "12." passes.
        return !IsNameChar(At(i_));
    }

    // A sheet prefix ('Name'! or Name!); false when there is none here.
    bool SheetPrefix(QString& sheet)
    {
        // Works on a copy of the cursor and moves i_ only on success, so the caller can go on to
        // try a cell or a name from the same place. In quotes a doubled quote stands for one:
        // 'It''s'! names the sheet It's.
        qsizetype j = i_;
        QString name;
        if (At(j) == u'\'') {
            for (++j;; ++j) {
                if (j >= text_.size())
                    return false;
                if (text_[j] == u'\'') {
                    if (At(j + 1) != u'\'')
                        break;
                    ++j;
                }
                name += text_[j];
            }
            ++j;
        } else {
            while (IsNameChar(At(j)))
                name += text_[j++];
        }
        if (name.isEmpty() || At(j) != u'!')
            return false;
        sheet = name;
        i_ = j + 1;
        return true;
    }

    // A cell ($A$1, B12); fills inSheet with whether it lies on the sheet.
    bool Cell(bool& inSheet, qint64& row, int& col)
    {
        qsizetype j = i_;
        if (At(j) == u'$')
            ++j;
        int letters = 0;
        col = 0;
        // Letters count in base 26 with A as 1, so AB is 1*26+2 = 28. The loop may read a fourth
        // letter, and the digit loop below a ninth digit, just to tell that there are too many;
        // this also keeps the numbers small.
        for (; IsAsciiLetter(At(j)) && letters <= 3; ++j, ++letters)
            col = col * 26 + (At(j).toUpper().unicode() - u'A' + 1);
        if (letters == 0 || letters > 3)
            return false;
        if (At(j) == u'$')
            ++j;
        row = 0;
        int digits = 0;
        for (; IsDigit(At(j)) && digits <= 8; ++j, ++digits)
            row = row * 10 + At(j).digitValue();
        // What follows decides whether this is a cell at all: LOG10( is left to be read as a
        // function and A1B as a name. A0 does have the form of a cell, so it returns true with
        // inSheet false and ends as BadReference, not UnknownName.
        if (digits == 0 || digits > 8 || IsNameChar(At(j)) || At(j) == u'(' || At(j) == u'$')
            return false;
        inSheet = row >= 1 && row <= TF1Book6::kMaxRow && col <= TF1Book6::kMaxCol;
        i_ = j;
        return true;
    }

    bool ReferenceOrName(int depth, QString* out)
    {
        const qsizetype start = i_;
        QString sheet;
        const bool prefixed = SheetPrefix(sheet);
        const qsizetype corners = i_;
        bool inSheet = false;
        qint64 row1 = 0;
        int col1 = 0;
        if (Cell(inSheet, row1, col1)) {
            if (prefixed && !sheetExists_(sheet))
                inSheet = false;
            if (At(i_) == u':') {
                // The second corner is on the sheet of the first.
                ++i_;
                bool lastInSheet = false;
                qint64 row2 = 0;
                int col2 = 0;
                if (!Cell(lastInSheet, row2, col2))
                    return false;
                // The engine keeps a range with its corners swapped (B2:A1)
                // but fails to let go of it.
                inSheet = inSheet && lastInSheet && row1 <= row2 && col1 <= col2;
                // The place counts from the start of the whole formula and leaves out the prefix:
                // SUM(Data!A1:B3) gives Start 9 and Length 5. It fits the text as passed in, not
                // the grouped one, where parentheses shift the positions.
                if (inSheet && ranges_)
                    ranges_->append({corners, i_ - corners, sheet, int(row1), col1, int(row2), col2});
            }
            if (!inSheet)
                Note(TSheetFormulaFault::BadReference);
            return true;
        }
        // A sheet prefix must lead to a cell; Sheet1!Total is Syntax, not an unknown name.
        if (prefixed)
            return false;
        i_ = start;
        if (!IsAsciiLetter(At(i_)) && At(i_) != u'_')
            return false;
        while (IsNameChar(At(i_)))
            ++i_;
        const QString name = text_.mid(start, i_ - start);
        // The parenthesis must follow the name directly. In "SUM (1)" the name counts as unknown
        // and the leftover "(1)" then makes the whole text Syntax.
        if (At(i_) != u'(') {
            Note(TSheetFormulaFault::UnknownName);
            return true;
        }
        ++i_;
        int arguments = 0;
        QStringList grouped;
        SkipSpaces();
        // An argument cannot be left out: "IF(A1,,2)" and "SUM(1,)" fail in Expression. Empty
        // parentheses skip the loop and are judged by the function's minimum, so NOW() passes and
        // SUM() does not.
        while (At(i_) != u')') {
            if (arguments > 0) {
                if (At(i_) != u',')
                    return false;
                ++i_;
            }
            if (!Expression(depth + 1, out ? &grouped.emplace_back() : nullptr))
                return false;
            ++arguments;
            SkipSpaces();
        }
        // The name keeps its case and spaces around the arguments go: "sum( A1 , B1*2+1 )" becomes
        // "sum(A1,((B1*2)+1))".
        if (out)
            *out = name + u'(' + grouped.join(u',') + u')';
        if (At(i_) != u')')
            return false;
        ++i_;
        const auto* known = std::find_if(std::begin(kFunctions), std::end(kFunctions), [&](const FunctionArity& f) {
            return name.compare(QStringView(f.Name), Qt::CaseInsensitive) == 0;
        });
        // An unknown function is taken with any number of arguments, whereas a wrong number for a
        // known one is Syntax.
        if (known == std::end(kFunctions))
            Note(TSheetFormulaFault::UnknownName);
        else if (arguments < known->Min || arguments > known->Max)
            return false;
        return true;
    }

    // The text and the callback are held by reference, so both must outlive the Checker.
    const QString& text_;
    const std::function<bool(const QString&)>& sheetExists_;
    QList<TSheetFormulaRange>* ranges_;
    QString* grouped_;
    qsizetype i_ = 0;
    TSheetFormulaFault fault_ = TSheetFormulaFault::None;
};

} // namespace

TSheetFormulaFault SheetCheckFormula(const QString& formula, const std::function<bool(const QString& sheet)>& sheetExists,
                                     QList<TSheetFormulaRange>* ranges)
{
    // A list used before is emptied first. When the result is Syntax, it holds the ranges met
    // before the scan stopped.
    if (ranges)
        ranges->clear();
    return Checker(formula, sheetExists, ranges).Run();
}

QString SheetGroupedFormula(const QString& formula)
{
    QString grouped;
    // Whether a sheet exists has no bearing on the grouping, as faults other than Syntax still
    // give a grouped text.
    const auto anySheet = [](const QString&) { return true; };
    // The std::function made from anySheet is a temporary that lasts to the end of this
    // expression, so Run has to be called within it. On Syntax the grouped text is dropped, since
    // it may cover just a part: "1+2)" has already filled it with (1+2).
    if (Checker(formula, anySheet, nullptr, &grouped).Run() == TSheetFormulaFault::Syntax)
        return formula;
    return grouped;
}
