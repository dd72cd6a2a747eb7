// The VAT card of one VAT account (list FKV16): every voucher whose VAT
// items post to the account in a period, one row per VAT rate of the voucher
// with its tax base, VAT and gross amount, then a summary by rate and a
// grand total. A customer card takes the sales vouchers (types 1, 3, 5, 7)
// and a supplier card the purchase ones (2, 4, 6, 8); the other side's
// vouchers count negated when they carry VAT on the card's account, and
// reversals (type 9) count negated. The parameters are a copy taken from
// the window when the run starts.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace ledger {

// The switches of the card, by their index in the window.
enum TVatSwitch {
    VatCheckColumns = 0,
    VatSettlements,
    VatOutsideBase,
    VatWithoutVat,
    VatSerialNumber,
    VatFilingNumber,
    VatForeignCode,
    VatSwitchCount
};

// The rate codes of a voucher's slots: 0 the items outside the tax base, 1
// the exempt items, rate + 2 each VAT rate.
constexpr int kOutsideBaseCode = 0;
constexpr int kExemptCode = 1;

struct TVatSlot {
    int code = 0;
    double base = 0;
    double vat = 0;
};

// The slots of one voucher: the two fixed ones, then one per rate in the
// order the rates are met, as many as the voucher has.
struct TVatSlots {
    std::vector<TVatSlot> entries{{kOutsideBaseCode}, {kExemptCode}};
    TVatSlot& RateSlot(int rate);
};

// The summary by rate code, in code order, of any number of codes.
using TVatSummary = std::map<int, TVatSlot>;
void AddSlotsToSummary(const TVatSlots& voucher, TVatSummary& summary, int sign);

// What of the system and the program parameters the slots depend on.
struct TVatRules {
    QByteArray account; // 8 bytes
    int prefixLength = 8;
    bool customer = false;
    bool outsideBase = false; // "Adóalapot nem képző tételek"
    bool withoutVat = false;  // "Adót nem tartalmazó tételek"
    uint16_t continuousSupplyCode = 0; // PARAM "folyamatos..."
    std::array<TSysr::TKindPairs, 8> pairs{};
};

// The VAT item is on the card: the account on the side its type expects;
// negate is set when it is on the other side and counts negated.
// referencedType is the type a reversal reverses.
bool VatItemOnCardAccount(const TVatRules& rules, const schema::BIZTET_Record& item, int btip, int referencedType,
                          bool& negate);

// What a voucher's slots read beyond its own items.
struct TVoucherReads {
    int referencedType = 0; // the type a reversal reverses
    // The items of the voucher a type-6 voucher refers to: its
    // continuous-supply items of a slot's rate add to that slot's base.
    const std::vector<schema::BIZTET_Record>* referencedItems = nullptr;
    // The taxable item's amount includes VAT; none: no amount does.
    std::function<bool(const schema::BIZTET_Record&)> grossPrice;
};

// The slots of a voucher from its items with the sign; none when the voucher
// is not listed on the card.
std::optional<TVatSlots> ComputeVoucherSlots(const TVatRules& rules, const schema::BIZFEJ_Record& header,
                                             const TVoucherReads& reads,
                                             const std::vector<schema::BIZTET_Record>& items, int sign);

// The movement codes of PARAM "folyamatos..." and "import" (0 when absent).
struct TParamCodes {
    uint16_t continuousSupply = 0;
    uint16_t import = 0;
};
TParamCodes ReadParamCodes(const QString& path);

struct TVatCardParams {
    TVatRules rules;
    PackedDate from;
    PackedDate to;
    // "Halmozás dátum:": the period whose settlements make a supplier
    // invoice settled on the settlement sheet.
    PackedDate settleFrom;
    PackedDate settleTo;
    uint16_t importCode = 0; // PARAM "import": such invoices are never listed as settled
    std::array<bool, VatSwitchCount> switches{};
    bool byFulfilmentDate = false; // the system parameter "áfatelj"
    int year = 0;                  // the program's business year (two digits)
    QString accountText;
    QStringList texts;
};

class TVatCard : public listings::TListingWork {
public:
    explicit TVatCard(TVatCardParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TVatCardParams params_;
};

} // namespace ledger
