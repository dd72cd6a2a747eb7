// What the user chose to see in the manager window: a second currency for
// voucher amounts and a second language for master-data names. The window
// sets it; the typed record files read it at every read, on any thread.
// Without a manager window (the companion programs) nothing is chosen.
#pragma once

#include <QString>

#include <array>
#include <optional>

struct TDisplayChoice {
    QString Currency;  // 3-letter code of the currency box
    QString Language;  // 3-letter code of the language box
};

// Empty while no manager window exists.
std::optional<TDisplayChoice> DisplayChoice();
void SetDisplayChoice(const TDisplayChoice& choice);
void ClearDisplayChoice();

// The further currencies of the system parameters, in their order; the
// currency mirrors hold one amount for each. Blank entries are unused.
std::array<QString, 10> FurtherCurrencies();
void SetFurtherCurrencies(const std::array<QString, 10>& codes);
