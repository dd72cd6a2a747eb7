// The demo company as the program makes it: its tour with three delivery
// notes, the tariff and plate lines, the window's texts and a users' list
// marked for tours.
#include "app/collectors/TTuraM.h"
#include "app/collectors/rules/CollectorLists.h"
#include "app/userlists/TLisEditor.h"
#include "base/lists/TBlstd.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

#include <cstring>
#include <memory>

namespace {

using namespace collectors;

// Checks the collector window against the demo company: the stored tour with its vouchers and the
// lists and sheets opened from it, and the sorting of the active list. SetUp opens the company in
// the test's own installation and sets the language before any window is made. Each test then
// creates the window directly instead of by menu code, and owns it, so it is destroyed before
// TearDown puts the language back. The sorting test adds its own collectors beside the demo's
// tour.
class DemoTourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
        // The language of the company's settings, as the login reads it.
        Sysr().nyelv = QStringLiteral("HUN");
    }
    void TearDown() override { Sysr().nyelv = keptLanguage_; }

    // Initialised when the fixture is constructed, before SetUp overwrites the language, so it
    // holds the value that TearDown has to restore.
    const QString keptLanguage_ = Sysr().nyelv;

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(DemoTourTest, TheDemoTourShowsItsVouchersTariffPlateAndItsUserList)
{
    QStringList texts;
    ASSERT_TRUE(PrfStd().ReadTextLinesDyn(QStringLiteral("ERTV09"), texts));
    EXPECT_EQ(texts.value(0), QStringLiteral("Túra összesítő"));
    EXPECT_EQ(texts.size(), 23);

    auto window = std::make_unique<TTuraM>();
    EXPECT_TRUE(boxes_.Boxes().empty());
    ASSERT_EQ(window->ListedCodes().size(), 1);
    EXPECT_EQ(window->Current().kod, 1);
    // The year is kept as two digits, so the demo's tour of a year such as 2031 would hold 31. The
    // demo company dates it in the current year, hence no fixed number.
    EXPECT_EQ(window->Current().ev, QDate::currentDate().year() % 100);
    EXPECT_EQ(window->tnev->text(), QStringLiteral("Szeged - Makó"));
    EXPECT_EQ(window->tarifa->count(), 3);
    EXPECT_EQ(window->tarifa->currentText(), QStringLiteral("Városi kiszállítás"));
    EXPECT_EQ(window->Frsz->currentText(), QStringLiteral("ABC-123"));
    ASSERT_EQ(window->BizLis->topLevelItemCount(), 3);
    // Type 12 and number SL000951 open the identifier, the same form the other voucher lists use.
    EXPECT_TRUE(window->BizLis->topLevelItem(0)->text(0).startsWith(QStringLiteral("12-SL000951-")));
    EXPECT_FALSE(window->BizLis->topLevelItem(0)->text(2).isEmpty()) << "the partner's name";

    // The list marked for tours, run on the tour.
    const QList<QAction*> lists = window->FelhListak->actions();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0]->text(), QStringLiteral("Túra bizonylatai"));
    lists[0]->trigger();
    QPointer<TLisEditor> editor = window->findChild<TLisEditor*>();
    ASSERT_TRUE(editor);
    // Starts as false, so a missing column fails the test just as wrong bounds do. Both bounds
    // have to be "1", the code of the shown tour, which limits the list to that tour.
    bool bounded = false;
    for (const userlists::TListColumn& column : editor->Columns())
        if (column.Caption == QStringLiteral("Turaszám"))
            bounded = column.Lower == QStringLiteral("1") && column.Upper == QStringLiteral("1");
    EXPECT_TRUE(bounded);
}

// The demo's tour and three more, a closed one and a freight summary beside
// them: each order of "Sorrend:" lists the active tours in its key's order,
// with the row layout "Túra lista".
TEST_F(DemoTourTest, EachOrderListsTheToursInItsKeysOrder)
{
    // The values are picked so that the keys sort the tours differently. The century is a byte of
    // its own and comes first: {19, 99} sorts before {20, 50} although 99 is the larger year.
    // Tours 5 and 6 differ in state and in kind, and must be absent from every order below.
    const struct {
        int code;
        int state;
        int kind;
        uint8_t date[4];  // century, year, month, day
        const char* partner;
        const char* tariff;
        const char* plate;
        const char* costCentre;
    } tours[] = {
        {2, csMarked, ckTour, {19, 99, 1, 1}, "V00003", "Alap", "ZZZ-999", "K3"},
        {3, csActive, ckTour, {20, 98, 1, 1}, "A00001", "Zona", "AAA-111", "K1"},
        {4, csActive, ckTour, {20, 50, 6, 15}, "M00002", "Mester", "MMM-555", "K2"},
        {5, csClosed, ckTour, {20, 10, 1, 1}, "", "", "", ""},
        {6, csActive, ckFreightSummary, {20, 10, 1, 1}, "", "", "", ""},
    };
    for (const auto& tour : tours) {
        TCollector collector = NewCollector(tour.kind);
        collector.kod = tour.code;
        collector.stat = static_cast<uint8_t>(tour.state);
        // Copies as many bytes as the record's field has, so that field must not be longer than
        // the four bytes of the table.
        std::memcpy(collector.tdatum, tour.date, sizeof collector.tdatum);
        SetCollectorText(collector.ugyf, sizeof collector.ugyf, QString::fromLatin1(tour.partner));
        SetCollectorText(collector.tarifa, sizeof collector.tarifa, QString::fromLatin1(tour.tariff));
        SetCollectorText(collector.rendszam, sizeof collector.rendszam, QString::fromLatin1(tour.plate));
        SetCollectorText(collector.kltghely, sizeof collector.kltghely, QString::fromLatin1(tour.costCentre));
        // The code is given by the test and not by the numbering; the returned code confirms that
        // the record went in under it, which the expected lists depend on.
        ASSERT_EQ(InsertCollectorUnder(collector, tour.code), tour.code);
    }
    // The demo's tour 1: today, no leader, "Városi kiszállítás", "ABC-123", no cost centre.
    const struct {
        const char* order;
        QList<int> codes;
    } orders[] = {
        {"Gyűjtőkód", {1, 2, 3, 4}},
        {"Státusz-típus-gyűjtőkód", {1, 3, 4, 2}},
        {"Dátum", {2, 1, 4, 3}},
        {"Partner", {1, 3, 4, 2}},
        {"Típus-gyűjtőkód", {1, 2, 3, 4}},
        {"Tarifa", {2, 4, 1, 3}},
        {"Forgalmi rendszám", {3, 1, 4, 2}},
        {"Költségcentrum", {1, 3, 4, 2}},
    };
    auto window = std::make_unique<TTuraM>();
    window->show();
    // Lets the events posted by showing the window be handled before the grid is examined.
    QApplication::processEvents();
    EXPECT_TRUE(boxes_.Boxes().empty());
    ASSERT_EQ(window->AktivSorrend->count(), 8);
    EXPECT_EQ(window->Aktivtura->Grid()->HeaderText(0), QStringLiteral("Kód"));
    EXPECT_EQ(window->Aktivtura->Grid()->HeaderText(1), QStringLiteral("Megnevezés"));
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE(orders[index].order);
        EXPECT_EQ(window->AktivSorrend->itemText(index), QString::fromUtf8(orders[index].order));
        // Qt reports no change when the index is already the current one, so if the box opens on
        // index 0 the first pass checks the list as it was opened.
        window->AktivSorrend->setCurrentIndex(index);
        EXPECT_EQ(window->Aktivtura->KeyNumber, index);
        EXPECT_EQ(window->ListedCodes(), orders[index].codes);
        EXPECT_EQ(window->Current().kod, orders[index].codes.first()) << "the list starts on its first tour";
    }
    window->AktivSorrend->setCurrentIndex(3);
    // Rows count from 1 here. In partner order the first row is tour 1 with no partner, and the
    // second is tour 3 with A00001.
    EXPECT_EQ(window->Aktivtura->CellText(2, 4), QStringLiteral("A00001")) << "the partner column of the second row";
    // The marked tour shows marked; the closed one is on the closed list only.
    const QList<int> codes = window->ListedCodes();
    // indexOf() counts from 0 and the rows from 1. In 1, 3, 4, 2 tour 2 has index 3, so its row is
    // 4.
    EXPECT_TRUE(window->Aktivtura->RowMarked(int(codes.indexOf(2)) + 1));
    window->MnuLezart->trigger();
    EXPECT_EQ(window->ListedCodes(), QList<int>{5});
}

// The window's "Túra összesíto" and "Hiánypótlás" write the shown tour's
// sheets into viewers of the window.
TEST_F(DemoTourTest, TheTourSummaryAndTheShortageListOfTheDemoTourOpenFromTheWindowsMenu)
{
    auto window = std::make_unique<TTuraM>();
    ASSERT_EQ(window->Current().kod, 1);
    // Ticks voucher type 12, the type of the demo tour's SL000951, before the sheets are written.
    window->MnuBtip[12]->setChecked(true);
    // Selects the first sheet and searches its used rows in columns 1 to 12. A cell matches if it
    // contains the text anywhere, so a number within a longer identifier is found too.
    auto sheetHolds = [](TF1Form* viewer, const QString& text) {
        TF1Book6& book = viewer->F1Book();
        book.SetSheet(1);
        for (int row = 1; row <= book.LastRow(); ++row)
            for (int col = 1; col <= 12; ++col)
                if (book.Text(row, col).contains(text))
                    return true;
        return false;
    };
    for (const char* name : {"MnuTuraOssz", "MnuHiany"}) {
        SCOPED_TRACE(name);
        // Viewers stay children of the window, so the second pass already starts with one.
        // Counting before and after shows that the action opened exactly one more.
        const QList<TF1Form*> before = window->findChildren<TF1Form*>();
        QAction* item = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(item);
        item->trigger();
        const QList<TF1Form*> after = window->findChildren<TF1Form*>();
        ASSERT_EQ(after.size(), before.size() + 1);
        // Qt appends a new child after the existing ones, so the last viewer found is the one this
        // pass opened.
        EXPECT_TRUE(sheetHolds(after.last(), QStringLiteral("SL000951")));
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

} // namespace
