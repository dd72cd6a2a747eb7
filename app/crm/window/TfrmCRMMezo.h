// The value dialog of one CRM field: its name, its type's large icon and an
// input that follows the type (text with its length, number with its limits
// and decimals, date with year and century). Values are kept as text: a
// number in the locale's notation, a date as "yyyy.mm.dd".
#pragma once

#include "app/crm/TCRMMenedzser.h"

#include <QDialog>

class QLabel;
class TBtnPardon;
class TBtnRendben;
class TSuperIO;

class TfrmCRMMezo : public QDialog {
    Q_OBJECT
public:
    TfrmCRMMezo(QWidget* owner, TCRMMenedzser& manager);

    QLabel* imgIkon = nullptr;
    QLabel* lblMezo = nullptr;
    TSuperIO* edtMezo = nullptr;
    TBtnRendben* BtnRendben = nullptr;
    TBtnPardon* BtnPardon = nullptr;

    // Reads the field and its type and sets the input up by the type.
    void Setup(int32_t mezo);
    // The stored text shown for a change.
    void SetValue(const QString& text);
    // The input as it is stored.
    QString Value() const;

private:
    TCRMMenedzser& manager_;
    TCRMMezoStr mezo_;
    TCRMTipusStr tipus_;
};

// The dialog, modal over the active window; true on "&Rendben", when text
// holds the value (a change starts from the text given).
bool EditCRMValue(TCRMMenedzser& manager, int32_t mezo, QString& text);
bool NewCRMValue(TCRMMenedzser& manager, int32_t mezo, QString& text);
