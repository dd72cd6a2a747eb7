// Two workstations settling one invoice in cash at once ("Számla
// kiegyenlítés" of the header window on the stored invoice): one cash
// voucher is written, the other workstation is told "Kiegyenlítve" and
// writes nothing. Each workstation is this program started again
// (Workstation.h).
#include "tests/app/voucherentry/HeaderFixture.h"

#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/SystemParameters.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "tests/kit/Workstation.h"

#include <QAction>

#include <algorithm>
#include <cstring>
#include <string>

namespace entrytest {
namespace {

namespace op = engine::op;

constexpr const char* kSettling = "UGYV_TEST_WORKSTATION_SETTLING";
constexpr const char* kSettledTwiceInvoice = "T0000501";

using workstation::Say;

void SettlementSettings()
{
    Sysr().bizfill = true;
    Sysr().bizazonmod = false;
    PrgIni().AutoNumbering = true;
    Sysr().tckod = "P0001   ";  // the article of cash settlements
    // No print mask: the cash voucher is written, not printed.
    Sysr().wbevetbiz.clear();
    Sysr().wkiadbiz.clear();
}

class SettledTwiceTest : public HeaderTest {
protected:
    // The cash vouchers that refer to the invoice.
    std::vector<THeaderStored> CashVouchers(const THeaderStored& invoice)
    {
        std::vector<THeaderStored> found;
        uint8_t key[255] = {};
        key[0] = invoice.btip;
        std::memcpy(key + 1, invoice.bszam, 8);
        std::memcpy(key + 9, invoice.bdatum, 3);
        THeaderStored cash{};
        for (bool more = man().Bizfej()->btrv(op::kGetEqual, &cash, 5, key); more;
             more = man().Bizfej()->btrv(op::kGetNext, &cash, 5, key)) {
            if (cash.htip != invoice.btip || std::memcmp(cash.hszam, invoice.bszam, 8) != 0)
                break;
            if (cash.btip == 7 || cash.btip == 8)
                found.push_back(cash);
        }
        return found;
    }
};

// Says "R" with the invoice shown, settles it on "G", then says "1" when
// it wrote the cash voucher, "K" when it was told the invoice is settled.
class SettlingWorkstation : public HeaderTest {
public:
    void TestBody() override
    {
        if (!workstation::TakeFolders()) {
            Say('?');
            return;
        }
        LoadSystemParameters(Sysr());
        Ert().Load();
        SettlementSettings();
        tables_ = std::make_unique<TTopMan>();
        THeaderStored invoice{};
        if (!Stored(1, kSettledTwiceInvoice, invoice)) {
            Say('?');
            return;
        }
        TBizfejForm* form = OpenStored(invoice);
        Say('R');
        if (!workstation::WaitForGo())
            return;
        boxes_.Answer(mrYes);
        form->Command(QStringLiteral("Számla kiegyenlítés"))->trigger();
        if (Shown(QStringLiteral("Kiegyenlítve")))
            Say('K');
        else
            Say(Shown(QStringLiteral("Számla kiegyenlítése pénztárba?")) ? '1' : '?');
    }
};

const bool kSettledTwiceWorkstationRegistered =
    workstation::Register<HeaderTest, SettlingWorkstation>("SettlingWorkstation", kSettling);

TEST_F(SettledTwiceTest, TwoWorkstationsSettlingOneInvoiceWriteOneCashVoucher)
{
    SettlementSettings();
    const THeaderStored invoice = SaveVoucher(1, QString::fromLatin1(kSettledTwiceInvoice));
    const double debtors = AccountBalance("311");

    workstation::TWorkstation first("SettlingWorkstation", kSettling, "1");
    workstation::TWorkstation second("SettlingWorkstation", kSettling, "2");
    ASSERT_EQ(first.Read(), 'R');
    ASSERT_EQ(second.Read(), 'R');
    first.Go();
    second.Go();
    std::string answers{first.Read(), second.Read()};
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, "1K") << "one settles, the other is told it is settled";

    const std::vector<THeaderStored> cash = CashVouchers(invoice);
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0].btip, 7);
    EXPECT_NEAR(cash[0].ertek, invoice.ertek, 0.005) << "the whole open amount, once";
    EXPECT_NEAR(AccountBalance("311"), debtors - invoice.ertek, 0.005) << "the invoice is paid once";
}

// Settled already: the message, and not a record written.
TEST_F(SettledTwiceTest, ASettledInvoiceIsToldSettledAndNothingIsWritten)
{
    SettlementSettings();
    const THeaderStored invoice = SaveVoucher(1, QString::fromLatin1(kSettledTwiceInvoice));
    TBizfejForm* form = OpenStored(invoice);
    boxes_.Answer(mrYes);
    form->Command(QStringLiteral("Számla kiegyenlítés"))->trigger();
    ASSERT_EQ(CashVouchers(invoice).size(), 1u) << Boxes();
    const TStoreCopy before = EveryRecordFile();
    boxes_.Answer(mrYes);
    form->Command(QStringLiteral("Számla kiegyenlítés"))->trigger();
    EXPECT_TRUE(Shown(QStringLiteral("Kiegyenlítve"))) << Boxes();
    EXPECT_EQ(ChangedFiles(before, EveryRecordFile()), QString());
}

} // namespace
} // namespace entrytest
