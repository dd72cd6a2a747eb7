/*
 * Turns the re-arrangement's lines into two sheets that share one page writer. Both exported
 * functions fold the lines into one entry per article, and the ordered map gives the rows their
 * article-code order. The shared helper sets up the heading and the first page, then calls back
 * for the rows, so the sheets differ only in column widths, heads and row callback.
 */
#include "app/stock/boxwork/rules/ArrangementSheets.h"

#include "base/core/TRst.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"

#include <map>

namespace stock {

namespace {

constexpr int kTextKind = 6;
constexpr int kQuantityKind = 12;

struct TArticleAmount {
    QString name;
    double relocatable = 0;
};

// Per article code its name and book stock in the warehouse.
std::map<QString, TArticleAmount> Relocatable(const std::vector<TArrangeLine>& lines)
{
    std::map<QString, TArticleAmount> amounts;
    // Several lines can carry the same article; emplace keeps the first and ignores the rest, so
    // two lines with stock 10 give 10, not 20.
    for (const TArrangeLine& line : lines)
        amounts.emplace(line.item.article, TArticleAmount{line.item.name, line.item.stock});
    return amounts;
}

void WriteSheet(TF1Book6& book, const TBoxCheckSheetTexts& texts, const QString& widths, const QStringList& heads,
                const std::function<void(TF1Pri&)>& rows)
{
    // The heading callback needs the writer, yet it is handed to that writer's own constructor.
    // The pointer is filled once the object exists and before NewPage, as a heading written
    // earlier would go through null.
    TF1Pri* writer = nullptr;
    TF1Pri pri(
        book,
        [&] {
            writer->WritePageHeader(texts.title, texts.listCode);
            writer->StyleColumnHeader(1, writer->ColCount, writer->Book->Row(), 1);
            // One 'c' per head; the width list needs the same number of columns.
            writer->WriteRow(1, heads.join(u'|'), QString(heads.size(), u'c'));
            writer->NewLine();
        },
        widths, false);
    writer = &pri;
    pri.NewPage(false);
    rows(pri);
}

} // namespace

void WriteAmountSheet(TF1Book6& book, const std::vector<TArrangeLine>& lines, int decimals,
                      const TBoxCheckSheetTexts& texts)
{
    WriteSheet(book, texts, QStringLiteral("15,15,15"),
               {Tr(QStringLiteral("rsCikkKod=Cikk-kód")), Tr(QStringLiteral("rsCikknev=Cikk neve")),
                Tr(QStringLiteral("rsMennyiseg=Mennyiség"))},
               [&](TF1Pri& pri) {
                   for (const auto& [article, amount] : Relocatable(lines)) {
                       pri.WriteCell(1, article, kTextKind);
                       pri.WriteCell(2, amount.name, kTextKind);
                       pri.WriteFloat(3, decimals, amount.relocatable, kQuantityKind);
                       pri.NewLine();
                   }
               });
}

void WriteStatusSheet(TF1Book6& book, const std::vector<TArrangeLine>& lines, int decimals,
                      const TBoxCheckSheetTexts& texts)
{
    const std::map<QString, double> planned = PlannedTotals(lines);
    WriteSheet(book, texts, QStringLiteral("15,15,15,15,15"),
               {Tr(QStringLiteral("rsCikkKod=Cikk-kód")), Tr(QStringLiteral("rsCikknev=Cikk neve")),
                Tr(QStringLiteral("rsKitarolandoMennyiseg=Kitárolandó mennyiség")),
                Tr(QStringLiteral("rsKitaroltMennyiseg=Kitárolt mennyiség")),
                Tr(QStringLiteral("rsSzuksegesKitarol=Szükséges kitárolás"))},
               [&](TF1Pri& pri) {
                   for (const auto& [article, amount] : Relocatable(lines)) {
                       const auto found = planned.find(article);
                       // An article without a planned total counts as 0 moved. It is listed even
                       // when its stock is 0 too, because only a planned total equal to the stock
                       // hides the row.
                       const double moved = found == planned.end() ? 0 : found->second;
                       if (found != planned.end() && moved == amount.relocatable)
                           continue;
                       pri.WriteCell(1, article, kTextKind);
                       pri.WriteCell(2, amount.name, kTextKind);
                       pri.WriteFloat(3, decimals, amount.relocatable, kQuantityKind);
                       pri.WriteFloat(4, decimals, moved, kQuantityKind);
                       // Stock 10 with 4 planned gives 10, 4 and 6; with 12 planned this column is
                       // -2.
                       pri.WriteFloat(5, decimals, amount.relocatable - moved, kQuantityKind);
                       pri.NewLine();
                   }
               });
}

} // namespace stock
