/*
 * Runs the walk behind PRMINS against real record tables and checks which process each stored
 * voucher ends up in. The order inside a test matters: vouchers are saved while no process exists,
 * so the save files nothing, and the process records are added only afterwards. The window is then
 * opened through the registered factory and its button clicked, which drives the whole walk before
 * the click returns. A finished run destroys its window, so a null QPointer is the sign of
 * completion, while a stopped run leaves the pointer alive.
 */
#include "app/frames/functions/Openers.h"
#include "app/settings/prmins/TPrmInsert.h"
#include "base/controls/TXButton.h"
#include "base/tables/OwnCompany.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QPointer>
#include <QTimer>

#include <cstring>

namespace vouchertest {
namespace {

namespace op = engine::op;
using vouchers::SetText;

// The run of the menu code PRMINS over vouchers saved before their
// processes existed.
class ProcessRefilingTest : public VoucherTest {
protected:
    void SetUp() override
    {
        TestApplication();
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT")});
        RegisterPrmInsertFunction();
        // The run takes the program's settings: a calendar business year.
        savedCompany_ = OwnCompanyRecord();
        // The record is reached by reference and shared by the whole test program, so the changes
        // below stay visible until TearDown writes the copy back.
        TOwnCompanyRecord& company = OwnCompanyRecord();
        company.kezdho = company.kezdnap = 1;
        company.vegho = 12;
        company.vegnap = 31;
    }
    void TearDown() override
    {
        // Without this the business year set here would leak into whatever test runs next.
        OwnCompanyRecord() = savedCompany_;
        VoucherTest::TearDown();
    }

    void AddProcess(int32_t number, uint8_t btip, const char* warehouse = "")
    {
        auto process = Zero<schema::PROFEJ_Record>();
        process.azon = number;
        process.btip = btip;
        process.autoszam = 1;
        SetText(process.ugyf, "");
        SetText(process.raktar, warehouse);
        SetText(process.ckod, "");
        SetText(process.muszam, "");
        InsertRecord(man_.Profej(), process);
    }

    // The voucher has one row of value 100 and quantity 1. Type and warehouse are set after
    // Invoice has filled the header and before the save reads it. A failed save is reported, yet
    // the header is still returned, so the test goes on.
    THeader Save(const char* number, uint8_t btip = 1, const char* warehouse = "")
    {
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        TItems items;
        THeader header = Invoice(number, {{100, 1}}, items);
        header.btip = btip;
        SetText(header.kulso_rakt, warehouse);
        EXPECT_TRUE(SaveNew(saver, header, items, 1));
        return header;
    }

    // The processes the voucher is filed in.
    std::vector<int32_t> ProcessesOf(const THeader& header)
    {
        std::vector<int32_t> processes;
        for (const auto& [process, number] : FilingsOf(header))
            processes.push_back(process);
        return processes;
    }

    TOwnCompanyRecord savedCompany_{};

    // Opens the window as the menu does and presses "&Rendben"; before is
    // queued to run at the first pause of the walk.
    QPointer<TPrmInsert> Run(const std::function<void(TPrmInsert*)>& during = {})
    {
        const TFunctionFactory factory = FunctionFactory(QStringLiteral("PRMINS"));
        EXPECT_TRUE(bool(factory));
        // The pointer becomes null by itself when the window is destroyed; a plain pointer would
        // dangle after the run.
        QPointer<TPrmInsert> form = qobject_cast<TPrmInsert*>(factory(nullptr));
        form->show();
        // The callback has to be queued before the click, because the click does not return until
        // the walk ends. With the form as context, Qt drops the callback if the form is destroyed
        // first.
        if (during)
            QTimer::singleShot(0, form, [form, during] { during(form); });
        form->BtnRendben->click();
        // Qt handles a deferred deletion only from an event loop, and none runs here. Sending the
        // event by hand is what lets the pointer turn null before it is returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form;
    }
};

// Both vouchers are of type 1, so process 10 takes them and process 20, of type 2, stays without
// any.
TEST_F(ProcessRefilingTest, VouchersSavedBeforeTheirProcessesAreFiledOnceAndTheWindowCloses)
{
    const THeader first = Save("SZ1");
    const THeader second = Save("SZ2");
    AddProcess(10, 1);
    AddProcess(20, 2);  // another type
    EXPECT_TRUE(ProcessesOf(first).empty());

    EXPECT_TRUE(Run().isNull());
    EXPECT_EQ(ProcessesOf(first), std::vector<int32_t>{10});
    EXPECT_EQ(ProcessesOf(second), std::vector<int32_t>{10});

    // A second run files nothing twice.
    EXPECT_TRUE(Run().isNull());
    EXPECT_EQ(ProcessesOf(first), std::vector<int32_t>{10});
}

TEST_F(ProcessRefilingTest, AReversalIsFiledWithTheWarehouseOfTheVoucherItReverses)
{
    const THeader reversed = Save("SZ1", 1, "RAKTAR");
    THeader reversal = Save("ST1", 9, "");
    // Its reference to SZ1: type, number, date.
    TTopFile* bizfej = man_.Bizfej();
    THeader stored;
    uint8_t key[255] = {};
    // Key 0 is the head of the record: one byte of type, eight of number and three of date make
    // the 12 bytes.
    std::memcpy(key, &reversal, 12);
    ASSERT_TRUE(bizfej->btrv(op::kGetEqual, &stored, 0, key));
    stored.htip = reversed.btip;
    std::memcpy(stored.hszam, reversed.bszam, sizeof stored.hszam);
    // hdatum has one more byte in front of the three that bdatum holds, hence the offset.
    std::memcpy(stored.hdatum + 1, reversed.bdatum, 3);
    // An update writes over the record last read through this table, so it must directly follow
    // the read above.
    ASSERT_TRUE(bizfej->btrv(op::kUpdate, &stored, 0, key));
    THeader orphan = Save("ST2", 9, "SAJAT");
    AddProcess(30, 9, "RAKTAR");
    AddProcess(40, 9, "SAJAT");

    EXPECT_TRUE(Run().isNull());
    EXPECT_EQ(ProcessesOf(reversal), std::vector<int32_t>{30});
    // The reversed voucher no longer there: its own warehouse counts.
    EXPECT_EQ(ProcessesOf(orphan), std::vector<int32_t>{40});
    // The vouchers themselves are only read.
    ASSERT_TRUE(bizfej->btrv(op::kGetEqual, &stored, 0, key));
    // RAKTAR served only to choose process 30; it must not have been written into the reversal.
    EXPECT_TRUE(std::memcmp(stored.kulso_rakt, "      ", 6) == 0);
}

TEST_F(ProcessRefilingTest, PardonStopsTheWalkBetweenTwoVouchersAndKeepsTheWindow)
{
    const THeader first = Save("SZ1");
    const THeader second = Save("SZ2");
    AddProcess(10, 1);
    // The click arrives at the first pause, when one voucher has been handled. Hence the count of
    // 1 below, and the sum over both vouchers, which leaves open which of them was first.
    const QPointer<TPrmInsert> form = Run([](TPrmInsert* running) { running->BtnPardon->click(); });
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->FiledCount(), 1);
    EXPECT_EQ(ProcessesOf(first).size() + ProcessesOf(second).size(), 1u);
    // Idle again, "&Pardon" closes it.
    form->BtnPardon->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

// There is a process to file into but no voucher to walk over, and that still counts as a
// completed run.
TEST_F(ProcessRefilingTest, AnEmptyYearClosesTheWindowAtOnce)
{
    AddProcess(10, 1);
    EXPECT_TRUE(Run().isNull());
}

} // namespace
} // namespace vouchertest
