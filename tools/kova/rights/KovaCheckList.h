// The check lists of the rights dialogs: one checkable row a right, the
// row's data its bit value; the whole list checked, unchecked or inverted,
// and the selected rows toggled by Space.
#pragma once

#include "tools/kova/data/EKovaException.h"

#include <QObject>
#include <QStringList>

#include <QKeySequence>

class QPushButton;
class QTreeWidget;
class QWidget;

namespace kova::rights {

using data::EKovaStoredMeanwhile;

enum class CheckAll { Check, Uncheck, Invert };

// The list's rows replaced by one unchecked row a name; row n's data 1 << n.
void FillCheckList(QTreeWidget* list, const QStringList& names);
void SetAllChecks(QTreeWidget* list, CheckAll how);
bool IsChecked(const QTreeWidget* list, int row);
void SetChecked(QTreeWidget* list, int row, bool checked);
// Space without modifiers in the list inverts the selected rows' checks
// and goes no further.
void ToggleSelectedOnSpace(QTreeWidget* list);
// The pop-up of the three choices on the list.
void AddCheckMenu(QTreeWidget* list, const QString& checkText, const QString& uncheckText,
                  const QString& invertText);
// The explanation the function-rights and object-rights dialogs show.
extern const QString RightsExplanationText;

QPushButton* MakeButton(const QString& text, const char* name, QKeySequence key, QWidget* parent);

// An error box with the text.
void ShowError(const QString& message);

}  // namespace kova::rights
