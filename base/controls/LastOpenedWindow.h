// What the main menu's window opener notes of the window it opened last; the
// error report and the form inspector read it.
#pragma once

#include <QString>

struct TLastOpenedWindow {
    QString FormName;
    QString Caption;
    QString MenuCode;
    QString MenuIcon;  // icon name and help topic the code was opened with
    QString MenuHelp;
};

TLastOpenedWindow& LastOpenedWindow();
