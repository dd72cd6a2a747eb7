// The fixed texts shown for stored codes and the small text routines.
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaTexts.h"

#include <gtest/gtest.h>

using namespace kova::data;

// Checks the caption lookups and text routines at the edges of their input. The two lookups treat
// a bad code differently: an action kind outside 1 to 9 raises EKovaException, while a marker
// position outside the table gives a caption.
TEST(KovaConstants, ActionKindsOneToNineHaveTheirNamesAndOthersRaise)
{
    EXPECT_EQ(ReportActionName(1), QStringLiteral("Létrehozás"));
    EXPECT_EQ(ReportActionName(9), QStringLiteral("Módosítás"));
    EXPECT_EQ(ReportActionVerbs().size(), ReportActionCaptions().size());
    // 0 and 10 lie just outside the range on either side.
    for (int kind : {0, 10, -1}) {
        try {
            ReportActionName(kind);
            ADD_FAILURE() << kind << " passed";
        } catch (const EKovaException& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Érvénytelen akciótípus-leíró (%1)").arg(kind));
        }
    }
}

TEST(KovaConstants, AMarkerPositionOutsideTheTableShowsNone)
{
    EXPECT_EQ(MarkerCaption(7), QStringLiteral("Kész"));
    EXPECT_EQ(MarkerCaption(8), QStringLiteral("(Nincs)"));
    EXPECT_EQ(MarkerCaption(-1), QStringLiteral("(Nincs)"));
}

TEST(KovaTexts, LowerCaseKeepsTheFirstCharacterAndMinutesReadAsHours)
{
    // The first character stays exactly as given, so the small b of "bUDAPEST" is not raised.
    EXPECT_EQ(LowerCaseExceptFirst(QStringLiteral("ÉRD")), QStringLiteral("Érd"));
    EXPECT_EQ(LowerCaseExceptFirst(QStringLiteral("bUDAPEST")), QStringLiteral("budapest"));
    EXPECT_EQ(LowerCaseExceptFirst(QString()), QString());
    // 125 is 2 * 60 + 5. A zero part is still written out.
    EXPECT_EQ(FormatMinutes(125), QStringLiteral("2 óra, 5 perc"));
    EXPECT_EQ(FormatMinutes(0), QStringLiteral("0 óra, 0 perc"));
}
