/*
 * Derives the year, century and company folder from the settings, which PrgIni shares as one
 * instance.
 */
#include "base/core/TPrgIni.h"

int TPrgIni::YearShort() const
{
    bool ok = false;
    const int yy = YearText.trimmed().toInt(&ok);
    return ok ? yy : 0;
}

int TPrgIni::Year() const
{
    bool ok = false;
    const int yy = YearText.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    // 80 to 99 mean 1980 to 1999, and 0 to 79 mean 2000 to 2079.
    return (yy > 79 ? 1900 : 2000) + yy;
}

QString TPrgIni::CenturyText() const
{
    return Year() >= 2000 || Year() == 0 ? QStringLiteral("20") : QStringLiteral("19");
}

QString TPrgIni::CompanyFolderName() const
{
    QString folder = DataDir;
    while (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    // "C:/Data/Acme/" gives "ACME"; without a separator the whole text is kept.
    const qsizetype cut = std::max(folder.lastIndexOf(u'/'), folder.lastIndexOf(u'\\'));
    return folder.mid(cut + 1).toUpper();
}

TPrgIni& PrgIni()
{
    static TPrgIni settings;
    return settings;
}
