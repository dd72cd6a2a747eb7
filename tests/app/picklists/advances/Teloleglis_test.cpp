// "Előlegek": "Előleg bontás" on the highlighted voucher through the
// caller's saver, and the split dialog's amounts.
#include "app/picklists/advances/Teloleglis.h"

#include "app/picklists/advances/TfrmDevizaCalc.h"
#include "app/vouchers/TTetelSave.h"
#include "base/controls/TXButton.h"
#include "tests/app/picklists/advances/AdvanceFixture.h"
#include "tests/base/lists/kit/ListFixture.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QTreeWidget>

#include <memory>

using namespace advancetest;

namespace {

TEST(TfrmDevizaCalcTest, TheRateTiesTheTwoAmounts)
{
    // Widgets need an application object, and this test has no fixture to create one.
    TestApplication();
    TfrmDevizaCalc dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Előleg megbontás"));
    // 39000 / 100 fixes the rate at 390. After that either field drives the other: 15600 / 390 =
    // 40, and 25 * 390 = 9750.
    dialog.SetAmounts(39000, 100);
    EXPECT_DOUBLE_EQ(dialog.Rate(), 390);
    EXPECT_EQ(dialog.lbArfolyam->text(), QStringLiteral("390.0000"));
    dialog.edFt->setValue(15600);
    EXPECT_DOUBLE_EQ(dialog.ForeignAmount(), 40);
    dialog.edDeviza->setValue(25);
    EXPECT_DOUBLE_EQ(dialog.HomeAmount(), 9750);

    // In the home currency only the home amount is typed.
    dialog.SetAmounts(1000, 0);
    EXPECT_FALSE(dialog.edDeviza->isEnabled());
    dialog.edFt->setValue(600);
    EXPECT_DOUBLE_EQ(dialog.HomeAmount(), 600);
    EXPECT_DOUBLE_EQ(dialog.ForeignAmount(), 0);
}

class TeloleglisTest : public AdvanceTest {
protected:
    // The advance is saved before ShowForPartner, so the window finds it at once. The saver is
    // linked before any click, because the split writes through it.
    void SetUp() override
    {
        AdvanceTest::SetUp();
        saver_ = std::make_unique<vouchers::TTetelSave>(Settings());
        saver_->BindTables(&man_);
        advance_ = SaveAdvance(*saver_, "EL300001", 1000);
        window_ = std::make_unique<Teloleglis>(nullptr);
        window_->Parameters = Parameters();
        window_->OpenTopFiles();
        // The window gets a plain pointer and saver_ keeps the ownership, so the saver has to
        // outlive the window; TearDown destroys the window first.
        window_->SetLinkValue(saver_.get());
        window_->ShowForPartner(1, kCustomer);
    }
    void TearDown() override
    {
        window_.reset();
        AdvanceTest::TearDown();
    }
    QStringList Totals() const
    {
        QStringList texts;
        for (int n = 0; n < window_->Lista->topLevelItemCount(); ++n)
            texts << window_->Lista->topLevelItem(n)->text(2);
        return texts;
    }

    THeader advance_{};
    std::unique_ptr<vouchers::TTetelSave> saver_;
    std::unique_ptr<Teloleglis> window_;
};

TEST_F(TeloleglisTest, TheSplitShowsBothPartsInTheListNumberedByTheBankIdentifierLength)
{
    // The file is written when the window is already open, so the identifier length has to be read
    // when the split runs.
    installation_.WriteParameterFile(installation_.CompanyDir(), QStringLiteral("PARAM.INI"),
                                     {QStringLiteral("[Bank]"), QStringLiteral("azonlength=2"),
                                      QStringLiteral("1=3841 (B) [Bank]")});
    // The prefix is the first four characters: "EL30".
    AddVoucher(3, "EL309000", kOther, {{kAdvanceArticle, kAdvanceCode, 10}});
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Előlegek"));
    EXPECT_EQ(window_->BtnBontas->text(), QStringLiteral("Előleg bontás"));
    double askedTotal = 0;
    // Stands in for the dialog: the callback receives the total, returns the amount to keep
    // through its last parameter, and confirms with true.
    window_->AskAmount = [&](double total, double, double& amount) {
        askedTotal = total;
        amount = 600;
        return true;
    };
    window_->BtnBontasClick();
    EXPECT_DOUBLE_EQ(askedTotal, 1000);
    // The list is read again after the split, without another call of ShowForPartner.
    EXPECT_EQ(Totals(), (QStringList{"600.00", "400.00"}));
    EXPECT_EQ(window_->Lista->topLevelItem(1)->text(0), QStringLiteral("3-EL309001-2007.03.10"));
    EXPECT_DOUBLE_EQ(Stored(advance_).ertek, 600);
}

TEST_F(TeloleglisTest, CancellingOrKeepingTheWholeAmountSplitsNothing)
{
    struct Case {
        bool confirmed;
        double amount;
    };
    // The cancelled case still supplies a valid 600, so the return value must decide, not the
    // amount. As no case changes the voucher, all three can run on the same one.
    for (const Case& c : {Case{false, 600}, Case{true, 1000}, Case{true, 1500}}) {
        window_->AskAmount = [&](double, double, double& amount) {
            amount = c.amount;
            return c.confirmed;
        };
        window_->BtnBontasClick();
        EXPECT_EQ(Totals(), (QStringList{"1000.00"})) << c.confirmed << ' ' << c.amount;
    }
}

} // namespace
