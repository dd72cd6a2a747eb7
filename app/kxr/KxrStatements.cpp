// The statements of command files: a command word and its arguments.
#include "app/kxr/TKxr.h"

#include "app/frames/managerwindow/TManagerForm.h"
#include "app/kxr/KxrText.h"
#include "app/kxr/TFrmKxrUser.h"
#include "app/records/users/TUsersNames.h"
#include "app/records/users/UserRestrictions.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TXDialog.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/WindowOps.h"
#include "base/mail/TXSmtp.h"
#include "base/params/ParamSecret.h"
#include "base/userfields/TUserForm.h"
#include "platform/ProgramStart.h"
#include "platform/RasConnection.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include <sys/resource.h>

#include <utility>

// What a test of Qt does to send a key through the shortcuts first: part of
// Qt's Gui library, not of its public headers.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace {

// How long "postkey" waits for the window it names.
constexpr int PostKeyWaitMs = 30000;

// A keystroke as the window would get it from the keyboard: a shortcut
// (a button's hot key) takes it first, else the widget.
void SendKeystroke(QWidget* target, const TKxrKeystroke& key)
{
    const auto modifiers = Qt::KeyboardModifiers(key.Modifiers);
    if (qt_sendShortcutOverrideEvent(target, 0, key.Key, modifiers, key.Text))
        return;
    const QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, key.Key, modifiers, key.Text);
    QApplication::sendEvent(target, &press);
    if (!guard)
        return;
    QKeyEvent release(QEvent::KeyRelease, key.Key, modifiers, key.Text);
    QApplication::sendEvent(target, &release);
}

QString NoRight()
{
    return Tr(QStringLiteral("rsNincsJoga=Önnek nincs joga ezt a funkció elindítani"));
}

QString WrongPassword()
{
    return Tr(QStringLiteral("rsPasswError=Hibás jelszó"));
}

// The words of an argument text, each with the variables put in on its own,
// so that a value stays one word whatever it holds.
QStringList ExpandedWords(TKxr& kxr, const QString& text)
{
    QStringList words;
    for (const QString& word : QProcess::splitCommand(text))
        words << kxr.Expand(word, false);
    return words;
}

} // namespace

bool TKxr::RunCommand()
{
    const QString& c = st_.Command;
    const auto is = [&c](const char* word) { return c == QLatin1String(word); };
    if (is("if") || is("ifs") || is("ifn"))
        IfStatement();
    else if (is("else"))
        ElseStatement();
    else if (is("endif"))
        ;
    else if (is("while") || is("whiles") || is("whilen"))
        WhileStatement();
    else if (is("endwhile"))
        EndWhileStatement();
    else if (is("for"))
        ForStatement();
    else if (is("next"))
        NextStatement();
    else if (is("procedure"))
        SkipProcedure();
    else if (is("endproc"))
        EndProcStatement();
    else if (is("try"))
        inTry_ = true;
    else if (is("except"))
        ExceptStatement();
    else if (is("end"))
        EndStatement();
    else if (is("raise"))
        RaiseText(Arg(1));
    else if (is("abort") || is("close"))
        stop_ = true;
    else if (is("login"))
        LoginStatement();
    else if (is("userid"))
        UserIdStatement();
    else if (is("formcreate"))
        FormCreate(st_.Args);
    else if (is("formclose"))
        FormClose();
    else if (is("datdir"))
        DataFolderStatement();
    else if (is("sysdat"))
        YearStatement();
    else if (is("prgdir")) {
        RequireLogin();
        // The program folder is the installation's own; another is refused.
        if (QFileInfo(Arg(1)).canonicalFilePath() != QFileInfo(PrgIni().ProgramDir).canonicalFilePath())
            RaiseText(NoRight());
    } else if (is("eventlog"))
        PrfStd().LogError(Arg(1), fileName_);
    else if (is("showmessage"))
        ShowMessageBox(Arg(1));
    else if (is("messagedlg"))
        MessageDlgStatement();
    else if (is("input"))
        InputStatement();
    else if (is("execute"))
        ExecuteProgram();
    else if (is("command"))
        CommandStatement();
    else if (is("priority"))
        PriorityStatement();
    else if (is("savepasw"))
        savePassword_ = st_.Args == QLatin1String("1");
    else if (is("pagebreak")) {
        if (TManagerForm* manager = ManagerForm())
            manager->ChkLapDob->setChecked(st_.Args == QLatin1String("1"));
    } else if (is("hide")) {
        hidden_ = true;
        if (QWidget* main = Services.MainWindow())
            main->hide();
    } else if (is("sendmail")) {
        SendMailStatement();
    } else if (is("debugon")) {
        debug_ = st_.Args.isEmpty() || EvalCondition();
    } else if (is("debugoff")) {
        debug_ = false;
    } else if (is("f1formcreate")) {
        F1FormCreate();
    } else if (is("f1formclose")) {
        F1FormClose();
    } else if (is("process")) {
        ProcessStatement();
    } else if (is("showuserform")) {
        ShowUserForm();
    } else if (is("postkey")) {
        PostKeyStatement();
    } else if (is("printvoucher")) {
        PrintVoucherStatement();
    }
    else
        return false;
    return true;
}

// A command file named on the command line runs before any login: until its
// own login, nothing may open a company, year, function, record or program,
// nor send keys.
void TKxr::RequireLogin()
{
    if (!Services.LoggedIn())
        ScriptError(Tr(QStringLiteral("rsKxrNoLogin=Bejelentkezés (login) nélkül nem hajtható végre")));
}

// The company may have come from the command line before the login, past
// the main window's check: it is checked here for whoever logged in.
QString TKxr::CompanyDenial()
{
    if (!PrgIni().DataDir.isEmpty() && CompanyDenied(PrgIni().DataDir, PrgIni().UserNumber))
        return PrgIni().CompanyFolderName() + QStringLiteral(" céghez nem rendelkezik megfelelô jogosultsággal!");
    return {};
}

void TKxr::LoginStatement()
{
    const QString logonName = Arg(1).trimmed();
    const QString sealed = Arg(2).trimmed();
    QString password;
    if (sealed.isEmpty()) {
        if (!AskPassword(logonName, password)) {
            RaiseText(WrongPassword());
            return;
        }
    } else if (!IsSealedSecret(sealed)) {
        // A password in the clear never stands in a file: say how to seal it.
        RaiseText(Tr(QStringLiteral(
            "rsKxrSealedPasswordOnly=A parancsállomány login parancsa csak lezárt jelszót fogad el. Lezárt jelszót "
            "az ugyvitel --seal-password parancs ad: a jelszót a szabványos bemenetről olvassa, és kiírja a lezárt "
            "szöveget, amely a login parancsban a jelszó helyére kerül.")));
        return;
    } else {
        try {
            password = DecodeSecret(sealed);
        } catch (const std::exception&) {
            RaiseText(WrongPassword());
            return;
        }
    }
    int id = -1;
    try {
        id = Services.Authenticate ? Services.Authenticate(logonName, password)
                                   : UsersNames().Authenticate(logonName, password);
    } catch (const Exception& error) {
        password.fill(u' ');
        RaiseText(error.Message());
        return;
    }
    password.fill(u' ');
    if (id < 0) {
        RaiseText(WrongPassword());
        return;
    }
    Services.UserLoggedIn(id);
}

bool TKxr::AskPassword(const QString& logonName, QString& password)
{
    TXDialog dialog;
    dialog.FormCaption = logonName;
    dialog.Caption = logonName + Tr(QStringLiteral("rsPaswInputCaption= felhasználó jelszava:"));
    dialog.EditWidth = 100;
    dialog.PasswordChar = u'*';
    const TOwnDialog own(*this);
    const bool confirmed = dialog.Execute();
    password = dialog.Text;
    dialog.Text.fill(u' ');
    return confirmed;
}

namespace {

// The dial-up password, asked once and held for the program run in guarded
// memory only.
TKxrGuardedPassword& DialPassword()
{
    static TKxrGuardedPassword held;
    return held;
}

} // namespace

void TKxr::DialStatement()
{
    const QString& args = st_.Args;
    const qsizetype close = args.indexOf(u'\'', 1);
    if (!args.startsWith(u'\'') || close < 0) {
        RaiseText(KxrFormat(Tr(QStringLiteral("rsKxrParamError=Hibás paraméter: %s")), {args}));
        return;
    }
    const QString entry = args.mid(1, close - 1);
    const QString user = args.mid(close + 1).trimmed();
    if (!DialPassword().Held()) {
        TXDialog dialog;
        dialog.FormCaption = entry;
        dialog.Caption = Tr(QStringLiteral("rsJelszo=Jelszó:"));
        dialog.PasswordChar = u'*';
        dialog.MaxLength = 20;
        const TOwnDialog own(*this);
        const bool confirmed = dialog.Execute();
        if (confirmed)
            DialPassword().Keep(dialog.Text.left(20));
        dialog.Text.fill(u' ');
        if (!confirmed)
            return;
    }
    QString password = DialPassword().Read();
    try {
        RasConnection().Dial(entry, user, password);
    } catch (const ERasError& error) {
        // A failed dial is shown and the script goes on.
        PrfStd().MessageBox(QString::fromUtf8(error.what()), mtError, mbOK, 0);
    }
    password.fill(u' ');
}

void TKxr::UserIdStatement()
{
    const int user = IntArg(1);
    const QString logonName = UsersNames().GetLogonName(user);
    const auto accepted = [&logonName, user](QString& password) {
        const bool ok = !logonName.isEmpty() && UsersNames().Authenticate(logonName, password) == user;
        password.fill(u' ');
        return ok;
    };
    // A password kept by "savepasw" is tried first, through the same check.
    if (savePassword_ && savedPassword_.Held()) {
        QString kept = savedPassword_.Read();
        if (accepted(kept)) {
            Services.UserLoggedIn(user);
            return;
        }
    }
    QString typed;
    if (!AskPassword(logonName, typed)) {
        RaiseText(WrongPassword());
        return;
    }
    QString checked = typed;
    if (!accepted(checked)) {
        typed.fill(u' ');
        RaiseText(WrongPassword());
        return;
    }
    if (savePassword_)
        savedPassword_.Keep(typed);
    else
        savedPassword_.Wipe();
    typed.fill(u' ');
    Services.UserLoggedIn(user);
}

void TKxr::FormCreate(const QString& code)
{
    RequireLogin();
    if (const QString denial = CompanyDenial(); !denial.isEmpty()) {
        RaiseText(denial);
        return;
    }
    // The lines stepped in the modals the opening shows (a start dialog, a
    // modal window) work on the window being opened.
    struct TOpening {
        TKxr& Kxr;
        int SavedDepth;
        bool SavedClosed;
        QString SavedOutcome;
        ~TOpening()
        {
            Kxr.openingDepth_ = SavedDepth;
            Kxr.closedWhileOpening_ = SavedClosed;
            Kxr.openingOutcome_ = SavedOutcome;
        }
    };
    // Until it opens, the window being opened is the one "formclose"
    // closes; a code that fails leaves the script's window as it was.
    const QPointer<QWidget> previous = std::exchange(context_, nullptr);
    const auto failed = [this, &previous](const QString& message) {
        context_ = previous;
        container_ = previous.data();
        ScriptError(message);
    };
    QWidget* window = nullptr;
    bool closedWhileOpening = false;
    QString outcome;
    {
        const TOpening opening{*this, std::exchange(openingDepth_, SteppedModalCount()),
                               std::exchange(closedWhileOpening_, false), std::exchange(openingOutcome_, QString())};
        try {
            window = Services.OpenFunction(code);
        } catch (const Exception& error) {
            failed(error.Message());
        }
        closedWhileOpening = closedWhileOpening_;
        outcome = openingOutcome_;
    }
    if (!window)
        failed(KxrFormat(Tr(QStringLiteral("rsKxrNotCreated=%s objektum ismeretlen, nem hozható létre!")), {code}));
    const bool ownWindow = window != Services.MainWindow();
    if (closedWhileOpening) {
        // "formclose" ended the opening: the window, if the code kept one, goes.
        if (ownWindow)
            FreeWindow(window);
        return;
    }
    if (!ownWindow) {
        // A code that ran a job opened no window: what it told is its result.
        container_ = nullptr;
        SetVariable(QStringLiteral("%EREDMENY%"), outcome);
        return;
    }
    if (!outcome.isEmpty())
        PostMessageText(outcome);
    context_ = window;
    container_ = window;
    if (hidden_) {
        window->hide();
    } else {
        window->show();
        // Keys of "postkey" go to the window the script works on.
        window->raise();
        window->activateWindow();
    }
    // What the window starts once it is shown (the voucher window's type
    // choice) comes up now, so that the next lines find and fill it.
    QApplication::processEvents();
}

void TKxr::FormClose()
{
    if (!context_ && openingDepth_ >= 0) {
        // The window "formcreate" is still opening: its start ends.
        EndSteppedModals(openingDepth_);
        closedWhileOpening_ = true;
        return;
    }
    if (!context_)
        ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrNotClosed=%s objektum ismeretlen, nem zárható be!")),
                              {st_.Command}));
    QWidget* window = context_;
    context_ = nullptr;
    container_ = nullptr;
    FreeWindow(window);
}

void TKxr::DataFolderStatement()
{
    RequireLogin();
    if (!Services.OpenCompany(Arg(1))) {
        // The main window told why; a refusal without a message still fails.
        if (pendingMessage_.isEmpty())
            RaiseText(NoRight());
        return;
    }
    SetVariable(QStringLiteral("%CEGAZONOSITO%"), PrgIni().CompanyFolderName().toUpper());
    SetDateVariables();
    ReleaseFiles();
}

void TKxr::YearStatement()
{
    RequireLogin();
    if (!Services.OpenYear(st_.Args.left(2))) {
        if (pendingMessage_.isEmpty())
            RaiseText(NoRight());
        return;
    }
    SetDateVariables();
    ReleaseFiles();
}

void TKxr::ShowMessageBox(const QString& text)
{
    const TOwnDialog own(*this);
    PrfStd().MessageBox(text, mtCustom, mbOK, 0);
}

void TKxr::MessageDlgStatement()
{
    static const std::pair<const char*, TMsgDlgBtn> Buttons[] = {
        {"yes", mbYes}, {"no", mbNo}, {"ok", mbOK}, {"cancel", mbCancel},
        {"abort", mbAbort}, {"retry", mbRetry}, {"ignore", mbIgnore}};
    TMsgDlgButtons buttons = 0;
    for (int n = 3; n <= 12; ++n)
        for (const auto& [word, button] : Buttons)
            if (Arg(n).toLower() == QLatin1String(word))
                buttons |= button;
    const QString variable = Arg(2);
    int answer = 0;
    {
        const TOwnDialog own(*this);
        answer = PrfStd().MessageBox(Arg(1), mtCustom, buttons, 0);
    }
    // The retry answer is spelled as scripts have always tested it.
    static const std::pair<int, const char*> Answers[] = {
        {mrYes, "YES"}, {mrNo, "NO"}, {mrCancel, "CANCEL"}, {mrAbort, "ABORT"}, {mrRetry, "RERTY"}, {mrIgnore, "IGNORE"}};
    for (const auto& [result, text] : Answers)
        if (answer == result)
            SetVariable(variable, QLatin1String(text));
}

void TKxr::InputStatement()
{
    TXDialog dialog;
    dialog.Caption = Arg(1);
    const QString type = Arg(3).toLower();
    dialog.ValueType = type == QLatin1String("n") ? u'd' : type == QLatin1String("d") ? u'y' : u'c';
    dialog.MaxLength = Arg(4).isEmpty() ? 0 : IntArg(4);
    const QString variable = Arg(2);
    if (!variable.startsWith(u'%'))
        ScriptError(KxrFormat(Tr(QStringLiteral("rsNoVariable=Hibás változónév: %s")), {variable}));
    bool confirmed = false;
    {
        const TOwnDialog own(*this);
        confirmed = dialog.Execute();
    }
    if (!confirmed) {
        stop_ = true;
        return;
    }
    SetVariable(variable, dialog.Text);
}

void TKxr::ExecuteProgram()
{
    RequireLogin();
    // Program and words come apart before the variables go in (the line itself is not expanded).
    const QStringList words = KxrWords(st_.Args);
    const QString program = Expand(KxrUnquoted(words.value(0)), false);
    if (!StartProgram(program, ExpandedWords(*this, KxrUnquoted(words.value(1)))))
        RaiseText(Tr(QStringLiteral("rsFileNotExist=Az állomány nem található (2)")) + u' ' + program);
}

bool TKxr::StartProgram(const QString& program, const QStringList& arguments)
{
    // A document opens only when it is an existing file; a program starts without a shell.
    const QFileInfo file(program);
    if (file.isFile() && file.isExecutable())
        return StartDetached(file.absoluteFilePath(), arguments, PrgIni().ProgramDir);
    if (file.isFile())
        return PrfStd().ShellOpen(file.absoluteFilePath(), QString(), QString()) > ShellOpenFailed;
    if (const QString found = QStandardPaths::findExecutable(program); !found.isEmpty() && !program.contains(u'/'))
        return StartDetached(found, arguments, PrgIni().ProgramDir);
    return false;
}

void TKxr::CommandStatement()
{
    RequireLogin();
    // Run without a shell: the command line's words, each expanded on its own.
    const QStringList words = ExpandedWords(*this, KxrUnquoted(KxrWords(st_.Args).value(0)));
    if (words.isEmpty() || !PrfStd().RunAndWait(words.first(), words.mid(1)))
        RaiseText(Tr(QStringLiteral("rsFileNotExist=Az állomány nem található (2)")) + u' ' + words.value(0));
}

void TKxr::PriorityStatement()
{
    const QString word = Arg(1).toLower();
    int nice = 0;
    if (word == QLatin1String("high"))
        nice = -5;
    else if (word == QLatin1String("idle"))
        nice = 19;
    else if (word != QLatin1String("normal"))
        ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrUnknownParameter=Ismeretlen paraméter: %s")), {Arg(1)}));
    // A priority the system does not grant this user leaves the one it has.
    setpriority(PRIO_PROCESS, 0, nice);
}

void TKxr::SendMailStatement()
{
    RequireLogin();
    TXSmtp smtp;
    if (!Sysr().SmtpHost.trimmed().isEmpty())
        smtp.Host = Sysr().SmtpHost.trimmed();
    if (Sysr().MailSend.trimmed().toInt() > 0)
        smtp.Port = Sysr().MailSend.trimmed().toInt();
    smtp.UserName = Sysr().MailUser.trimmed();
    smtp.AllowPlain = Sysr().MailPlain;
    smtp.AutoLogin = false;  // a command file asks nothing
    smtp.MailFrom = Sysr().MailFrom.trimmed();
    smtp.MailTo = Arg(1);
    smtp.Subject = Arg(2);
    // The body is the text, or the file it names.
    const QString body = Arg(3);
    if (QFileInfo(body).isFile()) {
        QFile file(body);
        if (!file.open(QIODevice::ReadOnly))
            PrfStd().ReportIOError(2, body);
        smtp.MailBody = FromCp1250(file.readAll()).remove(u'\r').split(u'\n');
    } else {
        smtp.MailBody = {body};
    }
    if (!Arg(4).isEmpty())
        smtp.Files = Arg(4).split(u'|', Qt::SkipEmptyParts);
    QString error;
    smtp.OnError = [&error](const QString& text) { error = text; };
    if (!smtp.SendAndWait())
        RaiseText(error);
}

void TKxr::ShowUserForm()
{
    RequireLogin();
    // The dialog's own checks show their messages as without a script.
    struct TRunningBack {
        TKxr& Kxr;
        bool Saved;
        ~TRunningBack() { Kxr.running_ = Saved; }
    } back{*this, running_};
    running_ = false;
    TFrmKxrUser dialog(*this);
    try {
        dialog.UserForm->SetUserFormDefinition(Arg(1));
    } catch (const Exception& error) {
        ScriptError(error.Message());
    }
    dialog.DialogName = Arg(2);
    dialog.setWindowTitle(Arg(3));
    dialog.BorvikaHeader1->SetTitle(Arg(3));
    dialog.resize(IntArg(4), IntArg(5));
    dialog.LoadVariables();
    CenterOnScreen(&dialog);
    if (dialog.UserForm->GetFieldCount() > 0)
        QTimer::singleShot(0, dialog.UserForm->GetField(0), [field = dialog.UserForm->GetField(0)] { field->setFocus(); });
    int answer = 0;
    {
        const TOwnDialog own(*this);
        answer = dialog.exec();
    }
    // "&Pardon" ends the run without a word.
    if (answer != QDialog::Accepted)
        stop_ = true;
}

void TKxr::PostKeyStatement()
{
    RequireLogin();
    QList<TKxrKeystroke> keys;
    if (!KxrKeystrokes(Arg(1), keys))
        ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrUnknownParameter=Ismeretlen paraméter: %s")), {Arg(1)}));
    // A window the last lines opened is active only once the window system
    // said so: its activation comes first, and the keys go to it.
    QApplication::processEvents();
    QWidget* window = QApplication::activeWindow() ? QApplication::activeWindow() : activeAtLineStart_.data();
    if (!window)
        return;
    window->activateWindow();
    for (const TKxrKeystroke& key : keys) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        SendKeystroke(target, key);
    }
    const QString caption = Arg(2);
    if (caption.isEmpty()) {
        for (int i = 0; i < 10000; ++i)
            QApplication::processEvents();
        return;
    }
    // Until the window of that caption is active, or the run is told of a message.
    QTimer wake;
    wake.start(50);
    QElapsedTimer waited;
    waited.start();
    const auto arrived = [&caption] {
        const QWidget* active = QApplication::activeWindow();
        return active && active->windowTitle().startsWith(caption);
    };
    while (!arrived() && !Interrupted()) {
        if (waited.elapsed() > PostKeyWaitMs)
            ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrNoWindow=A(z) %s ablak nem jelent meg")), {caption}));
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
