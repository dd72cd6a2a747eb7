// The user-form editor started as its users start it: from the link in an
// installation's Program folder, with the start INI beside it naming that
// folder; it comes up and stays until closed.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

TEST(UrlapszerkProgram, StartsFromTheInstallationsProgramFolderAndStaysUp)
{
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("Program/"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_DICTIONARY_FILE), program + QStringLiteral("UGYV.BFL")));
    ASSERT_TRUE(QFile::link(QStringLiteral(URLAPSZERK_PROGRAM), program + QStringLiteral("urlapszerk")));
    {
        QFile ini(program + QStringLiteral("urlapszerk.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[START]\nprgdir=" + program.toLocal8Bit() + "\n");
    }
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    editor.setProcessEnvironment(environment);
    editor.start(program + QStringLiteral("urlapszerk"), {});
    ASSERT_TRUE(editor.waitForStarted(10000));
    // A start that fails ends the program at once with its message.
    EXPECT_FALSE(editor.waitForFinished(3000)) << editor.readAllStandardError().constData();
    EXPECT_EQ(editor.state(), QProcess::Running);
    editor.terminate();
    if (!editor.waitForFinished(10000)) {
        editor.kill();
        editor.waitForFinished();
    }
}
