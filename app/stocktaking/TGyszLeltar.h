// The opening stock by serial number and charge (KESZV10): a workbook of a
// sheet per warehouse read in ("Beolvasás") and posted as "GYN" opening
// vouchers ("&Könyvelés", F10; the rules are SerialOpening).
#pragma once

#include "app/stocktaking/TWorkbookWindow.h"

namespace stocktaking {

class TGyszLeltar : public TWorkbookWindow {
    Q_OBJECT
public:
    explicit TGyszLeltar(QWidget* owner);

    TXButton* BtnRendben1;

    void BtnRendben1Click();
};

QWidget* CreateGyszLeltar(QWidget* owner);

} // namespace stocktaking
