/*
 * Turns the articles that TTurnoverRun yields one by one into workbook rows. The summary form
 * keeps them all on one running page, while the detailed form opens a page per article and puts
 * its items above the total. The writer class lives for one Execute call and shares its page
 * object and the current article code between its methods. The page head is a callback that uses
 * both, so the page object must exist and the code must be set before a page is opened. A stop
 * request ends the loop between two articles.
 */
#include "app/stocklists/TurnoverSheet.h"

#include "app/costs/TKltg.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"

#include <memory>

namespace stocklists {

namespace {

constexpr int kTurnoverSheetTextKind = 6;
constexpr int kTurnoverSheetRightKind = 7;
constexpr int kTurnoverSheetDecimalsKind = 12;
// Prices are fixed at two decimals, while quantities use the quantityDecimals of the parameters.
constexpr int kPriceDecimals = 2;

// Reads exactly width bytes and looks for no terminator, so width must not exceed the field: 8 for
// ckod, 40 for cnev.
QString TurnoverSheetText(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

// Both ends are trimmed of their padding, so "A1  " and "B9" give "A1 - B9"; an open range shows
// just the dash.
QString Range(const QByteArray& from, const QByteArray& to)
{
    return QString::fromLatin1(from.trimmed()) + QStringLiteral(" - ") + QString::fromLatin1(to.trimmed());
}

class TTurnoverSheetTurnoverWriter {
public:
    TTurnoverSheetTurnoverWriter(const TTurnoverSheetParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    void WritePageHead();
    void WriteItem(const TTurnoverItemRow& item);
    void WriteTotal(const TTurnoverArticle& article);
    // A missing price leaves its cell empty, which keeps it apart from a real price of 0.
    void Price(int col, const std::optional<double>& value)
    {
        if (value)
            pri_->WriteFloat(col, kPriceDecimals, *value, kTurnoverSheetDecimalsKind);
    }

    // Both references are only borrowed; the caller's parameters and run have to outlive the
    // writer.
    const TTurnoverSheetParams& p_;
    listings::TListingRun& run_;
    std::unique_ptr<TF1Pri> pri_;
    QString article_;  // the article the detailed page is of
};

void TTurnoverSheetTurnoverWriter::WritePageHead()
{
    TF1Pri& pri = *pri_;
    // value() answers an empty string for an index past the end, so a short text list gives blank
    // labels and no failure.
    const QStringList& t = p_.texts;
    const TTurnoverParams& r = p_.run;
    const QString none = t.value(17);
    // The detailed form puts the right-hand values one column further to the right.
    const int valueCol = p_.detailed ? 6 : 5;
    pri.WritePageHeader(t.value(0), QStringLiteral("ELis01"));
    // Styling starts at the current row and must precede the writing; the 4 matches the four
    // info() calls below, as the 2 further down matches the two header lines.
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 4);
    const auto info = [&](const QString& leftLabel, const QString& left, const QString& rightLabel,
                          const QString& right) {
        pri.WriteCell(1, leftLabel, kTurnoverSheetRightKind);
        pri.WriteCell(2, left, kTurnoverSheetTextKind);
        pri.WriteCell(4, rightLabel, kTurnoverSheetRightKind);
        pri.WriteCell(valueCol, right, kTurnoverSheetTextKind);
        pri.NewLine();
    };
    const auto code = [&none](const QByteArray& value) {
        return value.trimmed().isEmpty() ? none
                                         : QStringLiteral("[") + QString::fromLatin1(value.trimmed()) + QLatin1Char(']');
    };
    info(t.value(9), code(r.JobNumber), t.value(10), code(r.ArticleCollector));
    info(t.value(11), code(r.CustomerCollector), t.value(12), code(r.SupplierCollector));
    info(t.value(14), Range(r.CustomerFrom, r.CustomerTo), t.value(15), Range(r.SupplierFrom, r.SupplierTo));
    info(t.value(13), Range(r.ArticleFrom, r.ArticleTo), t.value(16),
         TF1Pri::FormatPeriodText(r.From.Year, r.From.Month, r.From.Day, r.To.Year, r.To.Month, r.To.Day));
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 2);
    if (p_.detailed) {
        // The head carries the article code, which is why Execute sets article_ before it opens
        // the page.
        pri.WriteRow(1, article_ + QLatin1Char('|') + t.value(4), QStringLiteral("cccccccccccc"));
        pri.NewLine();
        pri.WriteRow(1, t.value(5), QStringLiteral("cccccccccccc"));
    } else {
        pri.WriteRow(1, t.value(1), QStringLiteral("cccccccccccc"));
        pri.NewLine();
        pri.WriteRow(1, t.value(2), QStringLiteral("cccccccccccc"));
    }
    pri.NewLine();
}

// Items use the columns of the detailed total row, so that each figure stands above its sum.
// Quantities go to 2 (purchase before the period), 3 (purchase within it) or 4 (sale), and prices
// to 6 (purchase) or 8 (sale).
void TTurnoverSheetTurnoverWriter::WriteItem(const TTurnoverItemRow& item)
{
    TF1Pri& pri = *pri_;
    pri.WriteCell(1, item.Voucher, kTurnoverSheetTextKind);
    if (item.Purchase) {
        pri.WriteFloat(item.BeforePeriod ? 2 : 3, p_.quantityDecimals, item.Quantity, kTurnoverSheetDecimalsKind);
        Price(6, item.UnitPrice);
    } else {
        pri.WriteFloat(4, p_.quantityDecimals, item.Quantity, kTurnoverSheetDecimalsKind);
        Price(8, item.UnitPrice);
    }
    pri.NewLine();
}

void TTurnoverSheetTurnoverWriter::WriteTotal(const TTurnoverArticle& article)
{
    TF1Pri& pri = *pri_;
    const TTurnoverTotals totals = TurnoverTotals(article.Sums);
    const TTurnoverSums& s = article.Sums;
    // The column runs along because the summary form has the article name in column 2, which
    // shifts everything after it by one: the average purchase price lands in 6 in the detailed
    // form and in 7 in the summary.
    int col = 1;
    pri.WriteCell(col++, TurnoverSheetText(article.Article.ckod, 8), kTurnoverSheetTextKind);
    if (p_.detailed)
        pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    else
        pri.WriteCell(col++, TurnoverSheetText(article.Article.cnev, 40), kTurnoverSheetTextKind);
    for (double quantity : {s.Opening, s.Purchased, s.Sold})
        pri.WriteFloat(col++, p_.quantityDecimals, quantity, kTurnoverSheetDecimalsKind);
    pri.WriteFloat(col++, kPriceDecimals, article.Article.ar, kTurnoverSheetDecimalsKind);
    Price(col++, totals.AveragePurchase);
    Price(col++, article.SupplierPrice);
    Price(col++, totals.AverageSale);
    pri.WriteFloat(col++, kPriceDecimals, totals.Difference, kTurnoverSheetDecimalsKind);
    Price(col, article.SpecialPrice);
    pri.NewLine();
}

void TTurnoverSheetTurnoverWriter::Execute()
{
    std::unique_ptr<costs::TKltg> costs;
    // The cost object is made before any sheet, so when this fails the run is discarded with
    // nothing written.
    try {
        costs = std::make_unique<costs::TKltg>();
    } catch (const EBorvikaException&) {
        run_.Discard();
        return;
    }
    costs->SetTopMan(&run_.Man());
    if (p_.byPartner) {
        // The grouping by partner is not made: its sheet stays empty.
        pri_ = std::make_unique<TF1Pri>(run_.Book(), [] {}, p_.texts.value(8), run_.Options().pageFeed);
        run_.Alert(QStringLiteral("Fejlesztés alatt"));
        return;
    }
    TTurnoverRun analysis(run_.Man(), *costs, p_.run);
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); },
                                    p_.texts.value(p_.detailed ? 6 : 3), run_.Options().pageFeed);
    // The summary opens its only explicit page here; the detailed form opens one for each article
    // in the loop.
    if (!p_.detailed)
        pri_->NewPage(false);
    for (TTurnoverArticle article; analysis.NextArticle(article);) {
        run_.Progress([&article] { return TurnoverSheetText(article.Article.ckod, 8); });
        // A stop leaves the rows written so far in the book, since nothing is discarded here.
        if (run_.Stopped())
            return;
        if (p_.detailed) {
            article_ = TurnoverSheetText(article.Article.ckod, 8);
            pri_->NewPage(false);
            for (const TTurnoverItemRow& item : article.Items)
                WriteItem(item);
        }
        // An article without a total row still has its page and items in the detailed form.
        if (TurnoverTotals(article.Sums).HasRow)
            WriteTotal(article);
    }
}

} // namespace

void TTurnoverSheet::Execute(listings::TListingRun& run)
{
    TTurnoverSheetTurnoverWriter(params_, run).Execute();
}

} // namespace stocklists
