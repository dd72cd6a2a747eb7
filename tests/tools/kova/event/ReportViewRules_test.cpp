// What the event view offers for the event's status, the user's rights on
// it and who the user is.
#include "tools/kova/event/ReportViewRules.h"

#include <gtest/gtest.h>

#include <climits>

using namespace kova::event;

namespace {

// In the table below Reactivated and Reopened give the same actions as Active for the same user;
// only the other three statuses change what is offered.
enum { Active = 0, Deleted = 1, Closed = 2, Resolved = 3, Reactivated = 4, Reopened = 5 };
// INT_MAX has every bit but the sign set, so each right tested as a bit of the mask is present;
// single rights are then taken away with & ~.
constexpr int AllRights = INT_MAX;
constexpr int NoStatusRight = AllRights & ~ReportStatusRight;
enum Who { Owner, Responsible, UserZero, Other };

// Owner is 7 and responsible 8, so a user matches at most one role: 9 is neither, and 0 is the
// user with the special ID. What is not set here keeps its default, so the state starts without
// project, area, task, document or form.
TReportViewState State(int status, int rights, Who who)
{
    TReportViewState s;
    s.Status = status;
    s.Rights = rights;
    s.OwnerID = 7;
    s.AssignID = 8;
    s.CurrentUserID = who == Owner ? 7 : who == Responsible ? 8 : who == UserZero ? 0 : 9;
    return s;
}

} // namespace

// Each row gives a status, rights and user with the actions expected, in the order of the struct's
// fields. Read down the columns, assigning on an active event is open to owner, responsible and
// user 0, while quick closing is the owner's alone. On a resolved event the owner may close even
// without the status right, but not reactivate.
TEST(ReportViewRulesTest, TheActionsFollowStatusRightsAndUser)
{
    const struct {
        const char* Id;
        int Status;
        int Rights;
        Who User;
        bool Resolve, Close, Reactivate, Reopen, Assign, QuickClose, Edit, Modify;
    } cases[] = {
        // id                status       rights         user         res    close  react  reopen assign quick  edit   mod
        {"active-owner", Active, AllRights, Owner, true, false, false, false, true, true, true, true},
        {"active-other", Active, AllRights, Other, true, false, false, false, false, false, true, true},
        {"active-resp", Active, AllRights, Responsible, true, false, false, false, true, false, true, true},
        {"active-user0", Active, AllRights, UserZero, true, false, false, false, true, false, true, true},
        {"reactivated", Reactivated, AllRights, Other, true, false, false, false, false, false, true, true},
        {"reopened", Reopened, AllRights, Responsible, true, false, false, false, true, false, true, true},
        {"resolved-owner", Resolved, AllRights, Owner, false, true, true, false, false, true, true, true},
        {"resolved-resp", Resolved, AllRights, Responsible, false, false, true, false, false, false, true, true},
        {"closed-owner", Closed, AllRights, Owner, false, false, false, true, false, false, true, true},
        {"deleted-owner", Deleted, AllRights, Owner, false, false, false, false, false, false, false, false},
        {"nostatus-active", Active, NoStatusRight, Owner, false, false, false, false, true, true, true, true},
        {"nostatus-resolved", Resolved, NoStatusRight, Owner, false, true, false, false, false, true, true, true},
        {"nostatus-closed", Closed, NoStatusRight, Owner, false, false, false, false, false, false, true, true},
        {"noassign", Active, AllRights & ~ReportAssignRight, Owner, true, false, false, false, false, true, true, true},
        {"nodata", Active, AllRights & ~ReportDataRight, Owner, true, false, false, false, true, true, true, false},
    };
    for (const auto& c : cases) {
        // Adds the row's name to every failure in the loop, as the line numbers are the same for
        // all rows.
        SCOPED_TRACE(c.Id);
        // No function rights are given, so the flags checked here come from status, rights and
        // user alone.
        const TReportActionStates a = ReportActionStates(State(c.Status, c.Rights, c.User), TReportFuncRights{});
        EXPECT_EQ(a.Resolve, c.Resolve);
        EXPECT_EQ(a.Close, c.Close);
        EXPECT_EQ(a.Reactivate, c.Reactivate);
        EXPECT_EQ(a.Reopen, c.Reopen);
        EXPECT_EQ(a.Assign, c.Assign);
        EXPECT_EQ(a.QuickClose, c.QuickClose);
        EXPECT_EQ(a.Edit, c.Edit);
        // Urging has no column of its own: it is expected to be offered exactly when editing is.
        EXPECT_EQ(a.Urge, c.Edit);
        EXPECT_EQ(a.Modify, c.Modify);
    }
}

// One state is built up step by step, and the actions are worked out anew after each change, since
// the result does not follow later changes of the state.
TEST(ReportViewRulesTest, FunctionRightsAndThePlaceGateTheWindowActions)
{
    TReportViewState s = State(Active, AllRights, Owner);
    TReportFuncRights none;
    TReportActionStates a = ReportActionStates(s, none);
    // Joined with "or", so a single action offered without its right fails the check; the lists
    // expected to be true are joined with "and" for the same reason.
    EXPECT_FALSE(a.Delete || a.Move || a.ProjectModify || a.AreaModify || a.ProjectRights || a.AreaRights ||
                 a.AreaNotifies || a.PartnerJump);

    TReportFuncRights all{true, true, true, true, true, true};
    a = ReportActionStates(s, all);
    EXPECT_TRUE(a.Delete && a.Move && a.ProjectRights && a.AreaRights && a.AreaNotifies && a.PartnerJump);
    // No project or area: nothing to modify.
    EXPECT_FALSE(a.ProjectModify);
    EXPECT_FALSE(a.AreaModify);
    // The function rights stay as they were; only the two IDs are added, so they alone turn the
    // modify actions on.
    s.ProjectID = 3;
    s.AreaID = 4;
    a = ReportActionStates(s, all);
    EXPECT_TRUE(a.ProjectModify && a.AreaModify);
    // Deleting needs the data right on an event not deleted yet.
    EXPECT_FALSE(ReportActionStates(State(Deleted, AllRights, Owner), all).Delete);
    // Everything but the data right is present, which shows that the function right to delete is
    // not enough by itself.
    EXPECT_FALSE(ReportActionStates(State(Active, AllRights & ~ReportDataRight, Owner), all).Delete);
    // Task, document and the form positions by what the event has.
    EXPECT_FALSE(a.Task || a.Document || a.FormPositions);
    // Each of the three actions was off just before, with the same rights, so it depends on the
    // event having the thing and not on a right.
    s.TaskID = 5;
    s.DocID = 6;
    s.HasForm = true;
    a = ReportActionStates(s, all);
    EXPECT_TRUE(a.Task && a.Document && a.FormPositions);
}

TEST(ReportViewRulesTest, WorkTimeAndFileCountTexts)
{
    // Minutes are split by 60: 125 gives 2 and 5, 6001 gives 100 and 1. Hours don't turn into days
    // and may grow past two digits.
    const std::pair<int, const char*> times[] = {{0, "00:00"}, {5, "00:05"}, {125, "02:05"}, {600, "10:00"},
                                                 {6001, "100:01"}};
    for (const auto& [minutes, text] : times)
        EXPECT_EQ(WorkTimeText(minutes), QString::fromUtf8(text)) << minutes;
    // No files give an empty text, not a zero count.
    EXPECT_EQ(AttachedFilesText(0), QString());
    EXPECT_EQ(AttachedFilesText(3), QStringLiteral("3 csatolt állomány"));
}
