/*
 * Values stock movements from booked records and looks up the prices, rates and codes that go with
 * an article. A row's cost is read from the voucher its own voucher refers to, or handed on to
 * GetArticleCostOfGoods, which takes the booked average or a SPECAR column. The book filler
 * reaches the same columns through ArticlePriceOfKind, while duty and profit rates share RateOf
 * with its step from the article to its group's article. Files and settings come in as arguments,
 * and no state is kept between calls.
 */
#include "app/vouchers/CostOfGoods.h"

#include "app/costs/OnlineUnitCost.h"
#include "app/vouchers/ArticleDiscounts.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SpecialPrices.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/memory/TImemFile.h"
#include "base/sheet/TF1Book6.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/ONKLTG.h"
#include "schema/records/SPECAR.h"

#include <QFile>

#include <cmath>
#include <cstring>

namespace vouchers {
namespace {

constexpr int kFirstBookRow = 6;
constexpr int kBookCodeColumn = 3;
constexpr int kBookPriceColumn = 8;
// Also the length of the column table below, so a kind under this value is a valid index into it.
constexpr int kOnlineCostKind = 8;

// SPECAR column (1..8) of each book price kind 0..7.
constexpr int kBookColumnOfKind[] = {6, 4, 7, 5, 8, 1, 2, 3};

bool CostOfGoodsSame(const char* a, const char* b, int width) { return std::memcmp(a, b, size_t(width)) == 0; }

// Runs through the article's rows on key 7 and nets them against the stock account. A debit of 10
// units worth 1000 and a credit of 4 worth 400 leave 600 / 6 = 100.
double AverageStockPrice(const char (&article)[8], TTopFile* biztet, const TPriceSettings& settings)
{
    const QByteArray account = ops::FixedCode(settings.elabegyujt, 8);
    const QByteArray prefix = account.trimmed();
    QByteArray pattern = account;
    // In LIKE an underscore stands for one character of any kind, so account 381 becomes 381_____
    // and also lets 3811 through. The filter tests both sides at once, so the loop has to test
    // each side again.
    pattern.replace(' ', '_');
    const QString quoted = ops::QuotedFilterCode(pattern);
    // Has to stay in scope for the whole loop, because the filter is put back when it is
    // destroyed.
    const ops::TScopedWhere where(*biztet, QStringLiteral("(fk1 LIKE ") + quoted + QStringLiteral(") or (fk2 LIKE ")
                                               + quoted + u')');
    double amount = 0, quantity = 0;
    // Only the 8 code bytes are set and the rest stays zero, so the search starts at the article's
    // first row; the loop ends at the first row of another article.
    uint8_t key[255] = {};
    std::memcpy(key, article, 8);
    schema::BIZTET_Record row;
    for (bool found = biztet->btrv(filtered_op::kGetGreaterOrEqual, &row, 7, key); found && CostOfGoodsSame(row.ckod, article, 8);
         found = biztet->btrv(engine::op::kGetNextExtended, &row, 7, key)) {
        if (row.stat == 0)
            continue;
        // These are two separate tests, not alternatives: a transfer within the stock account is
        // added and subtracted and so changes nothing. A blank account gives an empty prefix,
        // which matches both sides, and the average comes out as 0.
        if (std::memcmp(row.fk1, prefix.constData(), size_t(prefix.size())) == 0) {
            amount += row.ertek;
            quantity += row.menny;
        }
        if (std::memcmp(row.fk2, prefix.constData(), size_t(prefix.size())) == 0) {
            amount -= row.ertek;
            quantity -= row.menny;
        }
    }
    return quantity == 0 ? 0 : amount / quantity;
}

// The rate is read through a function naming the field: a pointer to a
// member of the packed record would load it as an aligned float.
float RateOf(const schema::CTORZS_Record& article, TTopFile* ctorzs, int group,
             float (*rate)(const schema::CTORZS_Record&))
{
    if (rate(article) != 0)
        return rate(article);
    // The result can be null, so it is tested before IsBlank reads it.
    const char* code = ArticleGroup(article, group);
    schema::CTORZS_Record carrier;
    if (!code || IsBlank(code, 8) || !ctorzs || !ops::ReadEqual(ctorzs, 0, code, 8, carrier))
        return 0;
    // The carrier's rate is returned even when it is 0. Its own group is not followed, so the
    // search is one step deep and cannot circle.
    return rate(carrier);
}

} // namespace

double GetItemCostOfGoods(const TRow& row, TTopFile* biztet, TTopFile* bizfej, TTopFile* specar,
                          const TPriceSettings& settings)
{
    if (settings.elabemod != 2)
        return GetArticleCostOfGoods(row.ckod, biztet, specar, row.menny, settings);
    THeader header;
    // A row begins with the key of its voucher, so the row itself serves as the search key.
    if (!ops::ReadEqual(bizfej, 0, &row, kVoucherKeyLength, header))
        return 0;
    // The referenced voucher's key: its type, number and the 3-byte date.
    uint8_t referenced[kVoucherKeyLength];
    referenced[0] = header.htip;
    std::memcpy(referenced + 1, header.hszam, 8);
    // The stored date has one more byte in front than the date in the key; it is skipped here.
    std::memcpy(referenced + 9, header.hdatum + 1, 3);
    THeader source;
    // Read only to make sure the voucher exists; its contents are not used.
    if (!ops::ReadEqual(bizfej, 0, referenced, kVoucherKeyLength, source))
        return 0;
    uint8_t key[255] = {};
    std::memcpy(key, referenced, kVoucherKeyLength);
    // The search starts at rows whose byte after the voucher key is at least 1; the loop condition
    // stops it at the next voucher.
    key[kVoucherKeyLength] = 1;
    TRow sourceRow;
    for (bool found = biztet->btrv(engine::op::kGetGreaterOrEqual, &sourceRow, 0, key);
         found && std::memcmp(&sourceRow, referenced, kVoucherKeyLength) == 0;
         found = biztet->btrv(engine::op::kGetNext, &sourceRow, 0, key))
        if (CostOfGoodsSame(sourceRow.ckod, row.ckod, 8))
            return std::fabs(double(row.menny)) * sourceRow.ertar;
    return 0;
}

double GetArticleCostOfGoods(const char (&article)[8], TTopFile* biztet, TTopFile* specar, double quantity,
                             const TPriceSettings& settings)
{
    double price = 0;
    if (settings.elabear == 0) {
        price = AverageStockPrice(article, biztet, settings);
    } else {
        // Starts at 0 because the result of SpecarColumn is not looked at here.
        float column = 0;
        SpecarColumn(specar, article, settings.elabear, column);
        price = column;
    }
    return std::fabs(quantity) * price;
}

bool ArticlePriceOfKind(TTopFile* specar, const char (&article)[8], int kind, float& price)
{
    // The range is tested before the table is indexed. Kind 0 reads column 6 and kind 5 reads
    // column 1.
    return kind >= 0 && kind < kOnlineCostKind && SpecarColumn(specar, article, kBookColumnOfKind[kind], price);
}

void FillBookArticlePrices(TF1Book6& book, TTopFile* specar, int kind, TTopFile* onkltg, TDateTime date)
{
    if (kind < 0 || kind > kOnlineCostKind || (kind == kOnlineCostKind && !onkltg))
        return;
    // The loop moves the book's current sheet, so the caller's choice is kept and set again at the
    // end.
    const int active = book.Sheet();
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
        book.SetSheet(sheet);
        if (book.LastRow() <= 5)
            continue;
        for (int line = kFirstBookRow; line <= book.LastRow(); ++line) {
            // Records hold codes as 8 fixed bytes in code page 1250, so the cell text is brought
            // to that form before it can be compared.
            const QByteArray code = ops::FixedCode(ToCp1250(book.Text(line, kBookCodeColumn).trimmed()), 8);
            if (IsBlank(code.constData(), 8))
                continue;
            char article[8];
            std::memcpy(article, code.constData(), 8);
            float price = 0;
            // The on-line cost is written whatever its value, whereas the other kinds write only
            // when a price was found.
            if (kind == kOnlineCostKind)
                {
                int32_t period = 0;
                book.SetNumber(line, kBookPriceColumn, costs::OnlineUnitCost(onkltg, article, date, period));
            }
            else if (ArticlePriceOfKind(specar, article, kind, price))
                book.SetNumber(line, kBookPriceColumn, price);
        }
    }
    book.SetSheet(active);
}

float GetArticleDutyRate(const schema::CTORZS_Record& article, TTopFile* ctorzs, const TPriceSettings& settings)
{
    return RateOf(article, ctorzs, settings.vamgyujto, [](const schema::CTORZS_Record& a) { return a.vamertek; });
}

float GetArticleProfitRate(const schema::CTORZS_Record& article, TTopFile* ctorzs, const TPriceSettings& settings)
{
    return RateOf(article, ctorzs, settings.profit, [](const schema::CTORZS_Record& a) { return a.nyereseg; });
}

void ReadArvarPercents(const QString& folder, double& szk, double& klt, double& hku)
{
    QFile file(FindFileNoCase(folder, QStringLiteral("arvar.ini")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        const qsizetype equals = line.indexOf('=');
        const qsizetype bar = line.indexOf('|');
        // For KLT=15|x the equals sign is at 3 and the bar at 6, so the two characters from
        // position 4 are taken, giving 15.
        const double value = bar < 0 || equals < 0 || bar < equals
            ? 0
            : TPrfStdNumbers::StrToNum(QString::fromLatin1(line.mid(equals + 1, bar - equals - 1)).trimmed());
        // The name may stand anywhere in the line. One line can set several values, and a later
        // line overrides an earlier one.
        for (auto [name, target] : {std::pair{"SZK", &szk}, std::pair{"KLT", &klt}, std::pair{"HKU", &hku}})
            if (line.contains(name))
                *target = value;
    }
}

QByteArray MapCode(TImemFile& table, const QByteArray& code)
{
    // Serves as both key and result: the code goes into the first 8 bytes, and a successful search
    // fills in the whole record.
    uint8_t record[16] = {};
    const QByteArray fixed = ops::FixedCode(code, 8);
    std::memcpy(record, fixed.constData(), 8);
    if (table.imem(engine::op::kGetEqual, record) != 0)
        return fixed;
    return QByteArray(reinterpret_cast<const char*>(record + 8), 8);
}

} // namespace vouchers
