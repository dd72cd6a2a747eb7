/*
 * Holds the fixed properties of the views in one table and hands out references to its rows.
 * KovaViewInfo checks the code and then uses it as the index, so a row's position must equal its
 * Code.
 */
#include "tools/kova/common/KovaViewTable.h"

#include "tools/kova/data/EKovaException.h"

#include <array>

namespace kova::common {

namespace {

using namespace Qt::StringLiterals;
using R = TKovaViewRoots;

const std::array<TKovaViewInfo, KovaViewCount>& Views()
{
    // Built at the first call and kept to the end of the program, so the references stay good. A
    // row left out at the end would still compile, as a default one with Code 0. Views 14 and 15
    // draw root lines although flat, so RootLines cannot be derived from Flat().
    static const std::array<TKovaViewInfo, KovaViewCount> views{{
        {0, u"Általános"_s, R::Projects, true},
        {1, u"Projektek"_s, R::Projects, true},
        {2, {}, R::Refused, true},
        {3, u"Tulajdonos"_s, R::Owners, true},
        {4, u"Felelős "_s, R::Assignees, true},
        {5, u"Állapot"_s, R::Statuses, true},
        {6, u"Nyomkövetés"_s, R::Flags, true},
        {7, u"Létrehozva"_s, R::Created, true},
        {8, u"Módosítva"_s, R::Modified, true},
        {9, u"Határidő "_s, R::DueDates, true},
        {10, u"Prioritás"_s, R::Priorities, true},
        {11, u"Típus"_s, R::Types, true},
        {12, u"Általam megnyitott események"_s, R::Events, false},
        {13, u"Hozzám rendelt események"_s, R::Events, false},
        {14, u"Projekt eseményei"_s, R::Events, true},
        {15, u"Törölt események"_s, R::Events, true},
        {16, u"Olvasatlan eseményeim"_s, R::Events, false},
        {17, u"Nyomkövetésre megjelölt eseményeim"_s, R::Events, false},
        {18, u"Fontos eseményeim"_s, R::Events, false},
        {19, u"Határidős eseményeim"_s, R::Events, false},
        {20, u"Aktív eseményeim"_s, R::Events, false},
        {21, u"Lezárt, olvasatlan eseményeim"_s, R::Events, false},
        {22, u"Eseménylistám"_s, R::Events, false},
        {23, u"Értesítendőnek kijelölt"_s, R::Events, false},
        {24, {}, R::Events, false},
        {25, {}, R::Events, false},
        {26, u"Mai eseményeim"_s, R::Events, false},
        {27, {}, R::Events, false},
    }};
    return views;
}

}  // namespace

const TKovaViewInfo& KovaViewInfo(int viewCode)
{
    // Must precede the cast, which would turn -1 into a huge index. Code 2 passes; its Refused
    // value is left to the caller.
    if (viewCode < 0 || viewCode >= KovaViewCount)
        throw data::EKovaException(u"Érvénytelen nézettípus (%1)"_s.arg(viewCode));
    return Views()[size_t(viewCode)];
}

}  // namespace kova::common
