// bdtcheck's command files, which an installer hands over: a title line and
// one simple file command a line ("copy", "ren", "del", "md") with the
// macros "%PROGRAM%", "%ADAT%", "%UGYV%" and "%CEG%". No shell runs them: an
// argument naming a record file takes the record-file verbs, any other the
// file system, and "del" moves a file to the trash. A path outside the
// installation's root and data folder is refused.
#pragma once

#include "tools/maintenance/TMaintenanceForm.h"

#include <QString>
#include <QStringList>

namespace maintenance {

struct TCommandFolders {
    QString program;  // with its trailing separator
    QString data;
    QString root;
};

// The file's lines, line 0 then being the file's name; false with a red row
// when it cannot be read.
bool LoadCommandFile(const QString& file, QStringList& lines, const TLogLine& log);

QString ExpandToolMacros(QString text, const TCommandFolders& folders, const QString& company);

// company: empty for the general file. False when a command failed.
bool RunCommandFile(const QStringList& lines, const QString& company, const TCommandFolders& folders,
                    const TLogLine& log);

} // namespace maintenance
