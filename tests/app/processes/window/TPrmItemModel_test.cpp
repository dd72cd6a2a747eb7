// The item lists' rows: the column titles by list, the caption first, and
// the images of the status columns.
#include "app/processes/window/TPrmItemModel.h"

#include "app/vouchers/ProcessFiling.h"
#include "tests/kit/TestApplication.h"


#include <gtest/gtest.h>

using namespace processes;

namespace {

// Tests the item model on its own, with blocks built in memory and no files behind them. Column 0
// shows a block's caption and column n its texts[n - 1], while the kind of list decides which
// columns carry status images. The model answers with an image number and fetches the icon through
// the SetImages callback only when a cell has one. Rows are found by item id, and a block edited
// in place needs RefreshRow before views hear of it.
TItemBlock Block(int32_t id, uint16_t kind, uint8_t status, uint8_t userStatus, const QStringList& texts)
{
    TItemBlock block;
    // The bytes must have their full size before Head() is used below, since it writes into this
    // buffer. Zeros keep the fields that are not set here defined.
    block.item.bytes.assign(sizeof(vouchers::TVoucherItem), 0);
    block.item.length = int(block.item.bytes.size());
    block.item.Head().azon = id;
    block.item.Head().tipus = kind;
    block.item.Head().jelzo = status;
    block.item.Head().fhstat = userStatus;
    block.caption = QStringLiteral("KI/%1").arg(id);
    block.texts = texts;
    block.image = 11;
    return block;
}

QStringList Titles(const TPrmItemModel& model)
{
    QStringList titles;
    for (int column = 0; column < model.columnCount(); ++column)
        titles << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return titles;
}

TEST(PrmItemModel, EachListHasItsColumns)
{
    TestApplication();
    EXPECT_EQ(Titles(TPrmItemModel(TItemList::All)),
              (QStringList{"Iktató", "Azonosító", "Dátum", "Tipus"}));
    EXPECT_EQ(Titles(TPrmItemModel(TItemList::Documents)),
              (QStringList{"Iktató", "Téma", "Tárolás helye", "Dátum", "Tipus", "Kitől", "Kinek", "Telj. dátum",
                           "Saját státusz", "Összesített státusz", "Felh. státusz"}));
    // The status columns do not sit together here: "Posta" at 8 separates the aggregate at 7 from
    // the user status at 9. In the document list the three are 8, 9 and 10.
    EXPECT_EQ(Titles(TPrmItemModel(TItemList::Vouchers)),
              (QStringList{"Iktató", "Bizonylat azonosító", "Dátum", "Érték", "Tipus", "Partner", "Saját státusz",
                           "Összesített státusz", "Posta", "Felh. státusz", "Fiz.hat."}));
}

// The own status by the item's status, the aggregate by the text shown, the
// user status as 12 + its number; other columns none, the caption the row's.
TEST(PrmItemModel, TheStatusColumnsShowTheirImages)
{
    TestApplication();
    struct TCase {
        TItemList list;
        // Column numbers that count the caption as 0. The text of column 6 is therefore texts[5],
        // "Elfogadva" in the voucher case.
        int own, aggregate, user;
        QStringList texts;
    };
    const TCase cases[] = {
        {TItemList::Vouchers, 6, 7, 9,
         {"3 1 2007.03.15", "2007.03.15", "1000", "3", "Partner", "Elfogadva", "Elutasítva", "", "Lezárva", ""}},
        {TItemList::Documents, 8, 9, 10,
         {"Téma", "", "2007.03.15", "Levél", "Kitől", "Kinek", "", "Elfogadva", "Elutasítva", "Lezárva"}},
    };
    for (const TCase& c : cases) {
        TPrmItemModel model(c.list);
        int images = 0;
        // Counts the requests and returns an empty icon, as only the number of calls matters.
        model.SetImages([&images](int) {
            ++images;
            return QIcon();
        });
        // Both cases use the same item kind, so the differing image columns can come only from the
        // list the model was made for.
        model.SetBlocks({Block(4, vouchers::kVoucherItem, vouchers::kItemAccepted, 2, c.texts)});
        const auto image = [&model](int column) { return model.index(0, column).data(TPrmItemModel::ImageIndexRole).toInt(); };
        EXPECT_EQ(image(0), 11);
        EXPECT_EQ(image(c.own), vouchers::kItemAccepted);
        // The item itself is accepted, but the text in this column says "Elutasítva". The two
        // status columns expect different images, so swapping their sources would show.
        EXPECT_EQ(image(c.aggregate), vouchers::kItemRejected);
        // The block's user status is 2, and 12 + 2 gives 14.
        EXPECT_EQ(image(c.user), 14);
        EXPECT_EQ(image(1), -1);
        EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("KI/4"));
        EXPECT_EQ(model.index(0, 1).data().toString(), c.texts[0]);
        EXPECT_EQ(model.index(0, 0).data(TPrmItemModel::ItemIdRole).toInt(), 4);
        (void)model.index(0, 1).data(Qt::DecorationRole);
        EXPECT_EQ(images, 0) << "a column without an image asks for none";
        (void)model.index(0, c.own).data(Qt::DecorationRole);
        EXPECT_EQ(images, 1);
    }
    // A project list has no status columns.
    TPrmItemModel all(TItemList::All);
    // The item does have a status and a user status, yet only the caption column may carry an
    // image; hence the loop starts at 1.
    all.SetBlocks({Block(1, vouchers::kDocumentItem, 2, 1, {"Téma", "2007.03.15", "Dokumentum"})});
    for (int column = 1; column < all.columnCount(); ++column)
        EXPECT_EQ(all.index(0, column).data(TPrmItemModel::ImageIndexRole).toInt(), -1);
}

TEST(PrmItemModel, RowsAreAddedFoundAndRemoved)
{
    TestApplication();
    TPrmItemModel model(TItemList::All);
    model.SetBlocks({Block(1, 1, 0, 0, {}), Block(2, 2, 0, 0, {})});
    // AppendBlock returns the new row's index: after rows 0 and 1 it is 2.
    EXPECT_EQ(model.AppendBlock(Block(5, 1, 0, 0, {})), 2);
    EXPECT_EQ(model.RowOfItem(5), 2);
    EXPECT_EQ(model.RowOfItem(9), -1);
    int changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&changed] { ++changed; });
    // Block gives access to the stored block itself, so the caption changes at once. The edit and
    // RefreshRow together must send one dataChanged.
    model.Block(1).caption = QStringLiteral("KI/9");
    model.RefreshRow(1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("KI/9"));
    model.RemoveBlock(0);
    // A row past the end is ignored: of three rows only the first is gone, and item 2 moves up
    // from row 1 to row 0.
    model.RemoveBlock(7);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.RowOfItem(2), 0);
}

} // namespace
