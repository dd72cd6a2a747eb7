// System parameters of the current company and year (the SYSTEM parameter
// file). Only the values the runtime core reads are here so far; the full
// parameter record is loaded by start-up.
#pragma once

#include <QString>

class TSysr {
public:
    QChar codepage = u'a';            // 'c': record texts are in the DOS code page
    QString nyelv = QStringLiteral("   ");  // language code of the language files; blanks = none
    QString homedev = QStringLiteral("HUF");  // home currency code; blank = the locale's
};

// The one system-parameter object of the process.
TSysr& Sysr();
