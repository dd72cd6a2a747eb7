// The menu "Kö&nyvjelzők" of the main window: "Új könyvjelző" (Ctrl+K), the
// sub-menu "Törlés" and, after a separator, one item per bookmark of the
// logged-in user. Each bookmark has its item in both lists, holding the
// topic's id; choosing the first jumps, the second removes the bookmark.
#pragma once

#include "tools/kbas/data/KbaFiles.h"

#include <QIcon>
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace kbas {

class TKbaBookmarkMenu : public QObject {
    Q_OBJECT
public:
    // The user's id and rights are the main window's of the moment;
    // images: its image list by index.
    TKbaBookmarkMenu(QMenuBar* bar, TKbaFiles& files, std::function<QByteArray()> userId,
                     std::function<uint32_t()> rights, std::function<QIcon(int)> images, QObject* parent);

    // "Új könyvjelző" for the selected topic, with the caption and icon its
    // node shows; an empty id says "Nincs kiválasztott téma".
    void AddBookmark(const QByteArray& topicId, const QString& caption, const QIcon& icon);
    void AddBookmarkItems(const QString& caption, const QByteArray& topicId, const QIcon& icon);
    // The items read again from the bookmark file: a deleted topic, or a
    // private one without the right, gets none.
    void RebuildBookmarks();
    // The ids of the listed bookmarks, in menu order.
    QList<QByteArray> Listed() const;

    QMenu* mBookmark;
    QAction* mAddBookmark;
    QMenu* mDelBookmark;

signals:
    void JumpRequested(const QByteArray& topicId);

private:
    void Opening();
    void Remove(const QByteArray& topicId);

    TKbaFiles& files_;
    std::function<QByteArray()> userId_;
    std::function<uint32_t()> rights_;
    std::function<QIcon(int)> images_;
    QAction* separator_;
};

} // namespace kbas
