// "&Grafikon": the partner's monthly turnover as bars, one chart per side
// chosen by the tab set: invoiced (red), paid (green) and open (yellow) per
// month, in the unit the sheet page shows. It follows the shared
// TMonthTurnover, so an edit in the sheet moves the bars at once.
#pragma once

#include "app/managers/partnermanager/PartnerPage.h"

#include <array>

class QBarSet;
class QChartView;
class QTabBar;
class QValueAxis;

namespace partnermanager {
class TMonthTurnover;
}

class TTurnoverChartPage : public TPartnerPage {
    Q_OBJECT
public:
    TTurnoverChartPage(const TPartnerManagerContext& context, partnermanager::TMonthTurnover& turnover,
                       QWidget* parent);

    void LoadPartner(const schema::UGYFEL_Record& partner) override;

    QTabBar* TabSet;
    // The sales chart (tab 0) and the purchase chart (tab 1).
    QChartView* CBeszerzes;
    QChartView* CErtekesites;
    // Each chart's bars: invoiced, paid, open; twelve values each.
    std::array<QBarSet*, 3> SalesBars{}, PurchaseBars{};

private:
    // TPM.BuildCharts: one chart with its three bar sets and axes.
    QChartView* BuildChart(const QString& name, std::array<QBarSet*, 3>& bars, QValueAxis*& axis);
    void ChartLoad();
    void TabSetChange(int tab);

    partnermanager::TMonthTurnover& turnover_;
    QValueAxis* salesAxis_ = nullptr;
    QValueAxis* purchaseAxis_ = nullptr;
    int shownLoad_ = 0;
};
