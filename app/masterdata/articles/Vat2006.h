// The VAT-rate change of 2006 over a new year's articles: the articles taken
// in get their VAT rate from their customs tariff again and carry 20 per
// cent where they carried 25, and the VAT article "25" gets its "20" beside
// it. The new business year after 2005 runs it once.
#pragma once

class TTopFile;

namespace masterdata {

// Every valid article other than "12" and "0" of the kinds 0, 1, 5 and 6,
// or of the VAT relation 2 with a blank tariff field, takes the VAT rate of
// its customs tariff number in tariffs (VAMTAR) or of its statistical
// number, and from 25 per cent goes to 20; with an article "25", an article
// "20" (VAT 20, valid, kind 2) is inserted unless it exists.
void UpdateArticlesForVat2006(TTopFile& articles, TTopFile& tariffs);

} // namespace masterdata
