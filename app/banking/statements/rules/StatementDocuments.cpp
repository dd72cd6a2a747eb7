/*
 * Reads the process items of PROTET into raw byte buffers and takes titles, dates, notes and file
 * names out of them. UnpostedStatements walks one book and hands out record positions, which
 * ReadProcessItem later turns back into an item; FindStatementItem reaches an item by its
 * statement prefix instead. Both follow the item's chain before returning it, and the note and
 * file functions then work on that buffer. The callers' buffers are sized to kProcessItemLength,
 * so they must not be shortened in between.
 */
#include "app/banking/statements/rules/StatementDocuments.h"

#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/PROTET.h"

#include <algorithm>
#include <cstring>

namespace banking {

namespace op = engine::op;

namespace {

// The buffers are declared by the constant but resolved as document items, so the two lengths have
// to agree.
static_assert(kProcessItemLength == sizeof(vouchers::TDocumentItem));

constexpr int kReferenceKey = 1;
constexpr int kEntryIdKey = 2;
constexpr int kBookKey = 4;
// The title is read by byte offset: its length byte stands at 307, its characters from 308 to 347.
constexpr int kTitleOffset = 307;
constexpr int kTitleCapacity = 40;
constexpr uint16_t kNoteLength = vouchers::kFixedFilingLength + 16384;

const schema::PROTET_Record& Fixed(const uint8_t* item)
{
    // This is a view into the buffer, not a copy; it ends with the buffer, and Resolve replaces
    // that.
    return *reinterpret_cast<const schema::PROTET_Record*>(item);
}

QString ShortText(const uint8_t* at, int capacity)
{
    // The stored length is capped, so a damaged length byte can't carry the read past the field.
    const int length = std::min<int>(at[0], capacity);
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(at + 1), length)).trimmed();
}

bool ReferenceEmpty(const schema::PROTET_Record& item)
{
    return std::all_of(std::begin(item.bizkulcs), std::end(item.bizkulcs),
                       [](uint8_t byte) { return byte == 0 || byte == ' '; });
}

void Resolve(TTopFile* protet, std::vector<uint8_t>& item)
{
    std::vector<uint8_t> last(item.size(), 0);
    vouchers::ResolveChainedRecord(item.data(), int(item.size()), protet, last.data());
    item.swap(last);
}

} // namespace

std::vector<TUnpostedStatement> UnpostedStatements(TTopFile* protet, int32_t book)
{
    std::vector<TUnpostedStatement> list;
    uint8_t key[255] = {};
    // The key holds the book and zeros behind it, which places the walk at the start of the book's
    // items. It ends at the first item of another book.
    std::memcpy(key, &book, sizeof book);
    uint8_t item[kProcessItemLength];
    std::memset(item, 0, sizeof item);
    protet->DataLen = sizeof item;
    for (bool more = protet->btrv(op::kGetGreaterOrEqual, item, kBookKey, key); more && Fixed(item).folyamat == book;
         more = protet->btrv(op::kGetNext, item, kBookKey, key)) {
        if (Fixed(item).tipus < kFirstNoteKind && ReferenceEmpty(Fixed(item))) {
            TUnpostedStatement row;
            row.title = ShortText(item + kTitleOffset, kTitleCapacity);
            // A document registered without a title is known by its filing number.
            if (row.title.isEmpty())
                row.title = QString::number(Fixed(item).iktszam);
            std::memcpy(row.date, Fixed(item).datum, 3);
            // The position is that of the record read last, so it has to be fetched before the
            // next read.
            protet->GetPosition(row.position);
            list.push_back(row);
        }
        // A shorter record would otherwise leave the previous item's bytes behind it, and its
        // title could show up here.
        std::memset(item, 0, sizeof item);
        protet->DataLen = sizeof item;
    }
    return list;
}

QString UnpostedDateText(const uint8_t (&date)[3])
{
    if (date[1] == 0)
        return {};
    const QChar separator = TPrfStdDates::DateSeparator;
    // Year byte 24 with century 20 gives 20 * 100 + 24 = 2024.
    return QString::number(TPrfStdDates::CenturyOf(date[0]) * 100 + date[0]) + separator
        + QStringLiteral("%1").arg(date[1], 2, 10, QLatin1Char('0')) + separator
        + QStringLiteral("%1").arg(date[2], 2, 10, QLatin1Char('0'));
}

bool ReadProcessItem(TTopFile* protet, int32_t position, std::vector<uint8_t>& item)
{
    item.assign(kProcessItemLength, 0);
    uint8_t key[255] = {};
    protet->DataLen = kProcessItemLength;
    // Position 0 means no item; it returns before any read and leaves the buffer zeroed.
    if (position == 0 || !protet->GetDirect(position, item.data(), kEntryIdKey, key))
        return false;
    Resolve(protet, item);
    return true;
}

bool FindStatementItem(TTopFile* protet, const QByteArray& prefix, std::vector<uint8_t>& item)
{
    item.assign(kProcessItemLength, 0);
    uint8_t key[255] = {};
    // The prefix is followed by zeros in the key, and the lookup asks for an equal key, not for
    // one that begins with the prefix.
    std::memcpy(key, prefix.constData(), size_t(std::min<qsizetype>(prefix.size(), 40)));
    protet->DataLen = kProcessItemLength;
    if (!protet->btrv(op::kGetEqual, item.data(), kReferenceKey, key))
        return false;
    Resolve(protet, item);
    return true;
}

QString ProcessItemNote(TTopFile* protet, const std::vector<uint8_t>& item)
{
    const int32_t note = Fixed(item.data()).memo;
    if (note == 0)
        return {};
    std::vector<uint8_t> record(kNoteLength, 0);
    uint8_t key[255] = {};
    std::memcpy(key, &note, sizeof note);
    protet->DataLen = kNoteLength;
    if (!protet->btrv(op::kGetEqual, record.data(), kEntryIdKey, key))
        return {};
    // DataLen now holds the length actually read. The text is what lies behind the fixed part, up
    // to its first zero byte; a record with no more than the fixed part has no note.
    const int length = protet->DataLen;
    if (length <= vouchers::kFixedFilingLength)
        return {};
    QByteArray text(reinterpret_cast<const char*>(record.data()) + vouchers::kFixedFilingLength,
                    length - vouchers::kFixedFilingLength);
    const qsizetype end = text.indexOf('\0');
    return FromCp1250(end < 0 ? text : text.left(end));
}

QString ProcessItemFile(const std::vector<uint8_t>& item)
{
    return FromCp1250(vouchers::ItemFileName(item.data(), int(item.size()))).trimmed();
}

bool IsDocumentStoreFile(const QString& file)
{
    return file.trimmed().endsWith(QStringLiteral(".ddm"), Qt::CaseInsensitive);
}

} // namespace banking
