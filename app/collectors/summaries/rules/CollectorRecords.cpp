/*
 * Reads Btrieve records for the collector summaries: vouchers by a Get Greater Or Equal and Get
 * Next walk, item rows by one keyed read per row number.
 */
#include "app/collectors/summaries/rules/CollectorRecords.h"

#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"

namespace collectors {

QByteArray StoredCode(const QString& code, int width)
{
    return ToCp1250(code).left(width).leftJustified(width, ' ');
}

QString FieldText(const char* field, int width)
{
    // The field needs no terminating zero: the length stops at a zero byte or at the width.
    return FromCp1250(QByteArrayView(field, qstrnlen(field, width))).trimmed();
}

void ForEachCollectorVoucher(TTopMan& man, int32_t code, const std::function<void(const vouchers::THeader&)>& visit)
{
    // The visitor must not move the BIZFEJ position, because Get Next continues from the last
    // header read.
    TTopFile* bizfej = man.Bizfej();
    vouchers::THeader header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &code, sizeof code);
    std::memset(key + sizeof code, 0, sizeof header.ugyf);  // below every partner code
    bizfej->DataLen = sizeof header;
    for (bool found = bizfej->btrv(engine::op::kGetGreaterOrEqual, &header, 12, key); found && header.tura == code;
         found = bizfej->btrv(engine::op::kGetNext, &header, 12, key))
        visit(header);
}

void ForEachItemRow(TTopMan& man, const vouchers::THeader& header,
                    const std::function<void(const vouchers::TRow&)>& visit)
{
    // A row number without a record is passed over and the later ones are still tried.
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(line), key);
        vouchers::TRow row{};
        if (ReadByKey(man.Biztet(), 0, key, vouchers::kRowKeyLength, row))
            visit(row);
    }
}

} // namespace collectors
