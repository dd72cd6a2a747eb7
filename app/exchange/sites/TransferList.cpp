/*
 * Reads the transfer list, decides which vouchers may travel and turns the window's settings into
 * bytes and back. Parse hands out a list only after every line has passed; the first bad one
 * throws, so no partial list gets out. The voucher tests take a header record: DateRight works on
 * its fields alone, while SaveRight and RuleRight look records up in the files by a key built from
 * that header. There, "not found" is an ordinary answer and any other engine failure becomes an
 * exception. Nothing is kept between calls.
 */
#include "app/exchange/sites/TransferList.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/helpers/DateHelpers.h"
#include "base/records/DataDictionary.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace exchange {

namespace {

// Constants made at compile time: a list may be read while other statics
// are still being made (another workstation's task runs before main).
constexpr QLatin1String kDataPrefix("adat");
constexpr QLatin1String kProgramPrefix("program");
constexpr QLatin1String kYearMarker("[ev]");

[[noreturn]] void BadLine(const QString& line)
{
    throw EBorvikaException(QStringLiteral("Hibás sor az átviteli listában: %1").arg(line));
}

bool IsSeparator(QChar c) { return c == u'\\' || c == u'/'; }

// Cuts at the last dot, so "ctorzs.dat" gives "ctorzs"; a name without a dot comes back whole.
QString BaseName(const QString& tableName)
{
    const qsizetype dot = tableName.lastIndexOf(u'.');
    return dot < 0 ? tableName : tableName.left(dot);
}

// The key of a header and of its items: type, number and the 3-byte date.
#pragma pack(push, 1)
struct TVoucherKey {
    uint8_t Type;
    char Number[8];
    uint8_t Date[3];
};
struct TItemKey {
    TVoucherKey Voucher;
    uint8_t Line;
};
#pragma pack(pop)

// The number and date are copied as raw bytes, blanks and all, because the engine compares the key
// with what the record holds.
TVoucherKey KeyOf(const schema::BIZFEJ_Record& header)
{
    TVoucherKey key{};
    key.Type = header.btip;
    std::memcpy(key.Number, header.bszam, sizeof key.Number);
    std::memcpy(key.Date, header.bdatum, sizeof key.Date);
    return key;
}

TDateTime Packed(const uint8_t (&field)[4])
{
    PackedDate date;
    std::memcpy(&date, field, sizeof date);
    return CymdToDate(date);
}

// Any kind other than 1 or 2 falls back to the voucher date. That field has three bytes and no
// century, so the century is derived from the year; the other two dates carry their own.
TDateTime HeaderDate(const schema::BIZFEJ_Record& header, int kind)
{
    switch (kind) {
    case 1: return Packed(header.kdatum);
    case 2: return Packed(header.tdatum);
    default: {
        Date3 date;
        std::memcpy(&date, header.bdatum, sizeof date);
        return CymdToDateParts(uint8_t(TPrfStdDates::CenturyOf(date.Year)), date);
    }
    }
}

// A field as blanks count: any value.
bool IsBlank(const QByteArray& field)
{
    // An empty array passes too, so a rule whose code was never filled in also means any value.
    return std::all_of(field.begin(), field.end(), [](char c) { return c == ' ' || c == '\0'; });
}

// The rule's code is cut or padded with spaces to the field's width before the bytes are compared:
// "AB" for a 6-byte field becomes "AB" and four spaces. Case counts.
bool SameField(const QByteArray& rule, const char* field, int size)
{
    QByteArray padded = rule.left(size);
    padded.append(QByteArray(size - padded.size(), ' '));
    return std::memcmp(padded.constData(), field, size_t(size)) == 0;
}

// One length byte, then the text, 256 bytes at most. A text that is too long leaves the slot as it
// was, which in the zero-filled buffer of ToBytes reads back as an empty path.
void PutShortString(QByteArray& bytes, int offset, const QString& text)
{
    const QByteArray encoded = ToCp1250(text);
    // A path that does not fit is not kept cut: it would name another file.
    if (encoded.size() > 255)
        return;
    bytes[offset] = char(encoded.size());
    std::memcpy(bytes.data() + offset + 1, encoded.constData(), size_t(encoded.size()));
}

QString ShortString(const QByteArray& bytes, int offset)
{
    const int length = uint8_t(bytes[offset]);
    return FromCp1250(QByteArrayView(bytes.constData() + offset + 1, length));
}

void PutDate(QByteArray& bytes, int offset, const PackedDate& date)
{
    std::memcpy(bytes.data() + offset, &date, sizeof date);
}

PackedDate DateAt(const QByteArray& bytes, int offset)
{
    PackedDate date;
    std::memcpy(&date, bytes.constData() + offset, sizeof date);
    return date;
}

// The slots follow each other without gaps: path 0-255, options 256-258, list path 259-514, last
// transfer 515-518, fifteen types of 10 bytes 519-668, log flag 669. ToBytes and FromBytes share
// these offsets, so moving one makes stored values unreadable.
constexpr int kOptionsOffset = 256, kListOffset = 259, kLastOffset = 515, kTypesOffset = 519, kLogOffset = 669;

} // namespace

QString TTransferLine::Path(const TTransferFolders& folders) const
{
    return (InProgram ? folders.ProgramDir : folders.DataDir) + FileName;
}

// Year 24, month 3, day 15 with century 20 gives (20 * 100 + 24) * 10000 + 300 + 15 = 20240315, so
// a later date is a larger number and "no date" sorts before all others.
int DayNumber(const uint8_t* date)
{
    if (date[0] == 0 && date[1] == 0 && date[2] == 0)
        return 0;
    return (TPrfStdDates::CenturyOf(date[0]) * 100 + date[0]) * 10000 + date[1] * 100 + date[2];
}

QString ChangeDateText(const uint8_t* date)
{
    if (DayNumber(date) == 0)
        return QString();
    return TPrfStdDates::DatumToStr(
        PackedDate{uint8_t(TPrfStdDates::CenturyOf(date[0])), date[0], date[1], date[2]});
}

int DayNumber(const PackedDate& date)
{
    // The month alone decides here: a packed date with month 0 counts as no date whatever its
    // other bytes hold.
    if (date.Month == 0)
        return 0;
    return (date.Century * 100 + date.Year) * 10000 + date.Month * 100 + date.Day;
}

int DatePosition(const QString& tableName)
{
    const int position = dict::GetFieldPosition(tableName, QStringLiteral("datum"));
    return position ? position : dict::GetFieldPosition(tableName, QStringLiteral("moddat"));
}

// Offers the engine the whole room and takes the true length from DataLen. After a failure Length
// still holds the previous record's value, so the result must be tested before the image is used.
bool ReadRecord(TTopFile& file, uint16_t operation, TRecordImage& record, uint8_t keyNum, void* key)
{
    if (!QuietOp(file, operation, record.Data(), TRecordImage::kRoom, keyNum, key))
        return false;
    record.Length = file.DataLen;
    return true;
}

std::string EnginePath(const QString& path) { return QFile::encodeName(QDir::cleanPath(path)).toStdString(); }

QString ParentTable(const QString& baseName)
{
    if (baseName == u"vevokx" || baseName == u"szalit" || baseName == u"ctkieg")
        return QStringLiteral("ctorzs");
    if (baseName == u"utkieg")
        return QStringLiteral("ugyfel");
    if (baseName == u"muntet")
        return QStringLiteral("muszam");
    return {};
}

// With year text "24", "adat\bizfej[ev].dat" gives the file name "bizfej24.dat" and the table name
// "bizfej.dat". Blank lines are skipped; prefixes and names are matched with case.
TTransferList TTransferList::Parse(const QStringList& lines, const QString& yearText)
{
    TTransferList list;
    for (const QString& raw : lines) {
        const QString text = raw.trimmed();
        if (text.isEmpty())
            continue;
        TTransferLine line;
        line.Text = text;
        QString rest;
        // The size test comes first so that the character after the prefix exists when it is read.
        // Without a match, rest stays empty and the next check rejects the line.
        for (const QLatin1String prefix : {kDataPrefix, kProgramPrefix})
            if (text.size() > prefix.size() && text.startsWith(prefix) && IsSeparator(text[prefix.size()])) {
                line.InProgram = prefix == kProgramPrefix;
                rest = text.mid(prefix.size() + 1);
            }
        if (rest.isEmpty() || rest.contains(QStringLiteral("..")) || std::any_of(rest.begin(), rest.end(), IsSeparator))
            BadLine(text);
        line.FileName = QString(rest).replace(kYearMarker, yearText);
        line.TableName = QString(rest).remove(kYearMarker);
        line.IsVoucher = text.contains(QStringLiteral("biz"));
        line.IsVoucherHeader = text.contains(QStringLiteral("bizfej"));
        const QString parent = ParentTable(BaseName(line.TableName));
        // Find sees only the lines already accepted, so a parent missing there but present in the
        // raw lines must come later: "vevokx" above "ctorzs" is refused. A parent that is not
        // listed at all is no error.
        const bool parentLater = !parent.isEmpty() && !list.Find(parent)
            && std::any_of(lines.begin(), lines.end(), [&](const QString& other) {
                   const QString trimmed = other.trimmed();
                   const qsizetype cut = std::max(trimmed.lastIndexOf(u'\\'), trimmed.lastIndexOf(u'/'));
                   return BaseName(trimmed.mid(cut + 1).remove(kYearMarker)) == parent;
               });
        if (parentLater)
            BadLine(text);
        list.lines_.push_back(line);
    }
    const auto has = [&list](const char* word) {
        return std::find_if(list.lines_.begin(), list.lines_.end(), [word](const TTransferLine& line) {
            return line.Text.contains(QLatin1String(word));
        });
    };
    // Looked for after the loop, since headers and items may stand in either order.
    const auto headers = has("bizfej");
    const auto items = has("biztet");
    if (headers != list.lines_.end() && items == list.lines_.end())
        BadLine(headers->Text);
    if (items != list.lines_.end() && headers == list.lines_.end())
        BadLine(items->Text);
    return list;
}

// The first match wins. The pointer leads into the list's own vector and is valid only as long as
// that list lives.
const TTransferLine* TTransferList::Find(const QString& baseName) const
{
    for (const TTransferLine& line : lines_)
        if (BaseName(line.TableName) == baseName)
            return &line;
    return nullptr;
}

const TTransferLine* TTransferList::VoucherHeaders() const
{
    for (const TTransferLine& line : lines_)
        if (line.IsVoucherHeader)
            return &line;
    return nullptr;
}

bool DateRight(const schema::BIZFEJ_Record& header, const TVoucherTypeRanges& ranges)
{
    // The type byte indexes a 15-entry array, so it is checked before use. Whether the type is
    // ticked plays no part here.
    if (header.btip >= kVoucherTypes)
        return false;
    const TVoucherTypeRange& range = ranges[header.btip];
    const TDateTime date = HeaderDate(header, range.DateKind);
    return date >= CymdToDate(range.From) && date <= CymdToDate(range.To);
}

bool SaveRight(const schema::BIZFEJ_Record& header, TTopFile& bizfej)
{
    schema::BIZFEJ_Record found{};
    TVoucherKey key = KeyOf(header);
    if (QuietOp(bizfej, engine::op::kGetEqual, &found, uint16_t(sizeof found), 0, &key))
        return false;
    namespace status = engine::status;
    // Only these two statuses prove that the voucher is absent. Any other failure throws, so an
    // unreadable file is not taken for a free key.
    if (bizfej.Status == status::kKeyNotFound || bizfej.Status == status::kEndOfFile)
        return true;
    throw ETranException(bizfej.StatusText());
}

bool ItemRuleRight(const schema::BIZTET_Record& item, const std::vector<TTransferRule>& rules)
{
    // An empty rule list lets every item through, but a list with no rule selected lets none
    // through.
    if (rules.empty())
        return true;
    return std::any_of(rules.begin(), rules.end(), [&item](const TTransferRule& rule) {
        return rule.Selected && rule.VoucherType == item.btip && (rule.Movement == 0 || rule.Movement == item.kod)
            && (IsBlank(rule.PartnerCode) || SameField(rule.PartnerCode, item.ugyf, int(sizeof item.ugyf)))
            && (IsBlank(rule.ArticleCode) || SameField(rule.ArticleCode, item.ckod, int(sizeof item.ckod)));
    });
}

bool RuleRight(const schema::BIZFEJ_Record& header, TTopFile& biztet, const std::vector<TTransferRule>& rules)
{
    // Items are read by line number under the header's key. A gap in the numbering is skipped, and
    // the first item that passes ends the search.
    for (int line = 1; line <= header.tetdb; ++line) {
        TItemKey key{KeyOf(header), uint8_t(line)};
        schema::BIZTET_Record item{};
        if (!QuietOp(biztet, engine::op::kGetEqual, &item, uint16_t(sizeof item), 0, &key)) {
            namespace status = engine::status;
            if (biztet.Status == status::kKeyNotFound || biztet.Status == status::kEndOfFile)
                continue;
            throw ETranException(biztet.StatusText());
        }
        if (ItemRuleRight(item, rules))
            return true;
    }
    return false;
}

QByteArray TDataTranszSettings::ToBytes() const
{
    QByteArray bytes(kSize, '\0');
    PutShortString(bytes, 0, PackagePath);
    std::memcpy(bytes.data() + kOptionsOffset, Options, sizeof Options);
    PutShortString(bytes, kListOffset, ListPath);
    PutDate(bytes, kLastOffset, LastTransfer);
    for (int type = 0; type < kVoucherTypes; ++type) {
        // Type 2 starts at 519 + 20 = 539: tick at 539, From at 540, To at 544, date kind at 548.
        const int offset = kTypesOffset + type * 10;
        bytes[offset] = Types[type].Selected ? 1 : 0;
        PutDate(bytes, offset + 1, Types[type].From);
        PutDate(bytes, offset + 5, Types[type].To);
        bytes[offset + 9] = char(Types[type].DateKind);
    }
    bytes[kLogOffset] = LogWindow ? 1 : 0;
    return bytes;
}

bool TDataTranszSettings::FromBytes(const QByteArray& bytes)
{
    // The size is checked before any field is assigned; it also keeps all the fixed offsets below
    // within the array.
    if (bytes.size() != kSize)
        return false;
    PackagePath = ShortString(bytes, 0);
    std::memcpy(Options, bytes.constData() + kOptionsOffset, sizeof Options);
    ListPath = ShortString(bytes, kListOffset);
    LastTransfer = DateAt(bytes, kLastOffset);
    for (int type = 0; type < kVoucherTypes; ++type) {
        const int offset = kTypesOffset + type * 10;
        Types[type].Selected = bytes[offset] != 0;
        Types[type].From = DateAt(bytes, offset + 1);
        Types[type].To = DateAt(bytes, offset + 5);
        Types[type].DateKind = uint8_t(bytes[offset + 9]);
    }
    LogWindow = bytes[kLogOffset] == 1;
    return true;
}

} // namespace exchange
