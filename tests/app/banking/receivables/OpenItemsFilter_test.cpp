// What the open-items walk examines: the header filter, the partner code
// with "*", and the dates compared as dates.
#include "app/banking/receivables/rules/OpenItemsFilter.h"
#include "app/banking/receivables/rules/OverdueReceivables.h"
#include "base/core/TSysr.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace receivables;

// Compares the filter as a whole string, so the order of the conditions, their spacing and the
// blanks inside a pattern are fixed too.
TEST(OpenItemsFilter, TheTypedCodesSiteAndPaymentModeBecomeConditions)
{
    struct TCase {
        const char* partner;
        bool exists;
        const char* groupHead;
        const char* site;
        TPaymentChoice payment;
        const char* expected;
    };
    // An asterisk becomes the one-character wildcard and the pattern is filled with blanks to six
    // characters, so AB* turns into AB, an underscore and three blanks. An unknown code without an
    // asterisk adds no condition, nor does the code that heads a group. Payment mode 4 stands for
    // transfer and 3 for cash.
    const TCase cases[] = {
        {"", false, "", "", TPaymentChoice::Both, "(stat>0) and (ertek<>0)"},
        {"AB*", false, "", "", TPaymentChoice::Both, "(stat>0) and (ertek<>0) and (ugyf LIKE 'AB_   ')"},
        {"VEVO1", true, "", "B", TPaymentChoice::TransferOnly,
         "(stat>0) and (ertek<>0) and (ugyf='VEVO1') and (TelepKod='B') and (fizmo=4)"},
        {"NINCS", false, "", "", TPaymentChoice::CashOnly, "(stat>0) and (ertek<>0) and (fizmo=3)"},
        {"GYUJT", true, "GYUJT", "", TPaymentChoice::Both, "(stat>0) and (ertek<>0)"},
    };
    for (const TCase& c : cases) {
        TOpenItemsParams params;
        params.partner = QString::fromLatin1(c.partner);
        params.partnerExists = c.exists;
        params.groupHead = QString::fromLatin1(c.groupHead);
        params.site = QString::fromLatin1(c.site);
        params.payment = c.payment;
        QString filter;
        ASSERT_TRUE(OpenItemsFilter(params, filter)) << c.partner;
        EXPECT_EQ(filter, QString::fromLatin1(c.expected)) << c.partner;
    }
}

TEST(OpenItemsFilter, ACodeOrSiteWithAQuoteIsRefused)
{
    // The quote comes in by each of the three ways: a pattern, an existing code and the site. Each
    // value is put between quotes in the filter, where a quote of its own would end the literal
    // early.
    for (const auto& [partner, exists, site] : {std::tuple{"A'B*", false, ""}, std::tuple{"O'K", true, ""},
                                                std::tuple{"", false, "'"}}) {
        TOpenItemsParams params;
        params.partner = QString::fromLatin1(partner);
        params.partnerExists = exists;
        params.site = QString::fromLatin1(site);
        QString filter;
        EXPECT_FALSE(OpenItemsFilter(params, filter)) << partner << site;
    }
}

TEST(OpenItemsFilter, AnAsteriskMatchesAnyCharacterAndBlanksMatchBlanks)
{
    struct TCase {
        const char* typed;
        const char* code;
        bool matches;
    };
    // AB* stands for three characters and three blanks, so ABCD fails at its fourth character. The
    // asterisk may also come first, and an empty entry matches the code given.
    for (const TCase& c : {TCase{"AB*", "ABC   ", true}, TCase{"AB*", "AB1   ", true}, TCase{"AB*", "ABCD  ", false},
                           TCase{"AB*", "XBC   ", false}, TCase{"*1", "V1    ", true}, TCase{"", "BARKI ", true}}) {
        EXPECT_EQ(PartnerCodeMatches(QString::fromLatin1(c.typed), QByteArray(c.code)), c.matches)
            << c.typed << " / " << c.code;
    }
}

TEST(OpenItemsFilter, PostingAndDueDatesCompareAsDates)
{
    vouchers::THeader header{};
    const PackedDate from{20, 7, 2, 1}, to{20, 7, 10, 31};
    struct TCase {
        PackedDate posted;
        bool within;
    };
    // Month 10 sorts after month 9 and 2 only as a number; a year of the
    // century before stays out.
    for (const TCase& c : {TCase{{20, 7, 2, 1}, true}, TCase{{20, 7, 10, 31}, true}, TCase{{20, 7, 9, 15}, true},
                           TCase{{20, 7, 1, 31}, false}, TCase{{20, 7, 11, 1}, false}, TCase{{19, 99, 5, 5}, false}}) {
        // The header keeps its dates as four raw bytes in the order of PackedDate, hence the copy
        // instead of an assignment. Both ends of the range belong to it.
        std::memcpy(header.kdatum, &c.posted, 4);
        EXPECT_EQ(PostedWithin(header, from, to), c.within) << int(c.posted.Month) << "." << int(c.posted.Day);
    }
    const PackedDate due{20, 7, 6, 30};
    std::memcpy(header.fdatum, &due, 4);
    // An invoice due on the asked day counts as due by it; one day earlier it does not.
    EXPECT_TRUE(DueBy(header, PackedDate{20, 7, 6, 30}));
    EXPECT_FALSE(DueBy(header, PackedDate{20, 7, 6, 29}));
}

TEST(OverdueIntervals, TheOpenEndedIntervalFollowsTheSettingsWhichStayAsTheyWere)
{
    TSysr system;
    system.knum = 3;
    system.kinttol = {1, 31, 61};
    system.kintig = {30, 60, 90};
    const std::vector<TDayInterval> intervals = OverdueIntervals(system);
    ASSERT_EQ(intervals.size(), 4u);
    // The extra interval begins the day after the last bound, 90 + 1 = 91.
    EXPECT_EQ(intervals[3].from, 91);
    EXPECT_EQ(intervals[3].to, 65000);
    // The fourth place must still be 0: the extra interval belongs to the returned list and is not
    // written back into the settings.
    EXPECT_EQ(system.kinttol[3], 0);

    // The arrays keep their values, so this shows that the count alone decides how many of them
    // are used.
    system.knum = 0;
    const std::vector<TDayInterval> none = OverdueIntervals(system);
    ASSERT_EQ(none.size(), 1u) << "no intervals set: only the open-ended one, from the first overdue day";
    EXPECT_EQ(none[0].from, 1);
}
