// The warehouse set of a stock list: what an entry of the list's
// "Raktárak" choice stands for. The entry is "STOCK" followed by one
// warehouse code, or the name of a variant file of the data folder whose
// first line is its title and each further line one warehouse code. "SPACE"
// in any case stands for the blank (default) warehouse; empty lines are
// skipped; a code is taken once, in the order read. This is the one reader
// of the sets; the stock lists, the stock-taking and the cost lists use it.
#pragma once

#include "app/records/users/UserRestrictions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace stock {

struct TWarehouseSet {
    std::vector<QByteArray> Codes;  // 6 characters each, blanks for the default warehouse
    bool BlankListed = false;       // "SPACE" was among the lines
    QStringList LeftOut;            // codes closed to the user, trimmed
};

// The set of the entry; a variant file is read from dataFolder. A file that
// cannot be opened gives an empty set and false; a read error after opening
// ends the reading with what was read. Codes closed to the user (closed)
// are left out and named in LeftOut.
bool ReadWarehouseSet(const QString& entry, const QString& dataFolder, const TRaktarJog& closed,
                      TWarehouseSet& set);

// The code of one line of a set: "SPACE" (any case) blanks, any other text
// blank-padded or cut to 6; empty for an empty line.
QByteArray WarehouseLineCode(const QByteArray& line);

} // namespace stock
