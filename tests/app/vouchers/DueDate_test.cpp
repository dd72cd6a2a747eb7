// The proposed due date of a voucher header by payment mode, partner term
// and kind, the SYSTEM terms and the work calendar.
#include "app/vouchers/DueDate.h"

#include "base/core/TSysr.h"
#include "base/helpers/WorkCalendar.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;

namespace {

// Copied byte for byte to and from the header's date fields, so the order of the members must stay
// century, year, month, day.
struct TDue {
    uint8_t century, year, month, day;
};

// One call with its settings and expected dates. Cases are filled by position, so a new member
// belongs at the end with a default, as wantFulfilment has.
struct TDueDateCase {
    const char* what;
    int btip;
    int fizmo;
    uint8_t partnerKind;  // fizhattip
    uint8_t partnerDays;
    TDue typed;           // the due date before
    bool fiztipmod;
    bool fizhatmod;
    TDue want;
    TDue wantFulfilment = {0, 0, 0, 0};
};

// Voucher date Friday 2007.12.21.
TEST(DueDate, ProposedByModeTermAndCalendar)
{
    TTestInstallation installation;
    // One calendar serves both years: January 2008 is read in its slots.
    const QByteArray calendar = DefaultWorkCalendar(2007);
    // Mode 5 adds these days to the voucher date: 21 + 5 = 26 December. Mode 2 has none and leaves
    // the due date empty.
    Sysr().fizhatn[5] = 5;
    // 21 + 15 = 36 is five days past 31 December, hence 5 January 2008. With fizhatmod, one day
    // from Friday falls on Saturday the 22nd, and the result is Monday the 24th. Planning (btip
    // 14) ignores that switch: 21 + 8 stays on Saturday the 29th.
    const TDueDateCase cases[] = {
        {"transfer, open: voucher date + term", 1, 4, 0, 8, {0, 0, 0, 0}, false, false, {20, 7, 12, 29}},
        {"a term past 31 December runs into January", 1, 4, 0, 15, {0, 0, 0, 0}, false, false, {20, 8, 1, 5}},
        {"work days only", 1, 4, 0, 1, {0, 0, 0, 0}, false, true, {20, 7, 12, 24}},
        {"equal to the voucher date counts as open", 1, 4, 0, 8, {20, 7, 12, 21}, false, false, {20, 7, 12, 29}},
        {"a typed transfer due date stays", 1, 4, 0, 8, {20, 8, 2, 1}, false, false, {20, 8, 2, 1}},
        {"kind 1 recomputes a typed one", 1, 4, 1, 8, {20, 8, 2, 1}, false, false, {20, 7, 12, 29},
         {20, 7, 12, 21}},
        {"fiztipmod keeps it even for kind 1", 1, 4, 1, 8, {20, 8, 2, 1}, true, false, {20, 8, 2, 1}},
        {"fiztipmod proposes an empty one", 1, 4, 0, 8, {0, 0, 0, 0}, true, false, {20, 7, 12, 29}},
        {"kind 2 proposes nothing for transfer", 1, 4, 2, 8, {0, 0, 0, 0}, false, false, {0, 0, 0, 0}},
        {"cash: the voucher date", 1, 3, 0, 8, {0, 0, 0, 0}, false, false, {20, 7, 12, 21}},
        {"cash keeps a typed one", 1, 3, 0, 8, {20, 8, 2, 1}, false, false, {20, 8, 2, 1}},
        {"another mode takes its SYSTEM days", 1, 5, 0, 8, {0, 0, 0, 0}, false, false, {20, 7, 12, 26}},
        {"a mode without SYSTEM days is left", 1, 2, 0, 8, {0, 0, 0, 0}, false, false, {0, 0, 0, 0}},
        {"planning: voucher date + 8 whatever the term", 14, 4, 0, 30, {0, 0, 0, 0}, false, true,
         {20, 7, 12, 29}},
        {"planning keeps a typed one", 14, 4, 0, 30, {20, 8, 2, 1}, false, false, {20, 8, 2, 1}},
    };
    for (const TDueDateCase& c : cases) {
        // Sysr() is shared by the whole program, so both switches are set for every case and none
        // inherits them from the one before.
        Sysr().fiztipmod = c.fiztipmod;
        Sysr().fizhatmod = c.fizhatmod;
        THeader header = ZeroHeader();
        header.btip = uint8_t(c.btip);
        header.fizmo = uint8_t(c.fizmo);
        // The voucher date has three bytes, year first and no century, while the due date has
        // four.
        const uint8_t date[3] = {7, 12, 21};
        std::memcpy(header.bdatum, date, 3);
        std::memcpy(header.fdatum, &c.typed, 4);
        schema::UGYFEL_Record partner{};
        partner.fizhattip = c.partnerKind;
        partner.fizhat = c.partnerDays;
        ComputeDueDate(header, partner, calendar);
        TDue due;
        std::memcpy(&due, header.fdatum, 4);
        EXPECT_EQ(std::memcmp(&due, &c.want, 4), 0)
            << c.what << ": " << int(due.century) << ' ' << int(due.year) << ' ' << int(due.month) << ' '
            << int(due.day);
        // The fulfilment date is written only when kind 1 recomputes, and then it gets the voucher
        // date; elsewhere it must stay zero.
        EXPECT_EQ(std::memcmp(header.tdatum, &c.wantFulfilment, 4), 0) << c.what;
    }
}

} // namespace
