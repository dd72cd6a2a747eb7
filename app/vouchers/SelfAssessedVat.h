// Self-assessed VAT: after a purchase from another EU country, an import, a
// waste purchase, an export invoice to a tax-bank partner or a supplier
// debit note with advance items is saved, the buyer's VAT goes into a
// generated type 5 voucher ("Egyéb jóváírás") and, with a tax bank, a type
// 6 voucher ("Egyéb terhelés"): one item per VAT rate listed in kiegado,
// then the VAT rows. The generated vouchers (stat 2, etip 252) refer to the
// source voucher, so that its re-save removes them first. They are saved in
// the source voucher's transaction; a failure aborts it.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <functional>

namespace vouchers {

class TTetelSave;

enum class TSelfVatKind { None, CustomerInvoice, EuPurchase, Waste, Import };

// Which generator a voucher's save needs: by its type and etip, the
// partner's EU VAT kind (GetPartnerEuVatKind) and whether a tax bank is set.
TSelfVatKind SelfAssessedVatKindOf(const THeader& header, int partnerEuVatKind, bool taxBank);

// Installs the generator the voucher needs as the saver's after-save
// handler (OnSave); the handler in force is kept, runs for the voucher as
// before and is put back once the generator ran. False when the voucher
// needs none (nothing installed).
bool InstallSelfAssessedVatHook(TTetelSave& saver, const THeader& header, int partnerEuVatKind);
// The same with the EU VAT kind of the voucher's partner (2 when missing).
bool InstallSelfAssessedVatHook(TTetelSave& saver, const THeader& header);

// The generators, on the stored voucher; false when a movement code is
// missing or a generated voucher's save failed.
bool HookCustomerInvoiceVat(TTetelSave& saver, const THeader& header);
bool HookEuPurchaseVat(TTetelSave& saver, const THeader& header);
bool HookWasteVat(TTetelSave& saver, const THeader& header);
bool HookImportVat(TTetelSave& saver, const THeader& header);
bool SaveAdvanceVat(TTetelSave& saver, const THeader& header);

} // namespace vouchers
