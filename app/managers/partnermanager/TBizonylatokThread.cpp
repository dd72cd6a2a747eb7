/*
 * Collects voucher rows on a worker thread and posts them in batches to the receiver's event loop.
 * The walk's callback fills a batch, Send empties it, and an exception ends the run with its
 * message in failure_, which has no lock and is to be read after the thread has finished.
 */
#include "app/managers/partnermanager/TBizonylatokThread.h"

#include "app/vouchers/TDMFkw32.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"

#include <exception>

TBizonylatokThread::TBizonylatokThread(const QByteArray& partner,
                                       const partnermanager::TVoucherPageSettings& settings, QObject* receiver,
                                       TRows onRows)
    : QThread(receiver), partner_(partner), settings_(settings), receiver_(receiver), onRows_(std::move(onRows))
{
}

void TBizonylatokThread::Send(QList<partnermanager::TVoucherRow>& batch)
{
    if (batch.isEmpty())
        return;
    QMetaObject::invokeMethod(
        receiver_, [onRows = onRows_, rows = std::move(batch)]() mutable { onRows(std::move(rows)); },
        Qt::QueuedConnection);
    // The rows were moved into the queued call; assigning an empty list gives the next batch a
    // defined start.
    batch = {};
}

void TBizonylatokThread::run()
{
    try {
        TDMFkw32 data;
        // No error box from this thread: a failed read ends the walk and is told at its end.
        data.Bizfej().ErrorMsg = false;
        QList<partnermanager::TVoucherRow> batch;
        partnermanager::WalkPartnerVouchers(
            data, partner_, settings_, [this] { return isInterruptionRequested(); },
            [&](partnermanager::TVoucherRow&& row) {
                batch.append(std::move(row));
                if (batch.size() >= BatchSize)
                    Send(batch);
            });
        // Sends the remainder: 450 rows go out as 200, 200 and 50.
        Send(batch);
    } catch (const Exception& error) {
        failure_ = error.Message();
    } catch (const std::exception& error) {
        failure_ = QString::fromUtf8(error.what());
    }
}
