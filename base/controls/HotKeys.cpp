#include "base/controls/HotKeys.h"

#include "base/controls/AccessKeys.h"
#include "base/controls/TXButton.h"
#include "base/controls/TfrmFormInfo.h"
#include "base/core/TPrfStd.h"
#include "base/ll/TllContactView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <array>

namespace {

std::array<QPointer<TXButton>, MaxHotKeys>& Table()
{
    static std::array<QPointer<TXButton>, MaxHotKeys> table;
    return table;
}

std::function<void()>& ManagerHook()
{
    static std::function<void()> hook;
    return hook;
}

bool Matches(const TXButton& button, int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (button.HotKey() == key && button.HotKeyShift() == shift && button.HotKeyCtrl() == ctrl)
        return true;
    if (!(modifiers & Qt::AltModifier))
        return false;
    const QChar letter = AccessKeyOf(button.text());
    // Qt's key codes above the 16-bit range (Qt::Key_F1 and the like) are no letters.
    return !letter.isNull() && key >= 0 && key < 0x10000 && QChar(char16_t(key)).toUpper() == letter;
}

// The buttons of the window the key went to that answer it, in slot order.
QList<TXButton*> MatchingButtons(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers)
{
    QList<TXButton*> buttons;
    if (key == Qt::Key_Escape && qobject_cast<TllCustomContactView*>(receiver))
        return buttons;
    const QWidget* window = receiver->window();
    for (const QPointer<TXButton>& slot : Table()) {
        TXButton* button = slot.data();
        if (button && button->isEnabled() && button->isVisible() && button->window() == window &&
            Matches(*button, key, modifiers))
            buttons << button;
    }
    return buttons;
}

// Focuses and clicks the first button of the receiver's window that answers the key.
bool ClickHotKeyButton(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers)
{
    const QList<TXButton*> buttons = MatchingButtons(receiver, key, modifiers);
    // Focus moves, and a refusing field is asked, only in Qt's active window.
    if (!buttons.isEmpty() && QApplication::activeWindow() != receiver->window())
        QApplication::setActiveWindow(receiver->window());
    for (TXButton* button : buttons) {
        try {
            if (button->focusPolicy() == Qt::NoFocus)
                continue;
            button->setFocus(Qt::ShortcutFocusReason);
            // A data-entry control that refuses to be left keeps the focus: no click.
            if (button->hasFocus())
                button->click();
        } catch (const std::exception&) {
            continue;
        }
        return true;
    }
    return false;
}

class THotKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool override = event->type() == QEvent::ShortcutOverride;
        if ((event->type() != QEvent::KeyPress && !override) || !watched->isWidgetType())
            return false;
        // A key that travels up to the parents passes here once per step:
        // only its first receiver, the focused widget of its window, counts.
        // The window is the one the key was delivered to, which need not be
        // Qt's active window: an X server without a window manager sends keys
        // to the window under the pointer after a dialog has closed.
        auto* receiver = static_cast<QWidget*>(watched);
        QWidget* focused = receiver->window()->focusWidget();
        if (focused ? receiver != focused : !receiver->isWindow())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const auto modifiers = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (override) {
            // The key is ours, not a shortcut's (a button's own "&" mnemonic among them).
            if (key->key() == Qt::Key_F12 || !MatchingButtons(receiver, key->key(), modifiers).isEmpty()) {
                event->accept();
                return true;
            }
            return false;
        }
        if (key->isAutoRepeat())
            return false;
        if (key->key() == Qt::Key_F12 && modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
            ShowFormInfo();
            return true;
        }
        if (key->key() == Qt::Key_F12 && !(modifiers & Qt::ShiftModifier)) {
            if (ManagerHook())
                ManagerHook()();
            return true;
        }
        if (key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control)
            return false;
        if (key->key() == Qt::Key_F2)
            if (auto* grid = dynamic_cast<TGridEditorOpener*>(focused))
                grid->OpenGridEditor();
        return ClickHotKeyButton(receiver, key->key(), modifiers);
    }
};

QPointer<THotKeyFilter>& Filter()
{
    static QPointer<THotKeyFilter> filter;
    return filter;
}

}  // namespace

void InstallHotKeyHook()
{
    if (Filter() || !qApp)
        return;
    Filter() = new THotKeyFilter(qApp);
    qApp->installEventFilter(Filter());
}

void RemoveHotKeyHook()
{
    delete Filter().data();
}

bool EnterHotKey(TXButton* button)
{
    auto& table = Table();
    for (const auto& slot : table)
        if (slot == button)
            return true;
    for (auto& slot : table) {
        if (!slot) {
            slot = button;
            return true;
        }
    }
    PrfStd().ShowMsg(QStringLiteral("MaxHotkey error"));
    return false;
}

void LeaveHotKey(TXButton* button)
{
    for (auto& slot : Table())
        if (slot == button)
            slot = nullptr;
}

int UsedHotKeySlots()
{
    int used = 0;
    for (const auto& slot : Table())
        used += slot ? 1 : 0;
    return used;
}

void SetManagerWindowHook(std::function<void()> hook)
{
    ManagerHook() = std::move(hook);
}
