// The two reports over the delivery notes of one freight summary: the
// transport list (quantities per partner, delivery site, article and unit)
// and the dangerous-goods summary (net and gross weights per UN number,
// packing group and base unit, checked against the UN limits, and per
// article). The collections run on a worker thread through the caller's
// table manager; the sheets are written from their results.
#pragma once

#include "app/orders/transport/rules/UnLimits.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TTopMan;

namespace transport {

constexpr uint8_t kDeliveryNote = 12;

using TStopped = std::function<bool()>;

// The delivery notes of the summary (BIZFEJ key 16 from the code and type
// 12) and each one's item rows (BIZTET key 0 from line 0), until stopped.
void ForEachSummaryItem(TTopMan& man, int32_t summary, const TStopped& stopped,
                        const std::function<void(const schema::BIZFEJ_Record&, const schema::BIZTET_Record&)>& visit);
// The headers alone, in the same order.
std::vector<schema::BIZFEJ_Record> SummaryNotes(TTopMan& man, int32_t summary);

struct TTransportListRow {
    QString Partner;  // 6, as stored
    int32_t Site = 0;
    QString Article;  // 8, as stored
    QString Unit;     // 2, as stored
    double Quantity = 0;
};
// The rows summed and ordered by partner, site, article and unit (texts
// trimmed, case not regarded).
std::vector<TTransportListRow> CollectTransportList(TTopMan& man, int32_t summary, const TStopped& stopped);

// The ERT codes of the article user fields holding UN number, shipping
// description and packing group.
struct TUnFields {
    QByteArray UnNumber, Description, PackingGroup;
};

struct TUnRow {
    QString UnNumber;  // at most 6
    QString Description, PackingGroup;
    QString Unit;      // the article's base unit
    double Gross = 0, Net = 0;
};
struct TArticleWeightRow {
    QString Article, Name, UnNumber, Unit;
    double Net = 0, Gross = 0;
};
struct TAdrSummary {
    std::vector<TUnRow> UnRows;               // by UN number, packing group, unit
    std::vector<TArticleWeightRow> Articles;  // by article code
    bool OverLimit = false;                   // some group above its limit
    QStringList Messages;                     // the zero weights, each once
};
// Every row of the notes, whatever its article's UN number; a row in
// another unit is converted into the article's base unit first. A missing
// article raises the table manager's message.
TAdrSummary CollectAdrSummary(TTopMan& man, int32_t summary, const TUnFields& fields, const TUnLimits& limits,
                              const TStopped& stopped);

// "Hiányzik az ert.ini-ből az "unazonosit" paraméter." with its
// explanation: the message when the UN number field is not set.
QString ExpectedUnIdText();

} // namespace transport
