// The main window with the manager window: switching company and year,
// the function windows, the module flags, the user's own records.
#include "tests/app/mainform/MainFormFixture.h"

#include "app/frames/managerwindow/TManagerForm.h"
#include "app/records/users/TUsersNames.h"
#include "app/users/TfrmLoginForm.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/tables/TTopUsersNam.h"
#include "schema/records/USERSNAM.h"

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QTabWidget>
#include <QImage>
#include <QPixmap>

#include <sodium.h>

#include <cstring>

namespace {

class SessionTest : public MainFormTest {
protected:
    // The form made first, then the manager, then the form's start.
    TFoForm& StartWithManager(TFoFormServices services)
    {
        TFoForm& form = MakeForm(std::move(services));
        manager_ = std::make_unique<TManagerForm>(&form);
        form.FormShow();
        return form;
    }
    // The manager was given a pointer to the form, and the forms are released only in the base
    // fixture's destructor, so the manager goes first.
    void TearDown() override { manager_.reset(); }

    // The length is the full width of the fixed field, which the callers take with sizeof.
    static void SetText(char* field, int length, const char* text) { PrfStd().StrToField(QString::fromUtf8(text), field, length); }

    // User 5, "anna", password "titok", logged in.
    // Enabled, the program's login takes it.
    void AddUser(bool enabled = false)
    {
        // Lowers the cost of password hashing for the whole process, to keep the tests quick. The
        // second number is in KiB, as the division by 1024 in the calls that raise it again shows.
        SetPasswordHashCost(1, 8);
        TTopUsersNam users(ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        schema::USERSNAM_Record user{};
        user.id = 5;
        user.aktiv = enabled ? 1 : 0;
        SetText(user.nev, sizeof user.nev, "anna");
        SetText(user.jelszo, sizeof user.jelszo, "titok");
        SetText(user.hosszunev, sizeof user.hosszunev, "Kovács Anna");
        uint8_t key[255] = {};
        // On a failed insert the function returns here and the user number is not set.
        ASSERT_TRUE(users.btrv(engine::op::kInsert, &user, 0, key));
        // The fake login only answers true, so the session's user is named here. Call this before
        // the form starts.
        PrgIni().UserNumber = 5;
    }
    schema::USERSNAM_Record StoredUser()
    {
        // Opens the table anew, so the tests see the stored record and not the copy the form
        // holds.
        TTopUsersNam users(ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        schema::USERSNAM_Record user{};
        uint8_t key[255] = {};
        const int32_t id = 5;
        // The key is the number's four raw bytes at the front of the zeroed buffer.
        std::memcpy(key, &id, sizeof id);
        EXPECT_TRUE(users.btrv(engine::op::kGetEqual, &user, 0, key));
        return user;
    }
    static qint64 OutOfOffice(const schema::USERSNAM_Record& user)
    {
        qint64 value = 0;
        // The field is raw bytes, so the value is copied out of it. Zero means that no date is
        // set.
        std::memcpy(&value, user.tavol, sizeof value);
        return value;
    }

    std::unique_ptr<TManagerForm> manager_;
};

TEST_F(SessionTest, SwitchingReopensTheLastFunctionOnlyWhenOneWasOpened)
{
    TFoForm& form = StartWithManager(FakeServices());
    ASSERT_TRUE(Open(form, QStringLiteral("CEG01"), QStringLiteral("2007")));
    EXPECT_EQ(manager_->Company(), QStringLiteral("CEG01"));

    manager_->cegek->SetText(QStringLiteral("CEG02"));
    manager_->btnValtas->click();
    EXPECT_EQ(PrgIni().DataDir, CompanyDir(QStringLiteral("CEG02")));
    // The fake LastFunction still returns an empty call, so the switch has nothing to reopen.
    EXPECT_TRUE(calls_.Started.empty()) << "no function was opened before";
    EXPECT_EQ(form.CegNev->Text(), QStringLiteral("CEG02"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("BORVIKA Dorezozei rendszer - Második Bt."));

    lastFunction_ = {QStringLiteral("FKV32"), QStringLiteral("SZAMLA"), QStringLiteral("Számlák")};
    // Typed in lower case, the name still opens the company, and the manager then shows it as
    // CEG01.
    manager_->cegek->SetText(QStringLiteral("ceg01"));
    manager_->btnValtas->click();
    ASSERT_EQ(calls_.Started.size(), 1U);
    EXPECT_EQ(calls_.Started[0].Code, QStringLiteral("FKV32"));
    EXPECT_EQ(calls_.Started[0].Icon, QStringLiteral("SZAMLA"));
    EXPECT_EQ(manager_->Company(), QStringLiteral("CEG01"));

    // A company that cannot be opened opens nothing and keeps the one open before.
    manager_->cegek->SetText(QStringLiteral("NINCS"));
    manager_->btnValtas->click();
    EXPECT_EQ(calls_.Started.size(), 1U);
    EXPECT_EQ(PrgIni().DataDir, CompanyDir(QStringLiteral("CEG01")));
    EXPECT_EQ(form.CegNev->Text(), QStringLiteral("CEG01"));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("NINCS cég nem létezik!"));
}

TEST_F(SessionTest, LeavingTheMenuForTheFieldsClosesTheFunctionWindows)
{
    TFoForm& form = StartWithManager(FakeServices());
    ASSERT_TRUE(Open(form, QStringLiteral("CEG01"), QStringLiteral("2007")));
    // A child of the form that is a window of its own, which is how the form can find it as a
    // function window.
    auto* invoices = new QWidget(&form, Qt::Window);
    invoices->setWindowTitle(QStringLiteral("Számlák"));
    invoices->show();
    // The handler is called directly, so the test needs no real keyboard focus.
    form.ev->OnEnter(form.ev);
    EXPECT_FALSE(invoices->isVisible());
    EXPECT_EQ(calls_.HelpTexts, QStringList{QStringLiteral("Év")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("BORVIKA Dorezozei rendszer - Első Kft.")) << "only the company field clears it";
}

TEST_F(SessionTest, UntickedModulesAreOffForTheSessionAndInItsRecord)
{
    {
        // This manager has no form and is gone before the session starts, so the ticks can reach
        // the session only through what was stored.
        TManagerForm settings(nullptr);
        settings.Modulok->SetChecked(1, false);
        settings.Modulok->SetChecked(11, false);
    }
    TFoForm& form = StartWithManager(FakeServices());
    EXPECT_FALSE(ModuleInUse(TModule::Keszlet));
    EXPECT_FALSE(ModuleInUse(TModule::EsemenyKezelo));
    EXPECT_TRUE(ModuleInUse(TModule::Deviza));
    // The record keeps the modules in groups of ten: item 1 is modul0[1], item 11 is modul10[1].
    // Item 12, modul10[2], was left ticked and stays 1.
    EXPECT_EQ(form.Session()->Record().modul0[1], 0);
    EXPECT_EQ(form.Session()->Record().modul10[1], 0);
    EXPECT_EQ(form.Session()->Record().modul10[2], 1);
}

TEST_F(SessionTest, TheLoginShowsTheUsersNameAndMarks)
{
    AddUser();
    TFoForm& form = StartWithManager(FakeServices());
    EXPECT_TRUE(form.LoggedIn());
    EXPECT_EQ(form.Felhasznalo->Text(), QStringLiteral("Kovács Anna"));
    EXPECT_FALSE(form.OutOfOfficeItem->isChecked());
    manager_->show();
    // The manager shows the logon name and the number, while the form above shows the long name.
    EXPECT_EQ(manager_->UserName->text(), QStringLiteral("anna                 (5)"));
}

TEST_F(SessionTest, APasswordChangeNeedsTheCurrentPasswordAndTwiceTheSameNewOne)
{
    AddUser();
    QString askedFor;
    TPasswordChange answer;
    TFoFormServices services = FakeServices();
    // The lambda returns the answer as it is at the moment of the call, so the loop below changes
    // what is typed by assigning it.
    services.AskPasswordChange = [&](QWidget*, const QString& logonName) {
        askedFor = logonName;
        return std::optional<TPasswordChange>(answer);
    };
    TFoForm& form = StartWithManager(services);
    // The successful change comes last, because the two refused cases rely on the first password
    // still being stored.
    const struct {
        const char* id;
        TPasswordChange typed;
        bool changed;
    } cases[] = {
        {"new ones differ", {QStringLiteral("titok"), QStringLiteral("uj"), QStringLiteral("uj2")}, false},
        {"wrong current", {QStringLiteral("rossz"), QStringLiteral("uj"), QStringLiteral("uj")}, false},
        {"right", {QStringLiteral("titok"), QStringLiteral("új jelszó"), QStringLiteral("új jelszó")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const size_t shown = boxes_.Boxes().size();
        answer = c.typed;
        form.PasswordItem->trigger();
        EXPECT_EQ(askedFor, QStringLiteral("anna"));
        const schema::USERSNAM_Record user = StoredUser();
        // The old and the new password are both checked, so exactly one of them must fit the
        // stored record after each case.
        EXPECT_EQ(TTopUsersNam::CheckPassword(&user, QStringLiteral("új jelszó")), c.changed);
        EXPECT_EQ(TTopUsersNam::CheckPassword(&user, QStringLiteral("titok")), !c.changed);
        // A refusal adds one box, a success none.
        EXPECT_EQ(boxes_.Boxes().size(), shown + (c.changed ? 0 : 1));
        if (!c.changed) {
            EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Hibás jelszó"));
        }
    }
    // Puts the cost back to libsodium's interactive limits. Its memory limit is in bytes, hence
    // the division.
    SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
}

// On a server installation of two roles the workstation role writes no
// users record: the change goes through the owner's function, which checks
// the current password against the user's verifier.
TEST_F(SessionTest, OnAServerOfTwoRolesTheWorkstationChangesItsOwnPasswordThroughTheOwnersFunction)
{
    // Added before the role is switched, since the workstation role could not write the record. It
    // is enabled because the login here is the program's own.
    AddUser(true);
    if (!installation_.UseWorkstationRole())
        GTEST_SKIP() << "the roles are the server's (UGYV_TEST_BACKEND=server)";
    TPasswordChange answer;
    TFoFormServices services = FakeServices();
    // The program's login: the session goes on as the user's login role.
    services.Login = [](QWidget*) {
        // Drops the list of users held so far, so that the login works from a new one.
        FreeUsersNames();
        // Success is the number of the user, the 5 that AddUser stored, not just any answer.
        return UsersNames().Authenticate(QStringLiteral("anna"), QStringLiteral("titok")) == 5;
    };
    services.AskPasswordChange = [&](QWidget*, const QString&) { return std::optional<TPasswordChange>(answer); };
    TFoForm& form = StartWithManager(services);
    const size_t shown = boxes_.Boxes().size();
    answer = {QStringLiteral("rossz"), QStringLiteral("uj"), QStringLiteral("uj")};
    form.PasswordItem->trigger();
    ASSERT_EQ(boxes_.Boxes().size(), shown + 1);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Hibás jelszó"));
    answer = {QStringLiteral("titok"), QStringLiteral("uj"), QStringLiteral("uj")};
    form.PasswordItem->trigger();
    // The count is still the one after the refusal, so the successful change showed no box. If it
    // did, its text is printed.
    EXPECT_EQ(boxes_.Boxes().size(), shown + 1) << qPrintable(boxes_.LastBox().Text);
    const schema::USERSNAM_Record user = StoredUser();
    EXPECT_TRUE(TTopUsersNam::CheckPassword(&user, QStringLiteral("uj")));
    EXPECT_FALSE(TTopUsersNam::CheckPassword(&user, QStringLiteral("titok")));
    SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
}

// The workstation role writes no users record either for the out-of-office
// date: the owner's function sets it with the proof the login made of the
// password. Without that login it is refused and the item stays unticked.
TEST_F(SessionTest, OnAServerOfTwoRolesTheWorkstationMarksItselfOutOfOfficeThroughTheOwnersFunction)
{
    AddUser(true);
    if (!installation_.UseWorkstationRole())
        GTEST_SKIP() << "the roles are the server's (UGYV_TEST_BACKEND=server)";
    TFoFormServices services = FakeServices();
    services.AskDate = [](const QString&) { return TDateTime(46100); };
    // The program's login dialog, its password typed.
    bool loggedIn = false;
    services.Login = [&loggedIn](QWidget* owner) {
        FreeUsersNames();
        TfrmLoginForm login(owner);
        login.SioLogonName->SetText(QStringLiteral("anna"));
        login.SioPasw->SetText(QStringLiteral("titok"));
        // The dialog is never shown: the click runs its handler at once, and the result can be
        // read on the next line.
        login.BtnRendben->click();
        loggedIn = login.result() == QDialog::Accepted;
        return loggedIn;
    };
    TFoForm& form = StartWithManager(services);
    // The form's start has already logged in and left a proof, so it is dropped here to bring
    // about the refused case.
    TTopUsersNam::ForgetSessionProof();

    const size_t shown = boxes_.Boxes().size();
    form.OutOfOfficeItem->trigger();
    EXPECT_EQ(boxes_.Boxes().size(), shown + 1) << "refused without the login's proof";
    EXPECT_FALSE(form.OutOfOfficeItem->isChecked());
    EXPECT_EQ(OutOfOffice(StoredUser()), 0);

    // Cleared because the first login set it. Only a login run by the menu item can make it true
    // again.
    loggedIn = false;
    form.LoginAgainItem->trigger();
    ASSERT_TRUE(loggedIn) << qPrintable(boxes_.LastBox().Text);
    ASSERT_EQ(PrgIni().UserNumber, 5);
    // Counted anew after the login, so that the check below covers only the marking.
    const size_t afterLogin = boxes_.Boxes().size();
    form.OutOfOfficeItem->trigger();
    EXPECT_EQ(boxes_.Boxes().size(), afterLogin) << qPrintable(boxes_.LastBox().Text);
    EXPECT_TRUE(form.OutOfOfficeItem->isChecked());
    EXPECT_EQ(OutOfOffice(StoredUser()), OutOfOfficeFileTime(46100));
    // Triggered while ticked, the item takes the mark away and the stored value returns to zero.
    form.OutOfOfficeItem->trigger();
    EXPECT_FALSE(form.OutOfOfficeItem->isChecked());
    EXPECT_EQ(OutOfOffice(StoredUser()), 0);
    const schema::USERSNAM_Record stored = StoredUser();
    EXPECT_TRUE(TTopUsersNam::CheckPassword(&stored, QStringLiteral("titok"))) << "the password stays";
    // The form's own copy of the record must keep the password too, not only the stored one.
    EXPECT_TRUE(TTopUsersNam::CheckPassword(&form.LoggedInUser(), QStringLiteral("titok")));
    // The proof belongs to the class and not to a form, so it would otherwise remain for the tests
    // that follow.
    TTopUsersNam::ForgetSessionProof();
    SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
}

TEST_F(SessionTest, OutOfOfficeTakesADateAndACancelledPromptMarksNothing)
{
    AddUser();
    // Zero is what the prompt gives when it is cancelled, so the first trigger must leave both the
    // item and the record unmarked.
    TDateTime answer = 0;
    QString prompt;
    TFoFormServices services = FakeServices();
    services.AskDate = [&](const QString& text) {
        prompt = text;
        return answer;
    };
    TFoForm& form = StartWithManager(services);

    form.OutOfOfficeItem->trigger();
    EXPECT_EQ(prompt, QStringLiteral("Irodán kívűl vagyok eddig:"));
    EXPECT_FALSE(form.OutOfOfficeItem->isChecked());
    EXPECT_EQ(OutOfOffice(StoredUser()), 0);

    answer = 39500;
    form.OutOfOfficeItem->trigger();
    EXPECT_TRUE(form.OutOfOfficeItem->isChecked());
    EXPECT_EQ(OutOfOffice(StoredUser()), OutOfOfficeFileTime(39500)) << "the form the login reads";
    // Checks the copy in the form, which was renewed or kept when the date was written.
    EXPECT_TRUE(TTopUsersNam::CheckPassword(&form.LoggedInUser(), QStringLiteral("titok"))) << "the password stays";

    // The prompt would still answer with the same date, yet the record ends at zero, so unticking
    // does not store that answer.
    form.OutOfOfficeItem->trigger();
    EXPECT_FALSE(form.OutOfOfficeItem->isChecked());
    EXPECT_EQ(OutOfOffice(StoredUser()), 0);
}

TEST_F(SessionTest, InServiceModeAnUnhandledErrorIsLoggedWithTheLastFunctionAndEndsTheProgram)
{
    TFoForm& form = StartWithManager(FakeServices());
    lastFunction_ = {QStringLiteral("FKV32"), 0, QString()};
    const size_t shown = boxes_.Boxes().size();
    // Service mode is on for this one call only. The second error below is handled with it off and
    // is shown in a box instead.
    PrgIni().ServiceMode = true;
    form.HandleException(EBorvikaException(QStringLiteral("Váratlan hiba")));
    PrgIni().ServiceMode = false;
    EXPECT_EQ(boxes_.Boxes().size(), shown);
    // In service mode the error shows no box; it asks once for the program's end and leaves a log
    // entry.
    EXPECT_EQ(boxes_.TerminateRequests(), 1);
    // Stops here when the log is empty, since the next lines read its last entry.
    ASSERT_FALSE(boxes_.LogEntries().empty());
    EXPECT_TRUE(boxes_.LogEntries().back().Text.contains(QStringLiteral("Váratlan hiba")));
    EXPECT_TRUE(boxes_.LogEntries().back().Text.contains(QStringLiteral("FKV32")));

    form.HandleException(std::runtime_error("plain"));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("plain"));
}

// Run by hand under a display server: UGYV_SCREENSHOT=<file.png>.
TEST_F(SessionTest, Screenshot)
{
    const QString file = qEnvironmentVariable("UGYV_SCREENSHOT");
    if (file.isEmpty())
        GTEST_SKIP() << "UGYV_SCREENSHOT names no file";
    AddUser();
    TFoForm& form = StartWithManager(FakeServices());
    form.resize(800, 520);
    form.show();
    ASSERT_TRUE(Open(form, QStringLiteral("CEG01"), QStringLiteral("2007")));
    // Lets the pending layout and paint events run, so that the picture shows the opened company.
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(file));
    manager_->show();
    manager_->Pages->setCurrentIndex(1);
    QApplication::processEvents();
    // The replacement works on a copy, so the first name stays as given: shot.png leads to
    // shot-manager.png for the second picture.
    EXPECT_TRUE(manager_->grab().save(QString(file).replace(QStringLiteral(".png"), QStringLiteral("-manager.png"))));
}

} // namespace
