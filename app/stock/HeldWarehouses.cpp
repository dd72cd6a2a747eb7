/*
 * Finds the warehouses with stock of one article, or of the articles grouped under a collector
 * code, and writes them as a text file with a title line. CollectHeldWarehouses looks the code up
 * in CTORZS and calls AddWarehousesOf for each article concerned, which walks that article's
 * AKESZL rows. All calls add to one list, so a warehouse met again through another article is not
 * repeated. WriteHeldWarehouses touches the file only after the collection has succeeded.
 */
#include "app/stock/HeldWarehouses.h"

#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace stock {

namespace {

namespace op = engine::op;

// An article whose isz has this value stands for the articles that carry its code in a group
// field.
constexpr uint8_t kCollector = 9;
constexpr uint8_t kArticleWarehouseKey = 2;  // AKESZL (article, warehouse, movement code)

void AddWarehousesOf(TTopMan& man, const char* article, QStringList& warehouses)
{
    uint8_t key[255] = {};
    std::memcpy(key, article, 8);
    // The key starts at the blank warehouse with the rest zero, so the walk begins at the
    // article's lowest warehouse code. It ends at the first row of another article or when a read
    // fails.
    std::memset(key + 8, ' ', 6);
    schema::AKESZL_Record stock;
    for (bool on = man.Akeszl()->btrv(op::kGetGreaterOrEqual, &stock, kArticleWarehouseKey, key)
                   && std::memcmp(stock.cikk, article, 8) == 0;
         on; on = man.Akeszl()->btrv(op::kGetNext, &stock, kArticleWarehouseKey, key)
                  && std::memcmp(stock.cikk, article, 8) == 0) {
        // Rows with another movement code are passed over, and so is zero stock; a negative
        // quantity still counts as held.
        if (stock.kod != 0 || stock.menny == 0)
            continue;
        const QByteArray code(stock.raktar, 6);
        // Only the test for blank is trimmed; a real code keeps its padding to six characters.
        const QString line = code.trimmed().isEmpty() ? QStringLiteral("space") : FromCp1250(code);
        if (!warehouses.contains(line))
            warehouses << line;
    }
}

} // namespace

QString HeldWarehousesFileName()
{
    return QStringLiteral("ELIS0299.PAR");
}

bool CollectHeldWarehouses(TTopMan& man, const QByteArray& code, QStringList& warehouses, QString& error)
{
    warehouses.clear();
    // Keys compare eight bytes: "AB" is padded with six blanks, and a longer code is cut to eight.
    const QByteArray fixed = code.left(8).leftJustified(8, ' ');
    uint8_t key[255] = {};
    std::memcpy(key, fixed.constData(), 8);
    schema::CTORZS_Record article;
    if (!man.Ctorzs()->btrv(op::kGetEqual, &article, 0, key)) {
        error = Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből")) + QStringLiteral(" (")
                + FromCp1250(fixed).trimmed() + u')';
        return false;
    }
    if (article.isz != kCollector) {
        // Only a plain article's own stock is read here; a collector's counts only if one of its
        // group fields names itself.
        AddWarehousesOf(man, article.ckod, warehouses);
    } else {
        // An article under several of the collector's group fields is visited once per field.
        for (uint8_t groupKey : {3, 4, 5}) {
            // Each key number goes with the field it is compared on: 3 with csop1, 4 with csop2, 5
            // with csop3. A mismatched pair would end the walk too early or too late.
            const size_t offset = groupKey == 3   ? offsetof(schema::CTORZS_Record, csop1)
                                  : groupKey == 4 ? offsetof(schema::CTORZS_Record, csop2)
                                                  : offsetof(schema::CTORZS_Record, csop3);
            schema::CTORZS_Record member;
            uint8_t groupKeyBuffer[255] = {};
            std::memcpy(groupKeyBuffer, fixed.constData(), 8);
            // The stock reads inside the loop use the other table, so the position for the next
            // member is kept.
            for (bool on = man.Ctorzs()->btrv(op::kGetGreaterOrEqual, &member, groupKey, groupKeyBuffer)
                           && std::memcmp(reinterpret_cast<const char*>(&member) + offset, fixed.constData(), 8) == 0;
                 on; on = man.Ctorzs()->btrv(op::kGetNext, &member, groupKey, groupKeyBuffer)
                          && std::memcmp(reinterpret_cast<const char*>(&member) + offset, fixed.constData(), 8) == 0)
                AddWarehousesOf(man, member.ckod, warehouses);
        }
    }
    std::sort(warehouses.begin(), warehouses.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return true;
}

bool WriteHeldWarehouses(TTopMan& man, const QByteArray& code, const QString& dataFolder, QString& error)
{
    QStringList warehouses;
    if (!CollectHeldWarehouses(man, code, warehouses, error))
        return false;
    const QString path = QDir(dataFolder).filePath(HeldWarehousesFileName());
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write leaves the former file as it was.
    QSaveFile file(path);
    QByteArray text = ToCp1250(Tr(QStringLiteral("rsDinamikus=Dinamikus raktárkészlet"))) + "\r\n";
    for (const QString& line : warehouses)
        text += ToCp1250(line) + "\r\n";
    // The file is opened without text mode, so the CR LF line ends are written just as built
    // above.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        error = Tr(QStringLiteral("rsFileWriteError=Az állomány nem írható")) + QStringLiteral(" (") + path + u')';
        return false;
    }
    return true;
}

} // namespace stock
