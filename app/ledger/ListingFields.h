// The parameter fields the ledger's listing windows share.
#pragma once

#include <QString>

#include <functional>

class QWidget;
class TSuperIO;

namespace ledger {

// A labelled code field of maxLength characters, or a date field.
TSuperIO* MakeListingField(QWidget* parent, const char* name, const QString& caption, int maxLength, bool date);
// The period fields: "Könyvelési dátum:" from, "-tól", to, "-ig", set to the
// business year; a date left is moved into the business year.
QWidget* MakePeriodFields(QWidget* parent, const char* fromName, const char* toName, TSuperIO*& from,
                          TSuperIO*& to);
// The intersection of the voucher-type choice of the manager window, for a
// worker to ask without the window.
std::function<bool(int)> VoucherTypeFilter();

} // namespace ledger
