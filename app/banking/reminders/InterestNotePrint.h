// The print of the late-payment interest notes: the image of a note for the
// graphic print form, over "kamat.wms" (a note per invoice, a row per
// period) or "kamat1.wms" (a note per partner, a row per invoice), and the
// two masks a new installation starts with.
#pragma once

#include "app/banking/reminders/rules/InterestNotes.h"
#include "app/print/TBiz.h"

#include <memory>

class TTopMan;

namespace reminders {

struct TNoteSigners {
    QString clerk, signatory, title; // "Ügyintéző:", "Aláíró:", "Titulus:"
};

inline const QString kInvoiceNoteMask = QStringLiteral("kamat.wms");
inline const QString kPartnerNoteMask = QStringLiteral("kamat1.wms");

// The image of a note; the voucher key names its (first) invoice, so that
// what is printed can be charged afterwards.
std::unique_ptr<TBiz> InterestNoteImage(TTopMan& man, const TInterestNote& note, bool perPartner,
                                        const TNoteSigners& signers, int decimals);

// Writes both masks into the folder (existing files are replaced); raises on failure.
void WriteInterestNoteMasks(const QString& templateFolder, const QString& folder);

} // namespace reminders
