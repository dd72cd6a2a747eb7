// Splits an expression text into words: numbers, hexadecimal numbers after
// "$", string literals in single quotes, names and symbols. The text is
// trimmed and its ASCII letters lower-cased first.
#include "base/formula/ExprTokenizer.h"

#include <QLocale>

namespace {

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// Lower-case only: the scan tests letters after the text has been lower-cased.
bool IsHexDigit(QChar c) { return IsDigit(c) || (c >= u'a' && c <= u'f'); }
bool IsNameChar(QChar c) { return IsAsciiLetter(c) || IsDigit(c) || c == u'_'; }

} // namespace

// The words come back in text order as raw pointers from the two callbacks; this function owns
// none of them. When a bad number throws, literals already given to addLiteral stay with it.
std::vector<TExprWord*> TokenizeExpression(const QString& text, QChar decimalSeparator,
                                           const TExprLookup& lookup, const TExprLiteralSink& addLiteral)
{
    std::vector<TExprWord*> tokens;
    QString s = text.trimmed();
    for (QChar& c : s) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    const int n = int(s.size());
    // Past the end this yields a null character, which is no digit, letter or symbol, so lookahead
    // such as at(j + 2) needs no bounds check of its own.
    auto at = [&](int i) { return i < n ? s[i] : QChar(); };
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        int j = i + 1;
        if (c == u' ') {
            ++i;
            continue;
        }
        if (IsDigit(c) || (c == decimalSeparator && IsDigit(at(i + 1)))) {
            j = i;
            while (IsDigit(at(j))) ++j;
            // The number branch wins over the symbol branch: with "," as separator, "1,2" is one
            // number, 1.2, and not two arguments.
            if (at(j) == decimalSeparator) {
                ++j;
                while (IsDigit(at(j))) ++j;
            }
            // An exponent counts only when a digit follows it, directly or after a sign. "2e+x"
            // therefore gives 2, e, + and x.
            if (at(j) == u'e' && (IsDigit(at(j + 1)) || ((at(j + 1) == u'+' || at(j + 1) == u'-') && IsDigit(at(j + 2))))) {
                j += 2;
                while (IsDigit(at(j))) ++j;
            }
            const QString number = s.mid(i, j - i);
            QString plain = number;
            plain.replace(decimalSeparator, u'.');
            bool ok = false;
            const double value = QLocale::c().toDouble(plain, &ok);
            if (!ok)
                throw EMathException(u'\'' + number + QStringLiteral("' is not a valid floating point value"));
            tokens.push_back(addLiteral(std::make_unique<TDoubleConstant>(number, value)));
        } else if (c == u'$' && IsHexDigit(at(i + 1))) {
            while (IsHexDigit(at(j))) ++j;
            const QString number = s.mid(i, j - i);
            bool ok = false;
            // Hexadecimal text beyond 64 bits fails here; "$ff" gives 255.
            const qulonglong value = number.mid(1).toULongLong(&ok, 16);
            if (!ok)
                throw EMathException(u'\'' + number + QStringLiteral("' is not a valid integer value"));
            tokens.push_back(addLiteral(std::make_unique<TDoubleConstant>(number, double(value))));
        } else if (c == u'\'') {
            // There is no escape for a quote: 'a''b' becomes two literals, a and b.
            const int close = int(s.indexOf(u'\'', i + 1));
            // An unterminated string runs to the end and keeps its quote.
            const QString value = close < 0 ? s.mid(i) : s.mid(i + 1, close - i - 1);
            j = close < 0 ? n : close + 1;
            tokens.push_back(addLiteral(std::make_unique<TStringConstant>(value)));
        } else if (IsAsciiLetter(c) || c == u'_' || c == u'$') {
            while (IsNameChar(at(j))) ++j;
            // "$" starts a name only when no hexadecimal digit follows, as in "$x"; "$fx" splits
            // into the number $f and the name x.
            tokens.push_back(lookup(s.mid(i, j - i)));
        } else {
            const QChar next = at(i + 1);
            // Two characters at most are joined, so "===" gives "==" and "=". Anything unlisted,
            // an inner tab included, goes to lookup as a single character.
            if ((c == u'!' && next == u'=') || (c == u'&' && next == u'&') || (c == u':' && next == u'=')
                || (c == u'|' && next == u'|') || (c == u'+' && next == u'+') || (c == u'-' && next == u'-')
                || ((c == u'<' || c == u'>' || c == u'=') && (next == u'<' || next == u'=' || next == u'>')))
                j = i + 2;
            tokens.push_back(lookup(s.mid(i, j - i)));
        }
        i = j;
    }
    return tokens;
}
