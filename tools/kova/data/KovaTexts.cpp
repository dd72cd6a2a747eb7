#include "tools/kova/data/KovaTexts.h"

namespace kova::data {

QString LowerCaseExceptFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1) + text.mid(1).toLower();
}

QString FormatMinutes(int minutes)
{
    return QStringLiteral("%1 óra, %2 perc").arg(minutes / 60).arg(minutes % 60);
}

}  // namespace kova::data
