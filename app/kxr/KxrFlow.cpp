// Control flow of command files: conditional blocks, loops, procedures and
// try blocks. A jump sets the current line to the line before the one that
// runs next, since the run loop advances first; the target a scan finds is
// cached on the line that jumps.
#include "app/kxr/TKxr.h"

#include "app/kxr/KxrText.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

#include <cmath>

namespace {

// Both the call and the cleanup at endproc loop up to this bound, so a call passes on its first 25
// arguments and ignores further ones.
constexpr int MaxParameters = 25;

// The three loop forms share one endwhile, so a scan has to count them all as openers. The space
// after the word is part of the match.
bool OpensWhile(const QString& text)
{
    return text.startsWith(QLatin1String("while ")) || text.startsWith(QLatin1String("whiles "))
           || text.startsWith(QLatin1String("whilen "));
}

bool IsEndWhile(const QString& text)
{
    return text.startsWith(QLatin1String("endwhile"));
}

bool IsEndIf(const QString& text)
{
    return text == QLatin1String("endif");
}

// The words may stand anywhere in the line, not just at its start. A bare "endif" has no space
// after it, so it never counts as an opener.
bool OpensIf(const QString& text)
{
    return text.contains(QLatin1String("if "));
}

// For and next scans use this as opener and closer: they find their partner by the loop variable's
// name, so they need no nesting count.
bool Never(const QString&)
{
    return false;
}

} // namespace

// Walks from the line beside the current one in the direction of Step and returns the first target
// outside any inner block, or -1. Openers and closers are tested before the target: with an inner
// if, nesting goes to 1, the inner endif brings it back to 0 without being returned, and the next
// endif is the result.
int TKxr::FindBlockLine(const TBlockScan& scan) const
{
    const int last = int(lines_.size()) - 1;
    int nesting = 0;
    for (int i = current_ + scan.Step; i >= 0 && i <= last; i += scan.Step) {
        const QString text = LineText(i);
        if (scan.SkipComments && text.startsWith(u'/'))
            continue;
        if (scan.LastLineMatches && i == last && scan.IsTarget(text))
            return i;
        if (scan.Opens(text))
            ++nesting;
        else if (nesting > 0 && scan.Closes(text))
            --nesting;
        else if (nesting == 0 && scan.IsTarget(text))
            return i;
    }
    return -1;
}

void TKxr::JumpToBlockLine(const TBlockScan& scan, int offset, const QString& missing)
{
    int target = CachedTarget(current_);
    if (target < 0) {
        target = FindBlockLine(scan);
        if (target < 0)
            ScriptError(missing);
        CacheTarget(current_, target);
    }
    current_ = target + offset;
}

// A true condition just lets the next line run. A false one lands on the else or endif line
// without executing it, so the else branch starts on the line after; ElseStatement therefore runs
// only when the true branch reaches its end.
void TKxr::IfStatement()
{
    if (EvalCondition())
        return;
    // The last line of the file matches whatever the nesting.
    const TBlockScan scan{1, OpensIf, IsEndIf,
                          [](const QString& text) { return text == QLatin1String("else") || IsEndIf(text); }, true,
                          true};
    JumpToBlockLine(scan, 0, Tr(QStringLiteral("rsMissingEndIf=Hiányzó EndIf")));
}

void TKxr::ElseStatement()
{
    JumpToBlockLine({1, OpensIf, IsEndIf, IsEndIf}, 0,
                    Tr(QStringLiteral("rsNoIf=Az EndIf-hez vagy Else-hez tartozó If hiányzik!")));
}

// The jump lands on the endwhile line itself, so that line does not run and cannot send control
// back to the loop.
void TKxr::WhileStatement()
{
    if (EvalCondition())
        return;
    JumpToBlockLine({1, OpensWhile, IsEndWhile, IsEndWhile}, 0,
                    Tr(QStringLiteral("rsMissingEndWhile=While-hoz tartozó EndWhile hiányzik!")));
}

void TKxr::EndWhileStatement()
{
    // Back to the while line, which tests its condition again.
    JumpToBlockLine({-1, IsEndWhile, OpensWhile, OpensWhile}, -1,
                    Tr(QStringLiteral("rsMissingWhile=While nélküli EndWhile")));
}

// The loop variable's existence is the loop's state: missing means a first pass, present means a
// pass under way. "for %I%=1 to 3" creates 1, then each return from next raises it to 2 and 3; at
// 3 it is deleted and control passes the next line. The limit is tested only on a return, so the
// body runs at least once.
void TKxr::ForStatement()
{
    // for %VAR%=start to limit
    const qsizetype equals = st_.Args.indexOf(u'=');
    const QString name = equals < 0 ? st_.Args : st_.Args.left(equals).trimmed();
    const QString range = equals < 0 ? QString() : st_.Args.mid(equals + 1);
    const qsizetype to = range.indexOf(QLatin1String(" to "), 0, Qt::CaseInsensitive);
    // A start or limit past 64 bits is a number the loop cannot count with.
    const auto integer = [this](const QString& expression) {
        const double value = std::round(EvalNumber(expression.trimmed()));
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused too. The cast to qint64 would be undefined for such values.
        if (!(std::abs(value) < 0x1p63))
            ScriptError(KxrFormat(Tr(QStringLiteral("rsMathError=Számként nem értelmezhető kifejezés: %s")),
                                  {expression.trimmed()}));
        return qint64(value);
    };
    if (!HasVariable(name)) {
        SetVariable(name, QString::number(integer(to < 0 ? range : range.left(to))));
        return;
    }
    const qint64 value = GetVariable(name).toLongLong();
    // The limit is evaluated again on each return to the for line. Adding 4 steps over the four
    // characters of " to ".
    const qint64 limit = to < 0 ? 0 : integer(range.mid(to + 4));
    if (value < limit) {
        SetVariable(name, QString::number(value + 1));
        return;
    }
    // Without the deletion, a later arrival at this line, as from an outer loop, would count as a
    // return instead of a new start.
    DeleteVariable(name);
    const QString next = QStringLiteral("next ") + name.toLower();
    JumpToBlockLine({1, Never, Never, [&next](const QString& text) { return text.startsWith(next); }}, 0,
                    Tr(QStringLiteral("rsMissingNext=For-hoz tartozó Next hiányzik!")));
}

// Goes to the line before the for line, which then runs again and decides whether the loop
// continues.
void TKxr::NextStatement()
{
    const QString head = QStringLiteral("for ") + st_.Args.trimmed().toLower();
    JumpToBlockLine({-1, Never, Never, [&head](const QString& text) { return text.startsWith(head); }}, -1,
                    Tr(QStringLiteral("rsMissingFor=For nélküli Next")));
}

// The first endproc below ends the skip; nesting is not counted, so a procedure body cannot hold
// another procedure.
void TKxr::SkipProcedure()
{
    for (int i = current_ + 1; i < int(lines_.size()); ++i)
        if (LineText(i) == QLatin1String("endproc")) {
            current_ = i;
            return;
        }
    ScriptError(Tr(QStringLiteral("rsMissingEndProc=Hiányzó EndProc!")));
}

// The command word itself is the procedure's name, which is why a missing header is reported as an
// unknown command. The call line goes on the stack, and the current line becomes the header, so
// the body starts on the line after it.
void TKxr::CallProcedure()
{
    const QString header = QStringLiteral("procedure ") + st_.Command;
    int found = CachedTarget(current_);
    if (found < 0) {
        for (int i = 0; i < int(lines_.size()); ++i)
            if (LineText(i) == header) {
                found = i;
                break;
            }
        if (found < 0)
            ScriptError(Tr(QStringLiteral("rsUnknownCommand=Ismeretlen parancs")));
        CacheTarget(current_, found);
    }
    // The parameter variables carry the name as its header writes it.
    const QString name = lines_[found].trimmed().section(u' ', 1, 1);
    // With the name Foo, the second argument becomes %Foo.PARAM2%. An empty argument sets no
    // variable.
    for (int n = 1; n <= MaxParameters; ++n)
        if (const QString value = Arg(n); !value.isEmpty())
            SetVariable(QStringLiteral("%%1.PARAM%2%").arg(name).arg(n), value);
    procedure_ = name;
    callStack_.push_back(current_);
    current_ = found;
}

// Returning to the call line itself is enough, since the run loop then moves on to the line after
// it. An empty call stack is accepted only when sectionRun_ is set.
void TKxr::EndProcStatement()
{
    for (int n = 1; n <= MaxParameters; ++n)
        DeleteVariable(QStringLiteral("%%1.PARAM%2%").arg(procedure_).arg(n));
    procedure_.clear();
    if (callStack_.empty()) {
        if (sectionRun_)
            return;
        ScriptError(Tr(QStringLiteral("rsMissingProcedure=EndProc-hoz tartozó Procedure hiányzik!")));
    }
    current_ = callStack_.back();
    callStack_.pop_back();
}

bool TKxr::SkipToExcept()
{
    for (int i = current_ + 1;; ++i) {
        if (i >= int(lines_.size())) {
            if (callStack_.empty())
                break;
            // The error leaves the innermost call; the search goes on after it.
            EndProcStatement();
            i = current_;
            continue;
        }
        if (PrfStd().UpperHu(lines_[i].trimmed()) == QLatin1String("EXCEPT")) {
            inTry_ = false;
            current_ = i;
            return true;
        }
    }
    ShowAndStop(Tr(QStringLiteral("rsNoExcept=Try-hoz tartozó Except nem található!")));
    return false;
}

// Reached only when the try body ended without an error, since SkipToExcept makes the run loop
// pass this line. Stopping one line before END lets EndStatement run and clear the error
// variables.
void TKxr::ExceptStatement()
{
    if (!inTry_) {
        ShowAndStop(Tr(QStringLiteral("rsNoExceptTry=Az Except-hez tartozó Try hiányzik!")));
        return;
    }
    for (int i = current_ + 1; i < int(lines_.size()); ++i)
        if (PrfStd().UpperHu(lines_[i].trimmed()) == QLatin1String("END")) {
            inTry_ = false;
            current_ = i - 1;
            return;
        }
    ShowAndStop(Tr(QStringLiteral("rsNoExceptEnd=Az Except-hez tartozó End hiányzik!")));
}

// Looks upward for the matching try; an earlier END closes a previous block, so the search stops
// there.
void TKxr::EndStatement()
{
    bool found = false;
    for (int i = current_ - 1; i >= 0; --i) {
        const QString text = PrfStd().UpperHu(lines_[i].trimmed());
        if (text == QLatin1String("END"))
            break;
        if (text == QLatin1String("TRY")) {
            found = true;
            break;
        }
    }
    if (!found)
        ScriptError(Tr(QStringLiteral("rsNoEndTry=Az End-hez tartozó Try hiányzik!")));
    DeleteVariable(QStringLiteral("%ERRORPOS%"));
    DeleteVariable(QStringLiteral("%ERRORMSG%"));
}

// Unlike ScriptError this returns, so callers must leave by themselves after it.
void TKxr::ShowAndStop(const QString& message)
{
    ShowMessageBox(ErrorPosText() + message);
    stop_ = true;
}
