// The reminder walk over the demo company after a login: the threshold
// either way, saved handling by the previous reminder's number, the
// balance letter's cut-off date, and the mail-merge file with its counters.
#include "app/banking/reminders/TFizFelsz.h"
#include "app/banking/reminders/rules/ReminderRun.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/records/partners/PartnerRecord.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/core/CodePage.h"
#include "engine/btrcall.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"
#include "tests/kit/TestRecords.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace reminders;
using namespace receivables_test;

// The kind given to the fixture's partners. The window test compares the status bar text with the
// literal 0x10, so the two must change together.
constexpr uint8_t kReminderRunCustomer = 0x10;

// Each test starts from a logged-in company with customers C1 and C2, adds its own vouchers, and
// reads results back through the same record manager that the reminder code is given.
class ReminderRunTest : public ReceivablesTest {
protected:
    void SetUp() override
    {
        LoggedIn();
        Partner("C1", "Emlékeztetett Vevő", kReminderRunCustomer);
        Partner("C2", "Másik Vevő", kReminderRunCustomer);
    }

    // Covers the whole of 2007, so the fixture's March vouchers fall inside it. The other settings
    // keep their defaults, and a test changes just what it examines.
    TReminderParams Params() const
    {
        TReminderParams params;
        params.from = QDate(2007, 1, 1);
        params.to = QDate(2007, 12, 31);
        return params;
    }

    // Runs the real collection and keeps the numbers in the order returned, so comparisons against
    // it check the order as well as the selection.
    QStringList Numbers(const TReminderParams& params)
    {
        QStringList numbers;
        for (const TReminderInvoice& invoice : CollectReminderInvoices(man_, params))
            numbers << invoice.number;
        return numbers;
    }

    // Reads the header back from the file, because the caller's copy does not change when a
    // reminder run updates the record. EXPECT is used since ASSERT cannot stand in a function that
    // returns a value, so after a failed read the method still goes on to return.
    uint8_t Counter(const THeader& invoice)
    {
        THeader header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        // The leading bytes of a header are its key, so copying them is enough to look the record
        // up again.
        std::memcpy(key, &invoice, vouchers::kVoucherKeyLength);
        man_.Bizfej()->DataLen = sizeof header;
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key));
        return header.engjel;
    }
    // The read does two jobs: it makes the record current, which the update needs, and it fills in
    // the other fields, so that only engjel changes. A failing ASSERT leaves this helper, not the
    // test that called it.
    void SetCounter(const THeader& invoice, uint8_t counter)
    {
        THeader header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &invoice, vouchers::kVoucherKeyLength);
        TTopFile& bizfej = *man_.Bizfej();
        bizfej.DataLen = sizeof header;
        ASSERT_TRUE(bizfej.btrv(engine::op::kGetEqual, &header, 0, key));
        header.engjel = counter;
        // Btrieve uses the data length in both directions, so the size is set again before the
        // update instead of trusting what the read left.
        bizfej.DataLen = sizeof header;
        ASSERT_TRUE(bizfej.btrv(engine::op::kUpdate, &header, 0, key));
    }
};

TEST_F(ReminderRunTest, TheThresholdIsExceededEitherWay)
{
    // Open by exactly 100 against a threshold of 100: the comparison is strict, so this one stays
    // out while 100.01 gets in.
    Voucher(1, "EXACT", "C1", 3, 1, "311", "911", 100);
    Voucher(1, "ABOVE", "C1", 3, 2, "311", "911", 100.01);
    const THeader over = Voucher(1, "OVER", "C1", 3, 3, "311", "911", 100);
    // Settles OVER by 250 against an invoice of 100, which leaves -150. Its size, not its sign, is
    // held against the threshold, so an overpaid invoice is listed too.
    Voucher(7, "B1", "C1", 3, 20, "384", "311", 250, &over);
    Voucher(1, "OTHER", "C2", 3, 4, "311", "911", 500);
    // Booked on 312 instead of 311, so its 500 does not count as a customer's debt despite being
    // well over the threshold.
    Voucher(1, "NOACC", "C1", 3, 5, "312", "911", 500);
    TReminderParams params = Params();
    params.threshold = 100;
    EXPECT_EQ(Numbers(params), (QStringList{QStringLiteral("ABOVE"), QStringLiteral("OVER"), QStringLiteral("OTHER")}))
        << "open by exactly 100 and one off the customer accounts are left out";
    params.partner = QStringLiteral("C1");
    EXPECT_EQ(Numbers(params), (QStringList{QStringLiteral("ABOVE"), QStringLiteral("OVER")}));
    // Only EXACT is due by 1 March, and the threshold still shuts it out. The others fall due on
    // the 2nd or later, so nothing remains even with the partner filter cleared.
    params.to = QDate(2007, 3, 1);
    params.partner.clear();
    EXPECT_EQ(Numbers(params), QStringList()) << "due dates compared as dates: 03.01 is before the others";
}

TEST_F(ReminderRunTest, SavedHandlingTakesTheInvoicesOfThePreviousReminderAndMovesTheirCounters)
{
    const THeader first = Voucher(1, "ONCE", "C1", 3, 1, "311", "911", 1000);
    const THeader never = Voucher(1, "NEVER", "C1", 3, 2, "311", "911", 1000);
    // One invoice now counts as reminded once and the other as never reminded, which is the
    // difference that reminder number 2 has to tell apart.
    SetCounter(first, 1);
    QTemporaryDir folder;
    const TLetterAddress from{QStringLiteral("Saját Kft."), QStringLiteral("1011"), QStringLiteral("Budapest"),
                              QStringLiteral("Fő u. 1.")};
    TReminderParams params = Params();
    params.reminderNumber = 2;
    params.saved = false;
    ASSERT_TRUE(WriteReminderMailMerge(man_, params, from, folder.path() + u'/'));
    EXPECT_EQ(Counter(first), 1) << "without saving no counter moves";
    EXPECT_EQ(Counter(never), 0);

    params.saved = true;
    // Reminder 2 takes invoices whose counter stands at 1. This must be asked before the saving
    // run, which moves ONCE to 2 and so out of the selection.
    EXPECT_EQ(Numbers(params), QStringList{QStringLiteral("ONCE")});
    ASSERT_TRUE(WriteReminderMailMerge(man_, params, from, folder.path() + u'/'));
    EXPECT_EQ(Counter(first), 2);
    EXPECT_EQ(Counter(never), 0);
    QFile file(folder.path() + QStringLiteral("/letter01.ttb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = FromCp1250(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One heading line and one letter line: NEVER adds nothing, and no output of the earlier
    // unsaved run is left in the file.
    ASSERT_EQ(lines.size(), 2);
    const QStringList fields = lines[1].split(u'\t');
    EXPECT_EQ(fields.value(4), QStringLiteral("Emlékeztetett Vevő"));
    EXPECT_EQ(fields.value(8), QStringLiteral("ONCE"));
    // Eight leading fields, then 40 invoice places of six fields each, 248 in total. The split
    // keeps empty parts, so unused places count and the width is the same for a single invoice.
    // Field 8 is therefore the first field of the first place.
    EXPECT_EQ(fields.size(), 8 + 40 * 6);
}

TEST_F(ReminderRunTest, TheBalanceLetterIgnoresACreditAfterItsDate)
{
    const THeader invoice = Voucher(1, "BAL", "C1", 3, 1, "311", "911", 1000);
    // Pays the invoice in full on 15 July, after the cut-off of 30 June set below.
    Voucher(7, "LATE", "C1", 7, 15, "384", "311", 1000, &invoice);
    TReminderParams params = Params();
    params.to = QDate(2007, 6, 30);
    // Mode F counts the July payment, so 1000 - 1000 leaves nothing open and the invoice drops
    // out.
    params.mode = 'F';
    EXPECT_EQ(Numbers(params), QStringList()) << "the reminder counts every settlement";
    // Mode E stops at the cut-off date, so the same invoice is still open by its full 1000.
    params.mode = 'E';
    const std::vector<TReminderInvoice> invoices = CollectReminderInvoices(man_, params);
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_DOUBLE_EQ(invoices[0].open, 1000);
    EXPECT_DOUBLE_EQ(invoices[0].amount, 1000);
}

// A currency invoice part paid in currency: the open currency amount is
// what of its currency value the settlements left, in both letters.
TEST_F(ReminderRunTest, TheOpenCurrencyAmountIsTheCurrencyValueLessTheCurrencySettlements)
{
    const THeader invoice = Voucher(1, "EUR1", "C1", 3, 1, "311", "911", 3000, nullptr, "", "EUR", 10);
    // Pays 1200 of the 3000 and 4 of the 10 EUR, leaving 1800 and 6. It is dated 5 March, before
    // the end of the range, so the balance letter counts it as well.
    Voucher(7, "EP1", "C1", 3, 5, "384", "311", 1200, &invoice, "", "EUR", 4);
    for (const char mode : {'F', 'E'}) {
        TReminderParams params = Params();
        params.mode = mode;
        const std::vector<TReminderInvoice> invoices = CollectReminderInvoices(man_, params);
        ASSERT_EQ(invoices.size(), 1u) << mode;
        EXPECT_EQ(invoices[0].currency, QStringLiteral("EUR"));
        EXPECT_DOUBLE_EQ(invoices[0].currencyAmount, 10) << mode;
        EXPECT_DOUBLE_EQ(invoices[0].currencyOpen, 6) << mode;
        EXPECT_DOUBLE_EQ(invoices[0].open, 1800) << mode;
    }
}

// An invoice carried over from an earlier year (qualification 250) is
// shown as the earlier invoice its reference names, read in the business
// year of the reference's date; its own key stays for the counter.
TEST_F(ReminderRunTest, ACarriedOverInvoiceShowsTheEarlierInvoiceOfItsReference)
{
    // Gives year 06 its own empty files before anything opens them. Year 05 gets none, which case
    // A4 depends on.
    CreateRecordFile(PrgIni().DataDir, QStringLiteral("BIZFEJ06.BDT"));
    CreateRecordFile(PrgIni().DataDir, QStringLiteral("UGYFEL06.BDT"));
    // An earlier invoice as a bare header: date3 voucher date, fulfilment, due.
    const auto earlier = [](TTopFile* file, const char* number, const uint8_t (&date)[3], uint8_t fulfilledDay) {
        THeader header = vouchers::ZeroHeader();
        header.btip = 1;
        Put(header.bszam, 8, number);
        std::memcpy(header.bdatum, date, 3);
        // The due date is one month after the voucher date, with the century byte in front: {6,
        // 11, 5} becomes 5 December 2006. The month does not carry into the next year, so a
        // December date must not be passed in.
        const uint8_t due[4] = {20, date[0], uint8_t(date[1] + 1), date[2]};
        const uint8_t fulfilled[4] = {20, date[0], date[1], fulfilledDay};
        std::memcpy(header.fdatum, due, 4);
        std::memcpy(header.tdatum, fulfilled, 4);
        Put(header.ugyf, 6, "C1");
        Put(header.hszam, 8, "");
        Put(header.LBszam, 25, "");
        header.stat = 1;
        InsertRecord(file, header);
    };
    TTopMan year06;
    // The year is set before the file is asked for, so that E06 goes into the 06 file and not the
    // current year's.
    year06.Year = 6;
    earlier(year06.Bizfej(), "E06", {6, 11, 5}, 4);
    earlier(man_.Bizfej(), "E07", {7, 1, 10}, 9); // no rows: never reminded itself

    struct TCase {
        const char* number;
        uint8_t qualification;
        const char* reference;
        uint8_t referenceDate[4];
        const char* shownNumber;
        QDate voucherDate, fulfilment, due;
    };
    const QDate own(2007, 3, 1);
    // A1 finds its reference in another year and A2 in the current one. A3 names an unknown number
    // and A4 a year that cannot be opened, so both keep their own number and dates. A5 has a valid
    // reference but not qualification 250, so the reference is ignored. Where the invoice's own
    // data stays, the fulfilment is a null date.
    const TCase cases[] = {
        {"A1", 250, "E06", {20, 6, 11, 5}, "E06", QDate(2006, 11, 5), QDate(2006, 11, 4), QDate(2006, 12, 5)},
        {"A2", 250, "E07", {20, 7, 1, 10}, "E07", QDate(2007, 1, 10), QDate(2007, 1, 9), QDate(2007, 2, 10)},
        {"A3", 250, "NINCS", {20, 6, 11, 5}, "A3", own, QDate(), own},
        {"A4", 250, "E06", {20, 5, 11, 5}, "A4", own, QDate(), own}, // year 05 has no files
        {"A5", 0, "E06", {20, 6, 11, 5}, "A5", own, QDate(), own},
    };
    for (const TCase& c : cases) {
        THeader header = Voucher(1, c.number, "C1", 3, 1, "311", "911", 1000);
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        header.etip = c.qualification;
        // Type, number and date together name the earlier invoice; type 1 matches the btip given
        // to E06 and E07.
        header.htip = 1;
        Put(header.hszam, 8, c.reference);
        std::memcpy(header.hdatum, c.referenceDate, 4);
        man_.Bizfej()->DataLen = sizeof header;
        // No read comes first, so this update relies on Voucher leaving its new header as the
        // current record of the file.
        ASSERT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key));
    }
    // The years are looked for in the manager's folder, as a window's names it.
    man_.DefaultFolder = PrgIni().DataDir;
    man_.ResetRequest();
    std::vector<TReminderInvoice> invoices = CollectReminderInvoices(man_, Params());
    // Collecting alone gives the carried-over invoices; this second step replaces their shown
    // number and dates in place.
    TakeEarlierInvoicesTexts(man_, invoices);
    ASSERT_EQ(invoices.size(), std::size(cases));
    for (size_t i = 0; i < invoices.size(); ++i) {
        const TCase& c = cases[i];
        SCOPED_TRACE(c.number);
        EXPECT_EQ(invoices[i].number, QString::fromLatin1(c.shownNumber));
        EXPECT_EQ(invoices[i].voucherDate, c.voucherDate);
        EXPECT_EQ(invoices[i].fulfilment, c.fulfilment);
        EXPECT_EQ(invoices[i].due, c.due);
        // The number takes the eight bytes after the key's first byte, and trimming removes the
        // padding.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(invoices[i].key) + 1, 8).trimmed(), QByteArray(c.number))
            << "the counter stays the carried-over invoice's";
    }
}

} // namespace

namespace {

using reminders::TFizFelsz;

// Inherits the login, the partners and the counter helpers, and groups the window tests under a
// suite name of their own.
class ReminderWindowTest : public ReminderRunTest {};

// FKV13 as the menu opens it: the saved reminder writes the letter file of
// the data folder and moves the counter; FKV13E opens the balance letter.
TEST_F(ReminderWindowTest, TheMenuCodesOpenTheLettersAndTheRunWritesTheFile)
{
    const THeader invoice = Voucher(1, "MENU", "C1", 3, 1, "311", "911", 1000);
    auto* window = Run<TFizFelsz>("FKV13");
    ASSERT_NE(window, nullptr) << "FKV13 opens the payment reminder";
    EXPECT_EQ(window->Mode(), 'F');
    window->tol->SetDate(PackedDate{20, 7, 1, 1});
    window->ig->SetDate(PackedDate{20, 7, 12, 31});
    // Index 0 is the saving choice, so the run has to raise the invoice's counter from 0 to 1.
    window->RadioGroup1->SetItemIndex(0);
    window->RadioGroup2->SetItemIndex(1); // "Word körlevél"
    window->partner->SetText(QStringLiteral("C1"));
    const QString path = PrgIni().DataDir + QStringLiteral("letter01.ttb");
    // Removes any file left by an earlier run, so that opening it below proves this run wrote it.
    QFile::remove(path);
    ASSERT_TRUE(window->Process());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The tabs on both sides make this match a whole field and not part of a longer text.
    EXPECT_TRUE(FromCp1250(file.readAll()).contains(QStringLiteral("\tMENU\t")));
    EXPECT_EQ(Counter(invoice), 1);
    window->close();

    auto* balance = Run<TFizFelsz>("FKV13E");
    ASSERT_NE(balance, nullptr) << "FKV13E opens the balance letter";
    EXPECT_EQ(balance->Mode(), 'E');
    balance->close();
}

// "&Lista" (F6) serves "Partner:" only: it offers the partners a letter
// may go to (supplier-customers and plants) with their kinds in the status
// bar, and its choice lands in the field with the partner's name.
TEST_F(ReminderWindowTest, TheListOfThePartnerFieldOffersTheLetterPartnersAndPutsTheChosenOneIntoIt)
{
    Partner("P1", "Üzemi Partner", 0x40);
    Partner("Z1", "Biztosító Partner", 0x01);
    auto* window = Run<TFizFelsz>("FKV13");
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    struct TStep {
        QWidget* field;
        bool enabled;
    };
    // The partner field is visited twice with other fields between, so the button is seen turning
    // on, off and on again. Ending on the partner field also leaves the button enabled for the
    // click below.
    for (const TStep& step : {TStep{window->ugyint, false}, TStep{window->partner, true}, TStep{window->tol, false},
                              TStep{window->Minimum, false}, TStep{window->partner, true}}) {
        // TSuperIO fields are entered through Activate, while other widgets take the focus
        // directly.
        if (auto* io = qobject_cast<TSuperIO*>(step.field))
            io->Activate();
        else
            step.field->setFocus();
        // Waits, because the button may follow the focus change only after further events have
        // been handled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->BtnLista->isEnabled() == step.enabled; }))
            << step.field->objectName().toStdString();
    }
    // Just the start of a code: the list is expected to open with C1 highlighted, whose kind the
    // status bar then shows.
    window->partner->SetText(QStringLiteral("C"));
    window->BtnLista->click();
    auto* list = window->findChild<TUgyfLis*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    QStringList listed;
    for (int row = 1; row <= list->lista->RowCount(); ++row)
        if (list->lista->RowValid(row))
            listed << list->lista->CellText(row, 1).trimmed();
    EXPECT_TRUE(listed.contains(QStringLiteral("C1"))) << listed.join(u',').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("P1"))) << "a plant";
    EXPECT_FALSE(listed.contains(QStringLiteral("Z1"))) << "an insurer gets no letter";
    EXPECT_EQ(list->lista->CellText(list->lista->HighlightedRow(), 1).trimmed(), QStringLiteral("C1"));
    auto* kinds = list->findChild<QLabel*>(QStringLiteral("KindPanel"));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->text(), PartnerKindText(0x10, 0));
    list->BtnRendben->click();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->partner->Text() == QStringLiteral("C1"); }))
        << window->partner->Text().toStdString();
    EXPECT_EQ(window->PartnerName->text(), QStringLiteral("Emlékeztetett Vevő"));
    delete window;
}

// The window comes back where it was closed, with the handling and the
// format chosen then; the first time it is centred at the defaults.
TEST_F(ReminderWindowTest, TheWindowKeepsItsPlaceAndItsHandlingAndFormat)
{
    auto* window = Run<TFizFelsz>("FKV13");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->RadioGroup1->ItemIndex(), 1) << "Mentés nélkül";
    EXPECT_EQ(window->RadioGroup2->ItemIndex(), 0) << "Grafikus";
    window->move(123, 145);
    // Both choices are moved off their defaults, so a restored value cannot be mistaken for a
    // default one.
    window->RadioGroup1->SetItemIndex(0);
    window->RadioGroup2->SetItemIndex(1);
    window->close();
    // Carries out any pending deferred deletion now, so a closed window waiting to be deleted is
    // gone before the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opened under the other menu code on purpose: the place and the choices are shared by both
    // letters.
    auto* again = Run<TFizFelsz>("FKV13E");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pos(), QPoint(123, 145));
    EXPECT_EQ(again->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(again->RadioGroup2->ItemIndex(), 1);
    again->close();
}

} // namespace
