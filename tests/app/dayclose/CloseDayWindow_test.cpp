/*
 * Runs the day closing window over one planning voucher and tells by the number of headers left
 * whether the deletion ran. The window is made three times, because the ticks and the path set in
 * one must turn up in the next. The second is closed without processing, so the deletion happens
 * only in the third.
 */
#include "app/dayclose/TCloseDayForm.h"

#include "app/vouchers/VoucherImage.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/records/TTopFile.h"
#include "schema/records/BIZFEJ.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPointer>

namespace {

using namespace vouchertest;
using dayclose::TCloseDayForm;
using vouchers::SetText;

class CloseDayWindowTest : public VoucherTest {
protected:
    void SetUp() override
    {
        // Comes first, as Qt needs its application object before any widget is made.
        TestApplication();
        VoucherTest::SetUp();
    }

    void StorePlanningVoucher(const char* number, uint8_t dueMonth)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = 14;
        SetText(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 1;
        header.stat = 1;
        // This date carries the century in front, unlike the three bytes above: 20, 7, 3, 1 is
        // 2007-03-01.
        const uint8_t due[4] = {20, 7, dueMonth, 1};
        std::memcpy(header.fdatum, due, 4);
        InsertRecord(man_.Bizfej(), header);
    }
};

TEST_F(CloseDayWindowTest, NothingTickedOnlyClosesAndTheTicksAreKeptForTheNextTime)
{
    StorePlanningVoucher("TERV01", 3);
    // Becomes null if the window deletes itself on closing, so isNull is asked before isVisible.
    QPointer<TCloseDayForm> window = new TCloseDayForm(nullptr);
    EXPECT_EQ(window->ZipPath->Text(), QDir::homePath());
    window->show();
    window->BtnFeldolg->click();
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(man_.Bizfej()->RecordCount(), 1);

    window = new TCloseDayForm(nullptr);
    window->SetTicked(TCloseDayForm::kPlanningDeletion, true);
    window->ZipPath->SetText(QStringLiteral("/tmp/mentes"));
    window->close();
    QApplication::processEvents();

    window = new TCloseDayForm(nullptr);
    EXPECT_TRUE(window->Ticked(TCloseDayForm::kPlanningDeletion));
    EXPECT_FALSE(window->Ticked(TCloseDayForm::kStockCheck));
    EXPECT_EQ(window->ZipPath->Text(), QStringLiteral("/tmp/mentes"));
    window->show();
    window->BtnFeldolg->click();
    QApplication::processEvents();
    EXPECT_EQ(man_.Bizfej()->RecordCount(), 0);
}

} // namespace
