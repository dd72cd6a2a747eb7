// Packs a site data package: the chosen vouchers with their side records
// and extensions, and the master records changed since the last transfer,
// copied from one moment's snapshot of the live files into the work
// folder's empty copies, exported and zipped. The packed vouchers are
// marked as transferred (status + 10) only once the zip is written, so a
// failed package loses nothing and the next run packs them again.
#pragma once

#include "app/exchange/sites/TransferList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TXZip;

namespace exchange {

struct TPackageJob {
    TTransferList List;
    TTransferFolders Folders;    // the live data and program folders, the year
    QString TemplateDir;         // empty templates of the data folder's files
    QString ProgramTemplateDir;  // and of the program folder's
    QString WorkDir;             // a record folder of its own, ending in a separator
    QString PackagePath;
    bool VoidVouchers = false;   // "Érvénytelen bizonylatok"
    TVoucherTypeRanges Types;
    std::vector<TTransferRule> Rules;
    PackedDate LastTransfer;     // all zero: never
    // Asked between vouchers (Esc): true stops the run before the zip,
    // nothing marked.
    std::function<bool()> Stopped;
    TTransferProgress Progress;
};

class TPackageBuilder {
public:
    explicit TPackageBuilder(TPackageJob job) : job_(std::move(job)) {}

    // True when the package is written and its vouchers marked; false with
    // Error() telling why, the live files then as they were.
    bool Run(TXZip& zip);

    const QString& Error() const { return error_; }
    // A line per record that could not be packed; the run went on.
    const QStringList& Log() const { return log_; }
    int PackedVouchers() const { return int(packed_.size()); }

private:
    struct TPacked {
        QByteArray Key;  // the header's 12 key bytes
        uint8_t Status;
    };

    bool MakeTemplates();
    bool TakeSnapshot(const QString& snapshotDir, const QString& exportDir);
    void PackVouchers(const QString& snapshotDir);
    void CopyChanged(const TTransferLine& line, const QString& snapshotDir);
    bool ExportPackage(const QString& exportDir, QStringList& files);
    void MarkPacked();

    TPackageJob job_;
    QString error_;
    QStringList log_;
    std::vector<TPacked> packed_;
};

} // namespace exchange
