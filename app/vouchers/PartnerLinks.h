// The partner a partner is linked to through its collector codes (Gyűjtő 1
// and 2), and a partner's net revenue on an article, widened over the
// members of its collector and the articles of its group as ERT says
// ("netbevugyf", "netbevcikk"). They only read.
#pragma once

#include "schema/records/UGYFEL.h"

#include <QByteArrayView>

class TTopFile;

namespace vouchers {

// Replaces the record by the partner named in its Gyűjtő 1 (mode 1) or
// Gyűjtő 2 (other modes) field; true when that code is filled and found,
// else the record stays.
bool ReadLinkedPartner(TTopFile& ugyfel, schema::UGYFEL_Record& partner, int mode);

// The valid rows (stat above 0) of the partner and the article booked on
// the revenue account "netbevsum" or an account beginning with "netbevszla":
// a row's amount counts once for its credit account and once more for its
// debit account. A code holding a quote raises EBorvikaException. BIZTET's
// filter is put back afterwards.
double GetPartnerArticleNetRevenue(TTopFile& biztet, TTopFile& ctorzs, TTopFile& ugyfel, QByteArrayView partner,
                                   QByteArrayView article);

} // namespace vouchers
