// The edit mode's commands: a note, the subscriptions, the cancel that asks,
// a template inserted under a task, and the successors the save moves.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/picklists/common/TopSL.h"
#include "app/startup/ProgramServices.h"
#include "app/tasks/TfrmNote.h"
#include "app/tasks/data/PPForms.h"
#include "app/tasks/dialogs/TaskTreeDialogs.h"
#include "app/tasks/forms/FieldDialogs.h"
#include "app/tasks/window/TaskDialogs.h"
#include "app/tasks/window/TfrmProjects.h"
#include "app/processes/window/TPrM.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"
#include "base/tables/TTopMan.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTreeView>

using namespace tasks;

namespace {

using TaskEdit = TaskWindowTest;

// Neither step waits for aSaveTask: the note sets a bit in ChangeFlags, while each subscription
// change is read back through PPCom() with the edit mode still open. Someone who makes
// subscriptions part of the save breaks the three reads below.
TEST_F(TaskEdit, ANoteAndTheSubscriptionsAreStoredAtOnceAndMarkTheirBits)
{
    const int32_t tree = Project(QStringLiteral("Szerkesztett"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Tervezés"));
    TfrmPPMain& window = Window();
    Node(task);
    EXPECT_FALSE(window.aNewNote->isEnabled()) << "only in edit mode";
    window.aModifyTask->trigger();
    // The answer is armed before the trigger, because the trigger runs the dialog modally and
    // comes back only after it has closed. Armed afterwards, the dialog would wait with nobody to
    // press its button.
    WhenModal<TfrmNote>([](TfrmNote* note) {
        note->Memo->setPlainText(QStringLiteral("  Felhívtam a tervezőt  "));
        note->BtnRendben->click();
    });
    window.aNewNote->trigger();
    EXPECT_TRUE(window.Notes->toPlainText().contains(QStringLiteral("Felhívtam a tervezőt")));
    // Compared for equality, not masked: entering the edit mode and adding the note must leave no
    // other bit set.
    EXPECT_EQ(window.ChangeFlags(), evNewNote);

    WhenModal<TfrmMessage>([](TfrmMessage* message) {
        message->edUser->SetText(QStringLiteral("cili"));
        message->TickStateChanges();
        message->btnOk->click();
    });
    window.aNewMsg->trigger();
    // The pair holds the user and the mask of watched events. The name "cili" becomes 3 and
    // TickStateChanges gives 15; after TickAll below, the same user has evAny instead, still as
    // one pair, so a modification replaces and does not add.
    EXPECT_EQ(PPCom().Subscriptions(task), (std::vector<std::pair<int32_t, int32_t>>{{3, 15}}));
    ASSERT_EQ(window.MsgModel->rowCount(), 1);
    // Modify and delete work on the current row of MsgTree. It is set again before the delete, so
    // the test does not lean on the selection surviving the modification.
    window.MsgTree->setCurrentIndex(window.MsgModel->index(0, 0));
    WhenModal<TfrmMessage>([](TfrmMessage* message) {
        message->TickAll();
        message->btnOk->click();
    });
    window.aModifyMsg->trigger();
    EXPECT_EQ(PPCom().Subscriptions(task), (std::vector<std::pair<int32_t, int32_t>>{{3, int32_t(evAny)}}));
    window.MsgTree->setCurrentIndex(window.MsgModel->index(0, 0));
    // The count is taken just before the delete, so boxes shown by earlier steps do not matter to
    // the comparison.
    const size_t shown = boxes_.Boxes().size();
    window.aDelMsg->trigger();
    EXPECT_EQ(boxes_.Boxes().size(), shown) << "deleting a subscription asks nothing";
    EXPECT_TRUE(PPCom().Subscriptions(task).empty());
    EXPECT_EQ(window.MsgModel->rowCount(), 0);
}

TEST_F(TaskEdit, CancelAsksFirstAndThenShowsTheStoredTask)
{
    const int32_t tree = Project(QStringLiteral("Elvetett"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Eredeti"));
    TfrmPPMain& window = Window();
    Node(task);
    window.aModifyTask->trigger();
    window.edName->SetText(QStringLiteral("Félbehagyott"));
    // The reply is set before the command that asks. With mrNo the mode and the half-typed name
    // both stay; with mrYes the page goes back to the stored name, and TaskCaption shows that the
    // typed one did not reach the table.
    boxes_.Answer(mrNo);
    window.aCancelTask->trigger();
    EXPECT_TRUE(window.EditMode());
    EXPECT_EQ(window.edName->Text(), QStringLiteral("Félbehagyott"));
    boxes_.Answer(mrYes);
    window.aCancelTask->trigger();
    EXPECT_FALSE(window.EditMode());
    EXPECT_EQ(window.edName->Text(), QStringLiteral("Eredeti"));
    EXPECT_EQ(PPCom().TaskCaption(task), QStringLiteral("Eredeti"));
    EXPECT_TRUE(window.Tree->isEnabled());
}

TEST_F(TaskEdit, ATemplateGoesUnderTheTaskButNeverIntoItself)
{
    const int32_t pattern = Template(QStringLiteral("Minta"));
    NewTask(pattern, -1, QStringLiteral("Minta lépés"));
    const int32_t tree = Project(QStringLiteral("Cél"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Ide"));
    // One call arms one answer, so it is repeated before each of the two triggers. The group is
    // loaded before its child(0) is taken, as the picker's rows are needed there to make an index.
    const auto pickFirst = [] {
        WhenModal<TfrmProjects>([](TfrmProjects* picker) {
            auto* model = qobject_cast<QStandardItemModel*>(picker->Tree->model());
            picker->LoadGroup(model->item(0));
            picker->Tree->setCurrentIndex(model->item(0)->child(0)->index());
            picker->btnOk->click();
        });
    };
    TfrmPPMain& window = Window();
    // The item is fetched before the insertion and checked after it, so the new child has to
    // appear in the live tree under this very node, without the tree being rebuilt around it.
    QStandardItem* node = Node(task);
    pickFirst();
    window.aInsertTemplate->trigger();
    ASSERT_EQ(node->rowCount(), 1);
    // What arrives is the template's task, not the template's own root: the child is "Minta
    // lépés", not "Minta".
    EXPECT_EQ(node->child(0)->text(), QStringLiteral("Minta lépés"));
    // The template itself is now the open project. As it is the one template of this test, the
    // picker's first entry is the very tree being edited, and the insertion has to raise instead
    // of copying the tree under itself.
    window.OpenProject(pattern);
    pickFirst();
    EXPECT_EQ(Raised([&] { window.aInsertTemplate->trigger(); }), QStringLiteral("Sablon nem emelhető be saját magába"));
}

TEST_F(TaskEdit, ASavedStartMovesTheTasksThatFollowInTheSameSave)
{
    const int32_t tree = Project(QStringLiteral("Ütemezett"));
    const int32_t first = NewTask(tree, -1, QStringLiteral("Alapozás"));
    Store(first, [this](TPPNodeData& data) {
        data.StartDate = Today();
        data.Duration = 4;
    });
    const int32_t next = NewTask(tree, -1, QStringLiteral("Falazás"));
    // With StartMode 2 the task has no start of its own here: it comes from the end of
    // PredecessorID plus Lag.
    Store(next, [first](TPPNodeData& data) {
        data.StartMode = 2;
        data.PredecessorID = first;
        data.Lag = 1;
    });
    TfrmPPMain& window = Window();
    Node(first);
    window.aModifyTask->trigger();
    window.edStart->SetAsDateTime(Today() + 10);
    // The date is set by code and no focus leaves the field, so the exit handler is called by hand
    // before the save.
    window.edStart->OnExit(window.edStart);
    window.aSaveTask->trigger();
    EXPECT_EQ(Stored(first).StartDate, Today() + 10);
    // Worked through: the first task starts on day 10 and lasts 4, so it ends on day 14; the lag
    // of 1 puts the follower on day 15. Only the first task was edited, so the save itself has to
    // write the second record.
    EXPECT_EQ(Stored(next).StartDate, Today() + 15) << "its end, 14, and the lag";
}

} // namespace

namespace {

TEST_F(TaskEdit, AConditionGroupOfAChosenTaskIsAddedAndDeletedAfterTheQuestion)
{
    const int32_t tree = Project(QStringLiteral("Feltételes"));
    const int32_t required = NewTask(tree, -1, QStringLiteral("Előfeltétel"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Utána"));
    TfrmPPMain& window = Window();
    Node(task);
    window.aModifyTask->trigger();
    // The row is found by its NodeID, not by its position, so the order in which the chooser lists
    // the tasks is of no concern.
    WhenModal<TfrmCond>([required](TfrmCond* chooser) {
        QStandardItem* root = chooser->Tree->Root();
        for (int row = 0; row < root->rowCount(); ++row)
            if (TPPCom::NodeData(root->child(row)).NodeID == required)
                chooser->Tree->SetTicked(root->child(row), true);
        chooser->btnOk->click();
    });
    window.aNewCond->trigger();
    EXPECT_EQ(PPCom().ListConditionGroups(task).size(), 1u);
    EXPECT_EQ(window.ChangeFlags(), evConditions);
    ASSERT_EQ(window.CondModel->rowCount(), 1);
    // The model has two levels: the top item is the group and its children are the required tasks.
    EXPECT_EQ(window.CondModel->item(0)->child(0)->text(), QStringLiteral("Előfeltétel"));
    // The required task has not been completed, so the group just added already blocks this one,
    // before any save.
    EXPECT_FALSE(PPCom().CanCompleteTask(task));
    window.CondTree->setCurrentIndex(window.CondModel->index(0, 0));
    // The group's number is read from the table because the question quotes it, and it need not be
    // 1.
    const int32_t group = PPCom().ListConditionGroups(task).front();
    boxes_.Answer(mrNo);
    window.aDelCond->trigger();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Biztos, hogy törölni akarja a(z) %1. feltételcsoportot?").arg(group));
    EXPECT_EQ(PPCom().ListConditionGroups(task).size(), 1u);
    boxes_.Answer(mrYes);
    // Nothing is selected again between the two triggers: after the refusal the group must still
    // be the current row, or the second delete would have no target.
    window.aDelCond->trigger();
    EXPECT_TRUE(PPCom().ListConditionGroups(task).empty());
}

} // namespace

namespace {

// A task form of a text field and a list field of two items.
int32_t ListForm(const QString& name)
{
    // The second argument 0 makes a task form; project forms are listed under 1. Both fields start
    // as copies of NewEdit, so just the differences are set. A list keeps its items in Text, one
    // per line, and Top 40 puts it below the first field.
    const int32_t form = PPCom().NewForm(name, 0);
    std::vector<TFormField> fields(2, TFormField::NewEdit());
    fields[0].Caption = QStringLiteral("Megjegyzés:");
    fields[1].Kind = fkList;
    fields[1].Caption = QStringLiteral("Állapot:");
    fields[1].Text = QStringLiteral("Új\nKész");
    fields[1].Top = 40;
    PPCom().Forms().SaveFormFields(form, fields);
    return form;
}

TEST_F(TaskEdit, AnotherFormAsksBeforeItsValuesGoAndClearingLeavesAListOnItsFirstItem)
{
    const int32_t tree = Project(QStringLiteral("Űrlapcsere"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Átadás"));
    const int32_t first = ListForm(QStringLiteral("Első lap"));
    ListForm(QStringLiteral("Második lap"));
    PPCom().SetTaskForm(task, first);
    TfrmPPMain& window = Window();
    Node(task);
    window.aModifyTask->trigger();
    // Direct children only, so that controls nested inside a field are not counted as fields of
    // the form. The indexes below rely on the order in which the page created them: text first,
    // list second.
    QList<TSuperIO*> fields = window.sbForm->widget()->findChildren<TSuperIO*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(fields.size(), 2);
    fields[0]->SetText(QStringLiteral("kulcsok"));
    // Item 1, "Kész", is chosen so that the later fall back to item 0 is a visible change.
    fields[1]->SetItemIndex(1);
    window.aSaveTask->trigger();
    ASSERT_FALSE(PPCom().Forms().HasNoFieldValues(task));

    window.aModifyTask->trigger();
    boxes_.Answer(mrNo);
    // No chooser is armed here: after No the command has to return without opening one, otherwise
    // the test would hang in the modal dialog.
    window.aSetForm->trigger();
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("A jelenlegi űrlapon már vannak rögzített adatok.")));
    EXPECT_EQ(Stored(task).FormID, first) << "No changes nothing";
    EXPECT_FALSE(PPCom().Forms().HasNoFieldValues(task));

    // The controls are looked up again because the page may have been filled anew since the save;
    // pointers from before it must not be used.
    fields = window.sbForm->widget()->findChildren<TSuperIO*>(QString(), Qt::FindDirectChildrenOnly);
    window.aClearForm->trigger();
    EXPECT_TRUE(fields[0]->Text().trimmed().isEmpty());
    EXPECT_EQ(fields[1]->GetItemIndex(), 0);

    boxes_.Answer(mrYes);
    WhenModal<TfrmOpenForm>([](TfrmOpenForm* chooser) {
        QAbstractItemModel* model = chooser->Tree->model();
        // "Második lap" stands under the group M and "Első lap" under another letter, so the group
        // is matched by its text. It has to be expanded before its child is indexed, because the
        // chooser reads a group's forms at the first expansion.
        const QModelIndex group =
            model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("M"), 1, Qt::MatchExactly).value(0);
        chooser->Tree->expand(group);
        chooser->Tree->setCurrentIndex(model->index(0, 0, group));
        chooser->btnOk->click();
    });
    window.aSetForm->trigger();
    // The task record changes at once, with the edit mode still open, and the values of the former
    // form go with it. Removing the form then writes -1, which also hides the form's page.
    EXPECT_NE(Stored(task).FormID, first);
    EXPECT_TRUE(PPCom().Forms().HasNoFieldValues(task));
    window.aRemoveForm->trigger();
    EXPECT_EQ(Stored(task).FormID, -1);
    EXPECT_FALSE(window.Pages->isTabVisible(window.Pages->indexOf(window.tsForm)));
    window.edName->SetText(QStringLiteral("Átadás űrlap nélkül"));
    window.aSaveTask->trigger();
    EXPECT_EQ(PPCom().TaskCaption(task), QStringLiteral("Átadás űrlap nélkül")) << "the page's own form change is no other's";
}

} // namespace

namespace {

template <size_t N>
void PutText(char (&field)[N], const QString& text)
{
    // The array is taken by reference so that its size N is part of the type; a plain pointer
    // would have lost the length of the record's field.
    SetFixedField(field, text);
}

TEST_F(TaskEdit, APartnerFieldsListPutsTheChosenCodeAndItsNameBesideIt)
{
    RegisterProgramFunctions();
    for (const auto& [code, name] : {std::pair{"P00001", "Kovács Kft."}, std::pair{"P00002", "Nagy Bt."}}) {
        auto partner = Zero<schema::UGYFEL_Record>();
        PutText(partner.kod, QString::fromUtf8(code));
        PutText(partner.nev, QString::fromUtf8(name));
        partner.ervenyes = 1;
        InsertRecord(PPCom().Tables().Ugyfel(), partner);
    }
    const int32_t form = PPCom().NewForm(QStringLiteral("Partneres"), 0);
    {
        std::vector<TFormField> fields{TFormField::NewEdit()};
        fields.front().Kind = fkPartner;
        fields.front().Caption = QStringLiteral("Partner:");
        fields.front().PostWidth = 120;
        PPCom().Forms().SaveFormFields(form, fields);
    }
    const int32_t tree = Project(QStringLiteral("Partneres projekt"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Szerződés"));
    PPCom().SetTaskForm(task, form);
    TfrmPPMain& window = Window();
    // The window is shown because the test goes on to check that the list is visible and to send a
    // key to its grid.
    window.show();
    Node(task);
    window.aModifyTask->trigger();
    TSuperIO* field = window.sbForm->widget()->findChild<TSuperIO*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(field, nullptr);
    field->OnDropDownClick(field);
    auto* list = window.findChild<TUgyfelSegedLista*>();
    ASSERT_NE(list, nullptr) << "the partner list of the window";
    ASSERT_TRUE(list->ListForm()->isVisible()) << (boxes_.Boxes().empty() ? std::string() : boxes_.LastBox().Text.toStdString());
    // One step down moves from P00001 to P00002, so the result cannot come from simply accepting
    // the first row.
    QTest::keyClick(list->List()->Grid(), Qt::Key_Down);
    list->List()->ButtonRendben->click();
    EXPECT_EQ(field->Text().trimmed(), QStringLiteral("P00002"));
    EXPECT_EQ(field->PostScript().trimmed(), QStringLiteral("Nagy Bt."));
    EXPECT_TRUE(window.ChangeFlags() & evField);
    window.aSaveTask->trigger();
    EXPECT_FALSE(PPCom().Forms().HasNoFieldValues(task));
    // An empty factory takes PP01 out again. The registration is global, so it would otherwise
    // stay in force for the tests that run after this one.
    RegisterFunctionFactory(QStringLiteral("PP01"), {});
}

// Catches what the window hands to the desktop's opener.
class TOpened : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its slot name, so Open has to remain a slot taking a QUrl and the
    // class needs its moc output, included at the end. The registration holds for the whole
    // process: the destructor must withdraw it before the object goes.
    TOpened() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~TOpened() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> Urls;
public slots:
    void Open(const QUrl& url) { Urls << url; }
};

TEST_F(TaskEdit, ADocumentFieldOpensItsFileNamesOneMissingAndOffersTheChooserWhenEmpty)
{
    // Documents of the process manager whose titles name files of the
    // company's folder.
    const auto document = [this](int32_t id, const QByteArray& name) {
        // The name is length-prefixed: byte 0 holds the length and the text starts at 1, so
        // "szerzodes.pdf" is stored as 13 and its 13 bytes. The copy checks no bounds, so names
        // passed here must fit the field.
        vouchers::TDocumentItem item{};
        item.head.azon = id;
        item.head.tipus = vouchers::kDocumentItem;
        item.filenev[0] = uint8_t(name.size());
        std::memcpy(&item.filenev[1], name.constData(), size_t(name.size()));
        InsertRecord(PPCom().Tables().Protet(), item);
    };
    const auto file = [](const char* name, bool program) {
        // The content is a single byte either way; what makes a program here is the execute
        // permission. Document 42 gets a record but no file, which gives the missing case.
        QFile made(PrgIni().DataDir + QLatin1String(name));
        EXPECT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("x");
        if (program)
            made.setPermissions(made.permissions() | QFileDevice::ExeOwner);
    };
    document(41, "szerzodes.pdf");
    file("szerzodes.pdf", false);
    document(42, "torolt.pdf");
    document(43, "indito.sh");
    file("indito.sh", true);

    const int32_t form = PPCom().NewForm(QStringLiteral("Dokumentumos"), 0);
    {
        std::vector<TFormField> fields{TFormField::NewEdit()};
        fields.front().Kind = fkDocument;
        fields.front().Caption = QStringLiteral("Szerződés:");
        PPCom().Forms().SaveFormFields(form, fields);
    }
    const int32_t tree = Project(QStringLiteral("Iratos projekt"));
    const int32_t task = NewTask(tree, -1, QStringLiteral("Aláírás"));
    PPCom().SetTaskForm(task, form);
    TfrmPPMain& window = Window();
    Node(task);
    window.aModifyTask->trigger();
    TSuperIO* field = window.sbForm->widget()->findChild<TSuperIO*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(field, nullptr);

    // A row tells the three outcomes apart: an exception's text, a URL handed to the opener, or a
    // message box. Raised answers "(nothing raised)" when no exception came.
    struct TCase {
        const char* Name;
        int32_t Document;
        QString Raised;
        bool Opened;
        QString Alert;
    };
    const TCase cases[] = {
        {"a file there goes to the opener", 41, QStringLiteral("(nothing raised)"), true, QString()},
        {"a removed file is named", 42, QStringLiteral("Nem található állomány (torolt.pdf)"), false, QString()},
        {"a program is never started", 43, QStringLiteral("(nothing raised)"), false,
         QStringLiteral("Program nem indítható a csatolt dokumentumok közül")},
    };
    for (const TCase& c : cases) {
        TOpened opened;
        field->SetText(PPCom().Forms().DocumentText(c.Document));
        // The field shows the title as its text and carries the document's id as its single item;
        // the drop-down needs both set to open a document.
        field->SetItems({QString::number(c.Document)});
        const size_t shown = boxes_.Boxes().size();
        EXPECT_EQ(Raised([&] { field->OnDropDownClick(field); }), c.Raised) << c.Name;
        EXPECT_EQ(opened.Urls.size(), c.Opened ? 1 : 0) << c.Name;
        if (c.Opened) {
            EXPECT_EQ(opened.Urls.value(0).toLocalFile(), PrgIni().DataDir + QStringLiteral("szerzodes.pdf"));
        }
        EXPECT_EQ(boxes_.Boxes().size(), shown + (c.Alert.isEmpty() ? 0 : 1)) << c.Name;
        if (!c.Alert.isEmpty()) {
            EXPECT_TRUE(boxes_.LastBox().Text.startsWith(c.Alert)) << boxes_.LastBox().Text.toStdString();
        }
    }
    EXPECT_FALSE(window.ChangeFlags() & evField) << "opening changes nothing";

    // Without text the process manager's chooser opens; cancelled, nothing.
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROLOG.BDT"), QStringLiteral("PROHIV.BDT"),
                         QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT")});
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), QByteArray());
    field->SetText(QString());
    field->SetItems({});
    // The flag proves that the chooser really opened. Without it the checks after the cancel would
    // also pass if the drop-down had done nothing.
    bool chooser = false;
    WhenModal<processes::TPrM>([&chooser](processes::TPrM* manager) {
        chooser = true;
        manager->reject();
    });
    field->OnDropDownClick(field);
    EXPECT_TRUE(chooser);
    EXPECT_TRUE(field->Text().isEmpty());
    EXPECT_TRUE(field->Items().isEmpty());
    EXPECT_FALSE(window.ChangeFlags() & evField);

    // The document chosen in a folder every user sees: its title and id.
    auto folder = Zero<schema::PROFEJ_Record>();
    // The number 5 is what the document's folyamat is set to further down, which places it in this
    // folder. The folder's name is length-prefixed too: 6, then the six letters of "Iratok".
    folder.azon = 5;
    folder.allapot = 1;
    folder.nev[0] = 6;
    std::memcpy(&folder.nev[1], "Iratok", 6);
    std::fill(std::begin(folder.jogok), std::end(folder.jogok), -1);
    TTopMan man;
    InsertRecord(man.Profej(), folder);
    document(44, "ajanlat.pdf");
    {
        TTopFile& protet = *PPCom().Tables().Protet();
        vouchers::TDocumentItem item{};
        // Document 44 was inserted without a folder. It is fetched by its id on key 2 first,
        // because a Btrieve update writes to the record the last read positioned on. DataLen is
        // set before both calls, as the engine may change it.
        int32_t key = 44;
        protet.DataLen = sizeof item;
        ASSERT_TRUE(protet.btrv(engine::op::kGetEqual, &item, 2, &key));
        item.head.folyamat = 5;
        protet.DataLen = sizeof item;
        ASSERT_TRUE(protet.btrv(engine::op::kUpdate, &item, 2, &key)) << protet.Status;
    }
    bool located = false;
    WhenModal<processes::TPrM>([&located](processes::TPrM* manager) {
        // The result is kept in a local variable and checked after the trigger, when the manager
        // has already closed.
        located = manager->LocateItem(44);
        manager->BtnRendben->click();
    });
    field->OnDropDownClick(field);
    EXPECT_TRUE(located);
    EXPECT_EQ(field->Text(), QStringLiteral("ajanlat.pdf"));
    EXPECT_EQ(field->Items(), QStringList{QStringLiteral("44")});
    EXPECT_TRUE(window.ChangeFlags() & evField);
    window.aSaveTask->trigger();
    Node(task);
    field = window.sbForm->widget()->findChild<TSuperIO*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Text(), QStringLiteral("ajanlat.pdf")) << "stored with the task";
}

} // namespace

#include "TaskEdit_test.moc"
