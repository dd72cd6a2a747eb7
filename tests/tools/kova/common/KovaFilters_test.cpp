// The list generator's filter texts: what each check lets pass, and the
// message with the place of the first fault of what it does not.
#include "tools/kova/common/KovaFilters.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaConstants.h"

#include <gtest/gtest.h>

using namespace kova::common;
using kova::data::DateRelationCaptions;
using kova::data::EKovaException;
using kova::data::IntRelationCaptions;

namespace {

// A check's outcome: the filter as it was when valid, else the message.
struct KovaFilterOutcome {
    // What the check returned.
    bool valid;
    // The checks write into the text they are given, so after a failure this holds the message in
    // place of the filter.
    QString text;
};

// Ties the two results together: a valid filter must come back unchanged, and a faulty one must
// have been replaced by the exact message. The message argument is ignored for valid cases.
void ExpectKovaFilterOutcome(const QString& filter, bool valid, const QString& message, const KovaFilterOutcome& got)
{
    EXPECT_EQ(got.valid, valid);
    EXPECT_EQ(got.text, valid ? filter : message);
}

// The first clause is 22 characters long, so after one space its operator starts at place 24. Many
// of the places expected below follow from this.
const QString kKovaTwoNameClauses = QStringLiteral("Név tartalmazza \"alma\" és Név nem egyenlő \"k\"");

}  // namespace

// Places count characters from 1. In the shortest clauses the relation starts at 5, after the name
// and a space, and the value at 13 when the relation has 7 letters.
TEST(KovaNameFilter, TheWholeTextIsCheckedAndTheFirstFaultNamedWithItsPlace)
{
    struct Case {
        QString filter;
        const char* message;  // nullptr: valid; %1 the filter
    };
    // After the 22-character clause a name is due at 27 behind "és " and at 29 behind "vagy ". An
    // operator counts only with the space after it, so a text that ends right after "és" is
    // reported at 24 as having none. A value closed early at place 20 puts the missing operator at
    // 22. Letter case does not matter in names, relations or operators.
    const Case cases[] = {
        {QString(), nullptr},
        {kKovaTwoNameClauses, nullptr},
        {QStringLiteral("Név tartalmazza \"alma\" ÉS Név nem egyenlő \"k\""), nullptr},
        {QStringLiteral("NÉV EGYENLŐ \"x\" VAGY Név nem tartalmazza \"\""), nullptr},
        {QStringLiteral("Név tartalmazza \"alma\" meg Név nem egyenlő \"k\""),
         "Hiányzik a logikai operátor a(z) 24. pozícióból (%1)"},
        {QStringLiteral("Nev tartalmazza \"alma\""), "Nem a Név mező van a(z) 1. pozícióban (%1)"},
        // A double quote in the value ends it; the rest is no operator.
        {QStringLiteral("Név tartalmazza \"al\"ma\" és Név egyenlő \"k\""),
         "Hiányzik a logikai operátor a(z) 22. pozícióból (%1)"},
        {QStringLiteral("Név kezdődik \"a\""), "Hibás a reláció a(z) 5. pozícióban (%1)"},
        {QStringLiteral("Név tartalmazza"), "Hibás a reláció a(z) 5. pozícióban (%1)"},
        {QStringLiteral("Név egyenlő alma\""), "Nem idézőjellel kezdődik az érték a(z) 13. pozícióban (%1)"},
        {QStringLiteral("Név egyenlő "), "Nem idézőjellel kezdődik az érték a(z) 13. pozícióban (%1)"},
        {QStringLiteral("Név egyenlő \"alma"), "Nincs idézőjelben az érték a(z) 13. pozícióban (%1)"},
        {QStringLiteral("Név "), "Nem a Név mező van a(z) 1. pozícióban (%1)"},
        // What the walk used to pass unexamined: one character, a last
        // character, an operator at the end.
        {QStringLiteral("N"), "Nem a Név mező van a(z) 1. pozícióban (%1)"},
        {QStringLiteral("Név tartalmazza \"alma\" és N"), "Nem a Név mező van a(z) 27. pozícióban (%1)"},
        {QStringLiteral("Név tartalmazza \"alma\" és "), "Nem a Név mező van a(z) 27. pozícióban (%1)"},
        {QStringLiteral("Név tartalmazza \"alma\" vagy "), "Nem a Név mező van a(z) 29. pozícióban (%1)"},
        {QStringLiteral("Név tartalmazza \"alma\" és"), "Hiányzik a logikai operátor a(z) 24. pozícióból (%1)"},
        {QStringLiteral("Név tartalmazza \"alma\" "), "Hiányzik a logikai operátor a(z) 24. pozícióból (%1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        // A copy, because the check overwrites its argument on failure and the original is still
        // needed for the comparison.
        QString text = c.filter;
        const bool valid = CheckNameFilter(text);
        // The name filter's messages quote the whole filter at %1, not just the faulty piece. The
        // null test comes first because a valid case has no text to fill.
        ExpectKovaFilterOutcome(c.filter, c.message == nullptr,
                                c.message ? QString::fromUtf8(c.message).arg(c.filter) : QString(), {valid, text});
    }
}

TEST(KovaNameFilter, SplitGivesOneLinePerClauseThatJoinBackIntoTheFilter)
{
    const QString three = kKovaTwoNameClauses + QStringLiteral(" vagy Név egyenlő \"szilva\"");
    // An operator stays with the clause before it, along with its trailing space. That is why
    // joining the lines with nothing between them gives back the exact filter.
    const QStringList lines = SplitNameFilter(three);
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("Név tartalmazza \"alma\" és "),
                           QStringLiteral("Név nem egyenlő \"k\" vagy "), QStringLiteral("Név egyenlő \"szilva\"")}));
    EXPECT_EQ(lines.join(QString()), three);
    EXPECT_EQ(SplitNameFilter(QStringLiteral("Név egyenlő \"x\"  ")),
              QStringList{QStringLiteral("Név egyenlő \"x\"  ")})
        << "two characters after the last value stay on its line";
    // No clauses give an empty list, not a list of one empty line.
    EXPECT_EQ(SplitNameFilter(QString()), QStringList());

    try {
        // Splitting reports a fault by exception, where the check returns false, but it names the
        // same place, 24.
        SplitNameFilter(QStringLiteral("Név tartalmazza \"alma\" meg Név nem egyenlő \"k\""));
        ADD_FAILURE() << "a clause without an operator was split";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Érvénytelen szűrőfeltétetel (Pozíció: 24)"));
    }
}

// The places in these messages count the values from 0, not characters.
TEST(KovaSetFilter, ValuesAndTheirNegationsJoinedByOrAndInMultiChoiceByAnd)
{
    // The filters below spell these in other letter cases, and the messages quote the faulty piece
    // in lower case.
    const QStringList values{QStringLiteral("Aktív"), QStringLiteral("Lezárt")};
    struct Case {
        const char* filter;
        bool singleChoice;
        const char* message;  // nullptr: valid
    };
    // In single choice "és" does not separate values, so "Aktív és Lezárt" is one unknown value at
    // 0. In "aktív vagy zárt" the first value is known, so the fault is at 1. One NEM may stand
    // before a value, two may not. A wholly empty filter passes, though an empty value behind an
    // operator does not.
    const Case cases[] = {
        {"aktív vagy NEM lezárt", true, nullptr},
        {"", true, nullptr},
        {"Aktív és Lezárt", false, nullptr},
        {"Aktív és NEM Lezárt vagy lezárt", false, nullptr},
        {"Aktív és Lezárt", true, "Hiba a szűrőfeltételben, pozíció: 0. Hibás szöveg: aktív és lezárt"},
        {"aktív vagy zárt", true, "Hiba a szűrőfeltételben, pozíció: 1. Hibás szöveg: zárt"},
        {"NEM NEM aktív", false, "Hiba a szűrőfeltételben, pozíció: 0. Hibás szöveg: nem nem aktív"},
        // An operator at the end leaves an empty value behind it.
        {"aktív vagy ", true, "Hiba a szűrőfeltételben, pozíció: 1. Hibás szöveg: "},
    };
    for (const Case& c : cases) {
        const QString filter = QString::fromUtf8(c.filter);
        SCOPED_TRACE(filter.toStdString() + (c.singleChoice ? " single" : " multi"));
        QString text = filter;
        const bool valid = CheckSetFilter(text, values, c.singleChoice);
        ExpectKovaFilterOutcome(filter, c.message == nullptr, QString::fromUtf8(c.message), {valid, text});
    }
}

// Faults in the number quote what follows the relation, with its leading space, while faults in
// the relation or a missing value quote the whole filter.
TEST(KovaIntFilter, ARelationAndANumberOrTwoAndWithHoursTheWordOra)
{
    struct Case {
        const char* filter;
        bool hours;
        const char* message;  // nullptr: valid
    };
    // A space must separate the relation from its number, so "Egyenlő5" has no value. With hours
    // the word is taken off before the value is looked for, so "Egyenlő óra" has none either, and
    // one word at the end serves both numbers of a range. Only whole numbers pass: "3,5" is
    // refused.
    const Case cases[] = {
        {"", false, nullptr},
        {"Egyenlő 5", false, nullptr},
        {"nagyobb vagy egyenlő, mint -3", false, nullptr},
        {"Két érték között 5;7", false, nullptr},
        {"Egyenlő 3 óra", true, nullptr},
        {"Két érték között 1;8 ÓRA", true, nullptr},
        {"Egyenlő 3 óra", false, "Événytelen szám ( 3 óra)"},
        {"Egyenlő 3", true, "Hiányzik az \"óra\" (Egyenlő 3)"},
        {"Két érték között 5;x", false, "Érvénytelen szám a második érték ( 5;x)"},
        {"Két érték között x;5", false, "Érvénytelen szám az első érték ( x;5)"},
        {"Két érték között 5", false, "A két érték között nincs ; ( 5)"},
        {"Kevesebb 3", false, "Événytelen szűrőfeltétel (Kevesebb 3)"},
        {"Egyenlő", false, "Hiányzó érték (Egyenlő)"},
        {"Egyenlő ", false, "Hiányzó érték (Egyenlő )"},
        {"Egyenlő5", false, "Hiányzó érték (Egyenlő5)"},
        {"Egyenlő óra", true, "Hiányzó érték (Egyenlő óra)"},
        {"Egyenlő 3,5", false, "Événytelen szám ( 3,5)"},
    };
    for (const Case& c : cases) {
        const QString filter = QString::fromUtf8(c.filter);
        SCOPED_TRACE(filter.toStdString() + (c.hours ? " hours" : ""));
        QString text = filter;
        const bool valid = CheckIntFilter(text, IntRelationCaptions(), c.hours);
        ExpectKovaFilterOutcome(filter, c.message == nullptr, QString::fromUtf8(c.message), {valid, text});
    }

    // The space before the word goes with it, whatever its letter case. A text with another unit
    // is returned as it was, and the result tells the two apart.
    QString hours = QStringLiteral("3 ÓRA");
    EXPECT_TRUE(StripHourSuffix(hours));
    EXPECT_EQ(hours, QStringLiteral("3"));
    QString minutes = QStringLiteral("3 perc");
    EXPECT_FALSE(StripHourSuffix(minutes));
    EXPECT_EQ(minutes, QStringLiteral("3 perc"));
}

// Besides the verdict this check hands out the parsed parts, which must be right after a failure
// too.
TEST(KovaDateFilter, ARelationAloneOrWithADayCountOrDatesThatAreGivenBack)
{
    // Days counted from 30 December 1899, so adding 1 gives 2 January and adding 30 gives 31
    // January.
    constexpr TDateTime firstOf2010 = 40179;  // 2010-01-01
    struct Case {
        const char* filter;
        const char* message;  // nullptr: valid
        TDateFilter parts;
    };
    // The parts are the relation's index, a day count and two dates. A relation without a value
    // ignores text behind it, so both texts starting with "Ma" give 1. Points, hyphens and slashes
    // all separate a date, but not mixed. The all-zero date is accepted and gives 0. If the second
    // date of a range is wrong, the first is not kept either: both stay 0.
    const Case cases[] = {
        {"", nullptr, {-1, 0, 0, 0}},
        {"Ma", nullptr, {1, 0, 0, 0}},
        {"Ma délután, ha lesz idő", nullptr, {1, 0, 0, 0}},
        {"jövő hónapban", nullptr, {10, 0, 0, 0}},
        {"Elmúlt napokban 7", nullptr, {12, 7, 0, 0}},
        {"Előtt 2010.01.01", nullptr, {13, 0, firstOf2010, 0}},
        {"Adott napon 2010-01-02", nullptr, {11, 0, firstOf2010 + 1, 0}},
        {"Között 2010.01.01;0000.00.00", nullptr, {15, 0, firstOf2010, 0}},
        {"Között 2010/01/01;2010/01/31", nullptr, {15, 0, firstOf2010, firstOf2010 + 30}},
        {"Előtt 2010.13.01", "Érvénytelen dátum: 2010.13.01", {13, 0, 0, 0}},
        {"Után 2010.01/01", "Érvénytelen dátum: 2010.01/01", {14, 0, 0, 0}},
        {"Elmúlt napokban x", "Événytelen szám (x)", {12, 0, 0, 0}},
        {"Előtt", "Hiányzó érték (Előtt)", {13, 0, 0, 0}},
        {"Után ", "Hiányzó érték (Után )", {14, 0, 0, 0}},
        {"Között 2010.01.01", "A két dátum között nincs ; (2010.01.01)", {15, 0, 0, 0}},
        {"Között x;2010.01.01", "Érvénytelen az első dátum (x;2010.01.01)", {15, 0, 0, 0}},
        {"Között 2010.01.01;2010.02.30", "Érvénytelen a második dátum (2010.01.01;2010.02.30)", {15, 0, 0, 0}},
        {"Valamikor", "Événytelen szűrőfeltétel (Valamikor)", {-1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const QString filter = QString::fromUtf8(c.filter);
        SCOPED_TRACE(filter.toStdString());
        QString text = filter;
        // What an earlier filter gave is not left in the parts.
        TDateFilter parts{15, 9, 1, 2};
        const bool valid = CheckDateFilter(text, DateRelationCaptions(), parts);
        ExpectKovaFilterOutcome(filter, c.message == nullptr, QString::fromUtf8(c.message), {valid, text});
        // A recognised relation is given back even when its value is faulty, such as 13 for a date
        // with month 13. An unknown one gives -1.
        EXPECT_EQ(parts.Relation, c.parts.Relation);
        EXPECT_EQ(parts.Days, c.parts.Days);
        // These are whole day numbers, so comparing them exactly is sound.
        EXPECT_EQ(parts.First, c.parts.First);
        EXPECT_EQ(parts.Second, c.parts.Second);
    }
}
