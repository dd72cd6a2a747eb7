// The accounts of a side's current-account section of PARAM (kind 0
// customer, 1 supplier) with their names from the ledger.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

class TTopMan;

namespace receivables {

// Each account's code and name (empty when the ledger lacks it), in order.
std::vector<std::pair<QByteArray, QString>> SideAccounts(TTopMan& man, int kind);

} // namespace receivables
