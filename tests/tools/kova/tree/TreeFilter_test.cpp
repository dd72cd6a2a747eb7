/*
 * Checks the two functions that decide whether an event belongs in the tree: DateFilterPasses for
 * one date condition and MatchesFilter for the whole custom filter with the excluded flags. Both
 * are given the current day as an argument, so the fixed Today makes the results independent of
 * the clock and no store is needed. Each test is a table whose rows state one condition and the
 * answer expected, and the row's name is printed when it fails.
 */
#include "tools/kova/tree/KovaTreeFilter.h"

#include "tools/kova/data/TKovaQuery.h"

#include <gtest/gtest.h>

namespace {

using kova::common::TKovaDateFilter;
using kova::common::TKovaTreeFilter;
using kova::data::TKovaReportRow;
using kova::tree::MatchesFilter;

// A Wednesday, so that its week and month hold days on both sides.
const QDate Today(2026, 12, 16);

// Days are counted from Today and the time defaults to midnight: At(-1, 23, 59) is the last minute
// of 15 December, At(1) the first of the 17th.
QDateTime At(int dayOffset, int hour = 0, int minute = 0)
{
    return QDateTime(Today.addDays(dayOffset), QTime(hour, minute));
}

// The IDs 2 to 5 all differ, so a filter compared with the wrong field shows up: the case with
// ModifierID 3 would pass if it were matched against the owner. The due date is unset, and a case
// that needs a flag sets it itself.
TKovaReportRow Row()
{
    TKovaReportRow row;
    row.ID = 1;
    row.Status = 0;
    row.Priority = 1;
    row.AssignID = 2;
    row.OwnerID = 3;
    row.UserID = 4;
    row.RepTypID = 5;
    row.Created = At(0, 9);
    row.Modified = At(0, 9);
    row.DueDate = kova::data::NoDate();
    return row;
}

}  // namespace

// The date kinds on a due date, whole days, the lower bound included.
TEST(TreeFilter, DateConditionsTakeWholeDays)
{
    struct TCase {
        const char* Name;
        TKovaDateFilter Filter;
        QDateTime Value;
        bool Passes;
    };
    // The first number is the kind and the second the count of days for kinds 4 and 5; the two
    // dates bound kind 6. With Today on the 16th, past3 runs from the 13th to the end of the 16th,
    // next3 from the 17th to the end of the 19th, and the period from the 11th to the end of the
    // 14th.
    const TKovaDateFilter today{1, 0, Today, Today};
    const TKovaDateFilter week{2, 0, Today, Today};
    const TKovaDateFilter month{3, 0, Today, Today};
    const TKovaDateFilter past3{4, 3, Today, Today};
    const TKovaDateFilter next3{5, 3, Today, Today};
    const TKovaDateFilter period{6, 0, Today.addDays(-5), Today.addDays(-2)};
    // Most cases stand in pairs on either side of a midnight. The week runs from Monday the 14th
    // to Sunday the 20th, so Sunday the 13th, At(-3), falls outside. An event without a date
    // passes when there is no condition but fails "today".
    const std::vector<TCase> cases{
        {"none passes anything", {}, kova::data::NoDate(), true},
        {"today at midnight is today", today, At(0), true},
        {"today's last minute", today, At(0, 23, 59), true},
        {"yesterday 23:59 is not", today, At(-1, 23, 59), false},
        {"tomorrow midnight is not", today, At(1), false},
        {"no date is not today", today, kova::data::NoDate(), false},
        {"this week's Monday", week, At(-2), true},
        {"this week's Sunday evening", week, At(4, 23, 59), true},
        {"last week's Sunday", week, At(-3, 12), false},
        {"this month's first", month, QDateTime(QDate(2026, 12, 1), QTime(0, 0)), true},
        {"next month's first", month, QDateTime(QDate(2027, 1, 1), QTime(0, 0)), false},
        {"three days back from midnight", past3, At(-3), true},
        {"four days back", past3, At(-4, 23, 59), false},
        {"the past ends with today", past3, At(0, 23, 59), true},
        {"the next days refuse today 10:00", next3, At(0, 10), false},
        {"the next days begin tomorrow", next3, At(1), true},
        {"the next days end on day 3", next3, At(3, 23, 59), true},
        {"day 4 is past them", next3, At(4), false},
        {"a period from its first midnight", period, At(-5), true},
        {"a period to its last 23:59", period, At(-2, 23, 59), true},
        {"not the day after its end", period, At(-1), false},
        {"not the day before its start", period, At(-6, 23, 59), false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(kova::tree::DateFilterPasses(c.Filter, c.Value, Today), c.Passes) << c.Name;
}

// Each field of the custom filter, the status set and the hosts' flags.
TEST(TreeFilter, EveryFieldNarrowsTheEvents)
{
    // Set may change the filter, the mask of excluded flags and the row, and touches only what its
    // case is about.
    struct TCase {
        const char* Name;
        std::function<void(TKovaTreeFilter&, unsigned&, TKovaReportRow&)> Set;
        bool Passes;
    };
    // The first case shows that a default filter passes the plain row, so a later refusal comes
    // from the field just set. Flags in the filter are one above the row's: Flag 3 asks for
    // FlagType 2, and Flag 0 for the unflagged, FlagType -1. The excluded mask counts the same
    // way, with bit 0 for no flag and bit 1 for FlagType 0. The status set uses the status itself
    // as the bit number, and status 8 is refused even with every bit set.
    const std::vector<TCase> cases{
        {"the empty filter", [](auto&, auto&, auto&) {}, true},
        {"responsible equal", [](TKovaTreeFilter& f, auto&, auto&) { f.AssignID = 2; }, true},
        {"responsible other", [](TKovaTreeFilter& f, auto&, auto&) { f.AssignID = 9; }, false},
        {"owner other", [](TKovaTreeFilter& f, auto&, auto&) { f.OwnerID = 9; }, false},
        {"modifier equal", [](TKovaTreeFilter& f, auto&, auto&) { f.ModifierID = 4; }, true},
        {"modifier other", [](TKovaTreeFilter& f, auto&, auto&) { f.ModifierID = 3; }, false},
        {"priority other", [](TKovaTreeFilter& f, auto&, auto&) { f.Priority = 2; }, false},
        {"type equal", [](TKovaTreeFilter& f, auto&, auto&) { f.TypeID = 5; }, true},
        {"type other", [](TKovaTreeFilter& f, auto&, auto&) { f.TypeID = 6; }, false},
        {"flag asked, none set", [](TKovaTreeFilter& f, auto&, auto&) { f.Flag = 1; }, false},
        {"flag asked and set",
         [](TKovaTreeFilter& f, auto&, TKovaReportRow& r) {
             f.Flag = 3;
             r.FlagType = 2;
         },
         true},
        {"a flag of -1 is none",
         [](TKovaTreeFilter& f, auto&, TKovaReportRow& r) {
             f.Flag = 0;
             r.FlagType = -1;
         },
         true},
        {"status in the set",
         [](TKovaTreeFilter& f, auto&, auto&) {
             f.StatusFilterOn = true;
             f.StatusSet = 1u << 0;
         },
         true},
        {"status outside the set",
         [](TKovaTreeFilter& f, auto&, auto&) {
             f.StatusFilterOn = true;
             f.StatusSet = 1u << 3;
         },
         false},
        {"status 8 never passes",
         [](TKovaTreeFilter& f, auto&, TKovaReportRow& r) {
             f.StatusFilterOn = true;
             f.StatusSet = 0xffffffffu;
             r.Status = 8;
         },
         false},
        {"created today", [](TKovaTreeFilter& f, auto&, auto&) { f.Created.Kind = 1; }, true},
        {"modified yesterday only",
         [](TKovaTreeFilter& f, auto&, auto&) { f.Modified = {6, 0, Today.addDays(-1), Today.addDays(-1)}; },
         false},
        {"due today, none set", [](TKovaTreeFilter& f, auto&, auto&) { f.DueDate.Kind = 1; }, false},
        {"an excluded flag hides",
         [](auto&, unsigned& excluded, TKovaReportRow& r) {
             r.FlagType = 0;
             excluded = 1u << 1;
         },
         false},
        {"excluded none hides the unflagged", [](auto&, unsigned& excluded, auto&) { excluded = 1u << 0; }, false},
        {"another excluded flag does not",
         [](auto&, unsigned& excluded, TKovaReportRow& r) {
             r.FlagType = 0;
             excluded = 1u << 2;
         },
         true},
    };
    for (const TCase& c : cases) {
        // Filter, mask and row are made anew for each case, so nothing set by one reaches the
        // next.
        TKovaTreeFilter filter;
        unsigned excluded = 0;
        TKovaReportRow row = Row();
        c.Set(filter, excluded, row);
        EXPECT_EQ(MatchesFilter(filter, excluded, row, Today), c.Passes) << c.Name;
    }
}
