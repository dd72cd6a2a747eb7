/*
 * Builds the list of items related to one item and answers small questions about its rows.
 * ReferenceRows starts from the chain's root and works outward through PROHIV records, asking
 * LinkedItems for both directions and ItemRow for the texts. The memo, status image and attachment
 * functions stand alone and share no state with that walk.
 */
#include "app/processes/rules/ItemReferences.h"

#include "app/processes/rules/ItemRecords.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/PROHIV.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace processes {
namespace {

namespace op = engine::op;

constexpr uint8_t kMadeOnKey = 0;      // fajta + egyik
constexpr uint8_t kReferencedKey = 1;  // fajta + masik

// The items linked with the item by the references of one key: the other
// end of every record whose end of that key is the item.
std::vector<int32_t> LinkedItems(TTopFile* prohiv, uint8_t keyNumber, int32_t id)
{
    std::vector<int32_t> linked;
    auto record = schema::PROHIV_Record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Byte 0 of the key stays 0 for fajta and the id follows it, so id 258 is sought as the bytes
    // 0, 2, 1, 0, 0.
    std::memcpy(key + 1, &id, sizeof id);
    for (bool more = QuietOp(*prohiv, op::kGetEqual, &record, sizeof record, keyNumber, key); more;
         more = QuietOp(*prohiv, op::kGetNext, &record, sizeof record, keyNumber, key)) {
        // The next-record read runs on past this item's references in key order, so the group's
        // end is found by comparing.
        const int32_t end = keyNumber == kMadeOnKey ? record.egyik : record.masik;
        if (record.fajta != 0 || end != id)
            break;
        linked.push_back(keyNumber == kMadeOnKey ? record.masik : record.egyik);
    }
    return linked;
}

} // namespace

std::vector<TStatusDetailRow> ReferenceRows(TTopFile* protet, TTopFile* prohiv, TTopFile* profej, int32_t itemId,
                                            int32_t mailBook, bool fullPath)
{
    std::vector<TStatusDetailRow> rows;
    TItemImage item;
    if (!ReadItem(protet, itemId, item))
        return rows;
    // Listed items in order, each with its box; walked once from the first.
    std::vector<std::pair<int32_t, int32_t>> listed;
    std::set<int32_t> met;
    const auto add = [&](int32_t id) {
        TItemImage shown;
        // An id enters met after a successful read, so a reference to a missing item adds neither
        // a row nor a mark.
        if (met.count(id) != 0 || !ReadShownItem(protet, id, shown))
            return;
        met.insert(id);
        listed.emplace_back(id, shown.Head().folyamat);
        rows.push_back(ItemRow(shown, protet, profej, fullPath));
    };
    add(ChainRootId(protet, item));
    for (size_t i = 0; i < listed.size(); ++i) {
        // Copied rather than referenced, because add can grow listed and move its elements while
        // this entry is still being followed.
        const auto [id, box] = listed[i];
        if (i > 0 && mailBook > 0 && box == mailBook)
            continue;
        for (const uint8_t keyNumber : {kMadeOnKey, kReferencedKey})
            for (const int32_t other : LinkedItems(prohiv, keyNumber, id))
                add(other);
    }
    return rows;
}

QString ItemMemoText(TTopFile* protet, int32_t itemId)
{
    TItemImage item, memo;
    if (!ReadItem(protet, itemId, item) || item.Head().memo == 0 || !ReadItem(protet, item.Head().memo, memo)
        || memo.Head().tipus != vouchers::kMemoItem)
        return {};
    // A record shorter than the fixed part gives length 0 and so an empty text; a longer one is
    // cut at the memo limit.
    const int length = std::clamp(memo.length - vouchers::kFixedFilingLength, 0, vouchers::kMemoTextLength);
    QByteArray text(reinterpret_cast<const char*>(memo.bytes.data()) + vouchers::kFixedFilingLength, length);
    const qsizetype end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    return FromCp1250(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

int StatusImageIndex(const QString& statusText)
{
    // Compares with the texts ItemStatusText gives, so changing a text there keeps both in step.
    for (int status = vouchers::kItemUnread; status <= vouchers::kItemErroneous; ++status)
        if (statusText == ItemStatusText(status))
            return status;
    return -1;
}

TAttachmentOpening AttachmentOpening(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return TAttachmentOpening::Nothing;
    return trimmed.endsWith(QStringLiteral(".ddm"), Qt::CaseInsensitive) ? TAttachmentOpening::Store
                                                                          : TAttachmentOpening::Shell;
}

} // namespace processes
