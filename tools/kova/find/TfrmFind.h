// "Keresés": the one search window of KOVA. It searches the events' keyword
// index for an expression and lists the hits; closing only hides it, and it
// keeps its recent texts under FindFormList. Made on first use with the
// module's form owner (TKovaCom::ShowFind).
#pragma once

#include "tools/kova/common/KovaKeywordSearch.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kova {
class TLinkLabel;
}
namespace kova::common {
class TKovaCom;
}

namespace kova::find {

// The hits as rows: "Tárgy", "Projekt", "Tulajdonos ", "Felelős",
// "Létrehozva", "Állapot".
class TResultListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetHits(std::vector<kova::common::TResultData> hits);
    const std::vector<kova::common::TResultData>& Hits() const { return hits_; }
    // Sorted by the column as CompareResultRows orders it.
    void SortByColumn(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<kova::common::TResultData> hits_;
};

class TfrmFind : public QWidget {
    Q_OBJECT
public:
    static constexpr int HistoryLength = 10;

    TfrmFind(kova::common::TKovaCom& com, QWidget* owner);
    ~TfrmFind() override;

    // Shown, in front, with the focus on the text.
    void ShowWithFocus();
    // Unbalanced parentheses raise "Hibás zárójelezés a keresendő
    // kifejezésben" before anything changes; the search's own errors leave
    // the previous hits listed.
    void Search();
    const TResultListModel& Results() const { return *model_; }

private:
    void RunSearch();
    void UpdateActions();
    int SelectedRow() const;
    void OpenSelected();
    void ModifySelected();
    void SortBy(int column);
    bool eventFilter(QObject* watched, QEvent* event) override;

    kova::common::TKovaCom& com_;
    QComboBox* cbText_;
    QRadioButton* rbActive_;
    QRadioButton* rbAll_;
    QCheckBox* chkWholeWord_;
    kova::TLinkLabel* llKeywords_;
    TResultListModel* model_;
    QTableView* lvResults_;
    QMenu* pmResults_;
    QAction* aFind_;
    QAction* aOpen_;
    QAction* aModify_;
    QAction* aClose_;
};

}  // namespace kova::find
