// The reservation from orders, the reserved-stock list and the sales table
// opened from their menu codes after a demo login: the default warehouse's
// free 5 serve an order of 3 and one of 4, the list shows the two notes, the
// sales table what is left, held and asked for; a date that is none is
// refused.
#include "app/orders/reservations/TReserveLis.h"
#include "app/orders/reservations/TStockRes.h"
#include "app/orders/sales/TErtTableForm.h"

#include "app/vouchers/VoucherImage.h"
#include "base/controls/TSuperIO.h"
#include "base/lists/TBlstd.h"
#include "base/core/CodePage.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using vouchers::SetText;
using vouchers::THeader;

// Movement codes, kept in the kod of a MOZGAS record: order rows carry the first, and the setting
// kiszallito names the second. The 10 in an order's btip is a voucher type and has nothing to do
// with the first.
constexpr uint16_t kOrderMovement = 10;
constexpr uint16_t kNoteMovement = 20;

// A test logs in, fills the company with AddCompany, opens windows by menu code and presses their
// buttons. Reserve bundles these steps for the tests that need the reservation done. Results are
// read back from the tables with Notes and Row, or from the sheet in a window's viewer.
class ReservationMenuTest : public DemoLoginTest {
protected:
    // Puts the shared setting back and removes the windows a test left open, before the login
    // fixture beneath is taken down.
    ~ReservationMenuTest() override
    {
        Ert().kiszallito = 0;
        // The windows are gathered first and deleted afterwards, so the list being walked does not
        // change. Deleting one may take another with it; its QPointer is then null, and deleting
        // null does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("orders::TReserveLis") || window->inherits("orders::TErtTableForm")
                || window->inherits("orders::TStockRes"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // The company of the login is empty: accounts, the order and note
    // movement codes, two customers, an article whose orders reserve their
    // rows with 5 in the default warehouse, and orders of 3 and 4.
    void AddCompany()
    {
        // Needs the login to have happened, since the records go into the company it opened.
        TTopMan man;
        for (const char* code : {"311", "911"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            SetText(account.kod, code);
            account.tipus = 1;
            account.stat = 1;
            InsertRecord(man.Szamla(), account);
        }
        // Both movements name the two accounts added above.
        for (uint16_t code : {kOrderMovement, kNoteMovement}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.fk1, "311");
            SetText(movement.fk2, "911");
            SetText(movement.fk3, "");
            SetText(movement.fk4, "");
            movement.ervenyes = 1;
            InsertRecord(man.Mozgas(), movement);
        }
        // Must stand before the reservation runs, as the setting names the movement for its notes.
        // The destructor sets it back to 0.
        Ert().kiszallito = kNoteMovement;
        for (const auto& [code, name] : {std::pair{"V00001", "Alföldi Kft."}, std::pair{"V00002", "Balaton Bt."}}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, code);
            SetText(partner.nev, ToCp1250(QString::fromUtf8(name)).constData());
            SetText(partner.gy1, "");
            SetText(partner.gy2, "");
            SetText(partner.deviza, "");
            partner.kapcs = 16;
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
        }
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, "P0001");
        SetText(article.cnev, "Csavar");
        SetText(article.rkod, "");
        SetText(article.mee, "db");
        SetText(article.csop1, "");
        SetText(article.csop2, "");
        SetText(article.csop3, "");
        article.isz = 5;
        article.stat = 1;
        article.kjel = 1;
        article.foglal = 1;
        InsertRecord(man.Ctorzs(), article);
        auto stock = Zero<schema::AKESZL_Record>();
        SetText(stock.raktar, "");
        SetText(stock.cikk, "P0001");
        // The orders ask for 3 + 4 = 7 and 5 are there, so the first can be served in full and the
        // second in part.
        stock.menny = 5;
        InsertRecord(man.Akeszl(), stock);
        // The headers are kept so that Row can later find the order lines by their key.
        first_ = Order(man, "VR000001", "V00001", 3);
        second_ = Order(man, "VR000002", "V00002", 4);
    }

    // Both orders get the same dates, so the partner decides who is served first. The value is 100
    // for each unit, 300 for the order of 3, which makes later values easy to trace.
    static THeader Order(TTopMan& man, const char* number, const char* partner, float quantity)
    {
        THeader order = vouchers::ZeroHeader();
        order.btip = 10;
        SetText(order.bszam, number);
        const uint8_t date[3] = {7, 3, 1};
        std::memcpy(order.bdatum, date, 3);
        const uint8_t fulfilment[4] = {20, 7, 3, 20};
        std::memcpy(order.tdatum, fulfilment, 4);
        SetText(order.ugyf, partner);
        order.stat = 1;
        order.tetdb = 1;
        order.ertek = 100.0 * quantity;
        InsertRecord(man.Bizfej(), order);
        auto row = Zero<vouchers::TRow>();
        // Copies type, number and date from the header, which is why the header is completed
        // first; the line number then finishes the key.
        std::memcpy(&row, &order, vouchers::kVoucherKeyLength);
        row.sor = 1;
        row.kod = kOrderMovement;
        SetText(row.ckod, "P0001");
        SetText(row.ugyf, partner);
        SetText(row.me, "db");
        SetText(row.szoveg, "");
        row.menny = quantity;
        row.ertek = 100.0 * quantity;
        row.stat = 1;
        std::memcpy(row.tdatum, fulfilment, 4);
        InsertRecord(man.Biztet(), row);
        return order;
    }

    // Reads one voucher line by its full key through a table manager of its own, so it sees what
    // the windows have written. A missing line is reported with its number, and the test goes on.
    static vouchers::TRow Row(const THeader& header, int line)
    {
        TTopMan man;
        vouchers::TRow row{};
        uint8_t key[255] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        // The line number is the last part of the key, right behind the voucher key.
        key[12] = uint8_t(line);
        EXPECT_TRUE(man.Biztet()->btrv(engine::op::kGetEqual, &row, 0, key)) << line;
        return row;
    }
    // Collects the vouchers of type 12 in key order, so the notes come by their numbers and index
    // 0 is the first customer's.
    static std::vector<THeader> Notes()
    {
        TTopMan man;
        std::vector<THeader> found;
        THeader header{};
        // Type 12 and zeros after it form the lowest possible key of that type, so the read lands
        // on its first voucher. If there is none it may land on a higher type, which the loop
        // condition also catches.
        uint8_t key[255] = {12};
        for (bool more = man.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
             more && header.btip == 12; more = man.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key))
            found.push_back(header);
        return found;
    }
    // Finds the first row whose cell begins with the text. Rows count from 1, so 0 means not
    // found.
    static int RowStarting(const TF1Book6& book, int col, const QString& text)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, col).startsWith(text))
                return row;
        return 0;
    }

    // The menu code's window, with the reservation run from the default
    // warehouse done.
    void Reserve()
    {
        LoggedIn();
        AddCompany();
        auto* window = Run<orders::TStockRes>("STOCKRES");
        // Ends this helper alone when the window does not open; the calling test goes on and fails
        // on its own checks.
        ASSERT_NE(window, nullptr);
        // The window opens set to the default warehouse, and the choice of another is disabled as
        // long as the box is ticked.
        EXPECT_TRUE(window->AlapRaktar->isChecked());
        EXPECT_FALSE(window->RaktarPar->isEnabled());
        // The window may delete itself on closing. The QPointer turns null in that case, so the
        // check below asks for that before it touches the window.
        QPointer<orders::TStockRes> open(window);
        window->BtnRendben1->click();
        EXPECT_TRUE(open.isNull() || !open->isVisible()) << "the window closes after its run";
    }

    THeader first_{}, second_{};
};

// Of the free 5 the first order takes 3 and is closed with status 4. The second takes the
// remaining 2 of its 4, keeps 2 on its line and stays open with status 1.
TEST_F(ReservationMenuTest, TheDefaultWarehousesFreeStockServesTheOrdersInPartnerOrder)
{
    TMessageBoxAnswerer answerer;
    Reserve();
    const std::vector<THeader> notes = Notes();
    // With the wrong number of notes, the text of the last message box is printed, as it usually
    // tells why the run stopped.
    ASSERT_EQ(notes.size(), 2u) << (answerer.Boxes().empty() ? std::string() : answerer.LastBox().Text.toStdString());
    EXPECT_EQ(QByteArray(notes[0].ugyf, 6), QByteArray("V00001"));
    // Compared without the sign, because the amount is what matters here.
    EXPECT_FLOAT_EQ(std::fabs(Row(notes[0], 1).menny), 3);
    EXPECT_FLOAT_EQ(std::fabs(Row(notes[1], 1).menny), 2);
    EXPECT_EQ(notes[0].etip, 1);
    EXPECT_EQ(Row(first_, 1).stat, 4);
    EXPECT_FLOAT_EQ(Row(second_, 1).menny, 2);
    EXPECT_EQ(Row(second_, 1).stat, 1);
}

TEST_F(ReservationMenuTest, AChosenWarehouseServesFromItsOwnStockOnly)
{
    TMessageBoxAnswerer answerer;
    LoggedIn();
    AddCompany();
    {
        // The manager lives in a block of its own, so it is gone before the window opens.
        TTopMan man;
        auto warehouse = Zero<schema::UGYFEL_Record>();
        SetText(warehouse.kod, "R00001");
        SetText(warehouse.nev, ToCp1250(QStringLiteral("Központi raktár")).constData());
        SetText(warehouse.gy1, "");
        SetText(warehouse.gy2, "");
        // 48 is 32 + 16: the value the warehouses of these tests carry and the one of the two
        // customers together.
        warehouse.kapcs = 48;
        warehouse.ervenyes = 1;
        InsertRecord(man.Ugyfel(), warehouse);
        auto stock = Zero<schema::AKESZL_Record>();
        SetText(stock.raktar, "R00001");
        SetText(stock.cikk, "P0001");
        stock.menny = 4;
        InsertRecord(man.Akeszl(), stock);
    }
    auto* window = Run<orders::TStockRes>("STOCKRES");
    ASSERT_NE(window, nullptr);
    // The box starts ticked, so one click clears it and enables the choice of warehouse, where the
    // only one there is already selected.
    window->AlapRaktar->click();
    ASSERT_TRUE(window->RaktarPar->isEnabled());
    ASSERT_EQ(window->RaktarPar->currentText(), QStringLiteral("Központi raktár"));
    window->BtnRendben1->click();
    const std::vector<THeader> notes = Notes();
    ASSERT_EQ(notes.size(), 2u) << (answerer.Boxes().empty() ? std::string() : answerer.LastBox().Text.toStdString());
    // The note records the warehouse it was served from. Its stock of 4 gives 3 to the first order
    // and leaves 1 for the second.
    EXPECT_EQ(QByteArray(notes[0].kulso_rakt, 6), QByteArray("R00001"));
    EXPECT_FLOAT_EQ(std::fabs(Row(notes[0], 1).menny), 3);
    EXPECT_FLOAT_EQ(std::fabs(Row(notes[1], 1).menny), 1);  // the default warehouse's 5 not taken
}

TEST_F(ReservationMenuTest, TheListShowsTheNotesPartnerByPartnerAndRefusesADateThatIsNone)
{
    TMessageBoxAnswerer answerer;
    Reserve();
    auto* list = Run<orders::TReserveLis>("RESLIS");
    ASSERT_NE(list, nullptr);
    // The period opens in January, so the notes due on 20 March fall inside it without a date
    // being typed.
    EXPECT_EQ(list->DatTol->GetDate().Month, 1);
    list->BtnRendben1->click();
    ASSERT_NE(list->Viewer(), nullptr);
    const TF1Book6& book = list->Viewer()->F1Book();
    const int first = RowStarting(book, 1, QStringLiteral("Partner: Alföldi Kft."));
    const int second = RowStarting(book, 1, QStringLiteral("Partner: Balaton Bt."));
    ASSERT_GT(first, 0);
    // This also fails when the second partner is missing, since 0 is not greater than the first
    // row.
    EXPECT_GT(second, first);
    EXPECT_TRUE(book.Text(first, 1).endsWith(QStringLiteral("Szállítási határidő: 2007.03.20")));
    // Two rows below the partner comes the note's line, after the headings; column 3 is its
    // quantity.
    EXPECT_DOUBLE_EQ(book.Number(first + 2, 3), 3);

    // The viewer from the good run is remembered: after the refused date the same pointer proves
    // that no new sheet was made. February has no 30th, so the text is well formed but no date.
    TF1Form* shown = list->Viewer();
    list->DatIg->SetText(QStringLiteral("2007.02.30"));
    // The boxes are counted before the click, so that the last box examined is one this click
    // raised.
    const size_t boxes = answerer.Boxes().size();
    list->BtnRendben1->click();
    EXPECT_EQ(list->Viewer(), shown) << "no run";
    ASSERT_GT(answerer.Boxes().size(), boxes);
    EXPECT_TRUE(answerer.LastBox().Text.startsWith(QStringLiteral("Hibás dátum"))) << answerer.LastBox().Text.toStdString();
}

// For the second order the 4 asked for split into 2 still on order and 2 held, in columns 6, 8 and
// 10. Column 4 names an order by its number with the line in brackets, and column 12 the note that
// holds the goods.
TEST_F(ReservationMenuTest, TheSalesTableGivesWhatIsAskedForOnOrderAndHeld)
{
    TMessageBoxAnswerer answerer;
    Reserve();
    auto* table = Run<orders::TErtTableForm>("ERTTABLE");
    ASSERT_NE(table, nullptr);
    table->BtnFeldolg1->click();
    ASSERT_NE(table->Viewer(), nullptr);
    const TF1Book6& book = table->Viewer()->F1Book();
    const int row = RowStarting(book, 4, QStringLiteral("VR000002 (1)"));
    ASSERT_GT(row, 0);
    EXPECT_DOUBLE_EQ(book.Number(row, 6), 4);
    EXPECT_DOUBLE_EQ(book.Number(row, 8), 2);
    EXPECT_DOUBLE_EQ(book.Number(row, 10), 2);
    // The second note is the one made for the second order, as Notes gives them in the order of
    // their numbers.
    EXPECT_EQ(book.Text(row, 12), QString::fromLatin1(Notes()[1].bszam, 8).trimmed());
    // The first order, closed, is listed for the note holding its 3.
    const int closed = RowStarting(book, 4, QStringLiteral("VR000001 (1)"));
    ASSERT_GT(closed, 0);
    EXPECT_DOUBLE_EQ(book.Number(closed, 10), 3);
    // The value of the 3 held, at 100 each.
    EXPECT_DOUBLE_EQ(book.Number(closed, 11), 300);
}

TEST_F(ReservationMenuTest, TheSalesTablesListServesTheCodeFieldsAndItsChoiceTakesCodeAndName)
{
    TMessageBoxAnswerer answerer;
    LoggedIn();
    AddCompany();
    auto* table = Run<orders::TErtTableForm>("ERTTABLE");
    ASSERT_NE(table, nullptr);
    // A widget gets the keyboard focus only in an active window, and both activation and focus may
    // arrive late, so each is waited for before the list button is looked at.
    table->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(table));
    table->DatIg->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->DatIg->hasFocus(); }));
    EXPECT_FALSE(table->BtnLista->isEnabled()) << "no list for a date";
    // The second customer's code is typed on purpose: a list that opened on its first row would
    // give V00001 and the test would fail.
    table->Partner->SetText(QStringLiteral("V00002"));
    table->Partner->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->Partner->hasFocus(); }));
    ASSERT_TRUE(table->BtnLista->isEnabled());
    table->BtnLista->click();
    TBlstd* list = nullptr;
    // The list opens in a window of its own, so it is searched for among the visible top-level
    // windows, leaving out the sales table itself.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != table && window->isVisible() && window->findChild<TBlstd*>())
            list = window->findChild<TBlstd*>();
    ASSERT_NE(list, nullptr) << "the partner list is open";
    // Accepted without moving the selection, so the code that comes back is the row the list was
    // opened on; the name then appears beside the field.
    list->ButtonRendben->click();
    EXPECT_EQ(table->Partner->Text().trimmed(), QStringLiteral("V00002")) << "positioned on the typed code";
    EXPECT_EQ(table->Partner->PostScript(), QStringLiteral("Balaton Bt."));
}

} // namespace
