// Starting another program: with its arguments as a list, never through a
// shell, so that no argument is ever read as a command.
#pragma once

#include <QString>
#include <QStringList>

// Starts the program and blocks until it ends; false when it could not be started.
bool StartAndWait(const QString& program, const QStringList& arguments,
                  const QString& workingDir = QString());

// Starts the program without waiting; false when it could not be started.
bool StartDetached(const QString& program, const QStringList& arguments,
                   const QString& workingDir = QString());
