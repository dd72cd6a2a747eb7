/*
 * Sets up the shared record pick form for the job-number file and installs its row filter before
 * Start opens the list.
 */
#include "app/picklists/common/TMuszamLis.h"

#include "base/core/TSysr.h"

namespace {
// The valid flag of a job-number record.
constexpr int ValidFlagOffset = 53;
}  // namespace

TMuszamLis::TMuszamLis(QWidget* parent)
    : TRecordPickForm(parent, {QStringLiteral("MuszamLis"), QStringLiteral("Munkaszám lista"),
                               QStringLiteral("MUSZAM.BDT"), QStringLiteral("Munkaszámok"),
                               {QStringLiteral("Munkaszám szerint"), QStringLiteral("Kontírkód szerint"),
                                QStringLiteral("Megnevezés szerint")},
                               0, TLstd::foFilter})
    , statusz_(Sysr().statusz)
{
    lista->OnLsFilter = [this](TLstd* sender, uint8_t lsFun) { return listaLsFilter(sender, lsFun); };
    Start();
}

// True keeps the row. Calls other than lsData, a switched-off setting and a missing buffer all
// pass; otherwise the flag byte must be non-zero.
bool TMuszamLis::listaLsFilter(TLstd* sender, uint8_t lsFun)
{
    if (lsFun != TLstd::lsData || !statusz_ || sender->Buffer == nullptr)
        return true;
    return static_cast<const uint8_t*>(sender->Buffer)[ValidFlagOffset] != 0;
}
