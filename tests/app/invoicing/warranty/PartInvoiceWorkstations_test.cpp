// A part invoice drawn into two closing invoices on two workstations: the
// closing invoice saved second finds it deducted by the first, and its save
// is refused naming it, so the part invoice is taken off once and its
// retention keeps the first closing invoice's due date.
#include "tests/app/invoicing/warranty/WarrantyFixture.h"

#include "app/invoicing/warranty/rules/PartInvoices.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/kit/OtherWorkstation.h"

#include <cstring>

namespace warrantytest {
namespace {

using vouchers::THeader;
using warranty::TPartInvoices;

constexpr uint8_t kOtherDue[4] = {20, 8, 2, 28};

// What the other workstation's closing invoice left: part invoice RSZ1
// deducted and its retention GV1 due on that closing invoice's day.
const bool kOtherClosingTask = otherworkstation::Register("warranty-other-closing", [] {
    TTopFile headers(QStringLiteral("adat"), QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
    TRecordTransaction transaction(true);
    THeader header{};
    uint8_t key[255] = {};
    int changed = 0;
    for (bool more = headers.btrv(engine::op::kGetFirst, &header, 0, key); more;
         more = headers.btrv(engine::op::kGetNext, &header, 0, key)) {
        if (std::memcmp(header.bszam, "RSZ1    ", 8) == 0)
            header.stat = warranty::DeductedStatus(header.stat);
        else if (std::memcmp(header.bszam, "GV1     ", 8) == 0)
            std::memcpy(header.fdatum, kOtherDue, 4);
        else
            continue;
        if (!headers.btrv(engine::op::kUpdate, &header, 0, key))
            return 2;
        ++changed;
    }
    return changed == 2 && transaction.Commit() ? 0 : 1;
});

class PartInvoiceWorkstationsTest : public WarrantyTest {};

TEST_F(PartInvoiceWorkstationsTest, APartInvoiceAnotherClosingDeductedMeanwhileRefusesThisSaveAndIsNamed)
{
    const THeader part = SaveInvoice("RSZ1", {{50000}});
    const THeader retention = SaveRetentionOf(part, "GV1", 5000, Day(2008, 11, 30));
    TPartInvoices invoices(man_, kCustomer, "");
    invoices.Load();
    ASSERT_EQ(invoices.Lines().size(), 1u);
    ASSERT_TRUE(invoices.Draw(invoices.Lines().at(0).key));
    ASSERT_EQ(otherworkstation::Run("warranty-other-closing"), 0);

    // Inside this closing invoice's save.
    const uint8_t due[4] = {20, 8, 1, 15};
    TRecordTransaction transaction(true);
    try {
        invoices.SettleDrawn(due);
        ADD_FAILURE() << "settled a part invoice deducted elsewhere";
    } catch (const ETranException& error) {
        EXPECT_TRUE(error.Message().endsWith(BizIdShortText(&part, u'b'))) << error.Message().toStdString();
    }
    EXPECT_EQ(Stored(part).stat, 2) << "deducted once";
    EXPECT_EQ(std::memcmp(Stored(retention).fdatum, kOtherDue, 4), 0) << "the first closing's due date";
}

} // namespace
} // namespace warrantytest
