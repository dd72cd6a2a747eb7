// The sheets of a collector's vouchers that the collectors window prints:
// the tour summary (the vouchers by partner with subtotals, then the goods
// and services by article and direction) and the shortage list (quantities
// by item code, voucher and article). They read the current business year's
// vouchers of the collector through BIZFEJ key 12 and write through the
// report-sheet writer; no widgets, so a test reads the workbook.
//
// The sums are kept in ordered maps: a collector may hold any number of
// distinct articles and item rows.
#pragma once

#include "schema/records/BIZGYU.h"

#include <QString>
#include <QStringList>

#include <array>

class TF1Book6;
class TTopMan;

namespace collectors {

// The lines of the installation's collector text file ("ERTV09" + the
// language code) by the use the sheets make of them.
namespace text_line {
constexpr int Title = 0;
constexpr int CodeLabel = 1;  // then name, tariff, leader and plate labels
constexpr int TourHeader = 6;
constexpr int TourWidths = 7;
constexpr int PartnerTotal = 8;
constexpr int GrandTotal = 9;
constexpr int ArticleHeader1 = 10;
constexpr int ArticleHeader2 = 11;
constexpr int ArticleWidths = 12;
constexpr int ArticleTotal = 13;
constexpr int TourSheetName = 14;
constexpr int ArticleSheetName = 15;
constexpr int ShortageTitle = 16;
constexpr int ShortageHeader = 17;
constexpr int ShortageWidths = 18;
constexpr int DeliveryLabel = 19;
} // namespace text_line

// What the sheets of one collector take from its window.
struct TCollectorSheetInput {
    schema::BIZGYU_Record Collector{};
    QString DeliveryText;  // the text of the window's "Kiszállítás:" field
    QStringList Texts;     // the lines of the collector text file; missing lines are empty
    // The voucher types ticked in "&Bizonylat típusok": the tour summary
    // lists only these.
    std::array<bool, 15> TickedTypes{};
    bool PageFeed = false;      // "Lapdobás"
    int QuantityDecimals = 0;   // SYSTEM kpmenytiz

    QString Line(int index) const { return index < Texts.size() ? Texts[index] : QString(); }
};

// Sheet 1 the collector's ticked vouchers by partner, sheet 2 the items of
// types 1, 2, 7, 8, 12 and 13 whose article is a product or service, by
// article and direction; sheets named from text lines 14 and 15.
void WriteTourSummary(TTopMan& man, const TCollectorSheetInput& input, TF1Book6& book);

// The item rows of every voucher of the collector, whatever its type,
// summed by item code, article and voucher number.
void WriteShortageList(TTopMan& man, const TCollectorSheetInput& input, TF1Book6& book);

} // namespace collectors
