// TSheetView: the widget that shows a TF1Book6: column and row headings, the
// cells with grid lines, the selection and the active cell, frozen rows and
// columns, sheet tabs, the edit bar, and typing an entry into a cell. It paints the visible
// cells only, so sheets of any length scroll at once.
//
// The view never shows a message box: an entry it cannot store (a locked
// cell, a formula that does not parse) is reported by EntryRefused for the
// window to show through the standard message layer.
#pragma once

#include <QAbstractScrollArea>

#include <atomic>

class QLabel;
class QLineEdit;
class QTabBar;
class TF1Book6;

class TSheetView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TSheetView(QWidget* parent = nullptr);
    ~TSheetView() override;

    // Shows book (not owned; it must outlive the view or be replaced first).
    // From now on only the window thread may change it, except while the book
    // is written elsewhere (TF1Book6::SetWrittenElsewhere): then the view shows
    // an empty sheet and reads nothing of the book until it is taken back.
    void SetBook(TF1Book6* book);
    TF1Book6* Book() const { return bound_; }

    // Cell at a point of the viewport; false outside the cells.
    bool CellAt(QPoint pos, int& row, int& col) const;
    QRect CellRect(int row, int col) const;
    // The width the row headings and the columns up to lastCol take on screen.
    int ColumnsWidth(int lastCol) const;
    void EnsureVisible(int row, int col);
    bool IsEditing() const;
    void StartEditing(const QString& initial = QString(), bool keepEntry = true);
    void CommitEditing();
    void CancelEditing();

    // The sheet's own dialogs (window thread only); each works on the
    // selection and answers whether something was set.
    bool FormatCellsDlg(int page);
    bool ColWidthDlg();
    bool RowHeightDlg();
    // Asks for a text and finds it after the active cell; false when the
    // dialog was cancelled or the text is not on the sheet.
    bool FindDlg();
    // Asks for a file name and type to save as; the name keeps what the user typed.
    static bool SaveFileDlg(QWidget* parent, const QString& title, QString& path, int& fileType);

signals:
    void EntryRefused(const QString& message);
    // The user is about to edit a cell; a receiver that sets *refuse keeps
    // the cell as it is (no editor opens).
    void EditStarting(int row, int col, bool* refuse);
    // A typed entry is about to be stored in the cell (an undo records it).
    void EntryAboutToStore(int row, int col);
    // A typed entry has been stored in the cell.
    void EntryStored(int row, int col);
    void ActiveCellChanged(int row, int col);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BookChanged(int changes);
    void Refresh();
    void UpdateScrollBars();
    void UpdateTabs();
    double Scale() const;
    int HeaderWidth() const;
    int HeaderHeight() const;
    int ColX(int col) const; // left edge in viewport pixels
    int RowY(int row) const;
    void MoveActive(int rowStep, int colStep, bool extend);
    void UpdateEditBar();
    void StoreEntry(int row, int col, const QString& entry);

    // The book bound; book_ is the one read, null while a worker writes it.
    TF1Book6* bound_ = nullptr;
    TF1Book6* book_ = nullptr;
    QTabBar* tabs_;
    QLineEdit* editor_;
    QWidget* editBar_;
    QLabel* cellRef_;
    QLineEdit* entryEdit_;
    int editRow_ = 0;
    int editCol_ = 0;
    int anchorRow_ = 1;
    int anchorCol_ = 1;
    std::atomic<int> pendingChanges_ = 0;
};
