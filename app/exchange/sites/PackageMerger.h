// Receives a site data package: the buffer folder emptied, the package
// unzipped into a folder of this process and each listed file imported into
// the buffer, all checked before anything merges: every listed file in the
// package, a readable export with the shape of the live file.
#pragma once

#include "app/exchange/sites/TransferList.h"

#include <QString>
#include <QStringList>

class TXZip;

namespace exchange {

struct TMergeJob {
    TTransferList List;
    TTransferFolders Folders;  // the live data and program folders, the year
    QString BufferDir;         // a record folder of its own, ending in a separator
    QString PackagePath;
};

class TPackageMerger {
public:
    explicit TPackageMerger(TMergeJob job) : job_(std::move(job)) {}

    // True when the buffer holds the whole package; false with Error()
    // ("A csomagból hiányzik: …", "Hibás csomag: …" or the zip's text) and
    // nothing to merge.
    bool Unpack(TXZip& zip);
    const QString& Error() const { return error_; }

    // The master records of the unpacked package into the live files: each
    // record read and written in one transaction; a newer one replaces the
    // live one (a live article or partner without a name is replaced by
    // any other), an equal or older one leaves it; the records a parent
    // chooses travel only for a parent now equal to the package's.
    void MergeMasters();
    // A line per record not merged (another workstation changed it
    // meanwhile, or the engine refused); the run went on.
    const QStringList& Log() const { return log_; }

private:
    bool EmptyBuffer();
    void MergeByDate(const TTransferLine& line, int position);
    void MergeByParent(const TTransferLine& line, const TTransferLine& parent);

    TMergeJob job_;
    QString error_;
    QStringList log_;
};

} // namespace exchange
