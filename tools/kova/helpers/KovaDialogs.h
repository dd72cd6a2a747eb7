// KOVA's small questions and file choices, through the suite's message
// boxes (so tests answer them) and modal show, and the mail link.
#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QEvent;
class QKeySequence;
class QObject;

namespace kova::helpers {

// An Enter with no modifier on a control of a form, which moves on to the
// next control; not while a combo's list is open, where it picks.
bool IsMoveOnKey(const QObject* watched, const QEvent* event);

// A window's command run, its error shown in one box, since no caller takes
// it.
void RunShowingError(const std::function<void()>& command);

// A function key that clicks the button while it is enabled, beside the
// letter of its caption: a button's own shortcut is one key, and its caption
// would take it back on every change of text.
void SetButtonKey(QAbstractButton* button, const QKeySequence& key);

// Yes and No; true on Yes.
bool ConfirmYesNo(const QString& message);
// An information box with OK.
void InfoBox(const QString& message);

// The chosen file; empty when cancelled. The filter is a Qt name filter
// ("RTF (*.rtf)"); the caption is the dialog's title.
QString PromptOpenFile(const QString& startName, const QString& filter, const QString& caption = QString());
// The chosen name, with the chosen filter's extension when it has none
// (filters apart by ";;", the first chosen at the start); a file
// that exists is overwritten only when the user says so ("The %s file
// already exists. Overwrite?"), else the name is empty and nothing is saved.
QString PromptSaveFile(const QString& startName, const QString& filter);

// The desktop's mail program on a new message to the address with the
// subject, both percent-encoded into the "mailto:" link.
void SendMailTo(const QString& address, const QString& subject);

}  // namespace kova::helpers
