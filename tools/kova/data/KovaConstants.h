// The fixed texts of KOVA that its windows, lists and data module show for
// stored codes (a status byte, a priority, a marker, an action kind, a
// relation), indexed from 0 as the codes are.
#pragma once

#include <QString>
#include <QStringList>

namespace kova::data {

// An event's marker: position 0 none, then the markers of FlagType 0 to 6 (8)
const QStringList& MarkerCaptions();
// Names of the event action kinds 1-9 (entry kind - 1) (9)
const QStringList& ReportActionCaptions();
// The verb phrase of each action kind, in the same order, in an event's history text (9)
const QStringList& ReportActionVerbs();
// Priority 0-2 (3)
const QStringList& PriorityCaptions();
// The project rights, in the order in which the rights window lists them (7)
const QStringList& ProjectRightCaptions();
// The area rights, in that order (9)
const QStringList& AreaRightCaptions();
// The event rights, in that order (9)
const QStringList& ReportRightCaptions();
// The module's function rights, in the order of the function-rights list (26)
const QStringList& FuncRightCaptions();
// Field types of the user-designed event forms (8)
const QStringList& FormFieldTypeCaptions();
// The one field offered by the text filter (1)
const QStringList& StrFilterFieldCaptions();
// Relations of a text filter (4)
const QStringList& StrRelationCaptions();
// Relations of a number filter (7)
const QStringList& IntRelationCaptions();
// Relations of a date filter (16)
const QStringList& DateRelationCaptions();
// Project status 0-3 (4)
const QStringList& ProjectStatusCaptions();
// Area status 0-2 (3)
const QStringList& AreaStatusCaptions();
// Columns of the project list of the list generator (9)
const QStringList& ProjectListColumns();
// Columns of the area list (11)
const QStringList& AreaListColumns();
// Columns of the event list (15)
const QStringList& ReportListColumns();
// Columns of the event-type list (7)
const QStringList& ReportTypeListColumns();
// Columns of the area-type list (5)
const QStringList& AreaTypeListColumns();
// The six list kinds of the list generator (6)
const QStringList& ListKindCaptions();
// Captions of the event list views and their groupings (28)
const QStringList& ReportListViewCaptions();
// Weekday names, Monday first (7)
const QStringList& DayNames();

// The name of action kind 1 to 9; another kind raises EKovaException
// "Érvénytelen akciótípus-leíró (%d)".
QString ReportActionName(int kind);

// The caption of marker position 0 to 7; another position gives "(Nincs)".
QString MarkerCaption(int position);

}  // namespace kova::data
