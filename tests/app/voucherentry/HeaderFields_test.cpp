// The header window's fields as the user leaves them, its pick lists (F6)
// and what a choice fills in, and the voucher-list filter dialog.
#include "tests/app/voucherentry/EntryFixture.h"
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/common/TopSL.h"
#include "app/picklists/partners/BizfejLis.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/records/users/UserRestrictions.h"
#include "app/voucherentry/TBizlisFilterForm.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/DEVIZA.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QtEndian>

#include <cstring>
#include <functional>

namespace entrytest {
namespace {

// Adds nothing to HeaderTest; it only gives these tests a suite name of their own. The helpers
// they call are inherited.
class HeaderFieldsTest : public HeaderTest {};

// Leaving the field with an unknown code first offers to make a new partner. With No the field
// reports the missing partner and keeps the user in it.
TEST_F(HeaderFieldsTest, APartnerMissingFromTheMasterIsRefusedWhenNoNewOneIsMade)
{
    Sysr().partnerk = true;
    TBizfejForm* form = NewHeader(1);
    // Queued before the field is left, because the question is raised and answered within Leave.
    boxes_.Answer(mrNo);
    // Leave types the text, moves on to the second widget and tells whether the field let the user
    // go; false means that the value was refused.
    EXPECT_FALSE(Leave(form->ugyf, QStringLiteral("X99999"), form->devizaIO));
    EXPECT_TRUE(Shown(QStringLiteral("A partner hiányzik a törzsből"))) << Boxes();
    EXPECT_TRUE(Shown(QStringLiteral("Új"))) << Boxes();

    // The known partner passes and shows its name and address.
    EXPECT_TRUE(Leave(form->ugyf, QString::fromLatin1(kCustomer), form->devizaIO)) << Boxes();
    EXPECT_EQ(form->ugyfNev->text(), QStringLiteral("Alföldi Kereskedelmi Kft."));
    EXPECT_EQ(form->ugyfCim->text(), QStringLiteral("6720 Szeged, Kárász utca 12."));
    // A customer invoice proposes transfer and the partner's payment days.
    EXPECT_EQ(form->fizmo->currentIndex(), 4);
    // The days come with the partner, so they are checked only after the known code has been
    // accepted.
    EXPECT_EQ(form->PaymentDays, 8);
}

// The three partners differ in their type bits alone: 0x20 is the warehouse, 0x40 the plant and
// 0x10 the trading partner. Plain 0x20 exists but is not external, and RK9999 is not stored at
// all, so the two refusals have different texts.
TEST_F(HeaderFieldsTest, AnExternalWarehouseNeedsTheWarehouseBitWithTradingOrPlant)
{
    // The bits give 0x60, 0x20 and 0x30. The first and the last have a second bit beside 0x20 and
    // are accepted.
    PutPartner("RK0056", "Raktár és telep", 0x20 | 0x40);
    PutPartner("RK0005", "Csak raktár", 0x20);
    PutPartner("RK0045", "Kereskedő raktár", 0x10 | 0x20);
    struct TCase {
        const char* code;
        bool accepted;
        const char* message;
    } const cases[] = {
        {"RK0056", true, nullptr},
        {"RK0045", true, nullptr},
        {"RK0005", false, "Nem külső raktár"},
        {"RK9999", false, "A raktár hiányzik, vagy nem külső raktár"},
    };
    TBizfejForm* form = NewHeader(1);
    for (const TCase& c : cases) {
        // Remembered for each case, so that a refusal must bring a box of its own and cannot pass
        // on the text of the one before.
        const size_t before = boxes_.Boxes().size();
        // All cases use the same window, so a refused code is simply typed over by the next one.
        EXPECT_EQ(Leave(form->kulso_rakt, QString::fromLatin1(c.code), form->htip), c.accepted) << c.code;
        if (c.message)
            EXPECT_TRUE(boxes_.Boxes().size() > before && boxes_.LastBox().Text.contains(QString::fromUtf8(c.message)))
                << c.code << ": " << Boxes();
        else
            EXPECT_FALSE(form->raktNev->text().isEmpty()) << c.code;
    }
}

TEST_F(HeaderFieldsTest, AWarehouseTakenAwayFromTheUserIsRefusedAndNotListed)
{
    // Warehouse restrictions of the user in this company (USERSPER kind 5):
    // the warehouse of the test, the demo's two location warehouses, its
    // shop and its warehouse in Győr.
    for (const char* warehouse : {kWarehouse, "RLOK00", "RLOK01", "RBOLT1", "RGYOR1"}) {
        // Opened anew for each warehouse and closed at the end of the round, before the header
        // window is made.
        TTopFile file(PrgIni().ProgramDir, QStringLiteral("USERSPER.DAT"), 0, nullptr);
        // Zeroed, so that bytes not filled below hold no leftovers. The buffer is larger than this
        // kind of record needs; DataLen says how much of it is written.
        uint8_t record[76] = {};
        // The record starts with the kind in two bytes, followed by the user's number in four
        // bytes from offset 2. Both are stored little-endian whatever the machine's own order is.
        qToLittleEndian<int16_t>(rkWarehouse, record);
        qToLittleEndian<int32_t>(PrgIni().UserNumber, record + 2);
        // The company name fills eight bytes, padded with spaces and with no terminating zero. The
        // warehouse code follows it at once in six bytes, so each code in the list must have six
        // characters.
        std::memcpy(record + RestrictionHeaderLength, "DEMO    ", 8);
        std::memcpy(record + RestrictionHeaderLength + 8, warehouse, 6);
        // Set before the insert, which takes the length of the record from it.
        file.DataLen = uint16_t(RestrictionRecordLength(rkWarehouse));
        uint8_t key[255] = {};
        // The key buffer is only room for the engine to write the new record's key into; nothing
        // here reads it.
        ASSERT_TRUE(file.btrv(engine::op::kInsert, record, 0, key)) << file.Status;
    }
    // Made after the restrictions are stored, so that the window cannot have been set up without
    // them.
    TBizfejForm* form = NewHeader(1);
    // The same code is accepted in the other tests, so the refusal comes from the restriction. The
    // text is the one for a missing warehouse.
    EXPECT_FALSE(Leave(form->kulso_rakt, QString::fromLatin1(kWarehouse), form->htip));
    EXPECT_TRUE(Shown(QStringLiteral("A raktár hiányzik, vagy nem külső raktár"))) << Boxes();
    // The demo's external warehouses, all taken away, are not offered either.
    form->kulso_rakt->setEnabled(true);
    // The list button serves the field that last had the focus, so the field must be enabled and
    // focused before the click.
    form->kulso_rakt->setFocus();
    form->BtnLista->click();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A listában nincs adat"))) << Boxes();
}

// The name beside the warehouse belongs to the code shown. It must be there for the stored voucher
// and must go when a new entry empties the code.
TEST_F(HeaderFieldsTest, TheWarehouseNameFollowsTheVoucherShown)
{
    const THeaderStored stored = SaveVoucher(1, QStringLiteral("T0000131"));
    TBizfejForm* form = OpenStored(stored);
    EXPECT_EQ(form->kulso_rakt->text(), QString::fromLatin1(kWarehouse));
    const QString name = form->raktNev->text();
    // Without this the last check would pass even if the name were never filled in.
    EXPECT_FALSE(name.isEmpty());
    // A new voucher's blank warehouse shows no name of the one before.
    form->BtnUj->click();
    EXPECT_TRUE(form->kulso_rakt->text().isEmpty());
    EXPECT_TRUE(form->raktNev->text().isEmpty()) << form->raktNev->text().toStdString();
}

// Goes through three ways of leaving the number: blank, the first character kept, and the first
// character changed. Only the last keeps what was typed.
TEST_F(HeaderFieldsTest, AnAutoNumberedTypeKeepsANumberWhoseFirstCharacterWasChanged)
{
    Sysr().bizfill = true;
    PrgIni().AutoNumbering = true;
    TBizfejForm* form = NewHeader(1);
    // Left blank: the next number of the type.
    EXPECT_TRUE(Leave(form->bszam, QString(), form->bdatEvHoNap));
    const QString numbered = form->bszam->text();
    // The two numbers typed below are one character and seven digits, the same length as this one,
    // so the first character is all that decides.
    ASSERT_EQ(numbered.size(), 8) << numbered.toStdString();
    // Its first character kept: numbered again.
    EXPECT_TRUE(Leave(form->bszam, numbered.left(1) + QStringLiteral("7654321"), form->bdatEvHoNap));
    EXPECT_EQ(form->bszam->text(), numbered);
    // Another first character: the typed number stays.
    const QString typed = (numbered.startsWith(u'Q') ? QStringLiteral("R") : QStringLiteral("Q")) + QStringLiteral("1234567");
    // The typed number starts with Q, or with R if the automatic one already starts with Q, so it
    // differs from it in any case.
    EXPECT_TRUE(Leave(form->bszam, typed, form->bdatEvHoNap));
    EXPECT_EQ(form->bszam->text(), typed);
}

// Both delivery note types run under the same two settings. Leaving the type gives a number to
// type 12, while type 13 is left blank for the user to fill in.
TEST_F(HeaderFieldsTest, WithBizfillLeavingTheTypeNumbersADeliveryNoteOutButNotIn)
{
    Sysr().bizfill = true;
    PrgIni().AutoNumbering = true;
    struct TCase {
        int type;
        bool numbered;
    } const cases[] = {{12, true}, {13, false}};
    for (const TCase& c : cases) {
        TBizfejForm* form = NewHeader(c.type);
        form->ParamSet.alap = 2;
        // A disabled widget takes no focus and so could not be left either.
        form->btip->setEnabled(true);
        form->btip->setCurrentIndex(c.type);
        EXPECT_TRUE(Leave(form->btip, QString(), form->bdatEvHoNap)) << c.type;
        // Trimmed first, so that a number made of spaces counts as blank.
        EXPECT_EQ(!form->bszam->text().trimmed().isEmpty(), c.numbered) << c.type << " " << form->bszam->text().toStdString();
        delete form;
    }
}

// 15 February plus 30 days is 16 March in 2024: 14 days reach 29 February, as it is a leap year,
// and 16 more remain.
TEST_F(HeaderFieldsTest, DaysToTheDueDateCountFromTheVoucherDate)
{
    TBizfejForm* form = NewHeader(1);
    // Only set, not left: the command must read the date from the field itself.
    form->bdatEvHoNap->setText(QStringLiteral("24.02.15"));
    // Stays 0 unless the dialog has really opened, so the check after the command also proves that
    // the handler ran.
    int days = 0;
    // Registered before the command is triggered, because the modal dialog holds up the trigger
    // until it is closed.
    WhenModal<QInputDialog>([&](QInputDialog* dialog) {
        dialog->setIntValue(30);
        days = 30;
        dialog->accept();
    });
    form->Command(QStringLiteral("Napok száma fizetési határidőhöz"))->trigger();
    EXPECT_EQ(days, 30);
    EXPECT_EQ(form->fdatEvHoNap->text(), QStringLiteral("2024.03.16"));
    EXPECT_EQ(form->PaymentDays, 30);
}

// Stores two sites for the customer and picks the second by its name. The header takes its place
// counted from 0, so the second one gives 1.
TEST_F(HeaderFieldsTest, TheSiteDialogSetsTheHeadersSite)
{
    Sysr().teleph = true;
    PutSite(kCustomer, 1, "Szegedi telephely");
    PutSite(kCustomer, 2, "Makói telephely");
    TBizfejForm* form = NewHeader(1);
    // Set without leaving the field, so the command has to go by the code that the field shows.
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    QStringList offered;
    WhenModal<QInputDialog>([&](QInputDialog* dialog) {
        offered = dialog->comboBoxItems();
        dialog->setTextValue(QStringLiteral("Makói telephely"));
        dialog->accept();
    });
    form->Command(QStringLiteral("Telephely"))->trigger();
    // Both sites are offered, in the order of their numbers.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Szegedi telephely"), QStringLiteral("Makói telephely")}));
    EXPECT_EQ(form->Header.telep, 1);
}

// The voucher date 24.03.05 carries both other dates with it. The fulfilment date is then typed as
// 1 March, so when the voucher date moves to 7 March only the posting date follows.
TEST_F(HeaderFieldsTest, TheDatesFollowTheVoucherDateUntilTypedByHand)
{
    // Both switches are set before the window is made, since the test needs the two dependent date
    // fields in use.
    Sysr().teljesites = Sysr().konyveles = true;
    TBizfejForm* form = NewHeader(1);
    EXPECT_TRUE(Leave(form->bdatEvHoNap, QStringLiteral("24.03.05"), form->ugyf));
    EXPECT_EQ(form->tdatEvHoNap->text(), QStringLiteral("2024.03.05"));
    EXPECT_EQ(form->kdatEvHoNap->text(), QStringLiteral("2024.03.05"));
    EXPECT_TRUE(Leave(form->tdatEvHoNap, QStringLiteral("2024.03.01"), form->kdatEvHoNap));
    EXPECT_TRUE(Leave(form->bdatEvHoNap, QStringLiteral("24.03.07"), form->ugyf));
    EXPECT_EQ(form->tdatEvHoNap->text(), QStringLiteral("2024.03.01"));
    EXPECT_EQ(form->kdatEvHoNap->text(), QStringLiteral("2024.03.07"));
}

// The voucher date shows with its century, as the windows' other dates do,
// and is typed with or without it: both store the same 3-byte date, on
// leaving the field and where the due-date command reads the field.
TEST_F(HeaderFieldsTest, TheVoucherDateShowsWithItsCenturyAndIsTypedInEitherForm)
{
    // Switches the fulfilment date on, as the accepted cases also look at the date that follows
    // the voucher date.
    Sysr().teljesites = true;
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {
        {"24.03.05", true},
        {"2024.03.05", true},
        {"1924.03.05", false},  // a century no 3-byte date of 24 stands for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TBizfejForm* form = NewHeader(1);
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(Leave(form->bdatEvHoNap, typed, form->ugyf), c.taken);
        if (c.taken) {
            // The three bytes are the year within the century, the month and the day: 0x18 is 24,
            // so this is 24.03.05.
            EXPECT_EQ(std::memcmp(form->Header.bdatum, "\x18\x03\x05", 3), 0);
            EXPECT_EQ(form->bdatEvHoNap->text(), QStringLiteral("2024.03.05"));
            EXPECT_EQ(form->tdatEvHoNap->text(), form->bdatEvHoNap->text()) << "the date that follows it";
            // Puts the typed form back over the shown one, without leaving the field. The command
            // below then has to read the short form as well as the long one.
            form->bdatEvHoNap->setText(typed);
            WhenModal<QInputDialog>([](QInputDialog* dialog) {
                dialog->setIntValue(30);
                dialog->accept();
            });
            form->Command(QStringLiteral("Napok száma fizetési határidőhöz"))->trigger();
            EXPECT_EQ(std::memcmp(form->Header.bdatum, "\x18\x03\x05", 3), 0);
            // 5 March plus 30 days: 26 days reach 31 March and 4 more lead into April.
            EXPECT_EQ(form->fdatEvHoNap->text(), QStringLiteral("2024.04.04"));
        } else {
            // The refusal quotes the text as it was typed, century included.
            EXPECT_TRUE(Shown(QStringLiteral("Hibás dátum: \"1924.03.05\""))) << Boxes();
            EXPECT_EQ(form->bdatEvHoNap->text(), typed) << "what was typed is kept to be mended";
        }
        delete form;
    }
}

// A stored voucher shows its date, and the status bar the day it was
// changed, with the century.
TEST_F(HeaderFieldsTest, AStoredVouchersDatesShowWithTheirCentury)
{
    const THeaderStored stored = SaveVoucher(1, QStringLiteral("T0000231"));
    // Builds the expected text from the stored bytes by adding 2000 to the first of them, so the
    // test does not depend on the day it runs.
    const auto shown = [](const uint8_t (&date)[3]) {
        return QDate(2000 + date[0], date[1], date[2]).toString(QStringLiteral("yyyy.MM.dd"));
    };
    TBizfejForm* form = OpenStored(stored);
    EXPECT_EQ(form->bdatEvHoNap->text(), shown(stored.bdatum));
    // The change date is not typed by the test; it comes from the stored record, and the panel
    // puts its label before it.
    EXPECT_EQ(form->StatusPanels[2]->text(), QStringLiteral("Módosítva: ") + shown(stored.mdatum));
    delete form;
}

// The voucher date's year takes no typing: a new one typed over the whole
// date, or the year's digits and separator deleted, leave the text as it
// was; month and day change.
TEST_F(HeaderFieldsTest, TheVoucherDatesYearTakesNoTyping)
{
    // One window serves all the cases; each puts the starting date back first, so the outcome of
    // one does not reach the next.
    TBizfejForm* form = NewHeader(1);
    // Each case sends real key presses from a cursor position of its own. Setting the text
    // directly would not go through the typing that is tested here.
    const struct {
        const char* id;
        std::function<void(QLineEdit*)> keys;
        const char* expected;
    } cases[] = {
        {"a whole date typed over the field", [](QLineEdit* e) { e->selectAll(); QTest::keyClicks(e, "25.01.01"); },
         "24.03.05"},
        {"the year's last digit", [](QLineEdit* e) { e->setCursorPosition(2); QTest::keyClick(e, Qt::Key_Backspace); },
         "24.03.05"},
        {"the separator after the year",
         [](QLineEdit* e) { e->setCursorPosition(3); QTest::keyClick(e, Qt::Key_Backspace); }, "24.03.05"},
        {"a digit before the year", [](QLineEdit* e) { e->home(false); QTest::keyClicks(e, "1"); }, "24.03.05"},
        {"month and day", [](QLineEdit* e) { e->end(false); for (int n = 0; n < 5; ++n) QTest::keyClick(e, Qt::Key_Backspace);
             // Five Backspaces take away "03.05" and stop after the separator, leaving "24."; the
             // new month and day are typed behind it.
             QTest::keyClicks(e, "04.30"); }, "24.04.30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        form->bdatEvHoNap->setText(QStringLiteral("24.03.05"));
        // The window must be active for the field to get the focus, and so for what the field does
        // on entry to happen.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        // The Tab reason matters: a line edit selects its whole text when it is entered that way,
        // which is how a user arrives. Each case then places the cursor or the selection itself.
        form->bdatEvHoNap->setFocus(Qt::TabFocusReason);
        // Lets whatever the focus change has queued run before the first key, so that it cannot
        // move the cursor afterwards.
        QApplication::processEvents();
        c.keys(form->bdatEvHoNap);
        EXPECT_EQ(form->bdatEvHoNap->text(), QString::fromLatin1(c.expected));
    }
}

// The new voucher may leave the field although the identifier is taken: the box reports it and the
// field is emptied. The voucher that owns the identifier may type it again with no box at all.
TEST_F(HeaderFieldsTest, AForeignIdentifierOfAnotherVoucherIsReportedButTheVoucherItselfIsNoDuplicate)
{
    THeaderStored first = SaveVoucher(1, QStringLiteral("T0000011"));
    // Writes the identifier to the voucher just saved, so that the search has something to find.
    SetForeignId(first, "IDEGEN-1");
    TBizfejForm* form = NewHeader(1);
    // True here does not mean that the value was taken; the two checks after the box show that
    // both the record and the field are blank.
    EXPECT_TRUE(Leave(form->LBszam, QStringLiteral("IDEGEN-1"), form->SzamlaTip));
    EXPECT_TRUE(Shown(QStringLiteral("Az idegenazonosító már szerepel az adatbázisban."))) << Boxes();
    EXPECT_TRUE(vouchers::IsBlank(form->Header.LBszam, 25));
    EXPECT_TRUE(form->LBszam->text().isEmpty());
    delete form;

    // The stored voucher in modify, its own identifier typed again.
    TBizfejForm* modify = OpenStored(first);
    // A single click is enough: only the header is to be modified, and the item window is not
    // needed.
    modify->BtnModos->click();
    ASSERT_EQ(modify->EditMode, 2) << Boxes();
    // The box about the first voucher is already recorded, so the proof of silence is that the
    // count does not grow.
    const size_t before = boxes_.Boxes().size();
    EXPECT_TRUE(Leave(modify->LBszam, QStringLiteral("IDEGEN-1"), modify->SzamlaTip));
    EXPECT_EQ(boxes_.Boxes().size(), before) << Boxes();
    EXPECT_EQ(FieldText(modify->Header.LBszam), QStringLiteral("IDEGEN-1"));
}

// --- lists ---

TEST_F(HeaderFieldsTest, F6OnThePartnerPicksAPartnerWithItsNameAndAddress)
{
    // Starts from a typed prefix, so the list should open at the first partner that begins with
    // it.
    TBizfejForm* form = NewHeader(1);
    form->ugyf->setFocus();
    form->ugyf->setText(QStringLiteral("S0"));
    // The typed prefix is no partner: no new one is made for it (the partner
    // card would open).
    boxes_.Answer(mrNo);
    // The hot keys as the program binds them at its start.
    InstallHotKeyHook();
    QString shown;
    // Must be set up before F6 is pressed, since the key press returns only when the list has been
    // closed.
    WhenModal<TUgyfLis>([&](TUgyfLis* list) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        // Read before the button is pressed, as the list goes away with it. The first column holds
        // the code.
        shown = list->lista->CellText(list->lista->HighlightedRow(), 1);
        list->BtnRendben->click();
    });
    // Sent as a key and not through BtnLista, so that the hot key itself is tested; the other list
    // tests click the button.
    QTest::keyClick(form->ugyf, Qt::Key_F6);
    EXPECT_TRUE(shown.contains(QStringLiteral("S00001"))) << shown.toStdString() << Boxes();
    EXPECT_EQ(form->ugyf->text(), QStringLiteral("S00001"));
    EXPECT_EQ(form->ugyfNev->text(), QStringLiteral("Mátra Nagykereskedés Bt."));
    EXPECT_EQ(form->ugyfCim->text(), QStringLiteral("3200 Gyöngyös, Fő tér 3."));
    // Having gone to the list, the field is checked again when left.
    EXPECT_FALSE(Leave(form->ugyf, QStringLiteral("X99999"), form->devizaIO));
    EXPECT_TRUE(Shown(QStringLiteral("A partner hiányzik a törzsből"))) << Boxes();
}

// Goes through the rows of the list, collects the codes and accepts the row highlighted at the
// start, whose code and name must then be in the header.
TEST_F(HeaderFieldsTest, F6OnTheExternalWarehouseListsOnlyWarehouses)
{
    TBizfejForm* form = NewHeader(1);
    form->kulso_rakt->setEnabled(true);
    form->kulso_rakt->setFocus();
    // LastField is what remains of the focus once the button is clicked; it tells the button which
    // list to open.
    EXPECT_EQ(form->LastField, QStringLiteral("kulso_rakt"));
    QStringList codes;
    WhenModal<TUgyfLis>([&](TUgyfLis* list) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        // Rows count from 1, and those that hold no record are skipped, so they add no empty codes
        // to the list compared below.
        for (int row = 1; row <= list->lista->RowCount(); ++row)
            if (list->lista->RowValid(row))
                codes << list->lista->CellText(row, 1).trimmed();
        list->BtnRendben->click();
    });
    form->BtnLista->click();
    // Exact codes in exact order, so a partner of another kind or a missing filter makes the test
    // fail. RLOK01 is offered and RLOK00 is not.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("R00001"), QStringLiteral("RBOLT1"), QStringLiteral("RGYOR1"),
                                  QStringLiteral("RLOK01")}))
        << Boxes();
    EXPECT_EQ(form->kulso_rakt->text(), QStringLiteral("R00001"));
    EXPECT_EQ(form->raktNev->text(), QStringLiteral("Külső raktár - Logisztikai Park"));
}

// A credit note refers to a stored invoice. Picking it must bring the number, the partner, the
// type, the date and the value over to the header.
TEST_F(HeaderFieldsTest, F6OnTheReferenceTakesTheInvoiceWithItsOpenValue)
{
    // Set before either voucher exists, so the invoice and the credit note are both made under it.
    Sysr().bankbiz = true;
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000021"));
    TBizfejForm* form = NewHeader(3);
    // The reference type is 1, the type under which the invoice was saved.
    form->htip->setCurrentIndex(1);
    form->hszam->setFocus();
    // The typed number leads the list to the invoice, so the handler can accept the highlighted
    // row without searching.
    form->hszam->setText(QStringLiteral("T0000021"));
    WhenModal<TBizfejLis>([&](TBizfejLis* list) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        list->BtnRendben->click();
    });
    form->BtnLista->click();
    EXPECT_EQ(form->hszam->text(), QStringLiteral("T0000021"));
    EXPECT_EQ(form->ugyf->text(), QString::fromLatin1(kCustomer));
    EXPECT_EQ(form->Header.htip, 1);
    // The date of the reference has one byte in front of the three that the voucher date has, so
    // the comparison starts at the second byte.
    EXPECT_EQ(std::memcmp(form->Header.hdatum + 1, invoice.bdatum, 3), 0);
    EXPECT_DOUBLE_EQ(form->Header.ertek, invoice.ertek);
    // Shown as the item window's totals show amounts.
    EXPECT_EQ(form->bizertek->text(), TPrfStdNumbers::FloatToNumStr(invoice.ertek, Sysr().kpkerekit));
}

// Walks down the list with the arrow key to the saved invoice and takes it. The new entry must
// receive the partner and the date but stay a new entry with no value and no warehouse.
TEST_F(HeaderFieldsTest, F6OnTheVoucherNumberTakesThePickedVouchersFieldsOfTheType)
{
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000031"));
    TBizfejForm* form = NewHeader(1);
    form->bszam->setFocus();
    WhenModal<TBizfejLis>([&](TBizfejLis* list) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        // Key 1 orders by number: find the saved one.
        // The demo's invoices come before it: as many steps as they take.
        for (int guard = 0; guard < 1000 && !list->lista->CellText(list->lista->HighlightedRow(), 2).contains(
                                                   QStringLiteral("T0000031"));
             ++guard)
            QTest::keyClick(list->lista->Grid(), Qt::Key_Down);
        // The walk gives up after 1000 steps, so an invoice that is not in the list ends in a
        // failure here and not in an endless loop.
        EXPECT_TRUE(list->lista->CellText(list->lista->HighlightedRow(), 2).contains(QStringLiteral("T0000031")));
        list->BtnRendben->click();
    });
    form->BtnLista->click();
    EXPECT_EQ(form->ugyf->text(), QString::fromLatin1(kCustomer));
    EXPECT_EQ(std::memcmp(form->Header.bdatum, invoice.bdatum, 3), 0);
    // The picked voucher lends its fields of the type, not its rows or its
    // warehouse: the new entry shows its own value, 0 before any row.
    ASSERT_NE(+invoice.ertek, 0);
    // The picked voucher must have both a value and a warehouse of its own; otherwise the zero and
    // the blank expected below would prove nothing.
    ASSERT_NE(FieldText(invoice.kulso_rakt), QString());
    EXPECT_EQ(form->EditMode, 1) << "still the new entry";
    EXPECT_DOUBLE_EQ(form->Header.ertek, 0);
    // The shown amount is compared in its formatted form, so the field must hold a written zero
    // and not be empty.
    EXPECT_EQ(form->bizertek->text(), TPrfStdNumbers::FloatToNumStr(0, Sysr().kpkerekit));
    EXPECT_EQ(form->kulso_rakt->text().trimmed(), QString());
}

TEST_F(HeaderFieldsTest, F6OnTheVoucherTypeStartsAtTheFirstVoucherOfTheType)
{
    // Makes sure that the list has at least one voucher of type 12 to start at, whatever else is
    // stored.
    SaveVoucher(12, QStringLiteral("SZ000051"));
    TBizfejForm* form = NewHeader(12);
    form->btip->setEnabled(true);
    form->btip->setFocus();
    EXPECT_EQ(form->LastField, QStringLiteral("btip"));
    // No order has the number -1, so the expected 0 can only come from a list that has opened.
    int order = -1;
    QString type, number;
    WhenModal<TBizfejLis>([&](TBizfejLis* list) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        order = list->lista->KeyNumber;
        type = list->lista->CellText(list->lista->HighlightedRow(), 1).trimmed();
        // Kept for the comparison at the end, as the list may start at another voucher of type 12
        // than the one saved here.
        number = list->lista->CellText(list->lista->HighlightedRow(), 2).trimmed();
        list->BtnRendben->click();
    });
    form->BtnLista->click();
    EXPECT_EQ(order, 0) << "Típus-kód-dátum";
    EXPECT_EQ(type, QStringLiteral("12")) << Boxes();
    EXPECT_EQ(form->bszam->text(), number);
}

// The job number is not typed, so the list opens at its start and the first job is taken.
TEST_F(HeaderFieldsTest, F6OnTheJobNumberTakesTheChosenJob)
{
    TBizfejForm* form = NewHeader(0);
    form->mszamkod->setEnabled(true);
    form->mszamkod->setFocus();
    // Checked after the click, so that a list that did not open is reported as such and not as a
    // wrong job number.
    bool listed = false;
    WhenModal<TMuszamLis>([&](TMuszamLis* list) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        listed = true;
        list->BtnRendben->click();
    });
    form->BtnLista->click();
    ASSERT_TRUE(listed) << Boxes();
    // The first job number of the list, with its name.
    EXPECT_EQ(form->mszamkod->text(), QStringLiteral("M1"));
    EXPECT_EQ(form->mszamNev->text(), QStringLiteral("Irodai kellékek"));
}

// Stores a rate first, because the currency must bring its buying and selling rates along.
// Emptying the field afterwards must clear both.
TEST_F(HeaderFieldsTest, F6OnTheCurrencyTakesTheChosenCurrencyWithItsRates)
{
    // Zeroed and then filled. The text fields take exactly as many bytes as are copied, with no
    // terminating zero.
    schema::DEVIZA_Record rate{};
    std::memcpy(rate.bank, "90100000", 8);
    std::memcpy(rate.iso, "EUR", 3);
    std::memcpy(rate.szam, "001", 3);
    // Century, year, month and day in one byte each. The first of the current month is never later
    // than today, so the rate is in force on whatever day the test runs.
    const uint8_t firstOfMonth[4] = {TPrfStdDates::Today.Century, TPrfStdDates::Today.Year,
                                     TPrfStdDates::Today.Month, 1};
    std::memcpy(rate.datum, firstOfMonth, 4);
    rate.vetel = 390;
    rate.eladas = 410;
    uint8_t key[255] = {};
    ASSERT_TRUE(man().Deviza()->btrv(engine::op::kInsert, &rate, 0, key));

    TBizfejForm* form = NewHeader(2);
    form->devizaIO->setEnabled(true);
    form->devizaIO->setFocus();
    QApplication::processEvents();
    bool listed = false;
    WhenModal<TDevListaForm>([&](TDevListaForm* list) {
        listed = true;
        ASSERT_GE(list->Lista->topLevelItemCount(), 1);
        // Picks the first currency by hand, since the accept call below works on the current item.
        list->Lista->setCurrentItem(list->Lista->topLevelItem(0));
        list->BtnRendben1Click();
    });
    form->BtnLista->click();
    ASSERT_TRUE(listed) << Boxes();
    EXPECT_EQ(form->devizaIO->text(), QStringLiteral("EUR"));
    // The stored 390 is shown with four decimals, and the selling rate in the same way.
    EXPECT_EQ(form->devVetel->text(), QStringLiteral("390.0000"));
    EXPECT_EQ(form->devEladas->text(), QStringLiteral("410.0000"));
    // The length of 3 is given because the number need not end in a zero byte.
    EXPECT_EQ(QByteArray(form->DevizaData.Number, 3), QByteArray("001"));
    EXPECT_EQ(form->focusWidget(), form->devizaIO) << "the focus returns to the field";

    // Emptied, the field clears the rates (entered afresh, as a user does).
    ASSERT_TRUE(Leave(form->devizaIO, QStringLiteral("EUR"), form->fizmo));
    EXPECT_TRUE(Leave(form->devizaIO, QStringLiteral(""), form->fizmo));
    EXPECT_TRUE(form->devVetel->text().isEmpty());
    EXPECT_TRUE(form->devEladas->text().isEmpty());
}

// Each case fills in the dialog and then asks bizfilter directly about the one saved invoice,
// without opening the list. Cases that should show it alternate with cases that should not, so a
// filter that always gives the same answer fails.
TEST_F(HeaderFieldsTest, TheFilterDialogNarrowsTheVoucherListByEachConditionAndEmptiedRemovesIt)
{
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000041"));
    TBizfejForm* form = OpenStored(invoice);
    // The value cases fix the invoice between two bounds: a lower bound of 128 and an upper bound
    // of 126 both exclude it, while 100 to 150 lets it through.
    struct TCase {
        const char* name;
        std::function<void(TBizlisFilterForm&)> set;
        bool shows;
    } const cases[] = {
        {"number fragment", [](TBizlisFilterForm& f) { f.bszam->setText(QStringLiteral("00041")); }, true},
        {"other number", [](TBizlisFilterForm& f) { f.bszam->setText(QStringLiteral("99")); }, false},
        {"partner code", [](TBizlisFilterForm& f) { f.ukod->setText(QStringLiteral("V0000")); }, true},
        {"other partner", [](TBizlisFilterForm& f) { f.ukod->setText(QStringLiteral("S0")); }, false},
        {"partner name", [](TBizlisFilterForm& f) { f.unev->setText(QStringLiteral("alföldi")); }, true},
        {"other name", [](TBizlisFilterForm& f) { f.unev->setText(QStringLiteral("Mátra")); }, false},
        {"value within", [](TBizlisFilterForm& f) { f.etol->setText(QStringLiteral("100")); f.eig->setText(QStringLiteral("150")); }, true},
        {"value below", [](TBizlisFilterForm& f) { f.etol->setText(QStringLiteral("128")); }, false},
        {"value above", [](TBizlisFilterForm& f) { f.eig->setText(QStringLiteral("126")); }, false},
        {"reference", [](TBizlisFilterForm& f) { f.hszam->setText(QStringLiteral("NINCS")); }, false},
        {"other posting date", [](TBizlisFilterForm& f) { f.kdatum->setText(QStringLiteral("2001.01.01")); }, false},
        {"filing bound", [](TBizlisFilterForm& f) { f.itol->setText(QStringLiteral("5")); }, false},
    };
    for (const TCase& c : cases) {
        WhenModal<TBizlisFilterForm>([&](TBizlisFilterForm* dialog) {
            // Empties the fields before the case sets its own, so that a condition from the
            // previous round cannot decide this one.
            for (QLineEdit* edit : {dialog->bszam, dialog->ukod, dialog->unev, dialog->etol, dialog->eig,
                                    dialog->hszam, dialog->itol, dialog->iig})
                edit->clear();
            c.set(*dialog);
            dialog->BtnRendben->click();
        });
        form->MnuFilterClick();
        // While there is a condition the window holds a filter. An assertion and not an
        // expectation, because the next line is about that filter.
        ASSERT_NE(form->ListFilter(), nullptr) << c.name;
        EXPECT_EQ(form->bizfilter(TLstd::lsData, invoice), c.shows) << c.name;
    }
    // Emptied (the posting date back to the year alone): no filter.
    WhenModal<TBizlisFilterForm>([&](TBizlisFilterForm* dialog) {
        for (QLineEdit* edit : {dialog->bszam, dialog->ukod, dialog->unev, dialog->etol, dialog->eig, dialog->hszam,
                                dialog->itol, dialog->iig})
            edit->clear();
        // The date field is not simply cleared: a year with month and day 00 counts as no date, so
        // it sets no condition.
        dialog->kdatum->setText(QStringLiteral("2026.00.00"));
        dialog->BtnRendben->click();
    });
    form->MnuFilterClick();
    EXPECT_EQ(form->ListFilter(), nullptr);
    // With no filter the function must let the record through.
    EXPECT_TRUE(form->bizfilter(TLstd::lsData, invoice));
}

// The filter reached by keys in the voucher list: Tab from the order box to
// "Szűrés", the dialog starting at "Bizonylatszám:" each time it shows.
TEST_F(HeaderFieldsTest, TheListFilterIsReachedAndFilledByKeys)
{
    // Two vouchers that differ in their last digit, so that the fragment 00043 leaves one of them
    // and an empty filter at least two.
    SaveVoucher(1, QStringLiteral("T0000042"));
    THeaderStored invoice = SaveVoucher(1, QStringLiteral("T0000043"));
    TBizfejForm* form = OpenStored(invoice);
    InstallHotKeyHook();
    // One count is added when the list opens and one after each use of the filter, so the places
    // 0, 1 and 2 are: no filter, 00043, emptied.
    std::vector<int> listed;
    std::vector<bool> startedAtNumber;
    // Counts only the rows that hold a record, as a row of the grid may be empty.
    const auto countRows = [&listed](TBizfejLis* list) {
        int rows = 0;
        for (int row = 1; row <= list->lista->RowCount(); ++row)
            rows += list->lista->RowValid(row) ? 1 : 0;
        listed.push_back(rows);
    };
    // One round through the filter by keys: finds the button as Tab would, opens the dialog, types
    // the number, accepts it and counts the rows left. An empty number takes the condition away.
    const auto filterBy = [&](TBizfejLis* list, const QString& number) {
        // The next widget Tab takes from the order box.
        QWidget* next = list->BoxSorrend->nextInFocusChain();
        // The focus chain also contains widgets that Tab passes over, so hidden, disabled and
        // click-only ones are skipped. It is a ring, so coming back to the order box ends the
        // search.
        while (next != list->BoxSorrend
               && !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        ASSERT_EQ(next, list->BtnSzures);
        list->BtnSzures->setFocus();
        // The number is captured by copy, so the handler does not depend on how long the caller's
        // string lives.
        WhenModal<TBizlisFilterForm>([&, number](TBizlisFilterForm* dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            // Noted before any key is sent. The second entry is the telling one, because the
            // dialog was left from the partner code the first time.
            startedAtNumber.push_back(dialog->focusWidget() == dialog->bszam);
            // The field may still show the number of the round before, so it is emptied by keys
            // before the new one is typed.
            dialog->bszam->selectAll();
            QTest::keyClick(dialog->bszam, Qt::Key_Backspace);
            QTest::keyClicks(dialog->bszam, number);
            // Enter moves on; left from another field, the next showing
            // starts at the number again.
            QTest::keyClick(dialog->bszam, Qt::Key_Return);
            // Waits for the focus to arrive, as the next key is sent to the partner code field.
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->ukod->hasFocus(); }));
            // Alt+R accepts the dialog from the keyboard, while the focus is in the partner code
            // and not in the number.
            QTest::keyClick(dialog->ukod, Qt::Key_R, Qt::AltModifier);
        });
        // Space presses the focused button. The call returns when the dialog has closed, so the
        // count that follows sees the filtered list.
        QTest::keyClick(list->BtnSzures, Qt::Key_Space);
        countRows(list);
    };
    // The list is itself modal, and the filter dialog opens on top of it; everything that concerns
    // the list must therefore happen inside this handler.
    WhenModal<TBizfejLis>([&](TBizfejLis* list) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        countRows(list);
        filterBy(list, QStringLiteral("00043"));
        filterBy(list, QString());
        // Leaves the list without choosing a voucher, which also ends the click on BtnLista below.
        list->BtnPardon->click();
    });
    form->BtnLista->click();
    // Three counts show that both rounds of the filter ran to their end. It must be an assertion,
    // as the lines below index into the list.
    ASSERT_EQ(listed.size(), 3u) << Boxes();
    EXPECT_GE(listed[0], 2);
    EXPECT_EQ(listed[1], 1);
    // Emptying the number must bring back every row that was listed at the start.
    EXPECT_EQ(listed[2], listed[0]);
    EXPECT_EQ(startedAtNumber, (std::vector<bool>{true, true}));
    EXPECT_EQ(form->ListFilter(), nullptr);
}

} // namespace
} // namespace entrytest
