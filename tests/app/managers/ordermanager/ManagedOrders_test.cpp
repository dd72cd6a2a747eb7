// The order manager's rows: ordered and delivered quantities by the note
// lines linked to each row, the row and order states, which orders and
// offers are listed; and the window opened from its menu code after a demo
// login.
#include "app/managers/ordermanager/TRM.h"
#include "app/managers/ordermanager/rules/ManagedOrders.h"

#include "tests/app/managers/ordermanager/OrderManagerFixture.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using managers::TManagedItem;
using namespace ordermanagertest;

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
