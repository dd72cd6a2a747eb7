// The main window with the program's own services: the login of a demo
// user, the company and year (a year without its calendar opens the calendar
// window), a menu function opened by its code, and the running program's
// record in USERS.DAT from the login to the close.
#include "app/menu/TCustomFomenu.h"
#include "app/menu/TMainMenuPanel.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/common/TopSL.h"
#include "app/records/users/TUserRights.h"
#include "app/records/users/TUsersNames.h"
#include "app/startup/DemoInstallation.h"
#include "app/startup/ProgramBody.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TfrmLoginForm.h"
#include "base/calendar/TNaptar.h"
#include "base/calendar/TNaptarForm.h"
#include "base/controls/HotKeys.h"
#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/params/ParamTable.h"
#include "base/sfs/TllSFS.h"
#include "base/sfs/dialogs/SFSDialogs.h"
#include "base/sfsview/TfrmSFSManager.h"
#include "base/tables/TTopUsersNam.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/USERSNAM.h"
#include "schema/records/USERSSTR.h"
#include "tests/app/mainform/MainFormFixture.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTranslator>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// Adds two demo accounts to the main form fixture. The constructor writes them into the program
// directory before a test body runs, so a test logs in with a row of users_ and can compare the
// outcome with that row's Id and LongName.
class ProgramServicesTest : public MainFormTest {
protected:
    ProgramServicesTest()
    {
        // Set before MakeDemoUsers runs, and equal to the text that the successful logins below
        // type as their password. The destructor takes it out of the environment again.
        qputenv("UGYVITEL_DEMO_PASSWORD", "titok123");
        users_ = MakeDemoUsers(ProgramDir());
        // Called once the user records are on disk and again in the destructor, so names held from
        // another test's directory do not carry over.
        FreeUsersNames();
        RegisterProgramFunctions();
    }
    ~ProgramServicesTest() override
    {
        qunsetenv("UGYVITEL_DEMO_PASSWORD");
        FreeUsersNames();
    }

    // Types the name and the password into the login dialog once it shows.
    static void AnswerLogin(const QString& name, const QString& password)
    {
        // Must be queued before the call that opens the dialog: that call blocks in the dialog's
        // own event loop, and the zero timer fires inside it. The name and password are captured
        // by value because AnswerLogin has returned by then.
        QTimer::singleShot(0, [name, password] {
            auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
            ASSERT_NE(login, nullptr);
            login->SioLogonName->SetText(name);
            login->SioPasw->SetText(password);
            login->BtnRendben->click();
        });
    }

    // Opens USERS.DAT afresh on each call and walks it from the first record to the last, so the
    // count is what the file holds at that moment, not what the form believes.
    int LoggedInRecords()
    {
        TTopFile users(ProgramDir(), QStringLiteral("USERS.DAT"), 0, nullptr);
        uint8_t record[179] = {};
        uint8_t key[engine::kMaxKeyLength] = {};
        int count = 0;
        // The walk follows key 1 and ends at the first read that fails. With one record GetFirst
        // succeeds, count becomes 1 and GetNext fails; in an empty file GetFirst fails and the
        // result is 0.
        for (bool found = users.btrv(engine::op::kGetFirst, record, 1, key); found;
             found = users.btrv(engine::op::kGetNext, record, 1, key))
            ++count;
        return count;
    }

    // The login tests use the second row, users_[1].
    std::vector<TDemoUser> users_;
};

// Follows one session through: login, company and year, a function by its code, a refused code,
// close. The steps build on each other, since the menu and the function call come after the year
// is open.
TEST_F(ProgramServicesTest, ALoggedInUserOpensTheCompanyAndAFunctionByItsCode)
{
    TProgramServices services;
    TFoForm& form = MakeForm(services.Services());
    ASSERT_FALSE(form.StartFailed());
    ASSERT_EQ(users_.size(), 2u);
    // FormShow does not return until the login dialog has closed, so the checks after it see the
    // finished login.
    AnswerLogin(users_[1].LogonName, QStringLiteral("titok123"));
    form.FormShow();
    EXPECT_EQ(PrgIni().UserNumber, users_[1].Id);
    EXPECT_EQ(form.Felhasznalo->Text(), users_[1].LongName);
    EXPECT_EQ(LoggedInRecords(), 1);

    ASSERT_TRUE(Open(form, QStringLiteral("CEG01"), QStringLiteral("2007")));
    auto* panel = form.findChild<TMainMenuPanel*>();
    ASSERT_NE(panel, nullptr);
    // isVisibleTo asks whether the tree would show if the form did, so the check does not depend
    // on the form being on the screen.
    EXPECT_TRUE(panel->MenuTree->isVisibleTo(&form));
    EXPECT_GT(panel->MenuTree->topLevelItemCount(), 0);

    TFunctionCall call;
    call.Code = QStringLiteral("USER02");
    services.Services().RunFunction(call);
    EXPECT_EQ(LastFunctionCode(), QStringLiteral("USER02"));
    QWidget* editor = nullptr;
    // The editor is recognised by its class name through the meta-object. Hidden top-level windows
    // are skipped, as a window may exist without having been opened.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits("TfrmUser2Main"))
            editor = window;
    ASSERT_NE(editor, nullptr) << "the users editor opened";
    editor->close();

    call.Code = QStringLiteral("NINCSILY");
    try {
        services.Services().RunFunction(call);
        // Reached only when RunFunction returns normally. An exception of a type outside
        // EBorvikaException is not caught here and fails the test by itself.
        ADD_FAILURE() << "an unknown code opened something";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Önnek nincs joga ezt a funkció elindítani"))
            << "a code the menu does not offer fails the rights check first";
    }

    form.close();
    // The count went from 0 to 1 at the login, and closing the form has to bring it back to 0.
    EXPECT_EQ(LoggedInRecords(), 0);
}

TEST_F(ProgramServicesTest, AYearWithoutItsCalendarWarnsAndOpensTheCalendarWindowWhoseSaveMakesIt)
{
    // The calendar's file goes by the last two digits of the year, "07" for 2007. The asserted
    // removal also proves that the file was there, so its return later must come from this test's
    // save.
    const QString path = WorkCalendarPath(ProgramDir(), QStringLiteral("07"));
    ASSERT_TRUE(QFile::remove(path));
    TProgramServices services;
    TFoForm& form = MakeForm(services.Services());
    ASSERT_FALSE(form.StartFailed());
    AnswerLogin(users_[1].LogonName, QStringLiteral("titok123"));
    form.FormShow();

    // Both variables are filled by the callback while Open is still running, and are checked after
    // it returns.
    QString shownTitle;
    size_t boxesBefore = 0;
    InstallHotKeyHook();  // as the program's start does: F10 is the "Rendben" button's key
    // Registered before Open, because the calendar window is modal and holds Open up until it
    // closes.
    WhenModal<TNaptarForm>([&](TNaptarForm* calendar) {
        shownTitle = calendar->windowTitle();
        boxesBefore = boxes_.Boxes().size();
        EXPECT_TRUE(QTest::qWaitForWindowActive(calendar));
        QTest::keyClick(calendar->Calendar, Qt::Key_F10);
        // A way out for the failing case: without this click the window would stay modal and Open
        // would never return, so the test would hang instead of reporting the failure.
        if (calendar->isVisible()) {
            ADD_FAILURE() << "F10 left the calendar window open";
            calendar->BtnPardon1->click();
        }
    });
    // The number of boxes so far is also the index of the next one. If it is 0, the warning is
    // Boxes()[0], and boxesBefore must be 1 when the calendar window appears.
    const size_t shown = boxes_.Boxes().size();
    ASSERT_TRUE(Open(form, QStringLiteral("CEG01"), QStringLiteral("2007")));
    ASSERT_GT(boxes_.Boxes().size(), shown);
    EXPECT_EQ(boxes_.Boxes()[shown].Text, QStringLiteral("2007 évi naptár állomány nincs létrehozva!"));
    EXPECT_EQ(shownTitle, QStringLiteral("Naptár")) << "the calendar window follows the warning";
    EXPECT_EQ(boxesBefore, shown + 1) << "the warning came first";
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "F10 in the window wrote the year's calendar";
    // Nothing was edited in the window before F10, so the saved bytes must equal the default
    // calendar of 2007.
    EXPECT_EQ(saved.readAll(), DefaultWorkCalendar(2007));
    form.close();
    // Undoes InstallHotKeyHook, so later tests in the same process start without the hook.
    RemoveHotKeyHook();
}

TEST_F(ProgramServicesTest, ThePickListComponentsGetTheListsBuiltSoFar)
{
    for (TPickListKind kind : {TPickListKind::Partner, TPickListKind::Account, TPickListKind::Voucher}) {
        const TPickListHandle handle = CreatePickListForm(kind);
        ASSERT_NE(handle.Form, nullptr);
        EXPECT_NE(handle.List, nullptr);
        EXPECT_TRUE(handle.Form->isAncestorOf(handle.List));
        // The caller frees the form. The list is a descendant of it, as checked above, so it goes
        // with the form and must not be deleted separately.
        delete handle.Form;
    }
}

TEST_F(ProgramServicesTest, TheArticleAndMovementComponentsOpenTheirListsAndAChoiceFillsTheBuffer)
{
    // The lists' columns and orders are the installation's own.
    PrgIni().DataDir = CompanyDir(QStringLiteral("CEG01"));
    {
        uint8_t key[engine::kMaxKeyLength] = {};
        schema::CTORZS_Record article{};
        // Text fields are padded with blanks, so the whole record is blanked first. The numbers
        // have to be assigned afterwards, zeros included: a numeric field left alone would hold
        // bytes of 0x20 and not 0.
        std::memset(&article, ' ', sizeof article);
        // Exactly eight bytes, the code and two blanks, with no terminating null.
        std::memcpy(article.ckod, "CIKK01  ", 8);
        article.stat = 1;
        article.ar = 100;
        article.afa = 27;
        article.modosito = 0;
        article.torlendo = 0;
        // The enclosing block ends the lives of both file objects before the lists are made, so
        // the lists open files that already hold their rows.
        TTopFile articles(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
        articles.DataLen = sizeof article;
        ASSERT_TRUE(articles.btrv(engine::op::kInsert, &article, 0, key)) << articles.Status;
        schema::MOZGAS_Record movement{};
        movement.kod = 4711;
        movement.ervenyes = 1;
        TTopFile movements(QStringLiteral("adat"), QStringLiteral("MOZGAS07.BDT"), 0, nullptr);
        movements.DataLen = sizeof movement;
        ASSERT_TRUE(movements.btrv(engine::op::kInsert, &movement, 0, key)) << movements.Status;
    }
    // OK on the list's first row chooses it; the component hands it over.
    auto choose = [](TCustomSegedLista& component) {
        bool executed = false;
        component.OnExecuted = [&executed](TLstd*) { executed = true; };
        // Execute returns with the list still on the screen, so the OK button can be clicked from
        // here without a timer, unlike the modal dialogs in the other tests.
        component.Execute();
        EXPECT_TRUE(component.ListForm() != nullptr && component.ListForm()->isVisible());
        component.List()->ButtonRendben->click();
        return executed;
    };
    TCikkSegedLista articles;
    auto* articleList = qobject_cast<TCikkLista*>(articles.ListForm());
    ASSERT_NE(articleList, nullptr);
    // 100 with 27 percent added is 127. Displaying a figure that differs from the stored one lets
    // the price check below tell which of the two was handed over.
    articleList->artipus->setCurrentIndex(atBrutto);  // the list shows 127
    EXPECT_TRUE(choose(articles));
    schema::CTORZS_Record chosen{};
    std::memcpy(&chosen, articles.Record(), sizeof chosen);
    EXPECT_EQ(QByteArray(chosen.ckod, 8), QByteArray("CIKK01  "));
    EXPECT_FLOAT_EQ(chosen.ar, 100) << "the stored price, not the shown one";

    TMozgasSegedLista movements;
    ASSERT_TRUE(movements.ListForm()->inherits("TKontirLis"));
    EXPECT_TRUE(choose(movements));
    uint16_t code = 0;
    // Reads the first two bytes of the buffer as the code, so this relies on kod being at the
    // start of the record. 4711 fits in 16 bits.
    std::memcpy(&code, movements.Record(), sizeof code);
    EXPECT_EQ(code, 4711);
}

TEST_F(ProgramServicesTest, AWrongPasswordKeepsTheLoginOpenAndCancelEndsTheProgram)
{
    TProgramServices services;
    TFoForm& form = MakeForm(services.Services());
    // Prepared before the login, because the question appears while the click on "Rendben" is
    // being handled.
    boxes_.Answer(mrNo);  // no help for the wrong password
    QTimer::singleShot(0, [this] {
        auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->SioLogonName->SetText(users_[1].LogonName);
        login->SioPasw->SetText(QStringLiteral("rossz"));
        login->BtnRendben->click();
        // The dialog has to survive the wrong password. The cancel that follows ends its event
        // loop and lets FormShow return.
        EXPECT_TRUE(login->isVisible());
        login->BtnPardon->click();
    });
    form.FormShow();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(LoggedInRecords(), 0);
}

// Two rounds, each with a new set of windows: one cancels the login, the other logs in, cancels a
// second login and closes.
TEST_F(ProgramServicesTest, TheProgramsWindowsEndCleanlyAfterACancelledLoginAndAfterALogin)
{
    // Made and freed as the program makes and frees them: the login dialog
    // belongs to the main window alone.
    {
        auto windows = std::make_unique<TProgramWindows>();
        QTimer::singleShot(0, [] {
            auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
            ASSERT_NE(login, nullptr);
            login->BtnPardon->click();
        });
        windows->MainForm().FormShow();
        EXPECT_FALSE(windows->MainForm().LoggedIn());
        // The windows are destroyed at this point, so an object freed twice would show up here and
        // not at the end of the test.
        windows.reset();
    }
    {
        auto windows = std::make_unique<TProgramWindows>();
        AnswerLogin(users_[1].LogonName, QStringLiteral("titok123"));
        windows->MainForm().FormShow();
        EXPECT_TRUE(windows->MainForm().LoggedIn());
        // The same dialog again, cancelled: the user stays logged in.
        QTimer::singleShot(0, [] {
            auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
            ASSERT_NE(login, nullptr);
            login->BtnPardon->click();
        });
        // Triggering the item blocks until the queued cancel closes the dialog. UserNumber must
        // still be the one from the first login.
        windows->MainForm().LoginAgainItem->trigger();
        EXPECT_EQ(PrgIni().UserNumber, users_[1].Id);
        windows->MainForm().close();
        windows.reset();
    }
    EXPECT_EQ(LoggedInRecords(), 0);
}

TEST_F(ProgramServicesTest, QtsOwnTextsAreHungarian)
{
    ASSERT_TRUE(InstallQtTranslations()) << "Debian's qt6-translations-l10n is installed";
    // translate gives back the source text when no translation is found, so a result that differs
    // from "&Copy" proves that one was loaded.
    const QString copy = QCoreApplication::translate("QLineEdit", "&Copy");
    EXPECT_NE(copy, QStringLiteral("&Copy"));
    EXPECT_FALSE(copy.isEmpty());
    // Translators are application-wide, so they are taken out before the next test. findChildren
    // returns a list of its own, and deleting in the loop does not disturb it.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// The file dialogs are Qt's own, in Hungarian, their dates in the display locale.
TEST_F(ProgramServicesTest, TheFileDialogSpeaksHungarian)
{
    // A default-constructed QLocale is a copy of the current default, kept so that the last line
    // can put it back after PrepareApplication.
    const QLocale saved;
    PrepareApplication();
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    QFileDialog dialog;
    // The label is found by the object name it has in Qt's own dialog.
    auto* typeLabel = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    ASSERT_NE(typeLabel, nullptr) << "Qt's own dialog";
    EXPECT_NE(typeLabel->text(), QStringLiteral("Files of type:"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
              QStringLiteral("Mappa"));
    // The date form depends on the machine's numeric setting, so it is checked only where that
    // leads to Hungarian.
    if (DisplayLocaleFor(NumericLocaleSetting()).language() == QLocale::Hungarian) {
        EXPECT_EQ(QLocale().toString(QDate(2026, 3, 4), QLocale::ShortFormat), QStringLiteral("2026. 03. 04."));
    }
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(saved);
}

// The program's file dialogs, opened by Qt's static functions as most windows
// do, show a file's date in the windows' form, not the system locale's.
TEST_F(ProgramServicesTest, TheFileDialogShowsFileDatesInTheWindowsForm)
{
    const QLocale saved;
    PrepareApplication();
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("lista.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Qt sets a file's time only while the file is open. The hour 9 and minute 5 show whether the
    // display pads to two digits.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 29), QTime(9, 5)), QFileDevice::FileModificationTime));
    QString shown;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setViewMode(QFileDialog::Detail);
        auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        // Qt's file model fills its rows in the background, so the row may be missing at first.
        // The wait keeps events running and looks again until the date is there; column 0 is the
        // name and column 3 the modification date.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QModelIndex root = details->rootIndex();
            for (int r = 0; r < details->model()->rowCount(root); ++r)
                if (details->model()->index(r, 0, root).data().toString() == u"lista.txt")
                    shown = details->model()->index(r, 3, root).data().toString();
            return !shown.isEmpty();
        }));
        // Closes the dialog so that getOpenFileName can return.
        dialog->reject();
    });
    QFileDialog::getOpenFileName(nullptr, QString(), folder.path());
    EXPECT_EQ(shown, QStringLiteral("2026.12.29 09:05"));
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(saved);
}

TEST_F(ProgramServicesTest, AUserWithoutASectionOfTheirOwnGetsTheLinesOfTheirGroup)
{
    {
        TTopUsersNam users(ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        schema::USERSNAM_Record group{};
        std::memset(&group, ' ', sizeof group);
        group.id = 5;
        group.tipus = TUsersNames::KindGroup;
        group.aktiv = 1;
        std::memcpy(group.nev, "raktarosok", 10);
        uint8_t key[engine::kMaxKeyLength] = {};
        ASSERT_TRUE(users.btrv(engine::op::kInsert, &group, 0, key)) << users.Status;
        TTopFile links(ProgramDir(), QStringLiteral("USERSSTR.DAT"), 0, nullptr);
        schema::USERSSTR_Record link{};
        link.nezet = TUserRights::DefaultView;
        // The link makes users_[1] a member of group 5: szulo holds the group's id and tag the
        // user's.
        link.szulo = 5;
        link.tag = users_[1].Id;
        ASSERT_TRUE(links.btrv(engine::op::kInsert, &link, 0, key)) << links.Status;
    }
    // The records above were written straight to the files, so what is held in memory is dropped
    // before the login reads them.
    FreeUserRights();
    FreeUsersNames();
    // Each candidate has its own value, so the result tells which section was taken: "common"
    // would mean the group was passed over, "seven" that a foreign section was read. Group 5
    // appears as 005, with three digits.
    installation_.WriteFile(ProgramDir() + QStringLiteral("PROBA.INI"),
                            "a=common\r\n[user.005]\r\na=group\r\n[user.007]\r\na=seven\r\n");
    TProgramServices services;
    TFoForm& form = MakeForm(services.Services());
    AnswerLogin(users_[1].LogonName, QStringLiteral("titok123"));
    form.FormShow();
    ASSERT_TRUE(form.LoggedIn());

    // Comes after the login, since the section depends on who is logged in. The table must exist
    // before LoadParamTable fills it.
    ParamTable = CreateParamTable(ParamTableSystemRecords);
    LoadParamTable(ProgramDir(), QStringLiteral("PROBA"));
    unsigned char text[201] = {};
    ASSERT_TRUE(ParamValue(QStringLiteral("a"), text, 's', 201));
    // The value comes back with its length in the first byte: text[0] is 5 and the letters of
    // "group" start at text + 1. The 201 bytes thus leave room for 200 characters.
    EXPECT_EQ(FromCp1250(QByteArrayView(reinterpret_cast<const char*>(text + 1), text[0])), QStringLiteral("group"));
    ParamTable.reset();
    form.close();
    FreeUserRights();
}

// Watches for the store's copy window while a copy runs.
class TCopyWindowWatcher : public QObject {
public:
    // A filter on the application object sees events before their receivers do, so the copy window
    // is noticed without knowing in advance who creates it or when.
    TCopyWindowWatcher() { qApp->installEventFilter(this); }
    ~TCopyWindowWatcher() override { qApp->removeEventFilter(this); }
    // One title for each time a copy window is shown. Comparing it with a one-element list
    // therefore also checks that the window appeared just once.
    QStringList Shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* copy = qobject_cast<TfrmSFSCopy*>(watched))
                Shown.append(copy->windowTitle());
        // Passes the event on; returning true would swallow it and the windows would not get their
        // Show.
        return QObject::eventFilter(watched, event);
    }
};

// The program's functions bring the document store's windows: a file added
// in the file manager is copied into the store under "Másolás".
TEST_F(ProgramServicesTest, AFileAddedInTheFileManagerIsCopiedUnderTheCopyWindow)
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("level.txt"));
    installation_.WriteFile(source, "a levél szövege");
    TCopyWindowWatcher watcher;
    TfrmSFSManager window;
    window.SetStoreFile(folder.filePath(QStringLiteral("kozos.sfs")));
    window.FocusNode(QStringLiteral("\\"), QString());
    // The dialogs come one after the other: the wait for the comment dialog is registered once the
    // file dialog has been accepted. Both are answered inside the trigger call below.
    WhenModal<QFileDialog>([source](QFileDialog* dialog) {
        dialog->selectFile(source);
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
        WhenModal<QInputDialog>([](QInputDialog* comment) {
            comment->setTextValue(QStringLiteral("beérkezett"));
            comment->accept();
        });
    });
    window.findChild<QAction*>(QStringLiteral("aAddFile"))->trigger();
    EXPECT_EQ(watcher.Shown, QStringList{QStringLiteral("Másolás")});
    QList<TllSFSFile> files;
    window.Store()->ListFiles(files, 0);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.front().Name, QStringLiteral("level.txt"));
}

} // namespace
