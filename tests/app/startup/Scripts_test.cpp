// Command files through the program's own wiring: the main window with the
// program's services runs the command line's file in place of the login,
// the dispatcher runs AUTOEXEC.INI sections when a function opens, and the
// users editor's dialog is filled and confirmed by the script's next lines.
#include "app/exchangewindows/sheetservice/MacroStore.h"
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/menu/TCustomFomenu.h"
#include "app/menu/TMainMenuPanel.h"
#include "app/menu/TMenuFile.h"
#include "app/records/users/TUsersNames.h"
#include "app/records/users/UserRestrictions.h"
#include "app/startup/DemoInstallation.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TfrmLoginForm.h"
#include "app/users/TfrmUser2Main.h"
#include "app/users/TfrmUser2Prop.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/params/ParamSecret.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "tests/app/mainform/MainFormFixture.h"

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QFile>
#include <QLocale>
#include <QImage>
#include <QTimer>
#include <QtEndian>

#include <cstring>
#include <tuple>

namespace {

// Starts the main window with a command file as its argument and judges the run by what is left:
// recorded boxes and log entries, open widgets, global settings and exported files. A test writes
// its script, calls StartWith with a services object of its own, and can check results at once,
// because the run happens inside FormShow. Boxes and log entries add up over the whole test, so
// later starts compare against earlier counts. Tests that log in through the dialog call MakeForm
// and FormShow themselves.
class ScriptsTest : public MainFormTest {
protected:
    ScriptsTest()
    {
        // The password is set before the users are made, and the tests' successful logins use this
        // same value. Changing it here alone would make the login lines and the typed passwords
        // fail.
        qputenv("UGYVITEL_DEMO_PASSWORD", "titok123");
        users_ = MakeDemoUsers(ProgramDir());
        // Comes after the users are written and is repeated in the destructor, so that a name list
        // loaded for one test is not carried into the next.
        FreeUsersNames();
        RegisterProgramFunctions();
    }
    ~ScriptsTest() override
    {
        // The environment variable and PrgIni() belong to the process, not to the fixture. A login
        // leaves its user's number in PrgIni(), so without this reset the next test would begin
        // with a user already set.
        qunsetenv("UGYVITEL_DEMO_PASSWORD");
        FreeUsersNames();
        PrgIni().UserNumber = 0;
    }

    // Lines are joined with a line feed and none follows the last one. The text is encoded in code
    // page 1250, so the Hungarian letters in scripts take one byte each. The returned path is what
    // StartWith expects. Tests that loop write the same name again in each round.
    QString WriteScript(const QString& name, const QStringList& lines)
    {
        return installation_.WriteFile(ProgramDir() + name, ToCp1250(lines.join(u'\n')));
    }
    // The program started with the command file: the main window shown.
    TFoForm& StartWith(const QString& file, TProgramServices& services)
    {
        // Replaces the whole argument list, and does so before the form is made and shown, since
        // FormShow acts on it. The services are the caller's and must stay in scope for as long as
        // the form is used.
        StartupEnvironment().Arguments = {file};
        TFoForm& form = MakeForm(services.Services());
        // An EXPECT and not an ASSERT: the fatal macros of GoogleTest return without a value,
        // which a function returning a reference cannot do. A failed start is therefore reported,
        // but FormShow is still called.
        EXPECT_FALSE(form.StartFailed());
        form.FormShow();
        return form;
    }
    // A case-sensitive search for part of an entry, over all entries since the test began. An
    // empty log gives false, so a check that something was not logged also passes when nothing was
    // logged at all.
    bool LogHolds(const QString& text) const
    {
        for (const auto& entry : boxes_.LogEntries())
            if (entry.Text.contains(text))
                return true;
        return false;
    }
    static TfrmUser2Main* UsersEditor()
    {
        // A closed window can stay among the top-level widgets until it is deleted, so visibility
        // is tested as well as type. A null result therefore means that no editor is open on
        // screen, not that no editor object exists.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<TfrmUser2Main*>(window); editor && editor->isVisible())
                return editor;
        return nullptr;
    }

    // The ordinary user is the second of the demo users; the first serves as the supervisor in the
    // userid test. Both indexes rely on MakeDemoUsers returning at least two users in that order.
    const TDemoUser& Demo() const { return users_[1]; }
    // The login statement takes the password only in the sealed form that EncodeSecret gives; a
    // plain one is refused, as the wrong password test shows.
    QString Login() const { return "login " + Demo().LogonName + u' ' + EncodeSecret("titok123"); }
    // Takes the company away from the user.
    void DenyCompany(const QByteArray& folder, int32_t user)
    {
        TTopFile file(ProgramDir(), QStringLiteral("USERSPER.DAT"), 0, nullptr);
        // The record starts zeroed, then takes the restriction kind in bytes 0 and 1, the user's
        // number in bytes 2 to 5, both little endian, and the folder name after the header. Bytes
        // not filled stay zero.
        uint8_t record[76] = {};
        qToLittleEndian<int16_t>(rkCompany, record);
        qToLittleEndian(user, record + 2);
        // The name is padded with spaces to the eight bytes copied: CEG02 becomes CEG02 and three
        // spaces. Without the padding the copy would read past the end of a shorter name.
        std::memcpy(record + RestrictionHeaderLength, folder.leftJustified(8, ' ').constData(), 8);
        // The buffer is larger than the record, so the length for this kind of restriction is set
        // before the insert.
        file.DataLen = uint16_t(RestrictionRecordLength(rkCompany));
        uint8_t key[255] = {};
        // Operation 2 is the Btrieve insert. A failed ASSERT here leaves only this helper and the
        // calling test goes on, so a failed insert shows up as this failure followed by others
        // about a company that was not denied.
        ASSERT_TRUE(file.btrv(2, record, 0, key)) << file.Status;
    }

    std::vector<TDemoUser> users_;
};

TEST_F(ScriptsTest, ACommandFileLogsInOpensAFunctionFillsItsDialogAndCloses)
{
    // The script checks itself: it reads the logon name back and raises an error if it differs
    // from what it typed. An uncaught error ends in a box, so the check for no boxes below also
    // covers this comparison. Pardon then leaves the dialog without saving, and formclose closes
    // the editor behind it.
    const QString file = WriteScript(
        QStringLiteral("login.kxr"),
        {"// a new user's dialog, filled and left", "login " + Demo().LogonName + u' ' + EncodeSecret("titok123"),
         "formcreate USER02", "BtnUjFelhasznalo.click", "frmUser2Prop.sioLogonName.text 'proba'",
         "frmUser2Prop.sioLogonName.gettext %N%", "if '%N%'<>'proba'", "raise 'a mező nem az, amit beírtunk'",
         "endif", "frmUser2Prop.BtnPardon.click", "formclose", "close"});
    TProgramServices services;
    TFoForm& form = StartWith(file, services);
    EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
    EXPECT_TRUE(boxes_.LogEntries().empty()) << "no error logged";
    EXPECT_EQ(calls_.Logins, 0) << "the login dialog never showed";
    EXPECT_EQ(PrgIni().UserNumber, Demo().Id);
    EXPECT_EQ(form.Felhasznalo->Text(), Demo().LongName) << "the login did what the dialog's does";
    EXPECT_EQ(UsersEditor(), nullptr) << "formclose closed the users editor";
    EXPECT_FALSE(form.isVisible()) << "close ended the program";
    // The name was typed into the dialog, so finding it here would mean that Pardon had saved the
    // user. The search gives -1 when there is no such name.
    EXPECT_EQ(UsersNames().FindByLogonName(QStringLiteral("proba")), -1) << "the dialog was left with Pardon";
}

TEST_F(ScriptsTest, AScriptConfirmsTheDialogItOpenedAndCatchesTheProgramsMessage)
{
    // The second save reuses the number of an existing user. Its error jumps from the last
    // BtnRendben click to except, past the assignment to HIBA, with the user dialog still open,
    // which is why the except branch clicks Pardon before formclose. There is no close at the end,
    // so the main window is still there for the login check.
    const QString file = WriteScript(
        QStringLiteral("uj.kxr"),
        {"login " + Demo().LogonName + u' ' + EncodeSecret("titok123"), "formcreate USER02",
         // A new user saved by the dialog's own button.
         "BtnUjFelhasznalo.click", "frmUser2Prop.sioLogonName.text 'kovacs'", "frmUser2Prop.BtnRendben.click",
         "frmPasswChange.PaswUj1.text 'jelszo1'", "frmPasswChange.PaswUj2.text 'jelszo1'",
         "frmPasswChange.BtnRendben.click",
         // The same number again: the editor's message becomes the script's error.
         "try", "BtnUjFelhasznalo.click", "frmUser2Prop.sioID.text " + QString::number(Demo().Id),
         "frmUser2Prop.BtnRendben.click", "frmPasswChange.PaswUj1.text 'jelszo2'",
         "frmPasswChange.PaswUj2.text 'jelszo2'", "frmPasswChange.BtnRendben.click", "%HIBA%='nincs'", "except",
         "eventlog '%ERRORMSG%'",
         "frmUser2Prop.BtnPardon.click", "end", "formclose"});
    TProgramServices services;
    TFoForm& form = StartWith(file, services);
    EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
    EXPECT_GE(UsersNames().FindByLogonName(QStringLiteral("kovacs")), 0) << "the confirmed dialog saved";
    // The only eventlog statement stands in the except branch. One entry thus proves that the
    // second save failed and was caught; had it succeeded, the log would be empty.
    ASSERT_EQ(boxes_.LogEntries().size(), 1U);
    EXPECT_TRUE(boxes_.LogEntries()[0].Text.contains(QStringLiteral("Már létezik")))
        << qPrintable(boxes_.LogEntries()[0].Text);
    EXPECT_EQ(UsersEditor(), nullptr);
    EXPECT_TRUE(form.LoggedIn());
    form.close();
}

TEST_F(ScriptsTest, AWrongPasswordIsRefusedAndNeverLogged)
{
    const QString sealed = EncodeSecret("rossz-jelszo-42");
    const QString file =
        WriteScript(QStringLiteral("rossz.kxr"), {"login " + Demo().LogonName + u' ' + sealed, "formcreate USER02"});
    TProgramServices services;
    TFoForm& form = StartWith(file, services);
    ASSERT_EQ(boxes_.Boxes().size(), 1U);
    // The box puts text of its own before the error, so only the end is compared. The checks that
    // follow look for the password in both its sealed and its plain form, in the log, and for the
    // sealed form in the box.
    EXPECT_TRUE(boxes_.LastBox().Text.endsWith(QStringLiteral("Hibás jelszó"))) << qPrintable(boxes_.LastBox().Text);
    EXPECT_FALSE(boxes_.LastBox().Text.contains(sealed));
    EXPECT_FALSE(LogHolds(QStringLiteral("rossz-jelszo-42")));
    EXPECT_FALSE(LogHolds(sealed));
    EXPECT_TRUE(LogHolds(QStringLiteral("Hibás jelszó")));
    EXPECT_FALSE(form.LoggedIn());
    EXPECT_FALSE(form.isVisible()) << "a failed command file ends the program";

    // A password in the clear is no sealed value: refused with how to seal one.
    const QString clear =
        WriteScript(QStringLiteral("nyilt.kxr"), {"login " + Demo().LogonName + QStringLiteral(" titok123")});
    TProgramServices again;
    TFoForm& second = StartWith(clear, again);
    EXPECT_FALSE(second.LoggedIn());
    // Boxes are counted from the start of the test: one from the wrong password and one from this
    // run make two.
    ASSERT_EQ(boxes_.Boxes().size(), 2U);
    const QString told = boxes_.LastBox().Text;
    EXPECT_TRUE(told.contains(QStringLiteral("csak lezárt jelszót fogad el"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("ugyvitel --seal-password"))) << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("titok123")));
    EXPECT_FALSE(LogHolds(QStringLiteral("titok123")));
}

TEST_F(ScriptsTest, NothingOpensBeforeTheScriptsLogin)
{
    const QStringList statements[] = {
        {QStringLiteral("formcreate USER02")},
        {"datdir " + CompanyDir(QStringLiteral("CEG01"))},
        {QStringLiteral("postkey {F10}")},
        {QStringLiteral("showuserform")},
        {QStringLiteral("f1formcreate Lap")},
        // The main window's own fields and button, which open a company.
        {QStringLiteral("foform.cegnev.text CEG01"), QStringLiteral("foform.ev.text 2007"),
         QStringLiteral("foform.sbrendben.click")},
    };
    // Each case gets its own file and its own start, because the first refused statement ends the
    // run. The last case has three lines and must still bring exactly one box, which shows that
    // the run stopped at its first line.
    for (const QStringList& statement : statements) {
        const QString file = WriteScript(QStringLiteral("korai.kxr"), statement);
        TProgramServices services;
        const size_t shown = boxes_.Boxes().size();
        TFoForm& form = StartWith(file, services);
        ASSERT_EQ(boxes_.Boxes().size(), shown + 1) << statement.join(u'|').toStdString();
        EXPECT_TRUE(boxes_.LastBox().Text.endsWith(QStringLiteral("Bejelentkezés (login) nélkül nem hajtható végre")))
            << boxes_.LastBox().Text.toStdString();
        EXPECT_EQ(UsersEditor(), nullptr);
        EXPECT_FALSE(form.isVisible());
        // The refusal message alone would not prove that the company stayed closed, so the data
        // folder is checked too. This matters for the datdir case and for the one that works
        // through the main window's own fields.
        EXPECT_FALSE(PrgIni().DataDir.contains(QStringLiteral("CEG01"))) << statement.join(u'|').toStdString();
    }
}

TEST_F(ScriptsTest, TheSectionOfACodeRunsWhenItsWindowOpensFromTheMenu)
{
    // Four sections, of which two may run: the one for the code and the one for the code with the
    // logged-in user's number, filled in for %1. The FKV32 section clicks a control that should
    // not exist, so running it would bring a box. The section for user 999 relies on the demo user
    // having another number.
    installation_.WriteFile(ProgramDir() + QStringLiteral("AUTOEXEC.INI"),
                            ToCp1250(QStringLiteral("[FKV32]\nnincs.click\n[USER02]\ncbDisabled.checked 0\n"
                                                    "[USER02.%1]\nBtnJelszo.caption Saját\n[USER02.999]\n"
                                                    "BtnTorles.caption Másé\n")
                                         .arg(Demo().Id)));
    TProgramServices services;
    TFoForm& form = MakeForm(services.Services());
    // FormShow opens the login dialog and does not return until it is closed. The timer is queued
    // beforehand and fires inside the dialog's own event loop, where the dialog is the active
    // modal widget and can be filled in. Queued after FormShow, it would come too late.
    QTimer::singleShot(0, [this] {
        auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->SioLogonName->SetText(Demo().LogonName);
        login->SioPasw->SetText(QStringLiteral("titok123"));
        login->BtnRendben->click();
    });
    form.FormShow();
    ASSERT_TRUE(form.LoggedIn());
    ASSERT_TRUE(Open(form, QStringLiteral("CEG01"), QStringLiteral("2007")));
    TFunctionCall call;
    call.Code = QStringLiteral("USER02");
    services.Services().RunFunction(call);
    TfrmUser2Main* editor = UsersEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->cbDisabled->isChecked()) << "the code's section ran";
    EXPECT_EQ(editor->findChild<TXButton*>(QStringLiteral("BtnJelszo"))->text(), QStringLiteral("Saját"))
        << "the user's own section ran";
    EXPECT_NE(editor->BtnTorles->text(), QStringLiteral("Másé")) << "another user's section did not";
    EXPECT_TRUE(boxes_.Boxes().empty()) << "the other code's section did not run";
    editor->close();
    form.close();
}

TEST_F(ScriptsTest, AStartScriptOthersCanWriteIsRefusedWithAMessageNamingIt)
{
    const QString file = installation_.WriteFile(ProgramDir() + QStringLiteral("AUTOEXEC.INI"),
                                                 "[USER02]\nBtnJelszo.caption Mine\n");
    TProgramServices services;
    TFoForm& form = MakeForm(services.Services());
    QTimer::singleShot(0, [this] {
        auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->SioLogonName->SetText(Demo().LogonName);
        login->SioPasw->SetText(QStringLiteral("titok123"));
        login->BtnRendben->click();
    });
    form.FormShow();
    ASSERT_TRUE(form.LoggedIn());
    ASSERT_TRUE(Open(form, QStringLiteral("CEG01"), QStringLiteral("2007")));
    // Both rounds use the same file contents, so only the mode can explain a difference. 0666 lets
    // group and others write, 0644 only the owner. The mode is set with chmod, because the mode of
    // a newly created file also depends on the process's umask.
    for (const mode_t mode : {mode_t(0666), mode_t(0644)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(QFile::encodeName(file).constData(), mode), 0);
        const size_t shown = boxes_.Boxes().size();
        TFunctionCall call;
        call.Code = QStringLiteral("USER02");
        services.Services().RunFunction(call);
        TfrmUser2Main* editor = UsersEditor();
        // The editor must open in both rounds: refusing the start script skips its section but
        // does not stop the function.
        ASSERT_NE(editor, nullptr);
        const bool refused = mode == 0666;
        // Compares two truth values. With 0666 the caption must not be Mine, so false equals
        // false; with 0644 it must be Mine, so true equals true.
        EXPECT_EQ(editor->findChild<TXButton*>(QStringLiteral("BtnJelszo"))->text() == QStringLiteral("Mine"), !refused)
            << "the section ran only from the protected file";
        if (refused) {
            ASSERT_EQ(boxes_.Boxes().size(), shown + 1);
            EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A program nem indítja el és nem tölti be: ") + file
                                                 + QStringLiteral(" (") + file + QStringLiteral(" másnak is írható)"));
        } else {
            EXPECT_EQ(boxes_.Boxes().size(), shown);
        }
        editor->close();
        // Closing a widget does not by itself destroy it. Deleting it means the second round has
        // to open a new editor and cannot pass or fail on the caption left by the first.
        delete editor;
    }
    form.close();
}

} // namespace

namespace {

// Types the password into every password dialog of the script and counts them.
class TPasswordAnswerer {
public:
    // A password dialog holds up the script in an event loop of its own, and this timer keeps
    // ticking there, so the answer comes from within the wait. The object must therefore exist
    // before the run starts and live until it ends.
    explicit TPasswordAnswerer(const QString& password)
    {
        timer_.setInterval(5);
        // The lambda holds this, which is sound because the timer is a member: the connection ends
        // when the timer is destroyed together with the object.
        QObject::connect(&timer_, &QTimer::timeout, [this, password] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* field = dialog ? dialog->findChild<TSuperIO*>(QStringLiteral("SIO")) : nullptr;
            // Other modal windows have no SIO field and are left alone. A dialog already answered
            // is skipped as well, so if it is still active at a later tick it is neither filled
            // nor counted twice.
            if (!field || dialog == answered_)
                return;
            answered_ = dialog;
            ++Count;
            field->SetText(password);
            dialog->findChild<TBtnRendben*>(QStringLiteral("BtnRendben"))->click();
        });
        timer_.start();
    }
    // Counts dialogs, not timer ticks. It starts at zero for each object, which is why the test
    // makes a new answerer in each round.
    int Count = 0;

private:
    QTimer timer_;
    // A QPointer turns null when its dialog is deleted. With a plain pointer, a later dialog
    // created at the same address would be taken for the answered one and the script would wait
    // for ever.
    QPointer<QDialog> answered_;
};

TEST_F(ScriptsTest, UseridAsksEveryTimeUnlessTheRunKeepsThePassword)
{
    const TDemoUser& supervisor = users_[0];
    const QString login = "login " + Demo().LogonName + u' ' + EncodeSecret("titok123");
    // Both rounds switch to the supervisor and back to the demo user. With savepasw 0 each switch
    // asks, giving two dialogs; with savepasw 1 only the first does, giving one. The same typed
    // password fits both users.
    for (const bool keep : {false, true}) {
        const QString file = WriteScript(
            QStringLiteral("valt.kxr"),
            {login, keep ? "savepasw 1" : "savepasw 0", "userid " + QString::number(supervisor.Id),
             "userid " + QString::number(Demo().Id)});
        const TPasswordAnswerer answerer(QStringLiteral("titok123"));
        TProgramServices services;
        TFoForm& form = StartWith(file, services);
        EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
        EXPECT_EQ(PrgIni().UserNumber, Demo().Id) << keep;
        // The kept password spares the second dialog.
        EXPECT_EQ(answerer.Count, keep ? 1 : 2) << keep;
        form.close();
    }

    // A wrong password typed is refused.
    const QString file = WriteScript(QStringLiteral("rossz.kxr"), {login, "userid " + QString::number(supervisor.Id)});
    // The answerers of the loop were destroyed with their rounds, so this one alone types, and it
    // types a password that does not match.
    const TPasswordAnswerer answerer(QStringLiteral("rossz"));
    TProgramServices services;
    StartWith(file, services);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.endsWith(QStringLiteral("Hibás jelszó")));
    EXPECT_FALSE(LogHolds(QStringLiteral("rossz\n")));
}

} // namespace

namespace {

TEST_F(ScriptsTest, DatdirOpensACompanyOfTheInstallationThatTheUserMayOpen)
{
    // The denial is written before the program starts. Only CEG02 is denied, so the first datdir
    // succeeds and the last one fails.
    DenyCompany("CEG02", Demo().Id);
    const QString file =
        WriteScript(QStringLiteral("ceg.kxr"), {Login(), "datdir " + CompanyDir(QStringLiteral("CEG01")),
                                                "%C1%='%CEGAZONOSITO%'", "if '%C1%'<>'CEG01'", "raise 'nem a CEG01'",
                                                "endif", "datdir " + CompanyDir(QStringLiteral("CEG02"))});
    TProgramServices services;
    StartWith(file, services);
    ASSERT_EQ(boxes_.Boxes().size(), 1U);
    EXPECT_TRUE(boxes_.LastBox().Text.endsWith(QStringLiteral("CEG02 céghez nem rendelkezik megfelelô jogosultsággal!")))
        << qPrintable(boxes_.LastBox().Text);
    // The message names the failing line, counted from one: login is 1, the first datdir 2, the
    // assignment 3, if 4, raise 5, endif 6 and the datdir to CEG02 7.
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("7. sorában")));
    EXPECT_EQ(PrgIni().CompanyFolderName(), QStringLiteral("CEG01")) << "the denied company did not open";

    // A folder outside the installation is no company of it.
    const QString outside = WriteScript(QStringLiteral("kint.kxr"), {Login(), "datdir /tmp/"});
    TProgramServices again;
    StartWith(outside, again);
    ASSERT_EQ(boxes_.Boxes().size(), 2U);
    EXPECT_TRUE(boxes_.LastBox().Text.endsWith(QStringLiteral("cég nem létezik!"))) << qPrintable(boxes_.LastBox().Text);
    // PrgIni() outlasts the first run, so the folder is still the CEG01 opened there. The refused
    // datdir must leave it as it was.
    EXPECT_EQ(PrgIni().CompanyFolderName(), QStringLiteral("CEG01"));
}

TEST_F(ScriptsTest, TheCompanyOfTheCommandLineDeniedToTheUserOpensNoFunctionRecordOrVoucher)
{
    // As "/D:" leaves it: the company's folder, no check made yet.
    PrgIni().DataDir = CompanyDir(QStringLiteral("CEG01"));
    const QString company = QStringLiteral("CEG01");
    DenyCompany(company.toLatin1(), Demo().Id);
    // Each of the three ways into the company's data stands in its own try block. The error of one
    // is logged and the script goes on to the next, so a single run tests all three and still
    // reaches close.
    const QString file = WriteScript(
        QStringLiteral("tiltott.kxr"),
        {Login(), "try", "formcreate FKV5", "except", "eventlog '%ERRORMSG%'", "end", "try",
         "db.getfirst UGYFEL07 %U% 0", "except", "eventlog '%ERRORMSG%'", "end", "try", "printvoucher 1 SZ000001",
         "except", "eventlog '%ERRORMSG%'", "end", "close"});
    TProgramServices services;
    StartWith(file, services);
    EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
    // Three entries mean that each attempt failed once. The loop below then checks that each
    // failed for want of rights to this company and not for some other reason, such as a missing
    // record.
    ASSERT_EQ(boxes_.LogEntries().size(), 3U);
    const QString denied = company + QStringLiteral(" céghez nem rendelkezik megfelelô jogosultsággal!");
    for (const auto& entry : boxes_.LogEntries())
        EXPECT_TRUE(entry.Text.contains(denied)) << qPrintable(entry.Text);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible() && window->inherits("TPartner")) << "no partner card opened";
}

TEST_F(ScriptsTest, AListingStartedByAClickIsWaitedForWrittenStyledAndSaved)
{
    // A file with other contents is put at the target first, so the export has to replace it,
    // which the script asks for with /OVERWRITE. Reading the result as a workbook later proves
    // that the old contents are gone.
    const QString xlsx = installation_.WriteFile(installation_.RootDir() + QStringLiteral("lista.xlsx"), "regi");
    const QString html = installation_.RootDir() + QStringLiteral("lista.htm");
    const QString viewerHtml = installation_.RootDir() + QStringLiteral("nezo.htm");
    // The process statement stands between the click and the first use of the sheet, so the last
    // row is read from the finished listing. The script's row goes two below it: a listing ending
    // in row 10 gets its total in row 12, with row 11 left empty. HTML is saved twice, once by the
    // sheet itself and once by the viewer around it.
    const QString file = WriteScript(
        QStringLiteral("lista.kxr"),
        {Login(), "datdir " + CompanyDir(QStringLiteral("CEG01")), "formcreate FKV18", "Karton.click", "process",
         "F1Form.F1Book.getlastrow %UTOLSO%", "%R%=%UTOLSO%+2", "F1Form.F1Book.setcell %R% 1 'Kiss <b> Bt.'",
         "F1Form.F1Book.setcell %R% 2 Összesen fmtszovegjobb", "F1Form.F1Book.setstyle SUM %R% 1 1 3",
         "f1form.export XLS '" + xlsx + "' /OVERWRITE", "F1Form.F1Book.export HTML '" + html + "'",
         "f1form.export HTML '" + viewerHtml + "'",
         "F1Form.F1Book.find %SOR% %OSZLOP% Összesen", "F1Form.close", "formclose", "close"});
    TProgramServices services;
    TFoForm& form = StartWith(file, services);
    EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
    EXPECT_FALSE(form.isVisible()) << "the script ended the program";

    TF1Book6 book;
    ASSERT_EQ(book.Read(xlsx), SheetFileXlsx);
    // The row depends on the length of the listing, so it is found by its text. Rows count from
    // one, and zero means that the text was not found.
    int row = 0;
    for (int r = 1; r <= book.LastRow(); ++r)
        if (book.Text(r, 1) == QLatin1String("Kiss <b> Bt."))
            row = r;
    ASSERT_GT(row, 1) << "the listing's rows came before the script's";
    EXPECT_EQ(book.Text(row, 2), QStringLiteral("Összesen"));
    EXPECT_EQ(book.CellStyle(row, 2).HAlign, SheetHAlignRight);

    QFile page(html);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page is written in code page 1250 and decoded as such before the search. The angle
    // brackets in the cell's text must come out as entities; otherwise the browser would take them
    // for a tag.
    const QString text = FromCp1250(page.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Kiss &lt;b&gt; Bt."))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("<b> Bt.")));
    EXPECT_TRUE(text.contains(QStringLiteral("<table border=\"0\" width=\"100%\" collapsed cellspacing=\"0\"")))
        << "the listing's head has its table";
    EXPECT_TRUE(text.contains(QStringLiteral("bgcolor=\"#CCFFFF\"")) ) << "the total row's band";
    QFile saved(viewerHtml);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(FromCp1250(saved.readAll()), text) << "the viewer saves HTML through the same writer";
}

// A structure header and its lines: each line a component, its variant
// (0: a plain article) and its quantity of column 1.
void WriteStructure(const QString& folder, const char* code, uint8_t variant,
                    std::initializer_list<std::tuple<const char*, uint8_t, double>> lines)
{
    TTopFile headers(folder, QStringLiteral("STRFEJ07.BDT"), 0, nullptr);
    schema::STRFEJ_Record header{};
    // The code is stored in eight bytes padded with spaces, and the lines below copy it from the
    // header. Header and lines must agree on code and variant, as these are what ties them
    // together.
    std::memcpy(header.kod, QByteArray(code).leftJustified(8, ' ').constData(), 8);
    header.varia = variant;
    header.stat = 1;
    // The header holds the number of its lines in one byte, so a structure made here can have at
    // most 255.
    header.db = uint8_t(lines.size());
    uint8_t key[255] = {};
    ASSERT_TRUE(headers.btrv(2, &header, 0, key)) << headers.Status;
    TTopFile items(folder, QStringLiteral("STRTET07.BDT"), 0, nullptr);
    uint8_t number = 0;
    for (const auto& [component, componentVariant, quantity] : lines) {
        schema::STRTET_Record line{};
        std::memcpy(line.fkod, header.kod, 8);
        line.fvaria = variant;
        // Lines are numbered from one in the order given, which also tells apart two lines of the
        // same structure.
        line.sor = ++number;
        std::memcpy(line.kod, QByteArray(component).leftJustified(8, ' ').constData(), 8);
        line.varia = componentVariant;
        line.term1 = quantity;
        ASSERT_TRUE(items.btrv(2, &line, 0, key)) << items.Status;
    }
}

TEST_F(ScriptsTest, AScriptTotalsAStructureAndPutsAPictureIntoASheet)
{
    // TERMEK01/1: a plain article 2.5 times and the sub-assembly ALKATR01/2
    // twice; the sub-assembly holds 1.5 of a material and, by mistake, the
    // product itself, which adds nothing.
    const QString company = CompanyDir(QStringLiteral("CEG01"));
    WriteStructure(company, "TERMEK01", 1, {{"CSAVAR01", 0, 2.5}, {"ALKATR01", 2, 2}});
    WriteStructure(company, "ALKATR01", 2, {{"ANYAG001", 0, 1.5}, {"TERMEK01", 1, 10}});
    const QString png = installation_.RootDir() + QStringLiteral("logo.png");
    QImage logo(24, 16, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(png));
    const QString sheet = installation_.RootDir() + QStringLiteral("kepes.vts");
    // The sheet is exported before the second loadpicture, the one with the missing file. The
    // single picture expected in the saved sheet is therefore the one from the first load.
    const QString file = WriteScript(
        QStringLiteral("struktura.kxr"),
        {Login(), "datdir " + company, "eventlog 'termek=%TermJellemzo1(TERMEK01 1)%'",
         "eventlog 'nincs=%TermJellemzo1(NINCS 1)%'", "f1formcreate Kepes", "Kepes.F1Book.setcell 1 1 Logó",
         "Kepes.F1Book.loadpicture 3 2 '" + png + "'", "Kepes.F1Book.export VTS '" + sheet + "'", "try",
         "Kepes.F1Book.loadpicture 1 1 '" + installation_.RootDir() + "nincs.png'", "except",
         "eventlog 'nincs kep'", "end", "f1formclose Kepes", "close"});
    TProgramServices services;
    TFoForm& form = StartWith(file, services);
    EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
    EXPECT_FALSE(form.isVisible());
    // The plain article gives 2.5 and the sub-assembly 2 times 1.5, which is 3, so the total is
    // 5.5. The line that leads back to the product must neither add its 10 nor send the
    // calculation round without end. The expected text is built with the program's own formatter,
    // so it follows the rounding setting.
    EXPECT_TRUE(LogHolds("termek=" + PrfStd().FloatToFixed(5.5, Sysr().kpkerekit)));
    EXPECT_TRUE(LogHolds("nincs=" + PrfStd().FloatToFixed(0, Sysr().kpkerekit)));
    EXPECT_TRUE(LogHolds(QStringLiteral("nincs kep"))) << "a picture file that is missing is a script error";

    TF1Book6 book;
    ASSERT_EQ(book.Read(sheet), SheetFileNative);
    ASSERT_EQ(book.CurrentSheetData().Pictures.size(), 1u);
    const TSheetPicture& picture = book.CurrentSheetData().Pictures[0];
    // The script's loadpicture 3 2 names the row first and then the column, as setcell does.
    EXPECT_EQ(picture.Row, 3);
    EXPECT_EQ(picture.Col, 2);
    EXPECT_EQ(QImage::fromData(picture.Png).size(), logo.size());
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("Logó"));
}

// A command file drives the spreadsheet exchange: the window opened by its
// code, a workbook typed in, a stored macro chosen in the macro window, the
// rows processed and the workbook written out; a row whose key finds no
// article stays as it was.
TEST_F(ScriptsTest, ACommandFileFillsAWorkbookInTheSpreadsheetExchange)
{
    const QString company = CompanyDir(QStringLiteral("CEG01"));
    {
        // The file object lives only in this block, so the article file is closed again before the
        // program starts and opens the company.
        TTopFile articles(company, QStringLiteral("CTORZS07.BDT"), 0, nullptr);
        schema::CTORZS_Record article{};
        std::memcpy(article.ckod, "C1      ", 8);
        std::memcpy(article.cnev, QByteArray("Csavar").leftJustified(sizeof article.cnev, ' ').constData(),
                    sizeof article.cnev);
        article.ar = 12.5;
        article.stat = 1;
        uint8_t key[255] = {};
        articles.DataLen = sizeof article;
        ASSERT_TRUE(articles.btrv(2, &article, 0, key)) << articles.Status;
        const QString dataDir = PrgIni().DataDir;
        // The macro store is given no folder, so the data folder is pointed at the company while
        // the macro is saved. The old value is put back afterwards, and the script has to open the
        // company with its own datdir.
        PrgIni().DataDir = company;
        sheetservice::TMacro macro;
        macro.KeyRow = 1;
        macro.KeyCol = 1;
        // Both columns have their header in row 1, next to the key column 1. The key C1 in row 2
        // finds the article, so column 2 gets its name and column 3 its price, 12.5. The key NINCS
        // in row 3 finds none, so the text typed beside it must survive.
        macro.Columns = {{1, 2, QStringLiteral("Név"), true, sheetservice::BuiltInId(15), sheetservice::ItemArticle, {}},
                         {1, 3, QStringLiteral("Ár"), true, sheetservice::BuiltInId(0), sheetservice::ItemArticle,
                          QStringLiteral("0.00")}};
        sheetservice::TMacroStore().Store(QStringLiteral("ARAK"), macro);
        PrgIni().DataDir = dataDir;
    }
    const QString sheet = installation_.RootDir() + QStringLiteral("arak.vts");
    const QString file = WriteScript(
        QStringLiteral("arak.kxr"),
        {Login(), "datdir " + company, "formcreate EXCSERV", "WorkBook.setcell 1 1 Cikkszám", "WorkBook.setcell 2 1 C1",
         "WorkBook.setcell 3 1 NINCS", "WorkBook.setcell 3 2 marad", "MnuMakrok.click", "MacroForm.Tree.select 'ARAK'",
         "MacroForm.BtnRendben.click", "BtnFeldolg.click", "WorkBook.export VTS '" + sheet + "'", "formclose",
         "close"});
    TProgramServices services;
    TFoForm& form = StartWith(file, services);
    EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
    EXPECT_TRUE(boxes_.LogEntries().empty()) << qPrintable(boxes_.LogEntries().empty() ? QString() : boxes_.LogEntries()[0].Text);
    EXPECT_FALSE(form.isVisible());
    TF1Book6 book;
    ASSERT_EQ(book.Read(sheet), SheetFileNative);
    EXPECT_EQ(book.Text(1, 2), QStringLiteral("Név")) << "the macro's header";
    EXPECT_EQ(book.Text(2, 2), QStringLiteral("Csavar"));
    EXPECT_EQ(book.Number(2, 3), 12.5);
    EXPECT_EQ(book.Text(3, 2), QStringLiteral("marad"));
}

TEST_F(ScriptsTest, AScriptTypesANumberWithEitherPointAndReadsBackItsValue)
{
    // One number is typed with a comma and one with a point, and gettext must give both back with
    // a point: 1200,5 reads as 1200.5. The script does not close the card, because the test goes
    // on to look at the fields themselves.
    const QString file = WriteScript(
        QStringLiteral("ar.kxr"),
        {Login(), "datdir " + CompanyDir(QStringLiteral("CEG01")), "formcreate FKV4", "BtnUj.click",
         "ar.text 1200,5", "ar.gettext %A%", "if '%A%'<>'1200.5'", "raise 'az ár: %A%'", "endif",
         "alap.text 2.5", "alap.gettext %Q%", "if '%Q%'<>'2.5'", "raise 'a mennyiség: %Q%'", "endif"});
    TProgramServices services;
    StartWith(file, services);
    EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
    EXPECT_TRUE(boxes_.LogEntries().empty()) << qPrintable(boxes_.LogEntries().empty() ? QString()
                                                                                       : boxes_.LogEntries().back().Text);
    TCikkForm* card = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TCikkForm*>(window); found && found->isVisible())
            card = found;
    ASSERT_NE(card, nullptr) << "the script opened the article card";
    // Unlike gettext, the field on screen follows the locale: with a decimal comma it shows 1200,5
    // and 2,5, with no separator between the thousands.
    const QString point = QLocale().decimalPoint();
    EXPECT_EQ(card->ar->Edit()->text(), "1200" + point + "5") << "the field shows the locale's point";
    EXPECT_EQ(card->alap->Edit()->text(), "2" + point + "5");
    // Leaves the new article without saving it, then deletes the card while the services it was
    // opened with still exist.
    card->BtnPardonClick();
    delete card;
}

TEST_F(ScriptsTest, ARecordScriptReadsTheCompanyItHasJustOpened)
{
    // The record is inserted in CEG01 and looked up in CEG02, where status 4, the Btrieve code for
    // a key not found, is the right answer. Finding it there would mean that the script still read
    // the first company's file. The last lookup, back in CEG01, shows that the record itself was
    // kept.
    const QString file = WriteScript(
        QStringLiteral("cegek.kxr"),
        {Login(), "datdir " + CompanyDir(QStringLiteral("CEG01")), "%U.KOD%='P00001'", "%U.NEV%='Első partner'",
         "db.insert UGYFEL07 %U% 0", "if %U.$STAT%<>0", "raise 'nem írta be'", "endif",
         "datdir " + CompanyDir(QStringLiteral("CEG02")), "db.getequal UGYFEL07 %R% 0 P00001",
         "if %R.$STAT%<>4", "raise 'a másik cég partnere'", "endif", "datdir " + CompanyDir(QStringLiteral("CEG01")),
         "db.getequal UGYFEL07 %R% 0 P00001", "if '%R.NEV%'<>'Első partner'", "raise 'nincs meg'", "endif", "close"});
    TProgramServices services;
    TFoForm& form = StartWith(file, services);
    EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
    EXPECT_FALSE(form.isVisible());
}

} // namespace

namespace {

TEST_F(ScriptsTest, AnExecuteEntryOfTheMenuRunsItsCommandFileWithItsWords)
{
    // The first record is a heading at the top level and the second an entry beneath it, tied to
    // it by the number 9000. Both are in the menu file before the main window is made, so the
    // window finds them when it builds its menu.
    for (const QByteArray& record :
         {MenuEntryRecord(0, 9000, QString(), QString(), QStringLiteral("Szkriptek"), QString()),
          MenuEntryRecord(9000, 9001, QStringLiteral("EXECUTE"), QString(), QStringLiteral("Paraméter"),
                          QStringLiteral("%PRGDIR%param.kxr abc 'd e'"))}) {
        TTopFile menu(ProgramDir(), TMenuFile::FileName(), 0, nullptr);
        // The insert takes a pointer to writable data and the loop variable is constant, so a copy
        // is passed.
        QByteArray bytes = record;
        uint8_t key[255] = {};
        menu.DataLen = uint16_t(bytes.size());
        ASSERT_TRUE(menu.btrv(2, bytes.data(), 0, key)) << menu.Status;
    }
    // This script has no login line; it runs for the user who logged in through the dialog. The
    // quotes in the menu entry keep d and e together as one word, so the second parameter is both
    // letters with the space between them.
    WriteScript(QStringLiteral("param.kxr"), {"eventlog 'elso=%PARAMSTR(1)%'", "eventlog 'masodik=%PARAMSTR(2)%'"});
    TProgramServices services;
    TFoForm& form = MakeForm(services.Services());
    QTimer::singleShot(0, [this] {
        auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->SioLogonName->SetText(Demo().LogonName);
        login->SioPasw->SetText(QStringLiteral("titok123"));
        login->BtnRendben->click();
    });
    form.FormShow();
    ASSERT_TRUE(form.LoggedIn());
    auto* panel = form.findChild<TMainMenuPanel*>();
    ASSERT_NE(panel, nullptr);
    // Runs the entry by its number, without a click on the panel. The log is checked straight
    // afterwards, so the command file has to finish within this call.
    panel->RunMenuEntry(9001);
    EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
    EXPECT_TRUE(LogHolds(QStringLiteral("elso=abc"))) << "PARAMSTR 1 is the entry's first word";
    EXPECT_TRUE(LogHolds(QStringLiteral("masodik=d e")));
    form.close();
}

} // namespace

namespace {

TEST_F(ScriptsTest, AScriptedMenuItemRunsItsProcedureOrFileButNeverDisturbsARunningScript)
{
    const QString other = WriteScript(QStringLiteral("masik.kxr"), {"eventlog 'masik fut %PARAMSTR(1)%'"});
    // The procedure stands after the main lines and runs only when called, so starting the file
    // must not log its text. The click on the new item inside the try block comes while the script
    // is still running and must end in except. Without a close at the end, the window and its new
    // items stay for the checks below.
    const QString file = WriteScript(
        QStringLiteral("menu.kxr"),
        {Login(), "%SZO%='xyz'", "FoForm.Kedvencek.add Sajat 'Saját tétel' 'procedure sajat'",
         "FoForm.Kedvencek.add Kulso 'Külső' '" + other + " %SZO%'", "try", "FoForm.Sajat.click", "except",
         "eventlog 'futas kozben: %ERRORMSG%'", "end", "procedure sajat", "eventlog 'sajat fut'", "endproc"});
    TProgramServices services;
    TFoForm& form = StartWith(file, services);
    EXPECT_TRUE(boxes_.Boxes().empty()) << qPrintable(boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text);
    EXPECT_TRUE(LogHolds(QStringLiteral("futas kozben: Egy parancsállomány már fut")))
        << "a click during the run is refused, not run inside it";
    EXPECT_FALSE(LogHolds(QStringLiteral("sajat fut")));

    // The first word after add becomes the action's object name and the quoted text its caption,
    // so the items can be found by name.
    auto* own = form.findChild<QAction*>(QStringLiteral("Sajat"));
    auto* outside = form.findChild<QAction*>(QStringLiteral("Kulso"));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(own->text(), QStringLiteral("Saját tétel"));
    own->trigger();
    EXPECT_TRUE(LogHolds(QStringLiteral("sajat fut"))) << "the procedure of the script that added the item";
    // A second click must work like the first: the procedure stays available after it has run. A
    // refusal would bring a box, which the last check rules out.
    own->trigger();
    outside->trigger();
    EXPECT_TRUE(LogHolds(QStringLiteral("masik fut xyz"))) << "the file, its word taking the variable";
    EXPECT_TRUE(boxes_.Boxes().empty());
    form.close();
}

} // namespace
