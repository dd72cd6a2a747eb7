// A company of business year 07 for warranty retentions: the customer
// "VEVO01" whose open invoices stand on 311, the sales movement code 1 with
// its VAT pair 91, the retention movement code 99, the warranty article
// "GAR" and the work article "MUNKA" at 27 %. Invoices are saved through the
// voucher save as the item window saves them.
#pragma once

#include "app/invoicing/warranty/rules/Retentions.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

#include <vector>

namespace warrantytest {

constexpr const char* kCustomer = "VEVO01";
constexpr uint16_t kSales = 1;
constexpr uint16_t kVat = 91;
constexpr uint16_t kRetentionMovement = 99;

struct TInvoiceRow {
    double net = 0;
    uint8_t vat = 27;
    const char* currency = "";
    double foreign = 0;
};

class WarrantyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A type-1 voucher of the customer dated 2007.11.30 with the rows and,
    // withVatRow, their VAT row; saved, as stored.
    vouchers::THeader SaveInvoice(const char* number, const std::vector<TInvoiceRow>& rows, bool withVatRow = true,
                                  uint8_t etip = 0, uint8_t stat = 1);
    // A retention invoice of the part invoice: qualification 19, type 1, its
    // reference the part invoice's type, number and year, one row of amount
    // on 311 due on the day.
    vouchers::THeader SaveRetentionOf(const vouchers::THeader& part, const char* number, double amount,
                                      const PackedDate& due, const char* currency = "", double foreign = 0);
    // A payment of the customer settling amount of the invoice.
    void SavePayment(const vouchers::THeader& invoice, const char* number, double amount);

    std::vector<vouchers::THeader> Vouchers(int btip);
    // The header of the voucher's key as stored now.
    vouchers::THeader Stored(const vouchers::THeader& header);
    std::vector<vouchers::TRow> RowsOf(const vouchers::THeader& header);
    TStoreCopy Store();

    vouchers::TVoucherSettings Settings() const;
    warranty::TRetentionParameters Parameters() const;
    warranty::TRetentionInvoice Invoice(double total) const;

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    TOwnCompanyRecord savedCompany_;
};

QString Text(const char* field, int width);
PackedDate Day(int year, int month, int day);

} // namespace warrantytest
