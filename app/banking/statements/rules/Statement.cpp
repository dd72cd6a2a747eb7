/*
 * Turns a mode, an account letter and a statement number into voucher numbers and list keys, and
 * tells which accounts and voucher types belong to a mode. BankChar finds the letter,
 * StatementPrefix joins it to the mode character and the number, and MakeItemNumber adds the
 * sequence. The entry functions fill a packed record whose texts carry a length byte and no
 * terminator.
 */
#include "app/banking/statements/rules/Statement.h"

#include <algorithm>
#include <cstring>

namespace banking {

bool TStatementMode::AcceptsType(int btip) const
{
    return IsBank() ? btip >= 3 && btip <= 6 : btip == 7 || btip == 8;
}

TStatementMode TStatementMode::Bank()
{
    return {'!', QStringLiteral("Bank")};
}

TStatementMode TStatementMode::Cash()
{
    return {'@', QStringLiteral("Pénztár")};
}

namespace {

QByteArray Trimmed(QByteArrayView account)
{
    return QByteArray(account.data(), account.size()).trimmed();
}

} // namespace

bool TStatementAccounts::IsBankAccount(QByteArrayView account) const
{
    return BankChar(account) != ' ';
}

char TStatementAccounts::BankChar(QByteArrayView account) const
{
    const QByteArray trimmed = Trimmed(account);
    if (trimmed.isEmpty())
        return ' ';
    // A table account of its own keeps its letter, whatever stands before it.
    for (const vouchers::TBankCashEntry& entry : entries)
        if (Trimmed(entry.account) == trimmed)
            return entry.letter;
    // With 3841 listed before 3842, the account 384 gets the letter of 3841: the order of the
    // table decides.
    for (const vouchers::TBankCashEntry& entry : entries) {
        if (entry.account.startsWith(trimmed))
            return entry.letter;
    }
    return ' ';
}

bool TStatementAccounts::IsListedAccount(QByteArrayView account) const
{
    const QByteArray trimmed = Trimmed(account);
    return !trimmed.isEmpty()
        && std::any_of(entries.begin(), entries.end(),
                       [&](const vouchers::TBankCashEntry& entry) { return entry.account.trimmed() == trimmed; });
}

QByteArray StatementKey(char letter, int number, int idLength)
{
    // Letter A, number 12 and three digits give A012. With five digits A00012 is cut to A0001, a
    // key that the numbers 10 to 19 share.
    return (QByteArray(1, letter) + QByteArray::number(number).rightJustified(idLength, '0'))
        .left(kStatementKeyLength);
}

QByteArray StatementPrefix(char modeChar, char letter, int number, int idLength)
{
    return QByteArray(1, modeChar) + letter + QByteArray::number(number).rightJustified(idLength, '0');
}

QByteArray MakeItemNumber(char modeChar, char letter, int number, int idLength, int sequence)
{
    // N = 3 leaves three digits for the sequence, so mode !, letter A, number 12 and sequence 7
    // give !A012007.
    const int sequenceDigits = std::max(0, 6 - idLength);
    return (StatementPrefix(modeChar, letter, number, idLength)
            + QByteArray::number(sequence).rightJustified(sequenceDigits, '0'))
        .left(8)
        .leftJustified(8, ' ');
}

QByteArray EntryKey(const TStatementEntry& entry)
{
    return QByteArray(entry.key, std::min<int>(entry.keyLength, kStatementKeyLength));
}

void SetEntryKey(TStatementEntry& entry, const QByteArray& key)
{
    const QByteArray cut = key.left(kStatementKeyLength);
    // The bytes behind a short key must be zero, because the list compares all five.
    std::memset(entry.key, 0, sizeof entry.key);
    std::memcpy(entry.key, cut.constData(), size_t(cut.size()));
    entry.keyLength = uint8_t(cut.size());
}

void AppendReference(TStatementEntry& entry, QByteArrayView reference)
{
    const QByteArray item = Trimmed(reference) + ", ";
    if (item.size() == 2)
        return;
    // What no longer fits is cut: with 185 characters used, the eight of "SZ1234, " leave their
    // first five.
    const int room = int(sizeof entry.references) - entry.referencesLength;
    const int taken = std::min<int>(room, int(item.size()));
    std::memcpy(entry.references + entry.referencesLength, item.constData(), size_t(taken));
    entry.referencesLength = uint8_t(entry.referencesLength + taken);
}

} // namespace banking
