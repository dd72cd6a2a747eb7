// The accounts of a side's current-account section of PARAM (kind 0
// customer, 1 supplier) with their names from the ledger.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class TTopMan;
class TXCheckGroup;

namespace receivables {

// Each account's code and name (empty when the ledger lacks it), in order.
std::vector<std::pair<QByteArray, QString>> SideAccounts(TTopMan& man, int kind);

// The accounts as the group's boxes, all ticked, with the room each box
// needs (the group lays out no boxes of its own, so its layout would cut them).
void ShowAccountBoxes(TXCheckGroup& group, const QStringList& accounts);

} // namespace receivables
