// The three year-end closings of the ledger, without windows:
// - the profit-and-loss closing ("ezaro" vouchers of the current year):
//   class 5 into SYSTEM "kltgszla", classes 8 and 9 with it into
//   "eredelsz", that into "mérlegered";
// - the balance-sheet closing and opening: the accounts below "49" closed
//   into "záró" ("zaras" vouchers) and opened in the new year against
//   "nyito" ("nyito" vouchers), the accounts through the conversion table;
// - the undo of what the closings and openings posted.
// Each runs in one record-file transaction over both years: a failure
// leaves no voucher of it behind. The texts are the lines of the windows'
// text files ("fkw20e", "fkv20m").
#pragma once

#include "app/yearend/rules/ClosingVouchers.h"

#include <QString>
#include <QStringList>

class TTopMan;

namespace yearend {

// What a closing ended with: a message for the user when it posted nothing.
struct TClosingResult {
    bool posted = false;
    QString message;
    int vouchers = 0;
};

// The first day of the business year after the current one.
PackedDate NewYearStart();

// Lines 0 (closed already), 1 (missing account), 2 (invalid account) of
// "fkw20e"; the eight characters from the first "#" take the account.
TClosingResult RunProfitLossClosing(TTopMan& man, const QStringList& texts);

// Lines 0 (closed already) of "fkv20m". next opens the new year's files.
TClosingResult RunBalanceClosing(TTopMan& current, TTopMan& next, const TConversionTable& conversion,
                                 const QStringList& texts);

// The items of "Zárás megszüntetése", in its order.
struct TUndoChoice {
    bool customerInvoices = false;  // item-level openings of types 1, 3, 7
    bool supplierInvoices = false;  // of types 2, 4, 8
    bool partners = false;          // "partn"
    bool bankCash = false;          // "BNK", "PNZ"
    bool closing = false;           // "zaras", "ezaro", "nyito"
};

// The numbers of the item-level openings kept whole because one of their
// items is no opening item; empty when every one went.
QStringList RunClosingUndo(TTopMan& current, TTopMan& next, const TUndoChoice& choice);

// "rsNoDatabase" with the year, when the new year's voucher file is missing.
QString MissingNewYearText(int newYear);

} // namespace yearend
