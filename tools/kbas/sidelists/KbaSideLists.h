// The side records of a topic: its keywords, its see-also links and its
// attached files, read in key order and written back as a whole.
#pragma once

#include "tools/kbas/data/KbaFiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TTopFile;

namespace kbas {

inline constexpr int kKeywordWidth = 30;
inline constexpr int kFileNameWidth = 120;

// What a topic's three lists hold when it is left.
struct TSideLists {
    QStringList Keywords;     // as listed; stored upper case, cut to 30
    QList<QByteArray> Links;  // the to-topics' ids
    QStringList FileNames;    // relative to Kbafiles
    // Cleared when a stored file was missing at the load: the attached-file
    // records are then left as they are.
    bool WriteFiles = true;
};

QStringList ReadKeywords(TTopFile& keywords, const QByteArray& id);
QList<QByteArray> ReadLinks(TTopFile& links, const QByteArray& id);
// The stored names, trimmed, in key order.
QStringList ReadAttachedNames(TTopFile& files, const QByteArray& id);
// One record of the stored name goes.
bool DeleteAttachedRecord(TTopFile& files, const QByteArray& id, const QString& storedName);

// The attachment folder of a database, with a trailing "/".
QString AttachmentFolder(const QString& dataDir);
// The file a stored name names under Kbafiles, found regardless of case
// (names are stored lower case); empty when it is missing or the name
// would reach outside the folder.
QString ExistingAttachedFile(const QString& dataDir, const QString& storedName);
// The stored name of a file under the attachment folder: lower case, with
// the sub-folders below Kbafiles; empty for a file outside it.
QString StoredFileName(const QString& dataDir, const QString& path);

// Rewrites the three lists of the topic in one transaction: the first
// failed delete or insert aborts it and every record stays as it was.
bool WriteSideLists(TKbaFiles& files, const QByteArray& id, const TSideLists& lists);

enum class TAttachOutcome { Listed, Missing, FolderFailed, CopyFailed, Cancelled };
// Copies the chosen file into the attachment folder. A file of that name
// already there with the same bytes is listed as it is; one with other
// bytes goes in as name_1, name_2, ... when askOtherName agrees. listed is
// the path in the folder.
TAttachOutcome AttachFile(const QString& dataDir, const QString& source, const std::function<bool()>& askOtherName,
                          QString& listed);

} // namespace kbas
