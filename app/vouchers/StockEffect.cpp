// The stock effect of a voucher: the item quantities posted on the stock
// balances (AKESZL) with the minus-stock warning and stop, and consignment
// warehouses. The save posts the stored version with sign -1 (minus-stock
// checks off) and the new version with +1.
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/StockSwitch.h"
#include "app/vouchers/TTetelSave.h"

#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>

namespace vouchers {
namespace {

constexpr int kStockKindOffset = 73;  // article byte: 0, 1 plain; 2 set; 3 posted on receipt
constexpr uint8_t kConsignmentBit = 0x20;

QString Code(const char* field, int length) { return FromCp1250(QByteArrayView(field, length)).trimmed(); }

} // namespace

TMinusStockOff::TMinusStockOff(TTetelSave& saver) : saver_(saver), saved_(saver.Settings.minKeszl)
{
    saver_.Settings.minKeszl = false;
}

TMinusStockOff::~TMinusStockOff() { saver_.Settings.minKeszl = saved_; }

bool TTetelSave::ApplyStockEffect(const THeader& header, int sign, bool storno, bool& stopped)
{
    if (header.btip == 14 || header.stat == 0)
        return true;
    stopped = false;
    const int stornoDirection = header.btip == 9 ? -1 : 1;
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[kRowKeyLength];
        RowKeyOf(header, uint8_t(line), key);
        TRow row;
        if (!ops::ReadEqual(biztet_, 0, key, kRowKeyLength, row))
            continue;
        schema::CTORZS_Record article;
        if (!ops::ReadEqual(ctorzs_, 0, row.ckod, 8, article)) {
            ReportItemError(Tr(QStringLiteral("rsNotetel=A tétel hiányzik a törzsből")), Code(row.ckod, 8), header);
            return false;
        }
        if (storno) {
            uint8_t referenced[kRowKeyLength];
            referenced[0] = header.htip;
            std::memcpy(referenced + 1, header.hszam, 8);
            std::memcpy(referenced + 9, header.hdatum + 1, 3);
            referenced[12] = uint8_t(line);
            TRow original;
            if (ops::ReadEqual(biztet_, 0, referenced, kRowKeyLength, original))
                row.kod = original.kod;
        }
        schema::MOZGAS_Record movement;
        if (!ops::ReadEqual(mozgas_, 0, &row.kod, 2, movement)) {
            ReportItemError(Tr(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből")),
                            QString::number(row.kod), header);
            return false;
        }
        schema::UGYFEL_Record partner;
        if (!ops::ReadEqual(ugyfel_, 0, row.ugyf, 6, partner)) {
            ReportItemError(Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")), Code(row.ugyf, 6), header);
            return false;
        }
        if (movement.keszlet == 0 || article.kjel == 0)
            continue;
        const char* warehouse = IsBlank(header.kulso_rakt, 6) ? article.rkod : header.kulso_rakt;
        const int p = movement.keszlet * sign * stornoDirection;
        const uint8_t kind = reinterpret_cast<const uint8_t*>(&article)[kStockKindOffset];
        const bool plain = kind == 0 || kind == 1;
        if ((plain || (kind == 3 && p > 0))
            && !PostStockQuantity(row, warehouse, row.menny, p, stopped, header))
            return false;
        if ((partner.kapcs & kConsignmentBit) && (plain || (kind == 3 && p < 0))
            && !PostStockQuantity(row, partner.kod, -row.menny, p, stopped, header))
            return false;
    }
    return true;
}

bool TTetelSave::PostStockQuantity(const TRow& row, const char* warehouse, float quantity,
                                   int direction, bool& stopped, const THeader& header)
{
    const float delta = quantity * float(direction);
    schema::AKESZL_Record balance;
    uint8_t key[16];
    std::memcpy(key, warehouse, 6);
    std::memcpy(key + 6, row.ckod, 8);
    std::memcpy(key + 14, &row.kod, 2);
    if (ops::ReadEqual(akeszl_, 0, key, 16, balance)) {
        balance.menny += delta;
        ops::Update(akeszl_, balance);
    } else {
        std::memset(&balance, 0, sizeof balance);
        std::memcpy(&balance, key, 16);
        schema::UGYFEL_Record owner;
        balance.idegen = ops::ReadEqual(ugyfel_, 0, warehouse, 6, owner) && (owner.kapcs2 & 1) ? 1 : 0;
        balance.menny = delta;
        ops::Insert(akeszl_, balance);
    }
    const uint16_t totalCode = 0;
    std::memcpy(key + 14, &totalCode, 2);
    const bool exists = ops::ReadEqual(akeszl_, 0, key, 16, balance);
    const float quantityAfter = exists ? balance.menny + delta : delta;
    const double tolerance = Settings.kpmenytiz > 0 ? std::pow(10.0, -Settings.kpmenytiz) : 0;
    if (Settings.minKeszl && quantityAfter < -tolerance) {
        ReportItemError(Tr(QStringLiteral("rsMinuszkeszlet=Mínusz készlet")),
                        Code(row.ckod, 8) + u'-' + Code(warehouse, 6), header);
        if (Settings.minStop) {
            stopped = true;
            return false;
        }
    }
    if (exists) {
        balance.menny = std::fabs(quantityAfter) < Settings.keszmin ? 0.0f : quantityAfter;
        ops::Update(akeszl_, balance);
    } else {
        std::memset(&balance, 0, sizeof balance);
        std::memcpy(&balance, key, 16);
        balance.menny = quantityAfter;
        ops::Insert(akeszl_, balance);
    }
    return delta > 0 ? AcceptAll(row) : true;
}

} // namespace vouchers
