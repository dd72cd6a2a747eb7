/*
 * Turns the ledger accounts under a configured number into drop-down entries, and an entry's text
 * back into an account number. The way back works because Caption puts all eight characters of the
 * number first.
 */
#include "app/invoicing/mobile/rules/CostAccounts.h"

#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <cstring>

namespace mobile {
namespace {

constexpr int kAccountLength = 8;

bool Postable(const schema::SZAMLA_Record& account) { return account.tipus != 0; }

TCostAccount CostAccountOf(const schema::SZAMLA_Record& account)
{
    return {QByteArray(account.kod, kAccountLength),
            TPrfStdFields::FromDbText(QByteArrayView(account.nev, sizeof account.nev)).trimmed()};
}

} // namespace

QString TCostAccount::Caption() const
{
    return QString::fromLatin1(number) + QStringLiteral(" - ") + name;
}

bool ReadCostAccounts(TTopFile& szamla, const QByteArray& mobilkltg, QList<TCostAccount>& accounts)
{
    accounts.clear();
    const QByteArray number = mobilkltg.leftJustified(kAccountLength, ' ', true);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, number.constData(), kAccountLength);
    schema::SZAMLA_Record account{};
    szamla.DataLen = sizeof account;
    if (!szamla.btrv(engine::op::kGetEqual, &account, 0, key))
        return false;
    if (Postable(account)) {
        accounts << CostAccountOf(account);
        return true;
    }
    // The padding has to go before the comparison: "511" followed by blanks would match no longer
    // number.
    const QByteArray prefix = number.trimmed();
    // The first pass takes the record already read. Key order keeps equal beginnings together, so
    // after "511" the account "5112" is taken and "512" ends the loop.
    do {
        if (!QByteArray(account.kod, kAccountLength).startsWith(prefix))
            break;
        if (Postable(account))
            accounts << CostAccountOf(account);
        szamla.DataLen = sizeof account;
    } while (szamla.btrv(engine::op::kGetNext, &account, 0, key));
    // True even when nothing postable was found and accounts is empty.
    return true;
}

QByteArray AccountOfCaption(const QString& caption)
{
    return caption.left(kAccountLength).toLatin1().leftJustified(kAccountLength, ' ', true);
}

} // namespace mobile
