// One row of the site data exchange's parameters: a voucher type with a
// movement code, a partner, an article and a warehouse, each code shown
// with its name and checked against its master file as it is left.
#pragma once

#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/TRANSZ.h"
#include "schema/records/UGYFEL.h"

#include <QDialog>

class QComboBox;
class TBtnLista;
class TBtnPardon;
class TBtnRendben;
class TCikkLista2;
class TKontirLis;
class TSuperIO;
class TTopFile;
class TTopMan;
class TUgyfLis;

class TTranszIOForm : public QDialog {
    Q_OBJECT
public:
    TTranszIOForm(QWidget* owner, TTopMan& man);
    ~TTranszIOForm() override;

    QComboBox* Tipus;
    TSuperIO* Partner;
    TSuperIO* Cikk;
    TSuperIO* Mozgas;
    TSuperIO* Raktar;
    TBtnLista* BtnLista;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

    // Shows the row and edits it; true with the row taken on "&Rendben".
    bool Edit(schema::TRANSZ_Record& row);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Looks the field's code up; an unknown one is alerted and cleared
    // (false).
    bool CheckField(TSuperIO* field);
    void ShowNames();
    void OpenList();
    void TakeListChoice();
    void Accept();

    TTopFile* ugyfel_;
    TTopFile* ctorzs_;
    TTopFile* mozgas_;
    schema::TRANSZ_Record row_{};
    TUgyfLis* partnerList_ = nullptr;
    TCikkLista2* articleList_ = nullptr;
    TKontirLis* codeList_ = nullptr;
    TSuperIO* listField_ = nullptr;
    schema::UGYFEL_Record chosenPartner_{};
    schema::CTORZS_Record chosenArticle_{};
    schema::MOZGAS_Record chosenCode_{};
};
