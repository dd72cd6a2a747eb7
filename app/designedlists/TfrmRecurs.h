// "Rekurzív cellák": the cells the evaluation order left pending, with a
// jump to each in the design workbook. One window at most, not modal and
// on top; it remembers the workbook of its last filling.
#pragma once

#include "app/designedlists/engine/TDesignCom.h"

#include <QWidget>

#include <vector>

class QAction;
class TCustomSuperGrid;
class TF1Book6;

namespace designedlists {

class TfrmRecurs : public QWidget {
    Q_OBJECT
public:
    // Made on first use, refilled and shown.
    static TfrmRecurs* ShowPending(TF1Book6* book, const std::vector<TOrderEntry>& pending);
    static TfrmRecurs* Instance();

    ~TfrmRecurs() override;

    TCustomSuperGrid* Grid = nullptr;
    QAction* Ugras = nullptr;

    // "Ugrás": the current row's cell made the workbook's active cell.
    void Jump();
    // The state of "Ugrás" for the current row, as the popup shows it.
    void PopupPopup();

private:
    TfrmRecurs();
    void Fill(TF1Book6* book, const std::vector<TOrderEntry>& pending);

    TF1Book6* book_ = nullptr;
};

} // namespace designedlists
