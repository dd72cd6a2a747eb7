// The history lines as a sheet of 13 columns under the page head.
#pragma once

#include "app/stock/boxwork/rules/BoxCheckSheets.h"
#include "app/stock/boxwork/rules/LocationHistory.h"

class TF1Book6;

namespace stock {

void WriteLocationHistorySheet(TF1Book6& book, const std::vector<THistoryLine>& lines, int decimals, bool paginate,
                               const TBoxCheckSheetTexts& texts);

} // namespace stock
