// Hungarian names of the ISO 3166 countries, from Debian's iso-codes package
// (the code list in JSON and its Hungarian catalogue), read at the first call.
// Without the package files every lookup is empty, and callers keep the
// message table's own country names.
#pragma once

#include <QHash>
#include <QString>

// The names by two-letter code from these two files; empty when either is
// missing or unreadable.
QHash<QString, QString> ReadCountryNames(const QString& codeList, const QString& catalogue);
// The Hungarian name of the two-letter code; empty when unknown.
QString HungarianCountryName(const QString& code2);
