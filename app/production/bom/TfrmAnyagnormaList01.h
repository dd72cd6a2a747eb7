// "Termelési jellemzők": the totals of the production characteristics of
// the bills of materials the tree shows as roots, one row each, per
// characteristic column of the item grid (the quantity total, and the
// valued one when the column has a price kind), with a bold sum row.
#pragma once

#include "app/production/bom/BomTree.h"

#include <QDialog>

#include <vector>

class QTreeWidget;
class TAnyagnormaTetelek;
class TColumnsPlacement;
class TTerm;
class TTopMan;
class TXButton;

class TfrmAnyagnormaList01 : public QDialog {
    Q_OBJECT
public:
    TfrmAnyagnormaList01(TTopMan& man, TTerm& term, const TAnyagnormaTetelek& columns,
                         std::vector<TBomNodeRecord> roots, QWidget* owner = nullptr);

    // The rows again, in the chosen columns.
    void Fill();
    void Print();

    QTreeWidget* lvLista = nullptr;
    TColumnsPlacement* Columns = nullptr;
    TXButton* btnPardon = nullptr;

private:
    TTopMan& man_;
    TTerm& term_;
    const TAnyagnormaTetelek& columns_;
    std::vector<TBomNodeRecord> roots_;
};

// Opens the list beside the window; released when it closes.
void ShowCharacteristicsList(QWidget* owner, TTopMan& man, TTerm& term, const TAnyagnormaTetelek& columns,
                             std::vector<TBomNodeRecord> roots);
