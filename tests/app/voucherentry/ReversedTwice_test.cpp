// Two workstations reversing one invoice at once: both pass the header check
// with the invoice still unreversed and post together; exactly one storno is
// saved, the other is refused, and the invoice with its storno puts every
// balance back. Each workstation is this program started again (Workstation.h).
#include "tests/app/voucherentry/HeaderFixture.h"

#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"
#include "tests/kit/Workstation.h"

#include <QApplication>

#include <algorithm>
#include <map>
#include <string>

namespace entrytest {
namespace {

constexpr const char* kStornoNumber = "UGYV_TEST_WORKSTATION_STORNO";
constexpr const char* kInvoice = "T0000401";

using workstation::Say;

class ReversedTwiceTest : public HeaderTest {
protected:
    // The balance of every account, by its number.
    std::map<QByteArray, double> Balances()
    {
        std::map<QByteArray, double> balances;
        schema::SZAMLA_Record account{};
        uint8_t key[255] = {};
        for (bool more = man().Szamla()->btrv(engine::op::kGetFirst, &account, 0, key); more;
             more = man().Szamla()->btrv(engine::op::kGetNext, &account, 0, key))
            balances[QByteArray(account.kod, sizeof account.kod)] = account.egyenleg;
        return balances;
    }
};

// Says "R" when its storno's rows are up, posts on "G", then says "1" when
// its storno was stored, "S" when it was refused as reversed already.
class ReversingWorkstation : public HeaderTest {
public:
    void TestBody() override
    {
        const QByteArray number = qgetenv(kStornoNumber);
        if (!workstation::TakeFolders()) {
            Say('?');
            return;
        }
        LoadSystemParameters(Sysr());
        Ert().Load();
        tables_ = std::make_unique<TTopMan>();
        THeaderStored invoice{};
        if (!Stored(1, kInvoice, invoice) || !StartStorno(invoice, QString::fromLatin1(number))) {
            Say('?');
            return;
        }
        Say('R');
        if (!workstation::WaitForGo())
            return;
        form_->ItemWindow()->BtnRendben->click();
        QApplication::processEvents();
        THeaderStored storno{};
        if (Stored(9, number.constData(), storno))
            Say('1');
        else
            Say(Shown(QStringLiteral("A sztornó bizonylat nem hozható létre")) ? 'S' : '?');
    }
};

const bool kReversedTwiceWorkstationRegistered =
    workstation::Register<HeaderTest, ReversingWorkstation>("ReversingWorkstation", kStornoNumber);

TEST_F(ReversedTwiceTest, TwoWorkstationsReversingOneInvoiceSaveOneStornoAndTheBalancesComeBack)
{
    const std::map<QByteArray, double> balances = Balances();
    const double debtors = AccountBalance("311");
    const double turnover = Turnover(kCustomer, Month());
    const double stock = Stock("P0001");
    const THeaderStored invoice = SaveVoucher(1, QString::fromLatin1(kInvoice));
    ASSERT_NE(AccountBalance("311"), debtors);

    workstation::TWorkstation first("ReversingWorkstation", kStornoNumber, "ST000401");
    workstation::TWorkstation second("ReversingWorkstation", kStornoNumber, "ST000402");
    ASSERT_EQ(first.Read(), 'R');
    ASSERT_EQ(second.Read(), 'R');
    first.Go();
    second.Go();
    std::string answers{first.Read(), second.Read()};
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, "1S") << "one storno, the other refused";

    THeaderStored one{}, other{};
    const bool firstStored = Stored(9, "ST000401", one);
    const bool secondStored = Stored(9, "ST000402", other);
    EXPECT_NE(firstStored, secondStored);
    THeaderStored refused{};
    refused.btip = 9;
    Put(refused.bszam, firstStored ? "ST000402" : "ST000401");
    std::memcpy(refused.bdatum, invoice.bdatum, 3);
    EXPECT_EQ(StoredRowCount(refused), 0) << "no row of the refused storno";
    EXPECT_EQ(Reread(invoice).stat, 2) << "reversed once";
    for (const auto& [account, balance] : Balances())
        EXPECT_NEAR(balance, balances.at(account), 0.005) << account.constData();
    EXPECT_NEAR(Turnover(kCustomer, Month()), turnover, 0.005);
    EXPECT_FLOAT_EQ(Stock("P0001"), stock);
}

} // namespace
} // namespace entrytest
