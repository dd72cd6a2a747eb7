// A parameter file as the tree editor holds it: its sections, each with its
// lines. Lines the tree does not show (those before the first section, those
// its ".KVI" description hides, those denied to the user) are kept as the
// file's bytes and written back unchanged where they stood: after the shown
// line they followed, or under their section's header. A section whose
// header the tree does not show keeps its header and all its lines that way,
// so none of them ever moves into another section.
// A list's "[END]" lines are kept where they stand too. A description names
// the file's lines by their number, so a file read with one keeps its empty
// lines as well: a save that adds or removes no line leaves every line at its
// number.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct TParamTreeLine {
    QString Text;     // the line before its first "|", trimmed
    QString Comment;  // from the first "|" on, "|" included
    std::vector<QByteArray> Follow;  // kept lines right after this one
};

struct TParamTreeSection {
    TParamTreeLine Header;
    bool List = false;  // closed by "[END]": its lines are plain items
    std::vector<TParamTreeLine> Lines;
    std::vector<QByteArray> Kept;  // right after the header, or all of a hidden section
    bool Hidden = false;  // not in the tree: its header is the first kept line
    bool EndKept = false;  // its "[END]" lines are kept lines, each at its place; not so for a list made in the tree
};

struct TParamFileTree {
    bool Described = false;  // read with a ".KVI" description
    std::vector<QByteArray> Before;
    std::vector<TParamTreeSection> Sections;
};

// The file's lines (DOS bytes, without line breaks), the lines of its ".KVI"
// file (empty when it has none) and the keys denied to the user.
TParamFileTree ReadParamFileTree(const std::vector<QByteArray>& lines, const std::vector<QByteArray>& kvi,
                                 const QStringList& deniedKeys);
// The file's lines again: each shown line padded to 40 characters, then its
// comment; "[END]" after the lines of a list made in the tree and, in a file
// without a description, an empty line after every section.
std::vector<QByteArray> ParamFileTreeLines(const TParamFileTree& tree);
// Puts a new line before the shown line at (or at the end): at the end it
// comes before the section's closing "[END]" and empty lines.
void InsertParamLine(TParamTreeSection& section, size_t at, const TParamTreeLine& line);
// Takes a shown line out; the kept lines that followed it stay in the file.
void RemoveParamLine(TParamTreeSection& section, size_t at);
// Takes the section out of the tree: its shown lines go, the kept ones stay
// in the file under its header.
void RemoveParamSection(TParamFileTree& tree, size_t section);

// The key the tree looks a line up by (and a denial names): the text before
// "=" blank-padded to 10 characters, a section header or a keyless line as
// it stands.
QString ParamLineKey(const QString& text);
// The key a numbered line falls back on: trailing blanks and digits dropped,
// then "1" (wszmaszk12 → wszmaszk1).
QString FirstOfSeries(const QString& key);
// The file name the descriptions are kept under: upper case, cut to 12
// characters; a SYSTEM file of a year loses its year digits.
QString DescribedFileName(const QString& fileName);
