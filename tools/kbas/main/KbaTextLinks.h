// Links clicked in a topic's text: the rich text's hyperlinks and the words
// that read as addresses ("http://...", "file://...", "www...."). A file
// link opens a document, never a program: an absolute name that exists as
// it stands, else the name inside the database's attachment folder; the
// folder's own name never leads outside it.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <functional>

class QTextEdit;

namespace kbas {

// What a link opens: a file (empty when none fits) or an address.
struct TLinkTarget {
    bool IsFile = false;
    QString File;
    QUrl Address;
};
TLinkTarget ResolveLink(const QString& link, const QString& dataDir);
// The file through the suite's document opener (refusing programs and
// asking for unknown types), an address through the desktop's opener.
void OpenLink(const QString& link, const QString& dataDir);

// The link under a point of the editor's viewport; empty when none.
QString LinkAt(const QTextEdit* edit, const QPoint& at);

// Opens the link under a click of the editor: a press and release in one
// place, no text selected by it.
class TKbaLinkClicks : public QObject {
public:
    TKbaLinkClicks(QTextEdit* edit, std::function<QString()> dataDir);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextEdit* edit_;
    std::function<QString()> dataDir_;
    QPoint pressed_;
};

} // namespace kbas
