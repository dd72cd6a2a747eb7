// The posting side of an item row (the movement code's accounts, the cash
// desk, the account and job-number checks, the rate by voucher type, the
// movement-code list) and the rules of a row: negative stock, permits of
// plant-protection products, sales contracts and storage locations.
#include "tests/app/voucherentry/EntryFixture.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/grids/TXGrid.h"
#include "base/lists/TLstd.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUNTET.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZALIT.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYKOT.h"
#include "app/managers/jobsegments/TfrmMunkaszam.h"
#include "app/voucherentry/TCikkFoglalForm.h"
#include "app/stock/boxes/TfrmBoxCikk.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/UGYFEL.h"
#include <QTreeWidget>
#include "schema/records/BIZMIN.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <functional>

namespace entrytest {
namespace {

namespace op = engine::op;

// Common ground for the tests below. The helpers write master records straight into the tables
// through man() before a voucher is opened, and the tests then drive the item window as a user
// would: type into cells, leave them with Tab, press buttons, and read back the cells, the message
// boxes and the stored records.
class MovementRowsTest : public EntryTest {
protected:
    // A fatal assertion leaves the test body early, but the fixture's destructor still runs, so
    // these settings are put back here. Other settings a test changes have to be reset in its own
    // body.
    ~MovementRowsTest() override
    {
        Sysr().penztar = QByteArray(8, ' ');
        Sysr().minkeszl = false;
        Sysr().kpmenytiz = 0;
        Ert().szerzcsop = false;
    }
    // A new voucher of the type whose items are open; currency: the
    // currency column is shown.
    TFkv32Tet* Items(int type, const QString& number, bool currency = false)
    {
        // The window is held in form_, through which the tests reach the header and delete the
        // window before the next case opens its own.
        auto* form = new TBizfejForm;
        form_ = form;
        GiveTypedParamSet(form);
        form->ParamSet.deviza = currency ? 2 : 0;
        form->show();
        form->ChosenType = uint8_t(type);
        // This cannot be an ASSERT: the fatal macros return without a value, which a function
        // returning a pointer does not allow. After a failed start the caller still gets whatever
        // ItemWindow() gives.
        EXPECT_TRUE(StartVoucher(form, number, QString::fromLatin1(kCustomer))) << Boxes();
        return form->ItemWindow();
    }
    // Writes an account, replacing one with the same code. Type 0 makes a collector account, which
    // a row may not post to, and type 1 one that takes postings. The code serves as the name too.
    void AddAccount(const char* code, uint8_t type, uint8_t flags = 0, char jobSide = ' ', const char* currency = "")
    {
        auto account = Zero<schema::SZAMLA_Record>();
        Put(account.kod, code);
        Put(account.nev, code);
        account.tipus = type;
        account.stat = 1;
        account.jelzo = flags;
        account.egyjel = jobSide;
        // Three bytes are copied without a terminator, so a currency that is given must have three
        // characters. An empty one leaves the field zeroed.
        if (*currency)
            std::memcpy(account.deviza, currency, 3);
        // The installation's chart may hold the account already.
        auto stored = Zero<schema::SZAMLA_Record>();
        uint8_t key[255] = {};
        std::memcpy(key, account.kod, 8);
        // The update works on the record that the get has just found, so the get has to come
        // directly before it. The record read into stored is dropped: the new account replaces it
        // whole.
        if (man().Szamla()->btrv(op::kGetEqual, &stored, 0, key))
            ASSERT_TRUE(man().Szamla()->btrv(op::kUpdate, &account, 0, key));
        else
            InsertRecord(man().Szamla(), account);
    }
    // Adds a movement code with two accounts, the third and fourth left empty. It inserts without
    // looking for an existing code, unlike AddAccount, so the tests pass numbers of their own from
    // 50 up.
    void AddMovement(uint16_t code, const char* debit, const char* credit, int8_t stock = -1)
    {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        // The name is converted before it is padded, because the field is counted in code-page
        // bytes: the 12 letters take 12 bytes here and 28 blanks follow, while in UTF-8 the
        // accented letters would take two bytes each.
        std::memcpy(movement.nev, ToCp1250(QStringLiteral("Próba mozgás")).leftJustified(40, ' ').constData(), 40);
        Put(movement.fk1, debit);
        Put(movement.fk2, credit);
        Put(movement.fk3, "");
        Put(movement.fk4, "");
        movement.ervenyes = 1;
        movement.keszlet = stock;
        InsertRecord(man().Mozgas(), movement);
    }
    // A box shown since the count of boxes was first.
    bool ShownSince(size_t first, const QString& text) const
    {
        // The list of boxes grows through the whole test, so a test with several cases notes its
        // size first and looks from there on. Otherwise a warning from an earlier case would count
        // for a later one.
        const auto& boxes = boxes_.Boxes();
        for (size_t i = first; i < boxes.size(); ++i)
            if (boxes[i].Text.contains(text))
                return true;
        return false;
    }
    // Rows are counted from 1. The text is trimmed, so a blank cell compares equal to an empty
    // QString.
    QString Cell(TFkv32Tet* items, int col, int row = 1) { return items->tetelek->Cell(col, row).trimmed(); }
    // Sets the stock of an article in the test warehouse whether or not a record exists: a found
    // record keeps its other fields and gets the new quantity, otherwise a new one is inserted.
    void SetStock(const char* article, float quantity)
    {
        auto stock = Zero<schema::AKESZL_Record>();
        uint8_t key[255] = {};
        // The key is the warehouse code in bytes 0 to 5 and the article code, padded with blanks
        // to eight, in bytes 6 to 13. The insert below takes the article from the same bytes.
        std::memcpy(key, kWarehouse, 6);
        std::memcpy(key + 6, QByteArray(article).leftJustified(8, ' ').constData(), 8);
        if (man().Akeszl()->btrv(op::kGetEqual, &stock, 0, key)) {
            stock.menny = quantity;
            ASSERT_TRUE(man().Akeszl()->btrv(op::kUpdate, &stock, 0, key));
            return;
        }
        std::memcpy(stock.raktar, kWarehouse, 6);
        std::memcpy(stock.cikk, key + 6, 8);
        stock.menny = quantity;
        InsertRecord(man().Akeszl(), stock);
    }
    // Makes sure that the article has no stock record in the test warehouse. That there was none
    // to begin with is not a failure.
    void RemoveStock(const char* article)
    {
        auto stock = Zero<schema::AKESZL_Record>();
        uint8_t key[255] = {};
        std::memcpy(key, kWarehouse, 6);
        std::memcpy(key + 6, QByteArray(article).leftJustified(8, ' ').constData(), 8);
        // The get both tells whether there is a record and makes it the current one, which the
        // delete then removes.
        if (man().Akeszl()->btrv(op::kGetEqual, &stock, 0, key)) {
            ASSERT_TRUE(man().Akeszl()->btrv(op::kDelete, &stock, 0, key));
        }
    }
};

TEST_F(MovementRowsTest, ADebitAccountThatBeginsTheCashDeskAccountIsCompletedToIt)
{
    // The code's debit account 38 is a collector account and could not be posted to as it stands.
    // The cash desk 3811 begins with 38, so the row gets 3811, while the credit account 911 stays
    // as the code has it.
    AddAccount("38", 0);
    AddAccount("3811", 1);
    AddMovement(50, "38", "911");
    // Eight characters, the width of an account code, blanks included.
    Sysr().penztar = "3811    ";
    TFkv32Tet* items = Items(7, QStringLiteral("PT000001"));
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("50"));
    Tab(items);
    EXPECT_EQ(Cell(items, TFkv32Tet::cMozgasNev), QStringLiteral("Próba mozgás"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cFk1), QStringLiteral("3811"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cFk2), QStringLiteral("911"));
}

TEST_F(MovementRowsTest, PackagingCodesBelongToPackagingVouchersAndInconsistentJobLinesAreTold)
{
    Ert().gongyszlev = true;
    // Makes code 55 the packaging code. Code 1 of the demo then serves as the plain one.
    Ert().gongyelad = 55;
    AddMovement(55, "311", "911");
    const struct {
        const char* name;
        uint8_t qualification;
        const char* code;
        const char* text;
    } cases[] = {
        {"a packaging code on a plain voucher", 0, "55", "Göngyöleghez tartozó mozgáskód nem megengedett!"},
        {"a plain code on a packaging voucher", 25, "1", "Nem göngyöleghez tartozó mozgáskód!"},
    };
    // The counter gives each case its own voucher number, GY1 and GY2.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFkv32Tet* items = Items(1, QStringLiteral("GY%1").arg(++n));
        // The qualification has to be in the header before the code is typed, since the code is
        // checked against it when Tab leaves the cell.
        form_->Header.etip = c.qualification;
        TypeInto(items, TFkv32Tet::cKod, QString::fromLatin1(c.code));
        Tab(items);
        EXPECT_TRUE(Shown(QString::fromUtf8(c.text))) << Boxes();
        EXPECT_EQ(items->tetelek->Col(), TFkv32Tet::cKod) << "the code is refused";
        delete form_.data();
    }
    // Packaging is switched off before the second half, so that code 1 is then tested for its job
    // lines alone.
    Ert().gongyszlev = false;
    Ert().gongyelad = 0;

    // Both accounts of code 1 have job-number plan lines.
    for (const char* account : {"311", "911"}) {
        // The debit account 311 gets a plan line under job M1 and the credit account 911 one under
        // M2. A row on M1 with code 1 therefore matches on one side and not on the other, and the
        // message names both accounts.
        auto line = Zero<schema::MUNTET_Record>();
        Put(line.muszam, account[0] == '3' ? "M1" : "M2");
        line.sor = 1;
        Put(line.fkv, account);
        InsertRecord(man().Muntet(), line);
    }
    TFkv32Tet* items = Items(1, QStringLiteral("GY3"));
    // The job number is put into the cell directly and before the code, so it is there when
    // leaving the code cell starts the check.
    items->tetelek->SetCellText(TFkv32Tet::cMuszam, 1, QStringLiteral("M1"));
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    Tab(items);
    EXPECT_TRUE(Shown(QStringLiteral("Nem konzisztens a munkaszám meghatározás a munkaszám tételekben (311 - 911)")))
        << Boxes();
    EXPECT_EQ(Cell(items, TFkv32Tet::cFk1), QStringLiteral("311")) << "the code is taken all the same";
}

TEST_F(MovementRowsTest, TheRowCloseRefusesAMissingJobNumberACollectorAccountAndAChangedPrefix)
{
    // The flag and the side letter make 5111 an account that needs a job number on the debit side.
    // The first case leaves the job cell empty and is refused for that.
    AddAccount("5111", 1, 0x01, 'V');
    // 3119 begins with 311, the debit account of code 1, so it passes the prefix rule and is
    // refused as a collector account. 3811 is the other way round: it takes postings but does not
    // begin with 311.
    AddAccount("3119", 0);
    AddAccount("3811", 1);
    AddMovement(51, "5111", "911");
    const struct {
        const char* name;
        uint16_t code;
        const char* debit;  // typed over the code's debit account; none keeps it
        const char* text;
    } cases[] = {
        {"a job number the debit side needs", 51, nullptr, "A munkaszám hiányzik a törzsből"},
        {"a collector account", 1, "3119", "Gyűjtő számlát nem lehet kiválasztani (3119)"},
        {"the code's prefix changed", 1, "3811", "A főkönyvi számla elejét nem lehet megváltoztatni (311)"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFkv32Tet* items = Items(1, QStringLiteral("MR%1").arg(++n));
        TypeInto(items, TFkv32Tet::cKod, QString::number(c.code));
        // The account is typed after the code, because taking the code fills the account cells and
        // would overwrite it.
        if (c.debit)
            TypeInto(items, TFkv32Tet::cFk1, QString::fromLatin1(c.debit));
        TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("SZ001"));
        TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cEgysegar, QStringLiteral("100"));
        Tab(items);
        // The copy is taken just before the button is pressed, so the comparison below shows that
        // the refused close itself wrote nothing.
        const TStoreCopy before = Store();
        items->BtnRendben->click();
        EXPECT_TRUE(Shown(QString::fromUtf8(c.text))) << Boxes();
        EXPECT_TRUE(items->isVisible());
        EXPECT_TRUE(Store() == before);
        delete form_.data();
    }
}

TEST_F(MovementRowsTest, AnAccountInEuroTakesTheSellingRateOnAPurchaseAndTheBuyingRateOnASale)
{
    // The buying rate is 380 and the selling rate 400. Type 2, the purchase, has to show 400 and
    // type 1, the sale, 380.
    AddEuroRate(380, 400);
    AddAccount("3118", 1, 0, ' ', "EUR");
    AddMovement(52, "3118", "911");
    for (const auto& [type, expected] : {std::pair{2, 400.0}, std::pair{1, 380.0}}) {
        SCOPED_TRACE(type);
        // The voucher is opened with the currency column shown, as the currency and the rate are
        // read from the row's cells.
        TFkv32Tet* items = Items(type, QStringLiteral("EUR%1").arg(type), true);
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("52"));
        TypeInto(items, TFkv32Tet::cFk1, QStringLiteral("3118"));
        Tab(items);
        EXPECT_EQ(Cell(items, TFkv32Tet::cDeviza), QStringLiteral("EUR"));
        EXPECT_DOUBLE_EQ(Cell(items, TFkv32Tet::cArfolyam).toDouble(), expected);
        delete form_.data();
    }
}

TEST_F(MovementRowsTest, AnUnknownOrInvalidJobNumberIsToldAndEmptied)
{
    auto job = Zero<schema::MUSZAM_Record>();
    Put(job.kod, "REGI");
    Put(job.nev, "Lezart munka");
    // REGI is in the table but not valid, while NINCS is not there at all. The two are told with
    // different texts, and both are emptied from the cell.
    job.stat = 0;
    InsertRecord(man().Muszam(), job);
    const struct {
        const char* job;
        const char* text;
    } cases[] = {{"NINCS", "A munkaszám hiányzik a törzsből (NINCS)"}, {"REGI", "Érvénytelen (REGI)"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        TFkv32Tet* items = Items(1, QStringLiteral("MU%1").arg(++n));
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cMuszam, QString::fromLatin1(c.job));
        Tab(items);
        EXPECT_TRUE(Shown(QString::fromUtf8(c.text))) << Boxes();
        // The cell is emptied, so the unusable job number does not stay in the row after the
        // message.
        EXPECT_EQ(Cell(items, TFkv32Tet::cMuszam), QString());
        delete form_.data();
    }
}

// With "editmuszam" the job-number column's list is the picker
// "Munkaszám", started from the cell's code: the chosen job number goes
// into the cell and a posted Enter takes the row on.
TEST_F(MovementRowsTest, TheJobNumberColumnsListIsTheSegmentPickerWithEditmuszam)
{
    // The file describes a job number of two segments: characters 1 to 3 chosen from a list and
    // characters 4 to 5 typed in. ABC and 12 thus make up ABC12, the value expected below.
    installation_.WriteFile(PrgIni().DataDir + QStringLiteral("muszam.par"),
                            ToCp1250(QStringLiteral("[BEGIN]\nÁgazat, 1, 1, 3\nABC | Építőipar |\nXYZ | Kereskedelem |"
                                                    "\n[END]\n[BEGIN]\nÉv, 0, 4, 2\n[END]")));
    // The number put together in the picker, ABC12, has a valid master record, so leaving the cell
    // afterwards does not empty it as it would an unknown one.
    for (const char* code : {"ABC12", "XYZ13"}) {
        auto job = Zero<schema::MUSZAM_Record>();
        Put(job.kod, code);
        Put(job.nev, "Munka");
        job.stat = 1;
        InsertRecord(man().Muszam(), job);
    }
    Sysr().editmuszam = true;
    TFkv32Tet* items = Items(1, QStringLiteral("MP1"));
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cMuszam, QStringLiteral("XYZ"));
    QString started;
    // The answer has to be set up before the list is called: the picker is modal, and the call
    // below does not return until it is closed.
    WhenModal<TfrmMunkaszam>([&started](TfrmMunkaszam* picker) {
        // The first input is read before it is overwritten, to show that the picker started from
        // the XYZ typed into the cell.
        started = picker->Inputs()[0]->Text();
        picker->Inputs()[0]->SetText(QStringLiteral("ABC - Építőipar"));
        picker->Inputs()[1]->SetText(QStringLiteral("12"));
        picker->BtnRendben->click();
    });
    items->tetelekLista(TFkv32Tet::cMuszam, 1);
    Sysr().editmuszam = false;
    EXPECT_EQ(started, QStringLiteral("XYZ"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cMuszam), QStringLiteral("ABC12"));
    // A posted key waits in the event queue until events are processed. Without this call the
    // cursor would still stand in the job-number column.
    QCoreApplication::processEvents();
    EXPECT_NE(items->tetelek->Col(), int(TFkv32Tet::cMuszam)) << "the posted Enter moved on";
}

TEST_F(MovementRowsTest, TheCurrencyPaneShowsTheListPriceAndTheRowsPriceInTheRowsCurrency)
{
    // The selling rate is chosen to divide the list price evenly: 2490 / 415 = 6. The row's own
    // value is counted at the buying rate of 400, so the two fields of the pane rest on different
    // rates.
    AddEuroRate(400, 415);
    AddAccount("3118", 1, 0, ' ', "EUR");
    AddMovement(52, "3118", "911");
    TFkv32Tet* items = Items(1, QStringLiteral("DP000001"), true);
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("52"));
    TypeInto(items, TFkv32Tet::cFk1, QStringLiteral("3118"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("2"));
    Tab(items);
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(items->DevizaBazisAr->text()), 6)
        << "2 490 at the selling rate of 415";
    Tab(items);
    // The field is emptied first, so the price found in it afterwards can only come from the
    // click.
    items->DevizaAr->clear();
    // A click on the row's cell fills the pane again, as the window binds it.
    const QModelIndex quantityCell = items->tetelek->model()->index(0, TFkv32Tet::cMenny);
    QTest::mouseClick(items->tetelek->viewport(), Qt::LeftButton, {}, items->tetelek->visualRect(quantityCell).center());
    // Column cDevertek holds the value of the whole row in its currency. With a quantity of 2 the
    // pane has to show half of it, the price of one piece.
    const double currencyValue = TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cDevertek, 1));
    ASSERT_GT(currencyValue, 0) << "the value at the row's buying rate";
    EXPECT_NEAR(TPrfStdNumbers::StrToNum(items->DevizaAr->text()), currencyValue / 2, 0.01);
}

TEST_F(MovementRowsTest, TheVatRowOfAForeignCurrencyVoucherTakesTheFirstRowsCurrencyUnlessImportedService)
{
    AddEuroRate(400, 415);
    AddAccount("3118", 1, 0, ' ', "EUR");
    AddMovement(52, "3118", "911");
    // The order of the two passes matters: the first learns which code the VAT row gets, and the
    // second runs with that same code registered as an imported service's.
    for (bool importedService : {false, true}) {
        SCOPED_TRACE(importedService ? "an imported service's VAT code" : "a plain VAT code");
        TFkv32Tet* items = Items(1, QStringLiteral("DV%1").arg(int(importedService)), true);
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("52"));
        TypeInto(items, TFkv32Tet::cFk1, QStringLiteral("3118"));
        TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
        TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("2"));
        Tab(items);
        Tab(items);
        // The button adds the VAT row below the article row, so it is row 2 that is looked at from
        // here on.
        items->AfaBtn->click();
        ASSERT_EQ(items->tetelek->DataRowCount(), 2) << Boxes();
        const double vat = TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cErtek, 2));
        const uint16_t vatCode = uint16_t(Cell(items, TFkv32Tet::cKod, 2).toUInt());
        ASSERT_GT(vat, 0);
        if (!importedService) {
            EXPECT_EQ(Cell(items, TFkv32Tet::cDeviza, 2), QStringLiteral("EUR"));
            EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(Cell(items, TFkv32Tet::cArfolyam, 2)), 400);
            // The VAT row's currency value is its forint value divided by the buying rate of 400
            // taken from the first row. The tolerance of 0.5 leaves room for rounding.
            EXPECT_NEAR(TPrfStdNumbers::StrToNum(Cell(items, TFkv32Tet::cDevertek, 2)), vat / 400, 0.5);
            Ert().impszolg12 = vatCode;  // the next voucher's VAT code is an imported service's
        } else {
            // For an imported service the VAT row stays without a currency, and its currency value
            // is zero although its value in forints is not.
            EXPECT_EQ(Cell(items, TFkv32Tet::cDeviza, 2), QString());
            EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(Cell(items, TFkv32Tet::cDevertek, 2)), 0);
        }
        delete form_.data();
    }
    // This setting is not among those the fixture's destructor puts back.
    Ert().impszolg12 = 0;
}

TEST_F(MovementRowsTest, ACodeChosenInTheMovementCodeListIsWrittenAppliedAndLeft)
{
    TFkv32Tet* items = Items(1, QStringLiteral("LI000001"));
    TypeInto(items, TFkv32Tet::cKod, QString());
    // The list is not modal: the click returns while it is open, and the test finds it as a child
    // of the item window by its object name.
    items->BtnLista->click();
    auto* list = items->findChild<QDialog*>(QStringLiteral("KontirLis"));
    ASSERT_TRUE(list);
    // The list's choice of code 2, as its OK button leaves it.
    auto* buffer = static_cast<schema::MOZGAS_Record*>(list->findChild<TLstd*>()->Buffer);
    // Buffer is cast without a check of its type, so the record type has to be the one this list
    // shows: movement codes here, supplier lines in the supplier test.
    ASSERT_TRUE(buffer);
    buffer->kod = 2;
    // The exit code is set before the list is hidden, so that it already says "chosen" when the
    // item window looks at the result.
    list->findChild<TLstd*>()->ExitCode = plChosen;
    list->hide();
    // The item window takes up the choice when it becomes active again. The event is also sent by
    // hand, so the test does not depend on the window system delivering one.
    QEvent activate(QEvent::ActivationChange);
    items->activateWindow();
    QApplication::sendEvent(items, &activate);
    (void)QTest::qWaitFor([&] { return items->tetelek->Col() > TFkv32Tet::cKod; }, 500);
    // The cell was empty before the list was opened, so the 2 comes from the choice. Account 261
    // shows that the code was also applied to the row and not just written into its cell.
    EXPECT_EQ(Cell(items, TFkv32Tet::cKod), QStringLiteral("2"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cFk1), QStringLiteral("261"));
    EXPECT_GT(items->tetelek->Col(), TFkv32Tet::cKod) << "the cursor moved on";
}

TEST_F(MovementRowsTest, TheCodeListShowsValidCodesAndMarksThoseWithoutTwoPostingAccounts)
{
    AddAccount("3119", 0);
    TFkv32Tet* items = Items(1, QStringLiteral("LI000002"));
    // Builds a code in memory without storing it, since the filter is called with the record
    // itself. The accounts it names are looked up in the table, which is why 3119 had to be added.
    auto code = [](uint8_t valid, const char* debit) {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.ervenyes = valid;
        Put(movement.fk1, debit);
        Put(movement.fk2, "911");
        return movement;
    };
    // The filter answers two questions by its first argument: with lsData whether a code is
    // listed, with lsSelected whether it is marked. In the second case true means that one of the
    // two accounts is missing or takes no postings.
    EXPECT_TRUE(items->MozgasFilter(TLstd::lsData, code(1, "311")));
    EXPECT_FALSE(items->MozgasFilter(TLstd::lsData, code(0, "311"))) << "an invalid code is not listed";
    Sysr().statusz = true;
    EXPECT_TRUE(items->MozgasFilter(TLstd::lsData, code(0, "311"))) << "with státusz every code";
    Sysr().statusz = false;
    EXPECT_FALSE(items->MozgasFilter(TLstd::lsSelected, code(1, "311"))) << "two posting accounts";
    EXPECT_TRUE(items->MozgasFilter(TLstd::lsSelected, code(1, "3119"))) << "a collector account";
    EXPECT_TRUE(items->MozgasFilter(TLstd::lsSelected, code(1, "999999"))) << "an account missing";
}

TEST_F(MovementRowsTest, WithTheSupplierListTheArticleCellListsThePartnersLinesAndTakesTheChoice)
{
    // The demo's own supplier lines make way for the two of this case.
    {
        auto seeded = Zero<schema::SZALIT_Record>();
        uint8_t key[engine::kMaxKeyLength] = {};
        // The length of the record buffer is given before the file is called directly for the
        // first time here.
        man().Szalit()->DataLen = sizeof seeded;
        // Each round reads the first record afresh and deletes it, so the loop ends when the get
        // finds nothing more.
        while (man().Szalit()->btrv(engine::op::kGetFirst, &seeded, 0, key))
            ASSERT_TRUE(man().Szalit()->btrv(engine::op::kDelete, &seeded, 0, key));
    }
    for (const char* supplier : {kCustomer, "S00001"}) {
        auto line = Zero<schema::SZALIT_Record>();
        // S00001 gets P0002, and a partner whose code begins with another letter gets P0001. The
        // lines thus differ in both partner and article.
        Put(line.cikk, supplier[0] == 'S' ? "P0002" : "P0001");
        Put(line.szallito, supplier);
        InsertRecord(man().Szalit(), line);
    }
    Sysr().szallista = true;
    TFkv32Tet* items = Items(1, QStringLiteral("LI000003"));
    auto line = [](const char* supplier) {
        auto record = Zero<schema::SZALIT_Record>();
        Put(record.szallito, supplier);
        return record;
    };
    // The filter compares the line's supplier with the partner of the open voucher, so it can be
    // asked only after Items has started one.
    EXPECT_TRUE(items->szallfilter(TLstd::lsData, line(kCustomer)));
    EXPECT_FALSE(items->szallfilter(TLstd::lsData, line("S00001"))) << "another partner's line";
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QString());
    items->BtnLista->click();
    auto* list = items->findChild<QDialog*>(QStringLiteral("SzalLis"));
    // The setting is put back before the assertion that follows, because a fatal failure there
    // would skip a reset placed further down, and the fixture's destructor does not cover this
    // one.
    Sysr().szallista = false;
    ASSERT_TRUE(list) << "the supplier lines, not the article list";
    auto* buffer = static_cast<schema::SZALIT_Record*>(list->findChild<TLstd*>()->Buffer);
    ASSERT_TRUE(buffer);
    Put(buffer->cikk, "P0001");
    list->findChild<TLstd*>()->ExitCode = plChosen;
    list->hide();
    QEvent activate(QEvent::ActivationChange);
    items->activateWindow();
    QApplication::sendEvent(items, &activate);
    (void)QTest::qWaitFor([&] { return items->tetelek->Col() > TFkv32Tet::cCkod; }, 500);
    // The article code comes from the chosen line. The name in the next check is not part of what
    // was put into the buffer, so it shows that the article was looked up and applied to the row.
    EXPECT_EQ(Cell(items, TFkv32Tet::cCkod), QStringLiteral("P0001"));
    EXPECT_EQ(Cell(items, TFkv32Tet::cCikkNev), QStringLiteral("Fénymásolópapír A4 500 lap")) << "applied";
}

TEST_F(MovementRowsTest, NegativeStockWarnsBeyondTheQuantityDecimalsOnly)
{
    Sysr().minkeszl = true;
    // Each case sells 1 piece. From 0.9995 that leaves -0.0005, too small to show in 3 decimals,
    // so there is no warning; from 0.998 it leaves -0.002, which does show. With the decimals set
    // to 0 the same -0.0005 warns.
    const struct {
        const char* name;
        int decimals;
        float stock;  // -1: no stock record
        bool warns;
    } cases[] = {
        {"-0.0005 within 3 decimals", 3, 0.9995f, false},
        {"-0.002 beyond 3 decimals", 3, 0.998f, true},
        {"any negative without decimals", 0, 0.9995f, true},
        {"no stock record", 3, -1, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sysr().kpmenytiz = uint8_t(c.decimals);
        // The record has to be removed and not just left alone, since the earlier cases have
        // written one for the same article.
        if (c.stock < 0)
            RemoveStock("P0001");
        else
            SetStock("P0001", c.stock);
        TFkv32Tet* items = Items(1, QStringLiteral("KS%1").arg(++n));
        // Counted after the voucher is opened, so that just the boxes of this row are looked at.
        const size_t first = boxes_.Boxes().size();
        TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
        EXPECT_EQ(ShownSince(first, QStringLiteral("Mínusz készlet")), c.warns) << Boxes();
        delete form_.data();
    }
}

TEST_F(MovementRowsTest, APlantProtectionProductNeedsThePartnersPermit)
{
    auto article = Zero<schema::CTORZS_Record>();
    uint8_t key[255] = {};
    // The article key is eight characters, padded with blanks.
    std::memcpy(key, "P0001   ", 8);
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
    // The record is read, changed in one field and written back, so the demo article keeps its
    // name, which the message below quotes.
    article.bevall = 4;
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    Ert().engszam = "ENG";
    TFkv32Tet* items = Items(1, QStringLiteral("EN000001"));
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
    Tab(items);
    EXPECT_TRUE(Shown(QStringLiteral("Engedélyhez kötött értékesítés (Fénymásolópapír A4 500 lap)"))) << Boxes();
    EXPECT_EQ(items->tetelek->Col(), TFkv32Tet::cCkod) << "the cell is refused";
    // No fatal assertion stands between setting the permit and this line, so the reset is reached
    // even when a check fails.
    Ert().engszam = QByteArray(3, ' ');
}

TEST_F(MovementRowsTest, ARowBeyondTheContractOfItsJobNumberIsRefusedAndTheUsableValueShown)
{
    // Turns on the contract check. The fixture's destructor turns it off again.
    Ert().szerzcsop = true;
    auto job = Zero<schema::MUSZAM_Record>();
    Put(job.kod, "SZ-2026");
    Put(job.nev, "Szerzodes");
    Put(job.cikk, "");
    job.stat = 1;
    job.keret = 1;
    InsertRecord(man().Muszam(), job);
    auto contract = Zero<schema::UGYKOT_Record>();
    Put(contract.ugyf, kCustomer);
    Put(contract.muszam, "SZ-2026");
    // The contract allows 100 000 for this partner and job number. With 95 000 already sold 5 000
    // is left, so the row of 6 000 goes beyond it.
    contract.egysegar = 100000;
    contract.stat = 1;
    contract.azon = 1;
    InsertRecord(man().Ugykot(), contract);
    // 95 000 sold on the job number already.
    auto sold = Zero<schema::BIZTET_Record>();
    // The earlier sale counts against the contract because it carries the same partner and job
    // number as the contract record.
    sold.btip = 1;
    Put(sold.bszam, "RE000001");
    sold.sor = 1;
    Put(sold.ugyf, kCustomer);
    sold.kod = 1;
    Put(sold.fk1, "311");
    Put(sold.fk2, "911");
    Put(sold.muszam, "SZ-2026");
    sold.ertek = 95000;
    sold.stat = 1;
    InsertRecord(man().Biztet(), sold);

    TFkv32Tet* items = Items(1, QStringLiteral("SZ000100"));
    QString usable;
    // The dialog with the usable value is read and then rejected, so the row is not let through.
    // If no dialog came, usable would stay empty and convert to 0, and the check for 5000 would
    // fail.
    WhenModal<QDialog>([&](QDialog* dialog) {
        if (auto* field = dialog->findChild<QLineEdit*>())
            usable = field->text().trimmed();
        dialog->reject();
    });
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cMuszam, QStringLiteral("SZ-2026"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("SZ001"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cEgysegar, QStringLiteral("6000"));
    TypeInto(items, TFkv32Tet::cErtek, QStringLiteral("6000"));
    Tab(items);
    EXPECT_TRUE(Shown(QStringLiteral("Szerződésen túli értékesítés"))) << Boxes();
    EXPECT_EQ(usable.toDouble(), 5000.0) << usable.toStdString();
    EXPECT_EQ(items->tetelek->Col(), TFkv32Tet::cErtek) << "the cell is refused";
}

// Declares the test warehouse a location warehouse by overriding the question itself, so the test
// needs no change to the warehouse's own record.
class LocationForm : public TBizfejForm {
public:
    bool IsLocationWarehouse(const QByteArray& code) override { return code == kWarehouse; }
};

TEST_F(MovementRowsTest, ALocationStoredArticleOnALocationWarehouseNeedsItsBox)
{
    auto article = Zero<schema::CTORZS_Record>();
    uint8_t key[255] = {};
    std::memcpy(key, "P0001   ", 8);
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
    // Marks the article as stored by location. The box is asked for when both sides agree: this
    // mark on the article and the form's answer about the warehouse.
    article.lokacio = 1;
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    // Without "rakthely" the row is not asked as it is left: its save asks.
    Sysr().rakthely = false;
    TFkv32Tet* items = NewItems(new LocationForm, 1, QStringLiteral("LO000001"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    // Taken when the row is typed but not yet saved, so it shows that the refused save leaves the
    // tables as they were.
    const TStoreCopy before = Store();
    // The row asks for its box; no box chosen, the row is refused.
    QString asked;
    WhenModal<QDialog>([&asked](QDialog* picker) {
        asked = picker->windowTitle();
        picker->reject();
    });
    items->BtnRendben->click();
    EXPECT_EQ(asked, QStringLiteral("Cikkhez tartozó boxok")) << "the boxes holding the article going out";
    EXPECT_TRUE(Shown(QStringLiteral("Helyretárolási hiba (Fénymásolópapír A4 500 lap)"))) << Boxes();
    EXPECT_TRUE(Store() == before);
}

// The warehouse keeps its stock per box by its own record: the outgoing
// row asks for one of the boxes holding the article, and the save takes
// the quantity out of the box chosen.
TEST_F(MovementRowsTest, TheBoxChosenForALocationStoredRowTakesItsQuantity)
{
    const bool rakthely = Sysr().rakthely;
    Sysr().rakthely = true;
    auto article = Zero<schema::CTORZS_Record>();
    uint8_t key[255] = {};
    std::memcpy(key, "P0001   ", 8);
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
    article.lokacio = 1;
    ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    auto warehouse = Zero<schema::UGYFEL_Record>();
    // The buffer still holds the eight characters of the article key. The warehouse code fills
    // just six, so the rest is cleared before the search.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, kWarehouse, 6);
    ASSERT_TRUE(man().Ugyfel()->btrv(op::kGetEqual, &warehouse, 0, key));
    // The bits are added with "or", so the warehouse keeps the others it has.
    warehouse.kapcs |= (1 << 4) | (1 << 5);
    warehouse.ervenyes = 1;
    std::memcpy(warehouse.raktar, kWarehouse, 6);  // its own physical warehouse
    ASSERT_TRUE(man().Ugyfel()->btrv(op::kUpdate, &warehouse, 0, key));
    // Two boxes with 5 pieces of the article in each, so that the picker offers a real choice and
    // the box left alone could be told from the one chosen.
    for (int32_t id : {1, 2}) {
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = id;
        // The text fields are filled with blanks and the first character is then set, which gives
        // the boxes the marks "1" and "2". The picker's answer below looks for the exact text "2".
        std::memset(box.azon, ' ', sizeof box.azon);
        std::memset(box.nev, ' ', sizeof box.nev);
        box.azon[0] = char('0' + id);
        std::memcpy(box.raktar, kWarehouse, 6);
        box.csoport = -1;
        InsertRecord(man().Lokbox(), box);
        auto held = Zero<schema::LOKCIK_Record>();
        held.box = id;
        std::memcpy(held.ckod, "P0001   ", 8);
        held.menny = 5;
        InsertRecord(man().Lokcik(), held);
    }
    TFkv32Tet* items = NewItems(1, QStringLiteral("LO000002"));
    ASSERT_TRUE(items && items->isVisible()) << Boxes();
    // The row asks as it is left, and the save does not ask again.
    int asked = 0;
    WhenModal<stock::TfrmBoxCikk>([&asked](stock::TfrmBoxCikk* picker) {
        ++asked;
        // value(0) gives a null item when the box is not in the list. Nothing is then current, and
        // the stock check at the end tells the failure.
        picker->lvCikk->setCurrentItem(picker->lvCikk->findItems(QStringLiteral("2"), Qt::MatchExactly).value(0));
        picker->btnOk->click();
    });
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("3"), QStringLiteral("100")});
    items->BtnRendben->click();
    QApplication::processEvents();
    vouchers::THeader stored{};
    EXPECT_TRUE(Stored(1, "LO000002", stored)) << Boxes();
    auto held = schema::LOKCIK_Record{};
    std::memset(key, 0, sizeof key);
    // The key of a box's stock is the box number as a four-byte integer followed by the eight
    // characters of the article.
    const int32_t box = 2;
    std::memcpy(key, &box, 4);
    std::memcpy(key + 4, "P0001   ", 8);
    ASSERT_TRUE(man().Lokcik()->btrv(op::kGetEqual, &held, 0, key)) << Boxes();
    // Box 2 held 5 pieces and the row took 3.
    EXPECT_DOUBLE_EQ(held.menny, 2);
    EXPECT_EQ(asked, 1);
    Sysr().rakthely = rakthely;
}

// The demo keeps its location articles in the boxes of the physical
// warehouse behind its location warehouse: a sale from there asks which
// box, and the save takes the quantity out of the box chosen.
TEST_F(MovementRowsTest, TheDemosSaleFromItsLocationWarehouseTakesFromTheBoxChosen)
{
    // The window is opened step by step here, since Items does not pass on a warehouse and this
    // sale has to start from RLOK01.
    auto* form = new TBizfejForm;
    form_ = form;
    GiveTypedParamSet(form);
    form->show();
    form->ChosenType = 1;
    QStringList offered;
    // The answer is set up before the voucher is started, and it notes the boxes offered before
    // choosing one, so the list can be compared after the dialog has closed.
    WhenModal<stock::TfrmBoxCikk>([&offered](stock::TfrmBoxCikk* picker) {
        for (int i = 0; i < picker->lvCikk->topLevelItemCount(); ++i)
            offered << picker->lvCikk->topLevelItem(i)->text(0).trimmed();
        picker->lvCikk->setCurrentItem(picker->lvCikk->findItems(QStringLiteral("A-02"), Qt::MatchExactly).value(0));
        picker->btnOk->click();
    });
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("LO000003"), QString::fromLatin1(kCustomer),
                             QStringLiteral("RLOK01")))
        << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    TypeRow(items, {QStringLiteral("LCSAVAR"), QStringLiteral("15"), QStringLiteral("25")});
    items->BtnRendben->click();
    QApplication::processEvents();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("A-01"), QStringLiteral("A-02")})) << Boxes();
    vouchers::THeader stored{};
    EXPECT_TRUE(Stored(1, "LO000003", stored)) << Boxes();
    // Box 101 keeps its 100 pieces. Box 102, the one chosen, is left with 25 after the sale of 15,
    // so it held 40 before.
    for (const auto& [box, left] : {std::pair{101, 100.0}, std::pair{102, 25.0}}) {
        auto held = schema::LOKCIK_Record{};
        uint8_t key[255] = {};
        std::memcpy(key, &box, 4);
        std::memcpy(key + 4, "LCSAVAR ", 8);
        ASSERT_TRUE(man().Lokcik()->btrv(op::kGetEqual, &held, 0, key)) << box;
        EXPECT_DOUBLE_EQ(held.menny, left) << box;
    }
}

// Adds two stored reservations to the fixture and an answer to the dialog that offers them when a
// reserved article is typed into an invoice.
class ReservationsTest : public MovementRowsTest {
protected:
    // The base classes are constructed first, so the tables can be written to here, and the
    // reservations are there before the test body opens its voucher.
    ReservationsTest()
    {
        Sysr().foglaltest = true;
        // The partner's two reservations of P0001: 5 (with its batch row) and 3.
        for (const auto& [number, quantity] : {std::pair{"FO000001", 5.0f}, std::pair{"FO000002", 3.0f}}) {
            auto row = Zero<schema::BIZTET_Record>();
            row.btip = 12;
            Put(row.bszam, number);
            // The date is kept as three bytes, year within the century, month and day: 26, 1, 5 is
            // shown as 2026.01.05 in the offer.
            row.bdatum[0] = 26;
            row.bdatum[1] = 1;
            row.bdatum[2] = 5;
            row.sor = 1;
            Put(row.ugyf, kCustomer);
            row.kod = 1;
            Put(row.fk1, "311");
            Put(row.fk2, "911");
            Put(row.ckod, "P0001");
            row.menny = quantity;
            row.stat = 1;
            row.etip = 1;
            InsertRecord(man().Biztet(), row);
        }
        // Only the first reservation gets a batch row, under the same type, number, date and row
        // number, so a test can see whether the batch quantity follows the reservation.
        auto batch = Zero<schema::BIZMIN_Record>();
        batch.btip = 12;
        Put(batch.bszam, "FO000001");
        batch.bdatum[0] = 26;
        batch.bdatum[1] = 1;
        batch.bdatum[2] = 5;
        batch.sor = 1;
        Put(batch.ckod, "P0001");
        batch.menny = 5;
        InsertRecord(man().Bizmin(), batch);
    }
    ~ReservationsTest() override { Sysr().foglaltest = false; }
    // Reads the quantity still reserved under a number, or -1 when the row is gone, which keeps a
    // deleted row apart from one used up to 0.
    double Reserved(const char* number)
    {
        // The key is the voucher type 12 in byte 0, the number in bytes 1 to 8, the date in bytes
        // 9 to 11 and the row number from byte 12 on.
        uint8_t key[255] = {12};
        std::memcpy(key + 1, number, 8);
        key[9] = 26;
        key[10] = 1;
        key[11] = 5;
        key[12] = 1;
        auto row = Zero<schema::BIZTET_Record>();
        return man().Biztet()->btrv(op::kGetEqual, &row, 0, key) ? row.menny : -1;
    }
    // The article typed into a new invoice; the offer answered by answer.
    TFkv32Tet* Offer(const QString& number, std::function<void(TCikkFoglalForm*)> answer)
    {
        TFkv32Tet* items = Items(1, number);
        bool offered = false;
        // Set up before the article is typed, since the dialog opens while Tab leaves the article
        // cell. The references the lambda holds stay valid because it runs before this function
        // returns.
        WhenModal<TCikkFoglalForm>([&](TCikkFoglalForm* form) {
            offered = true;
            answer(form);
        });
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
        Tab(items);
        // Without this check a voucher that made no offer would pass unnoticed, as the answer with
        // its own checks would not have run.
        EXPECT_TRUE(offered);
        return items;
    }
};

TEST_F(ReservationsTest, TheQuantitiesTakenOverLeaveTheReservationsAndBecomeTheRowsQuantity)
{
    TFkv32Tet* items = Offer(QStringLiteral("FO000010"), [](TCikkFoglalForm* form) {
        ASSERT_EQ(form->foglalgrid->rowCount(), 2);
        EXPECT_EQ(form->foglalgrid->item(0, 2)->text(), QStringLiteral("2026.01.05"));
        // Column 4 takes the quantity to be taken over. 2 of the 5 are taken from the first
        // reservation, and the 9 typed for the second is cut to its 3.
        form->foglalgrid->item(0, 4)->setText(QStringLiteral("2"));
        form->foglalgrid->item(1, 4)->setText(QStringLiteral("9"));  // more than the 3 reserved
        // The quantity is cut as soon as the cell changes, before the button is pressed, and is
        // written back with a decimal comma.
        EXPECT_EQ(form->foglalgrid->item(1, 4)->text(), QStringLiteral("3,00"));
        form->BtnFelszabadit->click();
    });
    // The row gets the sum of what was taken over, 2 + 3 = 5. The reservations keep 5 - 2 = 3 and
    // 3 - 3 = 0, and the one used up stays as a row with quantity 0.
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cMenny, 1)), 5);
    EXPECT_DOUBLE_EQ(Reserved("FO000001"), 3);
    EXPECT_DOUBLE_EQ(Reserved("FO000002"), 0);
    uint8_t key[255] = {12};
    std::memcpy(key + 1, "FO000001", 8);
    key[9] = 26, key[10] = 1, key[11] = 5, key[12] = 1;
    auto batch = Zero<schema::BIZMIN_Record>();
    // The batch row is found by the same key as the reservation row and has gone down with it,
    // from 5 to 3.
    ASSERT_TRUE(man().Bizmin()->btrv(op::kGetEqual, &batch, 0, key));
    EXPECT_DOUBLE_EQ(batch.menny, 3);
}

TEST_F(ReservationsTest, ACancelledOfferOrAFailedWriteChangesNothing)
{
    // Taken before the voucher is opened, so the comparison covers opening it, typing the article
    // and cancelling the offer together.
    const TStoreCopy before = Store();
    Offer(QStringLiteral("FO000011"), [](TCikkFoglalForm* form) { form->BtnPardon->click(); });
    EXPECT_TRUE(Store() == before);
    delete form_.data();

    // The second reservation is gone when the first is already rewritten.
    Offer(QStringLiteral("FO000012"), [this](TCikkFoglalForm* form) {
        form->foglalgrid->item(0, 4)->setText(QStringLiteral("2"));
        form->foglalgrid->item(1, 4)->setText(QStringLiteral("1"));
        uint8_t key[255] = {12};
        std::memcpy(key + 1, "FO000002", 8);
        key[9] = 26, key[10] = 1, key[11] = 5, key[12] = 1;
        auto row = Zero<schema::BIZTET_Record>();
        ASSERT_TRUE(man().Biztet()->btrv(op::kGetEqual, &row, 0, key));
        // The row is deleted inside the answer, when the dialog has already read both
        // reservations, so taking them over meets a record that is no longer there.
        ASSERT_TRUE(man().Biztet()->btrv(op::kDelete, &row, 0, key));
        form->BtnFelszabadit->click();
    });
    // The first reservation would stand at 3 if the 2 taken from it had been kept. The 5 shows
    // that its change was undone when the second one failed.
    EXPECT_DOUBLE_EQ(Reserved("FO000001"), 5) << "all or none";
}

} // namespace
} // namespace entrytest
