// The voucher data module: the record files of the current company and
// business year for a voucher window or procedure, through its own table
// manager. Every user makes its own; two modules never share a file or a
// record position. Freeing the module frees the manager, which closes every
// file opened through it.
//
// A shared accessor returns the manager's one instance of the table; a kept
// accessor the module's own cursor on it, opened on first use. A kept
// cursor never stands in for the shared instance: the shared one is opened
// before it, so a shared request (of the module or of TopMan) always finds
// that one and no caller moves another's position.
#pragma once

#include "base/tables/TTopMan.h"

class TDMFkw32 {
public:
    // The manager takes the company data folder and the business year
    // current now; a later change of either leaves the module as it was.
    TDMFkw32() = default;
    TDMFkw32(const TDMFkw32&) = delete;
    TDMFkw32& operator=(const TDMFkw32&) = delete;

    // Callers may set its year and request, ask it for further instances
    // and reset its year (TTopMan).
    TTopMan TopMan;

    // Shared accessors.
    TTopFile& Akciok() { return *TopMan.Akciok(); }
    TTopFile& Akeszl() { return *TopMan.Akeszl(); }
    TTopFile& Altfej() { return *TopMan.Altfej(); }
    TTopFile& Alttet() { return *TopMan.Alttet(); }
    TTopFile& Bankxx() { return *TopMan.Bankxx(); }
    TTopFile& Filexx() { return *TopMan.Filexx(); }
    TTopFile& Bfkieg() { return *TopMan.Bfkieg(); }
    TTopFile& Bizdev() { return *TopMan.Bizdev(); }
    TTopFile& Bizmin() { return *TopMan.Bizmin(); }
    TTopBiztet& Biztet() { return *TopMan.Biztet(); }
    TTopFile& Bizvar() { return *TopMan.Bizvar(); }
    TTopFile& Ctkieg() { return *TopMan.Ctkieg(); }
    TTopCtorzs& Ctorzs() { return *TopMan.Ctorzs(); }
    TTopFile& Deviza() { return *TopMan.Deviza(); }
    TTopFile& Engedm() { return *TopMan.Engedm(); }
    TTopFile& Engtip() { return *TopMan.Engtip(); }
    TTopFile& Fejnlo() { return *TopMan.Fejnlo(); }
    TTopFile& Fieldef() { return *TopMan.Fieldef(); }
    TTopFile& Foglal() { return *TopMan.Foglal(); }
    TTopFile& Labfej() { return *TopMan.Labfej(); }
    TTopMennyi& Mennyi() { return *TopMan.Mennyi(); }
    TTopFile& Metodfej() { return *TopMan.Metodfej(); }
    TTopMozgas& Mozgas() { return *TopMan.Mozgas(); }
    TTopMuszam& Muszam() { return *TopMan.Muszam(); }
    TTopFile& Profej() { return *TopMan.Profej(); }
    TTopFile& Protet() { return *TopMan.Protet(); }
    TTopFile& Specar() { return *TopMan.Specar(); }
    TTopStrFej& Strfej() { return *TopMan.Strfej(); }
    TTopFile& Strtet() { return *TopMan.Strtet(); }
    TTopFile& Szalit() { return *TopMan.Szalit(); }
    TTopSzamla& Szamla() { return *TopMan.Szamla(); }
    TTopFile& Teleph() { return *TopMan.Teleph(); }
    TTopFile& Tetnlo() { return *TopMan.Tetnlo(); }
    TTopFile& Ugyfel() { return *TopMan.Ugyfel(); }
    TTopFile& Ugyfen() { return *TopMan.Ugyfen(); }
    TTopFile& Ugyfex() { return *TopMan.Ugyfex(); }
    TTopFile& Ugyfin() { return *TopMan.Ugyfin(); }
    TTopFile& Ugykot() { return *TopMan.Ugykot(); }
    TTopFile& Utkalk() { return *TopMan.Utkalk(); }
    TTopFile& Utkieg() { return *TopMan.Utkieg(); }
    TTopFile& Vamtar() { return *TopMan.Vamtar(); }
    TTopFile& Vevokx() { return *TopMan.Vevokx(); }
    TTopFile& Winpar() { return *TopMan.Winpar(); }

    // Kept accessors: the module's own cursors.
    TTopBizfej& Bizfej();
    TTopBizfej& BizfejAux();
    TTopBiztet& BiztetAux();
    TTopCtorzs& CtorzsAux();
    TTopFile& UgyfelAux();
    TTopFile& UgykotAux();

private:
    TTopBizfej *bizfej_ = nullptr, *bizfejAux_ = nullptr;
    TTopBiztet* biztetAux_ = nullptr;
    TTopCtorzs* ctorzsAux_ = nullptr;
    TTopFile *ugyfelAux_ = nullptr, *ugykotAux_ = nullptr;
};
