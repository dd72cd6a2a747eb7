// A QApplication for the widget tests of this folder, made once per program.
#pragma once

#include <QApplication>

inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "base_ll_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
