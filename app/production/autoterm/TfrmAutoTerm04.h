// "Betárolás": into which box of the store's location warehouse each
// received article goes; "&Lista" (F6) or the "Hely" button opens the box
// picker, and "&Rendben" wants a box on every row.
#pragma once

#include "app/production/autoterm/TAutoTermBoxDialog.h"

#include <memory>

namespace stock {
class TLokDM;
}

class TfrmAutoTerm04 : public TAutoTermBoxDialog {
    Q_OBJECT
public:
    explicit TfrmAutoTerm04(QWidget* owner);
    ~TfrmAutoTerm04() override;

    int FillGrid() override;
    void CollectLines(TProductionList& list) override;
    // The box picker for the current row.
    void ChooseBox();
    // The box of a row, as the picker sets it.
    void SetRowBox(int row, int32_t box, const QString& text);
    // Closes with OK when every row has a box; else "A lokációs hely megadása kötelező!".
    void CheckBoxesChosen();

    TXButton* btnLista;

private:
    std::unique_ptr<stock::TLokDM> locations_;
};
