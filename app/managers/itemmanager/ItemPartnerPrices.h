// "Á&rak" without its widgets: which partners the price list shows and the
// unit price a customer invoice dated today would give each of them for the
// article at the quantity of "Mennyiség:".
#pragma once

#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

class TTopMan;

namespace itemmanager {

// A row of the list: the partner record and, after it, its price for the
// list's record description to show.
#pragma pack(push, 1)
struct TPartnerPriceRow {
    schema::UGYFEL_Record Partner;
    double Price;
};
#pragma pack(pop)

// Partners whose code begins with the byte 0xFE, partners of no kind and
// collectors are not listed.
bool ShownOnPriceList(const schema::UGYFEL_Record& partner);

// The unit price of the article for the partner on a customer invoice of
// today with the customer movement code of the ERT parameters.
double PartnerUnitPrice(TTopMan& man, const schema::CTORZS_Record& article, const schema::UGYFEL_Record& partner,
                        double quantity);

} // namespace itemmanager
