#include "base/helpers/ShowModalScripted.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include <vector>

namespace {

TScriptStepper* installedStepper = nullptr;

struct TSteppedModal {
    QPointer<QWidget> Window;
    bool Ended = false;
};

// Outermost first; entries are held by the ShowModalScripted calls below.
std::vector<TSteppedModal*> steppedModals;

// The modal on the stepped stack for the time of its stepping.
class TSteppingScope {
public:
    explicit TSteppingScope(QWidget* window) : modal_{window} { steppedModals.push_back(&modal_); }
    ~TSteppingScope() { steppedModals.pop_back(); }
    TSteppingScope(const TSteppingScope&) = delete;
    TSteppingScope& operator=(const TSteppingScope&) = delete;
    bool Ended() const { return modal_.Ended; }

private:
    TSteppedModal modal_;
};

// Ends a modal loop when its window hides or goes.
class TModalWatcher : public QObject {
public:
    TModalWatcher(QWidget* window, QEventLoop& loop) : loop_(loop)
    {
        window->installEventFilter(this);
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& loop_;
};

// Why stepping a modal ends it without a result.
bool EndsWithoutResult(const TScriptStepper& stepper, const TSteppingScope& scope)
{
    return stepper.Interrupted() || stepper.Stopping() || scope.Ended();
}

} // namespace

void SetScriptStepper(TScriptStepper* stepper)
{
    installedStepper = stepper;
}

TScriptStepper* ScriptStepper()
{
    return installedStepper;
}

int ShowModalScripted(QDialog* dialog)
{
    TScriptStepper* stepper = installedStepper;
    // A run that is ending lets no dialog wait for the user meanwhile.
    if (stepper && stepper->Stopping())
        return 0;
    if (!stepper || !stepper->CanStep())
        return dialog->exec();
    const QPointer<QDialog> guard(dialog);
    dialog->setResult(0);
    dialog->show();
    bool withoutResult = false;
    {
        const TSteppingScope scope(dialog);
        while (guard && guard->isVisible() && guard->result() == 0 && !EndsWithoutResult(*stepper, scope)
               && stepper->CanStep())
            stepper->StepLine();
        withoutResult = EndsWithoutResult(*stepper, scope);
    }
    if (!guard)
        return 0;
    if (withoutResult) {
        guard->done(0);
        return 0;
    }
    if (guard->isVisible() && guard->result() == 0)
        return guard->exec();
    return guard->result();
}

void ShowModalScripted(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        ShowModalScripted(dialog);
        return;
    }
    TScriptStepper* stepper = installedStepper;
    if (stepper && stepper->Stopping()) {
        window->close();
        return;
    }
    const QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    if (stepper && stepper->CanStep()) {
        bool withoutResult = false;
        {
            const TSteppingScope scope(window);
            while (guard && guard->isVisible() && !EndsWithoutResult(*stepper, scope) && stepper->CanStep())
                stepper->StepLine();
            withoutResult = EndsWithoutResult(*stepper, scope);
        }
        if (guard && withoutResult) {
            guard->close();
            return;
        }
    }
    if (!guard || !guard->isVisible())
        return;
    QEventLoop loop;
    TModalWatcher watcher(guard, loop);
    loop.exec();
}

int SteppedModalCount()
{
    return int(steppedModals.size());
}

int OutermostSteppedModalIn(const QWidget* window)
{
    for (int i = 0; i < int(steppedModals.size()); ++i)
        for (const QWidget* w = steppedModals[size_t(i)]->Window; w; w = w->parentWidget())
            if (w == window)
                return i;
    return -1;
}

void EndSteppedModals(int from)
{
    for (int i = from < 0 ? 0 : from; i < int(steppedModals.size()); ++i)
        steppedModals[size_t(i)]->Ended = true;
}
