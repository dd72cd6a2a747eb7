/*
 * Collects the stock change figures per article and, as a separate step, writes them to a sheet.
 * TStockChangeWork::Execute walks the articles, has the cost engine work out a row for each and
 * keeps the rows in the work object; it discards the listing's own output. WriteStockChangeSheet
 * later takes such rows and writes heads and figures to whatever book it is given, so it needs
 * neither the tables nor the engine.
 */
#include "app/stocklists/StockChangeSheet.h"

#include "app/costs/TKltg.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"

#include <QCoreApplication>
#include <QThread>

namespace stocklists {

namespace {

constexpr int kStockChangeSheetTextKind = 6;
constexpr int kRightKind = 7;
constexpr int kCentredKind = 8;
constexpr int kStockChangeSheetNumberKind = 12;
constexpr int kMoneyDecimals = 2;

// The caller's private BIZTET cursor, closed also when the work raises.
class TPrivateItems {
public:
    explicit TPrivateItems(TTopMan& man) : man_(man)
    {
        // Must be set before the Biztet call, which is the request it is meant for.
        man_.ForceNew = true;
        file_ = man_.Biztet();
    }
    ~TPrivateItems() { man_.CloseFile(file_); }
    // Copying is barred because each copy would close the same file in its destructor.
    TPrivateItems(const TPrivateItems&) = delete;
    TPrivateItems& operator=(const TPrivateItems&) = delete;
    TTopFile& File() { return *file_; }

private:
    TTopMan& man_;
    TTopFile* file_;
};

void StockChangeSheetWriteRow(TF1Pri& pri, const TStockChangeRow& row)
{
    const int quantityDecimals = Sysr().kpmenytiz;
    const auto value = [&pri](int col, double number) { pri.WriteFloat(col, kMoneyDecimals, number, kStockChangeSheetNumberKind); };
    const auto quantity = [&](int col, double number) { pri.WriteFloat(col, quantityDecimals, number, kStockChangeSheetNumberKind); };
    // UnitPrice decides whether amount and count give a price that can be shown; if not, a centred
    // dash takes the place of a number.
    const auto price = [&pri](int col, double amount, double count, int decimals) {
        const TUnitPrice unit = UnitPrice(amount, count);
        if (unit.Shown)
            pri.WriteFloat(col, decimals, unit.Value, kStockChangeSheetNumberKind);
        else
            pri.WriteCell(col, QStringLiteral("-"), kCentredKind);
    };
    pri.WriteCell(1, row.Code, kStockChangeSheetTextKind);
    pri.WriteCell(2, row.Name, kStockChangeSheetTextKind);
    value(3, row.VN);
    quantity(4, row.QN);
    price(5, row.VN, row.QN, kMoneyDecimals);
    value(6, row.A1);
    value(7, row.A2);
    value(8, row.A3);
    // The rest of VI after A1, A2 and A3, so columns 6 to 9 add up to column 10: with VI 100 and
    // parts of 50, 20 and 10 this shows 20.
    value(9, row.VI - row.A1 - row.A2 - row.A3);
    value(10, row.VI);
    quantity(11, row.QI);
    price(12, row.VI, row.QI, kMoneyDecimals);
    value(13, row.VK);
    quantity(14, row.QK);
    price(15, row.VK, row.QK, quantityDecimals);
    value(16, row.C);
    quantity(17, row.QO);
    price(18, row.C, row.QO, kMoneyDecimals);
    // The closing figures are computed by the row itself, so columns 19 to 21 rest on the same two
    // results.
    value(19, row.ClosingValue());
    quantity(20, row.ClosingQuantity());
    price(21, row.ClosingValue(), row.ClosingQuantity(), kMoneyDecimals);
    pri.NewLine();
}

} // namespace

void TStockChangeWork::Execute(listings::TListingRun& run)
{
    TTopMan& man = run.Man();
    costs::TKltg engine;
    engine.SetTopMan(&man);
    engine.SetMethod(params_.Method);
    TPrivateItems items(man);
    // The callback returns false to end the walk. The stop is tested before the row is worked out,
    // so no time goes into an article that is no longer wanted.
    WalkStockChangeArticles(man, params_, [&](const schema::CTORZS_Record& article) {
        run.Progress([&article] { return FromCp1250(QByteArrayView(article.ckod, 8)).trimmed(); });
        if (run.Stopped())
            return false;
        rows_.push_back(StockChangeRowOf(engine, items.File(), article, params_));
        return true;
    });
    // A stopped run keeps the rows gathered so far; this flag lets the caller tell them from a
    // full list.
    complete_ = !run.Stopped();
    // Without the movement kinds (no kontener.ini) the rows are all 0: say
    // why. On the window thread the engine said it already.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        for (const QString& message : engine.Messages)
            run.Alert(message);
    // The window writes the sheet into a viewer of its own.
    run.Discard();
}

int WriteStockChangeSheet(TF1Book6& book, const std::vector<TStockChangeRow>& rows, const QStringList& texts,
                          const QString& dateText, bool pageFeed)
{
    // The head callback is needed to construct the TF1Pri it writes to, so it reaches it through
    // this pointer. The pointer must be set before the first NewPage, or the callback would
    // dereference null.
    TF1Pri* writer = nullptr;
    const auto head = [&] {
        TF1Pri& pri = *writer;
        pri.WritePageHeader(texts.value(0), QStringLiteral("KESZV12"));
        pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 2);
        pri.WriteCell(2, texts.value(1), kRightKind);
        pri.WriteCell(3, dateText, kStockChangeSheetTextKind);
        pri.NewLine();
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 2);
        // Two head lines, matching the two rows styled just above.
        for (int line : {2, 3}) {
            pri.WriteRow(1, texts.value(line), QStringLiteral("cccccccccccccccccccccc"));
            pri.NewLine();
        }
    };
    TF1Pri pri(book, head, texts.value(4), pageFeed);
    writer = &pri;
    pri.NewPage(false);
    // Read after the head and before the first article, so it is the row below the heads even when
    // rows is empty.
    const int first = book.Row();
    for (const TStockChangeRow& row : rows)
        StockChangeSheetWriteRow(pri, row);
    return first;
}

} // namespace stocklists
