/*
 * Hands the stock menu codes to RegisterFunctionFactory, each with the function that answers it.
 * No window is opened here: the calls pass on functions that take an owner widget when they are
 * run.
 */
#include "app/stocklists/StockListFunctions.h"

#include "app/frames/functions/Openers.h"
#include "app/stocklists/TELis01Form.h"
#include "app/stocklists/TGyszam01.h"
#include "app/stocklists/TKMLista.h"
#include "app/stocklists/TKeszA.h"
#include "app/stocklists/TKeszAllapot.h"
#include "app/stocklists/TKeszDiag.h"
#include "app/stocklists/TKeszForg1.h"
#include "app/stocklists/TKeszletShow.h"
#include "app/stocklists/TKeszKarton.h"
#include "app/stocklists/TKeszlisForm.h"
#include "app/stocklists/TTetelTorles.h"
#include "app/stocklists/TfrmAge.h"
#include "app/stocklists/TfrmCikkLookAfter.h"
#include "app/stocklists/TfrmGonygolegLista.h"

void RegisterStockListFunctions()
{
    RegisterFunctionFactory(QStringLiteral("KESZ2"), stocklists::CreateKeszKarton);
    RegisterFunctionFactory(QStringLiteral("KESZ15"), stocklists::CreateKeszAllapot);
    RegisterFunctionFactory(QStringLiteral("FKV22"), stocklists::CreateKeszlisForm);
    RegisterFunctionFactory(QStringLiteral("ELIS01"), stocklists::CreateELis01Form);
    // The same code is printed by TOverviewRun::WritePageHead in the page header, so a change here
    // has a counterpart there.
    RegisterFunctionFactory(QStringLiteral("FKV221"), stocklists::CreateKeszletShow);
    RegisterFunctionFactory(QStringLiteral("AGEMAIN"), stocklists::CreateFrmAge);
    RegisterFunctionFactory(QStringLiteral("KESZ16"), stocklists::CreateKeszDiag);
    RegisterFunctionFactory(QStringLiteral("GYSZ01"), stocklists::CreateGyszam01);
    RegisterFunctionFactory(QStringLiteral("CIKKPATH"), stocklists::CreateFrmCikkLookAfter);
    RegisterFunctionFactory(QStringLiteral("GONGYLIS"), stocklists::CreateFrmGonygolegLista);
    // A job without a window: the dispatcher takes the owner back as handled.
    RegisterFunctionFactory(QStringLiteral("TOROL"), [](QWidget* owner) {
        // The result is the pointer that came in, so this entry brings no new widget for the
        // caller to own.
        stocklists::RunArticleDeletion(owner);
        return owner;
    });
    // The printed code differs from the menu code: TQuantityWriter::WritePageHead puts KESZV08 in
    // the page header.
    RegisterFunctionFactory(QStringLiteral("KESZ08"), stocklists::CreateKMLista);
    RegisterFunctionFactory(QStringLiteral("KESZ12"), stocklists::CreateKeszA);
    RegisterFunctionFactory(QStringLiteral("KESZ14"), stocklists::CreateKeszForg1);
}
