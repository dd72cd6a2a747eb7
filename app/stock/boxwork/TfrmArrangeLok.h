// "Rendezés": the articles on a location warehouse's boxes, each line
// planned onto a new box (split and grouped first as needed), checked
// against the book stock and posted as take-out and put-in voucher pairs.
// The opener's location data module keeps the room bookkeeping.
#pragma once

#include "app/stock/boxwork/rules/Arrangement.h"

#include <QMainWindow>

class TBtnFeldolg;
class TBtnLista;
class TBtnPardon;
class TBtnTorol;
class TCustomSuperGrid;
class TF1Form;

namespace stock {

class TLokDM;

class TfrmArrangeLok : public QMainWindow {
    Q_OBJECT
public:
    TfrmArrangeLok(TLokDM& data, QByteArray virtualWarehouse, QByteArray warehouse, const PackedDate& date,
                   QWidget* owner);

    const std::vector<TArrangeLine>& Lines() const { return lines_; }
    void FillAndShow();
    // F6: the new box of the current line, its room moved along; a box
    // whose room cannot be booked refuses "Mennyiségi korlát túllépés".
    void aListExecute();
    // F3: the new box taken back.
    void aDeleteExecute();
    void aExpandExecute();
    void aCollapseExecute();
    void aFindIDExecute(int col);
    // "Átlokálható mennyiségek..." and "Helyzetjelentés..." (Ctrl+H): their sheets, shown.
    TF1Form* aAmountListExecute();
    TF1Form* aEmptyExecute();
    // F10: checks and posts; raises the first refusal, the plan kept.
    void aProcessExecute();

    TCustomSuperGrid* Grid;
    TBtnLista* btnList;
    TBtnTorol* btnDelete;
    TBtnFeldolg* btnProcess;
    TBtnPardon* btnCancel;

private:
    int CurrentLine() const;
    void ShowLines();
    void Alerting(void (TfrmArrangeLok::*action)());

    TLokDM& data_;
    QByteArray virtual_, warehouse_;
    PackedDate date_;
    std::vector<TArrangeLine> lines_;
};

// The window over the warehouse's boxes, shown non-modally.
TfrmArrangeLok* OpenArrangement(TLokDM& data, const QByteArray& virtualWarehouse, const QByteArray& warehouse,
                                const PackedDate& date, QWidget* owner);

} // namespace stock
