/*
 * Gathers the data behind two pages: where an article is stored and which vouchers moved it there,
 * and how old its stock is. ArticleLocations yields the box number that BoxVouchers takes, and
 * BoxVouchers yields the voucher key that VoucherPartnerText takes, so each step feeds the next.
 * StockAgeingLines stands apart and borrows the cost engine for one run. Vouchers from both sides
 * are shown through the same identifier block and BizIdText.
 */
#include "app/managers/itemmanager/ItemLocations.h"

#include "app/costs/CostRecords.h"
#include "app/costs/StockAgeing.h"
#include "app/costs/TKltg.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/VoucherTexts.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/UGYFEL.h"

#include <cstring>

namespace itemmanager {
namespace {

namespace op = engine::op;
using costs::records::ReadEqual;

constexpr uint8_t kLocationArticleKey = 1;  // LOKCIK: ckod, box
constexpr uint8_t kBoxItemKey = 9;          // BIZTET: lokazon, ckod, tdatum
constexpr int kLocationCodeLength = 8;
constexpr int kLocationVoucherKeyLength = 12;

QString LocationDbText(const char* field, int width)
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed();
}

// The identifier block of a voucher: its key, then nothing referred to.
QString LongVoucherText(const void* voucherKey)
{
    // Only the first 12 bytes are filled; the rest of the block stays zero.
    uint8_t block[BizIdOffset::Length] = {};
    std::memcpy(block, voucherKey, kLocationVoucherKeyLength);
    return BizIdText(block, u'b');
}

} // namespace

std::vector<TArticleLocation> ArticleLocations(TTopMan& man, const QByteArray& article)
{
    const QByteArray code = costs::records::FixedCode(article, kLocationCodeLength);
    std::vector<TArticleLocation> locations;
    TTopFile* places = man.Lokcik();
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), kLocationCodeLength);
    schema::LOKCIK_Record place{};
    places->DataLen = sizeof place;
    // The loop begins at the article's first location record and ends at the first record with
    // another code, at the end of the file or on an error status.
    for (bool found = places->btrv(op::kGetGreaterOrEqual, &place, kLocationArticleKey, key);
         found && places->Status == 0 && std::memcmp(place.ckod, code.constData(), kLocationCodeLength) == 0;
         found = places->btrv(op::kGetNext, &place, kLocationArticleKey, key)) {
        // The read leaves the returned length here, so it is set back to the full record size
        // before the next one.
        places->DataLen = sizeof place;
        schema::LOKBOX_Record box{};
        // A location whose box cannot be read is left out, since there would be no name or
        // warehouse to show for it.
        if (!ReadEqual(man.Lokbox(), 0, &place.box, sizeof place.box, box))
            continue;
        locations.push_back({place.box, LocationDbText(box.azon, sizeof box.azon),
                             LocationDbText(box.raktar, sizeof box.raktar), place.menny});
    }
    return locations;
}

std::vector<TBoxVoucher> BoxVouchers(TTopMan& man, const QByteArray& article, int32_t box)
{
    const QByteArray code = costs::records::FixedCode(article, kLocationCodeLength);
    std::vector<TBoxVoucher> vouchers;
    TTopFile* items = man.Biztet();
    uint8_t key[255] = {};
    // The key starts with the 4 bytes of the box number, followed by the 8 of the article code at
    // offset 4, in the order of the index segments.
    std::memcpy(key, &box, sizeof box);
    std::memcpy(key + sizeof box, code.constData(), kLocationCodeLength);
    schema::BIZTET_Record row{};
    items->DataLen = sizeof row;
    // All items are read before any header is looked up, so no other read comes between the steps
    // of the walk through Biztet.
    std::vector<schema::BIZTET_Record> rows;
    // Both parts are compared because the index runs on into the same box's next article and then
    // into the next box.
    for (bool found = items->btrv(op::kGetGreaterOrEqual, &row, kBoxItemKey, key);
         found && items->Status == 0 && row.lokazon == box
         && std::memcmp(row.ckod, code.constData(), kLocationCodeLength) == 0;
         found = items->btrv(op::kGetNext, &row, kBoxItemKey, key)) {
        items->DataLen = sizeof row;
        rows.push_back(row);
    }
    for (const schema::BIZTET_Record& item : rows) {
        schema::BIZFEJ_Record header{};
        // The item record begins with its 12-byte voucher key, so its address serves directly as
        // the key of the header. Items without a header, or with one of status 0, are dropped.
        if (!ReadEqual(man.Bizfej(), 0, &item, kLocationVoucherKeyLength, header) || header.stat == 0)
            continue;
        vouchers.push_back({QByteArray(reinterpret_cast<const char*>(&item), kLocationVoucherKeyLength),
                            LongVoucherText(&item), item.menny});
    }
    return vouchers;
}

QString VoucherPartnerText(TTopMan& man, const QByteArray& voucherKey)
{
    schema::BIZFEJ_Record header{};
    // The length is tested first because the lookup reads 12 bytes from the pointer; an empty or
    // shorter key gives an empty text.
    if (voucherKey.size() != kLocationVoucherKeyLength
        || !ReadEqual(man.Bizfej(), 0, voucherKey.constData(), kLocationVoucherKeyLength, header))
        return {};
    const QString code = LocationDbText(header.ugyf, sizeof header.ugyf);
    if (code.isEmpty())
        return {};
    return code + u' ' + man.UgyfelName(code);
}

std::vector<TAgeingLine> StockAgeingLines(costs::TKltg& costs, const schema::CTORZS_Record& article)
{
    const std::unique_ptr<TStockAgeDataSet> ages = CreateStockAgeDataSet();
    // The engine writes its rows into whatever set AgeingData points to. The local set is put in
    // for this one run and the former pointer is restored right after, because the local set is
    // destroyed on return and the engine would keep a dangling pointer.
    TStockAgeDataSet* kept = costs.AgeingData;
    costs.AgeingData = ages.get();
    costs.BuildStockAgeing(article);
    costs.AgeingData = kept;
    // The index decides the order in which Row(index) returns the rows, so it is chosen before the
    // loop.
    ages->SetIndexName(QStringLiteral("IdxDays"));
    std::vector<TAgeingLine> lines;
    for (int index = 0; index < ages->RecordCount(); ++index) {
        const TStockAgeRow row = ages->Row(index);
        // The ageing row holds type, number and date apart, so the identifier block is put
        // together again to get the same text form as in BoxVouchers.
        uint8_t block[BizIdOffset::Length] = {};
        block[BizIdOffset::Kind] = uint8_t(row.BTip);
        const QByteArray number = costs::records::FixedCode(TPrfStdFields::ToDbText(row.BSzam), 8);
        std::memcpy(block + BizIdOffset::Number, number.constData(), 8);
        // An invalid date leaves the three date bytes at zero. A valid one is stored as year
        // without century, month and day: 5 March 2024 gives 24, 3, 5.
        if (row.BDatum.isValid()) {
            block[BizIdOffset::Date] = uint8_t(row.BDatum.year() % 100);
            block[BizIdOffset::Date + 1] = uint8_t(row.BDatum.month());
            block[BizIdOffset::Date + 2] = uint8_t(row.BDatum.day());
        }
        lines.push_back({row.Napok, row.Menny, BizIdText(block, u'b')});
    }
    return lines;
}

} // namespace itemmanager
