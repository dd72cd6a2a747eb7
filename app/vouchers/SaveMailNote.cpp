// After a new voucher's save: its note (inside the save's transaction) and
// its export by mail (after the commit).
#include "app/records/notes/NotePage.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherMail.h"
#include "base/tables/TTopMan.h"
#include "schema/records/EXTEND.h"

#include <cstring>

namespace vouchers {

void TTetelSave::ExportByMail(const THeader& header)
{
    TVoucherMail(*man_).MailIfRuled(header);
}

void TTetelSave::MailCommittedVoucher(const THeader& header)
{
    ExportByMail(header);
}

// The note is the text in double quotes; the header gets the notes
// record's number, and only that changes in the stored header. A new note
// has no key words, so no key file is written.
void TTetelSave::StoreNote(THeader& header, const QString& text)
{
    QByteArray fixed(sizeof(schema::EXTEND_Record), '\0');
    auto* owner = reinterpret_cast<schema::EXTEND_Record*>(fixed.data());
    owner->btip = header.btip;
    std::memcpy(owner->bszam, header.bszam, sizeof owner->bszam);
    std::memcpy(owner->bdatum, header.bdatum, sizeof owner->bdatum);
    try {
        header.extazon = notes::WriteNote(man_->Extend(), nullptr, fixed, sizeof owner->azon,
                                          {{u'"' + text + u'"', {}}}, notes::TextArea(notes::kVoucherNotes));
    } catch (const EBorvikaException& error) {
        throw ETranException(FormatSaveError(error.Message(), QString::number(text.size()), header));
    }
    THeader stored;
    uint8_t headerKey[255] = {};
    std::memcpy(headerKey, &header, kVoucherKeyLength);
    if (!bizfej_->btrv(ops::op::kGetEqual, &stored, 0, headerKey))
        ops::AbortWithStatus(bizfej_);
    stored.extazon = header.extazon;
    ops::Update(bizfej_, stored);
}

} // namespace vouchers
