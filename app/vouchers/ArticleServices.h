// What the article lists ask of the voucher engine about one article beside
// its stock (StockQuantities.h): its price for a partner and its VAT code.
#pragma once

#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

// The partner's price of the article; without special-price terms of the
// partner this is the article's list price.
double GetPartnerArticlePrice(const schema::CTORZS_Record& article,
                              const schema::UGYFEL_Record& partner);

// The article's VAT rate in percent.
int GetArticleVatCode(const schema::CTORZS_Record& article);
