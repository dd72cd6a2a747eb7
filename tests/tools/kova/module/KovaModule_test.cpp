// The program's own road to KOVA: the module installed as the program's
// start installs it, the main window made through app/kova's services, and
// the menu code KOVA01 with the main form's counters.
#include "app/kova/KovaFunctions.h"
#include "app/kova/KovaServices.h"
#include "app/kxr/TKxr.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/sheet/TF1Book6.h"
#include "app/menu/TFomenuUv01.h"
#include "app/menu/TOfferedEntries.h"
#include "base/core/TPrgIni.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/dialogs/TfrmCustom.h"
#include "tools/kova/lists/KovaListFile.h"
#include "tools/kova/mainwindow/TfrmKovaMain.h"
#include "tools/kova/module/KovaModule.h"
#include "tools/kova/sheet/TfrmBook.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Runs the menu code KOVA01 end to end against a throw-away installation. SetUp writes the tables
// and users, points the process-wide data module at them and registers the KOVA functions; a test
// then installs the module and opens the window through the dispatcher, by hand or from a command
// file. Results are read back from the window, the data module and the message boxes, which the
// fixture answers. The data module outlives a test, so what one test sets on it must be set again
// by the next SetUp. The window has to go before the service object is withdrawn, which TearDown
// sees to.
class KovaModuleTest : public ::testing::Test {
protected:
    // Registers the functions but not the module, so that a test decides whether KOVA01 finds a
    // service object behind it.
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("USERSPER.DAT"),
                             QStringLiteral("UGYFEL.BDT"), QStringLiteral("PPNODE.BDT")});
        // Makes users 0, 1 and 2 named "user0" to "user2"; the session's user below has to be one
        // of them.
        for (int32_t id = 0; id <= 2; ++id)
            kovatest::AddUser(installation_, id, QStringLiteral("user%1").arg(id), QStringLiteral("user%1").arg(id));
        // The window takes its user from here: the first test expects CurrentUserID to be 2, and
        // the rows inserted by hand further down use 2 as their owner.
        PrgIni().UserNumber = 2;
        PrgIni().YearText = QStringLiteral("07");
        // The process's one service object, on this test's store.
        kova::data::TKovaDM& dm = kova::common::KovaCom().DM();
        dm.Connect(false);
        // Replaces the root left by the test before, which may be the unreachable one set in the
        // out-of-reach test.
        dm.SetInstallationRoot(installation_.RootDir());
        RegisterKovaFunctions();
        offered_.Add(1, 0, QStringLiteral("KOVA01"));
        // The dispatcher gets a pointer to the fixture's list, not a list of its own.
        dispatcher_.OfferedEntries = &offered_;
    }
    void TearDown() override
    {
        // The window goes first, while the service object, the dispatcher and the owner still
        // exist. If the window is already gone the QPointer gives null, and deleting null does
        // nothing.
        delete window_.data();
        kova::RegisterKovaCom(nullptr);
    }

    // The application before the first widget.
    bool application_ = (TestApplication(), true);
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    // A QWidget can't be built before the application object, so this must stay below
    // application_: members are initialised in the order they are declared.
    QWidget owner_;
    // Takes the address of owner_, which therefore has to be declared above it. The same widget is
    // what RunFunction hands back when KOVA01 can't be opened.
    TFomenuUv01 dispatcher_{&owner_};
    TOfferedEntries offered_;
    // Turns null by itself when the window is destroyed, so a test may delete the window and
    // TearDown can still run.
    QPointer<QWidget> window_;
};

} // namespace

TEST_F(KovaModuleTest, KOVA01OpensTheMainWindowForTheSessionsUserAndTheCountersShowTheirViews)
{
    kova::module::InstallKovaModule();
    // Two functions share this name: kova::KovaCom() gives a pointer that is null until the module
    // is installed, while kova::common::KovaCom() gives a reference that SetUp already uses before
    // that.
    ASSERT_NE(kova::KovaCom(), nullptr);
    window_ = dispatcher_.RunFunction(QStringLiteral("KOVA01"), QString(), QString());
    auto* main = qobject_cast<kova::mainwindow::TfrmKovaMain*>(window_.data());
    // An assertion that stops the test, because the lines below go through the pointer.
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_TRUE(main->IsConnected());
    EXPECT_TRUE(kova::KovaCom()->KovaDM().IsConnected());
    EXPECT_EQ(kova::common::KovaCom().DM().CurrentUserID, 2);
    EXPECT_EQ(kova::KovaCom()->FormOwner(), main);
    EXPECT_TRUE(main->OpenedAsFunction());
    EXPECT_EQ(main->Action(QStringLiteral("aExit"))->shortcut(), QKeySequence(Qt::Key_Escape));

    // A counter of the main form: the same window on its view.
    dispatcher_.KovaLabelClick(19);
    ASSERT_NE(main->ViewTree()->currentItem(), nullptr);
    EXPECT_EQ(main->ViewTree()->currentItem()->text(0), QStringLiteral("Határidős eseményeim"));
    // Running the code again gives back the window that is open instead of making a second one.
    EXPECT_EQ(dispatcher_.RunFunction(QStringLiteral("KOVA01"), QString(), QString()), main);

    // A host's private instance keeps the owner the module had.
    kova::TfrmKovaMain* hosted = kova::KovaCom()->CreateKovaMain(&owner_);
    EXPECT_FALSE(hosted->isVisible());
    EXPECT_EQ(kova::KovaCom()->FormOwner(), main);
    // Without the tree unit a host still gets a frame, which shows nothing.
    kova::TFrameKovaTree* frame = kova::KovaCom()->CreateFrameKovaTree(&owner_);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsReportFocused());
    // Only the hosted instance is deleted here; main stays with window_ for TearDown.
    delete hosted;
}

TEST_F(KovaModuleTest, KOVA01WithoutTheModuleTellsSoAndOpensNothing)
{
    // States the precondition in the test itself, so it holds whatever ran before.
    kova::RegisterKovaCom(nullptr);
    QWidget* result = dispatcher_.RunFunction(QStringLiteral("KOVA01"), QString(), QString());
    // The failure comes back as the owner widget, not as null, so a caller can't detect it with a
    // null check.
    EXPECT_EQ(result, &owner_);
    // Must stop the test when there is no box, since the next line reads the last one.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A KOVA modul nem érhető el."));
}

TEST_F(KovaModuleTest, KOVA01WithAStoreOutOfReachTellsItOnceAndOpensAnEmptyWindow)
{
    // /dev/null is a device and not a directory, so no path below it can be opened or created,
    // whatever rights the test runs with. The root is changed before KOVA01 runs, because opening
    // the window is what tries to connect.
    kova::common::KovaCom().DM().SetInstallationRoot(QStringLiteral("/dev/null/kova"));
    kova::module::InstallKovaModule();
    window_ = dispatcher_.RunFunction(QStringLiteral("KOVA01"), QString(), QString());
    auto* main = qobject_cast<kova::mainwindow::TfrmKovaMain*>(window_.data());
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->IsConnected());
    // One box for the whole opening: the window still comes up, but must not repeat the message
    // while it fills its empty view tree.
    EXPECT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(main->ViewTree()->topLevelItemCount(), 0);
}

// The commands here open no modal dialog, so Run can work through the lines by itself and no
// script stepper is set, unlike in the designer and list tests below.
TEST_F(KovaModuleTest, ACommandFileOpensKOVA01SelectsAViewAndRunsACommand)
{
    kova::module::InstallKovaModule();
    TKxr kxr;
    // These two answers let the interpreter through its own checks.
    kxr.Services.LoggedIn = [] { return true; };
    kxr.Services.FunctionOffered = [](const QString&) { return true; };
    // Sends "formcreate" through the same dispatcher as the other tests, so the window can be
    // found there afterwards.
    kxr.Services.OpenFunction = [this](const QString& code) {
        return dispatcher_.RunFunction(code, QString(), QString());
    };
    kxr.Services.MainWindow = [this] { return &owner_; };
    const QStringList lines = {"formcreate KOVA01", "frmKovaMain.TreeView.select 'Törölt események'",
                               "frmKovaMain.aRefresh.click", "frmKovaMain.aClosedReports.click"};
    // Written in code page 1250 with CRLF line ends. The view name has accented letters, so with
    // another encoding the select line would not match the tree's text.
    const QString file = installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("kova.kxr"),
                                                 ToCp1250(lines.join(QStringLiteral("\r\n"))));
    try {
        kxr.Run(file, QString(), nullptr, false);
    } catch (const Exception& error) {
        // Shows the interpreter's own message and leaves the test, as there may be no window to
        // look at.
        FAIL() << error.Message().toStdString();
    }
    // The script opened the window, so it is looked up by class name. Keeping it in window_ also
    // lets TearDown delete it.
    window_ = dispatcher_.Instance(QStringLiteral("TfrmKovaMain"));
    auto* main = qobject_cast<kova::mainwindow::TfrmKovaMain*>(window_.data());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("KOVA - Törölt események"));
    // The action is a switch: one click from the script leaves it checked.
    EXPECT_TRUE(main->Action(QStringLiteral("aClosedReports"))->isChecked());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(KovaModuleTest, ACustomViewMadeInKOVA01IsThereWhenItOpensAgain)
{
    kova::module::InstallKovaModule();
    window_ = dispatcher_.RunFunction(QStringLiteral("KOVA01"), QString(), QString());
    auto* main = qobject_cast<kova::mainwindow::TfrmKovaMain*>(window_.data());
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->CustomRoot(), nullptr);
    // Has to be set up before the action is triggered, because trigger() doesn't return until the
    // modal dialog is closed.
    WhenModal<kova::dialogs::TfrmCustom>([](kova::dialogs::TfrmCustom* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("edName"))->setText(QStringLiteral("Saját nézet"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    main->Action(QStringLiteral("aCustomNode"))->trigger();
    ASSERT_EQ(main->CustomRoot()->childCount(), 1);
    EXPECT_EQ(main->ViewTree()->currentItem(), main->CustomRoot()->child(0));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("KOVA - Saját nézet"));
    // Destroys the window so that the next run must build a new one; otherwise the same window
    // would come back and prove nothing about what was stored.
    delete window_.data();

    window_ = dispatcher_.RunFunction(QStringLiteral("KOVA01"), QString(), QString());
    // The old pointer dangles after the delete, so it is taken again from the new window.
    main = qobject_cast<kova::mainwindow::TfrmKovaMain*>(window_.data());
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->CustomRoot()->childCount(), 1);
    EXPECT_EQ(main->CustomRoot()->child(0)->text(0), QStringLiteral("Saját nézet"));
    EXPECT_EQ(main->ViewTree()->currentItem(), main->CustomRoot()->child(0));
    // The text after << is evaluated only when the expectation fails, so LastBox() isn't asked
    // while the list is empty.
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
}

TEST_F(KovaModuleTest, ACommandFileSavesAFormUnderANewNameFromTheDesignerKOVA01Opens)
{
    kova::module::InstallKovaModule();
    // Opened before the form is stored, so the script's "formcreate KOVA01" meets an open window
    // and gets that one back.
    window_ = dispatcher_.RunFunction(QStringLiteral("KOVA01"), QString(), QString());
    ASSERT_NE(window_.data(), nullptr);
    kova::common::TKovaCom& com = kova::common::KovaCom();
    kova::data::TKovaForms forms(com.DM(), com.Caches());
    const int formId = forms.InsertForm(QStringLiteral("Bejelentés"), QString());
    kova::data::TFormField field;
    // Ties the field to the form just inserted; the copy has to end up with a field of its own
    // under another form ID.
    field.FormID = formId;
    field.Caption = QStringLiteral("Szöveg1");
    forms.InsertFormField(field);

    TKxr kxr;
    kxr.Services.LoggedIn = [] { return true; };
    kxr.Services.FunctionOffered = [](const QString&) { return true; };
    kxr.Services.OpenFunction = [this](const QString& code) {
        return dispatcher_.RunFunction(code, QString(), QString());
    };
    kxr.Services.MainWindow = [this] { return &owner_; };
    // The lines cross three levels of windows: the main window opens the designer, "aOpen" brings
    // up a list to pick from, and "aSaveAs" asks for a name. The lines that answer a dialog must
    // run while the command that opened it is still waiting.
    const QStringList lines = {"formcreate KOVA01",
                               "frmKovaMain.aNewForm.click",
                               "frmFormBuild.aOpen.click",
                               "frmKovaList.lvItems.select 'Bejelentés'",
                               "frmKovaList.btnOk.click",
                               "frmFormBuild.aSaveAs.click",
                               "NameInput.Ertek.text 'Másolat'",
                               "NameInput.BtnRendben.click",
                               "frmFormBuild.aExit.click"};
    const QString file = installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("form.kxr"),
                                                 ToCp1250(lines.join(QStringLiteral("\r\n"))));
    // As the program's interpreter runs it: the dialogs it opens step its lines.
    SetScriptStepper(&kxr);
    try {
        kxr.Run(file, QString(), nullptr, false);
    } catch (const Exception& error) {
        // Records the failure but goes on, so that the stepper below is still taken back.
        ADD_FAILURE() << error.Message().toStdString();
    }
    // The stepper points at the local kxr, so it must be cleared before the test ends, or a later
    // dialog would step through a destroyed object.
    SetScriptStepper(nullptr);
    TStringObjects stored;
    forms.FillForms(stored);
    QStringList names;
    for (const TStringObject& form : stored)
        names << form.Text;
    // The whole list is compared in order: saving under a new name must add a form and leave the
    // first one as it was.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Bejelentés"), QStringLiteral("Másolat")}));
    // The copy is the last entry, as the comparison above expects; its Object holds the form's ID.
    const int copyId = stored.last().Object.toInt();
    // Stops the test unless there is exactly one field, since the next line reads index 0.
    ASSERT_EQ(forms.FormFields(copyId, 0).size(), 1u);
    EXPECT_EQ(forms.FormFields(copyId, 0)[0].Field.Caption, QStringLiteral("Szöveg1"));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// A ".kvl" opened through the generator's file dialog and run into a sheet,
// every step a line of a command file.
TEST_F(KovaModuleTest, ACommandFileOpensAListFileInTheGeneratorAndRunsItIntoASheet)
{
    kova::module::InstallKovaModule();
    window_ = dispatcher_.RunFunction(QStringLiteral("KOVA01"), QString(), QString());
    ASSERT_NE(window_.data(), nullptr);
    kova::data::TKovaDM& dm = kova::common::KovaCom().DM();
    kova::data::TKovaProjects projects(dm);
    const int project = projects.InsertProject(QStringLiteral("Alfa"), 2, QString(), QString());
    const int area = projects.InsertArea(project, QStringLiteral("Terület"), QString(), kova::data::NoDate(), -1, 2);
    // The integers bound first, then the time when the statement asks for one more.
    const QDateTime created(QDate(2026, 12, 1), QTime(8, 0));
    // Binds the integers from place 1 on, then the time if exactly one '?' is left over. For the
    // REPORTS row {project, area} fill 1 and 2, index ends at 3 and the text has three marks, so
    // the time goes to 3. The RPTRACK row has one mark and no integers, so the time goes to 1. The
    // FORMS row has no mark and nothing is bound. A statement's time must therefore be its last
    // mark.
    const auto exec = [&](const QString& sql, std::initializer_list<int> values) {
        kova::data::KovaQueryPtr statement = dm.GetQuery(sql, true);
        int index = 1;
        for (int value : values)
            statement->BindInt(index++, value);
        if (sql.count(u'?') == index)
            statement->BindDateTime(index, created);
        statement->Exec();
    };
    // The rows hang together by their IDs: field 5 belongs to form 1, report 1 uses form 1 in
    // version 1, and the RPFIELDS row gives that report the value 42 for field 5. Changing one ID
    // alone breaks the "Darab|42" result.
    exec(QStringLiteral("INSERT INTO kova.FORMS (ID, VerID, Name, OwnerID, Status) VALUES (1, 1, 'Szerviz', 2, 0)"), {});
    exec(QStringLiteral("INSERT INTO kova.FMFIELDS (ID, FormID, VerID, FdType, Caption) VALUES (5, 1, 1, 2, 'Darab')"),
         {});
    exec(QStringLiteral("INSERT INTO kova.REPORTS (ID, PrID, AreaID, VerID, OwnerID, Created, Subject, RepTypID, FormID, "
                        "FmVer, Status, MsgID, AssignID, TaskID, DocID) "
                        "VALUES (1, ?, ?, 1, 2, ?, 'Javítás', -1, 1, 1, 0, -1, 2, -1, -1)"),
         {project, area});
    exec(QStringLiteral("INSERT INTO kova.RPTRACK (RpID, VerID, Modified, UserID, Minute, ActType, Priority, AssignID, "
                        "Level) VALUES (1, 1, ?, 2, 0, 1, 1, 2, 0)"),
         {});
    exec(QStringLiteral("INSERT INTO kova.RPFIELDS (ID, RpID, FieldID, ValInt) VALUES (1, 1, 5, 42)"), {});
    kova::lists::TListNodeData list =
        kova::lists::NewListDefinition(kova::lists::ReportList, QStringLiteral("Javítások"));
    // Hides the standard columns and then shows only the one at index 1, which comes out as
    // "Tárgy" in the sheet.
    list.Visible.assign(list.Visible.size(), 0);
    list.Visible[1] = 1;
    // Adds a column for the form's field. Captions, Visible and Widths are parallel lists, so each
    // grows by one; the caption is the same as the field's.
    list.Captions << QStringLiteral("Darab");
    list.Visible.push_back(1);
    list.Widths.push_back(80);
    const QString listFile = installation_.ProgramDir() + QStringLiteral("javitasok.kvl");
    kova::lists::SaveListFile(list, listFile);

    TKxr kxr;
    kxr.Services.LoggedIn = [] { return true; };
    kxr.Services.FunctionOffered = [](const QString&) { return true; };
    kxr.Services.OpenFunction = [this](const QString& code) {
        return dispatcher_.RunFunction(code, QString(), QString());
    };
    kxr.Services.MainWindow = [this] { return &owner_; };
    const QStringList lines = {"formcreate KOVA01",
                               "frmKovaMain.aListGen.click",
                               "frmListGen.aOpen.click",
                               "OpenDialog.filename '" + listFile + "'",
                               "OpenDialog.BtnRendben.click",
                               "frmListGen.aProcess.click"};
    const QString file = installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("lista.kxr"),
                                                 ToCp1250(lines.join(QStringLiteral("\r\n"))));
    // Needed because the file dialog is modal: its two lines have to run while "aOpen" is still
    // waiting.
    SetScriptStepper(&kxr);
    try {
        kxr.Run(file, QString(), nullptr, false);
    } catch (const Exception& error) {
        ADD_FAILURE() << error.Message().toStdString();
    }
    SetScriptStepper(nullptr);
    kova::sheet::TfrmBook* book = nullptr;
    // Nothing returns the sheet to the test, so it is searched for among the application's
    // widgets. Hidden ones are passed over.
    for (QWidget* shown : QApplication::allWidgets())
        if (auto* found = qobject_cast<kova::sheet::TfrmBook*>(shown); found && found->isVisible())
            book = found;
    ASSERT_NE(book, nullptr) << "no sheet; boxes: " << boxes_.Boxes().size();
    EXPECT_EQ(book->windowTitle(), QStringLiteral("Javítások"));
    // Row 5 holds the headings and row 6 the first report. Two cells are joined with '|' so that
    // one comparison covers both columns.
    EXPECT_EQ(book->F1Book().Text(5, 1) + u'|' + book->F1Book().Text(5, 2), QStringLiteral("Tárgy|Darab"));
    EXPECT_EQ(book->F1Book().Text(6, 1) + u'|' + book->F1Book().Text(6, 2), QStringLiteral("Javítás|42"));
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes().front().Text.toStdString();
    // The sheet isn't held in window_, so the test closes it itself.
    book->close();
}

TEST_F(KovaModuleTest, TheProgramsServicesRunTheOptionsAndTheProjectWizard)
{
    kova::module::InstallKovaModule();
    window_ = dispatcher_.RunFunction(QStringLiteral("KOVA01"), QString(), QString());
    auto* main = qobject_cast<kova::mainwindow::TfrmKovaMain*>(window_.data());
    ASSERT_NE(main, nullptr);
    // Any modal dialog would match QDialog, so the title check is what proves that the right one
    // opened.
    WhenModal<QDialog>([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Beállítások"));
        dialog->findChild<QLineEdit*>(QStringLiteral("edSender"))->setText(QStringLiteral("kova@example.com"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    main->Action(QStringLiteral("mSettings"))->trigger();
    // OK writes the new sender into the shared data module at once; no reopening is needed to see
    // it.
    EXPECT_EQ(kova::common::KovaCom().DM().Settings.Felado, QStringLiteral("kova@example.com"));

    // The partner manager's road: app/kova's services.
    WhenModal<QDialog>([](QDialog* wizard) {
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Új projekt"));
        // The fourth click is the one that finishes the wizard: no other button is pressed, and
        // the call below still has to return true.
        for (int page = 0; page < 4; ++page)
            wizard->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
    });
    EXPECT_TRUE(kova::KovaCom()->ExecuteProjectWizard(QStringLiteral("Minta Kft."), QStringLiteral("MINTA"), 2));
    // -1 stands for no project found, so another value shows that the wizard stored one under the
    // partner's code.
    EXPECT_NE(kova::data::TKovaProjects(kova::common::KovaCom().DM()).FindPartnerProject(QStringLiteral("MINTA")), -1);
    EXPECT_TRUE(boxes_.Boxes().empty());
}
