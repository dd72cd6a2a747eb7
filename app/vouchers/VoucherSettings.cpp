/*
 * Copies the parameters of the running program into a TVoucherSettings value, bringing codes to
 * the fixed widths of the records on the way. Current() lets TakeNumbering fill the numbering part
 * first and then adds the rest; TakeNumbering can also be called alone, to lay another company's
 * numbering over existing settings. The result is a snapshot, except that isAdvanceItem and
 * vatDecimals call the program's parameter functions each time they are used.
 */
#include "app/vouchers/VoucherSettings.h"

#include "app/vouchers/VoucherTexts.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/params/ParamTable.h"
#include "base/settings/ModuleFlags.h"
#include "base/settings/SectionText.h"
#include "base/settings/SystemParameters.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "base/settings/WarehouseLetters.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/OwnCompany.h"

#include <QFileInfo>

namespace vouchers {
namespace {

// Pads with blanks and also cuts: at width 3 "EU" becomes "EU " and "EURO" becomes "EUR".
QByteArray Fixed(const QByteArray& text, int width) { return text.leftJustified(width, ' ', true); }

} // namespace

bool TVoucherSettings::CurrencyMirror() const
{
    // An unused entry may be blank or consist of zero bytes. trimmed() does not remove zero bytes,
    // hence the second test.
    for (const QByteArray& code : altdev)
        if (!code.trimmed().isEmpty() && code.count('\0') != code.size())
            return true;
    return false;
}

QByteArray TVoucherSettings::WarehouseOfLetter(char letter) const
{
    return WarehouseOfLetterIn(raktstr, letter);
}

// Replaces the numbering fields only; autoNumbering and all other settings keep their values, so a
// caller that needs numbering switched on sets it itself.
void TVoucherSettings::TakeNumbering(const TSysr& sysr, const QString& dataDir)
{
    for (size_t t = 0; t < bizazon.size(); ++t)
        bizazon[t] = Fixed(sysr.bizazon[t], 8);
    // Without a stored character the struct's own default, "#", is taken.
    rendszJel = sysr.rendszjel.isEmpty() ? TVoucherSettings().rendszJel : sysr.rendszjel.at(0);
    wcashsign = sysr.wcashsign;
    penztar = Fixed(sysr.penztar, 8);
    bizazonmod = sysr.bizazonmod;
    // Emptied before the early return, so that desks of a previously loaded company cannot remain.
    cashDesks.clear();
    if (dataDir.isEmpty())
        return;
    // No PARAM file: no cash desk, the default series applies. A wrong
    // entry raises: numbering past it would use the wrong series.
    const QString param = ParamFileName(dataDir, QStringLiteral("PARAM"));
    if (QFileInfo::exists(param))
        cashDesks = BankCashSectionOfLines(ParamFileLines(param), QStringLiteral("Pénztár"), param).entries;
}

TVoucherSettings TVoucherSettings::Current()
{
    TVoucherSettings s;
    const TSysr& sysr = Sysr();
    s.TakeNumbering(sysr, PrgIni().DataDir);
    s.bizfill = sysr.bizfill;
    s.kdatumdef = sysr.kdatumdef;
    s.beerkezes = sysr.beerkezes;
    s.beerkdat = sysr.beerkdat;
    s.teljesites = sysr.teljesites;
    s.konyveles = sysr.konyveles;
    s.minKeszl = sysr.minkeszl;
    s.minStop = sysr.minstop;
    s.kpmenytiz = sysr.kpmenytiz;
    s.keszmin = Kesz().keszmin;
    s.onlinekltg = Kesz().onlinekltg;
    s.kltgmszam = Kesz().kltgmszam;
    s.kalkkltg = sysr.kalkkltg;
    s.defrakt = sysr.defrakt;
    // Brought to one byte per character, because WarehouseOfLetter looks up a single char.
    s.raktstr = ToCp1250(sysr.raktstr);
    s.rakthely = sysr.rakthely;
    s.metodfej = sysr.metodfej;
    s.labfej = sysr.labfej;
    s.foglaltip = Ert().foglaltip;
    s.biznaplo = sysr.biznaplo;
    s.bizmin = sysr.bizmin ? 1 : 0;
    s.onchain = sysr.onchain;
    s.tfkv = sysr.tfkv;
    s.iktatoszam = sysr.iktatoszam;
    s.iktat = sysr.iktat;
    s.foreignCurrency = ModuleInUse(TModule::Deviza);
    s.homedev = Fixed(ToCp1250(sysr.homedev), 3);
    for (size_t n = 0; n < s.altdev.size(); ++n)
        s.altdev[n] = Fixed(sysr.altdev[n], 3);
    s.altdevmod = sysr.altdevmod;
    s.defaultBank = Fixed(sysr.DefaultBankCode, 8);
    s.tckod = Fixed(sysr.tckod, 8);
    // Same test for unused entries as in CurrencyMirror; only the used codes get into the list.
    for (const QByteArray& code : sysr.brutto8)
        if (!code.trimmed().isEmpty() && code.count('\0') != code.size())
            s.grossArticles.append(Fixed(code, 8));
    s.nlofkv = sysr.nlofkv;
    // Trimmed because it is compared as the beginning of a tax number, where padding blanks would
    // prevent a match.
    s.ownCountryCode = sysr.OwnCountryCode.trimmed();
    s.kiegado = sysr.kiegado;
    s.kozszado = sysr.kozszado;
    s.kozdevado = sysr.kozdevado;
    s.kozszolado = sysr.kozszolado;
    s.kozszoldev = sysr.kozszoldev;
    s.kozelolado = sysr.kozelolado;
    s.kozeloldev = sysr.kozeloldev;
    s.impszado = sysr.impszado;
    s.expmnbado = sysr.expmnbado;
    s.hullado = sysr.hullado;
    s.taxBank = Fixed(sysr.TaxBankCode, 8);
    s.advanceArticles = Ert().AdvanceItems;
    s.arresalap = sysr.arresalap;
    s.afakod = Fixed(sysr.afakod, 8);
    s.kindPairs = sysr.KindLists;
    s.reszado = sysr.reszado;
    s.kerekites = sysr.kerekites;
    s.zerotol = sysr.zerotol;
    s.kompkont2 = sysr.kompkont2;
    s.kompkont8 = sysr.kompkont8;
    s.wafamuszam = sysr.wafamuszam;
    s.kompar = sysr.kompar;
    // Captures nothing, so copies of the settings can go on using it. The same holds for
    // isAdvanceItem.
    s.vatDecimals = [](const QByteArray& currency) { return VatRoundingOfCurrency(FromCp1250(currency)); };
    s.telephely = sysr.telephely.isEmpty() ? ' ' : sysr.telephely.at(0);
    s.isAdvanceItem = [](int btip, const QByteArray& article, int kod) {
        return Ert().IsAdvanceItem(btip, article, kod);
    };
    s.autoNumbering = PrgIni().AutoNumbering;
    s.interactive = PrgIni().StampSiteCode;
    s.userNumber = PrgIni().UserNumber;
    s.ownCompanyId = OwnCompanyRecord().verzio;
    // Without a data folder the business year keeps its initial values and there are no forward
    // rules; with one, the rules are still read only when onchain is set.
    if (!PrgIni().DataDir.isEmpty()) {
        TPrfStdBusinessYear::YearStartDatum(s.yearStart);
        TPrfStdBusinessYear::YearEndDatum(s.yearEnd);
        if (s.onchain)
            s.forwardRules = LoadForwardRules(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
    }
    return s;
}

} // namespace vouchers
