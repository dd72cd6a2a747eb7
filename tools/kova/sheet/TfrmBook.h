// "Lista": KOVA's sheet window. Fillers write a generated list into it row
// by row while it is hidden and show it when done; the user then edits,
// sorts, prints, saves or opens workbooks in it, and a double click on a
// cell holding a whole number opens the event of that ID. The column widths
// of each named list are kept per user under "frmBook." and the list name.
#pragma once

#include "base/sheetform/TF1Form.h"
#include "tools/kova/common/KovaListSheet.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class QAction;
class QMenu;

namespace kova::common {
class TKovaCom;
}

namespace kova::sheet {

// A style of the list: font, its colour and bits, the solid fill and the
// border of all four edges (colours with red in the low byte).
struct TBookStyle {
    QString FontName;
    double FontSize = 8;
    int FontColor = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;
    int PatternColor = 0xFFFFFF;
    int BorderStyle = 0;
    int BorderColor = 0;
};

// The eight styles 0 to 7.
const std::array<TBookStyle, 8>& BookStyles();

// The stored widths: a 32-bit count, then that many 32-bit widths. A count
// beyond the data, negative or above 255 reads what is there, at most 255.
std::vector<int> ReadStoredWidths(const QByteArray& value);
QByteArray StoredWidths(const std::vector<int>& widths);

class TfrmBook : public TF1Form, public common::TKovaListSheet {
    Q_OBJECT
public:
    // The list's name keys its widths; without one BeginList's title does.
    TfrmBook(common::TKovaCom& com, QWidget* owner, const QString& listName = QString());
    ~TfrmBook() override;

    // The list sheet's operations. BeginList: the date and time, "BORVIKA - "
    // and the module word, the title centred, in style 0, the current row
    // two rows below, the list's stored widths applied. WriteCell's
    // alignment: 0 general, 1 right, 2 centred.
    void BeginList(const QString& title, const QString& moduleWord, int columnCount) override;
    void WriteCell(int column, const QString& text, int alignment) override;
    void WriteSpanned(int firstColumn, int lastColumn, const QString& text) override;
    int NextRow(int count) override;
    void SetColumnWidth(int column, int pixels) override;
    void FormatRows(int row, int rowCount, int style, int columnCount, int firstColumn) override;
    void SetActiveCell(int row, int column) override;
    QWidget* Window() override { return this; }

    // The captions centred in columns 1..n of the current row, the widths
    // of columns 1..m, style 1 across max(n, m) columns.
    void WriteHeaderRow(const QStringList& captions, const std::vector<int>& widths, bool advance);
    int GetColumnWidth(int column) const;
    // 1 everything, 2 formats, 3 contents of the selection.
    void ClearSelection(int kind);
    // The list's name and column count; the stored widths of the list, at
    // most count of them, applied.
    void LoadColumnWidths(const QString& listName, int count);
    void SetFixedRows(int count);

    int CurrentRow() const { return currentRow_; }
    const QString& ListName() const { return listName_; }

    // The action table's commands.
    void OpenFile();
    void SaveFileAs();
    void PrintBook();
    void Cut();
    void Paste();
    void DeleteSheet();
    void SelectAll();
    void Replace();
    void InsertSheet();
    void SortSelection();
    void FreezePanes();
    void UnfreezePanes();
    // A whole number in the cell opens that event.
    void CellDoubleClicked(int row, int column);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildActions();
    void UpdateActions();
    // Runs the command; an error is shown, the sheet as it was.
    void Guarded(const std::function<void()>& command, const QString& fileName = QString());
    void SaveWidths();
    // The cell given the format a change makes of its present one. A list
    // uses few formats, so each change of each format is made once through
    // the book's format calls and then set by its id with the cell's value.
    void Reformat(int row, int col, int change, const std::function<void()>& slowChange);

    common::TKovaCom& com_;
    int currentRow_ = 1;
    QString listName_;
    int columnCount_ = 255;
    bool widthsSaved_ = false;
    // (format id before, change) -> format id after; changes are the styles
    // 0-7 and 100 + an alignment.
    std::map<std::pair<uint32_t, int>, uint32_t> formats_;
    uint64_t formatsGeneration_ = 0;
    QMenu* popup_ = nullptr;
    QAction* deleteSheet_ = nullptr;
    QAction* freeze_ = nullptr;
    QAction* unfreeze_ = nullptr;
};

}  // namespace kova::sheet
