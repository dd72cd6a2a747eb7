/*
 * Picks a rate file, turns its lines into dated rates and inserts those the table lacks.
 * ImportRateFile drives the work for one file: each line is parsed, matched to an existing record
 * of the same bank and currency, checked for its date and then inserted. The lookups and the
 * insert share the table object and its DataLen, which is put back at the end.
 */
#include "app/banking/transfers/rules/RateImport.h"

#include "base/core/TPrfStdNumbers.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/DEVIZA.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace transfers {

namespace {

// Key 0 of DEVIZA: bank, currency, date.
struct RateKey {
    uint8_t bytes[engine::kMaxKeyLength] = {};

    explicit RateKey(const schema::DEVIZA_Record& rate)
    {
        // 8 + 3 + 4 = 15 bytes are set; the rest of the buffer stays zero.
        std::memcpy(bytes, rate.bank, 8);
        std::memcpy(bytes + 8, rate.iso, 3);
        std::memcpy(bytes + 11, rate.datum, 4);
    }
};

// On entry the record supplies the key, on return it holds what was read. A caller that still
// needs the old contents must copy them first.
bool Read(TTopFile& deviza, uint16_t op, schema::DEVIZA_Record& rate)
{
    RateKey key(rate);
    deviza.DataLen = sizeof rate;
    return deviza.btrv(op, &rate, 0, key.bytes) && deviza.Status == 0;
}

// The bank's first rate of the currency, the pattern of a new one.
std::optional<schema::DEVIZA_Record> FirstRate(TTopFile& deviza, QByteArrayView bank,
                                               const QByteArray& currency)
{
    // The date stays zero, so the search starts before the earliest dated rate of the currency.
    schema::DEVIZA_Record rate{};
    std::memcpy(rate.bank, bank.data(), 8);
    std::memcpy(rate.iso, currency.leftJustified(3, ' ', true).constData(), 3);
    // Without a series for the currency the search lands on the next currency or bank, hence the
    // comparison with this copy.
    const schema::DEVIZA_Record wanted = rate;
    if (!Read(deviza, engine::op::kGetGreaterOrEqual, rate)
        || std::memcmp(rate.bank, wanted.bank, 8) != 0 || std::memcmp(rate.iso, wanted.iso, 3) != 0)
        return std::nullopt;
    return rate;
}

} // namespace

QString NewestRateFile(const QString& folder)
{
    // The name decides, not the file time: "240131.RAT" beats "231231.RAT".
    QString newest;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (name.endsWith(QStringLiteral(".RAT"), Qt::CaseInsensitive) && name > newest)
            newest = name;
    return newest.isEmpty() ? QString() : QDir(folder).filePath(newest);
}

std::optional<RateLine> ParseRateLine(QByteArrayView line)
{
    if (!line.startsWith('K'))
        return std::nullopt;
    // Trimming also drops the carriage return of a CRLF line. Padding to six fields keeps the
    // indexes up to 5 valid on short lines.
    QList<QByteArray> fields = line.toByteArray().trimmed().split(';');
    while (fields.size() < 6)
        fields.append(QByteArray());
    QString date = QString::fromLatin1(fields[2].trimmed());
    // "240315" becomes "20240315" and "50315" becomes "20050315"; any other length is parsed
    // unchanged.
    if (date.size() == 6)
        date.prepend(QStringLiteral("20"));
    else if (date.size() == 5)
        date.prepend(QStringLiteral("200"));
    RateLine rate;
    rate.currency = fields[1].left(3);
    rate.date = QDate::fromString(date, QStringLiteral("yyyyMMdd"));
    if (!rate.date.isValid())
        return std::nullopt;
    // "39550" gives 395.5.
    const auto hundredths = [](const QByteArray& text) {
        return TPrfStdNumbers::StrToNum(QString::fromLatin1(text)) / 100;
    };
    const bool single = fields[3].trimmed().isEmpty();
    rate.first = hundredths(single ? fields[4] : fields[3]);
    rate.second = hundredths(single ? fields[4] : fields[5]);
    return rate;
}

int ImportRateFile(const QString& fileName, TTopFile& deviza, QByteArrayView orderingAccount)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bank = orderingAccount.toByteArray().left(8).leftJustified(8, ' ');
    const uint16_t savedLength = deviza.DataLen;
    int added = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const std::optional<RateLine> parsed = ParseRateLine(line);
        if (!parsed)
            continue;
        // The record found serves as the pattern: its fields other than date and the two rates go
        // into the new record unchanged.
        std::optional<schema::DEVIZA_Record> rate = FirstRate(deviza, bank, parsed->currency);
        if (!rate)
            continue;
        const QDate& date = parsed->date;
        // 15 March 2024 is stored as 20, 24, 3, 15.
        const uint8_t datum[4] = {uint8_t(date.year() / 100), uint8_t(date.year() % 100),
                                  uint8_t(date.month()), uint8_t(date.day())};
        std::memcpy(rate->datum, datum, 4);
        // Read overwrites its record, so the check works on a copy. A date repeated within the
        // file is found here too, once its first line has been inserted.
        schema::DEVIZA_Record present = *rate;
        if (Read(deviza, engine::op::kGetEqual, present))
            continue;
        rate->vetel = parsed->first;
        rate->eladas = parsed->second;
        RateKey key(*rate);
        deviza.DataLen = sizeof *rate;
        if (deviza.btrv(engine::op::kInsert, &*rate, 0, key.bytes) && deviza.Status == 0)
            ++added;
    }
    deviza.DataLen = savedLength;
    return added;
}

} // namespace transfers
