/*
 * Computes the figures of a day-by-day stock forecast and groups typed requests into vouchers. A
 * recursive walk turns a product quantity into component requirements, handing each to the
 * caller's callback and gathering structure faults for Messages. The free functions hold no state:
 * one finds what a delivery schedule still owes on a day, another carries the free stock from day
 * to day. The requisition table keeps its entries sorted by date and article, which the voucher
 * split relies on.
 */
#include "app/stocklists/rules/StockDiagnosis.h"

#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"

#include <algorithm>
#include <cstring>

namespace stocklists {
namespace {

namespace op = engine::op;

QString Code(const QByteArray& article)
{
    return TPrfStdFields::FromDbText(article).trimmed();
}

QString Joined(const std::set<QString>& codes)
{
    return QStringList(codes.begin(), codes.end()).join(QStringLiteral(", "));
}

} // namespace

bool TooManyDiagnosisDays(const QDate& today, const QDate& until)
{
    // Both ends count: until today is 1 day, 253 days ahead is 254 and still fits, 254 days ahead
    // is too many.
    return today.daysTo(until) + 1 > kMaxDiagnosisDays;
}

TStructureExplosion::TStructureExplosion(TTopMan& man, bool allLevels,
                                         std::function<bool(const schema::CTORZS_Record&)> countsAsRequirement)
    : man_(man), allLevels_(allLevels), counts_(std::move(countsAsRequirement))
{
}

void TStructureExplosion::Explode(const QByteArray& article, uint8_t variant, double quantity, const TAdd& add)
{
    // The path starts empty for each product, while the fault sets stay and gather over all calls
    // on this object.
    std::vector<std::pair<QByteArray, uint8_t>> path;
    Walk(article.leftJustified(8, ' ', true), variant, quantity, add, path);
}

void TStructureExplosion::Walk(const QByteArray& article, uint8_t variant, double quantity, const TAdd& add,
                               std::vector<std::pair<QByteArray, uint8_t>>& path)
{
    // The path holds only the structures above this one, so a sub-assembly used in two branches is
    // exploded twice without being taken for a cycle. The same article in another variant is a
    // different structure.
    if (std::find(path.begin(), path.end(), std::pair{article, variant}) != path.end()) {
        cycles_.insert(Code(article));
        return;
    }
    uint8_t key[255] = {};
    std::memcpy(key, article.constData(), 8);
    key[8] = variant;
    schema::STRFEJ_Record header{};
    // A structure without a header adds nothing and leaves no message.
    if (!man_.Strfej()->btrv(op::kGetEqual, &header, 0, key))
        return;
    path.emplace_back(article, variant);
    TTopFile& lines = *man_.Strtet();
    TTopFile& articles = *man_.Ctorzs();
    // Lines are fetched one by one by number, not with get-next: the recursion below reads through
    // the same files and would move a running position. A missing number is skipped.
    for (int number = 1; number <= header.db; ++number) {
        uint8_t lineKey[255] = {};
        std::memcpy(lineKey, article.constData(), 8);
        lineKey[8] = variant;
        lineKey[9] = uint8_t(number);
        schema::STRTET_Record line{};
        if (!lines.btrv(op::kGetEqual, &line, 0, lineKey))
            continue;
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, line.kod, sizeof line.kod);
        schema::CTORZS_Record component{};
        // The test comes before the recursion, so a sub-assembly that does not count is not
        // exploded either.
        if (!articles.btrv(op::kGetEqual, &component, 0, articleKey) || !counts_(component))
            continue;
        const QByteArray componentCode(line.kod, sizeof line.kod);
        if (line.varia != 0 && allLevels_)
            Walk(componentCode, line.varia, quantity * line.norma, add, path);
        else if (line.oszto != 0)
            add(component, quantity * line.norma / line.oszto);
        else
            zeroDivisors_.insert(Code(article));
    }
    // Each return above stands before the emplace_back, so every entry pushed is taken off here;
    // an early return inside the loop would leave a false ancestor for the next branches.
    path.pop_back();
}

QStringList TStructureExplosion::Messages() const
{
    QStringList messages;
    if (!zeroDivisors_.empty())
        messages << Joined(zeroDivisors_) + QStringLiteral(".osztó (Division by Zero !!!)");
    if (!cycles_.empty())
        messages << QStringLiteral("Önmagát tartalmazó szerkezet: ") + Joined(cycles_);
    return messages;
}

// The portions must come in ascending date order, since the loop stops at the first later one.
// With 100 ordered, 60 open and portions of 30 and 70, 40 have arrived: the first day gives 0, as
// 30 < 40, and the second 30 + 70 - 40 = 60.
double ScheduledOnDay(double ordered, double open, const std::vector<TScheduledPortion>& portions, const QDate& day)
{
    const double received = ordered - open;
    double before = 0;
    for (const TScheduledPortion& portion : portions) {
        if (portion.Date > day)
            break;
        if (portion.Date < day) {
            before += portion.Quantity;
            continue;
        }
        if (before + portion.Quantity < received)
            return 0;
        return before >= received ? portion.Quantity : before + portion.Quantity - received;
    }
    return 0;
}

std::vector<TDayForecast> ForecastDays(double freeStock, const std::vector<TDayFigures>& days, bool allOrders)
{
    std::vector<TDayForecast> forecast;
    double opening = freeStock;
    for (const TDayFigures& day : days) {
        TDayForecast next;
        next.Opening = opening;
        next.Requirement = day.Requirement;
        next.Receipts = allOrders ? day.All : day.Confirmed;
        // No floor at 0: a shortage is carried on as a negative opening. Stock 10, requirement 14
        // and receipts 2 close at -2.
        next.Closing = opening - next.Requirement + next.Receipts;
        opening = next.Closing;
        forecast.push_back(next);
    }
    return forecast;
}

double TypedQuantity(const QString& text)
{
    bool ok = false;
    // "1,5" gives 1.5; "1.234,5" turns into two decimal points, fails to convert and gives 0.
    const double value = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? value : 0;
}

bool TRequisitionTable::Set(const QDate& date, const QByteArray& article, double quantity)
{
    // The padding makes "AB" and its blank-filled form the same key, so they cannot become two
    // entries.
    auto [at, isNew] = entries_.insert_or_assign({date, article.leftJustified(8, ' ', true)}, quantity);
    return isNew;
}

std::vector<TRequisitionTable::TVoucher> TRequisitionTable::Vouchers() const
{
    std::vector<TVoucher> vouchers;
    for (const auto& [key, quantity] : entries_) {
        // The map yields equal dates side by side, so looking at the last voucher is enough. 600
        // articles on one date give vouchers of 255, 255 and 90 lines.
        if (vouchers.empty() || vouchers.back().Date != key.first
            || int(vouchers.back().Lines.size()) == kMaxVoucherLines)
            vouchers.push_back({key.first, {}});
        vouchers.back().Lines.push_back({key.second, quantity});
    }
    return vouchers;
}

} // namespace stocklists
