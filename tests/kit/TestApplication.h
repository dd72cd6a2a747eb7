// The one QApplication of a test program that opens windows: made at the
// first call and left to the end of the process, since windows of the
// hot-key table and the pick lists outlive the tests. Numbers show in the
// display locale, as in the program.
#pragma once

#include "base/core/DisplayLocale.h"

#include <QApplication>

inline QApplication& TestApplication()
{
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *running;
    static int argc = 1;
    static char name[] = "ugyvitel_test";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    UseDisplayLocale();
    return *application;
}
