// The invoicing run over the partners' standing obligations (UGYKOT): one
// pass per voucher type 0 to 14, one invoice per partner and type made of
// the partner's obligations due in the period, together with the rows of an
// import sheet for that partner and type.
#pragma once

#include "app/invoicing/collective/InvoiceAssembly.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/TPrfStdDates.h"
#include "schema/records/UGYKOT.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class TDMFkw32;
class TF1Book6;

namespace invoicing {

constexpr int kObligationTypes = 15;

struct TObligationRunSettings {
    // Partner codes; a blank bound is open.
    QString partnerFrom, partnerTo;
    PackedDate periodFrom, periodTo;
    // The group numbers to invoice; empty invoices every group.
    std::vector<int> groups;
    // The fulfilment date of the invoices when set, else today.
    bool directFulfilment = false;
    PackedDate fulfilment;
    // The business year's calendar the due dates count over (LoadCalendar).
    QByteArray calendar;
    TAssemblyOptions assembly;
};

// Active, priced, of a chosen group and in force at some time of the period;
// an end of year, month and day zero is no end.
bool IsObligationDue(const schema::UGYKOT_Record& obligation, const TObligationRunSettings& settings);

// The filter of one pass: the type and the partner bounds. A code holding a
// quote raises EBorvikaException.
QString ObligationPassFilter(int btip, const QString& partnerFrom, const QString& partnerTo);

// Import sheet row (row 1 is the heading): partner, type, movement code,
// job number, warehouse, article, meter reading, quantity, unit price,
// start, end (year first, with the century), note and group. A date that is
// no date raises EConvertError.
schema::UGYKOT_Record ReadImportRow(const TF1Book6& sheet, int row);

// The invoice header of an obligation: type, partner and warehouse of the
// obligation, dated today, the partner's payment mode and the due date after
// its payment days over the calendar.
vouchers::THeader ObligationInvoiceHeader(TDMFkw32& data, const schema::UGYKOT_Record& obligation,
                                          const TObligationRunSettings& settings,
                                          const vouchers::TVoucherSettings& voucherSettings);

class TObligationRun {
public:
    // sheet may be null: no import rows.
    TObligationRun(TDMFkw32& data, const TObligationRunSettings& settings, const TF1Book6* sheet);

    // Every pass; progress gets "type/partner" at each partner.
    void Run(const std::function<void(const QString&)>& progress = {});
    TInvoiceAssembly& Assembly() { return assembly_; }

private:
    void Pass(int btip, const std::function<void(const QString&)>& progress);
    // The invoice of one partner's stored obligations of the pass's type.
    void InvoicePartner(int btip, const std::vector<schema::UGYKOT_Record>& stored);
    void AddObligation(const schema::UGYKOT_Record& obligation);

    TDMFkw32& data_;
    TObligationRunSettings settings_;
    const TF1Book6* sheet_;
    TInvoiceAssembly assembly_;
};

} // namespace invoicing
