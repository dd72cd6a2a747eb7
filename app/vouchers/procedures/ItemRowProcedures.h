// Procedures the voucher header and item windows call on the in-memory
// voucher image while a voucher is entered: a delivery-note row made an
// invoice row, a bill of materials exploded into material rows, the serial
// numbers of a row, the stock-account check of an article, the extension
// keys of a voucher and two clearing steps. Only SaveVoucherExtKeys writes
// records.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/STRTET.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TTopFile;
class TTopMan;
class TCtkiegx;
class TUserForm;

namespace vouchers {

class TWUgystd;

// Rewrites row n (1-based) of the items, copied there from a delivery
// note, as a row of the invoice type: the article's (or its group's)
// assigned movement code, else for types 1, 2, 7 and 8 the delivery-note
// invoice code (DeliveryInvoiceMovementCode); its accounts and job number
// (the header's when the row has none, always with szlevnomsz); for types
// 1, 2, 7 and 8 the article's VAT code and, when the row has no amount or
// értékszám is on, the partner's price times the quantity (in the invoice's
// currency at its buying rate for a foreign-currency invoice), else the unit
// price of the amount kept. False when the code's accounts cannot be
// resolved (the user was told).
bool ConvertDeliveryRowToInvoice(TTopMan& man, TWUgystd& procedures, const QByteArray& headerJobNumber,
                                 int invoiceType, int noteQualification, bool foreign, int n, TItems& items,
                                 THeader& header, const QByteArray& invoiceCurrency);

// What ExplodeBillOfMaterials needs of the product row.
struct TBillOfMaterialsRequest {
    double quantity = 0;       // of the product
    uint16_t movementCode = 0; // of every material row
    QByteArray jobNumber;      // replaces the code's job number when not blank
    int btip = 0;
    TRow productRow{};         // names the product row in each material row's text
};

// Appends one row per material of the bill-of-materials line (a
// sub-assembly walked down to its materials, each assembly once), the
// materials of the issue containers listed in termagkiad only. When the
// rows would reach 254 nothing is appended and "Tételszám" is shown with
// the number of rows that did not fit. Returns the number appended.
int ExplodeBillOfMaterials(TTopMan& man, int& count, TItems& items, const TBillOfMaterialsRequest& request,
                           const schema::STRTET_Record& bomRow);

// The serial-number windows of the item entry (a seam: the entry
// installs its dialogs).
class TSerialNumberDialogs {
public:
    virtual ~TSerialNumberDialogs() = default;
    // The serial numbers of a receipt row; false when cancelled.
    virtual bool EnterReceipt(const QByteArray& warehouse, const QByteArray& article, double quantity,
                              std::vector<TBatchEntry>& serials) = 0;
    // "Gyáriszámos kiadás": picks the serials issued; may change the
    // quantity; false when cancelled.
    virtual bool Issue(const QByteArray& warehouse, const QByteArray& article, double& quantity,
                       std::vector<TBatchEntry>& serials) = 0;
};

// The serial or batch numbers of the current row: the warehouse is the
// header's external one, else for receipts (types 0, 2, 8, 13) the partner
// when it is a warehouse, else the article's. True when the dialog was
// confirmed; then, with fullcharge and batch mode 2, quantityText gets the
// dialog's quantity with kpmenytiz decimals. A missing article raises
// EBorvikaException with the file's status text.
bool IssueSerialNumbers(TTopFile* ctorzs, const THeader& header, double quantity, const QByteArray& article,
                        const schema::UGYFEL_Record& partner, TItemSideList& side, TSerialNumberDialogs& dialogs,
                        QString& quantityText);

// False, with "A cikk nem készletes számlán szerepel" and the article's
// name, for an article kept out of stock on a movement whose debit or
// credit account is a stock account.
bool CheckStockArticleAccount(const schema::MOZGAS_Record& movement, const schema::CTORZS_Record& article,
                              TTopFile* szamla);

// One EXTKEY record per key of the list (";" between keys, one pair of
// surrounding double quotes dropped, empty parts skipped, 30 characters
// each) under the header's notes number; extkey defaults to the business
// year's. False when an insert failed.
bool SaveVoucherExtKeys(TTopMan& man, const THeader& header, const QString& keys, TTopFile* extkey = nullptr);

// The side-list handle of every row becomes 0.
void ClearItemRowLinks(TItems& items);

// Every field of the user-defined page is emptied; nothing without an
// extension object.
void ClearUserFormFields(TCtkiegx* extension, TUserForm& form);

} // namespace vouchers
