// "Szűrők beállítása": the conditions of the voucher pick list's filter in
// the header window. The window keeps one instance while it holds
// conditions and applies them itself (TBizfejForm::bizfilter).
#pragma once

#include <QDialog>

class QLineEdit;
class TXButton;

class TBizlisFilterForm : public QDialog {
    Q_OBJECT
public:
    explicit TBizlisFilterForm(QWidget* owner);

    QLineEdit* bszam = nullptr;   // "Bizonylatszám:" (8)
    QLineEdit* ukod = nullptr;    // "Partner kód:" (6)
    QLineEdit* unev = nullptr;    // "Név:" (40)
    QLineEdit* etol = nullptr;    // "Érték:" from
    QLineEdit* eig = nullptr;     // to
    QLineEdit* hszam = nullptr;   // "Hivatkozás:" (8)
    QLineEdit* kdatum = nullptr;  // "Könyvelés dátuma:" yyyy.mm.dd
    QLineEdit* itol = nullptr;    // "Iktatószám:" from
    QLineEdit* iig = nullptr;     // to
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    bool Accepted = false;

    // The values as the filter reads them; 0 is no bound, a date with
    // month or day 0 is none.
    double ValueFrom() const;
    double ValueTo() const;
    int FilingFrom() const;
    int FilingTo() const;
    // The posting date as 4 bytes (century, year, month, day); all zero when none.
    void PostingDate(uint8_t (&date)[4]) const;
    // Every condition empty: the list is unfiltered.
    bool Empty() const;

protected:
    // The kept dialog starts at "Bizonylatszám:" at every showing.
    void showEvent(QShowEvent* event) override;
};
