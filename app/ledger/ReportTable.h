// Report tables: a statement defined as text (.TAB) by the firm, read into
// its lines and formula elements, and the saved range lists (.TMK). Report
// tables and range lists are outside text: a malformed line gives its
// message, never a crash or a read past a table.
//
// A table: a title line, a header block up to the first line beginning
// with '=', then the body: headings (a group letter, a separator, the
// text), rule lines ('-'), page-feed lines ("lap" at the third character)
// and numbered lines "number caption=formula". A formula is elements
// joined by '+', '-', '*' and ':'; an element is an account pattern, a
// lettered account ("&T12"), a constant ("#100") or a line reference
// ("A12"), followed by qualifiers ("/T", "/K", "/D", "/S", "/A", "/B" bare;
// "/M", "/C", "/U", "/R", "/E", "/O", "/N" with a value).
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace ledger {

struct TReportLine {
    char group = ' ';
    int number = 0; // 0 for a heading
    QString caption;
    QString formula; // as written, after the first '='
    double value = 0;
    bool computed = false;
    // Journal mode: the line's column (the count of numbered lines up to and
    // including it in the file, 1 for the first) and its label file text.
    int journalColumn = 0;
    QString label;
    bool Hidden() const { return number > 0 && caption.startsWith(u'?'); }
    bool Total() const { return number > 0 && caption.startsWith(u'@'); }
    QString Code() const { return QString(QChar::fromLatin1(group)) + QString::number(number); }
};

struct TFormulaElement {
    enum TKindOfOperand { Account, Constant, Reference };
    char group = ' ';
    int number = 0;
    int index = 0; // within its line, from 1
    TKindOfOperand operandKind = Account;
    QByteArray operand; // 8 bytes for an account pattern
    char refGroup = ' ';
    int refNumber = 0;
    double constant = 0;
    int sign = 1;
    char kind = 'E'; // 'E' balance, 'T' debit, 'K' credit
    char op = ' ';   // ' ' addition, '*' multiplication, ':' division
    QByteArray jobMask;   // /M, 12
    QByteArray article;   // /C, 8
    QByteArray partner;   // /U, 6
    QByteArray warehouse; // /R, 6
    QByteArray counter;   // /E, 8
    uint16_t movement = 0; // /O
    char site = ' ';       // /N
    bool fromYearStart = false; // /D
    bool noStorno = false;      // /S
    bool unsettled = false;     // /A
    bool settled = false;       // /B
    int journalColumn = 0;      // its line's, in journal mode
    // Totals of the last walk.
    double debit = 0;
    double credit = 0;
    // The operand and the filters: elements with equal selections have equal totals.
    QByteArray Selection() const;
    QString Code() const { return QString(QChar::fromLatin1(group)) + QString::number(number); }
};

// The journal's two header rows in the segments of TF1Pri::WriteRow: a
// heading spans the columns of its numbered lines.
struct TJournalHeads {
    QString headings; // text line 15, each heading's whole text, a '|' per numbered line
    QString labels;   // '|', then '|' and the label of each numbered line
    QString letters;  // "l", then "c" per numbered line
    QString widths;   // "20", then ",16" per numbered line
};

struct TReportTable {
    QString title;
    TJournalHeads journal; // built in journal mode only
    std::vector<TReportLine> lines;        // in code order, headings first in their group
    std::vector<TFormulaElement> elements; // in line-code order, then element order
    // The numbered line of that code; null when none.
    TReportLine* Line(char group, int number);
};

// texts: the report window's text lines, counted from 1 (texts[0] is line 1).
// accountExists tells a lettered account from a line reference. False with
// the message in error. With labelLines (the label file's lines) the table is
// read for journal mode: the lines' labels and the journal heads.
bool ParseReportTable(const QStringList& fileLines, const QStringList& texts,
                      const std::function<bool(QByteArrayView account)>& accountExists, TReportTable& table,
                      QString& error, const QStringList* labelLines = nullptr);

// The label of a numbered line in the label file: the text between the first
// '=' and the first '|' of the first line beginning with the code ("A1" also
// finds a line of A12 standing before the line of A1); empty when no line has
// it or the line has no '|'.
QString LabelOfLine(const QStringList& labelLines, const QString& code);

// The title for the business year: "...." becomes " yyyy. " ("Mérleg....12. 31." is
// "Mérleg 2005. 12. 31.").
QString TitleForYear(const QString& title, int fullYear);

// A range of a range list.
struct TReportRange {
    PackedDate from;
    PackedDate to;
    QString Text() const;
};
// "text,fy,fm,fd,ty,tm,td" lines; a malformed line is skipped with its text
// in skipped.
std::vector<TReportRange> ParseRangeList(const QStringList& lines, QStringList* skipped = nullptr);
QStringList RangeListLines(const std::vector<TReportRange>& ranges);

} // namespace ledger
