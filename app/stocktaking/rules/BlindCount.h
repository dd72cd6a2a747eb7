// Blind stock-taking: the counted quantities read from a counting workbook
// (a sheet per warehouse, named after it), compared with the book, and the
// differences the user ticks posted as stock vouchers. No widgets: the
// "Vakleltár" window and its workers run these.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

class TF1Book6;
class TTopMan;

namespace vouchers {
struct TVoucherSettings;
}

namespace stocktaking {

// The counting workbook: rows 1-5 are the sheet's head; the data ends
// before the first row whose article cell is empty.
inline constexpr int kBlindFirstRow = 6;
inline constexpr int kBlindColArticle = 1;
inline constexpr int kBlindColSerial = 3;
inline constexpr int kBlindColBox = 4;
inline constexpr int kBlindColQuantity = 6;
inline constexpr int kBlindLinesPerVoucher = 251;

// One counted line: warehouse, box, serial number and article, blank-padded
// to 6, -, 15 and 8 characters.
struct TBlindKey {
    QByteArray Warehouse;
    std::int32_t Box = 0;
    QByteArray Serial;
    QByteArray Article;
    bool operator==(const TBlindKey&) const = default;
    bool operator<(const TBlindKey& other) const
    {
        return std::tie(Warehouse, Box, Serial, Article)
               < std::tie(other.Warehouse, other.Box, other.Serial, other.Article);
    }
};

// The counted quantity of each line.
using TBlindCounts = std::map<TBlindKey, double>;

// What a worker tells and asks while it runs.
struct TBlindProgress {
    std::function<void(const QString& action, int percent)> Step;
    std::function<bool()> Stopped;
};

// Adds every sheet's rows to counts (equal lines sum); a sheet named after
// no partner is left out, an unknown article is a line of messages.
void ReadBlindCounts(TF1Book6& book, TTopMan& man, TBlindCounts& counts, QStringList& messages,
                     const TBlindProgress& progress = {});

// A line whose count differs from the book, with the names the lists show.
struct TBlindDifference {
    TBlindKey Key;
    double Difference = 0;  // book - counted: below 0 a shortage ("Hiány"), above a surplus
    QString WarehouseName;
    QString BoxCode;
    QString BoxName;
    QString ArticleName;
};

// The book quantity of a line: in a warehouse keeping its stock by box, a
// line with a box has that box's content of the article; else the stock of
// the serial number or batch for a tracked article, the article's stock in
// the warehouse (group) otherwise.
double BlindBookQuantity(TTopMan& man, const TBlindKey& key, bool locationWarehouse, std::uint8_t tracking);

// The differing lines in key order. A warehouse, box or article that
// cannot be read raises EBorvikaException (the lines found so far are lost
// with it: the caller shows the message).
std::vector<TBlindDifference> CompareBlindCounts(TTopMan& man, const TBlindCounts& counts, bool boxesInUse,
                                                 const TBlindProgress& progress = {});

struct TBlindPosting {
    QStringList Vouchers;  // the numbers saved, stock in first
    QString Failure;       // empty when everything was saved and committed
};

// Posts the lines in one transaction: the shortages as type-13 vouchers
// (stock in), then the surpluses as type-12 vouchers (stock out), one
// voucher per warehouse of at most 251 lines, naming KESZLET "technügyf".
// The difference posted is the stored one rounded to SYSTEM "kpmenytiz";
// a line rounding to 0 is not posted. A refused save leaves nothing.
TBlindPosting PostBlindDifferences(TTopMan& man, const vouchers::TVoucherSettings& settings,
                                   const std::vector<TBlindDifference>& lines);

} // namespace stocktaking
