// The QApplication the view tests need, made once per test program.
#pragma once

#include <QApplication>

inline void EnsureQtApp()
{
    static int argc = 1;
    static char name[] = "base_sheetview_test";
    static char* argv[] = {name, nullptr};
    if (!qApp)
        new QApplication(argc, argv);
}
