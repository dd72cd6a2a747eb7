// The discount rules behind TWUgystd::GetItemPrice, one run per price:
// the partner's discount head (its own, its group's or a linked
// partner's, or the head of every partner), the seventeen candidate slots
// (rule bits 0..15 and the head's general discount), the rule rows of
// ENGTIP found for each set bit, and the choice between the candidates.
// Private to app/vouchers/procedures.
#pragma once

#include "app/vouchers/procedures/TWUgystd.h"
#include "schema/records/ENGTIP.h"
#include "schema/records/UGYFEN.h"

#include <array>
#include <optional>

namespace vouchers {

class TItemPriceRules {
public:
    TItemPriceRules(const TItemPriceQuery& query, const TWUgystd& owner);

    float Price();

    // Whether the validity from..to covers the voucher date that the date
    // kind names (1, 2 mdatum, 3 edatum, 4 fdatum, 5 tdatum, 6 kdatum);
    // date kind 0 and unknown kinds: never.
    static bool IsValidOnVoucherDate(const THeader& header, const uint8_t (&from)[3], const uint8_t (&to)[3],
                                     int dateKind);

private:
    using TSlot = std::optional<double>;
    static constexpr int kSlots = 17;
    static constexpr int kGeneralSlot = 16;

    bool IsRetailGroupPartner();
    // The head of the partner's group partner, else of the partners its
    // links lead to (each met once); false when none.
    bool FindLinkedDiscountAgreement(schema::UGYFEN_Record& head);
    bool ReadHead(const char* code, schema::UGYFEN_Record& head);
    void EvaluateDiscountKinds(uint8_t kinds, int highHalf);
    bool FindRuleRow(uint16_t rule, schema::ENGTIP_Record& row);
    void KindCandidatePrice(int kind, schema::ENGTIP_Record& row);
    TSlot LadderCandidate(schema::ENGTIP_Record& row, double measure, bool useHook = false);
    double Discounted(double percent) const;
    bool RowValid(const schema::ENGTIP_Record& row) const;
    double CumulativeQuantity();
    const char* GroupCode() const;

    const TItemPriceQuery& q_;
    const TWUgystd& owner_;
    const double listPrice_;
    bool retail_ = false;
    schema::UGYFEN_Record head_{};
    std::optional<schema::UGYFEN_Record> linkedHead_;
    std::array<TSlot, kSlots> slots_;
};

} // namespace vouchers
