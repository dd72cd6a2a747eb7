// "Készlet eltérések": warehouse, its name, article, its name, the quantity
// at the day and the quantity on boxes.
#include "app/stock/stocktaking/rules/StockDifferenceSheet.h"

#include "app/stock/LocationSupport.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <cstring>

namespace stock {

namespace {

// A code without a partner gives an empty name, so the difference row is still written.
QString PartnerName(TTopMan& man, const QByteArray& code)
{
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    return man.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key) ? Trimmed(partner.nev, 40) : QString();
}

QString ArticleName(TTopMan& man, const QByteArray& code)
{
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    return man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key) ? Trimmed(article.cnev, 40) : QString();
}

} // namespace

// Rows are written in the order received, without sorting or totals. The six widths, column heads
// and alignment letters belong together and must change together.
void WriteStockDifferences(TF1Book6& book, TTopMan& man, const std::vector<TDifferenceRow>& rows, int decimals)
{
    // The page head callback needs the writer it is being passed to, which does not exist yet at
    // this point. It therefore captures this pointer by reference and reads it only when called.
    // The pointer must be set before NewPage, and both have to outlive the last row, as a later
    // page may need the head again.
    TF1Pri* writer = nullptr;
    TF1Pri pri(book, [&writer] {
        writer->WritePageHeader(QStringLiteral("Készlet eltérések"), QStringLiteral("TeljesLeltarForm"));
        writer->StyleColumnHeader(1, 6, writer->Book->Row(), 1);
        writer->WriteRow(1, QStringLiteral("Raktár|Raktár név|Cikk|Cikk név|Készlet meny.|Lokációs meny."),
                         QStringLiteral("cccccc"));
        writer->NewLine();
    }, QStringLiteral("10,20,10,20,15,15"), true);
    writer = &pri;
    pri.NewPage(false);
    for (const TDifferenceRow& row : rows) {
        pri.WriteCell(1, QString::fromLatin1(row.warehouse).trimmed(), 6);
        pri.WriteCell(2, PartnerName(man, row.warehouse), 6);
        pri.WriteCell(3, QString::fromLatin1(row.article).trimmed(), 6);
        pri.WriteCell(4, ArticleName(man, row.article), 6);
        // Quantities are written as text with fixed decimals, so trailing zeros stay visible: 2.5
        // with three decimals reads 2.500.
        pri.WriteCell(5, TPrfStdNumbers::FloatToFixed(row.atDate, decimals), 7);
        pri.WriteCell(6, TPrfStdNumbers::FloatToFixed(row.onBoxes, decimals), 7);
        pri.NewLine();
    }
}

} // namespace stock
