/*
 * Lists stock movement sums per article, on one sheet for the whole warehouse set and one for each
 * warehouse. TStockQuantitySheet passes its parameters to a TQuantityWriter, which works in two
 * phases. Execute first reads the article range and keeps the sums of each admitted article in
 * articles_, then goes through the sheets and lets WriteSheet print one slot of those sums. The
 * sheet number is also the slot number, so StockListSheets and the Sums filled by TStockListRun
 * must keep the same order.
 */
#include "app/stocklists/StockQuantitySheet.h"

#include "app/stocklists/rules/StockOverview.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cstring>
#include <memory>

namespace stocklists {

namespace {

namespace op = engine::op;

constexpr int kStockQuantitySheetTextKind = 6;
constexpr int kStockQuantitySheetRightKind = 7;
constexpr int kStockQuantitySheetNumberKind = 12;
constexpr uint8_t kStockQuantitySheetStockArticle = 5;  // CTORZS isz

// One admitted article with its sums for all sheets; Sums is indexed by sheet, with the whole set
// at 0.
struct TArticleRows {
    QString Code, Name;
    std::vector<TStockSlot> Sums;
};

class TQuantityWriter {
public:
    TQuantityWriter(const TStockQuantityParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    void WritePageHead();
    void WriteSheet(int slot);
    bool Combined() const { return p_.kind == TStockListKind::Both; }

    const TStockQuantityParams& p_;
    listings::TListingRun& run_;
    std::unique_ptr<TF1Pri> pri_;
    std::vector<TArticleRows> articles_;
};

void TQuantityWriter::WritePageHead()
{
    TF1Pri& pri = *pri_;
    const QStringList& t = p_.texts;
    const int title = Combined() ? 10 : p_.kind == TStockListKind::Value ? 5 : 0;
    pri.WritePageHeader(t.value(title), QStringLiteral("KESZV08"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 3);
    pri.NewLine();
    pri.WriteCell(2, t.value(1), kStockQuantitySheetRightKind);
    pri.WriteCell(3, p_.periodText, kStockQuantitySheetTextKind);
    pri.NewLine();
    pri.NewLine();
    if (Combined()) {
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 3);
        for (int line : {6, 7, 8}) {
            pri.WriteRow(1, t.value(line), QStringLiteral("cccccccccccccccccccccc"));
            pri.NewLine();
        }
    } else {
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 2);
        for (int line : {2, 3}) {
            pri.WriteRow(1, t.value(line), QStringLiteral("ccccccccccc"));
            pri.NewLine();
        }
    }
}

// Prints the articles that have something to show in this slot, so an article can be on one sheet
// and absent from another. The value kinds end with a totals row, which is written even when no
// article was printed.
void TQuantityWriter::WriteSheet(int slot)
{
    TF1Pri& pri = *pri_;
    std::array<double, kStockSums> totals{};
    const auto number = [&pri](int col, double value) { pri.WriteFloat(col, 2, value, kStockQuantitySheetNumberKind); };
    for (const TArticleRows& article : articles_) {
        const TStockSlot& sums = article.Sums[size_t(slot)];
        const bool quantity = p_.kind == TStockListKind::Quantity;
        // The combined kind is tested by the value rule too, as quantity is true just for the pure
        // quantity list.
        if (quantity ? !StockListShowsQuantityRow(sums) : !StockListShowsValueRow(sums))
            continue;
        pri.WriteCell(1, article.Code, kStockQuantitySheetTextKind);
        pri.WriteCell(2, article.Name, kStockQuantitySheetTextKind);
        if (Combined()) {
            const auto q = StockCombinedColumns(sums.Q);
            const auto v = StockCombinedColumns(sums.V);
            for (size_t i = 0; i < q.size(); ++i) {
                // Quantity and value stand side by side: pair 0 takes columns 3 and 4, pair 1
                // columns 5 and 6, pair 2 columns 7 and 8.
                number(3 + int(i) * 2, q[i]);
                number(4 + int(i) * 2, v[i]);
            }
        } else {
            const auto columns = StockListColumns(quantity ? sums.Q : sums.V);
            for (size_t i = 0; i < columns.size(); ++i)
                number(3 + int(i), columns[i]);
        }
        // The raw value sums are added, and the printed columns are worked out from the totals
        // afterwards by the same function as for a row. Skipped articles do not get here.
        for (int i = 0; i < kStockSums; ++i)
            totals[size_t(i)] += sums.V[size_t(i)];
        pri.NewLine();
    }
    // Quantities of different articles are not added up, so this kind has no totals row.
    if (p_.kind == TStockListKind::Quantity)
        return;
    if (Combined()) {
        const auto columns = StockCombinedColumns(totals);
        // The totals are values, so they go in the value columns 4, 6, 8 and on; the quantity
        // columns stay empty.
        for (size_t i = 0; i < columns.size(); ++i)
            number(4 + int(i) * 2, columns[i]);
    } else {
        const auto columns = StockListColumns(totals);
        for (size_t i = 0; i < columns.size(); ++i)
            number(3 + int(i), columns[i]);
    }
    pri.NewLine();
}

void TQuantityWriter::Execute()
{
    TTopMan& man = run_.Man();
    TStockListRun items(man, p_.run);
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, p_.from.leftJustified(8, ' ', true).constData(), 8);
    // Padding makes the bound comparable with the fixed eight-byte code. An upper bound of "A1"
    // includes A1 but not A10, because the space after A1 sorts before the 0.
    const QByteArray to = p_.to.trimmed().isEmpty() ? QByteArray(8, char(0xFF)) : p_.to.leftJustified(8, ' ', true);
    for (bool on = man.Ctorzs()->btrv(op::kGetGreaterOrEqual, &article, 0, key);
         on && std::memcmp(article.ckod, to.constData(), 8) <= 0;
         on = man.Ctorzs()->btrv(op::kGetNext, &article, 0, key)) {
        run_.Progress([&article] { return FromCp1250(QByteArrayView(article.ckod, 8)).trimmed(); });
        // The book is first written to after this loop, so a stop here leaves no half-filled sheet
        // from this writer.
        if (run_.Stopped())
            return;
        // articleType below 0 switches the type test off. Status 0 is what is refused here,
        // whereas the FKV221 sheet asks for status 1.
        if (article.isz != kStockQuantitySheetStockArticle || article.stat == 0 || article.kjel != 1
            || (p_.articleType >= 0 && article.bevall != p_.articleType) || !CollectorAdmits(article, p_.collector))
            continue;
        articles_.push_back({FromCp1250(QByteArrayView(article.ckod, 8)).trimmed(),
                             FromCp1250(QByteArrayView(article.cnev, 40)).trimmed(), items.Article(article)});
    }
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); },
                                    p_.texts.value(Combined() ? 9 : 4), run_.Options().pageFeed);
    pri_->SheetName = QStringLiteral("NOT");
    const std::vector<QByteArray> sheets = StockListSheets(p_.run.Codes);
    for (size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        const QString name = QString::fromLatin1(sheets[sheet]);
        // The book's first sheet is renamed and the others are added. NewPage then writes the
        // heading on the new sheet before its rows.
        if (sheet == 0)
            pri_->SetSheetName(1, name);
        else
            pri_->AddSheet(name);
        pri_->NewPage(false);
        WriteSheet(int(sheet));
    }
}

} // namespace

void TStockQuantitySheet::Execute(listings::TListingRun& run)
{
    TQuantityWriter(params_, run).Execute();
}

} // namespace stocklists
