// The asset pick list's status panels for the asset under the cursor: its
// article's and its supplier's names, or the texts that they are missing.
#pragma once

#include "schema/records/ESZKOZ.h"

class TEszkozLis;
class TTopFile;

namespace assets {

void ShowAssetParties(TEszkozLis& list, const schema::ESZKOZ_Record& asset, TTopFile* ctorzs, TTopFile* ugyfel);

} // namespace assets
