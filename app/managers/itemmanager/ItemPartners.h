// "Pa&rtnerek" without its widgets: who supplied the article and who bought
// it in a period, one row per partner with quantity and value, and a
// partner's rows of the article in one direction over the whole year file.
// Rows are counted by the direction of their movement code; receipts at
// their purchase value, issues at their invoiced value.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TTopMan;

namespace costs {
class TKltg;
}

namespace itemmanager {

struct TArticlePartnerRow {
    QByteArray Code;  // 6 bytes as stored
    QString Name;     // empty when the partner record is missing
    double Quantity = 0;
    double Value = 0;
};

struct TArticlePartnerSide {
    std::vector<TArticlePartnerRow> Rows;  // in the order first met
    double Quantity = 0;
    double Value = 0;
};

struct TArticlePartners {
    TArticlePartnerSide Receipts;  // "Bevételek"
    TArticlePartnerSide Issues;    // "Kiadások"
};

// A trading partner that is neither a warehouse nor a plant.
bool IsOrdinaryPartner(const schema::UGYFEL_Record& partner);

// The article's live rows fulfilled from..to, storno rows and stornoed
// vouchers left out, of ordinary partners and movement codes with a sign.
TArticlePartners CollectArticlePartners(TTopMan& man, costs::TKltg& costs, const QByteArray& article,
                                        const PackedDate& from, const PackedDate& to);

struct TArticlePartnerDetailRow {
    QString Voucher;  // type-number-date
    double Quantity = 0;
    double Value = 0;
    QString Warehouse;  // the header's
};

// The partner's live rows of the article whose movement sign is direction
// (1 receipts, -1 issues), of any date.
std::vector<TArticlePartnerDetailRow> ArticlePartnerDetail(TTopMan& man, costs::TKltg& costs,
                                                           const QByteArray& article, const QByteArray& partner,
                                                           int direction);

} // namespace itemmanager
