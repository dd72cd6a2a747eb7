// The own statuses of registry items: each change logged in PROLOG, the
// chain of copies with the newest change of each, the aggregate status of a
// chain that voucher entry waits for, and the reset of a chain's statuses.
#pragma once

#include "schema/records/PROTET.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TTopFile;

namespace processes {

// "Olvasatlan" .. "Téves"; empty for a value outside 0..4.
QString ItemStatusText(int status);

// The right that changes an item's status.
constexpr int kStatusRight = 6;

// Logs the change of the stored item's status from oldStatus; PROLOG is
// written by nothing else. Raises ETranException when the insert fails.
void LogStatusChange(TTopFile* prolog, const schema::PROTET_Record& item, int oldStatus, int userNumber);

// Sets the item's own status, logging the change, in one transaction; false
// (and nothing written) when the item is missing or has that status already.
bool SetItemStatus(TTopFile* protet, TTopFile* prolog, int32_t itemId, uint8_t status, int userNumber);
// Sets the item's user status in one transaction; false when it is missing.
bool SetItemUserStatus(TTopFile* protet, int32_t itemId, uint8_t userStatus);

// Markers of a chain entry's box: left out of the list, or listed but not
// counted in the aggregate.
constexpr int32_t kHiddenEntry = -1;
constexpr int32_t kUncountedEntry = -2;

struct TChainEntry {
    int32_t id = 0;
    uint8_t status = 0;
    int32_t box = 0;  // the box, or a marker
    double changed = 0;  // the newest PROLOG record's time; 0 when none
    int32_t changedBy = 0;
};

// The boxes left out of the aggregate for the user looking at an item of the
// box: the further boxes of every line "user;box;box..." of the lines of
// "Dokumentumkezelés státuszok" that names the user and the box first.
std::vector<int32_t> ExcludedBoxes(const QStringList& lines, int userNumber, int32_t box);
// The lines of "Dokumentumkezelés státuszok" of the program parameters.
QStringList ExcludedBoxLines();

// The chain of the item from its root, depth first, each copy after the one
// it came from; a copy in an excluded box is marked hidden, or uncounted with
// showExcluded; an erroneous one uncounted. Empty when the item is missing.
std::vector<TChainEntry> ChainEntries(TTopFile* protet, TTopFile* prolog, int32_t itemId,
                                      const QStringList& excludedLines, int userNumber, bool showExcluded);

// 0 unread, 1 read, 2 accepted, 3 rejected: a rejected copy anywhere in the
// chain rejects; else every counted copy but the item itself must have been
// accepted (read) for the chain to be accepted (read).
int AggregateStatus(const std::vector<TChainEntry>& entries, int32_t itemId);
// The item's aggregate status as voucher entry asks for it.
int AggregateStatus(TTopFile* protet, TTopFile* prolog, int32_t itemId, int userNumber);

// One row of "Státusz részletező" and "Hivatkozó elemek": "Azonosító",
// "Doboz", "Iktatószám", "Csatoltállomány", "Saját státusz", "Dátum",
// "Módosító".
struct TStatusDetailRow {
    int32_t id = 0;
    QString caption;
    QString box;  // in square brackets when not counted
    QString filingNumber;
    QString file;
    QString status;
    QString changed;  // empty without a change
    QString changedBy;
};
struct TItemImage;
// The box's name, or with fullPath its path of names from the top box,
// separated by "\"; a parent met again or missing ends the path.
QString BoxCaption(TTopFile* profej, int32_t box, bool fullPath);
// The row of the item as shown, without status and change.
TStatusDetailRow ItemRow(const TItemImage& shown, TTopFile* protet, TTopFile* profej, bool fullPath);
// The rows of the chain's entries but the hidden ones, each item once; the
// box by its name, or with fullPath by the names from the top box down.
std::vector<TStatusDetailRow> StatusDetailRows(const std::vector<TChainEntry>& entries, TTopFile* protet,
                                               TTopFile* profej, bool fullPath);

// "Bejegyzés"'s reset: every listed copy accepted, rejected or erroneous set
// back to read, each change logged, in one transaction; only copies in boxes
// on which the user holds the status right (profej gives the rights). The
// number of copies reset.
int ResetChainStatuses(TTopFile* profej, TTopFile* protet, TTopFile* prolog, const std::vector<TChainEntry>& entries,
                       int userNumber);
// The question "Bejegyzés" asks before the reset.
QString ResetQuestionText();

} // namespace processes
