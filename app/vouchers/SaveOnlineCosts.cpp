// The on-line cost voucher of a saved voucher: with "onlinekltg" on, a
// voucher whose rows issue stock of an article with a cost movement code
// gets a type 0 voucher (etip 24, stat 2, the same number and date) whose
// rows carry the cost of the goods issued, taken from the cost layers.
// A re-save rebuilds it: each line keeps the layer its cost came from, new
// lines take the layer of their date, removed lines lose their cost rows,
// and every layer touched carries its rest on to the later ones.
#include "app/costs/OnlineUnitCost.h"
#include "app/vouchers/ArticleJobCodes.h"
#include "app/vouchers/OnlineCosts.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace vouchers {
namespace {

struct TCostLine {
    TRow row;
    uint16_t costCode = 0;  // 0: the line carries no cost
};

// The voucher's row as its cost row, without what belongs to the sale.
TRow CostRowOf(const TRow& row)
{
    TRow cost = row;
    cost.btip = 0;
    cost.tettip = 0;
    std::memset(cost.res135, ' ', sizeof cost.res135);
    cost.res143 = 0;
    cost.res148 = 0;
    cost.lar = 0;
    cost.etip = kOnlineCost;
    cost.res169 = 0;
    cost.lokazon = 0;
    cost.ertar = 0;
    cost.res181 = 0;
    std::memset(cost.Paritas, ' ', sizeof cost.Paritas);
    cost.Fuvar = 0;
    cost.stat = 2;
    cost.onkltg = 0;
    return cost;
}

} // namespace

bool TTetelSave::PostOnlineCosts(THeader& header, bool insert)
{
    // A type 0 voucher would share its cost voucher's key.
    if (!Settings.onlinekltg || header.btip == 0)
        return true;
    TTopFile* onkltg = nullptr;
    TTopFile* utkalk = nullptr;
    try {
        onkltg = man_->Onkltg();
        utkalk = man_->Utkalk();
    } catch (const EBorvikaException&) {
        return false;
    }
    std::vector<TCostLine> lines;
    bool anyCost = false;
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[kRowKeyLength];
        RowKeyOf(header, uint8_t(line), key);
        TCostLine cost;
        schema::CTORZS_Record article;
        if (!ops::ReadEqual(biztet_, 0, key, kRowKeyLength, cost.row)
            || !ops::ReadEqual(ctorzs_, 0, cost.row.ckod, 8, article))
            return false;
        schema::MOZGAS_Record movement{};
        const int direction = ops::ReadEqual(mozgas_, 0, &cost.row.kod, 2, movement) ? movement.keszlet : 0;
        if (double(article.kjel) * direction * double(cost.row.menny) < 0) {
            const QByteArray job = Settings.kltgmszam ? QByteArray(cost.row.muszam, sizeof cost.row.muszam) : QByteArray();
            cost.costCode = FindArticleMuszam(QByteArray(1, header.TelepKod), job, article, utkalk, cost.row.kod);
        }
        anyCost = anyCost || cost.costCode != 0;
        lines.push_back(cost);
    }

    THeader costHeader = header;
    costHeader.btip = 0;
    costHeader.etip = kOnlineCost;
    costHeader.stat = 2;
    costHeader.ertek = 0;
    costHeader.iktszam = 0;
    costHeader.extazon = 0;
    // What a re-save found: the layer of each stored cost row, by line.
    std::map<int, int32_t> storedLayers;
    std::set<int32_t> touched;
    THeader stored;
    if (!insert && ops::ReadEqual(bizfej_, 0, &costHeader, kVoucherKeyLength, stored) && stored.etip == kOnlineCost) {
        for (int line = 1; line <= stored.tetdb; ++line) {
            uint8_t key[kRowKeyLength];
            RowKeyOf(stored, uint8_t(line), key);
            TRow row;
            if (!ops::ReadEqual(biztet_, 0, key, kRowKeyLength, row))
                continue;
            if (row.onkltg != 0 && line <= int(lines.size())
                && std::memcmp(row.ckod, lines[size_t(line - 1)].row.ckod, 8) == 0)
                storedLayers[line] = row.onkltg;
            if (row.onkltg != 0)
                touched.insert(int32_t(row.onkltg));
            ops::DeleteCurrent(biztet_);
        }
        if (!ops::ReadEqual(bizfej_, 0, &costHeader, kVoucherKeyLength, stored))
            ops::AbortWithStatus(bizfej_);
        ops::DeleteCurrent(bizfej_);
    }

    if (anyCost) {
        MoveSplitOffFrom(costHeader);
        InsertHeader(costHeader);
        for (const TCostLine& line : lines) {
            TRow cost = CostRowOf(line.row);
            if (line.costCode != 0) {
                schema::MOZGAS_Record movement{};
                if (!ops::ReadEqual(mozgas_, 0, &line.costCode, 2, movement))
                    return false;
                cost.kod = line.costCode;
                std::memcpy(cost.fk1, movement.fk1, sizeof cost.fk1);
                std::memcpy(cost.fk2, movement.fk2, sizeof cost.fk2);
                std::memcpy(cost.fk3, movement.fk3, sizeof cost.fk3);
                std::memcpy(cost.fk4, movement.fk4, sizeof cost.fk4);
                double unit = 0;
                if (const auto kept = storedLayers.find(line.row.sor); kept != storedLayers.end()) {
                    int32_t layer = 0;
                    unit = costs::OnlineUnitCostById(onkltg, kept->second, layer);
                    cost.onkltg = kept->second;
                } else {
                    // The packed field cannot take the reference the look-up fills.
                    int32_t layer = 0;
                    unit = costs::OnlineUnitCost(onkltg, line.row.ckod, TPrfStdDates::DatumAtToDate(line.row.tdatum), layer);
                    cost.onkltg = layer;
                }
                cost.ertek = unit * double(cost.menny);
                if (cost.onkltg != 0)
                    touched.insert(int32_t(cost.onkltg));
            } else {
                cost.ertek = 0;
            }
            ops::Insert(biztet_, cost);
        }
    }
    for (const int32_t layer : touched)
        UpdateCostLayers(layer, onkltg, biztet_, mozgas_, ctorzs_);
    return true;
}

void TTetelSave::UpdateLayersOfCostVoucher(const THeader& costVoucher)
{
    TTopFile* onkltg = nullptr;
    try {
        onkltg = man_->Onkltg();
    } catch (const EBorvikaException& e) {
        throw ETranException(e.Message());
    }
    std::set<int32_t> layers;
    for (int line = 1; line <= costVoucher.tetdb; ++line) {
        uint8_t key[kRowKeyLength];
        RowKeyOf(costVoucher, uint8_t(line), key);
        TRow row;
        if (ops::ReadEqual(biztet_, 0, key, kRowKeyLength, row) && row.onkltg != 0)
            layers.insert(int32_t(row.onkltg));
    }
    for (const int32_t layer : layers)
        UpdateCostLayers(layer, onkltg, biztet_, mozgas_, ctorzs_);
}

} // namespace vouchers
