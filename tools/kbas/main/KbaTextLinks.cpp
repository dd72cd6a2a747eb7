/*
 * Turns a click in a text view into an opened address or document. The filter on the edit's
 * viewport passes the click position to LinkAt, which gives the link text found there; OpenLink
 * has ResolveLink sort that into an address or a file and hands it to the matching opener. A click
 * that hits no link opens nothing, and a file that cannot be located brings a message.
 */
#include "tools/kbas/main/KbaTextLinks.h"

#include "tools/kbas/sidelists/KbaSideLists.h"

#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace kbas {

namespace {

constexpr int kSchemeLength = 5;  // "file:"

bool HasScheme(const QString& link)
{
    // At least two characters must stand before the colon, so a drive letter as in C:\docs is not
    // taken for a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]+:"));
    return scheme.match(link).hasMatch();
}

} // namespace

TLinkTarget ResolveLink(const QString& link, const QString& dataDir)
{
    TLinkTarget target;
    const QString trimmed = link.trimmed();
    if (trimmed.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        target.Address = QUrl(QStringLiteral("http://") + trimmed);
        return target;
    }
    const bool fileLink = trimmed.startsWith(QLatin1String("file"), Qt::CaseInsensitive);
    if (!fileLink && HasScheme(trimmed)) {
        target.Address = QUrl(trimmed);
        return target;
    }
    target.IsFile = true;
    QString name = QUrl::fromPercentEncoding((fileLink ? trimmed.mid(kSchemeLength) : trimmed).toUtf8());
    name.replace(u'\\', u'/');
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    // The slashes dropped, an absolute name is known by its existing file;
    // any other name is one of the attachment folder's, found regardless
    // of case, and never leads outside it.
    const QFileInfo absolute(u'/' + name);
    if (!name.isEmpty() && absolute.isFile())
        target.File = absolute.absoluteFilePath();
    else
        target.File = ExistingAttachedFile(dataDir, name);
    return target;
}

void OpenLink(const QString& link, const QString& dataDir)
{
    const TLinkTarget target = ResolveLink(link, dataDir);
    if (!target.IsFile)
        PrfStd().ShellOpen(target.Address.toString(), QString(), QString());
    else if (target.File.isEmpty())
        PrfStd().Alert(Tr(QStringLiteral("rsNincsCsatolt=A csatolt állomány nem található")), link);
    else
        PrfStd().OpenDocument(target.File);
}

QString LinkAt(const QTextEdit* edit, const QPoint& at)
{
    if (const QString anchor = edit->anchorAt(at); !anchor.isEmpty())
        return anchor;
    // A word that reads as an address, as the text's own link detection finds it.
    const QTextCursor cursor = edit->cursorForPosition(at);
    // cursorForPosition gives the nearest place in the text even for a click in the empty area, so
    // the click must also lie within the cursor's height and 8 pixels to its side.
    if (!edit->cursorRect(cursor).adjusted(-8, 0, 8, 0).contains(at))
        return {};
    static const QRegularExpression address(
        QStringLiteral("(?:(?:file|https?|ftp|mailto|news):|www\\.)[^\\s<>\"]+"), QRegularExpression::CaseInsensitiveOption);
    const QString text = cursor.block().text();
    const int column = cursor.positionInBlock();
    for (auto matches = address.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        // The end position counts as a hit, because the cursor lands there after a click on the
        // right half of the last character.
        if (column < match.capturedStart() || column > match.capturedEnd())
            continue;
        // Marks go one by one from the end: "file:a.txt)." loses the full stop, then the bracket,
        // and leaves "file:a.txt".
        QString found = match.captured();
        // A sentence's closing mark is not the address's.
        while (!found.isEmpty() && QStringLiteral(".,;:!?)").contains(found.back()))
            found.chop(1);
        return found;
    }
    return {};
}

// The edit is the parent, so the filter is deleted with it. The folder comes from a function
// called when a link is opened, so a later change of folder is followed.
TKbaLinkClicks::TKbaLinkClicks(QTextEdit* edit, std::function<QString()> dataDir)
    : QObject(edit), edit_(edit), dataDir_(std::move(dataDir))
{
    edit_->viewport()->installEventFilter(this);
}

bool TKbaLinkClicks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            pressed_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            // A selection or a drag is not a click. With a drag distance of 10, a move of 3 right
            // and 4 down counts as 7 and still opens the link.
            if (mouse->button() == Qt::LeftButton && !edit_->textCursor().hasSelection()
                && (at - pressed_).manhattanLength() < QApplication::startDragDistance()) {
                if (const QString link = LinkAt(edit_, at); !link.isEmpty())
                    OpenLink(link, dataDir_());
            }
        }
    }
    // The event is passed on, so the edit still does its own mouse handling.
    return QObject::eventFilter(watched, event);
}

} // namespace kbas
