/*
 * Reads, changes and sums up the statuses of an item and the copies forwarded from it.
 * ChainEntries collects the chain from its root, adds the newest logged change of each entry and
 * replaces the box of entries that should not count with a marker. AggregateStatus,
 * ResetChainStatuses and StatusDetailRows then work from that list and interpret the markers.
 * Status changes here pair UpdateItem with LogStatusChange inside one transaction, so the item and
 * its log stay in step; the user status is written without a log record.
 */
#include "app/processes/rules/ItemStatuses.h"

#include "app/processes/rules/ItemRecords.h"
#include "app/records/users/TUsersNames.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/helpers/DateHelpers.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/TParamIni.h"
#include "engine/btrcall.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROLOG.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cstring>
#include <set>

namespace processes {
namespace {

namespace op = engine::op;

constexpr uint8_t kStatusLogKey = 0;
constexpr uint8_t kStatusBoxKey = 1;

// Days since 30 December 1899, with the time of day as the fraction: 18:00 on 1 January 1900 is
// 2.75. The log's ido field holds this form.
double CurrentDateTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    return double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

void BeginOrRaise(const TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw ETranException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
}

// The newest PROLOG record of the item gives the time and user of its change.
void NewestChange(TTopFile* prolog, TChainEntry& entry)
{
    auto record = schema::PROLOG_Record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &entry.id, sizeof entry.id);
    // The key holds the id followed by zeros, so the search lands on the item's first record or,
    // if it has none, on a later item's, which the EAZON test rejects.
    for (bool more = QuietOp(*prolog, op::kGetGreaterOrEqual, &record, sizeof record, kStatusLogKey, key);
         more && record.EAZON == entry.id;
         more = QuietOp(*prolog, op::kGetNext, &record, sizeof record, kStatusLogKey, key))
        if (entry.changed == 0 || record.ido >= entry.changed) {
            entry.changed = record.ido;
            entry.changedBy = record.felh;
        }
}

// Depth first: an item comes before its copies, and a copy's own copies before the next sibling.
// The id is marked before the read, so a loop in the links ends and a missing record is not tried
// twice. The copies of a missing item are not followed.
void CollectChain(TTopFile* protet, int32_t id, std::set<int32_t>& met, std::vector<TChainEntry>& entries)
{
    TItemImage item;
    if (!met.insert(id).second || !ReadItem(protet, id, item))
        return;
    entries.push_back({item.Head().azon, item.Head().jelzo, item.Head().folyamat});
    for (const int32_t copy : CopiesOf(protet, id))
        CollectChain(protet, copy, met, entries);
}

// A box that cannot be read gives no right.
bool BoxAllows(TTopFile* profej, int32_t box, int userNumber, int right)
{
    auto record = schema::PROFEJ_Record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &box, sizeof box);
    return QuietOp(*profej, op::kGetEqual, &record, sizeof record, kStatusBoxKey, key)
           && vouchers::PrmRightAllows(record.jogok, userNumber, right);
}

QString BoxName(const schema::PROFEJ_Record& box)
{
    // The first byte is the name's length, capped at the field's room.
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(box.nev) + 1,
                                     std::min<int>(box.nev[0], int(sizeof box.nev) - 1)))
        .trimmed();
}

bool ReadStatusBox(TTopFile* profej, int32_t id, schema::PROFEJ_Record& box)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &id, sizeof id);
    return QuietOp(*profej, op::kGetEqual, &box, sizeof box, kStatusBoxKey, key);
}

} // namespace

// Without the full path the caption is the box's own name; with it, parents are put in front until
// szulo is 0, a parent is missing or one is met again. Box C inside B inside A reads "A\B\C". A
// missing box gives an empty caption.
QString BoxCaption(TTopFile* profej, int32_t id, bool fullPath)
{
    schema::PROFEJ_Record box{};
    if (!ReadStatusBox(profej, id, box))
        return {};
    QStringList names{BoxName(box)};
    std::set<int32_t> met{id};
    // The parent's id is passed by value, so reading into the same box record is no conflict; the
    // mark on each id stops a circle of parents.
    while (fullPath && box.szulo != 0 && met.insert(box.szulo).second && ReadStatusBox(profej, box.szulo, box))
        names.prepend(BoxName(box));
    return names.join(u'\\');
}

// Expects an item read by ReadShownItem, so that a copy shows its root's description with its own
// box. Status and change fields are left for StatusDetailRows to fill.
TStatusDetailRow ItemRow(const TItemImage& shown, TTopFile* protet, TTopFile* profej, bool fullPath)
{
    TStatusDetailRow row;
    row.id = shown.Head().azon;
    row.caption = ItemCaption(shown);
    row.box = BoxCaption(profej, shown.Head().folyamat, fullPath);
    row.filingNumber = vouchers::FilingNumberText(shown.Head(), protet, profej);
    row.file = FromCp1250(vouchers::ItemFileName(shown.bytes.data(), shown.length));
    return row;
}

// StatusImageIndex finds a row's image by comparing with these texts, so they also serve as keys.
// An unknown status gives an empty text.
QString ItemStatusText(int status)
{
    switch (status) {
    case vouchers::kItemUnread: return QStringLiteral("Olvasatlan");
    case vouchers::kItemRead: return QStringLiteral("Olvasott");
    case vouchers::kItemAccepted: return QStringLiteral("Elfogadva");
    case vouchers::kItemRejected: return QStringLiteral("Elutasítva");
    case vouchers::kItemErroneous: return QStringLiteral("Téves");
    default: return {};
    }
}

// The item must already carry its new status, as uj is taken from it and the old one comes as a
// parameter. It opens no transaction, so a caller wanting the change and its log kept together
// must hold one.
void LogStatusChange(TTopFile* prolog, const schema::PROTET_Record& item, int oldStatus, int userNumber)
{
    auto record = schema::PROLOG_Record{};
    record.EAZON = item.azon;
    record.felh = userNumber;
    record.regi = uint8_t(oldStatus);
    record.uj = item.jelzo;
    record.ido = CurrentDateTime();
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!QuietOp(*prolog, op::kInsert, &record, sizeof record, kStatusLogKey, key))
        throw ETranException(prolog->StatusText());
}

bool SetItemStatus(TTopFile* protet, TTopFile* prolog, int32_t itemId, uint8_t status, int userNumber)
{
    TRecordTransaction transaction(true);
    BeginOrRaise(transaction);
    TItemImage item;
    // An unchanged status returns false as a missing item does, without an update or a log record.
    if (!ReadItem(protet, itemId, item) || item.Head().jelzo == status)
        return false;
    // Saved before the field is overwritten, since the log needs the old value.
    const uint8_t before = item.Head().jelzo;
    item.Head().jelzo = status;
    UpdateItem(protet, item);
    LogStatusChange(prolog, item.Head(), before, userNumber);
    return transaction.Commit();
}

// Writes even when the value is the same, so false here means a missing item or a failed commit.
bool SetItemUserStatus(TTopFile* protet, int32_t itemId, uint8_t userStatus)
{
    TRecordTransaction transaction(true);
    BeginOrRaise(transaction);
    TItemImage item;
    if (!ReadItem(protet, itemId, item))
        return false;
    item.Head().fhstat = userStatus;
    UpdateItem(protet, item);
    return transaction.Commit();
}

QStringList ExcludedBoxLines()
{
    QStringList lines;
    ParamIni().ReadSection(QStringLiteral("Dokumentumkezelés státuszok"), lines);
    return lines;
}

// A line reads user;box;excluded boxes. For user 5 and box 12, "5;12;30;x;31" gives 30 and 31: the
// part that is no number is skipped. Several matching lines add up.
std::vector<int32_t> ExcludedBoxes(const QStringList& lines, int userNumber, int32_t box)
{
    std::vector<int32_t> excluded;
    for (const QString& line : lines) {
        const QStringList parts = line.split(u';');
        if (parts.size() < 3 || parts[0].trimmed().toInt() != userNumber || parts[1].trimmed().toInt() != box)
            continue;
        for (qsizetype i = 2; i < parts.size(); ++i) {
            bool number = false;
            const int32_t id = parts[i].trimmed().toInt(&number);
            if (number)
                excluded.push_back(id);
        }
    }
    return excluded;
}

std::vector<TChainEntry> ChainEntries(TTopFile* protet, TTopFile* prolog, int32_t itemId,
                                      const QStringList& excludedLines, int userNumber, bool showExcluded)
{
    std::vector<TChainEntry> entries;
    TItemImage item;
    if (!ReadItem(protet, itemId, item))
        return entries;
    // The exclusions are chosen by the box of the item asked about, not the root's, so the same
    // chain can count differently when seen from another box.
    const std::vector<int32_t> excluded = ExcludedBoxes(excludedLines, userNumber, item.Head().folyamat);
    std::set<int32_t> collected;
    CollectChain(protet, ChainRootId(protet, item), collected, entries);
    for (TChainEntry& entry : entries) {
        NewestChange(prolog, entry);
        // Exclusion is tested before the erroneous status, so an erroneous item in an excluded box
        // is hidden unless showExcluded is set. The marker overwrites the box number; whoever
        // needs the real box must read the item again.
        if (std::find(excluded.begin(), excluded.end(), entry.box) != excluded.end())
            entry.box = showExcluded ? kUncountedEntry : kHiddenEntry;
        else if (entry.status == vouchers::kItemErroneous)
            entry.box = kUncountedEntry;
    }
    return entries;
}

// A first pass finds which statuses occur, a second lets the other counted items hold the result
// back. If item 10 and copy 11 are accepted but copy 12 is only read, the result for 10 is read;
// if 12 is unread, it is unread. With no counted entry and no rejection the result is unread.
int AggregateStatus(const std::vector<TChainEntry>& entries, int32_t itemId)
{
    bool read = false, accepted = false, rejected = false;
    for (const TChainEntry& entry : entries) {
        // A rejection counts even from an entry whose box was replaced by a marker.
        rejected = rejected || entry.status == vouchers::kItemRejected;
        if (entry.box >= 0) {
            read = read || entry.status == vouchers::kItemRead;
            accepted = accepted || entry.status == vouchers::kItemAccepted;
        }
    }
    for (const TChainEntry& entry : entries) {
        // The item itself is left out here: its own unread status does not hold back an acceptance
        // found among the others.
        if (entry.box < 0 || entry.id == itemId)
            continue;
        if (entry.status == vouchers::kItemUnread)
            read = false;
        if (entry.status == vouchers::kItemUnread || entry.status == vouchers::kItemRead)
            accepted = false;
    }
    return rejected ? vouchers::kItemRejected : accepted ? vouchers::kItemAccepted : read ? vouchers::kItemRead : vouchers::kItemUnread;
}

// Reads the settings on each call; a caller with many items can pass its own lines to ChainEntries
// instead.
int AggregateStatus(TTopFile* protet, TTopFile* prolog, int32_t itemId, int userNumber)
{
    return AggregateStatus(ChainEntries(protet, prolog, itemId, ExcludedBoxLines(), userNumber, false), itemId);
}

// The resets share one transaction and its commit, so an exception on the way leaves before
// anything is committed. Returns how many items were set back to read.
int ResetChainStatuses(TTopFile* profej, TTopFile* protet, TTopFile* prolog, const std::vector<TChainEntry>& entries,
                       int userNumber)
{
    TRecordTransaction transaction(true);
    BeginOrRaise(transaction);
    int reset = 0;
    for (const TChainEntry& entry : entries) {
        // Uncounted entries stay in, because erroneous items carry that marker and are among those
        // to be reset.
        if (entry.box == kHiddenEntry)
            continue;
        // Read again here: the list may be older than another's change.
        TItemImage item;
        if (!ReadItem(protet, entry.id, item))
            continue;
        const uint8_t before = item.Head().jelzo;
        // Unread and read items are left alone; without this test an unread item would become
        // read.
        if (before != vouchers::kItemAccepted && before != vouchers::kItemRejected && before != vouchers::kItemErroneous)
            continue;
        // The right is checked on the box just read, as entry.box may hold a marker instead of a
        // box number.
        if (!BoxAllows(profej, item.Head().folyamat, userNumber, kStatusRight))
            continue;
        item.Head().jelzo = vouchers::kItemRead;
        UpdateItem(protet, item);
        LogStatusChange(prolog, item.Head(), before, userNumber);
        ++reset;
    }
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("A tranzakció nem zárható le"));
    return reset;
}

std::vector<TStatusDetailRow> StatusDetailRows(const std::vector<TChainEntry>& entries, TTopFile* protet,
                                               TTopFile* profej, bool fullPath)
{
    std::vector<TStatusDetailRow> rows;
    std::set<int32_t> listed;
    for (const TChainEntry& entry : entries) {
        TItemImage item;
        // A hidden entry, a repeated id or an item that can no longer be read gets no row.
        if (entry.box == kHiddenEntry || !listed.insert(entry.id).second || !ReadShownItem(protet, entry.id, item))
            continue;
        TStatusDetailRow row = ItemRow(item, protet, profej, fullPath);
        // Brackets mark an entry that does not count; the name inside comes from the item's real
        // box.
        if (entry.box < 0)
            row.box = u'[' + row.box + u']';
        // The status is the one collected in the entry, so it matches what AggregateStatus judged
        // even if the item has changed since.
        row.status = ItemStatusText(entry.status);
        if (entry.changed != 0)
            row.changed = DateTimeToText(entry.changed);
        if (entry.changed != 0)
            row.changedBy = UsersNames().GetLongName(entry.changedBy).trimmed();
        rows.push_back(row);
    }
    return rows;
}

QString ResetQuestionText()
{
    return Tr(QStringLiteral(
        "rsResetState=A többi felhasználó által már jóváhagyott tételeket visszaállítja olvasott állapotúra?"));
}

} // namespace processes
