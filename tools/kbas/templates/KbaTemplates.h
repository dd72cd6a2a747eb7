// Text templates: rich-text or plain files in the program folder's
// "Templates", loaded over the whole text of the topic being edited. The
// topic record is not touched: the text is saved when the topic is left.
#pragma once

#include <QString>

class QTextEdit;

namespace kbas {

// The program folder's "Templates".
QString TemplatesFolder(const QString& programDir);
// The file replaces the editor's whole text: as rich text when it is a
// rich-text file, else as plain text. False when it cannot be read.
bool LoadTemplate(QTextEdit* edit, const QString& file);
// "Sablon betöltése": the open dialog in the templates folder (else the
// program folder), then the chosen file loaded; cancelled, nothing changes.
void ChooseTemplate(QTextEdit* edit, const QString& programDir);

} // namespace kbas
