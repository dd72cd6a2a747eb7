// A company of business year 07 for the mobile-phone invoice import: the
// operator as partner, the cost accounts under "52", the invoice's movement
// code 20 (its VAT pair 91) and article "MOBIL", the cost movement code 30,
// and SIM cards whose foreign codes are phone numbers. The window is opened
// through its menu code as the program registers it.
#pragma once

#include "app/invoicing/mobile/TMobilSzlaForm.h"
#include "app/vouchers/VoucherImage.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QPointer>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace mobiletest {

constexpr const char* kOperator = "MOBOP1";
constexpr uint16_t kInvoiceMovement = 20;
constexpr uint16_t kVatMovement = 91;
constexpr uint16_t kCostMovement = 30;
constexpr const char* kClearingAccount = "59";  // first account of the invoice's movement code

struct TSheetRow {
    QString phone;
    double net = 0;
    double tax = 0;
};

class MobileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The invoice's article and the VAT article.
    void AddInvoiceArticles();
    // A SIM card: article code and the foreign code of its phone.
    void AddSim(const char* code, const char* foreignCode, bool movesStock = false);
    // n SIM cards "SIM00001"... for the phones of Phone(1)...
    void AddSims(int n);
    static QString Phone(int n);
    // A sheet of the first layout in the company folder, as xlsx.
    QString WriteSheet(const QString& name, const std::vector<TSheetRow>& rows);
    static std::vector<TSheetRow> Rows(int n, double net = 100, double tax = 0);

    // MOBIL from the function table, the sheet read, the fields filled.
    TMobilSzlaForm* OpenWindow();
    TMobilSzlaForm* OpenWithSheet(const QString& path, const char* number = "MOB2611");

    // The texts of the boxes shown, for a failure's message.
    std::string Boxes() const;
    std::vector<vouchers::THeader> Vouchers(int btip);
    std::vector<vouchers::TRow> RowsOf(const vouchers::THeader& header);

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    QPointer<TMobilSzlaForm> form_;
    TOwnCompanyRecord savedCompany_;
};

QString Text(const char* field, int width);

} // namespace mobiletest
