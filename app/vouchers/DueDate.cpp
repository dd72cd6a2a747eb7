/*
 * Proposes the due date by changing the header in place. The voucher type is looked at first and
 * then the payment mode, which decides where the number of days comes from. Terms go through
 * ApplyTerm, which decides whether the present date may be replaced, restarts it from the voucher
 * date and then adds the days.
 */
#include "app/vouchers/DueDate.h"

#include "base/core/TSysr.h"
#include "base/helpers/WorkCalendar.h"

#include <cstring>

namespace vouchers {
namespace {

constexpr uint8_t kPlanning = 14;
constexpr uint8_t kDueDateCash = 3;
constexpr uint8_t kTransfer = 4;
constexpr int kPlanningDays = 8;

bool IsZero(const uint8_t (&date4)[4])
{
    return date4[0] == 0 && date4[1] == 0 && date4[2] == 0 && date4[3] == 0;
}

bool IsOpen(const THeader& header)
{
    // The due date carries a century byte that the voucher date lacks, so the comparison starts
    // one byte in and ignores the century.
    return IsZero(header.fdatum) || std::memcmp(header.fdatum + 1, header.bdatum, 3) == 0;
}

// fdatum := the voucher date with its century; a partner of kind 1 has its
// fulfilment date follow the voucher date.
void StartFromVoucherDate(THeader& header, const schema::UGYFEL_Record& partner)
{
    header.fdatum[0] = CenturyOf(header.bdatum[0]);
    std::memcpy(header.fdatum + 1, header.bdatum, 3);
    if (partner.fizhattip == kDueFromFulfilment) {
        header.tdatum[0] = header.fdatum[0];
        std::memcpy(header.tdatum + 1, header.bdatum, 3);
    }
}

void AddDays(THeader& header, const QByteArray& calendar, int days, bool workdaysOnly)
{
    AddCalendarDays(calendar, header.fdatum[0], header.fdatum[1], header.fdatum[2], header.fdatum[3], days,
                    workdaysOnly);
}

// A term of days: recomputed for a partner of kind 1 or an open due date,
// unless "fiztipmod" keeps one already filled in.
void ApplyTerm(THeader& header, const schema::UGYFEL_Record& partner, const QByteArray& calendar, int days)
{
    const TSysr& system = Sysr();
    // Comes before the partner's kind is looked at, so a filled date also stays for kind 1.
    if (system.fiztipmod && !IsZero(header.fdatum))
        return;
    if (partner.fizhattip != kDueFromFulfilment && !IsOpen(header))
        return;
    // The restart must come before the days are added. Otherwise a repeated call for a partner of
    // kind 1 would add the term to the earlier result.
    StartFromVoucherDate(header, partner);
    AddDays(header, calendar, days, system.fizhatmod);
}

} // namespace

void ComputeDueDate(THeader& header, const schema::UGYFEL_Record& partner, const QByteArray& calendar)
{
    // Planning vouchers leave here, so neither the payment mode nor "fiztipmod" affects them, and
    // their 8 days count every calendar day.
    if (header.btip == kPlanning) {
        if (IsOpen(header)) {
            StartFromVoucherDate(header, partner);
            AddDays(header, calendar, kPlanningDays, false);
        }
        return;
    }
    const uint8_t mode = header.fizmo;
    if (mode == kTransfer) {
        // A partner term of 0 days is still applied and gives the voucher date, unlike the other
        // modes below, where 0 leaves the date alone.
        if (partner.fizhattip != kDueIndividual)
            ApplyTerm(header, partner, calendar, partner.fizhat);
        return;
    }
    if (mode == kDueDateCash) {
        // Only the due date is set here; the fulfilment date stays even for a partner of kind 1.
        if (IsOpen(header)) {
            header.fdatum[0] = CenturyOf(header.bdatum[0]);
            std::memcpy(header.fdatum + 1, header.bdatum, 3);
        }
        return;
    }
    const TSysr& system = Sysr();
    // Modes past the end of the list count as having no term.
    const int days = mode < system.fizhatn.size() ? system.fizhatn[mode] : 0;
    if (partner.fizhattip != kDueIndividual && days != 0)
        ApplyTerm(header, partner, calendar, days);
}

} // namespace vouchers
