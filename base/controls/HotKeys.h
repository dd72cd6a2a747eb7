// The hot-key table and the keyboard hook of the window thread: one
// application event filter that turns the first press of a button's hot key
// into a click of that button on the active window, shows the manager window
// on F12 and the form inspector on Shift+Ctrl+F12.
#pragma once

#include <functional>

class QWidget;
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

// F2 while the focus is in an editing grid opens the grid's editor before the
// table is scanned; the grid library fills it (the grids lie above this one).
void SetEditingGridF2Hook(std::function<void(QWidget* focused)> hook);

// F12: shows the manager window; the start-up code fills it.
void SetManagerWindowHook(std::function<void()> hook);
