// The QGuiApplication the writer tests need (fonts, clipboard), made once.
#pragma once

#include <QGuiApplication>

inline void EnsureGuiApp()
{
    static int argc = 1;
    static char name[] = "base_report_test";
    static char* argv[] = {name, nullptr};
    if (!qApp)
        new QGuiApplication(argc, argv);
}
