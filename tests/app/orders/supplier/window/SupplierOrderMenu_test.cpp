// The supplier-order window opened from RENV02 after a login, over records
// of its own: a customer order taken as a request into a set saved as a
// group, the group's workbook with a sheet per supplier, a marked row
// ordered by "Ren&delés" and followed on "Re&ndelések követése"; and the
// window refusing to open without its RENV02 file.
#include "app/masterdata/articlelines/TArticleLinesForm.h"
#include "app/notes/Tnoteszlap.h"
#include "app/orders/supplier/TREN02.h"
#include "app/orders/supplier/TFoglalForm.h"
#include "app/orders/supplier/TfrmSzallRendDiszpo.h"
#include "app/orders/supplier/rules/OrderRecords.h"
#include "app/print/DefaultInvoiceMask.h"
#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "base/core/TPrgIni.h"
#include "base/settings/Tert.h"
#include "base/sheetview/TSheetView.h"
#include "schema/records/AKESZL.h"
#include "schema/records/FOGLAL.h"

#include "app/vouchers/VoucherImage.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/lists/TBlstd.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/SZALIT.h"
#include "schema/records/TELEPH.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QFile>
#include <QAction>
#include <QComboBox>
#include <QTextEdit>
#include <QToolButton>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>

namespace {

using namespace supplierorders;

// Fills a fixed-width record field: the UTF-8 text is converted to code page 1250, padded with
// blanks and cut at N bytes, with no terminating null. "db" in a field of five bytes becomes "db"
// and three blanks.
template <size_t N>
void SupplierOrderMenuPut(char (&field)[N], const char* text)
{
    // Converted before its length is taken, because an accented letter is two bytes in UTF-8 and
    // one in code page 1250: "Mátra Bt." is ten bytes before and nine after.
    const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), std::min<size_t>(N, size_t(bytes.size())));
}

// Supplies the records both opening tests share and removes what a test leaves behind. The Add
// helpers start from a zeroed record, so a field they don't set holds zero bytes, not blanks.
class SupplierOrderMenuTest : public DemoLoginTest {
protected:
    // The cleanup is in the destructor, so it also runs when a failed ASSERT has left the test
    // body early.
    ~SupplierOrderMenuTest() override
    {
        Sysr().rendelok = false;
        // The windows are gathered first and deleted afterwards. Deleting one may destroy another
        // on the list; its QPointer then turns null, and deleting null does nothing, where a plain
        // pointer would dangle.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("supplierorders::TREN02"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    void AddPartner(TTopMan& man, const char* code, const char* name)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        SupplierOrderMenuPut(partner.kod, code);
        SupplierOrderMenuPut(partner.nev, name);
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
    }
    void AddArticle(TTopMan& man, const char* code, const char* name)
    {
        auto article = Zero<schema::CTORZS_Record>();
        SupplierOrderMenuPut(article.ckod, code);
        SupplierOrderMenuPut(article.cnev, name);
        SupplierOrderMenuPut(article.mee, "db");
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
    }
    // Ties one article to one supplier with a price. An article with several suppliers gets one
    // record for each, and main marks the line through its fo field.
    void AddSupplier(TTopMan& man, const char* article, const char* supplier, uint8_t main, float price)
    {
        auto line = Zero<schema::SZALIT_Record>();
        SupplierOrderMenuPut(line.cikk, article);
        line.fo = main;
        SupplierOrderMenuPut(line.szallito, supplier);
        line.katalog = price;
        InsertRecord(man.Szalit(), line);
    }
    // Stores one header and one row per item. The item count and the row numbers are single bytes,
    // so items must stay at 255 or fewer: 256 would be stored as a count of 0.
    void AddCustomerOrder(TTopMan& man, const char* number, const char* customer,
                          const std::vector<std::pair<const char*, float>>& items, uint8_t site = 0)
    {
        vouchers::THeader header = vouchers::ZeroHeader();
        header.btip = 10;
        SupplierOrderMenuPut(header.bszam, number);
        // The date is three bytes, year since 2000, month and day: 7, 3, 1 is 1 March 2007.
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 1;
        header.stat = 1;
        header.etip = 7;
        header.tetdb = uint8_t(items.size());
        header.telep = site;
        SupplierOrderMenuPut(header.ugyf, customer);
        InsertRecord(man.Bizfej(), header);
        for (size_t i = 0; i < items.size(); ++i) {
            auto row = Zero<vouchers::TRow>();
            row.btip = 10;
            // Number and date are copied from the header as bytes, not formatted again, so that
            // the rows carry exactly the same padding as the header they belong to.
            std::memcpy(row.bszam, header.bszam, 8);
            std::memcpy(row.bdatum, header.bdatum, 3);
            row.sor = uint8_t(i + 1);
            SupplierOrderMenuPut(row.ckod, items[i].first);
            SupplierOrderMenuPut(row.ugyf, customer);
            row.menny = items[i].second;
            row.stat = 1;
            InsertRecord(man.Biztet(), row);
        }
    }

    // Logs in, stores the records and only then runs the menu code, so the lists the window fills
    // on opening already find them. The result may be null, so callers check it before use.
    TREN02* Open()
    {
        LoggedIn();
        TTopMan man;
        AddPartner(man, "V00001", "Alföldi Kft.");
        AddPartner(man, "V00002", "Dunántúli Zrt.");
        AddPartner(man, "S00001", "Mátra Bt.");
        AddPartner(man, "S00002", "Bükki Kft.");
        AddArticle(man, "RT0001", "Tárgyalóasztal");
        AddArticle(man, "RT0002", "Irodaszék");
        // RT0001 can come from both suppliers and RT0002 from S00002 alone. The number of
        // suppliers shown, the number of sheets and the choice of sheet in the workbook test all
        // rest on this.
        AddSupplier(man, "RT0001", "S00001", 0, 70000);
        AddSupplier(man, "RT0001", "S00002", 1, 68000);
        AddSupplier(man, "RT0002", "S00002", 0, 26000);
        // Site 1 of V00001. VR000001 refers to it by its last argument below, and the order made
        // from that request is expected to show its name; VR000002 keeps site 0, for which there
        // is no record.
        auto site = Zero<schema::TELEPH_Record>();
        SupplierOrderMenuPut(site.kod, "V00001");
        site.telepsor = 1;
        SupplierOrderMenuPut(site.nev, "Szegedi raktár");
        SupplierOrderMenuPut(site.varos, "Szeged");
        SupplierOrderMenuPut(site.utca, "Kikötő utca 3.");
        InsertRecord(man.Teleph(), site);
        AddCustomerOrder(man, "VR000001", "V00001", {{"RT0001", 2}, {"RT0002", 4}}, 1);
        AddCustomerOrder(man, "VR000002", "V00002", {{"RT0002", 1}});
        Sysr().rendelok = true;  // SYSTEM "rendelok": the demo user may make orders
        return Run<TREN02>("RENV02");
    }

    // Holds the message boxes raised during a test so that their text can be checked. As a member
    // it outlives the destructor's body, so it is still there while the windows are deleted.
    TMessageBoxAnswerer boxes_;
};

// Follows one request through its whole life: set, group, workbook, order, print, active list,
// fulfilled list. Each stage works on what the one before it left, so the steps can't be reordered
// or cut out singly.
TEST_F(SupplierOrderMenuTest, ASetBecomesAGroupWhoseWorkbookMakesAnOrder)
{
    TREN02* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->FejEsemenyek->count(), 5);  // the events of RENV02.HUN
    ASSERT_EQ(window->rendelheto->count(), 2);
    // Internal orders only: none of these.
    window->MnuBelso->trigger();
    EXPECT_EQ(window->rendelheto->count(), 0);
    // Takes the filter off again; the steps below need both requests back in the list.
    window->MnuMinden->trigger();
    ASSERT_EQ(window->rendelheto->count(), 2);
    // Row 0 has to be VR000001: the two demand rows, the customer order number and the site
    // checked later are all its own. VR000002 has just one line.
    window->rendelheto->setCurrentRow(0);
    window->BtnKijeloltAtrak->click();
    ASSERT_EQ(window->rendelesek->count(), 1);
    // The request is moved, not copied: the left list goes from 2 to 1 as the set goes from 0 to
    // 1.
    EXPECT_EQ(window->rendelheto->count(), 1);
    window->BtnRendben->click();
    EXPECT_EQ(window->rendelesek->count(), 0);
    ASSERT_EQ(window->rendelgroup->topLevelItemCount(), 1);
    EXPECT_EQ(window->rendelheto->count(), 1);  // the order went into procurement

    // Emitting the signal runs the window's handler without a mouse event, so the item's place on
    // the screen doesn't matter.
    emit window->rendelgroup->itemDoubleClicked(window->rendelgroup->topLevelItem(0), 0);
    EXPECT_EQ(window->CurrentGroup(), 1);
    ASSERT_EQ(window->Tetelek->topLevelItemCount(), 2);
    // The suppliers of the demand's article, kept in their own window.
    window->Tetelek->setCurrentItem(window->Tetelek->topLevelItem(0));
    // The current row is RT0001, the article with two supplier records.
    ASSERT_EQ(window->Beszallitok->topLevelItemCount(), 2);
    // Stays 0 if the lambda never gets to the dialog, so the check after the trigger also shows
    // that the dialog opened.
    int supplierLines = 0;
    // A modal dialog blocks the trigger below in an event loop of its own, so what is to be done
    // in it is queued beforehand and runs once that loop turns. An ASSERT in the lambda leaves
    // only the lambda, hence the result is carried out in a variable.
    QTimer::singleShot(0, [&] {
        auto* suppliers = qobject_cast<TSzalForm*>(QApplication::activeModalWidget());
        ASSERT_NE(suppliers, nullptr);
        supplierLines = suppliers->List->topLevelItemCount();
        suppliers->BtnPardon->click();
    });
    window->MnuSzallitoAdatok->trigger();
    EXPECT_EQ(supplierLines, 2);
    // Both demand rows are selected before the workbook's page is turned to, so that the sheets
    // cover both articles.
    window->Tetelek->selectAll();
    window->PControlRendel->setCurrentIndex(1);
    ASSERT_NE(window->Book(), nullptr);
    TF1Book6& book = *window->Book();
    // Two suppliers and three sheets: the supplier sheets come second and third, in code order,
    // after a sheet that bears no supplier's code.
    ASSERT_EQ(book.NumSheets(), 3);
    EXPECT_EQ(book.SheetName(2), QStringLiteral("S00001"));
    EXPECT_EQ(book.SheetName(3), QStringLiteral("S00002"));
    // S00002 supplies both articles, so its sheet has the two item rows marked below. S00001's
    // would have only one.
    book.SetSheet(3);
    // "Sorszámozás" shows the row numbers of the sheet, and hides them again.
    ASSERT_FALSE(book.ShowRowHeading());
    window->MnuSorszamozas->trigger();
    EXPECT_TRUE(book.ShowRowHeading());
    window->MnuSorszamozas->trigger();
    EXPECT_FALSE(book.ShowRowHeading());
    // The arguments are first row, first column, last row, last column: two item rows in the mark
    // column alone.
    book.SetSelection(kFirstItemRow, kMarkColumn, kFirstItemRow + 1, kMarkColumn);
    window->BtnRendelheto->click();
    // Compared with the window's own text slots, so the test doesn't depend on the wording. The
    // same cell changes from slot 8 when marked to slot 26 once ordered.
    EXPECT_EQ(book.Text(kFirstItemRow, kMarkColumn), window->Texts().Slot(8));
    // Clicking a disabled button does nothing in Qt. Stopping here keeps that from showing up
    // later as a missing order.
    ASSERT_TRUE(window->BtnRendeles->isEnabled());
    window->BtnRendeles->click();
    EXPECT_EQ(book.Text(kFirstItemRow, kMarkColumn), window->Texts().Slot(26));

    TTopMan man;
    // Two rows marked on one supplier's sheet make one order, not two.
    ASSERT_EQ(man.Renfuj()->RecordCount(), 1);
    schema::RENTUJ_Record line{};
    // The line's key is the eight-character order number followed by the line number as a byte,
    // here "00000001" and 1. The buffer has 255 bytes, the longest key Btrieve allows.
    uint8_t key[255] = {};
    std::memcpy(key, "00000001", 8);
    key[8] = 1;
    ASSERT_TRUE(man.Rentuj()->btrv(engine::op::kGetEqual, &line, 0, key));
    // The order line keeps the number of the request it serves. The field has no terminating null,
    // so its length is given.
    EXPECT_EQ(QByteArray(line.vbszam, 8), QByteArray("VR000001"));
    ASSERT_EQ(window->UjLis->topLevelItemCount(), 1);
    EXPECT_EQ(window->RendSzam->Text(), QStringLiteral("00000001"));
    EXPECT_EQ(window->Telephely->Text(), QStringLiteral("Szegedi raktár"));  // of the customer order of line 1
    EXPECT_EQ(window->RenTetelView->topLevelItemCount(), 2);

    // The line's dispositions: the one made with the order.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dispositions = qobject_cast<TfrmSzallRendDiszpo*>(QApplication::activeModalWidget());
        ASSERT_NE(dispositions, nullptr);
        EXPECT_EQ(dispositions->DGrid->rowCount(), 1);
        // The disposition made with the order covers the whole ordered quantity, so the two fields
        // show the same text.
        EXPECT_EQ(dispositions->IODiszponalt->Text(), dispositions->IORendelt->Text());
        // Set after the ASSERT, so it stays false if some other window, or none, was active.
        shown = true;
        dispositions->reject();
    });
    window->BtnDiszpo->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(window->Diszpozicio->Text(), QStringLiteral("1"));

    // Printed over the company's invoice mask: the PDF shows the lines and
    // the order goes from "&Uj" to "&Aktív".
    WriteDefaultInvoiceMask(QStringLiteral(UGYV_NULL_FOLDER), CompanyDir(QStringLiteral("CEG01")) + QStringLiteral("szamla.wms"));
    // Names the mask just written into the company's folder; it has to be set before the print
    // action is triggered.
    Sysr().wrendmaszk = QStringLiteral("szamla.wms");
    const QString pdf = CompanyDir(QStringLiteral("CEG01")) + QStringLiteral("rendeles.pdf");
    bool printed = false;
    QString remark;
    // Two modal windows are nested here. The print form's steps are queued before the print
    // action, and those of its notes page before the notes action, because each trigger returns
    // only when its window closes.
    QTimer::singleShot(0, [&] {
        auto* form = dynamic_cast<TGSzamlaForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // "Megjegyzés" opens the order's notes page; its quoted text becomes the printed remark.
        QTimer::singleShot(0, [&] {
            auto* page = qobject_cast<Tnoteszlap*>(QApplication::activeModalWidget());
            ASSERT_NE(page, nullptr);
            page->RichEdit1->setPlainText(QStringLiteral("Kérjük: \"Hétfőn szállítani\""));
            page->rendben->click();
        });
        form->findChild<QAction*>(QStringLiteral("mnuMegjegyzes"))->trigger();
        // Read after the notes page has closed, when the remark is in place. Without a current
        // page it is an empty string, so the comparison below fails and nothing null is followed.
        remark = form->Current() ? form->Current()->Text(QStringLiteral("*Megjegyzés1")) : QString();
        printed = form->SavePage(pdf, TGSzamlaForm::SavePdf);
        form->reject();
    });
    // The print action works on the selected orders, so the row is selected first.
    window->UjLis->topLevelItem(0)->setSelected(true);
    window->MnuKijeloltetNyomtat->trigger();
    // Cleared before the ASSERT below, which could leave the test: the setting is shared and would
    // reach later tests.
    Sysr().wrendmaszk.clear();
    ASSERT_TRUE(printed);
    EXPECT_EQ(remark, QStringLiteral("Hétfőn szállítani"));
    // With "-" as its output pdftotext writes to standard output. The program has to be on the
    // path; if it can't start, the wait returns false and the test stops there.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString shownText = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(shownText.contains(QStringLiteral("Tárgyalóasztal"))) << shownText.toStdString();
    EXPECT_TRUE(shownText.contains(QStringLiteral("00000001"))) << shownText.toStdString();
    EXPECT_EQ(window->UjLis->topLevelItemCount(), 0);
    schema::RENFUJ_Record order{};
    std::memcpy(key, "00000001", 8);
    ASSERT_TRUE(man.Renfuj()->btrv(engine::op::kGetEqual, &order, 0, key));
    // The status is 2 once printed and becomes 5 when the closing events are ticked further down.
    EXPECT_EQ(order.stat, 2);

    // Printed, it is listed on "&Aktív" in the orders of RENFUJ's keys and shown from there.
    window->RendelPC->setCurrentIndex(1);
    ASSERT_EQ(window->AktivSorrend->count(), 9);
    EXPECT_EQ(window->AktivSorrend->itemText(2), QStringLiteral("Állapot + Rendelésszám"));
    ASSERT_TRUE(window->AktivLis->RowValid(1));
    EXPECT_EQ(window->AktivLis->CellText(1, 1), QStringLiteral("00000001"));
    EXPECT_FALSE(window->AktivLis->RowValid(2));
    EXPECT_EQ(window->RendSzam->Text(), QStringLiteral("00000001"));
    // Its note, written on the print form's notes page, is shown; rewritten
    // on the page it is stored when the events come back.
    window->BtnNotesz->click();
    EXPECT_EQ(window->Jegyzet->toPlainText(), QStringLiteral("Kérjük: \"Hétfőn szállítani\""));
    // The letters ő and ű are in code page 1250 but not in Latin-1, so a wrong conversion on the
    // way into the record or back would change them.
    window->Jegyzet->setPlainText(QStringLiteral("\"Hívjon\" őű"));
    window->BtnNotesz->click();
    ASSERT_TRUE(man.Renfuj()->btrv(engine::op::kGetEqual, &order, 0, key));
    EXPECT_EQ(ReadOrderNote(man, order), QStringList{QStringLiteral("\"Hívjon\" őű")});
    // The delivery address: a partner that exists is stored with its city and
    // street beside it; one that does not is cleared.
    {
        TTopMan partners;
        auto address = Zero<schema::UGYFEL_Record>();
        SupplierOrderMenuPut(address.kod, "V00009");
        SupplierOrderMenuPut(address.nev, "Tiszai raktár");
        SupplierOrderMenuPut(address.varos, "Szolnok");
        SupplierOrderMenuPut(address.utca, "Gát utca 1.");
        address.ervenyes = 1;
        InsertRecord(partners.Ugyfel(), address);
    }
    struct TAddressCase {
        const char* typed;
        const char* stored;
        QString shown;
    };
    // The order of the cases matters. The first stores V00009, so the six blanks expected after
    // "NINCS" prove that a stored address is cleared and not merely that none was written.
    for (const TAddressCase& c : {TAddressCase{"V00009", "V00009", QStringLiteral("Szolnok Gát utca 1.")},
                                  TAddressCase{"NINCS", "      ", QString()}}) {
        window->Szallitas->SetText(QString::fromLatin1(c.typed));
        // Setting the text doesn't by itself leave the field, so the exit handler, which looks the
        // partner up and stores the code, is called directly.
        ASSERT_TRUE(window->Szallitas->OnExit(window->Szallitas));
        EXPECT_EQ(window->Szallitas->PostScript(), c.shown) << c.typed;
        ASSERT_TRUE(man.Renfuj()->btrv(engine::op::kGetEqual, &order, 0, key));
        EXPECT_EQ(QByteArray(order.szallcim, 6), QByteArray(c.stored)) << c.typed;
    }
    // Nothing is fulfilled yet.
    window->RendelPC->setCurrentIndex(2);
    EXPECT_FALSE(window->TeljesLis->RowValid(1));
    EXPECT_EQ(window->RendSzam->Text(), QString());
    // Its closing events ticked on "&Aktív", it moves to "Tel&jesített".
    window->RendelPC->setCurrentIndex(1);
    ASSERT_EQ(window->RendSzam->Text(), QStringLiteral("00000001"));
    // Items count from 0, so these are the last two of the five events. Changing the check state
    // emits the list's signal just as a click would.
    for (int event : {3, 4})  // "Átvéve" and "Számla megérkezett" close an order
        window->FejEsemenyek->item(event)->setCheckState(Qt::Checked);
    // The record is read anew, because order is a copy taken before the events were ticked; key
    // still holds the order number.
    ASSERT_TRUE(man.Renfuj()->btrv(engine::op::kGetEqual, &order, 0, key));
    EXPECT_EQ(order.stat, 5);
    window->RendelPC->setCurrentIndex(2);
    ASSERT_TRUE(window->TeljesLis->RowValid(1));
    EXPECT_EQ(window->TeljesLis->CellText(1, 1), QStringLiteral("00000001"));
    EXPECT_EQ(window->RendSzam->Text(), QStringLiteral("00000001"));
    window->RendelPC->setCurrentIndex(1);
    // The order is on one list at a time: having appeared among the fulfilled ones it is gone from
    // here, and the order number shown is emptied with it.
    EXPECT_FALSE(window->AktivLis->RowValid(1));
    EXPECT_EQ(window->RendSzam->Text(), QString());
}

// Checks the single-request rule, a request for an unknown article, and reserving by hand up to
// the point where the demand is covered. The stock of 3 against a demand of 4 is what the last
// part turns on.
TEST_F(SupplierOrderMenuTest, RequestsOneAtATimeTheirItemsAndReservingByHand)
{
    TREN02* window = Open();
    ASSERT_NE(window, nullptr);
    {
        TTopMan man;
        // Article "NINCS" has no article record. The order is stored after the window opened, and
        // is later shown by its number, not picked from the list.
        AddCustomerOrder(man, "VR000003", "V00002", {{"NINCS", 1}});
        auto stock = Zero<schema::AKESZL_Record>();
        SupplierOrderMenuPut(stock.raktar, "R00001");
        SupplierOrderMenuPut(stock.cikk, "RT0002");
        stock.menny = 3;
        InsertRecord(man.Akeszl(), stock);
    }
    // Without several requests (ERT igenyszum off) a set takes one by double click.
    Ert().igenyszum = false;
    emit window->rendelheto->itemDoubleClicked(window->rendelheto->item(0));
    ASSERT_EQ(window->rendelesek->count(), 1);
    // The set already holds a request when this second double click comes, so its count stays at
    // 1.
    emit window->rendelheto->itemDoubleClicked(window->rendelheto->item(0));
    EXPECT_EQ(window->rendelesek->count(), 1);
    // Put back at once, as the setting is shared with the rest of the program.
    Ert().igenyszum = true;
    // A missing article is listed as "Error".
    window->ShowRequest("VR000003");
    ASSERT_EQ(window->tetel->topLevelItemCount(), 1);
    EXPECT_EQ(window->tetel->topLevelItem(0)->text(1), QStringLiteral("Error"));

    // The demand of VR000001: RT0002 4, reserved by hand in the window.
    window->RebuildDemand();
    ASSERT_EQ(window->Tetelek->topLevelItemCount(), 2);
    QTreeWidgetItem* chairs = window->Tetelek->topLevelItem(1);
    ASSERT_EQ(chairs->text(0), QStringLiteral("RT0002"));
    // The reservation goes by the selected row, so the chairs have to be the only one.
    window->Tetelek->clearSelection();
    chairs->setSelected(true);
    // The setting is changed just for this click and set back to 0 straight after it.
    Ert().foglaltip = 1;
    bool reserved = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TFoglalForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Book().Text(TFoglalForm::kFirstRow, 1), QStringLiteral("R00001"));
        form->Book().SetActiveCell(TFoglalForm::kFirstRow, 6);
        EXPECT_EQ(form->Book().Text(TFoglalForm::kFirstRow, 6).toDouble(), 3);  // the free stock, below the need
        form->BtnFoglal->click();
        reserved = true;
        form->BtnRendben->click();
    });
    window->BtnFoglalas->click();
    Ert().foglaltip = 0;
    ASSERT_TRUE(reserved);
    TTopMan man;
    schema::FOGLAL_Record record{};
    uint8_t key[255] = {};
    // A reservation made by hand carries an owner code built from the user's number where others
    // carry a voucher number.
    const QByteArray holder = UserReservationOwner(PrgIni().UserNumber);
    std::memcpy(key, holder.constData(), 8);
    // Only the owner, the first eight bytes of the key, is known, so the first record at or after
    // it is read. That may belong to somebody else, which is why the owner is compared next.
    ASSERT_TRUE(man.Foglal()->btrv(engine::op::kGetGreaterOrEqual, &record, 1, key));
    EXPECT_EQ(QByteArray(record.bszam, 8), holder);
    EXPECT_FLOAT_EQ(record.menny, 3);
    // Once the demand is covered the window says so instead.
    auto order = Zero<schema::FOGLAL_Record>();
    std::memcpy(order.raktar, "R00001", 6);
    SupplierOrderMenuPut(order.cikk, "RT0002");
    std::memcpy(order.bszam, holder.constData(), 8);
    // The 3 reserved in the dialog and this 1 make up the demand of 4.
    order.menny = 1;
    InsertRecord(man.Foglal(), order);
    // The row is taken from the tree again, since the earlier pointer would dangle if reserving
    // had rebuilt the list.
    window->Tetelek->topLevelItem(1)->setSelected(true);
    window->BtnFoglalas->click();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, window->Texts().Slot(28) + QStringLiteral(" (Irodaszék)"));
    // Leaving the window drops the user's reservations made by hand.
    window->close();
    // Passes if nothing is left at or after the key, or if the record found has another owner; in
    // both cases the user's own reservations are gone.
    EXPECT_FALSE(man.Foglal()->btrv(engine::op::kGetGreaterOrEqual, &record, 1, key)
                 && QByteArray(record.bszam, 8) == holder);
}

// The login comes first and the file is removed after it, so the failure is met by the menu code
// and not by the login.
TEST_F(SupplierOrderMenuTest, WithoutItsTextFileTheWindowDoesNotOpen)
{
    LoggedIn();
    QFile::remove(ProgramDir() + QStringLiteral("RENV02.HUN"));
    // Only the code is run, as no window is expected back; the loop below checks that none of this
    // class is visible.
    RunCode("RENV02");
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->inherits("supplierorders::TREN02") && window->isVisible());
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nyitás hiba (RENV02.HUN)"));
}

} // namespace
