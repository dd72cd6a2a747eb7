/*
 * Loads the root nodes on a worker thread and passes them to the caller's function on the window
 * thread. The signal is queued to the progress form, and the calls still posted after the worker's
 * end are delivered by hand before the form is destroyed.
 */
#include "app/production/bom/TAnyagnormaThread.h"

#include "base/containers/TfrmThread.h"
#include "base/tables/TTopMan.h"

#include <QCoreApplication>
#include <QEvent>

TAnyagnormaThread::TAnyagnormaThread(const TBomFilter& filter, QObject* parent) : TXThread({}, parent), filter_(filter)
{
    // A queued signal stores its argument, so Qt must know the type.
    qRegisterMetaType<TBomNodeRecord>();
}

void TAnyagnormaThread::DoWork()
{
    SetTitle(QStringLiteral("Az anygnormák kigyűjtése"));
    TTopMan man;
    QStringList messages;
    // The stop request takes effect between two headers.
    LoadBomRoots(
        man, filter_, [this] { return Terminated(); }, [this](const TBomNodeRecord& node) { emit RootFound(node); },
        messages);
    for (const QString& message : messages)
        AddMessage(message);
}

bool LoadBomTree(QWidget* owner, const TBomFilter& filter, const std::function<void(const TBomNodeRecord&)>& added)
{
    TfrmThread form(owner);
    form.SetStepping(true);
    auto* thread = new TAnyagnormaThread(filter);
    QObject::connect(thread, &TAnyagnormaThread::RootFound, &form, [added](const TBomNodeRecord& node) { added(node); },
                     Qt::QueuedConnection);
    const bool completed = form.ExecuteToEnd(TXThread::CreateWithProgress(&form, thread));
    // The roots still queued reach the tree before the form goes.
    QCoreApplication::sendPostedEvents(&form, QEvent::MetaCall);
    return completed;
}
