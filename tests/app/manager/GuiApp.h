// The application object the window tests need, made once per test program
// and never destroyed: Qt's input devices must not outlive it at exit.
#pragma once

#include <QApplication>

inline QApplication& GuiApp()
{
    static int argc = 1;
    static char name[] = "app_window_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
