// The main window over the demo's topics: start, login, the tree, jumps,
// the history, the unread marks and the result list.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/demo/KbasDemo.h"
#include "tools/kbas/main/KbasProgram.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TKbaTopicModel.h"
#include "tools/kbas/main/TfrmMain.h"
#include "tools/kbas/main/TfrmUsers.h"

#include "base/controls/TfrmFormInfo.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "platform/RegistryStore.h"
#include "tools/kbas/data/KbaKey.h"
#include "engine/btrcall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace kbas;

namespace {

// Takes eight bytes and no more, the width of a topic id. The literal must hold at least eight
// characters, since QByteArray copies that many without looking for the terminator.
QByteArray Id(const char* text) { return QByteArray(text, 8); }

// gtest builds a new fixture object for each test, so the users, the seeded topics and the
// recorded boxes start afresh. Three users exist: the administrator ADMIN with the password KAVOT,
// Kovács without the private right, and DEMO with every right bit set. Guest and LogIn are the two
// usual ways into the window over that data.
class KbasMain : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        TKbaFiles files;
        kbas_.Open(files);
        EnsureAdministrator(*files.Users, QStringLiteral("KAVOT"));
        // Clearing one bit leaves all the others granted: with rtPrivate as 256 the mask becomes
        // 0xFFFFFEFF. Kovács thereby differs from DEMO in this right alone, which is what
        // PrivateTopicsNeedTheRight compares.
        TUserRecord user = MakeUser(QString(), QStringLiteral("Kovács"), QStringLiteral("titok"), QStringLiteral("k@x.hu"),
                                    0xFFFFFFFFu & ~uint32_t(rtPrivate));
        ASSERT_TRUE(InsertNewUser(*files.Users, user));
        TUserRecord demo = MakeUser(QString(), QStringLiteral("DEMO"), QStringLiteral("demo"), QStringLiteral("d@x.hu"),
                                    0xFFFFFFFFu);
        ASSERT_TRUE(InsertNewUser(*files.Users, demo));
        // Both records are made with an empty id, so the ids are read after the inserts. They are
        // taken as six raw bytes by length, with no terminator looked for.
        kovacs_ = QByteArray(user.UserId, 6);
        demo_ = QByteArray(demo.UserId, 6);
        // Users and Topics are let go before SeedTopics runs, which is given folders and not these
        // open objects.
        files.Users.reset();
        files.Topics.reset();
        QString error;
        // Zero means success. Any other result is a fatal failure in SetUp, so gtest does not run
        // the test body and prints the text left in error.
        ASSERT_EQ(SeedTopics(QStringLiteral(KBAS_DEMO_SEED "/kbas/topics.seed"), kbas_.HelpDir(), kbas_.ProgramDir(), error),
                  0)
            << error.toStdString();
    }

    // /autologin comes first and the test's own switches follow it, so no login dialog opens and
    // none has to be answered.
    std::unique_ptr<TfrmMain> Guest(const QStringList& more = {})
    {
        return std::make_unique<TfrmMain>(ParseKbasArguments(QStringList{QStringLiteral("/autologin")} + more));
    }
    std::unique_ptr<TfrmMain> LogIn(const QString& name, const QString& password)
    {
        // The answer is queued before the window is made, because the constructor runs the login
        // as a modal dialog and returns after it has closed. Without the answer it would wait
        // there.
        WhenModal<TfrmKbasLogin>([name, password](TfrmKbasLogin* login) {
            login->edtUser->setText(name);
            login->edtPassword->setText(password);
            // findText compares the case exactly and gives -1 for a name not in the list. That
            // clears the selection, and a login without a database is refused, so a test must have
            // added its database before.
            login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
            login->BtnRendben->click();
        });
        return std::make_unique<TfrmMain>(TKbasArguments{});
    }
    static QStringList TopLevel(TfrmMain& window)
    {
        // rowCount and index without a parent address the root level, so no child's caption gets
        // in, and the order is the one the model holds.
        QStringList captions;
        for (int i = 0; i < window.topics->rowCount(); ++i)
            captions << window.topics->index(i, 0).data().toString();
        return captions;
    }
    static QFont FontOfSelected(TfrmMain& window)
    {
        // With nothing selected the index is invalid and a default QFont comes back, which tells
        // nothing about a topic. Both callers therefore check SelectedId first.
        return window.tvTopics->currentIndex().data(Qt::FontRole).value<QFont>();
    }

    // Declared before kbas_, so it is built first and destroyed last, and is in place while the
    // installation is set up and taken down.
    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
    QByteArray kovacs_;
    QByteArray demo_;
};

TEST_F(KbasMain, TheGuestOpensHelpWithoutADialog)
{
    const std::unique_ptr<TfrmMain> window = Guest({QStringLiteral("/c:A0000002"), QStringLiteral("/c:B0000001")});
    ASSERT_TRUE(window->Started());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ismerettár - Help (BORVIKA)"));
    EXPECT_EQ(window->SelectedId(), Id("B0000001")) << "the second /c: is selected last";
    EXPECT_EQ(window->sbCode->text(), QStringLiteral("Kód: B0000001"));
    // The word belongs to the text of B0000001. The alias test looks for the same word under
    // B0000007.
    EXPECT_TRUE(window->reText->toPlainText().contains(QStringLiteral("egyenlegét"))) << window->reText->toPlainText().toStdString();
    EXPECT_EQ(TopLevel(*window), (QStringList{QStringLiteral("Első lépések"), QStringLiteral("Felhasználók és jogok"),
                                              QStringLiteral("Új dokumentumok"), QStringLiteral("Könyvelés"),
                                              QStringLiteral("Évzárás"), QStringLiteral("Beállítások")}));
    // The guest is neither asked nor told anything on the way in.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(KbasMain, AMissingGuestDatabaseIsSaidAndTheProgramEnds)
{
    // An ordinary guest start over the same installation, which adds no box. The single box
    // counted below therefore comes from the second window.
    const std::unique_ptr<TfrmMain> window = Guest({});
    // What follows the colon names the database. A bare /autologin takes Help, as the test above
    // shows.
    const std::unique_ptr<TfrmMain> missing =
        std::make_unique<TfrmMain>(ParseKbasArguments({QStringLiteral("/autologin:Nincs")}));
    EXPECT_FALSE(missing->Started());
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs ilyen adatbázis: Nincs"));
}

// The default font matters where a topic brings no text and so no formatting of its own. The test
// empties A0000001 first, then starts one window for each pair of machine values.
TEST_F(KbasMain, ATopicWithoutTextShowsEmptyInTheMachinesDefaultFont)
{
    {
        // The block closes these files again before a window opens the same ones.
        TKbaFiles files;
        kbas_.Open(files);
        ASSERT_EQ(WriteTopicText(*files.Topics, Id("A0000001"), QByteArray(), false), TTextSave::Saved);
    }
    struct Case {
        const char* name;
        QString font, size;
        QString family;
        int points;
    };
    // The first row writes two empty strings and does not leave the values out, so empty has to
    // count as unset: the font falls back to Arial and the size to 9.
    const Case cases[] = {
        {"no setting", QString(), QString(), QStringLiteral("Arial"), 9},
        {"the machine's values", QStringLiteral("Courier New"), QStringLiteral("12"), QStringLiteral("Courier New"), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window reads the machine's values, not the user's, so they are written before it is
        // built and again for every row. The second row overwrites what the first one left.
        RegistryStore machine = PrfStd().RegistryStoreOf(TRegRoot::LocalMachine);
        machine.WriteString(QString::fromUtf8(kProgramKey), QStringLiteral("DefaultFont"), c.font);
        // The size is stored as text, "12", and comes out as the number of points.
        machine.WriteString(QString::fromUtf8(kProgramKey), QStringLiteral("DefaultSize"), c.size);
        const std::unique_ptr<TfrmMain> window = Guest({QStringLiteral("/c:A0000001")});
        ASSERT_EQ(window->SelectedId(), Id("A0000001"));
        EXPECT_TRUE(window->reText->toPlainText().isEmpty());
        EXPECT_EQ(window->reText->document()->defaultFont().family(), c.family);
        EXPECT_EQ(window->reText->document()->defaultFont().pointSize(), c.points);
    }
}

TEST_F(KbasMain, AShortCodeMatchesOnlyTheIdWithItsBlank)
{
    // Seven characters are no prefix search. The code is filled up to eight with a blank and
    // compared whole, so none of A0000000 to A0000009 matches and the selection stays empty.
    const std::unique_ptr<TfrmMain> window = Guest({QStringLiteral("/c:A000000")});
    EXPECT_EQ(window->SelectedId(), QByteArray()) << "\"A000000 \" is no topic";
    EXPECT_TRUE(window->reText->toPlainText().isEmpty());
}

// The dialog is built directly and never executed, so no modal answer is needed: a click runs the
// check at once, and the recorded box and result() tell how it went.
TEST_F(KbasMain, TheLoginsRefusalsKeepTheDialog)
{
    struct Case {
        const char* name;
        QString user, password, database;
        QString message;  // empty: accepted
    };
    const Case cases[] = {
        {"unknown user", QStringLiteral("senki"), QStringLiteral("x"), QStringLiteral("Help"), QStringLiteral("Ismeretlen felhasználó")},
        {"wrong password", QStringLiteral("kovács"), QStringLiteral("rossz"), QStringLiteral("Help"), QStringLiteral("Hibás jelszó!")},
        {"no database", QStringLiteral("kovács"), QStringLiteral("titok"), QString(), QStringLiteral("Hibás adatbázis név!")},
        {"lower case on both sides", QStringLiteral("admin"), QStringLiteral("kavot"), QStringLiteral("help"), QString()},
    };
    // The folder has to exist before the dialogs are built. The list is already checked ahead of
    // Prepare, so the constructor fills it from the folders under the root.
    kbas_.AddDatabase(QStringLiteral("masik Db"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKbaFiles files;
        kbas_.Open(files);
        TfrmKbasLogin login(*files.Users, kbas_.RootDir());
        EXPECT_EQ(login.cbDatabase->findText(QStringLiteral("masik Db")) >= 0, true) << "a folder with a blank";
        login.Prepare(c.user, c.database);
        login.edtPassword->setText(c.password);
        // The boxes pile up over all rows, so a refusal is told by the growth by one and not by
        // the total.
        const size_t before = boxes_.Boxes().size();
        login.BtnRendben->click();
        if (c.message.isEmpty()) {
            EXPECT_EQ(login.result(), QDialog::Accepted);
            // The name comes back in the stored spelling, ADMIN, although "admin" was typed.
            EXPECT_EQ(login.UserName(), QStringLiteral("ADMIN"));
            EXPECT_EQ(login.UserId(), QByteArray("000000"));
        } else {
            ASSERT_EQ(boxes_.Boxes().size(), before + 1);
            EXPECT_EQ(boxes_.LastBox().Text, c.message);
            // A QDialog starts with the result Rejected, so this holds as long as the click did
            // not accept.
            EXPECT_NE(login.result(), QDialog::Accepted);
        }
    }
}

TEST_F(KbasMain, AFolderWithABlankAndLowerCaseOpens)
{
    kbas_.AddDatabase(QStringLiteral("masik Db"));
    // The fixture's LogIn chooses Help in every case, so this test answers the dialog itself to
    // reach the other folder.
    WhenModal<TfrmKbasLogin>([](TfrmKbasLogin* login) {
        login->edtUser->setText(QStringLiteral("Kovács"));
        login->edtPassword->setText(QStringLiteral("titok"));
        login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("masik Db")));
        login->BtnRendben->click();
    });
    TfrmMain window(TKbasArguments{});
    ASSERT_TRUE(window.Started());
    // The title takes the folder's name as it is spelled on disk but the user's name in capitals:
    // Kovács is shown as KOVÁCS.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ismerettár - masik Db (KOVÁCS)"));
    EXPECT_EQ(window.topics->rowCount(), 0) << "an empty database, no selection";
    EXPECT_EQ(window.SelectedId(), QByteArray());
    // The login also sets the global data folder: the root, the folder's name and a closing slash.
    EXPECT_EQ(PrgIni().DataDir, kbas_.RootDir() + QStringLiteral("masik Db/"));
}

TEST_F(KbasMain, PrivateTopicsNeedTheRight)
{
    struct Case {
        const char* name;
        // A function and not a finished window, so that the login runs within its own row and the
        // window of the row before is gone by then.
        std::function<std::unique_ptr<TfrmMain>()> start;
        bool seesPrivate;
    };
    const Case cases[] = {
        {"the guest", [&] { return Guest(); }, false},
        {"without 256", [&] { return LogIn(QStringLiteral("kovács"), QStringLiteral("titok")); }, false},
        {"with 256", [&] { return LogIn(QStringLiteral("demo"), QStringLiteral("demo")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TfrmMain> window = c.start();
        ASSERT_TRUE(window->Started());
        // B0000006 is public, under the private B0000005.
        for (const char* id : {"A0000007", "B0000005", "B0000006", "H0000007"}) {
            window->JumpTo(Id(id));
            // Two truth values are compared: with the right all four jumps must arrive, without it
            // none may. B0000006 is public itself and still out of reach, because the way to it
            // leads through a hidden parent.
            EXPECT_EQ(window->SelectedId() == Id(id), c.seesPrivate) << id;
        }
        // The mark is written straight into the file for whoever is logged in, the guest included,
        // so that each row has a private unread topic to list or to leave out.
        MarkUnread(*window->Files().Marks, Id("B0000005"), window->CurrentUserId());
        window->NewDocumentsList();
        bool listed = false;
        // The topic's id is kept in the user role of column 0, not in a visible column, so rows
        // are recognised by it throughout these tests.
        for (int i = 0; i < window->lvResult->topLevelItemCount(); ++i)
            listed |= window->lvResult->topLevelItem(i)->data(0, Qt::UserRole).toByteArray() == Id("B0000005");
        EXPECT_EQ(listed, c.seesPrivate) << "a private unread topic in the list";
        // Leaving the row out of the list does not remove the mark. The count in the file is
        // therefore not the number of rows, and the two must not be compared.
        EXPECT_GE(CountOfUser(*window->Files().Marks, window->CurrentUserId()), 1) << "but counted";
        // The paths are filled in after the list itself. Waiting here ends that work before the
        // window of this row is destroyed.
        window->WaitForPaths();
    }
}

// B0000007 has a code and a place in the tree of its own, while its text is that of another topic.
// Code, path and the underlined font must come from the alias, the text from the target.
TEST_F(KbasMain, AnAliasShowsItsTargetsTextWithItsOwnStatus)
{
    const std::unique_ptr<TfrmMain> window = Guest({QStringLiteral("/c:B0000007")});
    EXPECT_EQ(window->SelectedId(), Id("B0000007"));
    EXPECT_TRUE(window->reText->toPlainText().contains(QStringLiteral("egyenlegét")));
    EXPECT_EQ(window->sbCode->text(), QStringLiteral("Kód: B0000007"));
    EXPECT_TRUE(FontOfSelected(*window).underline());
    // The path label starts with a blank and joins the captions with backslashes, the selected
    // topic's own caption last.
    EXPECT_EQ(window->lblPath->text(), QStringLiteral(" Könyvelés\\Lásd: Főkönyvi kivonat"));
}

TEST_F(KbasMain, TheHistoryShowsTwelveAndGoesBack)
{
    const std::unique_ptr<TfrmMain> window = Guest();
    // Twenty topics a guest can reach; the private ones and those below them are left out, since a
    // jump there selects nothing. Twenty is well over the twelve kept, so the oldest entries have
    // to drop out.
    const char* visits[] = {"A0000000", "A0000001", "A0000002", "A0000003", "A0000004", "A0000005", "A0000006",
                            "A0000008", "A0000009", "A0000010", "B0000000", "B0000001", "B0000002", "B0000003",
                            "B0000004", "B0000007", "B0000008", "B0000009", "H0000000", "H0000001"};
    for (const char* id : visits)
        window->JumpTo(Id(id));
    const QList<QByteArray> entries = window->HistoryEntries();
    ASSERT_EQ(entries.size(), 12);
    // The topic being shown, H0000001, is no entry yet. The newest one is the topic just left, and
    // counting twelve back from it reaches A0000008.
    EXPECT_EQ(entries.first(), Id("H0000000")) << "newest first";
    window->JumpBack();
    EXPECT_EQ(window->SelectedId(), Id("H0000000"));
}

// Parents are followed upwards to open the way to a topic. The test bends that chain into a ring
// behind the window's back, and the jump must come to an end by itself.
TEST_F(KbasMain, ALoopedChainEndsTheJump)
{
    const std::unique_ptr<TfrmMain> window = Guest();
    TTopicHead head{};
    ASSERT_TRUE(ReadTopicHead(*window->Files().Topics, Id("B0000000"), head));
    std::memcpy(head.ParentId, "B0000009", 8);  // B0000009 is under B0000008, which stays top level
    ASSERT_TRUE(UpdateTopicHead(*window->Files().Topics, head));
    ASSERT_TRUE(ReadTopicHead(*window->Files().Topics, Id("B0000008"), head));
    // Now the way up from B0000000 runs over B0000009 and B0000008 to B0000001 and meets no top
    // level any more.
    std::memcpy(head.ParentId, "B0000001", 8);
    ASSERT_TRUE(UpdateTopicHead(*window->Files().Topics, head));
    window->JumpTo(Id("B0000002"));
    EXPECT_EQ(window->SelectedId(), QByteArray());
    window->ReloadTree();
    // A topic is listed at the top by its parent field alone, so B0000000 has left that level
    // although nothing deleted it.
    EXPECT_FALSE(TopLevel(*window).contains(QStringLiteral("Könyvelés")));
}

TEST_F(KbasMain, UnreadTopicsAreBoldUntilOpened)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("demo"), QStringLiteral("demo"));
    // One topic below a parent and one at the top level, so that both a filled and an empty path
    // can be checked in the result list.
    MarkUnread(*window->Files().Marks, Id("A0000002"), demo_);
    MarkUnread(*window->Files().Marks, Id("B0000000"), demo_);
    // Taken after the two marks were added and with the seed's own included, so the later checks
    // do not depend on how many the seed made.
    const int before = CountOfUser(*window->Files().Marks, demo_);
    ASSERT_GT(before, 1) << "the seed marks every third topic for DEMO";
    // Greet shows the box and also fills the result list with the unread topics, which the rest of
    // the test works on.
    window->Greet();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QString::number(before) + QStringLiteral(" új üzenet érkezett."));
    // The activation after the box closes greets no more; coming back from
    // another program does.
    const size_t greeted = boxes_.Boxes().size();
    window->Greet();
    EXPECT_EQ(boxes_.Boxes().size(), greeted);
    // The signal is emitted by hand, because the test never really leaves the program. It re-arms
    // the greeting, which the second call had found used up.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    window->Greet();
    EXPECT_EQ(boxes_.Boxes().size(), greeted + 1);
    EXPECT_EQ(window->pcLists->tabText(3),
              QStringLiteral("&Eredemény lista: %1 (Új üzenetek)").arg(window->lvResult->topLevelItemCount()));
    window->WaitForPaths();
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < window->lvResult->topLevelItemCount(); ++i) {
        if (window->lvResult->topLevelItem(i)->data(0, Qt::UserRole).toByteArray() == Id("A0000002"))
            row = window->lvResult->topLevelItem(i);
    }
    // Fatal, since the row is used through its pointer from here on.
    ASSERT_NE(row, nullptr);
    // Column 3 names the parents without the topic's own caption, unlike the path label, which
    // ends with it.
    EXPECT_EQ(row->text(3), QStringLiteral("Első lépések"));
    for (int i = 0; i < window->lvResult->topLevelItemCount(); ++i) {
        if (window->lvResult->topLevelItem(i)->data(0, Qt::UserRole).toByteArray() == Id("B0000000")) {
            EXPECT_EQ(window->lvResult->topLevelItem(i)->text(3), QString()) << "a top-level topic has no path";
        }
    }
    // Selecting the row is not reading it: the bold font stays until the button opens the topic.
    window->lvResult->setCurrentItem(row);
    EXPECT_TRUE(row->font(0).bold()) << "not yet viewed";
    window->btnView->click();
    EXPECT_FALSE(row->font(0).bold()) << "viewed";
    EXPECT_EQ(window->SelectedId(), Id("A0000002"));
    EXPECT_FALSE(FontOfSelected(*window).bold()) << "opened: read";
    // Opening the topic removed exactly one mark from the file. The row, the tree and the count
    // all follow from that one step.
    EXPECT_EQ(CountOfUser(*window->Files().Marks, demo_), before - 1);
    window->ReloadTree();
    EXPECT_EQ(window->lvResult->topLevelItemCount(), 0) << "a reload empties the result list";
    // The reload drops the selection as well and begins again at the first topic.
    EXPECT_EQ(window->SelectedId(), Id("A0000000"));
}

// A new topic is announced to the other users by an unread mark. Two are left out: the creator and
// the administrator, 000000.
TEST_F(KbasMain, NewTopicsTakeTheNextIdAndMarkTheOthers)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("demo"), QStringLiteral("demo"));
    window->findChild<QAction*>(QStringLiteral("mnuNewTopic"))->trigger();
    // A0000000 was selected, so the new id continues the A family after A0000010, the highest one
    // among the visits of the history test.
    EXPECT_EQ(window->SelectedId(), Id("A0000011"));
    EXPECT_FALSE(IsUnread(*window->Files().Marks, Id("A0000011"), demo_)) << "not for its creator";
    EXPECT_TRUE(IsUnread(*window->Files().Marks, Id("A0000011"), kovacs_));
    EXPECT_FALSE(IsUnread(*window->Files().Marks, Id("A0000011"), "000000"));
    window->findChild<QAction*>(QStringLiteral("mnuUnreadAll"))->trigger();
    EXPECT_TRUE(IsUnread(*window->Files().Marks, Id("A0000011"), demo_)) << "\"mindenki\" marks the creator too";

    const std::unique_ptr<TfrmMain> guest = Guest();
    // The guest opens the same database while the first window is still there, and finds the
    // command disabled.
    EXPECT_FALSE(guest->findChild<QAction*>(QStringLiteral("mnuNewTopic"))->isEnabled());
}

TEST_F(KbasMain, TheAsteriskOpensTheWholeBranch)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("demo"), QStringLiteral("demo"));
    const QModelIndex top = window->topics->index(0, 0);
    // The model answers hasChildren before it has read a child. Without that the view would draw
    // no button, and nothing could ever ask for the rows.
    EXPECT_TRUE(window->topics->hasChildren(top)) << "its expand button";
    EXPECT_EQ(window->topics->rowCount(top), 0) << "its children are read when it opens";
    window->tvTopics->setCurrentIndex(top);
    QKeyEvent star(QEvent::KeyPress, Qt::Key_Asterisk, Qt::KeypadModifier, QStringLiteral("*"));
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack
    // and the checks can follow directly.
    QApplication::sendEvent(window->tvTopics, &star);
    EXPECT_TRUE(window->tvTopics->isExpanded(top));
    EXPECT_EQ(window->topics->rowCount(top), 4);

    // Opened by the view, as a click opens it; a leaf keeps no expand button.
    const QModelIndex second = window->topics->index(1, 0);
    window->tvTopics->expand(second);
    ASSERT_GT(window->topics->rowCount(second), 0);
    const QModelIndex child = window->topics->index(0, 0, second);
    window->tvTopics->expand(child);
    // Once the leaf has been opened and found empty, hasChildren must turn false too, or a button
    // that opens nothing would remain.
    EXPECT_EQ(window->topics->rowCount(child), 0);
    EXPECT_FALSE(window->topics->hasChildren(child));
}

TEST_F(KbasMain, TheUsersWindow)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("admin"), QStringLiteral("KAVOT"));
    // The window shares the main window's open files, so what it writes is seen below without
    // reopening anything.
    TfrmUsers users(*window->Files().Users, *window->Files().Marks);
    users.Fill();
    // The rows follow the order of creation, ADMIN, Kovács, DEMO. By name DEMO would come before
    // Kovács and not be row 2.
    ASSERT_EQ(users.lvUsers->topLevelItemCount(), 3);
    EXPECT_EQ(users.lvUsers->topLevelItem(2)->text(0), QStringLiteral("DEMO"));
    const QString demoUnread = users.lvUsers->topLevelItem(2)->text(1);
    EXPECT_GT(demoUnread.toInt(), 0);

    // "&Private" unticked unticks "&Téma cím szerkesztés"; a box left empty keeps the dialog.
    WhenModal<TfrmUserProp>([](TfrmUserProp* prop) {
        prop->Fill(QStringLiteral("szabó"), QString(), 0xFFFFFFFFu);
        prop->edtPassword->setText(QStringLiteral("jelszo"));
        // Box 8 stands for bit 8, 1 << 8 = 256, the private right. The tie between the boxes then
        // clears the structure right as well, which the mask check on the stored record proves.
        prop->cbRights[8]->setChecked(false);
        prop->BtnRendben->click();
        EXPECT_TRUE(prop->isVisible()) << "no e-mail: the dialog stays";
        prop->edtEMail->setText(QStringLiteral("sz@x.hu"));
        prop->BtnRendben->click();
    });
    // The click returns after the dialog has closed, so the handler has to be queued before it.
    users.btnNew->click();
    ASSERT_EQ(users.lvUsers->topLevelItemCount(), 4);
    TUserRecord made{};
    ASSERT_TRUE(FindUserByName(*window->Files().Users, QStringLiteral("SZABÓ"), made));
    // Ids run on by one from 000000 for the administrator, so the fourth user gets 000003.
    EXPECT_EQ(UserId(made), QStringLiteral("000003"));
    EXPECT_EQ(uint32_t(made.Rights) & (rtPrivate | rtEditStructure), 0u);
    // The password was typed as "jelszo", so the comparison does not look at the case.
    EXPECT_TRUE(PasswordMatches(made, QStringLiteral("JELSZO")));

    // Another's name: "Failed", and the record stays.
    users.lvUsers->setCurrentItem(users.lvUsers->topLevelItem(3));
    WhenModal<TfrmUserProp>([](TfrmUserProp* prop) {
        prop->edtName->setText(QStringLiteral("Kovács"));
        prop->BtnRendben->click();
    });
    users.btnChange->click();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Failed"));
    // Still found under the old name with the old password: the refused change wrote nothing.
    ASSERT_TRUE(FindUserByName(*window->Files().Users, QStringLiteral("SZABÓ"), made));
    EXPECT_TRUE(PasswordMatches(made, QStringLiteral("JELSZO")));

    users.lvUsers->setCurrentItem(users.lvUsers->topLevelItem(2));
    // The reply must be ready before the trigger, because the question is put and answered inside
    // it.
    boxes_.Answer(mrYes);
    users.mnuMarkAsRead->trigger();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Biztos benne?"));
    // Both the refreshed row and the file are checked, since the row alone could show a zero that
    // was never stored.
    EXPECT_EQ(users.lvUsers->topLevelItem(2)->text(1), QStringLiteral("0"));
    EXPECT_EQ(CountOfUser(*window->Files().Marks, demo_), 0);
}

TEST_F(KbasMain, TheWindowKeepsItsPlaceTheUserAndTheDatabase)
{
    const RegistryStore store = PrfStd().RegistryStoreOf(TRegRoot::CurrentUser);
    const QString key = QString::fromUtf8(kProgramKey);
    {
        const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("kovács"), QStringLiteral("titok"));
        // The geometry is stored when the window is destroyed, which is why the block ends before
        // the registry is read.
        window->setGeometry(30, 40, 700, 500);
    }
    const auto placement = store.ReadValue(key, QStringLiteral("frmMain"));
    ASSERT_TRUE(placement.has_value());
    // 17 bytes of placement followed by 40 for the user's name make 57. The name is blank-filled
    // and in code page 1250, so it is trimmed and compared as bytes.
    ASSERT_EQ(placement->Data.size(), 57);
    EXPECT_EQ(placement->Data.mid(17).trimmed(), ToCp1250(QStringLiteral("KOVÁCS")));
    EXPECT_EQ(store.ReadValue(key, QStringLiteral("Ceg"))->Data, QByteArray("Help").leftJustified(40, ' '));

    // The next login offers the name and the database; a cancelled one keeps the database.
    QString offered;
    WhenModal<TfrmKbasLogin>([&offered](TfrmKbasLogin* login) {
        // Reads what the dialog offers before cancelling it. The separator keeps the name and the
        // database apart in one string.
        offered = login->edtUser->text() + u'|' + login->DatabaseName();
        login->BtnPardon->click();
    });
    {
        TfrmMain cancelled(TKbasArguments{});
        EXPECT_FALSE(cancelled.Started());
        // The placement is restored even though the login was cancelled, and closing this window
        // stores it again, now with an empty name.
        EXPECT_EQ(cancelled.geometry(), QRect(30, 40, 700, 500));
    }
    EXPECT_EQ(offered, QStringLiteral("KOVÁCS|Help"));
    EXPECT_EQ(store.ReadValue(key, QStringLiteral("frmMain"))->Data.mid(17).trimmed(), QByteArray());
    EXPECT_EQ(store.ReadValue(key, QStringLiteral("Ceg"))->Data, QByteArray("Help").leftJustified(40, ' '));
}

TEST_F(KbasMain, RefillingTheResultListWhileItsPathsAreFoundIsClean)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("demo"), QStringLiteral("demo"));
    for (const char* id : {"A0000001", "A0000002", "B0000004", "H0000000", "H0000005", "H0000006"})
        MarkUnread(*window->Files().Marks, Id(id), demo_);
    // Each call throws away rows whose paths may still be being looked up. There is no wait
    // between the calls on purpose; one after the last must be enough.
    for (int i = 0; i < 20; ++i)
        window->NewDocumentsList();
    window->WaitForPaths();
    const QMap<QByteArray, QString> paths = {{Id("A0000001"), QStringLiteral("Első lépések")},
                                             {Id("B0000004"), QStringLiteral("Könyvelés\\Áfa bevallás")},
                                             {Id("H0000006"), QStringLiteral("Beállítások\\Nyomtatás")},
                                             {Id("H0000000"), QString()}};
    // Counts the rows compared, so that a topic missing from the list fails the test and does not
    // just skip its check.
    int checked = 0;
    for (int i = 0; i < window->lvResult->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = window->lvResult->topLevelItem(i);
        const QByteArray id = row->data(0, Qt::UserRole).toByteArray();
        if (paths.contains(id)) {
            EXPECT_EQ(row->text(3), paths[id]) << id.constData();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4) << "a top-level topic's path is empty";
    window->btnClearList->click();
    EXPECT_EQ(window->lvResult->topLevelItemCount(), 0);
    // Clearing takes the number and the title off the tab as well.
    EXPECT_EQ(window->pcLists->tabText(3), QStringLiteral("&Eredemény lista"));
}

TEST_F(KbasMain, TheFormInspectorKeepsItsLayoutInTheKnowledgeBasesKey)
{
    // Sets up the hook that tells the inspector where its layout is kept, so it must come before
    // the inspector is made.
    InstallKbasWindowServices();
    const std::unique_ptr<TfrmMain> window = Guest();
    {
        TfrmFormInfo inspector(window.get());
        inspector.setGeometry(50, 60, 500, 400);
    }
    // The hook is global and would outlive this test, so it is emptied here.
    SetFormInfoLayout({});
    const RegistryStore store = PrfStd().RegistryStoreOf(TRegRoot::CurrentUser);
    const auto placement = store.ReadValue(QString::fromUtf8(kProgramKey), QStringLiteral("frmFormInfo.WindowPlacement"));
    ASSERT_TRUE(placement.has_value());
    // The same 17 bytes of placement as the main window's, without a user's name behind them.
    EXPECT_EQ(placement->Data.size(), 17);
    EXPECT_TRUE(store.ReadValue(QString::fromUtf8(kProgramKey), QStringLiteral("frmFormInfo.Columns")).has_value());
}

TEST_F(KbasMain, TheTopicsThatReferToTheSelectedOne)
{
    const std::unique_ptr<TfrmMain> window = Guest({QStringLiteral("/c:B0000000")});
    window->ReferringList();
    ASSERT_EQ(window->lvResult->topLevelItemCount(), 2);
    EXPECT_EQ(window->pcLists->tabText(3), QStringLiteral("&Eredemény lista: 2 (Hivatkozott üzenetek)"));
    QStringList from;
    for (int i = 0; i < 2; ++i)
        from << window->lvResult->topLevelItem(i)->text(0);
    // The order of the rows is not promised, so the captions are sorted. QString sorts by code
    // unit: E (0x45) comes before É (0xC9), which puts "Első lépések" first.
    from.sort();
    EXPECT_EQ(from, (QStringList{QStringLiteral("Első lépések"), QStringLiteral("Évzárás")}));
    EXPECT_EQ(window->lvResult->topLevelItem(0)->text(2).isEmpty(), false) << "their keywords";
    window->WaitForPaths();
}

TEST(KbasFolders, TheSwitches)
{
    struct Case {
        const char* name;
        QStringList arguments;
        QString root, program, year;
    };
    // The root is the folder above the one /d: names, with or without a closing slash:
    // /opt/Borvika/Help/ gives /opt/Borvika/. The year is the last two digits, 26 from the date
    // passed in, or 19 when /S:2019 overrides it.
    const Case cases[] = {
        {"/d: names Help under the root", {QStringLiteral("/p:/opt/Borvika/Program/"), QStringLiteral("/d:/opt/Borvika/Help/")},
         QStringLiteral("/opt/Borvika/"), QStringLiteral("/opt/Borvika/Program/"), QStringLiteral("26")},
        {"case and blanks kept", {QStringLiteral("/D:/srv/Az én gyökerem/Help"), QStringLiteral("/S:2019")},
         QStringLiteral("/srv/Az én gyökerem/"), QString(), QStringLiteral("19")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestInstallation installation;
        // Earlier values are planted first, so that a folder left untouched cannot pass for one
        // that was set.
        PrgIni().RootDir = QStringLiteral("/elozo/");
        PrgIni().ProgramDir = QStringLiteral("/elozo/Program/");
        ApplyKbasFolders(c.arguments, QDate(2026, 12, 30));
        EXPECT_EQ(PrgIni().RootDir, c.root);
        // An empty program column means there is nothing to compare, not that the folder must be
        // empty.
        if (!c.program.isEmpty()) {
            EXPECT_EQ(PrgIni().ProgramDir, c.program);
        }
        EXPECT_EQ(PrgIni().YearText, c.year);
    }
}

} // namespace
