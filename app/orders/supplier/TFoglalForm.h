// "Készlet foglalás": the stock of one article per warehouse with what is
// reserved, the free quantity and a suggestion; "&Lefoglal" reserves the
// current row's column 6 for the user until column 7 (lapsing when column
// 8 says so), "&Automatika" toggles column 8, "&Pardon" drops the user's
// reservations of the article. Without reserving by hand (ERT foglaltip 0)
// the window only shows.
#pragma once

#include "app/orders/supplier/rules/Renv02File.h"
#include "app/orders/supplier/rules/Reservations.h"

#include <QDialog>

#include <memory>
#include <vector>

class TF1Book6;
class TSheetView;
class TTopMan;
class TXButton;

namespace supplierorders {

class TFoglalForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFirstRow = 8;

    TFoglalForm(QWidget* owner, TTopMan& man, const TRenv02Texts& texts, TReservationList list,
                const QString& articleName);
    ~TFoglalForm() override;

    TSheetView* FoglalBook = nullptr;
    TXButton* BtnAutomata = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    TXButton* BtnFoglal = nullptr;

    TF1Book6& Book() { return *book_; }
    void BookLoad();
    void BtnFoglalClick();
    void BtnAutomataClick();
    // "&Pardon" (Esc too): the user's reservations of the article go.
    void reject() override;

private:
    void Fej();

    TTopMan& man_;
    const TRenv02Texts& texts_;
    TReservationList list_;
    QString articleName_;
    std::unique_ptr<TF1Book6> book_;
    std::vector<TReservationRow> rows_;
};

} // namespace supplierorders
