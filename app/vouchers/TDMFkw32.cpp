#include "app/vouchers/TDMFkw32.h"

namespace {

// The module's own cursor on a table, opened on first use after the shared
// instance, so that the manager's cache finds the shared one first.
template <class T>
T& Kept(TTopMan& man, T*& cursor, T* (TTopMan::*open)())
{
    if (!cursor) {
        (man.*open)();
        man.ForceNew = true;
        cursor = (man.*open)();
    }
    return *cursor;
}

} // namespace

TTopBizfej& TDMFkw32::Bizfej()
{
    return Kept(TopMan, bizfej_, &TTopMan::Bizfej);
}

TTopBizfej& TDMFkw32::BizfejAux()
{
    return Kept(TopMan, bizfejAux_, &TTopMan::Bizfej);
}

TTopBiztet& TDMFkw32::BiztetAux()
{
    return Kept(TopMan, biztetAux_, &TTopMan::Biztet);
}

TTopCtorzs& TDMFkw32::CtorzsAux()
{
    return Kept(TopMan, ctorzsAux_, &TTopMan::Ctorzs);
}

TTopFile& TDMFkw32::UgyfelAux()
{
    return Kept(TopMan, ugyfelAux_, &TTopMan::Ugyfel);
}

TTopFile& TDMFkw32::UgykotAux()
{
    return Kept(TopMan, ugykotAux_, &TTopMan::Ugykot);
}
