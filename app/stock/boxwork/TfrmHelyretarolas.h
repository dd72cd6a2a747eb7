// "Helyretárolás": an ordinary warehouse's stock line by line, each given a
// target location warehouse and a box there (lines split and grouped
// first as needed); "&Rendben" posts the moves as type-12 vouchers whose
// lines carry their boxes.
#pragma once

#include "app/stock/TLokDM.h"
#include "app/stock/boxwork/rules/PutAway.h"

#include <QDialog>

#include <memory>

class TBtnLista;
class TBtnPardon;
class TBtnRendben;
class TCustomSuperGrid;

namespace stock {

class TfrmHelyretarolas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHelyretarolas(QWidget* owner = nullptr);
    ~TfrmHelyretarolas() override;

    TLokDM& Data() { return *data_; }
    // The warehouse's open stock; false when it holds none.
    bool LoadWarehouse(const QByteArray& warehouse);
    const std::vector<TPutAwayLine>& Lines() const { return lines_; }

    // F6: the target warehouse on column 3, the box on column 4.
    void alListaExecute();
    void ChooseWarehouse(int line);
    void ChooseBox(int line);
    void alSzetbontasExecute();
    void alCsoportositasExecute();
    void alKeresesExecute(int col);
    // Posts and closes; raises the refusal, the lines kept.
    void alRendbenExecute();

    TCustomSuperGrid* Grid;
    TBtnLista* btnLista;
    TBtnRendben* btnRendben;
    TBtnPardon* btnPardon;

private:
    int CurrentLine() const;
    void ShowLines();
    void Alerting(void (TfrmHelyretarolas::*action)());

    std::unique_ptr<TLokDM> data_;
    QByteArray source_;
    std::vector<TPutAwayLine> lines_;
};

// Opens the put-away of the warehouse modally: "Érvénytelen lokációs
// raktár" for a location warehouse, "A megadott raktár üres!" for one
// without stock, before anything is shown.
void OpenPutAway(const QByteArray& warehouse, QWidget* owner);

} // namespace stock
