// Receives a site data package: the buffer folder emptied, the package
// unzipped into a folder of this process and each listed file imported into
// the buffer, all checked before anything merges: every listed file in the
// package, a readable export with the shape of the live file.
#pragma once

#include "app/exchange/sites/TransferList.h"

#include <QString>
#include <QStringList>

#include <functional>

class TXZip;

namespace vouchers {
struct TVoucherSettings;
}

namespace exchange {

struct TMergeJob {
    TTransferList List;
    TTransferFolders Folders;  // the live data and program folders, the year
    QString BufferDir;         // a record folder of its own, ending in a separator
    QString PackagePath;
    bool VoidVouchers = false;  // "Érvénytelen bizonylatok"
    TVoucherTypeRanges Types;
    // Asked between vouchers (Esc): true ends the voucher run there; what
    // arrived before stays, each voucher whole.
    std::function<bool()> Stopped;
    TTransferProgress Progress;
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
    // The received vouchers of the ticked types and dates into the live
    // files, each in one transaction: its items with their side records,
    // its extension under this site's next id, its header (status + 10
    // unless keepStatus) and its stock effect. One this site holds is left
    // as it is; one the engine refuses is rolled back whole and logged, and
    // the run goes on. The saver works on a copy of the settings with the
    // minus-stock warning and stop off, so nothing else changes.
    void MergeVouchers(const vouchers::TVoucherSettings& settings, bool keepStatus);
    // The whole package in the list's order (a voucher's articles may come
    // with it, before or after): the vouchers at the voucher header's line,
    // the master records at theirs.
    void Merge(const vouchers::TVoucherSettings& settings, bool keepStatus);
    // A line per record not merged (another workstation changed it
    // meanwhile, or the engine refused); the run went on.
    const QStringList& Log() const { return log_; }

private:
    bool EmptyBuffer();
    void MergeMaster(const TTransferLine& line);
    void MergeByDate(const TTransferLine& line, int position);
    void MergeByParent(const TTransferLine& line, const TTransferLine& parent);

    TMergeJob job_;
    QString error_;
    QStringList log_;
};

} // namespace exchange
