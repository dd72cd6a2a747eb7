/*
 * Keeps the events of a supplier order's header and of its lines in step, and handles a line's
 * substitute article and the customer orders behind it. A line change is written first, then the
 * header is derived from the stored lines; a header change can instead be pushed down to the
 * lines. Both end in SaveHeaderEvents, which also decides the order's stat. The event saves open a
 * transaction unless one is already running, so they can call one another and still form one unit.
 */
#include "app/orders/supplier/rules/FollowUp.h"

#include "app/orders/supplier/rules/OrderRecords.h"
#include "app/orders/supplier/rules/Requests.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/RENTUJ.h"

#include <algorithm>
#include <cstring>

namespace supplierorders {

namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;

// The stat given to an order that stood at fulfilled once its closing events are no longer all
// done.
constexpr uint8_t kReopened = 4;

bool ReadOrder(TTopMan& man, const QByteArray& number, schema::RENFUJ_Record& order)
{
    return ops::ReadEqual(man.Renfuj(), 0, ops::FixedCode(number, 8).constData(), 8, order);
}

// Each stored line of the order; the callback may change and update it.
template <typename Each>
void ForEachLine(TTopMan& man, const schema::RENFUJ_Record& order, Each each)
{
    // Lines are looked up by number from 1 to tetdb, and a number without a record is passed over.
    // The record is freshly read just before the callback, so a callback that updates it changes
    // that line and no other.
    for (int line = 1; line <= order.tetdb; ++line) {
        uint8_t key[9] = {};
        std::memcpy(key, order.rszam, 8);
        key[8] = uint8_t(line);
        schema::RENTUJ_Record record{};
        if (ops::ReadEqual(man.Rentuj(), 0, key, sizeof key, record))
            each(record);
    }
}

// Turns a list state into the stored one: 2 stays 2, while 1 survives only with three-state events
// and otherwise becomes 0.
uint8_t Stored(uint8_t shown, bool threeState)
{
    if (shown == 2)
        return 2;
    return threeState && shown == 1 ? 1 : 0;
}

} // namespace

TEventStates HeaderEventsOfLines(TTopMan& man, const schema::RENFUJ_Record& order)
{
    TEventStates states{};
    // Both flags start true and a line can only clear them: lines at 1 and 1 give 1, 2 and 2 give
    // 2, 1 and 2 give 0. With no line read both stay true, and the grey test comes first below,
    // hence 1.
    std::array<bool, kMaxEvents> allPartly, allDone;
    allPartly.fill(true);
    allDone.fill(true);
    ForEachLine(man, order, [&](const schema::RENTUJ_Record& line) {
        for (int e = 0; e < kMaxEvents; ++e) {
            allPartly[e] = allPartly[e] && line.esemeny[e] == 1;
            allDone[e] = allDone[e] && line.esemeny[e] == 2;
        }
    });
    for (int e = 0; e < kMaxEvents; ++e)
        states[e] = allPartly[e] ? 1 : allDone[e] ? 2 : 0;
    return states;
}

bool SaveHeaderEvents(TTopMan& man, const QByteArray& number, TEventStates shown, int eventCount,
                      const TRenv02Texts& texts, const TEventRules& rules, uint8_t& statBefore, uint8_t& statAfter,
                      const TOrderHeaderFields* fields)
{
    // Asks for a transaction of its own only when none is running, so a call from SaveLineEvents
    // or SpreadHeaderEvent joins theirs.
    TRecordTransaction transaction(!InTransaction());
    schema::RENFUJ_Record order{};
    if (!ReadOrder(man, number, order))
        return false;
    statBefore = order.stat;
    const int events = std::min(eventCount, kMaxEvents);
    // Index 0 means "no such event", so event 0 can't be the close-all event. An index at or
    // beyond the event count is ignored too.
    const bool closeAll = rules.closeAll != 0 && rules.closeAll < events && shown[rules.closeAll] == 2;
    int closingDone = 0;
    if (closeAll) {
        std::memset(order.esemeny, 2, sizeof order.esemeny);
        ForEachLine(man, order, [&](schema::RENTUJ_Record& line) {
            std::memset(line.esemeny, 2, sizeof line.esemeny);
            ops::Update(man.Rentuj(), line);
        });
        // Everything was just set to done, so the closing events count as complete without looking
        // at them one by one.
        closingDone = texts.ClosingCount();
    } else {
        // Events from the count upwards keep their stored state: with a count of 5, events 0 to 4
        // are written.
        for (int e = 0; e < events; ++e) {
            order.esemeny[e] = Stored(shown[e], rules.threeState);
            if (texts.closing[e] && order.esemeny[e] == 2)
                ++closingDone;
        }
    }
    // With two closing events, both at 2 fulfil the order, while one at 2 sends a fulfilled order
    // back to kReopened. Any other stat is left as it is. Without closing events an order can't
    // become fulfilled here.
    if (texts.ClosingCount() > 0 && closingDone == texts.ClosingCount())
        order.stat = vouchers::kFulfilledOrder;
    else if (order.stat == vouchers::kFulfilledOrder)
        order.stat = kReopened;
    if (fields) {
        std::memcpy(order.datum1, &fields->datum1, 3);
        std::memcpy(order.datum2, &fields->datum2, 3);
        std::memcpy(order.datum3, &fields->datum3, 3);
        order.fizmo = fields->fizmo;
        std::memcpy(order.szallcim, ops::FixedCode(fields->szallcim, 6).constData(), 6);
        std::memcpy(order.muszam, ops::FixedCode(fields->muszam, 12).constData(), 12);
    }
    // Reads into a second record so that the changes gathered in order are not overwritten; if the
    // header is gone by now, nothing is updated.
    schema::RENFUJ_Record stored{};
    if (!ReadOrder(man, number, stored))
        return false;
    ops::Update(man.Renfuj(), order);
    if (!transaction.Commit())
        return false;
    // Set only after the commit, so on false the caller's value is untouched.
    statAfter = order.stat;
    return true;
}

bool SaveLineEvents(TTopMan& man, const QByteArray& number, uint8_t lineNumber, const TEventStates& shown,
                    int eventCount, const TRenv02Texts& texts, const TEventRules& rules)
{
    TRecordTransaction transaction(!InTransaction());
    uint8_t key[9] = {};
    std::memcpy(key, ops::FixedCode(number, 8).constData(), 8);
    key[8] = lineNumber;
    schema::RENTUJ_Record line{};
    if (!ops::ReadEqual(man.Rentuj(), 0, key, sizeof key, line))
        return false;
    for (int e = 0; e < std::min(eventCount, kMaxEvents); ++e)
        line.esemeny[e] = Stored(shown[e], rules.threeState);
    // The line must be written before the header is derived, because HeaderEventsOfLines reads the
    // lines from the table.
    ops::Update(man.Rentuj(), line);
    schema::RENFUJ_Record order{};
    if (!ReadOrder(man, number, order))
        return false;
    TEventStates header = HeaderEventsOfLines(man, order);
    // Two-state events have no grey, so a derived 1 counts as unticked.
    if (!rules.threeState)
        for (uint8_t& state : header)
            state = state == 2 ? 2 : 0;
    uint8_t before = 0, after = 0;
    // If the derived header has the close-all event at 2, this call sets all events of the lines
    // to done as well. The transaction opened above is committed last, after the header is
    // written.
    return SaveHeaderEvents(man, number, header, eventCount, texts, rules, before, after) && transaction.Commit();
}

bool SpreadHeaderEvent(TTopMan& man, const QByteArray& number, int event, uint8_t state, TEventStates shown,
                       int eventCount, const TRenv02Texts& texts, const TEventRules& rules, uint8_t& statBefore,
                       uint8_t& statAfter, const TOrderHeaderFields* fields)
{
    TRecordTransaction transaction(!InTransaction());
    schema::RENFUJ_Record order{};
    // The range is tested first, since event indexes the line's event array below.
    if (event < 0 || event >= kMaxEvents || !ReadOrder(man, number, order))
        return false;
    ForEachLine(man, order, [&](schema::RENTUJ_Record& line) {
        // The state goes in as passed, without Stored; the header's states do go through it in
        // SaveHeaderEvents.
        line.esemeny[event] = state;
        ops::Update(man.Rentuj(), line);
    });
    return SaveHeaderEvents(man, number, shown, eventCount, texts, rules, statBefore, statAfter, fields)
           && transaction.Commit();
}

QString SubstituteRefusal(TTopMan& man, const QByteArray& lineArticle, const QByteArray& typed)
{
    if (typed.trimmed().isEmpty())
        return {};
    schema::CTORZS_Record article{};
    if (!ops::ReadEqual(man.Ctorzs(), 0, ops::FixedCode(typed, 8).constData(), 8, article))
        return Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"));
    // The link is read from the typed article, not from the line's: B may replace A when B's
    // record has A in hcikk. The message names the typed article.
    if (std::memcmp(article.hcikk, ops::FixedCode(lineArticle, 8).constData(), 8) != 0)
        return Tr(QStringLiteral("rsNotHelyettesito=Nem helyettesitő cikke a(z) \"%s\""))
            .replace(QStringLiteral("%s"), FromCp1250(QByteArrayView(article.cnev, sizeof article.cnev)).trimmed());
    return {};
}

// Makes no check of its own whether the article may stand in; SubstituteRefusal answers that
// beforehand.
bool SetSubstitute(TTopMan& man, const QByteArray& number, uint8_t lineNumber, const QByteArray& substitute)
{
    uint8_t key[9] = {};
    std::memcpy(key, ops::FixedCode(number, 8).constData(), 8);
    key[8] = lineNumber;
    schema::RENTUJ_Record line{};
    if (!ops::ReadEqual(man.Rentuj(), 0, key, sizeof key, line))
        return false;
    std::memcpy(line.helyett, ops::FixedCode(substitute.trimmed(), 8).constData(), 8);
    ops::Update(man.Rentuj(), line);
    return true;
}

std::vector<TLineCustomerOrder> LineCustomerOrders(TTopMan& man, const schema::RENFUJ_Record& order,
                                                   const QByteArray& article)
{
    std::vector<TLineCustomerOrder> rows;
    TOrderGroup group;
    if (order.csoport == 0 || !ReadGroup(*man.Rendef(), order.csoport, group))
        return rows;
    const QByteArray code = ops::FixedCode(article, 8);
    for (const QByteArray& number : group.orders) {
        uint8_t key[255] = {};
        key[0] = kCustomerOrderType;
        std::memcpy(key + 1, number.constData(), 8);
        vouchers::THeader header{};
        // The read may land on the next header when this one doesn't exist, so type and number are
        // compared. Headers with stat 0 are skipped.
        if (!man.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key) || header.btip != kCustomerOrderType
            || std::memcmp(header.bszam, number.constData(), 8) != 0 || header.stat == 0)
            continue;
        for (int line = 1; line <= header.tetdb; ++line) {
            uint8_t rowKey[vouchers::kRowKeyLength] = {};
            vouchers::RowKeyOf(header, uint8_t(line), rowKey);
            vouchers::TRow item{};
            if (ops::ReadEqual(man.Biztet(), 0, rowKey, sizeof rowKey, item) && std::memcmp(item.ckod, code.constData(), 8) == 0)
                rows.push_back({QByteArray(header.ugyf, 6), number, OpenItemQuantity(man, item)});
        }
    }
    // The stable sort keeps the group's order among the orders of one customer.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TLineCustomerOrder& a, const TLineCustomerOrder& b) { return a.customer < b.customer; });
    return rows;
}

} // namespace supplierorders
