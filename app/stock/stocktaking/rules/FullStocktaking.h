// Completing a stock-taking before its evaluation: the articles with book
// stock but no count in the stock-taking get a count record, either 0 (zero
// mode) or the book quantity at the stock-taking day (stock mode, split over
// the boxes in location warehouses). Only warehouses of the chosen warehouse
// list take part. Records go to LKESZL with new ticket numbers. No widgets.
#pragma once

#include "app/stock/WarehouseSet.h"
#include "app/stock/stocktaking/rules/BoxAllocation.h"
#include "base/core/TPrfStdDates.h"
#include "schema/records/LKESZL.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TTopMan;

namespace stock {

class TKltgSzamol;
class TLocation;

// A stock-taking of the list: its number and the date of its first record.
struct TStocktaking {
    uint8_t sequence = 0;
    Date3 day{};
};

// Every stock-taking of the year once, in number order.
std::vector<TStocktaking> ListStocktakings(TTopMan& man);

// The warehouses a stock list's warehouse set names.
class TWarehouseFilter {
public:
    static TWarehouseFilter FromSet(const TWarehouseSet& set);
    // A non-blank code must be listed; a blank one (the article's own or a
    // lettered warehouse) only with "SPACE". An empty line never admits it.
    bool RaktarStrOk(const QByteArray& code) const;

private:
    std::vector<QByteArray> codes_;
    bool space_ = false;
};

// A location warehouse's quantity the boxes could not take.
struct TDifferenceRow {
    QByteArray warehouse;  // 6
    QByteArray article;    // 8
    double atDate = 0;
    double onBoxes = 0;
};

class TFullStocktaking {
public:
    TFullStocktaking(TTopMan& man, const TWarehouseFilter& warehouses, const TStocktaking& stocktaking);

    // Told each stock row worked on (the progress bar and its info).
    std::function<void(const QByteArray& warehouse, const QByteArray& article)> OnRow;
    // Rows skipped because their article is missing, one "Nem található
    // cikk (%s)" line each.
    QStringList Skipped;

    // The next ticket number of the stock-taking: the system marker, two
    // digits of its number and a five-digit counter. Raises "A leltárjegy-
    // számok elfogytak" past 99999.
    QByteArray NextTicketNumber();

    // Each mode writes its records in one transaction: a failure leaves none.
    // Zero mode: a 0 record for each article with book stock at the day.
    void FeldolgZerus(TKltgSzamol& costs);
    // Stock mode: the book quantity at the day as counted, in location
    // warehouses one record per allocated box (allocation from the box
    // allocation); what the boxes did not take is returned.
    std::vector<TDifferenceRow> FeldolgKeszlet(TKltgSzamol& costs, TLocation& location,
                                               std::vector<TAllocationRow> allocation);

private:
    struct TStockRow;
    // The rows of AKESZL that take part, with their quantity at the day and
    // the code and letter the record gets; pending adds the location's
    // movements not yet booked on boxes.
    void ForEachRow(TKltgSzamol& costs, TLocation* location, const std::function<void(const TStockRow&)>& work);
    bool IsRecorded(const QByteArray& article, const QByteArray& warehouse, char letter);
    void WriteRecord(const QByteArray& article, const QByteArray& warehouse, char letter, double quantity,
                     int32_t box);

    TTopMan& man_;
    TWarehouseFilter warehouses_;
    TStocktaking stocktaking_;
    int decimals_;
};

} // namespace stock
