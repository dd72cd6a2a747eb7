// The promotions of AKCIOK: the terms a new or changed promotion must meet,
// every ticked partner with every ticked article added at once, one record
// changed in place and the selected ones deleted. A failed write raises
// EBorvikaException with the record engine's text and leaves the file as
// it was.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/AKCIOK.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class TTopFile;

namespace promotions {

// The types by their place in "Típus:".
enum TPromotionType : int { kNoType = -1, kOffRowPrice = 0, kOffListPrice = 1, kFixedPrice = 2 };

struct TPromotionTerms {
    PackedDate From;
    PackedDate To;
    float Amount = 0;  // a percentage for types 0 and 1, the price for type 2
    int Type = kNoType;
};

// The message that refuses the terms, empty when they hold: a type chosen,
// the last day not before the first, a percentage within 0-100, a price not
// below 0.
QString Refusal(const TPromotionTerms& terms);

// The record of a partner and an article under the terms, its reserved bytes zero.
schema::AKCIOK_Record MakeRecord(const QByteArray& partner, const QByteArray& article, const TPromotionTerms& terms);
// The terms a record holds.
TPromotionTerms TermsOf(const schema::AKCIOK_Record& record);

// Inserts every partner with every article in one transaction; the number
// of records made. Terms that Refusal refuses write nothing and raise.
int AddPromotions(TTopFile& akciok, const QList<QByteArray>& partners, const QList<QByteArray>& articles,
                  const TPromotionTerms& terms);
// Writes partner, article and terms into the record at position, its
// reserved bytes kept.
void ChangePromotion(TTopFile& akciok, int32_t position, const QByteArray& partner, const QByteArray& article,
                     const TPromotionTerms& terms);
// Deletes the records at the positions in one transaction.
void DeletePromotions(TTopFile& akciok, const QList<int32_t>& positions);

} // namespace promotions
