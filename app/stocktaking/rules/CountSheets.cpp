/*
 * Creates, numbers, saves and changes count-sheet records, lists the stock-takings found among
 * them, and turns barcode reader input into counts. EmptyCount gives a blank template, and
 * SaveNewCount numbers a copy of such a record through NextCountSheetNumber and inserts it as
 * recorded. SaveReaderCounts does this for each pair ReaderPairs accepts whose code names an
 * article. The save functions return an empty text on success and a message otherwise.
 */
#include "app/stocktaking/rules/CountSheets.h"

#include "app/records/barcodes/ArticleBarCodes.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <QLocale>

#include <algorithm>

#include <cstring>

namespace stocktaking {

namespace {

constexpr std::uint8_t kCountSheetsNumberKey = 1;
constexpr std::uint8_t kStockTakingKey = 3;
constexpr int kNumberLength = sizeof(TCount::lbszam);

void Blank(char* field, std::size_t size)
{
    std::memset(field, ' ', size);
}

QString WithNumber(const QString& message, const char* number)
{
    // The number field has no terminating zero, so its length is passed along.
    return message + QLatin1Char(' ') + QString::fromLatin1(number, kNumberLength).trimmed();
}

} // namespace

// The full number goes into res16 and its low byte into user. User 300 is stored as 300 and 44,
// and CountUser gives back 300.
void SetCountUser(TCount& count, int user)
{
    const auto wide = static_cast<std::uint16_t>(user);
    std::memcpy(count.res16, &wide, sizeof wide);
    count.user = static_cast<std::uint8_t>(wide & 0xff);
}

int CountUser(const TCount& count)
{
    std::uint16_t wide = 0;
    std::memcpy(&wide, count.res16, sizeof wide);
    // Zero in res16 means that only the one-byte field can hold the user.
    return wide != 0 ? wide : count.user;
}

TCount EmptyCount(int stockTaking, const Date3& date, int user, char site)
{
    TCount count{};
    Blank(count.cikk, sizeof count.cikk);
    Blank(count.raktar, sizeof count.raktar);
    Blank(count.lbszam, sizeof count.lbszam);
    Blank(count.kbszam, sizeof count.kbszam);
    SetCountUser(count, user);
    count.telep = site;
    count.ho = static_cast<std::uint8_t>(stockTaking);
    std::memcpy(count.datum, &date, sizeof count.datum);
    return count;
}

// For prefix L and stock-taking 7 the search starts at L0799999; finding L0700012 gives L0700013.
// The serial is read from the fourth character on, so the stock-taking must not exceed two digits.
QByteArray NextCountSheetNumber(TTopFile& counts, char prefix, int stockTaking)
{
    const QByteArray head = QByteArray(1, prefix) + QByteArray::number(stockTaking).rightJustified(2, '0');
    QByteArray key = head + "99999";
    TCount found{};
    int serial = 1;
    if (counts.btrv(engine::op::kGetLessOrEqual, &found, kCountSheetsNumberKey, key.data())) {
        const QByteArray number(found.lbszam, kNumberLength);
        bool numeric = false;
        const int last = number.mid(3, 5).toInt(&numeric);
        // The nearest lower number may belong to another prefix or stock-taking; the serial then
        // stays at 1.
        if (number.startsWith(head) && numeric)
            serial = last + 1;
    }
    return head + QByteArray::number(serial).rightJustified(5, '0');
}

std::vector<TStockTaking> StockTakings(TTopFile& counts)
{
    std::vector<TStockTaking> list;
    TCount count{};
    std::uint8_t key[255] = {};
    for (bool on = counts.btrv(engine::op::kGetFirst, &count, kStockTakingKey, key); on;
         on = counts.btrv(engine::op::kGetGreater, &count, kStockTakingKey, key)) {
        TStockTaking entry;
        entry.Number = count.ho;
        std::memcpy(&entry.Date, count.datum, sizeof count.datum);
        list.push_back(entry);
        // The key is rebuilt from the number just read, so GetGreater skips the other sheets of
        // that stock-taking. Each one is listed once, with the date of the sheet read first.
        std::memset(key, 0, sizeof key);
        key[0] = count.ho;
    }
    return list;
}

bool StockTakingExists(TTopFile& counts, int stockTaking)
{
    TCount count{};
    std::uint8_t key[255] = {static_cast<std::uint8_t>(stockTaking)};
    return counts.btrv(engine::op::kGetEqual, &count, kStockTakingKey, key);
}

// One above the highest number in use, so gaps are not filled: 1, 2, 5 gives 6. Numbers over the
// limit are ignored, and once the limit itself is used the count starts again at 1.
int NextStockTakingNumber(TTopFile& counts)
{
    int highest = 0;
    for (const TStockTaking& entry : StockTakings(counts)) {
        if (entry.Number <= kHighestStockTaking)
            highest = std::max(highest, entry.Number);
    }
    return highest >= kHighestStockTaking ? 1 : highest + 1;
}

// With prefix 0 the caller's own number is kept. A caller that already holds a transaction passes
// ownTransaction as false, as WriteCorrections does.
TSaveFailure SaveNewCount(TTopFile& counts, TCount& count, char prefix, bool ownTransaction)
{
    TCount saved = count;
    TRecordTransaction transaction(ownTransaction);
    if (!transaction.Started())
        return counts.StatusText();
    if (prefix != 0) {
        const QByteArray number = NextCountSheetNumber(counts, prefix, saved.ho);
        std::memcpy(saved.lbszam, number.constData(), kNumberLength);
    }
    saved.stat = kCountRecorded;
    std::uint8_t key[255] = {};
    if (!counts.btrv(engine::op::kInsert, &saved, 0, key))
        return WithNumber(Tr(QStringLiteral("rsExist=Már létezik")), saved.lbszam);
    if (!transaction.Commit())
        return counts.StatusText();
    // The caller's record changes only after the commit, so a failed save leaves it without the
    // new number and status.
    count = saved;
    return {};
}

TSaveFailure SaveChangedCount(TTopFile& counts, const TCount& count, bool keepBox)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return counts.StatusText();
    TCount stored{};
    char key[255] = {};
    std::memcpy(key, count.lbszam, kNumberLength);
    if (!counts.btrv(engine::op::kGetEqual, &stored, kCountSheetsNumberKey, key))
        return WithNumber(Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")), count.lbszam);
    // Only the article, warehouse, count and, unless keepBox is set, the box are carried over.
    // Status, user, date and voucher number stay as stored, even if the caller's copy is out of
    // date.
    std::memcpy(stored.cikk, count.cikk, sizeof stored.cikk);
    std::memcpy(stored.raktar, count.raktar, sizeof stored.raktar);
    stored.menny = count.menny;
    if (!keepBox)
        stored.lokazon = count.lokazon;
    if (!counts.btrv(engine::op::kUpdate, &stored, kCountSheetsNumberKey, key))
        return WithNumber(Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")), count.lbszam);
    if (!transaction.Commit())
        return counts.StatusText();
    return {};
}

// Codes and quantities alternate between tabs: 123, 2,5, 456 gives one pair of 123 and 2.5, and
// the last code is dropped for want of a quantity. An unusable pair is skipped whole, so the
// following ones stay aligned.
std::vector<TReaderPair> ReaderPairs(const QString& fields)
{
    std::vector<TReaderPair> pairs;
    const QStringList parts = fields.split(QLatin1Char('\t'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        TReaderPair pair;
        pair.BarCode = parts.at(i).trimmed();
        QString quantity = parts.at(i + 1).trimmed();
        quantity.replace(QLatin1Char(','), QLatin1Char('.'));
        bool number = false;
        pair.Quantity = QLocale::c().toDouble(quantity, &number);
        if (number && barcodes::ReaderQuantityFits(pair.Quantity) && !pair.BarCode.isEmpty())
            pairs.push_back(pair);
    }
    return pairs;
}

TReaderBatch SaveReaderCounts(TTopFile& counts, TTopFile& articles, TTopFile* supplierLines, const QString& fields,
                              const TCount& sheet, char prefix)
{
    TReaderBatch batch;
    for (const TReaderPair& pair : ReaderPairs(fields)) {
        schema::CTORZS_Record article{};
        // A code that names no article is counted neither as saved nor as a failure.
        if (!barcodes::ArticleOfBarCode(articles, supplierLines, pair.BarCode, article))
            continue;
        TCount count = sheet;
        std::memcpy(count.cikk, article.ckod, sizeof count.cikk);
        count.menny = static_cast<float>(pair.Quantity);
        const TSaveFailure failure = SaveNewCount(counts, count, prefix);
        if (failure.isEmpty())
            ++batch.Saved;
        else
            batch.Failures << failure;
    }
    return batch;
}

} // namespace stocktaking
