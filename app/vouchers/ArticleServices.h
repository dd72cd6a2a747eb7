// What the article lists and the voucher windows ask of the voucher engine
// about one article beside its stock (StockQuantities.h): its price for a
// partner (SpecialPrices.h), its customs tariff number and its VAT code.
#pragma once

#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VAMTAR.h"

#include <QByteArray>
#include <QString>

class TTopFile;

// The article's stored VAT rate in percent, for callers without the tariff
// list at hand.
int GetArticleVatCode(const schema::CTORZS_Record& article);

// The VAMTAR key 0 value (9 bytes) of a ten-digit tariff number: digits 1-4,
// a blank, digits 5-6, then digits 7-8 and 9-10 as one byte each.
QByteArray TariffKey(const QString& tenDigits);

// True for an entry that is a full tariff number and may be chosen: both
// sub-numbers below 255 (255 marks a level the entry does not have).
bool IsFullTariffNumber(const schema::VAMTAR_Record& tariff);

// The itj field holds either a customs tariff number (a double of up to ten
// digits) or the code of a statistical-number record of CTORZS. A tariff
// number found in VAMTAR gives the article that tariff's VAT rate and its ten
// digits as the text; otherwise a statistical number found in CTORZS gives
// its rate and its code; else the text is empty. A blank itj changes nothing.
// The itj field as the user reads it: the ten digits of a tariff number,
// else the code of a statistical number.
QString TariffFieldText(const schema::CTORZS_Record& article);
QString ResolveArticleTariff(schema::CTORZS_Record& article, TTopFile& tariffs, TTopFile& articles);
// The description of the article's customs tariff number in VAMTAR; empty
// for a statistical number or a tariff number not listed.
QString TariffDescription(const schema::CTORZS_Record& article, TTopFile& tariffs);
// The VAT rate the article's tariff or statistical number gives it (its own
// when neither is found).
int GetArticleVatCode(const schema::CTORZS_Record& article, TTopFile& tariffs, TTopFile& articles);
