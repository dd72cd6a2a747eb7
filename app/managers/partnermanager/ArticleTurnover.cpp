/*
 * Sums a partner's article turnover in two ways. The category way loads job-number patterns from a
 * text file, walks the partner's voucher headers by type, assigns each goods line to a category
 * and turns the summed table into rows and totals. The other way walks the partner's items
 * directly under a filter and splits them by the direction of their movement code, either into
 * totals per article or into a list of one article's items. Both leave out stornoed vouchers
 * through IsStornoed, which moves BizfejAux, so the outer walks run on other file handles.
 */
#include "app/managers/partnermanager/ArticleTurnover.h"

#include "app/costs/TKltg.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/FilterCompiler.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <QFile>
#include <QHash>

#include <algorithm>

#include <cmath>
#include <cstring>

namespace articleturnover {
namespace {

namespace op = engine::op;
using TurnoverHeader = schema::BIZFEJ_Record;
using TurnoverItem = schema::BIZTET_Record;

constexpr int kVoucherKeyLength = 12;
constexpr int kPartnerLength = sizeof TurnoverItem::ugyf;
constexpr int kArticleLength = sizeof TurnoverItem::ckod;
constexpr uint8_t kPartnerHeaderKey = 2;   // BIZFEJ: btip, ugyf, bszam
constexpr uint8_t kReferenceKey = 5;       // BIZFEJ: htip, hszam, hdatum
constexpr uint8_t kPartnerItemKey = 10;    // BIZTET: ugyf, fk1, bdatum
constexpr uint8_t kStornoType = 9;
constexpr uint8_t kGoods = 5, kProducts = 6;
constexpr int kCaptionColumn = 13;         // the caption from column 14 on

bool IsBlankJob(const char* field, int width)
{
    return std::all_of(field, field + width, [](char c) { return c == ' ' || c == 0; });
}

// The key is copied into a zeroed buffer of the engine's full key length, because the engine
// writes the found key back. DataLen is set before the call since the engine replaces it with the
// length it read.
template <typename Record>
bool ReadTurnoverRecord(TTopFile& file, uint8_t keyNum, const void* key, int keyLength, Record& record)
{
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file.DataLen = sizeof record;
    return file.btrv(op::kGetEqual, &record, keyNum, buffer) && file.Status == 0;
}

// The lines of one section of the category file: after the line opening it
// up to its "END".
QList<QByteArray> SectionLines(QFile& file, const QByteArray& opening)
{
    QList<QByteArray> lines;
    // Each call starts again from the top, so the sections may stand in either order in the file.
    // A missing opening line gives an empty list, and a section without "END" runs to the end of
    // the file.
    file.seek(0);
    bool inside = false;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Only the line ends are cut: the fields lie at fixed columns, so leading blanks must
        // stay. The trimmed copy below serves just to recognise the markers.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const QByteArray marker = line.trimmed().toUpper();
        if (!inside) {
            inside = marker == opening;
        } else if (marker == "END") {
            break;
        } else {
            lines << line;
        }
    }
    return lines;
}

void AddSection(TArticleCategories& categories, QFile& file, TCategorySide side)
{
    int number = 0;
    for (const QByteArray& line : SectionLines(file, side == kSales ? "OUT" : "IN")) {
        const QByteArray text = line.mid(kCaptionColumn).trimmed();
        if (text.isEmpty())
            continue;
        const QByteArray caption = text.left(kCaptionLength).leftJustified(kCaptionLength, ' ');
        // Captions are unique over both sides, and sales are loaded first, so a purchase line
        // repeating a sales caption is skipped. This test comes before the limit so that a
        // repeated caption is not reported as dropped.
        if (categories.ByCaption.count(caption))
            continue;
        if (number == kMaxCategoriesPerSide) {
            categories.Dropped << PrfStd().FromDbText(caption).trimmed();
            continue;
        }
        TArticleCategory category;
        category.Side = side;
        category.Caption = caption;
        category.Pattern = line.left(kPatternLength).leftJustified(kPatternLength, ' ');
        // Numbers run from 1 without gaps within a side, since blank, repeated and dropped lines
        // do not advance them; FillCategoryView uses number minus 1 as its index.
        category.Number = ++number;
        categories.ByCaption.emplace(caption, category);
    }
}

bool SalesType(int type) { return type == 1 || type == 3 || type == 5 || type == 7; }
bool PurchaseType(int type) { return type == 2 || type == 4 || type == 6 || type == 8; }

// The article kind of each code, read once per walk.
class TArticleKinds {
public:
    explicit TArticleKinds(TTopFile& articles) : articles_(articles) {}
    bool IsGoods(const char* code)
    {
        const QByteArray key(code, kArticleLength);
        auto found = kinds_.constFind(key);
        if (found == kinds_.constEnd()) {
            schema::CTORZS_Record article{};
            const bool read = ReadTurnoverRecord(articles_, 0, key.constData(), kArticleLength, article);
            // A code that cannot be read is kept as -1, which is neither goods nor product, so its
            // items are left out and the article file is not asked again.
            found = kinds_.insert(key, read ? article.isz : -1);
        }
        return *found == kGoods || *found == kProducts;
    }

private:
    TTopFile& articles_;
    QHash<QByteArray, int> kinds_;
};

// The filter of a walk, taken off when it ends.
class TItemFilter {
public:
    TItemFilter(TTopFile& file, const QString& where) : file_(file) { file_.SetWhere(where); }
    // Clearing in the destructor also covers an exception thrown during the walk; a filter left on
    // would hide items from the next user of the same file handle. Copying is barred because a
    // copy's end would clear the filter too early.
    ~TItemFilter() { file_.SetWhere(QString()); }
    TItemFilter(const TItemFilter&) = delete;
    TItemFilter& operator=(const TItemFilter&) = delete;

private:
    TTopFile& file_;
};

// Both ends of the range are included. Items of status 0 and of etip 1 are left out here, before
// they reach the walk.
QString RangeFilter(const TDateRange& range)
{
    return QStringLiteral("(stat<>0) and (tdatum>='") + TPrfStdDates::DatumToStr(range.From)
           + QStringLiteral("') and (tdatum<='") + TPrfStdDates::DatumToStr(range.To)
           + QStringLiteral("') and (etip<>1)");
}

// The partner's items that pass the filter, are no storno's nor a stornoed
// voucher's and whose movement code has a direction (+1 in, -1 out).
void WalkPartnerItems(TDMFkw32& data, const QByteArray& partner, const QString& filter,
                      const std::function<void(const TurnoverItem& item, int direction)>& visit)
{
    // The visitor runs in the middle of this walk, so it must not move BiztetAux or change its
    // filter. The partner must hold at least kPartnerLength bytes, as that many are copied and
    // compared.
    TTopFile& items = data.BiztetAux();
    const TItemFilter where(items, filter);
    QHash<QByteArray, bool> stornoed;
    QHash<uint16_t, int> directions;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, partner.constData(), kPartnerLength);
    TurnoverItem item{};
    items.DataLen = sizeof item;
    for (bool on = items.btrv(filtered_op::kGetGreaterOrEqual, &item, kPartnerItemKey, key) && items.Status == 0;
         on && std::memcmp(item.ugyf, partner.constData(), kPartnerLength) == 0;
         on = items.btrv(op::kGetNextExtended, &item, kPartnerItemKey, key) && items.Status == 0) {
        // Set again before any continue, because the read just done has overwritten it and the
        // next one needs the full record size.
        items.DataLen = sizeof item;
        if (item.btip == kStornoType)
            continue;
        // An item begins with the key of its voucher, so its first 12 bytes serve for the storno
        // search. The answer is kept per voucher, which spares a search for each further line.
        const QByteArray voucher(reinterpret_cast<const char*>(&item), kVoucherKeyLength);
        auto storno = stornoed.constFind(voucher);
        if (storno == stornoed.constEnd())
            storno = stornoed.insert(voucher, IsStornoed(data.BizfejAux(), &item));
        if (*storno)
            continue;
        auto direction = directions.constFind(item.kod);
        if (direction == directions.constEnd()) {
            schema::MOZGAS_Record movement{};
            const uint16_t code = item.kod;
            const int sign = ReadTurnoverRecord(data.Mozgas(), 0, &code, sizeof code, movement) ? movement.keszlet : 0;
            // Only the sign of keszlet counts: 5 gives +1 and -2 gives -1. A zero or an unknown
            // movement code gives 0, and such items are not visited.
            direction = directions.insert(code, sign > 0 ? 1 : sign < 0 ? -1 : 0);
        }
        if (*direction != 0)
            visit(item, *direction);
    }
}

// What CollectArticleTurnover and CikkPartnerList value an item at; the
// engine may change the row it values.
double ItemValue(costs::TKltg& costs, const TurnoverItem& item, int direction)
{
    TurnoverItem valued = item;
    // Incoming items are valued at cost, outgoing ones at their invoiced value.
    return direction > 0 ? costs.GetCostFromItem(valued, nullptr, false, false, false)
                         : costs.GetInvoicedValue(valued, true);
}

// Rows of one side of page 2, found by article code.
class TSideRows {
public:
    TSideRows(TArticleTurnoverSide& side, TTopFile& articles) : side_(side), articles_(articles) {}
    void AddArticleTurnover(const TurnoverItem& item, double value)
    {
        const QByteArray code(item.ckod, kArticleLength);
        auto found = rows_.constFind(code);
        if (found == rows_.constEnd()) {
            TArticleTurnoverRow row;
            row.Article = code;
            schema::CTORZS_Record article{};
            if (ReadTurnoverRecord(articles_, 0, item.ckod, kArticleLength, article))
                row.Name = PrfStd().FromDbText(QByteArrayView(article.cnev, sizeof article.cnev)).trimmed();
            side_.Rows.push_back(row);
            // The index is kept rather than a pointer, because adding a row can move the vector's
            // contents. Rows stay in the order in which their articles first appear.
            found = rows_.insert(code, side_.Rows.size() - 1);
        }
        TArticleTurnoverRow& row = side_.Rows[*found];
        row.Quantity += item.menny;
        row.Value += value;
        side_.Quantity += item.menny;
        side_.Value += value;
    }

private:
    TArticleTurnoverSide& side_;
    TTopFile& articles_;
    QHash<QByteArray, size_t> rows_;
};

} // namespace

QString TArticleCategory::CaptionText() const
{
    return PrfStd().FromDbText(Caption).trimmed();
}

int TArticleCategories::Count(TCategorySide side) const
{
    return int(OfSide(side).size());
}

std::vector<const TArticleCategory*> TArticleCategories::OfSide(TCategorySide side) const
{
    std::vector<const TArticleCategory*> found;
    for (const auto& [caption, category] : ByCaption)
        if (category.Side == side)
            found.push_back(&category);
    // Sorting by number restores the order of the file. The pointers lead into ByCaption, so they
    // hold only while the categories live and the entries stay.
    std::sort(found.begin(), found.end(),
              [](const TArticleCategory* a, const TArticleCategory* b) { return a->Number < b->Number; });
    return found;
}

QString CategoryFilePath()
{
    const QString name = Ert().parmanpar.trimmed();
    return name.isEmpty() ? QString() : FindFileNoCase(PrgIni().DataDir, name);
}

TArticleCategories CikkTabParLoad(const QString& path)
{
    TArticleCategories categories;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return categories;
    AddSection(categories, file, kSales);
    AddSection(categories, file, kPurchases);
    return categories;
}

// Sales types look only at sales patterns and purchase types only at purchase patterns; any other
// type, or a blank job number, has no category, even where a pattern is all stars. When several
// patterns fit, the first one met in ByCaption wins.
const TArticleCategory* FindCategory(const TArticleCategories& categories, int voucherType, const TurnoverItem& item)
{
    if (IsBlankJob(item.muszam, kPatternLength) || !(SalesType(voucherType) || PurchaseType(voucherType)))
        return nullptr;
    const TCategorySide side = SalesType(voucherType) ? kSales : kPurchases;
    for (const auto& [caption, category] : categories.ByCaption) {
        if (category.Side != side)
            continue;
        QByteArray job(item.muszam, kPatternLength);
        // A star in the pattern is copied over the job's character, so that place always agrees:
        // "AB*" takes job "AB7", which becomes "AB*", but not "AC7". Stars in the job itself have
        // no such effect.
        for (int i = 0; i < kPatternLength; ++i)
            if (category.Pattern[i] == '*')
                job[i] = '*';
        if (job == category.Pattern)
            return &category;
    }
    return nullptr;
}

bool IsStornoed(TTopFile& bizfej, const void* voucherKey)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, voucherKey, kVoucherKeyLength);
    auto refersTo = [voucherKey](const TurnoverHeader& header) {
        uint8_t reference[kVoucherKeyLength];
        reference[0] = header.htip;
        std::memcpy(reference + 1, header.hszam, sizeof header.hszam);
        // The voucher key is the type in byte 0, the number from byte 1 and three date bytes from
        // byte 9; the first byte of hdatum is not part of it and is skipped.
        std::memcpy(reference + 9, header.hdatum + 1, 3);
        return std::memcmp(reference, voucherKey, kVoucherKeyLength) == 0;
    };
    TurnoverHeader header{};
    bizfej.DataLen = sizeof header;
    for (bool on = bizfej.btrv(op::kGetGreaterOrEqual, &header, kReferenceKey, key) && bizfej.Status == 0
                   && refersTo(header);
         on; on = bizfej.btrv(op::kGetNext, &header, kReferenceKey, key) && bizfej.Status == 0 && refersTo(header)) {
        bizfej.DataLen = sizeof header;
        // Other vouchers may refer to the same one, so the walk goes on through all its references
        // until one of the storno type turns up.
        if (header.btip == kStornoType)
            return true;
    }
    return false;
}

void CollectCategoryTurnover(TDMFkw32& data, const TArticleCategories& categories, const QByteArray& partner,
                             int voucherType, TCategoryTurnover& table)
{
    TTopFile& headers = data.Bizfej();
    TArticleKinds kinds(data.Ctorzs());
    // Types 1, 2, 7 and 8 add and types 3 to 6 subtract. The stored sign is dropped first, so a
    // type 3 line of 5 or of -5 both count as -5.
    const int sign = voucherType == 1 || voucherType == 2 || voucherType == 7 || voucherType == 8 ? 1 : -1;
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = uint8_t(voucherType);
    std::memcpy(key + 1, partner.constData(), kPartnerLength);
    // A blank voucher number sorts before the printed ones, so the search starts at the partner's
    // first voucher of this type.
    std::memset(key + 1 + kPartnerLength, ' ', sizeof TurnoverHeader::bszam);
    TurnoverHeader header{};
    headers.DataLen = sizeof header;
    for (bool on = headers.btrv(op::kGetGreaterOrEqual, &header, kPartnerHeaderKey, key) && headers.Status == 0;
         on && header.btip == voucherType && std::memcmp(header.ugyf, partner.constData(), kPartnerLength) == 0;
         on = headers.btrv(op::kGetNext, &header, kPartnerHeaderKey, key) && headers.Status == 0) {
        headers.DataLen = sizeof header;
        if (header.stat == 0 || IsStornoed(data.BizfejAux(), &header))
            continue;
        uint8_t itemKey[kVoucherKeyLength + 1];
        std::memcpy(itemKey, &header, kVoucherKeyLength);
        // Lines are read one by one up to the count in the header; a missing line is passed over
        // and does not end the voucher.
        for (int line = 1; line <= header.tetdb; ++line) {
            itemKey[kVoucherKeyLength] = uint8_t(line);
            TurnoverItem item{};
            if (!ReadTurnoverRecord(data.Biztet(), 0, itemKey, sizeof itemKey, item) || !kinds.IsGoods(item.ckod))
                continue;
            const TArticleCategory* category = FindCategory(categories, voucherType, item);
            if (!category)
                continue;
            // Amounts add to what the table already holds, so one table can gather several voucher
            // types.
            TCategoryAmount& amount = table[{QByteArray(item.ckod, kArticleLength), category->Column()}];
            amount.Number = category->Number;
            amount.Quantity += sign * std::fabs(item.menny);
            amount.Value += sign * std::fabs(item.ertek);
        }
    }
}

TCategoryView FillCategoryView(const TCategoryTurnover& table, int categoryCount)
{
    TCategoryView view;
    view.Totals.assign(size_t(categoryCount), 0);
    for (const auto& [key, amount] : table) {
        const auto& [article, column] = key;
        // A new row starts when the article differs from the last one, so the table must deliver
        // all entries of an article together. With 100 in category 1 and -40 in category 2 the
        // row's value is 60, Totals hold 100 and -40, and Grand is 60.
        if (view.Rows.empty() || view.Rows.back().Article != article)
            view.Rows.push_back({article, 0, 0, {}});
        TCategoryViewRow& row = view.Rows.back();
        row.Cells[column] = {amount.Quantity, amount.Value};
        row.Quantity += amount.Quantity;
        row.Value += amount.Value;
        // The check keeps the index inside Totals; an amount with a number beyond categoryCount
        // still counts in its row but not in Grand.
        if (amount.Number >= 1 && amount.Number <= categoryCount)
            view.Totals[size_t(amount.Number - 1)] += amount.Value;
    }
    for (double total : view.Totals)
        view.Grand += total;
    return view;
}

TCategoryView CategorySideTurnover(TDMFkw32& data, const TArticleCategories& categories, const QByteArray& partner,
                                   TCategorySide side)
{
    TCategoryTurnover table;
    // The four types of a side share one table, so they offset each other: 100 from type 1 and 30
    // from type 3 in the same cell leave 70.
    for (int type : side == kSales ? std::initializer_list<int>{1, 3, 5, 7} : std::initializer_list<int>{2, 4, 6, 8})
        CollectCategoryTurnover(data, categories, partner, type, table);
    return FillCategoryView(table, categories.Count(side));
}

TArticleTurnover CollectArticleTurnover(TDMFkw32& data, costs::TKltg& costs, const QByteArray& partner,
                                        const TDateRange& range)
{
    TArticleTurnover turnover;
    TSideRows in(turnover.In, data.Ctorzs());
    TSideRows out(turnover.Out, data.Ctorzs());
    // The walk passes only +1 or -1, so whatever is not incoming belongs to the outgoing side.
    WalkPartnerItems(data, partner, RangeFilter(range), [&](const TurnoverItem& item, int direction) {
        (direction > 0 ? in : out).AddArticleTurnover(item, ItemValue(costs, item, direction));
    });
    return turnover;
}

std::vector<TArticleVoucherRow> CikkPartnerList(TDMFkw32& data, costs::TKltg& costs, const QByteArray& partner,
                                                const QByteArray& article, int direction, const TDateRange& range)
{
    std::vector<TArticleVoucherRow> rows;
    QString quoted;
    // An article code that cannot be put into the filter as a quoted value gives an empty list
    // instead of a walk without the article condition.
    if (!QuoteFilterValue(FromCp1250(article), quoted))
        return rows;
    const QString filter = QStringLiteral("(ckod=") + quoted + QStringLiteral(") and ") + RangeFilter(range);
    WalkPartnerItems(data, partner, filter, [&](const TurnoverItem& item, int itemDirection) {
        if (itemDirection != direction)
            return;
        TArticleVoucherRow row;
        TurnoverHeader header{};
        // If the header is not found, the row is still listed with its quantity and value, while
        // voucher and warehouse stay as the row was created. BizfejAux may be moved here, because
        // the storno search for this item is already finished.
        if (ReadTurnoverRecord(data.BizfejAux(), 0, &item, kVoucherKeyLength, header)) {
            row.Voucher = BizIdShortText(&header, u'b');
            row.Warehouse = PrfStd().FromDbText(QByteArrayView(header.kulso_rakt, sizeof header.kulso_rakt)).trimmed();
        }
        row.Quantity = item.menny;
        row.Value = ItemValue(costs, item, direction);
        rows.push_back(row);
    });
    return rows;
}

} // namespace articleturnover
