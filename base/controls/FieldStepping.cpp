/*
 * Moves the focus among a chosen set of fields with Enter, Shift+Enter and, in line edits, Down
 * and Up. TFieldStepper filters the fields' events and hands key presses to StepFieldByKey, which
 * walks the window's focus chain; an answer of true means the key is used up and does not reach
 * the field.
 */
#include "base/controls/FieldStepping.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace {

bool Contains(const std::vector<QWidget*>& fields, QWidget* widget)
{
    return std::find(fields.begin(), fields.end(), widget) != fields.end();
}

class TFieldStepper : public QObject {
public:
    TFieldStepper(QWidget* window, std::vector<QWidget*> fields) : QObject(window), fields_(std::move(fields))
    {
        for (QWidget* field : fields_)
            field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return StepFieldByKey(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event), fields_);
        return false;
    }

private:
    std::vector<QWidget*> fields_;
};

} // namespace

bool StepFieldByKey(QWidget* field, const QKeyEvent& key, const std::vector<QWidget*>& fields)
{
    if (!Contains(fields, field))
        return false;
    // Enter on the number pad carries KeypadModifier; left in, it would not count as a plain
    // Enter.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const bool arrows = qobject_cast<QLineEdit*>(field) != nullptr && modifiers == Qt::NoModifier;
    bool forward = false;
    if (enter && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier))
        forward = modifiers == Qt::NoModifier;
    else if (arrows && key.key() == Qt::Key_Down)
        forward = true;
    else if (!(arrows && key.key() == Qt::Key_Up))
        return false;
    QWidget* next = field;
    // The focus chain is a ring, so the walk ends at field itself when no other listed field can
    // take the focus; the key is used up even then.
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != field
             && (!Contains(fields, next) || !next->isEnabled() || !next->isVisible()
                 || !(next->focusPolicy() & Qt::TabFocus)));
    if (next != field)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void InstallFieldStepping(QWidget* window, std::vector<QWidget*> fields)
{
    // The window owns the stepper as its child, so nothing else has to delete it.
    new TFieldStepper(window, std::move(fields));
}
