// "UN mennyiségi határok": the quantity limit and multiplier of each UN
// number and packing group, edited in a grid and written back to
// unmenny.ini.
#pragma once

#include "app/orders/transport/rules/UnLimits.h"

#include <QDialog>

#include <vector>

class TCustomSuperGrid;
class TXButton;

namespace transport {

class TfrmUN : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUN(QWidget* owner);
    ~TfrmUN() override;

    // The rows into the grid, at least one (empty) row.
    void LoadRows(const std::vector<TUnLimitRow>& rows);
    std::vector<TUnLimitRow> Rows() const;
    // The file "&Rendben" writes.
    QString FileName;

    TCustomSuperGrid* Grid = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnTorles = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    void aNewExecute();
    void aDelExecute();
    void aClearExecute();
    // Writes the grid and closes; a refused write is told and the dialog
    // stays open with the rows as typed.
    void aOkExecute();
};

// The dialog over unmenny.ini of the data or the program folder; true when
// it ended with "&Rendben" and the file was written.
bool EditUNLimits();

} // namespace transport
