// The issue of materials by norm (KESZ18): the live voucher items that name
// a norm product (an article of the ERT "kesznorma" group) with a bill-of-
// materials variant are exploded into their components' needs per
// warehouse, one issue note (type 12) per warehouse is written with the
// plant ERT "normauzem" as partner and the movement code ERT "termkiad", and
// the scanned vouchers get their status doubled (1 -> 2, 3 -> 6), which is
// what marks them processed for every later reader.
//
// The items are collected first and the statuses doubled after the walk,
// so no update moves the filtered walk. Everything runs in one
// transaction: a refused note, a warehouse without its partner record or
// any error leaves nothing of the run.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class TCtkiegx;
class TTopMan;

namespace vouchers {
class TTetelSave;
}
namespace schema {
struct BIZFEJ_Record;
}

// One scanned item as the window lists it.
struct TNormListedItem {
    QString Voucher;   // identification text, four-digit year
    QString Article;   // trimmed
    int Variant = 0;
    double Quantity = 0;
};

class TNormIssue {
public:
    // The warehouse (6) and component article (8) of a need, in key order.
    using TNeedKey = std::pair<QByteArray, QByteArray>;

    TNormIssue(TTopMan& man, TCtkiegx& articleFields);

    // The whole run in one transaction. False when the transaction could
    // not begin (the record layer has said why). Raises EBorvikaException;
    // the run is then undone.
    bool Run(vouchers::TTetelSave& saver);

    // Steps of the run, inside the caller's transaction.
    void CollectProducts();
    // The needs of a quantity of the product's variant in the warehouse.
    void ExplodeNorm(const QByteArray& warehouse, const QByteArray& article, uint8_t variant, double quantity);
    void WriteIssueVouchers(vouchers::TTetelSave& saver);

    std::vector<TNormListedItem> Listed;
    std::map<TNeedKey, double> Needs;
    // The numbers of the notes written.
    std::vector<QByteArray> Written;
    // Called once per counted item.
    std::function<void()> OnStep;

private:
    bool IsNormProduct(const QByteArray& article);
    bool IsIssueContainer(uint8_t container) const;

    TTopMan& man_;
    TCtkiegx& fields_;
};
