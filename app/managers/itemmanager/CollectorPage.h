// The collector view of the item manager: the collector list of the left
// side's "Gyűjtők" page and, beside it, the articles of the chosen collector
// with what they moved over a period (CollectorFigures.h). It follows the
// collector list, not the current article.
#pragma once

#include "app/managers/itemmanager/CollectorFigures.h"
#include "app/managers/itemmanager/ItemPage.h"

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QSpinBox;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class TF1Form;
class TSuperIO;

namespace costs {
class TKltg;
}

class TCollectorPage : public TItemPage {
public:
    // Values through the window's cost engine; without one (its tables
    // could not be opened) the articles are listed without figures.
    TCollectorPage(const TItemManagerContext& context, costs::TKltg* costs, QWidget* parent);
    ~TCollectorPage() override;

    void LoadArticle(const schema::CTORZS_Record& article) override;

    // The left side's "Gyűjtők" page; the window places it.
    QWidget* CollectorSide;
    QTreeWidget* Gyujtok;      // "Kód", "Megnevezés", "Mennyiség", "Érték"; the last row "SUM"
    TSuperIO* GyujtoDatTol;    // "Dátum:"
    TSuperIO* GyujtoDatIg;
    QSpinBox* GyujtoSzama;     // "Gyűjtő száma:" 1..3
    QComboBox* Raktar;         // "Raktár:"
    QTabBar* GyujtoTabs;       // "Készlet", "Értékesítés", "Bevételezés"
    QTreeWidget* GyujtoCikkek; // the articles and their total
    QAction* GyujtokPrint;     // "Gyujtôk nyomtatása"
    QAction* CikkekPrint;      // "Cikkek nyomtatása"

    // A collector is computed when selected only in the live mode ("&OnLine").
    bool Online = true;
    // Shows the collector's name in the window caption.
    std::function<void(const QString& name)> ShowCollectorName;

    // Both lists emptied, the level's collectors listed (the page chosen,
    // "Gyűjtő száma:" changed).
    void LoadCollectors();
    // The warehouses of "Raktár:" after an empty item (the window shown).
    void FillWarehouses();
    // The figures of the collector of the row into both lists.
    void SelectCollector(QTreeWidgetItem* row);

    TF1Form* GyujtokPrintClick();
    TF1Form* CikkekPrintClick();

private:
    collectors::TCollectorQuery Query() const;
    void Reselect();
    bool DateExit(TSuperIO* field);

    costs::TKltg* costs_;
    std::vector<collectors::TCollectorRow> rows_;
};
