// Validity and storno of the voucher header window: "Rekord érvény&esítés"
// and "Rekord érvény&telenítés" over the voucher engine's validation and
// invalidation, the storno's rows made from the voucher it reverses, and
// the marking of the reversed voucher, which runs inside the storno's own
// save transaction so that the storno and the mark are saved together or
// not at all (no voucher stays reversible twice).
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/vouchers/Invalidation.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"

#include <QAction>
#include <QMenu>

#include <cstring>
#include <utility>

using namespace vouchers;

namespace {

constexpr uint8_t kInvoicedBit = 0x08;  // fejjel bit 3: invoiced or closed
constexpr uint8_t kCompanionMark = 254;

const QString kStornoDisable = QStringLiteral(
    "rsStornoDisable=A sztornó bizonylat nem hozható létre, egyéb érvényes bizonylathivatkozásban is szerepel");

// A valid voucher refers to the voucher (BIZFEJ key 5 equal to its key).
bool ReferredByValid(TTopFile& headers, const THeader& voucher)
{
    uint8_t key[255] = {};
    VoucherKeyOf(voucher, reinterpret_cast<uint8_t(&)[kVoucherKeyLength]>(key));
    uint8_t wanted[kVoucherKeyLength];
    std::memcpy(wanted, key, sizeof wanted);
    THeader other{};
    for (bool more = headers.btrv(engine::op::kGetEqual, &other, 5, key); more;
         more = headers.btrv(engine::op::kGetNext, &other, 5, key)) {
        if (other.htip != wanted[0] || std::memcmp(other.hszam, wanted + 1, 8) != 0
            || std::memcmp(other.hdatum + 1, wanted + 9, 3) != 0)
            break;
        if (other.stat != 0)
            return true;
    }
    return false;
}

// The type-5 companion the saver writes for some customer invoices.
bool HasCompanion(TTopFile& headers, const THeader& voucher)
{
    uint8_t key[255] = {};
    VoucherKeyOf(voucher, reinterpret_cast<uint8_t(&)[kVoucherKeyLength]>(key));
    key[0] = 5;
    THeader companion{};
    return headers.btrv(engine::op::kGetEqual, &companion, 0, key) && companion.etip == kCompanionMark;
}

// The status of a reversed voucher: 1 -> 2, 3 -> 6, 11 -> 12.
uint8_t ReversedStatus(uint8_t status)
{
    return uint8_t(status <= 10 ? 2 * status : 2 * (status - 10) + 10);
}

// The voucher the header's reference names (type, number and date), read
// by key 0 into key; the header file then stands on it.
bool ReadReferencedVoucher(TTopFile& headers, const THeader& header, THeader& referenced, uint8_t (&key)[255])
{
    key[0] = header.htip;
    std::memcpy(key + 1, header.hszam, 8);
    std::memcpy(key + 9, header.hdatum + 1, 3);
    return headers.btrv(engine::op::kGetEqual, &referenced, 0, key);
}

} // namespace

void TBizfejForm::RekordErvClick()
{
    if (EditMode != 0 || CurrentPosition == 0)
        return;
    if (Header.stat == 1) {
        PrfStd().Alert(Tr(QStringLiteral("rsErvenyes=Érvényes")));
        return;
    }
    if (Header.stat != 0 || (Header.fejjel & kInvoicedBit)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNovalidable=Nem évényesíthető (lekönyvelt, sztornózott...)")));
        return;
    }
    if (!PrfStd().Confirm(QStringLiteral("rsErvenyesit=Érvényesítés")))
        return;
    bool stopped = false;
    THeader compare = Header;
    try {
        ValidateVoucher(*man_, TVoucherSettings::Current(), 0, stopped, CurrentPosition, compare, Header);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    Visszaolvas();
}

void TBizfejForm::RekordErvtlenClick()
{
    if (EditMode != 0 || CurrentPosition == 0)
        return;
    if (Header.stat == 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")));
        return;
    }
    if (Header.stat != 1) {
        PrfStd().Alert(Tr(QStringLiteral("rsNounvalidable=Nem évényteleníthető (lekönyvelt, sztornó...)")));
        return;
    }
    if (const QString refused = InvalidationRefused(); !refused.isEmpty()) {
        PrfStd().Alert(refused);
        return;
    }
    if (!PrfStd().Confirm(QStringLiteral("rsErvenytelenit=Érvénytelenítés")))
        return;
    QString refused;
    try {
        TRecordTransaction transaction(true);
        // Asked again where nobody else writes meanwhile: another workstation
        // may have saved a voucher that refers to this one since.
        refused = InvalidationRefused();
        bool stopped = false;
        THeader compare = Header;
        if (refused.isEmpty()
            && InvalidateVoucher(*man_, TVoucherSettings::Current(), false, 0, stopped, CurrentPosition, compare,
                                 Header))
            transaction.Commit();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    if (!refused.isEmpty())
        PrfStd().Alert(refused);
    Visszaolvas();
}

QString TBizfejForm::InvalidationRefused()
{
    if (IsReferencedByOther())
        return Tr(QStringLiteral("rsNounvalidable=Nem évényteleníthető (lekönyvelt, sztornó...)"));
    if (HasCompanion(*man_->Bizfej(), Header))
        return Tr(kStornoDisable);
    if (HasOnlineCosts())
        return Tr(QStringLiteral("rsOnKltgExist=A bizonylat online költségelszámolásban szerepel. Csak akkor lehet "
                                 "érvénytelen, ha minden tétele 0 mennyiségben és értékben"));
    return {};
}

bool TBizfejForm::IsReferencedByOther()
{
    return ReferredByValid(*man_->Bizfej(), Header);
}

bool TBizfejForm::HasOnlineCosts()
{
    // The on-line cost records are looked up by their type-0 voucher; the
    // cost file's voucher key is not defined yet.
    THeader costs = Header;
    costs.btip = 0;
    uint8_t key[255] = {};
    VoucherKeyOf(costs, reinterpret_cast<uint8_t(&)[kVoucherKeyLength]>(key));
    if (!man_->Bizfej()->btrv(engine::op::kGetEqual, &costs, 0, key))
        return false;
    TTopFile& rows = *man_->Biztet();
    uint8_t rowKey[255] = {};
    std::memcpy(rowKey, key, kVoucherKeyLength);
    TRow row{};
    for (bool more = rows.btrv(engine::op::kGetGreaterOrEqual, &row, 0, rowKey);
         more && std::memcmp(&row, key, kVoucherKeyLength) == 0; more = rows.btrv(engine::op::kGetNext, &row, 0, rowKey))
        if (row.menny != 0 || row.ertek != 0)
            return true;
    return false;
}

bool TBizfejForm::PrepareStorno()
{
    if (HasCompanion(data_->Bizfej(), RefHeader) || ReferredByValid(*man_->Bizfej(), RefHeader)) {
        PrfStd().Alert(Tr(kStornoDisable));
        return false;
    }
    StornoKind = RefHeader.btip;
    bool split = false, currency = false;
    QByteArray job;
    THeader reversed = RefHeader;
    int count = 0;
    ClearItems(Items());
    if (!LoadVoucherImage(&data_->Bizfej(), &data_->Biztet(), &data_->Bizdev(), split, job, Items(), currency, count,
                          reversed, &data_->Ctorzs(), &data_->Mozgas())) {
        KarbanMenuItem->setEnabled(true);
        return false;
    }
    if (currency && ParamSet.deviza < 2) {
        PrfStd().Alert(Tr(QStringLiteral("rsNodevbiz=Devizát tartalmazó bizonylat, nem rögzíthető/módosítható")));
        return false;
    }
    if (reversed.stat == 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")), FieldText(reversed.bszam));
        return false;
    }
    Header.fizmo = reversed.fizmo;
    ItemCount = count;
    TTopFile& batches = *man_->Bizmin();
    for (int line = 1; line <= count; ++line) {
        uint8_t key[255] = {};
        RowKeyOf(reversed, uint8_t(line), reinterpret_cast<uint8_t(&)[kRowKeyLength]>(key));
        // The read leaves the found record's key in the key buffer.
        uint8_t wanted[kRowKeyLength];
        std::memcpy(wanted, key, sizeof wanted);
        schema::BIZMIN_Record batch{};
        if (batches.btrv(engine::op::kGetGreaterOrEqual, &batch, 0, key) && std::memcmp(&batch, wanted, kRowKeyLength) == 0) {
            MessageBeep();
            PrfStd().ShowMsg(Tr(QStringLiteral("rsStDisableCharge=Nem sztornózható, mert chargeszám azonosítókat is "
                                               "tartalmaz")));
            return false;
        }
        TItemImage& item = Items()[size_t(line - 1)];
        item.kod = Sysr().tfkv;
        std::memset(item.mozgasNev, ' ', sizeof item.mozgasNev);
        std::swap(item.fk1, item.fk2);
        std::swap(item.fk3, item.fk4);
    }
    return true;
}

QString TBizfejForm::StornoRefusedMeanwhile()
{
    TTopFile& headers = *man_->Bizfej();
    THeader reversed{};
    uint8_t key[255] = {};
    if (!ReadReferencedVoucher(headers, Header, reversed, key))
        return Tr(QStringLiteral("rsUndefhiv=Ismeretlen bizonylat a hivatkozásban"));
    if (reversed.stat == 0)
        return Tr(QStringLiteral("rsErvenytelen=Érvénytelen")) + u' ' + FieldText(reversed.bszam);
    if (HasCompanion(headers, reversed) || ReferredByValid(headers, reversed))
        return Tr(kStornoDisable);
    return {};
}

void TBizfejForm::StornoKezel()
{
    TTopFile& headers = *man_->Bizfej();
    THeader reversed{};
    uint8_t key[255] = {};
    if (!ReadReferencedVoucher(headers, Header, reversed, key))
        return;
    const uint8_t status = ReversedStatus(reversed.stat);
    UpdateRows(reversed, [status](TRow& row) { row.stat = status; }, true);
    // The rows are of another file: the header file still stands on the reversed voucher.
    reversed.stat = status;
    reversed.htip = 0;
    std::memset(reversed.hszam, ' ', sizeof reversed.hszam);
    std::memset(reversed.hdatum, 0, sizeof reversed.hdatum);
    if (!headers.btrv(engine::op::kUpdate, &reversed, 0, key))
        throw ETranException(headers.StatusText());
}
