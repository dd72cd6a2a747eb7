// The sheet exchange window. Opened by a caller, it edits a workbook on a
// copy the caller takes back ("&Rendben"/"&Pardon"). As "EXCSERV" it fills a
// workbook brought from outside with the company's data: the header row
// (a whole row selected) gives the columns and the key selectors, the data
// items of the three lists go onto columns, "&Feldolgozás" writes every
// row, "&Kiírás" saves the workbook, and the layout is kept as a macro.
#pragma once

#include "app/exchangewindows/sheetservice/SheetExchange.h"

#include <QDialog>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TF1Book6;
class TSheetView;
class TXButton;

namespace sheetservice {
class TMacroStore;
}

class TService : public QDialog {
    Q_OBJECT
public:
    explicit TService(QWidget* owner, bool exchange = false);
    ~TService() override;

    TSheetView* Sheet = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // The window's own workbook.
    TF1Book6& WorkBook() { return *book_; }
    // Takes a copy of the workbook as a whole.
    void SetWorkBook(const TF1Book6& book);
    // Copies the window's workbook as a whole into book.
    void CopyWorkBookTo(TF1Book6& book) const;

    // --- The exchange (EXCSERV) ------------------------------------------
    QWidget* Panel = nullptr;  // "A lista formázása"
    QTabWidget* Lists = nullptr;
    QListWidget* CikkList = nullptr;
    QListWidget* BizList = nullptr;
    QListWidget* PartnerList = nullptr;
    QComboBox* CikkKod = nullptr;
    QComboBox* BizKod = nullptr;
    QComboBox* PartnerKod = nullptr;
    QTreeWidget* Columns = nullptr;
    TXButton* BtnBeolvas = nullptr;
    TXButton* BtnFeldolg = nullptr;
    TXButton* BtnKiir = nullptr;
    QAction* MnuTorles = nullptr;
    QAction* MnuMakrok = nullptr;
    QAction* MnuUjMakro = nullptr;
    QAction* MnuFormazas = nullptr;

    // The row becomes the header row: selectors and column tree anew.
    void SetHeaderRow(int row);
    // The list's item onto the column (index in the tree) with the number
    // format; a column holding one already refuses it.
    bool DropItem(int column, sheetservice::TItemKind kind, int item, const QString& format = QString());
    // A drop as the user makes it: the column's number format is chosen in
    // the sheet's number-format dialog first (over a workbook of its own).
    bool DropChosen(int column, sheetservice::TItemKind kind, int item);
    void ReadWorkbook(const QString& path);
    // "&Feldolgozás"; the rows written.
    int Process();
    void WriteWorkbook(const QString& path, int filterIndex);
    // "Uj Makró" under the name (asked when empty); "Makrók" by the name
    // (picked in the macro window when empty).
    void NewMacro(QString name = QString());
    void ApplyMacro(QString name = QString());
    const std::vector<sheetservice::TColumn>& ColumnLayout() const { return columns_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildExchange();
    void AddUserFieldItems(QListWidget* list, sheetservice::TItemKind kind);
    QListWidget* ListOf(sheetservice::TItemKind kind) const;
    void FillTree();
    void ChooseKey(QComboBox* selector, int col);
    int KeyOf(const QComboBox* selector) const;
    void OnSelection();

    std::unique_ptr<TF1Book6> book_;
    bool exchange_ = false;
    int headerRow_ = 0;
    int fileType_ = 0;
    int readFilter_ = 1;
    QString readPath_;
    std::vector<sheetservice::TColumn> columns_;
    std::unique_ptr<sheetservice::TEx01DM> data_;
    std::unique_ptr<sheetservice::TMacroStore> macros_;
};

// The macro window "MacroForm": the macros of the store with their records,
// "&Törlés" (F3) deletes the selected macro, "&Rendben" picks it.
class TMacroForm : public QDialog {
    Q_OBJECT
public:
    TMacroForm(sheetservice::TMacroStore& store, QWidget* owner);
    QTreeWidget* Tree = nullptr;
    TXButton* BtnTorles = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    void TreeUpdate();
    // The selected node's text once confirmed; empty otherwise.
    QString Chosen() const;

private:
    sheetservice::TMacroStore& store_;
};

// EXCSERV's window, a window of its own that closes itself.
QWidget* CreateExchangeService(QWidget* owner);
