/*
 * Looks up partners by code and derives from them the account parts, note and date of a transfer.
 * Both finders go through ReadPartner, which turns a missing partner into a record of blanks, so
 * the blank tests that follow cover missing and empty data alike. A transfer needs up to three
 * partner records: the partner, its paying centre and the payee's bank.
 */
#include "app/banking/transfers/rules/TransferParties.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace transfers {

namespace {

QByteArray Bytes(const char* field, qsizetype size)
{
    return QByteArray(field, size);
}

// Zero bytes do not count as blank, which is why ReadPartner fills an unfound record with spaces.
bool Blank(const char* field, qsizetype size)
{
    return Bytes(field, size).trimmed().isEmpty();
}

} // namespace

bool ReadPartner(TTopFile& partners, const char (&code)[6], schema::UGYFEL_Record& record)
{
    record = {};
    std::memset(&record, ' ', sizeof record);
    if (Blank(code, sizeof code))
        return false;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code, sizeof code);
    const uint16_t savedLength = partners.DataLen;
    // A missing partner is an ordinary answer here, so ErrorMsg is off for this one read and then
    // put back with the length.
    const bool savedErrors = partners.ErrorMsg;
    partners.DataLen = sizeof record;
    partners.ErrorMsg = false;
    const bool found = partners.btrv(engine::op::kGetEqual, &record, 0, key) && partners.Status == 0;
    partners.DataLen = savedLength;
    partners.ErrorMsg = savedErrors;
    // Clears whatever the failed read may have left in the record.
    if (!found)
        std::memset(&record, ' ', sizeof record);
    return found;
}

QByteArray AccountPart(const schema::UGYFEL_Record& partner)
{
    // "12345678" padded to 15 characters, with "9" as the 16th, gives "123456789".
    return Bytes(partner.bankszla, sizeof partner.bankszla).trimmed() + partner.bszlau;
}

std::optional<TransferParties> FindTransferParties(TTopFile& partners,
                                                   const schema::UGYFEL_Record& partner)
{
    TransferParties parties;
    // Only one step is followed: a paying centre named by the paying centre itself is ignored.
    if (Blank(partner.fizkozp, sizeof partner.fizkozp))
        parties.payee = partner;
    else
        ReadPartner(partners, partner.fizkozp, parties.payee);
    const schema::UGYFEL_Record& payee = parties.payee;
    if (Blank(payee.bankszla, sizeof payee.bankszla) || Blank(payee.bank, sizeof payee.bank))
        return std::nullopt;
    schema::UGYFEL_Record bank;
    if (!ReadPartner(partners, payee.bank, bank) || Blank(bank.bankszla, sizeof bank.bankszla))
        return std::nullopt;
    parties.bankPart = AccountPart(bank);
    parties.payeePart = AccountPart(payee);
    return parties;
}

std::optional<OrderingBank> FindOrderingBank(TTopFile& partners, const schema::UGYFEL_Record& partner)
{
    schema::UGYFEL_Record bank;
    if (Blank(partner.bank, sizeof partner.bank) || !ReadPartner(partners, partner.bank, bank))
        return std::nullopt;
    // The first value keeps its padding and is 16 characters long; the other two are trimmed.
    return OrderingBank{Bytes(bank.bankszla, sizeof bank.bankszla) + bank.bszlau, AccountPart(bank),
                        AccountPart(partner)};
}

QByteArray VoucherTransferNote(const QString& note, QByteArrayView ownTaxNumber,
                               const vouchers::THeader& header, bool referenceAsNote)
{
    if (note.isEmpty()) {
        if (header.btip == 2 && referenceAsNote)
            return Bytes(header.hszam, sizeof header.hszam);
        return Bytes(header.bszam, sizeof header.bszam);
    }
    QByteArray text = ToCp1250(note);
    // The search is on code-page bytes, and only the first occurrence is replaced.
    const QByteArray word = ToCp1250(u"adószám");
    const qsizetype at = text.indexOf(word);
    if (at >= 0)
        text.replace(at, word.size(), ownTaxNumber.toByteArray());
    return text;
}

QDate TransferDate(const QDate& due, const QDate& today)
{
    // An invalid due date sorts below valid ones, so it gives today as well.
    return due < today ? today : due;
}

} // namespace transfers
