/*
 * Keeps each icon after its first request and empties the store when the application's style
 * changes. DropCache is registered together with the store's creation, so it runs for a store that
 * exists.
 */
#include "base/ll/StandardIcons.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

namespace {

struct TIconCache {
    // Turns null when the style is deleted, so a new style at the same address is not taken for
    // the old one.
    QPointer<QStyle> style;
    QHash<int, QIcon> icons;
};

TIconCache*& Cache()
{
    static TIconCache* cache = nullptr;
    return cache;
}

// The pictures go before the application does.
void DropCache()
{
    delete Cache();
    Cache() = nullptr;
}

} // namespace

QIcon StandardIcon(QStyle::StandardPixmap which)
{
    QStyle* style = QApplication::style();
    TIconCache*& cache = Cache();
    if (!cache) {
        cache = new TIconCache;
        qAddPostRoutine(DropCache);
    }
    if (cache->style != style) {
        cache->style = style;
        cache->icons.clear();
    }
    auto found = cache->icons.constFind(int(which));
    if (found == cache->icons.constEnd())
        found = cache->icons.insert(int(which), style->standardIcon(which));
    return *found;
}
