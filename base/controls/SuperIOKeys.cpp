// Keys, focus, movement between fields and the checks made when the user
// leaves a data-entry control.
#include "base/controls/TSuperIO.h"

#include "base/controls/DateTyping.h"
#include "base/core/TPrfStdDates.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <functional>
#include <utility>

namespace {

constexpr int LastNameLength = 40;
constexpr int DaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The data-entry controls of a window in its tab order.
QList<TCustomSuperIO*> SuperIOsInTabOrder(QWidget* window)
{
    QList<TCustomSuperIO*> controls;
    QWidget* w = window;
    do {
        if (auto* io = qobject_cast<TCustomSuperIO*>(w); io && !controls.contains(io))
            controls << io;
        w = w->nextInFocusChain();
    } while (w && w != window);
    return controls;
}

// Alt (without Ctrl, which AltGr may bring along) with a key that has text.
bool IsAccessKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !event->text().isEmpty();
}

bool CanTakeFocus(TCustomSuperIO* io)
{
    return io->isEnabled() && io->isVisible() && (io->focusPolicy() & Qt::TabFocus);
}

QString CodeAreaText(const QString& text)
{
    static const QString accented = QStringLiteral("ÁÉÍÓŐÖÚŰÜáéíóőöúűü");
    static const QString plain = QStringLiteral("AEIOOOUUUaeiooouuu");
    QString result = text;
    for (QChar& c : result) {
        const auto at = accented.indexOf(c);
        if (at >= 0)
            c = plain[at];
    }
    return result;
}

bool IsPlainTab(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// Swallows a plain Tab when swallow (asked only then) says so. Tab moves the
// focus before any key handler of the edit sees it.
class TTabFilter : public QObject {
public:
    TTabFilter(QObject* parent, std::function<bool()> swallow) : QObject(parent), swallow_(std::move(swallow)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        return IsPlainTab(static_cast<const QKeyEvent*>(event)) && swallow_();
    }

private:
    std::function<bool()> swallow_;
};

// Swallows the Tab a widget reached by a full field gets as its first key:
// that Tab ended the typing of the field. Any other key or a focus change
// ends it.
class TTabAfterAdvance : public QObject {
public:
    explicit TTabAfterAdvance(QWidget* reached) : QObject(reached) { reached->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusOut)
            return false;
        deleteLater();
        parent()->removeEventFilter(this);
        return event->type() == QEvent::KeyPress && IsPlainTab(static_cast<const QKeyEvent*>(event));
    }
};

}  // namespace

// --- the edit part ---

TXMaskEdit::TXMaskEdit(TCustomSuperIO* owner)
    : QLineEdit(owner), owner_(owner)
{
    setFrame(false);
    // The Tab the user ends the typing of a full field with finds the focus
    // moved on by the field already: in the field reached it stays, as the
    // Enter does, or a Tab after a full date would skip a field.
    installEventFilter(new TTabFilter(this, [owner] { return std::exchange(owner->reachedByAdvance_, false); }));
}

QString TXMaskEdit::MaskedText() const
{
    return inputMask().isEmpty() ? text() : displayText();
}

bool TXMaskEdit::IsBlank() const
{
    if (inputMask().isEmpty())
        return text().isEmpty();
    // text() leaves out the blanks: only the literals stand when nothing was typed.
    QString literals;
    const QString mask = inputMask().section(u';', 0, 0);
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'\\' && i + 1 < mask.size())
            literals += mask[++i];
        else if (!QStringLiteral("AaNnXx90Dd#HhBb<>![]{}").contains(c))
            literals += c;
    }
    return text() == literals;
}

bool TXMaskEdit::MaskSatisfied() const
{
    return inputMask().isEmpty() || hasAcceptableInput() || IsBlank();
}

void TXMaskEdit::keyPressEvent(QKeyEvent* event)
{
    typedKey_ = 0;
    int key = event->key();
    if (owner_->OnKeyDown) {
        owner_->OnKeyDown(owner_, key, event->modifiers());
        if (key == 0)
            return;
    }
    if (owner_->EditKeyDown(key, event->modifiers()))
        return;
    // Alt with a letter is an access key of the window, never text.
    if (IsAccessKey(event)) {
        event->ignore();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        QChar c = text[0];
        if (owner_->OnKeyPress) {
            owner_->OnKeyPress(owner_, c);
            if (c.isNull())
                return;
        }
        if (!owner_->AcceptsChar(c)) {
            MessageBeep();
            return;
        }
        typedKey_ = event->key();
        if (owner_->TypeIntoDate(c))
            return;
        if (c != text[0]) {
            QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(c));
            QLineEdit::keyPressEvent(&changed);
            return;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return;
    QLineEdit::keyPressEvent(event);
}

void TXMaskEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // Only the release of a key that typed moves a full field on: the letter
    // of Ctrl+A, released after Ctrl, must leave the selection to be typed over.
    if (event->isAutoRepeat() || typedKey_ == 0 || event->key() != typedKey_)
        return;
    typedKey_ = 0;
    owner_->AfterCharReleased();
}

void TXMaskEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    owner_->EditEntered();
}

void TXMaskEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    owner_->OnFocusLeaving();
}

void TXMaskEdit::wheelEvent(QWheelEvent* event)
{
    owner_->EditKeyDown(event->angleDelta().y() < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
    event->accept();
}

void TXMaskEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
}

// --- the control ---

bool ValueTypeAcceptsChar(QChar valueType, QChar c)
{
    switch (valueType.unicode()) {
    case 'b':
    case 'w': return c.isDigit();
    case 'i':
    case 'l':
    case 'o': return c.isDigit() || c == u'-';
    case 'd':
    case 'n': return c.isDigit() || c == u',' || c == u'-' || c == u'.';
    default: return true;
    }
}

bool TCustomSuperIO::AcceptsChar(QChar c) const
{
    return ValueTypeAcceptsChar(valueType_, c);
}

bool TCustomSuperIO::EditKeyDown(int key, Qt::KeyboardModifiers shift)
{
    const bool ctrl = shift & Qt::ControlModifier;
    if (std::exchange(reachedByAdvance_, false) && (key == Qt::Key_Return || key == Qt::Key_Enter))
        return true;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key == Qt::Key_Enter && (shift & Qt::KeypadModifier) && upDownEnabled_)
            break;
        MoveToNextField(!(shift & Qt::ShiftModifier), true, ctrl);
        return true;
    case Qt::Key_Down:
        if ((shift & Qt::AltModifier) && dropDownEnabled_) {
            ButtonClick();
            return true;
        }
    {
        // The Down a full field posted finds the focus still in it, unless
        // a key typed meanwhile moved it on already.
        if (std::exchange(advancing_, false)) {
            if (edit_ && window()->focusWidget() == edit_)
                AdvanceFocus();
            return true;
        }
        MoveToNextField(true, false, ctrl);
        return true;
    }
    case Qt::Key_Up:
        MoveToNextField(false, false, ctrl);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        if (ctrl && (shift & Qt::KeypadModifier) && upDownEnabled_) {
            StepUpDown(key == Qt::Key_Plus ? 1 : -1);
            return true;
        }
        break;
    case Qt::Key_F4:
        if (dropDownEnabled_) {
            ButtonClick();
            return true;
        }
        break;
    default: break;
    }
    return false;
}

void TCustomSuperIO::MoveToNextField(bool forward, bool fromEnter, bool withCtrl)
{
    const QList<TCustomSuperIO*> controls = SuperIOsInTabOrder(window());
    if (controls.isEmpty())
        return;
    const int count = static_cast<int>(controls.size());
    int at = static_cast<int>(controls.indexOf(this));
    if (at < 0)
        at = forward ? count - 1 : 0;
    TCustomSuperIO* found = nullptr;
    for (int step = 1; step <= count; ++step) {
        TCustomSuperIO* candidate = controls[((at + (forward ? step : -step)) % count + count) % count];
        if (CanTakeFocus(candidate)) {
            found = candidate;
            break;
        }
    }
    if (fromEnter && NextControl && NextControl->isEnabled()) {
        NextControl->setFocus(Qt::TabFocusReason);
        return;
    }
    if (found && found != this) {
        found->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        const bool moved = found->isAncestorOf(QApplication::focusWidget()) || found->hasFocus();
        if (moved && withCtrl && found->edit_)
            found->SetText(Text());
        return;
    }
    if (OnExit && !OnExit(this))
        Activate();
}

// A full field moves on to the next of the program's fields, as the Down
// key would; when the control next in the Tab order is another kind of
// input (a spin box, a drop-down) it goes there, as a Tab would.
void TCustomSuperIO::AdvanceFocus()
{
    QWidget* next = edit_->nextInFocusChain();
    while (next && next != edit_ &&
           !(next->window() == window() && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
             next->isVisible()))
        next = next->nextInFocusChain();
    const bool otherInput = next && next != edit_ && (qobject_cast<QAbstractSpinBox*>(next) || qobject_cast<QComboBox*>(next));
    bool inProgramField = false;
    for (QWidget* w = next; otherInput && w; w = w->parentWidget())
        inProgramField = inProgramField || qobject_cast<TCustomSuperIO*>(w) != nullptr;
    if (otherInput && !inProgramField) {
        next->setFocus(Qt::TabFocusReason);
        new TTabAfterAdvance(next);
        return;
    }
    MoveToNextField(true, false, false);
    QWidget* focus = window()->focusWidget();
    for (QWidget* w = focus; w && w != edit_; w = w->parentWidget()) {
        if (auto* io = qobject_cast<TCustomSuperIO*>(w)) {
            if (io != this)
                io->reachedByAdvance_ = true;
            return;
        }
    }
}

void TCustomSuperIO::AfterCharReleased()
{
    if (!edit_ || maxLength_ <= 0)
        return;
    const bool full = editMask_.isEmpty() ? edit_->text().size() == maxLength_
                                          : edit_->cursorPosition() >= maxLength_;
    if (!full)
        return;
    edit_->update();
    advancing_ = true;
    QCoreApplication::postEvent(edit_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
}

int TCustomSuperIO::FirstTypableDatePos() const
{
    return dateCenturyEnabled_ ? 0 : (dateYearEnabled_ ? 2 : 5);
}

bool TCustomSuperIO::TypeIntoDate(QChar c)
{
    if (valueType_ != u'y' || !edit_ || !(c.isDigit() || c == TPrfStdDates::DateSeparator))
        return false;
    const int at = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    const bool goingOn = !typedDate_.isEmpty() && !edit_->hasSelectedText() && at == typedDateCursor_;
    if (!goingOn) {
        if (at > FirstTypableDatePos())
            return false;
        typedDate_.clear();
        dateTypedOver_ = edit_->MaskedText();
    }
    // The digits place their own dots.
    if (!c.isDigit())
        return goingOn;
    typedDate_ += c;
    const TTypedDate placed = PlaceTypedDateDigits(dateTypedOver_, typedDate_, FirstTypableDatePos());
    // Fixed century and year digits are literals of the mask: a typed year is written there first.
    if (!dateCenturyEnabled_ && placed.Text.left(2).trimmed().size() == 2)
        maskCentury_ = placed.Text.left(2);
    if (!dateYearEnabled_ && placed.Text.mid(2, 2).trimmed().size() == 2)
        maskYear_ = placed.Text.mid(2, 2);
    ApplyValueType();
    edit_->setText(placed.Text);
    edit_->setCursorPosition(placed.Cursor);
    typedDateCursor_ = edit_->cursorPosition();
    return true;
}

void TCustomSuperIO::Activate()
{
    if (edit_ && edit_->isVisible()) {
        if (SelectAllOnEnter)
            edit_->selectAll();
        else
            edit_->end(false);
        edit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    setFocus(Qt::OtherFocusReason);
    active_ = true;
    update();
}

void TCustomSuperIO::EditEntered()
{
    reachedByAdvance_ = false;
    typedDate_.clear();
    SIOLastName() = objectName().left(LastNameLength);
    SIOEditing() = true;
    settingText_ = true;
    if (editMask_.isEmpty())
        edit_->setText(ShownText(text_).trimmed());
    settingText_ = false;
    active_ = true;
    if (valueType_ == u'y') {
        const int first = dateCenturyEnabled_ ? 0 : (dateYearEnabled_ ? 2 : 5);
        edit_->setSelection(first, 1);
    } else if (SelectAllOnEnter) {
        edit_->selectAll();
    } else {
        edit_->end(false);
    }
    update();
    if (OnEnter)
        OnEnter(this);
}

void TCustomSuperIO::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (edit_ && edit_->isVisible())
        return;
    SIOLastName() = objectName().left(LastNameLength);
    SIOEditing() = true;
    active_ = true;
    update();
    if (OnEnter)
        OnEnter(this);
}

void TCustomSuperIO::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    OnFocusLeaving();
}

// Runs when the focus has left the edit part (or the edit-less control): only
// a move to another widget of the same window is a leaving of the field.
void TCustomSuperIO::OnFocusLeaving()
{
    if (leaving_)
        return;
    QWidget* next = QApplication::focusWidget();
    // A control the focus only passed through (it never got it) has nothing to check.
    if (!active_)
        return;
    if (!next || next == this || isAncestorOf(next) || next->window() != window())
        return;
    const QScopedValueRollback<bool> leaving(leaving_, true);
    LeaveField();
}

bool TCustomSuperIO::LeaveField()
{
    if (edit_ && edit_->isVisible() && !edit_->MaskSatisfied()) {
        Activate();
        edit_->selectAll();
        PrfStd().MessageBox(Tr(QStringLiteral("rsInvalidInput=Érvénytelen adat!")), mtError, mbOK, 0);
        return false;
    }
    bool error = false;
    if (valueType_ == u'y') {
        PackedDate date = GetDate();
        if (date.Month > 0) {
            if (date.Month > 12) {
                date.Month = 12;
                error = true;
            }
            int last = DaysInMonth[date.Month - 1];
            if (date.Month == 2 && date.Year % 4 != 0)
                --last;
            if (date.Day > last) {
                date.Day = static_cast<uint8_t>(last);
                error = true;
            }
            if (error)
                SetDate(date);
        }
    } else if (valueType_ == u'h') {
        error = GetHour() > 23 || GetMinute() > 59;
    } else if (upDownEnabled_ && IsNumberKind()) {
        const double value = TPrfStdNumbers::StrToNum(GetAsString());
        if (value < valueMin_ || value > valueMax_) {
            SetAsInteger(value < valueMin_ ? valueMin_ : valueMax_);
            error = true;
        }
    }
    if (error) {
        MessageBeep();
        Activate();
        return false;
    }
    // A lookup of the window's exit check that raises keeps the user in the
    // field as the control's own checks do: let through, it would unwind Qt's
    // focus change half done.
    try {
        if (OnExit && !OnExit(this)) {
            Activate();
            return false;
        }
        EditExit();
    } catch (const Exception& e) {
        MessageBeep();
        Activate();
        PrfStd().MessageBox(e.Message(), mtError, mbOK, 0);
        return false;
    }
    active_ = false;
    update();
    return true;
}

void TCustomSuperIO::EditExit()
{
    SIOEditing() = false;
    if (!edit_)
        return;
    QString text = edit_->MaskedText().trimmed();
    if (CodeArea) {
        if (text.contains(u'\''))
            throw EBorvikaException(
                Tr(QStringLiteral("rsCodeAreaError=A kód mezőben nem használható karakter szerepel!")));
        text = CodeAreaText(text);
    }
    if (!editMask_.isEmpty())
        return;
    SetText(text);
    // A number typed with '.' ("1200.5") is shown by the locale once left.
    if (edit_->MaskedText() != ShownText(text_))
        PutTextIntoEdit();
}

void TCustomSuperIO::keyPressEvent(QKeyEvent* event)
{
    // Only an edit-less control takes keys itself.
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        QWidget::keyPressEvent(event);
        return;
    }
    int handled = key;
    if (OnKeyDown) {
        OnKeyDown(this, handled, event->modifiers());
        if (handled == 0)
            return;
    }
    if (EditKeyDown(key, event->modifiers()))
        return;
    const bool functionKey = key >= Qt::Key_F1 && key <= Qt::Key_F12;
    if (dropDownEnabled_ && !functionKey && key != Qt::Key_Escape && !event->text().isEmpty()
        && !IsAccessKey(event)) {
        ListKeySearch(event->text());
        return;
    }
    QWidget::keyPressEvent(event);
}

void TCustomSuperIO::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (edit_ && edit_->isVisible())
        return;
    if (hasFocus() && dropDownEnabled_)
        ButtonClick();
    else
        setFocus(Qt::MouseFocusReason);
}
