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

#include <QByteArray>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class TTopFile;

namespace vouchers {

// A kind-4 entry (a voucher filed by the save) is this long; the fixed
// part of every kind is 307 bytes.
constexpr int kFilingEntryLength = 338;
constexpr int kFixedFilingLength = 307;
constexpr int kRightsEntries = 127;

// The id of the last entry (key 2) plus 1; 1 for an empty table.
int32_t NextEntryId(TTopFile* protet);
// 0 when the book does not number automatically; else the book's highest
// filing number plus 1 (1 for its first), stored as the book's last number.
int32_t NextFilingNumber(TTopFile* profej, TTopFile* protet, int32_t book, schema::PROFEJ_Record& bookRecord);
// Registers a document (kind 1) in the book under the filing number, with
// the partner's name and the document's file (at most 100 characters, a
// longer name is refused with false before anything is written); returns
// the entry id through id. Letters and notes file their printed page this way.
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
// entry at position, or into the last entry of its forward chain; false
// when that entry was filed for another voucher type (it is written all
// the same).
bool UpdateVoucherFilingEntry(const THeader& header, TTopFile* protet, const QByteArray& partnerName,
                              int32_t position);
// Follows the entry's forward links (key 2) to the last entry of its chain;
// an id met again ends the walk there. The entry itself when it has no link
// or the first link is missing. length is the entry's length.
void ResolveChainedRecord(const uint8_t* entry, int length, TTopFile* protet, uint8_t* result);
// Whether the rights block allows the right (a bit number) to the user:
// user 0 always; a user outside the block's 127 entries never.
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
