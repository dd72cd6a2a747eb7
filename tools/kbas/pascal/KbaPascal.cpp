#include "tools/kbas/pascal/KbaPascal.h"

#include <QDir>
#include <QSet>

namespace kbas {
namespace {

const QString CrLf = QStringLiteral("\r\n");

bool IsWordChar(QChar c)
{
    if (c == u'&' || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    // The accented letters of the old code page; ő, ű and ü are not among them.
    static const QString accented = QStringLiteral("ÁÉÍÓÖÚáéíóöú");
    return accented.contains(c);
}

bool AtLineStart(const QString& text) { return text.isEmpty() || text.endsWith(CrLf); }

void Append(QString& text, const QString& token)
{
    if (!AtLineStart(text))
        text += u' ';
    text += token;
}

QStringList Tokens(const QString& text)
{
    QStringList tokens;
    TToken reader(text);
    for (QString token = reader.Next(); !token.isEmpty(); token = reader.Next())
        tokens.append(token);
    return tokens;
}

bool IsRoutineWord(const QString& lower)
{
    return lower == u"procedure" || lower == u"function" || lower == u"constructor" || lower == u"destructor";
}

// The interface tokens, lower-cased beside their spelling; the reading ends
// at "implementation".
struct TWord {
    QString Text;
    QString Lower;
};

QList<TWord> InterfaceWords(const QString& text)
{
    QList<TWord> words;
    for (const QString& token : Tokens(text)) {
        const QString lower = token.toLower();
        if (lower == u"implementation")
            break;
        words.append({token, lower});
    }
    return words;
}

// Skips a routine header up to its ";" outside parentheses; true while in it.
class THeaderSkip {
public:
    bool Step(const QString& lower, const QString& previous)
    {
        if (!inHeader_) {
            if (IsRoutineWord(lower) && previous != u"=") {
                inHeader_ = true;
                depth_ = 0;
                return true;
            }
            return false;
        }
        if (lower == u"(")
            ++depth_;
        else if (lower == u")")
            depth_ = qMax(0, depth_ - 1);
        else if (lower == u";" && depth_ == 0)
            inHeader_ = false;
        return true;
    }

private:
    bool inHeader_ = false;
    int depth_ = 0;
};

} // namespace

QString TToken::Next()
{
    const qsizetype size = text_.size();
    while (position_ <= size) {
        const QChar c = text_.at(position_ - 1);
        if (c != u'\r' && c != u'\n' && c != u' ')
            break;
        ++position_;
    }
    QString token;
    while (position_ <= size && IsWordChar(text_.at(position_ - 1)))
        token += text_.at(position_++ - 1);
    if (token.isEmpty() && position_ <= size) {
        const QChar c = text_.at(position_ - 1);
        const QChar next = position_ < size ? text_.at(position_) : QChar();
        if ((c == u'(' && next == u'*') || (c == u'*' && next == u')')) {
            token = text_.mid(position_ - 1, 2);
            position_ += 2;
        } else {
            token = c;
            ++position_;
        }
    }
    if (token.isEmpty())
        position_ = size + 1;
    last_ = token;
    return token;
}

bool TToken::EndsLine(const QString& text)
{
    return text.isEmpty() || (text.size() >= 3 && text.endsWith(CrLf));
}

bool IsSystemUnit(const QString& name)
{
    static const QSet<QString> units = {
        u"actnlist"_qs, u"axctrls"_qs, u"classes"_qs, u"clipbrd"_qs, u"comctrls"_qs, u"comobj"_qs,
        u"comserv"_qs, u"controls"_qs, u"ctlpanel"_qs, u"db"_qs, u"dbcommon"_qs, u"dbctrls"_qs,
        u"dblogdlg"_qs, u"dbpwdlg"_qs, u"dbtables"_qs, u"dbweb"_qs, u"dialogs"_qs, u"drintf"_qs,
        u"dsgnintf"_qs, u"exptintf"_qs, u"extctrls"_qs, u"filectrl"_qs, u"forms"_qs, u"graphics"_qs,
        u"httpapp"_qs, u"isapiapp"_qs, u"mask"_qs, u"masks"_qs, u"math"_qs, u"menus"_qs,
        u"olectnrs"_qs, u"olectrls"_qs, u"printers"_qs, u"scktcomp"_qs, u"svcmgr"_qs, u"sysinit"_qs,
        u"system"_qs, u"sharemem"_qs, u"webbroker"_qs, u"windows"_qs, u"stdctrls"_qs, u"messages"_qs,
        u"sysutils"_qs, u"buttons"_qs, u"cgiapp"_qs, u"checklst"_qs, u"contnrs"_qs, u"dbcgrids"_qs,
        u"dbexcept"_qs, u"dbgrids"_qs, u"dbolectl"_qs, u"ddeman"_qs, u"dsprod"_qs, u"extdlgs"_qs,
        u"grids"_qs, u"imglist"_qs, u"inifiles"_qs, u"jpeg"_qs, u"mplayer"_qs, u"oleserver"_qs,
        u"outline"_qs, u"registry"_qs, u"shdocvw"_qs, u"syncobj"_qs, u"tabnotbk"_qs, u"tabs"_qs,
        u"toolwin"_qs, u"typeinfo"_qs, u"vclcom"_qs, u"wintypes"_qs, u"shellapi"_qs, u"adodb"_qs,
        u"adoint"_qs, u"shlobj"_qs, u"commctrl"_qs, u"richedit"_qs, u"mmsystem"_qs, u"winprocs"_qs,
        u"dblookup"_qs, u"spin"_qs, u"teeprocs"_qs, u"teengine"_qs, u"activex"_qs, u"winsock"_qs,
        u"chart"_qs, u"series"_qs, u"colorgrd"_qs, u"ibctrls"_qs, u"ib"_qs, u"ibbatchmove"_qs,
        u"ibblob"_qs, u"ibconst"_qs, u"ibcustomdataset"_qs, u"ibdatabase"_qs, u"ibdatabaseinfo"_qs,
        u"iberrorcodes"_qs, u"ibevents"_qs, u"ibevnts"_qs, u"ibsql"_qs,
    };
    const QString lower = name.toLower();
    return (lower.size() >= 5 && lower.endsWith(u"tlb")) || units.contains(lower);
}

QString StripComments(const QString& text)
{
    QString result = text;
    const auto dropSpans = [&result](const QString& open, const QString& close) {
        for (;;) {
            const qsizetype from = result.indexOf(open);
            const qsizetype to = result.indexOf(close);
            if (from < 0 || to < 0 || from > to)
                return;
            result.remove(from, to + close.size() - from);
        }
    };
    dropSpans(QStringLiteral("(*"), QStringLiteral("*)"));
    dropSpans(QStringLiteral("{"), QStringLiteral("}"));
    for (qsizetype from = result.indexOf(u"//"); from >= 0; from = result.indexOf(u"//", from)) {
        const qsizetype end = result.indexOf(u'\r', from);
        result.remove(from, (end < 0 ? result.size() : end) - from);
    }
    return result;
}

TPascalInterface TPasParser::ParseInterface(const QString& source)
{
    enum Section { None, Uses, Type, Const, Var, Routines };
    enum State { Plain, InRecord, InClass, AfterEquals };
    QString texts[6];
    Section section = None;
    State state = Plain;
    bool inComment = false;
    bool inParameters = false;

    TToken reader(source);
    for (QString token = reader.Next(); !token.isEmpty(); token = reader.Next()) {
        const QString upper = token.toUpper();
        if (upper == u"IMPLEMENTATION")
            break;
        if (upper == u"(*" || upper == u"{") {
            inComment = true;
            continue;
        }
        if (upper == u"*)" || upper == u"}") {
            inComment = false;
            continue;
        }
        if (inComment)
            continue;
        if (upper == u"USES") {
            section = Uses;
            continue;
        }
        if (upper == u"TYPE") {
            section = Type;
            continue;
        }
        // "var" and "const" parameters do not open a section either.
        if ((upper == u"CONST" || upper == u"VAR") && state == Plain && !inParameters) {
            section = upper == u"CONST" ? Const : Var;
            continue;
        }
        if (upper == u"=" && section == Type)
            state = AfterEquals;
        else if ((upper == u"PROCEDURE" || upper == u"FUNCTION") && state == Plain)
            section = Routines;
        else if (upper == u"CLASS")
            state = InClass;
        else if (upper == u"END")
            state = Plain;
        else if (section == Routines && upper == u"(")
            inParameters = true;
        else if (section == Routines && upper == u")")
            inParameters = false;
        if (section == None)
            continue;
        QString& text = texts[section];
        Append(text, token);
        if (upper == u"RECORD") {
            state = InRecord;
            text += CrLf;
        } else if (upper == u";" && !inParameters) {
            text += CrLf;
            // A plain declaration such as "TSize = Integer;" ends here, so
            // that the sections after it are not taken for types.
            if (state == AfterEquals)
                state = Plain;
        }
    }
    TPascalInterface result;
    result.Types = TTypeParser::Format(texts[Type]);
    result.Consts = texts[Const];
    result.Vars = texts[Var];
    result.Routines = texts[Routines];
    result.Uses = TUsesParser::Format(texts[Uses]);
    return result;
}

QString TTypeParser::Format(const QString& types)
{
    int state = 0;  // 0 plain, 1 record, 2 class
    bool inClass = false;
    bool inParentheses = false;
    QString out;
    QString previous;
    const auto indent = [&]() -> QString {
        if (state == 1 && inClass)
            return QStringLiteral("    ");
        return state != 0 ? QStringLiteral("  ") : QString();
    };
    const auto newLine = [&out]() {
        if (!AtLineStart(out))
            out += CrLf;
    };
    for (const QString& token : Tokens(types)) {
        const QString upper = token.toUpper();
        const bool lineStart = AtLineStart(out);
        if (upper == u"=" && !inParentheses) {
            out += QStringLiteral(" =");
        } else if (upper == u"(" || upper == u")") {
            out += token;
            inParentheses = upper == u"(";
        } else if (upper == u"RECORD") {
            state = 1;
            out += u' ' + token + CrLf;
        } else if (upper == u"CLASS") {
            inClass = true;
            state = 2;
            out += u' ' + token;
        } else if (upper == u";") {
            out += token;
            if (!inParentheses) {
                out += CrLf;
                if (previous == u"END" && !inClass)
                    out += CrLf;
            }
        } else if (upper == u"PRIVATE" || upper == u"PROTECTED" || upper == u"PUBLIC" || upper == u"PUBLISHED") {
            newLine();
            out += token + CrLf;
        } else if (upper == u"END") {
            newLine();
            if (state == 1 && inClass) {
                state = 2;
                out += QStringLiteral("  ") + token;
            } else {
                state = 0;
                inClass = false;
                out += token;
            }
        } else if (inClass && previous != u";"
                   && (upper == u"PROCEDURE" || upper == u"FUNCTION" || upper == u"PROPERTY" || upper == u"CONSTRUCTOR"
                       || upper == u"DESTRUCTOR")) {
            newLine();
            out += QStringLiteral("  ") + token;
        } else if (lineStart && !out.isEmpty()
                   && (upper == u"OVERRIDE" || upper == u"VIRTUAL" || upper == u"DYNAMIC" || upper == u"ABSTRACT")) {
            out.chop(CrLf.size());
            out += u' ' + token;
        } else if (lineStart && state != 0) {
            out += indent() + token;
        } else if ((!lineStart && (previous == u"(" || previous == u";")) || (lineStart && state == 0)) {
            out += token;
        } else if (previous == u")" && upper != u":") {
            out += CrLf + indent() + token;
        } else {
            out += u' ' + token;
        }
        previous = upper;
    }
    return out;
}

QString TUsesParser::Format(const QString& uses)
{
    QStringList system;
    QStringList user;
    for (const QString& token : Tokens(uses)) {
        if (token == u"," || token == u";")
            continue;
        const QString name = token.toLower();
        (IsSystemUnit(name) ? system : user).append(name);
    }
    QStringList lines{QStringLiteral("System units:")};
    lines += system;
    lines += QString();
    lines += QStringLiteral("User units:");
    lines += user;
    return lines.join(CrLf);
}

QStringList TPasParser::ProjectUnitFiles(const QString& projectFolder, const QStringList& projectLines)
{
    QStringList files;
    for (const QString& line : projectLines) {
        const qsizetype open = line.indexOf(u'\'');
        const qsizetype close = open < 0 ? -1 : line.indexOf(u'\'', open + 1);
        if (close < 0)
            continue;
        QString name = line.mid(open + 1, close - open - 1).trimmed();
        if (name.isEmpty())
            continue;
        if (name.contains(u':') || name.startsWith(u'\\') || name.startsWith(u'/')) {
            files.append(name);
            continue;
        }
        name.replace(u'\\', u'/');
        QString folder = projectFolder;
        folder.replace(u'\\', u'/');
        files.append(QDir::cleanPath(folder + u'/' + name));
    }
    return files;
}

QStringList TPasParser::ExtractUses(const QString& text)
{
    QStringList names;
    bool inUses = false;
    QString previous;
    for (const QString& token : Tokens(text)) {
        const QString lower = token.toLower();
        if (inUses) {
            if (lower == u";")
                inUses = false;
            else if (lower != u",")
                names.append(token);
        } else if (lower == u"uses" && previous != u"'") {
            inUses = true;
        }
        previous = lower;
    }
    return names;
}

QStringList TPasParser::ExtractTypes(const QString& text)
{
    QStringList names;
    bool inTypes = false;
    bool inClass = false;
    bool inRecord = false;
    QString previous;
    QString previousText;
    for (const TWord& word : InterfaceWords(text)) {
        const QString& lower = word.Lower;
        if (lower == u"type") {
            inTypes = true;
        } else if (inTypes) {
            if (lower == u"=" && !inClass && !inRecord) {
                names.append(previousText);
            } else if (lower == u"class" && previous == u"=" && !inClass && !inRecord) {
                if (!names.isEmpty())
                    names.removeLast();
                inClass = true;
            } else if (lower == u"record") {
                inRecord = true;
            } else if (lower == u"end") {
                if (inRecord)
                    inRecord = false;
                else if (inClass)
                    inClass = false;
                else
                    inTypes = false;
            } else if (!inClass && !inRecord
                       && (lower == u"var" || lower == u"const" || lower == u"function" || lower == u"procedure")) {
                inTypes = false;
            } else if (inClass && (lower == u";" || lower == u"of") && previous == u"class") {
                inClass = false;  // "TFoo = class;" or "class of": nothing more follows
            }
        }
        previous = lower;
        previousText = word.Text;
    }
    return names;
}

namespace {

// The const and var extractors: the names before ":" (and for constants
// before "=") from their section keyword up to the next section.
QStringList ExtractDeclared(const QString& text, bool constants)
{
    const QString opener = constants ? QStringLiteral("const") : QStringLiteral("var");
    const QString other = constants ? QStringLiteral("var") : QStringLiteral("const");
    QStringList names;
    bool inSection = false;
    THeaderSkip header;
    QString previous;
    QString previousText;
    for (const TWord& word : InterfaceWords(text)) {
        const QString& lower = word.Lower;
        if (lower == other || lower == u"type" || ((lower == u"function" || lower == u"procedure") && previous != u"="))
            inSection = false;
        // A routine's parameters are neither constants nor variables.
        if (!header.Step(lower, previous)) {
            if (lower == opener)
                inSection = true;
            else if (inSection && (lower == u":" || (constants && lower == u"=" && previous != u":")))
                names.append(previousText);
        }
        previous = lower;
        previousText = word.Text;
    }
    return names;
}

} // namespace

QStringList TPasParser::ExtractConsts(const QString& text) { return ExtractDeclared(text, true); }

QStringList TPasParser::ExtractVars(const QString& text) { return ExtractDeclared(text, false); }

QList<TClassMembers> TPasParser::ExtractClasses(const QString& text)
{
    QList<TClassMembers> classes;
    bool inClass = false;
    bool inRecord = false;
    bool inMember = false;
    bool isProperty = false;
    bool skipNext = false;
    QChar kind;
    int depth = 0;
    QStringList* visibility = nullptr;
    TClassMembers current;
    QString nameBeforeEquals;
    QString previous;
    QString previousText;
    for (const TWord& word : InterfaceWords(text)) {
        const QString& lower = word.Lower;
        if (!inClass) {
            if (lower == u"=")
                nameBeforeEquals = previousText;
            else if (lower == u"class" && previous == u"=") {
                inClass = true;
                current = TClassMembers{nameBeforeEquals, {}, {}, {}, {}};
                visibility = &current.Published;
            }
        } else if (inRecord) {
            if (lower == u"end")
                inRecord = false;
        } else if (inMember) {
            if (lower == u"(" || lower == u"[") {
                ++depth;
            } else if (lower == u")" || lower == u"]") {
                depth = qMax(0, depth - 1);
            } else if (lower == u";" && depth == 0) {
                inMember = false;
            } else if (depth == 0 && lower != u":" && previous != u":") {
                if (skipNext)
                    skipNext = false;
                else if (isProperty && (lower == u"read" || lower == u"write" || lower == u"default"))
                    skipNext = true;
                else
                    visibility->append(kind + word.Text);
            }
        } else if ((lower == u";" || lower == u"of") && previous == u"class") {
            inClass = false;  // a forward declaration or a class reference
        } else if (lower == u"record") {
            inRecord = true;
        } else if (lower == u"end") {
            classes.append(current);
            inClass = false;
        } else if (lower == u"private") {
            visibility = &current.Private;
        } else if (lower == u"protected") {
            visibility = &current.Protected;
        } else if (lower == u"public") {
            visibility = &current.Public;
        } else if (lower == u"published") {
            visibility = &current.Published;
        } else if ((IsRoutineWord(lower) || lower == u"property") && previous != u"=") {
            inMember = true;
            isProperty = lower == u"property";
            skipNext = false;
            kind = lower == u"function" ? u'f' : u'p';
            depth = 0;
        } else if (lower == u":") {
            visibility->append(u'v' + previousText);
        }
        previous = lower;
        previousText = word.Text;
    }
    return classes;
}

QStringList TPasParser::ExtractRoutines(const QString& text)
{
    QStringList names;
    bool inClass = false;
    int recordDepth = 0;
    bool inHeader = false;
    QChar kind;
    int depth = 0;
    QString previous;
    for (const TWord& word : InterfaceWords(text)) {
        const QString& lower = word.Lower;
        if (inHeader) {
            if (lower == u"(")
                ++depth;
            else if (lower == u")")
                depth = qMax(0, depth - 1);
            else if (lower == u";" && depth == 0)
                inHeader = false;
            else if (depth == 0 && lower != u":" && previous != u":")
                names.append(kind + word.Text);
        } else if (inClass) {
            if (lower == u"record")
                ++recordDepth;
            else if ((lower == u";" || lower == u"of") && previous == u"class")
                inClass = false;
            else if (lower == u"end" && recordDepth > 0)
                --recordDepth;
            else if (lower == u"end")
                inClass = false;
        } else if (lower == u"class" && previous == u"=") {
            inClass = true;
            recordDepth = 0;
        } else if (IsRoutineWord(lower) && previous != u"=") {
            inHeader = true;
            depth = 0;
            kind = lower == u"function" ? u'f' : u'p';
        }
        previous = lower;
    }
    return names;
}

} // namespace kbas
