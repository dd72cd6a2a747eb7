// The dispositions of one supplier-order line as the disposition window
// edits them: the rows shown (state not 0), their totals, and the save that
// replaces them as a whole in one transaction.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class TTopFile;

namespace supplierorders {

// "Várható" and "Lemondott": states 1 and 2.
const QStringList& DispositionStates();

struct TDispositionRow {
    QString id;                      // 15
    TDateTime date = 0;              // 0: none
    std::optional<double> quantity;  // an empty cell drops the row on save
    QString remark;                  // 40
    QString state;                   // a text of DispositionStates()
};

std::vector<TDispositionRow> LoadDispositions(TTopFile& diszpo, const QByteArray& order, uint8_t line);
// The quantity of the expected rows.
double DisposedQuantity(const std::vector<TDispositionRow>& rows);

// Deletes the line's dispositions and inserts a record per row with a
// quantity, its sequence the row's number (1 for the first), in one
// transaction: a refused write aborts it and the stored rows stay. False
// with message when refused.
bool SaveDispositions(TTopFile& diszpo, const QByteArray& order, uint8_t line, const QByteArray& article,
                      const std::vector<TDispositionRow>& rows, QString& message);

} // namespace supplierorders
