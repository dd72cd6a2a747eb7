// The allocation worker: book stock from AKESZL (the total rows), corrected to
// the day and by the movements not yet booked on boxes, against the box stock.
#include "app/stock/stocktaking/TLelltarThread.h"

#include "app/stock/LocationSupport.h"
#include "app/stock/StockCorrection.h"
#include "app/stock/TLokDM.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"

#include <cstring>

namespace stock {

namespace op = engine::op;

// Must be called before the thread starts, since DoWork uses these pointers as set. Only the day
// is copied; rows, module and costs have to outlive the run.
void TLelltarThread::SetParams(std::vector<TAllocationRow>& rows, TLokDM& module, const Date3& day,
                               TKltgSzamol& costs)
{
    rows_ = &rows;
    module_ = &module;
    day_ = day;
    costs_ = &costs;
}

std::vector<TBookStock> TLelltarThread::LoadBookStock()
{
    TLocation& location = module_->Location();
    TTopFile* stock = module_->Man().Akeszl();
    // Takes the filter off again on every way out, including the exception for a missing article.
    // The table belongs to the shared manager, so a filter left on would hide rows from its other
    // users.
    struct TFilterGuard {
        TTopFile* file;
        ~TFilterGuard() { file->SetWhere(QString()); }
    } guard{stock};
    stock->SetWhere(QStringLiteral("(kod=0)"));
    std::vector<TBookStock> book;
    uint8_t key[255] = {};
    schema::AKESZL_Record row{};
    // A cancel ends the loop with a partial list, which DoWork then drops.
    for (bool more = stock->btrv(filtered_op::kGetFirst, &row, 0, key); more && !Terminated();
         more = stock->btrv(op::kGetNextExtended, &row, 0, key)) {
        const QByteArray warehouse(row.raktar, 6);
        if (!location.IsLocationWarehouseCode(warehouse))
            continue;
        schema::CTORZS_Record article{};
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, row.cikk, 8);
        if (!module_->Man().Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey))
            throw EBorvikaException(
                FillText(QStringLiteral("rsNotFoundCikk=Nem található cikk (%s)"), {Trimmed(row.cikk, 8)}));
        if (article.charge != 0)
            continue;  // kept by serial number or charge: not in boxes
        const QByteArray code(row.cikk, 8);
        // The three parts add with their own signs: a stock of 10, 2 pending and a correction of
        // -3 give a book quantity of 9.
        book.push_back({code, warehouse,
                        row.menny + location.PendingQuantity(code, warehouse) +
                            costs_->StockCorrection(article, day_, warehouse)});
    }
    return book;
}

void TLelltarThread::DoWork()
{
    TLocation& location = module_->Location();
    SetActionText(Tr(QStringLiteral("rsKeszletEllenorzes=Készlet ellenörzés...")));
    // Box stock and pending items are set up first, because LoadBookStock asks the location for
    // pending quantities and Run takes its box stock.
    location.BuildBoxStock();
    location.AddPendingItems();
    TBoxAllocation allocation(
        Sysr().kpmenytiz, [&location](const QByteArray& logical) { return location.GetPhysicalWarehouses(logical); },
        [this](int32_t box) {
            schema::LOKBOX_Record record{};
            module_->Man().FindLokbox(box, &record);
            return Trimmed(record.azon, 12);
        },
        [this] { return Terminated(); });
    allocation.OnArticle = [this](const QByteArray& article) {
        SetActionText(Tr(QStringLiteral("rsElofeldolgozas=Előfeldolgozás: ")) + QString::fromLatin1(article).trimmed());
    };
    // Hands the rows over in its destructor, so the caller gets them after success, cancel or
    // exception alike. It is declared after allocation and therefore destroyed before it, while
    // the rows still exist.
    struct TKeepRows {
        TBoxAllocation& allocation;
        std::vector<TAllocationRow>& rows;
        ~TKeepRows() { rows = allocation.Rows(); }
    } keep{allocation, *rows_};
    const std::vector<TBookStock> book = LoadBookStock();
    // A partial book list would show up as differences against the boxes, so a cancelled load must
    // not reach Run.
    if (Terminated())
        return;
    allocation.Run(book, location.BoxStock());
}

} // namespace stock
