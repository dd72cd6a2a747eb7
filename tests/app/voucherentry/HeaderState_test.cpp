// A stored voucher's qualification and state commands, validity and storno,
// cash settlement and the payment-mode choice, through the header window.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/print/TGSzamlaForm.h"
#include "app/users/TUsersList.h"
#include "app/users/TfrmSlUsersNam.h"
#include "app/users/TfrmUser2Prop.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/voucherentry/TFrmFizmoElo.h"
#include "base/controls/TXButton.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <functional>
#include <utility>

namespace entrytest {
namespace {

namespace op = engine::op;

// Runs the header window's commands against the store and checks what was written. A test saves or
// opens a voucher, triggers a command by its menu text and then rereads the records. Boxes and
// dialogs open inside the trigger, so answers and WhenModal handlers have to be set up before it.
// The window works on the header it last read, so after a change made behind it the test calls
// Visszaolvas before expecting the command to go through. Snapshots taken with Store() show
// whether a refused command wrote anything.
class HeaderStateTest : public HeaderTest {
protected:
    // The status of the stored header and of each of its rows.
    std::vector<int> Statuses(const THeaderStored& header)
    {
        // Rereads the header first, so the status and the row count are the stored ones and not
        // those of the caller's copy.
        const THeaderStored stored = Reread(header);
        std::vector<int> statuses{stored.stat};
        // Rows are numbered from 1. A row's key is the first 12 bytes of its header followed by
        // the line number, so row 2 has 2 in key[12].
        for (int line = 1; line <= stored.tetdb; ++line) {
            uint8_t key[255] = {};
            std::memcpy(key, &stored, 12);
            key[12] = uint8_t(line);
            schema::BIZTET_Record row{};
            if (man().Biztet()->btrv(op::kGetEqual, &row, 0, key))
                statuses.push_back(row.stat);
        }
        // A row that is not found adds nothing: the result is the header's status followed by one
        // status for each row read.
        return statuses;
    }
    // Dates the header back from today for CheckSettlementDate. Only the record in memory changes;
    // nothing is stored.
    void DaysAgo(THeaderStored& header, int days)
    {
        PackedDate date = TPrfStdDates::Today;
        TPrfStdDates::DecDatum(date, days);
        std::memcpy(header.kdatum, &date, 4);
    }
};

TEST_F(HeaderStateTest, EveryQualificationCodeMapsToItsItemAndBack)
{
    // Runs through the list in both forms, since the packaging item lengthens it from 19 to 20
    // entries.
    for (bool packaging : {false, true}) {
        const QStringList items = QualificationItems(packaging);
        ASSERT_EQ(items.size(), packaging ? 20 : 19);
        for (int index = 0; index < items.size(); ++index) {
            // Takes each item to its code and back. Item 4 must return as 4, while items 1 to 3
            // return as 0.
            const uint8_t code = QualificationCode(index, packaging);
            // The items other header fields carry read back as the first one.
            EXPECT_EQ(QualificationIndex(code, packaging), index >= 1 && index <= 3 ? 0 : index)
                << items[index].toStdString();
        }
    }
    // Item 19 exists only in the packaging list, where its code is 25. Without packaging that code
    // has no item and gives -1, as the unknown code 77 does even with packaging.
    EXPECT_EQ(QualificationCode(19, true), 25);
    EXPECT_EQ(QualificationIndex(25, false), -1);
    EXPECT_EQ(QualificationIndex(77, true), -1);
}

TEST_F(HeaderStateTest, TheWindowShowsAndReadsTheQualification)
{
    // The shorter list applies from here on, which is why code 25 finds no item further down.
    Ert().gongyszlev = false;
    TBizfejForm* form = NewHeader(1);
    // List position and stored code differ: item 9 is read as code 6, and code 1 below is shown as
    // item 4.
    form->SzamlaTip->setCurrentIndex(9);
    EXPECT_EQ(form->ReadQualification(), 6);
    form->Header.etip = 1;
    EXPECT_EQ(form->ShowQualification(true), 4);
    EXPECT_EQ(form->SzamlaTip->currentIndex(), 4);
    // With qualification 1 shown, the command that releases a reservation is available.
    EXPECT_TRUE(form->Command(QStringLiteral("Foglalás felszabadítás"))->isEnabled());
    // Without "gongyszlev" a stored returnable-packaging code shows nothing.
    form->Header.etip = 25;
    EXPECT_EQ(form->ShowQualification(true), -1);
    EXPECT_EQ(form->SzamlaTip->currentIndex(), -1);
    // With false as the argument the result is 0 for the very same code 25 that gave -1 above.
    EXPECT_EQ(form->ShowQualification(false), 0);
}

TEST_F(HeaderStateTest, AStornoIsOfAnotherVoucherUnlessItReversesASalesInvoice)
{
    TBizfejForm* form = NewHeader(9);
    // On a voucher of type 9 only the reference type 1 makes the answer false; reference 0 also
    // counts as another voucher.
    for (int reference = 0; reference <= 14; ++reference) {
        form->Header.htip = uint8_t(reference);
        EXPECT_EQ(form->IsStornoOfOther(), reference != 1) << reference;
    }
    // A type 1 voucher is no storno, even with a reference that gave true for type 9.
    form->Header.btip = 1;
    form->Header.htip = 2;
    EXPECT_FALSE(form->IsStornoOfOther());
}

TEST_F(HeaderStateTest, DeliveryNotesOpenAndCloseWithTheirRows)
{
    THeaderStored note = SaveVoucher(12, QStringLiteral("SZ000012"));
    // Puts the note into the closed state the command starts from: status 6 with bit 3 of res71
    // set.
    ChangeStored(note, [](THeaderStored& h) { h.stat = 6; h.res71 |= 0x08; }, true);
    TBizfejForm* form = OpenStored(note);
    form->Command(QStringLiteral("Szállítólevelek felnyitása/lezárása"))->trigger();
    const std::vector<int> opened = Statuses(note);
    // Comparing with a vector of the same length filled with 3 checks that the header and the rows
    // read share one status.
    EXPECT_EQ(opened, std::vector<int>(opened.size(), 3));
    EXPECT_EQ(Reread(note).res71 & 0x08, 0);
    // The window's own header must follow the stored one, because the second trigger comes without
    // a reread and decides from the state it finds.
    EXPECT_EQ(form->Header.stat, 3);
    // And closed again: doubled, bit 3 set.
    form->Command(QStringLiteral("Szállítólevelek felnyitása/lezárása"))->trigger();
    const std::vector<int> closed = Statuses(note);
    EXPECT_EQ(closed, std::vector<int>(closed.size(), 6));
    EXPECT_EQ(Reread(note).res71 & 0x08, 0x08);
}

TEST_F(HeaderStateTest, OrderApprovalClearsOnlyAnOrderAwaitingApproval)
{
    THeaderStored order = SaveVoucher(10, QStringLiteral("RV000010"));
    // Qualification 7 is not the one the command clears, so the whole store must stay as it was.
    // Qualification 6 below is cleared to 0.
    ChangeStored(order, [](THeaderStored& h) { h.etip = 7; }, true);
    TBizfejForm* form = OpenStored(order);
    const TStoreCopy before = Store();
    form->Command(QStringLiteral("Vevő rendelés engedélyezése"))->trigger();
    EXPECT_TRUE(Store() == before);

    ChangeStored(order, [](THeaderStored& h) { h.etip = 6; }, true);
    // The window still holds the header with qualification 7; without this reread the command
    // would not work from the new value.
    form->Visszaolvas();
    form->Command(QStringLiteral("Vevő rendelés engedélyezése"))->trigger();
    EXPECT_EQ(Reread(order).etip, 0);
    uint8_t key[255] = {};
    std::memcpy(key, &order, 12);
    key[12] = 1;
    schema::BIZTET_Record row{};
    ASSERT_TRUE(man().Biztet()->btrv(op::kGetEqual, &row, 0, key));
    EXPECT_EQ(row.etip, 0);
}

TEST_F(HeaderStateTest, ReleasingAReservationClearsTheQualificationOfTheVoucherAndItsRows)
{
    THeaderStored order = SaveVoucher(10, QStringLiteral("RV000011"));
    ChangeStored(order, [](THeaderStored& h) { h.etip = 1; }, true);
    TBizfejForm* form = OpenStored(order);
    // The answer is queued before the trigger because the question is asked, and answered, before
    // trigger() returns.
    boxes_.Answer(mrYes);
    form->Command(QStringLiteral("Foglalás felszabadítás"))->trigger();
    EXPECT_TRUE(Shown(QStringLiteral("A foglalás megszüntetésével a kiszállítás megvalósult?"))) << Boxes();
    EXPECT_EQ(Reread(order).etip, 0);
}

TEST_F(HeaderStateTest, TheOwnerIsNotChangedOverAnotherUsersChange)
{
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000051"));
    TBizfejForm* form = OpenStored(invoice);
    // The user list "Felhasználók" as the window opens it: its first user chosen.
    int32_t picked = -1;
    // Arms a handler for one opening of the list, so it is called again before the second trigger.
    // The chosen id goes out through picked, which stays -1 if the list never opens.
    const auto pickFirstUser = [&picked] {
        WhenModal<TfrmSlUsersNam>([&picked](TfrmSlUsersNam* list) {
            EXPECT_EQ(list->windowTitle(), QStringLiteral("Felhasználók"));
            ASSERT_GT(list->List->topLevelItemCount(), 0);
            list->List->setCurrentItem(list->List->topLevelItem(0));
            picked = list->SelectedId();
            list->BtnRendben->click();
        });
    };
    // Another workstation changes the voucher meanwhile.
    ChangeStored(invoice, [](THeaderStored& h) { h.ertek += 1; });
    // Taken after the foreign change, so that a difference found later could only come from the
    // refused command.
    const TStoreCopy before = Store();
    pickFirstUser();
    form->Command(QStringLiteral("Tulajdonos"))->trigger();
    ASSERT_GT(picked, 0);
    EXPECT_TRUE(Shown(QStringLiteral("Másik felhasználó által módosítva lett"))) << Boxes();
    EXPECT_TRUE(Store() == before);
    // Read again, the owner byte alone changes.
    form->Visszaolvas();
    // The expected record is the stored one with only the owner byte replaced. Comparing all its
    // bytes therefore shows a change to any other field too.
    THeaderStored expected = Reread(invoice);
    pickFirstUser();
    form->Command(QStringLiteral("Tulajdonos"))->trigger();
    expected.muser = vouchers::UserByte(picked);
    const THeaderStored owned = Reread(invoice);
    EXPECT_EQ(std::memcmp(&owned, &expected, sizeof owned), 0);
    EXPECT_EQ(owned.muser, vouchers::UserByte(picked));
}

// "Módosító" and a double click on the status bar show the user who
// changed the voucher, read only.
TEST_F(HeaderStateTest, TheModifyingUserOfTheStatusBarIsShown)
{
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000052"));
    TBizfejForm* form = OpenStored(invoice);
    ASSERT_TRUE(form->StatusPanels[1]->text().startsWith(QStringLiteral("Módosító: ")));
    int shown = 0;
    // Arms one opening of the dialog and is called before each of the two ways to open it. The
    // dialog is left with reject().
    const auto expectProperties = [&shown] {
        WhenModal<TfrmUser2Prop>([&shown](TfrmUser2Prop* properties) {
            EXPECT_EQ(properties->windowTitle(), QStringLiteral("Módosító"));
            ++shown;
            properties->reject();
        });
    };
    expectProperties();
    form->Command(QStringLiteral("Módosító"))->trigger();
    expectProperties();
    QTest::mouseDClick(form->StatusPanels[1], Qt::LeftButton);
    // One opening from the menu command and one from the double click. A way that opened nothing
    // would leave the count at 1.
    EXPECT_EQ(shown, 2) << Boxes();
}

// --- validity ---

TEST_F(HeaderStateTest, AVoucherAValidVoucherRefersToCannotBeInvalidatedUntilThatOneIsInvalid)
{
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000061"));
    THeaderStored referring = SaveVoucher(0, QStringLiteral("E0000061"));
    // Makes the second voucher refer to the invoice by type, number and date. The date field
    // hdatum is one byte longer than bdatum, so the byte 20 goes in front of the three copied
    // ones.
    ChangeStored(referring, [&invoice](THeaderStored& h) {
        h.htip = invoice.btip;
        std::memcpy(h.hszam, invoice.bszam, 8);
        h.hdatum[0] = 20;
        std::memcpy(h.hdatum + 1, invoice.bdatum, 3);
    });
    TBizfejForm* form = OpenStored(invoice);
    form->Command(QStringLiteral("Rekord érvény&telenítés"))->trigger();
    EXPECT_TRUE(Shown(QStringLiteral("Nem évényteleníthető"))) << Boxes();
    EXPECT_EQ(Reread(invoice).stat, 1);

    // With status 0 the referring voucher no longer blocks the invoice, although its reference is
    // still in place.
    ChangeStored(referring, [](THeaderStored& h) { h.stat = 0; });
    boxes_.Answer(mrYes);
    form->Command(QStringLiteral("Rekord érvény&telenítés"))->trigger();
    EXPECT_EQ(Reread(invoice).stat, 0) << Boxes();
}

// Another workstation: a valid voucher of type 0 referring to the invoice
// T0000062; ends with 0 when it was saved.
const bool kReferringTask = otherworkstation::Register("entry-refer-to-invoice", [] {
    // Uses a TTopMan of its own, so it reads and writes the store apart from the test's open
    // files.
    TTopMan man;
    THeaderStored invoice{};
    uint8_t key[255] = {};
    key[0] = 1;
    std::memcpy(key + 1, "T0000062", 8);
    // The key has type and number but zeros after them, so the search takes the first record at or
    // after that point. That may be another voucher, hence the comparison of the number. The task
    // ends with 1 if the invoice is not found and with 2 if the insert fails.
    if (!man.Bizfej()->btrv(op::kGetGreaterOrEqual, &invoice, 0, key) || std::memcmp(invoice.bszam, "T0000062", 8) != 0)
        return 1;
    // Starting from a copy of the invoice carries over its valid status and its remaining fields;
    // only the identity and the reference are replaced.
    THeaderStored referring = invoice;
    referring.btip = 0;
    std::memcpy(referring.bszam, "E0000062", 8);
    referring.htip = invoice.btip;
    std::memcpy(referring.hszam, invoice.bszam, 8);
    referring.hdatum[0] = 20;
    std::memcpy(referring.hdatum + 1, invoice.bdatum, 3);
    // No rows are inserted for this voucher, so its header must count none.
    referring.tetdb = 0;
    return man.Bizfej()->btrv(op::kInsert, &referring, 0, key) ? 0 : 2;
});

// Answers the boxes as the test's answerer does; the first box whose text
// holds the given text first runs the action (another workstation at work).
class TActionOnBox : public TMessagePresenter {
public:
    // Takes the place of the current presenter for as long as the object lives. The answerer is
    // held by reference and has to outlive it.
    TActionOnBox(TMessageBoxAnswerer& answerer, QString text, std::function<void()> action)
        : answerer_(answerer), text_(std::move(text)), action_(std::move(action))
    {
        SetMessagePresenter(this);
    }
    // Puts the test's answerer back, so boxes shown after this scope no longer reach the destroyed
    // object.
    ~TActionOnBox() override { SetMessagePresenter(&answerer_); }
    int Show(const TMessageBoxRequest& request) override
    {
        // The exchange empties action_ before the call, so a box shown during the action, or a
        // later one with the same text, cannot start it again.
        if (action_ && request.Text.contains(text_))
            std::exchange(action_, {})();
        // The box still gets its usual answer and is recorded by the answerer, so Shown() and
        // Boxes() work as in the other tests.
        return answerer_.Show(request);
    }
    bool SelectFolder(const QString& caption, const QString& root, QString& folder) override
    {
        return answerer_.SelectFolder(caption, root, folder);
    }
    void Beep() override { answerer_.Beep(); }

private:
    TMessageBoxAnswerer& answerer_;
    QString text_;
    std::function<void()> action_;
};

// A voucher referring to the invoice saved on another workstation while the
// question is asked: the invalidation is refused where it writes.
TEST_F(HeaderStateTest, AVoucherReferredToWhileTheQuestionIsAskedStaysValid)
{
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000062"));
    const TStoreCopy before = Store();
    TBizfejForm* form = OpenStored(invoice);
    int other = -1;
    // The question appears only once the command has found nothing against the invalidation. The
    // reference saved at that moment can therefore be noticed only by a later check.
    TActionOnBox meanwhile(boxes_, QStringLiteral("Érvénytelenítés"),
                           [&other] { other = otherworkstation::Run("entry-refer-to-invoice"); });
    boxes_.Answer(mrYes);
    form->Command(QStringLiteral("Rekord érvény&telenítés"))->trigger();
    // Makes sure the other workstation really saved its voucher; with 1 or 2 here the refusal
    // below would have no cause.
    ASSERT_EQ(other, 0);
    EXPECT_TRUE(Shown(QStringLiteral("Nem évényteleníthető"))) << Boxes();
    EXPECT_EQ(Reread(invoice).stat, 1);
    TStoreCopy after = Store();
    // BIZFEJ is left out of the comparison because the other workstation has added a header to it.
    // The tables listed must be untouched by the refused invalidation.
    for (const char* table : {"BIZTET", "SZAMLA", "AKESZL", "UGYFEL"})
        EXPECT_TRUE(after[QString::fromLatin1(table)] == before.at(QString::fromLatin1(table))) << table;
}

TEST_F(HeaderStateTest, InvalidatingAndValidatingAgainLeavesBalancesStockAndPartnersAsBefore)
{
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000071"));
    const TStoreCopy before = Store();
    TBizfejForm* form = OpenStored(invoice);
    boxes_.Answer(mrYes);
    form->Command(QStringLiteral("Rekord érvény&telenítés"))->trigger();
    ASSERT_EQ(Reread(invoice).stat, 0) << Boxes();
    // Shows that the invalidation did change the balances. Without this the comparison after
    // validating could hold simply because nothing had happened.
    EXPECT_NE(Store()[QStringLiteral("SZAMLA")], before.at(QStringLiteral("SZAMLA")));
    boxes_.Answer(mrYes);
    form->Command(QStringLiteral("Rekord érvény&esítés"))->trigger();
    ASSERT_EQ(Reread(invoice).stat, 1) << Boxes();
    TStoreCopy after = Store();
    // Validation has to book back exactly what invalidation took out, so these tables must equal
    // the snapshot from before both commands.
    for (const char* table : {"SZAMLA", "AKESZL", "UGYFEL"})
        EXPECT_TRUE(after[QString::fromLatin1(table)] == before.at(QString::fromLatin1(table))) << table;
    // A valid voucher is only reported valid.
    form->Command(QStringLiteral("Rekord érvény&esítés"))->trigger();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Érvényes"))) << Boxes();
}

// --- storno ---

TEST_F(HeaderStateTest, AStornoOfAnInvoiceWithASerialNumberedRowIsRefused)
{
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000081"));
    schema::BIZMIN_Record serial{};
    // The first 12 bytes tie the record to the voucher and sor to its row 1. The serial number in
    // charge is what the refusal is about.
    std::memcpy(&serial, &invoice, 12);
    serial.sor = 1;
    SetFieldText(serial.charge, QStringLiteral("GY-0001"));
    serial.sarzstip = 1;
    uint8_t key[255] = {};
    ASSERT_TRUE(man().Bizmin()->btrv(op::kInsert, &serial, 0, key));
    // The refusal comes while the storno is being started, so StartStorno itself returns false.
    EXPECT_FALSE(StartStorno(invoice, QStringLiteral("ST000081")));
    EXPECT_TRUE(Shown(QStringLiteral("Nem sztornózható, mert chargeszám azonosítókat is tartalmaz"))) << Boxes();
}

TEST_F(HeaderStateTest, ReversingMarksTheVoucherAndItsRowsAndClearsItsReference)
{
    // The expected status is given for each case because it is not simply doubled: 1 becomes 2 and
    // 3 becomes 6, but 11 becomes 12.
    struct TCase {
        int status, reversed;
    } const cases[] = {{1, 2}, {3, 6}, {11, 12}};
    int n = 0;
    for (const TCase& c : cases) {
        // The counter is padded to two digits, so the first pass gives T0000901 and, below, the
        // storno ST000901. Both keep the eight characters of a voucher number.
        const QString number = QStringLiteral("T00009%1").arg(++n, 2, 10, QLatin1Char('0'));
        THeaderStored invoice = SaveVoucher(1, number);
        ChangeStored(invoice, [&c](THeaderStored& h) {
            h.stat = uint8_t(c.status);
            // Gives the invoice a reference of its own, so that its clearing by the storno can be
            // seen.
            h.htip = 10;
            SetFieldText(h.hszam, QStringLiteral("RV000001"));
        }, true);
        ASSERT_TRUE(StartStorno(invoice, QStringLiteral("ST0009%1").arg(n, 2, 10, QLatin1Char('0')))) << Boxes();
        // Accepting the item window posts the storno and marks the invoice. Pending events are
        // then run before the records are read.
        form_->ItemWindow()->BtnRendben->click();
        QApplication::processEvents();
        const std::vector<int> statuses = Statuses(invoice);
        EXPECT_EQ(statuses, std::vector<int>(statuses.size(), c.reversed)) << c.status << " " << Boxes();
        const THeaderStored reversed = Reread(invoice);
        EXPECT_EQ(reversed.htip, 0);
        EXPECT_TRUE(vouchers::IsBlank(reversed.hszam, 8));
        THeaderStored storno{};
        EXPECT_TRUE(Stored(9, QStringLiteral("ST0009%1").arg(n, 2, 10, QLatin1Char('0')).toLatin1().constData(), storno));
        // Closes this case's window, so that the next invoice starts with a new one.
        delete form_.data();
    }
}

// A storno posts the reversed voucher's rows as they stand: none is added,
// changed or deleted in its item window.
TEST_F(HeaderStateTest, AStornosRowsCannotBeChangedButArePosted)
{
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000131"));
    ASSERT_TRUE(StartStorno(invoice, QStringLiteral("ST000131"))) << Boxes();
    TFkv32Tet* items = form_->ItemWindow();
    // Both ways of editing are closed: typing in the grid and the buttons for new, changed and
    // deleted rows.
    EXPECT_FALSE(items->tetelek->Editable);
    for (QWidget* button : {static_cast<QWidget*>(items->BtnUj), static_cast<QWidget*>(items->BtnModos),
                            static_cast<QWidget*>(items->BtnTorol)})
        EXPECT_FALSE(button->isEnabled()) << qPrintable(button->objectName());
    // The OK button must stay usable, as the storno is posted through it.
    ASSERT_TRUE(items->BtnRendben->isEnabled());
    items->BtnRendben->click();
    QApplication::processEvents();
    THeaderStored storno{};
    ASSERT_TRUE(Stored(9, "ST000131", storno)) << Boxes();
    // The storno carries as many stored rows as the invoice it reverses.
    EXPECT_EQ(StoredRowCount(storno), StoredRowCount(invoice));
}

TEST_F(HeaderStateTest, AStornoWhoseMarkingFailsSavesNothing)
{
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000101"));
    // The voucher counts a row that is not there: marking it fails.
    ChangeStored(invoice, [](THeaderStored& h) { ++h.tetdb; });
    // The snapshot already contains the raised row count, so it is the state the failed storno
    // must leave behind.
    const TStoreCopy before = Store();
    // Starting still succeeds; the missing row is met only when the item window is accepted.
    ASSERT_TRUE(StartStorno(invoice, QStringLiteral("ST000101"))) << Boxes();
    form_->ItemWindow()->BtnRendben->click();
    QApplication::processEvents();
    // Equality of the whole store covers the storno's header and rows as well as the invoice:
    // whatever was written before the failure has to be taken back.
    EXPECT_TRUE(Store() == before) << Boxes();
    THeaderStored storno{};
    EXPECT_FALSE(Stored(9, "ST000101", storno));
}

// --- cash ---

TEST_F(HeaderStateTest, ASettlementLongAfterThePostingDateAsksAndOneOfLastYearIsRefused)
{
    Sysr().bizfill = true;
    Sysr().bizazonmod = false;
    // The limit is 10 days and is inclusive: at 10 days the check passes without a box, at 11 it
    // asks.
    Sysr().pbizdatum = 10;
    TBizfejForm* form = NewHeader(1);
    form->Header.btip = 1;
    struct TCase {
        int daysAgo;
        bool asked;
    } const cases[] = {{10, false}, {11, true}};
    for (const TCase& c : cases) {
        DaysAgo(form->Header, c.daysAgo);
        const size_t before = boxes_.Boxes().size();
        // Answers No, so an asked case returns false. A case that is not asked returns true and
        // leaves the number of boxes unchanged.
        boxes_.Answer(mrNo);
        EXPECT_EQ(form->CheckSettlementDate(), !c.asked) << c.daysAgo;
        EXPECT_EQ(boxes_.Boxes().size() > before, c.asked) << c.daysAgo;
        if (c.asked) {
            EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A kiegyenlítésre adott határidő lejárt")));
        }
    }
    DaysAgo(form->Header, 0);
    // Lowering this byte by one moves today's date into last year. The check then refuses with
    // another message and does not offer to go on.
    form->Header.kdatum[1] = uint8_t(form->Header.kdatum[1] - 1);
    EXPECT_FALSE(form->CheckSettlementDate());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A kiegyenlítés nem hajtható végre"))) << Boxes();
}

TEST_F(HeaderStateTest, SettlingAnInvoiceInCashSavesACashVoucherReferringToIt)
{
    Sysr().bizfill = true;
    PrgIni().AutoNumbering = true;
    Sysr().tckod = "P0001   ";  // the article of cash settlements
    Sysr().wbevetbiz = QStringLiteral("szamla.wms");  // any mask prints
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000111"));
    TBizfejForm* form = OpenStored(invoice);
    boxes_.Answer(mrYes);
    // The cash voucher prints once it is stored.
    THeaderStored printed{};
    bool committed = false;
    // Catches the dialog that opens during settlement. The cast is tested because the handler
    // accepts any QDialog and only the print form holds the voucher.
    WhenModal<QDialog>([&](QDialog* dialog) {
        if (auto* print = dynamic_cast<TGSzamlaForm*>(dialog); print && print->Current()) {
            // The header is copied here because the dialog is left at once and the checks run
            // after the trigger.
            std::memcpy(&printed, &print->Current()->Header, sizeof printed);
            // No transaction may be open while the print form is shown, so the cash voucher has to
            // be committed by then.
            committed = !InTransaction();
        }
        dialog->reject();
    });
    form->Command(QStringLiteral("Számla kiegyenlítés"))->trigger();
    EXPECT_TRUE(Shown(QStringLiteral("Számla kiegyenlítése pénztárba?"))) << Boxes();
    uint8_t key[255] = {};
    std::memcpy(key, &invoice, 12);
    THeaderStored cash{};
    // Searches index 5 with the invoice's own first 12 bytes, which finds the voucher that refers
    // to it rather than the invoice itself.
    ASSERT_TRUE(man().Bizfej()->btrv(op::kGetEqual, &cash, 5, key)) << Boxes();
    EXPECT_EQ(cash.btip, 7);
    EXPECT_EQ(printed.btip, 7) << Boxes();
    EXPECT_EQ(FieldText(printed.bszam), FieldText(cash.bszam));
    EXPECT_TRUE(committed);
    // The window has to be out of editing once the settlement is done.
    EXPECT_EQ(form->EditMode, 0);
}

TEST_F(HeaderStateTest, PrintingClosesAVoucherOfATypeClosedAfterPrintOnce)
{
    // The switch is indexed by voucher type; here it is set for type 1 alone.
    Sysr().priclose[1] = true;
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000121"));
    TBizfejForm* form = OpenStored(invoice);
    form->BizonylatLezar(invoice);
    EXPECT_EQ(Reread(invoice).stat, 3);
    // A second call must leave status 3 alone, so printing again does not move the voucher on.
    form->BizonylatLezar(invoice);
    EXPECT_EQ(Reread(invoice).stat, 3);
    // With the switch off the same call leaves status 1 unchanged.
    Sysr().priclose[1] = false;
    ChangeStored(invoice, [](THeaderStored& h) { h.stat = 1; });
    form->BizonylatLezar(invoice);
    EXPECT_EQ(Reread(invoice).stat, 1);
}

// "&Pénztárbizonylat": the print form closes the voucher after it printed,
// not when it was only looked at.
TEST_F(HeaderStateTest, TheCashVoucherPrintClosesTheVoucherOnlyOnceItPrinted)
{
    Sysr().priclose[7] = true;
    // Any mask prints: the demo's invoice mask stands for the cash receipt's.
    Sysr().wbevetbiz = QStringLiteral("szamla.wms");
    THeaderStored cash = SaveVoucher(7, QStringLiteral("P0000122"));
    TBizfejForm* form = OpenStored(cash);
    bool shown = false;
    // First opening: the form is left without printing, so the status must still be 1.
    WhenModal<QDialog>([&](QDialog* dialog) {
        shown = dynamic_cast<TGSzamlaForm*>(dialog) != nullptr;
        dialog->reject();
    });
    form->Command(QStringLiteral("&Pénztárbizonylat"))->trigger();
    ASSERT_TRUE(shown) << Boxes();
    EXPECT_EQ(Reread(cash).stat, 1);

    // The process id in the name keeps test runs at the same time from writing to one file.
    const QString pdf = QDir::temp().filePath(QStringLiteral("penztar-%1.pdf").arg(QCoreApplication::applicationPid()));
    WhenModal<QDialog>([&](QDialog* dialog) {
        auto* print = dynamic_cast<TGSzamlaForm*>(dialog);
        ASSERT_NE(print, nullptr);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Prints for real, into a PDF. The form is then left by reject() as before, so it is the
        // printing and not the way out that closes the voucher.
        print->PrintLines(printer, TPrintChoice{});
        print->reject();
    });
    form->Command(QStringLiteral("&Pénztárbizonylat"))->trigger();
    QFile::remove(pdf);
    EXPECT_EQ(Reread(cash).stat, 3);
}

TEST_F(HeaderStateTest, EscInThePaymentModeChoiceCountsAsCashAndThePrefixNumbersThisVoucherOnly)
{
    Sysr().fizablak = true;
    Ert().pgbizazon = "PG";
    // Remembers the type 1 prefix, to show that the payment choice does not change the shared
    // settings.
    const QByteArray kept = Sysr().bizazon[1];
    bool asked = false;
    // Armed before NewHeader because the choice opens while the new voucher is being started.
    WhenModal<TFrmFizmoElo>([&](TFrmFizmoElo* choice) {
        asked = true;
        QTest::keyClick(choice, Qt::Key_Escape);
    });
    TBizfejForm* form = NewHeader(1);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(form->PaymentWindowAsked);
    // Esc selects item 3 and locks the field, so the payment mode cannot be changed afterwards.
    EXPECT_EQ(form->fizmo->currentIndex(), 3);
    EXPECT_FALSE(form->fizmo->isEnabled());
    // The prefix is padded to eight characters and applies to this window's numbering only; both
    // shared copies below keep the old value.
    EXPECT_EQ(form->NumberingSettings().bizazon[1], QByteArray("PG      "));
    EXPECT_EQ(Sysr().bizazon[1], kept);
    EXPECT_EQ(vouchers::TVoucherSettings::Current().bizazon[1], kept);

    // "&Csak utalással": no cash payment, and the next voucher has no prefix.
    form->OpenedByCaller = false;
    // Abandons the first voucher, so that the new one is started in the same window and a prefix
    // left over would show.
    form->BtnPardon->click();
    WhenModal<TFrmFizmoElo>([&](TFrmFizmoElo* choice) { choice->BtnUtalas->click(); });
    form->BtnUj->click();
    // The flag is false although the choice was shown again: it stays set only when the choice
    // ended as cash.
    EXPECT_FALSE(form->PaymentWindowAsked);
    EXPECT_NE(form->NumberingSettings().bizazon[1], QByteArray("PG      "));
}


// --- order fulfilment ---

// Under "rendeluj" D the header window's save delivers a new customer order's
// free stock on a delivery note of its own.
TEST_F(HeaderStateTest, ACustomerOrderSavedInTheWindowGetsItsDeliveryNote)
{
    // Set before the order is saved, because the delivery note is made as part of that save.
    Ert().rendeluj = "D";
    Ert().kiszallito = 1;  // the demo's issuing sale code
    const THeaderStored order = SaveVoucher(10, QStringLiteral("RV000001"));
    THeaderStored note{};
    // The type followed by zeros lands on the first voucher of type 12. Without one the search
    // would go on to a higher type, so btip is checked as well.
    uint8_t key[255] = {12};
    ASSERT_TRUE(man().Bizfej()->btrv(op::kGetGreaterOrEqual, &note, 0, key)) << Boxes();
    EXPECT_EQ(note.btip, 12);
    EXPECT_EQ(QByteArray(note.ugyf, 6), QByteArray(kCustomer));
    EXPECT_EQ(note.tetdb, 1);
    // The order keeps its own row; the delivery note has a separate one.
    EXPECT_EQ(Reread(order).tetdb, 1);
}

} // namespace
} // namespace entrytest
