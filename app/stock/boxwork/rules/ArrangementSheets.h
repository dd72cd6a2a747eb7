// The re-arrangement's two lists on a workbook: the relocatable quantity of
// each article ("Átlokálható mennyiségek..."), and the articles whose
// planned total differs from it ("Helyzetjelentés..."), in article-code
// order. The workbook is shown by the caller.
#pragma once

#include "app/stock/boxwork/rules/Arrangement.h"
#include "app/stock/boxwork/rules/BoxCheckSheets.h"

class TF1Book6;

namespace stock {

void WriteAmountSheet(TF1Book6& book, const std::vector<TArrangeLine>& lines, int decimals,
                      const TBoxCheckSheetTexts& texts);
void WriteStatusSheet(TF1Book6& book, const std::vector<TArrangeLine>& lines, int decimals,
                      const TBoxCheckSheetTexts& texts);

} // namespace stock
