// What the main menu's window opener notes of the window it opened last; the
// error report and the form inspector read it.
#pragma once

#include <QString>

struct TLastOpenedWindow {
    QString FormName;
    QString Caption;
    QString MenuCode;
};

TLastOpenedWindow& LastOpenedWindow();
