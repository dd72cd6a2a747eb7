/*
 * Copies a voucher's header and its item rows, as they are stored at the moment of the call, into
 * the two log files. Kind 0 must therefore run before the rows are changed and kind 1 after, with
 * the same log record passed to both.
 */
#include "app/vouchers/ChangeLog.h"

#include "app/vouchers/RecordOps.h"
#include "schema/records/TETNLO.h"

#include <cstring>

namespace vouchers {
namespace {

constexpr int32_t kLogNumberLimit = 10000000;

int32_t NextLogNumber(TTopFile* fejnlo)
{
    schema::FEJNLO_Record last;
    uint8_t key[255] = {};
    // Searches downwards from the limit for the highest number in use: after 41 the next is 42.
    std::memcpy(key, &kLogNumberLimit, 4);
    std::memset(key + 4, 0xFF, 4);
    if (!fejnlo->btrv(ops::op::kGetLessOrEqual, &last, 0, key))
        return 1;
    return last.naplo + 1;
}

} // namespace

void WriteVoucherChangeLog(TTopFile* fejnlo, TTopFile* tetnlo, TTopFile* biztet,
                           schema::FEJNLO_Record& log, const THeader& header, int kind)
{
    if (kind == 0)
        log.naplo = NextLogNumber(fejnlo);
    std::memcpy(log.fej, &header, sizeof header);
    std::memcpy(log.datum, header.mdatum, 3);
    log.tipus = uint8_t(kind);
    // The insert works on a copy, so log keeps its number for the row entries and the later kind 1
    // call.
    schema::FEJNLO_Record copy = log;
    uint8_t key[255] = {};
    if (!fejnlo->btrv(ops::op::kInsert, &copy, 0, key))
        fejnlo->ReportError();
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(header, uint8_t(line), rowKey);
        schema::TETNLO_Record entry;
        if (!ops::ReadEqual(biztet, 0, rowKey, kRowKeyLength, *reinterpret_cast<TRow*>(entry.tetel)))
            continue;
        std::memcpy(&entry, &log, 8);
        if (!tetnlo->btrv(ops::op::kInsert, &entry, 0, key))
            tetnlo->ReportError();
    }
}

} // namespace vouchers
