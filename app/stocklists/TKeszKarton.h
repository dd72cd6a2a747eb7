// "Készlet karton" (KESZ2): the stock card of the stock articles of a code
// range over a period, optionally of one warehouse and with values. The
// sheet is TStockCardSheet.
#pragma once

#include "app/frames/listings/TListingForm.h"

#include <QByteArray>

class QComboBox;
class QLabel;
class TCikkLista;
class TSuperIO;
class TUgyfLis;

namespace stocklists {

class TKeszKarton : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TKeszKarton(QWidget* owner);
    ~TKeszKarton() override;

    TSuperIO* cikktol;
    TSuperIO* cikkig;
    TSuperIO* rakt;
    QLabel* raktNev;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    // The site letters of SYSTEM "raktstr": "A - name", chosen for a run.
    QComboBox* DefRakt;

    bool ArticleExit(TSuperIO* field);
    bool raktExit();
    void BtnListaClick();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    bool event(QEvent* event) override;

private:
    bool TowardsListOrPardon() const;
    void TakeListChoices();

    TTopMan* man_ = nullptr; // the window's own, for the checks and the lists
    TCikkLista* articleList_ = nullptr;
    TUgyfLis* partnerList_ = nullptr;
    TSuperIO* listField_ = nullptr;
    QByteArray chosenArticle_;
    QByteArray chosenPartner_;
};

QWidget* CreateKeszKarton(QWidget* owner);

} // namespace stocklists
