// What a save holds from its start to its end, each record read once, at
// its first use under the save's transaction: the master records its rows
// name (articles, movement codes, partners) and the balances its effects
// move (account balances, stock, the partner's turnover). The effects of
// every pass (a modify's reversal and new pass, the split-off's accounts,
// the generated vouchers) change the held images, and the checks on the
// way read them. Write puts the changed balances back before the commit
// and before the saver's after-save hook, which may read the store and
// save through savers of its own; the save holds afresh after the hook.
// Whatever ends the save drops what is held without writing, so a refused
// save leaves every record as it was and the next save reads afresh.
// Private to app/vouchers.
#pragma once

#include "app/vouchers/HeldRecords.h"

#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

namespace vouchers {

struct THeldForSave {
    THeldForSave(TTopFile* ctorzs, TTopFile* mozgas, TTopFile* ugyfel, TTopFile* szamla, TTopFile* akeszl)
        : articles(ctorzs), movements(mozgas), partners(ugyfel), accounts(szamla), stock(akeszl)
    {
    }
    void Write()
    {
        accounts.Write();
        stock.Write();
        partners.Write();
    }
    THeldRecords<schema::CTORZS_Record, 8> articles;
    THeldRecords<schema::MOZGAS_Record, 2> movements;
    THeldRecords<schema::UGYFEL_Record, 6> partners;
    THeldRecords<schema::SZAMLA_Record, 8> accounts;
    THeldRecords<schema::AKESZL_Record, 16> stock;
};

} // namespace vouchers
