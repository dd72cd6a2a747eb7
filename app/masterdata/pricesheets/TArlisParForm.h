// "Cikkek beolvasása": what the price sheet loads: the kind of prices, the
// row order, all articles or those of the ticked groups, the partners that
// become columns of the customer and supplier kinds, and the partner and
// validity of the currency prices.
#pragma once

#include "app/masterdata/pricesheets/rules/PriceSheet.h"
#include "schema/records/UGYFEL.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QRadioButton;
class QTreeWidget;
class TRadioGroup;
class TSuperIO;
class TTopFile;
class TUgyfLis;
class TXButton;

class TArlisParForm : public QDialog {
    Q_OBJECT
public:
    // ugyfel and ctorzs are the window's files (not owned).
    TArlisParForm(QWidget* owner, TTopFile* ugyfel, TTopFile* ctorzs);

    TRadioGroup* rgArmod = nullptr;
    TRadioGroup* rgSorrend = nullptr;
    QRadioButton* rbMindenCikk = nullptr;
    QRadioButton* rbCikkcsoportok = nullptr;
    QTreeWidget* lvCikk = nullptr;
    QGroupBox* Ugyfelek = nullptr;
    TRadioGroup* sioUgyf = nullptr;
    QTreeWidget* lvUgyf = nullptr;
    QGroupBox* Devizas = nullptr;
    TSuperIO* SioUgyfel = nullptr;
    QLabel* LblUgyfel = nullptr;
    TSuperIO* SioTol = nullptr;
    TSuperIO* SioIg = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // The choices as the sheet loads them, decimals and currencies apart.
    pricesheet::TSheetChoice Choice() const;
    void ArticleChoiceChanged();
    void PartnerChoiceChanged(int choice);
    void KindChanged(int kind);

protected:
    void changeEvent(QEvent* event) override;

private:
    TTopFile* ugyfel_;
    TTopFile* ctorzs_;
    TUgyfLis* partnerList_ = nullptr;
    schema::UGYFEL_Record chosenPartner_{};
};
