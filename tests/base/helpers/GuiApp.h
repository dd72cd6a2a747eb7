// The application object the widget tests need, made once per test program.
#pragma once

#include <QApplication>

inline QApplication& GuiApp()
{
    static int argc = 1;
    static char name[] = "base_helpers_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
