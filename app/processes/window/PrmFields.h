// The captioned fields of the process manager's windows: a data-entry
// control with its caption beside the edit, sized for the form layouts.
#pragma once

#include <QChar>
#include <QString>

class QWidget;
class TSuperIO;

namespace processes {

// maxLength 0 leaves the type's own; an empty caption shows none.
TSuperIO* PrmField(QWidget* parent, const char* name, const QString& caption, QChar type, int maxLength,
                   int captionWidth = 110);

} // namespace processes
