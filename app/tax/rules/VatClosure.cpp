/*
 * Marks the vouchers behind a list of return amounts as closed for a VAT period. The rows are
 * reduced to distinct voucher keys, each header is looked up in up to three yearly files, and
 * those without a stamp are rewritten with the stamp and a new status. PeriodStamp computes such a
 * stamp, and ListedVoucherCount uses the same row filter and key set without touching a file.
 */
#include "app/tax/rules/VatClosure.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QStringList>

#include <cstring>
#include <map>
#include <set>

namespace tax {

namespace {

const QString kLeftOut = QStringLiteral("Kimaradt");

using TKey = std::array<uint8_t, vouchers::kVoucherKeyLength>;

bool Listed(const TListedAmount& row) { return row.row.compare(kLeftOut, Qt::CaseInsensitive) != 0; }

// A handle of its own on each year's header file, made once per closure.
class TYearHeaders {
public:
    explicit TYearHeaders(TTopMan& man) : man_(man) {}

    TTopFile* Find(int year, const TKey& key, vouchers::THeader& header)
    {
        TTopFile*& file = files_[year];
        if (!file) {
            // Year and ForceNew sit on the shared manager, so they are set for this one Bizfej
            // call and reset at once.
            man_.Year = year;
            man_.ForceNew = true;
            file = man_.Bizfej();
            man_.ForceNew = false;
            man_.ResetYear();
        }
        uint8_t buffer[engine::kMaxKeyLength] = {};
        std::memcpy(buffer, key.data(), key.size());
        file->DataLen = sizeof header;
        file->ErrorMsg = false;
        const bool found = file->btrv(engine::op::kGetEqual, &header, 0, buffer);
        file->ErrorMsg = true;
        return found ? file : nullptr;
    }

private:
    TTopMan& man_;
    std::map<int, TTopFile*> files_;
};

} // namespace

// Applying it twice would move 1 to 2 and then to 4, so StampListedVouchers skips headers that
// already carry a stamp.
uint8_t ClosedStatus(uint8_t stat)
{
    if (stat >= 1 && stat <= 3)
        return uint8_t(stat * 2);
    if (stat >= 11 && stat <= 13)
        return uint8_t(10 + (stat - 10) * 2);
    return stat;
}

double PeriodStamp(int twoDigitYear, int quarter, int month)
{
    TVatRunParams period;
    period.quarter = quarter;
    period.month = month;
    const PackedDate first{uint8_t(TPrfStdDates::CenturyOf(twoDigitYear)), uint8_t(twoDigitYear),
                           uint8_t(period.StartMonth()), 1};
    // Quarter 1 of year 6 gives the day value of 1 April plus 0.03; a negative quarter means a
    // monthly return.
    const double part = quarter == 4 ? 0.12 : quarter >= 0 ? 0.03 : 0.01;
    return TPrfStdDates::DatumToDate(first) + part;
}

int ListedVoucherCount(const std::vector<TListedAmount>& rows)
{
    std::set<TKey> keys;
    for (const TListedAmount& row : rows)
        if (Listed(row))
            keys.insert(row.key);
    return int(keys.size());
}

int StampListedVouchers(TTopMan& man, const std::vector<TListedAmount>& rows, double stamp)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(QStringLiteral("Transaction begin error!"));
    const int currentYear = man.Year;
    std::set<TKey> done;
    int stamped = 0;
    TYearHeaders headers(man);
    for (const TListedAmount& row : rows) {
        // A voucher can have many rows, one per listed amount; the set lets its key through once.
        if (!Listed(row) || !done.insert(row.key).second)
            continue;
        vouchers::THeader header;
        TTopFile* file = headers.Find(currentYear, row.key, header);
        if (!file && row.fileYear != currentYear)
            file = headers.Find(row.fileYear, row.key, header);
        // Byte 9 of the key is the year of the voucher's own date, the last place to look; years
        // already tried are skipped.
        if (!file && row.key[9] != currentYear && row.key[9] != row.fileYear)
            file = headers.Find(row.key[9], row.key, header);
        if (!file)
            throw EBorvikaException(
                QStringLiteral("FKW19View - A \"%1\" számú bizonylat nemlétezik!").arg(row.idText));
        if (header.afaidoszak != 0)
            continue;
        header.afaidoszak = stamp;
        header.stat = ClosedStatus(header.stat);
        uint8_t key[engine::kMaxKeyLength] = {};
        file->DataLen = sizeof header;
        // The update rewrites the record on which Find positioned this handle, so no other read on
        // it may come in between.
        if (!file->btrv(engine::op::kUpdate, &header, 0, key))
            throw ETranException(file->OpenedName + file->StatusText());
        ++stamped;
    }
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
    return stamped;
}

} // namespace tax
