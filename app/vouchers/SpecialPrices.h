// The price sources of an item row that the item price rules and the item
// windows draw on: a partner's special prices by currency and validity
// (ENGTIP rows of kind 65535), the partner's own article prices (VEVOKX)
// with the partners it links to, the price of an article by price kind or
// supplier, promotions (AKCIOK), and the price column and price step a
// window chooses. Every lookup falls back from the article to its three
// groups and, where partners are involved, from the partner to its links.
// They only read.
#pragma once

#include "app/vouchers/PriceSettings.h"
#include "app/vouchers/VoucherImage.h"
#include "schema/records/AKCIOK.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>

#include <cstdint>

class TTopFile;

namespace vouchers {

// The ENGTIP kind of special-price rows.
constexpr uint16_t kSpecialPriceKind = 0xFFFF;

struct TSpecialPrice {
    float price = 0;
    uint8_t dtol[3] = {};
    uint8_t dig[3] = {};
};

// The partner's special price of the article in the currency (3) on the
// date: the partner, then its first and second link, each with the
// article, then its groups 1, 2, 3; among the rows valid on the date the
// latest entered wins, at equal entry dates the shorter validity. found is
// all zero when none. Raises EBorvikaException "A cikk hiányzik a
// törzsből" when the article is not in CTORZS.
bool FindSpecialPrice(TTopFile* engtip, TTopFile* ctorzs, TTopFile* ugyfel, TSpecialPrice& found,
                      const uint8_t (&date4)[4], const QByteArray& currency, const char (&partner)[6],
                      const char (&article)[8]);
bool GetSpecialPrice(TTopFile* engtip, TTopFile* ctorzs, TTopFile* ugyfel, float& price,
                     const uint8_t (&date4)[4], const QByteArray& currency, const char (&partner)[6],
                     const char (&article)[8]);

// With vevokx on, the VEVOKX price of (article, partner), converted at
// today's buying rate when the partner's currency is set and not the home
// currency; 0 when off, missing or zero.
float GetPartnerOwnArticlePrice(const schema::CTORZS_Record& article, const schema::UGYFEL_Record& partner,
                                TTopFile* vevokx, TTopFile* deviza, const TPriceSettings& settings);

// The partner's price of the article on the date, in home currency: its
// special price in the partner's currency times that currency's buying
// rate (looked up by the links and groups of the records given, which the
// caller has read); else, with vevokx on and a VEVOKX file, the partner's
// own price following its links by ugyfcsop; else the article's list
// price. Files a caller does not have may be null; their steps then do not
// apply.
double GetPartnerArticlePrice(const schema::CTORZS_Record& article, const schema::UGYFEL_Record& partner,
                              const uint8_t (&date4)[4], TTopFile* vevokx, TTopFile* deviza, TTopFile* ugyfel,
                              TTopFile* engtip, TTopFile* ctorzs, const TPriceSettings& settings);

// Price kinds 1..8: the article's SPECAR column (0 without a row); any
// other kind: the price of the supplier line of (article, partner) times
// the latest selling rate of its supplier's currency, 0 without a line.
float GetArticlePriceByKind(const schema::CTORZS_Record& article, TTopFile* szalit, TTopFile* deviza, int kind,
                            const char (&partner)[6], TTopFile* specar, TTopFile* ugyfel,
                            const TPriceSettings& settings);

// The SPECAR column n (1..8) of the article; false without a row.
bool SpecarColumn(TTopFile* specar, const char (&article)[8], int n, float& price);

// The promotion of the partner (then its links and its promotion partner)
// for the article (then its groups) in force on the voucher date. Kind 0
// takes its percent off the row's price, kind 1 off the list price, and
// lowers the article's list price to it; kind 2 sets the list price to its
// value. price receives the new price; false when none applies.
bool ApplyPromotionPrice(const THeader& header, schema::CTORZS_Record& article,
                         const schema::UGYFEL_Record& partner, TTopFile* akciok, float rowPrice, float& price);
// ApplyPromotionPrice in two steps: the promotion in force (false when
// none), and the price it gives (false for a kind it does not know).
bool FindPromotion(const THeader& header, const schema::CTORZS_Record& article,
                   const schema::UGYFEL_Record& partner, TTopFile* akciok, schema::AKCIOK_Record& promotion);
bool PromotionPrice(const schema::AKCIOK_Record& promotion, schema::CTORZS_Record& article, float rowPrice,
                    float& price);

// The price a window shows by kotar: 0 the list price, 1..3 the SPECAR
// column (0 without a row), -1 the row's own price; else 0.
double SelectArticlePrice(double rowPrice, const schema::CTORZS_Record& article, TTopFile* specar,
                          const TPriceSettings& settings);

} // namespace vouchers
