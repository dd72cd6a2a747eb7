// The search expressions of the knowledge base's document search: a small
// boolean language over terms ("alma and körte", "(a or b) near c"),
// evaluated against a topic's plain text, and the terms the found topic's
// text highlights. Used by the search run of the main window; the input is
// whatever a reader types, so every fault is the one syntax message and
// every run ends.
#pragma once

#include <QString>
#include <QStringList>

namespace kbas {

// The largest distance in characters between the first occurrences of the
// two operands of "near".
inline constexpr int NearDistance = 30;

// Tokens of one text: a run of letters and digits, or one other character.
// Positions are 1-based.
class TXParser {
public:
    explicit TXParser(const QString& text) : Text(text) {}

    QString First();
    QString Next();

    QString Text;
    bool SkipSeparators = false;  // single non-alphanumeric tokens are passed over
    int Position = 1;             // where the next token begins
    QString Token;
    int TokenStart = 1;
    bool AtEnd = false;
};

// One term of an expression as collected from it.
struct TExpressionTag {
    QString Text;       // as typed, blanks and punctuation inside a phrase kept
    int Start = 0;      // 1-based, in the expression
    int Found = -1;     // 1-based in the searched text, 0 when absent
};

// The terms of an expression in order of appearance: the operators and the
// parentheses end a term; anything else extends it.
QList<TExpressionTag> CollectTerms(const QString& expression);

// True when the expression holds for the text, both lower-cased here. A
// ")" without its "(" or a "near" that is not between two plain terms throws
// Exception("Invalid formula syntax+: " + the lower-cased expression).
bool EvaluateExpression(const QString& text, const QString& expression);

// Replaces the list with the terms of the lower-cased word, each trimmed; a
// phrase stays one entry.
void BuildHighlightTerms(const QString& word, QStringList& terms);

} // namespace kbas
