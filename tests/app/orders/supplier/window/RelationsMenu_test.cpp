// "K&apcsolatok" of the supplier-order window opened from RENV02 after a
// login, over records of its own: two suppliers' orders serving a customer
// order, a receipt linked to a line; the two walked lists, the supplier
// views with their jump to the follow-up page, the search, and the walk
// stopped when the window closes in the middle of it.
#include "app/orders/supplier/TREN02.h"
#include "app/orders/supplier/TREN02Relations.h"
#include "app/orders/supplier/TRelationThreads.h"

#include "app/vouchers/SupplierOrderLinks.h"
#include "app/vouchers/VoucherImage.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QInputDialog>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>

namespace {

using namespace supplierorders;

// Drives the relations page as a user would: Open() logs in, stores the partners, articles, orders
// and one receipt, opens the window and turns to the page; the tests then click, choose rows and
// compare whole columns of the lists. The first two lists are filled by a walk on a thread of its
// own, so their tests wait for it, while the supplier views are ready as soon as the click
// returns. The last test closes the window while such a walk is under way.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), std::min<size_t>(N, size_t(bytes.size())));
}

// One line of a supplier order. An empty customerOrder means that the line serves no customer
// order.
struct TOrderLine {
    const char* customerOrder;
    const char* article;
    float quantity;
};

class RelationsMenuTest : public DemoLoginTest {
protected:
    // Closes what a test left open while the records and the login still exist, as this body runs
    // before the members and the base class go. The windows are collected first because deleting
    // changes the list of top-level widgets. The guarded pointers turn null if one window takes
    // another with it, and deleting null does nothing.
    ~RelationsMenuTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("supplierorders::TREN02"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    void AddPartner(const char* code, const char* name)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, code);
        Put(partner.nev, name);
        partner.ervenyes = 1;
        InsertRecord(man_->Ugyfel(), partner);
    }
    void AddArticle(const char* code, const char* name)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, code);
        Put(article.cnev, name);
        Put(article.mee, "db");
        article.stat = 1;
        InsertRecord(man_->Ctorzs(), article);
    }
    // Stores the order, its lines numbered from 1, and for each line one disposition in state 1
    // over its whole quantity, so a line starts entirely undelivered. "stat" is that of the order;
    // the lines have 1. The number must have eight characters.
    void AddOrder(const char* number, const char* supplier, uint8_t stat, const std::vector<TOrderLine>& lines)
    {
        auto order = Zero<schema::RENFUJ_Record>();
        std::memcpy(order.rszam, number, 8);
        Put(order.ugyf, supplier);
        order.rdatum[0] = 7;
        order.rdatum[1] = 2;
        order.rdatum[2] = 1;
        order.stat = stat;
        order.tetdb = uint8_t(lines.size());
        InsertRecord(man_->Renfuj(), order);
        for (size_t i = 0; i < lines.size(); ++i) {
            auto line = Zero<schema::RENTUJ_Record>();
            std::memcpy(line.rszam, number, 8);
            line.sorsz = uint8_t(i + 1);
            Put(line.ugyf, supplier);
            Put(line.vbszam, lines[i].customerOrder);
            Put(line.cikk, lines[i].article);
            line.menny = lines[i].quantity;
            line.stat = 1;
            InsertRecord(man_->Rentuj(), line);
            auto disposition = Zero<schema::DISZPO_Record>();
            std::memcpy(disposition.rszam, number, 8);
            disposition.sorsz = line.sorsz;
            disposition.dszam = 1;
            Put(disposition.cikk, lines[i].article);
            disposition.dmenny = lines[i].quantity;
            disposition.dallapot = 1;
            InsertRecord(man_->Diszpo(), disposition);
        }
    }
    void AddCustomerOrder(const char* number)
    {
        vouchers::THeader header = vouchers::ZeroHeader();
        header.btip = 10;
        Put(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 1;
        header.bdatum[2] = 20;
        // Four bytes with the century: 1 March 2007. The lists show this date, not the 20 January
        // in bdatum, so the two are kept different.
        const uint8_t fulfilment[4] = {20, 7, 3, 1};
        std::memcpy(header.tdatum, fulfilment, 4);
        header.stat = 1;
        Put(header.ugyf, "V00001");
        InsertRecord(man_->Bizfej(), header);
    }
    // A delivery note of the first supplier whose row 1 answers line 1 of order 00000001.
    void Receive(float quantity)
    {
        vouchers::THeader note = vouchers::ZeroHeader();
        note.btip = 13;
        Put(note.bszam, "SZ000001");
        note.bdatum[0] = 7;
        note.bdatum[1] = 3;
        note.bdatum[2] = 5;
        note.stat = 1;
        note.tetdb = 1;
        InsertRecord(man_->Bizfej(), note);
        auto row = Zero<vouchers::TRow>();
        // Header and row begin with the same key, so copying those bytes makes the row part of
        // this delivery note.
        std::memcpy(&row, &note, vouchers::kVoucherKeyLength);
        row.sor = 1;
        Put(row.ckod, "RT0001");
        row.menny = quantity;
        InsertRecord(man_->Biztet(), row);
        // Exactly the eight characters of the number, without a closing null.
        char order[8];
        std::memcpy(order, "00000001", 8);
        schema::BIZKAP_Record link = vouchers::SupplierOrderLink(order, 1, note, 1);
        InsertRecord(man_->Bizkap(), link);
    }

    // The records are stored before the window opens. A null result means that the window or the
    // page wasn't there, so each test checks it before going on.
    TREN02Relations* Open()
    {
        LoggedIn();
        man_ = std::make_unique<TTopMan>();
        AddPartner("S00001", "Mátra Bt.");
        AddPartner("S00002", "Bükki Kft.");
        AddArticle("RT0001", "Tárgyalóasztal");
        AddArticle("RT0002", "Irodaszék");
        AddCustomerOrder("VR000001");
        // The figures the tests rely on: RT0001 is ordered once, 4 pieces for VR000001; RT0002
        // twice, 2 for no customer and 6 for VR000001. The receipt of 3 leaves 1 open on the first
        // line.
        AddOrder("00000001", "S00001", 2, {{"VR000001", "RT0001", 4}, {"", "RT0002", 2}});
        AddOrder("00000002", "S00002", 3, {{"VR000001", "RT0002", 6}});
        Receive(3);
        window_ = Run<TREN02>("RENV02");
        if (!window_)
            return nullptr;
        window_->PControlRendel->setCurrentIndex(3);
        return window_->findChild<TREN02Relations*>();
    }
    // "F&rissít" waits, its bar moving, while the walk runs.
    static void Walk(TXButton* button, QProgressBar* busy)
    {
        // The click returns while the thread is still working, so the waiting state can be checked
        // at once. qWaitFor keeps the events running, without which the end of the walk would
        // never reach the button; it gives up after 20 seconds.
        button->click();
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(busy->isHidden());
        EXPECT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 20000));
        EXPECT_TRUE(busy->isHidden());
    }
    // Formats with the number of decimals set in the program, so the comparisons hold whatever
    // that setting is.
    static QString Quantity(double value) { return QString::number(value, 'f', Sysr().kpmenytiz); }
    static QStringList Column(const QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts.append(list->topLevelItem(row)->text(column));
        return texts;
    }

    std::unique_ptr<TTopMan> man_;
    // Not owned here: the destructor finds the windows by their class.
    TREN02* window_ = nullptr;
    TMessageBoxAnswerer boxes_;
};

TEST_F(RelationsMenuTest, TheOrdersOfACustomerOrderAndOfAnArticle)
{
    TREN02Relations* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(window_->PControlRendel->tabText(3), QStringLiteral("K&apcsolatok"));
    Walk(page->BtnVevoFrissit, page->VevoAnimacio);
    // Sorted by text: the lines without customer order under a blank caption first.
    EXPECT_EQ(Column(page->VevoBizList, 0), (QStringList{QString(), QStringLiteral("VR000001")}));
    EXPECT_EQ(page->VevoBizList->topLevelItem(1)->text(1), QStringLiteral("2007.03.01"));
    EXPECT_EQ(page->VevoBizList->currentItem(), page->VevoBizList->topLevelItem(0));
    EXPECT_EQ(Column(page->VevoRendLis, 0), QStringList{QStringLiteral("00000001")});
    page->VevoBizList->setCurrentItem(page->VevoBizList->topLevelItem(1));
    EXPECT_EQ(Column(page->VevoRendLis, 0), (QStringList{QStringLiteral("00000001"), QStringLiteral("00000002")}));
    EXPECT_EQ(Column(page->VevoRendLis, 1), (QStringList{QStringLiteral("2007.02.01"), QStringLiteral("2007.02.01")}));
    EXPECT_EQ(Column(page->VevoCikkLis, 1), (QStringList{QStringLiteral("Tárgyalóasztal"), QStringLiteral("Irodaszék")}));
    // Choosing an order narrows the articles: of the two serving VR000001 only the one in order
    // 00000002 stays.
    page->VevoRendLis->setCurrentItem(page->VevoRendLis->topLevelItem(1));
    EXPECT_EQ(Column(page->VevoCikkLis, 0), QStringList{QStringLiteral("RT0002")});

    page->KapcsolatLapok->setCurrentIndex(1);
    Walk(page->BtnCikkFrissit, page->CikkAnimacio);
    EXPECT_EQ(Column(page->CikkLis, 0), (QStringList{QStringLiteral("RT0001"), QStringLiteral("RT0002")}));
    EXPECT_EQ(Column(page->CikkLis, 1), (QStringList{QStringLiteral("Tárgyalóasztal"), QStringLiteral("Irodaszék")}));
    page->CikkLis->setCurrentItem(page->CikkLis->topLevelItem(1));
    EXPECT_EQ(Column(page->CikkRendLis, 0), (QStringList{QStringLiteral("00000001"), QStringLiteral("00000002")}));
    // The quantities are those of RT0002 in each order, 2 and 6, not a sum.
    EXPECT_EQ(Column(page->CikkRendLis, 2), (QStringList{Quantity(2), Quantity(6)}));
    page->CikkRendLis->setCurrentItem(page->CikkRendLis->topLevelItem(1));
    EXPECT_EQ(Column(page->CikkBizLis, 0), QStringList{QStringLiteral("VR000001")});
    EXPECT_EQ(Column(page->CikkBizLis, 1), QStringList{QStringLiteral("2007.03.01")});
}

TEST_F(RelationsMenuTest, TheSupplierViewsJumpToTheOrderLine)
{
    TREN02Relations* page = Open();
    ASSERT_NE(page, nullptr);
    page->KapcsolatLapok->setCurrentIndex(2);
    page->BtnPartnerFrissit->click();
    ASSERT_EQ(Column(page->XLVPartner, 0), (QStringList{QStringLiteral("S00001"), QStringLiteral("S00002")}));
    page->XLVPartner->setCurrentItem(page->XLVPartner->topLevelItem(0));
    // Each row names the order and, in brackets, the number of the line.
    EXPECT_EQ(Column(page->XLVCikk, 2), (QStringList{QStringLiteral("00000001 (1)"), QStringLiteral("00000001 (2)")}));
    page->XLVCikk->setCurrentItem(page->XLVCikk->topLevelItem(0));
    // One receipt: no total row.
    EXPECT_EQ(Column(page->XLVTeljesit, 0), QStringList{QStringLiteral("SZ000001")});
    EXPECT_EQ(Column(page->XLVTeljesit, 2), QStringList{Quantity(3)});

    bool asked = false;
    // Set before the click, because the click returns only when the dialog has closed. The timer
    // fires inside the dialog's own event loop and answers it; "asked" shows that this really
    // happened.
    QTimer::singleShot(0, [&] {
        auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->labelText(), QStringLiteral("A cikk neve:"));
        ask->setTextValue(QStringLiteral("szék"));
        asked = true;
        ask->accept();
    });
    page->BtnKeres->click();
    EXPECT_TRUE(asked);
    // The search finds part of a name: "szék" is in "Irodaszék", the second row.
    EXPECT_EQ(page->XLVCikk->currentItem(), page->XLVCikk->topLevelItem(1));

    // Return on the found row, as a double click.
    QTest::keyClick(page->XLVCikk, Qt::Key_Return);
    EXPECT_EQ(window_->PControlRendel->currentIndex(), 2);
    EXPECT_EQ(window_->RendelPC->currentIndex(), 1);  // "Ak&tív"
    EXPECT_EQ(window_->RendSzam->Text(), QStringLiteral("00000001"));
    EXPECT_EQ(window_->RendelesLapok->currentIndex(), 1);
    ASSERT_NE(window_->RenTetelView->currentItem(), nullptr);
    // The item carries its line number as data. It is 2, so the jump chose the line and not just
    // the order.
    EXPECT_EQ(window_->RenTetelView->currentItem()->data(0, Qt::UserRole).toInt(), 2);

    // "Élő rendelések" lists the suppliers when first shown: line 1 has 1 left, line 2 all 2.
    window_->PControlRendel->setCurrentIndex(3);
    page->KapcsolatLapok->setCurrentIndex(3);
    ASSERT_EQ(page->erPartnerek->topLevelItemCount(), 2);
    EXPECT_EQ(page->erPartnerek->currentItem(), page->erPartnerek->topLevelItem(0));
    EXPECT_EQ(Column(page->erCikkek, 6), (QStringList{QStringLiteral("00000001 [001]"), QStringLiteral("00000001 [002]")}));
    // Received and still open: 4 - 3 = 1 on the first line, and 2 - 0 = 2 on the second.
    EXPECT_EQ(Column(page->erCikkek, 4), (QStringList{Quantity(3), Quantity(0)}));
    EXPECT_EQ(Column(page->erCikkek, 5), (QStringList{Quantity(1), Quantity(2)}));
    page->erCikkek->setCurrentItem(page->erCikkek->topLevelItem(0));
    QTest::keyClick(page->erCikkek, Qt::Key_Return);
    EXPECT_EQ(window_->RenTetelView->currentItem()->data(0, Qt::UserRole).toInt(), 1);

    // Only the active orders: the supplier at stat 3 stays, at 5 it goes.
    window_->MnuCsakAktiv->setChecked(true);
    page->BtnEloFrissit->click();
    EXPECT_EQ(page->erPartnerek->topLevelItemCount(), 2);
    schema::RENFUJ_Record order{};
    uint8_t key[255] = {};
    std::memcpy(key, "00000002", 8);
    ASSERT_TRUE(man_->Renfuj()->btrv(engine::op::kGetEqual, &order, 0, key));
    // The only order of S00002 leaves the active ones, and the supplier goes from the list with
    // it.
    order.stat = 5;
    ASSERT_TRUE(man_->Renfuj()->btrv(engine::op::kUpdate, &order, 0, key));
    page->BtnEloFrissit->click();
    EXPECT_EQ(Column(page->erPartnerek, 0), QStringList{QStringLiteral("S00001")});
    window_->MnuCsakAktiv->setChecked(false);
}

TEST_F(RelationsMenuTest, ClosingTheWindowStopsTheWalkAndWaits)
{
    TREN02Relations* page = Open();
    ASSERT_NE(page, nullptr);
    BeginTransaction();
    // Enough lines to keep the walk busy when the window closes. They are spread over the orders
    // 00010000 to 00010029, a hundred each, so the line number stays within its byte, and every
    // line has a customer order of its own.
    for (int n = 0; n < 3000; ++n) {
        auto line = Zero<schema::RENTUJ_Record>();
        char number[12];
        std::snprintf(number, sizeof number, "%08d", 10000 + n / 100);
        std::memcpy(line.rszam, number, 8);
        line.sorsz = uint8_t(1 + n % 100);
        char customer[12];
        std::snprintf(customer, sizeof customer, "VR%06d", n);
        Put(line.vbszam, customer);
        Put(line.cikk, "RT0001");
        InsertRecord(man_->Rentuj(), line);
    }
    EndTransaction();
    // Guarded pointers turn null when their object is deleted, which lets the test ask about the
    // window and the thread after they have gone.
    QPointer<QWidget> window(window_);
    page->BtnVevoFrissit->click();
    // Looked for right after the click, before any event runs, so the walk can't have been cleared
    // away yet.
    QPointer<QThread> thread = page->findChild<TRelationThread*>();
    ASSERT_FALSE(thread.isNull());
    window_->close();
    // The walk ended and went with the close, before the window's lists go.
    EXPECT_TRUE(thread.isNull());
    QTest::qWait(50);
    // The window is deleted by a posted event and not inside close(), so these events are sent
    // before its pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    window_ = nullptr;
}

} // namespace
