// The fields and buttons the collective-invoicing windows build their
// panels of.
#pragma once

#include <QString>

class QPushButton;
class QWidget;
class TSuperIO;

namespace invoicing {

// An editable field with its caption (none when empty) before it.
TSuperIO* Field(QWidget* parent, const QString& name, const QString& caption, int maxLength, int editWidth);
// A date field with the year's century.
TSuperIO* DateField(QWidget* parent, const QString& name, const QString& caption);
// Names the button and keeps it from being the dialog's default.
QPushButton* Button(QPushButton* button, const QString& name, const QString& text = QString());

} // namespace invoicing
