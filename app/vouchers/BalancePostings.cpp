// The running balances a voucher moves: the balance of each posting
// account (SZAMLA) and the partner's monthly turnover (UGYFEL). Both read
// the stored rows and header, so the rows are written first. Both are held
// by the save (HeldForSave.h) and written once each before its commit.
#include "app/vouchers/HeldForSave.h"
#include "app/vouchers/HeldRecords.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"

#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

namespace vouchers {
namespace {

constexpr uint8_t kOnlineBalanceAccount = 2;
constexpr uint8_t kTurnoverBit = 0x80;

using THeldAccounts = THeldRecords<schema::SZAMLA_Record, 8>;

// Changes the held record, so several rows on one account add up in it. Blank or unknown accounts
// and those of another tipus are passed over.
void ApplyPosting(THeldAccounts& accounts, const char* account, double delta)
{
    if (IsBlank(account, 8))
        return;
    schema::SZAMLA_Record* record = accounts.Find(account);
    if (record == nullptr || record->tipus != kOnlineBalanceAccount)
        return;
    record->egyenleg += delta;
}

} // namespace

// A row of 500 with sign 1 adds 500 to fk1 and fk3 and takes 500 from fk2 and fk4; sign -1
// reverses exactly that, provided the same rows are still stored when it runs. Lines that cannot
// be read are skipped.
void TTetelSave::PostAccountBalances(const THeader& header, int sign)
{
    THeldScope held(*this);
    THeldAccounts& accounts = Held().accounts;
    for (int line = 1; line <= header.tetdb; ++line) {
        TRow row;
        if (!ReadRow(header, line, row))
            continue;
        const double amount = sign * row.ertek;
        ApplyPosting(accounts, row.fk1, amount);
        ApplyPosting(accounts, row.fk2, -amount);
        ApplyPosting(accounts, row.fk3, amount);
        ApplyPosting(accounts, row.fk4, -amount);
    }
    held.Write();
}

bool TTetelSave::PartnerKeepsTurnover(const char* partnerCode)
{
    const THeldScope held(*this);
    const schema::UGYFEL_Record* partner = Held().partners.Find(partnerCode);
    return partner != nullptr && (partner->kapcs & kTurnoverBit);
}

// False means that nothing was posted: the partner is not found or the month is out of range.
bool TTetelSave::PostPartnerBalance(const THeader& header, int sign, int stornoKind)
{
    THeldScope held(*this);
    schema::UGYFEL_Record* heldPartner = Held().partners.Find(header.ugyf);
    if (heldPartner == nullptr)
        return false;
    int type = header.btip;
    // A type 9 voucher counts as type 3 or 4 according to stornoKind, and stays 9 for other
    // values.
    if (type == 9)
        type = stornoKind == 1 ? 3 : stornoKind == 2 ? 4 : 9;
    if (type == 7 || type == 8) {
        uint8_t referenced[kVoucherKeyLength];
        referenced[0] = header.htip;
        std::memcpy(referenced + 1, header.hszam, 8);
        // The key takes the last three of the four date bytes. Finding the referenced voucher
        // matters for type 8: it then counts as 4 and adds, otherwise it subtracts.
        std::memcpy(referenced + 9, header.hdatum + 1, 3);
        THeader found;
        if (ops::ReadEqual(bizfej_, 0, referenced, kVoucherKeyLength, found))
            type = type == 7 ? 3 : 4;
    }
    const int month = header.kdatum[2];
    // Keeps the index below within 0 to 11; March goes to egyenleg[2].
    if (month < 1 || month > 12)
        return false;
    // Types 1 and 4 add and the rest subtract: type 3 with 1000 and sign 1 lowers the month by
    // 1000.
    const int side = type == 1 || type == 4 ? 1 : -1;
    heldPartner->egyenleg[month - 1] += side * sign * header.ertek;
    held.Write();
    return true;
}

} // namespace vouchers
