// KESZ17 and SZALKLIS opened from their menu codes after the demo login:
// the demo's supplier orders around today by their delivery deadline, a
// date moved in the grid (a text that is no date refused) and a
// disposition's date through "&Dátum", the placement with its days kept;
// the list of the furniture factory's orders with its "Várt" formulas.
#include "app/orders/followup/TSzallLisForm.h"
#include "app/orders/followup/TSzallRend.h"

#include "base/containers/TfrmGetDate.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/lists/TBlstd.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/DISZPO.h"
#include "schema/records/RENFUJ.h"
#include "tests/app/startup/DemoMainWindow.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTableWidget>
#include <QTreeWidget>

#include <cstring>

namespace {

using followup::TSzallLisForm;
using followup::TSzallRend;

// The demo's orders are dated relative to the current day, so the expected texts have to be
// counted from it too.
QString DayText(int offset) { return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy.MM.dd")); }

// Takes visible windows, so one that is closed but not yet deleted is not found again. The result
// is null when none is shown, and it turns null by itself once the window is destroyed.
template <class T>
QPointer<T> Shown()
{
    QPointer<T> window;
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(shown); found && found->isVisible())
            window = found;
    return window;
}

// Relies on the three columns having an item in each row, since item() gives null for an empty
// cell.
QStringList Orders(const QTableWidget& grid)
{
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        rows.append(grid.item(row, TSzallRend::ColOrder)->text() + u' ' + grid.item(row, TSzallRend::ColSupplier)->text()
                    + u' ' + grid.item(row, TSzallRend::ColDate)->text());
    return rows;
}

// Joins all the columns of the top-level rows, so a column added to the list changes the expected
// texts.
QStringList Items(const QTreeWidget& list)
{
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        QStringList cells;
        for (int col = 0; col < list.columnCount(); ++col)
            cells.append(item->text(col));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

// Reads through a table manager of its own, so it sees what was stored and not what the window
// shows.
schema::RENFUJ_Record StoredOrder(const char* number)
{
    TTopMan man;
    uint8_t key[255] = {};
    // Copies eight bytes whatever the text, so the number has to be given in full with its leading
    // zeros, as in "00000793".
    std::memcpy(key, number, 8);
    schema::RENFUJ_Record order{};
    EXPECT_TRUE(man.Renfuj()->btrv(engine::op::kGetEqual, &order, 0, key)) << number;
    return order;
}

// Gives the stored three-byte date in the same form as DayText, so the two can be compared
// directly.
QString Datum1(const char* number)
{
    const schema::RENFUJ_Record order = StoredOrder(number);
    return YmdToText(Date3{order.datum1[0], order.datum1[1], order.datum1[2]});
}

class FollowUpMenuTest : public DemoMainWindowTest {};

TEST_F(FollowUpMenuTest, TheDemosOrdersAreScheduledAndTheirDatesMoved)
{
    TProgramServices services;
    LoggedIn(services, true);
    // An assertion that fails inside LoggedIn returns from that helper alone, so the test has to
    // stop itself here.
    ASSERT_FALSE(HasFailure()) << Boxes();
    TFunctionCall call;
    call.Code = QStringLiteral("KESZ17");
    services.Services().RunFunction(call);
    QPointer<TSzallRend> window = Shown<TSzallRend>();
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Szállítói rendelés ütemezés"));
    // The default for a window that has no saved placement yet. The reopening at the end expects 5
    // in its place.
    EXPECT_EQ(window->napok->GetAsByte(), 3);

    // Late: the order three days past its deadline, and the one of the
    // receipts' demo that has none.
    EXPECT_EQ(Orders(*window->RendelLis),
              QStringList({QStringLiteral("00000791 S00002 ") + DayText(-3), QStringLiteral("00000901 S00001 ")}));
    // Belongs to the grid's first order, of supplier S00002, without a row having been chosen
    // here.
    EXPECT_EQ(window->partner->Text(), QStringLiteral("Bükki Bútorgyár Kft. 3300 Eger Széchenyi út 20."));
    // The number of decimals comes from the system settings, so the expected text follows them.
    const auto quantity = [](double value) { return QString::number(value, 'f', Sysr().kpmenytiz); };
    // The two table rows are two dispositions of one line, so both repeat its ordered and expected
    // 4 and differ only in the date.
    const QString table = QStringLiteral("RT0001|Tárgyalóasztal|") + quantity(4) + u'|' + quantity(4) + u'|';
    EXPECT_EQ(Items(*window->tetel),
              QStringList({table + DayText(-3), table + DayText(4),
                           QStringLiteral("RT0002|Irodaszék|") + quantity(10) + u'|' + quantity(10) + u'|' + DayText(-3)}));
    // The choices by index: 0 is late, 1 is due today and 2 is due within the days of napok. The
    // grid is reloaded as soon as the index changes.
    window->rendelesek->setCurrentIndex(1);
    EXPECT_EQ(Orders(*window->RendelLis), QStringList({QStringLiteral("00000792 S00002 ") + DayText(0)}));
    window->rendelesek->setCurrentIndex(2);
    EXPECT_EQ(Orders(*window->RendelLis), QStringList({QStringLiteral("00000793 S00002 ") + DayText(2)}));
    // One day reaches tomorrow, which leaves out the order due in two days; five days bring it
    // back. The button click makes the new number count.
    window->napok->SetAsByte(1);
    window->BtnFeldolg1->click();
    EXPECT_TRUE(Orders(*window->RendelLis).isEmpty());
    window->napok->SetAsByte(5);
    window->BtnFeldolg1->click();
    // The item taken below would be null if the grid were empty.
    ASSERT_EQ(window->RendelLis->rowCount(), 1);

    // A typed text that is no date is refused and the deadline stays.
    QTableWidgetItem* date = window->RendelLis->item(0, TSzallRend::ColDate);
    // Setting the text runs the window's edit handling at once, so the message and the restored
    // cell can be checked on the next lines. This item is used through all the edits, so the
    // handling has to leave it in the grid.
    date->setText(QStringLiteral("2026.02.30"));
    EXPECT_NE(Boxes().find("Hibás dátum"), std::string::npos) << Boxes();
    EXPECT_EQ(date->text(), DayText(2));
    EXPECT_EQ(Datum1("00000793"), DayText(2));
    // Four days ahead is still within the five shown.
    date->setText(DayText(4));
    EXPECT_EQ(Datum1("00000793"), DayText(4));
    EXPECT_EQ(date->text(), DayText(4));

    // The disposition's date through "&Dátum".
    ASSERT_EQ(window->tetel->topLevelItemCount(), 1);
    window->tetel->setCurrentItem(window->tetel->topLevelItem(0));
    bool offered = false;
    // Has to be set up before the click: the button opens a modal dialog and does not return until
    // that is closed.
    WhenModal<TfrmGetDate>([&](TfrmGetDate* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("DiszpDialog"));
        EXPECT_EQ(dialog->ioDate->Caption(), QStringLiteral("Diszpozíció:"));
        // The disposition still offers its own date, two days ahead, although the order's deadline
        // has just moved to four. The flag also shows that the dialog appeared at all.
        offered = dialog->ioDate->Text() == DayText(2);
        dialog->ioDate->SetText(DayText(5));
        dialog->btnOk->click();
    });
    window->BtnModos1->click();
    EXPECT_TRUE(offered);
    EXPECT_EQ(window->tetel->topLevelItem(0)->text(TSzallRend::ItemDisposition), DayText(5));
    {
        TTopMan man;
        uint8_t key[255] = {};
        // The key is the eight characters of the order number, then one byte for the line and one
        // for the sequence, here 1 and 1.
        std::memcpy(key, "00000793", 8);
        key[8] = 1;
        key[9] = 1;
        schema::DISZPO_Record disposition{};
        ASSERT_TRUE(man.Diszpo()->btrv(engine::op::kGetEqual, &disposition, 0, key));
        EXPECT_EQ(DateToText(disposition.ddatum), DayText(5));
    }

    // Leaving keeps the placement with the days.
    window->BtnPardon1->click();
    // Closing only schedules the window's deletion, and processEvents may leave such deferred
    // deletes waiting. The next call carries them out, which is what turns the pointer null.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
#pragma pack(push, 1)
    // Mirrors the saved bytes without padding: 4 + 4 + 1 + 4 = 13. With normal alignment width
    // would start at byte 12 in place of 9 and be read wrongly.
    struct {
        int32_t top, left;
        uint8_t days;
        int32_t width;
    } placement{};
#pragma pack(pop)
    ASSERT_TRUE(ReadBinaryValue(QStringLiteral("SzallRend"), &placement, sizeof placement));
    EXPECT_EQ(placement.days, 5);
    EXPECT_GT(placement.width, 0);
    // A new window from the same menu code has to take up the saved days, not the default 3.
    services.Services().RunFunction(call);
    window = Shown<TSzallRend>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->napok->GetAsByte(), 5);
    window->close();
}

TEST_F(FollowUpMenuTest, TheFurnitureFactorysOrdersAreListedPerArticle)
{
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TFunctionCall call;
    call.Code = QStringLiteral("SZALKLIS");
    services.Services().RunFunction(call);
    QPointer<TSzallLisForm> window = Shown<TSzallLisForm>();
    ASSERT_NE(window, nullptr) << Boxes();
    // Setting the text from code moves no focus, so the exit handler, which looks up the code and
    // shows the name, is called by hand.
    window->Partner->SetText(QStringLiteral("S00002"));
    ASSERT_TRUE(window->Partner->OnExit(window->Partner));
    EXPECT_EQ(window->Partner->PostScript(), QStringLiteral("Bükki Bútorgyár Kft."));
    // The period of the demo's orders around today: the business year the
    // list offers leaves out those due in the next year on its last days.
    window->TolDatum->SetText(DayText(-30));
    window->IgDatum->SetText(DayText(30));
    window->BtnFeldolg1->click();
    ASSERT_NE(window->Viewer(), nullptr) << Boxes();
    TF1Book6& book = window->Viewer()->F1Book();
    QStringList rows;
    // Article codes begin with RT, which skips the title and heading rows whatever their number.
    for (int row = 1; row <= book.LastRow(); ++row)
        if (book.Text(row, 1).startsWith(QStringLiteral("RT")))
            rows.append(QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(book.Text(row, 1), book.Text(row, 2))
                            .arg(book.Number(row, 3))
                            .arg(book.Number(row, 4))
                            .arg(book.Number(row, 5)));
    // The quantities are summed over the supplier's orders in the period. Nothing has been
    // received, so the expected column equals the ordered one.
    EXPECT_EQ(rows, QStringList({QStringLiteral("RT0001 Tárgyalóasztal 7 0 7"), QStringLiteral("RT0002 Irodaszék 16 0 16")}));

    // "&Lista" opens the partner list on the typed code; its choice comes back.
    window->Partner->SetText(QStringLiteral("S00001"));
    window->BtnLista1->click();
    TBlstd* list = nullptr;
    // The list is embedded in a window of its own, so it is found as a child of some visible
    // top-level window other than the form.
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (shown != window && shown->isVisible() && shown->findChild<TBlstd*>())
            list = shown->findChild<TBlstd*>();
    ASSERT_NE(list, nullptr) << "the partner list is open";
    // Accepts the row the list opened on, without moving the selection, so the same code coming
    // back shows that it started at S00001.
    list->ButtonRendben->click();
    EXPECT_EQ(window->Partner->Text().trimmed(), QStringLiteral("S00001"));
    EXPECT_EQ(window->Partner->PostScript(), QStringLiteral("Mátra Nagykereskedés Bt."));

    // A code not in the partner file is cleared.
    window->Partner->SetText(QStringLiteral("NINCS"));
    // The lookup again runs on exit, and it empties the field where the code has no partner.
    window->Partner->OnExit(window->Partner);
    EXPECT_EQ(window->Partner->Text().trimmed(), QString());
    window->BtnPardon1->click();
}

} // namespace
