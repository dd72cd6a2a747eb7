/*
 * Ties a cost item to goods lines through link records and keeps the cost status of the tied rows
 * in step with them. The listing functions walk a voucher's lines by number, or the links by
 * source key or target key, and join in the item row and the article master. Processing and
 * releasing each run in one transaction and share DeleteLinks, so old links go before new ones are
 * written. A spreading code is three bytes: SpreadingEntries builds the box texts, SpreadCodeOf
 * derives the code from an entry's position or first three characters, and SpreadIndexOf maps it
 * back.
 */
#include "app/orders/costlinks/rules/CostLinks.h"

#include "app/costs/CostAssignment.h"
#include "app/vouchers/RecordOps.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/memory/TImemFile.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FIELDEF.h"
#include "schema/records/MENNYI.h"

#include <cstring>

namespace costlinks {

namespace ops = vouchers::ops;
namespace op = engine::op;

namespace {

constexpr uint8_t kSourceKey = 0;  // kind, cost item
constexpr uint8_t kTargetKey = 1;  // goods voucher, line
constexpr int kArticleTextMax = 50;

using TLink = schema::BIZKAP_Record;

bool ReadArticle(TTopMan& man, const char (&code)[8], schema::CTORZS_Record& article)
{
    return ops::ReadEqual(man.Ctorzs(), 0, code, 8, article);
}

bool ReadRow(TTopMan& man, const uint8_t* key, TRow& row)
{
    return ops::ReadEqual(man.Biztet(), 0, key, vouchers::kRowKeyLength, row);
}

// The amount, key and status come from the item row, the name from the article master. The article
// code keeps its 8 raw bytes, padding included, while the name is trimmed for display.
TItemLine LineOf(const TRow& row, const schema::CTORZS_Record& article)
{
    TItemLine line;
    line.key = KeyOf(row);
    line.article = QByteArray(row.ckod, 8);
    line.name = TPrfStdFields::FromDbText(QByteArrayView(article.cnev, sizeof article.cnev)).trimmed();
    line.amount = row.ertek;
    line.linked = row.stat == kLinked;
    return line;
}

// The links of kind 1 whose source is the cost item, in key 0 order.
std::vector<TLink> LinksFrom(TTopMan& man, const TItemKey& costItem)
{
    // The buffer has Btrieve's maximum key length of 255 bytes, so a key handed back by a read
    // fits whatever its size. The same buffer must go from call to call, as Get Next continues
    // from it.
    uint8_t key[255] = {};
    key[0] = kCostLink;
    std::memcpy(key + 1, costItem.data(), costItem.size());
    std::vector<TLink> links;
    TLink link;
    TTopFile* file = man.Bizkap();
    // Evaluated only after a successful read, because link is unset until then. Greater-or-equal
    // may land on a link of another cost item, so both kind and source are compared; the first
    // mismatch ends the walk, since equal keys lie together in key order.
    const auto same = [&] { return link.tipus == kCostLink && std::memcmp(link.tetel, costItem.data(), costItem.size()) == 0; };
    for (bool on = file->btrv(op::kGetGreaterOrEqual, &link, kSourceKey, key) && same(); on;
         on = file->btrv(op::kGetNext, &link, kSourceKey, key) && same())
        links.push_back(link);
    return links;
}

TItemKey TargetOf(const TLink& link)
{
    TItemKey key{};
    std::memcpy(key.data(), link.cel, vouchers::kVoucherKeyLength);
    key[vouchers::kVoucherKeyLength] = link.celsor;
    return key;
}

// The row's cost status; a missing row is passed over.
void SetCostStatus(TTopMan& man, const TItemKey& item, uint8_t status)
{
    // The row is read in full first because Update writes back the whole record, not just the
    // status byte.
    TRow row;
    if (!ReadRow(man, item.data(), row))
        return;
    row.stat = status;
    ops::Update(man.Biztet(), row);
}

// Deletes every cost link of the cost item, its goods lines released.
void DeleteLinks(TTopMan& man, const TItemKey& costItem)
{
    uint8_t key[255] = {};
    key[0] = kCostLink;
    std::memcpy(key + 1, costItem.data(), costItem.size());
    TLink link;
    // Searches again from the key after each deletion instead of stepping on, so the walk does not
    // depend on a position at a deleted record. It ends when the record found belongs to another
    // source or the file has no more.
    while (man.Bizkap()->btrv(op::kGetGreaterOrEqual, &link, kSourceKey, key) && link.tipus == kCostLink
           && std::memcmp(link.tetel, costItem.data(), costItem.size()) == 0) {
        // The file still stands on the link just read, which is the one deleted. The link buffer
        // keeps its contents, so the goods line can be released afterwards.
        ops::DeleteCurrent(man.Bizkap());
        SetCostStatus(man, TargetOf(link), kReleased);
    }
}

} // namespace

TItemKey KeyOf(const THeader& header, uint8_t line)
{
    // The voucher key is the leading part of the header image, and the line number goes into the
    // byte right behind it. Row reads and link sources use this same layout.
    TItemKey key{};
    std::memcpy(key.data(), &header, vouchers::kVoucherKeyLength);
    key[vouchers::kVoucherKeyLength] = line;
    return key;
}

TItemKey KeyOf(const TRow& row)
{
    TItemKey key{};
    std::memcpy(key.data(), &row, key.size());
    return key;
}

bool IsCostArticle(TImemFile& costArticles, const char (&article)[8])
{
    costs::TCostArticleRecord probe{};
    std::memcpy(probe.code, article, 8);
    return costArticles.imem(imemGetEqual, &probe) == imemOk;
}

std::vector<TItemLine> CostItemsOf(TTopMan& man, TImemFile& costArticles, const THeader& header)
{
    std::vector<TItemLine> lines;
    // The counter is an int and is narrowed only for the key; a uint8_t counter would wrap to 0
    // after 255 and could never pass a line count of 255.
    for (int line = 1; line <= header.tetdb; ++line) {
        TRow row;
        schema::CTORZS_Record article;
        if (ReadRow(man, KeyOf(header, uint8_t(line)).data(), row) && IsCostArticle(costArticles, row.ckod)
            && ReadArticle(man, row.ckod, article))
            lines.push_back(LineOf(row, article));
    }
    return lines;
}

bool IsCostSource(TTopMan& man, const THeader& header)
{
    // Bytes behind the voucher key stay 0, so the search starts below the voucher's first line and
    // finds a link from whichever of its items comes first. Only the voucher part is compared, not
    // the line.
    uint8_t key[255] = {};
    key[0] = kCostLink;
    std::memcpy(key + 1, &header, vouchers::kVoucherKeyLength);
    TLink link;
    return man.Bizkap()->btrv(op::kGetGreaterOrEqual, &link, kSourceKey, key) && link.tipus == kCostLink
        && std::memcmp(link.tetel, &header, vouchers::kVoucherKeyLength) == 0;
}

bool IsLinkTarget(TTopMan& man, const THeader& header)
{
    uint8_t key[255] = {};
    std::memcpy(key, &header, vouchers::kVoucherKeyLength);
    TLink link;
    return man.Bizkap()->btrv(op::kGetGreaterOrEqual, &link, kTargetKey, key)
        && std::memcmp(link.cel, &header, vouchers::kVoucherKeyLength) == 0;
}

TCostItemLinks LinksOfCostItem(TTopMan& man, const TItemKey& costItem)
{
    TCostItemLinks shown;
    const std::vector<TLink> links = LinksFrom(man, costItem);
    if (links.empty())
        return shown;
    // Set as soon as a link exists, before the goods rows are read. The result can therefore have
    // links and a code but an empty goods list, when the rows are gone or their articles are of
    // other types.
    shown.any = true;
    shown.code = QByteArray(links.front().alap, 3);
    for (const TLink& link : links) {
        TRow row;
        schema::CTORZS_Record article;
        if (ReadRow(man, TargetOf(link).data(), row) && ReadArticle(man, row.ckod, article)
            && (article.isz == 5 || article.isz == 6))
            shown.goods.push_back(LineOf(row, article));
    }
    return shown;
}

std::vector<TItemLine> GoodsLinesOf(TTopMan& man, TImemFile& costArticles, const THeader& header,
                                    const TContainerAccount& containerAccount)
{
    std::vector<TItemLine> lines;
    for (int line = 1; line <= header.tetdb; ++line) {
        TRow row;
        schema::CTORZS_Record article;
        if (!ReadRow(man, KeyOf(header, uint8_t(line)).data(), row) || !ReadArticle(man, row.ckod, article))
            continue;
        // A blank account lets the line through. Otherwise it is a prefix test: with account 211,
        // a debit account 2114 passes and 212 does not. Trimming matters, as padding blanks would
        // become part of the prefix.
        const QByteArray account = containerAccount(article.termkep).trimmed();
        if (!account.isEmpty() && !QByteArray(row.fk1, sizeof row.fk1).startsWith(account))
            continue;
        if (!IsCostArticle(costArticles, row.ckod))
            lines.push_back(LineOf(row, article));
    }
    return lines;
}

bool ProcessCostLinks(TTopMan& man, const TItemKey& costItem, const QByteArray& code,
                      const std::vector<TItemKey>& ticked)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    // Must come before the inserts. A goods line that was linked and is ticked again is first set
    // to 1 here and then to 2 in the loop; the reverse order would delete the new links and leave
    // the line released.
    DeleteLinks(man, costItem);
    TLink link;
    // Clears the whole record, so fields not filled below are stored as zero bytes rather than
    // stack contents.
    std::memset(&link, 0, sizeof link);
    link.tipus = kCostLink;
    std::memcpy(link.tetel, costItem.data(), costItem.size());
    // Brings the code to exactly three bytes by padding or cutting, so the copy never reads past
    // it.
    std::memcpy(link.alap, code.leftJustified(3, ' ', true).constData(), 3);
    for (const TItemKey& goods : ticked) {
        std::memcpy(link.cel, goods.data(), vouchers::kVoucherKeyLength);
        link.celsor = goods[vouchers::kVoucherKeyLength];
        // Each insert gets its own copy, which keeps the prepared record unchanged for the next
        // goods line whatever the insert does to its buffer.
        TLink inserted = link;
        ops::Insert(man.Bizkap(), inserted);
        SetCostStatus(man, goods, kLinked);
    }
    SetCostStatus(man, costItem, kLinked);
    return transaction.Commit();
}

bool ReleaseCostLinks(TTopMan& man, const TItemKey& costItem)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    // Asked before the links are deleted, since afterwards the answer would always be no. A cost
    // item without links keeps its status, so one never linked stays at 0.
    if (!LinksFrom(man, costItem).empty())
        SetCostStatus(man, costItem, kReleased);
    DeleteLinks(man, costItem);
    return transaction.Commit();
}

std::vector<TSpreadCost> CostsOnGoodsLine(TTopMan& man, const TItemKey& goodsLine)
{
    std::vector<TSpreadCost> costs;
    uint8_t key[255] = {};
    std::memcpy(key, goodsLine.data(), goodsLine.size());
    TTopFile* file = man.Bizkap();
    TLink link;
    const auto same = [&] { return std::memcmp(link.cel, goodsLine.data(), goodsLine.size()) == 0; };
    std::vector<TLink> links;
    for (bool on = file->btrv(op::kGetGreaterOrEqual, &link, kTargetKey, key) && same(); on;
         on = file->btrv(op::kGetNext, &link, kTargetKey, key) && same())
        links.push_back(link);
    // A link whose cost row no longer exists is left out. If only the article is missing, the cost
    // is still listed, with an empty article text.
    for (const TLink& found : links) {
        TRow row;
        if (!ReadRow(man, found.tetel, row))
            continue;
        Date3 date;
        std::memcpy(&date, row.bdatum, 3);
        TSpreadCost cost;
        cost.voucher = QString::number(row.btip) + u'-' + TPrfStdFields::FromDbText(QByteArrayView(row.bszam, 8)).trimmed() + u'-'
            + TPrfStd::Datum3ToStr(date);
        schema::CTORZS_Record article;
        if (ReadArticle(man, row.ckod, article))
            cost.article = (TPrfStdFields::FromDbText(QByteArrayView(row.ckod, 8)).trimmed() + u'-'
                            + TPrfStdFields::FromDbText(QByteArrayView(article.cnev, sizeof article.cnev)))
                               .left(kArticleTextMax);
        cost.amount = QString::number(row.ertek, 'f', 2);
        costs.push_back(cost);
    }
    return costs;
}

bool CostVoucherOf(const QString& text, uint8_t (&key)[vouchers::kVoucherKeyLength])
{
    const QString cut = text.left(20);
    // The text is split at its first two hyphens: 2-AB12-date gives type 2, number AB12 and the
    // rest as date. Fewer than two hyphens fail here.
    const qsizetype first = cut.indexOf(u'-');
    const qsizetype second = first < 0 ? -1 : cut.indexOf(u'-', first + 1);
    if (second < 0)
        return false;
    bool number = false;
    const int type = cut.left(first).toInt(&number);
    if (!number || type < 0 || type > 255)
        return false;
    Date3 date;
    try {
        TPrfStd::StrToDatum3(cut.mid(second + 1), 8, date);
    } catch (const Exception&) {
        return false;
    }
    // The key is touched only once type and date have been read, so a false result leaves the
    // caller's buffer as it was. Layout: type in byte 0, number in bytes 1 to 8 padded with
    // blanks, date in bytes 9 to 11.
    std::memset(key, 0, sizeof key);
    key[0] = uint8_t(type);
    std::memcpy(key + 1, TPrfStdFields::ToDbText(cut.mid(first + 1, second - first - 1)).leftJustified(8, ' ', true).constData(), 8);
    std::memcpy(key + 9, &date, 3);
    return true;
}

QStringList SpreadingEntries(TTopMan& man)
{
    // These two must stay first and in this order, because SpreadCodeOf and SpreadIndexOf
    // recognise them by positions 0 and 1.
    QStringList entries{QStringLiteral("Érték szerint"), QStringLiteral("Mennyiség szerint")};
    if (Sysr().mennyi) {
        TTopFile* units = man.Mennyi();
        schema::MENNYI_Record unit;
        uint8_t key[255] = {};
        for (bool on = units->btrv(op::kGetFirst, &unit, 0, key); on; on = units->btrv(op::kGetNext, &unit, 0, key))
            if (QByteArray(unit.cikk, 8).trimmed().isEmpty() && QByteArray(unit.kod2, 2).trimmed().isEmpty())
                entries << u'_' + TPrfStdFields::FromDbText(QByteArrayView(unit.kod1, 2)) + u'-'
                        + TPrfStdFields::FromDbText(QByteArrayView(unit.nev, sizeof unit.nev)).trimmed();
    }
    if (Sysr().cikkfield) {
        TTopFile* fields = man.Fieldef();
        schema::FIELDEF_Record field;
        uint8_t key[255] = {};
        for (bool on = fields->btrv(op::kGetFirst, &field, 1, key); on; on = fields->btrv(op::kGetNext, &field, 1, key))
            if (field.Tip == 'r' || field.Tip == 's')
                entries << TPrfStdFields::FromDbText(QByteArrayView(field.Azon, 3)) + u'-'
                        + TPrfStdFields::FromDbText(QByteArrayView(reinterpret_cast<const char*>(field.Caption + 1),
                                                    std::min<int>(field.Caption[0], sizeof field.Caption - 1)))
                              .trimmed();
    }
    return entries;
}

QByteArray SpreadCodeOf(int index, const QString& text)
{
    // Also covers -1, the index of a combo box with nothing selected, which thus counts as the
    // first entry.
    if (index <= 0)
        return QByteArray("   ");
    if (index == 1)
        return QByteArray("XXX");
    return TPrfStdFields::ToDbText(text.left(3)).leftJustified(3, ' ', true);
}

int SpreadIndexOf(const QByteArray& code, const QStringList& entries)
{
    // The two fixed codes do not appear in the texts of their entries, so they are mapped by
    // position before the text search.
    if (code == "   ")
        return 0;
    if (code == "XXX")
        return 1;
    const QString text = TPrfStdFields::FromDbText(code);
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].contains(text))
            return i;
    return 0;
}

} // namespace costlinks
