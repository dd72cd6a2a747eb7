// Projects, tasks, copies, descriptions, notes, views and durations as the
// task files hold them.
#include "tests/app/tasks/data/TasksFixture.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/memory/TMemTable.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/PPCOND.h"
#include "schema/records/PPFIELDS.h"
#include "schema/records/PPFORM.h"
#include "schema/records/PPMEMO.h"
#include "schema/records/PPTREE.h"
#include "schema/records/PPVALS.h"
#include "tests/kit/CompanyTables.h"

#include <QTextEdit>

#include <cstring>

using namespace tasks;

namespace {

using TaskRecords = TasksTest;

// Projects and templates draw their IDs from one sequence, so the template made after project 1
// gets 2. Tasks and descriptions each count on their own, which is why the first of each is 1
// again.
TEST_F(TaskRecords, EmptyFilesGiveIdOneAndEachNextTheLastPlusOne)
{
    const int32_t project = Com().NewProject(QStringLiteral("Első"), 1, -1);
    const int32_t task = Task(project, -1, QStringLiteral("Feladat"));
    const int32_t memo = Com().NewMemo(QStringLiteral("Leírás"));
    Com().AddNote(task, QStringLiteral("Megjegyzés"));
    EXPECT_EQ(project, 1);
    EXPECT_EQ(task, 1);
    EXPECT_EQ(memo, 1);
    EXPECT_EQ(Com().NewTemplate(QStringLiteral("Sablon")), 2);
    EXPECT_EQ(Task(project, -1, QStringLiteral("Második")), 2);
    EXPECT_EQ(Com().NewMemo(QStringLiteral("Másik")), 2);
}

// The next position comes from the highest one in use below the same tree and parent, not from the
// number of children.
TEST_F(TaskRecords, ChildrenArePositionedFromZeroAfterTheLastChildOfTheirOwnParent)
{
    const int32_t project = Com().NewProject(QStringLiteral("P"), 1, -1);
    const int32_t other = Com().NewProject(QStringLiteral("Q"), 1, -1);
    const int32_t a = Task(project, -1, QStringLiteral("A"));
    struct Case {
        int32_t Tree, Parent, Expected;
    };
    EXPECT_EQ(Stored(a).Position, 0);
    // With A at 0 and B at 7 the next position is 8; counting the two children would give 2 and
    // put the new task before B.
    Com().InsertTask(project, -1, 7, QStringLiteral("B"));  // a gap the user made by moving
    // The last case asks for A's ID in a tree A does not belong to. It gives 0, because tree and
    // parent are looked up together.
    const Case cases[] = {
        {project, -1, 8}, {project, a, 0}, {other, -1, 0}, {other, a, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Com().NextChildOrder(c.Tree, c.Parent), c.Expected) << c.Tree << "/" << c.Parent;
    // Asking for the next position above reserved nothing, so the first real child of A still gets
    // 0 and the second gets 1.
    EXPECT_EQ(Stored(Task(project, a, QStringLiteral("A1"))).Position, 0);
    EXPECT_EQ(Stored(Task(project, a, QStringLiteral("A2"))).Position, 1);
}

// These are the values a task has in the file before anyone edits it. Other code tells a missing
// link from a real one by them, so changing a default changes what existing tasks mean.
TEST_F(TaskRecords, ANewTaskStartsTodayNormalOwnedByTheUserWithoutLinks)
{
    // The owner is taken from the current user number, so it has to be set before the task is
    // made.
    PrgIni().UserNumber = 3;
    const int32_t id = Task(Com().NewProject(QStringLiteral("P"), 1, -1), -1, QStringLiteral("Új"));
    const schema::PPNODE_Record task = Stored(id);
    EXPECT_EQ(task.StartDate, Today());
    EXPECT_EQ(task.Priority, 1);
    EXPECT_EQ(task.UserID, 3);
    EXPECT_EQ(task.MarkerID, -1);
    // A missing description is 0, while the missing form, predecessor and other links beside it
    // are -1. A check for "no link" cannot use one value for all of them.
    EXPECT_EQ(task.MemoID, 0);
    EXPECT_EQ(task.FormID, -1);
    EXPECT_EQ(task.PredID, -1);
    EXPECT_EQ(task.FrozenMemo, -1);
    EXPECT_EQ(task.KovaEvent, -1);
    EXPECT_EQ(task.State, 0);
    // The caption is a fixed field of 40 bytes in code page 1250, filled up with spaces. That code
    // page uses one byte for a character, so "Új" is read back as two letters and 38 spaces.
    EXPECT_EQ(FromCp1250(QByteArrayView(task.Caption, 40)), QStringLiteral("Új").leftJustified(40));
}

// Projects and templates share one set of names: either kind blocks both a new project and a new
// template of that name.
TEST_F(TaskRecords, ANameTakenByAProjectOrATemplateIsRefusedWithTheName)
{
    Com().NewProject(QStringLiteral("Iroda"), 1, -1);
    Com().NewTemplate(QStringLiteral("Minta"));
    // Taken after the two permitted inserts, so that any byte the four refused calls below write
    // shows up as a difference.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("PPTREE.BDT")});
    for (const QString& name : {QStringLiteral("Iroda"), QStringLiteral("Minta")}) {
        EXPECT_EQ(Raised([&] { Com().NewProject(name, 1, -1); }),
                  QStringLiteral("%1 néven már létezik projekt vagy sablon").arg(name));
        EXPECT_EQ(Raised([&] { Com().NewTemplate(name); }),
                  QStringLiteral("%1 néven már létezik projekt vagy sablon").arg(name));
    }
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("PPTREE.BDT")}), before);
    const int32_t other = Com().NewProject(QStringLiteral("Raktár"), 1, -1);
    // Renaming goes through the same check as creating, and the refusal must come before the new
    // name reaches the file.
    EXPECT_EQ(Raised([&] { Com().UpdateProject(other, QStringLiteral("Minta"), 1, -1, 0); }),
              QStringLiteral("Minta néven már létezik projekt vagy sablon"));
    EXPECT_EQ(Com().ProjectName(other), QStringLiteral("Raktár"));
    // A project does not collide with itself: the search for a taken name has to leave out the row
    // being saved, or no project could be saved without renaming it. A refusal here would raise
    // and fail the test.
    Com().UpdateProject(other, QStringLiteral("Raktár"), 2, -1, 0);  // its own name again
}

// Each task row carries a copy of its project's state in ProjState, so every change of the
// project's state has to be written through to all its tasks or the two disagree.
TEST_F(TaskRecords, ClosingAProjectWritesItsStateIntoEveryTaskDeletedOnesToo)
{
    const int32_t project = Com().NewProject(QStringLiteral("P"), 1, -1);
    const int32_t other = Com().NewProject(QStringLiteral("Q"), 1, -1);
    const int32_t a = Task(project, -1, QStringLiteral("A"));
    const int32_t b = Task(project, a, QStringLiteral("B"));
    const int32_t gone = Task(project, a, QStringLiteral("C"));
    const int32_t foreign = Task(other, -1, QStringLiteral("X"));
    // The deleted task stays in the file and is still updated, so the write must not skip rows by
    // their deleted mark.
    Com().MarkTaskDeleted(gone);
    Com().SetProjectState(project, 2);
    for (const int32_t id : {a, b, gone})
        EXPECT_EQ(Stored(id).ProjState, 2) << id;
    EXPECT_EQ(Stored(foreign).ProjState, 0);
    // The last argument is the project's state. Saving with 0 puts the tasks back from 2 to 0, so
    // this call writes through to the tasks just as SetProjectState does.
    Com().UpdateProject(project, QStringLiteral("P2"), 2, -1, 0);
    EXPECT_EQ(Com().ProjectName(project), QStringLiteral("P2"));
    EXPECT_EQ(Stored(b).ProjState, 0);
    // An unknown project raises an error naming its number; it does not come back as an empty
    // name.
    EXPECT_EQ(Raised([&] { Com().ProjectName(99); }), QStringLiteral("Nem található a(z) 99 kódú project"));
}

// A template of two levels with a deleted task, predecessors inside and
// outside a branch, a condition group, a field value and a description.
class TaskCopies : public TasksTest {
protected:
    // Builds the tree top (first, second, gone), later, outside. The predecessor links run
    // outside, first, second, later, so they cross the edge of the branch below top in both
    // directions, and the condition group on second needs one task inside that branch and one
    // outside it.
    void SetUp() override
    {
        // The base fixture comes first, since everything below works through Com().
        TasksTest::SetUp();
        templ = Com().NewTemplate(QStringLiteral("Sablon"));
        top = Task(templ, -1, QStringLiteral("Tervezés"));
        first = Task(templ, top, QStringLiteral("Felmérés"));
        second = Task(templ, top, QStringLiteral("Terv"));
        gone = Task(templ, top, QStringLiteral("Elvetett"));
        later = Task(templ, -1, QStringLiteral("Kivitelezés"));
        outside = Task(templ, -1, QStringLiteral("Engedély"));
        Com().MarkTaskDeleted(gone);
        // The predecessor was created after the task that points to it and stands later in the
        // tree. A copy made in that order meets this link before its target has a new ID, so
        // mapping links while copying row by row would lose it.
        Com().SetTaskPredecessor(first, outside);
        Com().SetTaskPredecessor(second, first);
        Com().SetTaskPredecessor(later, second);
        Com().AddConditionGroup(second, {first, later});
        QStringList memo{QStringLiteral("Eredeti leírás")};
        // The description is stored by loading the task and saving it again with text, which gives
        // the task its own memo record.
        TPPNodeData data;
        Com().LoadNodeData(data, first);
        Com().UpdateTask(data, memo);
        schema::PPVALS_Record value{};
        // A value row is the fixed record followed by its text. The buffer is zeroed, so the text
        // copied in behind the record ends with a zero byte, and the reader can find its end by
        // that.
        QByteArray row(int(sizeof value) + 32768, '\0');
        value.NodeID = first;
        value.FieldID = 5;
        std::memcpy(row.data(), &value, sizeof value);
        const QByteArray text = ToCp1250(QStringLiteral("érték"));
        std::memcpy(row.data() + sizeof value, text.constData(), size_t(text.size()));
        TTopFile& values = *Com().Tables().Ppvals();
        uint8_t key[255] = {};
        // The length is a 16-bit field, so the record and the 32768 bytes behind it together have
        // to stay below 65536.
        values.DataLen = uint16_t(row.size());
        EXPECT_TRUE(values.btrv(engine::op::kInsert, row.data(), 0, key)) << values.Status;
    }

    // The copied tasks of the tree by caption.
    std::map<QString, schema::PPNODE_Record> Tasks(int32_t tree)
    {
        std::map<QString, schema::PPNODE_Record> found;
        TTopFile& file = *Com().Tables().Ppnode();
        schema::PPNODE_Record record{};
        // The lowest possible values in the last two key parts place the search before the first
        // row of the tree, whatever its parent or position, including the parent -1 of top tasks.
        int32_t key[3] = {tree, INT32_MIN, INT32_MIN};
        file.DataLen = sizeof record;
        // The rows of one tree lie together under this key, so the walk ends at the first row of
        // another tree or when the file runs out.
        for (bool more = file.btrv(engine::op::kGetGreaterOrEqual, &record, 1, key); more && record.TreeID == tree;
             more = file.btrv(engine::op::kGetNext, &record, 1, key))
            found[FromCp1250(QByteArrayView(record.Caption, 40)).trimmed()] = record;
        return found;
    }

    int32_t templ = 0, top = 0, first = 0, second = 0, gone = 0, later = 0, outside = 0;
};

// All links must point into the new tree. A link that still held an old ID would tie the project
// to the template's tasks.
TEST_F(TaskCopies, AProjectFromATemplateCopiesEveryTaskWithLinksMappedAndDeletedOnesDeleted)
{
    std::vector<std::pair<int32_t, int32_t>> fired;
    // The callback gets the old and the new ID of each copied task, and the pairs are checked
    // against the captions further down.
    Com().OnTaskCopied = [&](int32_t old, int32_t copied) { fired.emplace_back(old, copied); };
    const int32_t project = Com().NewProjectFromTemplate(templ, -1, 2, -1, QStringLiteral("Projekt"));
    auto copied = Tasks(project);
    // Six are the template's top, first, second, gone, later and outside. Stopping here on a wrong
    // count also matters for the lookups below, as operator[] makes an empty record for a caption
    // that is missing.
    ASSERT_EQ(copied.size(), 6U);
    // The reference stays valid although later lookups use operator[], because a std::map does not
    // move its elements when it inserts.
    const schema::PPNODE_Record& plan = copied[QStringLiteral("Terv")];
    EXPECT_EQ(copied[QStringLiteral("Elvetett")].Deleted, 1);
    EXPECT_EQ(plan.ParentID, copied[QStringLiteral("Tervezés")].NodeID);
    EXPECT_EQ(plan.PredID, copied[QStringLiteral("Felmérés")].NodeID);
    // This is the link to a task that comes later in the tree, so it holds only if links are
    // mapped once every new ID is known.
    EXPECT_EQ(copied[QStringLiteral("Felmérés")].PredID, copied[QStringLiteral("Engedély")].NodeID);
    EXPECT_EQ(copied[QStringLiteral("Kivitelezés")].PredID, plan.NodeID);
    const std::vector<TCondData> conditions = Com().ListConditions(plan.NodeID, 1);
    ASSERT_EQ(conditions.size(), 2U);
    // Both required tasks are in the copied tree here, so both conditions are carried over with
    // the new IDs.
    EXPECT_EQ(conditions[0].RequiredID, copied[QStringLiteral("Felmérés")].NodeID);
    EXPECT_EQ(conditions[1].RequiredID, copied[QStringLiteral("Kivitelezés")].NodeID);
    EXPECT_EQ(fired.size(), 6U);
    for (const auto& [old, made] : fired)
        EXPECT_EQ(Com().TaskCaption(made), Com().TaskCaption(old));
    // The field value of the task travels with it.
    TTopFile& values = *Com().Tables().Ppvals();
    QByteArray row(int(sizeof(schema::PPVALS_Record)) + 32768, '\0');
    // The value is found under the copy's task ID, but its field number is still 5: without a
    // project form there are no new fields to map it to.
    int32_t key[2] = {copied[QStringLiteral("Felmérés")].NodeID, 5};
    values.DataLen = uint16_t(row.size());
    ASSERT_TRUE(values.btrv(engine::op::kGetEqual, row.data(), 0, key));
    // Built from a plain pointer, the byte array ends at the first zero byte, which cuts off the
    // unused rest of the row.
    EXPECT_EQ(FromCp1250(QByteArray(row.constData() + sizeof(schema::PPVALS_Record))), QStringLiteral("érték"));
}

TEST_F(TaskCopies, APredecessorOrRequiredTaskOutsideTheCopiedBranchBecomesNone)
{
    const int32_t branch = Com().SaveBranchAsTemplate(templ, top, QStringLiteral("Ág"));
    auto copied = Tasks(branch);
    // The task the branch hangs on is not copied itself. Its three children are, the deleted one
    // among them, and they become top tasks with parent -1.
    ASSERT_EQ(copied.size(), 3U) << "the tasks below the branch's task";
    EXPECT_EQ(copied[QStringLiteral("Felmérés")].ParentID, -1);
    EXPECT_EQ(copied[QStringLiteral("Felmérés")].PredID, -1) << "its predecessor stayed behind";
    EXPECT_EQ(copied[QStringLiteral("Terv")].PredID, copied[QStringLiteral("Felmérés")].NodeID);
    // The listing shows one condition while the file holds two rows: a row whose required task is
    // none is left out of the list. The raw read below is needed to see it.
    const std::vector<TCondData> kept = Com().ListConditions(copied[QStringLiteral("Terv")].NodeID, 1);
    ASSERT_EQ(kept.size(), 1U) << "the required task outside the branch is none";
    std::vector<int32_t> required;
    // Starts before the first condition of the task, whatever its other key parts are.
    int32_t key[3] = {copied[QStringLiteral("Terv")].NodeID, INT32_MIN, INT32_MIN};
    TTopFile& conditions = *Com().Tables().Ppcond();
    schema::PPCOND_Record row{};
    conditions.DataLen = sizeof row;
    for (bool more = conditions.btrv(engine::op::kGetGreaterOrEqual, &row, 0, key);
         more && row.NodeID == copied[QStringLiteral("Terv")].NodeID;
         more = conditions.btrv(engine::op::kGetNext, &row, 0, key))
        required.push_back(row.RequiredID);
    // The condition on the task outside the branch is kept with -1, not dropped, and sorts before
    // the one that was mapped.
    EXPECT_EQ(required, (std::vector<int32_t>{-1, copied[QStringLiteral("Felmérés")].NodeID}));
}

// A copied task gets a new memo record with the same text. If only the memo's number were copied,
// both tasks would share one text, and editing the project would change the template.
TEST_F(TaskCopies, ACopysDescriptionIsItsOwnSoAnEditLeavesTheSources)
{
    const int32_t project = Com().NewProjectFromTemplate(templ, -1, 2, -1, QStringLiteral("Projekt"));
    const schema::PPNODE_Record copy = Tasks(project)[QStringLiteral("Felmérés")];
    ASSERT_NE(copy.MemoID, 0);
    EXPECT_NE(copy.MemoID, Stored(first).MemoID);
    TPPNodeData data;
    Com().LoadNodeData(data, copy.NodeID);
    Com().UpdateTask(data, {QStringLiteral("A projekt saját leírása")});
    EXPECT_EQ(Com().MemoText(Stored(first).MemoID), QStringLiteral("Eredeti leírás"));
    // The memo number was read before the edit, so finding the new text under it also shows that
    // saving rewrites the existing memo and does not start another one.
    EXPECT_EQ(Com().MemoText(copy.MemoID), QStringLiteral("A projekt saját leírása"));
}

// Copying writes to several files, and the form name is refused when the operation is already
// under way or about to be. Whatever was written by then has to be undone in all of them.
TEST_F(TaskCopies, ACopyThatFailsLeavesEveryTaskFileAsItWas)
{
    // The template has a project form; the copy's form name is taken.
    const int32_t form = Com().NewForm(QStringLiteral("Sablon űrlap"), 1);
    TTopFile& trees = *Com().Tables().Pptree();
    schema::PPTREE_Record tree{};
    int32_t key = templ;
    trees.DataLen = sizeof tree;
    // The read does two things: it fills the record, so that only the form changes, and it makes
    // this row the current one, which is the row the update then writes.
    ASSERT_TRUE(trees.btrv(engine::op::kGetEqual, &tree, 0, &key));
    tree.FormID = form;
    ASSERT_TRUE(trees.btrv(engine::op::kUpdate, &tree, 0, &key));
    // A copied form is named after the new tree's number and name. The template is the only tree,
    // so the next number is templ + 1, and taking "#2 - Projekt" for template 1 makes the copy
    // collide.
    Com().NewForm(QStringLiteral("#%1 - Projekt").arg(templ + 1), 1);
    const QStringList files{QStringLiteral("PPTREE.BDT"), QStringLiteral("PPNODE.BDT"), QStringLiteral("PPCOND.BDT"),
                            QStringLiteral("PPVALS.BDT"), QStringLiteral("PPMEMO.BDT"), QStringLiteral("PPFORM.BDT"),
                            QStringLiteral("PPFIELDS.BDT")};
    // The snapshot has to come after the two forms and the changed template row, which are
    // preparation and not part of the failed copy.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), files);
    EXPECT_EQ(Raised([&] { Com().NewProjectFromTemplate(templ, -1, 2, -1, QStringLiteral("Projekt")); }),
              QStringLiteral("#%1 - Projekt néven már létezik űrlap").arg(templ + 1));
    const TStoreCopy after = CopyOfCompanyTables(installation_, QStringLiteral("07"), files);
    // On a difference the message lists which files changed, which tells what part of the copy was
    // not taken back.
    EXPECT_EQ(after, before) << ChangedFiles(before, after).toStdString();
}

// A template's form is not shared with its copy. The copy gets a form of its own, and a field
// linked to a task is either linked to that task's copy or left out.
TEST_F(TaskCopies, AProjectFormIsMadeForTheCopyWithItsLinkedFieldsMapped)
{
    const int32_t form = Com().NewForm(QStringLiteral("Sablon űrlap"), 1);
    TTopFile& trees = *Com().Tables().Pptree();
    schema::PPTREE_Record tree{};
    int32_t key = templ;
    trees.DataLen = sizeof tree;
    ASSERT_TRUE(trees.btrv(engine::op::kGetEqual, &tree, 0, &key));
    tree.FormID = form;
    ASSERT_TRUE(trees.btrv(engine::op::kUpdate, &tree, 0, &key));
    TTopFile& fields = *Com().Tables().Ppfields();
    // One field is linked to a task inside the branch, the other to a task outside it.
    for (const int32_t linked : {first, later}) {
        schema::PPFIELDS_Record field{};
        // The task's ID doubles as the field number, which keeps the two rows distinct.
        field.FieldID = linked;
        field.FormID = form;
        field.LinkedNode = linked;
        field.SourceFld = -1;
        field.LinkedProp = 0;
        QByteArray row(int(sizeof field) + 1, '\0');
        std::memcpy(row.data(), &field, sizeof field);
        uint8_t none[255] = {};
        fields.DataLen = uint16_t(row.size());
        ASSERT_TRUE(fields.btrv(engine::op::kInsert, row.data(), 0, none));
    }
    const int32_t branch = Com().SaveBranchAsTemplate(templ, top, QStringLiteral("Ág"));
    trees.DataLen = sizeof tree;
    key = branch;
    ASSERT_TRUE(trees.btrv(engine::op::kGetEqual, &tree, 0, &key));
    // The new form must have a higher number than the template's. This fails both when the old
    // form is shared and when the copy has none, that is -1.
    ASSERT_GT(tree.FormID, form);
    schema::PPFORM_Record made{};
    TTopFile& forms = *Com().Tables().Ppform();
    forms.DataLen = sizeof made;
    key = tree.FormID;
    ASSERT_TRUE(forms.btrv(engine::op::kGetEqual, &made, 0, &key));
    EXPECT_EQ(FromCp1250(QByteArrayView(made.Name, 40)).trimmed(), QStringLiteral("#%1 - Ág").arg(branch));
    EXPECT_EQ(made.FormTyp, 1);
    // Only the field of the copied task comes along, linked to the copy.
    std::vector<int32_t> linked;
    QByteArray row(32946, '\0');
    // The search starts at the new form's first field; the form's ID is the leading key part.
    int32_t fieldKey[2] = {tree.FormID, 0};
    fields.DataLen = uint16_t(row.size());
    for (bool more = fields.btrv(engine::op::kGetGreaterOrEqual, row.data(), 1, fieldKey); more;
         more = fields.btrv(engine::op::kGetNext, row.data(), 1, fieldKey)) {
        // The bytes are copied into a record of its own, as the row buffer is only a byte array
        // with text behind the fixed part.
        schema::PPFIELDS_Record field{};
        std::memcpy(&field, row.constData(), sizeof field);
        // The key runs on into the next form's fields, so the walk has to stop where the form
        // changes.
        if (field.FormID != tree.FormID)
            break;
        linked.push_back(field.LinkedNode);
        // A read replaces the buffer size in DataLen with the length of the row it delivered. Rows
        // differ in length here, so the full size is set again before the next one, or a longer
        // row would not fit.
        fields.DataLen = uint16_t(row.size());
    }
    // Exactly one field is left: the one linked to the task outside the branch has no copy to
    // point to and is dropped.
    EXPECT_EQ(linked, (std::vector<int32_t>{Tasks(branch)[QStringLiteral("Felmérés")].NodeID}));
}

// Only the template's top tasks get a new parent and new positions. Everything below them keeps
// its position under the copied parent.
TEST_F(TaskCopies, ATemplateCopiedBelowAProjectsTaskFollowsItsChildrenAndSavesBackWhole)
{
    const int32_t project = Com().NewProject(QStringLiteral("Projekt"), 1, -1);
    const int32_t host = Task(project, -1, QStringLiteral("Gazda"));
    // This child takes position 0 below the host, so the template's top tasks, which were at 0, 1
    // and 2, have to come in at 1, 2 and 3.
    const int32_t own = Task(project, host, QStringLiteral("Saját"));
    Com().CopyTemplateUnder(project, host, templ);
    auto copied = Tasks(project);
    // The host and its own child, and the six tasks of the template.
    ASSERT_EQ(copied.size(), 2U + 6U);
    // The deleted task keeps position 2, the third place below its parent: deleted tasks take up a
    // position too, and copying does not close the gaps.
    const struct {
        const char* Caption;
        int32_t Parent;
        int32_t Position;
    } expected[] = {
        {"Saját", host, 0},
        {"Tervezés", host, 1},
        {"Kivitelezés", host, 2},
        {"Engedély", host, 3},
        {"Felmérés", copied[QStringLiteral("Tervezés")].NodeID, 0},
        {"Elvetett", copied[QStringLiteral("Tervezés")].NodeID, 2},
    };
    for (const auto& e : expected) {
        const schema::PPNODE_Record& task = copied[QString::fromUtf8(e.Caption)];
        EXPECT_EQ(task.ParentID, e.Parent) << e.Caption;
        EXPECT_EQ(task.Position, e.Position) << e.Caption;
    }
    EXPECT_EQ(Stored(own).Position, 0);
    // The way back copies the whole project, the host and its own child included, so the new
    // template has eight tasks and not the six it began with.
    const int32_t saved = Com().SaveAsTemplate(project, QStringLiteral("Mentett"));
    EXPECT_TRUE(Com().ProjectIsTemplate(saved));
    auto back = Tasks(saved);
    EXPECT_EQ(back.size(), copied.size());
    // The link has now been mapped twice, from template to project and from project to template,
    // and still joins the same two tasks.
    EXPECT_EQ(back[QStringLiteral("Terv")].PredID, back[QStringLiteral("Felmérés")].NodeID);
}

// The limits are inclusive: a text of exactly the limit is stored and read back unchanged, and one
// character more is refused.
TEST_F(TaskRecords, TextsPastTheirLimitAreRefusedWithTheLimitNamedAndNothingStored)
{
    const int32_t task = Task(Com().NewProject(QStringLiteral("P"), 1, -1), -1, QStringLiteral("A"));
    const QString memo(kMemoLimit, u'm');
    const int32_t id = Com().NewMemo(memo);
    EXPECT_EQ(Com().MemoText(id), memo);
    Com().AddNote(task, QString(kNoteLimit, u'n'));
    const QStringList files{QStringLiteral("PPMEMO.BDT"), QStringLiteral("PPNOTE.BDT")};
    // Taken once the texts of exactly the limit are stored, so only the refused calls could make a
    // difference.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), files);
    struct Case {
        const char* What;
        std::function<void()> Call;
        const char* Limit;
    };
    // In the third case the lines hold 30000 + 17000 = 47000 characters, which alone would fit.
    // The line break between them counts as well and takes the text over the limit.
    const Case cases[] = {
        {"new memo", [&] { Com().NewMemo(memo + u'x'); }, "47000"},
        {"memo update", [&] { Com().UpdateMemo(id, {memo + u'x'}); }, "47000"},
        {"memo of lines", [&] { Com().NewMemoFromLines({memo.left(30000), memo.left(17000)}); }, "47000"},
        {"note", [&] { Com().AddNote(task, QString(kNoteLimit + 1, u'n')); }, "32767"},
    };
    for (const Case& c : cases) {
        const QString message = Raised(c.Call);
        // Only the number is looked for, so the wording of the message may change as long as it
        // names the limit.
        EXPECT_TRUE(message.contains(QLatin1String(c.Limit))) << c.What << ": " << message.toStdString();
    }
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), files), before);
    EXPECT_EQ(Com().MemoText(id), memo);
}

TEST_F(TaskRecords, SavingATaskWithoutDescriptionMakesOneEvenFromNoLines)
{
    const int32_t task = Task(Com().NewProject(QStringLiteral("P"), 1, -1), -1, QStringLiteral("A"));
    TPPNodeData data;
    Com().LoadNodeData(data, task);
    // With no lines at all a memo is still created, and its number is written back into the
    // caller's data. A second save with the same data therefore finds the memo already linked.
    Com().UpdateTask(data, {});
    EXPECT_EQ(data.MemoID, 1);
    QStringList lines{QStringLiteral("marad")};
    // With false the text is added behind what the list holds. An empty memo counts as one empty
    // line, so "marad" is followed by an empty string.
    Com().ReadMemo(data.MemoID, lines, false);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("marad"), QString()}));
    Com().UpdateTask(data, {QStringLiteral("első sor"), QStringLiteral("második sor")});
    // With true the list is emptied first, so neither "marad" nor the empty line is left.
    Com().ReadMemo(data.MemoID, lines, true);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("első sor"), QStringLiteral("második sor")}));
    // A memo number that does not exist is no error: the list is cleared and nothing is added.
    Com().ReadMemo(77, lines, true);
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(TaskRecords, NotesShowNewestOrOldestFirstWithTheirAuthors)
{
    const int32_t project = Com().NewProject(QStringLiteral("P"), 1, -1);
    const int32_t task = Task(project, -1, QStringLiteral("A"));
    const int32_t other = Task(project, -1, QStringLiteral("B"));
    // The spaces around the text are there to be trimmed; the note is expected below without them.
    Com().AddNote(task, QStringLiteral("  korábbi  "));
    // A note's author is the user at the time it is added. From here on the notes belong to user
    // 3, so the two notes of the task have different authors.
    PrgIni().UserNumber = 3;
    Com().AddNote(other, QStringLiteral("másik feladaté"));
    Com().AddNote(task, QStringLiteral("későbbi"));
    // A note of spaces only must leave no entry. Being the newest, it would otherwise stand at the
    // top and push the expected lines down.
    Com().AddNote(task, QStringLiteral("   "));
    QTextEdit edit;
    Com().ShowNotes(task, edit, false);
    QStringList lines = edit.toPlainText().split(u'\n');
    // Each entry takes three lines, a heading with author and date, the text and one more line, so
    // the second entry's heading is at index 3. The size is checked first because the lines are
    // read by index.
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Szabó Cili ("))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("(Ma)")));
    EXPECT_EQ(lines[1], QStringLiteral("későbbi"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Kovács Anna (")));
    EXPECT_EQ(lines[4], QStringLiteral("korábbi"));
    EXPECT_FALSE(edit.toPlainText().contains(QStringLiteral("másik")));
    // The second call fills the same editor again. Finding the oldest note at the top shows that
    // the earlier contents are replaced and not added to.
    Com().ShowNotes(task, edit, true);
    lines = edit.toPlainText().split(u'\n');
    EXPECT_EQ(lines[1], QStringLiteral("korábbi"));
    EXPECT_EQ(lines[4], QStringLiteral("későbbi"));
}

// The model reads a level of the tree only when it is needed, yet has to know beforehand whether a
// task has live children, or the view would offer to expand tasks with nothing below them.
TEST_F(TaskRecords, TheViewShowsLiveTasksInOrderAndLoadsAChildLevelWhenExpanded)
{
    const int32_t project = Com().NewProject(QStringLiteral("Iroda"), 1, -1);
    const int32_t a = Task(project, -1, QStringLiteral("A"));
    const int32_t b = Task(project, -1, QStringLiteral("B"));
    const int32_t a1 = Task(project, a, QStringLiteral("A1"));
    const int32_t a11 = Task(project, a1, QStringLiteral("A11"));
    const int32_t b1 = Task(project, b, QStringLiteral("B1"));
    // The task is deleted but still in the file, so B must look childless and the search must not
    // find it.
    Com().MarkTaskDeleted(b1);
    Change(a1, [](TPPNodeData& data) { data.State = 2; });
    TPPTaskModel model;
    model.WithCheckState = true;
    QStandardItem* root = Com().AddProjectRoot(model, project);
    EXPECT_EQ(root->text(), QStringLiteral("Iroda"));
    // The root item stands for the project and not for a task: its NodeID is -1 and the project's
    // ID is carried in Position. Code that takes Position as an order must rule out the root
    // first.
    EXPECT_EQ(TPPCom::NodeData(root).NodeID, -1);
    EXPECT_EQ(TPPCom::NodeData(root).Position, project);
    ASSERT_EQ(root->rowCount(), 2);
    EXPECT_EQ(root->child(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(model.index(0, 1, root->index()).data().toString(), QStringLiteral("Kovács Anna"));
    EXPECT_TRUE(model.hasChildren(root->child(0)->index()));
    EXPECT_FALSE(model.hasChildren(root->child(1)->index())) << "B's only child is deleted";
    // This has to be checked before the search below, which loads the levels on its way down.
    EXPECT_EQ(root->child(0)->rowCount(), 0) << "loaded on expansion only";
    // The task is two levels below anything loaded so far. The search loads A's children and then
    // A1's to reach it.
    QStandardItem* found = Com().FindTaskNode(model, a11, root);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(TPPCom::NodeData(found).NodeID, a11);
    // State 2, closed, is shown as a checked box. The item exists only because the search has
    // loaded this level.
    EXPECT_EQ(root->child(0)->child(0)->checkState(), Qt::Checked);
    // The second argument is the possible ancestor, so swapping the two gives the opposite answer.
    EXPECT_TRUE(TPPCom::IsSameOrAncestorNode(found, root->child(0)));
    EXPECT_FALSE(TPPCom::IsSameOrAncestorNode(root->child(0), found));
    EXPECT_EQ(Com().FindTaskNode(model, b1, root), nullptr);
    // The path starts at the top task; the project's name is not part of it.
    EXPECT_EQ(Com().TaskPath(a11), QStringLiteral("A\\A1\\A11"));
    EXPECT_EQ(Com().RootTask(a11), a);
}

// A logical group has no duration of its own: it is the sum of what lies below it, and summing
// also writes that result into the group's row.
TEST_F(TaskRecords, ALogicalGroupSumsItsSubtreeAndKeepsTheSumAsItsDuration)
{
    const int32_t project = Com().NewProject(QStringLiteral("P"), 1, -1);
    const int32_t root = Task(project, -1, QStringLiteral("Gyökér"));
    const int32_t group = Task(project, root, QStringLiteral("Csoport"));
    const int32_t inner = Task(project, group, QStringLiteral("Belső csoport"));
    const struct {
        int32_t Parent;
        double Days;
    } leaves[] = {{root, 2}, {group, 3}, {inner, 4}, {inner, 0.5}};
    for (const auto& leaf : leaves)
        Com().SetTaskDuration(Task(project, leaf.Parent, QStringLiteral("Lépés")), leaf.Days);
    // The 99 days are a wrong value on purpose. They must not enter any sum, and summing has to
    // overwrite them.
    for (const int32_t id : {group, inner})
        Change(id, [](TPPNodeData& data) { data.LogicalGroup = 1; data.Duration = 99; });
    TMemTable table;
    Com().LoadSubtree(root, table);
    // Two groups and four steps make six; the task the subtree hangs on is not in the table.
    EXPECT_EQ(table.GetRecordCount(), 6);
    // Only the steps count: 2 below the root, 3 below the group, and 4 + 0.5 below the inner
    // group, 9.5 in all. Adding the groups as well would count their steps twice.
    EXPECT_DOUBLE_EQ(Com().SumDurations(root, table), 2 + 3 + 4 + 0.5);
    // The group keeps its own step and the inner group's sum, 3 + 4.5 = 7.5, and the inner group 4
    // + 0.5 = 4.5.
    EXPECT_DOUBLE_EQ(Stored(group).Duration, 7.5);
    EXPECT_DOUBLE_EQ(Stored(inner).Duration, 4.5);
}

} // namespace
