// "Szállítói rendelések lista" (SZALKLIS): for the supplier of "Partner:"
// and the period of "Dátum:", per article what its open orders ordered,
// received and still expect (rules/SupplierOrderList.h), each run on a
// sheet viewer of its own.
#pragma once

#include "app/picklists/common/TopSL.h"

#include <QDialog>

#include <memory>

class TBtnFeldolg;
class TBtnLista;
class TBtnPardon;
class TF1Form;
class TSuperIO;
class TTopMan;

namespace followup {

class TSzallLisForm : public QDialog {
    Q_OBJECT
public:
    explicit TSzallLisForm(QWidget* owner);
    ~TSzallLisForm() override;

    TSuperIO* Partner;
    TSuperIO* TolDatum;
    TSuperIO* IgDatum;
    TBtnFeldolg* BtnFeldolg1;
    TBtnLista* BtnLista1;
    TBtnPardon* BtnPardon1;

    // The viewer of the last run; null before one.
    TF1Form* Viewer() const { return viewer_; }

public slots:
    void BtnFeldolg1Click();
    // The partner list on the typed code; a choice takes the code and name.
    void BtnLista1Click();

private:
    // A partner that exists shows its name; a code not found is cleared.
    void PartnerExit();

    std::unique_ptr<TTopMan> man_;
    TF1Form* viewer_ = nullptr;
    std::unique_ptr<TUgyfelSegedLista> partnerList_;
};

QWidget* CreateSzallLisForm(QWidget* owner);

} // namespace followup
