#include "app/vouchers/VoucherSettings.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/OwnCompany.h"

namespace vouchers {

TVoucherSettings TVoucherSettings::Current()
{
    TVoucherSettings s;
    for (auto& prefix : s.bizazon)
        prefix = QByteArray(8, ' ');
    s.homedev = ToCp1250(Sysr().homedev).leftJustified(3, ' ', true);
    s.userNumber = PrgIni().UserNumber;
    s.ownCompanyId = OwnCompanyRecord().verzio;
    if (!PrgIni().DataDir.isEmpty()) {
        TPrfStdBusinessYear::YearStartDatum(s.yearStart);
        TPrfStdBusinessYear::YearEndDatum(s.yearEnd);
    }
    return s;
}

} // namespace vouchers
