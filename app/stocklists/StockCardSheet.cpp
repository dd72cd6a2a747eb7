/*
 * Runs the shared stock card writer on the listing's book, with hooks that pass on its progress
 * and stop requests.
 */
#include "app/stocklists/StockCardSheet.h"

#include "base/core/CodePage.h"
#include "schema/records/CTORZS.h"

namespace stocklists {

void TStockCardSheet::Execute(listings::TListingRun& run)
{
    // Works on a copy, so the run's page feed option does not alter the stored parameters.
    stock::TStockCardSheetParams params = params_;
    params.pageFeed = run.Options().pageFeed;
    stock::TStockCardSheetHooks hooks;
    hooks.progress = [&run](const schema::CTORZS_Record& article) {
        run.Progress([&article] { return FromCp1250(QByteArrayView(article.ckod, 8)).trimmed(); });
    };
    hooks.stopped = [&run] { return run.Stopped(); };
    QString error;
    // Only Failed raises the alert and discards the listing.
    if (stock::WriteStockCardSheet(run.Man(), run.Book(), params, hooks, &error) == stock::TStockCardSheetEnd::Failed) {
        run.Alert(error);
        run.Discard();
    }
}

} // namespace stocklists
