// Receives a site data package: the buffer folder emptied, the package
// unzipped into a folder of this process and each listed file imported into
// the buffer, all checked before anything merges: every listed file in the
// package, a readable export with the shape of the live file.
#pragma once

#include "app/exchange/sites/TransferList.h"

#include <QString>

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

private:
    bool EmptyBuffer();

    TMergeJob job_;
    QString error_;
};

} // namespace exchange
