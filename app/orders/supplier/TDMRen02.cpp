/*
 * Creates the two work tables and opens the order file twice, so Renfej keeps its own position.
 */
#include "app/orders/supplier/TDMRen02.h"

#include "app/orders/supplier/rules/Requests.h"
#include "app/orders/supplier/rules/Workbook.h"

namespace supplierorders {

TDMRen02::TDMRen02()
{
    CreateDemandTable(Cikkek);
    CreateCandidateTable(Rgyujt);
    Man.Renfuj();
    Man.ForceNew = true;
    Renfej = Man.Renfuj();
}

} // namespace supplierorders
