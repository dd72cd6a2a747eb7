// Editing a task on the pages and its one save: the rules of the status
// box, the required form fields, the parent completed with it, the change
// bits mailed, the refusal of a task another workstation saved meanwhile,
// the whole save undone by a failure, and the deletion of a subtree.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/tasks/data/PPForms.h"
#include "app/tasks/mail/TPostMaster.h"
#include "app/records/users/TUsersNames.h"
#include "base/helpers/DateHelpers.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/core/CodePage.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/WhenModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollArea>


using namespace tasks;

namespace {

using TaskSave = TaskWindowTest;

// The text part of a received mail, its base64 decoded.
QString MailText(const QByteArray& mail)
{
    // The search for the blank line starts at this header, so it finds the end of that part's
    // headers and not the end of the mail's own. A mail without base64 is returned whole.
    const qsizetype encoding = mail.indexOf("Content-Transfer-Encoding: base64");
    if (encoding < 0)
        return QString::fromUtf8(mail);
    qsizetype start = mail.indexOf("\n\n", encoding);
    const qsizetype crlf = mail.indexOf("\r\n\r\n", encoding);
    // Takes whichever blank line comes first. With only CRLF line ends "\n\n" is not found, start
    // is -1 and the CRLF position is used; the line breaks left in front are trimmed before
    // decoding.
    if (start < 0 || (crlf >= 0 && crlf < start))
        start = crlf;
    // The base64 alphabet has no hyphen, so the next "--" can only be the boundary that closes the
    // part.
    const qsizetype end = mail.indexOf("--", start);
    return QString::fromUtf8(QByteArray::fromBase64(mail.mid(start, end - start).trimmed()));
}

TStoreCopy TaskFiles(const TTestInstallation& installation)
{
    // Tests compare two of these copies taken before and after a save. That shows a write to one
    // of the three tables even where no test reads the changed field.
    return CopyOfCompanyTables(installation, QStringLiteral("07"), {"PPNODE.BDT", "PPMEMO.BDT", "PPVALS.BDT"});
}

// Four tasks meet one rule each: an open condition, another user's task, a task already completed,
// and one with nothing against it. The ticks are made in edit mode but not saved, so the stored
// states at the end are those of the setup.
TEST_F(TaskSave, TheStatusBoxRefusesWhatTheRulesForbidAndStaysUnticked)
{
    const int32_t tree = Project(QStringLiteral("Felújítás"));
    const int32_t waiting = NewTask(tree, -1, QStringLiteral("Festés"));
    const int32_t required = NewTask(tree, -1, QStringLiteral("Glettelés"));
    // "Festés" waits on "Glettelés", which is still open; that alone forbids the tick in the first
    // case.
    PPCom().AddConditionGroup(waiting, {required});
    const int32_t foreign = NewTask(tree, -1, QStringLiteral("Villany"));
    Store(foreign, [](TPPNodeData& data) { data.UserID = 3; });
    const int32_t closed = NewTask(tree, -1, QStringLiteral("Bontás"));
    PPCom().CompleteTask(closed);
    TfrmPPMain& window = Window();
    struct TCase {
        int32_t Task;
        bool Tick;
        QString Raised;
        bool CheckedAfter;
    };
    // The text "(nothing raised)" is what Raised returns when the call throws nothing, so allowed
    // and refused cases share one comparison.
    const TCase cases[] = {
        {waiting, true,
         QStringLiteral("A feladat (#%1) nem jelenthető készre, nem teljesültek az előírt feltételek").arg(waiting),
         false},
        {foreign, true, QStringLiteral("A feladatot csak a felelős jelentheti készre"), false},
        {closed, false, QStringLiteral("A feladat készrejelentése már megtörtént, nem vonható vissza"), true},
        {required, true, QStringLiteral("(nothing raised)"), true},
    };
    for (const TCase& c : cases) {
        Node(c.Task);
        window.SetEditMode(true);
        // setChecked does not emit clicked, so the handler is called by hand on the next line,
        // with the box already in its new state as after a real click.
        window.cbState->setChecked(c.Tick);
        EXPECT_EQ(Raised([&] { window.StateBoxClicked(); }), c.Raised) << c.Task;
        // A refusal has to put the box back: a forbidden tick ends unticked, and the forbidden
        // untick of the completed task ends ticked again.
        EXPECT_EQ(window.cbState->isChecked(), c.CheckedAfter) << c.Task;
        // Only the accepted tick may leave evClose among the changes; a refused one must leave no
        // bit that a later save would act on.
        EXPECT_EQ(window.ChangeFlags(), c.Raised == QLatin1String("(nothing raised)") ? evClose : 0) << c.Task;
        window.SetEditMode(false);
    }
    EXPECT_EQ(Stored(waiting).State, 0);
    EXPECT_EQ(Stored(closed).State, 2);
}

TEST_F(TaskSave, ClosingTheLastTaskClosesItsAutoCloseParentInTheSameSave)
{
    const int32_t tree = Project(QStringLiteral("Költözés"));
    const int32_t parent = NewTask(tree, -1, QStringLiteral("Előkészítés"));
    Store(parent, [](TPPNodeData& data) { data.AutoClose = true; });
    const int32_t done = NewTask(tree, parent, QStringLiteral("Felmérés"));
    const int32_t last = NewTask(tree, parent, QStringLiteral("Dobozok"));
    // One of the two children is completed beforehand, so the save of the other is the one that
    // leaves the parent without an open child.
    PPCom().CompleteTask(done);
    TfrmPPMain& window = Window();
    // The item is kept across the save and read afterwards, so the ticks must appear on the
    // existing tree items and not only in a tree built anew.
    QStandardItem* node = Node(last);
    window.SetEditMode(true);
    window.cbState->setChecked(true);
    window.StateBoxClicked();
    // Up to here the completion exists only on the page; this one trigger must store both the task
    // and its parent.
    window.aSaveTask->trigger();
    EXPECT_FALSE(window.EditMode());
    EXPECT_EQ(Stored(last).State, 2);
    EXPECT_EQ(Stored(parent).State, 2);
    EXPECT_EQ(node->checkState(), Qt::Checked);
    EXPECT_EQ(node->parent()->checkState(), Qt::Checked) << "the parent's box follows at once";
}

TEST_F(TaskSave, ARequiredFieldLeftEmptyIsNamedAndNothingIsStored)
{
    const int32_t tree = Project(QStringLiteral("Űrlapos"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Átvétel"));
    const int32_t form = PPCom().NewForm(QStringLiteral("Átvételi lap"), 0);
    {
        // The form has a single field, an edit marked as required, whose caption is the name the
        // refusal must quote.
        std::vector<TFormField> fields{TFormField::NewEdit()};
        fields.front().Required = 1;
        fields.front().Caption = QStringLiteral("Átvevő:");
        PPCom().Forms().SaveFormFields(form, fields);
    }
    PPCom().SetTaskForm(task, form);
    TfrmPPMain& window = Window();
    Node(task);
    window.aModifyTask->trigger();
    window.edName->SetText(QStringLiteral("Átvétel új néven"));
    // Taken after the name was typed and before the save, so a difference can come only from the
    // refused save.
    const TStoreCopy before = TaskFiles(installation_);
    EXPECT_EQ(Raised([&] { window.SaveTask(window.FocusedNode()); }),
              QStringLiteral("A(z) \"Átvevő:\" mező kötelezően kitöltendő mező. A mentés nem végezhető el"));
    EXPECT_EQ(TaskFiles(installation_), before);
    EXPECT_TRUE(window.EditMode()) << "the page keeps what was typed";
    EXPECT_EQ(window.edName->Text(), QStringLiteral("Átvétel új néven"));

    // The field is filled on the same page without loading it again, which shows that the refused
    // save left the page able to save. The 1 is the ID of the form's only field.
    auto* field = TPPForms::FindFieldControl(*window.sbForm->widget(), 1);
    ASSERT_NE(field, nullptr);
    field->SetText(QStringLiteral("Kovács"));
    window.aSaveTask->trigger();
    EXPECT_EQ(PPCom().TaskCaption(task), QStringLiteral("Átvétel új néven"));
    // A double negative: false means the save stored the value of the form field along with the
    // new name.
    EXPECT_FALSE(PPCom().Forms().HasNoFieldValues(task));
}

TEST_F(TaskSave, AFailureAtTheRollUpLeavesTheTaskItsDescriptionAndValuesAsTheyWere)
{
    const int32_t tree = Project(QStringLiteral("Sérült"));
    const int32_t parent = NewTask(tree, -1, QStringLiteral("Szülő"));
    // The task is created with a description, so the failing save has an old text to preserve as
    // well as an old record.
    const int32_t task = Task(tree, parent, QStringLiteral("Gyerek"), QStringLiteral("Régi leírás"));
    TfrmPPMain& window = Window();
    Node(task);
    window.aModifyTask->trigger();
    window.edName->SetText(QStringLiteral("Új név"));
    window.Memo->setPlainText(QStringLiteral("Új leírás"));
    // Name, description and priority are all changed, so the save has more than one write to take
    // back when it fails.
    window.cbPriority->setCurrentIndex(2);
    // The parent's record lost: the roll-up cannot find the task's top.
    {
        // The parent is deleted straight from the table, so its child stays behind without a
        // parent, a state the roll-up cannot handle.
        TTopFile& file = *PPCom().Tables().Ppnode();
        schema::PPNODE_Record record{};
        int32_t key = parent;
        // DataLen carries the size of the buffer into the call and the length of the record out of
        // it, so it must be set before the read.
        file.DataLen = sizeof record;
        ASSERT_TRUE(file.btrv(engine::op::kGetEqual, &record, 0, &key));
        // The delete acts on the current record of the file, which the read before it has set;
        // without that read there would be no position to delete at.
        ASSERT_TRUE(file.btrv(engine::op::kDelete, &record, 0, &key));
    }
    // Copied after the parent was removed, so the comparison measures only what the save itself
    // leaves behind.
    const TStoreCopy before = TaskFiles(installation_);
    EXPECT_EQ(Raised([&] { window.SaveTask(window.FocusedNode()); }),
              QStringLiteral("Nem található a(z) %1 kódú feladat").arg(parent));
    EXPECT_EQ(TaskFiles(installation_), before);
    EXPECT_EQ(PPCom().TaskCaption(task), QStringLiteral("Gyerek"));
}

// A subscriber to three kinds of change gets one mail for one save. Two edits on the page are
// enough for the three bits, because the due day moves with the start.
TEST_F(TaskSave, StartThenPriorityChangedAndSavedOnceMailsTheirThreeBits)
{
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    SmtpPeer peer(installation_.RootDir() + QStringLiteral("mail"));
    // Mail is directed to the local peer before the save, which is where the message gets sent.
    Sysr().pmhost = QStringLiteral("127.0.0.1");
    Sysr().pmsmtpport = QString::number(peer.Port());
    Sysr().pmsender = QStringLiteral("feladat@pelda.hu");
    Sysr().pmsubject = QStringLiteral("Feladatkezelő");
    // The account belongs to user 3, the same user the subscription below names; the two together
    // give the mail its address and its reason.
    PPCom().PostMaster().InsertAccount(QStringLiteral("Cili"), QStringLiteral("cili@pelda.hu"), false, 3);
    const int32_t tree = Project(QStringLiteral("Értesítős"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Tető"));
    // With a duration of 3 days the due day depends on the start: a start of today + 2 gives a due
    // day of today + 5, so evDueDate is set without the due day being edited.
    Store(task, [](TPPNodeData& data) { data.Duration = 3; });
    PPCom().AddSubscription(task, 3, evStartDate | evDueDate | evPriority);
    TfrmPPMain& window = Window();
    Node(task);
    window.aModifyTask->trigger();
    window.edStart->SetAsDateTime(Today() + 2);
    // Setting the date from code does not leave the field, so the exit handler is called by hand
    // for the page to take the new start over.
    window.edStart->OnExit(window.edStart);
    window.cbPriority->setCurrentIndex(2);
    EXPECT_EQ(window.ChangeFlags(), evStartDate | evDueDate | evPriority);
    window.aSaveTask->trigger();
    EXPECT_EQ(Stored(task).StartDate, Today() + 2);
    EXPECT_EQ(Stored(task).Priority, 2);
    const QList<QByteArray> mails = peer.Messages();
    // One message and not three: the changes of a save are gathered, and the text is then searched
    // for a line on each of them.
    ASSERT_EQ(mails.size(), 1) << peer.Errors().toStdString();
    const QString text = MailText(mails.front());
    for (const char* line : {"Megváltozott a kezdési dátum", "Megváltozott a feladat várható befejezése",
                             "Megváltozott a feladat prioritása"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

TEST_F(TaskSave, TheTreeShowsTheSavedNameAndDueDayAndAReadLevelStaysRead)
{
    const int32_t tree = Project(QStringLiteral("Látszó"));
    const int32_t parent = NewTask(tree, -1, QStringLiteral("Szülő"));
    const int32_t task = NewTask(tree, parent, QStringLiteral("Régi név"));
    Store(task, [](TPPNodeData& data) { data.Duration = 3; });
    TfrmPPMain& window = Window();
    QStandardItem* node = Node(task);
    // Reads another column in the row of the task's item; column 1 shows the responsible and
    // column 2 the due day.
    const auto cell = [&](int column) { return node->index().siblingAtColumn(column).data().toString(); };
    EXPECT_EQ(cell(1), UsersNames().GetLongName(PrgIni().UserNumber));
    window.aModifyTask->trigger();
    window.edName->SetText(QStringLiteral("Új név"));
    window.edStart->SetAsDateTime(Today() + 10);
    // The new start counts for the due day only through this handler: start today + 10 and
    // duration 3 give the today + 13 expected below.
    window.edStart->OnExit(window.edStart);
    window.aSaveTask->trigger();
    EXPECT_EQ(node->text(), QStringLiteral("Új név"));
    EXPECT_EQ(cell(2), DateToText(Today() + 13)) << "the due day as stored";
    EXPECT_EQ(TPPCom::NodeData(node).StartDate, Today() + 10);
    // The parent's level was read once: its children are not read again.
    QStandardItem* parentNode = node->parent();
    // One row means the save changed the task's existing item; reading the level again on top of
    // it could have listed the task twice.
    ASSERT_EQ(parentNode->rowCount(), 1);
    EXPECT_FALSE(window.Model->canFetchMore(parentNode->index()));
}

// The question counts the task and what lies below it. Parent, child and grandchild make 3, and
// the child deleted earlier is left out although its record is still there.
TEST_F(TaskSave, DeletingATaskMarksItsWholeSubtreeAfterNamingHowMany)
{
    const int32_t tree = Project(QStringLiteral("Ágak"));
    const int32_t parent = NewTask(tree, -1, QStringLiteral("Szülő"));
    const int32_t child = NewTask(tree, parent, QStringLiteral("Gyerek"));
    const int32_t grandchild = NewTask(tree, child, QStringLiteral("Unoka"));
    const int32_t earlier = NewTask(tree, parent, QStringLiteral("Korábban törölt"));
    PPCom().MarkTaskDeleted(earlier);
    const int32_t other = NewTask(tree, -1, QStringLiteral("Másik"));
    TfrmPPMain& window = Window();
    Node(parent);
    // The answer is set before the command, because the box opens and is answered inside
    // trigger().
    boxes_.Answer(mrNo);
    window.aDelTask->trigger();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("3 feladat"))) << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(Stored(parent).Deleted, 0) << "No deletes nothing";
    // The task is focused again before the second attempt, since the command works on the focused
    // node.
    Node(parent);
    boxes_.Answer(mrYes);
    window.aDelTask->trigger();
    for (const int32_t id : {parent, child, grandchild})
        EXPECT_EQ(Stored(id).Deleted, 1) << id;
    EXPECT_EQ(Stored(other).Deleted, 0);
    window.Filter().ListKind = 0;
    window.RefreshTaskList();
    // Of the five tasks in the project four are now marked deleted, so only "Másik" may be listed.
    ASSERT_EQ(window.Rows().size(), 1u);
    EXPECT_EQ(window.Rows().front().NodeID, other);

    Node(other);
    window.aDelTask->trigger();  // the default answer: Yes
    // A task with nothing below it gets the plain question without a number.
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Biztos, hogy törölni kívánja a kiválasztott elemet?"));
}

// --- Two workstations -----------------------------------------------------------

constexpr int32_t kSharedTask = 1;

// The other workstation's save of the task's name and description, in one
// transaction of its own.
const bool kOtherSave = otherworkstation::Register("tasks-window-other-save", [] {
    // This function has its own TPPCom, apart from the test's. The result tells where it stopped:
    // 4 when the task was not found, 5 when the update or the commit failed, 0 when all was
    // stored.
    TPPCom com;
    // Opened before the read, so that reading, changing and writing the task belong together;
    // Commit is reached only after a successful update.
    TRecordTransaction transaction(true);
    TTopFile& file = *com.Tables().Ppnode();
    schema::PPNODE_Record record{};
    int32_t key = kSharedTask;
    file.DataLen = sizeof record;
    if (!file.btrv(engine::op::kGetEqual, &record, 0, &key))
        return 4;
    SetFixedField(record.Caption, QStringLiteral("A másik neve"));
    // The description goes into a new memo and the record is pointed at it, so this save changes
    // the task's MemoID as well as its caption.
    record.MemoID = com.NewMemo(QStringLiteral("A másik leírása"));
    // Set again because the read has put the length of the record it returned into DataLen.
    file.DataLen = sizeof record;
    if (!file.btrv(engine::op::kUpdate, &record, 0, &key) || !transaction.Commit())
        return 5;
    return 0;
});

using TaskWindowWorkstations = TaskWindowTest;

TEST_F(TaskWindowWorkstations, ASaveAfterAnotherWorkstationsSaveIsRefusedAndBothStayAsTheyAre)
{
    const int32_t tree = Project(QStringLiteral("Közös"));
    // The other workstation's function knows the task only by the constant, so the test stops here
    // if the new task got another ID.
    ASSERT_EQ(NewTask(tree, -1, QStringLiteral("Közös feladat")), kSharedTask);
    TfrmPPMain& window = Window();
    Node(kSharedTask);
    window.aModifyTask->trigger();
    window.edName->SetText(QStringLiteral("Az én nevem"));
    window.Memo->setPlainText(QStringLiteral("Az én leírásom"));
    // The order matters: the other save has to fall after the page was filled and before it is
    // saved. Run earlier, it would already be on the page and nothing would be refused.
    ASSERT_EQ(otherworkstation::Run("tasks-window-other-save"), 0);
    EXPECT_EQ(Raised([&] { window.SaveTask(window.FocusedNode()); }),
              QStringLiteral("A feladatot időközben más módosította"));
    EXPECT_EQ(PPCom().TaskCaption(kSharedTask), QStringLiteral("A másik neve"));
    // Name and description are both checked, because a save refused halfway could leave one of
    // them replaced.
    EXPECT_EQ(PPCom().MemoText(Stored(kSharedTask).MemoID).trimmed(), QStringLiteral("A másik leírása"));
    EXPECT_EQ(window.edName->Text(), QStringLiteral("Az én nevem")) << "what was typed stays on the page";

    // Filled again, the page saves.
    window.SetEditMode(false);
    // The page takes in the record as the other workstation left it, and the next save is measured
    // against that. Saving again without this step would still start from the outdated record.
    window.ShowNode(window.FocusedNode());
    window.aModifyTask->trigger();
    window.edName->SetText(QStringLiteral("Az én nevem"));
    window.aSaveTask->trigger();
    EXPECT_EQ(PPCom().TaskCaption(kSharedTask), QStringLiteral("Az én nevem"));
    // Only the name was typed the second time, so the other's description must survive this save.
    EXPECT_EQ(PPCom().MemoText(Stored(kSharedTask).MemoID).trimmed(), QStringLiteral("A másik leírása"));
}

} // namespace

namespace {

// The cases vary who is responsible for the project and for the task while the current user stays
// the same. Being one of the two is enough for the change; being neither raises.
TEST_F(TaskSave, OnlyTheResponsibleOrTheProjectsOneChangesATasksResponsible)
{
    // Made with user 3 as its responsible, whereas the second project belongs to the current user.
    const int32_t theirs = PPCom().NewProject(QStringLiteral("Idegen"), 3, -1);
    const int32_t mine = Project(QStringLiteral("Saját"));
    struct TCase {
        int32_t Tree;
        int32_t Responsible;
        bool Refused;
    };
    const TCase cases[] = {
        {theirs, 3, true},   // neither the task's nor the project's responsible
        {theirs, 1, false},  // the task's own responsible
        {mine, 3, false},    // the project's responsible
    };
    TfrmPPMain& window = Window();
    for (const TCase& c : cases) {
        const int32_t task = NewTask(c.Tree, -1, QStringLiteral("Feladat"));
        // The responsible is written directly to the store, so the rule under test does not get in
        // the way of the setup.
        Store(task, [&c](TPPNodeData& data) { data.UserID = c.Responsible; });
        Node(task);
        window.aModifyTask->trigger();
        // An allowed click opens a modal picker, which has to be closed or the call would not
        // return. A refused one opens nothing, so no handler is prepared that would be left
        // waiting.
        if (!c.Refused)
            WhenModal<QDialog>([](QDialog* picker) { picker->reject(); });
        EXPECT_EQ(Raised([&] { window.edUser->OnDropDownClick(window.edUser); }),
                  c.Refused ? QStringLiteral("Nincs joga megváltoztatni a feladat felelősét")
                            : QStringLiteral("(nothing raised)"))
            << c.Tree << " " << c.Responsible;
        window.SetEditMode(false);
    }
}

} // namespace
