/*
 * Gathers the price parameters of three parameter records into one TPriceSettings and picks the
 * discount movement code of a voucher type from them. Current copies the values at the moment of
 * the call, so a later change of the records needs a new call to be seen, the step percentages
 * excepted.
 */
#include "app/vouchers/PriceSettings.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"

namespace vouchers {

uint16_t TPriceSettings::DiscountMovementCode(int btip) const
{
    switch (btip) {
    case 1: return vevoeng1;
    case 2: return szalleng2;
    case 7: return vevoeng7;
    case 8: return szalleng8;
    case 12: return vevoeng12;
    case 13: return szalleng13;
    default: return 0;
    }
}

TPriceSettings TPriceSettings::Current()
{
    const TSysr& sysr = Sysr();
    const Tert& ert = Ert();
    const Tkesz& kesz = Kesz();
    TPriceSettings s;
    s.kpartiz = sysr.kpartiz;
    s.kpkerekit = sysr.kpkerekit;
    s.vevokx = sysr.vevokx;
    s.bruttoeng = sysr.bruttoeng;
    s.nlofkv = sysr.nlofkv;
    s.szallertek = sysr.szallertek;
    s.akcioshow = sysr.akcioshow;
    // Codes are brought to the fixed width of their fields, as the defaults of the struct are;
    // homedev is converted to code page 1250 first.
    s.homedev = ops::FixedCode(ToCp1250(sysr.homedev), 3);
    s.defaultBank = ops::FixedCode(sysr.DefaultBankCode, 8);
    s.engkod = ops::FixedCode(sysr.engkod, 8);
    s.vevoeng1 = sysr.vevoeng1;
    s.szalleng2 = sysr.szalleng2;
    s.vevoeng7 = sysr.vevoeng7;
    s.szalleng8 = sysr.szalleng8;
    s.vevoeng12 = sysr.vevoeng12;
    s.szalleng13 = sysr.szalleng13;
    s.arkat = ert.arkat;
    s.vevarszint = ert.vevarszint;
    s.ugyfcsop = ert.ugyfcsop;
    s.cikkcsop = ert.cikkcsop;
    s.kiskercsop = ops::FixedCode(ert.kiskercsop, 6);
    s.alaparas = ops::FixedCode(ert.alaparas, 8);
    s.arlepcso = ops::FixedCode(ert.arlepcso, 3);
    s.kotar = ert.kotar;
    s.vamgyujto = ert.vamgyujto;
    s.profit = ert.profit;
    // Not a copy: each call asks ERT again, so this follows later changes while the other fields
    // do not.
    s.stepPercent = [](int step) { return Ert().LepcsoValue(step); };
    s.elabemod = kesz.elabemod;
    s.elabear = kesz.elabear;
    s.elabegyujt = ops::FixedCode(kesz.elabegyujt, 8);
    return s;
}

} // namespace vouchers
