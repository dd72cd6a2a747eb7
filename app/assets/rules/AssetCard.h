// The asset card's record work without widgets: the next inventory number of
// a prefix, the save of a new or changed asset in one transaction, and the
// documents of an asset taken over with its history (an earlier card).
#pragma once

#include "app/assets/rules/DepreciationEngine.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace assets {

// The number after the highest stored one of the prefix: the prefix, then
// the number right-aligned in the rest of the 16 characters with zeros in
// front. A current number whose letters are as long as the prefix gives its
// own prefix. Without a stored number of the prefix: fifteen zeros and 1
// under the prefix.
QString NextInventoryNumber(TTopFile* assets, const QString& current, const QString& prefix);

// What an earlier card writes: a depreciation document from the activation
// to the last depreciation of gross - net, and the activation document of
// the gross, both not to be posted, each with its tax copy.
struct TEarlierCard {
    PackedDate Activated;
    PackedDate LastDepreciation;
};
// Inserts the documents; a refused insert raises TopFileException.
void WriteEarlierCardDocuments(const TDepreciationFiles& files, const schema::ESZKOZ_Record& asset,
                               const TEarlierCard& card);

// Each save is one transaction; the result is empty on success, else the
// text to show (the store is then as it was). position comes back as the
// record's.
QString InsertAsset(const TDepreciationFiles& files, schema::ESZKOZ_Record& asset,
                    const std::optional<TEarlierCard>& earlier, int32_t& position);
// The stored record at position must still equal copy (else kChangedByAnother).
QString UpdateAsset(const TDepreciationFiles& files, schema::ESZKOZ_Record& asset,
                    const schema::ESZKOZ_Record& copy, const std::optional<TEarlierCard>& earlier,
                    int32_t position);

// The gross value less the planned depreciation from the activation to the
// day, rounded to whole units.
double NetValue(const TDepreciationFiles& files, schema::ESZKOZ_Record& asset, const PackedDate& until);

// The number of leading keys that are not 0; 0 for the linear method.
int KeyCount(const schema::ESZKOZ_Record& asset);

} // namespace assets
