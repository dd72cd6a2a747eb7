// The interpreter's run loop: loading, section and procedure targeting, the
// split of a statement, and the handling of errors and try blocks.
#include "app/kxr/TKxr.h"

#include "app/frames/managerwindow/TManagerForm.h"
#include "app/kxr/KxrText.h"
#include "base/containers/TFrmKxrDebug.h"
#include "base/containers/TfrmThread.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/formula/TExpressionParser.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace {

constexpr int MaxNameLength = 20;
constexpr int MaxValueLength = 255;

QString VariableKey(const QString& name)
{
    // The 20 characters include the percent signs, so names that agree that far, in whatever case,
    // are one variable.
    return name.left(MaxNameLength).toLower();
}

// The raw line as an error text shows it: the password of a login never.
QString ShownLine(const QString& raw)
{
    const QString trimmed = raw.trimmed();
    const QString word = trimmed.section(u' ', 0, 0).toLower();
    if (word != QLatin1String("login") && word != QLatin1String("userid"))
        return raw;
    const QStringList words = KxrWords(trimmed);
    // The words "login", "kiss" and "titok" are shown as "login kiss ***"; a line of two words or
    // fewer stays as it is.
    return words.size() > 2 ? words.mid(0, 2).join(u' ') + QStringLiteral(" ***") : raw;
}

} // namespace

TKxr::TKxr(QObject* owner)
    : QObject(owner)
{
}

TKxr::~TKxr()
{
    ReleaseFiles();
    delete debugger_.data();
    delete statusForm_.data();
}

// Serves whole runs and single steps alike. A step skips Start and leaves after one line, so it
// goes on with the position, try state and step count of the run that opened the modal.
void TKxr::Run(const QString& fileName, const QString& section, QWidget* context, bool closeMainWhenStopped,
               bool continueRun)
{
    if (!continueRun) {
        Start(fileName, section, context);
        closeMain_ = closeMainWhenStopped;
    }
    // A destructor does the clean-up so that it also happens when a script error leaves the loop
    // as an exception. A step must not do it, as the outer run still goes on.
    struct TRunEnd {
        TKxr& kxr;
        bool continued;
        ~TRunEnd()
        {
            if (continued)
                return;
            kxr.FreePendingWindows(0);
            kxr.running_ = false;
            // A password kept by "savepasw" lives for the run only.
            kxr.savedPassword_.Wipe();
        }
    } runEnd{*this, continueRun};
    while (!stop_ && current_ < int(lines_.size()) - 1) {
        ++current_;
        // Stepped lines count too, as only Start sets steps_ back. With StepLimit 100 the 101st
        // line raises the error. This stands outside ExecuteCurrentLine, whose handler therefore
        // does not catch it here.
        if (StepLimit > 0 && ++steps_ > StepLimit)
            ScriptError(Tr(QStringLiteral("rsKxrStepLimit=A parancsállomány túl sok sort hajtott végre")));
        if (TargetSection())
            ExecuteCurrentLine();
        FreePendingWindows(SteppedModalCount());
        if (continueRun)
            break;
    }
    if (!continueRun && stop_ && section_.isEmpty() && closeMain_)
        Services.CloseMainWindow();
}

void TKxr::Start(const QString& fileName, const QString& section, QWidget* context)
{
    running_ = true;
    // Listings the script starts run on the main thread and are done before its next line.
    if (TManagerForm* manager = ManagerForm())
        manager->ChkBgList->setChecked(false);
    fileName_ = fileName;
    section_ = section;
    inTry_ = false;
    hidden_ = false;
    savePassword_ = false;
    stop_ = false;
    container_ = nullptr;
    viewer_ = nullptr;
    writer_.reset();
    pendingMessage_.clear();
    pendingError_.clear();
    LoadScript(fileName);
    current_ = -1;
    runTo_ = -1;
    debug_ = false;
    steps_ = 0;
    context_ = context;
    SetDateVariables();
    // A procedure run drops targeting_ at the first non-empty line; a section run keeps it to the
    // end.
    targeting_ = !section.isEmpty();
    sectionRun_ = targeting_;
    callStack_.clear();
    procedure_.clear();
}

void TKxr::LoadScript(const QString& fileName)
{
    const auto read = [](const QString& name) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            PrfStd().ReportIOError(2, name);
        QString text = FromCp1250(file.readAll());
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QStringList lines = text.split(u'\n');
        // A final line break adds no empty line.
        if (text.endsWith(u'\n'))
            lines.removeLast();
        return lines;
    };
    lines_ = read(fileName);
    const QString folder = QFileInfo(fileName).path() + u'/';
    // Included files are not scanned for include lines of their own.
    for (int i = 0; i < lines_.size(); ++i) {
        const QString trimmed = lines_[i].trimmed();
        if (!trimmed.startsWith(QLatin1String("include ")))
            continue;
        QString name = trimmed.mid(8);
        if (!QFileInfo::exists(name))
            name = folder + name;
        const QStringList included = read(name);
        lines_.remove(i);
        for (int k = 0; k < included.size(); ++k)
            lines_.insert(i + k, included[k]);
        // Three lines included at index 4 take 4 to 6, and i moves to 6, so the scan resumes at 7.
        // An empty file moves i back by one, because the next line has slid into its place.
        i += int(included.size()) - 1;
    }
    // One slot for each line, -1 while no jump target is cached. It is sized after the includes
    // are replaced, so that its indexes match lines_.
    targets_.assign(size_t(lines_.size()), -1);
}

// Moves current_ to the line to execute; false means there is none here. In a section run only a
// header line starts a search, so lines ahead of the first header run as well, and the header that
// ends one section starts the search for the next of the same name.
bool TKxr::TargetSection()
{
    while (targeting_ && !lines_[current_].isEmpty()) {
        const QString raw = lines_[current_];
        if (section_.toLower().startsWith(QLatin1String("procedure"))) {
            const QString header = QStringLiteral("procedure ") + section_.mid(10).toLower();
            section_.clear();
            targeting_ = false;
            for (int i = 0; i < int(lines_.size()) - 1; ++i)
                if (lines_[i].trimmed().toLower() == header) {
                    current_ = i + 1;
                    return true;
                }
            stop_ = true;
            return false;
        }
        if (!raw.startsWith(u'['))
            return true;
        const int header = FindSection(current_);
        if (header < 0) {
            stop_ = true;
            return false;
        }
        // A section starts with the run's own window as its container, not with what earlier lines
        // left there.
        container_ = context_.data();
        if (header + 1 >= int(lines_.size())) {
            current_ = header;
            return false;
        }
        current_ = header + 1;
    }
    return true;
}

// A plain "[NAME]" fits every user. "[NAME.12]" is compared as "[NAME]", with case, and 12 must be
// the user's own number or a group the user belongs to. A suffix that is no number never matches.
int TKxr::FindSection(int from) const
{
    const int user = PrgIni().UserNumber;
    for (int i = from; i < int(lines_.size()); ++i) {
        const QString& raw = lines_[i];
        if (!raw.startsWith(u'['))
            continue;
        const qsizetype dot = raw.indexOf(u'.');
        if (dot < 0) {
            if (raw == section_)
                return i;
            continue;
        }
        if (raw.left(dot) + u']' != section_)
            continue;
        bool number = false;
        const int id = raw.mid(dot + 1, raw.size() - dot - 2).toInt(&number);
        if (number && (id == user || Services.IsMember(id, user)))
            return i;
    }
    return -1;
}

void TKxr::ExecuteCurrentLine()
{
    const QString raw = lines_[current_];
    const QString line = raw.trimmed();
    // Header lines mark sections; they are no statements.
    if (line.isEmpty() || line.startsWith(u'/') || raw.startsWith(u'['))
        return;
    // Lines stepped inside a modal overwrite st_ too, so a statement must read what it needs from
    // it before it opens a dialog.
    st_ = TStatement();
    st_.Raw = raw;
    activeAtLineStart_ = QApplication::activeWindow();
    try {
        const QString expanded = ExpandLine(line);
        // The debugger does not stop on the line after "process".
        const bool afterProcess = std::exchange(afterProcess_, false);
        if (debug_ && !afterProcess && !DebugStep(expanded))
            return;
        Split(expanded);
        ExecuteStatement();
        RaisePending();
    } catch (const std::exception& error) {
        // An error that a nested step already reported stays as it was.
        if (!inTry_)
            throw;
        HandleError(QString::fromUtf8(error.what()));
    }
}

bool TKxr::DebugStep(const QString& expanded)
{
    // After mrRetry lines run without a stop until current_ reaches the chosen one. If the run
    // never gets there, the debugger does not open again.
    if (runTo_ >= 0 && current_ != runTo_)
        return true;
    runTo_ = -1;
    if (!debugger_)
        debugger_ = new TFrmKxrDebug;
    if (debugger_->LbScript->count() != lines_.size() || debugger_->windowTitle() != fileName_)
        debugger_->SetScript(fileName_, lines_);
    debugger_->SetCurrentLine(current_);
    debugger_->SetNote(ShownLine(expanded));
    std::vector<TFrmKxrDebug::TVariable> shown;
    for (const auto& [key, variable] : variables_)
        shown.push_back({variable.DisplayName, variable.Value, variable.Watched});
    debugger_->SetState(std::move(shown), callStack_);
    int answer = 0;
    {
        // Makes CanStep false while the debugger is open; otherwise the script could be stepped on
        // inside the dialog that is holding it.
        const TOwnDialog own(*this);
        answer = debugger_->exec();
    }
    // The watch marks the user set stay with the variables.
    for (const TFrmKxrDebug::TVariable& variable : debugger_->Variables())
        if (const auto found = variables_.find(VariableKey(variable.Name)); found != variables_.end())
            found->second.Watched = variable.Watched;
    switch (answer) {
    case mrRetry: runTo_ = debugger_->CurrentLine(); return true;
    case mrIgnore: return false;
    case mrYes: debug_ = false; return true;
    case mrOk: return true;
    default:
        // "Kilép", or the window closed.
        stop_ = true;
        return false;
    }
}

void TKxr::RaisePending()
{
    if (!pendingError_.isEmpty()) {
        // Thrown on unchanged, since a script error from a stepped line already begins with its
        // own position. The exchange empties the member first, so that it is raised once.
        const QString error = std::exchange(pendingError_, QString());
        throw EBorvikaException(error);
    }
    if (!pendingMessage_.isEmpty())
        RaiseText(std::exchange(pendingMessage_, QString()));
}

// In "frmUser2Prop.sioLogonName.text 'kiss'" the first dot gives Object "frmuser2prop" and Member
// "siologonname.text". A command that starts with a percent sign is an assignment, so the dot in
// "%ADAT.NEV%" stays part of the name.
void TKxr::Split(const QString& line)
{
    const qsizetype start = KxrArgumentStart(line);
    st_.Command = start < 0 ? line : line.left(start - 1);
    st_.Args = start < 0 ? QString() : line.mid(start).left(KxrMaxArgumentLength).trimmed();
    const qsizetype dot = st_.Command.indexOf(u'.');
    if (dot >= 0 && !st_.Command.startsWith(u'%')) {
        st_.Object = st_.Command.left(dot).toLower();
        st_.Member = st_.Command.mid(dot + 1);
        if (!st_.Member.endsWith(u'%'))
            st_.Member = st_.Member.toLower();
    }
    if (!st_.Command.startsWith(u'%'))
        st_.Command = st_.Command.toLower();
}

// The order settles what a word means: object members, then assignments, then built-in commands.
// Only a word RunCommand turns down is tried as a procedure, so a command wins over a procedure of
// the same name.
void TKxr::ExecuteStatement()
{
    if (!st_.Member.isEmpty() || !st_.Object.isEmpty()) {
        if (SpecialObjectMember())
            return;
        // Before the login the windows there are the main window's, whose
        // fields and buttons open a company.
        RequireLogin();
        ResolveObject();
        ExecuteMember();
        return;
    }
    if (st_.Command.startsWith(u'%')) {
        Assign();
        return;
    }
    if (!RunCommand())
        CallProcedure();
}

QString TKxr::ErrorPosText() const
{
    const QString raw = current_ >= 0 && current_ < lines_.size() ? lines_[current_] : QString();
    return KxrFormat(Tr(QStringLiteral("rsErrorInKxr=Hiba a %s parancsállomány %d. sorában:")),
                     {fileName_, QString::number(current_ + 1)})
           + QStringLiteral("\n\n") + ShownLine(raw) + QStringLiteral("\n\n");
}

// Logs even inside a try block. There ExecuteCurrentLine catches the exception, so %ERRORMSG%
// begins with the position, whereas RaiseText stores the bare message.
void TKxr::ScriptError(const QString& message)
{
    const QString text = ErrorPosText() + message;
    PrfStd().LogError(text, fileName_);
    throw EBorvikaException(text);
}

// Inside a try block this returns to its caller, which must then leave the statement itself.
void TKxr::RaiseText(const QString& message)
{
    SetVariable(QStringLiteral("%ERRORPOS%"), ErrorPosText());
    SetVariable(QStringLiteral("%ERRORMSG%"), message);
    if (!inTry_)
        ScriptError(message);
    SkipToExcept();
}

void TKxr::HandleError(const QString& message)
{
    SetVariable(QStringLiteral("%ERRORPOS%"), ErrorPosText());
    QString shown = message;
    shown.replace(u'\'', u'"');
    SetVariable(QStringLiteral("%ERRORMSG%"), shown);
    SkipToExcept();
}

void TKxr::PostMessageText(const QString& text)
{
    lastMessage_ = text;
    pendingMessage_ = text;
}

void TKxr::PostInformation(const QString& text)
{
    if (openingDepth_ < 0) {
        PostMessageText(text);
        return;
    }
    // pendingMessage_ stays untouched, so RaisePending does not turn an outcome into an error.
    lastMessage_ = text;
    openingOutcome_ = openingOutcome_.isEmpty() ? text : openingOutcome_ + u'\n' + text;
}

bool TKxr::CanStep() const
{
    // The last condition is the bound of Run's loop: a step needs a line that is still to run.
    return running_ && ownDialogs_ == 0 && !stop_ && current_ < int(lines_.size()) - 1;
}

bool TKxr::Interrupted() const
{
    return !pendingMessage_.isEmpty() || !pendingError_.isEmpty();
}

void TKxr::StepLine()
{
    try {
        Run(fileName_, section_, context_, closeMain_, true);
    } catch (const std::exception& error) {
        // It reaches the script when the statement that opened the dialog returns.
        pendingError_ = QString::fromUtf8(error.what());
    }
}

void TKxr::SetVariable(const QString& name, const QString& value)
{
    if (!name.startsWith(u'%'))
        ScriptError(KxrFormat(Tr(QStringLiteral("rsNoVariable=Hibás változónév: %s")), {name}));
    TVariable& variable = variables_[VariableKey(name)];
    if (variable.DisplayName.isEmpty())
        variable.DisplayName = name.left(MaxNameLength);
    // The cut comes before the trailing spaces go, so the stored text does not end in a space even
    // where the cut falls after one.
    QString kept = value.left(MaxValueLength);
    while (kept.endsWith(u' '))
        kept.chop(1);
    variable.Value = kept;
}

QString TKxr::GetVariable(const QString& name) const
{
    const auto found = variables_.find(VariableKey(name));
    // Leading spaces are stored but dropped here. An unknown name reads as empty; only HasVariable
    // tells it from an empty value.
    return found == variables_.end() ? QString() : found->second.Value.trimmed();
}

bool TKxr::HasVariable(const QString& name) const
{
    return variables_.count(VariableKey(name)) > 0;
}

void TKxr::DeleteVariable(const QString& name)
{
    variables_.erase(VariableKey(name));
}

QString TKxr::LineText(int line) const
{
    // Lets keywords be compared without regard to case or indent. The index must lie within
    // lines_, as nothing checks it here.
    return lines_[line].trimmed().toLower();
}
