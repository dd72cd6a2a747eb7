// The four ledger windows opened by their menu codes through the program's
// own services, after a login into a company made by the new-company code
// with the installation data; each window then saves by its own steps.
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/JobNumbers.h"
#include "app/ledger/ReportGenerator.h"
#include "app/ledger/TAfaKart.h"
#include "app/ledger/TBAnal.h"
#include "app/ledger/TDevizaForm.h"
#include "app/ledger/TFKarton.h"
#include "app/ledger/TFkartonanal.h"
#include "app/ledger/TFkartonok.h"
#include "app/ledger/TFkvMerleg.h"
#include "app/ledger/TFkvNaplo.h"
#include "app/ledger/TJelentForm.h"
#include "app/ledger/TKontirForm.h"
#include "app/ledger/TMuszamForm.h"
#include "app/ledger/TMuszamtet.h"
#include "app/ledger/TPenztarForm.h"
#include "app/ledger/TSzamlaForm.h"
#include "app/ledger/currency/TAltDeviza.h"
#include "app/ledger/currency/TArfDiff.h"
#include "app/ledger/currency/TDevKipontoz.h"
#include "app/ledger/partnercards/TFolyoKarton.h"
#include "app/ledger/partnercards/TPAnal.h"
#include "app/ledger/partnercards/TPBanal.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/common/TRecordPickForm.h"
#include "app/picklists/partners/AccountLists.h"
#include "app/picklists/partners/PickListForm.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/records/users/TUsersNames.h"
#include "app/startup/DemoInstallation.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TfrmLoginForm.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TSysr.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/grids/TXGrid.h"
#include "base/lists/TBlstd.h"
#include "base/ll/TllProgress.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using namespace ledger;

// Shared fixture for the tests below. It adds two things to the login fixture: a destructor that
// clears away the windows a test left open, and helpers that look at the data files and the
// message boxes, so a test can compare what a window shows with what was really stored.
class LedgerWindowsTest : public DemoLoginTest {
protected:
    // Runs after the test body has returned, so windows that a test made as local objects are
    // already gone. What remains are the heap windows opened by menu code, and they go before the
    // base fixture is taken down.
    ~LedgerWindowsTest() override
    {
        // Deleting a window deletes its own lists too: keep guarded pointers.
        std::vector<QPointer<QWidget>> windows;
        // The list of top-level widgets is a snapshot of raw pointers, so it is read completely
        // before the first delete. The class names are matched as strings through Qt's
        // meta-object, which also catches derived windows; a namespace must be part of the name.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("TMasterDataForm") || window->inherits("TDevizaForm")
                || window->inherits("listings::TListingForm"))
                windows.emplace_back(window);
        // Deleting one window may clear later guarded pointers in this vector. Those then hold
        // null, and deleting null does nothing, so no window is deleted twice.
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // Looks a record up by its exact key, past the window under test, and overwrites the caller's
    // record with what it finds. Tests also use a false result as proof that a record does not
    // exist. Text keys must be given in full stored width: account 381 is three characters and
    // five blanks, length 8.
    template <typename Record>
    bool Stored(const char* file, Record& record, const void* key, int keyLength, uint8_t keyNum = 0)
    {
        // A table object is opened for this one lookup, so the answer does not come from a record
        // buffer or position that the window holds.
        TTopFile table(QStringLiteral("adat"), QString::fromLatin1(file), 0, nullptr);
        // The key goes into a zeroed buffer of the engine's largest key size. The copy has no
        // length check, so keyLength must not exceed engine::kMaxKeyLength.
        uint8_t buffer[engine::kMaxKeyLength] = {};
        std::memcpy(buffer, key, size_t(keyLength));
        return QuietOp(table, engine::op::kGetEqual, &record, sizeof record, keyNum, buffer);
    }

    // Gives an empty string when no box has been shown, so the failure messages can stream it
    // without asking for the last box of an empty list. It still returns an old text after a later
    // step has succeeded silently.
    QString LastText() const { return boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text; }
};

// Goes through a new account's life in the accounts window: two saves, a duplicate, a malformed
// code, cancelling, and a refused validation. The stored kind is read back because the window's
// mode alone does not show what happened to the parent account.
TEST_F(LedgerWindowsTest, TheChartOfAccountsMakes381And3811AndKeepsARefusedAccountInTheWindow)
{
    LoggedIn();
    auto* window = Run<TSzamlaForm>("FKV1");
    ASSERT_NE(window, nullptr) << "FKV1 opens the accounts window";
    // The order matters: 381 must exist before 3811, because it is the saving of the longer code
    // under it that turns 381 into a collector.
    for (const auto& [number, name] : {std::pair{"381", "Pénztár"}, std::pair{"3811", "Házipénztár"}}) {
        window->BtnUjClick();
        window->kod->SetText(QString::fromLatin1(number));
        window->nev->SetText(QString::fromUtf8(name));
        window->BtnRendbenClick();
        EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing) << number << LastText().toStdString();
    }
    // The same record serves several lookups; each successful one overwrites it, so the
    // expectations must follow their own lookup directly. Here 381 reads back as kind 0 and its
    // subaccount 3811 as kind 1.
    schema::SZAMLA_Record account{};
    ASSERT_TRUE(Stored("SZAMLA07.BDT", account, "381     ", 8));
    EXPECT_EQ(account.tipus, 0) << "381 became a collector";
    ASSERT_TRUE(Stored("SZAMLA07.BDT", account, "3811    ", 8));
    EXPECT_EQ(account.tipus, 1);
    EXPECT_EQ(GetText(account.nev, 40), QStringLiteral("Házipénztár"));

    // Second attempt at an existing code. The refusal must leave the window in new-record mode
    // with both typed fields intact, so that the user can correct the code without typing the name
    // again.
    window->BtnUjClick();
    window->kod->SetText(QStringLiteral("3811"));
    window->nev->SetText(QStringLiteral("Még egy"));
    window->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett (3811)"));
    EXPECT_EQ(window->Mode(), TMasterDataForm::NewRecord);
    EXPECT_EQ(window->kod->Text().trimmed(), QStringLiteral("3811"));
    EXPECT_EQ(window->nev->Text(), QStringLiteral("Még egy"));

    // A blank inside the code makes it discontinuous. The New button is pressed while an unsaved
    // record is still open, and it brings the check's message instead of quietly dropping what was
    // typed; Pardon is then what abandons the record.
    window->kod->SetText(QStringLiteral("3 81"));
    window->BtnUjClick();
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("Nem folyamatos a kód"))) << LastText().toStdString();
    window->BtnPardonClick();
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing);

    // Kind 0 also means invalid: validating the collector 381 keeps it one.
    for (int step = 0; step < 5 && GetText(window->Current().kod, 8) != QStringLiteral("381"); ++step)
        window->StepRecord(false);
    // The search above gives up after five steps, so an unexpected record order ends in this
    // failure and not in an endless loop.
    ASSERT_EQ(GetText(window->Current().kod, 8), QStringLiteral("381"));
    // Validation would have to change kind 0, but for a collector that kind says it has
    // subaccounts. The message explains the refusal, and the second lookup proves that the stored
    // record was left alone.
    window->RekordErvClick();
    EXPECT_EQ(LastText(), QStringLiteral("Gyűjtő számla: alszámlái vannak, nem érvényesíthető"));
    ASSERT_TRUE(Stored("SZAMLA07.BDT", account, "381     ", 8));
    EXPECT_EQ(account.tipus, 0);
}

// Adds USD to a bank that already quotes EUR, then types three rates, one without a divisor and
// two with different ones. It also follows the locking between tree and grid: while rates are
// unsaved the tree is disabled, and after the save the grid is read-only again.
TEST_F(LedgerWindowsTest, TheCurrencyWindowAddsACurrencyAndSavesThreeRates)
{
    LoggedIn();
    {
        // A bank of the installation data quotes one currency already.
        schema::DEVIZA_Record record{};
        // These text fields are filled to their full width and have no terminating zero, hence
        // memcpy with the exact lengths 8, 3 and 3.
        std::memcpy(record.bank, "90100000", 8);
        std::memcpy(record.iso, "EUR", 3);
        std::memcpy(record.szam, "001", 3);
        const uint8_t date[4] = {20, 7, 1, 1};
        std::memcpy(record.datum, date, 4);
        record.vetel = record.eladas = 250;
        TTopFile deviza(QStringLiteral("program"), QStringLiteral("DEVIZA.BDT"), 0, nullptr);
        uint8_t key[engine::kMaxKeyLength] = {};
        // The engine takes the record's length from DataLen, so it is set to the structure's size
        // before the insert. The enclosing block ends the table object's life before the window
        // opens.
        deviza.DataLen = sizeof record;
        ASSERT_TRUE(deviza.btrv(engine::op::kInsert, &record, 0, key));
    }
    auto* window = Run<TDevizaForm>("FKV42");
    ASSERT_NE(window, nullptr) << "FKV42 opens the currency window";
    // The tree's top level lists banks that quote at least one currency, so the single rate
    // inserted above is what makes this bank appear. Its readable name comes from the installed
    // data, not from the rate record.
    ASSERT_EQ(window->TreeView->topLevelItemCount(), 1);
    EXPECT_EQ(window->TreeView->topLevelItem(0)->text(0), QStringLiteral("Demó Kereskedelmi Bank (90100000)"));
    EXPECT_TRUE(window->IsoCodes().contains(QStringLiteral("USD Amerikai dollár"))) << "DEVIZA.DAT is installed";

    // The bank has to be the current item first, since the new currency is added beneath it and
    // becomes the current item itself.
    window->TreeView->setCurrentItem(window->TreeView->topLevelItem(0));
    window->DevizaWithIso(QStringLiteral("USD Amerikai dollár"));
    QTreeWidgetItem* usd = window->TreeView->currentItem();
    ASSERT_NE(usd, nullptr);
    // EUR was stored under number 001, so the added currency gets 002. The same three digits
    // select its rates when they are read back at the end.
    EXPECT_EQ(usd->text(0), QStringLiteral("USD [002]"));
    // Brings the current item's rates into the grid. Grid rows count from 0 with the heading as
    // row 0, so the first rate stands in row 1; GetCell takes the column first, then the row.
    window->TreeViewChange();
    TSuperGrid& grid = *window->DevizaGrid;
    ASSERT_EQ(grid.DataRowCount(), 1) << "the new currency's first rate";
    EXPECT_FALSE(grid.GetCell(0, 1).isEmpty());
    // Deleting the only rate leaves the grid's empty row, which the first new rate takes.
    window->BtnTorol->click();
    // The count is still 1 although no rate is left, because the empty row counts as a data row.
    // The blank date cell is what tells the two states apart.
    ASSERT_EQ(grid.DataRowCount(), 1);
    EXPECT_TRUE(grid.GetCell(0, 1).isEmpty());
    // The divisor is chosen from its drop-down, never typed.
    const TSuperGridColumn& divisor = grid.Columns()[1];
    EXPECT_FALSE(divisor.EditEnabled);
    EXPECT_TRUE(divisor.DropDownEnabled);
    EXPECT_EQ(divisor.Items, QStringList({QString(), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("1000")}));
    // Each row holds date, divisor, buying and selling rate. The divisor scales the quoted figure:
    // 19000 with 100 is 190 for one unit and 1950 with 10 is 195, near the plain 200 of the first
    // row.
    const char* rows[][4] = {{"2007.02.01", "", "200", "210"}, {"2007.03.01", "100", "19000", "19500"},
                             {"2007.04.01", "10", "1950", "2000"}};
    for (const auto& row : rows) {
        window->BtnUj->click();
        ASSERT_FALSE(grid.ReadOnly());
        // The new rate is the last row, and its index is taken after the click. In the first round
        // that is still row 1, the empty row being reused; the next rounds give rows 2 and 3.
        const int r = grid.RowCount() - 1;
        ASSERT_EQ(grid.Row(), r);
        EXPECT_EQ(grid.GetCell(2, r), QStringLiteral("0")) << "a new rate starts at 0";
        // Date and rates are written straight into their cells. Column 1 is left out because it
        // accepts a value through its drop-down, which is driven separately below.
        for (int column : {0, 2, 3})
            grid.SetCell(column, r, QString::fromLatin1(row[column]));
        // The cell must be current before its editor can be shown, and the editor is what carries
        // the drop-down.
        ASSERT_TRUE(grid.MoveTo(1, r));
        ASSERT_TRUE(grid.ShowEditor(true));
        // The choice is made by position in the item list: \"100\" is index 2, and the empty
        // divisor of the first row is index 0. Reading the cell back shows that the editor's
        // choice has reached the grid.
        grid.Editor()->SetItemIndex(int(divisor.Items.indexOf(QString::fromLatin1(row[1]))));
        EXPECT_EQ(grid.GetCell(1, r), QString::fromLatin1(row[1]));
    }
    // Three new rates give three rows, not four, since the first of them took over the empty row.
    EXPECT_EQ(grid.DataRowCount(), 3);
    EXPECT_FALSE(window->TreeView->isEnabled()) << "the tree waits for the save";
    // Checks the typed rows and saves them. On false a message names the problem, which is why the
    // last box's text is added to the failure output.
    ASSERT_TRUE(window->DevizaGridOK()) << LastText().toStdString();
    // The lambda hands out a pointer to a static table, so the object is still alive when it is
    // dereferenced and used by the loader. A plain local would be destroyed as the lambda
    // returned.
    const auto stored = LoadCurrencyRates(*[] {
        static TTopFile deviza(QStringLiteral("program"), QStringLiteral("DEVIZA.BDT"), 0, nullptr);
        return &deviza;
    }(), {'0', '0', '2'});
    ASSERT_EQ(stored.size(), 3u);
    // The divisor left empty in the grid is stored as 0, not as 1, so code that reads rates has to
    // treat 0 as no division.
    EXPECT_EQ(stored[0].Divisor, 0);
    EXPECT_EQ(stored[1].Divisor, 100);
    EXPECT_EQ(stored[2].Divisor, 10);
    EXPECT_DOUBLE_EQ(stored[1].Buying, 19000);
    EXPECT_TRUE(grid.ReadOnly());
    EXPECT_TRUE(window->TreeView->isEnabled());
    EXPECT_FALSE(window->Changed());
    window->close();
}

// Covers the closing path with an invalid rate: answering yes must not lose the typed text when
// the save is refused, and answering no must close the window without writing the rate.
TEST_F(LedgerWindowsTest, TheCurrencyWindowKeepsTypedRatesWhenTheirSaveIsRefusedOnClosing)
{
    LoggedIn();
    {
        schema::DEVIZA_Record record{};
        std::memcpy(record.bank, "90100000", 8);
        std::memcpy(record.iso, "EUR", 3);
        std::memcpy(record.szam, "001", 3);
        const uint8_t date[4] = {20, 7, 1, 1};
        std::memcpy(record.datum, date, 4);
        record.vetel = record.eladas = 250;
        TTopFile deviza(QStringLiteral("program"), QStringLiteral("DEVIZA.BDT"), 0, nullptr);
        uint8_t key[engine::kMaxKeyLength] = {};
        deviza.DataLen = sizeof record;
        ASSERT_TRUE(deviza.btrv(engine::op::kInsert, &record, 0, key));
    }
    auto* window = Run<TDevizaForm>("FKV42");
    ASSERT_NE(window, nullptr);
    // The first child of the bank is its EUR entry. Its one stored rate is loaded before the new
    // row is added below it.
    window->TreeView->setCurrentItem(window->TreeView->topLevelItem(0)->child(0));
    window->TreeViewChange();
    TSuperGrid& grid = *window->DevizaGrid;
    window->BtnUj->click();
    const int r = grid.RowCount() - 1;
    grid.SetCell(0, r, QStringLiteral("2007.02.01"));
    // The middle character is the letter o, not a zero, so the text looks like 300 but is no
    // number. The message quotes it exactly as typed.
    grid.SetCell(2, r, QStringLiteral("3o0"));
    ASSERT_FALSE(window->DevizaGridOK());
    EXPECT_EQ(LastText(), QStringLiteral("Hibás szám (3o0)"));

    // Yes to the save question: the save is refused again and the window stays.
    boxes_.Answer(mrYes);
    // The reply was queued beforehand because the question appears inside close(). A refused save
    // must also cancel the closing; otherwise the user would lose the row that needs correcting.
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(grid.GetCell(2, r), QStringLiteral("3o0"));
    EXPECT_TRUE(window->Changed());
    // No leaves the typed rate unsaved and closes.
    boxes_.Answer(mrNo);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // Reads currency 001 back from the file. One record means that just the rate inserted at the
    // start is there, so neither the refused saves nor the final no wrote a row.
    const auto stored = LoadCurrencyRates(*[] {
        static TTopFile deviza(QStringLiteral("program"), QStringLiteral("DEVIZA.BDT"), 0, nullptr);
        return &deviza;
    }(), {'0', '0', '1'});
    EXPECT_EQ(stored.size(), 1u);
}

// Follows a choice made in a separate list window back into the currency window. The choice is not
// handed over when the list closes but when the currency window becomes active again, so the test
// has to wait for real window activation.
TEST_F(LedgerWindowsTest, ABankChosenFromTheBankListJoinsTheTree)
{
    LoggedIn();
    auto* window = Run<TDevizaForm>("FKV42");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The starting point matters: no rate has been inserted, so the tree is empty and the one item
    // found later can only come from the choice.
    ASSERT_EQ(window->TreeView->topLevelItemCount(), 0) << "no bank quotes a currency yet";
    window->BankExecute();
    auto* list = window->findChild<TRealBankLista*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    // The list is activated explicitly so that the currency window loses its active state. Without
    // that change there would be no later return to it, which is the moment the choice is taken.
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    list->BtnRendben->click();
    EXPECT_FALSE(list->isVisible()) << "the choice closes the list";
    // The window takes the choice when it is active again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->TreeView->topLevelItemCount() == 1; }));
    EXPECT_EQ(window->TreeView->topLevelItem(0)->text(0), QStringLiteral("Demó Kereskedelmi Bank (90100000)"));
    window->close();
}

// Enters a posting code with one refused and two accepted accounts, then compares the stored
// record with the choices made on screen. It shows how list positions in the window become values
// in the file.
TEST_F(LedgerWindowsTest, TheCodeWindowRefusesAClassSixDebitOnLevelOneAndSavesACode)
{
    LoggedIn();
    auto* window = Run<TKontirForm>("FKV2");
    ASSERT_NE(window, nullptr) << "FKV2 opens the code window";
    // The VAT parameters of the installation's Ado file, each with its number.
    EXPECT_EQ(window->ado->count(), 36) << "the installed tax parameters";
    window->BtnUjClick();
    window->kod->SetText(QStringLiteral("10"));
    window->nev->SetText(QStringLiteral("Bevétel"));
    window->fk[0]->SetText(QStringLiteral("611"));
    // Setting the text from code does not leave the field, so the exit handler that checks the
    // account is called by hand. The same pairing is needed for the other account fields below.
    window->fk[0]->OnExit(window->fk[0]);
    EXPECT_EQ(LastText(), QStringLiteral("Itt nem állhat 6,7 számlaosztály (611)"));
    // On refusal the field goes back to its previous value. As nothing had been accepted yet, that
    // value is empty.
    EXPECT_TRUE(window->fk[0]->Text().trimmed().isEmpty()) << "the previous account stays";
    window->fk[0]->SetText(QStringLiteral("311"));
    window->fk[0]->OnExit(window->fk[0]);
    window->fk[1]->SetText(QStringLiteral("911"));
    window->fk[1]->OnExit(window->fk[1]);
    // Position and stored value differ here: index 2 of the stock sign is saved as -1.
    window->keszletjel->SetItemIndex(2);
    window->ado->setCurrentIndex(1);  // "... [1]"
    // The earlier refusal is still the last box, so its text cannot show whether the save was
    // silent. Comparing the number of boxes before and after can.
    const size_t shown = boxes_.Boxes().size();
    window->BtnRendbenClick();
    EXPECT_EQ(boxes_.Boxes().size(), shown) << LastText().toStdString();
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing);
    schema::MOZGAS_Record code{};
    // This file's key is a two-byte binary number, unlike the blank-padded text keys of the
    // accounts. The code typed as \"10\" is therefore looked up as the integer 10 with length 2.
    const uint16_t number = 10;
    ASSERT_TRUE(Stored("MOZGAS07.BDT", code, &number, 2));
    EXPECT_EQ(GetText(code.fk1, 8), QStringLiteral("311"));
    EXPECT_EQ(code.keszlet, -1);
    EXPECT_EQ(code.ado, 1);
    EXPECT_EQ(code.ellenor, 1);
}

// Covers the mode in which the job-number window is opened to make one new record and hand it
// back. The plan window takes the lines and, when confirmed, completes the save of job and lines
// together and closes the calling window as accepted.
TEST_F(LedgerWindowsTest, TheSingleNewJobNumberModeReturnsThePlannedJobNumberItSaved)
{
    LoggedIn();
    // Account 511 is made first because the plan window looks up each typed account; without it
    // the valid lines further down would be refused like 999.
    auto* accounts = Run<TSzamlaForm>("FKV1");
    ASSERT_NE(accounts, nullptr);
    accounts->BtnUjClick();
    accounts->kod->SetText(QStringLiteral("511"));
    accounts->nev->SetText(QStringLiteral("Anyag"));
    accounts->BtnRendbenClick();
    accounts->close();
    auto* list = Run<TMuszamForm>("FKV101");
    ASSERT_NE(list, nullptr) << "FKV101 opens the job-number window";
    list->close();

    // The second argument selects the single-new mode. The window is a local object, so it ends
    // with the test body and does not depend on the fixture's cleanup.
    TMuszamForm window(nullptr, true);
    window.show();
    ASSERT_EQ(window.Mode(), TMasterDataForm::NewRecord) << "the single-new mode starts a new job number";
    window.muszamkod->SetText(QStringLiteral("RENDELES1"));
    window.muszamnev->SetText(QStringLiteral("Megrendelés"));
    // Index 1 marks the job as planned. With that set, the next click leads to the plan window and
    // not to a plain save.
    window.TervGroup->SetItemIndex(1);
    window.BtnUjClick();
    TMuszamtet* plan = window.PlanWindow();
    ASSERT_TRUE(plan->isVisible());
    TXGrid& grid = *plan->lista;
    // Each account is checked as its cell is left: a missing one keeps the user there.
    const auto typeLine = [&](const char* account) {
        grid.SetCellText(0, grid.Row(), QString::fromLatin1(account));
        return grid.MoveTo(2, grid.Row());
    };
    ASSERT_TRUE(plan->UjSor());
    EXPECT_EQ(grid.Row(), 1) << "the first line takes the grid's empty line";
    ASSERT_TRUE(typeLine("511"));
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("Anyag")) << "the account's name beside it";
    // The second line tries a missing account. The cursor must stay at column 0 of row 2, so the
    // next typeLine call corrects that same row and does not start another one.
    ASSERT_TRUE(plan->UjSor());
    EXPECT_FALSE(typeLine("999"));
    EXPECT_EQ(LastText(), QStringLiteral("A főkönyvi számla hiányzik a törzsből (999)"));
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.Row(), 2);
    ASSERT_TRUE(typeLine("511"));
    // Column 2 of row 2 is the amount of the second line, the value looked for in the file at the
    // end. The account 511 stands in all three lines, so the plan accepts repeated accounts.
    grid.SetCellText(2, 2, QStringLiteral("1500"));
    ASSERT_TRUE(plan->UjSor());
    ASSERT_TRUE(typeLine("511"));
    EXPECT_EQ(grid.DataRowCount(), 3);
    plan->BtnRendbenClick();
    EXPECT_TRUE(window.JobSaved()) << LastText().toStdString();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(GetText(window.Current().kod, 12), QStringLiteral("RENDELES1"));
    schema::MUSZAM_Record job{};
    ASSERT_TRUE(Stored("MUSZAM07.BDT", job, "RENDELES1   ", 12));
    // The job record carries the number of its plan lines, which must agree with the records in
    // the line file: three rows confirmed, so 3.
    EXPECT_EQ(job.tetdb, 3);
    schema::MUNTET_Record line{};
    char key[13];
    std::memcpy(key, "RENDELES1   ", 12);
    key[12] = 2;
    ASSERT_TRUE(Stored("MUNTET07.BDT", line, key, 13));
    EXPECT_DOUBLE_EQ(line.osszeg, 1500);
}

// The Next and Prev buttons must walk the records as the pick list would show them, not as they
// lie in the file. The test changes the filter and the sort order and checks both ends of the
// walk.
TEST_F(LedgerWindowsTest, TheSpinButtonStepsInThePickListsOrderAndFilter)
{
    LoggedIn();
    {
        TTopFile jobs(QStringLiteral("adat"), QStringLiteral("MUSZAM07.BDT"), 0, nullptr);
        // The names are chosen so that the two orders differ: by code the records run A1, B1, C1,
        // by name B1, C1, A1. B1 is invalid, so it falls in the middle of one order and at the
        // start of the other.
        const struct {
            const char* code;
            const char* name;
            uint8_t valid;
        } records[] = {{"A1", "Zeta", 1}, {"B1", "Alfa", 0}, {"C1", "Beta", 1}};
        for (const auto& r : records) {
            schema::MUSZAM_Record job{};
            // Sets the record's defaults first; code, name and state are then written over them,
            // so the order of these calls must stay.
            InitMuszamRecord(job);
            PutText(job.kod, 12, QString::fromLatin1(r.code));
            PutText(job.nev, 40, QString::fromLatin1(r.name));
            job.stat = r.valid;
            uint8_t key[engine::kMaxKeyLength] = {};
            jobs.DataLen = sizeof job;
            ASSERT_TRUE(jobs.btrv(engine::op::kInsert, &job, 0, key));
        }
    }
    // The job-number list shows only valid job numbers while "státusz" is on.
    Sysr().statusz = true;
    // The status filter is switched on before the window opens, because the very first record
    // shown already depends on it.
    auto* window = Run<TMuszamForm>("FKV101");
    ASSERT_NE(window, nullptr);
    auto code = [window] { return GetText(window->Current().kod, 12); };
    ASSERT_EQ(code(), QStringLiteral("A1"));
    window->BtnNext->click();
    EXPECT_EQ(code(), QStringLiteral("C1")) << "the invalid B1 is not in the list";
    window->BtnNext->click();
    EXPECT_EQ(code(), QStringLiteral("C1")) << "the last stays";
    // In name order Beta (C1) comes before Zeta (A1).
    auto* list = window->findChild<TMuszamLis*>();
    ASSERT_NE(list, nullptr);
    // Key 2 is the name order. Changing it on the pick list alone is enough to change how the
    // window's buttons step, which shows that both use the list's settings.
    list->lista->KeyNumber = 2;
    // From Beta (C1) the next name is Zeta (A1), although A1 comes earlier by code. Prev then
    // returns to C1, and a further Prev stays there because the one name before it belongs to the
    // filtered B1.
    window->BtnNext->click();
    EXPECT_EQ(code(), QStringLiteral("A1"));
    window->BtnPrev->click();
    EXPECT_EQ(code(), QStringLiteral("C1"));
    window->BtnPrev->click();
    EXPECT_EQ(code(), QStringLiteral("C1")) << "Alfa (B1) is not in the list";
    // The setting is shared by the whole program and outlives this window, so it is put back for
    // the tests that follow.
    Sysr().statusz = false;
}

// Turning a planned job into an unplanned one has to touch two files: the line count in the job
// record becomes 0 and the plan lines themselves are deleted. Checking just one of them would miss
// orphaned lines.
TEST_F(LedgerWindowsTest, AJobNumberMadeUnplannedLosesItsPlanLinesWhenConfirmed)
{
    LoggedIn();
    {
        TTopFile jobs(QStringLiteral("adat"), QStringLiteral("MUSZAM07.BDT"), 0, nullptr);
        schema::MUSZAM_Record job{};
        InitMuszamRecord(job);
        PutText(job.kod, 12, QStringLiteral("TERV1"));
        PutText(job.nev, 40, QStringLiteral("Tervezett"));
        // The count must match the three lines inserted below, since it is what makes the window
        // show the job as planned.
        job.tetdb = 3;
        uint8_t key[engine::kMaxKeyLength] = {};
        jobs.DataLen = sizeof job;
        ASSERT_TRUE(jobs.btrv(engine::op::kInsert, &job, 0, key));
        TTopFile plans(QStringLiteral("adat"), QStringLiteral("MUNTET07.BDT"), 0, nullptr);
        for (uint8_t line = 1; line <= 3; ++line) {
            schema::MUNTET_Record plan{};
            PutText(plan.muszam, 12, QStringLiteral("TERV1"));
            plan.sor = line;
            PutText(plan.fkv, 8, QStringLiteral("311"));
            plan.osszeg = 100.0 * line;
            plan.jel = ' ';
            plans.DataLen = sizeof plan;
            ASSERT_TRUE(plans.btrv(engine::op::kInsert, &plan, 0, key));
        }
    }
    auto* window = Run<TMuszamForm>("FKV101");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(GetText(window->Current().kod, 12), QStringLiteral("TERV1"));
    EXPECT_EQ(window->TervGroup->ItemIndex(), 1) << "a job number with plan lines shows as planned";
    window->BtnModosClick();
    ASSERT_EQ(window->Mode(), TMasterDataForm::Modification);
    // Entering modification loads the existing lines into memory. Their number is checked first,
    // so the later absence of the records is known to come from the save.
    ASSERT_EQ(window->Plan().Lines.size(), 3u);
    // Setting the index from code stands for the user's choice, and the click handler is called
    // with the same index to bring the warning that the earlier plan will be lost.
    window->TervGroup->SetItemIndex(0);
    window->TervGroupClick(0);
    EXPECT_EQ(LastText(), QStringLiteral("A korábbi terv elveszik"));
    window->BtnRendbenClick();
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing) << LastText().toStdString();
    schema::MUSZAM_Record job{};
    ASSERT_TRUE(Stored("MUSZAM07.BDT", job, "TERV1       ", 12));
    EXPECT_EQ(job.tetdb, 0);
    // Builds the 13-byte key for line numbers 1 to 3 and expects each lookup to fail. The number
    // is cast to int for the message because a char of value 1 would print as a control character.
    for (char line = 1; line <= 3; ++line) {
        char key[13];
        std::memcpy(key, "TERV1       ", 12);
        key[12] = line;
        schema::MUNTET_Record plan{};
        EXPECT_FALSE(Stored("MUNTET07.BDT", plan, key, 13)) << int(line);
    }
}

// The counterpart of the saving test: a complete job head is typed and the plan window is open,
// then the plan is cancelled. The caller must learn of it through JobSaved and the dialog result,
// and the head must not be written without its plan.
TEST_F(LedgerWindowsTest, CancellingANewJobNumbersPlanWritesNothingAndTellsTheCaller)
{
    LoggedIn();
    TMuszamForm window(nullptr, true);
    window.show();
    window.muszamkod->SetText(QStringLiteral("RENDELES2"));
    window.muszamnev->SetText(QStringLiteral("Elvetett"));
    window.TervGroup->SetItemIndex(1);
    window.BtnUjClick();
    ASSERT_TRUE(window.PlanWindow()->isVisible());
    window.PlanWindow()->listaPardon();
    EXPECT_FALSE(window.JobSaved());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    schema::MUSZAM_Record job{};
    EXPECT_FALSE(Stored("MUSZAM07.BDT", job, "RENDELES2   ", 12));
}

} // namespace

namespace {

// Opens three listings by menu code and checks texts at fixed positions, so a shift in the
// installed list texts would show up here. The trial balance is also run to the end to see one
// such text arrive in the sheet.
TEST_F(LedgerWindowsTest, TheListingsOpenByTheirMenuCodesWithTheInstalledListTexts)
{
    LoggedIn();
    auto* card = Run<ledger::TFKarton>("FKV6");
    ASSERT_NE(card, nullptr) << "FKV6 opens the account card";
    EXPECT_EQ(card->ListTexts.value(0), QStringLiteral("Főkönyvi karton"));
    auto* report = Run<ledger::TJelentForm>("FKV26");
    ASSERT_NE(report, nullptr) << "FKV26 opens the report generator";
    EXPECT_EQ(report->ListTexts.value(15), QStringLiteral("Körkörös hivatkozás "));
    EXPECT_EQ(report->ListTexts.value(13), QStringLiteral("Mindösszesen"));
    EXPECT_TRUE(report->CheckGroup->GetItemEnabled(ledger::JournalMode));
    EXPECT_TRUE(report->CheckGroup->GetItemEnabled(ledger::BroughtForward));
    auto* trial = Run<ledger::TFkvMerleg>("FKV18");
    ASSERT_NE(trial, nullptr) << "FKV18 opens the trial balance";
    bool ended = false;
    // The handler is set before the run starts. If the run ended inside KartonClick, the flag
    // would already be true and the waiting loop would be skipped instead of sleeping for an event
    // that has already passed.
    trial->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    trial->KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_NE(trial->Viewer(), nullptr);
    const TF1Book6& book = trial->Viewer()->F1Book();
    QStringList head;
    // Sheet rows and columns count from 1, and Text takes the row first. The whole of row 2 up to
    // column 12 is collected, so the check does not depend on the column in which the title
    // stands.
    for (int col = 1; col <= 12; ++col)
        head << book.Text(2, col).trimmed();
    EXPECT_TRUE(head.contains(QStringLiteral("Főkönyvi kivonat mérleg-eredmény"))) << head.join(u'|').toStdString();
}

// The cards of a range, the full trial balance and the journal open by their
// menu codes with the list texts the installation ships, and list the demo's
// postings of 311.
TEST_F(LedgerWindowsTest, TheRangeCardsFullTrialBalanceAndJournalRunFromTheirMenuCodes)
{
    LoggedIn();
    {
        // One voucher of 311 against 911, posted on 5 March.
        TTopMan man;
        // Both accounts of the posting are stored before the voucher, each with a name built from
        // its number.
        for (const char* number : {"311", "911"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            PutText(account.kod, 8, QString::fromLatin1(number));
            PutText(account.nev, 40, QStringLiteral("Számla ") + QString::fromLatin1(number));
            account.tipus = 2;
            account.stat = 1;
            InsertRecord(man.Szamla(), account);
        }
        // Starts from the first day of the business year and replaces month and day, so the
        // voucher keeps the year of the company just made and is not tied to a fixed year.
        PackedDate posted;
        TPrfStdBusinessYear::YearStartDatum(posted);
        posted.Month = 3;
        posted.Day = 5;
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 1;
        PutText(header.bszam, 8, QStringLiteral("W1"));
        // The voucher date takes three bytes, year, month and day, while the posting date below
        // takes the whole four-byte packed date.
        const uint8_t date3[3] = {posted.Year, posted.Month, posted.Day};
        std::memcpy(header.bdatum, date3, 3);
        header.stat = 1;
        header.tetdb = 1;
        std::memcpy(header.kdatum, &posted, 4);
        InsertRecord(man.Bizfej(), header);
        auto item = Zero<schema::BIZTET_Record>();
        // The header and its item begin with the same 12 bytes: voucher type (1), number (8) and
        // date (3). Copying them ties the item to its header; the line number and the accounts are
        // then set separately.
        std::memcpy(&item, &header, 12);
        item.sor = 1;
        PutText(item.fk1, 8, QStringLiteral("311"));
        PutText(item.fk2, 8, QStringLiteral("911"));
        PutText(item.fk3, 8, QString());
        PutText(item.fk4, 8, QString());
        item.ertek = 500;
        item.stat = 1;
        std::memcpy(item.kdatum, &posted, 4);
        InsertRecord(man.Biztet(), item);
    }
    // Runs a listing and pumps events until it reports its end. The result points into the
    // viewer's own sheet, so it is valid as long as that viewer exists; null means that the run
    // ended without a sheet.
    const auto runToEnd = [](listings::TListingForm& window) -> const TF1Book6* {
        bool ended = false;
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window.Viewer() ? &window.Viewer()->F1Book() : nullptr;
    };
    // Returns the first row whose trimmed cell equals the text. Rows start at 1, so 0 is free to
    // mean not found, and callers test for greater than 0.
    const auto findRow = [](const TF1Book6& book, int col, const QString& text) {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, col).trimmed() == text)
                return row;
        return 0;
    };
    auto* range = Run<ledger::TFkartonok>("FKV61");
    ASSERT_NE(range, nullptr) << "FKV61 opens the cards of a range";
    EXPECT_EQ(range->ListTexts.value(0), QStringLiteral("Főkönyvi karton"));
    // Both ends of the range are the same account, so the listing covers the card of 311 alone.
    range->tolszamla->SetText(QStringLiteral("311"));
    range->igszamla->SetText(QStringLiteral("311"));
    const TF1Book6* cards = runToEnd(*range);
    ASSERT_NE(cards, nullptr) << LastText().toStdString();
    EXPECT_GT(findRow(*cards, 3, QStringLiteral("311")), 0);
    EXPECT_GT(findRow(*cards, 1, QStringLiteral("Halmozott:")), 0);

    auto* full = Run<ledger::TFkartonanal>("FKV8");
    full->tolszamla->SetText(QStringLiteral("311"));
    full->igszamla->SetText(QStringLiteral("911"));
    ASSERT_NE(full, nullptr) << "FKV8 opens the full trial balance";
    EXPECT_EQ(full->ListTexts.value(0), QStringLiteral("Főkönyvi kivonat teljes"));
    const TF1Book6* trial = runToEnd(*full);
    ASSERT_NE(trial, nullptr) << LastText().toStdString();
    EXPECT_GT(findRow(*trial, 1, QStringLiteral("311")), 0);
    EXPECT_GT(findRow(*trial, 2, QStringLiteral("Mindösszesen:")), 0);

    auto* journal = Run<ledger::TFkvNaplo>("FKV6G");
    ASSERT_NE(journal, nullptr) << "FKV6G opens the ledger journal";
    EXPECT_EQ(journal->ListTexts.value(0), QStringLiteral("Főkönyvi napló"));
    journal->fszamla->SetText(QStringLiteral("311"));
    const TF1Book6* lines = runToEnd(*journal);
    ASSERT_NE(lines, nullptr) << LastText().toStdString();
    // The total row is searched for because its position depends on the lines above it. Column 5
    // must hold 500, the amount of the single posting on 311.
    const int total = findRow(*lines, 1, QStringLiteral("Összesen:"));
    ASSERT_GT(total, 0);
    EXPECT_DOUBLE_EQ(lines->Number(total, 5), 500);
}

// The cash and bank report from its menu code after a login: the shipped
// list texts, and a run over a company without vouchers gives the head and
// the summary.
TEST_F(LedgerWindowsTest, TheCashAndBankReportOpensByItsMenuCodeAndRuns)
{
    LoggedIn();
    auto* report = Run<ledger::TPenztarForm>("FKV67");
    ASSERT_NE(report, nullptr) << "FKV67 opens the cash and bank report";
    EXPECT_EQ(report->ListTexts.value(0), QStringLiteral("Pénztár"));
    EXPECT_EQ(report->RGTipus->ItemIndex(), 0);
    EXPECT_EQ(report->RGDeviza->ItemIndex(), 0);
    EXPECT_TRUE(report->CheckGroup->GetChecked(ledger::CashBroughtForward));
    bool ended = false;
    report->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    report->KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_NE(report->Viewer(), nullptr) << LastText().toStdString();
    const TF1Book6& book = report->Viewer()->F1Book();
    int total = 0;
    // The loop stops at the first match, because its condition also asks that no row has been
    // found yet. An empty company still has to produce this row, with 0 as its sum.
    for (int row = 1; row <= book.LastRow() && total == 0; ++row)
        if (book.Text(row, 5).trimmed() == QStringLiteral("Összesen:"))
            total = row;
    ASSERT_GT(total, 0);
    EXPECT_DOUBLE_EQ(book.Number(total, 6), 0);
}

// The VAT card from its menu code: the shipped list texts, the supplier card
// first; a run over a company without vouchers gives the head and the summary.
TEST_F(LedgerWindowsTest, TheVatCardOpensByItsMenuCodeAndRuns)
{
    LoggedIn();
    auto* card = Run<ledger::TAfaKart>("FKV16");
    ASSERT_NE(card, nullptr) << "FKV16 opens the VAT card";
    EXPECT_EQ(card->ListTexts.value(0), QStringLiteral("ÁFA karton - vevők"));
    EXPECT_EQ(card->CardKind->ItemIndex(), 0);
    bool ended = false;
    card->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    card->KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_NE(card->Viewer(), nullptr) << LastText().toStdString();
    const TF1Book6& book = card->Viewer()->F1Book();
    // Once the summary text has been found the flag stays true, whatever the later rows hold.
    bool summary = false;
    for (int row = 1; row <= book.LastRow(); ++row)
        summary = summary || book.Text(row, 6).trimmed() == QStringLiteral("Mindösszesen:");
    EXPECT_TRUE(summary);
}

// The voucher analytics from its menu code: the shipped list texts, Ctrl+M
// ticks every voucher type and Ctrl+S clears them.
TEST_F(LedgerWindowsTest, TheVoucherAnalyticsOpensByItsMenuCodeAndItsKeysTickTheTypes)
{
    LoggedIn();
    auto* analytics = Run<ledger::TBAnal>("FKV9");
    ASSERT_NE(analytics, nullptr) << "FKV9 opens the voucher analytics";
    EXPECT_EQ(analytics->ListTexts.value(0), QStringLiteral("Bizonylat analitika"));
    ASSERT_EQ(analytics->BizTip->count(), 15);
    analytics->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(analytics));
    // Counts the ticked rows by adding the comparison's result, 1 for a ticked row and 0 for the
    // others.
    const auto ticked = [analytics] {
        int count = 0;
        for (int row = 0; row < analytics->BizTip->count(); ++row)
            count += analytics->BizTip->item(row)->checkState() == Qt::Checked;
        return count;
    };
    analytics->BizTip->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return analytics->BizTip->hasFocus(); }));
    EXPECT_EQ(ticked(), 0);
    QTest::keyClick(analytics->BizTip, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(ticked(), 15);
    QTest::keyClick(analytics->BizTip, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ticked(), 0);
}

// Started by F10 from a field: the hot key focuses "&Feldolgozás" and clicks it.
// The sheet opens as wide as its columns (the screen permitting), and closing
// it brings the focus back to that field.
TEST_F(LedgerWindowsTest, TheTrialBalancesSheetFitsItsColumnsAndClosingItRefocusesTheField)
{
    // Without the hook F10 would be an ordinary key press in the field and the run would not
    // start. It is installed before the login here and taken out again at the end of the test.
    InstallHotKeyHook();
    LoggedIn();
    auto* trial = Run<ledger::TFkvMerleg>("FKV18");
    ASSERT_NE(trial, nullptr);
    trial->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(trial));
    // The focus goes to the inner edit box, which is the widget that receives the keys and the one
    // that must have the focus again after the sheet has closed.
    trial->SioIg->Edit()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return trial->SioIg->Edit()->hasFocus(); }));
    bool ended = false;
    trial->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    QTest::keyClick(trial->SioIg->Edit(), Qt::Key_F10);
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // A guarded pointer, because the sheet window deletes itself after closing; the wait further
    // down relies on this pointer becoming null.
    QPointer<TF1Form> viewer = trial->Viewer();
    ASSERT_NE(viewer, nullptr) << LastText().toStdString();
    ASSERT_TRUE(viewer->isVisible());
    const int columns = viewer->SheetView().ColumnsWidth(viewer->F1Book().LastCol());
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    // The sheet must be as wide as its columns, or nearly as wide as the screen if they do not
    // fit. On a screen 1920 wide, columns of 1200 need a viewport of at least 1200, and columns of
    // 2500 need at least 1860.
    EXPECT_GE(viewer->SheetView().viewport()->width(), std::min(columns, screen - 60))
        << "columns " << columns << ", window " << viewer->width();
    viewer->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return trial->SioIg->Edit()->hasFocus(); }))
        << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"));
    RemoveHotKeyHook();
}

// Two windows of the "Főkönyv" group keep their own captions; their header
// takes the caption of the code's menu entry, whichever way they open.
TEST_F(LedgerWindowsTest, TheLedgerListingsKeepTheirOwnCaptionsFromTheMenu)
{
    LoggedIn();
    // Both titles are global and are changed in the loop, so they are saved here and restored
    // after it for the tests that follow.
    const QString savedProgram = ProgramTitle, savedWindow = WindowTitle;
    const struct {
        const char* code;
        const char* entry;
        const char* caption;
    } cases[] = {{"FKV6", "Főkönyvi karton", "Főkönyvi karton"},
                 {"FKV18", "Főkönyvi kivonat mérleg-eredmény", "Főkönyvi kivonat mérleg-eredmény"}};
    for (const auto& c : cases) {
        // What another window's opening left.
        ProgramTitle = QStringLiteral("Készlet karton");
        WindowTitle = QStringLiteral("Készlet");
        auto* window = Run<listings::TListingForm>(c.code);
        ASSERT_NE(window, nullptr) << c.code;
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption)) << c.code;
        EXPECT_EQ(window->Header->Title(), QString::fromUtf8(c.entry)) << c.code;
        delete window;
    }
    ProgramTitle = savedProgram;
    WindowTitle = savedWindow;
}

// Tab meets a listing's parameter fields in the order they stand, top to
// bottom and left to right, not in the order they were made.
TEST_F(LedgerWindowsTest, TabMeetsTheListingsFieldsInTheirLayoutsOrder)
{
    LoggedIn();
    for (const char* code : {"FKV6", "FKV61", "FKV18"}) {
        auto* window = Run<listings::TListingForm>(code);
        ASSERT_NE(window, nullptr) << code;
        window->show();
        QCoreApplication::processEvents();
        QList<TCustomSuperIO*> inTabOrder;
        // The focus chain is a ring, so the walk begins after the window and ends when it comes
        // back to it.
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
            auto* io = qobject_cast<TCustomSuperIO*>(w);
            // Limits the walk to visible fields inside the parameter group; buttons and the edit
            // boxes within the fields are also in the chain but are not compared.
            if (io && window->ParamGroup->isAncestorOf(io) && io->isVisible())
                inTabOrder << io;
        }
        QList<TCustomSuperIO*> asLaidOut = inTabOrder;
        // Positions are mapped to the window because fields in different containers have unrelated
        // local coordinates. The pair compares y before x, so a field at y 40, x 200 comes before
        // one at y 70, x 10.
        auto place = [window](const QWidget* w) {
            const QPoint at = w->mapTo(window, QPoint(0, 0));
            return std::pair(at.y(), at.x());
        };
        // A stable sort keeps the tab order of fields that share a position, so such a tie cannot
        // cause a false difference.
        std::stable_sort(asLaidOut.begin(), asLaidOut.end(),
                         [&](const QWidget* a, const QWidget* b) { return place(a) < place(b); });
        QStringList tabNames, layoutNames;
        for (const TCustomSuperIO* io : inTabOrder)
            tabNames << io->objectName();
        for (const TCustomSuperIO* io : asLaidOut)
            layoutNames << io->objectName();
        // With no field or just one, the two orders would agree without proving anything.
        EXPECT_GE(tabNames.size(), 2) << code;
        EXPECT_EQ(tabNames.join(u' '), layoutNames.join(u' ')) << code;
        delete window;
    }
}

// The card's pick lists are made when first asked for; a choice still
// comes back into the field the list was opened from.
TEST_F(LedgerWindowsTest, TheCardsAccountListIsMadeAtItsFirstUseAndItsChoiceFillsTheField)
{
    LoggedIn();
    {
        TTopMan man;
        for (const char* number : {"311", "381"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            PutText(account.kod, 8, QString::fromLatin1(number));
            PutText(account.nev, 40, QStringLiteral("Számla ") + QString::fromLatin1(number));
            account.tipus = 2;
            account.stat = 1;
            InsertRecord(man.Szamla(), account);
        }
    }
    auto* card = Run<ledger::TFKarton>("FKV6");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    EXPECT_EQ(card->findChild<TFokszamok*>(), nullptr) << "no list before it is asked for";
    EXPECT_EQ(card->findChild<TUgyfLis*>(), nullptr);
    EXPECT_EQ(card->findChild<TMuszamLis*>(), nullptr);
    // The card opens with the account field in focus; the list is asked for from there.
    card->fszamla->SetText(QStringLiteral("35"));
    // The typed 35 matches no account. It sorts after 311 and before 381, so the list opens on
    // 381, and accepting it without moving must put 381 into the field.
    card->BtnListaClick();
    auto* list = card->findChild<TFokszamok*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(card->findChild<TUgyfLis*>(), nullptr) << "only the list asked for is made";
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    list->BtnRendben->click();
    EXPECT_FALSE(list->isVisible());
    // The card takes the choice when it is active again, so it is activated explicitly and the
    // text is awaited, not read at once.
    card->activateWindow();
    // The list stood on the first account after the typed code.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->fszamla->Text().trimmed() == QStringLiteral("381"); }))
        << card->fszamla->Text().toStdString();
    card->close();
}

// "&Lista" as the user reaches it: a code typed into the partner field, F6,
// Down and F10 on the list; the card active again holds the partner in the
// field left for the list, which has the focus back.
TEST_F(LedgerWindowsTest, F6FromTheCardsPartnerFieldPicksThePartnerIntoIt)
{
    LoggedIn();
    InstallHotKeyHook();  // as the program's start does: F6 is the "&Lista" button's key
    {
        TTopMan man;
        // Three partners let each step show: the middle code is typed, and moving down one row
        // reaches P00003, which differs from both the typed code and the first record.
        for (const char* code : {"P00001", "P00002", "P00003"}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            PutText(partner.kod, 6, QString::fromLatin1(code));
            PutText(partner.nev, 40, QStringLiteral("Partner ") + QString::fromLatin1(code));
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
        }
    }
    auto* card = Run<ledger::TFKarton>("FKV6");
    ASSERT_NE(card, nullptr);
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    // Remembered so that the end of the test can show that the choice went to the partner field
    // alone.
    const QString account = card->fszamla->Text();
    card->partneredit->Edit()->setFocus();
    // Which list F6 opens depends on the field that last had the focus, so the test waits until
    // that name has been recorded before it types.
    ASSERT_TRUE(QTest::qWaitFor([&] { return SIOLastName() == card->partneredit->objectName(); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("P00002"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    TUgyfLis* list = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        list = card->findChild<TUgyfLis*>();
        return list && list->isVisible();
    })) << "F6 opens the partner list";
    EXPECT_EQ(card->findChild<TFokszamok*>(), nullptr) << "the list of the field left last only";
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    // The highlighted row is checked before Down is pressed. If the list opened elsewhere, the
    // later result would point to the wrong cause.
    EXPECT_EQ(list->lista->CellText(list->lista->HighlightedRow(), 1).trimmed(), QStringLiteral("P00002"))
        << "the list opens at the typed code";
    QTest::keyClick(list->lista->Grid(), Qt::Key_Down);
    QTest::keyClick(list->lista->Grid(), Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
    card->activateWindow();
    // The field's text changes from the typed P00002 to P00003, so this wait cannot be satisfied
    // by the text that was already there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->partneredit->Text() == u"P00003"; }))
        << card->partneredit->Text().toStdString();
    EXPECT_EQ(card->fszamla->Text(), account) << "the account field keeps its text";
    EXPECT_TRUE(QTest::qWaitFor([&] { return SIOLastName() == card->partneredit->objectName(); }));
    card->close();
}

// With background listing off, the run occupies the window thread, yet input waiting in the queue
// must still stop it. Four kinds of input are tried; three leave the window open and usable, and
// closing removes it.
TEST_F(LedgerWindowsTest, WithoutBackgroundListingEscPardonAndClosingReachTheRunWhileItGoesOn)
{
    TFoForm& form = LoggedIn();
    TManagerForm manager(&form);
    // Clearing this box is what makes the runs below stay on the window thread. It is done once,
    // before the first listing window opens.
    manager.ChkBgList->setChecked(false);
    {
        TTopMan man;
        for (const char* number : {"311", "381", "466", "911"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            PutText(account.kod, 8, QString::fromLatin1(number));
            PutText(account.nev, 40, QStringLiteral("Számla ") + QString::fromLatin1(number));
            account.tipus = 2;
            account.stat = 1;
            InsertRecord(man.Szamla(), account);
        }
    }
    // What the user does while the run holds the window thread: the events
    // wait in the queue as typed keys and clicks do.
    const struct {
        const char* name;
        // Each case brings its own way of posting the input and the run result expected from it.
        // Posted events belong to Qt's queue, which deletes them, so the bare new in these
        // functions needs no delete.
        std::function<void(TFkvMerleg&)> post;
        int result;
    } cases[] = {
        {"Esc",
         [](TFkvMerleg& window) {
             // The key goes to the native window handle, not to a widget, so it takes the path of
             // real keyboard input through Qt's window handling.
             QCoreApplication::postEvent(window.windowHandle(),
                                         new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
         },
         listings::Stopped},
        {"Alt+P",
         [](TFkvMerleg& window) {
             QCoreApplication::postEvent(
                 window.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_P, Qt::AltModifier, QStringLiteral("p")));
         },
         listings::Stopped},
        {"click on Pardon",
         [](TFkvMerleg& window) {
             // A click is a press and a release at the button's centre, both queued in this order.
             // The global position is computed from the same point so that the two agree.
             const QPointF at = QRectF(window.BtnPardon->rect()).center();
             for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                 QCoreApplication::postEvent(window.BtnPardon, new QMouseEvent(type, at, window.BtnPardon->mapToGlobal(at),
                                                                             Qt::LeftButton, Qt::LeftButton,
                                                                             Qt::NoModifier));
         },
         listings::Stopped},
        {"closing the window",
         [](TFkvMerleg& window) { QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent); },
         listings::WindowClosed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A guarded pointer, because in the closing case the window disappears while the test
        // still refers to it.
        QPointer<TFkvMerleg> window = Run<TFkvMerleg>("FKV18");
        ASSERT_FALSE(window.isNull());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The input comes when the run paints its bar, under the wait cursor
        // of a run on the window thread.
        struct TWhenTheBarMoves : QObject {
            TFkvMerleg* window = nullptr;
            std::function<void(TFkvMerleg&)> post;
            bool posted = false;
            bool eventFilter(QObject*, QEvent* event) override
            {
                // Waits for a paint of the progress bar while the run is going on and the wait
                // cursor is set. This proves that the input arrives in the middle of a run and not
                // before or after it.
                if (event->type() == QEvent::Paint && !posted && window->Running()
                    && QApplication::overrideCursor() != nullptr) {
                    // The flag is set before posting, so later paints of the bar do not send the
                    // input again. Returning false afterwards lets the bar paint as usual.
                    posted = true;
                    post(*window);
                }
                return false;
            }
        } input;
        input.window = window;
        input.post = c.post;
        // Paint events of a scrolling widget go to its viewport, so the filter is installed there
        // and not on the bar itself.
        window->ProcessBar->Progress()->viewport()->installEventFilter(&input);
        // A closed window is gone once the run has ended: what it tells is taken then.
        bool ended = false;
        // The starting values are the opposite of what a stopped run gives: no valid-looking
        // result, and a sheet shown. The expectations below therefore hold just when the handler
        // has really run.
        int result = -1;
        bool sheetShown = true;
        window->OnRunEnded = [&](listings::TListingForm& done) {
            ended = true;
            result = done.Result();
            sheetShown = done.Viewer() != nullptr;
        };
        // The run is started by the space key on the button, as a user would do it. The wait that
        // follows allows 60000 ms, one minute, before it counts as a failure.
        QTest::keyClick(window->Karton, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 60000));
        EXPECT_TRUE(input.posted);
        EXPECT_EQ(result, c.result);
        EXPECT_FALSE(sheetShown);
        // Deferred deletions are normally carried out by the event loop. They are delivered here
        // by hand so that the closed window is really gone when its pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.result == listings::WindowClosed) {
            EXPECT_TRUE(window.isNull());
            continue;
        }
        ASSERT_FALSE(window.isNull());
        // The second run must go undisturbed, so the filter is removed before it starts.
        window->ProcessBar->Progress()->viewport()->removeEventFilter(&input);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->Karton->isEnabled());
        // Nothing of the stop is left for after the run: the next run shows its sheet.
        ended = false;
        // Runs the same window again with the same handler, which overwrites result and
        // sheetShown. A stop request left over from the first run would end this one early,
        // without a sheet.
        window->KartonClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 60000));
        EXPECT_EQ(result, listings::Finished);
        EXPECT_TRUE(sheetShown);
        delete window.data();
    }
}

// The partner account card opens by its menu code with the list texts the
// installation ships and lists a partner's voucher on 311 by the keys the
// demo's item file has.
TEST_F(LedgerWindowsTest, ThePartnerCardRunsFromItsMenuCodeOverTheDemoFiles)
{
    LoggedIn();
    QString partnerCode;
    {
        TTopMan man;
        auto partner = Zero<schema::UGYFEL_Record>();
        PutText(partner.kod, 6, QStringLiteral("KART01"));
        PutText(partner.nev, 40, QStringLiteral("Kartonos Kft."));
        InsertRecord(man.Ugyfel(), partner);
        partnerCode = QStringLiteral("KART01");
        auto account = Zero<schema::SZAMLA_Record>();
        PutText(account.kod, 8, QStringLiteral("311"));
        PutText(account.nev, 40, QStringLiteral("Vevők"));
        account.tipus = 2;
        account.stat = 1;
        InsertRecord(man.Szamla(), account);
        PackedDate posted;
        TPrfStdBusinessYear::YearStartDatum(posted);
        posted.Month = 3;
        posted.Day = 5;
        auto item = Zero<schema::BIZTET_Record>();
        item.btip = 1;
        PutText(item.bszam, 8, QStringLiteral("PC1"));
        const uint8_t date3[3] = {posted.Year, posted.Month, posted.Day};
        std::memcpy(item.bdatum, date3, 3);
        item.sor = 1;
        // The partner code is copied from the stored partner record, so both hold the same six
        // bytes and the item's key matches the partner's.
        std::memcpy(item.ugyf, partner.kod, 6);
        PutText(item.fk1, 8, QStringLiteral("311"));
        PutText(item.fk2, 8, QStringLiteral("911"));
        item.ertek = 800;
        item.stat = 1;
        std::memcpy(item.kdatum, &posted, 4);
        InsertRecord(man.Biztet(), item);
    }
    auto* card = Run<ledger::TFolyoKarton>("FKV7");
    ASSERT_NE(card, nullptr) << "FKV7 opens the partner account card";
    EXPECT_EQ(card->ListTexts.value(0), QStringLiteral("Folyószámla karton"));
    card->fszamla->SetText(QStringLiteral("311"));
    // The range starts and ends with the same partner, so the amounts in the card come from this
    // one item.
    card->tolugyf->SetText(partnerCode);
    card->igugyf->SetText(partnerCode);
    bool ended = false;
    card->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    card->KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_NE(card->Viewer(), nullptr);
    const TF1Book6& book = card->Viewer()->F1Book();
    int voucher = 0;
    int grand = 0;
    // One pass finds both rows. The total must stand below the voucher, and as there is a single
    // item of 800, the voucher's column 6 and the total's column 8 show the same figure.
    for (int row = 1; row <= book.LastRow(); ++row) {
        if (book.Text(row, 2).trimmed() == QStringLiteral("PC1"))
            voucher = row;
        if (book.Text(row, 1).trimmed() == QStringLiteral("Mindösszesen"))
            grand = row;
    }
    ASSERT_GT(voucher, 0);
    EXPECT_DOUBLE_EQ(book.Number(voucher, 6), 800);
    ASSERT_GT(grand, voucher);
    EXPECT_DOUBLE_EQ(book.Number(grand, 8), 800);
}

// The foreign-currency card and the partner voucher lists open by their menu
// codes with the list texts the installation ships.
TEST_F(LedgerWindowsTest, ThePartnerVoucherListsOpenFromTheirMenuCodes)
{
    LoggedIn();
    auto* currency = Run<ledger::TFolyoDevKarton>("FKV71");
    ASSERT_NE(currency, nullptr) << "FKV71 opens the foreign-currency partner card";
    EXPECT_EQ(currency->ListTexts.value(0), QStringLiteral("Deviza folyószámla karton"));
    auto* analytics = Run<ledger::TPAnal>("FKV91");
    ASSERT_NE(analytics, nullptr) << "FKV91 opens the partner analytics";
    EXPECT_EQ(analytics->ListTexts.value(0), QStringLiteral("Partner analitika"));
    EXPECT_EQ(analytics->BizTip->count(), 15);
    auto* byPartner = Run<ledger::TPBanal>("FKV93");
    ASSERT_NE(byPartner, nullptr) << "FKV93 opens the vouchers by partner";
    EXPECT_EQ(byPartner->ListTexts.value(0), QStringLiteral("Partner szerinti bizonylat analitika"));
}

// The currency windows open by their menu codes with the list texts the
// installation ships.
TEST_F(LedgerWindowsTest, TheCurrencyWindowsOpenFromTheirMenuCodes)
{
    LoggedIn();
    auto* copy = Run<ledger::TAltDeviza>("ALTTET");
    ASSERT_NE(copy, nullptr) << "ALTTET opens the currency copy";
    EXPECT_EQ(copy->windowTitle(), QStringLiteral("Devizában nyilvántartás létrehozása"));
    auto* matching = Run<ledger::TDevKipontoz>("FKV73");
    ASSERT_NE(matching, nullptr) << "FKV73 opens the matching";
    EXPECT_EQ(matching->ListTexts.value(0), QStringLiteral("Deviza folyószámla kipontozás"));
    auto* differences = Run<ledger::TArfDiff>("ARFDIF");
    ASSERT_NE(differences, nullptr) << "ARFDIF opens the rate differences";
    EXPECT_EQ(differences->ListTexts.value(0), QStringLiteral("Árfolyam különbözet"));
}

// The code fields that stand in a row beside a label or another field keep
// the width of their edit box: a row's layout squeezed them to nothing, so
// the account and partner fields could not be seen.
TEST_F(LedgerWindowsTest, TheCodeFieldsOfThePartnerWindowsCanBeSeen)
{
    LoggedIn();
    for (const char* code : {"FKV7", "FKV71", "FKV73"}) {
        auto* window = Run<listings::TListingForm>(code);
        ASSERT_NE(window, nullptr) << code;
        // Lets the pending layout work happen first; the widths read below would otherwise not yet
        // be the final ones.
        QCoreApplication::processEvents();
        for (const char* name : {"fszamla", "tolugyf", "igugyf", "partnerdif"}) {
            auto* field = window->findChild<TSuperIO*>(QLatin1String(name));
            ASSERT_NE(field, nullptr) << code << ' ' << name;
            // The field must have room for its caption and its edit box together: with a caption
            // of 80 and an edit box of 60, at least 140. A width check on the edit box alone would
            // not notice a caption pushing it out.
            EXPECT_GE(field->width(), field->CaptionWidth() + field->EditWidth()) << code << ' ' << name;
        }
        delete window;
    }
}

} // namespace
