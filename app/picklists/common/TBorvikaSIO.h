// Data-entry controls for the handful of business codes many windows ask for
// (voucher type, payment mode, item kind, ...): a short code edit with a
// drop-down of "code - text" lines and the chosen code's text beside it.
#pragma once

#include "base/controls/TSuperIO.h"

#include <QListWidget>
#include <QStringList>

enum TBorvikaSIOType {
    szBizonylat,
    szFizetes,
    szTetel,
    szAFA,
    szKonszTip,
    szDatum,
    szEuUgylet,
    szEuParitas,
    szEuFuvar,
    szNone,
};

// The "code - text" lines of a fixed list in code order; the EU kinds in
// the order of the system parameters (line i is entry i); szNone none.
QStringList BorvikaCodeItems(TBorvikaSIOType type);

class TBorvikaSIO : public TSuperIO {
    Q_OBJECT
public:
    explicit TBorvikaSIO(QWidget* parent = nullptr);

    // Read when the items are filled (Loaded); a later change keeps the items.
    TBorvikaSIOType SIOType = szBizonylat;

    // Fills the items for SIOType.
    void Loaded() override;

protected:
    void ListClick() override;
    // Accepts only a code of the list: the code part of an item must equal
    // the typed text, so "2" never stands for "21".
    void EditExit() override;

private:
    void FillEuTransactionKinds();
    void FillEuDeliveryTerms();
    void FillEuFreightModes();
};

// The fifteen voucher types as a check list; which are ticked is the window's.
class TBizTipBox : public QListWidget {
    Q_OBJECT
public:
    explicit TBizTipBox(QWidget* parent = nullptr);
    void Loaded();
};
