// The desktop front's printing starts the word processor only from the
// system's program folders or the file the account's setting names, never
// one that PATH finds first.
#include "app/wordreports/DesktopWordFront.h"
#include "base/report/TWordReport.h"
#include "tests/base/report/DocxKit.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program that leaves a mark beside itself and fails.
QString WriteMarkingProgram(const QString& folder, const QString& name)
{
    const QString path = folder + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // $0 is the path the script was started under, so the mark appears at that same path with
    // ".ran" added. The exit code 1 turns a started program into a failed printing, which is what
    // the first case expects.
    file.write("#!/bin/sh\ntouch \"$0.ran\"\nexit 1\n");
    file.close();
    // Without the execute bit the file would exist but could not be started, and a missing mark
    // would then prove nothing about the choice of program.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

TEST(DesktopWordFrontTest, TheWordProcessorComesFromTheSettingOrTheSystemNeverFromPath)
{
    TestApplication();
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    InstallWordReportFront();
    QTemporaryDir planted;
    const QString onPath = WriteMarkingProgram(planted.path(), QStringLiteral("soffice"));
    WriteMarkingProgram(planted.path(), QStringLiteral("pdftoppm"));
    const QByteArray path = qgetenv("PATH");
    // The planted folder goes first, so a lookup through PATH would meet its soffice before an
    // installed one. The old folders stay behind it because the script itself finds touch through
    // PATH.
    qputenv("PATH", QFile::encodeName(planted.path()) + ':' + path);
    QTemporaryDir named;
    const QString setting = WriteMarkingProgram(named.path(), QStringLiteral("irodai"));
    const QString document = installation.RootDir() + QStringLiteral("level.docx");
    wordtest::WriteTemplate(document, {QStringLiteral("nev")});
    struct Case {
        const char* Name;
        QString Setting;
        QString Runs;     // the program that ran, none when empty
        QString Message;  // the front's message
    };
    // In the first case the named program runs and fails, so the message says the document can't
    // be printed. In the second the named file doesn't exist: nothing runs, and the front reports
    // that no word processor is installed instead of falling back to the planted one.
    const Case cases[] = {
        {"the setting names a program", setting, setting,
         QStringLiteral("A(z) nyomtat.docx dokumentum nem nyomtatható.")},
        {"the setting names no program", named.path() + QStringLiteral("/nincs"), {},
         QStringLiteral("A szövegszerkesztő nincs telepítve: a dokumentum csak menthető.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        qputenv("UGYVITEL_SOFFICE", QFile::encodeName(c.Setting));
        TWordReport report;
        report.OpenDocument(document);
        EXPECT_FALSE(report.PrintFilled(QStringLiteral("nyomtat.docx")));
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_EQ(boxes.LastBox().Text, c.Message);
        EXPECT_EQ(QFile::exists(setting + QStringLiteral(".ran")), !c.Runs.isEmpty());
        EXPECT_FALSE(QFile::exists(onPath + QStringLiteral(".ran"))) << "the program PATH finds never runs";
        // The mark of the first case has to go, or the second case, which expects no run, would
        // find it.
        QFile::remove(setting + QStringLiteral(".ran"));
    }
    qunsetenv("UGYVITEL_SOFFICE");
    qputenv("PATH", path);
}

} // namespace
