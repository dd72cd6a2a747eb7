// The one QCoreApplication of the platform tests, made at the first call.
#pragma once

#include <QCoreApplication>

inline QCoreApplication& App()
{
    if (QCoreApplication* running = QCoreApplication::instance())
        return *running;
    static int argc = 1;
    static char name[] = "platform_test";
    static char* argv[] = {name, nullptr};
    return *new QCoreApplication(argc, argv);
}
