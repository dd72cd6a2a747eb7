// "&Elábé/Anyagfelhasználás": the purchase value of the article's sales up
// to "Értékesítés dátuma:", first in first out, for one site letter and job
// number when given; the receipts with what each took in ("Beérkezés"), the
// issues at their cost ("Kiszállítás"), "Eladás:" and "Készlet:".
#pragma once

#include "app/managers/itemmanager/ItemPage.h"
#include "app/managers/itemmanager/ItemPurchaseValue.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QTreeWidget;
class TF1Form;
class TSuperIO;

namespace costs {
class TKltg;
}

class TItemPurchaseValuePage : public TItemPage {
    Q_OBJECT
public:
    TItemPurchaseValuePage(const TItemManagerContext& context, costs::TKltg& costs, QWidget* parent);

    void LoadArticle(const schema::CTORZS_Record& article) override;

    const itemmanager::TPurchaseValue& Figures() const { return figures_; }
    // The width of the receipts group, as the window saves it; taken when
    // the page is first shown, when its splitter has its own width.
    int ReceiptsWidth() const;
    void SetReceiptsWidth(int width);

    QLineEdit* Telep;                 // "Telep:"
    QLineEdit* Munkaszam;             // "Munkaszám:"
    TSuperIO* ErtekesitesDatuma;      // "Értékesítés dátuma:"
    QSplitter* Splitter;
    QGroupBox* BeerkezesGroup;
    QTreeWidget* Beerkezes;           // "Bizonylat", "Mennyiség", "Érték", "Ár"
    QTreeWidget* Felhasznalas;        // the selected receipt's vouchers
    QGroupBox* KiszallitasGroup;
    QTreeWidget* Kiszallitas;         // "Bizonylat", "Mennyiség", "ELÁBÉ"
    QLabel* Eladas;                   // "Eladás:"
    QLabel* EladasMenny;
    QLabel* Keszlet;                  // "Készlet:"
    QLabel* KeszletMenny;
    QLineEdit* KeszletAr;
    QAction* Beszerzesnyomtatas;
    QAction* Kiadasnyomtatas;

    TF1Form* PrintReceipts();
    TF1Form* PrintIssues();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyReceiptsWidth();
    void Recompute();
    void ShowFigures();
    void ShowLayerUse();
    bool DateExit();

    costs::TKltg& costs_;
    itemmanager::TPurchaseValue figures_;
    schema::CTORZS_Record article_{};
    bool hasArticle_ = false;
    int receiptsWidth_ = 0;  // until shown
    bool shown_ = false;
};
