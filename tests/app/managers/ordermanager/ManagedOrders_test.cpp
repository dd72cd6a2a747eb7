// The order manager's rows: ordered and delivered quantities by the note
// lines linked to each row, the row and order states, which orders and
// offers are listed; and the window opened from its menu code after a demo
// login.
#include "app/managers/ordermanager/TRM.h"
#include "app/managers/ordermanager/rules/ManagedOrders.h"

#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QCheckBox>
#include <QTreeWidget>

#include <cstring>
#include <vector>

namespace {

using managers::TManagedItem;
using vouchers::SetText;
using vouchers::THeader;
using vouchers::TRow;

struct TLine {
    float left;       // what the row still holds
    float delivered;  // on a linked note line, 0 for none
    double value = 0;
};

THeader Voucher(TTopMan& man, uint8_t btip, const char* number, uint8_t etip, uint8_t stat,
                const std::vector<TLine>& lines)
{
    THeader header = vouchers::ZeroHeader();
    header.btip = btip;
    SetText(header.bszam, number);
    const uint8_t date[3] = {7, 3, 1};
    std::memcpy(header.bdatum, date, 3);
    const uint8_t fulfilment[4] = {20, 7, 3, 20};
    std::memcpy(header.tdatum, fulfilment, 4);
    SetText(header.ugyf, "V00001");
    header.etip = etip;
    header.stat = stat;
    header.tetdb = uint8_t(lines.size());
    InsertRecord(man.Bizfej(), header);
    for (size_t n = 0; n < lines.size(); ++n) {
        auto row = Zero<TRow>();
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = uint8_t(n + 1);
        SetText(row.ckod, "P0001");
        SetText(row.ugyf, "V00001");
        SetText(row.me, "db");
        row.menny = lines[n].left;
        row.ertek = lines[n].value;
        row.stat = 1;
        row.etip = etip;
        InsertRecord(man.Biztet(), row);
        if (lines[n].delivered <= 0)
            continue;
        // The note line serving it, one note per row.
        THeader note = vouchers::ZeroHeader();
        note.btip = 12;
        SetText(note.bszam, ("N" + QByteArray(number + 5) + QByteArray::number(int(n + 1))).constData());
        std::memcpy(note.bdatum, date, 3);
        note.stat = 1;
        note.tetdb = 1;
        InsertRecord(man.Bizfej(), note);
        auto noteRow = Zero<TRow>();
        std::memcpy(&noteRow, &note, vouchers::kVoucherKeyLength);
        noteRow.sor = 1;
        SetText(noteRow.ckod, "P0001");
        noteRow.menny = -lines[n].delivered;
        InsertRecord(man.Biztet(), noteRow);
        auto link = Zero<schema::BIZKAP_Record>();
        link.tipus = 2;
        std::memcpy(link.tetel, &row, vouchers::kRowKeyLength);
        vouchers::VoucherKeyOf(note, link.cel);
        link.celsor = 1;
        InsertRecord(man.Bizkap(), link);
    }
    return header;
}

void AddPartnerAndArticle(TTopMan& man)
{
    auto partner = Zero<schema::UGYFEL_Record>();
    SetText(partner.kod, "V00001");
    SetText(partner.nev, ToCp1250(QStringLiteral("Alföldi Kft.")).constData());
    partner.kapcs = 16;
    partner.ervenyes = 1;
    InsertRecord(man.Ugyfel(), partner);
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, "P0001");
    SetText(article.cnev, "Csavar");
    article.isz = 5;
    article.stat = 1;
    InsertRecord(man.Ctorzs(), article);
}

class OrderManagerTest : public DemoLoginTest {
protected:
    ~OrderManagerTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("managers::TRM"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
};

TEST_F(OrderManagerTest, RowsGiveWhatWasOrderedAndWhatTheirLinkedNoteLinesDelivered)
{
    LoggedIn();
    TTopMan man;
    AddPartnerAndArticle(man);
    const THeader order = Voucher(man, 10, "VR000001", managers::kManagedOrder, 1,
                                  {{6, 4, 600}, {5, 0, 500}, {0, 3, 0}});
    const std::vector<TManagedItem> items = managers::ManagedItems(man, order);
    ASSERT_EQ(items.size(), 3u);
    struct TExpected {
        double ordered, delivered, unitPrice;
        managers::TItemState state;
    };
    const TExpected expected[] = {{10, 4, 100, managers::kItemPartly},
                                  {5, 0, 100, managers::kItemOpen},
                                  {3, 3, 0, managers::kItemDelivered}};
    for (size_t n = 0; n < items.size(); ++n) {
        SCOPED_TRACE(n + 1);
        EXPECT_DOUBLE_EQ(items[n].ordered, expected[n].ordered);
        EXPECT_DOUBLE_EQ(items[n].delivered, expected[n].delivered);
        EXPECT_DOUBLE_EQ(items[n].unitPrice, expected[n].unitPrice);
        EXPECT_EQ(items[n].state, expected[n].state);
        EXPECT_EQ(items[n].name, QStringLiteral("Csavar"));
    }
    // An offer's unit price is its row's value.
    const THeader offer = Voucher(man, 10, "VR000002", managers::kManagedOffer, 1, {{2, 0, 250}});
    EXPECT_DOUBLE_EQ(managers::ManagedItems(man, offer).front().unitPrice, 250);
}

TEST_F(OrderManagerTest, TheDeliveryStateCallsAnOrderDeliveredOnlyWhenNoRowWaits)
{
    THeader order = vouchers::ZeroHeader();
    order.stat = 1;
    const auto item = [](double ordered, managers::TItemState state) {
        TManagedItem made;
        made.ordered = ordered;
        made.state = state;
        return made;
    };
    struct TCase {
        const char* name;
        std::vector<TManagedItem> items;
        int state;
    };
    const TCase cases[] = {
        {"nothing delivered", {item(5, managers::kItemOpen)}, 1},
        {"all delivered", {item(5, managers::kItemDelivered), item(0, managers::kItemNone)}, 3},
        {"one of two delivered", {item(5, managers::kItemDelivered), item(5, managers::kItemOpen)}, 2},
        {"a part delivered", {item(5, managers::kItemPartly)}, 2},
        {"only empty rows", {item(0, managers::kItemNone)}, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(managers::DeliveryState(order, c.items), c.state) << c.name;
    order.stat = 0;
    EXPECT_EQ(managers::DeliveryState(order, {item(5, managers::kItemOpen)}), 0) << "void";
}

TEST_F(OrderManagerTest, ItsMenuCodeListsTheValidOrdersAndOffersAndTheClosedOnesOnRequest)
{
    LoggedIn();
    {
        TTopMan man;
        AddPartnerAndArticle(man);
        Voucher(man, 10, "VR000001", managers::kManagedOrder, 1, {{6, 4, 600}});
        Voucher(man, 10, "VR000002", managers::kManagedOffer, 1, {{2, 0, 250}});
        Voucher(man, 10, "VR000003", managers::kManagedOrder, 4, {{0, 1, 0}});  // closed
        Voucher(man, 10, "VR000004", managers::kManagedOrder, 0, {{1, 0, 100}});  // void
        Voucher(man, 10, "VR000005", 0, 1, {{1, 0, 100}});  // an order of another window
    }
    auto* window = Run<managers::TRM>("RENDM");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->LVRendFej->topLevelItemCount(), 1);
    EXPECT_EQ(window->LVRendFej->topLevelItem(0)->text(0), QStringLiteral("VR000001"));
    EXPECT_EQ(window->LVRendFej->topLevelItem(0)->text(2), QStringLiteral("Alföldi Kft."));
    window->LVRendFej->setCurrentItem(window->LVRendFej->topLevelItem(0));
    ASSERT_EQ(window->LVRendTet->topLevelItemCount(), 1);
    EXPECT_EQ(window->LVRendTet->topLevelItem(0)->text(2), QStringLiteral("10.00 db"));
    EXPECT_EQ(window->LVRendTet->topLevelItem(0)->text(3), QStringLiteral("4.00 db"));
    EXPECT_EQ(window->LVRendTet->topLevelItem(0)->text(4), QStringLiteral("6.00 db"));
    ASSERT_EQ(window->LVAjanlFej->topLevelItemCount(), 1);
    EXPECT_EQ(window->LVAjanlFej->topLevelItem(0)->text(0), QStringLiteral("VR000002"));
    window->LezartRendelesek->setChecked(true);
    EXPECT_EQ(window->LVRendFej->topLevelItemCount(), 2);
}

} // namespace
