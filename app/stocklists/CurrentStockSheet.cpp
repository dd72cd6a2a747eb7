/*
 * Lists articles with their stock per warehouse, one row per article and one column per warehouse,
 * with totals and, on request, the open delivery note quantities. The quantities come either from
 * the current stock rows or from stock cards closed at the end of a period. Execute builds the
 * headings and the writer, then walks the article file in code order and hands each article that
 * passes the filters to WriteRow. WriteRow collects all quantities before it writes, since they
 * decide whether the article is listed. The database and the writer are set at the start of
 * Execute, and the other methods rely on them.
 */
#include "app/stocklists/CurrentStockSheet.h"

#include "app/stock/StockCard.h"
#include "app/vouchers/StockQuantities.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/settings/WarehouseLetters.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace stocklists {

namespace {

namespace op = engine::op;

constexpr int kTextKind = 6;
constexpr int kDecimalsKind = 12;
constexpr uint8_t kStockArticle = 5;
constexpr uint8_t kArticleWarehouseKey = 2;  // AKESZL (article, warehouse, movement code)

// Record fields have a fixed width and need no terminating zero, so the width must be passed and
// the padding is trimmed off.
QString Text(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

// Holds references to the parameters and the run, so both must outlive it; it serves for one
// Execute call.
class TCurrentRun {
public:
    TCurrentRun(const TCurrentStockParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    QString Heading(const QByteArray& code);
    bool InCollector(const schema::CTORZS_Record& article) const;
    std::optional<double> StockRow(const schema::CTORZS_Record& article, const QByteArray& warehouse);
    bool WriteRow(const schema::CTORZS_Record& article, stock::TStockCard* card);

    const TCurrentStockParams& p_;
    listings::TListingRun& run_;
    TTopMan* man_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    QString headings_, alignment_;
};

QString TCurrentRun::Heading(const QByteArray& code)
{
    if (p_.fromCards)
        return FromCp1250(code);
    if (code.trimmed().isEmpty())
        return QStringLiteral("DEF");
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    schema::UGYFEL_Record partner;
    // A code naming no partner is headed by itself: the columns stay under their headings.
    return man_->Ugyfel()->btrv(op::kGetEqual, &partner, 0, key) ? Text(partner.nev, 40)
                                                                : FromCp1250(code).trimmed();
}

// A blank collector admits every article. Otherwise one of the three group fields must match in
// all 8 bytes, so the collector has to be padded to that width.
bool TCurrentRun::InCollector(const schema::CTORZS_Record& article) const
{
    const char* code = p_.collector.constData();
    return p_.collector.trimmed().isEmpty() || std::memcmp(article.csop1, code, 8) == 0
           || std::memcmp(article.csop2, code, 8) == 0 || std::memcmp(article.csop3, code, 8) == 0;
}

// No stock row gives no value rather than 0: the cell stays empty, while a row with quantity 0 is
// written as 0.
std::optional<double> TCurrentRun::StockRow(const schema::CTORZS_Record& article, const QByteArray& warehouse)
{
    // The bytes after article and warehouse stay zero, so only the row with movement code 0 is
    // found.
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    std::memcpy(key + 8, warehouse.constData(), 6);
    schema::AKESZL_Record stock;
    if (!man_->Akeszl()->btrv(op::kGetEqual, &stock, kArticleWarehouseKey, key))
        return std::nullopt;
    return stock.menny;
}

bool TCurrentRun::WriteRow(const schema::CTORZS_Record& article, stock::TStockCard* card)
{
    const size_t count = p_.warehouses.size();
    std::vector<std::optional<double>> quantities(count);
    std::vector<QByteArray> looked(count);
    bool listed = card != nullptr;
    for (size_t i = 0; i < count; ++i) {
        const QByteArray& code = p_.warehouses[i];
        looked[i] = code.trimmed().isEmpty() ? QByteArray(article.rkod, 6) : code;
        if (card) {
            // The card's balance at the end of the period (0 without any row up to it).
            double balance = 0;
            // One card serves all articles and columns, so the warehouse must be set before each
            // balance is asked for.
            card->SetWarehouse(code);
            card->ClosingBalance(article, balance, nullptr);
            quantities[i] = balance;
        } else {
            quantities[i] = StockRow(article, looked[i]);
            listed = listed || (quantities[i] && (*quantities[i] > 0 || p_.minus));
        }
    }
    if (!listed)
        return false;
    TF1Pri& pri = *pri_;
    pri.WriteCell(1, Text(article.ckod, 8), kTextKind);
    pri.WriteCell(2, Text(article.cnev, 40), kTextKind);
    // Code, name and total fill columns 1 to 3; with reserved quantities the totals take 3 to 5,
    // which moves the warehouses to 6.
    const int first = p_.reserved ? 6 : 4;
    double total = 0, notes = 0;
    // The blank entry reads the article's own warehouse: beside that
    // warehouse's own column its stock row and notes count once in the
    // totals (a card of no warehouse is not the own warehouse's card).
    std::vector<QByteArray> counted;
    // If the own warehouse holds 10 and is listed beside the blank entry, both cells show 10 but
    // the total is 10, not 20. With cards the two balances are separate and both are added.
    for (size_t i = 0; i < count; ++i) {
        const bool firstTime = std::find(counted.begin(), counted.end(), looked[i]) == counted.end();
        counted.push_back(looked[i]);
        if (quantities[i]) {
            pri.WriteFloat(first + int(i), p_.quantityDecimals, *quantities[i], kDecimalsKind);
            if (card || firstTime)
                total += *quantities[i];
        }
        if (p_.reserved && firstTime) {
            const TDateTime limit = p_.fromCards ? TPrfStdDates::DatumToDate(p_.to) : 0;
            notes += SumOpenDeliveryNoteQuantity(QByteArrayView(article.ckod, 8), *man_->Biztet(), *man_->Bizfej(),
                                                 limit, looked[i]);
        }
    }
    if (p_.reserved) {
        // Stock of 10 with 3 on open notes gives 13, 3 and 10 in these three columns.
        pri.WriteFloat(3, p_.quantityDecimals, total + notes, kDecimalsKind);
        pri.WriteFloat(4, p_.quantityDecimals, notes, kDecimalsKind);
        pri.WriteFloat(5, p_.quantityDecimals, total, kDecimalsKind);
    } else {
        pri.WriteFloat(3, p_.quantityDecimals, total, kDecimalsKind);
    }
    pri.NewLine();
    return true;
}

void TCurrentRun::Execute()
{
    man_ = &run_.Man();
    const QStringList& t = p_.texts;
    headings_ = p_.reserved ? t.value(3) : t.value(1);
    QString widths = p_.reserved ? t.value(4) : t.value(2);
    // One letter for each fixed column; the loop then extends headings, widths and alignment
    // together, so that they describe the same number of columns.
    alignment_ = QString(p_.reserved ? 5 : 3, u'c');
    for (const QByteArray& code : p_.warehouses) {
        headings_ += u'|' + Heading(code);
        widths += QStringLiteral(",12");
        alignment_ += u'c';
    }
    pri_ = std::make_unique<TF1Pri>(
        run_.Book(),
        [this] {
            pri_->WritePageHeader(p_.texts.value(0), QStringLiteral("FKV22"));
            pri_->StyleColumnHeader(1, pri_->ColCount, pri_->Book->Row(), 1);
            pri_->WriteRow(1, headings_, alignment_);
            pri_->NewLine();
        },
        widths, run_.Options().pageFeed);
    pri_->NewPage(false);
    std::unique_ptr<stock::TStockCard> card;
    if (p_.fromCards) {
        stock::TStockCardParams params;
        params.from = p_.from;
        params.to = p_.to;
        params.siteLetter = p_.siteLetter;
        params.siteLetters = p_.siteLetters;
        params.componentsCount = p_.componentsCount;
        card = std::make_unique<stock::TStockCard>(*man_, params);
    }
    // A blank upper limit becomes eight 0xFF bytes, which memcmp, comparing unsigned bytes, puts
    // at or above every code.
    const QByteArray to = p_.toArticle.trimmed().isEmpty() ? QByteArray(8, char(0xFF)) : p_.toArticle;
    uint8_t key[255] = {};
    std::memcpy(key, p_.fromArticle.constData(), 8);
    schema::CTORZS_Record article;
    TTopFile* articles = man_->Ctorzs();
    for (bool on = articles->btrv(op::kGetGreaterOrEqual, &article, 0, key); on;
         on = articles->btrv(op::kGetNext, &article, 0, key)) {
        // Codes come in ascending order, so the first one past the limit ends the walk.
        if (std::memcmp(article.ckod, to.constData(), 8) > 0)
            break;
        run_.Progress([&article] { return Text(article.ckod, 8); });
        if (article.isz != kStockArticle || article.kjel != 1 || !InCollector(article))
            continue;
        // Asked only for articles that passed the filters; on a stop the rows written so far stay
        // in the book.
        if (run_.Stopped())
            return;
        // Has to come before WriteRow, which takes the warehouse of the blank entry from this
        // article record.
        if (p_.siteLetters)
            FillWarehouseFromLetter(article, p_.siteLetter);
        WriteRow(article, card.get());
    }
}

} // namespace

void TCurrentStockSheet::Execute(listings::TListingRun& run)
{
    TCurrentRun(params_, run).Execute();
}

} // namespace stocklists
