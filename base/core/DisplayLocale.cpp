#include "base/core/DisplayLocale.h"

#include <QtGlobal>

QLocale DisplayLocaleFor(const QString& setting)
{
    QString name = setting.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return QLocale(QLocale::Hungarian, QLocale::Hungary);
    const QLocale locale(name);
    // An unknown name makes QLocale fall back to C; Hungarian serves better.
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::Hungarian, QLocale::Hungary);
    return locale;
}

QString NumericLocaleSetting()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

void UseDisplayLocale()
{
    QLocale::setDefault(DisplayLocaleFor(NumericLocaleSetting()));
}
