/*
 * Keeps the bookmark menu and its removal sub-menu in step with the bookmark file. Adding writes
 * the record first and then appends one item to each menu; removing deletes the record and then
 * rebuilds both lists from the file. A topic's id travels in the item's data and in the handler's
 * capture, so the caption is for display only. The user's id and rights are asked for at each use,
 * so after a change of user RebuildBookmarks must be called to replace the items.
 */
#include "tools/kbas/bookmarks/TKbaBookmarkMenu.h"

#include "tools/kbas/bookmarks/KbaBookmarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"

#include "base/core/TPrfStd.h"

#include <QMenu>
#include <QMenuBar>

namespace kbas {

namespace {

// Both the rebuild and Listed() count from this index, so another fixed item placed before the
// bookmarks must raise it.
constexpr int kFirstBookmark = 3;  // after "Új könyvjelző", "Törlés" and the separator

QByteArray IdOf(const QAction* action) { return action->data().toByteArray(); }

} // namespace

TKbaBookmarkMenu::TKbaBookmarkMenu(QMenuBar* bar, TKbaFiles& files, std::function<QByteArray()> userId,
                                   std::function<uint32_t()> rights, std::function<QIcon(int)> images, QObject* parent)
    : QObject(parent), files_(files), userId_(std::move(userId)), rights_(std::move(rights)), images_(std::move(images))
{
    mBookmark = bar->addMenu(QStringLiteral("Kö&nyvjelzők"));
    mBookmark->setObjectName(QStringLiteral("mBookmark"));
    mAddBookmark = mBookmark->addAction(QStringLiteral("Új könyvjelző"));
    mAddBookmark->setObjectName(QStringLiteral("mAddBookmark"));
    mAddBookmark->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    mDelBookmark = mBookmark->addMenu(QStringLiteral("Törlés"));
    mDelBookmark->setObjectName(QStringLiteral("mDelBookmark"));
    separator_ = mBookmark->addSeparator();
    connect(mBookmark, &QMenu::aboutToShow, this, &TKbaBookmarkMenu::Opening);
    // Nothing is listed yet, so this hides the separator and disables the sub-menu from the start.
    Opening();
}

void TKbaBookmarkMenu::AddBookmark(const QByteArray& topicId, const QString& caption, const QIcon& icon)
{
    if (topicId.isEmpty()) {
        PrfStd().MessageBox(QStringLiteral("Nincs kiválasztott téma"), mtInformation, mbOK, 0);
        return;
    }
    // A pair that already exists or a failed insert leaves the menu as it is, so no topic gets a
    // second item here.
    if (kbas::AddBookmark(*files_.Bookmarks, userId_(), topicId) == TBookmarkAdd::Added)
        AddBookmarkItems(caption, topicId, icon);
}

// Only builds the two items and writes nothing to the file, which lets both AddBookmark and the
// rebuild use it. The handlers capture the id by value, since the caller's reference may be gone
// when an item is chosen.
void TKbaBookmarkMenu::AddBookmarkItems(const QString& caption, const QByteArray& topicId, const QIcon& icon)
{
    QAction* jump = mBookmark->addAction(icon, caption);
    jump->setData(topicId);
    jump->setObjectName(QStringLiteral("mBookmark_") + QString::fromLatin1(topicId).trimmed());
    connect(jump, &QAction::triggered, this, [this, topicId] { emit JumpRequested(topicId); });
    QAction* remove = mDelBookmark->addAction(icon, caption);
    remove->setData(topicId);
    remove->setObjectName(QStringLiteral("mDelBookmark_") + QString::fromLatin1(topicId).trimmed());
    connect(remove, &QAction::triggered, this, [this, topicId] { Remove(topicId); });
    Opening();
}

void TKbaBookmarkMenu::RebuildBookmarks()
{
    // The item chosen to remove may be the one running: the items go later.
    const QList<QAction*> items = mBookmark->actions();
    // With two bookmarks the menu has five actions, and those at 3 and 4 go. The list is a copy,
    // so removing actions does not shift the indexes.
    for (qsizetype i = kFirstBookmark; i < items.size(); ++i) {
        mBookmark->removeAction(items[i]);
        // The old action lives on until the event loop deletes it. Without its name, a search by
        // object name finds the new item for the same topic and not this one.
        items[i]->setObjectName(QString());
        items[i]->deleteLater();
    }
    for (QAction* item : mDelBookmark->actions()) {
        mDelBookmark->removeAction(item);
        item->setObjectName(QString());
        item->deleteLater();
    }
    // The right is read once, so the whole list is built by the same rule.
    const bool seePrivate = rights_() & rtPrivate;
    TTopicHead head{};
    for (const QByteArray& id : BookmarksOf(*files_.Bookmarks, userId_())) {
        // A bookmark of a deleted topic keeps its record and shows nothing.
        if (!ReadTopicHead(*files_.TopicsRead, id, head) || (IsPrivate(head) && !seePrivate))
            continue;
        AddBookmarkItems(FieldText(head.Caption, sizeof head.Caption), id, images_(IsComment(head) ? 1 : 19));
    }
    Opening();
}

QList<QByteArray> TKbaBookmarkMenu::Listed() const
{
    QList<QByteArray> ids;
    const QList<QAction*> items = mBookmark->actions();
    for (qsizetype i = kFirstBookmark; i < items.size(); ++i)
        ids << IdOf(items[i]);
    return ids;
}

// The sub-menu has one item per listed bookmark, so its being empty tells whether there are any. A
// record whose topic is not shown does not count.
void TKbaBookmarkMenu::Opening()
{
    const bool any = !mDelBookmark->actions().isEmpty();
    separator_->setVisible(any);
    mDelBookmark->setEnabled(any);
}

void TKbaBookmarkMenu::Remove(const QByteArray& topicId)
{
    if (RemoveBookmark(*files_.Bookmarks, userId_(), topicId))
        RebuildBookmarks();
}

} // namespace kbas
