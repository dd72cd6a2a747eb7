// The tax windows opened by their menu codes after a login: the VAT return
// of a quarter with its check listing, the closure of the run's vouchers
// and the EU sales summary; the period lock closing and reopening a month,
// its range in the business year; the shop VAT split and apportionment with
// their busy state; the INTRASTAT export with its folder, files, busy header
// and placement.
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "app/tax/TAfabevallasEU.h"
#include "app/tax/TKafa.h"
#include "app/tax/TfrmINTRASTAT.h"
#include "app/tax/TFKW19View.h"
#include "app/tax/TZarNyit.h"
#include "app/tax/TfrmTermForg.h"
#include "base/containers/TBorvikaHeader.h"
#include "app/tax/rules/VatCheckListing.h"
#include "app/vouchers/VoucherImage.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstring>
#include <tuple>

namespace {

using tax::TAfabevallasEU;
using tax::TZarNyit;

// Fills a fixed-width record field: the text at the left, blanks up to the width, and no closing
// zero. "ZDE001" fills a field of 6 exactly, and "467" in one of 8 gets five blanks. The text must
// not be longer than the field, since its own length decides how much is copied.
void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// Records, with each box, whether the hour-glass was on when it came.
class TCursorAtBoxes : public TMessageBoxAnswerer {
public:
    int Show(const TMessageBoxRequest& request) override
    {
        // Noted before the base class answers, so it is the state at the moment the box came.
        // There is one entry for each box, in the order of Boxes().
        busyAtBox.push_back(QApplication::overrideCursor() != nullptr);
        return TMessageBoxAnswerer::Show(request);
    }
    std::vector<bool> busyAtBox;
};

// Opens each tax window by its menu code after the demo login, works it through its own fields and
// buttons, and judges it by the sheets, files, message boxes and stored vouchers. Records puts two
// invoices of 2007 into the tables, built by Invoice and Row, and Stored reads a header back to
// show what a window did to it. Records sets the VAT accounts too, so it has to run before a
// window that needs them is opened.
class TaxWindowsTest : public DemoLoginTest {
protected:
    ~TaxWindowsTest() override
    {
        // The windows are gathered first, because deleting changes the list of top-level widgets.
        // Deleting one may take another with it; its pointer is then null, and deleting null does
        // nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("tax::TAfabevallasEU") || window->inherits("tax::TZarNyit") || window->inherits("tax::TKafa")
                || window->inherits("tax::TfrmINTRASTAT"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    void Records()
    {
        // Padded to eight characters, the width at which the voucher rows store their accounts.
        Sysr().vevoafa = "467     ";
        Sysr().szallafa = "466     ";
        Sysr().afatelj = false;
        TTopMan man;
        // The movement codes the invoices below use: 1 for goods, 91 for the VAT row and 3 for the
        // EU supply, the only one with ado set.
        for (auto [kod, ado] : {std::pair{1, 0}, {91, 0}, {3, 1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = uint16_t(kod);
            movement.ado = uint8_t(ado);
            // The result of the insert isn't looked at, so a code that can't be inserted doesn't
            // stop the test.
            man.Mozgas()->ErrorMsg = false;
            man.Mozgas()->DataLen = sizeof movement;
            uint8_t key[255] = {};
            man.Mozgas()->btrv(engine::op::kInsert, &movement, 0, key);
        }
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, "ZDE001");
        Put(partner.nev, 40, "Berlin GmbH");
        Put(partner.euadoszam, 20, "DE123456789");
        InsertRecord(man.Ugyfel(), partner);
        // One domestic invoice in February and one EU supply in March: both in the first quarter,
        // but in different months, which the period lock test relies on.
        Invoice(man, "AF000001", 2, 1, 1000, 200, 1, "ZDE001");
        Invoice(man, "AF000002", 3, 15, 2500, 0, 3, "ZDE001");  // an EU supply
    }

    // Stores one customer voucher with its rows. The type, number and date must be set before the
    // first Row call, which copies them as the row's key. The header is inserted last, because Row
    // counts the rows in it; stored earlier, it would say 0 rows.
    static void Invoice(TTopMan& man, const char* number, int month, int day, double base, double vat, int kod,
                        const char* partner)
    {
        vouchers::THeader header = vouchers::ZeroHeader();
        header.btip = 1;
        Put(header.bszam, 8, number);
        // The voucher date has three bytes and no century, 7 for 2007, while the posting and
        // fulfilment dates have four, with 20 in front.
        header.bdatum[0] = 7;
        header.bdatum[1] = uint8_t(month);
        header.bdatum[2] = uint8_t(day);
        const uint8_t posted[4] = {20, 7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.kdatum, posted, 4);
        std::memcpy(header.tdatum, posted, 4);
        Put(header.ugyf, 6, partner);
        header.stat = 1;
        Row(man, header, kod, 2, base, "311", "911");
        // No VAT means no VAT row, so the EU supply has a single row.
        if (vat != 0)
            Row(man, header, 91, 3, vat, "311", "467");
        InsertRecord(man.Bizfej(), header);
    }

    static void Row(TTopMan& man, vouchers::THeader& header, int kod, int relation, double amount, const char* debit,
                    const char* credit)
    {
        auto row = Zero<schema::BIZTET_Record>();
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        // The count is raised first and then used as the row number, so rows are numbered from 1
        // and the header ends with their count.
        row.sor = ++header.tetdb;
        row.kod = uint16_t(kod);
        row.tettip = uint8_t(relation);
        row.afa = kod == 3 ? 0 : 20;
        row.ertek = amount;
        Put(row.fk1, 8, debit);
        Put(row.fk2, 8, credit);
        Put(row.ckod, 8, "ARU1");
        InsertRecord(man.Biztet(), row);
    }

    // Reads the header from the table through a TTopMan of its own, so a check sees what was
    // stored and not a copy held by a window. Number and date must both match, as they are parts
    // of the key.
    static vouchers::THeader Stored(const char* number, int month, int day)
    {
        TTopMan man;
        vouchers::THeader header{};
        // The key is the type in byte 0, the number in bytes 1 to 8 and the date in 9 to 11: for
        // AF000001 of 1 February it is 1, "AF000001", 7, 2, 1.
        uint8_t key[255] = {1};
        Put(reinterpret_cast<char*>(key + 1), 8, number);
        key[9] = 7;
        key[10] = uint8_t(month);
        key[11] = uint8_t(day);
        man.Bizfej()->DataLen = sizeof header;
        EXPECT_TRUE(man.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key)) << number;
        return header;
    }

    static bool RunToEnd(listings::TListingForm& window)
    {
        bool ended = false;
        // Set ahead of the click, since the run might end before the click returns.
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.Karton->click();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // True only for a run that finished and left a viewer, so callers may use Viewer() after
        // it.
        return window.Result() == listings::Finished && window.Viewer();
    }
};

} // namespace

TEST_F(TaxWindowsTest, VatReturnOfAQuarterWithItsListingClosureAndEuSales)
{
    LoggedIn();
    Records();
    TMessageBoxAnswerer answerer;
    TAfabevallasEU* window = Run<TAfabevallasEU>("FKV19");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Adóbevallás"));
    EXPECT_EQ(window->Karton->text(), QStringLiteral("&Bevallás"));
    EXPECT_FALSE(window->MnuAdoSave->isVisible());

    // Without a month or quarter nothing runs.
    window->Karton->click();
    EXPECT_EQ(window->Viewer(), nullptr);

    // March is chosen first so that the quarter has something to clear: after its click the month
    // reads -1.
    window->SetMonth(2);
    window->QuarterGroup->SetItemIndex(0);
    window->QuarterGroupClick();
    EXPECT_EQ(window->Month(), -1);
    window->CheckGroup->SetChecked(0, true);  // "Analitika"
    ASSERT_TRUE(RunToEnd(*window));
    // The closure was hidden before the run, and it appears only with a result to close.
    EXPECT_TRUE(window->MnuAdoSave->isVisible());
    EXPECT_TRUE(window->MnuTermForgKi->isVisible());

    TF1Book6& listing = window->CheckListing().Form().F1Book();
    listing.SetSheet(int(tax::CheckListingSheets().indexOf(QStringLiteral("NormalFiz"))) + 1);
    // The voucher id is put together from the type, the number and the date.
    EXPECT_EQ(listing.Text(6, 1), QStringLiteral("1-AF000001-2007.02.01"));
    // The return sheet: the layout's caption and the 20 % output VAT rounded.
    const TF1Book6& sheet = window->Viewer()->F1Book();
    int row = 1;
    // Without a match the loop ends one past the last row, and the check after it stops the test
    // there.
    while (row <= sheet.LastRow() && sheet.Text(row, 1) != QStringLiteral("Belföldi értékesítés 20 %-os kulccsal"))
        ++row;
    ASSERT_LE(row, sheet.LastRow());
    EXPECT_DOUBLE_EQ(sheet.Number(row, 2), 1000);
    EXPECT_DOUBLE_EQ(sheet.Number(row, 3), 0);  // 200 rounds to no thousand
    EXPECT_TRUE(window->CheckListing().Form().isVisible());

    // The quarter changed after the run: the closure stamps the run's.
    window->QuarterGroup->SetItemIndex(1);
    // The answer is laid ready before the trigger, as the question comes up inside it.
    answerer.Answer(mrYes);
    window->MnuAdoSave->trigger();
    ASSERT_FALSE(answerer.Boxes().empty());
    // Two vouchers, the February and the March one. The second quarter, now selected, holds none
    // of the invoices added here.
    EXPECT_TRUE(answerer.Boxes().front().Text.contains(QStringLiteral("időszak lezárása: 2 bizonylat. Folytatja?")))
        << answerer.Boxes().front().Text.toStdString();
    const vouchers::THeader closed = Stored("AF000001", 2, 1);
    // The invoice went in with state 1, and the closure has moved it to 2.
    EXPECT_EQ(closed.stat, 2);
    EXPECT_NEAR(closed.afaidoszak, 39083.03, 1e-9);

    bool shown = false;
    // Arranged before the menu item is triggered: the dialog is modal, so the trigger returns only
    // after this function has cancelled it.
    WhenModal<tax::TfrmTermForg>([&shown](tax::TfrmTermForg* dialog) {
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Közösségi termékforgalmazás, értékesítés"));
        // One partner and the sum row.
        ASSERT_EQ(dialog->XLV->topLevelItemCount(), 2);
        EXPECT_EQ(dialog->XLV->topLevelItem(0)->text(0), QStringLiteral("DE"));
        EXPECT_EQ(dialog->XLV->topLevelItem(0)->text(2), QStringLiteral("2"));  // 2 500 in thousands, halves to even
        dialog->btnCancel->click();
    });
    window->MnuTermForgKi->trigger();
    // The checks above run only if the dialog came up, so its absence has to fail here.
    EXPECT_TRUE(shown);
    window->BtnPardon->click();
}

TEST_F(TaxWindowsTest, PeriodLockClosesAndReopensTheMonth)
{
    LoggedIn();
    Records();
    TMessageBoxAnswerer answerer;
    TZarNyit* window = Run<TZarNyit>("ZARNYIT");
    ASSERT_NE(window, nullptr);
    // Selects all kinds of voucher. The lock works on the selected kinds only, as the last part of
    // the test shows.
    window->Mindenbizonylat1Click();
    window->tol->SetText(QStringLiteral("2007.02.01"));
    window->ig->SetText(QStringLiteral("2007.02.28"));
    window->BtnZar->click();
    // State 3 is closed by the lock, apart from the 2 of a VAT closure. The invoice of 15 March
    // lies outside the range and keeps its 1, so the message counts one voucher.
    EXPECT_EQ(Stored("AF000001", 2, 1).stat, 3);
    EXPECT_EQ(Stored("AF000002", 3, 15).stat, 1);
    ASSERT_FALSE(answerer.Boxes().empty());
    EXPECT_EQ(answerer.LastBox().Text, QStringLiteral("Módosított bizonylatok száma: 1"));
    window->BtnNyit->click();
    // Reopening over the same range brings back the state from before the lock.
    EXPECT_EQ(Stored("AF000001", 2, 1).stat, 1);
    // With no kind selected the same range changes nothing.
    window->Semelyikbizonylat1Click();
    window->BtnZar->click();
    EXPECT_EQ(Stored("AF000001", 2, 1).stat, 1);
    window->BtnPardon1->click();
}

TEST_F(TaxWindowsTest, ApportionmentOfInputVatFromItsParameterFile)
{
    LoggedIn();
    TTopMan man;
    // Built by hand, not by Invoice: this is a supplier voucher of type 0 whose rows need
    // accounts, a state and a posting date of their own.
    vouchers::THeader header = vouchers::ZeroHeader();
    header.btip = 0;
    Put(header.bszam, 8, "VE000001");
    header.bdatum[0] = 7;
    header.bdatum[1] = 2;
    header.bdatum[2] = 1;
    const uint8_t posted[4] = {20, 7, 2, 1};
    std::memcpy(header.kdatum, posted, 4);
    header.stat = 1;
    // 100 of input VAT on 466, then two equal revenues, 911 to be listed as taxable and 912 as
    // exempt.
    for (auto [debit, credit, amount] : {std::tuple{"466", "454", 100.0}, {"311", "911", 1000.0}, {"311", "912", 1000.0}}) {
        auto row = Zero<schema::BIZTET_Record>();
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = ++header.tetdb;
        Put(row.fk1, 8, debit);
        Put(row.fk2, 8, credit);
        row.ertek = amount;
        row.stat = 1;
        std::memcpy(row.kdatum, posted, 4);
        InsertRecord(man.Biztet(), row);
    }
    // After the rows, so that the header is stored with its row count of 3.
    InsertRecord(man.Bizfej(), header);
    TMessageBoxAnswerer answerer;
    tax::TKafa* window = Run<tax::TKafa>("FKV24");
    ASSERT_NE(window, nullptr);

    // Without its parameter file nothing is computed.
    window->BtnAranyos->click();
    ASSERT_FALSE(answerer.Boxes().empty());
    EXPECT_TRUE(answerer.LastBox().Text.startsWith(QStringLiteral("Nem létezik"))) << answerer.LastBox().Text.toStdString();

    QFile par(PrgIni().DataDir + QStringLiteral("aranyos.par"));
    ASSERT_TRUE(par.open(QIODevice::WriteOnly));
    // Each section is a name, a line of ====, its accounts one to a line, and another ====. The
    // names decide how an account is treated.
    par.write("Levonhato\r\n====\r\n466\r\n====\r\nBank\r\n====\r\n384\r\n====\r\n"
              "Adomentes\r\n====\r\n912\r\n====\r\nAdokoteles\r\n====\r\n911\r\n====\r\n");
    // Closed before the click, so that the whole text is on disk when the window reads it.
    par.close();
    window->BtnAranyos->click();
    EXPECT_EQ(window->XLVA->topLevelItemCount(), 8);  // four accounts in both parts
    TF1Form* printout = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TF1Form*>(top); form && form->isVisible() && form->parent() == window)
            printout = form;
    ASSERT_NE(printout, nullptr);
    const TF1Book6& book = printout->F1Book();
    // Stays -1 if no row has the caption, and the comparison with 50 then fails.
    double difference = -1;
    for (int row = 1; row <= book.LastRow(); ++row)
        if (book.Text(row, 2) == window->Texts.value(19))
            difference = book.Number(row, 4);
    EXPECT_DOUBLE_EQ(difference, 50);  // 1 000 of 2 000 revenue taxable: half of the 100
    window->BtnPardon1->click();
}

TEST_F(TaxWindowsTest, IntrastatRefusesAMissingFolderAndWritesBothForms)
{
    LoggedIn();
    TOwnCompanyRecord& company = OwnCompanyRecord();
    // Exactly 13 characters, copied without a closing zero. Their first eight, 12345676, come back
    // in the file names and in the first line of the files.
    std::memcpy(company.adoszam, "12345676-2-41", 13);
    std::memcpy(company.euadosz, "HU12345676          ", 20);
    TMessageBoxAnswerer answerer;
    tax::TfrmINTRASTAT* window = Run<tax::TfrmINTRASTAT>("INTRASTA");
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    window->ioUtvonal->SetText(folder.path() + QStringLiteral("/nincs"));
    // The list starts with January, so index 2 is March, the 03 of the expected files.
    window->ioHonap->setCurrentIndex(2);
    window->ioEMail->SetText(QStringLiteral("kiss@pelda.hu"));
    window->ioTelefon->SetText(QStringLiteral("06-1-234-5678"));
    window->btnRendben->click();
    // The missing folder is refused before the walk starts, with a box and nothing running.
    EXPECT_FALSE(window->Running());
    ASSERT_FALSE(answerer.Boxes().empty());
    EXPECT_TRUE(answerer.LastBox().Text.startsWith(QStringLiteral("Nem létező export útvonal"))) << answerer.LastBox().Text.toStdString();

    window->ioUtvonal->SetText(folder.path());
    bool shown = false;
    // The walk shows its result in a modal viewer, and waits until that is closed. The closing has
    // to be arranged before the start, or the loop below would never end.
    WhenModal<TF1Form>([&shown](TF1Form* viewer) {
        shown = true;
        EXPECT_EQ(viewer->F1Book().SheetName(1), QStringLiteral("Kiszállítás "));
        viewer->close();
    });
    window->btnRendben->click();
    ASSERT_TRUE(window->Running());
    while (window->Running())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(shown);
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    // A name is made of the form, the year and month, and the first eight digits of the tax
    // number. Both forms are expected although this test adds no vouchers. Sorted by name, 2011
    // comes first and is the one opened below.
    ASSERT_EQ(files, QStringList({QStringLiteral("2011200703" "12345676.csv"), QStringLiteral("2013200703" "12345676.csv")}));
    QFile dispatches(folder.filePath(files[0]));
    ASSERT_TRUE(dispatches.open(QIODevice::ReadOnly));
    const QByteArray text = dispatches.readAll();
    EXPECT_TRUE(text.startsWith("02;12345676;12345676;")) << text.constData();
    EXPECT_TRUE(text.endsWith(";2011;2007;03;0;\r\n")) << text.constData();
    window->btnPardon->click();
}

TEST_F(TaxWindowsTest, PeriodLockRangeOpensInTheBusinessYear)
{
    LoggedIn();
    TZarNyit* window = Run<TZarNyit>("ZARNYIT");
    ASSERT_NE(window, nullptr);
    // The range opens in the year of the business logged into, 2007, and not in that of the clock.
    // The century and the year are kept apart, 20 and 7, and must agree with the text shown.
    for (TSuperIO* field : {window->tol, window->ig}) {
        EXPECT_EQ(field->GetDateCentury(), 20) << field->objectName().toStdString();
        EXPECT_EQ(field->GetDateYear(), 7) << field->objectName().toStdString();
        EXPECT_TRUE(field->Text().startsWith(QStringLiteral("2007"))) << field->Text().toStdString();
    }
    window->BtnPardon1->click();
}

TEST_F(TaxWindowsTest, IntrastatFolderChoiceBusyHeaderAndPlacement)
{
    LoggedIn();
    TOwnCompanyRecord& company = OwnCompanyRecord();
    std::memcpy(company.adoszam, "12345676-2-41", 13);
    std::memcpy(company.euadosz, "HU12345676          ", 20);
    TMessageBoxAnswerer answerer;
    // A QPointer, because the end of the test has to see that the window is really gone.
    QPointer<tax::TfrmINTRASTAT> window = Run<tax::TfrmINTRASTAT>("INTRASTA");
    ASSERT_NE(window, nullptr);

    // The drop-down button chooses the folder; a cancelled choice keeps it.
    QTemporaryDir folder;
    ASSERT_NE(window->ioUtvonal->DropDownButton(), nullptr);
    // One answer for two clicks: the first takes the folder, and the second finds none, which
    // counts as a cancelled choice.
    answerer.AnswerFolder(folder.path());
    window->ioUtvonal->DropDownButton()->click();
    EXPECT_EQ(window->ioUtvonal->Text(), folder.path());
    window->ioUtvonal->DropDownButton()->click();
    EXPECT_EQ(window->ioUtvonal->Text(), folder.path());
    EXPECT_EQ(answerer.Beeps(), 0) << "no empty list drops down after the choice";

    // The header's animation runs while the walk does.
    window->ioEMail->SetText(QStringLiteral("kiss@pelda.hu"));
    window->ioTelefon->SetText(QStringLiteral("06-1-234-5678"));
    // Without this the modal viewer would stay open and keep the walk from ending.
    WhenModal<TF1Form>([](TF1Form* viewer) { viewer->close(); });
    EXPECT_FALSE(window->Header->Animating());
    window->btnRendben->click();
    ASSERT_TRUE(window->Running());
    EXPECT_TRUE(window->Header->Animating());
    while (window->Running())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(window->Header->Animating());

    // The window comes back as it was left.
    window->resize(520, 470);
    window->move(40, 30);
    // Read back after the resize, since a window may hold to a minimum size and not take on the
    // one asked for.
    const QSize left = window->size();
    window->btnPardon->click();
    // A deferred delete waits for the event loop, which this test isn't running here. Sending it
    // now destroys the old window before a new one is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window.isNull());
    tax::TfrmINTRASTAT* again = Run<tax::TfrmINTRASTAT>("INTRASTA");
    ASSERT_NE(again, nullptr);
    // A new window object, so the size can only have come from what the first one saved.
    EXPECT_EQ(again->size(), left);
    again->btnPardon->click();
}

TEST_F(TaxWindowsTest, ShopVatBoxesComeUnderTheNormalCursorAndTheBusyStateEnds)
{
    LoggedIn();
    TCursorAtBoxes answerer;
    tax::TKafa* window = Run<tax::TKafa>("FKV24");
    ASSERT_NE(window, nullptr);
    QFile par(PrgIni().DataDir + QStringLiteral("boltiafa.par"));
    ASSERT_TRUE(par.open(QIODevice::WriteOnly));
    // The x is the bad line, second in the first section. A section may be empty, as Brutto is:
    // its two ==== lines follow one another.
    par.write("Beszerzes\r\n====\r\n2\r\nx\r\n====\r\nBrutto\r\n====\r\n====\r\nEladas\r\n====\r\n1\r\n====\r\n"
              "Visszaru\r\n====\r\n====\r\nSzorzo\r\n====\r\n1\r\n====\r\n");
    par.close();
    window->BtnKisker->click();  // a bad code line
    window->BtnAranyos->click();  // no aranyos.par
    ASSERT_EQ(answerer.Boxes().size(), 2u);
    EXPECT_EQ(answerer.Boxes()[0].Text, QStringLiteral("Hibás sor: x"));
    EXPECT_TRUE(answerer.Boxes()[1].Text.startsWith(QStringLiteral("Nem létezik")));
    // Both clicks fail, each at a different point, and each must give the cursor back before its
    // box is shown.
    EXPECT_EQ(answerer.busyAtBox, std::vector<bool>({false, false}));
    // Leaving by an error must end the busy state just as a full run does, or the window would go
    // on looking busy.
    EXPECT_FALSE(window->Header->Animating());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    window->BtnPardon1->click();
}
