// The voucher change log (NAPLO): the logged changes, one row each, in four
// orders; the header of the chosen change before and after, the changed
// fields yellow; and its item rows before and after in the columns chosen in
// the item column dialog. The window keeps its bounds and its columns (kind,
// width, chosen) in one 116-byte setting of its own. Only reads.
#pragma once

#include "base/tables/TTopMan.h"
#include "schema/records/FEJNLO.h"

#include <QDialog>
#include <QList>

#include <array>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QTabWidget;
class TColumnsHeader;
class TXButton;
class TXListView;

namespace ledger::checks {

class TItemColumns;

class TNaplo : public QDialog {
    Q_OBJECT
public:
    explicit TNaplo(QWidget* owner);
    ~TNaplo() override;

    enum TPage { ListPage = 0, HeaderPage = 1, ItemsPage = 2 };
    static constexpr int kPlacementLength = 116;

    QTabWidget* Pages;
    QComboBox* Sorrend;
    TXListView* NloLista;
    TXButton* BtnRendben;
    TXButton* BtnPardon;
    // The header fields, [0] "Eredeti:", [1] "Módosított:", by THeaderField.
    std::array<std::vector<QLineEdit*>, 2> HeaderFields;
    TXListView* EredetiLista;
    TXListView* ModositottLista;
    QAction* Opciok;
    TColumnsHeader* Columns;

    // The logged changes listed (before images), in the order shown.
    const std::vector<schema::FEJNLO_Record>& Changes() const { return changes_; }
    // Fills the list in the order of the key (0 to 3).
    void NloListaFill(int keyNum);
    // The change of the row shown on the other pages.
    void ShowChange(int row);
    void TetelColumnLoad();
    void OpciokClick();
    // A changed field of the "Módosított" side.
    static bool Highlighted(const QLineEdit* field);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* MakeHeaderPage();
    QWidget* MakeItemsPage();
    void FillItems(TXListView* list, const schema::FEJNLO_Record* log);
    QString PartnerName(QByteArrayView code);
    void RestorePlacement();
    void SavePlacement();

    TTopMan man_;
    std::unique_ptr<TItemColumns> itemColumns_;
    std::vector<schema::FEJNLO_Record> changes_;
    // The stored widths of the kinds (1 to 25), 0 for none.
    std::array<int, 26> widths_{};
};

QWidget* CreateNaplo(QWidget* owner);

} // namespace ledger::checks
