// The text routines of KOVA's filters: integers, date texts and the relation
// a filter begins with.
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaTexts.h"

#include <gtest/gtest.h>

using namespace kova::data;

// Runs tables of literal texts through the parsing functions of the filters, which need no store
// and keep nothing between the cases. IsIntegerText and ValOrZero have to agree on each text: a
// refused one counts as 0. That 0 cannot be told from a real zero, so a caller who needs the
// difference has to ask IsIntegerText.
TEST(KovaTexts, IntegersAsTheFiltersWriteThem)
{
    struct Case {
        const char16_t* text;
        bool integer;
        int value;
    };
    // Spaces may stand before a number but not after it. A $ begins a hexadecimal number and may
    // follow a sign: $1F is 16 + 15 = 31 and -$10 is -16. 2147483648 is one above the largest
    // 32-bit integer and is refused, not wrapped round.
    const Case cases[] = {
        {u"42", true, 42},         {u"  7", true, 7},        {u"-3", true, -3},
        {u"+5", true, 5},          {u"$1F", true, 31},       {u"-$10", true, -16},
        {u"2147483647", true, 2147483647}, {u"0005", true, 5},
        {u"2147483648", false, 0}, {u"3 ", false, 0},        {u"3 óra", false, 0},
        {u"3,5", false, 0},        {u"", false, 0},          {u" ", false, 0},
        {u"-", false, 0},          {u"$", false, 0},         {u"--3", false, 0},
        {u"1F", false, 0},         {u"٣", false, 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(IsIntegerText(text), c.integer);
        EXPECT_EQ(ValOrZero(text), c.value);
    }
}

TEST(KovaTexts, DateTextsWithOneOfFourSeparatorsAndTheEmptyMask)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // Both separators have to be the same one, and the month and day need two digits. 29 February
    // stands in 2012, a leap year, but not in 2011. The all-zero mask passes as an empty date,
    // though not with mixed separators.
    const Case cases[] = {
        {"2010.01.31", true},  {"2010-02-28", true},  {"2012/02/29", true},  {"2010\\12\\01", true},
        {"0000.00.00", true},  {"0000-00-00", true},  {"2010.13.01", false}, {"2011.02.29", false},
        {"2010.01/01", false}, {"2010,01,01", false}, {"2010.1.1", false},   {"2010.01.011", false},
        {"0000.00/00", false}, {"abcd.ef.gh", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidDateText(QString::fromUtf8(c.text)), c.valid);
    }
}

TEST(KovaTexts, TheFirstRelationThatBeginsTheFilterCaseNotRegarded)
{
    struct Case {
        const char16_t* text;
        int relation;
    };
    const QStringList& dates = DateRelationCaptions();
    // The result is the index of the caption that begins the text, and whatever follows it is left
    // alone: "ma délután" still gives 1. Without such a caption it is -1.
    const Case cases[] = {
        {u"Ma", 1},          {u"ma délután", 1},        {u"E hónap során", 9},   {u"E hét során", 6},
        {u"előtt 2010.01.01", 13}, {u"Között x", 15}, {u"Múlt", -1},            {u"", -1},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(IndexOfPrefix(text, dates), c.relation);
    }
    EXPECT_EQ(IndexOfPrefix(QStringLiteral("Kisebb vagy egyenlő, mint 3"), IntRelationCaptions()), 3);
    // The first match wins, not the longest: the empty entry at 1 comes before "b" at 2, which
    // would match too.
    EXPECT_EQ(IndexOfPrefix(QStringLiteral("bármi"), {QStringLiteral("x"), QString(), QStringLiteral("b")}), 1)
        << "an empty entry begins every text";
}
