// The structure commands as the main window runs them over the demo: new
// subtopics and comments, privacy of a subtree, the date, the type, and the
// delete that is whole or nothing.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/kit/FailingDeletes.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/chooser/TfrmLinks.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/demo/KbasDemo.h"
#include "tools/kbas/icons/TIconBook.h"
#include "tools/kbas/icons/TfrmIcon.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmMain.h"
#include "tools/kbas/structure/KbaStructure.h"

#include "base/containers/TfrmInput2.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/ATTFILES.h"

#include <QAction>
#include <QComboBox>
#include <QTextEdit>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kbas;

namespace {

// The explicit length makes QByteArray copy eight bytes whatever the text holds, so an id literal
// passed here must have at least eight characters.
QByteArray Id(const char* text) { return QByteArray(text, 8); }

// The other workstation: deletes the topic the first one will drop onto.
int DeleteTheDropTarget()
{
    engine::SetBusyTimeout(30000);
    TestApplication();
    UseKnowledgeBaseDictionary();
    TKbaFiles files;
    files.OpenUsers(PrgIni().ProgramDir);
    files.OpenDatabase(PrgIni().RootDir + QStringLiteral("Help/"));
    return DeleteTopicTree(files, Id("B0000009")) ? 0 : 1;
}

// Registers the task under the name the drag test passes to otherworkstation::Run, so the two
// strings must stay equal. An environment's SetUp runs before the first test, which makes the name
// known in time. googletest owns the object once it is added, so nothing here deletes it.
class StructureWorkstationTasks : public ::testing::Environment {
public:
    void SetUp() override { otherworkstation::Register("kbas-delete-target", [] { return DeleteTheDropTarget(); }); }
};

::testing::Environment* const kStructureTasks = ::testing::AddGlobalTestEnvironment(new StructureWorkstationTasks);

class KbaStructure : public ::testing::Test {
protected:
    // Creates the users through open files, then closes Users and Topics before seeding, because
    // SeedTopics gets directories and not this TKbaFiles.
    void SetUp() override
    {
        TestApplication();
        TKbaFiles files;
        kbas_.Open(files);
        EnsureAdministrator(*files.Users, QStringLiteral("KAVOT"));
        // The mask clears the rtPrivate bit and leaves the others set. Kovács therefore differs
        // from DEMO, who has every bit, in the privacy right alone, and TheRefusals relies on
        // that.
        TUserRecord user = MakeUser(QString(), QStringLiteral("Kovács"), QStringLiteral("titok"), QStringLiteral("k@x.hu"),
                                    0xFFFFFFFFu & ~uint32_t(rtPrivate));
        ASSERT_TRUE(InsertNewUser(*files.Users, user));
        TUserRecord demo = MakeUser(QString(), QStringLiteral("DEMO"), QStringLiteral("demo"), QStringLiteral("d@x.hu"),
                                    0xFFFFFFFFu);
        ASSERT_TRUE(InsertNewUser(*files.Users, demo));
        files.Users.reset();
        files.Topics.reset();
        QString error;
        // SeedTopics reports success as 0 and puts its reason for failing into error, which is
        // printed with the assertion.
        ASSERT_EQ(SeedTopics(QStringLiteral(KBAS_DEMO_SEED "/kbas/topics.seed"), kbas_.HelpDir(), kbas_.ProgramDir(), error),
                  0)
            << error.toStdString();
    }

    // The answer to the login dialog is set up before the window is constructed, because the
    // dialog comes up modally during construction and nothing after that line could reach it. Name
    // and password are captured by value, so the handler does not depend on the caller's strings.
    std::unique_ptr<TfrmMain> LogIn(const QString& name, const QString& password)
    {
        WhenModal<TfrmKbasLogin>([name, password](TfrmKbasLogin* login) {
            login->edtUser->setText(name);
            login->edtPassword->setText(password);
            // findText gives -1 when no entry is called Help; the combo box would then have no
            // selection when the button is clicked.
            login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
            login->BtnRendben->click();
        });
        auto window = std::make_unique<TfrmMain>(TKbasArguments{});
        window->WaitForPaths();
        return window;
    }
    // Reads the record from the topics file, not from the tree, so a test sees what was stored.
    // EXPECT is used because googletest's ASSERT macros need a function returning void; after a
    // failed read the caller goes on with whatever is in the head, which starts out zeroed.
    static TTopicHead Head(TfrmMain& window, const char* id)
    {
        TTopicHead head{};
        EXPECT_TRUE(ReadTopicHead(*window.Files().Topics, Id(id), head)) << id;
        return head;
    }
    // The same read as Head, but here a missing topic is an answer and not a test failure.
    static bool Exists(TfrmMain& window, const char* id)
    {
        TTopicHead head{};
        return ReadTopicHead(*window.Files().Topics, Id(id), head);
    }
    // Adds just the record that ties a file name to a topic; the file on disk is made separately
    // with Touch. The name is stored as given, which lets a test plant one that points outside
    // Kbafiles.
    static void Attach(TfrmMain& window, const char* id, const QString& name)
    {
        schema::ATTFILES_Record file{};
        // Copies the eight id characters without a terminating zero.
        std::memcpy(file.TopicId, id, 8);
        SetField(file.FileName, sizeof file.FileName, name);
        TKey key(Id(id));
        // The insert takes the record length from DataLen, so it has to be set before the call.
        window.Files().AttFiles->DataLen = sizeof file;
        ASSERT_TRUE(window.Files().AttFiles->btrv(engine::op::kInsert, &file, 0, key.bytes));
    }
    // Creates the directory first, since QFile::open does not make missing ones. A failed ASSERT
    // here leaves this function but not the test that called it.
    static void Touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // Members are built in this order and destroyed in reverse, so the answerer outlives the
    // installation. googletest makes a new fixture for every test, so the recorded boxes add up
    // within one test and do not carry over to the next.
    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
};

TEST(KbaStructureNames, AStoredNameStaysInsideKbafiles)
{
    // A name is judged by where it ends up, with a backslash counted as a separator. "sub/../../x"
    // goes down one level and up two, so it lands above Kbafiles and is refused, while
    // "sub/./level.txt" stays inside although it contains a dot step.
    const struct {
        const char* name;
        bool inside;
    } cases[] = {
        {"level.txt", true},         {"sub/level.txt", true},  {"sub\\level.txt", true}, {"../x", false},
        {"..\\x", false},            {"sub/../../x", false},   {"/etc/passwd", false},   {"c:\\x.txt", false},
        {"", false},                 {"sub/./level.txt", true},
    };
    for (const auto& c : cases) {
        // An empty path is how AttachedFilePath refuses a name, so callers have to test for it
        // before using the result.
        const QString path = AttachedFilePath(QStringLiteral("/data/Help"), QString::fromUtf8(c.name));
        EXPECT_EQ(!path.isEmpty(), c.inside) << c.name;
        if (c.inside) {
            EXPECT_TRUE(path.startsWith(QStringLiteral("/data/Help/Kbafiles/"))) << c.name;
        }
    }
    // Prefix and caption together are cut to 50 characters: the four of "Re: " leave room for 46
    // of the 50 x's.
    EXPECT_EQ(ChildCaption(QStringLiteral("Re: "), QString(50, u'x')), QStringLiteral("Re: ") + QString(46, u'x'));
    EXPECT_EQ(ChildCaption(QStringLiteral("Vá: "), QStringLiteral("Napló")), QStringLiteral("Vá: Napló"));
}

TEST_F(KbaStructure, NewSubtopicsAndCommentsTakeTheFamilyAndThePrivacy)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    // A caption already 50 characters long makes the prefixes of the first two cases push text off
    // its end.
    TTopicHead top = NewTopicHead(TopLevelParent(), QString(50, u'C'), QByteArray(kAdminId), 0, QDateTime::currentDateTime());
    ASSERT_TRUE(InsertNewTopic(*window->Files().Topics, top, u'C'));
    // The topic was inserted straight into the file, so the tree has no node for it until it is
    // reloaded, and JumpTo needs that node.
    window->ReloadTree();
    // The order of the rows matters, because a new topic takes the next number of its parent's
    // family: C0000001 has to be made before C0000002. The numbers count in decimal, so B0000010
    // follows the demo's B0000009. B0000005 is private in the demo, and both of its children
    // inherit that flag.
    const struct {
        const char* parent;
        bool comment;
        const char* id;
        QString caption;
        uint8_t flags;
    } cases[] = {
        {"C0000000", false, "C0000001", QStringLiteral("Vá: ") + QString(46, u'C'), 0},
        {"C0000000", true, "C0000002", QStringLiteral("Re: ") + QString(46, u'C'), kFlagComment},
        {"B0000005", false, "B0000010", QStringLiteral("Vá: Belső szabályzat"), kFlagPrivate},
        {"B0000005", true, "B0000011", QStringLiteral("Re: Belső szabályzat"), kFlagPrivate | kFlagComment},
    };
    for (const auto& c : cases) {
        // The previous round left its new child selected, so the parent has to be selected again
        // or the next topic would go one level too deep.
        window->JumpTo(Id(c.parent));
        ASSERT_EQ(window->SelectedId(), Id(c.parent));
        if (c.comment)
            window->NewComment();
        else
            window->NewSubtopic();
        EXPECT_EQ(window->SelectedId(), Id(c.id)) << c.id;
        const TTopicHead made = Head(*window, c.id);
        EXPECT_EQ(FieldText(made.Caption, sizeof made.Caption), c.caption) << c.id;
        // Compares the whole flag byte, so an extra bit fails the test as well as a missing one.
        EXPECT_EQ(made.Flags, c.flags) << c.id;
        EXPECT_EQ(IdBytes(made.ParentId), Id(c.parent)) << c.id;
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(KbaStructure, TheRefusals)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("Kovács"), QStringLiteral("titok"));
    // An invalid index clears the current node, which is the state in which these commands have no
    // topic to work on.
    window->tvTopics->setCurrentIndex(QModelIndex());
    for (void (TfrmMain::*command)() : {&TfrmMain::NewComment, &TfrmMain::ChangeType, &TfrmMain::ChangeDate}) {
        (window.get()->*command)();
        ASSERT_FALSE(boxes_.Boxes().empty());
        EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs kiválasztott téma"));
    }
    window->JumpTo(Id("B0000000"));
    window->TogglePrivacy();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A téma-szerkezet nem módosítható.")) << "no private right";
    EXPECT_FALSE(IsPrivate(Head(*window, "B0000000")));

    // The parent deleted meanwhile by another user: nothing is made.
    ASSERT_TRUE(DeleteTopicTree(window->Files(), Id("A0000009")));
    window->JumpTo(Id("A0000005"));
    // The node is looked up in the model among the top-level rows, where it is still found
    // although its record no longer exists.
    const QModelIndex gone = window->topics->ChildWithId(QModelIndex(), Id("A0000009"));
    ASSERT_TRUE(gone.isValid()) << "the tree still shows it";
    window->tvTopics->setCurrentIndex(gone);
    window->NewComment();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A téma-szerkezetet másik felhasználó módosította."));
    EXPECT_FALSE(Exists(*window, "A0000011"));
    // The refusal also has to refresh the tree: the stale node must be missing from the top level
    // afterwards.
    for (int i = 0; i < window->topics->rowCount(); ++i)
        EXPECT_NE(window->topics->index(i, 0).data(Qt::UserRole).toByteArray(), Id("A0000009")) << "reloaded";
}

TEST_F(KbaStructure, PrivacyReachesEveryDescendant)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    const char* subtree[] = {"B0000000", "B0000001", "B0000003", "B0000004", "B0000005", "B0000006", "B0000007"};
    window->JumpTo(Id("B0000000"));
    window->TogglePrivacy();
    for (const char* id : subtree)
        EXPECT_TRUE(IsPrivate(Head(*window, id))) << id;
    // The second toggle clears the flag on the whole subtree and does not bring back earlier
    // states: B0000005 was private before the first toggle and is public after the second.
    window->TogglePrivacy();
    for (const char* id : subtree)
        EXPECT_FALSE(IsPrivate(Head(*window, id))) << id << " (B0000005 was private before)";
    // B0000008 has the same letter but does not lie below B0000000, so privacy follows the tree
    // and not the id.
    EXPECT_FALSE(IsPrivate(Head(*window, "B0000008"))) << "another family's tree";
}

TEST_F(KbaStructure, TheTypeAndTheDate)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    window->JumpTo(Id("B0000002"));
    window->ChangeType();
    EXPECT_TRUE(IsComment(Head(*window, "B0000002")));
    window->ChangeType();
    EXPECT_FALSE(IsComment(Head(*window, "B0000002")));

    // The date is typed in the short format of the running locale, the same format in which the
    // dialog offers today, so the test does not depend on one machine's order of day and month.
    // Different numbers for day and month would expose a swap, as 2025.04.03.
    const QString typed = QLocale().toString(QDate(2025, 3, 4), QLocale::ShortFormat);
    WhenModal<TfrmInput2>([typed](TfrmInput2* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dátum módosítás"));
        EXPECT_EQ(dialog->io->Caption(), QStringLiteral("Az új dátum:"));
        EXPECT_EQ(dialog->io->Text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)) << "today offered";
        dialog->io->SetText(typed);
        dialog->btnOk->click();
    });
    window->ChangeDate();
    const TTopicHead head = Head(*window, "B0000002");
    // A date entered without a time is stored as midnight.
    EXPECT_EQ(DateText(head), QStringLiteral("2025.03.04 00:00")) << typed.toStdString();
    EXPECT_EQ(window->sbDate->text(), QStringLiteral("Dátum: 2025.03.04 00:00"));

    // The Hungarian word for yesterday does not parse as a date: the command reports it and the
    // date stored before stays.
    WhenModal<TfrmInput2>([](TfrmInput2* dialog) {
        dialog->io->SetText(QStringLiteral("tegnap"));
        dialog->btnOk->click();
    });
    window->ChangeDate();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Érvénytelen dátum"));
    EXPECT_EQ(DateText(Head(*window, "B0000002")), QStringLiteral("2025.03.04 00:00"));
}

TEST_F(KbaStructure, ADeleteIsWholeOrNothing)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    const QString kbafiles = window->Files().DataDir + QStringLiteral("/Kbafiles/");
    Attach(*window, "B0000001", QStringLiteral("kivonat.txt"));
    // This name climbs out of Kbafiles into the data directory. Its file is really created below,
    // so finding it after the delete shows that it was left alone and not merely absent.
    Attach(*window, "B0000001", QStringLiteral("../kivul.txt"));
    Touch(kbafiles + QStringLiteral("kivonat.txt"));
    Touch(window->Files().DataDir + QStringLiteral("/kivul.txt"));
    const char* subtree[] = {"B0000000", "B0000001", "B0000002", "B0000005", "B0000006", "B0000007"};

    // The third keyword delete fails: every record and file stays.
    window->Files().Keywords = std::make_unique<TFailingDeletes>(window->Files().DataDir, QStringLiteral("KEYWORDS.BDT"), 3);
    window->JumpTo(Id("B0000000"));
    // The answer is queued before the command, because DeleteTopic asks its question modally and
    // does not return until it is answered.
    boxes_.Answer(mrYes);
    window->DeleteTopic();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Sikertelen művelet"));
    for (const char* id : subtree)
        EXPECT_TRUE(Exists(*window, id)) << id;
    // The attached file must survive the failed attempt: records can be rolled back, but an erased
    // file could not be.
    EXPECT_TRUE(QFile::exists(kbafiles + QStringLiteral("kivonat.txt")));
    EXPECT_EQ(window->SelectedId(), Id("B0000000")) << "the node stays";

    // Puts a working keywords file back. B0000000 is still selected after the failure, so the same
    // command can be repeated without another JumpTo.
    window->Files().Keywords = std::make_unique<TTopFile>(window->Files().DataDir, QStringLiteral("KEYWORDS.BDT"), 0, nullptr);
    boxes_.Answer(mrYes);
    window->DeleteTopic();
    for (const char* id : subtree)
        EXPECT_FALSE(Exists(*window, id)) << id;
    EXPECT_FALSE(QFile::exists(kbafiles + QStringLiteral("kivonat.txt")));
    EXPECT_TRUE(QFile::exists(window->Files().DataDir + QStringLiteral("/kivul.txt"))) << "outside Kbafiles";
    EXPECT_TRUE(window->SelectedId().isEmpty());
    EXPECT_TRUE(Exists(*window, "B0000008"));
}

// Selects the topic as a side effect, and the drag test uses this to choose what is dragged. The
// persistent index follows its node when rows move, but becomes invalid if the node is removed or
// the model is reset.
QPersistentModelIndex NodeOf(TfrmMain& window, const char* id)
{
    window.JumpTo(Id(id));
    return window.tvTopics->currentIndex();
}

// Gives the ids in the order the tree shows them; with an invalid parent it would list the top
// level.
QList<QByteArray> ChildIds(TfrmMain& window, const QModelIndex& parent)
{
    QList<QByteArray> ids;
    for (int i = 0; i < window.topics->rowCount(parent); ++i)
        ids << window.topics->index(i, 0, parent).data(Qt::UserRole).toByteArray();
    return ids;
}

TEST_F(KbaStructure, UpAndDownStoreBothPositions)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    window->JumpTo(Id("B0000001"));
    window->MoveUp();
    EXPECT_TRUE(boxes_.Boxes().empty()) << "the first has none before it: nothing happens";
    window->JumpTo(Id("B0000002"));
    window->MoveUp();
    EXPECT_EQ(window->SelectedId(), Id("B0000002"));
    EXPECT_EQ(Head(*window, "B0000002").SiblingPos, 0);
    EXPECT_EQ(Head(*window, "B0000001").SiblingPos, 1);
    // From 2, 1, 3 the first step down gives 1, 2, 3 and the second 1, 3, 2. That puts B0000002 at
    // position 2 and B0000003 at 1, counted from zero.
    window->MoveDown();
    window->MoveDown();
    EXPECT_EQ(Head(*window, "B0000002").SiblingPos, 2);
    EXPECT_EQ(Head(*window, "B0000003").SiblingPos, 1);
    // Reloading makes the order checked below come from the stored positions and not from the rows
    // the moves rearranged.
    window->ReloadTree();
    window->JumpTo(Id("B0000001"));
    const QList<QByteArray> order = ChildIds(*window, window->tvTopics->currentIndex().parent());
    ASSERT_GE(order.size(), 3);
    EXPECT_EQ(order.mid(0, 3), (QList<QByteArray>{Id("B0000001"), Id("B0000003"), Id("B0000002")})) << "as stored";
}

TEST_F(KbaStructure, RenamingInPlaceCutsTo50)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    window->show();
    window->JumpTo(Id("B0000002"));
    window->Rename();
    // The editor exists only while a caption is being edited, as a descendant of the view, so
    // finding one shows that Rename opened it.
    auto* editor = window->tvTopics->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QString(60, u'n'));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits queued
    EXPECT_EQ(FieldText(Head(*window, "B0000002").Caption, 50), QString(50, u'n'));
    EXPECT_EQ(window->tvTopics->currentIndex().data().toString(), QString(50, u'n'));
    // Only the editor's text renames: other data set on the node writes nothing.
    window->topics->setData(window->tvTopics->currentIndex(), QStringLiteral("más"), Qt::DisplayRole);
    EXPECT_EQ(FieldText(Head(*window, "B0000002").Caption, 50), QString(50, u'n'));
    EXPECT_EQ(window->tvTopics->currentIndex().data().toString(), QString(50, u'n'));
}

TEST_F(KbaStructure, DragsStayInTheirFamilyAndDropsReadAgain)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    const QPersistentModelIndex general = NodeOf(*window, "A0000000");
    const QPersistentModelIndex inside = NodeOf(*window, "B0000001");
    const QPersistentModelIndex closing = NodeOf(*window, "B0000008");
    // The result is ignored; the call makes B0000000 the current topic, which is the one MayDropOn
    // judges the targets against.
    NodeOf(*window, "B0000000");
    const struct {
        const char* id;
        QModelIndex target;
        bool accepted;
    } cases[] = {
        {"another family", general, false},
        {"its own subtree", inside, false},
        {"empty space", QModelIndex(), false},
        {"the same family", closing, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window->MayDropOn(c.target), c.accepted) << c.id;

    // Another user moved the target below the dragged topic meanwhile.
    NodeOf(*window, "B0000002");
    // The move goes straight to the file, so the tree still shows B0000008 outside B0000002.
    // Accepting the drop would put B0000002 below its own descendant; DropOn has to read the
    // stored parents again to notice.
    ASSERT_EQ(MoveTopic(*window->Files().Topics, Id("B0000008"), Id("B0000002")), TStructureOutcome::Done);
    window->DropOn(closing);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A téma-szerkezetet másik felhasználó módosította."));
    EXPECT_EQ(IdBytes(Head(*window, "B0000002").ParentId), Id("B0000000"));

    // The target deleted meanwhile: refused with the conflict, then a reload.
    window->ReloadTree();
    // Taken after the reload, because an index from before it need not be valid any more. The next
    // NodeOf then makes B0000003 the dragged topic.
    const QPersistentModelIndex target = NodeOf(*window, "B0000009");
    ASSERT_TRUE(target.isValid());
    NodeOf(*window, "B0000003");
    // The delete is made by the other workstation after the target index was taken, so the window
    // has had no chance to learn of it. A result of 0 confirms that the topic is really gone
    // before the drop is tried.
    ASSERT_EQ(otherworkstation::Run("kbas-delete-target"), 0);
    window->DropOn(target);
    ASSERT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A téma-szerkezetet másik felhasználó módosította."));
    EXPECT_EQ(IdBytes(Head(*window, "B0000003").ParentId), Id("B0000000"));

    // A drop that holds: the last child of the target, shown selected.
    const QPersistentModelIndex napló = NodeOf(*window, "B0000002");
    NodeOf(*window, "B0000003");
    window->DropOn(napló);
    EXPECT_EQ(IdBytes(Head(*window, "B0000003").ParentId), Id("B0000002"));
    TTopicText moved;
    ASSERT_TRUE(ReadTopicText(*window->Files().Topics, Id("B0000003"), moved));
    EXPECT_TRUE(moved.Text.contains("bevall")) << "the text moves with it";
    EXPECT_EQ(window->SelectedId(), Id("B0000003"));
    ASSERT_TRUE(window->tvTopics->currentIndex().parent().isValid());
    EXPECT_EQ(window->tvTopics->currentIndex().parent().data(Qt::UserRole).toByteArray(), Id("B0000002"));

    // Dropped again onto its parent, whose last child it is: it stays.
    window->DropOn(napló);
    EXPECT_EQ(window->SelectedId(), Id("B0000003"));
    // B0000008 was moved below B0000002 earlier in this test, so being last is a real position
    // here and not that of an only child.
    EXPECT_EQ(ChildIds(*window, napló).constLast(), Id("B0000003"));
    EXPECT_EQ(IdBytes(Head(*window, "B0000003").ParentId), Id("B0000002"));
}

TEST_F(KbaStructure, ATopicOfAFamilyTheUserTypes)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    window->show();
    // The same word is typed in both rounds. Its first letter picks the family K and the number is
    // the next free one, so the second round gives K0000001 and does not collide with the first.
    for (const char* id : {"K0000000", "K0000001"}) {
        // Typed and ended by Return, as a user does.
        WhenModal<TfrmInput2>([](TfrmInput2* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Új téma azonosítója"));
            QTest::keyClicks(dialog->io->Edit(), QStringLiteral("Kerdesek"));
            QTest::keyClick(dialog->io->Edit(), Qt::Key_Return);
        });
        window->NewTopicWithId();
        EXPECT_EQ(window->SelectedId(), Id(id));
        EXPECT_EQ(FieldText(Head(*window, id).Caption, 50), QStringLiteral("Új téma"));
        EXPECT_EQ(IdBytes(Head(*window, id).ParentId), TopLevelParent());
        ASSERT_NE(window->tvTopics->findChild<QLineEdit*>(), nullptr) << "the caption opens for editing";
        // Escape leaves the caption as it is and closes the editor; processing the events
        // afterwards lets that finish before the next round looks for an editor of its own.
        QTest::keyClick(window->tvTopics->findChild<QLineEdit*>(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    for (const auto& box : boxes_.Boxes())
        EXPECT_NE(box.Text, QStringLiteral("A megadott azonosoítóval már létezik téma."));
}

TEST_F(KbaStructure, IconsAndAliases)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    // A library of four icons.
    const QString library = QDir(kbas_.ProgramDir()).filePath(QStringLiteral("icons.dat"));
    {
        TIconBook book;
        book.Open(library);
        for (const char* name : {"a.ico", "b.ico", "c.ico", "d.ico"}) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(Qt::red);
            book.Add(QString::fromLatin1(name), image);
        }
    }
    window->JumpTo(Id("B0000002"));
    // An icon is stored as 49 plus its place in the library, counted from zero: a.ico gives 49 and
    // d.ico, the fourth, 52. Closing the dialog without a choice stores 0, so it removes the icon
    // set in the round before and does not keep 52.
    const struct {
        const char* chosen;  // nullptr: the dialog closed
        int32_t icon;
    } icons[] = {{"a.ico", 49}, {"d.ico", 52}, {nullptr, 0}};
    for (const auto& c : icons) {
        WhenModal<TfrmIcon>([&c](TfrmIcon* dialog) {
            if (!c.chosen) {
                dialog->reject();
                return;
            }
            dialog->lvIcons->setCurrentItem(dialog->lvIcons->findItems(QString::fromLatin1(c.chosen), Qt::MatchExactly).value(0));
            dialog->btnOk->click();
        });
        window->ChangeIcon();
        EXPECT_EQ(Head(*window, "B0000002").Icon, c.icon) << c.icon;
        // The node shows the icon it now has.
        EXPECT_EQ(window->topics->HeadOf(window->tvTopics->currentIndex())->Icon, c.icon) << c.icon;
    }
    QFile::remove(library);
    // Only arms the answer, so it must be called before MakeAlias opens the chooser. The handler
    // runs after this lambda has returned, which is why id and meanwhile are captured by value. A
    // given meanwhile runs between the selection and the OK click.
    const auto answer = [](const char* id, const std::function<void()>& meanwhile = {}) {
        WhenModal<TfrmLinks>([id, meanwhile](TfrmLinks* chooser) {
            chooser->SelectTopic(Id(id));
            if (meanwhile)
                meanwhile();
            chooser->btnok->click();
        });
    };
    const auto underlined = [&window] {
        return window->tvTopics->currentIndex().data(Qt::FontRole).value<QFont>().underline();
    };

    QAction* breakAlias = window->findChild<QAction*>(QStringLiteral("mnuAliasClear"));
    QAction* readOnly = window->findChild<QAction*>(QStringLiteral("mnuReadOnly"));
    EXPECT_FALSE(breakAlias->isEnabled());
    answer("B0000001");
    window->MakeAlias();
    TTopicHead head = Head(*window, "B0000002");
    EXPECT_TRUE(IsAlias(head));
    EXPECT_EQ(IdBytes(head.AliasTarget), Id("B0000001"));
    // The alias shows the text of its target. Its own text stays stored underneath and comes back
    // once the alias is broken below.
    EXPECT_EQ(window->reText->toPlainText(), QStringLiteral("A főkönyvi kivonat a számlák egyenlegét mutatja."));
    EXPECT_TRUE(breakAlias->isEnabled());
    EXPECT_FALSE(readOnly->isEnabled()) << "an alias is never edited";
    EXPECT_TRUE(underlined()) << "an alias's caption is underlined";

    // The target deleted while the chooser is open.
    answer("B0000009", [&window] { ASSERT_TRUE(DeleteTopicTree(window->Files(), Id("B0000009"))); });
    window->MakeAlias();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs ilyen téma: B0000009"));
    EXPECT_EQ(IdBytes(Head(*window, "B0000002").AliasTarget), Id("B0000001"));

    window->BreakAlias();
    head = Head(*window, "B0000002");
    EXPECT_FALSE(IsAlias(head));
    // A topic that is no alias holds in AliasTarget the same id that top-level topics have as
    // their parent.
    EXPECT_EQ(IdBytes(head.AliasTarget), TopLevelParent());
    EXPECT_EQ(window->reText->toPlainText(), QStringLiteral("A napló a könyvelési tételeket időrendben sorolja."));
    EXPECT_TRUE(readOnly->isEnabled());
    EXPECT_FALSE(underlined());

    window->tvTopics->setCurrentIndex(QModelIndex());
    window->BreakAlias();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs kiválasztott téma"));
}

} // namespace
