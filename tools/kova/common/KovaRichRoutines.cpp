/*
 * Acts on a clicked link, pastes plain text and resets the formatting of a rich edit. OpenRichLink
 * tries its readings of a link in a fixed order and returns at the first match, so each later one
 * sees only what the earlier ones refused.
 */
#include "tools/kova/common/KovaRichRoutines.h"

#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaSettings.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>

namespace kova::common {

void OpenRichLink(TKovaCom& com, const QString& link)
{
    if (link.isEmpty())
        return;
    // The whole link must match: "#123" is an event, while "#12a" goes on to the user lookup.
    static const QRegularExpression reportLink(QStringLiteral("^#\\d+$"));
    if (reportLink.match(link).hasMatch()) {
        com.PopupReportLinkMenu(link);
        return;
    }
    const int userId = com.Caches().Users.FindUserID(link);
    if (userId >= 0) {
        com.PopupUserMenu(userId, nullptr);
        return;
    }
    // A note is anyone's text: only web and mail addresses and documents
    // that are there and run nothing go to the desktop.
    const QUrl url(link);
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https" || scheme == u"mailto") {
        ShellOpenFile(link, QString(), QString());
        return;
    }
    // A drive path such as C:\a.txt does not have the scheme "file", so the link itself is taken
    // as the path.
    const QString path = scheme == u"file" ? url.toLocalFile() : link;
    const QFileInfo document(path);
    // A relative name is refused, as it would depend on the process's current directory.
    if (document.isAbsolute() && document.isFile() && !document.isExecutable()) {
        PrfStd().OpenDocument(document.absoluteFilePath());
        return;
    }
    PrfStd().MessageBox(QStringLiteral("A hivatkozás nem nyitható meg: %1").arg(link), mtInformation, mbOK, 0);
}

void PasteAsPlainText(QTextEdit* edit)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* held = clipboard->mimeData();
    // Copied out before setText, which replaces the data that held points to.
    const QString text = held != nullptr && held->hasText() ? held->text() : QString();
    clipboard->setText(text);
    if (edit->canPaste())
        edit->paste();
}

void ResetRichFormat(QTextEdit* edit, const data::TKovaSettings& settings)
{
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    // Merging changes only the properties set here, so each style is switched off explicitly,
    // while others, such as colours and link targets, stay.
    QTextCharFormat format;
    format.setFontFamilies({settings.AlapBetuTipus});
    format.setFontPointSize(settings.AlapBetuMeret);
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    cursor.beginEditBlock();
    cursor.mergeCharFormat(format);
    cursor.endEditBlock();
}

} // namespace kova::common
