/*
 * Feeds one item list of the process manager to a Qt view, the list kind given at construction
 * fixing its columns. SetBlocks, AppendBlock and RemoveBlock change the rows between the begin and
 * end calls Qt requires, so attached views stay in step; a block edited in place through Block
 * shows up after RefreshRow. data answers from the block of the row: column 0 is its caption,
 * column n its text n - 1. Status columns also get an image number from ImageIndex, which the
 * function given to SetImages turns into an icon.
 */
#include "app/processes/window/TPrmItemModel.h"

#include "app/processes/rules/ItemReferences.h"

namespace processes {
namespace {

// The columns (caption first) that show a status image, by list.
struct TStatusColumns {
    // -1 matches no real column, so a list without status columns shows images in its caption
    // column alone.
    int own = -1;
    int aggregate = -1;
    int user = -1;
};

// The numbers index ColumnTitles of the same list and must move with it: in Documents, 8 is "Saját
// státusz", 9 "Összesített státusz" and 10 "Felh. státusz". A title inserted before them shifts
// all three.
TStatusColumns StatusColumns(TItemList list)
{
    switch (list) {
    case TItemList::Documents: return {8, 9, 10};
    case TItemList::Vouchers: return {6, 7, 9};
    default: return {};
    }
}

// User status n shows image 12 + n.
constexpr int kFirstUserStatusImage = 12;

} // namespace

// titles_ is built from the parameter once and sets the column count for the model's whole life.
TPrmItemModel::TPrmItemModel(TItemList list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), titles_(ColumnTitles(list))
{
}

QStringList TPrmItemModel::ColumnTitles(TItemList list)
{
    switch (list) {
    case TItemList::Documents:
        return {QStringLiteral("Iktató"), QStringLiteral("Téma"), QStringLiteral("Tárolás helye"),
                QStringLiteral("Dátum"), QStringLiteral("Tipus"), QStringLiteral("Kitől"), QStringLiteral("Kinek"),
                QStringLiteral("Telj. dátum"), QStringLiteral("Saját státusz"),
                QStringLiteral("Összesített státusz"), QStringLiteral("Felh. státusz")};
    case TItemList::Vouchers:
        return {QStringLiteral("Iktató"), QStringLiteral("Bizonylat azonosító"), QStringLiteral("Dátum"),
                QStringLiteral("Érték"), QStringLiteral("Tipus"), QStringLiteral("Partner"),
                QStringLiteral("Saját státusz"), QStringLiteral("Összesített státusz"), QStringLiteral("Posta"),
                QStringLiteral("Felh. státusz"), QStringLiteral("Fiz.hat.")};
    default:
        return {QStringLiteral("Iktató"), QStringLiteral("Azonosító"), QStringLiteral("Dátum"),
                QStringLiteral("Tipus")};
    }
}

void TPrmItemModel::SetBlocks(std::vector<TItemBlock> blocks)
{
    // A reset makes views drop their selection and every index they hold, so rows must be looked
    // up again afterwards, for instance with RowOfItem.
    beginResetModel();
    blocks_ = std::move(blocks);
    endResetModel();
}

int TPrmItemModel::AppendBlock(TItemBlock block)
{
    const int row = int(blocks_.size());
    beginInsertRows({}, row, row);
    blocks_.push_back(std::move(block));
    endInsertRows();
    return row;
}

void TPrmItemModel::RemoveBlock(int row)
{
    // An out-of-range row, such as -1 from RowOfItem, is ignored before Qt is told of a removal.
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    blocks_.erase(blocks_.begin() + row);
    endRemoveRows();
}

void TPrmItemModel::RefreshRow(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int TPrmItemModel::RowOfItem(int32_t itemId) const
{
    for (size_t row = 0; row < blocks_.size(); ++row)
        if (blocks_[row].Id() == itemId)
            return int(row);
    return -1;
}

int TPrmItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(blocks_.size());
}

int TPrmItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(titles_.size());
}

// The caption column takes the block's own image. The status columns read the item's head, so a
// block with no item bytes gets -1 before Head is called. The aggregate image is derived from the
// displayed text, found at column - 1 because the caption is not among the texts. User status 3
// gives 12 + 3 = 15.
int TPrmItemModel::ImageIndex(const TItemBlock& block, int column) const
{
    if (column == 0)
        return block.image;
    const TStatusColumns columns = StatusColumns(list_);
    if (block.item.bytes.empty())
        return -1;
    if (column == columns.own)
        return block.item.Head().jelzo;
    if (column == columns.aggregate)
        return StatusImageIndex(block.texts.value(column - 1));
    if (column == columns.user)
        return kFirstUserStatusImage + block.item.Head().fhstat;
    return -1;
}

QVariant TPrmItemModel::data(const QModelIndex& index, int role) const
{
    // A view may ask with an index that is invalid or past the end, and the block lookup below has
    // no check of its own.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const TItemBlock& block = blocks_[size_t(index.row())];
    switch (role) {
    // value() yields an empty string when a block has fewer texts than the list has columns.
    case Qt::DisplayRole: return index.column() == 0 ? block.caption : block.texts.value(index.column() - 1);
    case ImageIndexRole: return ImageIndex(block, index.column());
    case ItemIdRole: return block.Id();
    case Qt::DecorationRole: {
        const int image = ImageIndex(block, index.column());
        // Without an image function the cell has no icon, yet ImageIndexRole still reports the
        // number.
        if (image < 0 || !images_)
            return {};
        return images_(image);
    }
    default: return {};
    }
}

QVariant TPrmItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles_.size())
        return {};
    return titles_[section];
}

} // namespace processes
