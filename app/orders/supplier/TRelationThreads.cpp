/*
 * Runs a relation walk on its own thread and hands each batch of changes to the receiver's thread
 * as a queued call. A failure is kept as text for the owner to read after the thread has ended.
 */
#include "app/orders/supplier/TRelationThreads.h"

#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"

#include <exception>

namespace supplierorders {

TRelationThread::TRelationThread(TRelationKind kind, QObject* receiver, TChanges onChanges)
    : QThread(receiver), kind_(kind), receiver_(receiver), onChanges_(std::move(onChanges))
{
}

// The record manager is created here so that it belongs to the walking thread. Exceptions are
// turned into text, since one leaving run would end the program.
void TRelationThread::run()
{
    try {
        TTopMan man;
        // No error box from this thread: a failed read ends the walk and is told at its end.
        for (TTopFile* file : {man.Rentuj(), static_cast<TTopFile*>(man.Bizfej()), static_cast<TTopFile*>(man.Ctorzs())})
            file->ErrorMsg = false;
        const bool complete = WalkRelations(
            man, kind_, [this] { return isInterruptionRequested(); },
            [this](QList<TRelationChange>&& batch) {
                // The call carries its own copy of the callback and the batch, so it needs nothing
                // from the thread object when it runs.
                QMetaObject::invokeMethod(
                    receiver_, [onChanges = onChanges_, batch = std::move(batch)] { onChanges(batch); },
                    Qt::QueuedConnection);
            });
        if (!complete)
            failure_ = man.Rentuj()->StatusText();
    } catch (const Exception& error) {
        failure_ = error.Message();
    } catch (const std::exception& error) {
        failure_ = QString::fromUtf8(error.what());
    }
}

TVevoBizThread::TVevoBizThread(QObject* receiver, TChanges onChanges)
    : TRelationThread(TRelationKind::CustomerOrder, receiver, std::move(onChanges))
{
}

TCikkThread::TCikkThread(QObject* receiver, TChanges onChanges)
    : TRelationThread(TRelationKind::Article, receiver, std::move(onChanges))
{
}

} // namespace supplierorders
