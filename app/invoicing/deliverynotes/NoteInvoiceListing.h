// The sheet of SZLMLIS: a head with the choices of the run, then one row per
// delivery note, with the settling invoice in columns 8 to 12, and a line
// for each notes record whose invoice is missing.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/invoicing/deliverynotes/rules/NoteInvoices.h"

namespace deliverynotes {

class TNoteInvoiceListing : public listings::TListingWork {
public:
    explicit TNoteInvoiceListing(TNoteInvoiceParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

    static constexpr int kNoteColumns = 7;

private:
    TNoteInvoiceParams params_;
};

} // namespace deliverynotes
