// Filing of vouchers into the processes of the process manager: the
// record-level services over PROFEJ (processes and books) and PROTET (the
// entries filed into them) that the voucher save and the process manager
// share, and the selection rules by which a new voucher is filed into
// every live process it matches. Every write runs inside the caller's
// transaction; a failed record operation raises ETranException.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class TTopFile;

namespace vouchers {

// The kinds of registry items; kinds above kListedKinds are never listed.
constexpr uint16_t kDocumentItem = 1;
constexpr uint16_t kVoucherItem = 2;
constexpr uint16_t kStockAlertItem = 4;
constexpr uint16_t kMemoItem = 10002;
constexpr uint16_t kListedKinds = 9999;
// The own statuses of an item in its box.
enum : uint8_t { kItemUnread = 0, kItemRead = 1, kItemAccepted = 2, kItemRejected = 3, kItemErroneous = 4 };

// A kind-4 entry (a voucher filed by the save) is this long; the head of
// every kind is 307 bytes.
constexpr int kFilingEntryLength = 338;
constexpr int kFixedFilingLength = 307;
constexpr int kRightsEntries = 127;
// Memo text after the head, and the buffer that reads a whole memo record.
constexpr int kMemoTextLength = 16384;
constexpr int kMemoRecordLength = kFixedFilingLength + kMemoTextLength;
// Box ids above this are year-bound registry books.
constexpr int32_t kYearBoundBoxIds = 1980000000;
// The highest user number that may hold rights on a box.
constexpr int kHighestPrmUser = 127;

#pragma pack(push, 1)
// A document item (kind 1): short strings of 80, the file of 255.
struct TDocumentItem {
    schema::PROTET_Record head;
    uint8_t kitol[81];
    uint8_t kinek[81];
    uint8_t tema[81];
    uint8_t filenev[256];  // a file name, or the name of the item's store (".DDM")
    uint8_t doktipus;      // 0 unknown, 1 letter, 2 fax, 3 e-mail
};
// A voucher item (kind 2).
struct TVoucherItem {
    schema::PROTET_Record head;
    uint8_t bszam[41];      // type, number and date; a new manual item "#"
    double ertek;
    uint8_t kitol[81];      // the partner's name
    uint8_t btip;           // 15 or more: no type
    uint8_t filename[81];   // a forwarded copy's starts with "-"
    uint8_t bizadat[12];    // key of the item's voucher data; eight blank digits: none
    uint8_t teljesites[4];  // date4
    uint8_t fizetes[4];     // payment due, date4
};
#pragma pack(pop)
static_assert(sizeof(TDocumentItem) == 807);
static_assert(sizeof(TVoucherItem) == 539);

// A new box id: the highest id not above kYearBoundBoxIds plus 1, 1 when
// there is none. Read inside the write transaction that inserts the box.
int32_t NewAzon(TTopFile* profej);
// A new item id: the highest id (key 2) plus 1, 1 for an empty file. Read
// inside the write transaction that inserts the item, so that two
// workstations never take the same one.
int32_t NextEntryId(TTopFile* protet);
// 0 when the book does not number automatically; else the book's highest
// filing number plus 1 (1 for its first), stored as the book's last number.
// Read inside the write transaction that inserts the item.
int32_t NextFilingNumber(TTopFile* profej, TTopFile* protet, int32_t book, schema::PROFEJ_Record& bookRecord);
// The shown text of a filing number: the box's trimmed prefix followed by
// the number left-padded with "0" to the box's length; the plain number
// when the box does not number or has neither.
QString FilingNumberText(const schema::PROFEJ_Record& box, int32_t number);
// The item's filing number as shown: formed by the first box along its
// forwarding chain (its own box first) that numbers with a prefix or a
// length; the plain number when none does.
QString FilingNumberText(const schema::PROTET_Record& item, TTopFile* protet, TTopFile* profej);
// The next number of the year's voucher data (type 97): the last one plus
// 1, eight digits with leading zeros; "00000001" for the first.
QByteArray NextDataVoucherNumber(TTopFile* bizfej);
// The attached file of a document or voucher item (empty for other kinds),
// and its setter (false, nothing written, for a name longer than the kind
// holds or a kind without a file).
QByteArray ItemFileName(const uint8_t* item, int length);
bool SetItemFileName(uint8_t* item, int length, const QByteArray& fileName);
// Registers a document (kind 1, read) in the book under the filing
// number, with the partner's name as its sender and the document's file
// (at most 255 characters, a longer name is refused with false before
// anything is written); returns the item id through id. The id is taken
// and the item inserted in the caller's write transaction, or in one of its
// own when none is open. Letters and notes file their printed page this way.
bool CreateFilingRecord(int32_t book, int32_t filingNumber, const QByteArray& partnerName, const QByteArray& fileName,
                        TTopFile* protet, int userNumber, int32_t& id);
// Files a voucher automatically (kind 4) into the process with the caller's
// two 8-byte values, 14-byte value and 13-byte voucher reference; returns
// the entry id. userNumber is the logged-in user.
int32_t CreateVoucherFilingEntry(int32_t process, const char (&value1)[8], const char (&value2)[8],
                                 const char (&value3)[14], TTopFile* protet, TTopFile* profej,
                                 const uint8_t (&reference)[kRowKeyLength], int userNumber);
// Files a voucher by hand into a book (kind 2) and into every linked book
// of linkedBooks (the non-zero numbers of existing books) with the same memo
// and filing number; a book met again is skipped. memo 0 makes a memo entry.
// Returns the entry id in the first book.
int32_t FileVoucherIntoBook(int32_t book, const THeader& header, TTopFile* protet, int32_t memo,
                            int32_t callerValue, int32_t givenNumber, uint8_t callerFlag,
                            const std::array<int32_t, 25>& linkedBooks, const QByteArray& partnerName,
                            TTopFile* profej);
// Writes the voucher's key, date, title and partner name into the kind-2
// entry at position, or into the root of its forwarding chain; false
// when that entry was filed for another voucher type (it is written all
// the same).
bool UpdateVoucherFilingEntry(const THeader& header, TTopFile* protet, const QByteArray& partnerName,
                              int32_t position);
// Follows the item's source links (tovabb, read through key 2) to the root
// of its forwarding chain, which holds the chain's description; an id met
// again ends the walk there. The item itself when it has no source or the
// first is missing. length is the item's length.
void ResolveChainedRecord(const uint8_t* entry, int length, TTopFile* protet, uint8_t* result);
// The item as shown: the root of its forwarding chain (ResolveChainedRecord)
// with the item's own box, kind, id, status, arrival, source, memo, filing
// number, user, mail-book mark and user status. length is the item's.
void ResolveShownItem(const uint8_t* item, int length, TTopFile* protet, uint8_t* result);
// Raises EBorvikaException "Felhasználói azonosító nem lehet nagyobb mint
// 127!" for a user number that cannot hold box rights.
void CheckPrmUserNumber(int userNumber);
// Whether the rights block allows the right (a bit number) to the user:
// user 0 always; users 1 to 127 by their word (user n at index n - 1);
// any other user never.
bool PrmRightAllows(const int32_t (&rights)[kRightsEntries], int userNumber, int right);

// The selection rules of the live processes, loaded once after binding.
class TProcessRules {
public:
    // (Re)loads the rules from PROFEJ: processes not closed, in state 0 or
    // 2, valid on yearStart (date4) or open-ended.
    void Load(TTopFile* profej, const PackedDate& yearStart);
    // The processes the stored voucher (its rows read from biztet) matches
    // and that do not hold it yet; only reads.
    std::vector<int32_t> UnfiledProcesses(const THeader& header, TTopFile* biztet, TTopFile* ugyfel,
                                          TTopFile* ctorzs, TTopFile* protet) const;
    // Files the voucher into each of the processes.
    static void FileInto(const std::vector<int32_t>& processes, const THeader& header, TTopFile* profej,
                         TTopFile* protet, int userNumber);
    bool Empty() const { return rules_.empty(); }

private:
    struct TRule {
        uint8_t btip = 0;
        uint8_t all = 0;
        // The conditions the process sets, a bit per match index: with all,
        // each of them must match, and one set none takes every voucher.
        uint8_t needed = 0;
        bool jobMask = false;  // the selector is a job-number mask
        int32_t process = 0;
        std::array<std::array<uint8_t, 4>, 3> starts{}, ends{};
    };
    using TMatches = std::map<int32_t, std::array<bool, 7>>;
    // Sets the flag of each counting rule of the selector; true when one counted.
    bool Count(const QByteArray& selector, int index, const THeader& header, TMatches& matches) const;
    bool CountJobNumber(const char (&muszam)[12], const THeader& header, TMatches& matches) const;

    std::multimap<QByteArray, TRule> rules_;  // by the 12-byte selector
};

} // namespace vouchers
