// The item walk of the stock quantity and value list KESZ08: per article the
// items of BIZTET key 7 up to the period's end that pass the tests (a movement
// code with a direction, a partner, no storno, the ownership, the warehouse
// set), each added to the slots StockItemSlots names.
#pragma once

#include "app/stocklists/rules/StockQuantityValue.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <memory>

class TCtkiegx;
class TMennyCalc;
class TTopFile;
class TTopMan;

namespace stocklists {

enum class TStockOwnership { Own, Foreign, All };  // "Saját készlet", "Idegen készlet", "Teljes készlet"

struct TStockListParams {
    std::vector<QByteArray> Codes;  // StockListCodes
    TStockRules Rules;
    PackedDate To{};
    TStockOwnership Ownership = TStockOwnership::All;
    int OpeningChoice = 0, ReceiptChoice = 0, IssueChoice = 0;  // 0..9 as "Nyito érték:" lists them
};

class TStockListRun : private TStockValuer {
public:
    TStockListRun(TTopMan& man, TStockListParams params);
    ~TStockListRun() override;

    // The article's slots, slot 0 the whole set, slot k the k-th code.
    std::vector<TStockSlot> Article(const schema::CTORZS_Record& article);

private:
    bool Takes(const schema::BIZTET_Record& item);
    bool ReadPartner(const char* code, schema::UGYFEL_Record& partner);
    bool InSet(const QByteArray& code) const;
    QByteArray ArticleWarehouse(char letter) const;
    TStockBuyer Buyer(const schema::CTORZS_Record& article);
    double Value(const TStockItem& item, int sign, bool opening) const override;

    TTopMan& man_;
    TStockListParams params_;
    TTopFile* items_ = nullptr;
    TTopFile* headers_ = nullptr;
    TTopFile* partners_ = nullptr;
    std::unique_ptr<TMennyCalc> units_;
    // The partners' user fields, with SYSTEM ugyffield only.
    std::unique_ptr<TCtkiegx> partnerFields_;
    schema::CTORZS_Record article_{};
    std::array<float, 8> prices_{};
    // The item under the tests.
    schema::BIZFEJ_Record header_{};
    schema::UGYFEL_Record partner_{};
    int direction_ = 0;
    double amount_ = 0;
};

} // namespace stocklists
