// "Üzembehelyezési dokumentum": the print image of an activation document
// over the mask of the system parameter "taeaktival": the asset's article and
// the article named after it, the supplier, the value and date as typed, the
// posting voucher, the accounting-law rate and the residual value.
#pragma once

#include "app/assets/rules/AssetDocuments.h"

#include <QString>

#include <memory>

class TBiz;

namespace assets {

struct TTypedActivation {
    QString Value;  // as typed in "Érték:"
    QString Date;   // as typed in "Dátuma:"
};

// The image, or none when the asset or an article is missing (nothing to
// print); a missing supplier gives the refusal "A partner hiányzik a
// törzsből" with its code.
std::unique_ptr<TBiz> CommissioningDocument(const TDocumentFiles& files, TTopFile* ctorzs, TTopFile* ugyfel,
                                            const TAssetDocument& document, const TTypedActivation& typed,
                                            QString& refusal);

} // namespace assets
