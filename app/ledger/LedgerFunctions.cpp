/*
 * Ties each ledger function code to the factory that makes its window, in a single routine that
 * has to run before a window is asked for by its code. The table holds nothing else: a new window
 * needs its header above and a line here.
 */
#include "app/ledger/LedgerFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/ledger/TAfaKart.h"
#include "app/ledger/TBAnal.h"
#include "app/ledger/TDevizaForm.h"
#include "app/ledger/TFKarton.h"
#include "app/ledger/TFkartonanal.h"
#include "app/ledger/TFkartonok.h"
#include "app/ledger/TFkvMerleg.h"
#include "app/ledger/TFkvNaplo.h"
#include "app/ledger/TJelentForm.h"
#include "app/ledger/TKontirForm.h"
#include "app/ledger/TMuszamForm.h"
#include "app/ledger/TPenztarForm.h"
#include "app/ledger/TSzamlaForm.h"
#include "app/ledger/currency/TAltDeviza.h"
#include "app/ledger/currency/TArfDiff.h"
#include "app/ledger/currency/TDevKipontoz.h"
#include "app/ledger/partnercards/TFolyoKarton.h"
#include "app/ledger/partnercards/TPAnal.h"
#include "app/ledger/partnercards/TPBanal.h"
#include "app/ledger/tickoff/TKipontoz.h"

// The factories are handed over as function names and not called, so no window is created during
// registration.
void RegisterLedgerFunctions()
{
    // The first four factories live in the global namespace, the rest in ledger, so the prefix has
    // to match the declaration.
    RegisterFunctionFactory(QStringLiteral("FKV1"), CreateSzamlaForm);
    RegisterFunctionFactory(QStringLiteral("FKV2"), CreateKontirForm);
    RegisterFunctionFactory(QStringLiteral("FKV101"), CreateMuszamForm);
    RegisterFunctionFactory(QStringLiteral("FKV42"), CreateDevizaForm);
    // Codes share beginnings (FKV6, FKV61, FKV67, FKV6G), so they have to be matched whole.
    RegisterFunctionFactory(QStringLiteral("FKV6"), ledger::CreateFKarton);
    RegisterFunctionFactory(QStringLiteral("FKV18"), ledger::CreateFkvMerleg);
    RegisterFunctionFactory(QStringLiteral("FKV61"), ledger::CreateFkartonok);
    // The full trial balance passes this same code to its page header, so a change here has to be
    // made there too.
    RegisterFunctionFactory(QStringLiteral("FKV8"), ledger::CreateFkartonanal);
    RegisterFunctionFactory(QStringLiteral("FKV6G"), ledger::CreateFkvNaplo);
    RegisterFunctionFactory(QStringLiteral("FKV26"), ledger::CreateJelentForm);
    RegisterFunctionFactory(QStringLiteral("FKV67"), ledger::CreatePenztarForm);
    RegisterFunctionFactory(QStringLiteral("FKV9"), ledger::CreateBAnal);
    RegisterFunctionFactory(QStringLiteral("FKV16"), ledger::CreateAfaKart);
    RegisterFunctionFactory(QStringLiteral("FKV7"), ledger::CreateFolyoKarton);
    RegisterFunctionFactory(QStringLiteral("FKV71"), ledger::CreateFolyoDevKarton);
    RegisterFunctionFactory(QStringLiteral("FKV91"), ledger::CreatePAnal);
    RegisterFunctionFactory(QStringLiteral("FKV93"), ledger::CreatePBanal);
    RegisterFunctionFactory(QStringLiteral("ALTTET"), ledger::CreateAltDeviza);
    RegisterFunctionFactory(QStringLiteral("ARFDIF"), ledger::CreateArfDiff);
    RegisterFunctionFactory(QStringLiteral("FKV72"), ledger::CreateKipontoz);
    RegisterFunctionFactory(QStringLiteral("FKV73"), ledger::CreateDevKipontoz);
}
