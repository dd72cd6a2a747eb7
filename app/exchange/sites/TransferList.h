// What travels between the sites of one company: the transfer list (one
// record file a line, of the data or the program folder), the voucher
// selection by type, date and transfer rule, and the window's stored
// settings. The list is a file any user may edit, so it is checked whole
// before anything is written: every line names one file of the data or the
// program folder, no other.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TTopFile;

namespace schema {
struct BIZFEJ_Record;
struct BIZTET_Record;
}

namespace exchange {

// The folders a list's lines resolve in, each ending in a separator, and
// the two-digit business year that "[ev]" stands for.
struct TTransferFolders {
    QString DataDir;
    QString ProgramDir;
    QString YearText;
};

struct TTransferLine {
    QString Text;        // as written, trimmed
    bool InProgram = false;
    QString FileName;    // after the prefix, "[ev]" replaced by the year
    QString TableName;   // after the prefix, "[ev]" removed
    bool IsVoucher = false;        // "biz" in the line
    bool IsVoucherHeader = false;  // "bizfej" in the line

    QString Path(const TTransferFolders& folders) const;
};

class TTransferList {
public:
    // The list's lines, checked whole: a line that is not "adat\" or
    // "program\" and one file name ("/" separates as well), one with "..",
    // a table chosen by its parent's records before its parent, or voucher
    // headers without voucher items (or items without headers) raise
    // EBorvikaException "Hibás sor az átviteli listában: <line>".
    static TTransferList Parse(const QStringList& lines, const QString& yearText);

    const std::vector<TTransferLine>& Lines() const { return lines_; }
    // The line of the table (its name without the extension), or nullptr.
    const TTransferLine* Find(const QString& baseName) const;
    const TTransferLine* VoucherHeaders() const;

private:
    std::vector<TTransferLine> lines_;
};

// A 3-byte date (year, month, day) as yyyymmdd with its year's century, a
// packed one as yyyymmdd; 0 for no date.
int DayNumber(const uint8_t* date);
int DayNumber(const PackedDate& date);
// The 3-byte date with its year's century, as the date fields show it;
// empty for no date.
QString ChangeDateText(const uint8_t* date);
// The 1-based position of a table's change date ("datum", else "moddat")
// in the dictionary, 0 for none.
int DatePosition(const QString& tableName);

// A record of any listed file as read: room for the longest (the extension
// texts), the length the engine gave.
struct TRecordImage {
    static constexpr uint16_t kRoom = 16642;
    std::vector<uint8_t> Bytes = std::vector<uint8_t>(kRoom);
    uint16_t Length = 0;
    uint8_t* Data() { return Bytes.data(); }
    bool operator==(const TRecordImage& other) const
    {
        return Length == other.Length && std::equal(Bytes.begin(), Bytes.begin() + Length, other.Bytes.begin());
    }
};
// The operation into the image, no box shown; false at the end or when not
// found (Status tells which).
bool ReadRecord(TTopFile& file, uint16_t operation, TRecordImage& record, uint8_t keyNum, void* key);

// A path as the engine's record-file verbs take it.
std::string EnginePath(const QString& path);

// The table a parent's records choose ("vevokx" by "ctorzs"), or an empty
// text for a table chosen by its own dates.
QString ParentTable(const QString& baseName);

// What a run shows as it goes, through its job's Progress on the run's
// thread: the voucher or table in hand ("Átvitt adat:"), the change date of
// the record being copied ("Módosítás:") and the file in hand (the status
// bar).
enum class TTransferShown { Data, Changed, File };
using TTransferProgress = std::function<void(TTransferShown, const QString&)>;
inline void Show(const TTransferProgress& progress, TTransferShown shown, const QString& text)
{
    if (progress)
        progress(shown, text);
}

// One voucher type's selection: ticked, the dates (both ends in) and the
// date kind: 0 voucher date, 1 posting date, 2 fulfilment date.
struct TVoucherTypeRange {
    bool Selected = false;
    PackedDate From;
    PackedDate To;
    uint8_t DateKind = 0;
};
constexpr int kVoucherTypes = 15;
using TVoucherTypeRanges = std::array<TVoucherTypeRange, kVoucherTypes>;

// A row of TRANSZ: the voucher type, and the partner, movement and article
// an item must have (blank and 0 for any); Selected as the list shows it.
struct TTransferRule {
    uint8_t VoucherType = 0;
    QByteArray PartnerCode;  // 6 bytes
    uint16_t Movement = 0;
    QByteArray ArticleCode;  // 8 bytes
    bool Selected = false;
};

// The header's date of its type's kind within the type's range.
bool DateRight(const schema::BIZFEJ_Record& header, const TVoucherTypeRanges& ranges);
// No header of the same key (type, number, date) in the BIZFEJ file.
bool SaveRight(const schema::BIZFEJ_Record& header, TTopFile& bizfej);
// No rules, or a selected rule the item matches.
bool ItemRuleRight(const schema::BIZTET_Record& item, const std::vector<TTransferRule>& rules);
// One of the header's items (1 to its count, read from BIZTET) passes
// ItemRuleRight; a voucher without items never does.
bool RuleRight(const schema::BIZFEJ_Record& header, TTopFile& biztet, const std::vector<TTransferRule>& rules);

// The window's settings as its 670-byte registry value "DataTransz".
struct TDataTranszSettings {
    static constexpr int kSize = 670;

    QString PackagePath;
    uint8_t Options[3] = {0, 0, 0};
    QString ListPath;
    PackedDate LastTransfer;
    TVoucherTypeRanges Types;
    bool LogWindow = false;

    QByteArray ToBytes() const;
    // False, the settings untouched, for a value of another size.
    bool FromBytes(const QByteArray& bytes);
};

} // namespace exchange
