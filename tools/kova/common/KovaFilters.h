// The column filters of KOVA's list generator: short Hungarian texts that the
// filter dialogs build from their controls and show again when a stored
// filter is loaded. Each check takes the filter text in place: when the text
// is not a filter it becomes the message naming the first fault (positions
// counted from 1), which the dialog raises so that it stays open. Words,
// relations and operators are compared without regard to case. No database.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QString>
#include <QStringList>

namespace kova::common {

// Name filter: clauses `Név <relation> "<value>"` joined by " és " or
// " vagy "; the relation one of StrRelationCaptions. The empty text passes.
bool CheckNameFilter(QString& filter);
// The clauses of a name filter, one line each, operator and blank at the end
// of the line they follow: joined, the lines give the filter back. A clause
// not followed by an operator raises EKovaException
// "Érvénytelen szűrőfeltétetel (Pozíció: %d)".
QStringList SplitNameFilter(const QString& filter);

// Set filter: values of the set, each also as "NEM <value>", joined by
// " vagy " and, with several choices, by " és ".
bool CheckSetFilter(QString& filter, const QStringList& values, bool singleChoice);

// Takes "óra" and the blanks before it off the end; false when the text
// does not end with it.
bool StripHourSuffix(QString& text);
// Number filter: `<relation> <number>` or `Két érték között <n>;<m>`, the
// relations the caller's list (IntRelationCaptions); with hours the text
// ends with "óra".
bool CheckIntFilter(QString& filter, const QStringList& relations, bool hours);

// What a date filter holds: the relation's index in the caller's list (-1
// none), the day count of relation 12, the dates of relations 11, 13, 14
// and 15 (0 for no date).
struct TDateFilter {
    int Relation = -1;
    int Days = 0;
    TDateTime First = 0;
    TDateTime Second = 0;
};
// Date filter: relations 0-10 alone, 11, 13, 14 with a date, 12 with a day
// count, 15 with two dates joined by ";" (DateRelationCaptions). The parts
// are set afresh on every call.
bool CheckDateFilter(QString& filter, const QStringList& relations, TDateFilter& parts);

}  // namespace kova::common
