// Choosing a box through the pickers: the location object fills them
// (its errors reach the caller before any window is shown), the window is
// shown modally, and on "&Rendben" the chosen box comes back.
#pragma once

#include "app/stock/TLocation.h"

#include <QString>

namespace stock {

struct TChosenBox {
    int32_t box = 0;
    QString code, name;
    double quantity = 0;  // what the box holds (SelectArticleBox)
};

// A box of the warehouse for the quantity of the article (0: none), the
// given box preselected. False when cancelled; chosen.box stays then.
bool SelectBox(TLocation& location, const QByteArray& warehouse, TChosenBox& chosen, const QByteArray& article,
               double quantity);
// As SelectBox, leaving out the box leaveOut and preselecting none.
bool PickBox(TLocation& location, const QByteArray& warehouse, int32_t leaveOut, TChosenBox& chosen,
             const QByteArray& article, double quantity);
// One of the warehouse's boxes holding at least minimum of the article.
bool SelectArticleBox(TLocation& location, const QByteArray& article, const QByteArray& warehouse, TChosenBox& chosen,
                      double minimum);

} // namespace stock
