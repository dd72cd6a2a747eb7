// The locale the suite shows numbers and dates in: Hungarian, unless the
// user's locale setting (LC_ALL, LC_NUMERIC, LANG) names a real locale of its
// own. A C or POSIX setting names none, so a bare desktop or Xvfb shows
// "24 900,00" as the users expect. Files keep their own formats: readers and
// writers of stored files use the C locale or QLocale::system(), never this.
#pragma once

#include <QLocale>
#include <QString>

// The locale for a setting's value ("hu_HU.UTF-8", "C.UTF-8", empty).
QLocale DisplayLocaleFor(const QString& setting);
// The setting that decides numbers: the first of LC_ALL, LC_NUMERIC, LANG set.
QString NumericLocaleSetting();
// Makes the display locale the default (QLocale()) of the process; the program
// calls it once at start.
void UseDisplayLocale();
