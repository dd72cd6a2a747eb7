#include "app/processes/rules/BoxItems.h"

#include "app/vouchers/ProcessFiling.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QCollator>

#include <algorithm>
#include <cstring>

namespace processes {
namespace {

namespace op = engine::op;

// The items of a box by kind and id.
constexpr uint8_t kBoxItemsKey = 6;
// Memo records share the file and are the longest: a shorter buffer would
// end the walk at the first long memo.
constexpr uint16_t kBoxItemReadLength = vouchers::kMemoRecordLength;

bool ProcessedStatus(uint8_t status)
{
    return status == vouchers::kItemAccepted || status == vouchers::kItemRejected
        || status == vouchers::kItemErroneous;
}

} // namespace

TItemList ListOfBox(uint8_t boxKind)
{
    switch (boxKind) {
    case 1: return TItemList::Documents;
    case 2: return TItemList::Vouchers;
    default: return TItemList::All;
    }
}

bool BoxListsItem(uint8_t boxKind, uint16_t itemKind, uint8_t status, const TBoxLoadOptions& options)
{
    const bool kindListed = ListOfBox(boxKind) == TItemList::All ? itemKind <= vouchers::kListedKinds
                                                                  : itemKind == boxKind;
    return kindListed && (options.itemSelection || options.processedItems || !ProcessedStatus(status));
}

std::vector<TItemBlock> LoadBoxItems(TTopFile* protet, TTopFile* chains, const schema::PROFEJ_Record& box,
                                     const TBoxLoadOptions& options, const TRowTextFiller& fillRow)
{
    std::vector<TItemBlock> blocks;
    std::vector<uint8_t> record(kBoxItemReadLength);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &box.azon, sizeof box.azon);
    int32_t lastId = 0;
    bool more = QuietOp(*protet, op::kGetGreaterOrEqual, record.data(), kBoxItemReadLength, kBoxItemsKey, key);
    for (; more; more = QuietOp(*protet, op::kGetNext, record.data(), kBoxItemReadLength, kBoxItemsKey, key)) {
        const auto& head = *reinterpret_cast<const schema::PROTET_Record*>(record.data());
        if (head.folyamat != box.azon)
            break;
        lastId = head.azon;
        if (!BoxListsItem(box.allapot, head.tipus, head.jelzo, options))
            continue;
        if (options.period && (head.teljdat < options.period->from || head.teljdat > options.period->to))
            continue;
        TItemBlock block;
        const int length = protet->DataLen;
        if (!protet->GetPosition(block.position))
            block.position = 0;
        if (head.tipus == vouchers::kDocumentItem || head.tipus == vouchers::kVoucherItem) {
            block.item.bytes.assign(record.size(), 0);
            block.item.length = length;
            vouchers::ResolveShownItem(record.data(), length, chains, block.item.bytes.data());
        } else {
            block.item.bytes.assign(record.begin(), record.begin() + vouchers::kFixedFilingLength);
            block.item.length = vouchers::kFixedFilingLength;
        }
        if (fillRow)
            fillRow(block);
        blocks.push_back(std::move(block));
    }
    // A walk the engine ends otherwise than at the box's end lists no half box.
    if (!more && protet->Status != engine::status::kKeyNotFound && protet->Status != engine::status::kEndOfFile)
        throw EBorvikaException(QStringLiteral("Status %1 hiba! (PROTET.EAZON=%2)").arg(protet->Status).arg(lastId));
    QCollator collator;
    collator.setNumericMode(true);
    std::stable_sort(blocks.begin(), blocks.end(), [&collator](const TItemBlock& a, const TItemBlock& b) {
        return collator.compare(a.caption, b.caption) < 0;
    });
    return blocks;
}

} // namespace processes
