// The order manager's rows: ordered and delivered quantities by the note
// lines linked to each row, the row and order states, which orders and
// offers are listed, and the view it keeps.
#include "app/managers/ordermanager/rules/ManagedOrders.h"

#include "tests/app/managers/ordermanager/OrderManagerFixture.h"

#include <QLocale>

namespace {

using managers::TManagedItem;
using namespace ordermanagertest;

TEST_F(OrderManagerTest, RowsGiveWhatWasOrderedAndWhatTheirLinkedNoteLinesDelivered)
{
    LoggedIn();
    TTopMan man;
    AddPartnerAndArticle(man);
    // Each row gives the quantity left on it, the quantity delivered by linked note lines and the
    // value. What was ordered is the sum of the first two, so {6, 4, 600} stands for 10 ordered
    // and 4 delivered.
    const THeader order = Voucher(man, 10, "VR000001", managers::kManagedOrder, 1,
                                  {{6, 4, 600}, {5, 0, 500}, {0, 3, 0}});
    const std::vector<TManagedItem> items = managers::ManagedItems(man, order);
    // An assertion, because the loop below indexes the expected array by the number of items and
    // must not run past its three entries.
    ASSERT_EQ(items.size(), 3u);
    struct TExpected {
        double ordered, delivered, unitPrice;
        managers::TItemState state;
    };
    // An order's unit price is the value divided by the quantity left: 600 / 6 and 500 / 5 both
    // give 100. The third row has nothing left and no value, and its price is 0 instead of a
    // division by zero.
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
    // The value 250 is taken as it stands, not divided by the quantity 2 as it would be for an
    // order.
    EXPECT_DOUBLE_EQ(managers::ManagedItems(man, offer).front().unitPrice, 250);
}

// The order's state by its rows, and the image it is drawn with.
TEST_F(OrderManagerTest, TheDeliveryStateCountsFullPartlyAndEmptyRows)
{
    // The header and rows are made up in memory, so these rules are checked without a login or
    // tables.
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
        int state, image;
    };
    // An open row beside a full one still gives 3, while a partly delivered row brings the order
    // to 2. An empty row leads to 0 even beside an open one, and an order without rows counts as
    // 1.
    const TCase cases[] = {
        {"nothing delivered", {item(5, managers::kItemOpen)}, 1, 0},
        {"all delivered", {item(5, managers::kItemDelivered), item(2, managers::kItemDelivered)}, 3, 44},
        {"one full, one none", {item(5, managers::kItemDelivered), item(5, managers::kItemOpen)}, 3, 44},
        {"half delivered", {item(5, managers::kItemPartly)}, 2, 16},
        {"one full, one half", {item(5, managers::kItemDelivered), item(5, managers::kItemPartly)}, 2, 16},
        {"only empty rows", {item(0, managers::kItemNone)}, 0, 17},
        {"an empty row and an open one", {item(0, managers::kItemNone), item(5, managers::kItemOpen)}, 0, 17},
        {"no rows", {}, 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(managers::DeliveryState(order, c.items), c.state);
        EXPECT_EQ(managers::StateImage(c.state), c.image);
    }
    // The header's status goes before the rows: the same single open row gave 1 above and gives 0
    // once the status is 0.
    order.stat = 0;
    EXPECT_EQ(managers::DeliveryState(order, {item(5, managers::kItemOpen)}), 0) << "void";
    // With the locale's decimal separator, the program's "0,00".
    const QString point = QLocale().decimalPoint();
    // The separator is taken from the locale, so the check holds on machines that write a point as
    // well as on those that write a comma.
    EXPECT_EQ(managers::PriceText(0), u'0' + point + QStringLiteral("00"));
    EXPECT_EQ(managers::QuantityText(2.5, QStringLiteral("db")), u'2' + point + QStringLiteral("50 db"));
}

// A partner's orders by key 2 and an article's by its rows: closed orders
// only on request, offers of any status but void.
TEST_F(OrderManagerTest, APartnersAndAnArticlesOrdersAndOffers)
{
    LoggedIn();
    TTopMan man;
    AddPartnerAndArticle(man);
    Voucher(man, 10, "VR000001", managers::kManagedOrder, 1, {{6, 4, 600}});
    // Its two rows hold the same article, so the article's list names this order twice while the
    // partner's names it once.
    Voucher(man, 10, "VR000002", managers::kManagedOrder, 2, {{1, 0, 100}, {2, 0, 200}});  // closed
    Voucher(man, 10, "VR000003", managers::kManagedOffer, 3, {{2, 0, 250}});
    Voucher(man, 10, "VR000004", managers::kManagedOffer, 0, {{2, 0, 250}});  // void
    // A voucher that is neither an order nor an offer; it belongs to the same partner and article
    // but must appear in none of the lists.
    Voucher(man, 10, "VR000005", 0, 1, {{1, 0, 100}});
    const auto numbers = [](const std::vector<managers::TManagedVoucher>& vouchers) {
        QStringList found;
        for (const managers::TManagedVoucher& voucher : vouchers)
            found << QString::fromLatin1(voucher.header.bszam, 8);
        return found.join(u' ');
    };
    const QByteArray partner("V00001"), article("P0001");
    EXPECT_EQ(numbers(managers::PartnerVouchers(man, partner, managers::kManagedOrder, false)),
              QStringLiteral("VR000001"));
    EXPECT_EQ(numbers(managers::PartnerVouchers(man, partner, managers::kManagedOrder, true)),
              QStringLiteral("VR000001 VR000002"));
    // The offer with status 3 is listed although closed ones were not asked for, as that switch
    // concerns orders only. VR000004 is missing because it is void.
    EXPECT_EQ(numbers(managers::PartnerVouchers(man, partner, managers::kManagedOffer, false)),
              QStringLiteral("VR000003"));
    EXPECT_TRUE(managers::PartnerVouchers(man, "V00002", managers::kManagedOrder, true).empty());
    // Once per row of the article.
    EXPECT_EQ(numbers(managers::ArticleVouchers(man, article, managers::kManagedOrder, true)),
              QStringLiteral("VR000001 VR000002 VR000002"));
    // The switch for closed orders works on the article's list too and removes both entries of
    // VR000002.
    EXPECT_EQ(numbers(managers::ArticleVouchers(man, article, managers::kManagedOrder, false)),
              QStringLiteral("VR000001"));
    // An article's offers by their rows, whatever their header's status.
    EXPECT_EQ(numbers(managers::ArticleVouchers(man, article, managers::kManagedOffer, false)),
              QStringLiteral("VR000003 VR000004"));
    // The one row of VR000001 has 4 of 10 delivered, so the voucher comes with the state for
    // partly delivered already worked out.
    EXPECT_EQ(managers::PartnerVouchers(man, partner, managers::kManagedOrder, false).front().deliveryState, 2);
}

TEST_F(OrderManagerTest, TheViewKeptWithThePlacementIsTwentyBytes)
{
    // Five numbers of four bytes each make the twenty. The first starts at byte 0 and the fifth at
    // byte 16, lowest byte first, which is why single bytes can be compared below.
    const managers::TOrderManagerView view{3, 1, 2, 0, 5};
    const QByteArray bytes = view.Encode();
    ASSERT_EQ(bytes.size(), 20);
    EXPECT_EQ(managers::TOrderManagerView::Decode(bytes), view);
    EXPECT_EQ(bytes.at(0), 3);
    EXPECT_EQ(bytes.at(16), 5);
    // One byte short is enough for Decode to give no view at all, so a damaged setting is not read
    // in part.
    EXPECT_FALSE(managers::TOrderManagerView::Decode(bytes.left(19)));
    // Here the length is right and the content is refused: the first number is the page, and 4 is
    // out of its range while the 3 above is accepted.
    EXPECT_FALSE(managers::TOrderManagerView::Decode(managers::TOrderManagerView{4}.Encode())) << "no page 4";
}

} // namespace
