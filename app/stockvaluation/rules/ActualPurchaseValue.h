// The stock held on a stock-taking day valued at the actual purchase prices
// of the latest receipts: per article the quantity in stock on the day,
// priced by walking back through the article's receipts (newest first)
// until the quantity is covered; articles kept by serial or batch number per
// number, from that number's own receipts. Receipts are the items whose
// movement code is one of the KESZLET "relabe1", "relabe2", ... codes.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QHash>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class TTopFile;
class TTopMan;
namespace costs {
class TKltg;
}
namespace stock {
class TKltgSzamol;
}
namespace schema {
struct CTORZS_Record;
}

namespace stockvaluation {

// The receipt movement codes of KESZLET, in their order.
QVector<int> RelabeCodes();
bool IsRelabeCode(const QVector<int>& codes, int code);
// Without receipt codes every item would count as a receipt: raises
// EBorvikaException "Nincs megadva a beszerzés mozgáskódja ...".
void CheckRelabeCodes(const QVector<int>& codes);

// One article, or one serial number of an article.
struct TRelabeRow {
    QByteArray article; // 8
    QByteArray name;    // 40, as stored
    QByteArray serial;  // 15, blanks for an article without serial numbers
    float quantity = 0;
    double value = 0;
};

class TActualPurchaseValuation {
public:
    // CheckRelabeCodes first.
    TActualPurchaseValuation(TTopMan& man, QVector<int> receiptCodes, const PackedDate& day);
    ~TActualPurchaseValuation();

    // Over every stock-kept product in code order; progress is told each
    // article's code and may answer false to stop. A receipt with a value and
    // no quantity raises EBorvikaException "Bizonylaton 0-s mennyiség
    // szerepel (type-number)".
    void Run(const std::function<bool(const QByteArray& article)>& progress);
    const std::vector<TRelabeRow>& Rows() const { return rows_; }

    void KeszletErtek(const schema::CTORZS_Record& article);
    void ChargeKeszletErtek(const schema::CTORZS_Record& article);

private:
    double ChargeReceiptValue(const schema::CTORZS_Record& article, const char* serial, double quantity);
    bool CountedWarehouse(const char* warehouse);

    TTopMan& man_;
    QVector<int> codes_;
    PackedDate day_;
    Date3 nextDay_;
    QString dayText_;
    std::unique_ptr<costs::TKltg> costs_;
    std::unique_ptr<stock::TKltgSzamol> correction_; // the stock at the day
    TTopFile* receipts_ = nullptr; // the receipt walk's own handle
    std::vector<TRelabeRow> rows_;
    QHash<QByteArray, bool> counted_; // by warehouse, read once a run
};

} // namespace stockvaluation
