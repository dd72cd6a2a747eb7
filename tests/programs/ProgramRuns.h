// The program binary run as a user runs it: a demo made by "--make-demo",
// command files started from the command line.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace programtest {

// The exit code, or -1 when the program did not end in two minutes (it is
// then killed); the output is standard output followed by standard error.
inline int RunProgram(const QStringList& arguments, QByteArray* output = nullptr, const QByteArray& input = {},
                      const QString& workingFolder = {})
{
    QProcess program;
    if (!workingFolder.isEmpty())
        program.setWorkingDirectory(workingFolder);
    program.start(QStringLiteral(UGYVITEL_PROGRAM), arguments);
    if (!input.isNull()) {
        program.write(input);
        program.closeWriteChannel();
    }
    const bool ended = program.waitForFinished(120000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    if (output)
        *output = program.readAllStandardOutput() + program.readAllStandardError();
    return ended ? program.exitCode() : -1;
}

// A demo installation at `root`, with the demo seed's records, whose users
// log in with `password` (sealed in command files with the key at `keyFile`).
inline void MakeDemo(const QString& root, const QByteArray& password, const QString& keyFile)
{
    qputenv("UGYVITEL_DEMO_PASSWORD", password);
    qputenv("UGYVITEL_SECRET_KEY_FILE", QFile::encodeName(keyFile));
    QByteArray output;
    ASSERT_EQ(RunProgram({QStringLiteral("--make-demo"), root, QStringLiteral(UGYV_DICTIONARY_FILE),
                          QStringLiteral(UGYV_NULL_FOLDER), QStringLiteral(UGYV_DEMO_SEED)},
                         &output),
              0)
        << output.constData();
}

// MakeDemo with the password "jelszo123", and that password sealed by the
// program for a command file's "login".
inline QByteArray MakeDemoWithSealedPassword(const QString& root, const QString& keyFile)
{
    MakeDemo(root, "jelszo123", keyFile);
    QByteArray sealed;
    EXPECT_EQ(RunProgram({QStringLiteral("--seal-password")}, &sealed, "jelszo123\n"), 0) << sealed.constData();
    return sealed.trimmed();
}

inline QString TwoDigitYear()
{
    return QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QChar(u'0'));
}

// Runs a command file of the installation at `root` in the demo company and
// this year; an error would wait in its box, so the program ends on its own
// (status 0) only when none came.
inline int RunCommandFile(const QString& root, const QByteArray& commands, QByteArray& output)
{
    const QString script = root + QStringLiteral("Program/login.kxr");
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        return -2;
    file.write(commands);
    file.close();
    return RunProgram({script, QStringLiteral("/P:") + root + QStringLiteral("Program/"),
                       QStringLiteral("/D:") + root + QStringLiteral("DEMO/"), QStringLiteral("/S:") + TwoDigitYear()},
                      &output);
}

} // namespace programtest
