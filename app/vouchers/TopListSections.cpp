/*
 * Turns the lines of a numbered settings section into checked account codes or movement codes.
 * Both loaders read through TopListEntries and append what they refuse to skipped without clearing
 * it, so one list can gather the refusals of several calls.
 */
#include "app/vouchers/TopListSections.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/settings/TParamIni.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <cstring>
#include <limits>

namespace vouchers {
namespace {

constexpr int kTopListAccountLength = sizeof schema::SZAMLA_Record::kod;

// The entries of the section: each line without its comment, empty ones left out.
QStringList TopListEntries(int tag)
{
    QStringList lines;
    ParamIni().ReadSection(TopListSection(tag), lines);
    QStringList entries;
    for (const QString& line : lines) {
        // "12 | text" yields "12"; a line that starts with the bar yields nothing.
        const QString entry = line.section(u'|', 0, 0).trimmed();
        if (!entry.isEmpty())
            entries << entry;
    }
    return entries;
}

bool IsTopListAccount(TTopFile& szamla, const QByteArray& account)
{
    schema::SZAMLA_Record record{};
    uint8_t key[255] = {};
    // Copies the full key length, so the account must already be padded to it.
    std::memcpy(key, account.constData(), kTopListAccountLength);
    return QuietOp(szamla, engine::op::kGetEqual, &record, sizeof record, 0, key);
}

} // namespace

QString TopListSection(int tag)
{
    return QStringLiteral("PTOPLISTA %1").arg(tag);
}

QList<QByteArray> LoadAccountPrefixList(int tag, TTopFile& szamla, QStringList& skipped)
{
    QList<QByteArray> accounts;
    for (const QString& entry : TopListEntries(tag)) {
        const QByteArray bytes = ToCp1250(entry);
        const QByteArray account = bytes.leftJustified(kTopListAccountLength, ' ');
        // Padding leaves longer text uncut, so the length is tested first; otherwise the lookup
        // would go by the leading bytes alone.
        if (bytes.size() <= kTopListAccountLength && IsTopListAccount(szamla, account))
            accounts << account;
        else
            skipped << entry;
    }
    return accounts;
}

QList<uint16_t> LoadMovementCodeList(int tag, QStringList& skipped)
{
    QList<uint16_t> codes;
    for (const QString& entry : TopListEntries(tag)) {
        bool ok = false;
        const uint code = entry.toUInt(&ok);
        // 65535 still passes; without this test 70000 would wrap to 4464 in the cast.
        if (ok && code <= std::numeric_limits<uint16_t>::max())
            codes << uint16_t(code);
        else
            skipped << entry;
    }
    return codes;
}

} // namespace vouchers
