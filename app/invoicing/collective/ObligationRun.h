// The invoicing run over the partners' standing obligations (UGYKOT): one
// pass per voucher type 0 to 14, one invoice per partner and type made of
// the partner's obligations due in the period, together with the rows of an
// import sheet for that partner and type.
//
// The run keeps what it invoiced in KOTSZLA: each obligation's invoiced
// period and invoice, written in the invoice's transaction. It first lists
// the obligations with the periods already invoiced that overlap its own;
// the user is asked about those and may leave them out. Each invoice's
// transaction claims its obligations again: one changed, or invoiced for an
// overlapping period by another workstation after the list was read, is
// passed over and named at the run's end.
#pragma once

#include "app/invoicing/collective/InvoiceAssembly.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/RecordClaim.h"
#include "schema/records/KOTSZLA.h"
#include "schema/records/UGYKOT.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TDMFkw32;
class TF1Book6;
class TTopFile;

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

// The highest row id of the partner (6 characters) with periods invoiced in
// KOTSZLA; 0 when there is none or the company has no such file yet. A new
// obligation takes an id above it, so that it never inherits a removed
// row's invoiced periods.
int32_t HighestInvoicedObligationId(TDMFkw32& data, const QByteArray& partner);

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

// An obligation of the list: a stored one with its position, or an import
// sheet's row.
struct TListedObligation {
    schema::UGYKOT_Record record{};
    std::optional<int32_t> position;
    // The invoices of an overlapping period when the list was read.
    std::vector<schema::KOTSZLA_Record> invoicedBefore;
    bool leftOut = false;
};

// One partner's invoice of a pass: the stored obligations (the last one
// gives the header), then the sheet's rows.
struct TListedInvoice {
    int btip = 0;
    schema::UGYKOT_Record headerSource{};
    std::vector<TListedObligation> obligations;
};

class TObligationRun {
public:
    // sheet may be null: no import rows.
    TObligationRun(TDMFkw32& data, const TObligationRunSettings& settings, const TF1Book6* sheet);

    // Reads the obligations of every pass with the periods already invoiced
    // of those due; writes nothing.
    void List();
    // For each partner with obligations invoiced before for an overlapping
    // period: whether to invoice them again; no leaves them out.
    void AskAboutInvoicedBefore();
    // Invoices the list (or lists it in a preview) and names what it passed
    // over; progress gets "type/partner" at each partner.
    void Invoice(const std::function<void(const QString&)>& progress = {});
    // List, the question (not in a preview), Invoice.
    void Run(const std::function<void(const QString&)>& progress = {});
    TInvoiceAssembly& Assembly() { return assembly_; }

private:
    void ListPass(int btip);
    void ListPartner(int btip, const std::vector<TListedObligation>& stored);
    // The invoice of one partner in a transaction of its own.
    void InvoicePartner(const TListedInvoice& listed);
    // The obligations due, as listed (a preview).
    std::vector<schema::UGYKOT_Record> Due(const TListedInvoice& listed) const;
    // The obligations due and not left out that still hold, as stored now;
    // one changed or invoiced meanwhile is passed over.
    std::vector<schema::UGYKOT_Record> Claim(const TListedInvoice& listed);
    bool AddObligation(const schema::UGYKOT_Record& obligation);
    void RecordInvoiced(const vouchers::THeader& invoice, const schema::UGYKOT_Record& obligation);
    // The file of the invoiced periods; nullptr when the company has none yet.
    TTopFile* ExistingInvoicedFile();
    // The same, made empty first for a company without one.
    TTopFile& InvoicedFile();
    void TellPassedOver();

    TDMFkw32& data_;
    TObligationRunSettings settings_;
    const TF1Book6* sheet_;
    TInvoiceAssembly assembly_;
    std::vector<TListedInvoice> listed_;
    // The obligation of each row of the invoice being made.
    std::vector<schema::UGYKOT_Record> rowObligations_;
    TTopFile* invoicedFile_ = nullptr;  // owned by the data module's table manager
    TPassedOver passedOver_;
};

} // namespace invoicing
