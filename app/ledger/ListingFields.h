// The parameter fields the ledger's listing windows share.
#pragma once

#include "app/frames/listings/ListingField.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>

class QWidget;
class TSuperIO;
class TTopMan;

namespace ledger {

// The period fields: "Könyvelési dátum:" from, "-tól", to, "-ig", set to the
// business year; a date left is moved into the business year.
QWidget* MakePeriodFields(QWidget* parent, const char* fromName, const char* toName, TSuperIO*& from,
                          TSuperIO*& to);
// The account range fields: "Főkönyvi szla.szám:" from, "-tól", to, "-ig".
QWidget* MakeAccountRangeFields(QWidget* parent, const char* fromName, const char* toName, TSuperIO*& from,
                                TSuperIO*& to);

// The widgets side by side, left-aligned; a field keeps the width of its
// caption and edit box, which a row's layout would otherwise squeeze to
// nothing.
QWidget* ListingRow(QWidget* parent, std::initializer_list<QWidget*> widgets);

// How an account field is checked when it is left.
struct TAccountFieldRule {
    bool blankAccepted = false;  // no account, no check
    bool collectorRefused = false;
};
// The typed account must be in the chart: "A főkönyvi számla hiányzik a
// törzsből", a collector where refused "Gyűjtő számlát nem lehet
// kiválasztani", each with the 8-character code.
bool AccountFieldAccepted(TTopMan& man, TSuperIO* field, TAccountFieldRule rule);
// The field's text blank-padded to width.
QByteArray FieldBytes(TSuperIO* field, int width);

// The intersection of the voucher-type choice of the manager window, for a
// worker to ask without the window.
std::function<bool(int)> VoucherTypeFilter();

} // namespace ledger
