// The collective-invoicing windows as the program binds them: opened by
// their menu codes after a login, and run over the demo company's delivery
// notes SL000901 and SL000902 and its reserved order VR000901.
#include "app/frames/functions/Openers.h"
#include "app/invoicing/collective/NoteInvoicing.h"
#include "app/invoicing/collective/TCsSz2Form.h"
#include "app/invoicing/collective/TCsSz3Form.h"
#include "app/invoicing/deliverynotes/rules/NoteNumbers.h"
#include "app/startup/ProgramServices.h"
#include "base/core/TPrfStdDates.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/settings/InitProgram.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <sodium.h>

#include <cstring>
#include <map>

namespace {

namespace op = engine::op;

using CollectiveWindowsTest = DemoLoginTest;

// Both delivery note codes open the same class, TCsSz2Form, and the code alone decides the mode:
// CSSZ2 gives the settings mode, CSSZ2A the plain voucher list, where the Settings pointer stays
// null. Code that touches Settings therefore has to ask SettingsMode() first.
TEST_F(CollectiveWindowsTest, TheMenuCodesOpenTheirWindows)
{
    LoggedIn();
    for (auto [code, settingsMode] : {std::pair{"CSSZ2", true}, std::pair{"CSSZ2A", false}}) {
        SCOPED_TRACE(code);
        QPointer<TCsSz2Form> form = Run<TCsSz2Form>(code);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->SettingsMode(), settingsMode);
        EXPECT_EQ(form->Settings != nullptr, settingsMode);
        form->close();
    }
    QPointer<TCsSz3Form> reservations = Run<TCsSz3Form>("CSSZ3");
    ASSERT_NE(reservations, nullptr);
    reservations->close();
}

// Works on a demo company opened anew for each test, without the login that the menu test above
// goes through. The constructor body therefore loads the parameter records, sets today's date and
// registers the menu functions itself before a test asks for a window.
class DemoCollectiveInvoicingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    DemoCollectiveInvoicingTest()
    {
        // Lowers the cost of password hashing for the test's lifetime; the setting outlives the
        // object, so the destructor puts it back.
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        LoadParameterRecords();
        TPrfStdDates::SetToday();
        RegisterProgramFunctions();
    }
    ~DemoCollectiveInvoicingTest() override
    {
        // deleteLater only posts the deletion, so the loop does not destroy windows while it walks
        // over them. Windows are matched by class name through inherits, which also catches
        // derived classes.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QDialog") || window->inherits("TF1Form"))
                window->deleteLater();
        // libsodium gives the memory limit in bytes, while this call takes it divided by 1024:
        // 67108864 becomes 65536.
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    // Headers of the year by type and number, with their positions.
    std::map<std::pair<int, QByteArray>, std::pair<schema::BIZFEJ_Record, int32_t>> Vouchers() const
    {
        // Walks the header table along key 0, with the key buffer carried from one read to the
        // next. Type and number make the map's key, so a test can tell new vouchers from old ones
        // by comparing two snapshots.
        std::map<std::pair<int, QByteArray>, std::pair<schema::BIZFEJ_Record, int32_t>> vouchers;
        TTopMan man;
        schema::BIZFEJ_Record header{};
        uint8_t key[255] = {};
        for (bool more = man.Bizfej()->btrv(op::kGetFirst, &header, 0, key); more;
             more = man.Bizfej()->btrv(op::kGetNext, &header, 0, key)) {
            // The position belongs to the record just read, so it is asked for before the next
            // read. It is the value the window's Selection takes.
            int32_t position = 0;
            man.Bizfej()->GetPosition(position);
            vouchers[{header.btip, QByteArray(header.bszam, 8)}] = {header, position};
        }
        return vouchers;
    }

    template <typename Window>
    Window* Open(const char* code)
    {
        // A code that is not registered gives an empty factory, and a window of another class
        // gives a null from qobject_cast; either one fails the test here.
        const TFunctionFactory factory = FunctionFactory(QString::fromLatin1(code));
        EXPECT_TRUE(bool(factory));
        auto* form = qobject_cast<Window*>(factory(nullptr));
        EXPECT_NE(form, nullptr);
        form->show();
        return form;
    }

    // Declared first, so the installation exists before the answerer and is destroyed after it,
    // and both are there while the constructor and destructor bodies run.
    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
};

TEST_F(DemoCollectiveInvoicingTest, TheDemoNotesMakeOneInvoiceThatNamesThem)
{
    const auto before = Vouchers();
    const auto first = before.find({12, QByteArray("SL000901")});
    const auto second = before.find({12, QByteArray("SL000902")});
    // The iterators are dereferenced below, so a missing demo note has to end the test here.
    ASSERT_NE(first, before.end());
    ASSERT_NE(second, before.end());

    QPointer<TCsSz2Form> form = Open<TCsSz2Form>("CSSZ2");
    ASSERT_EQ(form->Megj->count(), 3) << "a blank choice and the demo's two note texts";
    form->Megj->setCurrentIndex(2);
    // In the map's entry the first half of the value is the header and the second the record
    // position, hence second.second.
    form->BizFejList->Selection = {first->second.second, second->second.second};
    form->BtnFeldolgozas->click();

    const auto after = Vouchers();
    std::vector<schema::BIZFEJ_Record> invoices;
    // An invoice is a voucher of type 1 whose key is missing from the first snapshot.
    for (const auto& [key, voucher] : after)
        if (key.first == 1 && !before.count(key))
            invoices.push_back(voucher.first);
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(QByteArray(invoices[0].ugyf, 6), "V00001");
    for (const char* number : {"SL000901", "SL000902"}) {
        const schema::BIZFEJ_Record& note = after.at({12, QByteArray(number)}).first;
        EXPECT_EQ(note.stat, 2) << number;
        EXPECT_TRUE(note.fejjel & invoicing::kNoteInvoicedBit) << number;
    }
    TTopMan man;
    QByteArray record(2016, '\0');
    uint8_t key[255] = {};
    // The invoice's extazon is the key of its note record: its four bytes are copied as they lie
    // to the front of the key buffer.
    std::memcpy(key, &invoices[0].extazon, 4);
    // DataLen goes in as the size of the buffer and comes back as the length read. The text begins
    // at byte 16, so a record of 116 bytes would hold 100 bytes of text.
    man.Extend()->DataLen = uint16_t(record.size());
    ASSERT_TRUE(man.Extend()->btrv(op::kGetEqual, record.data(), 0, key));
    EXPECT_EQ(deliverynotes::NoteNumbersOfRecordText(QByteArrayView(record).sliced(16, man.Extend()->DataLen - 16)),
              (QList<QByteArray>{"SL000901", "SL000902"}));
}

// The list's rows of the order: the demo holds reservations of other
// orders and partners beside it.
QList<QTreeWidgetItem*> RowsOf(QTreeWidget* list, const QString& order)
{
    QList<QTreeWidgetItem*> rows;
    for (int n = 0; n < list->topLevelItemCount(); ++n)
        if (list->topLevelItem(n)->text(0) == order)
            rows << list->topLevelItem(n);
    return rows;
}

TEST_F(DemoCollectiveInvoicingTest, TheDemoOrdersReservationIsOfferedTickedAndInvoiced)
{
    QPointer<TCsSz3Form> form = Open<TCsSz3Form>("CSSZ3");
    const QList<QTreeWidgetItem*> rows = RowsOf(form->XLV, QStringLiteral("VR000901"));
    ASSERT_EQ(rows.size(), 1);
    QTreeWidgetItem* line = rows.front();
    EXPECT_EQ(line->text(3), QStringLiteral("P0001"));
    // The row is ticked from the start, which is why the test can trigger the invoicing without
    // choosing anything.
    EXPECT_EQ(line->checkState(0), Qt::Checked);

    const auto before = Vouchers();
    form->SzamlaKeszites->trigger();
    const auto after = Vouchers();
    int made = 0;
    // Each true condition adds 1, so made counts the new type 1 vouchers of customer V00001 and
    // passes over those of other partners.
    for (const auto& [key, voucher] : after)
        made += key.first == 1 && !before.count(key) && QByteArray(voucher.first.ugyf, 6) == "V00001";
    EXPECT_EQ(made, 1) << "one invoice of the order's customer";
    // The rows are looked up again, because the list has changed and the line pointer from before
    // the run must not be used.
    EXPECT_TRUE(RowsOf(form->XLV, QStringLiteral("VR000901")).isEmpty()) << "its reservation is consumed";
    EXPECT_EQ(after.at({10, QByteArray("VR000901")}).first.stat, 4) << "no reservation is left: the order is closed";
}

} // namespace
