// The bank's exchange rates from its newest rate file ("*.RAT", lines of
// fields separated by ";"), added to the dated rate series of DEVIZA.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

class TTopFile;

namespace transfers {

// The rate file of the greatest name in the folder, its extension in any
// case; empty when there is none.
QString NewestRateFile(const QString& folder);

struct RateLine {
    QByteArray currency;
    QDate date;
    double first = 0;
    double second = 0;
};

// A line beginning with "K": currency, date ("yymmdd" of the 2000s,
// "ymmdd", or a full date), then the first, single and second rates in
// hundredths; an empty first rate takes the single one for both. None for
// other lines and lines without a date.
std::optional<RateLine> ParseRateLine(QByteArrayView line);

// Adds the rates of the file's lines to the series of the bank code (the
// first 8 characters of the ordering account). A currency the bank has no
// series of, or a date the series already holds, changes nothing. Answers
// how many rates were added.
int ImportRateFile(const QString& fileName, TTopFile& deviza, QByteArrayView orderingAccount);

} // namespace transfers
