// The requisitions of the stock diagnosis saved as customer-order vouchers
// (type 10, qualified 253 so that the diagnosis does not count them as
// orders): a voucher per date, a further one past a voucher's lines.
#pragma once

#include "app/stocklists/rules/StockDiagnosis.h"
#include "app/vouchers/VoucherSettings.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

class TTopMan;

namespace stocklists {

constexpr uint8_t kRequisitionQualification = 253;

struct TRequisitionRun {
    bool Saved = false;
    // When refused: what the user was told, and the date of the voucher that
    // could not be saved.
    QString Failure;
    QDate FailedDate;
    std::vector<QByteArray> Numbers;  // the vouchers saved, in order
};

// Saves every voucher of the table or none (one transaction): a refused
// voucher leaves the records as they were and the table for another try.
// The lines take the movement code with its resolved accounts and the
// article's unit, VAT and item kind; the header the partner and today's
// dates, the line's date as its fulfilment and arrival date. A movement
// code that cannot be resolved saves nothing (the resolver told why; no
// Failure then).
TRequisitionRun SaveRequisitions(TTopMan& man, const TRequisitionTable& table, vouchers::TVoucherSettings settings,
                                 uint16_t movementCode, const QByteArray& partner);

} // namespace stocklists
