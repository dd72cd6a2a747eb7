/*
 * Gathers what an article's partners delivered and received, as totals for each partner or as
 * single rows for one partner. Both public collectors first copy the matching item rows, then drop
 * storno rows and reversed vouchers, look up the sign of the movement code and have the cost
 * engine value what is left. The sign also picks the side: below 1 is an issue, otherwise a
 * receipt. Movement signs, reversed vouchers and partner kinds are remembered for the length of
 * one call, as many rows share them.
 */
#include "app/managers/itemmanager/ItemPartners.h"

#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "app/records/partners/PartnerRecord.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/VoucherTexts.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MOZGAS.h"

#include <QHash>

#include <cstring>
#include <functional>

namespace itemmanager {
namespace {

namespace op = engine::op;
using costs::records::ReadEqual;

constexpr uint8_t kPartnerArticleItemKey = 7;  // BIZTET: ckod, tdatum
constexpr uint8_t kPartnerStornoType = 9;
constexpr int kPartnerArticleCodeLength = 8;
constexpr int kPartnerCodeLength = 6;
// The item row begins with its voucher's key, so its first 12 bytes serve both to find the header
// and to tell vouchers apart.
constexpr int kPartnerVoucherKeyLength = 12;

QString PartnerDbText(const char* field, int width)
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed();
}

// The article's rows by key 7 that pass the test, read before any is valued:
// the cost engine reads the same item file and would move the walk.
std::vector<schema::BIZTET_Record> ArticleRows(TTopMan& man, const QByteArray& article,
                                               const std::function<bool(const schema::BIZTET_Record&)>& wanted)
{
    const QByteArray code = costs::records::FixedCode(article, kPartnerArticleCodeLength);
    std::vector<schema::BIZTET_Record> rows;
    TTopFile* items = man.Biztet();
    // The bytes after the code stay zero, so the first read lands on the article's earliest key.
    // The buffer has 255 bytes because the engine writes the key it found back into it.
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), kPartnerArticleCodeLength);
    schema::BIZTET_Record row{};
    // The engine replaces DataLen with the length it returned, so it is set again before every
    // further read.
    items->DataLen = sizeof row;
    // The key orders rows by article first, so the first row with another code ends the walk.
    for (bool found = items->btrv(op::kGetGreaterOrEqual, &row, kPartnerArticleItemKey, key);
         found && items->Status == 0 && std::memcmp(row.ckod, code.constData(), kPartnerArticleCodeLength) == 0;
         found = items->btrv(op::kGetNext, &row, kPartnerArticleItemKey, key)) {
        items->DataLen = sizeof row;
        if (wanted(row))
            rows.push_back(row);
    }
    return rows;
}

// The sign of a row's movement code: 0 for a code that does not exist.
class TMovementSigns {
public:
    explicit TMovementSigns(TTopMan& man) : man_(man) {}
    int Of(uint16_t code)
    {
        auto found = signs_.constFind(code);
        if (found == signs_.constEnd()) {
            schema::MOZGAS_Record movement{};
            // A code that is not found is stored as 0 too, so it is looked up only once.
            const int sign = ReadEqual(man_.Mozgas(), 0, &code, sizeof code, movement) ? movement.keszlet : 0;
            found = signs_.insert(code, sign);
        }
        return *found;
    }

private:
    TTopMan& man_;
    QHash<uint16_t, int> signs_;
};

// Storno rows and the rows of a voucher a storno refers to do not count.
class TStornoTest {
public:
    explicit TStornoTest(costs::TKltg& costs) : costs_(costs) {}
    bool Out(const schema::BIZTET_Record& row)
    {
        // The type is tested first, which spares a storno row the voucher lookup.
        if (row.btip == kPartnerStornoType)
            return true;
        const QByteArray voucher(reinterpret_cast<const char*>(&row), kPartnerVoucherKeyLength);
        auto found = reversed_.constFind(voucher);
        // The answer holds for the whole voucher: ten rows of one voucher ask the engine once.
        if (found == reversed_.constEnd())
            found = reversed_.insert(voucher, costs_.IsReversedVoucher(row));
        return *found;
    }

private:
    costs::TKltg& costs_;
    QHash<QByteArray, bool> reversed_;
};

// Receipts at their purchase value, issues at their invoiced value; the
// engine may change the row it values.
double PartnerRowValue(costs::TKltg& costs, const schema::BIZTET_Record& row, int sign,
                       const schema::CTORZS_Record& article)
{
    schema::BIZTET_Record valued = row;
    return sign < 1 ? costs.GetInvoicedValue(valued, true)
                    : costs.GetItemCost(valued, nullptr, false, false, article, false);
}

bool ReadArticleRecord(TTopMan& man, const QByteArray& code, schema::CTORZS_Record& article)
{
    const QByteArray key = costs::records::FixedCode(code, kPartnerArticleCodeLength);
    return ReadEqual(man.Ctorzs(), 0, key.constData(), kPartnerArticleCodeLength, article);
}

// Adds one row to its partner's line and to the side's totals, so the totals equal the sum of the
// lines. Two rows of 5 and 3 for one partner give one line with 8 and raise the side by 8.
void AddToSide(TArticlePartnerSide& side, QHash<QByteArray, size_t>& index, TTopMan& man,
               const schema::BIZTET_Record& row, double value)
{
    const QByteArray code(row.ugyf, kPartnerCodeLength);
    auto found = index.constFind(code);
    if (found == index.constEnd()) {
        TArticlePartnerRow added;
        added.Code = code;
        schema::UGYFEL_Record partner{};
        if (ReadEqual(man.Ugyfel(), 0, row.ugyf, kPartnerCodeLength, partner))
            added.Name = PartnerDbText(partner.nev, sizeof partner.nev);
        side.Rows.push_back(added);
        // The index holds positions and not pointers, because a later push_back may move the rows
        // in memory.
        found = index.insert(code, side.Rows.size() - 1);
    }
    TArticlePartnerRow& sum = side.Rows[*found];
    sum.Quantity += row.menny;
    sum.Value += value;
    side.Quantity += row.menny;
    side.Value += value;
}

} // namespace

bool IsOrdinaryPartner(const schema::UGYFEL_Record& partner)
{
    // The kinds are bits and a partner may have several: one that is both trading and a warehouse
    // is not ordinary.
    return (partner.kapcs & partner_kind::kTrading) != 0
           && (partner.kapcs & (partner_kind::kWarehouse | partner_kind::kPlant)) == 0;
}

TArticlePartners CollectArticlePartners(TTopMan& man, costs::TKltg& costs, const QByteArray& article,
                                        const PackedDate& from, const PackedDate& to)
{
    TArticlePartners partners;
    // Both ends of the period count. The dates are compared byte by byte in their stored form.
    const std::vector<schema::BIZTET_Record> rows = ArticleRows(man, article, [&](const schema::BIZTET_Record& row) {
        return row.stat != 0 && std::memcmp(row.tdatum, &from, sizeof from) >= 0
               && std::memcmp(row.tdatum, &to, sizeof to) <= 0;
    });
    schema::CTORZS_Record record{};
    ReadArticleRecord(man, article, record);
    TMovementSigns signs(man);
    TStornoTest storno(costs);
    // Remembers the verdict for each partner code; a partner without a record counts as not
    // ordinary, and its rows are left out.
    QHash<QByteArray, bool> ordinary;
    QHash<QByteArray, size_t> receipts, issues;
    for (const schema::BIZTET_Record& row : rows) {
        if (storno.Out(row))
            continue;
        const QByteArray code(row.ugyf, kPartnerCodeLength);
        auto kind = ordinary.constFind(code);
        if (kind == ordinary.constEnd()) {
            schema::UGYFEL_Record partner{};
            kind = ordinary.insert(code, ReadEqual(man.Ugyfel(), 0, row.ugyf, kPartnerCodeLength, partner)
                                             && IsOrdinaryPartner(partner));
        }
        const int sign = signs.Of(row.kod);
        // A sign of 0 belongs to neither side. Such rows have to go before the valuation, which
        // would treat 0 as an issue.
        if (!*kind || sign == 0)
            continue;
        const double value = PartnerRowValue(costs, row, sign, record);
        if (sign < 1)
            AddToSide(partners.Issues, issues, man, row, value);
        else
            AddToSide(partners.Receipts, receipts, man, row, value);
    }
    return partners;
}

// Lists the rows without a date limit and without the test for ordinary partners, so the list can
// hold more than the line CollectArticlePartners gives for the same partner and a period.
std::vector<TArticlePartnerDetailRow> ArticlePartnerDetail(TTopMan& man, costs::TKltg& costs,
                                                           const QByteArray& article, const QByteArray& partner,
                                                           int direction)
{
    // The comparison below reads six bytes of this code, so it must have the full length.
    const QByteArray partnerCode = costs::records::FixedCode(partner, kPartnerCodeLength);
    const std::vector<schema::BIZTET_Record> rows = ArticleRows(man, article, [&](const schema::BIZTET_Record& row) {
        return row.stat != 0 && std::memcmp(row.ugyf, partnerCode.constData(), kPartnerCodeLength) == 0;
    });
    schema::CTORZS_Record record{};
    ReadArticleRecord(man, article, record);
    TMovementSigns signs(man);
    TStornoTest storno(costs);
    std::vector<TArticlePartnerDetailRow> detail;
    for (const schema::BIZTET_Record& row : rows) {
        const int sign = signs.Of(row.kod);
        // The direction is matched against the stock sign itself, so the caller passes the sign
        // value of the side it wants.
        if (storno.Out(row) || sign != direction)
            continue;
        TArticlePartnerDetailRow line;
        schema::BIZFEJ_Record header{};
        // Only the header knows the warehouse. When it is not found, the row is still listed: its
        // voucher text comes from the row's own key and the warehouse stays unset.
        if (ReadEqual(man.Bizfej(), 0, &row, kPartnerVoucherKeyLength, header)) {
            line.Voucher = BizIdShortText(&header, u'b');
            line.Warehouse = PartnerDbText(header.kulso_rakt, sizeof header.kulso_rakt);
        } else {
            line.Voucher = BizIdShortText(&row, u'b');
        }
        line.Quantity = row.menny;
        line.Value = PartnerRowValue(costs, row, sign, record);
        detail.push_back(line);
    }
    return detail;
}

} // namespace itemmanager
