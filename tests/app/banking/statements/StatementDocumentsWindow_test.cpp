// The statement window's documents, opened by its menu code after a login:
// an unposted statement picked under "Könyveletlen kivonatok" is marked by
// its posting and leaves the list; the attached files are opened only as
// documents; the matching table lists a partner's open currency invoices.
#include "app/banking/statements/TBPKivonat.h"
#include "app/banking/statements/TStatementDocuments.h"
#include "app/banking/statements/TfrmBankKivonat.h"
#include "app/banking/statements/TfrmFKW321B1.h"
#include "app/banking/statements/rules/StatementDocuments.h"
#include "app/vouchers/VoucherImage.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/params/ParamTable.h"
#include "base/settings/SystemParameters.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "app/vouchers/ProcessFiling.h"
#include "schema/records/PROTET.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/banking/statements/StatementWindowFixture.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

namespace {

using statementtest::Col;
using statementtest::kBankIn;
using vouchers::SetText;

// Fixture of the tests that need the window's documents part. Opened() and AddRow() hide the
// base's methods of the same name, hence the qualified calls inside them. Each test calls Opened()
// first: until then documents_ is null. The window owns the object behind it, so the fixture does
// not delete it.
class StatementDocumentsWindowTest : public statementtest::StatementWindowTest {
protected:
    // The statement window of the shared fixture with its documents' part.
    void Opened()
    {
        // The base's Opened() returns the window. This one returns nothing because a failed ASSERT
        // leaves a function with a plain return. That ends only this function and not the test, so
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(StatementWindowTest::Opened(), nullptr);
        documents_ = window_->findChild<TStatementDocuments*>();
        ASSERT_NE(documents_, nullptr);
    }
    // A row paying the invoice, ended.
    void AddRow(const char* invoice)
    {
        // The row's type is fixed to 3. The base's call leaves the row in editing, and it counts
        // towards the statement's balance once EndRow() has closed it.
        StatementWindowTest::AddRow("3", invoice);
        EndRow();
    }
    // A statement document filed into book 0 (the demo has no "b_iktat").
    void File(int32_t id, const char* title, const QString& file = {}, const char* reference = "")
    {
        // The item is a fixed record followed by a variable tail in one zeroed buffer. The
        // record's fields are written through the PROTET_Record view, the tail by byte offset, and
        // whatever is not set stays zero.
        std::vector<uint8_t> item(banking::kProcessItemLength, 0);
        auto& fixed = *reinterpret_cast<schema::PROTET_Record*>(item.data());
        fixed.tipus = vouchers::kVoucherItem;
        fixed.azon = id;
        fixed.iktszam = id;
        // Year, month and day as one byte each: 7, 3, 20 is 07.03.20.
        const uint8_t date[3] = {7, 3, 20};
        std::memcpy(fixed.datum, date, 3);
        // Copied without a terminator, so the text has to fit the field. An empty reference leaves
        // the field zeroed, and that is what keeps the item on the unposted list. One such as
        // "!A011" ties it to a posted statement.
        std::memcpy(fixed.bizkulcs, reference, std::strlen(reference));
        ASSERT_TRUE(vouchers::SetItemFileName(item.data(), int(item.size()), file.toLocal8Bit()));
        // The title is stored with its length in front: for "12" byte 307 holds 2 and bytes 308
        // and 309 hold the digits. One length byte limits a title to 255 characters.
        item[307] = uint8_t(std::strlen(title));
        std::memcpy(item.data() + 308, title, std::strlen(title));
        uint8_t key[255] = {};
        // Btrieve takes the length of a variable-length record from the data length given with the
        // call, so it is set to the whole item before the insert. Otherwise the tail with the file
        // name and title could be cut off.
        Man().Protet()->DataLen = uint16_t(item.size());
        ASSERT_TRUE(Man().Protet()->btrv(engine::op::kInsert, item.data(), 0, key));
    }
    std::vector<QString> Unposted()
    {
        // Reads the list straight from the table, in book 0 where File() puts its items, so a test
        // can check the result without opening the dialog.
        std::vector<QString> titles;
        for (const banking::TUnpostedStatement& row : banking::UnpostedStatements(Man().Protet(), 0))
            titles.push_back(row.title);
        return titles;
    }
    // "Könyveletlen kivonatok" as the menu runs it; the dialog's titles, the
    // one at index chosen, and the notes window closed.
    QStringList PickUnposted(int index)
    {
        QStringList titles;
        // Armed before the action is triggered, because trigger() does not return until the modal
        // dialog is closed. The handler runs inside that call, which is why it can fill the local
        // titles by reference.
        WhenModal<TfrmBankKivonat>([&titles, index](TfrmBankKivonat* dialog) {
            for (int i = 0; i < dialog->XLV->topLevelItemCount(); ++i)
                titles << dialog->XLV->topLevelItem(i)->text(0);
            // The notes window opens from within the click on BtnRendben1 below, so its own
            // handler has to be waiting before that click.
            WhenModal<QDialog>([](QDialog* notes) {
                if (notes->objectName() == QStringLiteral("KivonatFeljegyzes"))
                    notes->reject();
            });
            if (index < dialog->XLV->topLevelItemCount())
                dialog->XLV->setCurrentItem(dialog->XLV->topLevelItem(index));
            // An index past the last item selects nothing. The reject() after the click then ends
            // the dialog, so that trigger() can return.
            dialog->findChild<TXButton*>(QStringLiteral("BtnRendben1"))->click();
            if (index >= dialog->XLV->topLevelItemCount())
                dialog->reject();
        });
        documents_->ActKivonatList->trigger();
        return titles;
    }

    TStatementDocuments* documents_ = nullptr;
};

TEST_F(StatementDocumentsWindowTest, AChosenUnpostedStatementIsMarkedByItsPostingAndLeavesTheList)
{
    ASSERT_NO_FATAL_FAILURE(Opened());
    // Three cases: 1001 has a file and no reference, 1002 has neither, 1003 carries the reference
    // of a posted statement and must be missing from the list.
    File(1001, "12", QStringLiteral("kivonat12.DDM"));
    File(1002, "13");
    File(1003, "11", {}, "!A011");
    const QList<QAction*> menu = window_->MenuFunkciok->actions();
    EXPECT_TRUE(menu.contains(documents_->ActKivonatList));
    EXPECT_FALSE(documents_->ActKipontoz->isVisible()) << "the matching table's item is never shown";
    StartRows(100000);
    // Index 0 picks "12", item 1001. The choice is only remembered at this point; the item gets
    // its mark when the statement is posted below.
    EXPECT_EQ(PickUnposted(0), (QStringList{"12", "13"}));
    EXPECT_NE(documents_->ChosenItem(), 0);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("A dokumentumtár nincs telepítve")))
        << "a store file in capitals is no shell document: " << boxes_.LastBox().Text.toStdString();
    // SZ1 is paid in full, so the booked amount equals the 100 000 entered and BtnRendben becomes
    // enabled.
    AddRow("SZ1");
    ASSERT_TRUE(window_->BtnRendben->isEnabled());
    window_->BtnRendben->click();
    std::vector<uint8_t> item;
    // The key is "!", the statement account's letter and the number in three digits: statement 12
    // gives "!A012".
    ASSERT_TRUE(banking::FindStatementItem(Man().Protet(), "!A012", item)) << "marked with the statement's prefix";
    EXPECT_EQ(reinterpret_cast<const schema::PROTET_Record*>(item.data())->azon, 1001);
    EXPECT_EQ(Unposted(), (std::vector<QString>{"13"}));
    EXPECT_EQ(documents_->ChosenItem(), 0) << "the next statement is never marked over this one";

    // The next statement, posted without a choice, marks nothing.
    AddInvoice("SZ2", 5000);
    // Statement 14 with its own invoice of 5 000, balanced again by a single row. Its mark would
    // be "!A014", and "13" would leave the list if the earlier choice were still remembered.
    StartRows(5000, 14);
    AddRow("SZ2");
    ASSERT_TRUE(window_->BtnRendben->isEnabled());
    window_->BtnRendben->click();
    EXPECT_EQ(Unposted(), (std::vector<QString>{"13"}));
    EXPECT_FALSE(banking::FindStatementItem(Man().Protet(), "!A014", item));
}

TEST_F(StatementDocumentsWindowTest, AttachedFilesOpenOnlyAsDocuments)
{
    QTemporaryDir folder;
    const QString program = QDir(folder.path()).filePath(QStringLiteral("kivonat.sh"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n");
    script.close();
    // The file exists and its owner may run it, so a refusal can only come from the check of what
    // kind of file it is, not from a missing file or permission.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    ASSERT_NO_FATAL_FAILURE(Opened());
    // Both items carry a statement's reference, because here they are looked up by the statement
    // in the window and not picked from the unposted list.
    File(1001, "11", program, "!A011");
    File(1002, "10", {}, "!A010");
    struct Case {
        int number;
        const char* box;  // empty: none
    };
    const std::vector<Case> cases = {
        {11, "Program nem indítható a csatolt dokumentumok közül"},
        {10, ""},  // no file: nothing is opened
        {9, ""},   // never filed: nothing is shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Boxes pile up over the cases, so each case compares with the count before it and not
        // with zero.
        const size_t before = boxes_.Boxes().size();
        // Account and number together name the statement: 384 and 11 lead to "!A011", the item
        // filed with the script.
        window_->FkvSzla->SetText(QStringLiteral("384"));
        window_->Kivonat->SetText(QString::number(c.number));
        bool notesShown = false;
        // The notes window is expected for 11 and 10 even though no file is opened for either. Its
        // name is noted before it is closed, and for 9 the handler is not run at all.
        WhenModal<QDialog>([&notesShown](QDialog* notes) {
            notesShown = notes->objectName() == QStringLiteral("KivonatFeljegyzes");
            notes->reject();
        });
        documents_->ActKivonatShow->trigger();
        if (*c.box != 0) {
            ASSERT_EQ(boxes_.Boxes().size(), before + 1);
            EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QString::fromUtf8(c.box)))
                << boxes_.LastBox().Text.toStdString();
        } else {
            EXPECT_EQ(boxes_.Boxes().size(), before);
        }
        EXPECT_EQ(notesShown, c.number != 9);
        // A timer left waiting for a window that never came.
        for (QObject* timer : qApp->findChildren<QObject*>(QStringLiteral("WhenModal")))
            delete timer;
    }
}

TEST_F(StatementDocumentsWindowTest, TheMatchingTableListsThePartnersOpenCurrencyInvoices)
{
    ASSERT_NO_FATAL_FAILURE(Opened());
    // The section is appended so that the rest of PARAM stays as it is. Its accented letters are
    // given as raw bytes, in the file's own code page. It is written after the login, so the table
    // depends on the section being read later than that.
    QFile param(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
    ASSERT_TRUE(param.open(QIODevice::Append));
    param.write("\r\n[Vev\x93 foly\xa2sz\xa0mla]\r\n1=311\r\n");
    param.close();
    // The third argument gives the invoice currency data, which the fixture's SZ1 lacks. That
    // difference decides which of the two is listed.
    AddInvoice("DEV1", 100000, "EUR");
    StartRows(100000);
    QStringList ids;
    QString type;
    // The table exists only while trigger() runs, so the handler copies out what the test checks
    // and leaves the expectations for afterwards.
    WhenModal<TfrmFKW321B1>([&ids, &type](TfrmFKW321B1* table) {
        table->ioUgyfelKod->SetText(QStringLiteral("V00001"));
        // Leaving the partner field loads the rows too. Calling the load directly spares the test
        // a change of focus.
        table->LoadOpenInvoices();
        for (const banking::TMatchRow& row : table->Rows())
            ids << row.id;
        // With no rows there is no cell to read. The guard lets an empty table fail on the ids
        // below instead of crashing here.
        if (!table->Rows().empty())
            type = table->sgTetelek->item(0, TfrmFKW321B1::ColType)->text();
        table->BtnPardon->click();
    });
    // A hidden action can still be triggered from code, which is how the tests reach the table
    // although its menu item is not visible.
    documents_->ActKipontoz->trigger();
    // An id is the voucher type, the number and the date: 1, DEV1 and 07.03.01.
    EXPECT_EQ(ids, QStringList{"1-DEV1-07.03.01"}) << "SZ1 has no currency data";
    EXPECT_EQ(type, QStringLiteral("5")) << "euro against a statement in the home currency";
}

TEST_F(StatementDocumentsWindowTest, AMatchedInvoiceBecomesTheStatementsRow)
{
    ASSERT_NO_FATAL_FAILURE(Opened());
    QFile param(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
    ASSERT_TRUE(param.open(QIODevice::Append));
    param.write("\r\n[Vev\x93 foly\xa2sz\xa0mla]\r\n1=311\r\n");
    param.close();
    AddInvoice("DEV1", 100000, "EUR");
    StartRows(100000);
    // Both start with the opposite of what is expected, so the test fails if the handler leaves
    // early or does not run.
    bool enabledBefore = true, enabledAfter = false;
    WhenModal<TfrmFKW321B1>([&](TfrmFKW321B1* table) {
        table->ioUgyfelKod->SetText(QStringLiteral("V00001"));
        table->LoadOpenInvoices();
        // A failed ASSERT in here would return with the dialog still open and trigger() would not
        // come back. So the table is closed first, and the values set above make the test fail.
        if (table->Rows().size() != 1) {
            table->BtnPardon->click();
            return;
        }
        // The sum already equals the invoice's 100 000, so the missing movement code is the one
        // thing that can still hold the button back.
        table->ioHomDev->SetAsDouble(100000);
        enabledBefore = table->BtnRendben->isEnabled();
        // Setting the item's text raises the table's change signal at once, so the button's new
        // state can be read on the next line.
        table->sgTetelek->item(0, TfrmFKW321B1::ColCode)->setText(QString::number(kBankIn));
        enabledAfter = table->BtnRendben->isEnabled();
        table->BtnRendben->click();
    });
    documents_->ActKipontoz->trigger();
    EXPECT_FALSE(enabledBefore) << "a row without its movement code";
    ASSERT_TRUE(enabledAfter) << "the code gives the credit account and the sum agrees";
    TXGrid* grid = window_->tetelek;
    ASSERT_GE(grid->DataRowCount(), 1);
    // Row 1 is the grid's first data row. Cells are compared trimmed because their text may be
    // padded.
    const auto cell = [grid](int col) { return grid->Cell(col, 1).trimmed(); };
    EXPECT_EQ(cell(Col::ColType), QStringLiteral("5"));
    EXPECT_EQ(cell(Col::ColCode), QString::number(kBankIn));
    // The two accounts come from the movement code, as in a row typed by hand: 384 is debited and
    // 311 credited.
    EXPECT_EQ(cell(Col::ColDebit), QStringLiteral("384"));
    EXPECT_EQ(cell(Col::ColCredit), QStringLiteral("311"));
    EXPECT_EQ(cell(Col::ColRefNumber), QStringLiteral("DEV1"));
    EXPECT_EQ(cell(Col::ColPartner), QStringLiteral("V00001"));
    EXPECT_DOUBLE_EQ(cell(Col::ColAmount).toDouble(), 100000);
}

TEST_F(StatementDocumentsWindowTest, TheCreditAccountOfAMatchedInvoiceIsCheckedAgainstTheLedger)
{
    ASSERT_NO_FATAL_FAILURE(Opened());
    QFile param(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
    ASSERT_TRUE(param.open(QIODevice::Append));
    param.write("\r\n[Vev\x93 foly\xa2sz\xa0mla]\r\n1=311\r\n");
    param.close();
    // 3115 can be booked and begins with the code's 311. 3118 begins the same but is a collector
    // account, kind 0. 3840 can be booked but begins differently. 9999 is left out on purpose, so
    // each refusal has its own cause.
    for (const auto& [code, kind] : std::vector<std::pair<const char*, uint8_t>>{{"3115", 1}, {"3118", 0}, {"3840", 1}}) {
        auto account = Zero<schema::SZAMLA_Record>();
        SetText(account.kod, code);
        SetText(account.nev, code);
        account.tipus = kind;
        account.stat = 1;
        InsertRecord(Man().Szamla(), account);
    }
    AddInvoice("DEV1", 100000, "EUR");
    StartRows(100000);
    struct Case {
        const char* account;
        const char* box;  // empty: taken
    };
    // The accepted account has to come first: every later case expects to find 3115 kept.
    const std::vector<Case> cases = {
        {"3115", ""},
        {"9999", "A főkönyvi számla hiányzik a törzsből"},
        {"3118", "Gyűjtő számlát nem lehet kiválasztani"},
        {"3840", "A főkönyvi számla elejét nem lehet megváltoztatni"},
    };
    std::vector<std::pair<QString, QString>> results;  // box, credit kept
    WhenModal<TfrmFKW321B1>([&](TfrmFKW321B1* table) {
        table->ioUgyfelKod->SetText(QStringLiteral("V00001"));
        table->LoadOpenInvoices();
        // The partner field is left before the rows are edited, as the user
        // leaves it: leaving it loads the rows again, which would otherwise
        // happen when a refused cell's editor takes the focus.
        table->sgTetelek->setFocus();
        if (table->Rows().size() == 1) {
            // The code comes first because it sets the credit account 311, and the accounts tried
            // below are compared with that start.
            table->sgTetelek->item(0, TfrmFKW321B1::ColCode)->setText(QString::number(kBankIn));
            for (const Case& c : cases) {
                const size_t before = boxes_.Boxes().size();
                table->sgTetelek->item(0, TfrmFKW321B1::ColCredit)->setText(QString::fromLatin1(c.account));
                // The box and the row's stored credit are kept as a pair. The credit is read from
                // Rows() and not from the cell, so it shows what the table would hand over.
                results.emplace_back(boxes_.Boxes().size() > before ? boxes_.LastBox().Text : QString(),
                                     QString::fromLatin1(table->Rows()[0].credit).trimmed());
            }
        }
        table->BtnPardon->click();
    });
    documents_->ActKipontoz->trigger();
    // If the table did not hold exactly one row, nothing was collected, and this check stops the
    // test before the results are indexed.
    ASSERT_EQ(results.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].account);
        if (*cases[i].box == 0)
            EXPECT_TRUE(results[i].first.isEmpty()) << results[i].first.toStdString();
        else
            EXPECT_TRUE(results[i].first.startsWith(QString::fromUtf8(cases[i].box))) << results[i].first.toStdString();
        EXPECT_EQ(results[i].second, QStringLiteral("3115")) << "a refused account never replaces the taken one";
    }
}

// Works on the demo company's own data, with neither login nor window, so each test loads the
// settings it needs.
class DemoUnpostedStatementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
    }
    // Sysr() is global. Resetting it keeps the demo's settings from reaching the tests that run
    // later in the same process.
    void TearDown() override { Sysr() = TSysr(); }
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(DemoUnpostedStatementsTest, TheDemosFiledStatementsWaitInTheBankAccountsBook)
{
    // As the login loads them.
    LoadSystemParameters(Sysr());
    // The bank account leads to the book its statements are filed in: 384 gives 52, the book
    // queried below.
    EXPECT_EQ(Sysr().BiktatNumber("384"), 52);
    TTopMan man;
    std::vector<QString> titles;
    for (const banking::TUnpostedStatement& row : banking::UnpostedStatements(man.Protet(), 52))
        titles.push_back(row.title);
    EXPECT_EQ(titles, (std::vector<QString>{"1", "2"}));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

} // namespace
