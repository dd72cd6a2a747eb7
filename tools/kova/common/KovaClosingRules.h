// The closing rules of an event's input form: every field whose form field
// expects a value on closing must hold it before the event may be closed.
// The closing actions (the action dialog's "Lezárás" and the event editor's
// quick close) ask here first.
#pragma once

#include <QDateTime>
#include <QString>

namespace kova::data {
class TKovaCaches;
class TKovaDM;
}

namespace kova::common {

// An empty closing value asks for any value that is not empty; another
// asks for exactly that text (case counts).
bool MatchesClosingValue(const QString& closingValue, const QString& value);
// An empty closing text asks for a date; another for that date (read as a
// date edit's text).
bool MatchesClosingDate(const QString& closingText, const QDateTime& value);

struct TFormCloseCheck {
    bool Passes = true;
    // Of the first field that fails: "closing value" <> "value".
    QString Message;
};

// The event's field values checked in the store's order until one fails;
// labels and unknown types pass.
TFormCloseCheck CheckFormForClose(data::TKovaDM& dm, data::TKovaCaches& caches, int reportId);

} // namespace kova::common
