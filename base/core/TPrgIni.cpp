#include "base/core/TPrgIni.h"

int TPrgIni::Year() const
{
    bool ok = false;
    const int yy = YearText.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    return (yy > 79 ? 1900 : 2000) + yy;
}

QString TPrgIni::CenturyText() const
{
    return Year() >= 2000 || Year() == 0 ? QStringLiteral("20") : QStringLiteral("19");
}

TPrgIni& PrgIni()
{
    static TPrgIni settings;
    return settings;
}
