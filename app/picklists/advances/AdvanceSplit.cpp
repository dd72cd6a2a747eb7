/*
 * Splits one voucher into two by scaling its rows in proportion to the amounts. The stored voucher
 * is loaded once, and both halves are computed from that same unscaled source, one after the
 * other, in a shared item array. The reduced half is saved over the original first; then the
 * remainder gets its number and is saved as new. All of it happens inside one transaction, and any
 * exit before the commit gives up both saves.
 */
#include "app/picklists/advances/AdvanceSplit.h"

#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherLoad.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace advances {
namespace {

constexpr int kNumberLength = 8;
constexpr int kVatRow = 3;

// Keeps the number the split gives the remainder: the saver would number a
// new voucher of a numbered type itself.
class TOwnNumber {
public:
    // Changes the saver's own settings in place and keeps a reference to it, so the saver must
    // outlive this object.
    explicit TOwnNumber(vouchers::TTetelSave& saver) : saver_(saver), saved_(saver.Settings.autoNumbering)
    {
        saver_.Settings.autoNumbering = false;
    }
    // Runs on a failed save and on an exception too, so the caller's saver never stays with
    // numbering switched off.
    ~TOwnNumber() { saver_.Settings.autoNumbering = saved_; }
    TOwnNumber(const TOwnNumber&) = delete;
    TOwnNumber& operator=(const TOwnNumber&) = delete;

private:
    vouchers::TTetelSave& saver_;
    bool saved_;
};

// The voucher's items with the home and foreign amounts of every row but
// the VAT rows scaled to share of total (each row keeps its rate), and the
// VAT rows built anew from them.
bool ScaledItems(const TSplitFiles& files, const vouchers::TVoucherSettings& settings,
                 const vouchers::TItems& source, int sourceCount, double share, double total, int decimals,
                 const THeader& header, vouchers::TItems& items, int& count)
{
    // The array still holds the first half's rows when the second half is built.
    vouchers::ClearItems(items);
    count = 0;
    for (int n = 0; n < sourceCount; ++n) {
        const TItemImage& item = source[size_t(n)];
        // VAT rows are left out because they are generated again below from the scaled rows;
        // copied ones would stand beside the new ones.
        if (item.tettip == kVatRow)
            continue;
        TItemImage& scaled = items[size_t(count++)];
        // The target index moves only for kept rows, so no gaps remain where VAT rows stood. The
        // whole row is copied, then both amounts are replaced: with total 1270 and share 508, a
        // row of 1000 becomes 400, and the other half's share of 762 makes it 600.
        scaled = item;
        // Multiplying first keeps whole amounts whole.
        scaled.ertek = item.ertek * share / total;
        scaled.devertek = item.devertek * share / total;
    }
    return vouchers::GenerateVatRows(items, files.movements, files.articles, files.tariffs, files.partners, header, count,
                                     decimals, false, settings);
}

} // namespace

// Searches backwards from the prefix filled up with nines, so one read finds the highest number in
// use. For "ABC24017" and prefix length 5 the search key is "ABC24999"; if "ABC24017" is the
// highest stored, the result is "ABC24018".
QByteArray NextSplitNumber(TTopFile& headers, const QByteArray& number, int prefixLength)
{
    const QByteArray prefix = number.left(prefixLength);
    const int width = kNumberLength - int(prefix.size());
    uint8_t key[255] = {};
    const QByteArray search = prefix + QByteArray(width, '9');
    std::memcpy(key, search.constData(), kNumberLength);
    THeader found;
    long long next = 1;
    const bool savedErrorMsg = headers.ErrorMsg;
    // Finding no lower number is an ordinary outcome here, so the file's error box is held back
    // and its setting restored right after the read.
    headers.ErrorMsg = false;
    headers.DataLen = sizeof found;
    const bool any = headers.btrv(engine::op::kGetLessOrEqual, &found, 1, key);
    headers.ErrorMsg = savedErrorMsg;
    // The nearest lower key may belong to another prefix; then this series is unused and starts at
    // 1.
    if (any && QByteArray(found.bszam, kNumberLength).startsWith(prefix)) {
        bool ok = false;
        const long long serial = QByteArray(found.bszam + prefix.size(), width).trimmed().toLongLong(&ok);
        next = ok ? serial + 1 : 1;
    }
    const QByteArray serial = QByteArray::number(next);
    // With three digits left, 999 is followed by 1000, which no longer fits. It raises rather than
    // being cut to a number already in use.
    if (width <= 0 || serial.size() > width)
        throw EBorvikaException(Tr("rsSeriesFull=A bizonylatszám-sorozat betelt") + QStringLiteral(": ")
                                + FromCp1250(prefix));
    return prefix + serial.rightJustified(width, '0');
}

bool SplitAdvanceVoucher(vouchers::TTetelSave& saver, const TSplitFiles& files, const TSplitRequest& request,
                         THeader* remainderOut)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    try {
        THeader stored = vouchers::ZeroHeader();
        // Only the key bytes are known at this point; the load below fills in the rest of the
        // header.
        std::memcpy(&stored, request.voucher.data(), request.voucher.size());
        vouchers::TItems source;
        int sourceCount = 0;
        bool splitRows = false;
        bool currency = false;
        QByteArray firstJob;
        if (!vouchers::LoadVoucherImage(files.headers, files.items, files.currencyRows, splitRows, firstJob, source,
                                        currency, sourceCount, stored, files.articles, files.movements))
            return false;
        int32_t position = 0;
        // Must follow the load directly, while the header file still stands on this voucher. The
        // modifying save uses this position to find the record.
        if (!files.headers->GetPosition(position))
            return false;
        const double total = stored.ertek;
        // Both halves must be above zero. The test also guarantees a positive total, which the
        // scaling divides by.
        if (request.amount <= 0 || request.amount >= total)
            return false;
        vouchers::TItems items;
        int count = 0;
        bool stopped = false;
        // A copy, because the save below needs the unchanged header beside the new one, and the
        // remainder starts from it as well.
        THeader reduced = stored;
        if (!ScaledItems(files, saver.Settings, source, sourceCount, request.amount, total, request.decimals,
                         reduced, items, count))
            return false;
        if (!saver.SaveModified(position, stored, 0, false, false, 0, stopped, items, count, reduced))
            return false;

        THeader remainder = stored;
        if (!ScaledItems(files, saver.Settings, source, sourceCount, total - request.amount, total,
                         request.decimals, remainder, items, count))
            return false;
        // The serial starts after the identifier and two more characters: an identifier length of
        // 3 gives a prefix of 5 and leaves three digits.
        const QByteArray number = NextSplitNumber(*files.headers, QByteArray(stored.bszam, kNumberLength),
                                                  request.identifierLength + 2);
        std::memcpy(remainder.bszam, number.constData(), kNumberLength);
        THeader copy;
        int32_t remainderPosition = 0;
        {
            TOwnNumber ownNumber(saver);
            if (!saver.SaveNew(remainderPosition, copy, 1, false, false, 0, stopped, items, count, remainder))
                return false;
        }
        if (!transaction.Commit()) {
            PrfStd().Alert(files.headers->StatusText());
            return false;
        }
        // Set only after the commit, so the caller never receives a header whose voucher was not
        // kept.
        if (remainderOut != nullptr)
            *remainderOut = remainder;
        return true;
    } catch (const Exception& error) {
        // A used-up number series arrives here and ends as a message and false.
        PrfStd().Alert(error.Message());
        return false;
    }
}

} // namespace advances
