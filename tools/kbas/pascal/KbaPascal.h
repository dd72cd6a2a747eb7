// A line- and token-based reader of Pascal units and project files. It never
// compiles or checks the source: odd source only gives odd texts or names,
// never an error. Keywords compare without regard to case.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kbas {

// The source's tokens: runs of word characters, or one other character;
// "(*" and "*)" are one token each. Blanks and line ends separate.
class TToken {
public:
    explicit TToken(const QString& text) : text_(text) {}

    bool AtEnd() const { return position_ > text_.size(); }
    // The next token, empty at the end.
    QString Next();
    const QString& Last() const { return last_; }

    // True for an empty text or one ending in CR LF.
    static bool EndsLine(const QString& text);

private:
    QString text_;
    qsizetype position_ = 1;  // 1-based
    QString last_;
};

// A unit of the runtime or of a common library rather than of the project.
bool IsSystemUnit(const QString& name);

// The text without "(* *)" and "{ }" spans and "//" line comments; the line
// ends stay.
QString StripComments(const QString& text);

// The interface part of one unit, each section as one text.
struct TPascalInterface {
    QString Types;     // indented, one declaration a line
    QString Consts;
    QString Vars;
    QString Routines;  // procedure and function headers
    QString Uses;      // "System units:", the names, "", "User units:", the names
};

// One class and its members, each a kind letter and the name: "v" field,
// "f" function, "p" procedure, constructor, destructor or property.
struct TClassMembers {
    QString Name;
    QStringList Private;
    QStringList Protected;
    QStringList Public;
    QStringList Published;
};

class TPasParser {
public:
    // Reads the unit text up to "implementation".
    static TPascalInterface ParseInterface(const QString& source);

    // The files a project names in quotes: a name holding ":" or beginning
    // with a separator as it stands, any other below the project folder
    // ("\" and "/" alike, ".." stepping up). The caller keeps those that
    // exist.
    static QStringList ProjectUnitFiles(const QString& projectFolder, const QStringList& projectLines);

    // The names declared in comment-stripped interface text; uses over the
    // whole unit text.
    static QStringList ExtractUses(const QString& text);
    static QStringList ExtractTypes(const QString& text);
    static QStringList ExtractConsts(const QString& text);
    static QStringList ExtractVars(const QString& text);
    static QList<TClassMembers> ExtractClasses(const QString& text);
    static QStringList ExtractRoutines(const QString& text);
};

// Rewrites a type section's text into indented lines.
class TTypeParser {
public:
    static QString Format(const QString& types);
};

// Sorts a uses section's names into system and user units.
class TUsesParser {
public:
    static QString Format(const QString& uses);
};

} // namespace kbas
