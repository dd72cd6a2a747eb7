// Writing a run's bank file and marking its vouchers. The whole file is
// made in memory and written at once; only when it is complete on disk are
// the vouchers marked, all in one transaction. A file that cannot be opened
// or written is named in the error, left as it was before the run (an
// appended file is cut back to its old length), and nothing is marked.
#pragma once

#include "app/banking/transferfiles/TransferOrder.h"
#include "app/vouchers/VoucherImage.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TTopFile;

namespace transfers {

struct TransferItem {
    TransferOrder order;
    // The voucher marked transferred when its record is written; none for
    // an other transfer or an amount below the open amount.
    std::optional<vouchers::THeader> marks;
};

struct TransferTarget {
    QString folder;
    QString company;       // the last component of the company's data folder
    QChar dateSeparator = u'.';
};

struct TransferFileResult {
    QString fileName;      // the file written (the "T" file of OTP), with its folder
    QString error;         // empty when the file is complete
    QStringList refused;   // a message per transfer a field of the format refused
    int written = 0;
    int marked = 0;
};

TransferFileResult WriteTransferFile(const TransferTarget& target, int mode, const TransferRun& run,
                                     const std::vector<TransferItem>& items, TTopFile& bizfej);

// Marks the voucher transferred: bit 1 of its flags and today's month and day.
void MarkTransferred(vouchers::THeader& header, const QDate& today);
// Marks the stored vouchers so, all in one transaction; false, with none
// marked, when one cannot be read or written.
bool MarkStoredTransferred(const std::vector<vouchers::THeader>& vouchers, const QDate& today, TTopFile& bizfej);

} // namespace transfers
