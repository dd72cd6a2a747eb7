/*
 * Shows twelve months of turnover in two bar charts, with a tab bar deciding which is visible. The
 * constructor builds both with zero bars, then subscribes to the shared turnover object and fills
 * them once. LoadPartner writes no bars itself: it asks that object for the partner, and ChartLoad
 * refills both charts whenever Changed is emitted. The hidden chart is refilled too, so switching
 * tabs only changes visibility.
 */
#include "app/managers/partnermanager/TTurnoverChartPage.h"

#include "app/managers/partnermanager/MonthTurnover.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QTabBar>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The window texts of the bar sets (invoiced, paid, open), the value axis
// and the two tabs.
constexpr int kBarTitleLines[3] = {14, 15, 16};
constexpr int kAxisTitleLine = 18;
constexpr int kSalesTabLine = 5, kPurchasesTabLine = 6;

// Overwrites values in place, so each set must already hold the twelve entries BuildChart appends.
void ShowSeries(const partnermanager::TChartSeries& series, const std::array<QBarSet*, 3>& bars,
                QValueAxis* axis, const QString& title)
{
    // Starting both bounds at 0 keeps the zero line in range: months from 200 to 900 give 0 to
    // 900, and a month of -50 lowers the bottom to -50.
    double low = 0;
    double high = 0;
    for (auto [set, values] : {std::pair{bars[0], &series.invoiced}, std::pair{bars[1], &series.paid},
                               std::pair{bars[2], &series.open}}) {
        for (int month = 0; month < 12; ++month) {
            const double value = (*values)[size_t(month)];
            set->replace(month, value);
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    // With all months at zero both bounds are 0, so the top becomes 1 and the axis keeps a length.
    // The rounding works on the range just set, so it has to follow it.
    axis->setRange(low, high > low ? high : low + 1);
    axis->applyNiceNumbers();
    axis->setTitleText(title);
}

} // namespace

TTurnoverChartPage::TTurnoverChartPage(const TPartnerManagerContext& context,
                                       partnermanager::TMonthTurnover& turnover, QWidget* parent)
    : TPartnerPage(context, parent), turnover_(turnover)
{
    setObjectName(QStringLiteral("Grafikon"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TabSet = new QTabBar(this);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    TabSet->addTab(Text(kSalesTabLine));
    TabSet->addTab(Text(kPurchasesTabLine));
    layout->addWidget(TabSet);
    CBeszerzes = BuildChart(QStringLiteral("CBeszerzes"), SalesBars, salesAxis_);
    CErtekesites = BuildChart(QStringLiteral("CErtekesites"), PurchaseBars, purchaseAxis_);
    layout->addWidget(CBeszerzes, 1);
    layout->addWidget(CErtekesites, 1);
    // Connected only after the charts exist: adding the first tab already emits currentChanged,
    // and TabSetChange uses both views.
    connect(TabSet, &QTabBar::currentChanged, this, &TTurnoverChartPage::TabSetChange);
    connect(&turnover_, &partnermanager::TMonthTurnover::Changed, this, &TTurnoverChartPage::ChartLoad);
    TabSetChange(0);
    ChartLoad();
}

QChartView* TTurnoverChartPage::BuildChart(const QString& name, std::array<QBarSet*, 3>& bars, QValueAxis*& axis)
{
    auto* series = new QBarSeries;
    const Qt::GlobalColor colours[3] = {Qt::red, Qt::green, Qt::yellow};
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i] = new QBarSet(Text(kBarTitleLines[i]));
        bars[i]->setColor(colours[i]);
        for (int month = 0; month < 12; ++month)
            bars[i]->append(0);
        series->append(bars[i]);
    }
    auto* chart = new QChart;
    chart->addSeries(series);
    auto* months = new QBarCategoryAxis;
    for (int month = 1; month <= 12; ++month)
        months->append(QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')));
    // An axis must belong to the chart before the series can attach to it.
    chart->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axis, Qt::AlignLeft);
    series->attachAxis(axis);
    // The view owns the chart, which owns the series, bar sets and axes, so the pointers kept in
    // the members last as long as the view.
    auto* view = new QChartView(chart, this);
    view->setObjectName(name);
    return view;
}

void TTurnoverChartPage::LoadPartner(const schema::UGYFEL_Record& partner)
{
    // The number from the previous call, 0 at first, is handed back and replaced by the result.
    shownLoad_ = turnover_.LoadFor(partner, shownLoad_);
}

void TTurnoverChartPage::ChartLoad()
{
    const QString unit = QString::fromUtf8(partnermanager::kTurnoverUnits[size_t(turnover_.Unit())].suffix);
    const QString line = Text(kAxisTitleLine);
    // The unit stands in brackets after the axis text, or alone when that text is empty.
    const QString title = line.isEmpty() ? unit : line + QStringLiteral(" (") + unit + u')';
    ShowSeries(turnover_.Chart(true), SalesBars, salesAxis_, title);
    ShowSeries(turnover_.Chart(false), PurchaseBars, purchaseAxis_, title);
}

void TTurnoverChartPage::TabSetChange(int tab)
{
    CBeszerzes->setVisible(tab == 0);
    CErtekesites->setVisible(tab == 1);
}
