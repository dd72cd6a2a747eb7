/*
 * Edits an FTP login in a dialog and sends or fetches one file with it. Transfer takes the steps
 * in order: an optional dial-up, connect, put or get, then quit, waiting for each answer in a
 * nested event loop so that the window keeps painting. While it runs, busy_ blocks closing and a
 * second start; connected_, error_ and done_ carry the outcome from LogReply back to it. The same
 * window serves manual use, a command-line switch that starts the transfer by itself, and the
 * support transfer of the backup windows.
 */
#include "app/exchangewindows/ftp/TFrmFtp01.h"

#include "app/vouchers/procedures/DataBackup.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/ftp/FtpConnection.h"
#include "base/helpers/ShowModalScripted.h"
#include "platform/RasConnection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <optional>

namespace {

constexpr int TypedLength = 30;
const QString Executing = QStringLiteral("Executing Requested Command");

bool EndsWithSeparator(const QString& text)
{
    return text.endsWith(u'/') || text.endsWith(u'\\');
}

// Waits, keeping the windows served, until the answer comes.
template <class T>
T Await(const std::function<void(std::function<void(const T&)>)>& start)
{
    QEventLoop loop;
    std::optional<T> answer;
    // The callback writes to this function's local variables, so it must not be called again once
    // Await has returned.
    start([&](const T& value) {
        answer = value;
        loop.quit();
    });
    // The answer may come while start is still running. Quitting a loop that hasn't begun has no
    // effect, so entering it then would wait for an answer already given.
    if (!answer)
        loop.exec();
    return *answer;
}

} // namespace

TFrmFtp01::TFrmFtp01(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmFtp01"));
    setWindowTitle(QStringLiteral("FTP állomány átvitel"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto field = [this, form](QLineEdit*& edit, const char* name, const QString& label, const QString& hint) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(TypedLength);
        // eventFilter shows this text in the status bar when the field gets the focus.
        edit->setProperty("hint", hint);
        edit->installEventFilter(this);
        form->addRow(label, edit);
    };
    field(SioUser, "SioUser", QStringLiteral("Felhasználó neve:"),
          QStringLiteral("Bejelentkezési név az FTP-hez,  és a telefonos kiszolgálózóhoz."));
    field(SioServer, "SioServer", QStringLiteral("Kiszolgáló:"), QStringLiteral("FTP szerver neve, vagy címe"));
    field(SioPassword, "SioPassword", QStringLiteral("Jelszó:"),
          QStringLiteral("Jelszó az FTP-hez,  és a telefonos kiszolgálózóhoz."));
    SioPassword->setEchoMode(QLineEdit::Password);
    field(SioDir, "SioDir", QStringLiteral("Kiszolgáló könyvtár:"),
          QStringLiteral("Az adatforgalmazásra kijelölt FTP könyvtár."));
    field(SioLocalDir, "SioLocalDir", QStringLiteral("Helyi könyvtár:"),
          QStringLiteral("Az adatátvitelre kijelölt állomány a helyi gépen ."));
    SioLocalDir->setMaxLength(32767);  // a folder may be longer than a typed field
    SioRas = new QComboBox(this);
    SioRas->setObjectName(QStringLiteral("SioRas"));
    SioRas->setEditable(true);
    SioRas->setProperty("hint", QStringLiteral("Ha üres,  a már létező kapcsolatot használja, egyébként tárcsáz."));
    SioRas->installEventFilter(this);
    // In an editable combo box the focus lands on the inner line edit, so that is watched too. It
    // has no hint of its own; eventFilter takes the combo's.
    SioRas->lineEdit()->installEventFilter(this);
    SioRas->lineEdit()->setMaxLength(TypedLength);
    form->addRow(QStringLiteral("Telefonos hálózat:"), SioRas);
    SioFile = new QLineEdit(this);
    SioFile->setObjectName(QStringLiteral("SioFile"));
    SioFile->setMaxLength(TypedLength);
    SioFile->setProperty("hint", QStringLiteral("Az adatárvitelre kijelölt állomány neve."));
    SioFile->installEventFilter(this);
    SioFileButton = new QToolButton(this);
    SioFileButton->setObjectName(QStringLiteral("SioFileButton"));
    SioFileButton->setText(QStringLiteral("..."));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(SioFile, 1);
    fileRow->addWidget(SioFileButton);
    form->addRow(QStringLiteral("Adatállomány:"), fileRow);
    layout->addLayout(form);
    connect(SioDir, &QLineEdit::editingFinished, this, &TFrmFtp01::SioDirExit);
    connect(SioLocalDir, &QLineEdit::editingFinished, this, &TFrmFtp01::SioDirExit);
    connect(SioFileButton, &QToolButton::clicked, this, &TFrmFtp01::SioFileDropDownClick);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setMinimumSize(460, 200);
    layout->addWidget(Memo, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](QPushButton*& target, const char* name, const QString& text) {
        target = new QPushButton(text, this);
        target->setObjectName(QString::fromLatin1(name));
        // Otherwise Enter in a field would press one of the dialog's buttons and could start a
        // transfer.
        target->setAutoDefault(false);
        buttons->addWidget(target);
    };
    button(BtnKuld, "BtnKuld", QStringLiteral("&Küldés"));
    button(BtnFogad, "BtnFogad", QStringLiteral("&Fogadás"));
    button(XbTolt, "XbTolt", QStringLiteral("Betöltés"));
    button(XbMent, "XbMent", QStringLiteral("Mentés"));
    button(BtnPardon, "BtnPardon", QStringLiteral("&Pardon"));
    layout->addLayout(buttons);
    connect(BtnKuld, &QPushButton::clicked, this, &TFrmFtp01::BtnKuldClick);
    connect(BtnFogad, &QPushButton::clicked, this, &TFrmFtp01::BtnFogadClick);
    connect(XbTolt, &QPushButton::clicked, this, &TFrmFtp01::XbToltClick);
    connect(XbMent, &QPushButton::clicked, this, &TFrmFtp01::XbMentClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // F10 starts the one transfer the window offers, sending first.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // Both buttons are disabled during a transfer, so F10 does nothing then. In a support window
    // one of them is off from the start, so F10 runs the other direction.
    connect(f10, &QShortcut::activated, this, [this] {
        if (BtnKuld->isEnabled())
            BtnKuld->click();
        else if (BtnFogad->isEnabled())
            BtnFogad->click();
    });

    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(StatusBar);

    QStringList entries;
    RasConnection().ListEntries(entries);
    SioRas->addItems(entries);
    // Comes after the entries are added, because adding items to an empty combo box selects the
    // first. Setting the stored text last lets an empty entry stay empty, which Transfer takes as
    // "don't dial".
    SetLogin(LoadFtpLogin());
}

TFrmFtp01::~TFrmFtp01() = default;

TFtpLogin TFrmFtp01::Login() const
{
    TFtpLogin login;
    // The order must match the TFtpLogin indexes that SetLogin reads by; swapping two entries
    // would put values in the wrong fields.
    login.Fields = {SioUser->text(),     SioServer->text(),       SioPassword->text(), SioDir->text(),
                    SioLocalDir->text(), SioRas->currentText(), SioFile->text()};
    return login;
}

void TFrmFtp01::SetLogin(const TFtpLogin& login)
{
    SioUser->setText(login.Fields[TFtpLogin::User]);
    SioServer->setText(login.Fields[TFtpLogin::Server]);
    SioPassword->setText(login.Fields[TFtpLogin::Password]);
    SioDir->setText(login.Fields[TFtpLogin::ServerDir]);
    SioLocalDir->setText(login.Fields[TFtpLogin::LocalDir]);
    SioRas->setCurrentText(login.Fields[TFtpLogin::DialEntry]);
    SioFile->setText(login.Fields[TFtpLogin::FileName]);
}

// Serves both folder fields and checks both, whichever was left. setText doesn't emit
// editingFinished, so the correction doesn't call this again.
void TFrmFtp01::SioDirExit()
{
    // Both folders end with "/" when left; an empty one stays empty.
    for (QLineEdit* folder : {SioDir, SioLocalDir}) {
        const QString text = folder->text();
        if (!text.isEmpty() && !EndsWithSeparator(text))
            folder->setText(text + u'/');
    }
}

void TFrmFtp01::SioFileDropDownClick()
{
    QFileDialog dialog(this, QString(), SioLocalDir->text());
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The modal result and the selection are both checked, since constFirst below needs a
    // non-empty list.
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QFileInfo chosen(dialog.selectedFiles().constFirst());
    SioLocalDir->setText(chosen.absolutePath() + u'/');
    SioFile->setText(chosen.fileName());
}

void TFrmFtp01::XbMentClick()
{
    QFileDialog dialog(this, QString(), QString(), QStringLiteral("*.ftp"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("ftp"));
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        WriteFtpProfile(dialog.selectedFiles().constFirst(), Login());
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

void TFrmFtp01::XbToltClick()
{
    QFileDialog dialog(this, QString(), QString(), QStringLiteral("*.ftp"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // LoadProfile logs the reason as its last step before returning false, so the last log line is
    // the message to show.
    if (!LoadProfile(dialog.selectedFiles().constFirst()))
        PrfStd().Alert(log_.constLast());
}

// Returns false with the error as the last line of the log, which both callers read. The fields
// are set only after the whole profile has been read, so a failed read leaves them unchanged.
bool TFrmFtp01::LoadProfile(const QString& fileName)
{
    try {
        SetLogin(ReadFtpProfile(fileName));
        return true;
    } catch (const Exception& error) {
        Log(error.Message());
        return false;
    }
}

void TFrmFtp01::SetCommandLine(const QString& firstArgument)
{
    // A non-empty value also marks the run as unattended: the transfer starts by itself, errors go
    // to the error output instead of a message box, and the window closes at the end.
    commandLine_ = firstArgument;
}

void TFrmFtp01::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The flag keeps a second show event from starting the transfer again.
    if (!commandLine_.isEmpty() && !commandLineRan_) {
        commandLineRan_ = true;
        // Delayed until the event loop runs. Started directly from show(), a quick failure could
        // close the window before QApplication::exec() begins, and the quit that follows the last
        // window's closing would be lost.
        QTimer::singleShot(0, this, &TFrmFtp01::RunCommandLine);
    }
}

void TFrmFtp01::RunCommandLine()
{
    // Only the first colon splits the argument, so a drive letter survives: "/kuldes:C:/a.ftp" has
    // its colon at 7, giving the word "/kuldes" and the profile "C:/a.ftp". Without a colon the
    // index is -1, left() returns the whole text, and the login already in the fields is used.
    const qsizetype colon = commandLine_.indexOf(u':');
    const QString word = commandLine_.left(colon).toLower();
    if (colon >= 0 && !LoadProfile(commandLine_.mid(colon + 1))) {
        std::fprintf(stderr, "%s\n", qPrintable(log_.constLast()));
        close();
        return;
    }
    // Any word but "/kuldes" fetches; IsFtpSwitch is the test for the two accepted words.
    Transfer(word == QStringLiteral("/kuldes"));
}

void TFrmFtp01::closeEvent(QCloseEvent* event)
{
    // Transfer is still on the stack in a nested loop and goes on using this window's members and
    // controls.
    if (busy_) {
        event->ignore();  // the transfer ends first
        return;
    }
    QDialog::closeEvent(event);
}

// Esc and "Pardon" arrive through reject(), so busy_ is tested here as well as in closeEvent.
void TFrmFtp01::done(int result)
{
    // Every way out ("&Pardon", Esc, the window's close) comes here.
    if (busy_)
        return;
    // The login is stored however the window is left, with or without a transfer. A failed write
    // is reported, but the window still closes.
    if (!StoreFtpLogin(Login()))
        PrfStd().Alert(QStringLiteral("Írási hiba"), PrfStd().RegistryFileName(TRegRoot::LocalMachine));
    QDialog::done(result);
}

bool TFrmFtp01::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const QWidget* widget = qobject_cast<QWidget*>(watched);
        // The combo's inner line edit stands for the combo, which holds the hint.
        if (widget && widget->parentWidget() == SioRas)
            widget = SioRas;
        if (widget)
            StatusBar->setText(widget->property("hint").toString());
    }
    return QDialog::eventFilter(watched, event);
}

// Locks or releases the controls around a transfer, with busy_ following along. Transfer has to
// pair the two calls, because closing is refused until the second one.
void TFrmFtp01::SetIdle(bool idle)
{
    busy_ = !idle;
    for (QWidget* control : std::initializer_list<QWidget*>{SioUser, SioServer, SioPassword, SioDir, SioLocalDir,
                                                            SioRas, SioFile, SioFileButton, BtnKuld, BtnFogad,
                                                            BtnPardon, XbTolt, XbMent}) {
        // What the opener disabled stays so.
        if (idle)
            control->setEnabled(!control->property("keptOff").toBool());
        else {
            // Once set, the mark stays set. In a support send BtnFogad is already disabled, so it
            // is marked here and the release leaves it off, while BtnKuld comes back.
            control->setProperty("keptOff", control->property("keptOff").toBool() || !control->isEnabled());
            control->setEnabled(false);
        }
    }
}

// The list and the Memo take the same lines; Progress rebuilds the Memo from the list, so a line
// added to the Memo alone would vanish.
void TFrmFtp01::Log(const QString& line)
{
    log_ << line;
    Memo->appendPlainText(line);
}

void TFrmFtp01::Progress(qint64 bytes)
{
    // A count of zero opens the progress line; each later call adds one dot, whatever the number
    // of bytes.
    if (bytes == 0) {
        Log(QStringLiteral("Transferring "));
        return;
    }
    // A line grows to 30 characters. "Transferring " has 13, so it takes 17 dots, and the next dot
    // starts a new line.
    if (log_.isEmpty() || log_.constLast().size() > 29) {
        Log(QStringLiteral("."));
        return;
    }
    log_.last() += u'.';
    // appendPlainText could only add a new line, so a change to the last one needs the whole text
    // set again.
    Memo->setPlainText(log_.join(u'\n'));
}

// Logs the reply and turns it into the flags Transfer goes by: a failure sets error_, a successful
// connect sets connected_, and only a successful put or get sets done_.
void TFrmFtp01::LogReply(const TFtpReply& reply)
{
    Log(QStringLiteral("Request %1 Done.").arg(int(reply.Request)));
    Log(QStringLiteral("StatusCode = %1").arg(reply.StatusCode));
    Log(QStringLiteral("LastResponse was : '") + reply.LastResponse + u'\'');
    if (!reply.Ok) {
        Log(QStringLiteral("Error = %1 (%2)").arg(reply.Error).arg(reply.ErrorText));
        error_ = true;
        return;
    }
    Log(QStringLiteral("No error"));
    switch (reply.Request) {
    case TFtpRequest::Connect:
        connected_ = true;
        break;
    case TFtpRequest::Put:
    case TFtpRequest::Get:
        Log(QString::number(reply.Bytes) + QStringLiteral(" bytes transferred..."));
        done_ = true;
        break;
    }
}

bool TFrmFtp01::Dial(const QString& entry, const QString& user, const QString& password)
{
    TRasConnection& ras = RasConnection();
    QEventLoop loop;
    // The handler refers to this function's local loop but sits on a connection object obtained
    // from outside, so it must be cleared before the function returns.
    ras.OnStateChange = [this, &ras, &loop](std::uint32_t state) {
        if (ras.LastError() != 0)
            Log(QStringLiteral("RAS Error %1").arg(ras.LastError()));
        else
            Log(QStringLiteral("RAS ") + TRasConnection::StateText(state));
        if (ras.LastError() != 0 || state == TRasConnection::StateConnected)
            loop.quit();
    };
    bool dialled = false;
    try {
        ras.Dial(entry, user, password);
        // The connection may already be up, or have failed, when Dial returns. The loop's quit
        // would then have come too early, and waiting could go on for ever.
        if (ras.LastError() == 0 && ras.LastState() != TRasConnection::StateConnected)
            loop.exec();
        dialled = ras.LastError() == 0;
    } catch (const ERasError& error) {
        const QString text = QString::fromUtf8(error.what());
        // Only the first word of the error text goes in the log line; the full text goes to the
        // message box or the error output.
        Log(QStringLiteral("RAS Error ") + text.section(u' ', 0, 0));
        if (commandLine_.isEmpty())
            PrfStd().MessageBox(text, mtError, mbOK, 0);
        else
            std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    // Reached after a caught ERasError too, so no later state change can call into the finished
    // loop.
    ras.OnStateChange = nullptr;
    return dialled;
}

void TFrmFtp01::Transfer(bool send)
{
    if (busy_)
        return;
    // Has to come before the first wait: the nested loops deliver clicks and key presses, which
    // could otherwise start a second transfer.
    SetIdle(false);
    log_.clear();
    Memo->clear();
    done_ = connected_ = error_ = false;
    const QString user = SioUser->text(), password = SioPassword->text(), serverText = SioServer->text().trimmed();
    const QString entry = SioRas->currentText().trimmed();
    // An empty entry uses the connection already there. Dialling takes the same user name and
    // password as the FTP login, and if it fails the whole session is skipped.
    if (entry.isEmpty() || Dial(entry, user, password)) {
        TFtpServer server;
        server.Host = serverText;
        // "host:port" names a server on another port than 21.
        static const QRegularExpression withPort(QStringLiteral("^([^:]+):(\\d{1,5})$"));
        // "server:2121" gives the host "server" and port 2121. A text with more than one colon
        // doesn't match and is taken whole as the host.
        if (const QRegularExpressionMatch match = withPort.match(serverText); match.hasMatch()) {
            server.Host = match.captured(1);
            server.Port = match.captured(2).toInt();
        }
        server.UserName = user;
        server.Password = password;
        TFtpConnection connection(this, server,
                                  {[this](const QString& line) { Log(line); }, [this](qint64 bytes) { Progress(bytes); }});
        Log(Executing);
        const TFtpReply opened = Await<TFtpReply>([&](auto done) { connection.Connect(done); });
        Log(QStringLiteral("Session Connected, error = %1").arg(opened.Error));
        LogReply(opened);
        // Set by LogReply when the connect failed, in which case there is no session to move a
        // file in.
        if (!error_) {
            // The prefix goes only into the remote name: with "in/", "A_" and "data.zip" the
            // server's file is "in/A_data.zip" and the local one stays "data.zip".
            const QString remote = SioDir->text() + RemotePrefix + SioFile->text();
            QString localDir = SioLocalDir->text();
            // SioDirExit may not have run, since it needs the field to be left by hand; a login
            // set by SetLogin never passes through it.
            if (!localDir.isEmpty() && !EndsWithSeparator(localDir))
                localDir += u'/';
            const QString local = localDir + SioFile->text();
            Log(Executing);
            const TFtpReply moved = Await<TFtpReply>([&](auto done) {
                if (send)
                    connection.Put(local, remote, done);
                else
                    connection.Get(remote, local, done);
            });
            LogReply(moved);
        }
        // The session is closed after a failed put or get as well, but only if the connect
        // succeeded.
        if (connected_) {
            // Quit's callback brings no value, so a dummy 0 stands as the answer Await waits for.
            Await<int>([&](auto done) { connection.Quit([done] { done(0); }); });
            Log(QStringLiteral("Session Closed, error = 0"));
        }
    }
    // Must precede the close() below, which closeEvent would ignore while busy_ is still set.
    SetIdle(true);
    if (!commandLine_.isEmpty()) {
        // Nobody sees the window of a command line close: a failure is told
        // on the error output.
        if (!done_)
            std::fprintf(stderr, "%s\n", qPrintable(log_.join(u'\n')));
        close();
    }
}

// Compares the part before the first colon without regard to case, so "/KULDES:a.ftp" counts as a
// switch.
bool IsFtpSwitch(const QString& argument)
{
    const QString word = argument.section(u':', 0, 0).toLower();
    return word == QStringLiteral("/kuldes") || word == QStringLiteral("/fogadas");
}

// Runs the window as the whole program: the event loop ends when the window closes, and the exit
// code is 0 for a completed transfer and 1 otherwise.
int RunFtpWindowAlone(const QString& argument)
{
    TFrmFtp01 window;
    window.SetCommandLine(argument);
    window.show();
    QApplication::exec();
    return window.Done() ? 0 : 1;
}

bool RunSupportFtpWindow(const vouchers::TSupportTransfer& transfer)
{
    TFrmFtp01 window(QApplication::activeWindow());
    TFtpLogin login;
    // DialEntry is not filled and stays empty, so a support transfer uses the existing connection
    // and never dials.
    login.Fields[TFtpLogin::Server] = transfer.Host;
    login.Fields[TFtpLogin::User] = transfer.User;
    login.Fields[TFtpLogin::Password] = transfer.Password;
    login.Fields[TFtpLogin::ServerDir] = transfer.RemoteFolder;
    login.Fields[TFtpLogin::LocalDir] = transfer.LocalFolder;
    login.Fields[TFtpLogin::FileName] = transfer.FileName;
    // Replaces the stored login that the constructor loaded into the fields.
    window.SetLogin(login);
    window.RemotePrefix = transfer.RemotePrefix;
    // Disabled before any transfer begins, so SetIdle marks these buttons and leaves them off
    // afterwards. The same holds for the button of the other direction.
    window.XbMent->setEnabled(false);
    window.XbTolt->setEnabled(false);
    (transfer.Send ? window.BtnFogad : window.BtnKuld)->setEnabled(false);
    // No command line is set, so nothing starts by itself: the user presses the one enabled
    // transfer button or F10, then closes the window.
    ShowModalScripted(&window);
    return window.Done();
}
