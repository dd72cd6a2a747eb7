// The rich edits of the KOVA windows: a link clicked in a note, pasting as
// plain text, the module's base font. Window thread only.
#pragma once

#include <QString>

class QTextEdit;

namespace kova::data {
struct TKovaSettings;
}

namespace kova::common {

class TKovaCom;

// "#" and an event's ID: the event menu at the mouse; a user's display name
// (case not regarded): the user menu at the mouse; an http, https or mailto
// address, or an existing document that is no program (a path or a file
// address), opened by the desktop; any other link's text is shown in a
// box; an empty link nothing.
void OpenRichLink(TKovaCom& com, const QString& link);
// The clipboard's text (empty when it holds none) goes back onto it as
// text only and is pasted, when the edit can paste.
void PasteAsPlainText(QTextEdit* edit);
// The whole text in AlapBetuTipus, AlapBetuMeret, no style.
void ResetRichFormat(QTextEdit* edit, const data::TKovaSettings& settings);

} // namespace kova::common
