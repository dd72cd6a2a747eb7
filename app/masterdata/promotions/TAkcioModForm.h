// "Akció módosítása": one promotion's partner, article, period, amount and
// type. "&Lista" offers the partner or the article list for the field that
// last had the focus; the name of the code is shown behind each field.
#pragma once

#include "app/masterdata/promotions/rules/PromotionStore.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QDialog>

class TCikkLista;
class TRadioGroup;
class TSuperIO;
class TTopFile;
class TTopMan;
class TUgyfLis;
class TXButton;

class TAkcioModForm : public QDialog {
    Q_OBJECT
public:
    // man is the window's table manager (not owned).
    TAkcioModForm(QWidget* owner, TTopMan& man);

    TSuperIO* sioUgyfel = nullptr;
    TSuperIO* sioCikk = nullptr;
    TSuperIO* sioDatumtol = nullptr;
    TSuperIO* sioDatumig = nullptr;
    TSuperIO* sioEngedmeny = nullptr;
    TRadioGroup* sioTipus = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    void Fill(const schema::AKCIOK_Record& record);
    QByteArray Partner() const;
    QByteArray Article() const;
    promotions::TPromotionTerms Terms() const;
    void BtnListaClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowNames();
    void TakeListChoices();

    TTopMan& man_;
    TUgyfLis* partnerList_ = nullptr;
    TCikkLista* articleList_ = nullptr;
    schema::UGYFEL_Record chosenPartner_{};
    schema::CTORZS_Record chosenArticle_{};
};
