/*
 * Rebuilds statements from posted vouchers by walking BIZFEJ in voucher number order, where the
 * vouchers of a statement stand together because they share a prefix. FirstFrom places the walk,
 * NextOnKey1 moves it on, and ForEachItem fetches a header's items from BIZTET in between. The
 * walk relies on the current record of the BIZFEJ instance and on the header last read, so nothing
 * else may move that instance meanwhile. LoadStatementList gathers one entry per prefix, while the
 * recount and the row loader stay within a single prefix.
 */
#include "app/banking/statements/rules/StatementList.h"

#include "base/memory/TImemFile.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"

#include <cstring>

namespace banking {

namespace op = engine::op;
using vouchers::THeader;
using vouchers::TRow;

void PrepareStatementList(TImemFile& list)
{
    list.Records = kMaxStatements;
    list.RecordLength = sizeof(TStatementEntry);
    // The key's characters after its length byte, zero-padded.
    list.KeyPos = 2;
    list.KeyLength = kStatementKeyLength;
    list.Loaded();
}

namespace {

// The items of the voucher in line order (BIZTET key 0).
template <typename Visit>
void ForEachItem(TTopFile& biztet, const THeader& header, Visit visit)
{
    // Each line is fetched by its own key, so a missing line is skipped and the later ones are
    // still visited.
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[255] = {};
        vouchers::RowKeyOf(header, uint8_t(line), reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
        TRow row{};
        biztet.DataLen = sizeof row;
        if (biztet.btrv(op::kGetEqual, &row, 0, key))
            visit(row);
    }
}

// The first header at or after the number on key 1.
bool FirstFrom(TTopFile& bizfej, const QByteArray& number, THeader& header, uint16_t operation = op::kGetGreaterOrEqual)
{
    // The zeros behind a short number sort before any digit, so the prefix !A012 lands on !A012001
    // or whatever comes first in that statement.
    uint8_t key[255] = {};
    std::memcpy(key, number.constData(), size_t(std::min<qsizetype>(number.size(), 8)));
    bizfej.DataLen = sizeof header;
    return bizfej.btrv(operation, &header, 1, key);
}

bool NextOnKey1(TTopFile& bizfej, THeader& header)
{
    // The key is rebuilt from the header, which must therefore still hold the record read last.
    uint8_t key[255] = {};
    std::memcpy(key, header.bszam, 8);
    bizfej.DataLen = sizeof header;
    return bizfej.btrv(op::kGetNext, &header, 1, key);
}

int32_t PositionOf(TTopFile& bizfej)
{
    int32_t position = 0;
    bizfej.GetPosition(position);
    return position;
}

} // namespace

void SumStatementTotals(double& credit, double& debit, const THeader& header, const TStatementAccounts& accounts,
                        TTopFile& biztet)
{
    ForEachItem(biztet, header, [&](const TRow& row) {
        // An item counts once, even with a listed account on both sides: a transfer of 500 between
        // two of them adds 500 to credit and nothing to debit.
        if (accounts.IsListedAccount(QByteArrayView(row.fk1, 8)))
            credit += row.ertek;
        else if (accounts.IsListedAccount(QByteArrayView(row.fk2, 8)))
            debit += row.ertek;
    });
}

void LoadStatementList(TTopFile& bizfej, TTopFile& biztet, const TStatementMode& mode,
                       const TStatementAccounts& accounts, TImemFile& list,
                       const std::function<bool()>& stopRequested)
{
    // The mode character and the account letter come before the N digits; N = 3 makes five
    // characters.
    const int prefixLength = accounts.idLength + 2;
    THeader header{};
    // In bank mode the walk starts at !!000000, which passes over numbers with a blank in the
    // letter's place.
    bool more = FirstFrom(bizfej, QByteArray(1, mode.modeChar) + "!000000", header);
    while (more && header.bszam[0] == mode.modeChar) {
        // The question is asked once per statement, so an entry is never inserted with half its
        // totals.
        if (stopRequested && stopRequested())
            return;
        // The prefix is a copy, as the inner loop overwrites the header it was taken from.
        const QByteArray prefix(header.bszam, prefixLength);
        TStatementEntry entry{};
        SetEntryKey(entry, prefix.mid(1));
        entry.date[0] = header.kdatum[1];
        entry.date[1] = header.kdatum[2];
        entry.date[2] = header.kdatum[3];
        // Date and position come from the first header of the prefix, before its type and status
        // are looked at. A statement without a voucher that counts still gets an entry, with zero
        // totals.
        entry.position = PositionOf(bizfej);
        // The inner loop leaves the header on the first voucher of the next statement, so the
        // outer loop doesn't read on by itself.
        while (more && QByteArrayView(header.bszam, prefixLength) == prefix) {
            if (mode.AcceptsType(header.btip) && header.stat != 0) {
                SumStatementTotals(entry.credit, entry.debit, header, accounts, biztet);
                AppendReference(entry, QByteArrayView(header.hszam, 8));
            }
            more = NextOnKey1(bizfej, header);
        }
        // A full list takes no more; an equal key (a longer number cut to
        // the key) keeps the first.
        if (!StatementListed(list, EntryKey(entry)))
            list.imem(imemInsert, &entry);
    }
}

void RecountStatementTotals(TTopFile& bizfej, TTopFile& biztet, const TStatementMode& mode,
                            const TStatementAccounts& accounts, const QByteArray& prefix, double& credit,
                            double& debit)
{
    // The totals are set anew, not added to, so the caller's earlier figures don't matter.
    credit = debit = 0;
    THeader header{};
    bool more = FirstFrom(bizfej, prefix, header);
    // The prefix has to be complete: !A01 would take in the statements 010 to 019 when N is 3.
    while (more && QByteArrayView(header.bszam, prefix.size()) == prefix) {
        if (mode.AcceptsType(header.btip) && header.stat != 0)
            SumStatementTotals(credit, debit, header, accounts, biztet);
        more = NextOnKey1(bizfej, header);
    }
}

bool StatementListed(TImemFile& list, const QByteArray& key)
{
    TStatementEntry probe{};
    SetEntryKey(probe, key);
    return list.imem(imemGetEqual, &probe) == imemOk;
}

bool StatementStored(TTopFile& bizfej, const QByteArray& prefix)
{
    THeader header{};
    // One read is enough: in key order, if the first number at or after the prefix doesn't begin
    // with it, none does. Type and status aren't checked, so a voucher that the totals leave out
    // still counts as stored.
    return FirstFrom(bizfej, prefix, header) && QByteArrayView(header.bszam, prefix.size()) == prefix;
}

TLoadedRows LoadStatementRows(TTopFile& bizfej, TTopFile& biztet, TTopFile* bizdev, const TStatementMode& mode,
                              const QByteArray& prefix)
{
    TLoadedRows loaded;
    THeader header{};
    bool more = FirstFrom(bizfej, prefix, header);
    while (more && QByteArrayView(header.bszam, prefix.size()) == prefix) {
        if (mode.AcceptsType(header.btip) && header.stat != 0 && header.tetdb > 0) {
            // The items share their header's position, taken before the walk moves on.
            const int32_t position = PositionOf(bizfej);
            ForEachItem(biztet, header, [&](const TRow& item) {
                // Exactly 5000 items load without the mark; the 5001st sets cut. The walk still
                // runs to the end of the statement but adds no more rows.
                if (int(loaded.rows.size()) >= kMaxStatementRows) {
                    loaded.cut = true;
                    return;
                }
                TStatementRow row{};
                row.btip = header.btip;
                row.kod = item.kod;
                std::memcpy(row.fk1, item.fk1, 8);
                std::memcpy(row.fk2, item.fk2, 8);
                std::memcpy(row.ckod, item.ckod, 8);
                row.htip = header.htip;
                std::memcpy(row.hszam, header.hszam, 8);
                // The first byte of the header's date is left out; the row keeps the three after
                // it.
                std::memcpy(row.hdatum, header.hdatum + 1, 3);
                std::memcpy(row.ugyf, header.ugyf, 6);
                row.ertek = item.ertek;
                std::memcpy(row.muszam, item.muszam, 12);
                std::memcpy(row.szoveg, item.szoveg, 40);
                row.tettip = item.tettip;
                row.afa = item.afa;
                row.position = position;
                // These are the values of a row in the home currency: rate 1, the same amount and
                // a blank code. They stand when there is no currency file or no record for the
                // item.
                row.arfolyam = 1;
                row.devertek = item.ertek;
                std::memset(row.deviza, ' ', 3);
                schema::BIZDEV_Record currency{};
                if (bizdev != nullptr) {
                    uint8_t key[255] = {};
                    // The item begins with its own key, so its leading bytes serve for BIZDEV as
                    // well.
                    std::memcpy(key, &item, vouchers::kRowKeyLength);
                    bizdev->DataLen = sizeof currency;
                    if (bizdev->btrv(op::kGetEqual, &currency, 0, key)) {
                        row.devertek = currency.devertek;
                        // The rate is worked out from the two amounts: 40000 against 100 in
                        // currency gives 400. A currency amount of 0 gives rate 0, which avoids
                        // the division, and the code stays blank.
                        row.arfolyam = currency.devertek != 0 ? item.ertek / currency.devertek : 0;
                        if (currency.devertek != 0)
                            std::memcpy(row.deviza, currency.dev, 3);
                    }
                }
                loaded.rows.push_back(row);
            });
        }
        more = NextOnKey1(bizfej, header);
    }
    return loaded;
}

} // namespace banking
