// The check list's two sheets on a workbook: the articles whose book and box
// stock differ, then the box records below zero (only when boxes hold any
// record). The workbook is shown by the caller.
#pragma once

#include "app/stock/boxwork/rules/BoxCheck.h"

class TF1Book6;

namespace stock {

struct TBoxCheckSheetTexts {
    QString title;     // the window's caption
    QString listCode;  // the window's name
};

void WriteBoxCheckSheets(TF1Book6& book, const TBoxCheckResult& result, int decimals, bool paginate,
                         const TBoxCheckSheetTexts& texts);

} // namespace stock
