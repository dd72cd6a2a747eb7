/*
 * Builds a day-by-day table of requirements and receipts, from Today to Until, for a selected set
 * of articles. RunDiagnosis first creates one entry per article together with an index by code,
 * then adds the requirements from the customer orders and last the receipts from the supplier
 * side. Both adding steps drop whatever has no entry in the index or falls outside the days, so
 * the entries must be complete before any order is read. Products with a structure are replaced by
 * their components on the way. The table files are shared through the manager, so filters are held
 * only for a scope.
 */
#include "app/stocklists/rules/DiagnosisRun.h"

#include "app/stocklists/rules/DiagnosisOrders.h"
#include "app/records/units/ArticleKerFormula.h"
#include "app/vouchers/StockQuantities.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/records/FilterCompiler.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZGYU.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/STRFEJ.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace stocklists {
namespace {

namespace op = engine::op;

constexpr uint16_t kDiagnosisRunGetNextFiltered = 36;
constexpr uint8_t kDiagnosisRunCustomerOrder = 10;
constexpr uint8_t kRequisition = 253;
constexpr int kDiagnosisRunHeaderKeyLength = 12;
constexpr uint8_t kHeaderDueKey = 3;  // BIZFEJ by type and fulfilment date
constexpr uint8_t kFirstVariant = 1;

// Holds a filter on a shared file for one scope and clears it on every way out, exceptions
// included. It clears and does not restore an earlier filter, so two of them must not overlap on
// one file. Copying is barred because the copy's end would drop the filter early.
class TWhere {
public:
    TWhere(TTopFile& file, const QString& text) : file_(file) { file_.SetWhere(text); }
    ~TWhere() { file_.SetWhere(QString()); }
    TWhere(const TWhere&) = delete;
    TWhere& operator=(const TWhere&) = delete;

private:
    TTopFile& file_;
};

// Every code put into a filter text goes through here; one that can't be quoted raises an error
// naming the code, so no broken filter is run.
QString Quoted(const QString& code)
{
    QString quoted;
    if (!QuoteFilterValue(code, quoted))
        throw EBorvikaException(Tr(QStringLiteral("rsSzuroAposztrof=A szűrő értékében nem állhat aposztróf (')"))
                                + QStringLiteral(" (") + code.trimmed() + u')');
    return quoted;
}

QDate DiagnosisRunDateOf(const uint8_t (&date)[4])
{
    return QDate(date[0] * 100 + date[1], date[2], date[3]);
}

// The records of the filter, in code order.
std::vector<schema::CTORZS_Record> Articles(TTopFile& articles, const QString& filter)
{
    // The records are gathered before returning, so the filter is gone by the time the caller
    // handles them and may run the next search on the same file.
    std::vector<schema::CTORZS_Record> found;
    const TWhere where(articles, filter);
    uint8_t key[255] = {};
    schema::CTORZS_Record article{};
    for (bool on = articles.btrv(filtered_op::kGetFirst, &article, 0, key); on;
         on = articles.btrv(kDiagnosisRunGetNextFiltered, &article, 0, key))
        found.push_back(article);
    return found;
}

bool CountsAsRequirement(const TDiagnosisParams& params, const schema::CTORZS_Record& article)
{
    return ArticleTypeInList(params.RequirementTypes, article.bevall);
}

// The stocked components of the order's products, through every structure
// level with AllLevels; items without a structure choose nothing.
std::vector<schema::CTORZS_Record> OrderComponents(TTopMan& man, const TDiagnosisParams& params)
{
    // Keyed by code: a component reached through several products is kept once, and the list comes
    // out in code order.
    std::map<QByteArray, schema::CTORZS_Record> chosen;
    TStructureExplosion walk(man, params.AllLevels, [&params](const schema::CTORZS_Record& article) {
        return CountsAsRequirement(params, article);
    });
    // The quantity 1 is arbitrary, as the callback ignores quantities and only collects which
    // components occur.
    for (const schema::BIZTET_Record& item : OrderItems(man, params.Past.year(), params.Order))
        walk.Explode(QByteArray(item.ckod, sizeof item.ckod), kFirstVariant, 1,
                     [&](const schema::CTORZS_Record& component, double) {
                         if (component.stat != 0 && component.kjel == 1)
                             chosen.emplace(QByteArray(component.ckod, sizeof component.ckod), component);
                     });
    std::vector<schema::CTORZS_Record> list;
    for (const auto& [code, article] : chosen)
        list.push_back(article);
    return list;
}

std::vector<schema::CTORZS_Record> SelectArticles(TTopMan& man, const TDiagnosisParams& params)
{
    TTopFile& articles = *man.Ctorzs();
    // Articles and groups share this file: isz=5 here picks articles, and isz=9 in the sub-group
    // search picks groups.
    const QString stocked = QStringLiteral("(stat<>0) and (isz=5) and (kjel=1)");
    switch (params.Selection) {
    case TDiagnosisSelection::AllStocked:
        return Articles(articles, stocked);
    case TDiagnosisSelection::Article:
        // The stock conditions apply here too, so naming an article that isn't stocked gives an
        // empty list.
        return Articles(articles, QStringLiteral("(ckod=%1) and ").arg(Quoted(params.Code)) + stocked);
    case TDiagnosisSelection::Order:
        return OrderComponents(man, params);
    case TDiagnosisSelection::Group:
        break;
    }
    // The group and its sub-groups, each expanded once however often met.
    const QString field = QStringLiteral("csop%1").arg(params.GroupLevel);
    std::set<QString> groups;
    std::vector<QString> pending{params.Code.trimmed()};
    while (!pending.empty()) {
        const QString group = pending.back();
        pending.pop_back();
        // This also ends cycles: if A contains B and B contains A, the second A is already in the
        // set and is dropped.
        if (!groups.insert(group).second)
            continue;
        for (const schema::CTORZS_Record& sub :
             Articles(articles, QStringLiteral("(%1=%2) and (stat<>0) and (isz=9)").arg(field, Quoted(group))))
            pending.push_back(TPrfStdFields::FromDbText(QByteArrayView(sub.ckod, sizeof sub.ckod)).trimmed());
    }
    // Each search is in code order only within its own group; the map merges them into one order
    // over all groups.
    std::map<QByteArray, schema::CTORZS_Record> chosen;
    for (const QString& group : groups)
        for (const schema::CTORZS_Record& article :
             Articles(articles, QStringLiteral("(%1=%2) and ").arg(field, Quoted(group)) + stocked))
            chosen.emplace(QByteArray(article.ckod, sizeof article.ckod), article);
    std::vector<schema::CTORZS_Record> list;
    for (const auto& [code, article] : chosen)
        list.push_back(article);
    return list;
}

// An order without a tour always counts; one with a tour counts only if the tour is stored, live
// and of the wanted kind.
bool TourCounts(TTopMan& man, int32_t tour, int kind)
{
    if (tour == 0)
        return true;
    uint8_t key[255] = {};
    std::memcpy(key, &tour, sizeof tour);
    schema::BIZGYU_Record record{};
    return man.Bizgyu()->btrv(op::kGetEqual, &record, 0, key) && record.stat != 0 && record.tipus == kind;
}

constexpr uint8_t kLiveSchedule = 1;  // DISZPO dallapot
constexpr uint8_t kConfirmed = 2;     // RENTUJ event state

// These dates have no century of their own, so the caller supplies it: {24, 3, 15} with 20 is 15
// March 2024.
QDate DateOf3(const uint8_t (&date)[3], int century)
{
    return QDate(century * 100 + date[0], date[1], date[2]);
}

const QDate kDayCountOrigin(1899, 12, 30);
constexpr uint8_t kScheduleDateKey = 2;  // DISZPO by ddatum

// Days are counted from 30 December 1899 and a fraction is cut off: 45000 and 45000.75 are both 15
// March 2023.
QDate DayCountDate(double days)
{
    return kDayCountOrigin.addDays(qint64(days));
}

// The live schedule records of the order line, in date order.
std::vector<TScheduledPortion> LiveSchedule(TTopFile& schedule, const QByteArray& order, uint8_t line)
{
    std::vector<TScheduledPortion> portions;
    uint8_t key[255] = {};
    // The key is the 8-byte order number followed by the line number, so order must hold at least
    // 8 bytes.
    std::memcpy(key, order.constData(), 8);
    key[8] = line;
    schema::DISZPO_Record record{};
    // Starts at the first record of the line and ends as soon as the order or the line changes.
    // Records that aren't live are passed over without ending the walk.
    for (bool on = schedule.btrv(op::kGetGreaterOrEqual, &record, 0, key);
         on && std::memcmp(record.rszam, order.constData(), 8) == 0 && record.sorsz == line;
         on = schedule.btrv(op::kGetNext, &record, 0, key))
        if (record.dallapot == kLiveSchedule)
            portions.push_back({DayCountDate(record.ddatum), record.dmenny});
    // The records come in key order, not by date; the stable sort keeps portions of one day in the
    // order they were read.
    std::stable_sort(portions.begin(), portions.end(),
                     [](const TScheduledPortion& a, const TScheduledPortion& b) { return a.Date < b.Date; });
    return portions;
}

bool ReadOrder(TTopMan& man, const QByteArray& number, schema::RENFUJ_Record& order)
{
    uint8_t key[255] = {};
    std::memcpy(key, number.constData(), 8);
    return man.Renfuj()->btrv(op::kGetEqual, &order, 0, key);
}

bool ReadLine(TTopMan& man, const QByteArray& number, uint8_t line, schema::RENTUJ_Record& record)
{
    uint8_t key[255] = {};
    std::memcpy(key, number.constData(), 8);
    key[8] = line;
    return man.Rentuj()->btrv(op::kGetEqual, &record, 0, key);
}

using TAddReceipt = std::function<void(const QByteArray& article, const QDate& date, double quantity, bool confirmed)>;

// The event is an index into the line's state bytes; one outside them, such as -1, means not
// confirmed.
bool Confirmed(const schema::RENTUJ_Record& line, int event)
{
    return event >= 0 && event < int(sizeof line.esemeny) && line.esemeny[event] == kConfirmed;
}

// Receipts by the supplier orders' date 1, 2 or 3 (keys 3 to 5).
void AddOrderDateReceipts(TTopMan& man, const TDiagnosisParams& params, const TAddReceipt& add)
{
    const int century = params.Today.year() / 100;
    // Source 1 walks key 3, source 2 key 4 and source 3 key 5, and the date read below has to be
    // the one belonging to that key.
    const uint8_t keyNumber = uint8_t(2 + params.ReceiptSource);
    uint8_t key[255] = {uint8_t(params.Today.year() % 100), uint8_t(params.Today.month()),
                        uint8_t(params.Today.day())};
    schema::RENFUJ_Record order{};
    TTopFile& orders = *man.Renfuj();
    for (bool on = orders.btrv(op::kGetGreaterOrEqual, &order, keyNumber, key); on;
         on = orders.btrv(op::kGetNext, &order, keyNumber, key)) {
        const uint8_t(&dateBytes)[3] =
            params.ReceiptSource == 1 ? order.datum1 : params.ReceiptSource == 2 ? order.datum2 : order.datum3;
        const QDate date = DateOf3(dateBytes, century);
        // The walk runs in date order, so the first order after Until ends it.
        if (!date.isValid() || date > params.Until)
            break;
        if (order.stat == 0)
            continue;
        const QByteArray number(order.rszam, sizeof order.rszam);
        for (int n = 1; n <= order.tetdb; ++n) {
            schema::RENTUJ_Record line{};
            // What is added is the quantity still open, not the quantity ordered; a fulfilled line
            // adds 0.
            if (ReadLine(man, number, uint8_t(n), line))
                add(QByteArray(line.cikk, sizeof line.cikk), date, OpenQuantity(man, number, uint8_t(n)),
                    Confirmed(line, params.ConfirmedEvent));
        }
    }
}

// Receipts by the delivery schedule: what of each day's portion is still due.
void AddScheduleReceipts(TTopMan& man, const TDiagnosisParams& params, const TAddReceipt& add)
{
    TTopFile& schedule = *man.Diszpo();
    // The days are collected in full before any line is worked out, because LiveSchedule and
    // OpenQuantity read the same schedule file and would move the position of this walk.
    std::map<std::pair<QByteArray, uint8_t>, std::vector<QDate>> days;
    uint8_t key[255] = {};
    // The key holds the date as a floating-point day count, so Today is converted to one to start
    // there.
    const double today = double(kDayCountOrigin.daysTo(params.Today));
    std::memcpy(key, &today, sizeof today);
    schema::DISZPO_Record record{};
    for (bool on = schedule.btrv(op::kGetGreaterOrEqual, &record, kScheduleDateKey, key); on;
         on = schedule.btrv(op::kGetNext, &record, kScheduleDateKey, key)) {
        const QDate date = DayCountDate(record.ddatum);
        if (date > params.Until)
            break;
        if (record.dallapot == kLiveSchedule)
            days[{QByteArray(record.rszam, sizeof record.rszam), record.sorsz}].push_back(date);
    }
    for (const auto& [id, dates] : days) {
        schema::RENTUJ_Record line{};
        if (!ReadLine(man, id.first, id.second, line) || line.stat == 0)
            continue;
        // Reads the line's whole live schedule again, since the map above lacks the portions
        // before Today and after Until.
        const std::vector<TScheduledPortion> portions = LiveSchedule(schedule, id.first, id.second);
        const double open = OpenQuantity(man, id.first, id.second);
        // The set reduces repeated dates to one: two portions on the same day must not have that
        // day's quantity added twice.
        for (const QDate& date : std::set<QDate>(dates.begin(), dates.end()))
            add(QByteArray(line.cikk, sizeof line.cikk), date, ScheduledOnDay(line.menny, open, portions, date),
                Confirmed(line, params.ConfirmedEvent));
    }
}

} // namespace

// The live scheduled quantity less what is already linked to the line, never below 0: portions of
// 60 and 40 with 30 linked leave 70, and with 120 linked leave 0. A missing line or header, or a
// line whose state has reached kFulfilledOrder, gives 0.
double OpenQuantity(TTopMan& man, const QByteArray& order, uint8_t line)
{
    schema::RENTUJ_Record record{};
    schema::RENFUJ_Record header{};
    if (!ReadLine(man, order, line, record) || record.stat >= vouchers::kFulfilledOrder || !ReadOrder(man, order, header))
        return 0;
    double scheduled = 0;
    for (const TScheduledPortion& portion : LiveSchedule(*man.Diszpo(), order, line))
        scheduled += portion.Quantity;
    return std::max(0.0, scheduled - vouchers::LinkedQuantity(man, header, line));
}

// Element 0 is the number of types that follow: in {2, 5, 7, 9} the types 5 and 7 match and 9
// doesn't. A count beyond the array is cut at its 19 places.
bool ArticleTypeInList(const std::array<uint8_t, 20>& list, int type)
{
    for (int i = 1; i <= list[0] && i < int(list.size()); ++i)
        if (list[size_t(i)] == type)
            return true;
    return false;
}

std::vector<TDiagnosisArticle> RunDiagnosis(TTopMan& man, const TDiagnosisParams& params, QStringList& messages)
{
    std::vector<TDiagnosisArticle> articles;
    std::map<QByteArray, size_t> index;
    // Both ends count, so 1 to 3 March is 3 days. An Until before Today gives 0 or less, which is
    // held at 0 when the days are sized.
    const int days = int(params.Today.daysTo(params.Until)) + 1;
    for (const schema::CTORZS_Record& article : SelectArticles(man, params)) {
        TDiagnosisArticle entry;
        entry.Code = QByteArray(article.ckod, sizeof article.ckod);
        entry.Name = TPrfStdFields::FromDbText(QByteArrayView(article.cnev, sizeof article.cnev)).trimmed();
        entry.FreeStock = ::GetFreeStock(entry.Code, *man.Akeszl(), *man.Ugyfel(), true, *man.Foglal());
        uint8_t extensionKey[255] = {};
        std::memcpy(extensionKey, article.ckod, sizeof article.ckod);
        schema::CTKIEG_Record extension{};
        // An article without an extension record keeps the default threshold.
        if (man.Ctkieg()->btrv(op::kGetEqual, &extension, 0, extensionKey))
            entry.Threshold = extension.minimum;
        entry.Days.resize(size_t(std::max(days, 0)));
        // The index stores positions, not pointers, because the vector still grows. It has to be
        // filled before the push, while size() is the new entry's position and entry.Code hasn't
        // been moved away.
        index.emplace(entry.Code, articles.size());
        articles.push_back(std::move(entry));
    }
    // With no days to fill, the articles go back with name, stock and threshold only, and no
    // orders are read.
    if (articles.empty() || days <= 0)
        return articles;

    std::unique_ptr<TCtkiegx> fields;
    try {
        fields = std::make_unique<TCtkiegx>(man.Ctkieg(), nullptr);
    } catch (const Exception&) {
        // Without field definitions no article has a formula.
    }
    // Day 0 is Today. Articles that weren't selected and dates outside the range are dropped here,
    // so callers needn't check either. The quantity goes through the article's own formula, or is
    // taken as it is when the field definitions couldn't be loaded.
    const auto addRequirement = [&](const QByteArray& article, const QDate& date, double quantity) {
        const auto found = index.find(article);
        const qint64 day = params.Today.daysTo(date);
        if (found != index.end() && day >= 0 && day < days)
            articles[found->second].Days[size_t(day)].Requirement +=
                fields ? ApplyArticleKerFormula(*fields, article, quantity) : quantity;
    };
    const auto counts = [&params](const schema::CTORZS_Record& article) { return CountsAsRequirement(params, article); };
    // One explosion serves all the years, so its messages are gathered together and handed over
    // once after the loop.
    TStructureExplosion explosion(man, params.AllLevels, counts);
    TTopFile& structures = *man.Strfej();
    TTopFile& articleFile = *man.Ctorzs();
    ForEachOrderYear(man, params.Past.year(), [&](TTopMan& year) {
        TTopFile& headers = *year.Bizfej();
        TTopFile& items = *year.Biztet();
        // Lives until this year's callback ends, so the current year's shared header file gets its
        // filter cleared.
        const TWhere where(headers, QStringLiteral("(etip<>%1)").arg(kRequisition));
        // The orders due from today, by fulfilment date (the date3 behind
        // its century byte).
        uint8_t headerKey[255] = {kDiagnosisRunCustomerOrder, uint8_t(params.Today.year() % 100), uint8_t(params.Today.month()),
                                  uint8_t(params.Today.day())};
        schema::BIZFEJ_Record header{};
        for (bool on = headers.btrv(filtered_op::kGetGreaterOrEqual, &header, kHeaderDueKey, headerKey);
             on && header.btip == kDiagnosisRunCustomerOrder; on = headers.btrv(kDiagnosisRunGetNextFiltered, &header, kHeaderDueKey, headerKey)) {
            const QDate due = DiagnosisRunDateOf(header.tdatum);
            // The key runs by fulfilment date, so no later order of this year can be due in time.
            if (due > params.Until)
                break;
            if (header.stat != 1 || due < params.Past || !TourCounts(man, header.tura, params.TourKind))
                continue;
            for (int line = 1; line <= header.tetdb; ++line) {
                uint8_t key[255] = {};
                std::memcpy(key, &header, kDiagnosisRunHeaderKeyLength);
                key[kDiagnosisRunHeaderKeyLength] = uint8_t(line);
                schema::BIZTET_Record item{};
                if (!items.btrv(op::kGetEqual, &item, 0, key))
                    continue;
                // The day comes from the item's own date; the header's date only decides whether
                // the order is looked at.
                const QDate date = DiagnosisRunDateOf(item.tdatum);
                uint8_t structureKey[255] = {};
                std::memcpy(structureKey, item.ckod, sizeof item.ckod);
                structureKey[8] = kFirstVariant;
                schema::STRFEJ_Record structure{};
                // An item with a first-variant structure is needed as its components, not as
                // itself; the continue below keeps it from being counted a second time as an
                // article.
                if (structures.btrv(op::kGetEqual, &structure, 0, structureKey)) {
                    explosion.Explode(QByteArray(item.ckod, sizeof item.ckod), kFirstVariant, item.menny,
                                      [&](const schema::CTORZS_Record& component, double quantity) {
                                          addRequirement(QByteArray(component.ckod, sizeof component.ckod), date,
                                                         quantity);
                                      });
                    continue;
                }
                uint8_t articleKey[255] = {};
                std::memcpy(articleKey, item.ckod, sizeof item.ckod);
                schema::CTORZS_Record article{};
                // An item without a structure stands for itself, provided its type is among the
                // requirement types, the same test the explosion is given for components.
                if (articleFile.btrv(op::kGetEqual, &article, 0, articleKey) && counts(article))
                    addRequirement(QByteArray(item.ckod, sizeof item.ckod), date, item.menny);
            }
        }
    });
    messages << explosion.Messages();
    // A confirmed receipt goes into both sums, so Confirmed is a part of All and the two must not
    // be added together.
    const TAddReceipt addReceipt = [&](const QByteArray& article, const QDate& date, double quantity, bool confirmed) {
        const auto found = index.find(article);
        const qint64 day = params.Today.daysTo(date);
        if (found == index.end() || day < 0 || day >= days)
            return;
        TDayFigures& figures = articles[found->second].Days[size_t(day)];
        figures.All += quantity;
        if (confirmed)
            figures.Confirmed += quantity;
    };
    // Sources 1 to 3 name one of the supplier order's dates; any other value takes the delivery
    // schedule.
    if (params.ReceiptSource >= 1 && params.ReceiptSource <= 3)
        AddOrderDateReceipts(man, params, addReceipt);
    else
        AddScheduleReceipts(man, params, addReceipt);
    return articles;
}

} // namespace stocklists
