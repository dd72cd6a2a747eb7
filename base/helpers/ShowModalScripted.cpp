#include "base/helpers/ShowModalScripted.h"

#include <QDialog>
#include <QPointer>

namespace {
TScriptStepper* installedStepper = nullptr;
}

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
