// The search language as a reader meets it: each case an expression, a
// topic's text and whether the topic is found; the faults as the message the
// search run shows.
#include "tools/kbas/expression/KbaExpression.h"

#include "base/core/Exceptions.h"

#include <gtest/gtest.h>

namespace kbas {
namespace {

// "alma" at 1 and "körte" `at`: the near distance is at - 1.
QString PairAt(int at) { return QStringLiteral("alma") + QString(at - 5, u'.') + QStringLiteral("körte"); }

// The expression is held as UTF-8 and converted when the case runs; the text is a QString already,
// because PairAt builds some of them.
struct TCase {
    const char* id;
    const char* expression;
    QString text;
    bool found;
};

TEST(KbaExpression, CasesOfTheSearchLanguage)
{
    // PairAt(31) is "alma", 26 dots and "körte" at position 31, a distance of 30, which is still
    // near; PairAt(32) is 31 apart and is not. An operator that lacks one operand takes the result
    // of the other, so "alma and" finds "alma", and "or körte" does not. Two terms without an
    // operator between them are no fault, and an empty expression finds nothing.
    const TCase cases[] = {
        {"and both", "alma and körte", QStringLiteral("egy alma és egy körte"), true},
        {"and one", "alma and körte", QStringLiteral("egy alma"), false},
        {"or one", "alma or körte", QStringLiteral("csak körte"), true},
        {"or none", "alma or körte", QStringLiteral("szilva"), false},
        {"xor one", "alma xor körte", QStringLiteral("alma"), true},
        {"xor both", "alma xor körte", QStringLiteral("alma, körte"), false},
        {"xor none", "alma xor körte", QStringLiteral("szilva"), false},
        {"not absent", "not alma", QStringLiteral("szilva"), true},
        {"not present", "not alma", QStringLiteral("almafa"), false},
        {"near 30", "alma near körte", PairAt(31), true},
        {"near 31", "alma near körte", PairAt(32), false},
        {"near reversed", "körte near alma", PairAt(31), true},
        {"near one absent", "alma near körte", QStringLiteral("alma"), false},
        // a or (b and c), never (a or b) and c
        {"or before and", "alma or barack and citrom", QStringLiteral("alma"), true},
        {"and before or", "alma or barack and citrom", QStringLiteral("barack"), false},
        // (not a) and b, never not (a and b)
        {"not before and, none", "not alma and barack", QStringLiteral("szilva"), false},
        {"not before and, b", "not alma and barack", QStringLiteral("barack"), true},
        {"not before and, both", "not alma and barack", QStringLiteral("alma barack"), false},
        {"group honoured", "(alma or barack) and citrom", QStringLiteral("alma"), false},
        {"group holds", "(alma or barack) and citrom", QStringLiteral("barack és citrom"), true},
        {"nested groups", "((alma or barack) and (citrom or dió)) and not eper", QStringLiteral("barack dió"), true},
        {"nested groups, not", "((alma or barack) and (citrom or dió)) and not eper", QStringLiteral("barack dió eper"),
         false},
        {"capitals", "ALMA AND KÖRTE", QStringLiteral("Alma, Körte"), true},
        {"capitals, one", "ALMA AND KÖRTE", QStringLiteral("Alma"), false},
        {"phrase", "kettős könyvvitel", QStringLiteral("a kettős könyvvitel szabályai"), true},
        {"phrase apart", "kettős könyvvitel", QStringLiteral("kettős és könyvvitel"), false},
        {"android is a term", "android", QStringLiteral("roid"), false},
        {"android found", "android", QStringLiteral("Android telefon"), true},
        {"substring", "alma", QStringLiteral("almafa"), true},
        {"open group", "(alma", QStringLiteral("alma"), true},
        {"no right operand", "alma and", QStringLiteral("alma"), true},
        {"no left operand", "and körte", QStringLiteral("körte"), true},
        {"no left operand, absent", "or körte", QStringLiteral("alma"), false},
        {"two terms", "alma (körte)", QStringLiteral("alma"), true},
        {"doubled blanks", "alma    and    körte", QStringLiteral("alma körte"), true},
        {"empty", "", QStringLiteral("alma"), false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(EvaluateExpression(c.text, QString::fromUtf8(c.expression)), c.found) << c.id;
}

TEST(KbaExpression, SyntaxFaultsCarryTheLowerCasedWord)
{
    // The message ends in the whole expression in lower case, so "ALMA)" is reported as "alma)". A
    // group on either side of "near" is a fault. "alma) or (körte" has as many closing as opening
    // brackets and still fails, because the first one closes a group that was not opened; a group
    // left open, as in "(alma", passes in the table above.
    const struct {
        const char* expression;
        const char* message;
    } cases[] = {
        {"alma)", "Invalid formula syntax+: alma)"},
        {"ALMA)", "Invalid formula syntax+: alma)"},
        {"(alma near körte) near szilva", "Invalid formula syntax+: (alma near körte) near szilva"},
        {"(alma) near körte", "Invalid formula syntax+: (alma) near körte"},
        {"alma) or (körte", "Invalid formula syntax+: alma) or (körte"},
    };
    for (const auto& c : cases) {
        try {
            EvaluateExpression(QStringLiteral("alma körte szilva"), QString::fromUtf8(c.expression));
            // Reached when the call returns instead of throwing; without it a fault that went
            // unnoticed would pass the test.
            ADD_FAILURE() << c.expression;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(KbaExpression, TokensWithAndWithoutSeparators)
{
    // Starts are counted from 1: "ab" at 1, the comma at 3, the blank at 4, "cé" at 5, "(" at 7,
    // "12" at 8 and ")" at 10. The é is one character of the QString, which is why the bracket
    // comes at 7. Without SkipSeparators the blank and the brackets are tokens of their own.
    TXParser parser(QStringLiteral("ab, cé(12)"));
    QStringList tokens;
    QList<int> starts;
    for (parser.First(); !parser.AtEnd; parser.Next()) {
        tokens << parser.Token;
        starts << parser.TokenStart;
    }
    EXPECT_EQ(tokens, (QStringList{"ab", ",", " ", QStringLiteral("cé"), "(", "12", ")"}));
    EXPECT_EQ(starts, (QList<int>{1, 3, 4, 5, 7, 8, 10}));

    // The same parser is used again: First() takes it back to the start, and the flag is set
    // before that so that it holds from the first token on.
    parser.SkipSeparators = true;
    tokens.clear();
    for (parser.First(); !parser.AtEnd; parser.Next())
        tokens << parser.Token;
    EXPECT_EQ(tokens, (QStringList{"ab", QStringLiteral("cé"), "12"}));
}

TEST(KbaExpression, TermsKeepTheirPhraseAndStart)
{
    // "not " fills positions 1 to 4, so the phrase starts at 5; its blank before "and" stays in
    // Text. The bracket is at 27 and "alma-fa" at 28, where the hyphen does not split the term.
    // Found is still -1, as no text has been searched.
    const QList<TExpressionTag> terms = CollectTerms(QStringLiteral("not kettős könyvvitel and (alma-fa)"));
    ASSERT_EQ(terms.size(), 2);
    EXPECT_EQ(terms[0].Text, QStringLiteral("kettős könyvvitel "));
    EXPECT_EQ(terms[0].Start, 5);
    EXPECT_EQ(terms[1].Text, QStringLiteral("alma-fa"));
    EXPECT_EQ(terms[1].Start, 28);
    EXPECT_EQ(terms[1].Found, -1);
}

TEST(KbaExpression, HighlightTermsAreTheLowerCasedTerms)
{
    QStringList terms{QStringLiteral("régi")};
    // The list is replaced and not added to: "régi" is gone afterwards. The terms come without the
    // trailing blank that CollectTerms leaves, and the "near" at the end, which has no right
    // operand, adds none.
    BuildHighlightTerms(QStringLiteral("Alma AND (Körte or Kettős Könyvvitel) near"), terms);
    EXPECT_EQ(terms, (QStringList{"alma", QStringLiteral("körte"), QStringLiteral("kettős könyvvitel")}));
    // An empty expression must clear the list too, or the terms of the previous search would stay
    // in it.
    BuildHighlightTerms(QString(), terms);
    EXPECT_TRUE(terms.isEmpty());
}

} // namespace
} // namespace kbas
