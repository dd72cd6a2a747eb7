// The user named in a status panel ("Módosító: 3"), shown on a double click.
#pragma once

class QString;
class QWidget;

// Shows, read only, the properties of the user whose number follows the ":"
// of the panel's text; nothing for a text without a number or an unknown user.
void ShowStatusPanelUser(const QString& panelText, QWidget* owner);
