// The header check in its order, and the save's own refusals: cash
// register rows, the VAT-row question, a save the window's check refuses.
#include "tests/app/voucherentry/EntryFixture.h"

#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <cstring>
#include <functional>

namespace entrytest {
namespace {

// The seams of what other parts build, answered by the test.
class CheckedForm : public TBizfejForm {
public:
    // With all three left false the seams answer that nothing is wrong, so a header fails only for
    // what the test itself changes.
    bool overLimit = false, locationWarehouses = false, filingUndefined = false;
    // Counts the saves that got as far as the window's own check, whether or not it then let them
    // through.
    int afterSaveChecks = 0;
    bool refuseAfterSave = false;

protected:
    // The flag is the opposite of the answer: overLimit set makes this return false, which the
    // header check takes as a refusal.
    bool PartnerWithinLimit() override { return !overLimit; }
    bool IsLocationWarehouse(const QByteArray&) override { return locationWarehouses; }
    bool FilingFieldFilled() override { return !filingUndefined; }
    // Counts before it answers, so a refused save leaves a trace too; a test can then tell a
    // refusal made here from a save stopped earlier.
    bool AfterSaveCheck(const schema::BIZFEJ_Record&, const vouchers::TItems&, int, int) override
    {
        ++afterSaveChecks;
        return !refuseAfterSave;
    }
};

// Builds a header that passes fejellenor as it stands, so that a test can spoil one field or
// setting and know that the refusal comes from it. Boxes are recorded by the fixture and read back
// through LastText, Shown and Boxes.
class HeaderCheckTest : public EntryTest {
protected:
    // A window for a new voucher of the type, with a valid header typed;
    // single: opened by a caller for that one voucher.
    CheckedForm* NewVoucher(int type, bool single = true)
    {
        // A test that opens several windows deletes each one before asking for the next.
        auto* form = new CheckedForm;
        form_ = form;
        GiveTypedParamSet(form);
        form->OpenedByCaller = single;
        form->show();
        // The type is set before the click, because the click starts the entry with it. This is
        // the first of two clicks on BtnUj: a second one, made by the tests, checks the header and
        // opens the item window.
        form->ChosenType = uint8_t(type);
        form->BtnUj->click();
        // Number, customer and warehouse are all that is typed here; the other fields keep what
        // the new entry gave them. The first check in the table test's loop shows that this is
        // enough to pass.
        form->bszam->setText(QStringLiteral("T0000001"));
        form->ugyf->setText(QString::fromLatin1(kCustomer));
        form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
        return form;
    }
    // A stored voucher of the type and number, through the window.
    void Save(int type, const QString& number)
    {
        // NewVoucher has already typed T0000001, so the wanted number must replace it before the
        // second click checks the header.
        CheckedForm* form = NewVoucher(type);
        form->bszam->setText(number);
        form->BtnUj->click();
        // A failed ASSERT returns from this helper only, so the calling test goes on. Tests that
        // depend on the stored voucher therefore look it up again with Stored.
        ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
        TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
        form->ItemWindow()->BtnRendben->click();
        delete form;
    }
    // Gives an empty text when no box has been shown, so a comparison fails with a message instead
    // of reading the last element of an empty list.
    QString LastText() const { return boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text; }
};

// Each case starts from a fresh valid header, spoils it in prepare and expects one more box with
// the given text. The number that opens a case's name is the place of the check in the order; two
// cases with the same number reach the same check by different ways.
TEST_F(HeaderCheckTest, TheChecksRefuseInTheirOrderWithTheirTextAndFocus)
{
    // The text is a fragment that the box must contain, not the whole of it. A null focus means
    // that the case says nothing about the focus.
    struct TCase {
        const char* name;
        std::function<void(CheckedForm&)> prepare;
        const char* text;
        // A pointer to member lets the table name a field before there is a window; it is applied
        // to the case's own form with form->*c.focus.
        QLineEdit* TBizfejForm::*focus;
    };
    const TCase cases[] = {
        {"2 credit limit of a delivery note",
         [](CheckedForm& f) {
             // The refusal needs the setting, the delivery note type and the exceeded limit
             // together. Both the record's type and the combo box go to 12, so that they agree
             // whichever of them is read.
             Ert().szlevhitel = true;
             f.Header.btip = 12;
             f.btip->setCurrentIndex(12);
             f.overLimit = true;
         },
         "Hitelkeret miatt a tranzakció elutasítva", nullptr},
        {"3 two location warehouses", [](CheckedForm& f) { f.locationWarehouses = true; },
         "Helyretárolt raktárak között nem lehet közvetlen készletmozgás (V00001 - R00001)", nullptr},
        {"4 a dash in the number", [](CheckedForm& f) { f.bszam->setText(QStringLiteral("T-1")); },
         "karakter nem szerepelhet bizonylat azonosítóban", nullptr},
        {"5 storno of a supplier invoice",
         [](CheckedForm& f) {
             // Type 9 with the second choice of htip: the 2 comes back in brackets at the end of
             // the expected text.
             f.btip->setCurrentIndex(9);
             f.htip->setCurrentIndex(2);
         },
         "A következő bizonylattípust nem sztornózható: ((2))", nullptr},
        {"6 day 0 before the business year", [](CheckedForm& f) { f.bdatEvHoNap->setText(QStringLiteral("01.03.00")); },
         "A dátum kitöltése hiányos", nullptr},
        {"7 a stored number without bizfill",
         [](CheckedForm& f) {
             // The number is the one stored before the loop, under the same type 1 that the cases
             // use. With bizfill on, some types may repeat a number, so it is switched off here.
             Sysr().bizfill = false;
             f.bszam->setText(QStringLiteral("DUP00001"));
         },
         "Ilyen adat már létezik (DUP00001)", &TBizfejForm::bszam},
        {"8 posting date outside the business year",
         [](CheckedForm& f) { f.kdatEvHoNap->setText(QStringLiteral("2001.03.10")); },
         "A dátum nem a könyvelési időszak része;", nullptr},
        {"9 fulfilment date outside it with áfatelj",
         [](CheckedForm& f) {
             // The text is the same as for check 8, so only the field tells the two apart: the
             // posting date is spoiled there, the fulfilment date here, and the posting date stays
             // valid.
             Sysr().afatelj = true;
             f.tdatEvHoNap->setText(QStringLiteral("2001.03.10"));
         },
         "A dátum nem a könyvelési időszak része;", nullptr},
        {"10 no number", [](CheckedForm& f) { f.bszam->setText(QString()); }, "A bizonylatszám üres",
         &TBizfejForm::bszam},
        {"11 credit note without its invoice",
         [](CheckedForm& f) {
             // Type 3 refers to a number that was not stored. The settings are changed only for
             // this case and go back with the copy of Sysr at the end of the round.
             Sysr().bankbiz = true;
             Sysr().bankbiztip = "H";
             f.btip->setCurrentIndex(3);
             f.hszam->setText(QStringLiteral("NINCS"));
         },
         "Ismeretlen bizonylat a hivatkozásban", nullptr},
        {"11 a storno of an unknown voucher",
         [](CheckedForm& f) {
             // The same text as for the credit note, reached by another way: type 9 with htip 1
             // and without touching bankbiz.
             f.btip->setCurrentIndex(9);
             f.htip->setCurrentIndex(1);
             f.hszam->setText(QStringLiteral("NINCS"));
         },
         "Ismeretlen bizonylat a hivatkozásban", nullptr},
        {"12 a partner not in the records", [](CheckedForm& f) { f.ugyf->setText(QStringLiteral("X99999")); },
         "A partner hiányzik a törzsből", &TBizfejForm::ugyf},
        {"12 a warehouse as the invoice's partner", [](CheckedForm& f) { f.ugyf->setText(QStringLiteral("R00001")); },
         "Nem megfelelő partnertípus", &TBizfejForm::ugyf},
        {"16 partner and warehouse the same",
         [](CheckedForm& f) {
             // The customer invoice of the case before refuses R00001 for its partner type. Type 0
             // lets it through that check, so the comparison with the warehouse is reached:
             // NewVoucher has typed the same R00001 there.
             f.btip->setCurrentIndex(0);
             f.ugyf->setText(QStringLiteral("R00001"));
         },
         "A partner és a raktár nem lehet azonos", &TBizfejForm::kulso_rakt},
        {"17 a type that needs a filing item",
         [](CheckedForm&) { Sysr().iktat[1] = true; }, "Iktatószám kiválasztása kötelező", nullptr},
        {"18 no warehouse", [](CheckedForm& f) {
             // The warehouse is emptied with raktar on; the focus must go to the empty field.
             Sysr().raktar = true;
             f.kulso_rakt->setText(QString());
         },
         "A raktár hiányzik, vagy nem külső raktár", &TBizfejForm::kulso_rakt},
        {"19 the filing place undefined", [](CheckedForm& f) { f.filingUndefined = true; },
         "Az iktatási hely nem lett meghatározva", nullptr},
        {"20 an unknown trader", [](CheckedForm& f) { f.kereskedo->setText(QStringLiteral("K00009")); },
         "A partner hiányzik a törzsből (K00009)", &TBizfejForm::kereskedo},
    };
    // Must come before the loop, as case 7 needs a voucher already stored under this number. It
    // must also come before the copy of the settings, so that the copy holds them as the cases
    // find them.
    Save(1, QStringLiteral("DUP00001"));
    // Taken by value, so that what a case changes in Sysr can be undone as a whole after it.
    const TSysr system = Sysr();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        CheckedForm* form = NewVoucher(1);
        // Without this a case could pass because the header was bad from the start. It also stops
        // the test at the first case whose settings were not put back.
        ASSERT_TRUE(form->fejellenor()) << "the base header passes: " << Boxes();
        // The count of boxes before the spoiled check. Only a larger count afterwards proves that
        // LastText reads a new box and not one left from an earlier case.
        const size_t shown = boxes_.Boxes().size();
        c.prepare(*form);
        EXPECT_FALSE(form->fejellenor());
        ASSERT_GT(boxes_.Boxes().size(), shown);
        EXPECT_TRUE(LastText().contains(QString::fromUtf8(c.text))) << qPrintable(LastText());
        if (c.focus) {
            // focusWidget gives the child that last asked for the focus in this window, so the
            // comparison holds even when the window is not the active one.
            EXPECT_EQ(form->focusWidget(), form->*c.focus);
        }
        // Mode 1 is the new entry: a refused header must leave the user in it to mend the field.
        EXPECT_EQ(form->EditMode, 1) << "the mode stays";
        delete form;
        // Restored in every round, because the settings are shared by all the windows and would
        // otherwise decide the next case.
        Sysr() = system;
        // Ert is not part of the copy of Sysr, so its one changed field is reset by hand. A new
        // case that sets another field of Ert needs its own reset here.
        Ert().szlevhitel = false;
    }
}

// Breaks checks 6 and 8 at once. Each has its own text, so the last box shows which of them
// answered: check 6, the earlier one, must win.
TEST_F(HeaderCheckTest, AHeaderFailingTwoChecksGetsTheFirstOnesText)
{
    CheckedForm* form = NewVoucher(1);
    form->bdatEvHoNap->setText(QStringLiteral("01.03.00"));  // day 0, and
    form->kdatEvHoNap->setText(QStringLiteral("2001.03.10"));  // outside the year
    EXPECT_FALSE(form->fejellenor());
    EXPECT_TRUE(LastText().contains(QStringLiteral("A dátum kitöltése hiányos"))) << qPrintable(LastText());
}

// The same stored number is typed again under both settings. Type 12 passes with bizfill on and is
// refused with it off; type 2 is refused both times.
TEST_F(HeaderCheckTest, ADuplicateNumberPassesForADeliveryNoteWithBizfillAndNeverForASupplierInvoice)
{
    Save(12, QStringLiteral("SL000001"));
    Save(2, QStringLiteral("BE000001"));
    const struct {
        int type;
        const char* number;
        bool bizfill;
        bool passes;
    } cases[] = {{12, "SL000001", true, true}, {12, "SL000001", false, false}, {2, "BE000001", true, false},
                 {2, "BE000001", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " bizfill " << c.bizfill);
        // Set before the window is made, so that the whole entry, from its first click on, runs
        // under the setting of the case.
        Sysr().bizfill = c.bizfill;
        CheckedForm* form = NewVoucher(c.type);
        form->bszam->setText(QString::fromLatin1(c.number));
        EXPECT_EQ(form->fejellenor(), c.passes) << qPrintable(LastText());
        if (!c.passes) {
            EXPECT_TRUE(LastText().contains(QStringLiteral("Ilyen adat már létezik (%1)").arg(c.number)));
            EXPECT_EQ(form->focusWidget(), form->bszam);
            // The second "&Uj" refuses the same way and stores nothing.
            const TStoreCopy before = Store();
            form->BtnUj->click();
            EXPECT_FALSE(form->ItemWindow()->isVisible());
            EXPECT_TRUE(Store() == before);
        }
        delete form;
    }
}

// The rows are worth 10, -20 and 15, so the running sum goes 10, -10, 5. The total is positive and
// only the second step is below zero, which is why the text for a negative amount must not appear.
TEST_F(HeaderCheckTest, RowsTurningTheRunningSumNegativeAreRefusedWithACashRegister)
{
    Ert().pgport = 1;
    CheckedForm* form = NewVoucher(1, false);
    form->BtnUj->click();
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    // Copied after the item window has opened, so the comparison covers the save alone.
    const TStoreCopy before = Store();
    int n = 0;
    for (const char* value : {"10", "-20", "15"})
        TypeRow(form->ItemWindow(), {QStringLiteral("SZ001"), QStringLiteral("1"), QString::fromLatin1(value),
                                     QString::fromLatin1(value)}),
            ++n;
    form->ItemWindow()->BtnRendben->click();
    EXPECT_TRUE(Shown(QStringLiteral("A pénztárgépre nem lehet negatív egyenlegbe forduló tételeket küldeni!"))) << Boxes();
    EXPECT_FALSE(Shown(QStringLiteral("A pénztárgépre nem lehet negatív összeget küldeni!")));
    EXPECT_TRUE(form->ItemWindow()->isVisible());
    EXPECT_TRUE(Store() == before) << "the store is as before";
}

// For type 1 the answer decides: No leaves nothing stored, Yes stores the voucher. Type 5 is
// stored without the question.
TEST_F(HeaderCheckTest, AnInvoiceWithoutAVatRowIsSavedOnlyWhenTheUserSaysSo)
{
    // Without VAT codes no VAT row is built.
    for (auto& pairs : Sysr().KindLists)
        pairs = {};
    const struct {
        int type;
        int answer;  // 0: nothing asked
        bool saved;
    } cases[] = {{1, mrNo, false}, {1, mrYes, true}, {5, 0, true}};
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CheckedForm* form = NewVoucher(c.type);
        // Pads the counter to six digits, giving AF000001, AF000002 and AF000003. Each case needs
        // its own number, or the second invoice could meet the duplicate check instead of the
        // question.
        const QString code = QStringLiteral("AF%1").arg(++number, 6, 10, QLatin1Char('0'));
        form->bszam->setText(code);
        form->BtnUj->click();
        ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
        TypeRow(form->ItemWindow(), {QStringLiteral("SZ001"), QStringLiteral("1"), QStringLiteral("100")});
        // The question looks the same in each case of type 1, so the search below must start after
        // the boxes already recorded.
        const size_t shown = boxes_.Boxes().size();
        // The answer has to be waiting before the click, because the box is raised and answered
        // inside it.
        if (c.answer)
            boxes_.Answer(c.answer);
        form->ItemWindow()->BtnRendben->click();
        bool asked = false;
        for (size_t i = shown; i < boxes_.Boxes().size(); ++i)
            if (boxes_.Boxes()[i].Text.startsWith(QStringLiteral("NINCS ÁFASOR! Könyvelhető?"))) {
                asked = true;
                // The question names the voucher type between an arrow and a dash, for type 1 as "
                // ->1-".
                EXPECT_TRUE(boxes_.Boxes()[i].Text.contains(QStringLiteral(" ->%1-").arg(c.type)))
                    << qPrintable(boxes_.Boxes()[i].Text);
            }
        EXPECT_EQ(asked, c.answer != 0);
        vouchers::THeader stored{};
        EXPECT_EQ(Stored(c.type, qPrintable(code), stored), c.saved);
        delete form;
    }
}

// The refusal comes from AfterSaveCheck, that is, after the header and the rows have been
// accepted. The store must still equal the copy, and the item window stays open with the rows.
TEST_F(HeaderCheckTest, ASaveTheWindowsAfterCheckRefusesChangesNothing)
{
    CheckedForm* form = NewVoucher(1, false);
    form->refuseAfterSave = true;
    form->BtnUj->click();
    const TStoreCopy before = Store();
    TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    form->ItemWindow()->BtnRendben->click();
    // Exactly one call: the save reached the window's check and did not try again by itself.
    EXPECT_EQ(form->afterSaveChecks, 1);
    EXPECT_TRUE(form->ItemWindow()->isVisible());
    EXPECT_TRUE(Store() == before) << "the store is as before";
}

TEST_F(HeaderCheckTest, AMinusStockStopChangesNothingAndKeepsTheRows)
{
    // Both switches are set in one assignment. The row then asks for 1000 pieces of P0001, where
    // the tests that save successfully ask for 1.
    Sysr().minkeszl = Sysr().minstop = true;
    CheckedForm* form = NewVoucher(1, false);
    form->BtnUj->click();
    const TStoreCopy before = Store();
    TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1000"), QStringLiteral("100")});
    form->ItemWindow()->BtnRendben->click();
    EXPECT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    EXPECT_TRUE(Store() == before) << "the store is as before";
}

// The plan voucher named for deletion goes only with a save that commits.
TEST_F(HeaderCheckTest, ThePlanVoucherToDeleteGoesOnlyWithTheSaveThatCommits)
{
    // Type 14 with the single row that Save types, which is why one row is expected below.
    Save(14, QStringLiteral("TERV0001"));
    vouchers::THeader plan{};
    ASSERT_TRUE(Stored(14, "TERV0001", plan)) << Boxes();
    ASSERT_EQ(StoredRowCount(plan), 1);
    CheckedForm* form = NewVoucher(1, false);
    // One window saves twice: the first try is refused and must keep the plan voucher, the second
    // is let through and must delete it.
    form->refuseAfterSave = true;
    form->BtnUj->click();
    form->PlanToDelete = "TERV0001";
    TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    form->ItemWindow()->BtnRendben->click();
    EXPECT_TRUE(Stored(14, "TERV0001", plan)) << "a refused save deletes nothing";
    EXPECT_EQ(StoredRowCount(plan), 1);
    form->refuseAfterSave = false;
    // Neither the row nor PlanToDelete is entered again, so this click also shows that the refused
    // save kept both.
    form->ItemWindow()->BtnRendben->click();
    vouchers::THeader saved{};
    EXPECT_TRUE(Stored(1, "T0000001", saved)) << Boxes();
    EXPECT_FALSE(Stored(14, "TERV0001", plan));
    EXPECT_EQ(StoredRowCount(plan), 0) << "its rows went with it";
}

// Saves an invoice, opens it for modification, changes its quantity and answers No to the VAT
// question. The window must return to modify mode and the stored voucher must keep its old value.
TEST_F(HeaderCheckTest, AModifiedVoucherWhoseSaveAsksForModificationAgainReopensInModify)
{
    // With no VAT codes the save has no VAT row to build, so both the first save and the
    // modification raise the question.
    for (auto& pairs : Sysr().KindLists)
        pairs = {};
    CheckedForm* form = NewVoucher(1, false);
    form->BtnUj->click();
    TypeRow(form->ItemWindow(), {QStringLiteral("SZ001"), QStringLiteral("1"), QStringLiteral("100")});
    // The first save is answered with Yes, as there must be a stored voucher to modify.
    boxes_.Answer(mrYes);
    form->ItemWindow()->BtnRendben->click();
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "T0000001", stored)) << Boxes();
    form->BtnPardon->click();
    // Stands in for choosing the voucher in a list: the window gets the stored header, and the
    // position in the voucher file that belongs to it.
    form->Header = stored;
    // Takes the file's current position, so the file must still stand on the voucher that Stored
    // has just found.
    man().Bizfej()->GetPosition(form->CurrentPosition);
    // The first click puts the header into modify mode, the second accepts it and opens the item
    // window.
    form->BtnModos->click();
    form->BtnModos->click();
    TFkv32Tet* items = form->ItemWindow();
    ASSERT_TRUE(items->isVisible());
    items->BtnModos->click();
    // Changes the quantity from 1 to 2 at a price of 100, so a save that went through would store
    // 200.
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("2"));
    Tab(items);
    boxes_.Answer(mrNo);  // no VAT row: not posted
    items->BtnRendben->click();
    EXPECT_TRUE(Shown(QStringLiteral("NINCS ÁFASOR! Könyvelhető?")));
    EXPECT_EQ(form->EditMode, 2);
    EXPECT_TRUE(items->isVisible()) << "the modification opens again";
    ASSERT_TRUE(Stored(1, "T0000001", stored));
    // Still 1 times 100: the refused modification has not reached the store.
    EXPECT_DOUBLE_EQ(stored.ertek, 100);
}

} // namespace
} // namespace entrytest

namespace entrytest {
namespace {

// Check 14 asks in modify mode only: a bank credit note whose referenced
// invoice is not stored.
TEST_F(HeaderCheckTest, AModifiedCreditNoteOfAMissingInvoiceIsRefusedWithBankbiz)
{
    // Stored under the ordinary settings, since the check under test concerns the later
    // modification.
    Save(3, QStringLiteral("JV000001"));
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(3, "JV000001", stored)) << Boxes();
    CheckedForm* form = NewVoucher(3, false);
    form->BtnPardon->click();
    form->Header = stored;
    man().Bizfej()->GetPosition(form->CurrentPosition);
    form->BtnModos->click();
    ASSERT_EQ(form->EditMode, 2);
    // The settings are changed only once the window is in modify mode and are put back right after
    // the check, so that opening the voucher is not affected by them.
    const TSysr system = Sysr();
    Sysr().bankbiz = true;
    Sysr().nlofkv = false;
    form->hszam->setText(QStringLiteral("NINCS"));
    EXPECT_FALSE(form->fejellenor());
    Sysr() = system;
    EXPECT_TRUE(LastText().contains(QStringLiteral("Ismeretlen bizonylat a hivatkozásban"))) << qPrintable(LastText());
    // The wrong number is in hszam, yet the focus goes to the type of the reference, htip.
    EXPECT_EQ(form->focusWidget(), form->htip);
}

} // namespace
} // namespace entrytest
