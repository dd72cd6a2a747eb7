// One article reclassification inside a warehouse: an outgoing delivery
// note (type 12) taking the articles A out at no value, an incoming one
// (type 13) taking the new articles B in at unit value x quantity, and a
// voucher link of kind 5 from each issue line to its receipt line, all in
// one record-file transaction. The two vouchers are numbered with the
// KESZLET prefixes atminpre12 and atminpre13 where set (by prefix, even
// when the firm numbers by series), else as the firm numbers, on the
// saver's own settings: a voucher saved meanwhile elsewhere keeps the
// firm's masks.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class TF1Book6;
class TTopMan;
class Tkesz;

namespace stockvaluation {

// KESZLET: the site partner, the two movement codes, the special price
// index of B's unit value and the two number prefixes.
struct TReclassSettings {
    QByteArray site; // 6
    uint16_t issueCode = 0;
    uint16_t receiptCode = 0;
    int valueIndex = 0; // 1 to 8
    QByteArray issueMask, receiptMask;
    static TReclassSettings From(const Tkesz& kesz);
};
// The window opens only with every required setting: EBorvikaException
// with the message of the first one missing.
void CheckReclassSettings(const TReclassSettings& settings);

struct TReclassLine {
    QByteArray from; // A, 8
    QByteArray to;   // B, 8
    double quantity = 0;
    double unitValue = 0;
};

class TReclassification {
public:
    static constexpr int kMaxLines = vouchers::kMaxItems;

    TReclassification(TTopMan& man, const vouchers::TVoucherSettings& voucherSettings, TReclassSettings settings,
                      QByteArray warehouse);

    // Saves both vouchers and the links, sorted by A; false when nothing
    // was written (the saver told why, or Error says). More than 255 lines
    // are refused before anything is written.
    bool Execute(std::vector<TReclassLine> lines);
    QString Error;

    const vouchers::THeader& Issue() const { return issue_; }
    const vouchers::THeader& Receipt() const { return receipt_; }
    int LineCount() const { return count_; }

    // The pairing sheet of the saved vouchers.
    void WritePairingSheet(TF1Book6& book, const QString& warehouseName, bool pageFeed);

private:
    bool SaveVoucher(uint8_t type, const std::vector<TReclassLine>& lines, vouchers::THeader& header);
    void FillItem(uint8_t type, const TReclassLine& line, vouchers::TItemImage& item);

    TTopMan& man_;
    vouchers::TVoucherSettings voucherSettings_;
    TReclassSettings settings_;
    QByteArray warehouse_;
    vouchers::THeader issue_{};
    vouchers::THeader receipt_{};
    int count_ = 0;
};

// The articles in stock in the warehouse (AKESZL key 0, running totals of
// the firm's own stock above 0), with their names.
struct TStockLine {
    QByteArray article; // 8
    QByteArray name;    // 40
    double quantity = 0;
};
std::vector<TStockLine> WarehouseStock(TTopMan& man, const QByteArray& warehouse);
// Special price number index (1 to 8) of the article; 0 without a SPECAR
// record or outside the eight.
double SpecialPrice(TTopMan& man, const QByteArray& article, int index);

// "Cikk átminősítés - %s [%s]" of the warehouse's name and trimmed code.
QString ReclassCaption(const QString& warehouseName, const QByteArray& warehouse);

} // namespace stockvaluation
