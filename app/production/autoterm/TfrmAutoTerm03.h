// "Kitárolás": from which boxes of the store's location warehouse the
// articles to issue are taken. A store row, then per article its row with
// the need and one row per box holding it, whose "K.mennyiség" is proposed
// and may be changed within the box's, the store's and the need's limits.
#pragma once

#include "app/production/autoterm/TAutoTermBoxDialog.h"

class TfrmAutoTerm03 : public TAutoTermBoxDialog {
    Q_OBJECT
public:
    explicit TfrmAutoTerm03(QWidget* owner);

    int FillGrid() override;
    void CollectLines(TProductionList& list) override;
    void ProposeQuantities();
    // The quantity typed into a box row's "K.mennyiség", clamped.
    void SetBoxQuantity(int row, double typed);

private:
    // The quantities set on other box rows (not row) passing the test.
    double OthersTaken(int row, bool sameBox) const;
    void ShowQuantity(int row);
};
