// Topics brought from another knowledge base's folder. Each run is one
// transaction of the open database: the first record that cannot be
// written aborts it whole, names the topic, and leaves every record as it
// was. Only topic records are read from the source, which is opened
// read-only.
#pragma once

#include "tools/kbas/data/KbaFiles.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <memory>

class TTopFile;

namespace kbas {

// The folder's topic file opened read-only; null when the folder holds none.
std::unique_ptr<TTopFile> OpenSourceTopics(const QString& folder);

struct TExchangeResult {
    bool Done = false;
    int Copied = 0;
    QByteArray FailedId;  // the source topic whose write failed
};

// The message of a failed run, in the words the window shows.
QString ExchangeFailure(const TExchangeResult& result);

// The source topic and its subtree, parents before children, below
// targetParent (the top level when blank), each under the next free id of
// the letter's family, with its text and other fields as stored. Private
// source topics and their subtrees are not copied; a source record gone
// meanwhile is passed over.
TExchangeResult ImportSubtree(TTopFile& source, const QByteArray& sourceId, TTopFile& target,
                              const QByteArray& targetParent, QChar letter);

// The family of the letter replaced: every top-level topic whose id begins
// with it deleted with its subtree and side records, then every source
// topic of the family copied as stored. Attached files of the deleted
// topics leave the disk only after the commit.
TExchangeResult UpdateFamily(TKbaFiles& files, TTopFile& source, QChar letter);

} // namespace kbas
