/*
 * Runs a listing from its parameter window and shows the finished book in a viewer. KartonClick
 * prepares the work, the hidden viewer and the run, then starts a worker in either mode. In
 * background mode the worker executes the work; otherwise it only marks result_, and ThreadDone
 * runs the work on the window thread. Both ways meet in EndRun, which restores the controls and
 * shows or deletes the viewer. The atomic result_ carries the outcome between the threads: the
 * worker's side changes it only from Finished, so a recorded window close is kept.
 */
#include "app/listings/TListingForm.h"

#include "app/manager/TManagerForm.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/containers/TXThread.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/ll/TllProgress.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QThread>
#include <QVBoxLayout>

#include <exception>

namespace listings {

TListingOptions CurrentListingOptions()
{
    TListingOptions options;
    // Without a manager window the defaults of TListingOptions apply.
    if (TManagerForm* manager = ManagerForm()) {
        options.background = manager->ChkBgList->isChecked();
        options.pageFeed = manager->PageFeed();
    }
    return options;
}

namespace {

// Runs the work of a background run; with "Listázás háttérben" off it
// leaves the work for the window thread.
class TListingThread : public TXThread {
public:
    TListingThread(TListingWork& work, TListingRun& run, std::atomic<int>& result)
        : work_(work), run_(run), result_(result)
    {
    }

protected:
    void DoWork() override
    {
        if (!run_.Options().background) {
            int expected = Finished;
            // Succeeds only while the result is still Finished. If the user has closed the window
            // meanwhile, WindowClosed stays and ThreadDone goes straight to EndRun without running
            // the work.
            result_.compare_exchange_strong(expected, OnWindowThread);
            return;
        }
        try {
            work_.Execute(run_);
        } catch (...) {
            // The tables are released on this thread on the failure path too; the rethrow then
            // lets the thread end as failed, which ThreadDone asks for.
            run_.EndWork();
            throw;
        }
        run_.EndWork();
    }

private:
    // All three belong to the form, which drops the run only after the thread is done and waits
    // for the thread in its destructor.
    TListingWork& work_;
    TListingRun& run_;
    std::atomic<int>& result_;
};

QString FailureText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

TListingRun::TListingRun(TListingForm& form, TF1Book6& book, const TListingOptions& options)
    : form_(form), book_(book), options_(options)
{
}

TListingRun::~TListingRun() = default;

void TListingRun::EndWork()
{
    man_.reset();
}

TTopMan& TListingRun::Man()
{
    // Made on the thread that runs the work, and freed there (EndWork).
    if (!man_)
        man_ = std::make_unique<TTopMan>();
    return *man_;
}

bool TListingRun::Stopped()
{
    // A run on the window thread has no thread_, so it never reports a stop.
    if (thread_ == nullptr || !thread_->Terminated())
        return false;
    int expected = Finished;
    // When closing the window caused the stop, WindowClosed stays in place and EndRun still closes
    // the window.
    form_.result_.compare_exchange_strong(expected, TListingResult::Stopped);
    return true;
}

void TListingRun::Progress(const std::function<QString()>& info)
{
    // The bar is brought up to date every 1024th record, waiting for the
    // window thread, so a worker never floods it with events.
    if (progressCount_++ % kProgressEvery != 0)
        return;
    TProcessBar* bar = form_.ProcessBar;
    // Call 1 hands over a single step, call 1025 the 1024 steps gathered since; calls between
    // return early and never build the info text.
    const int steps = progressCount_ == 1 ? 1 : kProgressEvery;
    const QString text = info();
    TXThread::Synchronize([bar, steps, &text] {
        // The records since the last hand-over step the bar, painted once:
        // a paint a record made the run wait for the screen.
        for (int i = 1; i < steps; ++i)
            bar->Progress()->StepIt();
        bar->StepIt();
        bar->SetInfo(text);
    });
}

void TListingRun::Alert(const QString& text, const QString& detail)
{
    // The message box has to open on the window thread, whichever thread the work runs on.
    TXThread::Synchronize([&] { PrfStd().Alert(text, detail, true); });
}

TListingForm::TListingForm(QWidget* owner, const QString& objectName, const QString& caption,
                           const QString& listCode, const QStringList& switches, bool withListButton)
    : QDialog(owner, Qt::Window)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    caption_ = caption;
    // Closing frees the window, one more reason why closeEvent must refuse while a run still
    // refers to it.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    Header->SetTitle(caption);
    layout->addWidget(Header);

    ParamGroup = new QGroupBox(QStringLiteral("L&ista paraméterek"), this);
    ParamGroup->setObjectName(QStringLiteral("ParamGroup"));
    ParamLayout = new QVBoxLayout(ParamGroup);
    layout->addWidget(ParamGroup);

    CheckGroup = new TXCheckGroup(this);
    CheckGroup->setObjectName(QStringLiteral("CheckGroup"));
    CheckGroup->setTitle(QStringLiteral("Listázási kapcsolók"));
    CheckGroup->SetItems(switches);
    CheckGroup->setVisible(!switches.isEmpty());
    // Room for one row per switch and one for the title: three switches give 24 * 3 + 24 = 96
    // pixels.
    CheckGroup->setMinimumHeight(switches.isEmpty() ? 0 : 24 * int(switches.size()) + 24);
    layout->addWidget(CheckGroup);

    auto* buttons = new QHBoxLayout;
    Karton = new TBtnFeldolg(this);
    Karton->setObjectName(QStringLiteral("Karton"));
    buttons->addWidget(Karton);
    // Without the list button BtnLista stays unset, so it has to be tested before use, as
    // SetControlsEnabled does.
    if (withListButton) {
        BtnLista = new TBtnLista(this);
        BtnLista->setObjectName(QStringLiteral("BtnLista"));
        buttons->addWidget(BtnLista);
    }
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);

    ProcessBar = new TProcessBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    layout->addWidget(ProcessBar);

    connect(Karton, &QPushButton::clicked, this, [this] { KartonClick(); });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { BtnPardonClick(); });

    PrfStd().ReadTextLines(listCode, ListTexts, 19);
    // Filled up with empty strings, so indexes 0 to 19 can be read whatever number of lines was
    // found.
    while (ListTexts.size() < 20)
        ListTexts.append(QString());
}

TListingForm::~TListingForm()
{
    // A window destroyed during a run (program end) waits for its worker.
    if (thread_) {
        thread_->requestInterruption();
        thread_->wait();
    }
}

TF1Form* TListingForm::Viewer() const
{
    return viewer_;
}

void TListingForm::SetControlsEnabled(bool enabled)
{
    ParamGroup->setEnabled(enabled);
    CheckGroup->setEnabled(enabled);
    Karton->setEnabled(enabled);
    if (BtnLista)
        BtnLista->setEnabled(enabled);
    BtnPardon->setEnabled(enabled);
}

void TListingForm::KartonClick()
{
    if (running_)
        return;
    // A null result means there is nothing to run; it is tested before any state changes, so the
    // window stays usable.
    work_ = PrepareRun();
    if (!work_)
        return;
    // Taken once per run: changing the manager's settings later does not affect a run under way.
    const TListingOptions options = CurrentListingOptions();
    running_ = true;
    result_ = Finished;
    Header->StartAnimation();
    SetControlsEnabled(false);
    // Only a background run leaves the window free to take the cancel click.
    if (options.background)
        BtnPardon->setEnabled(true);
    viewer_ = new TF1Form(this);
    // The window's own caption: the header may title the window after its menu group.
    viewer_->setWindowTitle(caption_ + QStringLiteral(" listázó"));
    run_ = std::make_unique<TListingRun>(*this, viewer_->F1Book(), options);

    auto* thread = new TListingThread(*work_, *run_, result_);
    thread->OnDone = [this](TXThread* done) { ThreadDone(done); };
    // Set before start, so the work can see a stop request from its first record on.
    run_->thread_ = thread;
    thread_ = thread;
    thread->start();
}

void TListingForm::ThreadDone(TXThread* thread)
{
    thread_ = nullptr;
    // Cleared before a possible run on this thread, where Stopped must not look at the finished
    // worker.
    run_->thread_ = nullptr;
    const bool failed = thread->Failed();
    const QString failure = failed && !thread->Messages().isEmpty() ? thread->Messages().last() : QString();
    if (!failed && result_ == OnWindowThread) {
        RunOnThisThread();
        return;
    }
    EndRun(failed, failure);
}

void TListingForm::RunOnThisThread()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool failed = false;
    QString failure;
    try {
        work_->Execute(*run_);
    } catch (const std::exception& e) {
        failed = true;
        failure = FailureText(e);
    }
    run_->EndWork();
    QApplication::restoreOverrideCursor();
    // Replaces the OnWindowThread mark, since EndRun shows the viewer only for Finished.
    result_ = Finished;
    EndRun(failed, failure);
}

void TListingForm::EndRun(bool failed, const QString& failure)
{
    Header->StopAnimation();
    ProcessBar->Reset();
    SetControlsEnabled(true);
    // Read before the run is freed. The run in turn goes before the viewer, because it refers to
    // the viewer's book.
    const bool discarded = run_->discard_;
    run_.reset();
    running_ = false;
    if (failed)
        PrfStd().Alert(failure);
    // Copied, so the decision to close below does not depend on what OnRunEnded does to result_,
    // for example by starting another run.
    const int result = result_;
    if (result == Finished && !failed && !discarded) {
        viewer_->show();
        viewer_->raise();
    } else {
        delete viewer_.data();
    }
    if (OnRunEnded)
        OnRunEnded(*this);
    // Makes up for the close that closeEvent refused; running_ is false by now, so this one is
    // accepted.
    if (result == WindowClosed)
        close();
}

void TListingForm::BtnPardonClick()
{
    // The button has two meanings: when idle it closes the window, during a run it only asks the
    // worker to stop, and the controls come back in EndRun.
    if (!running_) {
        close();
        return;
    }
    if (thread_)
        thread_->requestInterruption();
}

void TListingForm::reject()
{
    // Escape takes the same way as the button, so it cannot hide the dialog in the middle of a
    // run.
    BtnPardonClick();
}

void TListingForm::closeEvent(QCloseEvent* event)
{
    if (!running_) {
        event->accept();
        return;
    }
    // The close is remembered and refused for now; EndRun repeats it once the run is over.
    result_ = WindowClosed;
    if (thread_)
        thread_->requestInterruption();
    event->ignore();
}

} // namespace listings
