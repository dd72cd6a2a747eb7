/*
 * Writes the sheets of one collector by walking its vouchers in partner order and printing through
 * TF1Pri. The tour summary prints vouchers while it walks and gathers article sums on the way,
 * which the article sheet then prints, so the two have to run in that order. The shortage list
 * gathers all its quantities first and prints afterwards. The page heads come from the OnNewPage
 * callback, which is set before the first NewPage in each writer.
 */
#include "app/collectors/summaries/rules/CollectorSheets.h"

#include "app/collectors/summaries/rules/CollectorRecords.h"
#include "base/core/CodePage.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"

#include <QByteArray>

#include <map>
#include <tuple>
#include <utility>

namespace collectors {
namespace {

constexpr int kLeftText = 6;
constexpr int kQuantity = 4;
constexpr int kMoney = 5;
constexpr int kWholeNumber = 0;

// The information rows under every page head.
void WriteInfoRows(TF1Pri& pri, TTopMan& man, const TCollectorSheetInput& input)
{
    const schema::BIZGYU_Record& collector = input.Collector;
    const int first = pri.Book->Row();
    pri.WriteCell(1, input.Line(text_line::CodeLabel) + QString::number(collector.kod), kLeftText);
    pri.WriteCell(3, input.Line(text_line::DeliveryLabel) + input.DeliveryText, kLeftText);
    pri.NewLine();
    pri.WriteCell(1, input.Line(text_line::CodeLabel + 1) + FieldText(collector.nev, sizeof collector.nev), kLeftText);
    pri.NewLine();
    pri.WriteCell(1, input.Line(text_line::CodeLabel + 2) + FieldText(collector.tarifa, sizeof collector.tarifa),
                  kLeftText);
    pri.NewLine();
    pri.WriteCell(1, input.Line(text_line::CodeLabel + 3)
                         + man.UgyfelName(FieldText(collector.ugyf, sizeof collector.ugyf)), kLeftText);
    pri.NewLine();
    pri.WriteCell(1, input.Line(text_line::CodeLabel + 4)
                         + FieldText(collector.rendszam, sizeof collector.rendszam), kLeftText);
    pri.NewLine();
    // The row count is taken from the position the writes reached, so a row added above is styled
    // without a change here.
    pri.StyleInfoRows(1, std::max<int>(1, pri.ColCount), first, pri.Book->Row() - first);
}

// Head, information rows and the column-header rows.
void WriteHead(TF1Pri& pri, TTopMan& man, const TCollectorSheetInput& input, int title,
               std::initializer_list<std::pair<int, int>> headers)
{
    pri.WritePageHeader(input.Line(title), QStringLiteral("ERTV09"));
    WriteInfoRows(pri, man, input);
    // Each pair is a text line and its column count. The count also sets the length of the format
    // string, so {TourHeader, 4} writes one row with "cccc".
    for (const auto& [line, columns] : headers) {
        pri.StyleColumnHeader(1, columns, pri.Book->Row(), 1);
        pri.WriteRow(1, input.Line(line), QString(columns, u'c'));
        pri.NewLine();
    }
}

bool IsGoodsType(int btip)
{
    // The types whose item rows enter the article sums; vouchers of other types can be listed on
    // the tour sheet but add nothing to the article sheet.
    switch (btip) {
    case 1: case 2: case 7: case 8: case 12: case 13:
        return true;
    default:
        return false;
    }
}

// 0 outgoing (1, 7, 12), 1 incoming (2, 8, 13).
uint8_t DirectionOf(int btip)
{
    // Any type outside the incoming three gives 0, so the caller must have passed IsGoodsType
    // first. Type 12 gives 0 and type 13 gives 1.
    return btip == 2 || btip == 8 || btip == 13 ? 1 : 0;
}

struct TSums {
    double Quantity = 0;
    double Value = 0;
};

// The product or service article of the code; false for a missing one or
// another kind.
bool IsProductOrService(TTopMan& man, const char* code, QString& name)
{
    // The code is the raw field of the item row, used as the key without trimming, so it must be
    // as wide as the ckod field of the article.
    schema::CTORZS_Record article{};
    if (!ReadByKey(man.Ctorzs(), 0, code, sizeof article.ckod, article))
        return false;
    name = FieldText(article.cnev, sizeof article.cnev);
    return article.isz == 5 || article.isz == 6;
}

using TArticleSums = std::map<std::pair<QByteArray, uint8_t>, TSums>;

// Sheet 1; the goods items of the listed vouchers into the sums.
void WriteTourSheet(TTopMan& man, const TCollectorSheetInput& input, TF1Book6& book, TArticleSums& articles)
{
    TF1Pri pri(book, {}, input.Line(text_line::TourWidths), input.PageFeed);
    // The callback captures pri by reference and is assigned after construction; NewPage below is
    // the first call that needs it.
    pri.OnNewPage = [&] { WriteHead(pri, man, input, text_line::Title, {{text_line::TourHeader, 4}}); };
    pri.SheetName = QStringLiteral("NOT");
    pri.NewPage(false);
    const int columns = std::max<int>(4, pri.ColCount);

    // State of the partner group being printed. The partner's sum moves into the grand total when
    // the partner changes. With vouchers of 100 and 50 for one partner and 30 for the next, the
    // first group closes with a subtotal of 150, the second gets no subtotal row, and the grand
    // total is 180.
    int rowNumber = 0, partnerRows = 0;
    double partnerSum = 0, grandTotal = 0;
    QByteArray partner;
    bool first = true;
    auto closeGroup = [&] {
        // A single voucher is its own subtotal, so the total row is left out and just the line
        // break remains.
        if (partnerRows > 1) {
            pri.StyleTotalRow(1, columns, pri.Book->Row(), 1);
            pri.WriteCell(2, input.Line(text_line::PartnerTotal), kLeftText);
            pri.WriteFloat(4, 2, partnerSum, kMoney);
        }
        pri.NewLine();
    };
    ForEachCollectorVoucher(man, input.Collector.kod, [&](const vouchers::THeader& header) {
        const QByteArray code(header.ugyf, sizeof header.ugyf);
        // The first voucher sets the partner without closing a group, as none is open yet. Groups
        // form from neighbouring headers with equal codes, which works because key 12 delivers the
        // vouchers by partner.
        if (first) {
            partner = code;
            first = false;
        } else if (code != partner) {
            // A partner whose vouchers were all unticked has printed nothing and gets no closing
            // row.
            if (partnerRows > 0)
                closeGroup();
            grandTotal += partnerSum;
            partnerSum = 0;
            partnerRows = 0;
            partner = code;
        }
        // Checked after the partner change, so an unticked voucher still ends the previous
        // partner's group. Types of 15 and above have no entry in the array and are skipped before
        // it is indexed.
        if (header.btip >= input.TickedTypes.size() || !input.TickedTypes[header.btip])
            return;
        pri.WriteInt(1, ++rowNumber, kWholeNumber);
        pri.WriteCell(2, man.UgyfelName(FieldText(header.ugyf, sizeof header.ugyf)), kLeftText);
        pri.WriteCell(3, FieldText(header.bszam, sizeof header.bszam), kLeftText);
        pri.WriteFloat(4, 2, header.ertek, kMoney);
        pri.NewLine();
        partnerSum += header.ertek;
        ++partnerRows;
        if (!IsGoodsType(header.btip))
            return;
        ForEachItemRow(man, header, [&](const vouchers::TRow& row) {
            QString name;
            if (!IsProductOrService(man, row.ckod, name))
                return;
            // A new key starts from zero sums. The direction is part of the key, so an article
            // both issued and received gets two entries, the outgoing one first.
            TSums& sums = articles[{QByteArray(row.ckod, sizeof row.ckod), DirectionOf(header.btip)}];
            sums.Quantity += row.menny;
            sums.Value += row.ertek;
        });
    });
    if (partnerRows > 0 && partnerSum != 0)
        closeGroup();
    // The loop adds a partner's sum only when the next partner appears, so the last one is added
    // here.
    grandTotal += partnerSum;
    pri.StyleGrandTotalRow(1, columns, pri.Book->Row(), 1);
    pri.WriteCell(2, input.Line(text_line::GrandTotal), kLeftText);
    pri.WriteFloat(4, 2, grandTotal, kMoney);
    pri.NewLine();
}

void WriteArticleSheet(TTopMan& man, const TCollectorSheetInput& input, TF1Book6& book,
                       const TArticleSums& articles)
{
    TF1Pri pri(book, {}, input.Line(text_line::ArticleWidths), input.PageFeed);
    pri.OnNewPage = [&] {
        WriteHead(pri, man, input, text_line::Title,
                  {{text_line::ArticleHeader1, 6}, {text_line::ArticleHeader2, 6}});
    };
    pri.SheetName = QStringLiteral("NOT");
    pri.NewPage(true);
    // Direction 0 uses entries 0 and 1, direction 1 entries 2 and 3. An incoming row therefore
    // prints in columns 5 and 6 and adds to entries 2 and 3, which the total row puts back under
    // the same columns.
    std::array<double, 4> totals{};  // quantity and value out, then in
    for (const auto& [key, sums] : articles) {
        const auto& [code, direction] = key;
        pri.WriteCell(1, FieldText(code.constData(), code.size()), kLeftText);
        pri.WriteCell(2, man.CtorzsName(FromCp1250(code)), kLeftText);
        const int column = direction == 0 ? 3 : 5;
        pri.WriteFloat(column, input.QuantityDecimals, sums.Quantity, kQuantity);
        pri.WriteFloat(column + 1, 2, sums.Value, kMoney);
        totals[direction * 2] += sums.Quantity;
        totals[direction * 2 + 1] += sums.Value;
        pri.NewLine();
    }
    pri.WriteCell(1, input.Line(text_line::ArticleTotal), kLeftText);
    // Even entries are quantities and take the configured decimals; odd ones are values with 2
    // decimals.
    for (int i = 0; i < 4; ++i)
        pri.WriteFloat(3 + i, i % 2 == 0 ? input.QuantityDecimals : 2, totals[i], i % 2 == 0 ? kQuantity : kMoney);
    pri.NewLine();
}

} // namespace

void WriteTourSummary(TTopMan& man, const TCollectorSheetInput& input, TF1Book6& book)
{
    // Filled by the tour sheet and read by the article sheet; it holds ticked vouchers only,
    // because the type check comes before the items are read.
    TArticleSums articles;
    WriteTourSheet(man, input, book, articles);
    WriteArticleSheet(man, input, book, articles);
    book.SetSheetName(1, input.Line(text_line::TourSheetName));
    book.SetSheetName(2, input.Line(text_line::ArticleSheetName));
    book.SetSheet(1);
}

void WriteShortageList(TTopMan& man, const TCollectorSheetInput& input, TF1Book6& book)
{
    // Item code, article, voucher number.
    std::map<std::tuple<QByteArray, QByteArray, QByteArray>, double> quantities;
    // Rows with the same three values add up to one line, as when an article stands twice on one
    // voucher. The ticked types are not consulted.
    ForEachCollectorVoucher(man, input.Collector.kod, [&](const vouchers::THeader& header) {
        ForEachItemRow(man, header, [&](const vouchers::TRow& row) {
            quantities[{QByteArray(row.ugyf, sizeof row.ugyf), QByteArray(row.ckod, sizeof row.ckod),
                        QByteArray(header.bszam, sizeof header.bszam)}] += row.menny;
        });
    });
    TF1Pri pri(book, {}, input.Line(text_line::ShortageWidths), input.PageFeed);
    pri.OnNewPage = [&] { WriteHead(pri, man, input, text_line::ShortageTitle, {{text_line::ShortageHeader, 5}}); };
    pri.NewPage(false);
    for (const auto& [key, quantity] : quantities) {
        // The map orders the lines by item code, article and voucher number, while the printed
        // columns put the voucher number before the article.
        const auto& [item, article, number] = key;
        pri.WriteCell(1, FieldText(item.constData(), item.size()), kLeftText);
        pri.WriteCell(2, FieldText(number.constData(), number.size()), kLeftText);
        pri.WriteCell(3, FieldText(article.constData(), article.size()), kLeftText);
        pri.WriteCell(4, man.CtorzsName(FromCp1250(article)), kLeftText);
        pri.WriteFloat(5, input.QuantityDecimals, quantity, kQuantity);
        pri.NewLine();
    }
}

} // namespace collectors
