// The partner manager's pages in tab order, its four mode bits and what the
// absence of each takes away, and which pages compute once per partner.
#pragma once

#include <QList>

#include <cstdint>

namespace partnermanager {

// The menu codes set the bits: FKV501 all, ISZ02, KOVA02 and CRM01 one each;
// a window opened from the process manager has none.
enum TMode : uint8_t { mdFull = 1, mdObligations = 2, mdKova = 4, mdCrm = 8 };

// The pages of XPC, in tab order (PartnerManagerPageCaptions).
enum TPage : int {
    pgSzemelyes,
    pgBizonylatok,
    pgHaviForgalom,
    pgGrafikon,
    pgSzallitoKintlevoseg,
    pgPenzugy,
    pgCikkForgalom1,
    pgCikkForgalom2,
    pgFelhasznaloi,
    pgKotelezettsegek,
    pgVevoMinosites,
    pgVevoRendeles,
    pgAr,
    pgEsemenyek,
    pgKapcsolatok,
    PageCount
};

// The pages the mode hides; "&Személyes" is never among them.
QList<int> PagesOutsideMode(uint8_t mode);
// The pages whose computation is kept until another partner is shown; the
// others compute whenever they come in front.
bool ComputesOncePerPartner(int page);

} // namespace partnermanager
