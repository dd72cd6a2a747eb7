// The application object the window tests need, made once per test program.
#pragma once

#include <QApplication>

inline QApplication& GuiApp()
{
    static int argc = 1;
    static char name[] = "app_window_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
