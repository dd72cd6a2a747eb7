#include "tools/kbas/expression/KbaExpression.h"

#include "base/core/Exceptions.h"

#include <array>

namespace kbas {

namespace {

bool IsWordChar(QChar c) { return c.isLetterOrNumber(); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(QChar c) { return c == u't' || c == u'f'; }

[[noreturn]] void SyntaxFault(const QString& typed)
{
    throw Exception(QStringLiteral("Invalid formula syntax+: ") + typed);
}

bool IsOperatorToken(const QString& token)
{
    static const std::array<QString, 7> operators{QStringLiteral("("),   QStringLiteral(")"),  QStringLiteral("and"),
                                                  QStringLiteral("or"),  QStringLiteral("not"), QStringLiteral("near"),
                                                  QStringLiteral("xor")};
    return std::find(operators.begin(), operators.end(), token) != operators.end();
}

// The term number written after a "t"/"f" at `at`; -1 when it is no number
// of a term (a reduced group, digits that overflow, a number past the list).
int TermNumber(const QString& group, int at, int count)
{
    int end = at + 1;
    while (end < group.size() && IsDigit(group[end]))
        ++end;
    bool ok = false;
    const int number = QStringView(group).mid(at + 1, end - at - 1).toInt(&ok);
    return ok && number < count ? number : -1;
}

// One group of "t"n/"f"n letters, reduced letters, operators and blanks,
// down to its letter. The operators go kind by kind, each leftmost first:
// this order is their precedence, and "xor" goes before "or" so that the
// "or" inside it is never taken for one.
QChar ReduceGroup(QString group, const QList<TExpressionTag>& terms, const QString& typed)
{
    if (group.startsWith(u'('))
        group.remove(0, 1);
    if (group.endsWith(u')'))
        group.chop(1);
    static const std::array<QString, 5> order{QStringLiteral("near"), QStringLiteral("not"), QStringLiteral("and"),
                                              QStringLiteral("xor"), QStringLiteral("or")};
    for (const QString& op : order) {
        const bool near = op.size() == 4;
        for (int p = group.indexOf(op); p >= 0; p = group.indexOf(op)) {
            const int cut = int(op.size()) + 1;  // the operator and the blank after it
            if (group.size() < cut)
                group.clear();
            else
                group.remove(p, cut);
            if (op == u"not") {
                if (p < group.size())
                    group[p] = group[p] == u't' ? u'f' : u't';
                continue;
            }
            // No right operand: the operator is dropped.
            if (near ? p >= group.size() - 1 : p >= group.size())
                continue;
            int rightEnd = p + 1;
            while (rightEnd < group.size() && IsDigit(group[rightEnd]))
                ++rightEnd;
            int left = 0;  // without a left operand the right one stands on both sides
            for (int i = p - 1; i >= 0; --i) {
                if (IsLetter(group[i])) {
                    left = i;
                    break;
                }
            }
            const bool a = group[left] == u't';
            const bool b = group[p] == u't';
            bool value = false;
            if (near) {
                const int first = IsLetter(group[left]) ? TermNumber(group, left, int(terms.size())) : -1;
                const int second = IsLetter(group[p]) ? TermNumber(group, p, int(terms.size())) : -1;
                if (first < 0 || second < 0)
                    SyntaxFault(typed);
                value = a && b && std::abs(terms[first].Found - terms[second].Found) <= NearDistance;
            } else if (op == u"and") {
                value = a && b;
            } else if (op == u"xor") {
                value = a != b;
            } else {
                value = a || b;
            }
            group.replace(left, rightEnd - left, value ? u't' : u'f');
        }
    }
    return group.isEmpty() ? u'f' : group[0];
}

} // namespace

QString TXParser::First()
{
    Position = 1;
    return Next();
}

QString TXParser::Next()
{
    // A loop, not a call per separator: a long run of them must not deepen
    // the stack.
    for (;;) {
        Token.clear();
        if (!Text.isEmpty()) {
            TokenStart = Position;
            while (Position <= Text.size() && IsWordChar(Text[Position - 1]))
                Token += Text[Position++ - 1];
            if (Token.isEmpty() && Position <= Text.size())
                Token = Text[Position++ - 1];
        }
        if (!(SkipSeparators && Token.size() == 1 && !IsWordChar(Token[0])))
            break;
    }
    AtEnd = Token.isEmpty();
    return Token;
}

QList<TExpressionTag> CollectTerms(const QString& expression)
{
    QList<TExpressionTag> terms;
    TXParser parser(expression);
    bool open = false;
    for (parser.First(); !parser.AtEnd; parser.Next()) {
        if (IsOperatorToken(parser.Token))
            open = false;
        else if (open)
            terms.last().Text += parser.Token;
        else if (parser.Token != u" ") {
            terms.append({parser.Token, parser.TokenStart, -1});
            open = true;
        }
    }
    return terms;
}

bool EvaluateExpression(const QString& text, const QString& expression)
{
    const QString haystack = text.toLower();
    const QString typed = expression.toLower();
    QString formula = typed;
    QList<TExpressionTag> terms = CollectTerms(formula);
    // From the last term back, so that the earlier ones' starts stay valid.
    for (qsizetype n = terms.size() - 1; n >= 0; --n) {
        TExpressionTag& term = terms[n];
        const QString trimmed = term.Text.trimmed();
        term.Found = int(haystack.indexOf(trimmed)) + 1;
        formula.remove(term.Start - 1, trimmed.size());
        formula.insert(term.Start - 1, (term.Found > 0 ? u't' : u'f') + QString::number(n));
    }
    while (formula.contains(QLatin1String("  ")))
        formula.replace(QLatin1String("  "), QLatin1String(" "));
    // Innermost groups first, left to right; a "(" without its ")" stays.
    for (qsizetype close = formula.indexOf(u')'); close >= 0; close = formula.indexOf(u')')) {
        const qsizetype open = formula.lastIndexOf(u'(', close);
        if (open < 0)
            SyntaxFault(typed);
        const QChar value = ReduceGroup(formula.mid(open, close - open + 1), terms, typed);
        formula.replace(open, close - open + 1, value);
    }
    return ReduceGroup(formula, terms, typed) == u't';
}

void BuildHighlightTerms(const QString& word, QStringList& terms)
{
    terms.clear();
    for (const TExpressionTag& term : CollectTerms(word.toLower())) {
        const QString trimmed = term.Text.trimmed();
        if (!trimmed.isEmpty())
            terms << trimmed;
    }
}

} // namespace kbas
