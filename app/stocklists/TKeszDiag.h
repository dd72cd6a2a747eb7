// "Készlet diagnózis" (KESZ16): the free stock of the chosen stocked
// articles forecast day by day from today to "Dátum:", against the
// requirement of the open customer orders exploded through the bills of
// materials; a sheet per day, each day's closing the next one's opening.
#pragma once

#include <QWidget>

class TBtnPardon;
class TBtnRendben;
class TF1Form;
class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace stocklists {

class TKeszDiag : public QWidget {
    Q_OBJECT
public:
    explicit TKeszDiag(QWidget* owner);
    ~TKeszDiag() override;

    TRadioGroup* CikkTip;  // "Cikkcsoport", "Cikk"
    TSuperIO* Kezdetek;    // "A múlt:"
    TSuperIO* DatIg;       // "Dátum:"
    TSuperIO* Cikk;
    TRadioGroup* Rendeltip;  // "Visszaigazolt rendelés", "Összes rendelés"
    TBtnRendben* BtnFeldolgozas;
    TBtnPardon* BtnPardon;

    // "&Feldolgozás": the sheet window of the run.
    TF1Form* Run();

private:
    TTopMan* man_;
    QStringList texts_;  // keszv16
};

QWidget* CreateKeszDiag(QWidget* owner);

} // namespace stocklists
