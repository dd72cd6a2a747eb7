// The hot-key table and the keyboard hook of the window thread: one
// application event filter that turns the first press of a button's hot key
// into a click of that button on the active window, shows the manager window
// on F12 and the form inspector on Shift+Ctrl+F12.
#pragma once

#include <functional>

class TXButton;

constexpr int MaxHotKeys = 200;

// Installs the filter on the application (once; later calls do nothing).
void InstallHotKeyHook();
void RemoveHotKeyHook();

// Enters the button in the first slot that is empty or already holds it;
// false (after the "MaxHotkey error" box) when the table is full.
bool EnterHotKey(TXButton* button);
// Frees every slot that holds the button.
void LeaveHotKey(TXButton* button);
int UsedHotKeySlots();

// An editing grid: F2 pressed while the grid has the focus opens its cell
// editor before the hot-key table is scanned.
class TGridEditorOpener {
public:
    virtual ~TGridEditorOpener() = default;
    virtual void OpenGridEditor() = 0;
};

// F12: shows the manager window; the start-up code fills it.
void SetManagerWindowHook(std::function<void()> hook);
