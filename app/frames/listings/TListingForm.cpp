#include "app/frames/listings/TListingForm.h"

#include "app/frames/managerwindow/TManagerForm.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/containers/TXThread.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/ll/TllProgress.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>
#include <utility>

namespace listings {

TListingOptions CurrentListingOptions()
{
    TListingOptions options;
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
            result_.compare_exchange_strong(expected, OnWindowThread);
            return;
        }
        try {
            work_.Execute(run_);
        } catch (...) {
            run_.EndWork();
            throw;
        }
        run_.EndWork();
    }

private:
    TListingWork& work_;
    TListingRun& run_;
    std::atomic<int>& result_;
};

QString FailureText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

void CollectTabStops(QLayout* layout, QList<QWidget*>& stops);

// A widget that takes no focus itself (a row of two fields) stands for its
// children as its own layout has them.
void CollectTabStops(QWidget* widget, QList<QWidget*>& stops)
{
    if (widget->focusPolicy() != Qt::NoFocus)
        stops << widget;
    else if (widget->layout())
        CollectTabStops(widget->layout(), stops);
}

// The widgets of a layout taking the focus, in the order they stand.
void CollectTabStops(QLayout* layout, QList<QWidget*>& stops)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout())
            CollectTabStops(inner, stops);
        else if (QWidget* widget = item->widget())
            CollectTabStops(widget, stops);
    }
}

} // namespace

// The input of a run on the window thread: between records the run lets
// the events that came meanwhile be handled, so Esc, "&Pardon" and closing
// the listing window reach the stop at once instead of after the run. The
// other windows get no input until the run ends, as if the listing window
// were modal: nothing else may start while the run holds the thread.
class TWindowThreadInput : public QObject {
public:
    explicit TWindowThreadInput(QWidget& window) : window_(window)
    {
        qApp->installEventFilter(this);
        sinceDelivery_.start();
    }
    ~TWindowThreadInput() override { qApp->removeEventFilter(this); }

    // At a hand-over of the bar, and at least every few hundredths of a
    // second when records take long.
    void Deliver(bool handOver)
    {
        if (!handOver && sinceDelivery_.elapsed() < kDeliverEveryMs)
            return;
        QCoreApplication::processEvents();
        sinceDelivery_.restart();
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Only what the user does: a window the program closes meanwhile
        // closes. A box the run opened handles its own input.
        if (!event->spontaneous() || !IsUserInput(event->type()) || QApplication::activeModalWidget())
            return false;
        if (receiver->isWidgetType())
            return static_cast<QWidget*>(receiver)->window() != &window_;
        return receiver != window_.windowHandle();
    }

private:
    static constexpr qint64 kDeliverEveryMs = 50;
    QWidget& window_;
    QElapsedTimer sinceDelivery_;
};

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
    if (!stopRequested_.load(std::memory_order_relaxed))
        return false;
    int expected = Finished;
    form_.result_.compare_exchange_strong(expected, TListingResult::Stopped);
    return true;
}

void TListingRun::Progress(const std::function<QString()>& info)
{
    // The bar is brought up to date every 1024th record, waiting for the
    // window thread, so a worker never floods it with events.
    const bool handOver = progressCount_++ % kProgressEvery == 0;
    if (handOver) {
        TProcessBar* bar = form_.ProcessBar;
        const int steps = progressCount_ == 1 ? 1 : kProgressEvery;
        const QString text = info();
        TXThread::Synchronize([bar, steps, &text] {
            // The records since the last hand-over step the bar, painted once:
            // a paint a record made the run wait for the screen. A busy block
            // moves once within a few milliseconds, which the last step does.
            TllProgress* progress = bar->Progress();
            if (progress->Style() == psProgress)
                for (int i = 1; i < steps; ++i)
                    progress->StepIt();
            bar->StepIt();
            bar->SetInfo(text);
        });
    }
    if (windowInput_)
        windowInput_->Deliver(handOver);
}

void TListingRun::Alert(const QString& text, const QString& detail)
{
    TXThread::Synchronize([&] { PrfStd().Alert(text, detail, true); });
}

TListingForm::TListingForm(QWidget* owner, const QString& objectName, const QString& caption,
                           const QString& listCode, const QStringList& switches, bool withListButton)
    : QDialog(owner, Qt::Window)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    caption_ = caption;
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
    CheckGroup->setMinimumHeight(switches.isEmpty() ? 0 : 24 * int(switches.size()) + 24);
    layout->addWidget(CheckGroup);

    auto* buttons = new QHBoxLayout;
    Karton = new TBtnFeldolg(this);
    Karton->setObjectName(QStringLiteral("Karton"));
    buttons->addWidget(Karton);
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
    // "&Pardon" stops a run when it goes down: Alt+P clicks only a moment
    // later, when a short run may have ended. The click that completes such
    // a press has nothing left to do, and must not close the window.
    connect(BtnPardon, &QPushButton::pressed, this, [this] {
        pardonPressedInRun_ = running_;
        if (running_)
            run_->stopRequested_ = true;
    });
    connect(BtnPardon, &QPushButton::clicked, this, [this] {
        if (!std::exchange(pardonPressedInRun_, false))
            BtnPardonClick();
    });

    // A run button takes the focus from the field it was started from.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this && !qobject_cast<QAbstractButton*>(now))
            lastField_ = now;
    });

    // A window whose texts are resources of its own has no list text file.
    if (!listCode.isEmpty())
        PrfStd().ReadTextLines(listCode, ListTexts, 19);
    while (ListTexts.size() < 20)
        ListTexts.append(QString());
}

TListingForm::~TListingForm()
{
    // A window destroyed during a run (program end) waits for its worker.
    if (run_)
        run_->stopRequested_ = true;
    if (thread_)
        thread_->wait();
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
    work_ = PrepareRun();
    if (!work_)
        return;
    const TListingOptions options = CurrentListingOptions();
    startingField_ = lastField_ ? lastField_.data() : focusWidget();
    running_ = true;
    result_ = Finished;
    Header->StartAnimation();
    SetControlsEnabled(false);
    BtnPardon->setEnabled(true);
    viewer_ = new TF1Form(this);
    viewer_->setWindowTitle(caption_ + QStringLiteral(" listázó"));
    run_ = std::make_unique<TListingRun>(*this, viewer_->F1Book(), options);
    // The worker owns the sheet until it ends: no listener runs on its thread
    // and a view bound meanwhile reads nothing of it.
    viewer_->F1Book().SetWrittenElsewhere(true);

    auto* thread = new TListingThread(*work_, *run_, result_);
    thread->OnDone = [this](TXThread* done) { ThreadDone(done); };
    thread_ = thread;
    thread->start();
}

void TListingForm::ThreadDone(TXThread* thread)
{
    thread_ = nullptr;
    run_->Book().SetWrittenElsewhere(false);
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
    // A close that came before the run keeps its code.
    int expected = OnWindowThread;
    result_.compare_exchange_strong(expected, Finished);
    run_->windowInput_ = std::make_unique<TWindowThreadInput>(*this);
    bool failed = false;
    QString failure;
    try {
        work_->Execute(*run_);
    } catch (const std::exception& e) {
        failed = true;
        failure = FailureText(e);
    }
    run_->windowInput_.reset();
    run_->EndWork();
    QApplication::restoreOverrideCursor();
    EndRun(failed, failure);
}

void TListingForm::EndRun(bool failed, const QString& failure)
{
    Header->StopAnimation();
    ProcessBar->Reset();
    SetControlsEnabled(true);
    // A stop asked for after the work's last look still discards the sheet.
    if (run_->stopRequested_) {
        int expected = Finished;
        result_.compare_exchange_strong(expected, TListingResult::Stopped);
    }
    const bool discarded = run_->discard_;
    run_.reset();
    running_ = false;
    if (failed)
        PrfStd().Alert(failure);
    const int result = result_;
    if (result == Finished && !failed && !discarded) {
        // Closing the viewer brings the user back to the field the run started from.
        connect(viewer_, &QObject::destroyed, this, &TListingForm::RefocusStartingField, Qt::QueuedConnection);
        viewer_->show();
        viewer_->raise();
    } else {
        delete viewer_.data();
        RefocusStartingField();
    }
    RunEnded();
    if (OnRunEnded)
        OnRunEnded(*this);
    if (result == WindowClosed)
        close();
}

void TListingForm::RefocusStartingField()
{
    if (!startingField_ || !isVisible())
        return;
    activateWindow();
    startingField_->setFocus(Qt::OtherFocusReason);
}

void TListingForm::BtnPardonClick()
{
    if (!running_) {
        close();
        return;
    }
    run_->stopRequested_ = true;
}

void TListingForm::reject()
{
    BtnPardonClick();
}

void TListingForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (std::exchange(tabOrderSet_, true))
        return;
    // A window adds its parameter fields in their order but may make them in
    // another: Tab follows the layout, not the making.
    QList<QWidget*> stops;
    CollectTabStops(ParamLayout, stops);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void TListingForm::closeEvent(QCloseEvent* event)
{
    if (!running_) {
        event->accept();
        return;
    }
    result_ = WindowClosed;
    run_->stopRequested_ = true;
    event->ignore();
}

} // namespace listings
