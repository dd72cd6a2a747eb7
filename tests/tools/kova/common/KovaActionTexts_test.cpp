// The fixed texts of statuses, action sets and tree columns, and the status
// each action leaves.
#include "tools/kova/common/KovaActionTexts.h"

#include "tools/kova/data/EKovaException.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace kova::common;

namespace kovaactiontextstest {

// Gives the message of the Kova exception the call throws. Without one it returns a marker text,
// so a call that wrongly succeeds fails the comparison with a readable difference. Exceptions of
// other types pass through and fail the test.
QString Raised(const std::function<void()>& call)
{
    try {
        call();
    } catch (const kova::data::EKovaException& error) {
        return error.Message();
    }
    return "nothing raised";
}

} // namespace kovaactiontextstest

using namespace kovaactiontextstest;

TEST(KovaActionTexts, StatusTexts)
{
    // Events and messages share the texts of 0 to 2 only; 3 to 5 are states of events, and for a
    // message they are unknown. 128 + 3 = 131 reads as 3 once the high bit is dropped.
    struct Case {
        int status;
        const char* report;
        const char* message;
    } cases[] = {
        {0, "Aktív", "Aktív"},
        {1, "Törölt", "Törölt"},
        {2, "Lezárt", "Lezárt"},
        {3, "Megoldott", "Ismeretlen állapot"},
        {4, "Újraaktivált", "Ismeretlen állapot"},
        {5, "Újranyitott", "Ismeretlen állapot"},
        {6, "Ismeretlen állapot", "Ismeretlen állapot"},
        {128 + 3, "Megoldott", "Ismeretlen állapot"},  // the high bit is no part of the status
        {-1, "Ismeretlen állapot", "Ismeretlen állapot"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportStatusText(c.status), QString(c.report)) << c.status;
        EXPECT_EQ(MessageStatusText(c.status), QString(c.message)) << c.status;
    }
}

TEST(KovaActionTexts, TheStatusAnActionLeaves)
{
    // The kind and the status it leaves are numbered apart: closing is kind 6 but leaves status 2,
    // reopening is kind 7 but leaves 5.
    struct Case {
        int kind;
        int status;
    } cases[] = {{3, 3}, {4, 4}, {6, 2}, {7, 5}};
    for (const Case& c : cases) {
        EXPECT_TRUE(ActionSetsStatus(c.kind));
        EXPECT_EQ(ReportActionStatus(c.kind), c.status) << c.kind;
    }
    // Two sorts of refusal: a known kind that sets no status is named in the message (2, 5, 9), a
    // number that is no kind is quoted as it is (0, 10).
    struct Refused {
        int kind;
        const char* text;
    } refused[] = {
        {2, "Érvénytelen akciótípus (Szerkesztés) ehhez a művelethez"},
        {5, "Érvénytelen akciótípus (Felelős megváltoztatása) ehhez a művelethez"},
        {9, "Érvénytelen akciótípus (Módosítás) ehhez a művelethez"},
        {10, "Érvénytelen akciótípus-leíró (10)"},
        {0, "Érvénytelen akciótípus-leíró (0)"},
    };
    for (const Refused& c : refused) {
        EXPECT_FALSE(ActionSetsStatus(c.kind));
        // The result is dropped because only the exception matters here.
        EXPECT_EQ(Raised([&] { ReportActionStatus(c.kind); }), QString(c.text)) << c.kind;
    }
    // Kinds 3 and 6 set a status without naming a responsible, and 5 does the reverse, so neither
    // property can be derived from the other.
    for (int kind : {1, 4, 5, 7, 9})
        EXPECT_TRUE(ActionNamesResponsible(kind)) << kind;
    for (int kind : {2, 3, 6, 8})
        EXPECT_FALSE(ActionNamesResponsible(kind)) << kind;
}

TEST(KovaActionTexts, ActionSets)
{
    // Kind k is bit k - 1 of the mask: 5 = 1 + 4 gives kinds 1 and 3, in the order of the bits.
    // 128 has no text and is skipped, so 16 | 128 lists kind 5 alone. The largest int is a case of
    // its own and not a list of all texts.
    struct Case {
        int mask;
        const char* text;
    } cases[] = {
        {5, "Új esemény, Megoldás"},
        {0, ""},
        {std::numeric_limits<int>::max(), "Bármely esemény"},
        {127, "Új esemény, Esemény szerkesztése, Megoldás, Újraaktiválás, Felelős megváltoztatása, Lezárás, "
              "Újranyitás"},
        {2 | 64, "Esemény szerkesztése, Újranyitás"},
        {16 | 128, "Felelős megváltoztatása"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportActionSetText(c.mask), QString(c.text)) << c.mask;
}

TEST(KovaActionTexts, TreeColumns)
{
    // Some captions end in a space, which is part of the expected text. 128 + 2 gives the caption
    // of column 2, so the high bit is ignored here as well.
    struct Case {
        int column;
        const char* caption;
    } cases[] = {{0, "Név"},         {1, "Felelős "},       {6, "Határidő "}, {7, "Módosítás dátuma"},
                 {13, "Mai munkaidő"}, {128 + 2, "Tulajdonos"}};
    for (const Case& c : cases)
        EXPECT_EQ(TreeColumnCaption(c.column), QString(c.caption)) << c.column;
    // 14 is the first number after the last column, 127 the largest one without the high bit.
    for (int column : {14, 127})
        EXPECT_EQ(Raised([&] { TreeColumnCaption(column); }),
                  "Hiba a program működése közben (Érvénytelen mezőtípus)")
            << column;
}
