// An article's on-line cost periods (ONKLTG key 1 in start order): each
// period's purchase item with the quantity and value before and after it,
// and the items that drew on the period (BIZTET key 17), both read from the
// business year of the period's purchase. A period whose purchase item is
// gone is left out with its items.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZTET.h"
#include "schema/records/ONKLTG.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TTopMan;

namespace stockvaluation {

struct TCostPeriod {
    schema::ONKLTG_Record period{};
    schema::BIZTET_Record purchase{};
    // "start" or "start - the day before the next period's start".
    QString periodText;
    std::vector<schema::BIZTET_Record> items; // live items only
};

std::vector<TCostPeriod> OnlineCostPeriods(TTopMan& man, const QByteArray& article);

// value / quantity; nothing for a quantity of 0.
bool UnitPrice(double value, double quantity, double& price);

} // namespace stockvaluation
