// "Értékesítési tábla" (ERTTABLE): per customer and order row of a period
// what was asked for, what is on order and what reserving notes hold
// (rules/SalesTable.h), each run on a sheet viewer of its own.
#pragma once

#include "app/picklists/common/TopSL.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class TBtnFeldolg;
class TBtnLista;
class TBtnPardon;
class TF1Form;
class TProcessBar;
class TSuperIO;
class TTopMan;

namespace orders {

class TErtTableForm : public QDialog {
    Q_OBJECT
public:
    explicit TErtTableForm(QWidget* owner);
    ~TErtTableForm() override;

    TSuperIO* DatTol;
    TSuperIO* DatIg;
    TSuperIO* CikkInp;
    TSuperIO* Partner;
    QCheckBox* Brutto;
    QCheckBox* Tetelek;
    TProcessBar* ProcessBar;
    TBtnFeldolg* BtnFeldolg1;
    TBtnLista* BtnLista;
    TBtnPardon* BtnPardon1;

    // The viewer of the last run; null before one.
    TF1Form* Viewer() const { return viewer_; }

public slots:
    void BtnFeldolg1Click();
    // The article list for "Cikk/CikkCsoport:", the partner list for
    // "Partner:", on the typed code; a choice takes the code and its name.
    void BtnListaClick();

private:
    // An article or an article group shows its name; anything else none.
    void CikkInpExit();
    // A partner that exists shows its name; a code not found is cleared.
    void PartnerExit();

    std::unique_ptr<TTopMan> man_;
    TF1Form* viewer_ = nullptr;
    std::unique_ptr<TCikkSegedLista> articleList_;
    std::unique_ptr<TUgyfelSegedLista> partnerList_;
};

QWidget* CreateErtTableForm(QWidget* owner);

} // namespace orders
