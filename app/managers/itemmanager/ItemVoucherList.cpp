/*
 * Walks an article's rows in BIZTET by the article key and folds them into a list of distinct
 * vouchers, and reads the item lines of one voucher by their numbers. The two functions meet in
 * the 12-byte voucher key: ArticleVouchers stores it with the cells, and VoucherItemLines takes it
 * back to find the header and then the lines. Both read through the files of the TTopMan they are
 * given and move the positions in them.
 */
#include "app/managers/itemmanager/ItemVoucherList.h"

#include "app/costs/CostRecords.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"

#include <QSet>

#include <cstring>

namespace itemmanager {
namespace {

namespace op = engine::op;
using costs::records::ReadEqual;

constexpr uint8_t kVoucherArticleItemKey = 7;  // BIZTET: ckod, tdatum
constexpr int kVoucherArticleCodeLength = 8;
constexpr int kListVoucherKeyLength = 12;

QString VoucherDbText(const char* field, int width)
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed();
}

} // namespace

std::vector<TArticleVoucher> ArticleVouchers(TTopMan& man, const QByteArray& article)
{
    const QByteArray code = costs::records::FixedCode(article, kVoucherArticleCodeLength);
    std::vector<TArticleVoucher> vouchers;
    // Rows come by article and date, so the rows of one voucher need not be neighbours; the set
    // catches a repeat wherever it turns up.
    QSet<QByteArray> seen;
    TTopFile* items = man.Biztet();
    uint8_t key[255] = {};
    // The bytes after the code stay zero, so the first read starts ahead of the article's dated
    // rows.
    std::memcpy(key, code.constData(), kVoucherArticleCodeLength);
    schema::BIZTET_Record row{};
    items->DataLen = sizeof row;
    for (bool found = items->btrv(op::kGetGreaterOrEqual, &row, kVoucherArticleItemKey, key);
         found && items->Status == 0 && std::memcmp(row.ckod, code.constData(), kVoucherArticleCodeLength) == 0;
         found = items->btrv(op::kGetNext, &row, kVoucherArticleItemKey, key)) {
        // The read leaves the length it returned in this field, so it is set again before the next
        // one. It stands ahead of the continue so that a skipped row resets it too.
        items->DataLen = sizeof row;
        // A BIZTET row begins with the key of its voucher. Of three rows with the same first 12
        // bytes, the first is listed and the other two are found in the set.
        const QByteArray voucher(reinterpret_cast<const char*>(&row), kListVoucherKeyLength);
        if (row.btip > LastArticleVoucherType || seen.contains(voucher))
            continue;
        seen.insert(voucher);
        TArticleVoucher listed;
        listed.Key = voucher;
        QStringList& cells = listed.Cells;
        cells = QStringList(ArticleVoucherColumnCount);
        cells[avType] = QString::number(row.btip);
        cells[avNumber] = VoucherDbText(row.bszam, sizeof row.bszam);
        cells[avDate] = TPrfStdDates::Datum3ToStr(Date3{row.bdatum[0], row.bdatum[1], row.bdatum[2]});
        cells[avPartner] = VoucherDbText(row.ugyf, sizeof row.ugyf);
        schema::UGYFEL_Record partner{};
        cells[avPartnerName] = ReadEqual(man.Ugyfel(), 0, row.ugyf, sizeof row.ugyf, partner)
                                   ? VoucherDbText(partner.nev, sizeof partner.nev)
                                   : QStringLiteral("????");
        // Without a header the warehouse cell stays empty and the voucher is still listed, just as
        // a missing partner costs it no more than the name.
        schema::BIZFEJ_Record header{};
        if (ReadEqual(man.Bizfej(), 0, &row, kListVoucherKeyLength, header))
            cells[avWarehouse] = VoucherDbText(header.kulso_rakt, sizeof header.kulso_rakt);
        cells[avStatus] = QString::number(row.stat);
        vouchers.push_back(listed);
    }
    return vouchers;
}

std::vector<QStringList> VoucherItemLines(TTopMan& man, const QByteArray& voucherKey, const QByteArray& article,
                                          bool allItems, const QList<int>& kinds,
                                          const columnsheader::TItemCellDecimals& decimals)
{
    std::vector<QStringList> lines;
    schema::BIZFEJ_Record header{};
    // The length is checked before the key is used, because 12 bytes are copied from it below.
    if (voucherKey.size() != kListVoucherKeyLength
        || !ReadEqual(man.Bizfej(), 0, voucherKey.constData(), kListVoucherKeyLength, header))
        return lines;
    const QByteArray code = costs::records::FixedCode(article, kVoucherArticleCodeLength);
    uint8_t key[kListVoucherKeyLength + 1];
    std::memcpy(key, voucherKey.constData(), kListVoucherKeyLength);
    for (int line = 1; line <= header.tetdb; ++line) {
        // The line number is the thirteenth byte of the key: with tetdb 3 the keys end in 1, 2 and
        // 3. A number without a row is passed over.
        key[kListVoucherKeyLength] = uint8_t(line);
        schema::BIZTET_Record item{};
        if (!ReadEqual(man.Biztet(), 0, key, sizeof key, item))
            continue;
        if (allItems || std::memcmp(item.ckod, code.constData(), kVoucherArticleCodeLength) == 0)
            lines.push_back(columnsheader::ItemColumnCells(man, kinds, item, decimals));
    }
    return lines;
}

} // namespace itemmanager
