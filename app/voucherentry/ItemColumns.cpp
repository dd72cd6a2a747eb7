#include "app/voucherentry/ItemColumns.h"

namespace {

// Columns shown for reading only: the fulfilment mark, the movement-code
// and article names, the unit, the VAT rate, the VAT link and the origin.
constexpr int kNeverTabStops[] = {0, 2, 11, 15, 17, 21, 23};
constexpr int kMovementCode = 1, kArticle = 10, kLastLevelled = 21;
// The columns bit 5 of the header's flag byte closes: the movement code,
// the four accounts, the job number and the article.
constexpr int kFixedByHeader[] = {1, 3, 4, 5, 6, 7, 10};

}  // namespace

TItemColumnStates ItemColumnStates(const TItemColumnSettings& settings)
{
    TItemColumnStates states{};
    for (int col : kNeverTabStops)
        states[size_t(col)].TabStop = false;
    states[0].Visible = settings.RowMarks;
    for (int col = 1; col <= kLastLevelled; ++col) {
        const std::uint8_t level = settings.Levels[size_t(col)];
        TItemColumnState& state = states[size_t(col)];
        state.Visible = state.Visible && level != clHidden;
        state.TabStop = state.TabStop && level >= clEditable;
    }
    if (settings.AccountsFixed) {
        for (int col : kFixedByHeader)
            states[size_t(col)].TabStop = false;
    } else if (settings.Levels[kMovementCode] == clReadOnly && settings.MovementCodeTyped && settings.MovementKinds) {
        states[kMovementCode].TabStop = true;
    }
    if (settings.CostedOutgoing)
        states[kArticle].TabStop = false;
    for (int col = 0; col < kItemColumnCount; ++col)
        if (settings.Typable[size_t(col)] == false)
            states[size_t(col)].TabStop = false;
    return states;
}
