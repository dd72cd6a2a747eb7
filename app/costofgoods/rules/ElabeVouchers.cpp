/*
 * Collects items in an array of slots and writes them out as one voucher at a time. Add looks up
 * the accounts and fills the next slot, and Save builds the header, stores the voucher and empties
 * the slots for the next one. Add relies on a free slot, so the caller has to watch Count and call
 * Save in time.
 */
#include "app/costofgoods/rules/ElabeVouchers.h"

#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"

#include <cstring>

namespace costofgoods {

TElabeVouchers::TElabeVouchers(TTopMan& man, const vouchers::TVoucherSettings& settings, const PackedDate& day)
    : man_(man), day_(day), saver_(settings)
{
    saver_.BindTables(&man);
}

bool TElabeVouchers::Add(const TElabeItem& item)
{
    // The accounts are resolved before a slot is taken, so a refusal leaves the count and the
    // slots as they were.
    vouchers::TMovementAccounts accounts{};
    schema::MOZGAS_Record movement{};
    movement.kod = item.code;
    schema::MUSZAM_Record assignment{};
    if (!vouchers::ResolveMovementAccounts(man_.Mozgas(), man_.Szamla(), man_.Muszam(), item.job, assignment, 'c', 0,
                                           accounts, movement))
        return false;
    vouchers::TItemImage& slot = items_[count_++];
    slot = {};
    slot.kod = item.code;
    std::memcpy(slot.fk1, accounts.accounts, sizeof accounts.accounts);
    // Copies fixed lengths, so the job must hold 12 bytes and the article 8; ElabeItems pads them
    // to that.
    std::memcpy(slot.muszam, item.job.constData(), 12);
    std::memcpy(slot.ckod, item.article.constData(), 8);
    std::memset(slot.deviza, ' ', sizeof slot.deviza);
    std::memset(slot.me, ' ', sizeof slot.me);
    // Copied over blanks: an empty unit leaves the field blank, and a longer one is cut to the
    // field.
    std::memcpy(slot.me, item.unit.constData(), std::min<qsizetype>(item.unit.size(), sizeof slot.me));
    std::memset(slot.szoveg, ' ', sizeof slot.szoveg);
    std::memset(slot.cikkNev, ' ', sizeof slot.cikkNev);
    std::memset(slot.mozgasNev, ' ', sizeof slot.mozgasNev);
    slot.menny = item.quantity;
    slot.ertek = item.value;
    return true;
}

void TElabeVouchers::Save(QStringList& numbers)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(saver_.Settings, header, true);
    header.btip = 0;
    vouchers::NextElabeVoucherNumber(man_.Bizfej(), header);
    std::memcpy(header.ugyf, Sysr().ugyf.leftJustified(6, ' ', true).constData(), 6);
    header.bdatum[0] = day_.Year;
    header.bdatum[1] = day_.Month;
    header.bdatum[2] = day_.Day;
    // These three dates carry the century in front of the three bytes that bdatum holds.
    for (std::uint8_t* field : {header.edatum, header.tdatum, header.kdatum}) {
        field[0] = day_.Century;
        std::memcpy(field + 1, header.bdatum, 3);
    }
    header.muser = vouchers::UserByte(PrgIni().UserNumber);
    vouchers::THeader copy{};
    int32_t position = 0;
    bool stopped = false;
    // Throwing takes PostElabeItems past its commit; the number is added to the list only after an
    // accepted save.
    if (!saver_.SaveNew(position, copy, 1, false, false, 0, stopped, items_, count_, header))
        throw ETranException(QString());
    numbers << FromCp1250(QByteArrayView(header.bszam, 8)).trimmed();
    count_ = 0;
    vouchers::ClearItems(items_);
}

} // namespace costofgoods
