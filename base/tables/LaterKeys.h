// Record files made before their table gained a key: an installation's
// files get the keys of the running program's tables when a company is
// opened, with their records kept (engine::AddMissingKeys).
#pragma once

#include <QString>
#include <QStringList>

// Gives every record file of the folder whose table added keys since the
// file was made those keys. A file another process holds open, or whose
// definition differs otherwise, is left as it is (the next opening tries
// again). Answers the names of the files it changed.
QStringList AddLaterKeys(const QString& folder);
