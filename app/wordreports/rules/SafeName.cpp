/*
 * Works on a copy and replaces characters one for one, so "12/A" becomes "12_A".
 */
#include "app/wordreports/rules/SafeName.h"

QString SafeName(const QString& text)
{
    QString safe = text;
    for (QChar& ch : safe)
        if (QStringView(u"\\/:*?\"<>|,").contains(ch) || ch.unicode() < 0x20)
            ch = u'_';
    if (!safe.isEmpty() && safe.count(u'.') == safe.size())
        safe.fill(u'_');
    return safe;
}
