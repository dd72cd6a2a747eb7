// "Anyagnorma" (FKV21): the year's bills of materials as a tree that unfolds
// to sub-assemblies and items, and the items of the one under the cursor in
// an editing grid with their totals at the chosen price kind. Modes: 0
// browse, 1 loading, 2 a new bill of materials, 3 its items edited.
#pragma once

#include "app/production/bom/BomTree.h"
#include "app/production/bom/TfrmAnyagnormaValtozat.h"

#include <QDialog>
#include <QPersistentModelIndex>
#include <QPoint>

#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QListWidget;
class QTabWidget;
class QTreeView;
class TAnyagnormaTetelek;
class TBomTreeModel;
class TCustomSuperGrid;
class TfrmAnyagnormaSzuro;
class TTerm;
class TTopMan;
class TXButton;

class TfrmAnyagnorma : public QDialog {
    Q_OBJECT
public:
    enum TMode { Browse = 0, Loading = 1, NewBom = 2, ModifyBom = 3 };

    explicit TfrmAnyagnorma(QWidget* owner = nullptr);
    ~TfrmAnyagnorma() override;

    TMode Mode() const { return mode_; }
    // The grid's item rows now (without total rows).
    int ItemRowCount() const { return itemRows_; }
    // Loads the tree under the progress form; false when stopped.
    bool LoadTree();

    // Header commands.
    void HeaderNew();
    void HeaderModify();
    void HeaderDelete();
    void SearchCode(const QString& text);
    // Item commands.
    void ItemNew();
    void ItemModify();
    void ItemDelete();
    void ItemList();
    void Save();
    void Cancel();
    void Copy();
    void Paste();
    void SetPriceKind(int kind);
    void Maintenance();
    void NormaList();

    QTreeView* vtNormak = nullptr;
    TBomTreeModel* Tree = nullptr;
    TCustomSuperGrid* sgNormak = nullptr;
    QTabWidget* pcLapok = nullptr;
    QListWidget* lvKepek = nullptr;
    QListWidget* lvAnyagkiadas = nullptr;
    QListWidget* lvRendeles = nullptr;
    QLabel* sbModosito = nullptr;
    QAction *acFejUj, *acFejModosit, *acFejTorol, *acKereses, *acSzurok, *acJellemzok, *acNormaLista, *acMasolas;
    QAction *acTetelUj, *acTetelModosit, *acTetelTorol, *acTetelLista, *acRendben, *acPardon, *acBeillesztes;
    QAction *acKilepes, *acKarbantarto;
    QActionGroup* agArak = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetMode(TMode mode);
    void UpdateActions();
    void Focused();
    // The grid for the focused node, read-only with its totals.
    void FillGrid();
    // The first itemRows rows are items, the rest total rows.
    void ShowRows(const std::vector<QStringList>& rows, int itemRows);
    std::vector<QStringList> GridRows() const;
    void RefreshContainers();
    void EnterEditing(TMode mode);
    QModelIndex Current() const;
    QByteArray CurrentKey() const;
    bool FocusedHasItems() const;
    void SelectNode(const QModelIndex& index);
    void FilterDialog();

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TTerm> term_;
    std::unique_ptr<TAnyagnormaTetelek> columns_;
    TBomFilter filter_;
    TfrmAnyagnormaSzuro* filterDialog_ = nullptr;
    TMode mode_ = Browse;
    bool treeActive_ = true;
    QString caption_;
    int priceKind_ = 0;
    int itemRows_ = 0;
    bool loaded_ = false;
    bool checking_ = false;
    QPoint edited_{-1, -1};  // the cell the user changed last (column, grid row)
    TBomHeaderEntry newHeader_;
    QPersistentModelIndex beforeNew_;
    QPersistentModelIndex created_;
    TBomNodeRecord copy_{};
    std::unique_ptr<TCikkSegedLista> articleList_;
};

QWidget* CreateAnyagnorma(QWidget* owner);
