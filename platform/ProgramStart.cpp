/*
 * Runs other programs through QProcess, either waiting for their end or leaving them on their own.
 */
#include "platform/ProgramStart.h"

#include <QProcess>

bool StartAndWait(const QString& program, const QStringList& arguments, const QString& workingDir)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    // The child shares our console, as a program started from ours expects.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    // With -1 there is no time limit on either wait.
    if (!process.waitForStarted(-1))
        return false;
    process.waitForFinished(-1);
    // True says that the program ran; its exit code is not looked at.
    return true;
}

bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingDir)
{
    return QProcess::startDetached(program, arguments, workingDir);
}
