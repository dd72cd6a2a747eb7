// The cash or bank report of one cash or bank account (list FKV67): the
// cash or bank vouchers posted in a period, one row each with its receipt or
// payment on the account and the running balance, optionally their item
// lines, carried rows at the page breaks and a closing summary. In the home
// currency or in the items' foreign currency (BIZDEV). The parameters are a
// copy taken from the window when the run starts.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace ledger {

// Whether a voucher header belongs to the report: live (stat above 0) and
// of type 0 or of the report's types (bank 3, 4, 5, 6, 9; cash 7, 8, 9).
bool IsCashReportVoucher(uint8_t btip, uint8_t stat, bool bank);

struct TCashParams {
    QByteArray account; // 8 bytes
    QString accountText; // as typed, for the title
    bool bank = false;
    bool currency = false;     // "Deviza"
    bool broughtForward = true; // "Át&hozat"
    bool detailed = false;     // "Rés&zletes"
    int commentLine = 1;       // the item whose text is the voucher's comment
    PackedDate from;
    PackedDate to;
    QString fromText;
    QString toText;
    QStringList texts; // the list text lines
};

class TCashReport : public listings::TListingWork {
public:
    explicit TCashReport(TCashParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TCashParams params_;
};

} // namespace ledger
