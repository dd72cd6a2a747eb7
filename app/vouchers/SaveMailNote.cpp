// After a new voucher's save: its note (inside the save's transaction) and
// its export by mail (after the commit).
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherMail.h"
#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "schema/records/EXTEND.h"

#include <cstring>

namespace vouchers {
namespace {

constexpr int kNoteArea = 2000;

} // namespace

void TTetelSave::ExportByMail(const THeader& header)
{
    TVoucherMail(*man_).MailIfRuled(header);
}

void TTetelSave::MailCommittedVoucher(const THeader& header)
{
    ExportByMail(header);
}

// The note is the text in double quotes, one length-prefixed string of at
// most 255 bytes after another; the header gets the notes record's number.
void TTetelSave::StoreNote(THeader& header, const QString& text)
{
    const QByteArray note = ToCp1250(u'"' + text + u'"');
    QByteArray record(sizeof(schema::EXTEND_Record), '\0');
    auto* fixed = reinterpret_cast<schema::EXTEND_Record*>(record.data());
    fixed->btip = header.btip;
    std::memcpy(fixed->bszam, header.bszam, sizeof fixed->bszam);
    std::memcpy(fixed->bdatum, header.bdatum, sizeof fixed->bdatum);
    for (qsizetype at = 0; at < note.size(); at += 255) {
        const QByteArray part = note.mid(at, 255);
        record += char(part.size()) + part;
    }
    if (record.size() - qsizetype(sizeof(schema::EXTEND_Record)) > kNoteArea)
        throw ETranException(FormatSaveError(
            Tr(QStringLiteral("rsNoteTooLong=A feljegyzés túl hosszú, legfeljebb %1 bájt lehet")).arg(kNoteArea),
            QString::number(note.size()), header));
    TTopFile* extend = man_->Extend();
    extend->DataLen = uint16_t(record.size());
    uint8_t key[255] = {};
    if (!extend->btrv(ops::op::kInsert, record.data(), 0, key))
        ops::AbortWithStatus(extend);
    header.extazon = reinterpret_cast<const schema::EXTEND_Record*>(record.constData())->azon;
    // Only the notes number changes in the stored header.
    THeader stored;
    uint8_t headerKey[255] = {};
    std::memcpy(headerKey, &header, kVoucherKeyLength);
    if (!bizfej_->btrv(ops::op::kGetEqual, &stored, 0, headerKey))
        ops::AbortWithStatus(bizfej_);
    stored.extazon = header.extazon;
    ops::Update(bizfej_, stored);
}

} // namespace vouchers
