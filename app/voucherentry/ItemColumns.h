// Which columns of the item grid are shown and which the cursor stops in,
// worked out from the voucher-type settings, the header and the parameter
// files. The item window applies the table on every show.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

constexpr int kItemColumnCount = 24;

// The column levels of a voucher type: 0 hidden, 1 shown read-only,
// 2 editable.
enum TItemColumnLevel : std::uint8_t { clHidden = 0, clReadOnly = 1, clEditable = 2 };

struct TItemColumnSettings {
    // The level of columns 1..21 (index 0 unused).
    std::array<std::uint8_t, 22> Levels = [] {
        std::array<std::uint8_t, 22> all{};
        all.fill(clEditable);
        return all;
    }();
    bool MovementCodeTyped = false;  // the type lets a read-only movement code be typed
    bool RowMarks = false;           // ERT "tetjel": the fulfilment-mark column is shown
    bool MovementKinds = false;      // ERT "mozgásnem"
    bool AccountsFixed = false;      // bit 5 of the header's flag byte
    bool CostedOutgoing = false;     // modifying, KESZLET "onlinekltg", outgoing items costed
    // A column's SYSTEM switch ("fk1fill" ...): false takes its tab stop
    // away; no value (no switch, or the key missing) keeps it.
    std::array<std::optional<bool>, kItemColumnCount> Typable{};
};

struct TItemColumnState {
    bool Visible = true;
    bool TabStop = true;
};

using TItemColumnStates = std::array<TItemColumnState, kItemColumnCount>;

TItemColumnStates ItemColumnStates(const TItemColumnSettings& settings);
