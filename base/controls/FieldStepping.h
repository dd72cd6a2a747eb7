#pragma once

#include <vector>

class QKeyEvent;
class QWidget;

// Windows whose entry fields are plain edits and drop-downs step through
// them by keys as the system's own fields do: Enter and Down move to the
// next field of the tab order, Shift+Enter and Up to the previous one,
// wrapping. A drop-down keeps Up and Down for its lines. The move is a
// focus change, so a field's exit check runs as it does for Tab.

// True when the key moved the focus from the field (one of the fields).
bool StepFieldByKey(QWidget* field, const QKeyEvent& key, const std::vector<QWidget*>& fields);

// Steps through the fields of a window that has no key handling of its own.
void InstallFieldStepping(QWidget* window, std::vector<QWidget*> fields);
