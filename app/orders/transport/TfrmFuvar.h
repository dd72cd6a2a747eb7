// "Fuvarösszesítő" (FUVAR01): the freight summaries of a chosen period, the
// selected one with its delivery notes and their lines, new and changed
// summaries through the collectors' freight-summary dialog, the UN limits
// and the two transport reports.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QAbstractTableModel>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class QLabel;
class QTreeView;
class QTreeWidget;
class TF1Form;
class TTopMan;
class TXButton;

namespace transport {

// One listed summary.
struct TSummaryItem {
    int32_t Number = 0;
    PackedDate Date;
    QString Name, Driver, Plate;
};

// The summaries as the list shows them, without a copy per row.
class TSummaryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum { ColNumber, ColName, ColDate, ColDriver, ColPlate, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Reset(std::vector<TSummaryItem> items);
    void Append(const TSummaryItem& item);
    void Replace(int row, const TSummaryItem& item);
    const TSummaryItem& Item(int row) const { return items_.at(size_t(row)); }
    int Count() const { return int(items_.size()); }
    // Sorts by the column: texts in the Hungarian collation, case not
    // regarded; descending reverses.
    void SortBy(int column, bool descending);

private:
    std::vector<TSummaryItem> items_;
};

// The first date a view shows (tag 1 to 7); all zero for "Minden fuvarösszesítő".
PackedDate ViewStart(int view, const PackedDate& today);
// The summaries (BIZGYU kind 7, key 10) dated from the start on.
std::vector<TSummaryItem> LoadSummaries(TTopMan& man, const PackedDate& from);

class TfrmFuvar : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmFuvar(QWidget* owner);
    ~TfrmFuvar() override;

    QTreeView* LV = nullptr;
    TSummaryModel* Summaries = nullptr;
    QLineEdit* ioKod = nullptr;
    QLineEdit* ioDate = nullptr;
    QLineEdit* ioName = nullptr;
    QLineEdit* ioVezeto = nullptr;
    QLabel* VezetoNev = nullptr;
    QLineEdit* ioRendszam = nullptr;
    QTreeWidget* lvBizfej = nullptr;
    QTreeWidget* lvBiztet = nullptr;
    QAction* aNew = nullptr;
    QAction* aModify = nullptr;
    QAction* aUNHatar = nullptr;
    QAction* aRefresh = nullptr;
    QAction* aCreateList = nullptr;
    QAction* aADR = nullptr;
    std::vector<QAction*> ViewActions;  // tags 1 to 7
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnPardon = nullptr;

    int View() const { return view_; }
    void SetView(int view);
    void Reload();
    // The selected summary's row, -1 for none.
    int Selected() const;
    void Select(int row);
    void ColumnClick(int column);
    void aNewExecute();
    void aModifyExecute();
    // The range ModifySummary gets: the earliest and the latest fulfilment
    // date of the listed notes, both starting from today.
    void ModifyRange(PackedDate& from, PackedDate& to) const;
    // The two reports; the viewer shown, or nullptr when nothing ran or the
    // run was cancelled.
    TF1Form* aCreateListExecute();
    TF1Form* aADRExecute();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void ShowSelected();
    void ShowNotes(int32_t summary);
    void ShowNoteItems();
    void UpdateActions();

    std::unique_ptr<TTopMan> man_;
    int view_ = 2;
    std::vector<PackedDate> noteDates_;  // of lvBizfej's rows
};

QWidget* CreateFuvar(QWidget* owner);
void RegisterTransportFunctions();

} // namespace transport
