#include "app/managers/itemmanager/CollectorFigures.h"

#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <optional>

namespace collectors {
namespace {

namespace op = engine::op;

constexpr int kCodeLength = sizeof schema::CTORZS_Record::ckod;
constexpr int kWarehouseLength = sizeof schema::UGYFEL_Record::kod;
constexpr int kVoucherKeyLength = 12;  // btip, bszam, bdatum
constexpr std::uint8_t kArticleDateKey = 7;  // BIZTET: ckod, tdatum
constexpr std::uint8_t kStornoType = 9;

const char* GroupField(const schema::CTORZS_Record& article, int level)
{
    return level == 1 ? article.csop1 : level == 2 ? article.csop2 : article.csop3;
}

bool IsBlank(const char* field, int width)
{
    return std::all_of(field, field + width, [](char c) { return c == ' ' || c == 0; });
}

QString DbText(const char* field, int width)
{
    return PrfStd().FromDbText(QByteArrayView(field, width)).trimmed();
}

using costs::records::ReadEqual;

QByteArray Padded(const QByteArray& code, int width)
{
    return code.left(width).leftJustified(width, ' ');
}

// The filter of a walk, taken off when it ends.
class TItemFilter {
public:
    TItemFilter(TTopFile& file, const QString& where) : file_(file) { file_.SetWhere(where); }
    ~TItemFilter() { file_.SetWhere(QString()); }
    TItemFilter(const TItemFilter&) = delete;
    TItemFilter& operator=(const TItemFilter&) = delete;

private:
    TTopFile& file_;
};

// Movement signs and voucher headers read once per collector.
class TRowFacts {
public:
    explicit TRowFacts(TTopMan& tables) : tables_(tables) {}

    // The movement's stock sign; none for a code without a record.
    std::optional<int> Sign(std::uint16_t code)
    {
        auto found = signs_.constFind(code);
        if (found == signs_.constEnd()) {
            schema::MOZGAS_Record movement{};
            std::optional<int> sign;
            if (ReadEqual(tables_.Mozgas(), 0, &code, sizeof code, movement))
                sign = movement.keszlet > 0 ? 1 : movement.keszlet < 0 ? -1 : 0;
            found = signs_.insert(code, sign);
        }
        return *found;
    }

    const schema::BIZFEJ_Record* Header(const void* voucherKey)
    {
        const QByteArray key(static_cast<const char*>(voucherKey), kVoucherKeyLength);
        auto found = headers_.constFind(key);
        if (found == headers_.constEnd()) {
            schema::BIZFEJ_Record header{};
            std::optional<schema::BIZFEJ_Record> read;
            if (ReadEqual(tables_.Bizfej(), 0, key.constData(), kVoucherKeyLength, header))
                read = header;
            found = headers_.insert(key, read);
        }
        return found->has_value() ? &**found : nullptr;
    }

    // A storno row counts by the code of the same line of the voucher it
    // reverses; that line missing, the row's own code.
    std::uint16_t EffectiveCode(const schema::BIZTET_Record& row, const schema::BIZFEJ_Record* header)
    {
        if (row.btip != kStornoType || !header)
            return row.kod;
        std::uint8_t key[kVoucherKeyLength + 1];
        key[0] = header->htip;
        std::memcpy(key + 1, header->hszam, sizeof header->hszam);
        std::memcpy(key + 9, header->hdatum + 1, 3);
        key[kVoucherKeyLength] = row.sor;
        schema::BIZTET_Record reversed{};
        return ReadEqual(tables_.Biztet(), 0, key, sizeof key, reversed) ? reversed.kod : row.kod;
    }

private:
    TTopMan& tables_;
    QHash<std::uint16_t, std::optional<int>> signs_;
    QHash<QByteArray, std::optional<schema::BIZFEJ_Record>> headers_;
};

QString PeriodFilter(const PackedDate& from, const PackedDate& to)
{
    return QStringLiteral("(stat<>0) and (tdatum>='") + TPrfStdDates::DatumToStr(from)
           + QStringLiteral("') and (tdatum<='") + TPrfStdDates::DatumToStr(to) + QStringLiteral("')");
}

// Every row of the article in the period; read whole before any other look-up
// moves the file off the walk.
std::vector<schema::BIZTET_Record> ArticleRows(TTopFile& items, const QByteArray& code, const QString& filter)
{
    std::vector<schema::BIZTET_Record> rows;
    const TItemFilter where(items, filter);
    std::uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code.constData(), kCodeLength);
    schema::BIZTET_Record row{};
    items.DataLen = sizeof row;
    for (bool on = items.btrv(filtered_op::kGetGreaterOrEqual, &row, kArticleDateKey, key) && items.Status == 0;
         on && std::memcmp(row.ckod, code.constData(), kCodeLength) == 0;
         on = items.btrv(op::kGetNextExtended, &row, kArticleDateKey, key) && items.Status == 0) {
        items.DataLen = sizeof row;
        rows.push_back(row);
    }
    return rows;
}

void AddArticleFigures(TTopMan& tables, costs::TKltg& costs, const TMovementLists& lists,
                       const TCollectorQuery& query, TRowFacts& facts, const schema::CTORZS_Record& article,
                       TArticleFigures& figures)
{
    const QByteArray code(article.ckod, kCodeLength);
    const QByteArray warehouse = Padded(query.Warehouse, kWarehouseLength);
    const bool byWarehouse = !IsBlank(warehouse.constData(), kWarehouseLength);
    if ((query.Tab == TCollectorTab::Sales && lists.Sales.isEmpty())
        || (query.Tab == TCollectorTab::Purchases && lists.Purchases.isEmpty()))
        return;
    for (schema::BIZTET_Record& row : ArticleRows(*tables.Biztet(), code, PeriodFilter(query.From, query.To))) {
        const schema::BIZFEJ_Record* header = facts.Header(&row);
        const bool partnerIsWarehouse = byWarehouse && std::memcmp(row.ugyf, warehouse.constData(), kWarehouseLength) == 0;
        if (byWarehouse
            && !(header
                 && (std::memcmp(header->kulso_rakt, warehouse.constData(), kWarehouseLength) == 0
                     || std::memcmp(header->ugyf, warehouse.constData(), kWarehouseLength) == 0)))
            continue;
        const bool storno = row.btip == kStornoType;
        const std::uint16_t kod = facts.EffectiveCode(row, header);
        const std::optional<int> movement = facts.Sign(kod);
        int sign = 0;
        switch (query.Tab) {
        case TCollectorTab::Stock:
            if (!movement || *movement == 0)
                continue;
            sign = *movement * (storno ? -1 : 1) * (partnerIsWarehouse ? -1 : 1);
            break;
        case TCollectorTab::Sales:
            if (!lists.Sales.contains(kod))
                continue;
            sign = storno ? movement.value_or(0) : -movement.value_or(0);
            break;
        case TCollectorTab::Purchases:
            if (!lists.Purchases.contains(kod))
                continue;
            sign = movement.value_or(0) * (storno ? -1 : 1);
            break;
        }
        const double quantity = row.menny;
        schema::BIZTET_Record valued = row;
        figures.Quantity += sign * quantity;
        figures.Value += sign * costs.GetItemCost(valued, nullptr, false, false, article, false);
        if (lists.Returns.contains(kod)) {
            schema::BIZTET_Record invoiced = row;
            figures.ReturnQuantity += std::abs(quantity);
            figures.ReturnValue += std::abs(costs.GetInvoicedValue(invoiced, true));
        }
    }
}

QString DateLine(const QString& dateCaption, const PackedDate& from, const PackedDate& to)
{
    return dateCaption + TPrfStdDates::DatumToStr(from) + u'-' + TPrfStdDates::DatumToStr(to);
}

} // namespace

TMovementLists TMovementLists::FromTert()
{
    const Tert& ert = Ert();
    return {ert.ReturnGoodsAccounts, ert.SalesAccounts, ert.PurchaseAccounts};
}

std::vector<TCollectorRow> LoadCollectorList(TTopFile& ctorzs, int level)
{
    std::vector<TCollectorRow> rows;
    const auto keyNum = std::uint8_t(2 + std::clamp(level, 1, kLevels));
    std::uint8_t key[engine::kMaxKeyLength] = {};
    schema::CTORZS_Record article{};
    ctorzs.DataLen = sizeof article;
    for (bool on = ctorzs.btrv(op::kGetFirst, &article, keyNum, key) && ctorzs.Status == 0; on;
         on = ctorzs.btrv(op::kGetGreater, &article, keyNum, key) && ctorzs.Status == 0) {
        ctorzs.DataLen = sizeof article;
        // The key buffer holds the group code: the next read skips its other articles.
        const QByteArray group(GroupField(article, level), kCodeLength);
        std::memcpy(key, group.constData(), kCodeLength);
        if (IsBlank(group.constData(), kCodeLength))
            continue;
        schema::CTORZS_Record collector{};
        if (ReadEqual(&ctorzs, 0, group.constData(), kCodeLength, collector))
            rows.push_back({group, DbText(collector.cnev, sizeof collector.cnev)});
        // The look-up moved the file; the next read starts from the key buffer.
        ctorzs.DataLen = sizeof article;
    }
    return rows;
}

QStringList WarehouseCodes(TTopFile& ugyfel)
{
    QStringList codes;
    std::uint8_t key[engine::kMaxKeyLength] = {};
    schema::UGYFEL_Record partner{};
    ugyfel.DataLen = sizeof partner;
    for (bool on = ugyfel.btrv(op::kGetFirst, &partner, 0, key) && ugyfel.Status == 0; on;
         on = ugyfel.btrv(op::kGetNext, &partner, 0, key) && ugyfel.Status == 0) {
        ugyfel.DataLen = sizeof partner;
        const bool warehouse = (partner.kapcs & 0x30) == 0x30 || (partner.kapcs & 0x60) == 0x60;
        if (partner.tipus != 0 && warehouse)
            codes << DbText(partner.kod, sizeof partner.kod);
    }
    return codes;
}

TCollectorFigures CollectCollector(TTopMan& tables, costs::TKltg& costs, const TMovementLists& lists,
                                   const TCollectorQuery& query)
{
    TCollectorFigures result;
    const int level = std::clamp(query.Level, 1, kLevels);
    const QByteArray collector = Padded(query.Collector, kCodeLength);
    // The articles first: valuing a row reads the article file too.
    std::vector<schema::CTORZS_Record> articles;
    TTopFile& ctorzs = *tables.Ctorzs();
    std::uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, collector.constData(), kCodeLength);
    const auto keyNum = std::uint8_t(2 + level);
    schema::CTORZS_Record article{};
    ctorzs.DataLen = sizeof article;
    for (bool on = ctorzs.btrv(op::kGetGreaterOrEqual, &article, keyNum, key) && ctorzs.Status == 0;
         on && std::memcmp(GroupField(article, level), collector.constData(), kCodeLength) == 0;
         on = ctorzs.btrv(op::kGetNext, &article, keyNum, key) && ctorzs.Status == 0) {
        ctorzs.DataLen = sizeof article;
        articles.push_back(article);
    }
    TRowFacts facts(tables);
    for (const schema::CTORZS_Record& member : articles) {
        TArticleFigures figures;
        figures.Code = QByteArray(member.ckod, kCodeLength);
        figures.Name = DbText(member.cnev, sizeof member.cnev);
        AddArticleFigures(tables, costs, lists, query, facts, member, figures);
        result.Total.Quantity += figures.Quantity;
        result.Total.Value += figures.Value;
        result.Total.ReturnQuantity += figures.ReturnQuantity;
        result.Total.ReturnValue += figures.ReturnValue;
        result.Articles.push_back(figures);
    }
    return result;
}

TSum SumOfTicked(const std::vector<TCollectorRow>& rows, const std::vector<bool>& ticked)
{
    TSum sum;
    for (size_t n = 0; n < rows.size() && n < ticked.size(); ++n)
        if (ticked[n] && rows[n].Computed) {
            sum.Quantity += rows[n].Quantity;
            sum.Value += rows[n].Value;
        }
    return sum;
}

QStringList CollectorPrintLines(const QString& dateCaption, const PackedDate& from, const PackedDate& to,
                                const QString& warehouse, const QString& warehouseName)
{
    QStringList lines{DateLine(dateCaption, from, to)};
    if (!warehouse.trimmed().isEmpty() && !warehouseName.isEmpty())
        lines << u'[' + warehouse.trimmed() + QStringLiteral("] ") + warehouseName;
    return lines;
}

QStringList ArticlePrintLines(const QString& dateCaption, const PackedDate& from, const PackedDate& to,
                              const QString& warehouse)
{
    QString line = DateLine(dateCaption, from, to);
    if (!warehouse.trimmed().isEmpty())
        line += QStringLiteral(" Raktár:") + warehouse.trimmed();
    return {line};
}

} // namespace collectors
