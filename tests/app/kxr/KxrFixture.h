// An interpreter over a throw-away installation: scripts are written into
// the installation's program folder and run whole; message boxes are
// answered by the test.
#pragma once

#include "app/kxr/TKxr.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QStringList>

#include <gtest/gtest.h>

class KxrTest : public ::testing::Test {
protected:
    KxrTest() { TestApplication(); }

    // Writes the lines (Windows-1250, CR LF) as a file of the program folder.
    QString WriteScript(const QString& name, const QStringList& lines)
    {
        return installation_.WriteFile(installation_.ProgramDir() + name, ToCp1250(lines.join(QStringLiteral("\r\n"))));
    }
    // Runs the lines as a whole file; the error text, or empty.
    QString RunLines(const QStringList& lines, const QString& section = QString(), QWidget* context = nullptr)
    {
        return RunFile(WriteScript(QStringLiteral("proba.kxr"), lines), section, context);
    }
    QString RunFile(const QString& file, const QString& section = QString(), QWidget* context = nullptr)
    {
        try {
            kxr_.Run(file, section, context, false);
        } catch (const Exception& error) {
            return error.Message();
        }
        return QString();
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TKxr kxr_;
};
