// The storage boxes of the save's rows: the location rules and box
// bookings of app/stock over the saver's tables.
#include "app/stock/Locations.h"
#include "app/stock/TLocation.h"
#include "app/vouchers/TTetelSave.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/tables/TTopMan.h"

#include <cstring>

namespace vouchers {

bool TTetelSave::IsLocationWarehouse(const char* code)
{
    if (!Settings.rakthely)
        return false;
    TTopFile* boxes = nullptr;
    try {
        boxes = man_->Lokbox();
    } catch (const EBorvikaException&) {
        return false;  // no box file: no box-managed warehouse
    }
    return stock::IsLocationWarehouse(ugyfel_, boxes, QByteArray(code, 6));
}

void TTetelSave::AddArticleToBox(int32_t box, const char* article, bool mustExist, const uint8_t (&date)[4],
                                 double quantity)
{
    char code[8];
    std::memcpy(code, article, sizeof code);
    stock::TLocation(*man_, Settings.kpmenytiz)
        .AddArticleToBox(box, code, quantity, TPrfStdDates::DatumAtToDate(date), mustExist);
}

} // namespace vouchers
