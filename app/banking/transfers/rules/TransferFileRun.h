// Writing a run's bank file and marking its vouchers. The whole file is
// made in memory and written at once, through a new file that takes the
// old one's place (an appending format copies what the old one held first);
// only when it is complete on disk are the vouchers marked, all in one
// transaction. A file that cannot be opened or written is named in the
// error, left as it was before the run, and nothing is marked. Account
// numbers and amounts are not for others: the file is made readable by the
// user alone (mode 0600), or with the group the setting names (0660), and a
// link or anything but a file in its place is refused, never written through.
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
    QString group;         // the group that reads the files too; empty: the user alone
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
