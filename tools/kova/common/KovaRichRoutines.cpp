#include "tools/kova/common/KovaRichRoutines.h"

#include "base/core/TPrfStdDialogs.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaSettings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>

namespace kova::common {

void OpenRichLink(TKovaCom& com, const QString& link)
{
    if (link.isEmpty())
        return;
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
    ShellOpenFile(link, QString(), QString());
}

void PasteAsPlainText(QTextEdit* edit)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* held = clipboard->mimeData();
    const QString text = held != nullptr && held->hasText() ? held->text() : QString();
    clipboard->setText(text);
    if (edit->canPaste())
        edit->paste();
}

void ResetRichFormat(QTextEdit* edit, const data::TKovaSettings& settings)
{
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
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
