// The item grid's column table: each rule of the voucher-type levels, the
// header's flag, the parameter files and the column switches.
#include "app/voucherentry/ItemColumns.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Checks ItemColumnStates(), which works out from the settings whether each column is visible and
// whether the cursor stops in it. Each table entry starts from default settings, changes them
// through its Set function and then looks at one column. Most rules only close a column; the
// entries that combine settings show which one wins.
struct TColumnCase {
    const char* Name;
    std::function<void(TItemColumnSettings&)> Set;
    int Col;
    bool Visible, TabStop;
};

// Builds complete settings in which only the given levels differ from the defaults. A case that
// assigns the result replaces all its settings, so it has to set its flags after this call.
TItemColumnSettings Levels(std::vector<std::pair<int, std::uint8_t>> levels)
{
    TItemColumnSettings settings;
    for (const auto& [col, level] : levels)
        settings.Levels[size_t(col)] = level;
    return settings;
}

TEST(ItemColumns, EachRuleOfTheTable)
{
    // Leaves the defaults alone: row marks are off, and an ordinary column such as 19 is visible
    // and typable.
    const auto none = [](TItemColumnSettings&) {};
    const TColumnCase cases[] = {
        {"mark hidden without tetjel", none, 0, false, false},
        {"mark shown with tetjel", [](auto& s) { s.RowMarks = true; }, 0, true, false},
        {"name column is no tab stop", none, 2, true, false},
        {"article name is no tab stop", none, 11, true, false},
        {"unit is no tab stop", none, 15, true, false},
        {"VAT rate is no tab stop", none, 17, true, false},
        {"VAT link is no tab stop", none, 21, true, false},
        {"editable level takes the cursor", none, 19, true, true},
        {"level 0 hides", [](auto& s) { s = Levels({{19, clHidden}}); }, 19, false, false},
        {"level 1 shows read-only", [](auto& s) { s = Levels({{19, clReadOnly}}); }, 19, true, false},
        {"price at level 1", [](auto& s) { s = Levels({{14, clReadOnly}}); }, 14, true, false},
        {"level 2 never makes a read-only column typable", [](auto& s) { s = Levels({{2, clEditable}}); }, 2, true, false},
        {"column 22 has no level", [](auto& s) { s = Levels({{21, clHidden}}); }, 22, true, true},
        {"flag bit 5 closes the movement code", [](auto& s) { s.AccountsFixed = true; }, 1, true, false},
        {"flag bit 5 closes an account", [](auto& s) { s.AccountsFixed = true; }, 5, true, false},
        {"flag bit 5 closes the job number", [](auto& s) { s.AccountsFixed = true; }, 7, true, false},
        {"flag bit 5 closes the article", [](auto& s) { s.AccountsFixed = true; }, 10, true, false},
        {"flag bit 5 leaves the currency", [](auto& s) { s.AccountsFixed = true; }, 8, true, true},
        {"movement code at level 1 typed with the flag and mozgásnem",
         [](auto& s) {
             // Level 1 normally makes a column read-only. For column 1 the two flags together open
             // it to typing again; the next two cases show that neither is enough alone.
             s = Levels({{1, clReadOnly}});
             s.MovementCodeTyped = s.MovementKinds = true;
         },
         1, true, true},
        {"movement code at level 1 without mozgásnem",
         [](auto& s) {
             // Only the typed-code flag is set, so column 1 stays read-only.
             s = Levels({{1, clReadOnly}});
             s.MovementCodeTyped = true;
         },
         1, true, false},
        {"movement code at level 1 without the flag",
         [](auto& s) {
             // The reverse case: movement kinds alone do not open the column either.
             s = Levels({{1, clReadOnly}});
             s.MovementKinds = true;
         },
         1, true, false},
        {"flag bit 5 wins over the typed movement code",
         [](auto& s) {
             // AccountsFixed is applied over the exception: the column is shown, but the cursor
             // does not stop there.
             s = Levels({{1, clReadOnly}});
             s.MovementCodeTyped = s.MovementKinds = s.AccountsFixed = true;
         },
         1, true, false},
        {"movement code hidden stays hidden",
         [](auto& s) {
             // The exception works on level 1 only; a hidden column stays hidden with both flags
             // set.
             s = Levels({{1, clHidden}});
             s.MovementCodeTyped = s.MovementKinds = true;
         },
         1, false, false},
        {"costed outgoing items close the article", [](auto& s) { s.CostedOutgoing = true; }, 10, true, false},
        {"a switch that is 0 closes its column", [](auto& s) { s.Typable[4] = false; }, 4, true, false},
        {"a switch that is set keeps its column", [](auto& s) { s.Typable[4] = true; }, 4, true, true},
        {"a missing switch keeps its column", [](auto& s) { s.Typable[4] = std::nullopt; }, 4, true, true},
        {"a set switch never opens a read-only level",
         [](auto& s) {
             // A switch can take typing away but not grant it, so true has no effect on a column
             // whose level is read-only.
             s = Levels({{13, clReadOnly}});
             s.Typable[13] = true;
         },
         13, true, false},
    };
    for (const TColumnCase& c : cases) {
        // Adds the case's name to a failure message, since all the cases share the same two
        // checks.
        SCOPED_TRACE(c.Name);
        // New settings for each case, so no flag carries over from the one before.
        TItemColumnSettings settings;
        c.Set(settings);
        const TItemColumnStates states = ItemColumnStates(settings);
        EXPECT_EQ(states[size_t(c.Col)].Visible, c.Visible);
        EXPECT_EQ(states[size_t(c.Col)].TabStop, c.TabStop);
    }
}

}  // namespace
