/*
 * Runs scripted jobs in the progress window and checks what it shows, what Execute answers and
 * when it returns. Execute blocks in a modal loop, so each test that has to act meanwhile
 * registers a callback first, through WhileUp or WhenModal, and then starts the job. Job and test
 * meet through a TJobTrace: the job reports Reached, waits, and goes on when the test sets Release
 * or the window stops it. Jobs free themselves and write to their trace while doing so, so Settle
 * has to run before a trace goes out of scope.
 */
#include "base/containers/TfrmMsg.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"
#include "tools/kova/controls/TXThread.h"
#include "tools/kova/controls/TfrmKovaThread.h"
#include "tools/kova/data/EKovaException.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using kova::TfrmKovaThread;

// What a job did, kept outside it: the job frees itself when it ends.
struct TJobTrace {
    // Reached and Release hold the job at a known point, so that the window can be looked at while
    // the job is certain to be running. These flags are atomic because they cross threads.
    std::atomic<bool> Reached{false};
    std::atomic<bool> Release{false};
    std::atomic<bool> SawCancelled{false};
    std::atomic<bool> Ended{false};
    // Written on the window thread as the job finishes its last step.
    bool StepWritten = false;
    // Set on the job's normal way out alone, so false means that it was stopped or raised.
    bool ResultWritten = false;
};

enum class TJobEnd { Normally, RaisesKova, RaisesOther };

// Names its step and position, then waits for the go-ahead or a stop. Once
// stopped it still finishes its step through the window thread, slowly.
class TKovaTestJob : public kova::TXThread {
public:
    TKovaTestJob(TfrmKovaThread* form, TJobTrace& trace, QString caption = QString(),
                 TJobEnd end = TJobEnd::Normally)
        : kova::TXThread(form), trace_(trace), caption_(std::move(caption)), end_(end)
    {
    }
    // Writes to a trace the job does not own, so the trace must outlive the job and not merely the
    // call to Execute.
    ~TKovaTestJob() override { trace_.Ended = true; }

protected:
    void Work() override
    {
        SetCaption(caption_);
        SetActionText(QStringLiteral("Események olvasása"));
        Position = 40;
        AddMessageFmt(QStringLiteral("%d esemény"), {QStringLiteral("12")});
        // Set after the caption, step, position and message, so whoever sees it true knows that
        // these are in place. The window itself shows them later, at its next tick.
        trace_.Reached = true;
        while (!trace_.Release && !Terminated())
            QThread::msleep(2);
        if (Terminated()) {
            trace_.SawCancelled = Cancelled();
            // Long enough that an Execute which did not wait for the job would return with
            // StepWritten still false. The write goes through the window thread, so that thread
            // has to keep serving such calls while it waits for the job to end.
            QThread::msleep(150);
            Synchronize([this] { trace_.StepWritten = true; });
            return;
        }
        if (end_ == TJobEnd::RaisesKova)
            throw kova::data::EKovaException(QStringLiteral("Nem található sablon (Heti)"));
        if (end_ == TJobEnd::RaisesOther)
            throw std::runtime_error("elfogyott a hely");
        Synchronize([this] { trace_.ResultWritten = true; });
    }

private:
    TJobTrace& trace_;
    QString caption_;
    TJobEnd end_;
};

class KovaThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        installation_ = std::make_unique<TTestInstallation>();
        answerer_ = std::make_unique<TMessageBoxAnswerer>();
        // A message box is modal too: unless it is rejected here, the test would stay inside it.
        // The count and the text are kept for the checks.
        WhenModal<TfrmMsg>([this](TfrmMsg* box) {
            ++boxes_;
            shown_ = box->Text();
            box->reject();
        });
    }
    void TearDown() override
    {
        // A timer whose window did not appear still hangs on qApp, with a lambda that holds this
        // fixture. Deleting it at once, and not by deleteLater, keeps it from firing in the next
        // test.
        for (QTimer* timer : qApp->findChildren<QTimer*>(QStringLiteral("WhenModal"), Qt::FindDirectChildrenOnly))
            delete timer;
        answerer_.reset();
        installation_.reset();
    }
    // Runs act on the progress window every 20 ms while it is up, until act
    // answers true.
    static void WhileUp(std::function<bool(TfrmKovaThread*)> act)
    {
        // The poll timer is a child of the window, so it cannot outlive it. act is copied into the
        // lambdas because WhileUp returns before the window is up; what act itself captures by
        // reference must live until Execute has returned.
        WhenModal<TfrmKovaThread>([act](TfrmKovaThread* form) {
            auto* poll = new QTimer(form);
            poll->setInterval(20);
            QObject::connect(poll, &QTimer::timeout, form, [act, form, poll] {
                if (act(form))
                    poll->stop();
            });
            poll->start();
        });
    }
    static void Settle()
    {
        // Called outside any event loop, processEvents does not deliver deferred deletes, so they
        // are sent explicitly. Twenty rounds with a pause, at least 100 ms in all, leave the job's
        // thread time to end.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QThread::msleep(5);
        }
    }

    int boxes_ = 0;
    QString shown_;

private:
    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TMessageBoxAnswerer> answerer_;
};

TEST_F(KovaThreadTest, AJobShowsItsCaptionStepAndPositionAndEndsTrueWithoutABox)
{
    TfrmKovaThread form;
    TJobTrace trace;
    auto* job = new TKovaTestJob(&form, trace, QStringLiteral("Munkaidők listája"));
    bool sawProgress = false;
    WhileUp([&](TfrmKovaThread* f) {
        // Reached alone is not enough, since the window takes the values over at its next tick.
        // Releasing the job before the label has changed could end it with nothing shown.
        if (!trace.Reached || f->lblAction->text() != QStringLiteral("Események olvasása"))
            return false;
        sawProgress = f->lblCaption->text() == QStringLiteral("Munkaidők listája") && f->ProgressBar->value() == 40;
        trace.Release = true;
        return true;
    });
    job->SetCaption(QStringLiteral("Munkaidők listája"));
    EXPECT_TRUE(form.Execute(job));
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Munkaidők listája"));
    EXPECT_TRUE(trace.ResultWritten);
    EXPECT_FALSE(form.isVisible());
    Settle();
    EXPECT_TRUE(trace.Ended);
    // The job did add a message, "12 esemény", but after a normal end messages bring up no box.
    EXPECT_EQ(boxes_, 0);
}

// "&Mégse", Esc and the close box all stop the job; Execute answers only
// once the job has finished its step, and nothing of it comes later.
TEST_F(KovaThreadTest, StoppedMidJobExecuteIsFalseAndReturnsOnlyAfterTheJobEnded)
{
    const struct {
        const char* Id;
        std::function<void(TfrmKovaThread*)> Stop;
    } cases[] = {
        {"button", [](TfrmKovaThread* f) { f->btnCancel->click(); }},
        {"Esc", [](TfrmKovaThread* f) { QTest::keyClick(f, Qt::Key_Escape); }},
        {"close box", [](TfrmKovaThread* f) { f->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        TfrmKovaThread form;
        TJobTrace trace;
        auto* job = new TKovaTestJob(&form, trace);
        QPointer<kova::TXThread> alive(job);
        WhileUp([&](TfrmKovaThread* f) {
            if (!trace.Reached)
                return false;
            c.Stop(f);
            return true;
        });
        EXPECT_FALSE(form.Execute(job));
        EXPECT_TRUE(trace.SawCancelled);
        EXPECT_TRUE(trace.StepWritten);
        // Either state will do: the job has already freed itself, which clears the QPointer, or
        // its thread has finished and the object still awaits deletion. A thread still running
        // would mean that Execute returned too early.
        EXPECT_TRUE(alive.isNull() || alive->isFinished());
        EXPECT_EQ(form.lblAction->text(), QStringLiteral("Befejezés..."));
        EXPECT_FALSE(form.isVisible());
        // Gives a late call from the job the chance to arrive before ResultWritten is checked.
        Settle();
        EXPECT_FALSE(trace.ResultWritten);
        EXPECT_TRUE(trace.Ended);
        EXPECT_EQ(boxes_, 0);

        // The same window runs the next job to its end.
        TJobTrace next;
        auto* second = new TKovaTestJob(&form, next);
        // Released in advance, so the job passes its waiting loop at once. A true answer then
        // shows that nothing of the earlier stop clings to the window.
        next.Release = true;
        EXPECT_TRUE(form.Execute(second));
        EXPECT_TRUE(next.ResultWritten);
        Settle();
    }
}

TEST_F(KovaThreadTest, AJobThatRaisedIsFalseAndItsLinesShowInOneBox)
{
    // Both texts begin with the message the job had added itself, and the error follows on a new
    // line. The wording around the exception's text depends on its type.
    const struct {
        const char* Id;
        TJobEnd End;
        const char* Shown;
    } cases[] = {
        {"KOVA error", TJobEnd::RaisesKova, "12 esemény\nError in thread. (Nem található sablon (Heti)) Aborted."},
        {"other error", TJobEnd::RaisesOther,
         "12 esemény\nHiba történt a művelet végzése közben (elfogyott a hely)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        boxes_ = 0;
        shown_.clear();
        WhenModal<TfrmMsg>([this](TfrmMsg* box) {
            ++boxes_;
            shown_ = box->Text();
            box->reject();
        });
        TfrmKovaThread form;
        TJobTrace trace;
        trace.Release = true;
        auto* job = new TKovaTestJob(&form, trace, QString(), c.End);
        EXPECT_FALSE(form.Execute(job));
        EXPECT_EQ(boxes_, 1);
        EXPECT_EQ(shown_, QString::fromUtf8(c.Shown));
        EXPECT_FALSE(trace.ResultWritten);
        Settle();
        EXPECT_TRUE(trace.Ended);
    }
}

TEST_F(KovaThreadTest, TheJobsCaptionNamesTheWindowOnlyWhenItHasOne)
{
    // An empty caption leaves the window's title at "Feldolgozás", but lblCaption is overwritten
    // all the same: it goes from "Adatok inicializálása..." to empty.
    const struct {
        const char* Caption;
        const char* Title;
    } cases[] = {
        {"", "Feldolgozás"},
        {"Statisztika", "Statisztika"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        TfrmKovaThread form;
        EXPECT_EQ(form.lblCaption->text(), QStringLiteral("Adatok inicializálása..."));
        TJobTrace trace;
        auto* job = new TKovaTestJob(&form, trace, QString::fromUtf8(c.Caption));
        job->SetCaption(QString::fromUtf8(c.Caption));
        QString title;
        QString captionLine;
        WhileUp([&](TfrmKovaThread* f) {
            // The first tick has passed once the step shows.
            if (!trace.Reached || f->lblAction->text().isEmpty())
                return false;
            title = f->windowTitle();
            captionLine = f->lblCaption->text();
            trace.Release = true;
            return true;
        });
        EXPECT_TRUE(form.Execute(job));
        EXPECT_EQ(title, QString::fromUtf8(c.Title));
        EXPECT_EQ(captionLine, QString::fromUtf8(c.Caption));
        // No check follows, yet this is needed: trace ends with this round of the loop, and the
        // job's destructor still writes to it.
        Settle();
    }
}

// Which window of the program is active, as the window system tells it when
// another program takes the focus or gives it back.
void KovaThreadSetActive(QWidget* window)
{
// setActiveWindow is deprecated in Qt; the warning is silenced around this one call.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
QT_WARNING_POP
}

TEST_F(KovaThreadTest, NothingChangesWhileAnotherApplicationIsActive)
{
    TfrmKovaThread form;
    TJobTrace trace;
    auto* job = new TKovaTestJob(&form, trace, QStringLiteral("Lista"));
    job->SetCaption(QStringLiteral("Lista"));
    QElapsedTimer away;
    bool unchangedAway = false;
    bool changedBack = false;
    WhileUp([&](TfrmKovaThread* f) {
        if (!trace.Reached)
            return false;
        // QElapsedTimer is invalid until started, which marks the first pass. Polling every 20 ms
        // gets here well before the window's first tick at 300 ms, so the program turns inactive
        // before anything has been shown.
        if (!away.isValid()) {
            KovaThreadSetActive(nullptr);
            away.start();
            return false;
        }
        // Spans three ticks of 300 ms, so a window that went on updating would have changed by
        // now.
        if (away.elapsed() < 1000)
            return false;
        if (!unchangedAway) {
            unchangedAway = f->lblAction->text().isEmpty() && f->ProgressBar->value() == 0
                            && f->lblCaption->text() == QStringLiteral("Adatok inicializálása...");
            KovaThreadSetActive(f);
            // After a failure no later pass would release the job, so it is done here and the
            // polling ends; otherwise Execute would wait for ever.
            if (!unchangedAway)
                trace.Release = true;
            return !unchangedAway;
        }
        // The limit counts from the moment the program turned inactive. Once it is past, the
        // comparison below is made anyway and fails, and the job is released instead of hanging
        // the test.
        if (f->lblAction->text() != QStringLiteral("Események olvasása") && away.elapsed() < 5000)
            return false;
        changedBack = f->lblAction->text() == QStringLiteral("Események olvasása") && f->ProgressBar->value() == 40
                      && f->lblCaption->text() == QStringLiteral("Lista");
        trace.Release = true;
        return true;
    });
    EXPECT_TRUE(form.Execute(job));
    EXPECT_TRUE(unchangedAway);
    EXPECT_TRUE(changedBack);
    Settle();
}

TEST_F(KovaThreadTest, InStepModeTheBarStepsPerTickWhateverThePosition)
{
    TfrmKovaThread form;
    form.SetStepMode(true);
    TJobTrace trace;
    auto* job = new TKovaTestJob(&form, trace);
    QList<int> afterTicks;
    WhenModal<TfrmKovaThread>([&](TfrmKovaThread* f) {
        // Connected after the window's own handler: runs right after each tick.
        QObject::connect(f->Timer, &QTimer::timeout, f, [&, f] {
            afterTicks << f->ProgressBar->value();
            if (afterTicks.size() == 4)
                trace.Release = true;
        });
    });
    EXPECT_TRUE(form.Execute(job));
    // The job's Position is 40, yet the bar counts up from 1. Further ticks may come between the
    // release and the end of the job, so the first four values alone are compared.
    EXPECT_EQ(afterTicks.mid(0, 4), (QList<int>{1, 2, 3, 4}));
    Settle();
}

TEST_F(KovaThreadTest, AJobRunningWhenTheOwnerClosesIsStoppedAndWaitedFor)
{
    auto* owner = new QWidget;
    owner->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> ownerAlive(owner);
    // On the heap and owned by its parent: closing the owner deletes both. After Execute has
    // returned, form no longer points to a window, so the checks below go through the trace and
    // the QPointers.
    auto* form = new TfrmKovaThread(owner);
    TJobTrace trace;
    auto* job = new TKovaTestJob(form, trace);
    QPointer<kova::TXThread> alive(job);
    WhileUp([&](TfrmKovaThread*) {
        if (!trace.Reached)
            return false;
        owner->close();
        return true;
    });
    EXPECT_FALSE(form->Execute(job));
    EXPECT_TRUE(ownerAlive.isNull());
    EXPECT_TRUE(trace.SawCancelled);
    // The window went with its owner and waited for the job's last step.
    EXPECT_TRUE(trace.StepWritten);
    EXPECT_TRUE(alive.isNull() || alive->isFinished());
    Settle();
    EXPECT_FALSE(trace.ResultWritten);
    EXPECT_TRUE(trace.Ended);
}

TEST_F(KovaThreadTest, MessageFormatsFillTheirPlacesInOrder)
{
    // Not started, so just its message list is at work. It can live on the stack, unlike the jobs
    // given to Execute, which free themselves.
    struct TLines : kova::TXThread {
        void Work() override {}
    };
    // A place without an argument stays as written: "%s és %s" with one argument keeps its second
    // %s. Filled-in text is not read again as a format, so the % of "50%" survives, while %% in
    // the format gives a single %.
    const struct {
        const char* Format;
        QStringList Arguments;
        const char* Line;
    } cases[] = {
        {"%s: %d tétel", {"Projekt", "12"}, "Projekt: 12 tétel"},
        {"100%% kész", {}, "100% kész"},
        {"%s és %s", {"egy"}, "egy és %s"},
        {"Error in thread. (%s) Aborted.", {"50%"}, "Error in thread. (50%) Aborted."},
    };
    TLines lines;
    QStringList expected;
    for (const auto& c : cases) {
        lines.AddMessageFmt(QString::fromUtf8(c.Format), c.Arguments);
        expected << QString::fromUtf8(c.Line);
    }
    EXPECT_EQ(lines.Messages(), expected);
}

TEST_F(KovaThreadTest, TheWindowsControlsCarryTheirNames)
{
    TfrmKovaThread form;
    EXPECT_EQ(form.objectName(), QStringLiteral("frmKovaThread"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Feldolgozás"));
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("&Mégse"));
    // Command files reach a control by its object name, as in frmKovaThread.btnCancel.click, so a
    // renamed control would break them.
    for (const char* name : {"lblCaption", "lblAction", "ProgressBar", "btnCancel", "Timer"})
        EXPECT_NE(form.findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(form.Timer->interval(), 300);
}

TEST_F(KovaThreadTest, TheWindowComesBackWhereItWasLastLeft)
{
    const QRect left(140, 90, 420, 150);
    {
        // The inner block destroys the first window before the second is built. Neither is shown,
        // so the place must be stored by the time of destruction and taken up again during
        // construction.
        TfrmKovaThread form;
        form.setGeometry(left);
    }
    TfrmKovaThread again;
    EXPECT_EQ(again.geometry().topLeft(), left.topLeft());
    EXPECT_EQ(again.size(), left.size());
}

} // namespace
