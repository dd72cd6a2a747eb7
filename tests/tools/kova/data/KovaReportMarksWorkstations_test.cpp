// One user marking and viewing one event from two workstations at once:
// one marker row and one read mark that counts every view.
#include "tests/tools/kova/kit/KovaFixture.h"

#include "engine/RecordFiles.h"
#include "tests/kit/OtherWorkstation.h"
#include "tools/kova/data/KovaReportMarks.h"

#include <gtest/gtest.h>

using namespace kova::data;
using namespace kovatest;

namespace {

constexpr int kMarksEach = 200;
constexpr int kMarkingUser = 1;
constexpr int kMarkedEvent = 1;

// Each round sets a marker and views the event, in a transaction of its
// own or, with transactions off, each a verb of its own.
int MarkAndView(const char* ready, bool transactions)
{
    engine::SetBusyTimeout(30000);
    TKovaDM dm;
    dm.Connect(true);
    dm.SetUserID(kMarkingUser);
    TKovaReportMarks marks(dm);
    otherworkstation::Signal(ready);
    if (!otherworkstation::WaitForSignal("go"))
        return 2;
    for (int i = 0; i < kMarksEach; ++i) {
        if (transactions)
            dm.StartTransaction();
        marks.SetReportFlag(kMarkedEvent, i % 7);
        marks.MarkReportShown(kMarkedEvent, -1);
        if (transactions)
            dm.Commit();
    }
    return 0;
}

const bool kMarksFirst = otherworkstation::Register("kova-marks-a", [] { return MarkAndView("ready-a", true); });
const bool kMarksSecond = otherworkstation::Register("kova-marks-b", [] { return MarkAndView("ready-b", false); });

}  // namespace

class KovaReportMarksWorkstationsTest : public KovaTest {
protected:
    KovaReportMarksWorkstationsTest() : KovaTest({QStringLiteral("PPNODE.BDT")}) {}
};

TEST_F(KovaReportMarksWorkstationsTest, TwoMarkingAndViewingOneEventLeaveARowPerKeyWithEveryView)
{
    ASSERT_EQ(InsertReport(dm_, QStringLiteral("közös esemény")), kMarkedEvent);
    ASSERT_EQ(AddReportVersion(dm_, kMarkedEvent), 1);
    dm_.GetQuery(QStringLiteral("UPDATE kova.REPORTS SET VerID = 1"))->Exec();

    const otherworkstation::TTogether run = otherworkstation::RunTogether("kova-marks-a", "kova-marks-b");
    ASSERT_TRUE(run.Ready);
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.FLAGS")), 1);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.SHREPORT")), 1);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT iCount FROM kova.SHREPORT WHERE RpID = ? AND VerID = 1 AND UserID = ?"),
                     {kMarkedEvent, kMarkingUser}),
              2 * kMarksEach);
}
