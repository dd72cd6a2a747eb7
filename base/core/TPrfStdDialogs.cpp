/*
 * Serves message boxes, registry values, and document and program starts. The box helpers end in
 * ShowDialog, which in service mode logs the text and ends the program, and otherwise fills a
 * request and returns the modal result of the current presenter. That presenter and the terminate
 * hook are process-wide state behind one mutex. Registry calls get a store for the wanted root
 * through PrfStd() and do one operation on it. ShellOpen and OpenDocument let MayOpen judge a URL
 * before the desktop's handler receives it.
 */
#include "base/core/TPrfStdDialogs.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "platform/ProgramStart.h"
#include "platform/RegistryStore.h"
#include "platform/TelephoneCall.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Ties a button bit to its resource text and to the Qt role that decides where the box places it.
// The resource has the form "key=default caption", which DefaultText relies on.
struct ButtonText {
    TMsgDlgBtn Button;
    const char16_t* Resource;
    QMessageBox::ButtonRole Role;
};

// In the order of the default-button index.
constexpr ButtonText ButtonTexts[MsgDlgButtonCount] = {
    {mbYes, u"rsYes=Igen", QMessageBox::YesRole},
    {mbNo, u"rsNo=Nem", QMessageBox::NoRole},
    {mbOK, u"rsOK=Rendben", QMessageBox::AcceptRole},
    {mbCancel, u"rsCancel=Pardon", QMessageBox::RejectRole},
    {mbAbort, u"rsAbort=Megszakít", QMessageBox::RejectRole},
    {mbRetry, u"rsRetry=Ismét", QMessageBox::AcceptRole},
    {mbIgnore, u"rsIgnore=Elvet", QMessageBox::AcceptRole},
    {mbAll, u"rsAll=Mindet", QMessageBox::YesRole},
    {mbNoToAll, u"rsNoToAll=Nem, semelyiket", QMessageBox::NoRole},
    {mbYesToAll, u"rsYesToAll=Igen, mindet", QMessageBox::YesRole},
    {mbHelp, u"rsHelp=Segítség", QMessageBox::HelpRole},
};

// A null result means a box type without its own caption. ShowDialog then leaves the caption
// empty, and the window presenter puts the application's display name there.
const char16_t* CaptionResource(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return u"rsWarning=Figyelem";
    case mtError: return u"rsError=Hiba";
    case mtInformation: return u"rsInformation=Információ";
    case mtConfirmation: return u"rsConfirmation=Megerősítés";
    case mtCustom: break;
    }
    return nullptr;
}

// Gives the part after the first "=", so "rsYes=Igen" yields "Igen". Without a "=" indexOf returns
// -1, the start becomes 0 and the whole text comes back.
QString DefaultText(const QString& resourceText)
{
    return resourceText.mid(resourceText.indexOf(u'=') + 1);
}

// The presenter of a program with windows. Without a window system it cannot
// ask, so it writes the box to standard error and takes the default button.
class WindowPresenter final : public TMessagePresenter {
public:
    int Show(const TMessageBoxRequest& request) override
    {
        // The cast fails both when there is no application object and when it is a plain
        // QCoreApplication. Creating a widget in either state would abort the program, so this
        // test must stay ahead of the QMessageBox.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fprintf(stderr, "%s: %s\n", qUtf8Printable(request.Caption), qUtf8Printable(request.Text));
            // A Yes/No box with default index 0 therefore answers mrYes here without being asked,
            // and one with index 1 answers mrNo. With no default button the result is mrNone.
            return request.DefaultButton ? ModalResultOf(request.DefaultButton) : mrNone;
        }
        // No standard buttons are requested, because the loop below adds each one with its
        // translated caption.
        QMessageBox box(IconOf(request.Type), request.Caption, request.Text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        if (request.Caption.isEmpty())
            box.setWindowTitle(QGuiApplication::applicationDisplayName());
        QPushButton* focused = nullptr;
        for (const auto& [button, caption] : request.ButtonCaptions) {
            QPushButton* pushButton = box.addButton(caption, RoleOf(button));
            // Buttons added by caption and role have no standard-button value to read back, so
            // each carries its modal result as a property. EscapeButton and the return value below
            // both depend on this name.
            pushButton->setProperty("ugyvResult", ModalResultOf(button));
            if (button == request.DefaultButton)
                focused = pushButton;
        }
        if (focused)
            box.setDefaultButton(focused);
        if (QAbstractButton* escape = EscapeButton(box))
            box.setEscapeButton(escape);
        // The box is moved only when both coordinates are set; one negative value leaves the
        // placement to the window system.
        if (request.Left >= 0 && request.Top >= 0)
            box.move(request.Left, request.Top);
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        // A box that closes without a clicked button counts as cancelled, even if it has no Cancel
        // button.
        return clicked ? clicked->property("ugyvResult").toInt() : mrCancel;
    }

    // The dialog starts in folder when that is set, else in root. On cancel or without windows
    // folder keeps its old value, so callers may go on using it.
    bool SelectFolder(const QString& caption, const QString& root, QString& folder) override
    {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return false;
        const QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption,
                                                                 folder.isEmpty() ? root : folder);
        if (chosen.isEmpty())
            return false;
        folder = chosen;
        return true;
    }

    void Beep() override
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::beep();
    }

private:
    static QMessageBox::Icon IconOf(TMsgDlgType type)
    {
        switch (type) {
        case mtWarning: return QMessageBox::Warning;
        case mtError: return QMessageBox::Critical;
        case mtInformation: return QMessageBox::Information;
        case mtConfirmation: return QMessageBox::Question;
        case mtCustom: break;
        }
        return QMessageBox::NoIcon;
    }

    static QMessageBox::ButtonRole RoleOf(TMsgDlgBtn button)
    {
        for (const ButtonText& b : ButtonTexts)
            if (b.Button == button)
                return b.Role;
        // Reached only for a value that is no single button of the table, such as a combination of
        // bits.
        return QMessageBox::AcceptRole;
    }

    // Esc answers Cancel, else No, as the system's boxes do.
    static QAbstractButton* EscapeButton(const QMessageBox& box)
    {
        // The outer loop runs over the results, so Cancel wins wherever it stands in the box:
        // Yes/No/Cancel gives Cancel, Yes/No gives No. A box with neither returns null and keeps
        // Qt's own choice of escape button.
        for (const int wanted : {int(mrCancel), int(mrNo)})
            for (QAbstractButton* button : box.buttons())
                if (button->property("ugyvResult").toInt() == wanted)
                    return button;
        return nullptr;
    }
};

// The mutex guards both fields. Presenter is a borrowed pointer, so whoever installs one must keep
// it alive until it is replaced and no call on it is still running.
struct Hooks {
    std::mutex Mutex;
    TMessagePresenter* Presenter = nullptr;
    std::function<void()> Terminate;
};

Hooks& CurrentHooks()
{
    // Created on first use, so a hook can be installed even while other static objects are still
    // being constructed.
    static Hooks hooks;
    return hooks;
}

void DefaultTerminate()
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // Queued, so that the loop also ends when it starts only after this call.
        QTimer::singleShot(0, app, [] { QCoreApplication::exit(EXIT_FAILURE); });
        return;
    }
    // Without an application object there is no event loop to end, so the process exits here and
    // the call does not return. In the other branch control goes back to the caller.
    std::exit(EXIT_FAILURE);
}

void Terminate()
{
    std::function<void()> hook;
    {
        // The hook is copied under the lock and called after it is released. The mutex is not
        // recursive, so a hook that called SetTerminateHook or showed a box would otherwise block
        // itself.
        std::lock_guard lock(CurrentHooks().Mutex);
        hook = CurrentHooks().Terminate;
    }
    if (hook)
        hook();
    else
        DefaultTerminate();
}

} // namespace

int ModalResultOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: break;
    }
    // Help, a zero value and a combination of bits all end here.
    return mrNone;
}

void SetMessagePresenter(TMessagePresenter* presenter)
{
    std::lock_guard lock(CurrentHooks().Mutex);
    CurrentHooks().Presenter = presenter;
}

TMessagePresenter& MessagePresenter()
{
    static WindowPresenter windows;
    // The lock covers only the choice of the presenter, not the use of the returned reference.
    // Holding it during a modal box would block every other thread that needs a presenter or a
    // hook.
    std::lock_guard lock(CurrentHooks().Mutex);
    return CurrentHooks().Presenter ? *CurrentHooks().Presenter : windows;
}

void TerminateProgram()
{
    Terminate();
}

void SetTerminateHook(std::function<void()> hook)
{
    std::lock_guard lock(CurrentHooks().Mutex);
    CurrentHooks().Terminate = std::move(hook);
}

void MessageBeep()
{
    MessagePresenter().Beep();
}

RegistryStore TPrfStdDialogs::RegistryStoreOf(TRegRoot root) const
{
    return RegistryStore(RegistryFileName(root));
}

QString TPrfStdDialogs::RegistryFileName(TRegRoot root) const
{
    // The machine's file name is derived from RootDir at each call, so the settings must hold the
    // right root directory before machine values are read or written. The user's file does not
    // depend on it.
    return root == TRegRoot::LocalMachine ? RegistryStore::MachineStoreFileName(PrgIni().RootDir)
                                          : RegistryStore::UserStoreFileName();
}

QString TPrfStdDialogs::RegReadString(TRegRoot root, const QString& keyPath, const QString& name) const
{
    constexpr int BufferSize = 255;
    const QString text = PrfStd().RegistryStoreOf(root).ReadString(keyPath, name).value_or(QString());
    // The limit counts bytes in code page 1250, not characters of the QString. A text of 255 bytes
    // is returned; one of 256 gives an empty text rather than a shortened one. The check comes
    // before the cut at the zero character, so the part behind that also counts.
    if (ToCp1250(text).size() > BufferSize)
        return QString();
    // Only the part before the first zero character is returned, as for a C string.
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    return zero < 0 ? text : text.left(zero);
}

bool TPrfStdDialogs::RegWriteString(TRegRoot root, const QString& keyPath, const QString& name,
                                    const QString& text) const
{
    return PrfStd().RegistryStoreOf(root).WriteString(keyPath, name, text);
}

bool TPrfStdDialogs::RegReadBinary(TRegRoot root, const QString& keyPath, const QString& name, void* buffer,
                                   quint16 size) const
{
    const auto value = PrfStd().RegistryStoreOf(root).ReadValue(keyPath, name);
    // The size is the capacity of the buffer, and a shorter value is accepted: a 4-byte value read
    // into 8 bytes returns true and leaves the last 4 as they were. The actual length is not
    // reported, so callers should initialise the buffer first.
    if (!value || value->Data.size() > size)
        return false;
    std::memcpy(buffer, value->Data.constData(), static_cast<size_t>(value->Data.size()));
    return true;
}

bool TPrfStdDialogs::RegWriteBinary(TRegRoot root, const QString& keyPath, const QString& name,
                                    const void* buffer, quint16 size) const
{
    return PrfStd().RegistryStoreOf(root).WriteBinary(keyPath, name, QByteArray(static_cast<const char*>(buffer), size));
}

bool TPrfStdDialogs::RegDeleteValue(TRegRoot root, const QString& keyPath, const QString& name) const
{
    return PrfStd().RegistryStoreOf(root).DeleteValue(keyPath, name);
}

bool TPrfStdDialogs::RegDeleteAllValues(TRegRoot root, const QString& keyPath) const
{
    return PrfStd().RegistryStoreOf(root).DeleteAllValues(keyPath);
}

int TPrfStdDialogs::RegOpenOrCreateKey(TRegRoot root, const QString& keyPath) const
{
    RegistryStore store = PrfStd().RegistryStoreOf(root);
    // The key is created only when it does not exist yet. Note the inverted sense: 0 is success
    // and 1 failure, unlike the bool results of the neighbouring methods.
    return store.KeyExists(keyPath) || store.CreateKey(keyPath) ? 0 : 1;
}

int TPrfStdDialogs::ShowDialog(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                               int left, int top, const QString& helpFile, int defaultButtonIndex) const
{
    // No presenter is involved here, and the buttons and the default index are ignored. The
    // default termination is only queued when an application exists, so callers do get mrNone back
    // and must treat it as "not confirmed".
    if (PrgIni().ServiceMode) {
        PrfStd().LogError(text, QString());
        Terminate();
        return mrNone;
    }
    TMessageBoxRequest request;
    if (const char16_t* caption = CaptionResource(type)) {
        const QString resource = QString::fromUtf16(caption);
        request.Caption = TranslateOr(resource, DefaultText(resource));
    }
    request.Text = text;
    request.Type = type;
    request.Buttons = buttons;
    request.HelpContext = helpContext;
    request.HelpFile = helpFile;
    request.Left = left;
    request.Top = top;
    for (int i = 0; i < MsgDlgButtonCount; ++i) {
        const ButtonText& b = ButtonTexts[i];
        // Only buttons in the set are added, always in table order, whatever order the caller
        // combined them in.
        if (!(buttons & b.Button))
            continue;
        const QString resource = QString::fromUtf16(b.Resource);
        request.ButtonCaptions.emplace_back(b.Button, TranslateOr(resource, DefaultText(resource)));
        // The index counts over the whole table, not over the buttons shown. In a Yes/No box 1
        // means No; in an OK/Cancel box Cancel is 3, while 0 and 1 match nothing and leave
        // DefaultButton zero.
        if (i == defaultButtonIndex)
            request.DefaultButton = b.Button;
    }
    return MessagePresenter().Show(request);
}

int TPrfStdDialogs::MessageBox(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                               int defaultButtonIndex) const
{
    return ShowDialog(text, type, buttons, 0, -1, -1, QString(), defaultButtonIndex);
}

int TPrfStdDialogs::ShowMsg(const QString& text) const
{
    return MessageBox(text, mtCustom, mbOK, 0);
}

void TPrfStdDialogs::Alert(const QString& text, const QString& detail, bool beep) const
{
    if (beep)
        MessageBeep();
    QString message = Tr(text);
    if (!detail.isEmpty())
        message += QStringLiteral(" (") + detail + u')';
    ShowMsg(message);
}

bool TPrfStdDialogs::ConfirmText(const QString& text, const QString& detail, bool beep,
                                 int defaultButtonIndex) const
{
    if (beep)
        MessageBeep();
    QString message = text;
    if (!detail.isEmpty())
        message += QStringLiteral(" (") + detail + u')';
    // Everything but mrYes is a refusal, including mrCancel from a closed window and mrNone from
    // service mode.
    return MessageBox(message, mtConfirmation, mbYes | mbNo, defaultButtonIndex) == mrYes;
}

bool TPrfStdDialogs::Confirm(const QString& text, const QString& detail, bool beep, int defaultButtonIndex) const
{
    // Only the text is translated; the detail is shown as the caller passed it.
    return ConfirmText(Tr(text), detail, beep, defaultButtonIndex);
}

bool TPrfStdDialogs::ConfirmCancelEdit() const
{
    return MessageBox(Tr(QStringLiteral("rsSureToCancel=Ha folytatja, a módosításai elvesznek. "
                                        "Biztosan ki akar lépni a módosításból?")),
                      mtConfirmation, mbYes | mbNo, 0) == mrYes;
}

QString TPrfStdDialogs::TranslateOr(const QString& text, const QString& defaultText) const
{
    const QString translated = Tr(text);
    return translated.isEmpty() ? defaultText : translated;
}

namespace {

// The desktop opener starts whatever program a file's type or a URL's scheme
// names: the documents the program itself makes, and web and mail
// addresses, go at once; anything else only when the user says so.
bool MayOpen(const TPrfStdDialogs& dialogs, const QUrl& url)
{
    static const QStringList documents = {
        QStringLiteral("pdf"), QStringLiteral("docx"), QStringLiteral("doc"),  QStringLiteral("xlsx"),
        QStringLiteral("xls"), QStringLiteral("csv"),  QStringLiteral("txt"),  QStringLiteral("xml"),
        QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("zip"),  QStringLiteral("png"),
        QStringLiteral("jpg"), QStringLiteral("jpeg")};
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    // Local files are judged by their last suffix in lower case: "Report.PDF" passes as "pdf",
    // while "data.tar.gz" is seen as "gz" and is asked. Other URLs are judged by scheme alone.
    if (url.isLocalFile() ? documents.contains(QFileInfo(url.toLocalFile()).suffix().toLower())
                          : schemes.contains(url.scheme().toLower()))
        return true;
    const QString shown = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
    // Index 1 makes No the default, so a hasty Enter refuses, and so does the window presenter
    // when it has no window to ask in.
    return dialogs.ConfirmText(Tr(QStringLiteral("rsOpenUnknown=A(z) %1 nem a program által készített dokumentum "
                                                 "vagy webcím. Megnyitja a rendszer hozzá rendelt programjával?"))
                                   .arg(shown),
                               QString(), false, 1);
}

} // namespace

int TPrfStdDialogs::ShellOpen(const QString& file, const QString& parameters, const QString& folder,
                              int /*showCommand*/) const
{
    // The folder is put in front only of a relative name: "/a" and "b.pdf" give "/a/b.pdf". A web
    // address joined this way names no existing file, so the URL step below goes back to the
    // unchanged text.
    const QFileInfo info(folder.isEmpty() || QFileInfo(file).isAbsolute() ? file : folder + u'/' + file);
    // The execute permission decides, not the suffix. Such a file is started directly with its
    // parameters and never reaches MayOpen; for every other target the parameters are unused.
    if (info.isFile() && info.isExecutable())
        return StartDetached(info.absoluteFilePath(), QProcess::splitCommand(parameters), folder)
                   ? ShellOpenSucceeded : ShellOpenFailed;
    const QUrl url = info.exists() ? QUrl::fromLocalFile(info.absoluteFilePath()) : QUrl(file);
    if (!url.isValid() || url.scheme().isEmpty() || !MayOpen(*this, url))
        return ShellOpenFailed;
    return QDesktopServices::openUrl(url) ? ShellOpenSucceeded : ShellOpenFailed;
}

bool TPrfStdDialogs::OpenDocument(const QString& path) const
{
    // A link is judged by what it points to at last.
    const QString canonical = path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
    const QFileInfo target(canonical);
    // The canonical path is empty for an empty name, a missing file and a link that leads nowhere;
    // the second test turns away folders and devices.
    if (canonical.isEmpty() || !target.isFile()) {
        Alert(Tr(QStringLiteral("rsNincsCsatolt=A csatolt állomány nem található")), path);
        return false;
    }
    if (target.isExecutable()) {
        Alert(Tr(QStringLiteral("rsProgramCsatolt=Program nem indítható a csatolt dokumentumok közül")), path);
        return false;
    }
    // The URL is built from the resolved target, so the suffix MayOpen judges is that of the file
    // really opened and not that of a link to it.
    const QUrl url = QUrl::fromLocalFile(target.absoluteFilePath());
    return MayOpen(*this, url) && QDesktopServices::openUrl(url);
}

bool TPrfStdDialogs::RunAndWait(const QString& program, const QStringList& arguments) const
{
    return StartAndWait(program, arguments);
}

int TPrfStdDialogs::DialNumber(const QString& number, const QString& /*calledParty*/) const
{
    return RequestVoiceCall(number);
}

int TPrfStdDialogs::WinPlatform() const
{
    return 2;
}

void TPrfStdDialogs::GetFileVersion(int& major, int& minor, int& release, int& build) const
{
    const QStringList parts = QCoreApplication::applicationVersion().split(u'.');
    // Missing parts and parts that are not numbers count as 0, so "4.12" gives 4, 12, 0, 0.
    const auto part = [&](int i) { return i < parts.size() ? parts[i].toInt() : 0; };
    major = part(0);
    minor = part(1);
    release = part(2);
    build = part(3);
}

bool TPrfStdDialogs::SelectFolder(const QString& caption, const QString& root, QString& folder) const
{
    return MessagePresenter().SelectFolder(caption, root, folder);
}

void ShellOpenFile(const QString& file, const QString& parameters, const QString& folder, int showCommand)
{
    // The result is dropped, so a caller that must know about a failed start has to use ShellOpen
    // itself.
    PrfStd().ShellOpen(file, parameters, folder, showCommand);
}
