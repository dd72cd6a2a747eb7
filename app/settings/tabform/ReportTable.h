// A report table of the ledger's report generator as the table editor holds
// it: a title and rows of three kinds by their id: a chapter ("B", its name
// the chapter title; "lap" a page break), a numbered line ("B12", a name and
// a formula) or a separator (no id, nothing in it). The editing steps keep
// the chapter letters and line numbers consecutive and rewrite the cell
// references of the formulas to follow them.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct TTabRow {
    QString Id;
    QString Name;
    QString Formula;

    bool IsSeparator() const { return Id.isEmpty(); }
    bool IsChapter() const { return Id.size() == 1; }
    bool IsNumbered() const { return Id.size() > 1; }
};

struct TReportTable {
    QString Title;
    std::vector<TTabRow> Rows;
};

// The text of a table file (already converted from the DOS code page), line
// by line, and back. A numbered line before the first chapter counts as
// chapter "A"'s.
TReportTable ParseReportTable(const QStringList& lines);
QStringList ReportTableLines(const TReportTable& table);

// Chapter letters run "A" to "Z", then "a" onward; -1 for any other character.
int ChapterIndex(QChar letter);
QChar ChapterLetter(int index);

// The references of a cell text rewritten from left to right: a filter code
// ("/" up to "*", "+", "-" or ":") and an account after "&" are passed over;
// a letter with the digits after it is one reference.
// References of chapter `letter` numbered `from` or more get `shift` added.
QString ShiftNumbers(const QString& text, QChar letter, int from, int shift);
// References of `letter` or a later one get their letter moved by `shift`.
QString ShiftLetters(const QString& text, QChar letter, int shift);
// Whether the formula holds the id with no letter or digit on either side.
bool HoldsWholeReference(const QString& formula, const QString& id);

// The editing steps; each answers the row to make current (-1: nothing done).
// "Új sor": a numbered row after a chapter or numbered row.
int InsertLine(TReportTable& table, int current);
// "Új elválasztó sor".
int InsertSeparator(TReportTable& table, int current);
// "Új fejezet" / "Új lapdobás sor": a chapter after the next separator.
int InsertChapter(TReportTable& table, int current, bool pageBreak);

// "Sor törlés". A refusal leaves the table as it was and tells why: the
// message resource, its detail, and the row whose formula refers to the row.
struct TTabDeleteRefusal {
    QString Resource;
    QString Detail;
    int ReferringRow = -1;
};
bool DeleteTableRow(TReportTable& table, int current, TTabDeleteRefusal& refusal);
