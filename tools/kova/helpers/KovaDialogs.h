// KOVA's small questions and file choices, through the suite's message
// boxes (so tests answer them) and modal show, and the mail link.
#pragma once

#include <QString>

namespace kova::helpers {

// Yes and No; true on Yes.
bool ConfirmYesNo(const QString& message);
// An information box with OK.
void InfoBox(const QString& message);

// The chosen file; empty when cancelled. The filter is a Qt name filter
// ("RTF (*.rtf)").
QString PromptOpenFile(const QString& startName, const QString& filter);
// The chosen name, with the chosen filter's extension when it has none
// (filters apart by ";;", the first chosen at the start); a file
// that exists is overwritten only when the user says so ("The %s file
// already exists. Overwrite?"), else the name is empty and nothing is saved.
QString PromptSaveFile(const QString& startName, const QString& filter);

// The desktop's mail program on a new message to the address with the
// subject, both percent-encoded into the "mailto:" link.
void SendMailTo(const QString& address, const QString& subject);

}  // namespace kova::helpers
