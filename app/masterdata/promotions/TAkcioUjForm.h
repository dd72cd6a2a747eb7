// "Új akciók megadása": ticked partners by ticked articles, the period, the
// amount and the type of the promotions to add. The lists are filled by
// the kinds chosen above them; the dialog keeps its ticks between uses.
#pragma once

#include "app/masterdata/promotions/rules/PromotionStore.h"

#include <QDialog>
#include <QList>

class QTreeWidget;
class TRadioGroup;
class TSuperIO;
class TTopFile;
class TXButton;

class TAkcioUjForm : public QDialog {
    Q_OBJECT
public:
    // ugyfel and ctorzs are the window's files (not owned).
    TAkcioUjForm(QWidget* owner, TTopFile* ugyfel, TTopFile* ctorzs);

    TRadioGroup* UgyfTip = nullptr;
    TRadioGroup* CikkTip = nullptr;
    QTreeWidget* lvUgyfel = nullptr;
    QTreeWidget* lvCtorzs = nullptr;
    TSuperIO* Datumtol = nullptr;
    TSuperIO* Datumig = nullptr;
    TSuperIO* Engedmeny = nullptr;
    TRadioGroup* sioTipus = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    void FillPartners(int kind);
    void FillArticles(int kind);
    // The codes of the ticked rows.
    QList<QByteArray> TickedPartners() const;
    QList<QByteArray> TickedArticles() const;
    promotions::TPromotionTerms Terms() const;

private:
    TTopFile* ugyfel_;
    TTopFile* ctorzs_;
};
