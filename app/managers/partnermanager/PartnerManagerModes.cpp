/*
 * Answers from fixed lists which pages a mode takes away and which pages compute once. Each
 * missing bit adds its own group: mode 2 loses the mdFull and mdCrm pages but keeps
 * pgKotelezettsegek, while mode 4 hides the same pages as mode 0.
 */
#include "app/managers/partnermanager/PartnerManagerModes.h"

namespace partnermanager {

QList<int> PagesOutsideMode(uint8_t mode)
{
    QList<int> pages;
    if (!(mode & mdFull))
        pages << pgCikkForgalom1 << pgCikkForgalom2 << pgBizonylatok << pgHaviForgalom << pgSzallitoKintlevoseg
              << pgPenzugy << pgFelhasznaloi << pgGrafikon << pgVevoMinosites << pgVevoRendeles << pgAr;
    if (!(mode & mdObligations))
        pages << pgKotelezettsegek;
    if (!(mode & mdCrm))
        pages << pgEsemenyek << pgKapcsolatok;
    return pages;
}

bool ComputesOncePerPartner(int page)
{
    switch (page) {
    case pgPenzugy:
    case pgBizonylatok:
    case pgHaviForgalom:
    case pgGrafikon:
    case pgCikkForgalom2:
        return true;
    default:
        return false;
    }
}

} // namespace partnermanager
