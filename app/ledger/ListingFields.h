// The parameter fields the ledger's listing windows share.
#pragma once

#include "app/frames/listings/ListingField.h"

#include <QString>

#include <functional>

class QWidget;
class TSuperIO;

namespace ledger {

// The period fields: "Könyvelési dátum:" from, "-tól", to, "-ig", set to the
// business year; a date left is moved into the business year.
QWidget* MakePeriodFields(QWidget* parent, const char* fromName, const char* toName, TSuperIO*& from,
                          TSuperIO*& to);
// The intersection of the voucher-type choice of the manager window, for a
// worker to ask without the window.
std::function<bool(int)> VoucherTypeFilter();

} // namespace ledger
