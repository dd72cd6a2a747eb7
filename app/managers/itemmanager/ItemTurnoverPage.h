// "&Forgalom": the article's turnover by month in the business year, as a
// sheet ("&Adat"), as two bar charts ("&Grafikon") and, in the price view,
// as average prices; "&Paraméterek" chooses the movement-code variant and
// which codes count as receipts and issues, and the two filters. Bringing
// an inner page to the front computes the page again, so a code moved
// between the lists counts at once.
#pragma once

#include "app/managers/itemmanager/ItemPage.h"
#include "app/managers/itemmanager/ItemTurnover.h"

class QAction;
class QBarSet;
class QButtonGroup;
class QChartView;
class QComboBox;
class QListWidget;
class QMenu;
class QPushButton;
class QTabBar;
class QTabWidget;
class QValueAxis;
class TF1Book6;
class TSheetView;

namespace costs {
class TKltg;
}

class TItemTurnoverPage : public TItemPage {
    Q_OBJECT
public:
    TItemTurnoverPage(const TItemManagerContext& context, costs::TKltg& costs, QWidget* parent);
    ~TItemTurnoverPage() override;

    // Forgalom: the month table of the article, the sheet and the charts.
    void LoadArticle(const schema::CTORZS_Record& article) override;

    // "Érték" and "Ár": the menu the window shows in its bar and the sheet
    // as its pop-up menu.
    QMenu* ViewMenu() const { return viewMenu_; }
    // "Jog:" and "Foglalt:" as the window saves them.
    int OwnershipIndex() const;
    void SetOwnershipIndex(int index);
    int ReservedIndex() const;
    void SetReservedIndex(int index);

    const itemmanager::TTurnoverTable& Table() const { return table_; }
    bool PriceView() const;
    // Takes the view: values (false) or prices (true).
    void SetPriceView(bool prices);

    QTabWidget* PageControl;  // "&Adat", "&Grafikon", "&Paraméterek"
    TSheetView* F1Book;
    QChartView* QuantityChart;
    QChartView* ValueChart;
    QTabBar* ChartTabs;  // the quantity chart, the value chart, both
    QComboBox* Mozgaskod;
    QListWidget* ReceiptList;
    QListWidget* IssueList;
    QListWidget* OtherList;
    QPushButton* Hozzaad;
    QPushButton* Elvesz;
    QButtonGroup* Warehouses;  // "Raktárközi mozgás"
    QButtonGroup* Ownership;   // "Jog:"
    QButtonGroup* Reserved;    // "Foglalt:", kept for the window record only
    QAction* ValueAction;
    QAction* PriceAction;

protected:
    // Keeps which of the receipt and issue lists last had the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildSheetPage();
    QWidget* BuildChartPage();
    QWidget* BuildParameterPage();
    QChartView* BuildChart(const QString& name, std::array<QBarSet*, 2>& bars, int axisLine);
    void SelectVariant(int index);
    void FillCodeLists();
    void AddCodes();
    void RemoveCodes();
    void Recompute();
    void ShowTable();
    void ShowChartTab(int tab);
    itemmanager::TTurnoverFilter Filter() const;

    costs::TKltg& costs_;
    TF1Book6* book_;
    QMenu* viewMenu_;
    std::array<QBarSet*, 2> quantityBars_{}, valueBars_{};
    QValueAxis* quantityAxis_ = nullptr;
    QValueAxis* valueAxis_ = nullptr;
    itemmanager::TTurnoverCodes codes_;
    // The list of receipts or issues that last had the focus.
    QListWidget* lastCodeList_ = nullptr;
    itemmanager::TTurnoverTable table_{};
    schema::CTORZS_Record article_{};
    bool hasArticle_ = false;
};
