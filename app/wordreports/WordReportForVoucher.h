// A voucher's document from the voucher windows: the choice of the template
// of its type in "Dokumentum sablonok", then the fill and the user's work
// on it. False at once, without a dialog, when there is no template folder.
#pragma once

#include <QString>

class QWidget;

// voucherKey: type, number and date (12 bytes).
bool WordReportForVoucher(const void* voucherKey, QWidget* owner = nullptr);
// The reference "type-number-date" of a voucher.
bool WordReportForVoucherRef(const QString& reference, QWidget* owner = nullptr);
