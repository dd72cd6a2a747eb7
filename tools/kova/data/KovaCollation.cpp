#include "tools/kova/data/KovaCollation.h"

#include <QCollator>
#include <QLocale>

namespace kova::data {

int CompareNames(const QString& a, const QString& b)
{
    // A collator is not to be shared between threads; the caches sort on
    // worker threads too.
    thread_local const QCollator order = [] {
        QCollator made(QLocale(QLocale::Hungarian, QLocale::Hungary));
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return order.compare(a, b);
}

} // namespace kova::data
