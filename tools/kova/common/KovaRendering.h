// The texts KOVA writes into a rich edit: the history of an event, of a
// message and of a topic, and the summary of an event in a printout. Text
// goes in through the edit's document at its end; the clipboard is never
// touched, so what the user copied (a picture, formatted text) stays.
// Names of users and the event's number are links (OpenRichLink opens
// them). Window thread only.
#pragma once

#include <QByteArray>

class QTextEdit;

namespace kova::data {
class TKovaCaches;
class TKovaDM;
}

namespace kova::common {

// The rich text (RTF or plain Windows-1250 text) at the end of the edit,
// then an empty line.
void AppendRichStream(QTextEdit& edit, const QByteArray& rtf);
// A line of 152 hyphens.
void AppendSeparatorLine(QTextEdit& edit);

// Each version the user's level shows (in the order of the IdorendiMegjelenites
// setting): "user verb [responsible ]time (Munkaidő: hh:nn)", then its text.
// With clear the edit is emptied first and the caret goes to the top. The
// edit is left read-only and repainting, also when the store fails.
void RenderReportHistory(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, QTextEdit& edit, bool clear);
// The same for the versions first to first + count - 1 of that order (count
// -1: to the last), appended as the whole rendering has them; the number of
// versions the user's level shows.
int RenderReportHistoryRows(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, QTextEdit& edit, bool clear,
                            int first, int count);
// The message's versions in order: the first "létrehozta, és kijelölte a
// felelőst:" with the responsible, then "szerkesztette" while the
// responsible stays, "új felelőst jelölt ki:" with the new one when it
// changes. Always emptied first.
void RenderMessageHistory(data::TKovaDM& dm, data::TKovaCaches& caches, int messageId, QTextEdit& edit);
// The topic's contributions, the newest first: "user time", then the text.
void RenderTopicItems(data::TKovaDM& dm, data::TKovaCaches& caches, int topicId, QTextEdit& edit);

// The event's subject as a title, then its number, project, area,
// responsible, owner, status and type, one labelled line each.
void WriteReportSummary(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId, QTextEdit& edit);

} // namespace kova::common
