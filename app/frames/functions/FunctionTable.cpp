#include "app/frames/functions/FunctionTable.h"

#include <algorithm>

namespace {

// A window that opens with reuse off, the help menu and not modally.
constexpr TFunctionDef W(const char* code, const char* windowClass, const char* slot = nullptr)
{
    return {code, windowClass, slot};
}

// The partner manager's views beside the first one share a second instance slot.
constexpr const char* SecondPartnerManager = "TPM#2";

} // namespace

QString TFunctionDef::SlotName() const
{
    return QString::fromLatin1(Slot ? Slot : WindowClass);
}

const std::vector<TFunctionDef>& BaseFunctions()
{
    static const std::vector<TFunctionDef> table = {
        W("FKV5", "TPartner"),
        W("NAPTAR", "TNaptarForm"),
        W("SYSCONF", "TSysconfForm"),
        W("BACK", "TBackForm"),
        W("REST", "TRestForm"),
        W("USER02", "TfrmUser2Main"),
        W("HELP", "KBAS01"),
    };
    return table;
}

const std::vector<TFunctionDef>& ProgramFunctions()
{
    static const std::vector<TFunctionDef> table = {
        // Codes that open no window of their own or open it in a way of their own.
        W("U_LIST", "TTF1"),
        W("TOROL", "TKeszletTorles"),
        {"KOVA01", "TfrmKovaMain", nullptr, true, true, false},
        W("CRM02", "TfrmCRMKarbantarto"),
        W("CF", "TFrmCF"),
        // Settings windows.
        W("SYSEDIT", "TSyseditForm"),
        W("SZINBEAL", "TSzinBealForm"),
        W("KARB", "Tfkv32par"),
        W("PRMINS", "TPrmInsert"),
        W("TRANPAR", "TTranszParamForm"),
        {"TITOK", "TTitokForm", nullptr, false, false, true},
        // One window class, an instance slot for each code.
        W("TASAK", "TFrmTasakAlap", "TASAK"),
        W("TERMTERV", "TFrmTasakAlap", "TERMTERV"),
        // Voucher entry.
        {"FKV32", "TBizfejForm", nullptr, true, true, false},
        // Master data.
        W("FKV4", "TCikkForm"), W("FKV12", "TArForm1"), W("FKV27", "TArForm2"), W("ERT01", "TSpecarParamForm"),
        W("FORDIT", "Tfordito"), W("FKV01", "Tmenny"),
        // Invoicing, printing and delivery.
        W("ERTV09", "TTuraM"), W("ISZ01", "TCsSzlaForm"), W("ARLIS", "TArForm3"), W("CSSZ2", "TCsSz2Form"),
        W("CSSZ3", "TCsSz3Form"), W("CSSZ2A", "TCsSz2Form"), W("ELIS03", "TSzlevMain"), W("ERT02", "TAkcioForm"),
        W("ARIN", "TArInForm"), W("MOBIL", "TMobilSzlaForm"), W("SZLMLIS", "TfrmSzallitolevelLista"),
        // Reporting output and list designer.
        W("LISLIS", "TTListForm"), W("DES01", "TfrmDesMain"), W("DES02", "TfrmDesList"), W("CRM03", "Tfrmlmmain"),
        // General ledger and job numbers.
        W("FKV1", "TSzamlaForm"), W("FKV16", "TAfaKart"), W("FKV18", "TFkvMerleg"), W("FKV2", "TKontirForm"),
        W("FKV26", "TJelentForm"), W("FKV6", "TFKarton"), W("FKV61", "TFkartonok"), W("FKV67", "TPenztarForm"),
        W("FKV8", "TFkartonanal"), W("FKV6G", "TFkvNaplo"), W("FKV7", "TFolyoKarton"), W("FKV9", "TBAnal"),
        W("FKV91", "TPAnal"), W("FKV93", "TPBanal"), W("FKV101", "TMuszamForm"), W("FKV42", "TDevizaForm"),
        W("FKV685", "TMM"), W("BIZREC03", "TBizElemzesForm"), W("FKV63", "TMszamElemzes"),
        W("FKV68", "TMszamAnalitika"), W("FKV682", "TMszamSelect"), W("FKV687", "TMszam02Form"),
        W("FKV684", "TMuszamFeloszt"), W("FKV69", "TMAnal"), W("FKV691", "TKonszolidal"), W("FKV681", "TMszamAnal1"),
        W("ALTTET", "TAltDeviza"), W("FKV62", "TKonyvElemzesForm"), W("FKV71", "TFolyoDevKarton"),
        W("FKV73", "TDevKipontoz"), W("FKV202", "TPBizonylat"), W("FKV17", "TAtKonyvel"), W("ARFDIF", "TArfDiff"),
        W("NAPLO", "TNaplo"), W("UTKALK", "TUkalk"), W("ELIS02", "TKtgForm"),
        // Banking, receivables and payments.
        W("FKV10", "THatarido"), W("FKV11", "TNyitott"), W("FKV11DEV", "TNyitott"), W("FKV111", "TFkerekit"),
        W("FKV13", "TFizFelsz"), W("FKV13E", "TFizFelsz"), W("FKV28", "TUtal"),
        // The bank and the cash statement are two windows of one class: each is
        // reused on its own, so that one never shows in place of the other.
        {"FKV32B", "TBPKivonat", "TBPKivonat#Bank", true, true, false},
        {"FKV32P", "TBPKivonat", "TBPKivonat#Penztar", true, true, false},
        W("FKV74", "TPenzugy1"), W("FKV75", "TVevoTelj"), W("FKV751", "TfrmKamatList"), W("ARFERT", "TArfErt"),
        W("AGE", "TAge"), W("FKV14", "TKamat"), W("KOMP", "TKomp"), W("AUTOCASH", "TAutoCashForm"), W("POSTA", "TMNSZ"),
        // Stock records and analyses.
        W("ELIS01", "TELis01Form"), W("FKV22", "TKeszlisForm"), W("FKV221", "TKeszletShow"), W("KESZ2", "TKeszKarton"),
        W("GYSZ01", "TGyszam01"), W("LBIZ", "TLeltarBiz"), W("LIV", "TLeltivForm"), W("LKON", "TLeltarKonyvForm"),
        W("KESZ08", "TKMLista"), W("KESZ12", "TKeszA"), W("KESZ14", "TKeszForg1"), W("KESZ15", "TKeszAllapot"),
        W("KESZ16", "TKeszDiag"), W("CIKKPATH", "TfrmCikkLookAfter"), W("AGEMAIN", "TfrmAge"),
        W("STOCKLIS", "TFStockList"), W("GONGYLIS", "TfrmGonygolegLista"),
        // Stock-taking, valuation and locations.
        W("DEVKESZ", "TDevKeszlKarton"), W("KESZ05", "TELABEuj"), W("LTOTAL", "TTeljesLeltarForm"),
        W("LNYITO", "TLeltarNyitoForm"), W("LCHARGE", "TLeltarNyitoChargeForm"), W("LERTEK", "TLeltarErtekForm"),
        W("ELKONYV", "TElabeKonyvel"), W("KESZV09", "TChargeLeltar"), W("KESZV10", "TGyszLeltar"),
        W("LOCATION", "TfrmLokMain"), W("CHARGE01", "TfrmChargeElabe"), W("LOK02", "TfrmLRakt"),
        W("LOK03", "TfrmHelyretarolasDlg"), W("KLTG01", "TfrmKoltseg"), W("RELABE", "TReElabe"),
        W("ATMIN", "TfrmCikkAtminosites"), W("ONKLTLST", "TOnKltgLista"), W("VLELTAR", "TfrmVakleltar02"),
        // Orders and procurement.
        W("RENV02", "TREN02"), W("RENV03", "TAgKonyvel"), W("ERTV04", "TVevoRend"), W("BIZKAP", "TBizKap"),
        W("KESZ17", "TSzallRend"), W("ERTTABLE", "TErtTableForm"), W("STOCKRES", "TStockRes"),
        W("RESLIS", "TReserveLis"), W("SZALKLIS", "TSzallLisForm"), W("MINKESZL", "TfrmMinKeszlet03"),
        W("FUVAR01", "TfrmFuvar"),
        // Production and bills of materials.
        W("FKV21", "TfrmAnyagnorma"), W("MINPAR01", "TMinPar"), W("KESZ18", "TTepronor"),
        W("TERMKAP", "TTermKapacitasMainForm"), W("AUTOTERM", "TfrmAutoTerm01"), W("GYARTSOR", "TfrmGyartosor01"),
        W("NORMGRID", "TNormaToGrid"),
        // Fixed assets.
        W("ESZK01", "TEszkTree"), W("ESZK02", "TTAE"), W("ESZK03", "TTAEBiz"), W("ESZK05", "TTAELeiras"),
        W("ESZK06", "TTAEkarton"), W("ESZK07", "TTAELeltar"), W("ESZK04", "TTAEKonyvel"), W("ESZK08", "TTAEert"),
        W("ESZK09", "TTAELista"), W("ESZK11", "TTAEAdo"), W("ESZKELL", "TTAEIntegrity"),
        // Tax returns, closing and year change.
        W("INSTALL", "TUjCegForm"), W("FKV19", "TAfabevallasEU"), W("CLOSE", "TCloseDayForm"), W("FKV20", "TEvzaro"),
        W("ZARNYIT", "TZarNyit"), W("FKV24", "TKafa"), W("INTRASTA", "TfrmINTRASTAT"),
        // Managers and CRM.
        W("FKV72", "TKipontoz"), W("FKV501", "TPM"), W("FKV502", "TBM"), W("FKV504", "TTM"),
        W("ISZ02", "TPM", SecondPartnerManager), W("RENDM", "TRM"), W("ICON", "TIcoForm"),
        W("CRM01", "TPM", SecondPartnerManager), W("KOVA02", "TPM", SecondPartnerManager),
        // Process manager, task manager, data exchange.
        W("PRMA1", "TPrM"), W("IKTAT", "TPrM"), {"PP01", "TfrmPPMain", nullptr, true, false}, W("TRANSZ", "TDataTransz"),
        {"TRANSZ02", "TAtvitelForm", nullptr, false, true, true}, W("EXCSERV", "TService"),
    };
    return table;
}

const TFunctionDef* FindFunction(const std::vector<TFunctionDef>& table, const QString& code)
{
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&code](const TFunctionDef& def) { return code == QLatin1String(def.Code); });
    return found == table.end() ? nullptr : &*found;
}
