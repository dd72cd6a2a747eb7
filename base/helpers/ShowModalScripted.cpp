#include "base/helpers/ShowModalScripted.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace {

TScriptStepper* installedStepper = nullptr;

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
    if (!stepper || !stepper->CanStep())
        return dialog->exec();
    const QPointer<QDialog> guard(dialog);
    dialog->setResult(0);
    dialog->show();
    while (guard && guard->isVisible() && guard->result() == 0 && !stepper->Interrupted()
           && stepper->CanStep())
        stepper->StepLine();
    if (!guard)
        return 0;
    if (stepper->Interrupted()) {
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
    const QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    if (TScriptStepper* stepper = installedStepper; stepper && stepper->CanStep()) {
        while (guard && guard->isVisible() && !stepper->Interrupted() && stepper->CanStep())
            stepper->StepLine();
        if (guard && stepper->Interrupted()) {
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
