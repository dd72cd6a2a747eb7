#include "base/grids/TXListView.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/helpers/WindowOps.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

class TXListViewModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    QStringList Captions;
    QList<Qt::Alignment> Alignments;
    QList<TXListItem> Items;
    QList<TXListDataItem> DataList;
    QList<QIcon> Images;
    bool OwnerData = false;
    bool Checkboxes = false;
    int VirtualCount = 0;

    void Reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    void InsertItem(int at, const TXListItem& item)
    {
        beginInsertRows({}, at, at);
        Items.insert(at, item);
        endInsertRows();
    }
    void RemoveItem(int at)
    {
        beginRemoveRows({}, at, at);
        Items.removeAt(at);
        endRemoveRows();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : (OwnerData ? VirtualCount : static_cast<int>(Items.size()));
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(Captions.size());
    }

    static QString DataText(const TXListDataItem& record, int column)
    {
        if (column == 0)
            return record.Caption;
        // A column without its separator stays empty.
        const QStringList parts = record.SubItems.split(TXListView::SubItemSeparator);
        return column - 1 < parts.size() - 1 ? parts[column - 1] : QString();
    }

    std::function<void(int, TXListDataItem&)>* OnData = nullptr;

    bool AskedRecord(int row, TXListDataItem& record) const
    {
        if (OnData == nullptr || !*OnData)
            return false;
        (*OnData)(row, record);
        return true;
    }

    QString Text(int row, int column) const
    {
        TXListDataItem asked;
        if (OwnerData && AskedRecord(row, asked))
            return DataText(asked, column);
        if (OwnerData)
            return row < DataList.size() ? DataText(DataList[row], column) : QString();
        if (row >= Items.size())
            return {};
        const TXListItem& item = Items[row];
        return column == 0 ? item.Caption : item.SubItems.value(column - 1);
    }

    int ImageIndex(int row) const
    {
        TXListDataItem asked;
        if (OwnerData && AskedRecord(row, asked))
            return asked.ImageIndex;
        if (OwnerData)
            return row < DataList.size() ? DataList[row].ImageIndex : -1;
        return row < Items.size() ? Items[row].ImageIndex : -1;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return Text(index.row(), index.column());
        if (role == Qt::DecorationRole && index.column() == 0) {
            const int image = ImageIndex(index.row());
            return image >= 0 && image < Images.size() ? QVariant(Images[image]) : QVariant();
        }
        if (role == Qt::CheckStateRole && index.column() == 0 && Checkboxes && !OwnerData)
            return Items[index.row()].Checked ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole && index.column() < Alignments.size())
            return int(Alignments[index.column()] | Qt::AlignVCenter);
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole || OwnerData || !index.isValid())
            return false;
        Items[index.row()].Checked = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {role});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (Checkboxes && !OwnerData && index.column() == 0)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return Captions.value(section);
        return {};
    }
};

TXListView::TXListView(QWidget* parent)
    : QTreeView(parent), model_(new TXListViewModel(this))
{
    model_->OnData = &OnData;
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &TXListView::HeaderClicked);
}

TXListView::~TXListView() = default;

void TXListView::AddColumn(const QString& caption, int width, Qt::Alignment alignment)
{
    model_->Reset([&] {
        model_->Captions << caption;
        model_->Alignments << alignment;
    });
    setColumnWidth(static_cast<int>(model_->Captions.size()) - 1, width);
}

void TXListView::ClearColumns()
{
    model_->Reset([&] {
        model_->Captions.clear();
        model_->Alignments.clear();
    });
}

int TXListView::ColumnCount() const { return static_cast<int>(model_->Captions.size()); }
void TXListView::SetImages(const QList<QIcon>& images) { model_->Images = images; viewport()->update(); }
bool TXListView::Checkboxes() const { return model_->Checkboxes; }

void TXListView::SetCheckboxes(bool on)
{
    model_->Reset([&] { model_->Checkboxes = on; });
}

bool TXListView::OwnerData() const { return model_->OwnerData; }

void TXListView::SetOwnerData(bool on)
{
    model_->Reset([&] { model_->OwnerData = on; });
}

int TXListView::ItemCount() const { return model_->rowCount(); }

void TXListView::SetItemCount(int count)
{
    if (model_->OwnerData)
        model_->Reset([&] { model_->VirtualCount = qMax(0, count); });
}

TXListItem& TXListView::AddItem(const QString& caption, const QStringList& subItems)
{
    const int row = static_cast<int>(model_->Items.size());
    model_->InsertItem(row, TXListItem{caption, subItems});
    return model_->Items.last();
}

TXListItem& TXListView::Item(int index) { return model_->Items[index]; }

void TXListView::DeleteItem(int index)
{
    if (index < 0 || index >= model_->Items.size())
        return;
    model_->RemoveItem(index);
}

void TXListView::ClearItems()
{
    model_->Reset([&] { model_->Items.clear(); });
}

void TXListView::MoveItem(int item, int newIndex)
{
    if (newIndex < 0 || item < 0 || item >= model_->Items.size())
        return;
    TXListItem copy = model_->Items[item];
    copy.Checked = false;
    const int at = qMin(static_cast<int>(model_->Items.size()), item < newIndex ? newIndex + 1 : newIndex);
    model_->InsertItem(at, copy);
    const int old = item < at ? item : item + 1;
    DeleteItem(old);
    SetItemIndex(old < at ? at - 1 : at);
}

QString TXListView::JoinSubItems(const QStringList& texts)
{
    QString joined;
    for (const QString& text : texts)
        joined += text + SubItemSeparator;
    return joined;
}

QList<TXListDataItem>& TXListView::DataList() { return model_->DataList; }
TXListDataItem& TXListView::GetDataItem(int index) { return model_->DataList[index]; }

void TXListView::ClearData()
{
    model_->Reset([&] {
        model_->DataList.clear();
        model_->VirtualCount = 0;
    });
}

void TXListView::DeleteDataItem(int index)
{
    if (index < 0 || index >= model_->DataList.size())
        return;
    model_->Reset([&] {
        model_->DataList.removeAt(index);
        model_->VirtualCount = static_cast<int>(model_->DataList.size());
    });
}

bool TXListView::IsNumeric(int column) const
{
    return column >= 0 && column < ColumnType.size() && ColumnType[column] == u'd';
}

QString TXListView::ItemText(int row, int column) const { return model_->Text(row, column); }
int TXListView::ItemIndex() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void TXListView::SetItemIndex(int index)
{
    if (index < 0 || index >= ItemCount()) {
        clearSelection();
        return;
    }
    const QModelIndex at = model_->index(index, 0);
    setCurrentIndex(at);
    selectionModel()->select(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TXListView::SortByColumn(int column)
{
    if (model_->DataList.isEmpty())
        return;
    const bool numeric = IsNumeric(column);
    const bool ascending = ascending_;
    model_->Reset([&] {
        std::sort(model_->DataList.begin(), model_->DataList.end(),
                  [&](const TXListDataItem& a, const TXListDataItem& b) {
                      const QString x = TXListViewModel::DataText(a, column);
                      const QString y = TXListViewModel::DataText(b, column);
                      int order;
                      if (numeric) {
                          const double u = TPrfStdNumbers::StrToNum(x);
                          const double v = TPrfStdNumbers::StrToNum(y);
                          order = u < v ? -1 : (u > v ? 1 : 0);
                      } else {
                          order = x.compare(y, Qt::CaseInsensitive);
                      }
                      return ascending ? order < 0 : order > 0;
                  });
    });
}

void TXListView::SortByColumns(const QList<std::pair<int, int>>& keys)
{
    TWaitCursor wait;
    const auto key = [&keys](const TXListDataItem& record) {
        QByteArray joined;
        for (const auto& [column, width] : keys)
            joined += ToCp1250(TXListViewModel::DataText(record, column)).leftJustified(width, '\x01', true);
        return joined;
    };
    QList<std::pair<QByteArray, TXListDataItem>> keyed;
    keyed.reserve(model_->DataList.size());
    for (const TXListDataItem& record : model_->DataList)
        keyed.append({key(record), record});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    model_->Reset([&] {
        for (int i = 0; i < keyed.size(); ++i)
            model_->DataList[i] = std::move(keyed[i].second);
        model_->VirtualCount = static_cast<int>(model_->DataList.size());
    });
}

int TXListView::FindDataItem(const QString& text, int start, bool wrap) const
{
    const QString wanted = text.toUpper();
    const int count = static_cast<int>(model_->DataList.size());
    const auto matches = [&](int i) { return model_->DataList[i].Caption.toUpper().startsWith(wanted); };
    for (int i = qMax(0, start); i < count; ++i)
        if (matches(i))
            return i;
    if (wrap)
        for (int i = 0; i < qMin(start, count); ++i)
            if (matches(i))
                return i;
    return -1;
}

void TXListView::keyboardSearch(const QString& search)
{
    if (!model_->OwnerData) {
        QTreeView::keyboardSearch(search);
        return;
    }
    // Letters typed in quick succession search on together.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool fresh = now - lastSearch_ > QApplication::keyboardInputInterval();
    lastSearch_ = now;
    searchText_ = fresh ? search : searchText_ + search;
    const int current = qMax(0, ItemIndex());
    const int start = fresh ? current + 1 : current;
    const int found = OnDataFind ? OnDataFind(searchText_, start) : FindDataItem(searchText_, start, true);
    if (found >= 0)
        SetItemIndex(found);
}

// --- sorting by the header ---

void TXListView::HeaderClicked(int column)
{
    if (column == sortColumn_) {
        ascending_ = !ascending_;
    } else {
        sortColumn_ = column;
        ascending_ = true;
    }
    if (model_->OwnerData)
        SortByColumn(column);
    else
        SortItems();
}

void TXListView::SortItems()
{
    const int column = sortColumn_;
    const bool numeric = IsNumeric(column);
    const TCompareEvent compare = OnCompare ? OnCompare : [numeric](const TXListItem& a, const TXListItem& b, int col) {
        const QString x = col == 0 ? a.Caption : a.SubItems.value(col - 1);
        const QString y = col == 0 ? b.Caption : b.SubItems.value(col - 1);
        if (numeric) {
            const double u = TPrfStdNumbers::StrToNum(x);
            const double v = TPrfStdNumbers::StrToNum(y);
            return u < v ? -1 : (u > v ? 1 : 0);
        }
        const QByteArray p = ToCp1250(x);
        const QByteArray q = ToCp1250(y);
        return p < q ? -1 : (q < p ? 1 : 0);
    };
    const bool ascending = ascending_;
    model_->Reset([&] {
        std::stable_sort(model_->Items.begin(), model_->Items.end(), [&](const TXListItem& a, const TXListItem& b) {
            const int order = compare(a, b, column);
            return ascending ? order < 0 : order > 0;
        });
    });
}

// --- mouse and files ---

void TXListView::SelectFocusedWhenNone(int focused)
{
    if (FocusToSelect && focused >= 0 && !selectionModel()->hasSelection())
        SetItemIndex(focused);
}

// A press outside the items takes the focus away; the item focused before
// it is the one selected.
void TXListView::mousePressEvent(QMouseEvent* event)
{
    focusedAtPress_ = ItemIndex();
    SelectFocusedWhenNone(focusedAtPress_);
    QTreeView::mousePressEvent(event);
}

// A click on an item selects it itself; one beside the items leaves the
// selection empty until here.
void TXListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    SelectFocusedWhenNone(focusedAtPress_);
}

void TXListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    focusedAtPress_ = ItemIndex();
    SelectFocusedWhenNone(focusedAtPress_);
    QTreeView::mouseDoubleClickEvent(event);
}

void TXListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrops() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TXListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptDrops() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TXListView::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    if (!files.isEmpty()) {
        event->acceptProposedAction();
        emit FilesDropped(files);
    }
}
