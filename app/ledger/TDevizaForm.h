// The currencies, banks and exchange rates shared by every company (FKV42):
// a tree of banks and their currencies beside the grid of the selected
// currency's rates. The rules live in CurrencyTable; a rate save replaces
// the currency's records in one transaction.
#pragma once

#include "app/ledger/CurrencyTable.h"
#include "app/picklists/codepick/TCodePick.h"

#include <QDialog>

#include <memory>

class QAction;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TSuperGrid;
class TTopFile;
class TTopMan;
class TXButton;

class TDevizaForm : public QDialog {
    Q_OBJECT
public:
    explicit TDevizaForm(QWidget* owner);
    ~TDevizaForm() override;

    QTreeWidget* TreeView = nullptr;
    QSplitter* Splitter = nullptr;
    TSuperGrid* DevizaGrid = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnTorol = nullptr;
    TXButton* BtnMentes = nullptr;
    TXButton* BtnPardon = nullptr;
    QAction* ActBank = nullptr;
    QAction* ActDeviza = nullptr;
    QAction* ActBankDel = nullptr;

    void TreeLoad();
    void ArfLoad();
    // Asks to save unsaved rates; false when the save was refused.
    bool Mentes();
    void BankExecute();
    // The ISO-code dialog's choice gives a new currency of the selected bank.
    void DevizaExecute();
    void DevizaWithIso(const QString& iso);
    void BankDelExecute();
    QStringList IsoCodes() const;
    // "&Uj árfolyam": a new row of today's date; a grid holding only its
    // empty row takes the rate in that row.
    void DevizaGridNewBegin();
    bool DevizaGridOK();
    void TreeViewChange();
    void BtnPardonClick();
    bool Changed() const { return changed_; }

    // The rows of the grid as rate rows; false with a message for a bad cell.
    bool GridRows(std::vector<ledger::TRateRow>& rows) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillGrid(const std::vector<ledger::TRateRow>& rows);
    // A new, changed or deleted row: the tree waits until the rows are saved.
    void StartEditing();
    void EndEditing();
    bool RowBlank(int row) const;
    bool SelectedCurrency(char (&number)[3]) const;
    const ledger::TBankNode* SelectedBank() const;
    void SavePlacement();

    std::unique_ptr<TTopMan> man_;
    TTopFile* deviza_ = nullptr;
    TTopFile* bank_ = nullptr;
    std::vector<ledger::TBankNode> tree_;
    picklists::TCodePick* bankPick_ = nullptr;
    bool changed_ = false;
    bool filling_ = false;
    bool editing_ = false;
};

QWidget* CreateDevizaForm(QWidget* owner);
