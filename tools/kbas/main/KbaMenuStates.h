// When the items of the file menu, the tools menu and the tree's context
// menu are enabled: one table of rules over what the window knows when a
// menu opens (the user's rights, the selected topic, the text's state).
// The commands check their rights again when invoked.
#pragma once

#include <QString>

#include <cstdint>
#include <span>

class QObject;

namespace kbas {

// What the rules ask, gathered by the window.
struct TMenuFacts {
    uint32_t Rights = 0;
    bool Selected = false;
    bool Alias = false;        // the selected topic is an alias
    bool HasPrevious = false;  // it has a sibling before it
    bool HasNext = false;      // and one after it
    bool TextShown = false;
    bool TextEditable = false;
    int Image = -1;  // the selected node's image index
};

enum TMenuNeed : unsigned {
    needSelected = 1,
    needAlias = 2,
    needPrevious = 4,
    needNext = 8,
    needTextShown = 16,
    needTextEditable = 32,
    needSourceImage = 64,  // the images of generated source-documentation topics
};

struct TMenuRule {
    const char* Name;  // the item's object name
    uint32_t Right;    // 0: none needed
    unsigned Needs;    // TMenuNeed bits, all of them
    bool Shows = false;  // the rule shows or hides the item instead of enabling it
};

std::span<const TMenuRule> MenuRules();
bool RuleHolds(const TMenuRule& rule, const TMenuFacts& facts);
// Every item of the table found among the window's children follows its
// rule; items not in the table keep their state.
void ApplyMenuStates(QObject* window, const TMenuFacts& facts);

} // namespace kbas
