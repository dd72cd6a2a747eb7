/*
 * Runs workers under the modal thread form and checks how they finish: normally, cancelled by
 * button or timer, with an error, or directly on the calling thread. TStepWorker sets its
 * progress, then waits on atomic flags, so a test decides when it goes on. Handlers queued with
 * WhenModal act while Execute blocks, and poll with timers because the worker advances on another
 * thread. Workers handed to a form are not deleted by the tests; QPointer shows when they are
 * gone.
 */
#include "base/containers/TProcessBar.h"
#include "base/containers/TXThread.h"
#include "base/containers/TfrmMsg.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "tests/base/containers/ModalKit.h"

#include <QLabel>
#include <QPointer>

#include <atomic>

namespace {

// Reports a position, collects lines, and waits for the test's go-ahead (or a
// cancel) before it ends.
class TStepWorker : public TXThread {
public:
    // These two flags are touched by both threads while the worker runs, hence atomic. Fail is a
    // plain bool and has to be set before the worker starts.
    std::atomic<bool> Release{false};
    std::atomic<bool> Reached{false};
    bool Fail = false;

protected:
    void DoWork() override
    {
        SetActionText("Tételek könyvelése");
        Position = 50;
        AddMessage("Első üzenet");
        // Reached is set last, so whoever sees it true knows that the text, the position and the
        // first message have already been given.
        Reached = true;
        while (!Release && !Terminated())
            QThread::msleep(2);
        // The failure is checked before the cancel state and before the second message, so a
        // failing worker leaves just its first message behind.
        if (Fail)
            throw EBorvikaException("a lemez megtelt");
        if (!Terminated())
            AddMessage("Második üzenet");
    }
};

class ThreadFormTest : public ModalTest {};

TEST_F(ThreadFormTest, AWorkerReportsProgressAndItsMessagesShowAtTheEnd)
{
    TfrmThread form;
    auto* worker = new TStepWorker;
    QPointer<TXThread> alive(worker);
    bool sawProgress = false;
    QString shown;
    WhenModal<TfrmThread>([&](TfrmThread* f) {
        auto* poll = new QTimer(f);
        poll->setInterval(20);
        // The form and the timer are copied into the closure, since they are locals of a handler
        // that has returned when the timer fires. Making the form the context object ends the
        // connection with it.
        QObject::connect(poll, &QTimer::timeout, f, [&, f, poll] {
            if (worker->Reached && f->Bar->Position() == 50 && f->lbActionText->text() == "Tételek könyvelése") {
                sawProgress = true;
                poll->stop();
                // The worker is let go only once the form itself displays the position and the
                // text, so Execute cannot return before the progress has been seen.
                worker->Release = true;
            }
        });
        poll->start();
    });
    WhenModal<TfrmMsg>([&](TfrmMsg* msg) {
        shown = msg->Text();
        msg->reject();
    });
    EXPECT_TRUE(form.Execute(worker));
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(shown, "Első üzenet\nMásodik üzenet");
    QCoreApplication::processEvents();
    // Deferred deletions are not carried out by a plain processEvents outside an event loop, so
    // they are sent explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ThreadFormTest, PardonStopsTheWorkerAndShowsNothing)
{
    // The form is on the heap because the test deletes it through deleteLater while the worker may
    // still be running.
    auto* form = new TfrmThread;
    auto* worker = new TStepWorker;
    bool messageShown = false;
    WhenModal<TfrmThread>([&](TfrmThread* f) {
        auto* poll = new QTimer(f);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, f, [&, f, poll] {
            // Cancelling waits for Reached, so a first message has been collected by then; the
            // later check that no message window appeared therefore means it was withheld.
            if (worker->Reached) {
                poll->stop();
                f->btnCancel->click();
            }
        });
        poll->start();
    });
    WhenModal<TfrmMsg>([&](TfrmMsg* msg) {
        messageShown = true;
        msg->reject();
    });
    EXPECT_FALSE(form->Execute(worker));
    // The worker can still be read here, since its deletion needs events that are processed
    // further down.
    EXPECT_TRUE(worker->Cancelled());
    EXPECT_EQ(form->lbActionText->text(), "Befejezés...");
    // Released while the worker may still run: the form waits for it.
    QPointer<TfrmThread> formAlive(form);
    QPointer<TXThread> workerAlive(worker);
    form->deleteLater();
    // Form and worker go away in their own time, so up to 200 rounds of events and deferred
    // deletions are allowed, ending as soon as both pointers are null.
    for (int i = 0; i < 200 && (formAlive || workerAlive); ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    EXPECT_TRUE(formAlive.isNull());
    EXPECT_TRUE(workerAlive.isNull());
    QCoreApplication::processEvents();
    EXPECT_FALSE(messageShown);
}

TEST_F(ThreadFormTest, AFailingWorkerIsAFailureAndShowsItsError)
{
    TfrmThread form;
    auto* worker = new TStepWorker;
    // Both flags are set before the start, so the worker passes its wait at once and throws. The
    // lines collected before the error are kept, and the exception's text is put in brackets after
    // a fixed sentence.
    worker->Fail = true;
    worker->Release = true;
    QString shown;
    WhenModal<TfrmMsg>([&](TfrmMsg* msg) {
        shown = msg->Text();
        msg->reject();
    });
    EXPECT_FALSE(form.Execute(worker));
    EXPECT_EQ(shown, "Első üzenet\nHiba történt a művelet végzése közben (a lemez megtelt)");
}

TEST_F(ThreadFormTest, TheAutomaticTimerPressesPardon)
{
    TfrmThread form;
    // No handler presses a button and Release stays false, so the timer's cancel is the one thing
    // that can end this worker's wait.
    form.SetAutoTimer(0);
    auto* worker = new TStepWorker;
    EXPECT_FALSE(form.Execute(worker));
    EXPECT_TRUE(worker->Cancelled());
    // Execute may return while a cancelled worker is still finishing, so the thread is waited for
    // before the form is destroyed at the end of the test.
    worker->wait();
}

TEST_F(ThreadFormTest, AStoppedWorkerThatStillCallsTheWindowThreadEndsBeforeExecuteToEndReturns)
{
    // After "&Pardon" the worker finishes its step by writing through the
    // window thread: waiting for it there without serving it would hang.
    struct TLastCellWorker : TXThread {
        // A local class cannot use the test's local variables, so the flag is reached through a
        // pointer that must be set before the start.
        std::atomic<bool>* written;
        void DoWork() override
        {
            while (!Terminated())
                QThread::msleep(2);
            Synchronize([this] { *written = true; });
        }
    };
    std::atomic<bool> written{false};
    TfrmThread form;
    form.SetAutoTimer(0);
    auto* worker = new TLastCellWorker;
    worker->written = &written;
    QPointer<TXThread> alive(worker);
    EXPECT_FALSE(form.ExecuteToEnd(worker));
    // No events are processed between the return and this check, so the synchronized write must
    // have been served inside ExecuteToEnd. The worker may already be deleted, which is why the
    // pointer is tested before isFinished is called.
    EXPECT_TRUE(written);
    EXPECT_TRUE(alive.isNull() || alive->isFinished());
}

TEST_F(ThreadFormTest, RunOnTheWindowThreadTheSameWorkCallsDirectly)
{
    struct TDirect : TXThread {
        void DoWork() override { AddMessage("kész"); }
    };
    auto* worker = new TDirect;
    bool finished = false;
    worker->OnFinish = [&](TXThread*) { finished = true; };
    // RunHere does the work and calls OnFinish before it returns, so the results can be read at
    // once. No form takes the worker over, and the test deletes it itself.
    worker->RunHere();
    EXPECT_TRUE(finished);
    EXPECT_EQ(worker->Messages(), QStringList{"kész"});
    delete worker;
}

}  // namespace
