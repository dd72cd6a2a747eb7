/*
 * Drives the login, list, properties, editor, picker and hierarchy windows through their own
 * widgets, then checks three things: what a window shows, which message boxes were raised and what
 * the record files hold. The usual path is to store records, build a window, queue the user's
 * steps with WhenModal, and make the call that opens a modal window. That call blocks until the
 * queued steps close the window, so steps queued after it would come too late. Answers to message
 * boxes go through the shared boxes_ and must likewise be given before the click that raises the
 * box. The in-memory users table and rights are compared with the files, because an editor has to
 * keep both in step.
 */
#include "tests/app/users/UsersFixture.h"

#include "app/users/SelectUserOrGroup.h"
#include "app/users/TUsersList.h"
#include "app/users/TfrmComTree.h"
#include "app/users/TfrmInherit.h"
#include "app/users/TfrmLoginForm.h"
#include "app/users/TfrmPasswChange.h"
#include "app/users/TfrmSlUsersNam.h"
#include "app/users/TfrmUser2Main.h"
#include "app/users/TfrmUser2Prop.h"
#include "app/users/TfrmUserMain.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/tables/TTopUsersNam.h"
#include "base/controls/TXButton.h"
#include "base/helpers/DateHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QDropEvent>
#include <QDateTime>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

namespace {

// Runs act once the next modal loop has started.
void WhenModal(std::function<void()> act)
{
    // A zero timer fires on the next turn of an event loop, which is the loop of the modal window
    // the caller opens right after this. Steps for a window opened from within act are queued by
    // another call inside act, before the click that opens it. Locals captured by reference stay
    // valid because the blocking call returns before they go out of scope.
    QTimer::singleShot(0, qApp, std::move(act));
}

// Gives null both when no window is modal and when the modal one is of another class, so the
// callers can tell from it that the expected dialog is really in front.
template <class T>
T* ActiveModal()
{
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

// Shared by the suites below: each alias such as Login names the same fixture, and the test
// framework takes the alias as the suite's name. Tests with extra data or helpers derive from it
// instead.
class WindowsTest : public UsersTest {
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        InstallHotKeyHook();
    }
    // Focus checks and typed keys need an active window, so this waits until the platform reports
    // it active. A fatal assertion leaves only this helper; the calling test still goes on, marked
    // as failed.
    static void ShowActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Replaces the field's text by typing.
    static void Type(TSuperIO* field, const QString& text)
    {
        // The selection makes the first typed character replace the old text. An empty text sends
        // no keys at all, so in that case the old content stays in the field, merely selected.
        field->Edit()->setFocus();
        field->Edit()->selectAll();
        QTest::keyClicks(field->Edit(), text);
    }
    // Answers the next password dialog with the two new texts.
    static void GiveNewPassword(const char* first, const char* second)
    {
        // Call this before the click that opens the password dialog. The two pointers are captured
        // by value and read later, so they must point to text that lives that long, as string
        // literals do.
        WhenModal([first, second] {
            auto* dialog = ActiveModal<TfrmPasswChange>();
            ASSERT_NE(dialog, nullptr);
            dialog->PaswUj1->SetText(QString::fromUtf8(first));
            dialog->PaswUj2->SetText(QString::fromUtf8(second));
            dialog->BtnRendben->click();
        });
    }
    // Windows file time counts 100 ns units from 1601, hence 10000 units for a millisecond plus
    // the distance to 1970. One second after the start of 1970 (UTC) gives 10000000 +
    // 116444736000000000 = 116444736010000000.
    static int64_t FileTimeOf(const QDateTime& moment)
    {
        return moment.toMSecsSinceEpoch() * 10000 + 116444736000000000LL;
    }
};

using Login = WindowsTest;

TEST_F(Login, TheRightPasswordTypedLogsTheUserInAndTheNameIsRemembered)
{
    // The values are the id, logon name, password, kind (0 user, 1 group), active state, long name
    // and, where given, the out-of-office file time. Those left out give an active user.
    AddUser({12, "anna", "titok", 0, 1, "Kovács Anna"});
    TfrmLoginForm form("Próba rendszer");
    EXPECT_EQ(form.windowTitle(), "Próba rendszer - Bejelentkezés");
    EXPECT_EQ(form.SioLogonName->GetAsString(), "Felhasználó");
    ShowActive(form);
    EXPECT_TRUE(form.SioPasw->Edit()->hasFocus());
    // The trailing blanks must not matter: the login still finds the user, and the name comes back
    // as "anna" further down.
    Type(form.SioLogonName, "anna   ");
    Type(form.SioPasw, "titok");
    EXPECT_EQ(form.SioPasw->Edit()->echoMode(), QLineEdit::Password);
    // The form was shown without a modal loop, so the key takes effect at once and the result can
    // be read on the next line.
    QTest::keyClick(form.SioPasw->Edit(), Qt::Key_F10);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(PrgIni().UserNumber, 12);
    EXPECT_TRUE(boxes_->Boxes().empty());

    TfrmLoginForm shownAgain("Próba rendszer");
    EXPECT_EQ(shownAgain.SioLogonName->GetAsString(), "anna") << "the logged-in user";
    // With the number back at 0 the form can no longer take the name from user 12, and this test
    // adds no user 0. What appears now has to come from the remembered name.
    PrgIni().UserNumber = 0;
    TfrmLoginForm nextStart("Próba rendszer");
    EXPECT_EQ(nextStart.SioLogonName->GetAsString(), "anna") << "the remembered name";
}

TEST_F(Login, AWrongPasswordOrADisabledUserKeepsTheDialogOpenWithTheHelpQuestion)
{
    AddUser({3, "anna", "titok"});
    AddUser({4, "bela", "jelszo", 0, 0});
    struct Case { const char* Name; const char* Password; };
    // Three ways to fail with one and the same message: a wrong password, the right password of a
    // disabled user, and nothing typed. The answer therefore does not reveal which part was wrong.
    for (const Case& c : {Case{"anna", "rossz"}, Case{"bela", "jelszo"}, Case{"", ""}}) {
        TfrmLoginForm form("Próba");
        ShowActive(form);
        Type(form.SioLogonName, c.Name);
        Type(form.SioPasw, c.Password);
        // The answer must be waiting before the click, because the question is raised while the
        // click is being handled.
        boxes_->Answer(mrNo);
        form.BtnRendben->click();
        ASSERT_FALSE(boxes_->Boxes().empty()) << c.Name;
        EXPECT_EQ(boxes_->LastBox().Text, "Hibás jelszó! Kér segítséget?");
        EXPECT_EQ(boxes_->LastBox().Type, mtConfirmation);
        EXPECT_TRUE(form.isVisible()) << c.Name;
        EXPECT_TRUE(form.SioPasw->Edit()->hasFocus());
        // The rejected password stays in the field fully selected, so typing again replaces it
        // without deleting first.
        EXPECT_EQ(form.SioPasw->Edit()->selectedText(), QString::fromUtf8(c.Password));
        EXPECT_EQ(PrgIni().UserNumber, 0);
    }
}

TEST_F(Login, YesToTheHelpQuestionOpensTheKnowledgeBaseAtTheLoginTopic)
{
    // A local service of another test program must not take the request.
    const QByteArray savedTmp = qgetenv("TMPDIR");
    // On Unix, Qt's temporary directory follows TMPDIR, so anything looked up there by name is now
    // searched for inside this test's own installation.
    qputenv("TMPDIR", installation_->RootDir().toUtf8());
    const QString out = installation_->RootDir() + "kbas-args.txt";
    // Stands in for the knowledge base program and writes its arguments one per line. It writes to
    // a ".part" file and renames it at the end, so the wait below, which looks only for the final
    // name, can never read a half-written list.
    const QString program = installation_->WriteFile(
        ProgramDir() + "KBAS01",
        ("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + out + ".part' && mv '" + out + ".part' '" + out + "'\n").toUtf8());
    // The script can be started as a program only with the execute bit set.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    AddUser({3, "anna", "titok"});
    TfrmLoginForm form("Próba");
    // No password is set, so the click fails the login and brings up the help question, which is
    // answered with yes.
    form.SioLogonName->SetText("anna");
    boxes_->Answer(mrYes);
    form.BtnRendben->click();
    // The arguments are written by another process, so the test polls for the file: 200 rounds of
    // 5 ms, about one second at most.
    for (int i = 0; i < 200 && !QFile::exists(out); ++i)
        QThread::msleep(5);
    // Restored before the assertion that follows. A fatal failure returns at once and would leave
    // the changed directory to the tests run afterwards in the same process.
    qputenv("TMPDIR", savedTmp);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(arguments, (QStringList{"/p:" + ProgramDir(), "/d:" + installation_->RootDir() + "Help/",
                                      "/autologin", "/c:A0001044"}));
}

TEST_F(Login, AnOutOfOfficeDateInThePastIsShownAtLogin)
{
    // Counted back from today, so the date lies in the past whenever the test runs.
    const QDateTime yesterday(QDate::currentDate().addDays(-1), QTime(8, 0));
    AddUser({3, "anna", "titok", 0, 1, "Kovács Anna", FileTimeOf(yesterday)});
    TfrmLoginForm form("Próba");
    form.SioLogonName->SetText("anna");
    form.SioPasw->SetText("titok");
    form.BtnRendben->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The notice does not stop the login: the result is Accepted and exactly one box was shown.
    // Its text carries the date alone, without the 8:00 of the stored moment.
    ASSERT_EQ(boxes_->Boxes().size(), 1u);
    EXPECT_EQ(boxes_->LastBox().Type, mtInformation);
    EXPECT_EQ(boxes_->LastBox().Text,
              "Kovács Anna " + yesterday.toString("yyyy.MM.dd") + " -ig irodán kívűl van! ");
}

TEST_F(Login, APasswordLeftAsTextInTheFileDoesNotLogIn)
{
    // As one update of the file past the program leaves the supervisor.
    AddUnhashedUser({0, "rendszergazda", "x"});
    TfrmLoginForm form("Próba");
    form.SioLogonName->SetText("rendszergazda");
    form.SioPasw->SetText("x");
    boxes_->Answer(mrNo);
    form.BtnRendben->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_FALSE(boxes_->Boxes().empty());
    EXPECT_EQ(boxes_->LastBox().Text, "Hibás jelszó! Kér segítséget?");
    // The failed attempt must not convert the stored text either. Conversion belongs to the
    // supervisor's opening of the editor, which a test of the Editor suite covers.
    const schema::USERSNAM_Record stored = StoredUser(0);
    EXPECT_FALSE(TTopUsersNam::HoldsStoredPassword(&stored));
}

using UsersList = WindowsTest;

TEST_F(UsersList, TheSwitchesChooseTheLinesAndEachShowsItsRecord)
{
    AddUser({0, "admin", "x", 0, 1, "Rendszergazda"});
    AddUser({1, "anna", "x"});
    AddUser({2, "regi", "x", 0, 0});
    AddUser({3, "konyv", "x", 1, 1, "Könyvelés"});
    AddUser({4, "zart", "x", 1, 2});
    // Declared before the list, and so destroyed after it: the list is given a pointer to this
    // table and must not outlive it.
    TTopUsersNam file(ProgramDir(), "USERSNAM.DAT", -2, nullptr);
    TUsersList list;
    list.SetFile(&file);
    ASSERT_EQ(list.topLevelItemCount(), 5);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "Rendszergazda");
    EXPECT_EQ(list.topLevelItem(1)->text(0), "anna");
    EXPECT_EQ(list.topLevelItem(3)->text(1), "3");
    EXPECT_EQ(list.RecordAt(3)->tipus, 1);
    // Active state 1 alone counts as enabled here: user 2 with state 0 and group 4 with state 2
    // both get the disabled icon of their kind.
    const int icons[] = {TUsersList::IconUser, TUsersList::IconUser, TUsersList::IconUserDisabled,
                         TUsersList::IconGroup, TUsersList::IconGroupDisabled};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TUsersList::IconOf(*list.RecordAt(i)), icons[i]) << i;
    struct Case { bool Users, Groups, Supervisor, Disabled; QList<int> Ids; };
    // The switches combine. The supervisor needs both his own switch and the one for users: {true,
    // false, true, false} gives 0 and 1, while {false, true, true, false} gives just group 3,
    // since 0 is a user and 4 is disabled. With users and groups both off nothing is left,
    // whatever the other two say.
    const Case cases[] = {{true, true, false, true, {1, 2, 3, 4}}, {true, false, true, false, {0, 1}},
                          {false, true, true, false, {3}}, {false, false, true, true, {}}};
    for (const Case& c : cases) {
        // All four switches are set on the same list, without giving it the file again, so each
        // setter has to refilter the rows. The rows are compared after the fourth, because the
        // combinations in between are leftovers of the previous case.
        list.SetVisibleUsers(c.Users);
        list.SetVisibleGroups(c.Groups);
        list.SetVisibleSupervisor(c.Supervisor);
        list.SetVisibleDisabled(c.Disabled);
        QList<int> ids;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            ids << list.IdAt(i);
        EXPECT_EQ(ids, c.Ids);
    }
    // A row past the end and an absent selection both give -1, which no stored id uses; 0 would
    // not do, as it is the supervisor.
    EXPECT_EQ(list.IdAt(9), -1);
    EXPECT_EQ(list.SelectedId(), -1);
}

using Properties = WindowsTest;

TEST_F(Properties, TheSecondPageListsDirectMembershipsOfViewZero)
{
    AddUser({1, "anna", "x"});
    AddUser({2, "bela", "x"});
    AddUser({10, "konyv", "x", 1});
    AddUser({11, "fonok", "x", 1});
    // A link is given as view, holder, member. Bela is linked before anna, yet the page must show
    // 1 before 2, and for anna 10 before 11 although "fonok" comes first by name: the lines follow
    // the ids.
    AddLink(0, 10, 2);
    AddLink(0, 10, 1);
    AddLink(0, 11, 1);
    AddLink(0, 11, 10);  // a group in a group: not a member of it for the page of anna
    // The same pair in another view. It must not give a second "anna/1" line, because the page
    // reads view 0 alone.
    AddLink(1, 10, 1);
    const auto lines = [](const TfrmUser2Prop& form) {
        QStringList shown;
        for (int i = 0; i < form.GroupListView->topLevelItemCount(); ++i)
            shown << form.GroupListView->topLevelItem(i)->text(0) + "/" + form.GroupListView->topLevelItem(i)->text(1);
        return shown;
    };
    TfrmUser2Prop form;
    // The page works in both directions: for a group it lists the members, for a user the groups
    // holding him. The same form is used twice, so the second call must replace the lines of the
    // first.
    form.ShowUser(MakeRecord({10, "konyv", "x", 1}));
    EXPECT_EQ(lines(form), (QStringList{"anna/1", "bela/2"}));
    form.ShowUser(MakeRecord({1, "anna", "x"}));
    EXPECT_EQ(lines(form), (QStringList{"konyv/10", "fonok/11"}));
    EXPECT_EQ(form.sioLogonName->GetAsString(), "anna");
    EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(Properties, WithoutTheLinksFileTheRecordIsStillShown)
{
    AddUser({1, "anna", "x"});
    RemoveFile("USERSSTR.DAT");
    TfrmUser2Prop form;
    form.ShowUser(MakeRecord({1, "anna", "x"}));
    // The failure is reported once and costs only the membership list; the fields of the record
    // are still filled in.
    EXPECT_EQ(boxes_->Boxes().size(), 1u);
    EXPECT_EQ(form.sioLogonName->GetAsString(), "anna");
    EXPECT_EQ(form.GroupListView->topLevelItemCount(), 0);
}

TEST_F(Properties, WhatIsReadBackKeepsTheKindAndThePassword)
{
    const QDate until = QDate::currentDate().addDays(10);
    schema::USERSNAM_Record record = MakeRecord({4, "anna", "titok", 1, 0, "Kovács Anna"});
    TfrmUser2Prop form;
    form.ShowUser(record);
    EXPECT_FALSE(form.cbEnabled->isChecked());
    form.sioLongName->SetText("Nagy Anna");
    // The date field counts days from 1899-12-30, so 1900-01-01 would be 2. The test converts its
    // calendar date to that count before setting it.
    form.sioOut->SetAsDateTime(QDate(1899, 12, 30).daysTo(until));
    form.cbEnabled->setChecked(true);
    // ReadUser gets a copy of the full record and overwrites what the form edits. The id, kind and
    // password bytes have to come through unchanged.
    schema::USERSNAM_Record read = record;
    form.ReadUser(read);
    EXPECT_EQ(read.id, 4);
    EXPECT_EQ(read.tipus, 1);
    EXPECT_EQ(QByteArray(read.jelszo, 20), QByteArray(record.jelszo, 20));
    // Texts are stored at fixed width, filled up with blanks: "Nagy Anna" is 9 characters followed
    // by 31 blanks.
    EXPECT_EQ(QByteArray(read.hosszunev, 40), QByteArray("Nagy Anna").leftJustified(40));
    EXPECT_EQ(read.aktiv, 1);
    int64_t fileTime = 0;
    // The file time lies in the record as a byte field, so it is copied out rather than read
    // through a cast pointer, which could be misaligned.
    std::memcpy(&fileTime, read.tavol, sizeof fileTime);
    EXPECT_EQ(OutOfOfficeFileTime(QDate(1899, 12, 30).daysTo(until)), fileTime);
    // A zero date stands for no absence and must be stored as file time 0, not as the file time of
    // 1899-12-30.
    form.sioOut->SetAsDateTime(0);
    form.ReadUser(read);
    std::memcpy(&fileTime, read.tavol, sizeof fileTime);
    EXPECT_EQ(fileTime, 0);
}

using Editor = WindowsTest;

TEST_F(Editor, ANewEntryIsProposedTheIdAfterTheHighest)
{
    {
        TfrmUser2Main empty;
        // With no record there is no highest id, and numbering starts at 0, the supervisor's id.
        EXPECT_EQ(empty.NextId(), 0);
    }
    {
        TTopFile plain(nullptr);
        { TTopUsersNam owner(ProgramDir(), "USERSNAM.DAT", 0, nullptr); }
        plain.Open(ProgramDir(), "USERSNAM.DAT", UsersFileOwnerName(), 0);
        // The ids run past 255, where a second byte comes into use. Compared byte by byte from the
        // low end, 255 would look like the highest and 256 would be proposed instead of 301.
        for (int32_t id = 1; id <= 300; ++id) {
            schema::USERSNAM_Record record = MakeRecord({id, "u"});
            uint8_t key[255] = {};
            ASSERT_TRUE(plain.btrv(engine::op::kInsert, &record, 0, key));
        }
    }
    TfrmUser2Main editor;
    EXPECT_EQ(editor.NextId(), 301);
    int32_t proposed = -1;
    // NewEntry blocks while its window is open, so the proposed id has to be read from inside,
    // through the editor's own Properties form.
    WhenModal([&] {
        proposed = editor.Properties->sioID->GetAsLongint();
        editor.Properties->sioLogonName->SetText("uj");
        editor.Properties->cbEnabled->setChecked(true);
        editor.Properties->BtnRendben->click();
    });
    // A group is saved without a password dialog; the queued steps answer none. New users, in the
    // tests below, always have to pass one.
    editor.NewEntry(TUsersNames::KindGroup);
    EXPECT_EQ(proposed, 301);
    EXPECT_EQ(UsersNames().FindByLogonName("uj"), 301) << "the users table follows";
    EXPECT_EQ(UsersNames().GetKind(301), TUsersNames::KindGroup);
    EXPECT_TRUE(UserStored(301));
}

TEST_F(Editor, ANewUsersTypedFieldsLandInPlaceAndItsEmptyTextsAreBlankFilled)
{
    // The supervisor takes id 0, so the new user is proposed 1 and is looked up under that id
    // afterwards.
    AddUser({0, "admin", "x"});
    TfrmUser2Main editor;
    ShowActive(editor);
    // A starting value the form cannot show, so the check fails if the queued steps never ran.
    QString logonShown = QStringLiteral("unset");
    WhenModal([&] {
        TfrmUser2Prop& form = *editor.Properties;
        logonShown = form.sioLogonName->Edit()->text();
        Type(form.sioLogonName, "bela");
        Type(form.sioEmail, "bela@pelda.hu");
        // Queued before the click on the next line, which leads to the password dialog.
        GiveNewPassword("jelszo", "jelszo");
        form.BtnRendben->click();
    });
    editor.NewEntry(TUsersNames::KindUser);
    EXPECT_EQ(logonShown, QString()) << "no zero bytes in the edit";
    const schema::USERSNAM_Record stored = StoredUser(1);
    EXPECT_TRUE(TTopUsersNam::CheckPassword(&stored, "jelszo"));
    EXPECT_EQ(QByteArray(stored.nev, 20), QByteArray("bela").leftJustified(20, ' '));
    EXPECT_EQ(QByteArray(stored.email, 40), QByteArray("bela@pelda.hu").leftJustified(40, ' '));
    EXPECT_EQ(QByteArray(stored.telefon, 20), QByteArray(20, ' '));
    // Fields nobody typed into must hold blanks in their full width, the same fill that typed
    // texts get, and not the zero bytes of a fresh record.
    for (const char* field : {stored.hosszunev, stored.beosztas, stored.profil, stored.megjegyz})
        EXPECT_EQ(QByteArray(field, 40), QByteArray(40, ' '));
}

TEST_F(Editor, EnterOnARowOpensItOnTheDataPageInItsFirstField)
{
    AddUser({0, "admin", "x"});
    AddUser({1, "anna", "x"});
    TfrmUser2Main editor;
    ShowActive(editor);
    editor.Properties->Pages->setCurrentIndex(1);  // left there by the last opening
    struct Shown { int Page = -1; QString Title; bool IdFocused = false; bool NameFocused = false; };
    Shown modified;
    Shown created;
    // Queues an observer for the next opening of the properties window. It writes into the
    // caller's struct, which is valid because the key press or NewEntry returns only after the
    // observer has closed the window.
    const auto note = [&editor](Shown& shown) {
        WhenModal([&editor, &shown] {
            TfrmUser2Prop& form = *editor.Properties;
            // The field that has the keyboard once the window is active.
            QWidget* focused = form.focusWidget();
            shown = {form.Pages->currentIndex(), form.windowTitle(), form.sioID->isAncestorOf(focused),
                     form.sioLogonName->isAncestorOf(focused)};
            // Leaves the second page open before closing, so the next opening has to return to the
            // first page by itself.
            form.Pages->setCurrentIndex(1);
            form.BtnPardon->click();
        });
    };
    // The row is looked up by id instead of by position, so the test does not depend on the order
    // of the list.
    for (int i = 0; i < editor.List->topLevelItemCount(); ++i)
        if (editor.List->IdAt(i) == 1)
            editor.List->setCurrentItem(editor.List->topLevelItem(i));
    ASSERT_EQ(editor.List->SelectedId(), 1);
    editor.List->setFocus();
    note(modified);
    QTest::keyClick(editor.List, Qt::Key_Return);
    EXPECT_EQ(modified.Title, "anna") << "Enter opens the row as Módosít does";
    EXPECT_EQ(modified.Page, 0);
    EXPECT_TRUE(modified.NameFocused) << "the id cannot change: the name is the first field";

    note(created);
    editor.NewEntry(TUsersNames::KindUser);
    EXPECT_EQ(created.Page, 0) << "not the page used last";
    EXPECT_TRUE(created.IdFocused);
}

TEST_F(Editor, TheListAndTheDateFieldShowTheirTextsWhole)
{
    AddUser({0, "admin", "x", 0, 1, "Rendszergazda"});
    AddUser({1, "demo", "x", 0, 1, "Bemutató felhasználó"});
    TfrmUser2Main editor;
    ShowActive(editor);
    QApplication::processEvents();
    const QFontMetrics rows(editor.List->font());
    const QFontMetrics headers(editor.List->header()->font());
    // The minimum is computed from the fonts in use, not from fixed pixels: the icon plus the
    // longest name must fit the first column, and the header text plus a margin of 8 the second.
    EXPECT_GE(editor.List->columnWidth(0), editor.List->iconSize().width() + rows.horizontalAdvance("Bemutató felhasználó"));
    EXPECT_GE(editor.List->columnWidth(1), headers.horizontalAdvance("Azonosító") + 8);
    EXPECT_GE(editor.List->viewport()->width(), editor.List->header()->length()) << "every column in view";

    TfrmUser2Prop& form = *editor.Properties;
    form.show();
    QApplication::processEvents();
    form.sioOut->SetText("2026.12.31");
    const QLineEdit* date = form.sioOut->Edit();
    // Digits in the shape of a date serve as the measure, so any date of that form should fit, not
    // just the one set above.
    EXPECT_GE(date->contentsRect().width(), QFontMetrics(date->font()).horizontalAdvance("0000.00.00"));
    form.hide();
}

TEST_F(Editor, ATakenIdIsReportedAndWhatWasTypedStays)
{
    AddUser({1, "anna", "x"});
    TfrmUser2Main editor;
    QString shownAgain;
    // Three nested steps, each queued before the click that leads to the next window: fill in the
    // properties, answer the password dialog, then look at the properties window when it comes
    // back after the error. The password is asked for although id 1 is already taken.
    WhenModal([&] {
        editor.Properties->sioID->SetAsLongint(1);
        editor.Properties->sioLogonName->SetText("bela");
        WhenModal([&] {
            auto* dialog = ActiveModal<TfrmPasswChange>();
            ASSERT_NE(dialog, nullptr);
            dialog->PaswUj1->SetText("jelszo");
            dialog->PaswUj2->SetText("jelszo");
            WhenModal([&] {
                shownAgain = editor.Properties->sioLogonName->GetAsString();
                editor.Properties->BtnPardon->click();
            });
            dialog->BtnRendben->click();
        });
        editor.Properties->BtnRendben->click();
    });
    editor.NewEntry(TUsersNames::KindUser);
    ASSERT_EQ(boxes_->Boxes().size(), 1u);
    EXPECT_EQ(boxes_->LastBox().Text, "Már létezik");
    EXPECT_EQ(shownAgain, "bela");
    // The refused entry must not disturb the users table: id 1 still belongs to anna, and bela is
    // unknown.
    EXPECT_EQ(UsersNames().FindByLogonName("anna"), 1);
    EXPECT_EQ(UsersNames().FindByLogonName("bela"), -1);
}

TEST_F(Editor, ANewUserIsSavedOnlyWithAPasswordTypedTwiceAndWhatWasTypedStays)
{
    AddUser({0, "admin", "x"});
    TfrmUser2Main editor;
    struct Case { const char* First; const char* Second; bool Confirm; const char* Message; };
    // Blanks alone count as no password, and cancelling the dialog counts as giving none even when
    // both fields were filled alike. Two different texts get the other message.
    const Case cases[] = {
        {"", "", true, "Új felhasználó jelszó nélkül nem menthető!"},
        {"   ", "   ", true, "Új felhasználó jelszó nélkül nem menthető!"},
        {"jelszo", "jelszo", false, "Új felhasználó jelszó nélkül nem menthető!"},
        {"jelszo", "jelszo2", true, "Hibás jelszó"},
    };
    for (const Case& c : cases) {
        QString shownAgain;
        bool passwordAsked = false;
        // Starts as the opposite of what is expected, so the check cannot pass by the steps not
        // having run.
        bool originalShown = true;
        WhenModal([&] {
            editor.Properties->sioLogonName->SetText("bela");
            WhenModal([&] {
                auto* dialog = ActiveModal<TfrmPasswChange>();
                ASSERT_NE(dialog, nullptr);
                passwordAsked = true;
                originalShown = dialog->PaswOrig->isVisible();
                dialog->PaswUj1->SetText(QString::fromUtf8(c.First));
                dialog->PaswUj2->SetText(QString::fromUtf8(c.Second));
                // Queued before either button is pressed, since confirming and cancelling both
                // lead back to the properties window. The name typed there must still be in it;
                // Pardon then ends NewEntry without saving.
                WhenModal([&] {
                    shownAgain = editor.Properties->sioLogonName->GetAsString();
                    editor.Properties->BtnPardon->click();
                });
                (c.Confirm ? static_cast<QPushButton*>(dialog->BtnRendben)
                           : static_cast<QPushButton*>(dialog->BtnPardon))->click();
            });
            editor.Properties->BtnRendben->click();
        });
        editor.NewEntry(TUsersNames::KindUser);
        EXPECT_TRUE(passwordAsked) << c.First;
        EXPECT_FALSE(originalShown) << "a new user has no password to give first";
        ASSERT_FALSE(boxes_->Boxes().empty()) << c.First;
        EXPECT_EQ(boxes_->LastBox().Text, QString::fromUtf8(c.Message)) << c.First;
        EXPECT_EQ(shownAgain, "bela") << c.First;
        EXPECT_EQ(UsersNames().FindByLogonName("bela"), -1) << c.First;
    }
}

TEST_F(Editor, TheSupervisorOpeningItConvertsPasswordsLeftAsTextAndNamesTheUsers)
{
    AddUser({0, "admin", "fonok"});
    // Two users with a password left as text, one user with none, and a group with none. The first
    // two are converted, the third is named as unable to log in, and the group is not mentioned,
    // since groups need no password.
    AddUnhashedUser({3, "anna", "titok"});
    AddUnhashedUser({4, "bela", "jelszo"});
    AddUnhashedUser({5, "cecil", ""});
    AddUnhashedUser({6, "csoport", "", 1});
    {
        PrgIni().UserNumber = 3;  // not the supervisor: nothing changes
        TfrmUser2Main editor;
        EXPECT_TRUE(boxes_->Boxes().empty());
        const schema::USERSNAM_Record stored = StoredUser(3);
        EXPECT_FALSE(TTopUsersNam::HoldsStoredPassword(&stored));
    }
    PrgIni().UserNumber = TUsersNames::SupervisorId;
    {
        TfrmUser2Main editor;
        ASSERT_EQ(boxes_->Boxes().size(), 1u);
        EXPECT_EQ(boxes_->LastBox().Type, mtInformation);
        EXPECT_EQ(boxes_->LastBox().Text, "Ezentúl titkosítva tárolt jelszót kapott: anna, bela\n"
                                          "Jelszó nélkül nem léphet be, a Jelszó gombbal kap jelszót: cecil");
    }
    for (const int32_t id : {3, 4}) {
        const schema::USERSNAM_Record stored = StoredUser(id);
        EXPECT_TRUE(TTopUsersNam::HoldsStoredPassword(&stored)) << id;
    }
    // The conversion changes how the password is stored, not the password: the old texts still log
    // in. An empty password logs nobody in, so cecil gives -1.
    EXPECT_EQ(UsersNames().Authenticate("anna", "titok"), 3) << "the users table follows";
    EXPECT_EQ(UsersNames().Authenticate("bela", "jelszo"), 4);
    EXPECT_EQ(UsersNames().Authenticate("cecil", ""), -1);
    {
        TfrmUser2Main again;
        // One box from the first opening and one from this one. Anna and bela are already
        // converted, so their line is gone from the message.
        EXPECT_EQ(boxes_->Boxes().size(), 2u) << "only the one left without a password is named again";
        EXPECT_EQ(boxes_->LastBox().Text, "Jelszó nélkül nem léphet be, a Jelszó gombbal kap jelszót: cecil");
    }
}

TEST_F(Editor, TheSupervisorCannotBeDeleted)
{
    AddUser({0, "admin", "x"});
    AddUser({1, "anna", "x"});
    TfrmUser2Main editor;
    EXPECT_FALSE(editor.BtnModosit->isEnabled());
    editor.List->setCurrentItem(editor.List->ItemOf(0));
    EXPECT_TRUE(editor.BtnModosit->isEnabled());
    EXPECT_TRUE(editor.BtnJelszo->isEnabled());
    EXPECT_FALSE(editor.BtnTorles->isEnabled());
    // Called directly, past the disabled button: the handler itself has to refuse the supervisor,
    // and without even asking, so no answer is queued.
    editor.DeleteClick();
    EXPECT_TRUE(boxes_->Boxes().empty());
    EXPECT_TRUE(UserStored(0));
    editor.List->setCurrentItem(editor.List->ItemOf(1));
    EXPECT_TRUE(editor.BtnTorles->isEnabled());
}

TEST_F(Editor, APasswordChangesWithTheUsersOrTheSupervisorsPassword)
{
    struct Case { const char* Original; const char* New1; const char* New2; bool Changed; };
    // The original password may be the user's own or the supervisor's ("fonok" of user 0), and
    // blanks around it are ignored. A wrong original and two different new texts are both refused
    // with the same message.
    const Case cases[] = {{"titok", "uj", "uj", true},    {" fonok ", "uj", "uj", true},
                          {"rossz", "uj", "uj", false},   {"titok", "uj", "uj2", false}};
    for (const Case& c : cases) {
        // Each case starts from a fresh file. The in-memory users table is dropped first, so that
        // it cannot carry the previous case's records over.
        FreeUsersNames();
        RemoveFile("USERSNAM.DAT");
        CreateRecordFile(ProgramDir(), "USERSNAM.DAT");
        AddUser({0, "admin", "fonok"});
        AddUser({5, "anna", "titok"});
        boxes_->Answer(mrOk);
        TfrmUser2Main editor;
        editor.List->setCurrentItem(editor.List->ItemOf(5));
        QString caption;
        WhenModal([&] {
            auto* dialog = ActiveModal<TfrmPasswChange>();
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            dialog->PaswOrig->SetText(c.Original);
            dialog->PaswUj1->SetText(c.New1);
            dialog->PaswUj2->SetText(c.New2);
            dialog->BtnRendben->click();
        });
        // The boxes pile up over all cases of the loop, so the increase is checked and not the
        // total.
        const size_t boxesBefore = boxes_->Boxes().size();
        const int beepsBefore = boxes_->Beeps();
        editor.PasswordClick();
        EXPECT_EQ(caption, "anna");
        const schema::USERSNAM_Record stored = StoredUser(5);
        EXPECT_EQ(TTopUsersNam::CheckPassword(&stored, "uj"), c.Changed) << c.Original;
        EXPECT_EQ(TTopUsersNam::CheckPassword(&stored, "titok"), !c.Changed) << c.Original;
        EXPECT_EQ(UsersNames().Authenticate("anna", "uj"), c.Changed ? 5 : -1);
        if (!c.Changed) {
            ASSERT_EQ(boxes_->Boxes().size(), boxesBefore + 1) << c.Original;
            EXPECT_EQ(boxes_->LastBox().Text, "Hibás jelszó");
            EXPECT_EQ(boxes_->Beeps(), beepsBefore + 1);
        }
    }
}

class EditorDelete : public WindowsTest {
protected:
    // User 5 appears on both sides of the links: as a member of group 20 in view 0 and as the
    // holder of user 6 in view 2. User 6 has a restriction and a membership of his own, which show
    // whether a deletion takes too much.
    void SetUpUsers()
    {
        AddUser({0, "admin", "x"});
        AddUser({5, "anna", "x"});
        AddUser({6, "bela", "x"});
        AddUser({20, "csoport", "x", 1});
        AddRestriction(rkCompany, 5, "CEG01   ");
        // The explicit length keeps the zero bytes; built from the literal alone, the array would
        // end after the first byte.
        AddRestriction(rkFavourite, 5, QByteArray("\x07\x00\x00\x00", 4));
        AddRestriction(rkCompany, 6, "CEG01   ");
        AddLink(0, 20, 5);
        AddLink(0, 20, 6);
        AddLink(2, 5, 6);
        AddLink(0, -1, 20);
    }
};

TEST_F(EditorDelete, TheRecordItsRestrictionsAndLinksGoTogether)
{
    SetUpUsers();
    TfrmUser2Main editor;
    editor.List->setCurrentItem(editor.List->ItemOf(5));
    boxes_->Answer(mrYes);
    editor.DeleteClick();
    ASSERT_EQ(boxes_->Boxes().size(), 1u);
    EXPECT_EQ(boxes_->LastBox().Text, "Törölhető?");
    EXPECT_FALSE(UserStored(5));
    EXPECT_TRUE(UserStored(6));
    EXPECT_EQ(StoredRestrictions(), (std::vector<std::pair<int, int>>{{rkCompany, 6}}));
    // Of the four links {0, 20, 5} and {2, 5, 6} are gone, because user 5 is the member in one and
    // the holder in the other. Group 20 at the top and its link to user 6 stay.
    EXPECT_EQ(StoredLinks(), (std::vector<TUserRights::TLink>{{0, -1, 20}, {0, 20, 6}}));
    EXPECT_EQ(editor.List->ItemOf(5), nullptr);
    EXPECT_EQ(UsersNames().FindByLogonName("anna"), -1);
    EXPECT_FALSE(InTransaction());
}

TEST_F(EditorDelete, AFailureKeepsTheRecordAndItsRestrictions)
{
    SetUpUsers();
    TfrmUser2Main editor;
    // Loads the links while their file still exists. The deletion then fails at saving them and
    // not already at reading them.
    UserRights();
    RemoveFile("USERSSTR.DAT");  // the links cannot be saved
    editor.List->setCurrentItem(editor.List->ItemOf(5));
    boxes_->Answer(mrYes);
    editor.DeleteClick();
    EXPECT_GE(boxes_->Boxes().size(), 2u) << "the question and the error";
    EXPECT_TRUE(UserStored(5));
    // All three restrictions must still be there, those of user 5 included: whatever was deleted
    // before the failure has to be taken back, and no transaction may stay open.
    EXPECT_EQ(StoredRestrictions().size(), 3u);
    EXPECT_NE(editor.List->ItemOf(5), nullptr);
    EXPECT_FALSE(InTransaction());
}

TEST_F(EditorDelete, NoAnswerDeletesNothing)
{
    SetUpUsers();
    TfrmUser2Main editor;
    editor.List->setCurrentItem(editor.List->ItemOf(5));
    boxes_->Answer(mrNo);
    editor.DeleteClick();
    EXPECT_TRUE(UserStored(5));
    EXPECT_EQ(StoredRestrictions().size(), 3u);
    EXPECT_EQ(StoredLinks().size(), 4u);
}

using Picker = WindowsTest;

TEST_F(Picker, ThePickerOffersTheModesEntriesButNeverTheSupervisor)
{
    AddUser({0, "admin", "x", 0, 1, "Rendszergazda"});
    AddUser({1, "anna", "x", 0, 1, "Kovács Anna"});
    AddUser({2, "regi", "x", 0, 0});
    AddUser({3, "konyv", "x", 1, 1, "Könyvelés"});
    struct Case { int Mode; QList<int> Ids; };
    // Mode 0 offers users, 1 groups and 2 both. The disabled user 2 is offered as well; the
    // supervisor is left out even where users are wanted.
    for (const Case& c : {Case{0, {1, 2}}, Case{1, {3}}, Case{2, {1, 2, 3}}}) {
        QList<int> offered;
        WhenModal([&] {
            auto* picker = ActiveModal<TfrmSlUsersNam>();
            ASSERT_NE(picker, nullptr);
            for (int i = 0; i < picker->List->topLevelItemCount(); ++i)
                offered << picker->List->IdAt(i);
            picker->List->setCurrentItem(picker->List->topLevelItem(0));
            picker->BtnRendben->click();
        });
        // A value that is neither an id nor the -1 for no selection, so an id left unwritten would
        // be noticed.
        int32_t id = -5;
        QString logonName;
        QString longName;
        EXPECT_TRUE(SelectUserOrGroup(id, &logonName, &longName, c.Mode));
        EXPECT_EQ(offered, c.Ids) << c.Mode;
        EXPECT_EQ(id, c.Ids.first());
        EXPECT_EQ(logonName, UsersNames().GetLogonName(id));
        EXPECT_EQ(longName, UsersNames().GetLongName(id));
    }
}

TEST_F(Picker, PardonLeavesTheIdAndEmptiesTheNames)
{
    AddUser({1, "anna", "x"});
    WhenModal([] { ActiveModal<TfrmSlUsersNam>()->BtnPardon->click(); });
    int32_t id = 42;
    QString logonName = "régi";
    // Cancelling clears the name but leaves the id alone, so the caller has to go by the return
    // value. Null is accepted for a name that is not wanted.
    EXPECT_FALSE(SelectUserOrGroup(id, &logonName, nullptr, 2));
    EXPECT_EQ(id, 42);
    EXPECT_EQ(logonName, "");
    WhenModal([] { ActiveModal<TfrmSlUsersNam>()->BtnRendben->click(); });
    // Confirming with no row selected still returns true and gives -1, so true by itself does not
    // mean that an entry was chosen.
    EXPECT_TRUE(SelectUserOrGroup(id, &logonName, nullptr, 2));
    EXPECT_EQ(id, -1) << "nothing was selected";
}

// The links form a tree for each view: holder -1 is the top level, groups hang there and users
// below them. The helpers find nodes by caption and send the tree the events a mouse would cause.
class Hierarchy : public WindowsTest {
protected:
    // anna and bela users, konyv (10) and fonok (11) groups; konyv holds
    // anna and bela in view 0, fonok holds anna, and anna holds bela (a
    // user with members of her own).
    void AddStructure()
    {
        AddUser({1, "anna", "x"});
        AddUser({2, "bela", "x"});
        AddUser({10, "konyv", "x", 1});
        AddUser({11, "fonok", "x", 1});
        AddLink(0, -1, 10);
        AddLink(0, -1, 11);
        AddLink(0, 10, 1);
        AddLink(0, 10, 2);
        AddLink(0, 11, 1);
        AddLink(0, 1, 2);
    }
    // The node of the path of captions below the root.
    static QTreeWidgetItem* Node(TfrmUserMain& editor, const QStringList& captions)
    {
        QTreeWidgetItem* node = editor.Tree->topLevelItem(0);
        for (const QString& caption : captions) {
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; node && i < node->childCount() && !next; ++i)
                if (node->child(i)->text(0) == caption)
                    next = node->child(i);
            node = next;
        }
        return node;
    }
    static QStringList Captions(const QTreeWidgetItem* node)
    {
        QStringList captions;
        for (int i = 0; i < node->childCount(); ++i)
            captions << node->child(i)->text(0);
        return captions;
    }
    static void ChooseView(TfrmUserMain& editor, int view)
    {
        for (QAction* action : editor.ViewMenu->actions())
            if (action->data().toInt() == view)
                action->trigger();
    }
    // The file's links in one order, whatever order the save wrote them in.
    std::vector<TUserRights::TLink> SortedLinks()
    {
        std::vector<TUserRights::TLink> links = StoredLinks();
        std::sort(links.begin(), links.end(), [](const TUserRights::TLink& a, const TUserRights::TLink& b) {
            return std::tie(a.View, a.Parent, a.Member) < std::tie(b.View, b.Parent, b.Member);
        });
        return links;
    }
    static QString InvalidHierarchyText()
    {
        return QStringLiteral("Érvénytelen struktúra. A felhasználó nem rendelhető önmagához,\r"
                              "valamint nem rendelhető kétszer ugyanahhoz a felhasználóhoz.");
    }
    // Drags the node over the target through the tree's own drag data: true
    // when the tree takes the drop there.
    static bool DragOver(TfrmUserMain& editor, QTreeWidgetItem* dragged, QTreeWidgetItem* target)
    {
        std::unique_ptr<QMimeData> data(
            editor.Tree->model()->mimeData({editor.Tree->indexFromItem(dragged)}));
        if (!data)
            return false;
        // The position is taken from the node's rectangle on screen, so the editor must be shown
        // and the parents expanded before this is called.
        const QPoint at = editor.Tree->visualItemRect(target).center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.Tree->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        // Starts as refused, so an accepted event afterwards can only be the tree's own answer.
        move.setAccepted(false);
        QApplication::sendEvent(editor.Tree->viewport(), &move);
        return move.isAccepted();
    }
    // Drops the node on the target and chooses the pop-up's entry.
    static void Drop(TfrmUserMain& editor, QTreeWidgetItem* dragged, QTreeWidgetItem* target, int entry,
                     QStringList* entries = nullptr)
    {
        std::unique_ptr<QMimeData> data(
            editor.Tree->model()->mimeData({editor.Tree->indexFromItem(dragged)}));
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(DragOver(editor, dragged, target));
        const QPoint at = editor.Tree->visualItemRect(target).center();
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        bool answered = false;
        QTimer poll;
        // The drop opens a pop-up menu that waits for a choice. The timer runs in whatever event
        // loop is active at that moment, so it finds the menu whether it opens during the drop
        // event or afterwards.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Stopped before the menu is touched, because the key press below may process further
            // events and must not start a second answer.
            poll.stop();
            answered = true;
            if (entries)
                for (QAction* action : menu->actions())
                    *entries << action->text();
            // The entry is chosen by position: 0 copies, 1 moves and 2 cancels.
            menu->setActiveAction(menu->actions().at(entry));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        poll.start(5);
        QApplication::sendEvent(editor.Tree->viewport(), &drop);
        ASSERT_TRUE(drop.isAccepted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
        // Lets work that was posted by the menu's choice finish before the caller looks at the
        // tree.
        QCoreApplication::processEvents();
    }
};

TEST_F(Hierarchy, EntriesAddedInTwoViewsAreSavedAsEachViewIsLeft)
{
    AddUser({1, "anna", "x"});
    AddUser({10, "csoport", "x", 1});
    AddLink(0, -1, 10);
    TfrmUserMain editor;
    ASSERT_EQ(editor.Tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = editor.Tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Normál") << "the root is named after the view";
    ASSERT_EQ(root->childCount(), 1);
    QTreeWidgetItem* group = root->child(0);
    EXPECT_EQ(group->text(0), "csoport");
    editor.AddEntry(group, 1);
    // In the third case the node is anna's entry, not the group. An entry is added to the group
    // around it, so adding 10 there would put the group into itself.
    const struct {
        const char* what;
        QTreeWidgetItem* node;
        int32_t id;
    } invalid[] = {
        {"once under a group", group, 1},
        {"a group never holds itself", group, 10},
        {"a user's entry adds to its group", group->child(0), 10},
    };
    for (const auto& c : invalid) {
        SCOPED_TRACE(c.what);
        try {
            editor.AddEntry(c.node, c.id);
            ADD_FAILURE() << "no error";
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(error.Message(), InvalidHierarchyText());
        }
        EXPECT_EQ(group->childCount(), 1) << "the entry added before stays, nothing more";
    }
    ChooseView(editor, 2);
    EXPECT_EQ(editor.View(), 2);
    // The root is fetched again instead of reusing the earlier pointer, since the tree now shows
    // another view.
    EXPECT_EQ(editor.Tree->topLevelItem(0)->text(0), "Partner");
    EXPECT_EQ(editor.Tree->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(StoredLinks(), (std::vector<TUserRights::TLink>{{0, -1, 10}, {0, 10, 1}}))
        << "leaving a view writes the file";
    // A null node means the top level, stored with holder -1. Accepting then writes view 2 next to
    // what leaving view 0 had already written.
    editor.AddEntry(nullptr, 1);
    editor.accept();
    EXPECT_EQ(StoredLinks(), (std::vector<TUserRights::TLink>{{0, -1, 10}, {0, 10, 1}, {2, -1, 1}}));
}

TEST_F(Hierarchy, PardonForgetsTheShownViewButNotWhatLeavingAViewStored)
{
    AddUser({1, "anna", "x"});
    AddUser({10, "csoport", "x", 1});
    AddLink(0, -1, 10);
    TfrmUserMain editor;
    editor.AddEntry(nullptr, 1);
    // Leaving view 0 stores the entry added there. The one added to view 3 is still pending when
    // the window is cancelled, so only the first may reach the file.
    ChooseView(editor, 3);
    editor.AddEntry(nullptr, 10);
    editor.reject();
    EXPECT_EQ(SortedLinks(), (std::vector<TUserRights::TLink>{{0, -1, 1}, {0, -1, 10}}));
    // Cancelling must also drop the pending entry from memory, or a later save would still write
    // it.
    EXPECT_EQ(StoredLinks(), UserRights().Links());
}

TEST_F(Hierarchy, InheritingCopiesTheSourceViewIntoTheTargetAndShowsIt)
{
    AddUser({1, "anna", "x"});
    AddUser({10, "csoport", "x", 1});
    AddLink(0, -1, 10);
    AddLink(0, 10, 1);
    // View 6 has an entry of its own, with anna at the top. Inheriting replaces the view and does
    // not merge into it, so this link must be gone at the end.
    AddLink(6, -1, 1);
    TfrmUserMain editor;
    WhenModal([] {
        auto* dialog = ActiveModal<TfrmInherit>();
        ASSERT_NE(dialog, nullptr);
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOk"));
        // Source and target start out as the same view, which would copy a view onto itself, so
        // the button is released only after another target is chosen.
        EXPECT_FALSE(ok->isEnabled()) << "the same view twice";
        dialog->findChild<QComboBox*>(QStringLiteral("cbTarget"))->setCurrentIndex(6);
        ASSERT_TRUE(ok->isEnabled());
        ok->click();
    });
    editor.mInherit->trigger();
    EXPECT_EQ(editor.View(), 6);
    QTreeWidgetItem* root = editor.Tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "KOVA funkcionális jogosultságok");
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), "csoport");
    editor.accept();
    EXPECT_EQ(StoredLinks(),
              (std::vector<TUserRights::TLink>{{0, -1, 10}, {0, 10, 1}, {6, -1, 10}, {6, 10, 1}}));
}

TEST_F(Hierarchy, TheNewEntryPickerOffersGroupsAtTheTopAndUsersBelowAndStopsAtTheFirstInvalidOne)
{
    AddStructure();
    AddUser({3, "cili", "x"});
    AddUser({5, "elek", "x"});
    AddUser({6, "feri", "x"});
    AddLink(0, 10, 5);
    TfrmUserMain editor;
    editor.Tree->expandItem(Node(editor, {"konyv"}));
    // What is offered depends on the selected node: groups at the top level, users for a group and
    // also for a group's member, whose new neighbours land in the same group.
    const struct {
        const char* what;
        QStringList selected;  // captions below the root; none: the root
        bool users;
        bool groups;
    } offers[] = {
        {"nothing below the root", {}, false, true},
        {"a group", {"konyv"}, true, false},
        {"a group's member", {"konyv", "anna"}, true, false},
    };
    for (const auto& c : offers) {
        SCOPED_TRACE(c.what);
        editor.Tree->setCurrentItem(Node(editor, c.selected));
        bool seen = false;
        WhenModal([&] {
            auto* picker = ActiveModal<TfrmSlUsersNam>();
            ASSERT_NE(picker, nullptr);
            seen = true;
            EXPECT_EQ(picker->List->VisibleUsers(), c.users);
            EXPECT_EQ(picker->List->VisibleGroups(), c.groups);
            picker->BtnPardon->click();
        });
        editor.BtnUj->click();
        EXPECT_TRUE(seen);
    }
    // cili, elek (already in konyv) and feri chosen under a member of konyv:
    // cili lands in konyv, elek stops the run, feri is never added.
    editor.Tree->setCurrentItem(Node(editor, {"konyv", "anna"}));
    WhenModal([] {
        auto* picker = ActiveModal<TfrmSlUsersNam>();
        ASSERT_NE(picker, nullptr);
        // Ids from 3 up select cili, elek and feri. Groups 10 and 11 would match as well, but
        // under a group the picker lists users only.
        for (int i = 0; i < picker->List->topLevelItemCount(); ++i)
            picker->List->topLevelItem(i)->setSelected(picker->List->IdAt(i) >= 3);
        picker->BtnRendben->click();
    });
    editor.BtnUj->click();
    EXPECT_EQ(Captions(Node(editor, {"konyv"})), (QStringList{"anna", "bela", "cili", "elek"}));
    ASSERT_EQ(boxes_->Boxes().size(), 1u);
    EXPECT_EQ(boxes_->LastBox().Text, InvalidHierarchyText());
    editor.accept();
    const std::vector<TUserRights::TLink> stored = StoredLinks();
    EXPECT_NE(std::find(stored.begin(), stored.end(), TUserRights::TLink{0, 10, 3}), stored.end());
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(), [](const TUserRights::TLink& link) { return link.Member == 6; }),
              0);
}

TEST_F(Hierarchy, GroupsReadTheirMembersWhenExpandedAndAStoreKeepsThoseNeverExpanded)
{
    AddStructure();
    TfrmUserMain editor;
    QTreeWidgetItem* konyv = Node(editor, {"konyv"});
    ASSERT_NE(konyv, nullptr);
    // The links were added with konyv first, so the order seen here comes from the captions.
    EXPECT_EQ(Captions(editor.Tree->topLevelItem(0)), (QStringList{"fonok", "konyv"})) << "sorted";
    EXPECT_EQ(konyv->childCount(), 0) << "read when expanded";
    // The group must show that it can be opened although it has no child nodes yet; without the
    // indicator nobody could expand it.
    EXPECT_EQ(konyv->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    editor.Tree->expandItem(konyv);
    EXPECT_EQ(Captions(konyv), (QStringList{"anna", "bela"}));
    // A group added and the window closed with no other group expanded.
    AddUser({12, "uj", "x", 1});
    editor.AddEntry(nullptr, 12);
    editor.accept();
    // Fonok and anna were never expanded, so their links {0, 11, 1} and {0, 1, 2} have no nodes in
    // the tree. Saving must keep them all the same and add just the new group 12.
    EXPECT_EQ(SortedLinks(), (std::vector<TUserRights::TLink>{
                                 {0, -1, 10}, {0, -1, 11}, {0, -1, 12}, {0, 1, 2}, {0, 10, 1}, {0, 10, 2}, {0, 11, 1}}));
}

TEST_F(Hierarchy, ANodeCopiesOnlyBelowAGroupAndMovesOnlyWithoutMembersAndDragsAsItMoves)
{
    AddStructure();
    TfrmUserMain editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.Tree->expandAll();
    const struct {
        const char* what;
        QStringList node;
        bool del, copy, move, drags;
    } cases[] = {
        {"the root", {}, false, false, false, false},
        {"a group", {"fonok"}, true, false, false, false},
        {"a user without members", {"konyv", "bela"}, true, true, true, true},
        {"a user with members", {"konyv", "anna"}, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTreeWidgetItem* node = Node(editor, c.node);
        ASSERT_NE(node, nullptr);
        editor.Tree->setCurrentItem(node);
        EXPECT_EQ(editor.aDel->isEnabled(), c.del);
        EXPECT_EQ(editor.aProp->isEnabled(), c.del);
        EXPECT_EQ(editor.aCopy->isEnabled(), c.copy);
        EXPECT_EQ(editor.aMove->isEnabled(), c.move);
        // Two targets are tried because a node's own group refuses it: bela is in konyv, so only
        // fonok can take him. One acceptance is enough to count as draggable.
        EXPECT_EQ(DragOver(editor, node, Node(editor, {"fonok"})) || DragOver(editor, node, Node(editor, {"konyv"})),
                  c.drags);
    }
    editor.close();
}

TEST_F(Hierarchy, ADropIsTakenOnlyOnAnotherGroupThatDoesNotHoldTheUser)
{
    AddStructure();
    AddUser({12, "harmadik", "x", 1});
    AddLink(0, -1, 12);
    // Harmadik holds bela but is never expanded in this test. The refusal therefore cannot rest on
    // child nodes the user has already opened.
    AddLink(0, 12, 2);
    TfrmUserMain editor;
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.Tree->expandItem(Node(editor, {"konyv"}));
    QTreeWidgetItem* bela = Node(editor, {"konyv", "bela"});
    const struct {
        const char* what;
        QStringList target;
        bool taken;
    } cases[] = {
        {"the own group", {"konyv"}, false},
        {"a user of level 2", {"konyv", "anna"}, false},
        {"the root", {}, false},
        {"a group that holds him, never expanded", {"harmadik"}, false},
        {"another group", {"fonok"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DragOver(editor, bela, Node(editor, c.target)), c.taken);
    }
    QStringList entries;
    Drop(editor, bela, Node(editor, {"fonok"}), 2, &entries);
    EXPECT_EQ(entries, (QStringList{"Másol (bela -> fonok)", "Mozgat (bela -> fonok)", "Mégse"}));
    EXPECT_EQ(Captions(Node(editor, {"konyv"})), (QStringList{"anna", "bela"})) << "Mégse";
    // Fonok is not expanded by this test either, yet its member is present after the drop was
    // considered, and the cancelled drop added nothing.
    EXPECT_EQ(Captions(Node(editor, {"fonok"})), (QStringList{"anna"}));
    // The node is looked up again before each drop, because moving an entry may replace the item a
    // stored pointer refers to.
    Drop(editor, Node(editor, {"konyv", "bela"}), Node(editor, {"fonok"}), 1);
    EXPECT_EQ(Captions(Node(editor, {"konyv"})), (QStringList{"anna"})) << "moved";
    EXPECT_EQ(Captions(Node(editor, {"fonok"})), (QStringList{"anna", "bela"}));
    Drop(editor, Node(editor, {"fonok", "bela"}), Node(editor, {"konyv"}), 0);
    EXPECT_EQ(Captions(Node(editor, {"konyv"})), (QStringList{"anna", "bela"})) << "copied";
    EXPECT_EQ(Captions(Node(editor, {"fonok"})), (QStringList{"anna", "bela"}));
    EXPECT_TRUE(boxes_->Boxes().empty());
    editor.accept();
    const std::vector<TUserRights::TLink> stored = StoredLinks();
    // Each of the three links must be there exactly once: konyv got bela back by the copy, fonok
    // keeps him from the move, and harmadik held him from the start.
    for (const TUserRights::TLink& link : {TUserRights::TLink{0, 10, 2}, {0, 11, 2}, {0, 12, 2}})
        EXPECT_EQ(std::count(stored.begin(), stored.end(), link), 1) << link.Parent;
}

TEST_F(Hierarchy, CopyAndMoveTakeTheGroupChosenInTheListAndRefuseOneThatHoldsTheUser)
{
    AddStructure();
    TfrmUserMain editor;
    editor.Tree->expandAll();
    editor.Tree->setCurrentItem(Node(editor, {"konyv", "bela"}));
    // Move bela to fonok: only a group lets "&Rendben" go.
    WhenModal([] {
        auto* chooser = ActiveModal<TfrmComTree>();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->windowTitle(), "Lista");
        EXPECT_EQ(chooser->lbCaption->text(), "Válasszon felhasználót");
        EXPECT_EQ(chooser->Tree->currentItem(), chooser->Tree->topLevelItem(0));
        EXPECT_FALSE(chooser->BtnRendben->isEnabled()) << "the root";
        QTreeWidgetItem* root = chooser->Tree->topLevelItem(0);
        // The groups are sorted by caption, so the first child of the root is fonok and not konyv,
        // which was linked first.
        QTreeWidgetItem* fonok = root->child(0);
        ASSERT_EQ(fonok->text(0), "fonok");
        ASSERT_GT(fonok->childCount(), 0) << "the tree as the editor shows it";
        EXPECT_TRUE(fonok->child(0)->isExpanded() || fonok->child(0)->childCount() == 0);
        chooser->Tree->setCurrentItem(fonok->child(0));
        EXPECT_FALSE(chooser->BtnRendben->isEnabled()) << "a group's member";
        chooser->Tree->setCurrentItem(fonok);
        ASSERT_TRUE(chooser->BtnRendben->isEnabled());
        chooser->BtnRendben->click();
    });
    editor.aMove->trigger();
    EXPECT_EQ(Captions(Node(editor, {"konyv"})), (QStringList{"anna"}));
    EXPECT_EQ(Captions(Node(editor, {"fonok"})), (QStringList{"anna", "bela"}));
    // Copy anna of konyv into fonok, which holds her: refused, nothing changes.
    editor.Tree->setCurrentItem(Node(editor, {"konyv", "anna"}));
    // The chooser lets a group be confirmed without looking at whom it holds. That fonok already
    // has anna comes out only when the copy is carried out, and the error box reports it.
    WhenModal([] {
        auto* chooser = ActiveModal<TfrmComTree>();
        ASSERT_NE(chooser, nullptr);
        chooser->Tree->setCurrentItem(chooser->Tree->topLevelItem(0)->child(0));
        chooser->BtnRendben->click();
    });
    editor.aCopy->trigger();
    ASSERT_EQ(boxes_->Boxes().size(), 1u);
    EXPECT_EQ(boxes_->LastBox().Text, InvalidHierarchyText());
    EXPECT_EQ(Captions(Node(editor, {"fonok"})), (QStringList{"anna", "bela"}));
    EXPECT_EQ(Captions(Node(editor, {"konyv"})), (QStringList{"anna"}));
}

TEST_F(Hierarchy, PropertiesShowTheNodesUserReadOnlyAndNothingForAMissingOne)
{
    AddStructure();
    // The link is kept in the tree although it leads to no user; the second half of the test asks
    // for the properties of that node.
    AddLink(0, -1, 77);  // no such record
    TfrmUserMain editor;
    editor.Tree->expandAll();
    editor.Tree->setCurrentItem(Node(editor, {"konyv", "bela"}));
    bool shown = false;
    WhenModal([&] {
        auto* properties = ActiveModal<TfrmUser2Prop>();
        ASSERT_NE(properties, nullptr);
        shown = true;
        EXPECT_EQ(properties->sioLogonName->GetAsString(), "bela");
        EXPECT_TRUE(properties->BtnRendben->isHidden());
        // Either way of locking the field will do: disabled, or enabled but read-only.
        EXPECT_FALSE(properties->sioLongName->isEnabled() && !properties->sioLongName->Edit()->isReadOnly());
        properties->BtnPardon->click();
    });
    editor.aProp->trigger();
    EXPECT_TRUE(shown);
    QTreeWidgetItem* missing = nullptr;
    for (int i = 0; i < editor.Tree->topLevelItem(0)->childCount(); ++i)
        if (editor.Tree->topLevelItem(0)->child(i)->data(0, UserIdRole).toInt() == 77)
            missing = editor.Tree->topLevelItem(0)->child(i);
    ASSERT_NE(missing, nullptr);
    editor.Tree->setCurrentItem(missing);
    shown = false;
    // Here no window is expected. If one opened, this would run in its loop and set the flag.
    // Otherwise it stays queued and the processEvents call below runs it, while the local variable
    // it writes to still exists.
    QTimer::singleShot(0, qApp, [&] { shown = ActiveModal<TfrmUser2Prop>() != nullptr; });
    editor.aProp->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(boxes_->Boxes().empty());
}

} // namespace
