/*
 * Scans a warehouse's batch rows by key, picks the charges with a voucher dated in the period,
 * sums their stock per box and writes the result as report sheets. Control starts in
 * WriteChargeStocktaking, which walks the partners and hands each chosen warehouse to a
 * TChargeSheetWriter; the writer fetches the rows with ListWarehouseCharges, prints them and keeps
 * them. WriteSummary must come after the last List, since it adds up just the rows kept until
 * then. Records are found by raw keys of fixed width, so warehouse, article and charge codes
 * travel blank-padded and are trimmed for output.
 */
#include "app/stocktaking/rules/ChargeStocktaking.h"

#include "app/stock/WarehouseSet.h"
#include "app/vouchers/BatchStock.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

namespace stocktaking {

namespace op = engine::op;

namespace {

constexpr std::uint8_t kWarehouseKey = 3;  // raktar, ckod
// A quantity no further than this from 0 counts as no stock, which keeps rounding remains of
// summed doubles out of the list.
constexpr double kNoStock = 0.0001;

// The three bytes are year, month and day, the year without its century: 24, 3, 15 becomes
// 2024-03-15 when CenturyOf(24) gives 20. Bytes that form no date give an invalid QDate, which the
// caller tests before comparing.
QDate VoucherDay(const std::uint8_t (&date3)[3])
{
    return QDate(vouchers::CenturyOf(date3[0]) * 100 + date3[0], date3[1], date3[2]);
}

// The day count of a date value (days from 1899.12.30).
double DateValue(const QDate& day) { return double(QDate(1899, 12, 30).daysTo(day)); }

// The key is copied from the row's first byte on, so this relies on BIZMIN_Record beginning with
// the voucher key in the layout of key 0 of the headers.
bool VoucherExists(TTopFile& headers, const schema::BIZMIN_Record& row)
{
    std::uint8_t key[255] = {};
    std::memcpy(key, &row, vouchers::kVoucherKeyLength);
    schema::BIZFEJ_Record header{};
    return headers.btrv(op::kGetEqual, &header, 0, key);
}

// Reads 8 bytes from code, which needs no terminator, so a record's field can be passed as it is.
bool ReadArticle(TTopFile& articles, const char* code, schema::CTORZS_Record& article)
{
    std::uint8_t key[255] = {};
    std::memcpy(key, code, 8);
    return articles.btrv(op::kGetEqual, &article, 0, key);
}

// A file the company may lack (labels, reservations): none then.
template <typename Open>
TTopFile* Optional(Open open)
{
    try {
        return open();
    } catch (const EBorvikaException&) {
        return nullptr;
    }
}

} // namespace

// Text after the first star is ignored, so "AB*9" works as "AB*", and a lone "*" leaves an empty
// prefix that every code begins with. Without a star the text is padded or cut to 8 characters to
// match the fixed-width fields.
bool ChargeArticlePasses(const schema::CTORZS_Record& article, const QString& filter)
{
    const QByteArray text = filter.trimmed().toLatin1();
    if (text.isEmpty())
        return true;
    const QByteArray code(article.ckod, sizeof article.ckod);
    if (const qsizetype star = text.indexOf('*'); star >= 0)
        return code.startsWith(text.left(star));
    const QByteArray wanted = text.leftJustified(8, ' ', true);
    return code == wanted || QByteArray(article.csop1, 8) == wanted || QByteArray(article.csop2, 8) == wanted
           || QByteArray(article.csop3, 8) == wanted;
}

// Works in two passes: the scan collects one row per charge, then each charge is summed. The
// warehouse must hold 6 bytes, as the key and the loop test read that many.
std::vector<TChargeBoxRow> ListWarehouseCharges(TTopMan& man, const QByteArray& warehouse,
                                                const TChargeFilter& filter,
                                                const std::function<void(const QByteArray& article)>& step)
{
    TTopFile& batches = *man.Bizmin();
    // The charges of the warehouse, each at its first row in the period: a
    // charge is listed once, whichever sheet the warehouse shares.
    std::vector<std::pair<schema::BIZMIN_Record, std::uint8_t>> charges;
    std::set<std::pair<QByteArray, QByteArray>> taken;
    std::uint8_t key[255] = {};
    std::memcpy(key, warehouse.constData(), 6);
    // A blank article starts the scan at the front of the warehouse's part of the key; the loop
    // ends at the first row of another warehouse.
    std::memset(key + 6, ' ', 8);
    schema::BIZMIN_Record row{};
    for (bool more = batches.btrv(op::kGetGreaterOrEqual, &row, kWarehouseKey, key);
         more && std::memcmp(row.raktar, warehouse.constData(), 6) == 0;
         more = batches.btrv(op::kGetNext, &row, kWarehouseKey, key)) {
        const QByteArray charge(row.charge, sizeof row.charge);
        const QByteArray article(row.ckod, sizeof row.ckod);
        if (charge.trimmed().isEmpty() || taken.count({article, charge}))
            continue;
        schema::CTORZS_Record record{};
        if (!VoucherExists(*man.Bizfej(), row) || !ReadArticle(*man.Ctorzs(), row.ckod, record)
            || !ChargeArticlePasses(record, filter.Article))
            continue;
        // Comes before the date test, so progress also moves over rows outside the period.
        if (step)
            step(article);
        const QDate day = VoucherDay(row.bdatum);
        // A row outside the period is not entered in taken, so a later row of the same charge can
        // still bring it in.
        if (!day.isValid() || day < filter.From || day > filter.To)
            continue;
        taken.insert({article, charge});
        charges.emplace_back(row, record.charge);
    }
    TTopFile* labels = Optional([&man] { return man.Labfej(); });
    TTopFile* reservations = Optional([&man] { return man.Foglal(); });
    std::vector<TChargeBoxRow> rows;
    // Summing waits until the scan is over: it is handed the same batches file, and the scan's
    // get-next depends on the position in that file.
    for (const auto& [first, mode] : charges) {
        vouchers::TGroupTotals totals;
        bool pending = false;
        // Of the period just the end goes in, as a day number; From decides which charges are
        // listed, not how much stock they show.
        vouchers::SumChargeQuantitiesByGroup(first, first.ckod, totals, pending, DateValue(filter.To), mode, batches,
                                             *man.Biztet(), labels, reservations);
        const QByteArray article(first.ckod, sizeof first.ckod);
        const QByteArray charge(first.charge, sizeof first.charge);
        if (pending)
            vouchers::SumDeliveryNoteBatchQuantities(article, warehouse, charge, totals, mode, *man.Biztet(), batches);
        // Groups are texts, boxes numbers: "7" and "007" add up in box 7, and a text that is no
        // number falls to box 0.
        std::map<std::int32_t, double> boxes;
        for (const auto& [group, quantity] : totals.groups)
            boxes[group.toInt()] += quantity;
        for (const auto& [box, quantity] : boxes)
            if (std::fabs(quantity) > kNoStock)
                rows.push_back({warehouse, article, charge, box, quantity});
    }
    return rows;
}

// The first row of a key is copied whole and later ones add only their quantity: 3 in box 2 of one
// warehouse and 4.5 in box 2 of the next give one row of 7.5. Sums are not tested against
// kNoStock, so 3 and -3 leave a row of 0.
std::vector<TChargeBoxRow> SummariseCharges(const std::vector<TChargeBoxRow>& rows)
{
    std::map<std::pair<QByteArray, std::int32_t>, TChargeBoxRow> sums;
    for (const TChargeBoxRow& row : rows) {
        const auto [entry, made] = sums.try_emplace({(row.Article + row.Charge).trimmed(), row.Box}, row);
        if (!made)
            entry->second.Quantity += row.Quantity;
    }
    std::vector<TChargeBoxRow> summary;
    for (const auto& [key, row] : sums)
        summary.push_back(row);
    return summary;
}

} // namespace stocktaking

namespace stocktaking {

namespace {

constexpr int kTextKind = 6;
constexpr int kNumberKind = 12;
constexpr int kWholeKind = 0;
// The fixed columns. With two extension fields those take columns 7 and 8, and the warehouse, when
// shown, column 9.
constexpr int kColumnCount = 6;
const QString kChargeSummarySheet = QStringLiteral("SUM");

QString Text(const char* field, int width) { return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed(); }

// The order of the widths must follow the columns of WriteRow: fixed ones, extension fields, then
// the warehouse.
QString ColumnWidths(const TChargeSheetOptions& options, const TChargeSheetTexts& texts)
{
    QString widths = texts.Widths;
    for (const TChargeExtraField& extra : options.Extras)
        widths += u',' + QString::number(extra.Width);
    if (options.ShowWarehouses)
        widths += QStringLiteral(",15");
    return widths;
}

// Prints the warehouses one after the other and gathers their rows for the summary. It keeps
// references to the options and texts, which must outlive it, and gives pri_ a callback to itself
// for the page heads.
class TChargeSheetWriter {
public:
    TChargeSheetWriter(TF1Book6& book, TTopMan& man, const TChargeSheetOptions& options,
                       const TChargeSheetTexts& texts)
        : man_(man), options_(options), texts_(texts),
          pri_(book, [this] { WritePageHead(); }, ColumnWidths(options, texts), options.Paginate)
    {
        pri_.SheetName = QStringLiteral("NOT");
    }

    void List(const QByteArray& warehouse, const QString& name, const std::function<void(const QByteArray&)>& step)
    {
        const QString sheet = warehouse.trimmed().isEmpty() ? texts_.BlankName : QString::fromLatin1(warehouse).trimmed();
        // The first warehouse renames sheet 1 and later ones add their own; on a shared sheet each
        // warehouse just begins a new page.
        if (!options_.ShowWarehouses) {
            if (listed_)
                pri_.AddSheet(sheet);
            else
                pri_.SetSheetName(1, sheet);
        }
        listed_ = true;
        // Set before NewPage, because the page head prints it.
        heading_ = name;
        pri_.NewPage(false);
        for (const TChargeBoxRow& row : ListWarehouseCharges(man_, warehouse, options_.Filter, step)) {
            WriteRow(row, false);
            all_.push_back(row);
        }
    }

    // With no rows kept it adds no sheet and returns false, which becomes the answer of
    // WriteChargeStocktaking.
    bool WriteSummary()
    {
        const std::vector<TChargeBoxRow> summary = SummariseCharges(all_);
        if (summary.empty())
            return false;
        heading_ = texts_.SummaryName;
        pri_.AddSheet(kChargeSummarySheet);
        pri_.NewPage(false);
        for (const TChargeBoxRow& row : summary)
            WriteRow(row, true);
        return true;
    }

private:
    void WritePageHead()
    {
        pri_.WritePageHeader(texts_.Title + QStringLiteral(" (") + heading_ + u')', QStringLiteral("KESZV09"));
        pri_.StyleColumnHeader(1, pri_.ColCount, pri_.Book->Row(), 1);
        QString columns = texts_.Columns;
        for (const TChargeExtraField& extra : options_.Extras)
            columns += u'|' + extra.Caption;
        if (options_.ShowWarehouses)
            columns += u'|' + Tr(QStringLiteral("rsRaktar=Raktár"));
        // The last argument has one "c" per column: with two extension fields 8, or 9 when the
        // warehouse is shown.
        pri_.WriteRow(1, columns, QString(WarehouseColumn() - (options_.ShowWarehouses ? 0 : 1), u'c'));
        pri_.NewLine();
    }

    void WriteRow(const TChargeBoxRow& row, bool summary)
    {
        schema::CTORZS_Record article{};
        // An unreadable article returns before anything is written, so no blank line is left in
        // the list.
        if (!ReadArticle(*man_.Ctorzs(), row.Article.constData(), article))
            return;
        pri_.WriteCell(1, QString::fromLatin1(row.Article).trimmed(), kTextKind);
        pri_.WriteCell(2, Text(article.cnev, sizeof article.cnev), kTextKind);
        pri_.WriteCell(3, QString::fromLatin1(row.Charge).trimmed(), kTextKind);
        if (summary)
            pri_.WriteCell(4, QString::number(row.Box), kTextKind);
        else
            pri_.WriteInt(4, row.Box, kWholeKind);
        // Box 0 has no code to look up; its column stays empty, as it does for a box without a
        // record.
        if (row.Box != 0) {
            schema::LOKBOX_Record box{};
            std::uint8_t key[255] = {};
            std::memcpy(key, &row.Box, 4);
            if (man_.Lokbox()->btrv(op::kGetEqual, &box, 0, key))
                pri_.WriteCell(5, Text(box.azon, sizeof box.azon), kTextKind);
        }
        pri_.WriteFloat(6, options_.Decimals, row.Quantity, kNumberKind);
        WriteExtraColumns(row.Article);
        if (options_.ShowWarehouses)
            pri_.WriteCell(WarehouseColumn(), QString::fromLatin1(row.Warehouse).trimmed(), kTextKind);
        pri_.NewLine();
    }

    int WarehouseColumn() const { return kColumnCount + int(options_.Extras.size()) + 1; }

    void WriteExtraColumns(const QByteArray& article)
    {
        if (!options_.Fields)
            return;
        int column = kColumnCount;
        for (const TChargeExtraField& extra : options_.Extras) {
            // Counted before the type is tested, so a field of another type leaves its own column
            // empty and the following ones stay under their captions.
            ++column;
            if (extra.Type == 'd')
                pri_.WriteFloat(column, 2, options_.Fields->GetFieldNumberByCode(article.constData(), extra.Code),
                                kNumberKind);
            else if (extra.Type == 'f' || extra.Type == 's')
                pri_.WriteCell(column, options_.Fields->GetFieldTextByCode(article.constData(), extra.Code),
                               kTextKind);
        }
    }

    TTopMan& man_;
    const TChargeSheetOptions& options_;
    const TChargeSheetTexts& texts_;
    TF1Pri pri_;
    QString heading_;
    bool listed_ = false;
    std::vector<TChargeBoxRow> all_;
};

// Compares whole codes, blanks included, so the set's codes must be padded like the partner's kod
// field.
bool InSet(const stock::TWarehouseSet& set, const QByteArray& code)
{
    return std::find(set.Codes.begin(), set.Codes.end(), code) != set.Codes.end();
}

} // namespace

// Lines count from 1; a missing one gives an empty text instead of an index error.
TChargeSheetTexts TChargeSheetTexts::FromLines(const QStringList& lines)
{
    const auto line = [&lines](int n) { return n <= lines.size() ? lines[n - 1].trimmed() : QString(); };
    return {line(1), line(2), line(3), line(4), line(5)};
}

bool WriteChargeStocktaking(TF1Book6& book, TTopMan& man, const stock::TWarehouseSet& set,
                            const TChargeSheetOptions& options, const TChargeSheetTexts& texts,
                            const std::function<void(const QByteArray& warehouse, const QByteArray& article)>& step)
{
    TChargeSheetWriter writer(book, man, options, texts);
    const auto list = [&](const QByteArray& warehouse, const QString& name) {
        writer.List(warehouse, name, [&](const QByteArray& article) {
            if (step)
                step(warehouse, article);
        });
    };
    // The blank warehouse is listed here alone; the loop below passes over blank codes, so it
    // cannot appear twice.
    if (set.BlankListed)
        list(QByteArray(6, ' '), texts.BlankName);
    std::uint8_t key[255] = {};
    schema::UGYFEL_Record partner{};
    // Get-next goes on from the position in the partner file, so nothing called through list may
    // move it.
    for (bool more = man.Ugyfel()->btrv(op::kGetFirst, &partner, 0, key); more;
         more = man.Ugyfel()->btrv(op::kGetNext, &partner, 0, key)) {
        const QByteArray code(partner.kod, sizeof partner.kod);
        // Both bits of 0x30 must be set; a partner with 0x10 alone is passed over.
        if ((partner.kapcs & 0x30) == 0x30 && !code.trimmed().isEmpty() && InSet(set, code))
            list(code, Text(partner.nev, sizeof partner.nev));
    }
    return writer.WriteSummary();
}

} // namespace stocktaking
