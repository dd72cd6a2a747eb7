// The command-file interpreter. A command file (".kxr") is a plain-text
// script, one statement a line, that opens windows by menu code, fills and
// clicks their controls, asks the user for values and starts programs. TKxr
// loads a file whole (include lines replaced), then runs it, one section of
// it or one of its procedures, line by line on the main thread.
//
// Objects of a statement are the program's windows and controls by their Qt
// object names ("frmUser2Prop.sioLogonName.text 'kiss'"). Variables are
// texts between percent signs, global to the interpreter and kept from one
// run to the next. A statement's error is a script error: outside a try
// block it leaves Run as EBorvikaException whose text begins with the file
// name and the 1-based line of the expanded script.
#pragma once

#include "app/kxr/KxrGuardedPassword.h"
#include "base/helpers/ShowModalScripted.h"

#include <QObject>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TCtkiegx;
class TF1Book6;
class TF1Form;
class TF1Pri;
class TFrmKxrUser;
class TfrmThread;
class TStringGrid;
class TExpressionParser;
class TFrmKxrDebug;
class TTopFile;
class TTopMan;

// The parts of the main program the statements reach, bound by the program's
// script runner (KxrRunner.h). A default-made object answers as a program
// without a login: nobody is logged in, nothing opens.
struct TKxrServices {
    // True once a user is logged in (by the login dialog or a "login").
    std::function<bool()> LoggedIn = [] { return false; };
    // The user number of the name and password, -1 when they do not match;
    // empty: the main program's users check them. A program with users of
    // its own ("login" in the knowledge base) checks its own.
    std::function<int(const QString& logonName, const QString& password)> Authenticate;
    // Logs the user in as the login dialog does; the user's password was
    // already checked.
    std::function<void(int userNumber)> UserLoggedIn = [](int) {};
    // The window of the menu code, through the dispatcher's rights check;
    // raises the dispatcher's errors.
    std::function<QWidget*(const QString& code)> OpenFunction = [](const QString&) { return nullptr; };
    // Whether the dispatcher's rights check lets the menu code open: record
    // access follows the right of the function that keeps the table.
    std::function<bool(const QString& code)> FunctionOffered = [](const QString&) { return false; };
    // Opens the company of the folder, or the business year, through the
    // main window's checks; false after the message that says why not.
    std::function<bool(const QString& folder)> OpenCompany = [](const QString&) { return false; };
    std::function<bool(const QString& year)> OpenYear = [](const QString&) { return false; };
    // Whether the user is a direct member of the group (section headers).
    std::function<bool(int group, int user)> IsMember = [](int, int) { return false; };
    // The main window (object paths start there) and its closing.
    std::function<QWidget*()> MainWindow = [] { return nullptr; };
    std::function<void()> CloseMainWindow = [] {};
    // Runs a file, or a section or procedure of it, on the global interpreter
    // (the click of a menu item a script added); a running script is neither
    // re-entered nor disturbed.
    std::function<void(const QString& file, const QString& section, const QString& parameters, QWidget* context)>
        RunOnGlobal = [](const QString&, const QString&, const QString&, QWidget*) {};
};

class TKxr : public QObject, public TScriptStepper {
    Q_OBJECT
public:
    // A run that reaches this many lines ends with a script error; 0 runs on.
    int StepLimit = 0;
    TKxrServices Services;
    // The parameter text of the run (PARAMSTR).
    QString ParamText;

    explicit TKxr(QObject* owner = nullptr);
    ~TKxr() override;

    // Runs the file: section empty for the whole file, "[NAME]" for its
    // sections of that name, "procedure NAME" for one procedure. context is
    // the window object paths refer to. With closeMainWhenStopped the main
    // window closes when a whole-file run ends by "abort", "close" or a
    // cancelled dialog. continueRun runs only the next line of the run in
    // progress (the other arguments are then ignored).
    void Run(const QString& fileName, const QString& section, QWidget* context, bool closeMainWhenStopped,
             bool continueRun = false);
    bool IsRunning() const { return running_; }
    // True when the last run ended by "abort", "close" or a cancelled dialog.
    bool Stopped() const { return stop_; }

    // A program message while the script runs: kept as the last message and
    // reported as a script error once the statement that caused it returns.
    void PostMessageText(const QString& text) override;
    // A program message that tells how something went, not that it failed:
    // while "formcreate" runs a code, the code's outcome, kept in
    // %EREDMENY% when the code opened no window; otherwise as PostMessageText.
    void PostInformation(const QString& text);
    bool TakesMessages() const override { return running_ && ownDialogs_ == 0; }
    QString LastMessage() const { return lastMessage_; }
    // Closes the record files the script opened (company or year changed).
    void ReleaseFiles();

    // The variable store: names with their percent signs, case-insensitive,
    // at most 20 characters; values at most 255 characters.
    void SetVariable(const QString& name, const QString& value);
    QString GetVariable(const QString& name) const;
    bool HasVariable(const QString& name) const;
    void DeleteVariable(const QString& name);
    // The text with the variables' values and the built-in functions'
    // results put in; numeric puts "0" for an empty value.
    QString Expand(const QString& text, bool numeric);
    // The value of a numeric expression ("10/4", "(%A%+1)*2" expanded).
    double EvalNumber(const QString& expression);

    // Writes the error position and the message to the event log and raises it.
    [[noreturn]] void ScriptError(const QString& message);
    // Sets %ERRORPOS% and %ERRORMSG%; outside a try block a script error,
    // inside one the run goes on at the EXCEPT line.
    void RaiseText(const QString& message);
    // "Hiba a %s parancsállomány %d. sorában:" with the current line.
    QString ErrorPosText() const;

    // The loaded lines (include lines replaced) and the current line (0-based).
    const QStringList& Lines() const { return lines_; }
    int CurrentLine() const { return current_; }

    // True while the interpreter shows a dialog or box of its own, which the
    // user answers: it is neither stepped nor turned into a script error.
    bool ShowingOwnDialog() const { return ownDialogs_ > 0; }

    // While stepping a dialog (ShowModalScripted).
    bool CanStep() const override;
    bool Interrupted() const override;
    bool Stopping() const override { return running_ && stop_; }
    void StepLine() override;

private:
    struct TVariable {
        QString Value;
        QString DisplayName;
        bool Watched = false;  // listed on the debugger's "Kiválasztott"
    };
    // The statement being executed, split.
    struct TStatement {
        QString Command;  // command word; lower case unless it is a variable
        QString Object;
        QString Member;
        QString Args;     // the argument text, trimmed, at most 255 characters
        QString Raw;
    };

    struct TOwnDialog {
        explicit TOwnDialog(TKxr& kxr) : Kxr(kxr) { ++Kxr.ownDialogs_; }
        ~TOwnDialog() { --Kxr.ownDialogs_; }
        TOwnDialog(const TOwnDialog&) = delete;
        TOwnDialog& operator=(const TOwnDialog&) = delete;
        TKxr& Kxr;
    };

    void Start(const QString& fileName, const QString& section, QWidget* context);
    void LoadScript(const QString& fileName);
    bool TargetSection();
    int FindSection(int from) const;
    void ExecuteCurrentLine();
    // Before a line while debugging: false when the line is not to run.
    bool DebugStep(const QString& expanded);
    QString ExpandLine(const QString& line);
    QString ExpandArgs(const QString& line, const QString& pattern);
    void Split(const QString& line);
    void ExecuteStatement();
    void RaisePending();
    void HandleError(const QString& message);

    // Control flow (KxrFlow.cpp).
    // A scan for the line that ends or begins the block of the current line:
    // lines that Opens nest a block, Closes ends a nested one, and the first
    // IsTarget outside nested blocks is the line.
    struct TBlockScan {
        int Step = 1;  // 1 forward, -1 backward
        std::function<bool(const QString&)> Opens, Closes, IsTarget;
        bool SkipComments = false;
        bool LastLineMatches = false;  // the file's last line matches whatever the nesting
    };
    int FindBlockLine(const TBlockScan& scan) const;
    // The current line becomes the found (or cached) line plus offset; no line: the script error.
    void JumpToBlockLine(const TBlockScan& scan, int offset, const QString& missing);
    void IfStatement();
    void ElseStatement();
    void WhileStatement();
    void EndWhileStatement();
    void ForStatement();
    void NextStatement();
    void SkipProcedure();
    void CallProcedure();
    void EndProcStatement();
    void ExceptStatement();
    void EndStatement();
    bool SkipToExcept();
    void ShowAndStop(const QString& message);
    int CachedTarget(int line) const { return targets_[size_t(line)]; }
    void CacheTarget(int line, int target) { targets_[size_t(line)] = target; }
    QString LineText(int line) const;

    // Expressions and functions (KxrExpressions.cpp).
    bool EvalCondition();
    void Assign();
    int IntArg(int n);
    QString Arg(int n) const;
    QString ExpandFunctions(const QString& text);
    bool ExpandFunction(const QString& name, const QStringList& args, QString& result);
    void SetDateVariables();

    // Statements (KxrStatements.cpp).
    bool RunCommand();
    void RequireLogin();
    // The main window's refusal of the current company for the user logged
    // in; empty when it may open.
    QString CompanyDenial();
    void LoginStatement();
    void UserIdStatement();
    void DialStatement();
    // The password dialog of a login; false when cancelled.
    bool AskPassword(const QString& logonName, QString& password);
    void FormCreate(const QString& code);
    void FormClose();
    void MessageDlgStatement();
    void InputStatement();
    void ExecuteProgram();
    void CommandStatement();
    void PriorityStatement();
    void DataFolderStatement();
    void YearStatement();
    void ShowMessageBox(const QString& text);
    void SendMailStatement();
    void ShowUserForm();
    void PostKeyStatement();
    // KxrVoucherPrint.cpp.
    void PrintVoucherStatement();
    // Starts the program, or opens the existing document, without a shell.
    static bool StartProgram(const QString& program, const QStringList& arguments);

    // Record access (KxrRecords.cpp).
    struct TRecordFile {
        TTopFile* File = nullptr;  // none: a folder or list the script may not reach
        QString Table;             // the resolved table name, upper case, without year
        QString Denial;            // why the user may not reach it; empty when no right says so
    };
    TRecordFile OpenRecordFile(const QString& argument);
    // Why the logged-in user may not reach the table's records (the
    // company's right, then the right of the function that keeps them);
    // empty when nothing stands in the way.
    QString RecordAccessDenial(const QString& table, bool companyFolder);
    // Status 46 in the status variable (when there is one) and the denial as
    // the script's error.
    void RefuseRecords(const QString& status, const TRecordFile& target);
    // The interpreter's own table manager, made on first use.
    TTopMan& RecordManager();
    void RecordOperation(const QString& member);
    void FillKey(TTopFile& file, int keyNumber, std::vector<uint8_t>& key);
    void RecordToVariables(TTopFile& file, const QString& stem, const std::vector<uint8_t>& record);
    void VariablesToRecord(TTopFile& file, bool update, const QString& stem, std::vector<uint8_t>& record);
    void ExtensionRecord(TTopFile& file, const QString& table, const QString& stem);
    void SetWhereStatement();

    // Members on report sheets and the listing's viewer (KxrSheets.cpp).
    // False when the member is none of the sheet members.
    bool SheetMember(QObject* object);
    void SheetFind(const TF1Book6& book);
    void ViewerMember();
    void ProcessStatement();
    void F1FormCreate();
    void F1FormClose();

    // Members on windows and controls (KxrMembers.cpp).
    // The members of "db", "form", "f1form", "statusform" and "rasconnection";
    // false for another object.
    bool SpecialObjectMember();
    void ResolveObject();
    QObject* CheckObject();
    void ExecuteMember();
    [[noreturn]] void NoSuchMember();
    // "text": a data-entry control's value, or a plain field's; "TODAY",
    // "FIRSTDAY" and "LASTDAY" give a date to either.
    void SetControlText(QObject* object);
    // "text" on a field that is no data-entry control: line edits, lists,
    // spin boxes and text boxes, as if typed; "gettext" reads those and labels.
    void SetPlainFieldText(QObject* object, const QString& value);
    QString ControlText(QObject* object);
    // "gettext" on a grid: the cell of "ROW COL %VAR%", or the current one.
    QString GridCellText(const TStringGrid& grid);
    // "itemindex" on a data-entry control, a list, or a group of option buttons.
    void SetItemIndex(QObject* object, int index);
    // "upclick"/"downclick" on a spin box or a spin button.
    void SpinClick(QObject* object, bool up);
    void AddMenuItem(QObject* object);
    void MenuItemClick(int index);
    void StatusFormMember();
    void ShowViewerModal(TF1Form* viewer);
    // "loadwbc" and "executewbc": a user list from a column file, run into a viewer.
    void LoadUserList(QWidget* container);
    void RunUserList(QObject* container);
    void CloseObject();
    // Closes and frees the window; while modals are stepped, the window's
    // own end first, and it is freed once the line that opened them returned.
    void FreeWindow(QWidget* window);
    void CloseAndFree(QWidget* window);
    // Frees the windows kept for a line of this stepping depth or a lower one.
    void FreePendingWindows(int depth);

    QStringList lines_;
    std::vector<int> targets_;
    std::vector<int> callStack_;
    std::map<QString, TVariable> variables_;
    std::unique_ptr<TExpressionParser> parser_;
    std::unique_ptr<TTopMan> topMan_;
    std::map<QString, std::unique_ptr<TCtkiegx>> extensions_;
    // The report-sheet writer and the workbook it was made over (KxrSheets.cpp).
    std::unique_ptr<TF1Book6> writerBook_;
    std::unique_ptr<TF1Pri> writer_;
    QPointer<TF1Form> viewer_;
    // The user-list editor "loadwbc" opened, which "executewbc" runs.
    QPointer<QDialog> userList_;
    // The commands of the menu items scripts added, by the items' index.
    QList<QStringList> commands_;
    QPointer<TfrmThread> statusForm_;
    // The window that was active when the current line started ("postkey").
    QPointer<QWidget> activeAtLineStart_;
    // Windows closed while modals of their code were stepped, each freed
    // once a line of its stepping depth (or a lower one) has returned.
    struct TPendingWindow {
        QPointer<QWidget> Window;
        int Depth = 0;
    };
    std::vector<TPendingWindow> pendingFree_;
    // While "formcreate" opens a window: the stepping depth of its line
    // (-1 otherwise), whether a "formclose" ended the opening, and the
    // outcome the code told meanwhile.
    int openingDepth_ = -1;
    bool closedWhileOpening_ = false;
    QString openingOutcome_;
    bool afterProcess_ = false;
    TKxrGuardedPassword savedPassword_;
    TStatement st_;
    QString fileName_;
    QString section_;
    QString procedure_;
    QPointer<QWidget> context_;
    QPointer<QObject> container_;
    QPointer<TFrmKxrDebug> debugger_;
    int runTo_ = -1;
    bool debug_ = false;
    QString lastMessage_;
    QString pendingMessage_;
    QString pendingError_;
    int current_ = -1;
    int ownDialogs_ = 0;
    int steps_ = 0;
    bool running_ = false;
    bool stop_ = false;
    bool inTry_ = false;
    bool targeting_ = false;
    bool sectionRun_ = false;
    bool hidden_ = false;
    bool savePassword_ = false;
    bool closeMain_ = false;
};
