/*
 * Reads a topic's keyword, link and attached-file records into lists, rewrites them in one
 * transaction, and maps between stored attachment names and paths on disk. The three readers share
 * one range scan. WriteSideLists deletes a topic's records and inserts the given lists again, so
 * its caller passes complete lists and not changes. Attachment names are kept lower case and
 * relative to Kbafiles: StoredFileName makes them from a path and ExistingAttachedFile leads back
 * to a file. AttachFile works on the disk alone; the record of a copied file comes with a later
 * WriteSideLists.
 */
#include "tools/kbas/sidelists/KbaSideLists.h"

#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/structure/KbaStructure.h"

#include "base/core/TPrfStd.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/ATTFILES.h"
#include "schema/records/KBALINKS.h"
#include "schema/records/KEYWORDS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kbas {

namespace {

// Positions on the first record whose key is not below id, then steps in key order until a record
// carries another topic id. A topic without records ends the loop at once, as the read fails or
// finds a later topic. idOf picks the id field because the record types name it differently. id
// must be exactly 8 bytes long, or the comparison never matches.
template <typename TRecord, typename TTake>
void ReadRange(TTopFile& file, uint8_t keyNum, const QByteArray& id, const char* (*idOf)(const TRecord&), TTake take)
{
    TRecord record{};
    TKey key(id);
    // DataLen is set again before each read, here and in the loop's step, because a call can leave
    // the length of the returned record in it.
    file.DataLen = sizeof record;
    for (bool more = file.btrv(engine::op::kGetGreaterOrEqual, &record, keyNum, key.bytes);
         more && QByteArray(idOf(record), 8) == id;
         file.DataLen = sizeof record, more = file.btrv(engine::op::kGetNext, &record, keyNum, key.bytes))
        take(record);
}

// Compares the sizes first and then blocks of 65536 bytes (1 << 16), so a large file is never held
// whole in memory. A file that cannot be opened counts as different, which makes AttachFile ask
// for another name.
bool SameBytes(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd())
        if (a.read(1 << 16) != b.read(1 << 16))
            return false;
    return true;
}

} // namespace

// The keyword file has the topic id in key 1; links and attached files have it in key 0.
QStringList ReadKeywords(TTopFile& keywords, const QByteArray& id)
{
    QStringList words;
    ReadRange<schema::KEYWORDS_Record>(keywords, 1, id, [](const schema::KEYWORDS_Record& r) { return r.TopicId; },
                                       [&](const schema::KEYWORDS_Record& r) {
                                           words << FieldText(r.Keyword, sizeof r.Keyword);
                                       });
    return words;
}

QList<QByteArray> ReadLinks(TTopFile& links, const QByteArray& id)
{
    QList<QByteArray> ids;
    ReadRange<schema::KBALINKS_Record>(links, 0, id, [](const schema::KBALINKS_Record& r) { return r.FromId; },
                                       [&](const schema::KBALINKS_Record& r) { ids << IdBytes(r.ToId); });
    return ids;
}

QStringList ReadAttachedNames(TTopFile& files, const QByteArray& id)
{
    QStringList names;
    ReadRange<schema::ATTFILES_Record>(files, 0, id, [](const schema::ATTFILES_Record& r) { return r.TopicId; },
                                       [&](const schema::ATTFILES_Record& r) {
                                           names << FieldText(r.FileName, sizeof r.FileName);
                                       });
    return names;
}

// The delete removes the record the last read stands on, so no other call on this handle may come
// between. Pass storedName as ReadAttachedNames returned it, since it is compared with the same
// FieldText result.
bool DeleteAttachedRecord(TTopFile& files, const QByteArray& id, const QString& storedName)
{
    schema::ATTFILES_Record record{};
    TKey key(id);
    files.DataLen = sizeof record;
    for (bool more = files.btrv(engine::op::kGetEqual, &record, 0, key.bytes); more && QByteArray(record.TopicId, 8) == id;
         files.DataLen = sizeof record, more = files.btrv(engine::op::kGetNext, &record, 0, key.bytes)) {
        if (FieldText(record.FileName, sizeof record.FileName) == storedName)
            return files.btrv(engine::op::kDelete, &record, 0, key.bytes);
    }
    return false;
}

// cleanPath drops a trailing slash, so it is added afterwards. StoredFileName needs it to keep a
// neighbour such as Kbafiles2 from passing as this folder.
QString AttachmentFolder(const QString& dataDir)
{
    return QDir::cleanPath(dataDir + QStringLiteral("/Kbafiles")) + u'/';
}

// Tries the path with the stored spelling first, then walks down from Kbafiles step by step:
// docs/a.txt finds Docs/A.TXT on a case-sensitive disk. Of entries that differ in case alone, the
// first one listed wins.
QString ExistingAttachedFile(const QString& dataDir, const QString& storedName)
{
    const QString path = AttachedFilePath(dataDir, storedName);
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isFile())
        return path;
    // Stored lower case: each step found among the folder's entries.
    QString found = QDir::cleanPath(dataDir + QStringLiteral("/Kbafiles"));
    const QStringList steps = path.mid(found.size() + 1).split(u'/', Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        const QStringList entries = QDir(found).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
            return entry.compare(step, Qt::CaseInsensitive) == 0;
        });
        if (match == entries.end())
            return {};
        found += u'/' + *match;
    }
    return QFileInfo(found).isFile() ? found : QString();
}

// The folder is compared in lower case: /data/Kbafiles/Sub/A.txt gives sub/a.txt. dataDir has to
// be absolute, since path is made absolute before the comparison and the folder is not.
QString StoredFileName(const QString& dataDir, const QString& path)
{
    const QString folder = AttachmentFolder(dataDir).toLower();
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!clean.toLower().startsWith(folder))
        return {};
    return clean.mid(folder.size()).toLower();
}

// An empty list leaves the topic without records of that kind. id must hold at least as many bytes
// as the id fields, because memcpy takes the full field size from it.
bool WriteSideLists(TKbaFiles& files, const QByteArray& id, const TSideLists& lists)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    if (!DeleteAllByKey(*files.Keywords, 1, id))
        return false;
    for (const QString& word : lists.Keywords) {
        schema::KEYWORDS_Record record{};
        SetField(record.Keyword, sizeof record.Keyword, PrfStd().UpperHu(word));
        std::memcpy(record.TopicId, id.constData(), sizeof record.TopicId);
        // The insert names key 0, whose value here is the keyword, so the buffer is built from the
        // padded field and not from the topic id.
        TKey key(QByteArray(record.Keyword, sizeof record.Keyword));
        files.Keywords->DataLen = sizeof record;
        if (!files.Keywords->btrv(engine::op::kInsert, &record, 0, key.bytes))
            return false;
    }
    // Delete and inserts are skipped together; a list that lacks the missing files would otherwise
    // wipe their records.
    if (lists.WriteFiles) {
        if (!DeleteAllByKey(*files.AttFiles, 0, id))
            return false;
        for (const QString& name : lists.FileNames) {
            schema::ATTFILES_Record record{};
            std::memcpy(record.TopicId, id.constData(), sizeof record.TopicId);
            SetField(record.FileName, sizeof record.FileName, name.toLower());
            TKey key(id);
            files.AttFiles->DataLen = sizeof record;
            if (!files.AttFiles->btrv(engine::op::kInsert, &record, 0, key.bytes))
                return false;
        }
    }
    if (!DeleteAllByKey(*files.Links, 0, id))
        return false;
    for (const QByteArray& to : lists.Links) {
        schema::KBALINKS_Record record{};
        std::memcpy(record.FromId, id.constData(), sizeof record.FromId);
        // An id shorter than the field leaves the remaining bytes zero from the initialiser.
        std::memcpy(record.ToId, to.constData(), std::min<size_t>(sizeof record.ToId, size_t(to.size())));
        TKey key(id);
        files.Links->DataLen = sizeof record;
        if (!files.Links->btrv(engine::op::kInsert, &record, 0, key.bytes))
            return false;
    }
    return transaction.Commit();
}

// listed is set for the Listed outcome alone; the others leave it untouched.
TAttachOutcome AttachFile(const QString& dataDir, const QString& source, const std::function<bool()>& askOtherName,
                          QString& listed)
{
    const QString folder = AttachmentFolder(dataDir);
    if (!QDir().mkpath(folder))
        return TAttachOutcome::FolderFailed;
    const QFileInfo chosen(source);
    if (!chosen.isFile())
        return TAttachOutcome::Missing;
    QString target = folder + chosen.fileName();
    if (QFileInfo::exists(target)) {
        // The same file attached again is the one there; another one of
        // that name must not be hidden behind it.
        if (SameBytes(target, source)) {
            listed = target;
            return TAttachOutcome::Listed;
        }
        if (!askOtherName())
            return TAttachOutcome::Cancelled;
        // For report.v2.pdf the base is report.v2 and the suffix .pdf, so report.v2_1.pdf is tried
        // first, then report.v2_2.pdf, until a name is free.
        const QString base = chosen.completeBaseName();
        const QString suffix = chosen.suffix().isEmpty() ? QString() : u'.' + chosen.suffix();
        for (int n = 1; QFileInfo::exists(target); ++n)
            target = folder + base + u'_' + QString::number(n) + suffix;
    }
    // QFile::copy does not overwrite, so a file that turns up under this name in the meantime ends
    // as CopyFailed.
    if (!QFile::copy(source, target))
        return TAttachOutcome::CopyFailed;
    listed = target;
    return TAttachOutcome::Listed;
}

} // namespace kbas
