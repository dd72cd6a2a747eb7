/*
 * Reads quantities by walking key ranges: a file is positioned at the lowest wanted key and read
 * on while the leading fields match. FillOrderReservationList goes through FOGLAL from its first
 * record and groups the reservations in an ordered map, while FillSubstituteArticles hands the
 * work to TSubstituteWalk, which follows CTORZS links to any depth and takes the stock from
 * AKESZL. The functions move the positions of the files they are given, so a caller in the middle
 * of its own walk must not pass that same file object.
 */
#include "app/vouchers/OrderQuantities.h"

#include "app/vouchers/RecordOps.h"

#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <map>
#include <set>

namespace vouchers {
namespace {

namespace op = engine::op;

constexpr int kOrderQuantitiesReferenceKey = 5;
constexpr int kNumberKey = 1;       // BIZFEJ: bszam
constexpr int kSubstituteKey = 9;   // CTORZS: hcikk
constexpr int kArticleFirstKey = 2; // AKESZL: cikk, raktar, kod
constexpr uint8_t kOrderQuantitiesCustomerOrder = 10;
constexpr int kOrderByteOffset = 74;

// The ordered quantity and value of the article on the order's rows.
void SumOrdered(const THeader& order, const char (&article)[8], TTopFile& biztet, double& quantity, double& value)
{
    uint8_t key[255] = {};
    std::memcpy(key, &order, kVoucherKeyLength);
    TRow row{};
    for (bool found = biztet.btrv(op::kGetGreaterOrEqual, &row, 0, key);
         found && std::memcmp(&row, &order, kVoucherKeyLength) == 0; found = biztet.btrv(op::kGetNext, &row, 0, key))
        if (std::memcmp(row.ckod, article, 8) == 0) {
            // Added to what the caller passes in, so both must start at zero; rows of 4 and 6
            // pieces of the article give 10.
            quantity += row.menny;
            value += row.ertek;
        }
}

// The customer order of the number (the first of that number).
bool ReadOrder(TTopFile& bizfej, const char (&number)[8], THeader& order)
{
    // The read lands on the nearest key at or above type 10 and the number, so both are checked
    // afterwards. When they differ, order may hold some other voucher and must not be used.
    uint8_t key[255] = {kOrderQuantitiesCustomerOrder};
    std::memcpy(key + 1, number, 8);
    return bizfej.btrv(op::kGetGreaterOrEqual, &order, 0, key) && order.btip == kOrderQuantitiesCustomerOrder
        && std::memcmp(order.bszam, number, 8) == 0;
}

// Collects an article's substitutes, depth first, into lines. Each list needs a new walk, since
// met_ and lines grow and are not cleared.
class TSubstituteWalk {
public:
    TSubstituteWalk(const QByteArray& warehouse, TTopFile& ctorzs, TTopFile& akeszl)
        : warehouse_(warehouse), ctorzs_(ctorzs), akeszl_(akeszl)
    {
    }

    // Follows the records whose hcikk is the article. If B and C substitute A, and D substitutes
    // B, lines gets B, D, C; if A is also recorded as a substitute of D, it is already in met_ and
    // is passed over.
    void Substitutes(const QByteArray& article)
    {
        met_.insert(article);
        // The codes first: the walk below reads the file again.
        std::vector<QByteArray> codes;
        uint8_t key[255] = {};
        std::memcpy(key, article.constData(), 8);
        schema::CTORZS_Record record{};
        for (bool found = ctorzs_.btrv(op::kGetGreaterOrEqual, &record, kSubstituteKey, key);
             found && std::memcmp(record.hcikk, article.constData(), 8) == 0;
             found = ctorzs_.btrv(op::kGetNext, &record, kSubstituteKey, key))
            codes.emplace_back(record.ckod, 8);
        for (const QByteArray& code : codes) {
            if (met_.count(code))
                continue;
            AddStock(code);
            Substitutes(code);
        }
    }

    std::vector<TSubstituteArticle> lines;

private:
    void AddStock(const QByteArray& code)
    {
        uint8_t key[255] = {};
        std::memcpy(key, code.constData(), 8);
        schema::AKESZL_Record stock{};
        if (warehouse_ != "??????") {
            // The bytes after the warehouse stay zero, so the read asks for kod 0, the same
            // records that the walk over all warehouses keeps. Without a record the line is still
            // added, with stock 0.
            std::memcpy(key + 8, warehouse_.constData(), 6);
            const bool found = akeszl_.btrv(op::kGetEqual, &stock, kArticleFirstKey, key);
            lines.push_back({code, warehouse_, found ? double(stock.menny) : 0});
            return;
        }
        bool any = false;
        for (bool found = akeszl_.btrv(op::kGetGreaterOrEqual, &stock, kArticleFirstKey, key);
             found && std::memcmp(stock.cikk, code.constData(), 8) == 0;
             found = akeszl_.btrv(op::kGetNext, &stock, kArticleFirstKey, key))
            if (stock.kod == 0) {
                lines.push_back({code, QByteArray(stock.raktar, 6), stock.menny});
                any = true;
            }
        // A substitute gets a line even if no warehouse has a kod 0 record of it.
        if (!any)
            lines.push_back({code, QByteArray(6, ' '), 0});
    }

    const QByteArray warehouse_;
    TTopFile& ctorzs_;
    TTopFile& akeszl_;
    std::set<QByteArray> met_;  // a chain leading back stops at an article already met
};

} // namespace

double SumDiszpoQuantity(TTopFile& diszpo, const TRow& orderRow)
{
    uint8_t key[255] = {};
    std::memcpy(key, orderRow.bszam, sizeof orderRow.bszam);
    key[8] = orderRow.sor;
    // The walk starts at sequence 1, so a record with sequence 0 is not reached.
    key[9] = 1;
    double sum = 0;
    schema::DISZPO_Record disposition{};
    for (bool found = diszpo.btrv(op::kGetGreaterOrEqual, &disposition, 0, key);
         found && std::memcmp(disposition.rszam, orderRow.bszam, sizeof orderRow.bszam) == 0
         && disposition.sorsz == orderRow.sor;
         found = diszpo.btrv(op::kGetNext, &disposition, 0, key))
        if (disposition.dallapot == 1)
            sum += disposition.dmenny;
    return sum;
}

double SumReservedQuantity(const TRow& row, TTopFile& foglal)
{
    uint8_t key[255] = {};
    std::memcpy(key, row.bszam, sizeof row.bszam);
    std::memcpy(key + 8, row.ckod, sizeof row.ckod);
    double sum = 0;
    schema::FOGLAL_Record reservation{};
    for (bool found = foglal.btrv(op::kGetGreaterOrEqual, &reservation, 1, key);
         found && std::memcmp(reservation.bszam, row.bszam, sizeof row.bszam) == 0
         && std::memcmp(reservation.cikk, row.ckod, sizeof row.ckod) == 0;
         found = foglal.btrv(op::kGetNext, &reservation, 1, key))
        sum += reservation.menny;
    return sum;
}

double SumInvoicedQuantity(const TRow& row, TTopFile& bizfej, TTopFile& biztet)
{
    uint8_t key[255] = {};
    std::memcpy(key, &row, kVoucherKeyLength);
    double sum = 0;
    THeader invoice{};
    // hdatum has one byte in front of those that bdatum holds, so the comparison starts at its
    // second byte.
    for (bool found = bizfej.btrv(op::kGetGreaterOrEqual, &invoice, kOrderQuantitiesReferenceKey, key);
         found && invoice.htip == row.btip && std::memcmp(invoice.hszam, row.bszam, sizeof row.bszam) == 0
         && std::memcmp(invoice.hdatum + 1, row.bdatum, sizeof row.bdatum) == 0;
         found = bizfej.btrv(op::kGetNext, &invoice, kOrderQuantitiesReferenceKey, key)) {
        if (invoice.stat == 0 || (invoice.btip != 1 && invoice.btip != 8))
            continue;
        // The rows come from biztet, so bizfej keeps its position on the reference key for the
        // next step. A missing row or one of another article adds nothing: rows of 3, 5 and 2, the
        // second for another article, add 5.
        for (int line = 1; line <= invoice.tetdb; ++line) {
            uint8_t rowKey[kRowKeyLength];
            RowKeyOf(invoice, uint8_t(line), rowKey);
            TRow invoiced{};
            if (ops::ReadEqual(&biztet, 0, rowKey, kRowKeyLength, invoiced)
                && std::memcmp(invoiced.ckod, row.ckod, sizeof row.ckod) == 0)
                sum += invoiced.menny;
        }
    }
    return sum;
}

std::vector<TOrderReservationLine> FillOrderReservationList(TTopFile& foglal, TTopFile& ugyfel, bool all,
                                                            TTopFile& biztet, TTopFile& bizfej, TTopFile& ctorzs)
{
    std::map<QByteArray, TOrderReservationLine> table;  // keyed as the list is ordered
    uint8_t key[255] = {};
    schema::FOGLAL_Record reservation{};
    for (bool found = foglal.btrv(op::kGetFirst, &reservation, 0, key); found;
         found = foglal.btrv(op::kGetNext, &reservation, 0, key)) {
        THeader order{};
        const bool isOrder = ReadOrder(bizfej, reservation.bszam, order);
        // The filter runs before the table is touched, so a reservation left out creates no empty
        // line. A stat of 2 passes, 0 and 1 do not.
        if (!all) {
            uint8_t numberKey[255] = {};
            std::memcpy(numberKey, reservation.bszam, 8);
            THeader named{};
            if (!bizfej.btrv(op::kGetEqual, &named, kNumberKey, numberKey) || named.btip != kOrderQuantitiesCustomerOrder
                || named.stat <= 1)
                continue;
        }
        // Without an order the header may hold some other voucher, so its byte is not read and 0
        // is used.
        const uint8_t orderByte = isOrder ? reinterpret_cast<const uint8_t*>(&order)[kOrderByteOffset] : 0;
        // The parts have fixed widths of 6, 1, 8 and 8 bytes, so two different groups cannot run
        // together into one key.
        const QByteArray entryKey = QByteArray(reservation.ugyf, 6) + char(orderByte)
            + QByteArray(reservation.bszam, 8) + QByteArray(reservation.cikk, 8);
        auto [entry, created] = table.try_emplace(entryKey);
        TOrderReservationLine& line = entry->second;
        // The lookups are done once per group, while reserved grows with each reservation: 5, 3
        // and 2 in one group give reserved 10, and ordered is still counted once. An unknown
        // partner or article leaves its name empty.
        if (created) {
            line.partner = QByteArray(reservation.ugyf, 6);
            line.orderByte = orderByte;
            line.order = QByteArray(reservation.bszam, 8);
            line.article = QByteArray(reservation.cikk, 8);
            if (isOrder)
                SumOrdered(order, reservation.cikk, biztet, line.ordered, line.orderedValue);
            schema::UGYFEL_Record partner{};
            if (ops::ReadEqual(&ugyfel, 0, reservation.ugyf, 6, partner))
                line.partnerName = QByteArray(partner.nev, sizeof partner.nev);
            schema::CTORZS_Record article{};
            if (ops::ReadEqual(&ctorzs, 0, reservation.cikk, 8, article)) {
                line.articleName = QByteArray(article.cnev, sizeof article.cnev);
                line.articleField = QByteArray(article.ikod, sizeof article.ikod);
            }
        }
        line.reserved += reservation.menny;
    }
    std::vector<TOrderReservationLine> lines;
    lines.reserve(table.size());
    for (auto& [entryKey, line] : table)
        lines.push_back(std::move(line));
    return lines;
}

std::vector<TSubstituteArticle> FillSubstituteArticles(const QByteArray& article, const QByteArray& warehouse,
                                                       TTopFile& ctorzs, TTopFile& akeszl)
{
    // The wildcard is passed on unchanged because AddStock compares with exactly six question
    // marks.
    TSubstituteWalk walk(warehouse == "??????" ? warehouse : ops::FixedCode(warehouse, 6), ctorzs, akeszl);
    walk.Substitutes(ops::FixedCode(article, 8));
    return std::move(walk.lines);
}

} // namespace vouchers
