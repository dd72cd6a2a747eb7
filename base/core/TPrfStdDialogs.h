// Standard procedures of the registry, the standard message boxes and program
// starts. Every message box of the system passes ShowDialog, which hands it to
// the current TMessagePresenter: the real one shows a window, tests install
// their own and answer boxes without a modal loop. In service mode no box is
// shown: the text goes to the event log and the program is told to end.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class RegistryStore;

// Message-box types.
enum TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Message-box buttons, a set of bits; the default-button index counts in this order.
enum TMsgDlgBtn : unsigned {
    mbYes = 1U << 0, mbNo = 1U << 1, mbOK = 1U << 2, mbCancel = 1U << 3, mbAbort = 1U << 4,
    mbRetry = 1U << 5, mbIgnore = 1U << 6, mbAll = 1U << 7, mbNoToAll = 1U << 8,
    mbYesToAll = 1U << 9, mbHelp = 1U << 10,
};
using TMsgDlgButtons = unsigned;
constexpr int MsgDlgButtonCount = 11;

// Modal results.
enum TModalResult {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10,
};

// The result a button gives (mrNone for Help, which closes nothing).
int ModalResultOf(TMsgDlgBtn button);

// One box as the presenter gets it: every text already translated.
struct TMessageBoxRequest {
    QString Caption;  // empty for a custom box: the program's own caption
    QString Text;
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons = 0;
    // The buttons in the box's order with their captions.
    std::vector<std::pair<TMsgDlgBtn, QString>> ButtonCaptions;
    TMsgDlgBtn DefaultButton{};  // zero when the index names no button of the box
    int HelpContext = 0;
    QString HelpFile;
    int Left = -1;  // negative: the default position
    int Top = -1;
};

// Shows boxes and the folder choice, and beeps. Tests replace it.
class TMessagePresenter {
public:
    virtual ~TMessagePresenter() = default;
    // The modal result of the box.
    virtual int Show(const TMessageBoxRequest& request) = 0;
    // True when a folder was chosen; folder holds the start and receives the choice.
    virtual bool SelectFolder(const QString& caption, const QString& root, QString& folder) = 0;
    virtual void Beep() = 0;
};

// Installs a presenter (not owned); nullptr restores the window presenter.
void SetMessagePresenter(TMessagePresenter* presenter);
TMessagePresenter& MessagePresenter();

// What service mode calls after logging a box; the default ends the program's
// event loop, or the process when there is none. Tests replace it; an empty
// function restores the default.
void SetTerminateHook(std::function<void()> hook);
// Ends the program as service mode does after logging a box.
void TerminateProgram();

// A message beep through the presenter.
void MessageBeep();

// Key paths of the machine's and the user's values, set by start-up.
inline QString MachineRegKey = QStringLiteral("SOFTWARE\\Borvika\\Dorezoze\\1.10");
inline QString UserRegKey = QStringLiteral("SOFTWARE\\Borvika\\Dorezoze\\1.10");

enum class TRegRoot { LocalMachine, CurrentUser };

// Result of ShellOpen above this means success.
constexpr int ShellOpenFailed = 2;
constexpr int ShellOpenSucceeded = 33;

class TPrfStdDialogs {
public:
    // Registry: reads give empty texts or false, writes false; nothing raises.
    QString RegReadString(TRegRoot root, const QString& keyPath, const QString& name) const;
    bool RegWriteString(TRegRoot root, const QString& keyPath, const QString& name, const QString& text) const;
    // False when the value is missing or larger than size.
    bool RegReadBinary(TRegRoot root, const QString& keyPath, const QString& name, void* buffer, quint16 size) const;
    bool RegWriteBinary(TRegRoot root, const QString& keyPath, const QString& name, const void* buffer, quint16 size) const;
    bool RegDeleteValue(TRegRoot root, const QString& keyPath, const QString& name) const;
    bool RegDeleteAllValues(TRegRoot root, const QString& keyPath) const;
    // 0 when the key exists or was created.
    int RegOpenOrCreateKey(TRegRoot root, const QString& keyPath) const;
    // The file that holds the values of a root.
    QString RegistryFileName(TRegRoot root) const;
    // The store of a root, for callers that need a value's type or exact size.
    RegistryStore RegistryStoreOf(TRegRoot root) const;

    int ShowDialog(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                   int left, int top, const QString& helpFile, int defaultButtonIndex) const;
    int MessageBox(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int defaultButtonIndex) const;
    // A custom box with one OK button.
    int ShowMsg(const QString& text) const;
    // The translated resource text, then " (" + detail + ")" when there is a detail.
    void Alert(const QString& text, const QString& detail = QString(), bool beep = false) const;
    // A confirmation with Yes and No; true on Yes. ConfirmText takes a text as
    // it stands, Confirm a resource text that it translates first.
    bool ConfirmText(const QString& text, const QString& detail = QString(), bool beep = false,
                     int defaultButtonIndex = 0) const;
    bool Confirm(const QString& text, const QString& detail = QString(), bool beep = false,
                 int defaultButtonIndex = 0) const;
    bool ConfirmCancelEdit() const;
    // The translation of the text; the default when the translation is empty.
    QString TranslateOr(const QString& text, const QString& defaultText) const;

    // Opens a document with the desktop's handler, or starts a program with
    // the parameters (split like a command line, never given to a shell).
    // The handler gets at once only documents of the types the program makes
    // (pdf, docx, xlsx, csv, txt, xml, html, zip, images) and http, https and
    // mailto addresses; anything else is asked first.
    int ShellOpen(const QString& file, const QString& parameters, const QString& folder, int showCommand = 0) const;
    // Opens an existing, non-executable regular file (a stored document
    // name, never a URL) with the desktop's handler; anything else is
    // refused with a message and nothing is started; a type the program
    // does not make is asked first, as by ShellOpen. True when handed over.
    bool OpenDocument(const QString& path) const;
    // Starts the program and waits until it ends; true when it could be started.
    bool RunAndWait(const QString& program, const QStringList& arguments = {}) const;
    // Hands a voice call to the desktop ("tel:"); 0 when it took the request.
    int DialNumber(const QString& number, const QString& calledParty) const;
    // The NT family's 2: every platform here has the error log.
    int WinPlatform() const;
    // The program's version from the application version text "a.b.c.d".
    void GetFileVersion(int& major, int& minor, int& release, int& build) const;
    bool SelectFolder(const QString& caption, const QString& root, QString& folder) const;
};

// ShellOpen without a result.
void ShellOpenFile(const QString& file, const QString& parameters, const QString& folder, int showCommand = 0);
