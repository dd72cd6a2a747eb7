// FKV28 opened by its menu code after a login, and over the demo company:
// its open supplier invoices listed, two rows transferred in the CIB format
// into the program folder, the one paid in full marked, the partial one not.
#include "app/banking/transfers/TUtal.h"
#include "app/banking/transfers/TCitiForm.h"
#include "app/banking/transfers/rules/CitiParameters.h"

#include "app/frames/functions/Openers.h"
#include "app/print/TBiz.h"
#include "app/vouchers/TransferLineDrag.h"
#include "app/print/TGSzamlaForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/grids/TXGrid.h"
#include "base/plugins/PluginLibrary.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "app/startup/ProgramServices.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/settings/InitProgram.h"
#include "base/tables/OwnCompany.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/MUSZAM.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMimeData>
#include <QDropEvent>
#include <QPdfWriter>
#include <QPointer>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <sodium.h>

#include <cstring>

namespace {

using transfers::TUtal;
using TransferWindowTest = DemoLoginTest;

// UtalMod must hold exactly 17 entries because the other tests choose a transfer mode by its
// position (0, 3, 6 and 8). An entry added or moved in that box shifts what those tests run, so
// the count and their indexes have to be changed together.
TEST_F(TransferWindowTest, TheMenuCodeOpensTheWindow)
{
    LoggedIn();
    QPointer<TUtal> form = Run<TUtal>("FKV28");
    // The ASSERT_ form ends the test here, since the next line dereferences the pointer. A
    // QPointer turns null by itself once the window is destroyed.
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->UtalMod->count(), 17);
    form->close();
}

// Sets up the demo company without a login, so the window is made directly from the menu's
// function table. Each test gets its own installation, and the destructor also clears away dialogs
// that a test left open when an ASSERT_ returned before its close().
class DemoTransferTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    // The order matters: the company is opened before its own record and parameter records are
    // read, and Today is set here because the vouchers written by the tests copy it. The functions
    // are registered last, before Open() asks for FKV28.
    DemoTransferTest()
    {
        // The lowest password hashing cost keeps the set-up quick. The second argument is in KiB,
        // as the division by 1024 in the destructor shows; the destructor puts libsodium's
        // interactive limits back for the tests that follow in the same process.
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        ReadOwnCompanyRecord(OwnCompanyRecord(), -1);
        LoadParameterRecords();
        TPrfStdDates::SetToday();
        RegisterProgramFunctions();
    }
    ~DemoTransferTest() override
    {
        // topLevelWidgets() returns a copy of the list, and deleteLater() only posts the deletion,
        // so no window disappears while the loop is still walking over the others.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QDialog"))
                window->deleteLater();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }
    // The window as the menu's function table makes it.
    TUtal* Open()
    {
        // The checks in this function are EXPECT_, because gtest's ASSERT_ macros return without a
        // value and cannot stand in a function that returns one. The callers therefore test the
        // returned pointer once more with ASSERT_NE.
        const TFunctionFactory factory = FunctionFactory(QStringLiteral("FKV28"));
        EXPECT_TRUE(bool(factory));
        auto* form = qobject_cast<TUtal*>(factory(nullptr));
        EXPECT_NE(form, nullptr);
        form->show();
        return form;
    }

    // Declared before the answerer, so it is constructed first and destroyed last. The body of the
    // destructor runs before either of them goes.
    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
};

// Finds a list row by column 1, where the standard list shows the voucher type, a hyphen and the
// number: type 2 with UT000531 reads "2-UT000531". Null means that the voucher is not listed,
// which many tests expect. Look the row up again after the list is refilled instead of keeping the
// old pointer.
QTreeWidgetItem* RowOf(QTreeWidget& list, const QString& voucher)
{
    for (int n = 0; n < list.topLevelItemCount(); ++n)
        if (list.topLevelItem(n)->text(1) == voucher)
            return list.topLevelItem(n);
    return nullptr;
}

// Reads the header of a type 2 voucher back through a TTopMan of its own, so the tests see what
// was stored and not what the window shows. The number must be exactly 8 characters: that many are
// copied into the key, and the whole text is compared with the record found.
vouchers::THeader Stored(const char* number)
{
    TTopMan man;
    TTopFile& bizfej = *man.Bizfej();
    vouchers::THeader header{};
    // The key is the type byte, then the number, then zeros. With greater-or-equal the zeros stand
    // in for the parts of the key that are not known here. If no voucher has the number, the
    // engine may give the next one in order, so the number is checked after the read.
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = 2;
    std::memcpy(key + 1, number, 8);
    // Btrieve takes the buffer's size in this length and gives the record's length back in it, so
    // it has to be set before each read.
    bizfej.DataLen = sizeof header;
    EXPECT_TRUE(bizfej.btrv(engine::op::kGetGreaterOrEqual, &header, 0, key));
    EXPECT_EQ(QByteArray(header.bszam, 8), QByteArray(number));
    return header;
}

// Runs the whole path: list, edit an amount and a note, select, write the file, then check the
// file, the stored headers and the refilled list. Positions within a line of the file are counted
// from 0.
TEST_F(DemoTransferTest, TwoRowsWrittenInTheCibFormatAndTheFullOneMarked)
{
    TMessageBoxAnswerer& answerer = answerer_;
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    const QString fileName = PrgIni().ProgramDir + QStringLiteral("atutal.txt");
    // A file left from before would make the later check that nothing was written meaningless.
    QFile::remove(fileName);

    EXPECT_EQ(form->Biz->headerItem()->text(1), QStringLiteral("Bizonylat"));
    // Position 3 is the mode that writes atutal.txt. It is chosen before the list is filled and
    // the run started.
    form->UtalMod->setCurrentIndex(3);
    form->BtnFeldolg1->click();
    QTreeWidgetItem* full = RowOf(*form->Biz, QStringLiteral("2-UT000531"));
    QTreeWidgetItem* partial = RowOf(*form->Biz, QStringLiteral("2-UT000532"));
    ASSERT_NE(full, nullptr);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(full->text(0), QStringLiteral("127000"));
    EXPECT_EQ(full->text(12), QStringLiteral("11743005-1234567812345678"));
    // Nothing chosen: no file, so a rewritten one would keep the last run's.
    form->BtnUtal->click();
    EXPECT_FALSE(QFile::exists(fileName));
    // The open amount of this invoice is 63500, so paying 60000 leaves 3500 open. That difference
    // is what keeps the voucher unmarked further down.
    partial->setText(0, QStringLiteral("60000"));
    // The note through the list's popup: "adószám" becomes the own tax number.
    WhenModal<QInputDialog>([](QInputDialog* dialog) {
        dialog->setTextValue(QStringLiteral("adószám 2026"));
        dialog->accept();
    });
    form->Biz->setCurrentItem(full);
    // trigger() does not return until the input dialog is closed, so the handler that fills it in
    // has to be armed beforehand. Armed afterwards, it would not get its turn and the test would
    // hang here.
    form->MnuMessage->trigger();
    EXPECT_EQ(full->text(11), QStringLiteral("adószám 2026"));
    full->setSelected(true);
    partial->setSelected(true);
    form->BtnUtal->click();

    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    const QByteArray bytes = file.readAll();
    // The size is asserted before the lines are indexed. The first line comes before the
    // transfers, so lines[1] is the first order and lines[2] the second.
    ASSERT_EQ(bytes.size(), 4 * 362 + 2);
    const QList<QByteArray> lines = bytes.split('\n');
    // The amount is 13 digits led by zeros: 127000 becomes 0000000127000, and the edited 60000
    // becomes 0000000060000. The second value shows that the list's text, not the invoice's open
    // amount, goes into the file.
    EXPECT_EQ(lines[1].mid(190, 13), QByteArray("0000000127000"));
    EXPECT_EQ(lines[2].mid(190, 13), QByteArray("0000000060000"));
    // The voucher number is cut to its digits without the leading zeros and set to the right in
    // six places: UT000531 gives three blanks and 531.
    EXPECT_EQ(lines[1].mid(299, 6), QByteArray("   531"));
    // The note's first word has been replaced by the own tax number and the rest of the note kept.
    // The second row was given no note, so its voucher number stands in the same field.
    EXPECT_EQ(lines[1].mid(204, 52).trimmed(), QByteArray("12345676-2-41 2026"));
    EXPECT_EQ(lines[2].mid(204, 52).trimmed(), QByteArray("UT000532"));
    // The partner's account loses its hyphen: 11743005-1234567812345678 becomes 24 digits. The
    // ordering account on the next line has only 16 digits, 11773016 and 11111018, and is filled
    // up to 24 with zeros.
    EXPECT_EQ(lines[1].mid(330, 24), QByteArray("117430051234567812345678"));
    EXPECT_EQ(lines[1].mid(46, 24), QByteArray("117730161111101800000000"));
    EXPECT_TRUE(answerer.LastBox().Text.startsWith(QStringLiteral("Az utalási állomány elkészült")));
    EXPECT_TRUE(answerer.LastBox().Text.contains(QDir::toNativeSeparators(fileName)))
        << answerer.LastBox().Text.toStdString();

    // Bit 0x02 of fejjel is the mark of a transferred voucher. It is set for the order that paid
    // all of the open amount and stays clear for the partial one.
    EXPECT_EQ(Stored("UT000531").fejjel & 0x02, 0x02);
    EXPECT_EQ(Stored("UT000532").fejjel & 0x02, 0);
    // The marked voucher is no longer offered; the partial one still is.
    EXPECT_EQ(RowOf(*form->Biz, QStringLiteral("2-UT000531")), nullptr);
    EXPECT_NE(RowOf(*form->Biz, QStringLiteral("2-UT000532")), nullptr);
    form->close();
}

// Vouchers of the demo's business day written beside the demo's: an
// invoice of the supplier S00053 booked on the supplier account 4541 and
// what settles it.
class TransferListTest : public DemoTransferTest {
protected:
    // Builds a header in memory with every date set to today; nothing is stored yet, so a test can
    // still change fields before Store(). The number is filled with blanks to 8 characters or cut
    // there, while the partner must have at least 6, because 6 are copied as they stand.
    vouchers::THeader Header(uint8_t btip, const char* number, const char* partner, double value)
    {
        vouchers::THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        std::memcpy(header.bszam, QByteArray(number).leftJustified(8, ' ').constData(), 8);
        const PackedDate today = TPrfStdDates::Today;
        // bdatum has three bytes, year, month and day without the century, so it is filled field
        // by field. The other dates have four bytes and take the whole packed date, century first.
        header.bdatum[0] = today.Year;
        header.bdatum[1] = today.Month;
        header.bdatum[2] = today.Day;
        std::memcpy(header.kdatum, &today, 4);
        std::memcpy(header.tdatum, &today, 4);
        std::memcpy(header.fdatum, &today, 4);
        std::memcpy(header.ugyf, partner, 6);
        header.stat = 1;
        // Any payment kind other than 3 will do here: 3 is the cash kind, which the window's cash
        // box leaves out of the list.
        header.fizmo = 4;
        header.ertek = value;
        return header;
    }
    // One row of the voucher: debit, credit, amount, job number.
    void Row(vouchers::THeader& header, const char* debit, const char* credit, double value,
             const char* job = "")
    {
        vouchers::TRow row{};
        row.btip = header.btip;
        std::memcpy(row.bszam, header.bszam, 8);
        std::memcpy(row.bdatum, header.bdatum, 3);
        // Numbers the row from 1 and counts it in the caller's header at the same time. This is
        // why Store() has to come after the last Row(): a header stored earlier would keep too low
        // a count of its items.
        row.sor = ++header.tetdb;
        std::memcpy(row.ugyf, header.ugyf, 6);
        // The text fields of the record have a fixed length without a terminator. They are filled
        // with blanks, 8 characters for an account and 12 for the job number.
        std::memcpy(row.fk1, QByteArray(debit).leftJustified(8, ' ').constData(), 8);
        std::memcpy(row.fk2, QByteArray(credit).leftJustified(8, ' ').constData(), 8);
        std::memcpy(row.muszam, QByteArray(job).leftJustified(12, ' ').constData(), 12);
        row.ertek = value;
        row.stat = 1;
        InsertRecord(man_.Biztet(), row);
    }
    // Writes the header as it stands, so the rows, the mark and changed dates must be in it by
    // now.
    void Store(vouchers::THeader& header) { InsertRecord(man_.Bizfej(), header); }
    // A supplier invoice of 1000 on 4541.
    vouchers::THeader Invoice(const char* number, const char* job = "")
    {
        // Debits 521 and credits the supplier account 4541 with 1000, which is the amount the
        // window then offers as open. The header is returned because Refer() needs its type,
        // number and date.
        vouchers::THeader invoice = Header(2, number, "S00053", 1000);
        Row(invoice, "521", "4541", 1000, job);
        Store(invoice);
        return invoice;
    }
    // A voucher of the type referring to the invoice, paying the amount off 4541.
    void Refer(uint8_t btip, const char* number, const vouchers::THeader& invoice, double value)
    {
        // The reverse booking of an invoice: the debit on 4541 takes the amount off what is open.
        // 999 paid on an invoice of 1000 leaves 1 to transfer.
        vouchers::THeader voucher = Header(btip, number, "S00053", value);
        // htip, hszam and hdatum together name the invoice that this voucher settles. All three
        // are copied from its header, so the invoice has to be built first.
        voucher.htip = invoice.btip;
        std::memcpy(voucher.hszam, invoice.bszam, 8);
        std::memcpy(voucher.hdatum, invoice.kdatum, 4);
        // The reference date has four bytes but bdatum only three, so the century is worked out
        // from the year and put in front of year, month and day.
        voucher.hdatum[0] = vouchers::CenturyOf(invoice.bdatum[0]);
        std::memcpy(voucher.hdatum + 1, invoice.bdatum, 3);
        Row(voucher, "4541", "384", value);
        Store(voucher);
    }
    // Constructed after the base class has opened the company and destroyed before the base
    // destructor runs, so it works within the life of the installation.
    TTopMan man_;
};

// Each voucher tries one rule, and the table below gives the amount expected for it. The limit
// lies at 1: an invoice with 0.99 open is left out, one with 1.00 open is listed.
TEST_F(TransferListTest, TheOpenAmountsSettlementsAndJobNumberDecideWhatIsListed)
{
    vouchers::THeader paid = Invoice("UTL00001");
    Refer(4, "UTL00001", paid, 999.01);           // 0.99 open: not listed
    vouchers::THeader open = Invoice("UTL00002");
    Refer(4, "UTL90002", open, 999);              // 1.00 open: listed
    // A referring voucher of type 9 takes the invoice off the list although its own amount is 0,
    // so here the type decides and not the sum.
    vouchers::THeader reversed = Invoice("UTL00003");
    Refer(9, "UTL90003", reversed, 0);            // a storno settles it whole
    Invoice("UTL00004");
    // This one has neither rows nor a reference to the invoice; sharing the number and the partner
    // is enough to settle it. The next pair differs only in the partner, and its invoice stays
    // listed with the full 1000.
    vouchers::THeader credit = Header(4, "UTL00004", "S00053", 1000);  // same number and partner
    Store(credit);
    Invoice("UTL00005");
    vouchers::THeader foreign = Header(4, "UTL00005", "S00001", 1000);  // same number, another partner
    Store(foreign);
    Invoice("UTL00006", "M2026001");
    // Stored without a Row(), so nothing is booked on 4541. The 1000 in the header alone does not
    // bring it into the list.
    vouchers::THeader empty = Header(2, "UTL00007", "S00053", 1000);    // no items
    Store(empty);

    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    form->BtnFeldolg1->click();
    // Filling the list also brings its page, the second one, to the front.
    EXPECT_EQ(form->Tabs->currentIndex(), 1);
    const struct {
        const char* voucher;
        const char* amount;  // empty: not listed
    } cases[] = {
        {"2-UTL00001", ""}, {"2-UTL00002", "1"}, {"2-UTL00003", ""},
        {"2-UTL00004", ""}, {"2-UTL00005", "1000"}, {"2-UTL00006", "1000"}, {"2-UTL00007", ""},
    };
    for (const auto& c : cases) {
        QTreeWidgetItem* row = RowOf(*form->Biz, QString::fromLatin1(c.voucher));
        // A voucher that is not listed gives a null QString, which Qt treats as equal to the empty
        // text of the table. One comparison therefore covers both the listed and the unlisted
        // cases.
        EXPECT_EQ(row ? row->text(0) : QString(), QString::fromLatin1(c.amount)) << c.voucher;
    }
    // Column 5 shows what has been settled and column 0 what is left: 1000 - 999 = 1.
    EXPECT_EQ(RowOf(*form->Biz, QStringLiteral("2-UTL00002"))->text(5), QStringLiteral("999"));

    // "Munkaszám:": only the voucher with an item of the job number.
    form->Munkaszam->SetText(QStringLiteral("M2026001"));
    // Setting the filter does not by itself give a new list in this test; the button is clicked
    // again to fill it. The total of 1 below also proves that the demo's own invoices were
    // filtered out.
    form->BtnFeldolg1->click();
    EXPECT_NE(RowOf(*form->Biz, QStringLiteral("2-UTL00006")), nullptr);
    EXPECT_EQ(RowOf(*form->Biz, QStringLiteral("2-UTL00005")), nullptr);
    EXPECT_EQ(RowOf(*form->Biz, QStringLiteral("2-UTL00007")), nullptr);
    EXPECT_EQ(form->Biz->topLevelItemCount(), 1);
    form->close();
}

// The voucher's and the due date are listed in the windows' one form, the
// year with its century.
TEST_F(TransferListTest, TheListShowsTheDatesWithTheirCentury)
{
    // Built step by step instead of with Invoice(), because the due date has to be changed before
    // the header is stored.
    vouchers::THeader invoice = Header(2, "UTL00051", "S00053", 1000);
    // Century, year, month and day, one byte each: 20, 27, 1, 6 is listed as 2027.01.06.
    const uint8_t due[4] = {20, 27, 1, 6};
    std::memcpy(invoice.fdatum, due, 4);
    Row(invoice, "521", "4541", 1000);
    Store(invoice);
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    form->BtnFeldolg1->click();
    const QTreeWidgetItem* row = RowOf(*form->Biz, QStringLiteral("2-UTL00051"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(2), TPrfStdDates::DatumToStr(TPrfStdDates::Today)) << "the voucher's date";
    EXPECT_EQ(row->text(9), QStringLiteral("2027.01.06")) << "the due date";
    form->close();
}

TEST_F(TransferListTest, TransferredCashAndDateFiltersTakeTheirVouchers)
{
    // Two vouchers are added that differ from a plain invoice in one field each: the transferred
    // mark in the first, the payment kind in the second. The demo's UT000531 has neither and
    // serves as the control.
    vouchers::THeader transferred = Header(2, "UTL00011", "S00053", 1000);
    Row(transferred, "521", "4541", 1000);
    transferred.fejjel = 0x02;
    Store(transferred);
    vouchers::THeader cash = Header(2, "UTL00012", "S00053", 1000);
    Row(cash, "521", "4541", 1000);
    // Payment kind 3 is cash. Such a voucher is listed while CBKeszpenz is unticked and left out
    // once it is ticked.
    cash.fizmo = 3;
    Store(cash);
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    const auto listed = [&](const char* voucher) {
        return RowOf(*form->Biz, QString::fromLatin1(voucher)) != nullptr;
    };
    form->BtnFeldolg1->click();
    EXPECT_FALSE(listed("2-UTL00011"));
    EXPECT_TRUE(listed("2-UTL00012"));
    EXPECT_TRUE(listed("2-UT000531"));
    form->CBKeszpenz->setChecked(true);
    // CButaltIs adds the marked vouchers to the unmarked ones. CButalt, ticked further down,
    // narrows the list to the marked ones, so UT000531 drops out there.
    form->CButaltIs->setChecked(true);
    form->BtnFeldolg1->click();
    EXPECT_TRUE(listed("2-UTL00011"));
    EXPECT_FALSE(listed("2-UTL00012"));
    EXPECT_TRUE(listed("2-UT000531"));
    // Must follow the ticking of CButaltIs: without that box this one is disabled and cleared, as
    // the end of this step checks.
    form->CButalt->setChecked(true);
    form->BtnFeldolg1->click();
    EXPECT_TRUE(listed("2-UTL00011"));
    EXPECT_FALSE(listed("2-UT000531"));
    // Unticking "Utaltak is:" clears "Utaltak:".
    form->CButaltIs->setChecked(false);
    EXPECT_FALSE(form->CButalt->isChecked());
    EXPECT_FALSE(form->CButalt->isEnabled());
    // The due date after the period: nothing of today.
    PackedDate tomorrow = TPrfStdDates::Today;
    // With the start of the period moved to tomorrow and the dates compared by due date, vouchers
    // due today fall before it. The count of 0 covers the demo's invoices as well as the two
    // written here.
    TPrfStdDates::NextDay(tomorrow);
    form->DatTol->SetDate(tomorrow);
    form->DateKind->SetItemIndex(3);
    form->BtnFeldolg1->click();
    EXPECT_EQ(form->Biz->topLevelItemCount(), 0);
    // The customer kind walks the customer invoices: none of this supplier's.
    form->DatTol->SetDate(TPrfStdDates::Today);
    form->UtalTipus->SetItemIndex(1);
    form->BtnFeldolg1->click();
    EXPECT_FALSE(listed("2-UT000531"));
    form->close();
}

// Two rows are changed to different amounts and both are selected, so a reset that reached just
// the current row would fail. Neither invoice has a settlement, so both go back to 1000.
TEST_F(TransferListTest, ResetSetsEverySelectedRowBackToItsGrossAmount)
{
    Invoice("UTL00021");
    Invoice("UTL00022");
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    form->BtnFeldolg1->click();
    QTreeWidgetItem* first = RowOf(*form->Biz, QStringLiteral("2-UTL00021"));
    QTreeWidgetItem* second = RowOf(*form->Biz, QStringLiteral("2-UTL00022"));
    ASSERT_TRUE(first && second);
    first->setText(0, QStringLiteral("10"));
    second->setText(0, QStringLiteral("20"));
    first->setSelected(true);
    second->setSelected(true);
    form->BtnReset->click();
    EXPECT_EQ(first->text(0), QStringLiteral("1000"));
    EXPECT_EQ(second->text(0), QStringLiteral("1000"));
    form->close();
}

TEST_F(TransferListTest, AnUnknownOrInactiveJobNumberIsClearedWithItsMessage)
{
    // A job number that exists but is inactive, shown by stat 0. It gives another message than a
    // number that is not in the table at all, so the two refusals can be told apart.
    schema::MUSZAM_Record closed{};
    std::memcpy(closed.kod, "MZART       ", 12);
    std::memcpy(closed.nev, QByteArray("Lezárt munka").leftJustified(40, ' ').constData(), 40);
    closed.stat = 0;
    InsertRecord(man_.Muszam(), closed);
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    const struct {
        const char* job;
        const char* message;  // empty: kept without a message
    } cases[] = {{"M2026001", ""}, {"NINCS", "A munkaszám hiányzik a törzsből"}, {"MZART", "Érvénytelen"}};
    for (const auto& c : cases) {
        // Counted afresh for each case, so the check below sees only the boxes that this case
        // brought up: one for a refusal, none for a job number that is accepted.
        const size_t before = answerer_.Boxes().size();
        form->Munkaszam->SetText(QString::fromLatin1(c.job));
        // SetText() does not move the focus, so the check made on leaving the field is called by
        // hand, with the field itself as the sender.
        form->Munkaszam->OnExit(form->Munkaszam);
        const bool told = *c.message != 0;
        EXPECT_EQ(form->Munkaszam->Text().trimmed(), told ? QString() : QString::fromLatin1(c.job)) << c.job;
        ASSERT_EQ(answerer_.Boxes().size(), before + (told ? 1 : 0)) << c.job;
        if (told) {
            EXPECT_TRUE(answerer_.LastBox().Text.contains(QString::fromUtf8(c.message))) << c.job;
        }
    }
    form->close();
}

TEST_F(TransferListTest, TheSheetSortedByPartnerClosesEachGroupOfMoreThanOneRowWithASum)
{
    // S00053 has the demo's two invoices (127 000, 63 500) and this one;
    // S00001 has this one beside whatever the demo gives it.
    Invoice("UTL00031");
    // A voucher of another partner, so the sorted list has at least two groups and the place where
    // one ends can be checked.
    vouchers::THeader alone = Header(2, "UTL00032", "S00001", 500);
    Row(alone, "521", "4541", 500);
    Store(alone);
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    form->BtnFeldolg1->click();
    const int listed = form->Biz->topLevelItemCount();
    // Four is the least possible: three invoices of S00053 and one of S00001. The exact number
    // depends on the demo's data, so it is kept in a variable for the row count at the end.
    ASSERT_GE(listed, 4);
    // A click on the "Partner" heading sorts by it.
    form->Biz->header()->sectionClicked(3);
    // Emitting sectionClicked runs what is connected to that signal, but it does not turn the
    // header's sort arrow as a mouse click would. The order of the rows is therefore set here as
    // well.
    form->Biz->sortByColumn(3, Qt::AscendingOrder);

    QList<QStringList> rows;
    QString head;
    // Armed before the print button is clicked. It captures by reference, so rows and head are
    // filled by the time that click returns. Sheet rows and columns count from 1 and the cells
    // list from 0: cells[3] is the sheet's fourth column.
    WhenModal<TF1Form>([&](TF1Form* viewer) {
        TF1Book6& book = viewer->F1Book();
        for (int row = 1; row <= book.LastRow(); ++row) {
            QStringList cells;
            for (int col = 1; col <= 14; ++col)
                cells << book.Text(row, col).trimmed();
            // A line counts as data when its second column starts with a voucher of type 2 or its
            // fourth says SUM. All the rest, title and filter lines included, goes into head,
            // where the captions are looked for.
            if (cells[1].startsWith(QStringLiteral("2-")) || cells[3] == QStringLiteral("SUM"))
                rows << cells;
            else
                head += cells.join(u' ') + u'\n';
        }
        viewer->close();
    });
    form->BtnNyomtat->click();
    for (const char* line : {"Szállító számlák utalása", "Utalások típusa:Szállító számlák", "Rendezés: Partner",
                             "Utaltak is:[ ]", "Utaltak:[ ]"})
        EXPECT_TRUE(head.contains(QString::fromUtf8(line))) << line << "\n" << head.toStdString();
    // Keeps the digits alone, so a thousands separator does not matter: "191 500" and "191500"
    // compare as equal.
    const auto number = [](const QString& text) { return QString(text).remove(QRegularExpression(QStringLiteral("[^0-9]"))); };
    // Each partner's rows in a run, closed by a sum row only when there are more than one.
    int sums = 0;
    // Takes one partner's group at a time. The inner loop moves i forward at least once, since the
    // first row matches itself, so the outer loop ends. Three rows of S00053 at 0 to 2 give run =
    // 3, the sum is expected at 3, and the next group starts at 4.
    for (int i = 0; i < rows.size();) {
        ASSERT_NE(rows[i][3], QStringLiteral("SUM")) << i;
        const QString partner = rows[i][3];
        int run = 0;
        while (i < rows.size() && rows[i][3] == partner) {
            ++run;
            ++i;
        }
        if (run > 1) {
            ASSERT_LT(i, rows.size()) << partner.toStdString();
            EXPECT_EQ(rows[i][3], QStringLiteral("SUM"));
            EXPECT_EQ(rows[i][4], partner);
            if (partner == QStringLiteral("S00053")) {
                EXPECT_EQ(run, 3);
                // 127000 + 63500 + 1000 = 191500.
                EXPECT_EQ(number(rows[i][0]), QStringLiteral("191500"));
                EXPECT_EQ(number(rows[i][6]), QStringLiteral("191500"));
            }
            ++sums;
            ++i;
        } else if (i < rows.size()) {
            EXPECT_NE(rows[i][3], QStringLiteral("SUM")) << partner.toStdString() << " has one row and no sum";
        }
    }
    // Ties the sheet to the window: each listed voucher appears once, and the sum rows are the
    // only other ones counted.
    EXPECT_EQ(rows.size(), listed + sums) << head.toStdString();
    EXPECT_GE(sums, 1);
    form->close();
}

// Changes the layout in one window, leaves it, then checks both the stored value and a second
// window. The window is left with BtnPardon, so the layout is kept even when nothing was
// transferred.
TEST_F(DemoTransferTest, TheWindowKeepsItsBoundsColumnWidthsCashBoxAndModeInItsValue)
{
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    form->setGeometry(40, 30, 820, 500);
    form->Biz->setColumnWidth(4, 211);
    form->CBKeszpenz->setChecked(true);
    form->UtalMod->setCurrentIndex(8);
    form->BtnPardon->click();
    QApplication::processEvents();

    // The value is 49 bytes: the window's width is at 36, the cash box at 44 and the mode at 45,
    // whose four bytes end the value. The mode does not start on a multiple of four, so the
    // numbers are copied out with memcpy instead of being read through a pointer.
    uint8_t value[49] = {};
    ASSERT_TRUE(PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, QStringLiteral("Utal"), value, 49));
    int32_t mode = 0, width = 0;
    std::memcpy(&width, value + 36, 4);
    std::memcpy(&mode, value + 45, 4);
    EXPECT_EQ(width, 820);
    EXPECT_EQ(value[44], 1);
    EXPECT_EQ(mode, 8);

    QPointer<TUtal> again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width(), 820);
    EXPECT_EQ(again->Biz->columnWidth(4), 211);
    EXPECT_TRUE(again->CBKeszpenz->isChecked());
    EXPECT_EQ(again->UtalMod->currentIndex(), 8);
    again->close();
}

// The own company's account as the run orders from it: each part's first
// 15 characters trimmed, then its 16th.
QByteArray OwnOrderingAccount()
{
    // Only the first 15 characters of each part are trimmed; the 16th is added as it is, even if
    // it is a blank. A CitiBank pair meant for this account has to be spelled in the same way to
    // be found.
    const TOwnCompanyRecord& own = OwnCompanyRecord();
    return QByteArray(own.bankszl1, 15).trimmed() + own.bankszl1[15] + QByteArray(own.bankszl2, 15).trimmed()
           + own.bankszl2[15];
}

TEST_F(DemoTransferTest, ChoosingCitiBankAsksForItsParametersOnceAndTheMenuShowsThemAgain)
{
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->MnuCitiBank->text(), QStringLiteral("CitiBank paraméterek"));
    EXPECT_FALSE(form->MnuCitiBank->isEnabled()) << "CIB is the first mode";
    bool asked = false;
    WhenModal<transfers::TCitiForm>([&asked](transfers::TCitiForm* citi) {
        asked = true;
        EXPECT_EQ(citi->windowTitle(), QStringLiteral("CITIBANK"));
        EXPECT_TRUE(citi->datumformatum->text().isEmpty());
        citi->datumformatum->setText(QStringLiteral("YYMMDD"));
        citi->citi[2]->setText(QStringLiteral("CITI0042"));
        citi->giro[2]->setText(QStringLiteral("11773016-11111018"));
        citi->BtnRendben->click();
    });
    // The parameter window opens inside this call, which returns once the handler has closed it.
    // What was entered has been stored by then and can be read on the next lines.
    form->UtalMod->setCurrentIndex(6);
    EXPECT_TRUE(asked) << "no block stored yet: the window at once";
    EXPECT_TRUE(form->MnuCitiBank->isEnabled());
    // 371 bytes are 11 for the date format and what follows it, then ten times 36 for the pairs.
    // Pair 2, counted from 0, starts at 11 + 2 * 36 = 83, and its account 11 bytes later at 94.
    uint8_t block[371] = {};
    ASSERT_TRUE(PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, QStringLiteral("Utal_CITI"), block, 371));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block), 7), QByteArray("\x06YYMMDD"));
    // Each text has its length in front: 8 for CITI0042 and 17, written \x11, for the account. The
    // literals are split because C and the digits are hexadecimal digits too and would be read as
    // part of the \x escape. The date format needs no split, as Y is not one.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block) + 11 + 2 * 36, 9), QByteArray("\x08" "CITI0042"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block) + 11 + 2 * 36 + 11, 18), QByteArray("\x11" "11773016-11111018"));

    // Chosen again with a block stored: no window; the menu shows the pair.
    form->UtalMod->setCurrentIndex(3);
    EXPECT_FALSE(form->MnuCitiBank->isEnabled());
    asked = false;
    // Armed to catch a window that should not come. If it did, the handler would note it and close
    // it, so the test would fail instead of hanging.
    WhenModal<transfers::TCitiForm>([&asked](transfers::TCitiForm* citi) { asked = true; citi->BtnPardon->click(); });
    form->UtalMod->setCurrentIndex(6);
    // The handler waits on a timer, so it is given some time to run before its silence counts as
    // proof.
    QTest::qWait(50);
    EXPECT_FALSE(asked);
    // The handler above found no window and is still waiting. Its timer is removed here, or it
    // would react to the window that the menu opens next and close it with its own answer.
    qDeleteAll(qApp->findChildren<QTimer*>(QStringLiteral("WhenModal")));
    QString shown;
    WhenModal<transfers::TCitiForm>([&shown](transfers::TCitiForm* citi) {
        shown = citi->datumformatum->text() + u'|' + citi->citi[2]->text() + u'|' + citi->giro[2]->text();
        citi->BtnPardon->click();
    });
    form->MnuCitiBank->trigger();
    EXPECT_EQ(shown, QStringLiteral("YYMMDD|CITI0042|11773016-11111018"));
    form->close();
}

TEST_F(DemoTransferTest, ACitiBankRunWritesTheAccountsIdentifierAndDateFormatOrNothingWithoutOne)
{
    // The refusals first: the written run marks the voucher.
    const struct {
        const char* name;
        bool stored;       // a block is stored before the run
        QByteArray giro;   // of pair 5
        bool written;
    } cases[] = {
        {"a pair of another account", true, "10032000-01234567", false},
        {"no block", false, {}, false},
        {"a pair of the ordering account", true, OwnOrderingAccount(), true},
    };
    // The cases share one installation, so what a run stores is still there for the next one. Each
    // pass therefore clears the parameter block and the output file before it starts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString row = QStringLiteral("2-UT000531");
        PrfStd().RegDeleteValue(TRegRoot::CurrentUser, UserRegKey, QStringLiteral("Utal_CITI"));
        if (c.stored) {
            transfers::CitiParameters parameters;
            parameters.dateFormat = QStringLiteral("DD/MM/YY");
            // Index 4 is the fifth pair. The ordering account is found there although the four
            // pairs before it are empty.
            parameters.pairs[4] = {QStringLiteral("CITI0042"), QString::fromLatin1(c.giro)};
            transfers::WriteCitiParameters(parameters);
        }
        QPointer<TUtal> form = Open();
        ASSERT_NE(form, nullptr);
        // The file is named after the last folder of the data path, with the ending .IMP, and lies
        // in the program folder.
        const QString fileName = PrgIni().ProgramDir + QDir(PrgIni().DataDir).dirName() + QStringLiteral(".IMP");
        QFile::remove(fileName);
        // Without a block the window asks; its "&Pardon" stores none.
        if (!c.stored)
            WhenModal<transfers::TCitiForm>([](transfers::TCitiForm* citi) { citi->BtnPardon->click(); });
        form->UtalMod->setCurrentIndex(6);
        form->BtnFeldolg1->click();
        QTreeWidgetItem* chosen = RowOf(*form->Biz, row);
        ASSERT_NE(chosen, nullptr);
        chosen->setSelected(true);
        const size_t boxes = answerer_.Boxes().size();
        form->BtnUtal->click();
        // Both outcomes bring up a message box. Asserting that a new one came makes sure that
        // LastBox() below belongs to this run.
        ASSERT_GT(answerer_.Boxes().size(), boxes);
        if (c.written) {
            QFile file(fileName);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = file.readAll().split('\n');
            ASSERT_GE(lines.size(), 10);
            EXPECT_EQ(lines[4].trimmed(), QByteArray("2"));
            // In this file a line with a field's number is followed by a line with its value: "2"
            // comes before the identifier, and "5" before the date.
            EXPECT_EQ(lines[5].trimmed(), QByteArray("CITI0042"));
            // The stored format, filled with the value date or led by zeros.
            const QString date = QString::fromLatin1(lines[10].trimmed() == "5" ? lines[11].trimmed() : QByteArray());
            // The setting utalfizhat decides what stands in the date field. When it is on, the
            // stored DD/MM/YY is filled in, so three pairs of digits with slashes are expected.
            // When it is off, the format itself is written after six zeros.
            if (Sysr().utalfizhat) {
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d$")).match(date).hasMatch())
                    << date.toStdString();
            } else {
                EXPECT_EQ(date, QStringLiteral("000000DD/MM/YY"));
            }
            EXPECT_EQ(Stored("UT000531").fejjel & 0x02, 0x02);
        } else {
            EXPECT_FALSE(QFile::exists(fileName)) << "nothing written";
            EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("A bankszámlához nincs CitiBank azonosító"));
            EXPECT_EQ(Stored("UT000531").fejjel & 0x02, 0) << "nothing marked";
            EXPECT_NE(RowOf(*form->Biz, row), nullptr) << "still offered";
        }
        form->close();
        // Objects given to deleteLater() are destroyed once control is back in an event loop,
        // which does not happen between two passes. Delivering those events here removes what was
        // left for deletion before the next window opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DemoTransferTest, TheTransferListPluginLaysOutTheListAndTurnsTheTransfersOff)
{
    QDir().mkpath(PluginFolder());
    const QString library = PluginFolder() + QStringLiteral("Hulvanat.so");
    // The case without the plug-in has to come first: the column widths it leaves in the window's
    // value are what the second case is compared with.
    const struct {
        const char* name;
        bool plugin;
        QStringList headings;
        QStringList cells;  // of the invoice UT000531, from column 1
    } cases[] = {
        {"without the plug-in", false, {}, {}},
        {"with the plug-in", true, {QStringLiteral("Összeg"), QStringLiteral("Szám"), QStringLiteral("Szállító neve")},
         {QStringLiteral("UT000531"), QStringLiteral("Bakony Gépszerviz Kft.")}},
    };
    QByteArray standardWidths;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed in each pass, so the first case runs without the library and the second gets a
        // fresh copy. The copy has to be in place before Open(), as the columns are checked right
        // after it.
        QFile::remove(library);
        if (c.plugin) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_TEST_TRANSFER_PLUGIN), library));
        }
        QPointer<TUtal> form = Open();
        ASSERT_NE(form, nullptr);
        // The plug-in's three columns replace the standard 14, and both transfer buttons are
        // disabled along with that.
        EXPECT_EQ(form->Biz->columnCount(), c.plugin ? 3 : 14);
        EXPECT_EQ(form->BtnUtal->isEnabled(), !c.plugin);
        EXPECT_EQ(form->BtnUtalKezi->isEnabled(), !c.plugin);
        if (c.plugin) {
            QStringList headings;
            for (int column = 0; column < form->Biz->columnCount(); ++column)
                headings << form->Biz->headerItem()->text(column);
            EXPECT_EQ(headings, c.headings);
        } else {
            EXPECT_EQ(form->Biz->headerItem()->text(1), QStringLiteral("Bizonylat"));
        }
        form->UtalMod->setCurrentIndex(3);
        form->BtnFeldolg1->click();
        QTreeWidgetItem* row = nullptr;
        // RowOf() is not used, because the two lists write the voucher differently: the plug-in
        // copies the bare number UT000531 out of the header, while the standard list puts "2-" in
        // front.
        for (int n = 0; n < form->Biz->topLevelItemCount(); ++n)
            if (form->Biz->topLevelItem(n)->text(1) == (c.plugin ? c.cells[0] : QStringLiteral("2-UT000531")))
                row = form->Biz->topLevelItem(n);
        ASSERT_NE(row, nullptr);
        // The plug-in ignores the open amount passed to it and leaves the first cell alone, so the
        // 127000 here is put there by the window under both layouts.
        EXPECT_EQ(row->text(0), QStringLiteral("127000"));
        if (c.plugin) {
            EXPECT_EQ(row->text(2).trimmed(), c.cells[1]);
        }
        // The amount is still the window's: "&Reset" gives the gross back.
        row->setText(0, QStringLiteral("1"));
        form->Biz->setCurrentItem(row);
        form->BtnReset->click();
        EXPECT_EQ(row->text(0), QStringLiteral("127000"));

        // "&Nyomtat": the plug-in's columns as they stand.
        bool named = false;
        // Looks for the partner's full name in the sheet's third column, which is the plug-in's
        // column 2 counted from 0. In the standard layout that column holds something else, so the
        // flag has to stay false there.
        WhenModal<TF1Form>([&named](TF1Form* viewer) {
            for (int r = 1; r <= viewer->F1Book().LastRow(); ++r)
                named = named || viewer->F1Book().Text(r, 3).trimmed() == QStringLiteral("Bakony Gépszerviz Kft.");
            viewer->close();
        });
        form->BtnNyomtat->click();
        EXPECT_EQ(named, c.plugin) << "the plug-in's third column";
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The standard widths stay in the window's value under the plug-in's columns.
        uint8_t value[49] = {};
        ASSERT_TRUE(PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, QStringLiteral("Utal"), value, 49));
        // The column widths take 28 bytes from offset 8. Under the plug-in they must equal those
        // of the pass before, so three narrow columns do not overwrite the widths of the standard
        // list.
        const QByteArray widths(reinterpret_cast<const char*>(value) + 8, 28);
        if (c.plugin) {
            EXPECT_EQ(widths, standardWidths);
        }
        standardWidths = widths;
    }
    QFile::remove(library);
}

TEST_F(DemoTransferTest, ABankPartnerPaysFromItsAccountForTheRunAndTheOwnRecordStays)
{
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    const QString fileName = PrgIni().ProgramDir + QStringLiteral("atutal.txt");
    QFile::remove(fileName);
    // A byte copy of the whole shared record, taken before the run. Comparing it at the end shows
    // that paying from another account leaves no trace in any field of the own company.
    const QByteArray ownBefore(reinterpret_cast<const char*>(&OwnCompanyRecord()), sizeof(TOwnCompanyRecord));

    // An unknown partner is told and cleared; a known one shows its account.
    form->Bank->SetText(QStringLiteral("ZZZZZZ"));
    form->Bank->OnExit(form->Bank);
    EXPECT_TRUE(form->Bank->Text().trimmed().isEmpty());
    EXPECT_TRUE(answerer_.LastBox().Text.contains(QStringLiteral("A partner hiányzik a törzsből")));
    form->Bank->SetText(QStringLiteral("S00053"));
    form->Bank->OnExit(form->Bank);
    EXPECT_EQ(form->Bank->PostScript(), QStringLiteral("Bakony Gépszerviz Kft.[11743005-1234567812345678]"));

    // Naming the partner alone is not the whole choice; this box is ticked as well before the run,
    // which then takes S00053 as the one who pays.
    form->BankTip->setChecked(true);
    form->UtalMod->setCurrentIndex(3);
    form->BtnFeldolg1->click();
    QTreeWidgetItem* full = RowOf(*form->Biz, QStringLiteral("2-UT000531"));
    ASSERT_NE(full, nullptr);
    full->setSelected(true);
    form->BtnUtal->click();
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    // The same 24 places that hold the own account, 117730161111101800000000, in an ordinary run
    // now hold the partner's. The payer's name in front of it is the partner's too, with its
    // accented letters written plain.
    EXPECT_EQ(lines[1].mid(46, 24), QByteArray("117430051234567812345678"));
    EXPECT_EQ(lines[1].mid(19, 27).trimmed(), QByteArray("Bakony Gepszerviz Kft."));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&OwnCompanyRecord()), sizeof(TOwnCompanyRecord)), ownBefore);
    form->close();
}

TEST_F(DemoTransferTest, OtherTransfersAreWrittenWithTheirPartnersAccountAndTheGridIsCleared)
{
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    const QString fileName = PrgIni().ProgramDir + QStringLiteral("atutal.txt");
    QFile::remove(fileName);
    form->Tabs->setCurrentIndex(2);
    TXGrid* grid = form->UtalGrid;
    // Positions of the grid's columns. The fields before kAmount are not filled in by this test.
    enum { kAmount = 3, kPartner = 4, kName = 5, kNote1 = 6 };
    form->BtnUj->click();
    const int row = grid->Row();
    grid->SetCellText(kAmount, row, QStringLiteral("2500"));
    // An unknown partner keeps the user in the cell with its message.
    grid->MoveTo(kPartner, row);
    grid->SetCellText(kPartner, row, QStringLiteral("ZZZZZZ"));
    // Leaving the partner's cell looks the partner up, and MoveTo() returns false when that
    // refuses. The name in the next column is filled in by the same step once the code is known,
    // as checked below.
    EXPECT_FALSE(grid->MoveTo(kNote1, row));
    EXPECT_TRUE(answerer_.LastBox().Text.contains(QStringLiteral("A partner hiányzik a törzsből")));
    grid->SetCellText(kPartner, row, QStringLiteral("S00053"));
    ASSERT_TRUE(grid->MoveTo(kNote1, row));
    EXPECT_EQ(grid->Cell(kName, row).trimmed(), QStringLiteral("Bakony Gépszerviz Kft."));
    grid->SetCellText(kNote1, row, QStringLiteral("Bérleti díj 12"));

    form->UtalMod->setCurrentIndex(3);
    form->BtnUtalKezi->click();
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << answerer_.LastBox().Text.toStdString();
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1].mid(190, 13), QByteArray("0000000002500"));
    EXPECT_EQ(lines[1].mid(330, 24), QByteArray("117430051234567812345678"));
    // Only the number is looked for, so this check does not depend on how the accented letters of
    // the note are written to the file.
    EXPECT_TRUE(lines[1].mid(204, 52).contains("12")) << lines[1].mid(204, 52).toStdString();
    // The file is complete: the rows are gone.
    EXPECT_LE(grid->DataRowCount(), 1);
    // The cleared grid may keep one blank row, so the first data row is checked to have no partner
    // instead of the count being required to be 0.
    EXPECT_TRUE(grid->Cell(kPartner, grid->FixedRows()).trimmed().isEmpty());
    form->close();
}

TEST_F(DemoTransferTest, TheThousandAndFirstOtherTransferIsRefused)
{
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    form->Tabs->setCurrentIndex(2);
    TXGrid* grid = form->UtalGrid;
    // Rows are added until the grid refuses one: that is the 1001st.
    const size_t before = answerer_.Boxes().size();
    int added = 0;
    // UjSor() returns false for the row it refuses. The limit on added ends the loop after 1001
    // rows at most, so a grid that refused nothing would fail the checks below instead of running
    // on forever.
    while (added <= 1000 && grid->UjSor()) {
        grid->SetCellText(3, grid->Row(), QStringLiteral("1"));
        ++added;
    }
    // Exactly one box: the thousand accepted rows bring no message, and the refused one brings a
    // single message naming the limit.
    ASSERT_EQ(answerer_.Boxes().size(), before + 1);
    EXPECT_TRUE(answerer_.LastBox().Text.contains(QStringLiteral("1000")));
    EXPECT_EQ(grid->DataRowCount(), 1000);
    // The last new row has no partner: a dropped line takes its place, the
    // next finds the grid full.
    EXPECT_TRUE(form->AppendTransferLine(QByteArray(vouchers::kTransferLineSize, ' ')));
    EXPECT_FALSE(form->AppendTransferLine(QByteArray(vouchers::kTransferLineSize, ' ')));
    EXPECT_EQ(grid->DataRowCount(), 1000);
    form->close();
}

// A voucher's item row dragged onto the grid comes after the rows as they
// stand: onto the empty grid it is the one row; a new row not yet given a
// partner gives way. A drag of another kind, or a line of another length,
// is refused.
TEST_F(DemoTransferTest, ADroppedTransferLineComesAfterTheRows)
{
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    form->Tabs->setCurrentIndex(2);
    TXGrid* grid = form->UtalGrid;
    enum { kAmount = 3, kPartner = 4, kName = 5, kNote1 = 6 };
    // The line has a fixed layout: the date in bytes 0 to 2, the amount as an 8-byte double from
    // 3, the partner from 11, the name from 17 and the note from 57. Blanks fill the rest, and the
    // numbers are copied as raw bytes.
    QByteArray line(vouchers::kTransferLineSize, ' ');
    const char date[3] = {26, 4, 30};
    std::memcpy(line.data(), date, 3);
    const double amount = 1234.5;
    std::memcpy(line.data() + 3, &amount, 8);
    std::memcpy(line.data() + 11, "V00002", 6);
    std::memcpy(line.data() + 17, "Minta Vevo Kft.", 15);
    std::memcpy(line.data() + 57, "Szamla 12", 9);
    // Plays a drag by hand: an enter event and then a drop, both sent to the viewport, which
    // receives the mouse events of a scrolling widget. The events do not own the data, so it is
    // deleted here and each call needs a new object. The result is true when both events were
    // accepted.
    const auto drop = [&](QMimeData* mime) {
        const QPoint at = grid->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &dropped);
        delete mime;
        return enter.isAccepted() && dropped.isAccepted();
    };
    // A drag that carries plain text and not a transfer line, so it has to be refused whatever the
    // text says.
    auto* foreign = new QMimeData;
    foreign->setText(QStringLiteral("utalsor"));
    EXPECT_FALSE(drop(foreign));
    EXPECT_FALSE(drop(vouchers::NewTransferLineDrag(line.left(100))));
    EXPECT_FALSE(drop(vouchers::NewTransferLineDrag(QByteArray()))) << "an item row with no stored row";
    ASSERT_TRUE(drop(vouchers::NewTransferLineDrag(line)));
    const int first = grid->FixedRows();
    ASSERT_EQ(grid->DataRowCount(), 1);
    EXPECT_EQ(grid->Cell(kPartner, first).trimmed(), QStringLiteral("V00002"));
    EXPECT_EQ(grid->Cell(kName, first).trimmed(), QStringLiteral("Minta Vevo Kft."));
    EXPECT_EQ(grid->Cell(kNote1, first).trimmed(), QStringLiteral("Szamla 12"));
    EXPECT_EQ(grid->Cell(0, first).trimmed(), QStringLiteral("26"));
    // Only the whole part is compared, which leaves the way the grid writes the fraction of 1234.5
    // open.
    EXPECT_TRUE(grid->Cell(kAmount, first).contains(QStringLiteral("1234"))) << grid->Cell(kAmount, first).toStdString();

    form->BtnUj->click();
    grid->SetCellText(kAmount, grid->Row(), QStringLiteral("700"));
    grid->MoveTo(kPartner, grid->Row());
    grid->SetCellText(kPartner, grid->Row(), QStringLiteral("S00053"));
    ASSERT_TRUE(grid->MoveTo(kNote1, grid->Row()));
    form->BtnUj->click();  // a new row, left without a partner
    ASSERT_TRUE(drop(vouchers::NewTransferLineDrag(line)));
    // The first dropped line, the row of S00053 and the line dropped last make 3. Had the
    // unfinished row been kept, there would be 4.
    ASSERT_EQ(grid->DataRowCount(), 3) << "the new row without a partner gave way";
    EXPECT_EQ(grid->Cell(kPartner, first + 1).trimmed(), QStringLiteral("S00053"));
    EXPECT_EQ(grid->Cell(kPartner, first + 2).trimmed(), QStringLiteral("V00002"));
    form->close();
}

// Prints into a PDF file: the print form's own run, without a printer.
class PdfJobs : public TPrintJobs {
public:
    explicit PdfJobs(const QString& path) : writer_(path) {}
    // Ignores its argument and gives the same writer each time, so all that one PdfJobs prints
    // goes into one file. The writer belongs to this object, which must outlive the printing.
    QPagedPaintDevice& Begin(int) override { return writer_; }

private:
    QPdfWriter writer_;
};

TEST_F(DemoTransferTest, PrintedOrdersFillTheMaskAndPrintingMarksTheVoucherPaidInFull)
{
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    // Mode 0 prints payment orders instead of writing a file, so the transfer button opens the
    // print window that the handler below works with.
    form->UtalMod->setCurrentIndex(0);
    form->BtnFeldolg1->click();
    QTreeWidgetItem* full = RowOf(*form->Biz, QStringLiteral("2-UT000531"));
    QTreeWidgetItem* partial = RowOf(*form->Biz, QStringLiteral("2-UT000532"));
    ASSERT_TRUE(full && partial);
    partial->setText(0, QStringLiteral("60000"));
    full->setSelected(true);
    partial->setSelected(true);

    QStringList fields;
    WhenModal<QDialog>([&](QDialog* dialog) {
        auto* print = dynamic_cast<TGSzamlaForm*>(dialog);
        // An ASSERT_ in here leaves just the lambda, not the test. The check on the number of
        // fields after the click is what stops the test when the handler ended early.
        ASSERT_NE(print, nullptr);
        ASSERT_EQ(print->FormNames(), QStringList{QStringLiteral("Átutalás")});
        TBiz* first = print->Current();
        for (const char* token : {"*Szállító bankszla.szám1", "*Vevő neve", "*Vevő bankszla.szám1",
                                  "*Számlaérték Brutto", "*Számlaszám", "*Megjegyzés1", "*Megjegyzés3"})
            fields << first->Text(QString::fromUtf8(token));
        PdfJobs jobs(installation_.CompanyDir() + QStringLiteral("orders.pdf"));
        // Printing is what marks the vouchers, so it has to take place before the window is closed
        // and the headers are read back.
        print->PrintDocuments(jobs, TPrintChoice{});
        print->close();
    });
    form->BtnUtal->click();
    ASSERT_EQ(fields.size(), 7);
    // The mask shows an account in three groups of eight digits. The own account has two groups,
    // so the third is filled with zeros.
    EXPECT_EQ(fields[0], QStringLiteral("11773016 11111018 00000000"));
    EXPECT_EQ(fields[1], QStringLiteral("Bakony Gépszerviz Kft."));
    EXPECT_EQ(fields[2], QStringLiteral("11743005 12345678 12345678"));
    // The amount is set to the right in 12 places: six blanks before the six digits of 127000.
    EXPECT_EQ(fields[3], QStringLiteral("      127000"));
    EXPECT_EQ(fields[4], QStringLiteral("531"));
    EXPECT_EQ(fields[5], QStringLiteral("UT000531"));
    EXPECT_EQ(fields[6], QStringLiteral("X"));
    // Printed: the order paying the open amount marks its voucher, the partial one not.
    EXPECT_EQ(Stored("UT000531").fejjel & 0x02, 0x02);
    EXPECT_EQ(Stored("UT000532").fejjel & 0x02, 0);
    form->close();
}

TEST_F(TransferListTest, APrintedOrderPayingWhatIsStillOpenMarksItsPartlySettledVoucher)
{
    vouchers::THeader invoice = Invoice("UTL00041");
    // Paying the 600 settles the invoice although its gross amount is 1000. The mark must
    // therefore come from comparing the order with what is still open, and a comparison with the
    // gross would leave it unset.
    Refer(4, "UTL90041", invoice, 400);  // 600 still open of 1000
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    form->UtalMod->setCurrentIndex(0);
    form->BtnFeldolg1->click();
    QTreeWidgetItem* row = RowOf(*form->Biz, QStringLiteral("2-UTL00041"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(0), QStringLiteral("600"));
    row->setSelected(true);
    WhenModal<QDialog>([&](QDialog* dialog) {
        auto* print = dynamic_cast<TGSzamlaForm*>(dialog);
        ASSERT_NE(print, nullptr);
        PdfJobs jobs(installation_.CompanyDir() + QStringLiteral("order.pdf"));
        print->PrintDocuments(jobs, TPrintChoice{});
        print->close();
    });
    form->BtnUtal->click();
    EXPECT_EQ(Stored("UTL00041").fejjel & 0x02, 0x02);
    form->close();
}

// "MKB Edifact" from the window's menu: the newest rate file of the chosen
// folder, under the bank code of the account the run orders from (the own
// account's first 8 characters in the demo).
TEST_F(DemoTransferTest, TheMenuImportsTheNewestRateFileUnderTheOrderingBank)
{
    TTopMan man;
    TTopFile& deviza = *man.Deviza();
    // A rate already stored for this bank and currency. It is dated 2003.1.2, from the bytes 20,
    // 3, 1, 2, and has to survive the import beside the new one.
    schema::DEVIZA_Record first{};
    std::memcpy(first.bank, "11773016", 8);
    std::memcpy(first.iso, "EUR", 3);
    std::memcpy(first.szam, "978", 3);
    const uint8_t date[4] = {20, 3, 1, 2};
    std::memcpy(first.datum, date, 4);
    first.vetel = 240, first.eladas = 242;
    InsertRecord(&deviza, first);
    QTemporaryDir folder;
    // X2 is the later file by its name, its rate date and the order of writing. The endings differ
    // in case, and X2's last line has no line end. Its CHF line, a currency with no stored rate at
    // this bank, is not among the rates expected below.
    for (const auto& [name, line] : {std::pair{"X1.RAT", "K;EUR;030614;1;2;3\r\n"},
                                     std::pair{"X2.rat", "K;EUR;030615;24500;24650;24800\r\nK;CHF;030615;1;2;3"}}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(line);
    }
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    answerer_.AnswerFolder(folder.path());
    form->MnuMkbEdifact->trigger();

    std::vector<std::string> rates;
    schema::DEVIZA_Record rate{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The bank code followed by zeros leads to the bank's first rate. The loop then goes on in key
    // order until a record of another bank or the end of the file.
    std::memcpy(key, "11773016", 8);
    deviza.DataLen = sizeof rate;
    for (bool found = deviza.btrv(engine::op::kGetGreaterOrEqual, &rate, 0, key);
         found && std::memcmp(rate.bank, "11773016", 8) == 0; found = deviza.btrv(engine::op::kGetNext, &rate, 0, key)) {
        rates.push_back(QStringLiteral("%1 %2.%3.%4 %5 %6")
                            .arg(QString::fromLatin1(rate.iso, 3))
                            .arg(rate.datum[0] * 100 + rate.datum[1])
                            .arg(rate.datum[2])
                            .arg(rate.datum[3])
                            .arg(Unpacked(rate.vetel), 0, 'f', 2)
                            .arg(Unpacked(rate.eladas), 0, 'f', 2)
                            .toStdString());
        // Each read writes the length of the record it found into DataLen, so the buffer's size is
        // set again before the next one.
        deviza.DataLen = sizeof rate;
    }
    // The file's 24500 and 24800 are stored as 245.00 and 248.00, a hundredth of what is written;
    // the 24650 between them shows up in neither field. The year is put together from two bytes:
    // 20 * 100 + 3 = 2003. Nothing of X1, dated a day earlier, is there.
    EXPECT_EQ(rates, (std::vector<std::string>{"EUR 2003.1.2 240.00 242.00", "EUR 2003.6.15 245.00 248.00"}));
    // Cancelled: nothing read.
    form->MnuMkbEdifact->trigger();
    EXPECT_EQ(form->ImportRates(), 0);
    // The window's shared rate table closes with it, before the installation goes.
    delete form.data();
}

} // namespace
