/*
 * Files vouchers and documents as items of process books and finds the processes a voucher belongs
 * to but is not yet filed in. TProcessRules::Load turns the process records into rules under
 * 12-byte selectors; UnfiledProcesses looks up selectors built from a voucher's header and rows,
 * and FileInto then makes one item for each process it is given. Item ids and filing numbers are
 * the highest stored value plus one, so the order of reading and inserting matters. Items can
 * point to another item through tovabb, and ResolveChainedRecord follows these links to the one
 * that holds the content.
 */
#include "app/vouchers/ProcessFiling.h"

#include "app/vouchers/RecordOps.h"
#include "base/records/RecordTransaction.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/core/TPrfStdDates.h"
#include "schema/records/CTORZS.h"
#include "schema/records/PROTET.h"
#include "schema/records/UGYFEL.h"

#include <QSet>

#include <cstddef>
#include <cstring>
#include <limits>

namespace vouchers {
namespace {

// Keys 2, 3 and 4 belong to PROTET: the item id, the process followed by the voucher key, and the
// book followed by the filing number. Key 1 is PROFEJ's, by azon.
constexpr int kEntryIdKey = 2;
constexpr int kProcessVoucherKey = 3;
constexpr int kBookNumberKey = 4;
constexpr int kProcessNumberKey = 1;
constexpr int kVoucherInBookLength = int(sizeof(TVoucherItem));
constexpr uint8_t kAutoFilingOff = 1;
constexpr uint8_t kDataVoucherType = 97;

// Selector kinds: the byte that fills the selector after its value, and
// the match flag each sets.
enum : uint8_t { kFillMovement = 0, kFillPartner = 1, kFillWarehouse = 2, kFillArticle = 3,
                 kFillPayment = 20, kFillCatchAll = 32, kFillJobMask = 42 };
// Each value is both the place of a flag in a process's matches and the bit number in a rule's
// needed mask, so Load and UnfiledProcesses must keep to the same numbers.
enum { kMatchAny = 0, kMatchPartner = 1, kMatchWarehouse = 2, kMatchArticle = 3, kMatchMovement = 4,
       kMatchJob = 5, kMatchPayment = 6 };

// The fill byte keeps equal codes of different kinds apart: partner "P00001" becomes these six
// characters and six bytes of 1, a warehouse of the same code ends in six bytes of 2. A job mask
// takes all 12 bytes and so shows no fill byte, which is why rules carry a jobMask flag.
QByteArray Selector(const void* value, int length, uint8_t fill)
{
    QByteArray selector(static_cast<const char*>(value), length);
    return selector.leftJustified(12, char(fill), true);
}

QByteArray CodeSelector(const char* code, int length, uint8_t fill)
{
    return Selector(code, length, fill);
}

// The code goes in as decimal text, not as its two bytes: 75 becomes "75" and ten zero bytes.
// Rules and voucher rows both pass through here, so their selectors agree.
QByteArray MovementSelector(uint16_t code)
{
    const QByteArray text = QByteArray::number(code).left(4);
    return Selector(text.constData(), int(text.size()), kFillMovement);
}

// The date4 of a voucher's date3.
std::array<uint8_t, 4> Date4Of(const uint8_t (&date3)[3])
{
    return {CenturyOf(date3[0]), date3[0], date3[1], date3[2]};
}

// A date stored without its century gets it from the year byte; an all-zero date stays zero and
// still reads as no date.
std::array<uint8_t, 4> Date4Of(const uint8_t (&date4)[4])
{
    std::array<uint8_t, 4> date{date4[0], date4[1], date4[2], date4[3]};
    if (date[0] == 0 && (date[1] | date[2] | date[3]) != 0)
        date[0] = CenturyOf(date[1]);
    return date;
}

// A process's job-number mask: "?" takes any character, every other
// character must be the job number's.
bool JobMaskMatches(const QByteArray& mask, const char (&jobNumber)[12])
{
    // Trailing spaces count as characters: the mask "AB?" filled up with spaces accepts "ABC" and
    // "AB", but not "ABCD".
    for (int i = 0; i < 12; ++i)
        if (mask[i] != '?' && mask[i] != jobNumber[i])
            return false;
    return true;
}

bool ProcessFilingIsZero(const std::array<uint8_t, 4>& date) { return (date[0] | date[1] | date[2] | date[3]) == 0; }

// A range with a zero century byte at its start does not restrict; an
// empty end is open.
bool InRange(const std::array<uint8_t, 4>& date, const std::array<uint8_t, 4>& start,
             const std::array<uint8_t, 4>& end)
{
    if (start[0] == 0)
        return true;
    // The bytes run century, year, month, day, so comparing them as memory compares the dates in
    // time. Both ends are included.
    if (std::memcmp(date.data(), start.data(), 4) < 0)
        return false;
    return ProcessFilingIsZero(end) || std::memcmp(date.data(), end.data(), 4) <= 0;
}

// PROTET items differ in length, so the buffer's capacity must be set before the read. DataLen is
// state of the shared file object and is put back whether or not the item was found.
bool ReadEntry(TTopFile* protet, uint8_t keyNum, void* key, void* data, uint16_t capacity, uint16_t op)
{
    const uint16_t saved = protet->DataLen;
    protet->DataLen = capacity;
    const bool found = protet->btrv(op, data, keyNum, key);
    protet->DataLen = saved;
    return found;
}

// The 307-byte head of the item under key 2 (btrv takes the 22 of a
// longer record as success).
bool ReadHead(TTopFile* protet, uint8_t* key, uint8_t (&head)[kFixedFilingLength])
{
    const uint16_t saved = protet->DataLen;
    protet->DataLen = sizeof head;
    const bool found = protet->btrv(ops::op::kGetEqual, head, kEntryIdKey, key);
    protet->DataLen = saved;
    return found;
}

// The length given is the length stored, which is how items of several sizes share the file.
// DataLen is restored before a failure is reported.
void InsertEntry(TTopFile* protet, void* entry, uint16_t length)
{
    const uint16_t saved = protet->DataLen;
    protet->DataLen = length;
    uint8_t key[255] = {};
    const bool inserted = protet->btrv(ops::op::kInsert, entry, 0, key);
    protet->DataLen = saved;
    if (!inserted)
        ops::AbortWithStatus(protet);
}

void StampEntry(schema::PROTET_Record& entry, int32_t process, uint16_t kind, int32_t id, int userNumber)
{
    entry.folyamat = process;
    entry.tipus = kind;
    entry.azon = id;
    entry.jelzo = 1;
    const Date3 today = TPrfStdDates::Today3;
    entry.datum[0] = today.Year;
    entry.datum[1] = today.Month;
    entry.datum[2] = today.Day;
    entry.user = uint8_t(userNumber);
}

// Apart from fetching the record, a successful read makes it the current one of profej, which
// NextFilingNumber needs for its update.
bool ReadBook(TTopFile* profej, int32_t book, schema::PROFEJ_Record& record)
{
    return ops::ReadEqual(profej, kProcessNumberKey, &book, sizeof book, record);
}

// Writes a length byte and then the text, cut to capacity, so the field must have capacity + 1
// bytes. Bytes behind a shorter new text keep their old content unless the caller clears them.
void ShortString(uint8_t* at, int capacity, const QByteArray& text)
{
    const int length = int(std::min<qsizetype>(text.size(), capacity));
    at[0] = uint8_t(length);
    std::memcpy(at + 1, text.constData(), size_t(length));
}

// Copies the head of an entry that has its id but is not inserted yet, hence the + 1: with 41 as
// the last stored id the entry holds 42 and the memo takes 43. Called after the entry's insert, it
// would leave a gap.
int32_t NewMemoEntry(const uint8_t* entry, TTopFile* protet)
{
    uint8_t memo[kFixedFilingLength];
    std::memcpy(memo, entry, sizeof memo);
    auto& fixed = *reinterpret_cast<schema::PROTET_Record*>(memo);
    fixed.tipus = kMemoItem;
    fixed.azon = NextEntryId(protet) + 1;
    InsertEntry(protet, memo, sizeof memo);
    return fixed.azon;
}

// The kind-2 entry's description: type, number and date.
QByteArray VoucherTitle(const THeader& header)
{
    return QByteArray::number(header.btip) + ' ' + QByteArray(header.bszam, sizeof header.bszam).trimmed() + ' '
        + ToCp1250(TPrfStdDates::Datum3ToStr(Date3{header.bdatum[0], header.bdatum[1], header.bdatum[2]}));
}

// Files the voucher into one book and then, by calling itself, into the linked books. met is
// shared by all levels, so books that link in a circle end the recursion and no book gets a second
// item. firstId keeps the id of the first item inserted, that of the book asked for; an unknown
// book inserts nothing.
void FileIntoBook(int32_t book, const THeader& header, TTopFile* protet, int32_t memo, int32_t callerValue,
                  int32_t givenNumber, uint8_t callerFlag, const std::array<int32_t, 25>& linkedBooks,
                  const QByteArray& partnerName, TTopFile* profej, QSet<int32_t>& met, int32_t& firstId)
{
    met.insert(book);
    schema::PROFEJ_Record bookRecord;
    if (!ReadBook(profej, book, bookRecord))
        return;
    uint8_t buffer[kVoucherInBookLength] = {};
    auto& entry = *reinterpret_cast<schema::PROTET_Record*>(buffer);
    entry.tipus = kVoucherItem;
    entry.azon = NextEntryId(protet);
    entry.jelzo = callerFlag;
    std::memcpy(entry.datum, header.bdatum, 3);
    entry.tovabb = callerValue;
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(header, key);
    std::memcpy(entry.bizkulcs, key, sizeof key);
    entry.user = header.muser;
    // A book without automatic numbering yields 0 and takes the number handed down. If the first
    // book numbers the voucher 15, a linked book without numbering stores 15 as well, while one
    // with its own numbering stores its own next number.
    const int32_t filing = NextFilingNumber(profej, protet, book, bookRecord);
    entry.iktszam = filing != 0 ? filing : givenNumber;
    entry.folyamat = bookRecord.azon;
    // The part behind the 307-byte head has fixed places: the title with its length byte at 307 to
    // 347, the amount from 348, the partner name with its length byte at 356 to 436 and the
    // voucher type at 437. The amount is copied bytewise because 348 is no multiple of 8.
    ShortString(buffer + 307, 40, VoucherTitle(header));
    std::memcpy(buffer + 348, &header.ertek, sizeof header.ertek);
    ShortString(buffer + 356, 80, partnerName);
    buffer[437] = header.btip;
    // The memo's id must be in the entry before it is inserted. Linked books receive this id, so
    // all items of one filing share a single memo.
    entry.memo = memo != 0 ? memo : NewMemoEntry(buffer, protet);
    InsertEntry(protet, buffer, sizeof buffer);
    if (firstId == 0)
        firstId = entry.azon;
    // The full list goes down with each call: for book 5 with links 7 and 9, filing 7 already
    // files 9, and back at 5 it is found in met. Zeros are empty places in the list.
    for (const int32_t linked : linkedBooks) {
        schema::PROFEJ_Record linkedRecord;
        if (linked != 0 && !met.contains(linked) && ReadBook(profej, linked, linkedRecord))
            FileIntoBook(linked, header, protet, entry.memo, callerValue, entry.iktszam, callerFlag, linkedBooks,
                         partnerName, profej, met, firstId);
    }
}

} // namespace

bool CreateFilingRecord(int32_t book, int32_t filingNumber, const QByteArray& partnerName, const QByteArray& fileName,
                        TTopFile* protet, int userNumber, int32_t& id)
{
    TDocumentItem item{};
    // A name that is too long is refused, because ShortString would cut it and the item would name
    // a different file.
    if (fileName.size() > int(sizeof item.filenev) - 1)
        return false;
    // The id is read and the item inserted in one write transaction: the
    // caller's, or one of its own.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        return false;
    // The id is set before the insert and the commit, so the caller may use it only when the
    // result is true.
    id = NextEntryId(protet);
    StampEntry(item.head, book, kDocumentItem, id, userNumber);
    item.head.iktszam = filingNumber;
    ShortString(item.kitol, int(sizeof item.kitol) - 1, partnerName);
    ShortString(item.filenev, int(sizeof item.filenev) - 1, fileName);
    InsertEntry(protet, &item, sizeof item);
    return transaction.Commit();
}

// Walks down from the highest id and passes over those above kYearBoundBoxIds: with boxes 3, 8 and
// one above the bound the result is 9. Without a box at or below the bound it is 1.
int32_t NewAzon(TTopFile* profej)
{
    schema::PROFEJ_Record box{};
    uint8_t key[255] = {};
    for (bool found = profej->btrv(ops::op::kGetLast, &box, kProcessNumberKey, key); found;
         found = profej->btrv(ops::op::kGetPrevious, &box, kProcessNumberKey, key))
        if (box.azon <= kYearBoundBoxIds)
            return box.azon + 1;
    return 1;
}

QString FilingNumberText(const schema::PROFEJ_Record& box, int32_t number)
{
    const QString prefix = FromCp1250(QByteArray(box.iktatfix, sizeof box.iktatfix)).trimmed();
    if (box.autoszam != 1 || (prefix.isEmpty() && box.iktatlen == 0))
        return QString::number(number);
    // The number is filled with zeros to iktatlen places, at most 12, and a longer one is not cut:
    // prefix "A/", length 6 and number 42 give "A/000042".
    return prefix + QStringLiteral("%1").arg(number, int(std::min<uint8_t>(box.iktatlen, 12)), 10, QLatin1Char('0'));
}

// The number shown is the item's own; the chain is followed only to find a box whose prefix and
// length format it. The first such box wins, starting with the item's own.
QString FilingNumberText(const schema::PROTET_Record& item, TTopFile* protet, TTopFile* profej)
{
    QSet<int32_t> met;
    schema::PROTET_Record link = item;
    for (;;) {
        schema::PROFEJ_Record box{};
        if (ReadBook(profej, link.folyamat, box) && box.autoszam == 1
            && (!IsBlank(box.iktatfix, sizeof box.iktatfix) || box.iktatlen != 0))
            return FilingNumberText(box, item.iktszam);
        met.insert(link.azon);
        const int32_t source = link.tovabb;
        uint8_t key[255] = {};
        std::memcpy(key, &source, sizeof source);
        uint8_t head[kFixedFilingLength] = {};
        // The end of the chain, a link back to an item already met and a link to an item that
        // cannot be read all fall back to the plain number.
        if (source == 0 || met.contains(source) || !ReadHead(protet, key, head))
            return QString::number(item.iktszam);
        std::memcpy(&link, head, sizeof link);
    }
}

QByteArray NextDataVoucherNumber(TTopFile* bizfej)
{
    uint8_t header[4096] = {};
    uint8_t key[255] = {};
    key[0] = kDataVoucherType;
    // Bytes of 0xFF sort behind the numbers of this type, so the read for less or equal lands on
    // the type's last voucher.
    std::memset(key + 1, 0xFF, 11);
    int number = 1;
    const uint16_t saved = bizfej->DataLen;
    bizfej->DataLen = sizeof header;
    const bool found = bizfej->btrv(ops::op::kGetLessOrEqual, header, 0, key);
    bizfej->DataLen = saved;
    // Without a voucher of this type the read stops at a lower type, hence the check of the type
    // byte. The number follows that byte: "00000041" gives "00000042", and no voucher gives
    // "00000001".
    if (found && header[0] == kDataVoucherType)
        number = QByteArray(reinterpret_cast<const char*>(header) + 1, 8).trimmed().toInt() + 1;
    return QByteArray::number(number).rightJustified(8, '0');
}

QByteArray ItemFileName(const uint8_t* item, int length)
{
    const auto& head = *reinterpret_cast<const schema::PROTET_Record*>(item);
    const int at = head.tipus == kDocumentItem ? int(offsetof(TDocumentItem, filenev))
        : head.tipus == kVoucherItem ? int(offsetof(TVoucherItem, filename)) : -1;
    // The item may be shorter than its struct, so the field's place is tested against the length
    // actually held, and the stored length byte is limited to the bytes left behind it.
    if (at < 0 || at >= length)
        return {};
    const int size = std::min(int(item[at]), length - at - 1);
    return QByteArray(reinterpret_cast<const char*>(item) + at + 1, size);
}

bool SetItemFileName(uint8_t* item, int length, const QByteArray& fileName)
{
    const auto& head = *reinterpret_cast<const schema::PROTET_Record*>(item);
    const bool document = head.tipus == kDocumentItem;
    if (!document && head.tipus != kVoucherItem)
        return false;
    const int at = document ? int(offsetof(TDocumentItem, filenev)) : int(offsetof(TVoucherItem, filename));
    const int capacity = document ? int(sizeof(TDocumentItem::filenev)) - 1 : int(sizeof(TVoucherItem::filename)) - 1;
    // The whole field must fit into the item, not just the new name; on a refusal the item is
    // unchanged.
    if (fileName.size() > capacity || at + 1 + capacity > length)
        return false;
    // Cleared first so that no end of a longer former name stays behind the new one.
    std::memset(item + at, 0, size_t(capacity + 1));
    ShortString(item + at, capacity, fileName);
    return true;
}

// Only looks at the last id and reserves nothing: two calls without an insert between them return
// the same id. A read that finds no item gives 1.
int32_t NextEntryId(TTopFile* protet)
{
    uint8_t entry[4096];
    uint8_t key[255] = {};
    if (!ReadEntry(protet, kEntryIdKey, key, entry, sizeof entry, ops::op::kGetLast))
        return 1;
    return reinterpret_cast<const schema::PROTET_Record*>(entry)->azon + 1;
}

// Returns 0 for a book without automatic numbering. Otherwise it also stores the number as the
// book's last one, writing back the caller's whole bookRecord, so that record should be freshly
// read.
int32_t NextFilingNumber(TTopFile* profej, TTopFile* protet, int32_t book, schema::PROFEJ_Record& bookRecord)
{
    if (!bookRecord.autoszam)
        return 0;
    uint8_t entry[4096];
    uint8_t key[255] = {};
    const int32_t highest = std::numeric_limits<int32_t>::max();
    // The key is the book with the largest possible number, so the read for less or equal finds
    // the book's highest number.
    std::memcpy(key, &book, 4);
    std::memcpy(key + 4, &highest, 4);
    int32_t number = 1;
    if (ReadEntry(protet, kBookNumberKey, key, entry, sizeof entry, ops::op::kGetLessOrEqual)) {
        const auto* found = reinterpret_cast<const schema::PROTET_Record*>(entry);
        // When the book has no items yet, the read lands on an item of a lower book, whose number
        // must not be continued; the book then starts at 1.
        if (found->folyamat == book)
            number = found->iktszam + 1;
    }
    bookRecord.utolso = number;
    // Read again to make the book the current record before the update, and into a separate record
    // so that the new utolso is not overwritten.
    schema::PROFEJ_Record current;
    if (!ReadBook(profej, book, current))
        ops::AbortWithStatus(profej);
    ops::Update(profej, bookRecord);
    return number;
}

// Returns the new item's id, or -1 with nothing written when the process does not exist. The three
// values stand behind the head without length bytes, at 307, 315 and 323, with the last ending
// before 337.
int32_t CreateVoucherFilingEntry(int32_t process, const char (&value1)[8], const char (&value2)[8],
                                 const char (&value3)[14], TTopFile* protet, TTopFile* profej,
                                 const uint8_t (&reference)[kRowKeyLength], int userNumber)
{
    schema::PROFEJ_Record book;
    if (!ReadBook(profej, process, book))
        return -1;
    uint8_t buffer[kFilingEntryLength] = {};
    auto& entry = *reinterpret_cast<schema::PROTET_Record*>(buffer);
    StampEntry(entry, process, kStockAlertItem, NextEntryId(protet), userNumber);
    entry.iktszam = NextFilingNumber(profej, protet, process, book);
    std::memcpy(entry.bizkulcs, reference, sizeof reference);
    std::memcpy(buffer + 307, value1, 8);
    std::memcpy(buffer + 315, value2, 8);
    std::memcpy(buffer + 323, value3, 14);
    InsertEntry(protet, buffer, sizeof buffer);
    return entry.azon;
}

int32_t FileVoucherIntoBook(int32_t book, const THeader& header, TTopFile* protet, int32_t memo,
                            int32_t callerValue, int32_t givenNumber, uint8_t callerFlag,
                            const std::array<int32_t, 25>& linkedBooks, const QByteArray& partnerName,
                            TTopFile* profej)
{
    QSet<int32_t> met;
    int32_t firstId = 0;
    FileIntoBook(book, header, protet, memo, callerValue, givenNumber, callerFlag, linkedBooks, partnerName,
                 profej, met, firstId);
    // No item is made when the book itself is unknown, and its linked books are then not tried
    // either.
    return firstId != 0 ? firstId : -1;
}

bool UpdateVoucherFilingEntry(const THeader& header, TTopFile* protet, const QByteArray& partnerName,
                              int32_t position)
{
    uint8_t first[kVoucherInBookLength] = {};
    protet->DataLen = sizeof first;
    // An item that cannot be read at this position leaves nothing to update and reports true, the
    // same as an unchanged voucher type.
    if (!protet->GetDirectRecord(position, first))
        return true;
    uint8_t entry[kVoucherInBookLength] = {};
    // The position may belong to an item that merely points on; the voucher's data is changed in
    // the item at the end of its chain.
    ResolveChainedRecord(first, sizeof first, protet, entry);
    uint8_t key[255] = {};
    std::memcpy(key, &reinterpret_cast<const schema::PROTET_Record*>(entry)->azon, 4);
    // Reading by id makes the resolved item the current record. Without this the update would
    // apply to the last record read, which need not be this one.
    if (!ReadEntry(protet, kEntryIdKey, key, entry, sizeof entry, ops::op::kGetEqual))
        ops::AbortWithStatus(protet);
    // Compares the type stored in the item with the header's; the stored byte is not changed here,
    // and false tells the caller that they differ.
    const bool sameType = entry[437] == header.btip;
    auto& fixed = *reinterpret_cast<schema::PROTET_Record*>(entry);
    std::memcpy(fixed.datum, header.bdatum, 3);
    uint8_t voucherKey[kVoucherKeyLength];
    VoucherKeyOf(header, voucherKey);
    std::memcpy(fixed.bizkulcs, voucherKey, sizeof voucherKey);
    ShortString(entry + 307, 40, VoucherTitle(header));
    ShortString(entry + 356, 80, partnerName);
    protet->DataLen = sizeof entry;
    if (!protet->btrv(ops::op::kUpdate, entry, kEntryIdKey, key))
        ops::AbortWithStatus(protet);
    return sameType;
}

// Leaves in result the last item reachable through tovabb: 5 pointing to 8 and 8 to 3 gives item
// 3. A missing target keeps the item reached so far, and met ends a circular chain. result must
// have room for length bytes.
void ResolveChainedRecord(const uint8_t* entry, int length, TTopFile* protet, uint8_t* result)
{
    std::memcpy(result, entry, size_t(length));
    QSet<int32_t> met{reinterpret_cast<const schema::PROTET_Record*>(entry)->azon};
    std::vector<uint8_t> next(size_t(std::max(length, 4096)));
    for (int32_t link = reinterpret_cast<const schema::PROTET_Record*>(result)->tovabb;
         link != 0 && !met.contains(link); link = reinterpret_cast<const schema::PROTET_Record*>(result)->tovabb) {
        met.insert(link);
        uint8_t key[255] = {};
        std::memcpy(key, &link, sizeof link);
        // Zeroed before each read, so that a shorter item is followed by zeros in result and not
        // by bytes of the one before it.
        std::fill(next.begin(), next.end(), 0);
        if (!ReadEntry(protet, kEntryIdKey, key, next.data(), uint16_t(next.size()), ops::op::kGetEqual))
            return;
        std::memcpy(result, next.data(), size_t(length));
    }
}

// Combines the content at the end of the chain with the item's own identity: process, kind, id,
// number, dates and flags are put back, while fields not listed, such as bizkulcs, come from the
// chain's end. item and result must be different buffers, as item is read after result is filled.
void ResolveShownItem(const uint8_t* item, int length, TTopFile* protet, uint8_t* result)
{
    ResolveChainedRecord(item, length, protet, result);
    const auto& own = *reinterpret_cast<const schema::PROTET_Record*>(item);
    auto& shown = *reinterpret_cast<schema::PROTET_Record*>(result);
    shown.folyamat = own.folyamat;
    shown.tipus = own.tipus;
    shown.azon = own.azon;
    shown.jelzo = own.jelzo;
    std::memcpy(shown.datum, own.datum, sizeof shown.datum);
    shown.tovabb = own.tovabb;
    shown.memo = own.memo;
    shown.iktszam = own.iktszam;
    shown.user = own.user;
    shown.postazva = own.postazva;
    shown.fhstat = own.fhstat;
}

void CheckPrmUserNumber(int userNumber)
{
    if (userNumber > kHighestPrmUser)
        throw EBorvikaException(
            Tr(QStringLiteral("rsPrmUserTooHigh=Felhasználói azonosító nem lehet nagyobb mint 127!")));
}

// User 0 may do everything. Other users have one entry each, counted from 1, with right n in bit
// n: user 5 and right 3 test the value 8 in rights[4]. Numbers outside the ranges are denied.
bool PrmRightAllows(const int32_t (&rights)[kRightsEntries], int userNumber, int right)
{
    if (userNumber == 0)
        return true;
    if (userNumber < 1 || userNumber > kHighestPrmUser || right < 0 || right > 15)
        return false;
    return (uint32_t(rights[userNumber - 1]) >> right) & 1u;
}

// Replaces all rules by those of the current process records. A process with several criteria is
// entered once under each selector, so that any one of them finds it; without a file the rules
// stay empty.
void TProcessRules::Load(TTopFile* profej, const PackedDate& yearStart)
{
    rules_.clear();
    if (!profej)
        return;
    const uint8_t start[4] = {yearStart.Century, yearStart.Year, yearStart.Month, yearStart.Day};
    schema::PROFEJ_Record process;
    uint8_t key[255] = {};
    for (bool more = profej->btrv(ops::op::kGetFirst, &process, 0, key); more;
         more = profej->btrv(ops::op::kGetNext, &process, 0, key)) {
        const std::array<uint8_t, 4> validTo = Date4Of(process.ervenyes);
        // Leaves out processes with filing switched off, those in a state other than 0 and 2, and
        // those whose validity ended before the year's first day. An all-zero end means no end.
        if (process.lezart == kAutoFilingOff || (process.allapot != 0 && process.allapot != 2)
            || (!ProcessFilingIsZero(validTo) && std::memcmp(validTo.data(), start, 4) < 0))
            continue;
        TRule rule;
        rule.btip = process.btip;
        rule.all = process.mind;
        rule.process = process.azon;
        // The order of the three ranges must match the order of the voucher dates in Count.
        const uint8_t (*starts[3])[4] = {&process.bdatumtol, &process.tdatumtol, &process.kdatumtol};
        const uint8_t (*ends[3])[4] = {&process.bdatumig, &process.tdatumig, &process.kdatumig};
        for (int n = 0; n < 3; ++n) {
            std::memcpy(rule.starts[n].data(), *starts[n], 4);
            std::memcpy(rule.ends[n].data(), *ends[n], 4);
        }
        std::vector<QByteArray> selectors;
        // Adds a selector and notes its kind together: a process with a partner and a warehouse
        // gets two selectors and needed = 2 + 4 = 6.
        const auto select = [&](const QByteArray& selector, int index) {
            selectors.push_back(selector);
            rule.needed |= uint8_t(1 << index);
        };
        if (process.kod != 0)
            select(MovementSelector(process.kod), kMatchMovement);
        if (!IsBlank(process.ugyf, 6))
            select(CodeSelector(process.ugyf, 6, kFillPartner), kMatchPartner);
        if (!IsBlank(process.raktar, 6))
            select(CodeSelector(process.raktar, 6, kFillWarehouse), kMatchWarehouse);
        if (!IsBlank(process.ckod, 8))
            select(CodeSelector(process.ckod, 8, kFillArticle), kMatchArticle);
        if (!IsBlank(process.muszam, 12))
            select(CodeSelector(process.muszam, 12, kFillJobMask), kMatchJob);
        if (process.fizmo != 0)
            select(Selector(&process.fizmo, 1, kFillPayment), kMatchPayment);
        // A process without criteria still needs a selector to be found under; UnfiledProcesses
        // looks this one up for every voucher.
        if (selectors.empty())
            selectors.push_back(QByteArray(12, char(kFillCatchAll)));
        // needed is complete by now, so each copy of the rule carries the same mask. Only the copy
        // under the job number is marked as a mask.
        for (const QByteArray& selector : selectors) {
            rule.jobMask = selector.size() == 12 && !IsBlank(process.muszam, 12)
                && std::memcmp(selector.constData(), process.muszam, 12) == 0;
            rules_.emplace(selector, rule);
        }
    }
}

// Sets the flag at index for each process that has a rule under the selector with the voucher's
// type and with all three dates in range. Returns whether there was one, which lets callers try a
// wider code when there was none.
bool TProcessRules::Count(const QByteArray& selector, int index, const THeader& header, TMatches& matches) const
{
    const std::array<uint8_t, 4> dates[3] = {Date4Of(header.bdatum), Date4Of(header.tdatum),
                                             Date4Of(header.kdatum)};
    bool counted = false;
    const auto [from, to] = rules_.equal_range(selector);
    for (auto it = from; it != to; ++it) {
        const TRule& rule = it->second;
        if (rule.btip != header.btip)
            continue;
        bool inside = true;
        for (int n = 0; n < 3 && inside; ++n)
            inside = InRange(dates[n], rule.starts[n], rule.ends[n]);
        if (!inside)
            continue;
        // An entry already there is kept, so the flags of a process gather over the calls for the
        // header and all rows.
        auto found = matches.try_emplace(rule.process).first;
        found->second[size_t(index)] = true;
        counted = true;
    }
    return counted;
}

// Masks cannot be looked up by value, so the rules are walked and each mask is tried. The first
// one that fits is counted with every rule sharing it and ends the search.
bool TProcessRules::CountJobNumber(const char (&muszam)[12], const THeader& header, TMatches& matches) const
{
    for (const auto& [selector, rule] : rules_) {
        if (rule.jobMask && JobMaskMatches(selector, muszam))
            return Count(selector, kMatchJob, header, matches);
    }
    return false;
}

// Collects matches from the header and then from the rows, and afterwards drops processes whose
// conditions are not met or that already hold the voucher. Blank codes do no harm in the lookups,
// because Load makes no selector from a blank field.
std::vector<int32_t> TProcessRules::UnfiledProcesses(const THeader& header, TTopFile* biztet, TTopFile* ugyfel,
                                                    TTopFile* ctorzs, TTopFile* protet) const
{
    std::vector<int32_t> unfiled;
    if (rules_.empty())
        return unfiled;
    TMatches matches;
    Count(QByteArray(12, char(kFillCatchAll)), kMatchAny, header, matches);
    // The partner's collector codes are tried only when no rule counted for the partner itself.
    if (!Count(CodeSelector(header.ugyf, 6, kFillPartner), kMatchPartner, header, matches)) {
        schema::UGYFEL_Record partner;
        if (ops::ReadEqual(ugyfel, 0, header.ugyf, 6, partner))
            for (const char* further : {partner.gy1, partner.gy2})
                if (!IsBlank(further, 6))
                    Count(CodeSelector(further, 6, kFillPartner), kMatchPartner, header, matches);
    }
    Count(CodeSelector(header.kulso_rakt, 6, kFillWarehouse), kMatchWarehouse, header, matches);
    Count(Selector(&header.fizmo, 1, kFillPayment), kMatchPayment, header, matches);
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(header, key);
    TRow row;
    // btrv writes the key of the record found into its key buffer, so the walk uses a copy and key
    // stays intact for the comparison.
    uint8_t search[255] = {};
    std::memcpy(search, key, sizeof key);
    for (bool more = biztet->btrv(ops::op::kGetGreaterOrEqual, &row, 0, search);
         more && std::memcmp(&row, key, sizeof key) == 0;
         more = biztet->btrv(ops::op::kGetNext, &row, 0, search)) {
        // As with partners, the article's groups are asked only when the article's own code
        // counted for nothing.
        if (!Count(CodeSelector(row.ckod, 8, kFillArticle), kMatchArticle, header, matches)) {
            schema::CTORZS_Record article;
            if (!IsBlank(row.ckod, 8) && ops::ReadEqual(ctorzs, 0, row.ckod, 8, article))
                for (const char* group : {article.csop1, article.csop2, article.csop3})
                    if (!IsBlank(group, 8))
                        Count(CodeSelector(group, 8, kFillArticle), kMatchArticle, header, matches);
        }
        if (!IsBlank(row.muszam, 12))
            CountJobNumber(row.muszam, header, matches);
        Count(MovementSelector(row.kod), kMatchMovement, header, matches);
    }
    for (const auto& [process, flags] : matches) {
        // Any copy of the process's rule will do, as needed and all are the same in each.
        const auto rule = std::find_if(rules_.begin(), rules_.end(),
                                       [&, process = process](const auto& entry) { return entry.second.process == process; });
        bool allMatch = true;
        // Checks that every kind the process names was matched, possibly by different rows. With
        // needed = 6 and only the partner matched, the process is left out if all is set and kept
        // if not.
        for (int index = kMatchPartner; index <= kMatchPayment; ++index)
            allMatch = allMatch && (!((rule->second.needed >> index) & 1) || flags[size_t(index)]);
        if (rule->second.all && !allMatch)
            continue;
        // The key is the process number in four bytes followed by the voucher key; a process for
        // which no such item is found counts as unfiled.
        uint8_t filedKey[255] = {};
        std::memcpy(filedKey, &process, sizeof process);
        std::memcpy(filedKey + 4, key, sizeof key);
        uint8_t entry[4096];
        if (!ReadEntry(protet, kProcessVoucherKey, filedKey, entry, sizeof entry, ops::op::kGetEqual))
            unfiled.push_back(process);
    }
    return unfiled;
}

void TProcessRules::FileInto(const std::vector<int32_t>& processes, const THeader& header, TTopFile* profej,
                             TTopFile* protet, int userNumber)
{
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(header, key);
    for (const int32_t process : processes) {
        char number[8], partner[8], none[14];
        std::memcpy(number, header.bszam, 8);
        // The partner code has 6 characters and its place in the item 8, so the rest must be
        // spaces.
        std::memset(partner, ' ', sizeof partner);
        std::memcpy(partner, header.ugyf, 6);
        std::memset(none, ' ', sizeof none);
        // The reference begins with the voucher key and the row part stays zero. UnfiledProcesses
        // searches by the same voucher key, so the process is not reported again once the item
        // exists.
        uint8_t reference[kRowKeyLength] = {};
        std::memcpy(reference, key, sizeof key);
        // A negative result means that the process no longer exists, which stops the filing
        // instead of skipping that process.
        if (CreateVoucherFilingEntry(process, number, partner, none, protet, profej, reference, userNumber) < 0)
            ops::AbortWithStatus(profej);
    }
}

} // namespace vouchers
