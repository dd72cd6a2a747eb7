// The posting button of an ARFERT sheet's viewer: each marked row (a
// non-empty column 13) with a difference in column 11 becomes a
// revaluation voucher against the exchange-difference account.
#pragma once

#include "app/banking/clearing/rules/Revaluation.h"
#include "app/vouchers/AccountSums.h"

#include <QObject>

#include <vector>

class QPushButton;
class TF1Form;
class TTopMan;

namespace clearing {

// The sheet's columns the posting reads.
enum TRevaluationColumn {
    kErtType = 1, kErtNumber = 2, kErtDate = 3, kErtPartner = 4, kErtCurrency = 5, kErtDifference = 11,
    kErtDay = 12, kErtMark = 13
};

class TErtekelF1Form : public QObject {
    Q_OBJECT
public:
    // listed: the rows of the sheet as the list found them.
    TErtekelF1Form(TF1Form& viewer, TTopMan& man, int firstDataRow, std::vector<TRevaluationRow> listed,
                   const QString& caption);

    QPushButton* Konyvel = nullptr;

    // Posts the marked rows and closes the viewer; the count posted.
    // Without the exchange-difference account nothing is posted (the
    // message shown); a marked row whose difference is no number is named.
    int KonyvelClick();

private:
    TF1Form& viewer_;
    TTopMan& man_;
    int firstRow_;
    std::vector<TRevaluationRow> listed_;
    vouchers::TAccountList customer_{}, supplier_{};
};

} // namespace clearing
