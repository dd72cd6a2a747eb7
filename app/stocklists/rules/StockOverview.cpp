/*
 * Reads a list of movement codes from a text file and sums current stock over chosen codes and
 * warehouses. The variant reader checks each code against the movement file and gives both display
 * entries and a code set; the sum takes such a set, with warehouses, for one article. Two small
 * tests decide whether a quantity is worth listing and whether an article belongs to a collector
 * group.
 */
#include "app/stocklists/rules/StockOverview.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/MOZGAS.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace stocklists {

namespace {

namespace op = engine::op;

constexpr uint8_t kStockOverviewArticleKey = 2;  // AKESZL (article, warehouse, code)
constexpr int kTitleLength = 80;

bool StockOverviewBlank(const char* field, size_t length)
{
    // Both blanks and zero bytes count as empty, so an unfilled field and a padded one are treated
    // alike.
    return std::all_of(field, field + length, [](char c) { return c == ' ' || c == 0; });
}

QByteArray Chomped(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

bool ReadOverviewVariant(const QString& path, TTopFile& movements, std::vector<TOverviewMovement>& entries,
                         std::set<uint16_t>& codes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The first line is the title, not a code. It is cut before decoding, which splits no
    // character as CP1250 has one byte for each.
    const QString title = FromCp1250(Chomped(file.readLine()).left(kTitleLength));
    // Gathered in locals, so a file that fails halfway leaves the caller's entries and codes as
    // they were.
    std::vector<TOverviewMovement> read;
    std::set<uint16_t> readCodes;
    while (!file.atEnd()) {
        const QByteArray line = Chomped(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        bool number = false;
        const uint code = line.toUInt(&number);
        // Codes are 16 bits wide; a larger number would be cut to another code by the cast below,
        // so it rejects the whole file.
        if (!number || code > 0xFFFF)
            return false;
        // Code 0 has no movement record to look up and takes the file's title as its name.
        if (code == 0) {
            read.push_back({0, QStringLiteral("[0000] ") + title});
        } else {
            schema::MOZGAS_Record movement{};
            uint8_t key[255] = {};
            const uint16_t code16 = uint16_t(code);
            std::memcpy(key, &code16, sizeof code16);
            // An unknown or invalid movement is only skipped, and its code does not get into the
            // set either.
            if (!movements.btrv(op::kGetEqual, &movement, 0, key) || movement.ervenyes != 1)
                continue;
            // Padded to four digits: code 12 shows as "[0012] " and the name.
            read.push_back({code16, QStringLiteral("[%1] ").arg(code, 4, 10, QLatin1Char('0'))
                                        + FromCp1250(QByteArrayView(movement.nev, 40)).trimmed()});
        }
        readCodes.insert(uint16_t(code));
    }
    entries = std::move(read);
    codes = std::move(readCodes);
    return true;
}

double OverviewQuantity(TTopFile& currentStock, const schema::CTORZS_Record& article, const TOverviewSet& set)
{
    const bool ownBlank = StockOverviewBlank(article.rkod, 6);
    double quantity = 0;
    schema::AKESZL_Record row{};
    uint8_t key[255] = {};
    // The warehouse and code parts stay zero, so the search lands on the article's first row.
    std::memcpy(key, article.ckod, 8);
    for (bool on = currentStock.btrv(op::kGetGreaterOrEqual, &row, kStockOverviewArticleKey, key);
         on && std::memcmp(row.cikk, article.ckod, 8) == 0;
         on = currentStock.btrv(op::kGetNext, &row, kStockOverviewArticleKey, key)) {
        if (!set.Codes.count(row.kod))
            continue;
        const QByteArray warehouse(row.raktar, 6);
        if (std::find(set.Warehouses.begin(), set.Warehouses.end(), warehouse) == set.Warehouses.end())
            continue;
        // Even with the blank warehouse chosen, such a row counts only for an article that has no
        // warehouse of its own.
        if (StockOverviewBlank(row.raktar, 6) && !ownBlank)
            continue;
        quantity += row.menny;
    }
    return quantity;
}

bool OverviewListsQuantity(double quantity, bool stockOnly, double limit)
{
    // Negative stock counts by its size: with a limit of 5, -6 is listed and 5 is not.
    return !stockOnly || std::fabs(quantity) > limit;
}

bool CollectorAdmits(const schema::CTORZS_Record& article, const QByteArray& collector)
{
    const QByteArray prefix = collector.trimmed();
    if (prefix.isEmpty())
        return true;
    for (const char* group : {article.csop1, article.csop2, article.csop3})
        if (QByteArray(group, 8).startsWith(prefix))
            return true;
    return false;
}

} // namespace stocklists
