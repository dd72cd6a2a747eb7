/*
 * Turns a document or voucher item into the texts of its list row. FillItemRow sets the caption
 * and image, then picks VoucherTexts or DocumentTexts by the item's kind, and these choose their
 * columns by the list shown. The aggregate status column walks the item's whole forwarding chain,
 * so a row costs several file reads. The files, user number and settings lines come from the
 * caller's TRowTextSources.
 */
#include "app/processes/rules/ItemRowTexts.h"

#include "app/processes/rules/ItemStatuses.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/VoucherTexts.h"

#include <algorithm>
#include <cstring>

namespace processes {
namespace {

// The field's first byte is its text length and the text follows. The length is capped at the room
// left, so a 21-byte field whose first byte says 30 yields 20 characters, not bytes of its
// neighbour.
template <size_t N>
QString RowFieldText(const uint8_t (&field)[N])
{
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(field) + 1, std::min<int>(field[0], int(N) - 1)))
        .trimmed();
}

QString ArrivalText(const schema::PROTET_Record& head)
{
    return TPrfStdDates::Datum3ToStr(Date3{head.datum[0], head.datum[1], head.datum[2]});
}

// A status beyond the configured names gives an empty text: with three names, index 3 is already
// blank.
QString UserStatusText(const QStringList& names, int index)
{
    return index < names.size() ? names[index] : QString();
}

// Uses the exclusion lines held in sources, so the settings are not read again for each row.
QString AggregateText(const TItemBlock& block, const TRowTextSources& sources)
{
    const int32_t id = block.Id();
    return ItemStatusText(AggregateStatus(
        ChainEntries(sources.protet, sources.prolog, id, sources.excludedLines, sources.userNumber, false), id));
}

// A voucher's identifier: its voucher key where the type is filed by key,
// else the typed identifier.
QString VoucherIdentifier(const vouchers::TVoucherItem& voucher)
{
    const int type = voucher.head.bizkulcs[0];
    // The comparison with KindCount comes first because type, taken from the stored key, indexes
    // the iktat table.
    if (type < TSysr::KindCount && Sysr().iktat[size_t(type)])
        return BizIdShortText(voucher.head.bizkulcs, u'b');
    return RowFieldText(voucher.bszam);
}

// The texts are positional: their order is the column order of the list. The cast relies on
// FillItemRow having checked the kind and that the item has bytes.
QStringList VoucherTexts(const TItemBlock& block, TItemList list, const TRowTextSources& sources)
{
    const auto& voucher = *reinterpret_cast<const vouchers::TVoucherItem*>(block.item.bytes.data());
    const auto& head = voucher.head;
    switch (list) {
    case TItemList::All: return {RowFieldText(voucher.bszam), ArrivalText(head), VoucherTypeText(voucher.btip)};
    case TItemList::Vouchers: {
        // The due date's bytes are copied into a PackedDate; month 0 means no date is set and
        // leaves the column blank.
        PackedDate due{};
        std::memcpy(&due, voucher.fizetes, sizeof due);
        const int decimals = Sysr().kpartiz;
        return {VoucherIdentifier(voucher),
                ArrivalText(head),
                TPrfStdNumbers::FloatToNumStr(TPrfStdNumbers::RoundTo(voucher.ertek, decimals), decimals),
                VoucherTypeText(voucher.btip),
                RowFieldText(voucher.kitol),
                ItemStatusText(head.jelzo),
                AggregateText(block, sources),
                CopiesOf(sources.protet, head.azon).empty() ? QString() : Tr(QStringLiteral("rsElkuldve=Elküldve")),
                UserStatusText(sources.userStatusNames, head.fhstat),
                due.Month == 0 ? QString() : TPrfStdDates::DatumToStr(due)};
    }
    case TItemList::Documents: return {};
    }
    return {};
}

QStringList DocumentTexts(const TItemBlock& block, TItemList list, const TRowTextSources& sources)
{
    const auto& document = *reinterpret_cast<const vouchers::TDocumentItem*>(block.item.bytes.data());
    const auto& head = document.head;
    switch (list) {
    case TItemList::All:
        return {RowFieldText(document.tema), ArrivalText(head), Tr(QStringLiteral("rsDokumentum=Dokumentum"))};
    case TItemList::Documents:
        return {RowFieldText(document.tema),
                RowFieldText(document.filenev),
                ArrivalText(head),
                DocumentTypeText(document.doktipus),
                RowFieldText(document.kitol),
                RowFieldText(document.kinek),
                DateToTextOrEmpty(head.teljdat),
                ItemStatusText(head.jelzo),
                AggregateText(block, sources),
                UserStatusText(sources.userStatusNames, head.fhstat)};
    case TItemList::Vouchers: return {};
    }
    return {};
}

} // namespace

QString VoucherTypeText(int btip)
{
    const QString name = vouchers::VoucherTypeName(btip);
    return name.isEmpty() ? QString() : QStringLiteral("%1 - %2").arg(btip).arg(name);
}

// The position in the list is the voucher type's number, which is why the numbers run from 0
// without gaps.
QStringList VoucherTypeTexts()
{
    QStringList texts;
    for (int type = 0; type < TSysr::KindCount; ++type)
        texts << VoucherTypeText(type);
    return texts;
}

// The order is the stored doktipus code, 0 to 3. DocumentTypeText indexes this list, so an
// insertion in the middle would rename the types of existing documents.
QStringList DocumentTypeTexts()
{
    return {Tr(QStringLiteral("rsDokIsmeretlen=Ismeretlen")), Tr(QStringLiteral("rsDokLevel=Levél")),
            Tr(QStringLiteral("rsDokFax=Fax")), Tr(QStringLiteral("rsDokEmail=E-mail"))};
}

QString DocumentTypeText(int doktipus)
{
    const QStringList texts = DocumentTypeTexts();
    return doktipus >= 0 && doktipus < texts.size() ? texts[doktipus] : QString();
}

// An item that was not read leaves the block untouched. For another kind the block's texts are not
// cleared but stay as they were.
void FillItemRow(TItemBlock& block, TItemList list, const TRowTextSources& sources)
{
    if (block.item.bytes.empty())
        return;
    const auto& head = block.item.Head();
    block.caption = vouchers::FilingNumberText(head, sources.protet, sources.profej);
    block.image = head.postazva == 1 ? kMailedImage : -1;
    if (block.Kind() == vouchers::kVoucherItem)
        block.texts = VoucherTexts(block, list, sources);
    else if (block.Kind() == vouchers::kDocumentItem)
        block.texts = DocumentTexts(block, list, sources);
}

} // namespace processes
