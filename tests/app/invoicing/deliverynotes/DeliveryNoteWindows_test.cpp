// ELIS03 and SZLMLIS opened by their menu codes through the program's own
// services, after a login into a company made by the new-company code, over
// a delivery note of that company.
#include "app/invoicing/deliverynotes/TSzlevLis.h"
#include "app/invoicing/deliverynotes/TSzlevMain.h"
#include "app/invoicing/deliverynotes/TfrmSzallitolevelLista.h"
#include "app/menu/TMenuFile.h"
#include "app/picklists/partners/BizfejLis.h"
#include "app/records/users/TUsersNames.h"
#include "app/startup/DemoInstallation.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TfrmLoginForm.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

namespace {

using namespace deliverynotes;

// Drives the two delivery-note windows as a user would: the fixture puts their codes into the menu
// table, each test logs in, stores one note with a partial invoice, and opens a window by its
// code. Put fills the fixed-width record fields: it blanks the whole field and then copies the
// text without a terminator, so a text must fit its width. The order matters: the menu entries
// exist before the login, and AddNote writes its records after it, into the company then open. The
// expected texts on screen follow from that one pair of vouchers, SL9 and SZ9.
void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

class DeliveryNoteWindowsTest : public DemoLoginTest {
protected:
    // Runs after the base fixture's constructor and before the test body, so the entries are in
    // place when LoggedIn is called. 9100 is the group, and 9101 and 9102 name it as their parent.
    DeliveryNoteWindowsTest()
    {
        // The user's menu offers the two codes.
        for (const QByteArray& record :
             {MenuEntryRecord(0, 9100, QString(), QString(), QStringLiteral("Szállítólevelek"), QString()),
              MenuEntryRecord(9100, 9101, QStringLiteral("ELIS03"), QString(), QStringLiteral("Rendezetlen szállítólevelek"),
                              QString()),
              MenuEntryRecord(9100, 9102, QStringLiteral("SZLMLIS"), QString(), QStringLiteral("Szállítólevelek számlái"),
                              QString())}) {
            TTopFile menu(ProgramDir(), TMenuFile::FileName(), 0, nullptr);
            // The insert takes a writable buffer and the loop's record is const, so the bytes are
            // copied first. DataLen tells the engine how many of them to store.
            QByteArray bytes = record;
            uint8_t key[255] = {};
            menu.DataLen = uint16_t(bytes.size());
            EXPECT_TRUE(menu.btrv(engine::op::kInsert, bytes.data(), 0, key)) << menu.Status;
        }
    }
    // Windows opened through the menu are not owned by the test, so those left open are found by
    // class name among the application's top-level widgets and deleted here.
    ~DeliveryNoteWindowsTest() override
    {
        // Deleting one window can take others with it when it is their parent. The QPointer of
        // such a window turns null, and deleting null does nothing, so no window is deleted twice.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("deliverynotes::TSzlevMain") || window->inherits("listings::TListingForm"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // A customer-supplier in Szeged with a note of 5 pieces, 2 of them invoiced.
    void AddNote()
    {
        TTopMan man;
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, "VEVO9");
        Put(partner.nev, 40, ToCp1250(u"Kilences Vevő Kft.").constData());
        Put(partner.varos, 30, "Szeged");
        partner.kapcs = 0x10;
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
        // Stores a voucher of one header and one row and returns the header, so that a later
        // voucher can refer to it. A null note leaves the reference blank.
        const auto voucher = [&](uint8_t type, const char* number, const schema::BIZFEJ_Record* note, float quantity) {
            auto header = Zero<schema::BIZFEJ_Record>();
            header.btip = type;
            Put(header.bszam, 8, number);
            // The voucher date has three bytes, year, month and day, while the fulfilment date on
            // the next line leads with the century: 7, 3, 1 against 20, 7, 3, 1.
            header.bdatum[0] = 7, header.bdatum[1] = 3, header.bdatum[2] = 1;
            header.tdatum[0] = 20, header.tdatum[1] = 7, header.tdatum[2] = 3, header.tdatum[3] = 1;
            Put(header.ugyf, 6, "VEVO9");
            Put(header.hszam, 8, "");
            Put(header.kulso_rakt, 6, "");
            header.stat = 1;
            header.tetdb = 1;
            if (note) {
                // The reference repeats the note's type, number and date. The note's date lacks
                // the century, so 20 goes into the first byte and the three date bytes after it.
                header.htip = note->btip;
                std::memcpy(header.hszam, note->bszam, 8);
                header.hdatum[0] = 20;
                std::memcpy(header.hdatum + 1, note->bdatum, 3);
            }
            InsertRecord(man.Bizfej(), header);
            auto row = Zero<schema::BIZTET_Record>();
            // A row begins with the same 12 bytes as its header: one of type, eight of number and
            // three of date. They tie the row to its voucher.
            std::memcpy(&row, &header, 12);
            row.sor = 1;
            Put(row.ckod, 8, "CIKK9");
            Put(row.ugyf, 6, "VEVO9");
            row.menny = quantity;
            InsertRecord(man.Biztet(), row);
            return header;
        };
        const auto note = voucher(12, "SL9", nullptr, 5);
        // The invoice takes 2 of the 5 pieces of SL9, which leaves 3 and keeps the note unsettled.
        voucher(1, "SZ9", &note, 2);
    }
};

TEST_F(DeliveryNoteWindowsTest, TheUnsettledNotesOpenByTheirMenuCodeAndListWhatIsLeftToInvoice)
{
    LoggedIn();
    AddNote();
    auto* window = Run<TSzlevMain>("ELIS03");
    ASSERT_NE(window, nullptr) << "ELIS03 opens the unsettled delivery notes";
    window->BtnFeldolgozas->click();
    QPointer<TSzlevLis> list = window->LastList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->LvSzall->topLevelItemCount(), 1);
    EXPECT_EQ(list->LvSzall->topLevelItem(0)->text(0).remove(u' '), QStringLiteral("12-SL9-07.03.01"));
    // The blank after SZ9 belongs to the text: each invoice number in this column is followed by
    // one.
    EXPECT_EQ(list->LvSzall->topLevelItem(0)->text(1), QStringLiteral("SZ9 "));
    EXPECT_EQ(list->LvSzall->topLevelItem(0)->text(3), QStringLiteral("2007.03.01")) << "the fulfilment date with its century";
    // The rows of a note appear in the lower list once the note is the current item.
    list->LvSzall->setCurrentItem(list->LvSzall->topLevelItem(0));
    ASSERT_EQ(list->LvTetelek->topLevelItemCount(), 1);
    // 5 delivered less 2 invoiced.
    EXPECT_EQ(list->LvTetelek->topLevelItem(0)->text(1), QStringLiteral("3.00"));
    EXPECT_EQ(list->PartnerNeve->text(), QStringLiteral("Kilences Vevő Kft. - Szeged"));
    EXPECT_TRUE(window->isVisible()) << "the main window stays open";
}

TEST_F(DeliveryNoteWindowsTest, TheNoteInvoicesOpenByTheirMenuCodeAndShowTheReferringInvoice)
{
    LoggedIn();
    AddNote();
    // The login may already have shown messages, so the count is compared with the one taken here
    // and not with zero.
    const size_t shown = boxes_.Boxes().size();
    auto* window = Run<TfrmSzallitolevelLista>("SZLMLIS");
    ASSERT_NE(window, nullptr) << "SZLMLIS opens the delivery notes and their invoices";
    EXPECT_EQ(boxes_.Boxes().size(), shown) << "it opens without a message";
    bool ended = false;
    // The callback writes to a local variable, so the loop below has to see the run end before the
    // test may leave this scope.
    window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window->KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_NE(window->Viewer(), nullptr);
    const TF1Book6& book = window->Viewer()->F1Book();
    // The company has a single note, so the last row of the sheet is its row.
    const int last = book.LastRow();
    EXPECT_EQ(book.Text(last, 2).trimmed(), QStringLiteral("SL9"));
    EXPECT_EQ(book.Text(last, 9).trimmed(), QStringLiteral("SZ9"));
}

// "&Lista" from the note field opens the voucher list on the delivery
// notes; its choice comes back into the field with the note's identifier.
TEST_F(DeliveryNoteWindowsTest, TheNoteFieldsListOffersTheDeliveryNotesAndItsChoiceFillsTheField)
{
    LoggedIn();
    AddNote();
    auto* window = Run<TfrmSzallitolevelLista>("SZLMLIS");
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_FALSE(window->BtnLista->isEnabled()) << "disabled until a field with a list is entered";
    // The list button follows the focus, and focus needs an active window. That is why the
    // activation is awaited above and the button is awaited here.
    window->SuperIO_Delivery->Edit()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->BtnLista->isEnabled(); }));
    window->SuperIO_Delivery->SetText(QStringLiteral("S"));
    window->BtnListaClick();
    auto* list = window->findChild<TBizfejLis*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    list->BtnRendben->click();
    window->activateWindow();
    // The choice reaches the field while events are processed, so the test waits for it; on a
    // timeout the field's actual text is printed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->SuperIO_Delivery->Text().trimmed() == u"SL9"; }))
        << window->SuperIO_Delivery->Text().toStdString();
    EXPECT_EQ(window->DeliveryId->text().remove(u' '), QStringLiteral("12-SL9-07.03.01"));
}

} // namespace
