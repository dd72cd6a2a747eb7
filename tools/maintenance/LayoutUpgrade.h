// bdtupgrade's work: a company's BIZALL.BDT and BIZADO.BDT of the older
// layout (84 and 86 bytes, the first number 2 bytes wide) rewritten into the
// 178-byte one on a copy, the old file kept as ".~18".
#pragma once

#include "tools/maintenance/TMaintenanceForm.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace maintenance {

// The new record of an old one of `oldLength` bytes; false when the record
// is not of that length.
bool UpgradeAssetRecord(std::vector<uint8_t>& record, size_t oldLength, bool widenLast);

class TLayoutUpgrade {
public:
    using TLog = std::function<void(const QString& text, TMark mark)>;
    TLayoutUpgrade(QString root, TLog log, std::function<void(const QString& path)> held);
    // Both files of a company whose folder holds BIZADO.BDT; others pass without a row.
    void UpgradeCompany(const QString& companyFolder);

private:
    void UpgradeFile(const QString& folder, const QString& name, size_t oldLength, bool widenLast);

    QString root_;
    TLog log_;
    std::function<void(const QString&)> held_;
};

} // namespace maintenance
