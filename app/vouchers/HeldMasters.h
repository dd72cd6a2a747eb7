// The master records a save reads again and again: the articles, movement
// codes and partners its rows name, each read once a save, at its first
// use under the save's transaction, and held until the save ends, however
// it ends (the next save reads afresh). The save writes none of them but
// the partner's turnover, whose held image follows each write. Private to
// app/vouchers.
#pragma once

#include "app/vouchers/HeldRecords.h"

#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

namespace vouchers {

struct THeldMasters {
    THeldMasters(TTopFile* ctorzs, TTopFile* mozgas, TTopFile* ugyfel)
        : articles(ctorzs), movements(mozgas), partners(ugyfel)
    {
    }
    THeldRecords<schema::CTORZS_Record, 8> articles;
    THeldRecords<schema::MOZGAS_Record, 2> movements;
    THeldRecords<schema::UGYFEL_Record, 6> partners;
};

} // namespace vouchers
