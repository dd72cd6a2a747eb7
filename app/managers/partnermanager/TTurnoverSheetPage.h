// "&Havi forgalom": the partner's monthly turnover sheet. The sheet view
// shows the workbook of the shared TMonthTurnover; a typed amount goes back
// into its table, and the unit menu (the sheet's pop-up menu, which the
// window shows in its menu bar too) switches what the sheet and the charts
// show between forints, thousands, hundred-thousands and millions.
#pragma once

#include "app/managers/partnermanager/PartnerPage.h"

#include <array>

class QAction;
class QMenu;
class TSheetView;

namespace partnermanager {
class TMonthTurnover;
}

class TTurnoverSheetPage : public TPartnerPage {
    Q_OBJECT
public:
    TTurnoverSheetPage(const TPartnerManagerContext& context, partnermanager::TMonthTurnover& turnover,
                       QWidget* parent);

    void LoadPartner(const schema::UGYFEL_Record& partner) override;
    // "Egy forint", "Ezer forint", "Százezer forint", "Millió", one ticked.
    QMenu* UnitMenu() const { return unitMenu_; }

    TSheetView* F1Book;

private:
    void TickUnit();

    partnermanager::TMonthTurnover& turnover_;
    QMenu* unitMenu_;
    std::array<QAction*, 4> unitActions_{};
    int shownLoad_ = 0;
};
