// The sources of a help file written from the topic tree: one RTF file per
// topic with text, named by the topic's index in the fully expanded tree,
// the contents file mirroring the tree and the help project, all in the
// database's "Helps" folder. The compiler is the user's to run.
#pragma once

#include "tools/kbas/data/KbaFiles.h"

#include <QByteArray>
#include <QString>

namespace kbas {

struct THelpExport {
    bool Done = false;
    int Topics = 0;    // topic files written
    QString Error;     // the message when not done
};

// The folder the sources go to.
QString HelpFolder(const QString& dataDir);

// A help name that stays a file name in the folder: no separator, no
// "..", nothing but blanks.
bool IsHelpName(const QString& name);

// The whole tree (subtreeOf empty) or the subtree below a topic, the topic
// itself left out; private topics only when seePrivate. Each file is
// written whole or not at all.
THelpExport ExportHelp(TKbaFiles& files, bool seePrivate, const QString& name, const QByteArray& subtreeOf = {});

} // namespace kbas
