// "Új adatbázis létrehozása": the next business year's files. When the
// window first shows, the templates are laid down for the new year and the
// current chart of accounts is listed; "&Feldolgozás" carries the master
// data into the new year, with the checked accounts and their movement
// codes ("Előző év szerint") or with the template's chart ("Új
// számlatükör").
#pragma once

#include "app/yearend/TYearEndDialog.h"
#include <QStringList>

class QLabel;
class QProgressBar;
class QTreeWidget;
class TBtnFeldolg;
class TRadioGroup;

namespace yearend {

class TUjDataBase : public TYearEndDialog {
    Q_OBJECT
public:
    TUjDataBase(QWidget* owner, int newYear, const QString& title);

    QTreeWidget* Szamla1;
    TRadioGroup* CHKSzamla;
    QLabel* muvelet;
    QProgressBar* PB;
    TBtnFeldolg* BtnFeldolg1;

    void SetPreviousChart(bool previous);
    void BtnFeldolg1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Step A: the templates laid down, the current chart listed.
    void Prepare();

    int newYear_;
    bool prepared_ = false;
    QStringList titles_;
};

} // namespace yearend
