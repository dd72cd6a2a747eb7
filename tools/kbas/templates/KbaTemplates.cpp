/*
 * Loads a template file over an editor's text and marks the document modified, so the later save
 * picks it up. ChooseTemplate() asks for the file and hands it to LoadTemplate(), which decides
 * from the content, not the extension, how to read it.
 */
#include "tools/kbas/templates/KbaTemplates.h"

#include "base/core/TPrfStd.h"
#include "base/richtext/RichText.h"
#include "tools/kova/helpers/KovaDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QTextEdit>

namespace kbas {

QString TemplatesFolder(const QString& programDir)
{
    return QDir(programDir).filePath(QStringLiteral("Templates"));
}

bool LoadTemplate(QTextEdit* edit, const QString& file)
{
    QFile source(file);
    // Opened before the editor is touched, so a failure leaves the text as it was.
    if (!source.open(QIODevice::ReadOnly)) {
        PrfStd().MessageBox(QStringLiteral("Nem létezô állomány"), mtError, mbOK, 0);
        return false;
    }
    const QByteArray bytes = source.readAll();
    // One repaint for the whole replacement.
    edit->setUpdatesEnabled(false);
    // Loading must come before setModified(true) below, since setPlainText() resets the modified
    // flag.
    if (IsRtf(bytes))
        RtfToDocument(bytes, *edit->document());
    else
        edit->setPlainText(PlainText(bytes));
    edit->setUpdatesEnabled(true);
    // Saved as any edit when the topic is left.
    edit->document()->setModified(true);
    return true;
}

void ChooseTemplate(QTextEdit* edit, const QString& programDir)
{
    const QString templates = TemplatesFolder(programDir);
    const QString start = QFileInfo(templates).isDir() ? templates : programDir;
    const QString chosen = kova::helpers::PromptOpenFile(
        start, QStringLiteral("Rich text (*.rtf);;Plain text (*.txt);;All files (*)"), QStringLiteral("Sablon betöltése"));
    if (!chosen.isEmpty())
        LoadTemplate(edit, chosen);
}

} // namespace kbas
