// Control flow of command files: conditional blocks, loops, procedures and
// try blocks. A jump sets the current line to the line before the one that
// runs next, since the run loop advances first; the target a scan finds is
// cached on the line that jumps.
#include "app/kxr/TKxr.h"

#include "app/kxr/KxrText.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

namespace {

constexpr int MaxParameters = 25;

bool OpensWhile(const QString& text)
{
    return text.startsWith(QLatin1String("while ")) || text.startsWith(QLatin1String("whiles "))
           || text.startsWith(QLatin1String("whilen "));
}

} // namespace

void TKxr::IfStatement()
{
    if (EvalCondition())
        return;
    if (const int target = CachedTarget(current_); target >= 0) {
        current_ = target;
        return;
    }
    const int last = int(lines_.size()) - 1;
    int nesting = 0;
    for (int i = current_ + 1; i <= last; ++i) {
        const QString text = LineText(i);
        if (text.startsWith(u'/'))
            continue;
        const bool closing = text == QLatin1String("else") || text == QLatin1String("endif");
        if (i == last && closing) {
            CacheTarget(current_, i);
            current_ = i;
            return;
        }
        if (text.contains(QLatin1String("if ")))
            ++nesting;
        else if (text == QLatin1String("endif") && nesting > 0)
            --nesting;
        else if (closing && nesting == 0) {
            CacheTarget(current_, i);
            current_ = i;
            return;
        }
    }
    ScriptError(Tr(QStringLiteral("rsMissingEndIf=Hiányzó EndIf")));
}

void TKxr::ElseStatement()
{
    if (const int target = CachedTarget(current_); target >= 0) {
        current_ = target;
        return;
    }
    int nesting = 0;
    for (int i = current_ + 1; i < int(lines_.size()); ++i) {
        const QString text = LineText(i);
        if (text.contains(QLatin1String("if ")))
            ++nesting;
        else if (text == QLatin1String("endif")) {
            if (nesting == 0) {
                CacheTarget(current_, i);
                current_ = i;
                return;
            }
            --nesting;
        }
    }
    ScriptError(Tr(QStringLiteral("rsNoIf=Az EndIf-hez vagy Else-hez tartozó If hiányzik!")));
}

void TKxr::WhileStatement()
{
    if (EvalCondition())
        return;
    if (const int target = CachedTarget(current_); target >= 0) {
        current_ = target;
        return;
    }
    int nesting = 0;
    for (int i = current_ + 1; i < int(lines_.size()); ++i) {
        const QString text = LineText(i);
        if (OpensWhile(text))
            ++nesting;
        else if (text.startsWith(QLatin1String("endwhile"))) {
            if (nesting == 0) {
                CacheTarget(current_, i);
                current_ = i;
                return;
            }
            --nesting;
        }
    }
    ScriptError(Tr(QStringLiteral("rsMissingEndWhile=While-hoz tartozó EndWhile hiányzik!")));
}

void TKxr::EndWhileStatement()
{
    if (const int target = CachedTarget(current_); target >= 0) {
        current_ = target - 1;
        return;
    }
    int nesting = 0;
    for (int i = current_ - 1; i >= 0; --i) {
        const QString text = LineText(i);
        if (text.startsWith(QLatin1String("endwhile")))
            ++nesting;
        else if (OpensWhile(text)) {
            if (nesting == 0) {
                CacheTarget(current_, i);
                current_ = i - 1;
                return;
            }
            --nesting;
        }
    }
    ScriptError(Tr(QStringLiteral("rsMissingWhile=While nélküli EndWhile")));
}

void TKxr::ForStatement()
{
    // for %VAR%=start to limit
    const qsizetype equals = st_.Args.indexOf(u'=');
    const QString name = equals < 0 ? st_.Args : st_.Args.left(equals).trimmed();
    const QString range = equals < 0 ? QString() : st_.Args.mid(equals + 1);
    const qsizetype to = range.indexOf(QLatin1String(" to "), 0, Qt::CaseInsensitive);
    const auto integer = [this](const QString& expression) {
        return qRound64(EvalNumber(expression.trimmed()));
    };
    if (!HasVariable(name)) {
        SetVariable(name, QString::number(integer(to < 0 ? range : range.left(to))));
        return;
    }
    const qint64 value = GetVariable(name).toLongLong();
    const qint64 limit = to < 0 ? 0 : integer(range.mid(to + 4));
    if (value + 1 <= limit) {
        SetVariable(name, QString::number(value + 1));
        return;
    }
    DeleteVariable(name);
    if (const int target = CachedTarget(current_); target >= 0) {
        current_ = target;
        return;
    }
    const QString next = QStringLiteral("next ") + name.toLower();
    for (int i = current_ + 1; i < int(lines_.size()); ++i)
        if (LineText(i).startsWith(next)) {
            CacheTarget(current_, i);
            current_ = i;
            return;
        }
    ScriptError(Tr(QStringLiteral("rsMissingNext=For-hoz tartozó Next hiányzik!")));
}

void TKxr::NextStatement()
{
    if (const int target = CachedTarget(current_); target >= 0) {
        current_ = target - 1;
        return;
    }
    const QString head = QStringLiteral("for ") + st_.Args.trimmed().toLower();
    for (int i = current_ - 1; i >= 0; --i)
        if (LineText(i).startsWith(head)) {
            CacheTarget(current_, i);
            current_ = i - 1;
            return;
        }
    ScriptError(Tr(QStringLiteral("rsMissingFor=For nélküli Next")));
}

void TKxr::SkipProcedure()
{
    for (int i = current_ + 1; i < int(lines_.size()); ++i)
        if (LineText(i) == QLatin1String("endproc")) {
            current_ = i;
            return;
        }
    ScriptError(Tr(QStringLiteral("rsMissingEndProc=Hiányzó EndProc!")));
}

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
    for (int n = 1; n <= MaxParameters; ++n)
        if (const QString value = Arg(n); !value.isEmpty())
            SetVariable(QStringLiteral("%%1.PARAM%2%").arg(name).arg(n), value);
    procedure_ = name;
    callStack_.push_back(current_);
    current_ = found;
}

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

void TKxr::ShowAndStop(const QString& message)
{
    ShowMessageBox(ErrorPosText() + message);
    stop_ = true;
}
