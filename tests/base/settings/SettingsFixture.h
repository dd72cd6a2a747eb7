// A test installation whose company folder gets parameter files written in
// the DOS code page of the system's parameter files.
#pragma once

#include "base/core/CodePage.h"
#include "tests/kit/TestInstallation.h"

#include <QFile>

#include <gtest/gtest.h>

class SettingsTest : public ::testing::Test {
protected:
    void WriteDos(const QString& name, const QStringList& lines, const QString& folder = QString())
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += Cp1250ToDos(ToCp1250(line)) + "\r\n";
        installation_.WriteFile((folder.isEmpty() ? installation_.CompanyDir() : folder) + name, bytes);
    }

    TTestInstallation installation_;
};
