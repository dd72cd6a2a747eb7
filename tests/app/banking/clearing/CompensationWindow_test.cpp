// KOMP opened by its menu code after a login: the partner's two lists, the
// button allowed as the ticked totals and the selected row say, the run
// written and listed again; without the compensation account the window
// says so and closes.
#include "app/banking/clearing/TKomp.h"
#include "app/frames/functions/FunctionTable.h"
#include "base/controls/TSuperIO.h"
#include "engine/btrcall.h"
#include "tests/app/banking/clearing/ClearingFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace clearing;
using namespace clearing_test;

class CompensationWindowTest : public ClearingTest {
protected:
    void SetUp() override
    {
        ClearingTest::SetUp();
        kept_ = Sysr().kompenzal;
        Sysr().kompenzal = "3679";
        Voucher(1, "K1", "KP1", 3, 1, "311", "911", 70);
        Voucher(1, "K2", "KP1", 3, 2, "311", "911", 30);
        Voucher(2, "S1", "KP1", 3, 3, "811", "454", 60);
    }
    void TearDown() override
    {
        Sysr().kompenzal = kept_;
        ClearingTest::TearDown();
    }
    static void Tick(QTreeWidget* list, int row, bool on = true)
    {
        list->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    int Vouchers(uint8_t type)
    {
        int count = 0;
        THeader header = vouchers::ZeroHeader();
        uint8_t key[engine::kMaxKeyLength] = {type};
        man_.Bizfej()->DataLen = sizeof header;
        for (bool more = man_.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
             more && header.btip == type; more = man_.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key)) {
            ++count;
            man_.Bizfej()->DataLen = sizeof header;
        }
        return count;
    }

    QByteArray kept_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(CompensationWindowTest, TheTickedTotalsAndTheSelectedRowAllowTheRun)
{
    auto* window = Run<TKomp>("KOMP");
    ASSERT_NE(window, nullptr) << "KOMP opens the compensation window";
    window->PartnerIO->SetText(QStringLiteral("KP1"));
    window->Collect();
    ASSERT_EQ(window->XLVevo->topLevelItemCount(), 2);
    ASSERT_EQ(window->XLVszallito->topLevelItemCount(), 1);
    EXPECT_TRUE(window->BtnKomp->isEnabled()) << "nothing ticked: both totals 0";
    EXPECT_FALSE(window->Compensate()) << "and nothing is written";
    EXPECT_EQ(Vouchers(3) + Vouchers(4), 0);

    Tick(window->XLVevo, 0);
    Tick(window->XLVevo, 1);
    Tick(window->XLVszallito, 0);
    EXPECT_FALSE(window->BtnKomp->isEnabled()) << "100 against 60 without a selected row";
    window->XLVevo->topLevelItem(1)->setSelected(true); // K2, 30: not above the difference
    EXPECT_FALSE(window->BtnKomp->isEnabled());
    window->XLVevo->clearSelection();
    window->XLVevo->topLevelItem(0)->setSelected(true); // K1, 70
    EXPECT_TRUE(window->BtnKomp->isEnabled());
    EXPECT_TRUE(window->Compensate());
    EXPECT_EQ(Vouchers(3), 2);
    EXPECT_EQ(Vouchers(4), 1);
    ASSERT_EQ(window->XLVevo->topLevelItemCount(), 1) << "listed again: K1 open by 40";
    EXPECT_TRUE(window->XLVevo->topLevelItem(0)->text(0).startsWith(u"1-K1"));
    EXPECT_EQ(window->XLVszallito->topLevelItemCount(), 0);
    delete window;
}

TEST_F(CompensationWindowTest, WithoutTheCompensationAccountTheWindowCloses)
{
    Sysr().kompenzal = "NINCS";
    boxes_.Answer(1);
    QPointer<QWidget> window = FunctionFactory(QStringLiteral("KOMP"))(nullptr);
    ASSERT_NE(window, nullptr);
    window->show();
    for (int n = 0; n < 20 && window; ++n)
        QCoreApplication::processEvents();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A főkönyvi számla hiányzik a törzsből (NINCS)"));
    EXPECT_TRUE(!window || !window->isVisible());
    delete window.data();
}

} // namespace
