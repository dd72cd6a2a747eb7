// The rows of the process manager's item lists: each row holds its item as
// shown and where the item's own record is stored.
#pragma once

#include "app/processes/rules/ItemRecords.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace processes {

// Which list a box shows: a project every listed kind, a document folder its
// documents, a voucher collector its vouchers. The values are the box kinds.
enum class TItemList { All = 0, Documents = 1, Vouchers = 2 };

struct TItemBlock {
    // "Iktató": the item's filing number as shown; "0" until the row is built.
    QString caption = QStringLiteral("0");
    // The texts of the further columns, in column order.
    QStringList texts;
    // The row's image; -1 for none.
    int image = -1;
    // The item as shown: its chain's root with the item's own head fields (a
    // stock alert's head alone). item.Head().tipus is the kind.
    TItemImage item;
    // The position of the item's own stored record; 0 while it is not stored.
    int32_t position = 0;

    int Kind() const { return item.bytes.empty() ? 0 : item.Head().tipus; }
    int32_t Id() const { return item.bytes.empty() ? 0 : item.Head().azon; }
};

} // namespace processes
