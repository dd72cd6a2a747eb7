/*
 * Builds new items, deletes them, stores their memos, closes their vouchers and hands voucher
 * headers to a plug-in. DeleteItem, SaveMemo and CloseVoucher share one pattern: open a
 * transaction, read the records again inside it, return early on a refusal without committing, and
 * commit at the end. NewItemBlock and TakeSavedVoucher change memory alone, so the caller has to
 * store their result. Updates and deletes on PROTET act on the file's current record, which is why
 * each follows a read of that record.
 */
#include "app/processes/rules/ItemCommands.h"

#include "app/processes/rules/ItemStatuses.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/plugins/PluginLibrary.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/TParamIni.h"
#include "engine/btrcall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <set>

namespace processes {
namespace {

namespace op = engine::op;

constexpr uint8_t kVoucherKeyOfItem = 1;
constexpr uint8_t kCommandItemKey = 2;
constexpr int kItemKeyLength = 40;
// The voucher-data key's number: after the type byte, eight characters.
constexpr int kDataNumberOffset = 1;
constexpr int kDataNumberLength = 8;

const char kBomLibrary[] = "Tepronor.dll";
// The plug-in's export: header by value, business year, data folder, user.
struct TBomHeader {
    uint8_t bytes[sizeof(vouchers::THeader)];
};
// The plug-in takes the header by value, so its size is part of the call. A change to the size of
// THeader stops the build here instead of shifting the arguments that follow.
static_assert(sizeof(TBomHeader) == 161);
using TAnToBiz = bool (*)(TBomHeader header, const char* businessYear, const char* dataFolder, int userNumber);

void BeginCommandOrRaise(const TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw ETranException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
}

// Writes a length byte and the text, cut to N - 1 bytes: "abcdefg" in a 5-byte field becomes 4 and
// "abcd". The field is cleared first, so no old characters stay behind a shorter text.
template <size_t N>
void SetCommandShortText(uint8_t (&field)[N], const QByteArray& text)
{
    const size_t length = std::min(size_t(text.size()), N - 1);
    std::memset(field, 0, N);
    field[0] = uint8_t(length);
    std::memcpy(field + 1, text.constData(), length);
}

bool BlankBytes(const uint8_t* bytes, int length)
{
    return std::all_of(bytes, bytes + length, [](uint8_t byte) { return byte == ' ' || byte == 0; });
}

// Looks at the eight number characters behind the type byte. NewItemBlock fills them with blanks,
// so a fresh voucher item counts as having no data and can be deleted.
bool HasVoucherData(const TItemImage& shown)
{
    if (shown.Head().tipus != vouchers::kVoucherItem)
        return false;
    const auto& voucher = *reinterpret_cast<const vouchers::TVoucherItem*>(shown.bytes.data());
    return !BlankBytes(voucher.bizadat + kDataNumberOffset, kDataNumberLength);
}

// Every item of the chain, from its root down the copies, each once.
void CollectChainIds(TTopFile* protet, int32_t id, std::set<int32_t>& chain)
{
    // The set also stops the recursion when the links run in a circle.
    if (!chain.insert(id).second)
        return;
    for (const int32_t copy : CopiesOf(protet, id))
        CollectChainIds(protet, copy, chain);
}

// The other items that share the item's memo record or attachment: the
// rest of its chain, and the filings of the same voucher in other books.
struct TSharers {
    bool chain = false;
    bool memo = false;
};

// Works in two steps: first the chain, gathered from its root so that siblings and ancestors are
// found as well as copies, then, if no sharer of the memo turned up, the items filed under the
// same voucher key. The second step sets memo alone; chain speaks just for the item's own chain.
TSharers SharersOf(TTopFile* protet, const TItemImage& item)
{
    TSharers sharers;
    const int32_t id = item.Head().azon;
    const int32_t memo = item.Head().memo;
    std::set<int32_t> chain;
    CollectChainIds(protet, ChainRootId(protet, item), chain);
    chain.erase(id);
    sharers.chain = !chain.empty();
    TItemImage other;
    for (const int32_t member : chain)
        if (memo != 0 && ReadItem(protet, member, other) && other.Head().memo == memo)
            sharers.memo = true;
    // A blank key must not be searched for: it would match the items that have no voucher.
    if (memo == 0 || sharers.memo || BlankBytes(item.Head().bizkulcs, kItemKeyLength))
        return sharers;
    std::vector<uint8_t> record(vouchers::kMemoRecordLength);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, item.Head().bizkulcs, kItemKeyLength);
    // kGetEqual finds the first record of the key and kGetNext steps on in key order, past the
    // last match too, hence the comparison that ends the loop.
    for (bool more = QuietOp(*protet, op::kGetEqual, record.data(), uint16_t(record.size()), kVoucherKeyOfItem, key);
         more; more = QuietOp(*protet, op::kGetNext, record.data(), uint16_t(record.size()), kVoucherKeyOfItem, key)) {
        const auto& head = *reinterpret_cast<const schema::PROTET_Record*>(record.data());
        if (std::memcmp(head.bizkulcs, item.Head().bizkulcs, kItemKeyLength) != 0)
            break;
        // SaveMemo builds the memo's head from the item's, voucher key included, so the memo
        // record itself may turn up here; it is not a sharer.
        if (head.azon != id && head.azon != memo && head.memo == memo)
            sharers.memo = true;
    }
    return sharers;
}

// The read makes the record the current one, which is what kDelete removes. A record already gone
// is passed over.
void DeleteItemRecord(TTopFile* protet, int32_t id)
{
    TItemImage record;
    if (!ReadItem(protet, id, record))
        return;
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!QuietOp(*protet, op::kDelete, record.bytes.data(), uint16_t(record.bytes.size()), kCommandItemKey, key))
        throw ETranException(protet->StatusText());
}

} // namespace

std::optional<TItemBlock> NewItemBlock(const schema::PROFEJ_Record& box, uint16_t kind, int userNumber,
                                       const QString& fileName)
{
    TItemBlock block;
    if (kind == vouchers::kDocumentItem) {
        vouchers::TDocumentItem document{};
        // Measured after the conversion, in stored bytes. The field's first byte is the length, so
        // a name of sizeof filenev bytes is already too long.
        const QByteArray file = ToCp1250(fileName);
        // A cut name would name another file.
        if (file.size() >= qsizetype(sizeof document.filenev))
            throw EBorvikaException(
                Tr(QStringLiteral("rsFileNameTooLong=Az állomány neve túl hosszú, legfeljebb %1 karakter lehet"))
                    .arg(sizeof document.filenev - 1)
                + QStringLiteral(" (") + fileName + u')');
        SetCommandShortText(document.tema, ToCp1250(QStringLiteral("Nincs")));
        SetCommandShortText(document.filenev, file);
        block.item.bytes.assign(reinterpret_cast<const uint8_t*>(&document),
                                reinterpret_cast<const uint8_t*>(&document) + sizeof document);
    } else if (kind == vouchers::kVoucherItem) {
        vouchers::TVoucherItem voucher{};
        SetCommandShortText(voucher.bszam, QByteArrayLiteral("#"));
        voucher.btip = box.btip;
        std::memset(voucher.bizadat + kDataNumberOffset, ' ', kDataNumberLength);
        block.item.bytes.assign(reinterpret_cast<const uint8_t*>(&voucher),
                                reinterpret_cast<const uint8_t*>(&voucher) + sizeof voucher);
    } else {
        return std::nullopt;
    }
    block.item.length = int(block.item.bytes.size());
    auto& head = block.item.Head();
    head.folyamat = box.azon;
    head.tipus = kind;
    head.jelzo = vouchers::kItemUnread;
    head.user = uint8_t(userNumber);
    const Date3 today = TPrfStdDates::Today3;
    head.datum[0] = today.Year;
    head.datum[1] = today.Month;
    head.datum[2] = today.Day;
    return block;
}

TDeleteOutcome DeleteItem(TTopFile* protet, int32_t itemId)
{
    QString file;
    bool shared = false;
    {
        // The refusals are read inside the write: no copy can be forwarded
        // from the item between the check and the delete.
        TRecordTransaction transaction(true);
        BeginCommandOrRaise(transaction);
        TItemImage item, shown;
        if (!ReadItem(protet, itemId, item) || !ReadShownItem(protet, itemId, shown))
            return TDeleteOutcome::Missing;
        if (!CopiesOf(protet, itemId).empty())
            return TDeleteOutcome::HasCopy;
        if (HasVoucherData(shown))
            return TDeleteOutcome::HasVoucherData;
        // Asked before any delete, while the item's chain can still be walked.
        const TSharers sharers = SharersOf(protet, item);
        shared = sharers.chain;
        // Taken from the shown item, as a forwarded voucher's own record has just "-" for its file
        // name.
        file = FromCp1250(vouchers::ItemFileName(shown.bytes.data(), shown.length)).trimmed();
        if (item.Head().memo != 0 && !sharers.memo)
            DeleteItemRecord(protet, item.Head().memo);
        DeleteItemRecord(protet, itemId);
        transaction.Commit();
    }
    if (!shared && IsRemovableStore(file))
        QFile::remove(file);
    return TDeleteOutcome::Deleted;
}

QString DeleteRefusalText(TDeleteOutcome outcome, const QString& forwardedText)
{
    switch (outcome) {
    case TDeleteOutcome::HasCopy: return forwardedText;
    case TDeleteOutcome::HasVoucherData:
        return Tr(QStringLiteral("rsDeleteErrorBiz=Nem törölhető, már létezik hozzá bizonylat adat!"));
    default: return {};
    }
}

// Judges the last part of the path alone: "sfs12.ddm" passes, "xsfs12.ddm" and "sfs12.ddm.bak" do
// not. Any other attachment is left on the disk by DeleteItem.
bool IsRemovableStore(const QString& fileName)
{
    const QString name = QFileInfo(fileName.trimmed()).fileName().toUpper();
    return name.startsWith(QStringLiteral("SFS")) && name.endsWith(QStringLiteral(".DDM"));
}

int32_t SaveMemo(TTopFile* protet, int32_t itemId, const QString& text)
{
    TRecordTransaction transaction(true);
    BeginCommandOrRaise(transaction);
    TItemImage item;
    if (!ReadItem(protet, itemId, item))
        return 0;
    const int32_t stored = item.Head().memo;
    schema::PROTET_Record memo = item.Head();
    // A missing memo record is inserted under a new id.
    memo.azon = stored != 0 ? stored : vouchers::NextEntryId(protet);
    const int32_t created = vouchers::WUgystd().SaveMemoRecord(&memo, text.left(vouchers::kMemoTextLength), *protet);
    if (created != 0) {
        // A non-zero result is the id of a newly inserted memo. Saving it moved the file's current
        // record, so the item is read again before UpdateItem; otherwise the update would hit the
        // wrong record.
        if (!ReadItem(protet, itemId, item))
            throw ETranException(protet->StatusText());
        item.Head().memo = created;
        UpdateItem(protet, item);
    }
    transaction.Commit();
    return created != 0 ? created : stored;
}

// A status the command already produced gives nullopt, so repeating a command writes nothing. For
// 1 and 3 the order of the two commands does not matter: 1 goes to 11 and then 12, or to 2 and
// then 12; 3 goes to 13 and then 16, or to 6 and then 16.
std::optional<uint8_t> ClosedStatus(TClosingCommand command, uint8_t status)
{
    if (command == TClosingCommand::Booking)
        return status < 10 ? std::optional<uint8_t>(uint8_t(status + 10)) : std::nullopt;
    switch (status) {
    case 1: return 2;
    case 3: return 6;
    case 11: return 12;
    case 13: return 16;
    default: return std::nullopt;
    }
}

bool ItemVoucherKey(const TItemImage& item, uint8_t (&key)[vouchers::kVoucherKeyLength])
{
    std::memcpy(key, item.Head().bizkulcs, sizeof key);
    return !BlankBytes(key, sizeof key);
}

TClosingOutcome CloseVoucher(TTopFile* bizfej, TTopFile* biztet, const schema::PROFEJ_Record& box,
                             const uint8_t (&key)[vouchers::kVoucherKeyLength], TClosingCommand command,
                             int userNumber)
{
    if (!vouchers::PrmRightAllows(box.jogok, userNumber, kStatusRight))
        return TClosingOutcome::NoRight;
    TRecordTransaction transaction(true);
    BeginCommandOrRaise(transaction);
    vouchers::THeader header{};
    if (!vouchers::ops::ReadEqual(bizfej, 0, key, sizeof key, header))
        return TClosingOutcome::Missing;
    const std::optional<uint8_t> status = ClosedStatus(command, header.stat);
    if (!status)
        return TClosingOutcome::Unchanged;
    header.stat = *status;
    vouchers::ops::Update(bizfej, header);
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t rowKey[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(line), rowKey);
        vouchers::TRow row{};
        // A missing line is skipped and does not undo the closing; the lines found take the
        // header's new status whatever they had before.
        if (!vouchers::ops::ReadEqual(biztet, 0, rowKey, sizeof rowKey, row))
            continue;
        row.stat = *status;
        vouchers::ops::Update(biztet, row);
    }
    transaction.Commit();
    return TClosingOutcome::Closed;
}

void TakeSavedVoucher(TItemImage& item, const uint8_t (&key)[vouchers::kVoucherKeyLength])
{
    auto& head = item.Head();
    // Cleared to its full length because SharersOf compares 40 bytes of bizkulcs: remains of an
    // older key behind the new one would keep filings of the same voucher from matching.
    std::memset(head.bizkulcs, 0, sizeof head.bizkulcs);
    std::memcpy(head.bizkulcs, key, sizeof key);
    head.jelzo = vouchers::kItemRead;
    if (head.tipus == vouchers::kVoucherItem)
        reinterpret_cast<vouchers::TVoucherItem*>(item.bytes.data())->btip = key[0];
}

QStringList UserStatusNames()
{
    QStringList lines;
    ParamIni().ReadSection(QStringLiteral("Dokumentumkezelés felhasználói státuszok"), lines);
    return lines;
}

TBomPlugin::TBomPlugin() : library_(std::make_unique<TPluginLibrary>(QString::fromLatin1(kBomLibrary))) {}

// Defined here, where TPluginLibrary is complete; the unique_ptr cannot destroy a type the header
// merely declares.
TBomPlugin::~TBomPlugin() = default;

bool TBomPlugin::Present() const
{
    return library_->Resolve<TAnToBiz>("AnToBiz") != nullptr;
}

// False means either that the plug-in refused or that its export was not found, so Present has to
// be asked to tell them apart.
bool TBomPlugin::Convert(const vouchers::THeader& header, const QString& businessYear, const QString& dataFolder,
                         int userNumber) const
{
    const auto convert = library_->Resolve<TAnToBiz>("AnToBiz");
    if (!convert)
        return false;
    TBomHeader bytes;
    std::memcpy(bytes.bytes, &header, sizeof bytes.bytes);
    // "2024" is passed as "24". Both byte arrays are named so that the pointers stay valid during
    // the call.
    const QByteArray year = businessYear.right(2).toLatin1();
    const QByteArray folder = ToCp1250(QDir::toNativeSeparators(dataFolder));
    return convert(bytes, year.constData(), folder.constData(), userNumber);
}

// Builds a temporary plug-in object and resolves the export, so a library without AnToBiz counts
// as not installed.
bool TBomPlugin::Installed()
{
    return TBomPlugin().Present();
}

} // namespace processes
