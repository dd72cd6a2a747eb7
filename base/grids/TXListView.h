// The list view of many windows: columns of text, header clicks that sort
// (numeric columns by value), and a data list of its own that feeds the view
// in virtual mode, so that a large result set shows without creating an
// item per row. Windows fill either the items (ordinary mode) or the data
// list (virtual mode, OwnerData) and then set the item count.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QTreeView>

#include <functional>
#include <utility>

class TXListViewModel;

// An item of the ordinary mode.
struct TXListItem {
    QString Caption;
    QStringList SubItems;
    int ImageIndex = -1;
    bool Checked = false;
    QByteArray Data;
};

// A record of the data list (virtual mode).
struct TXListDataItem {
    QString Caption;
    // Every further column's text followed by SubItemSeparator, in column order.
    QString SubItems;
    int ImageIndex = -1;
    // A block owned by the record.
    QByteArray Data;
};

class TXListView : public QTreeView {
    Q_OBJECT
public:
    static constexpr QChar SubItemSeparator = QChar(0x00FF);
    using TCompareEvent = std::function<int(const TXListItem& a, const TXListItem& b, int column)>;

    explicit TXListView(QWidget* parent = nullptr);
    ~TXListView() override;

    // The window accepts dropped files (FilesDropped).
    bool AcceptFiles() const { return acceptDrops(); }
    void SetAcceptFiles(bool accept) { setAcceptDrops(accept); }
    // One letter a column: 'd' a numeric column, anything else text.
    QString ColumnType;
    // A click with nothing selected selects the focused item first.
    bool FocusToSelect = false;
    // The ordinary mode's compare; the view's own rule until a window replaces it.
    TCompareEvent OnCompare;
    // Virtual mode without a data list: the window gives each shown row
    // when the view asks for it, and answers the type-ahead (the row found
    // from start on, -1 for none).
    std::function<void(int row, TXListDataItem& item)> OnData;
    std::function<int(const QString& text, int start)> OnDataFind;

    void AddColumn(const QString& caption, int width, Qt::Alignment alignment = Qt::AlignLeft);
    // The columns go; the items keep their texts.
    void ClearColumns();
    int ColumnCount() const;
    void SetImages(const QList<QIcon>& images);
    void SetCheckboxes(bool on);
    bool Checkboxes() const;

    bool OwnerData() const;
    void SetOwnerData(bool on);
    // Ordinary mode: the items; virtual mode: the count of rows shown.
    int ItemCount() const;
    void SetItemCount(int count);

    // --- ordinary mode ---
    TXListItem& AddItem(const QString& caption, const QStringList& subItems = {});
    TXListItem& Item(int index);
    void DeleteItem(int index);
    void ClearItems();
    // A copy of the item goes to the new index (one further when the item
    // stands before it), the old one is deleted and the copy selected; the
    // copy comes unchecked. A negative index does nothing.
    void MoveItem(int item, int newIndex);

    // --- virtual mode ---
    static QString JoinSubItems(const QStringList& texts);
    QList<TXListDataItem>& DataList();
    TXListDataItem& GetDataItem(int index);
    void ClearData();
    void DeleteDataItem(int index);
    void SortByColumn(int column);
    // Keys of (column, width): column 0 the caption, column k sub-item k - 1;
    // each part padded with the character 1 or cut to its width.
    void SortByColumns(const QList<std::pair<int, int>>& keys);
    // The first record from start on (then from the top when wrapping) whose
    // caption begins with the text, without regard to case; -1 when none.
    int FindDataItem(const QString& text, int start, bool wrap) const;

    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return ascending_; }
    // The column's text of a row in either mode.
    QString ItemText(int row, int column) const;
    int ItemIndex() const;
    void SetItemIndex(int index);

signals:
    void FilesDropped(const QStringList& files);

protected:
    void keyboardSearch(const QString& search) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void HeaderClicked(int column);
    void SortItems();
    void SelectFocusedWhenNone(int focused);
    bool IsNumeric(int column) const;

    TXListViewModel* model_;
    int sortColumn_ = 0;
    bool ascending_ = true;
    int focusedAtPress_ = -1;
    QString searchText_;
    qint64 lastSearch_ = 0;
};
