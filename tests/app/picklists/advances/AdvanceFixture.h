// A company of business year 07 with the voucher tables, two partners, an
// advance article, a plain article, the VAT article and the movement codes
// the advance list reads; helpers that store vouchers directly and the sales
// parameters of these tests.
#pragma once

#include "app/picklists/advances/AdvanceVouchers.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/tables/TTopMan.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace vouchers {
class TTetelSave;
}

namespace advancetest {

using advances::THeader;
using advances::TRow;

constexpr const char* kCustomer = "VEVO01";
constexpr const char* kOther = "VEVO02";
constexpr const char* kAdvanceArticle = "ELO";
constexpr const char* kDefaultAdvance = "ELOALAP";
constexpr const char* kArticle = "CIKK1";
constexpr const char* kVatArticle = "AFA";
constexpr uint16_t kAdvanceCode = 50;      // the advance item's movement
constexpr uint16_t kPlainCode = 10;
constexpr uint16_t kVatCode = 27;          // the VAT rows' movement
constexpr uint16_t kDeduction = 70;        // advance deduction, home currency
constexpr uint16_t kDeductionEur = 71;     // advance deduction in EUR
constexpr uint16_t kCustomerDeduction = 60;
constexpr uint16_t kSupplierDeduction = 61;
constexpr const char* kDebit = "311";
constexpr const char* kCredit = "453";
constexpr const char* kVatAccount = "467";

struct TLine {
    const char* article;
    uint16_t kod;
    double amount;
    uint8_t kind = 2;                // 3: a VAT row
    const char* currency = nullptr;  // a BIZDEV row when set
    double foreign = 0;
    const char* text = "";
};

// What each table holds, record by record in key-0 order.

class AdvanceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static advances::TAdvanceParameters Parameters();
    advances::TAdvanceFiles Files();

    // Stores a header with these rows (and their BIZDEV rows); the total is
    // the sum of the amounts unless given.
    THeader AddVoucher(uint8_t btip, const char* number, const char* partner, const std::vector<TLine>& lines,
                       uint8_t stat = 1);
    THeader AddVoucher(THeader header, const std::vector<TLine>& lines);
    THeader NewHeader(uint8_t btip, const char* number, const char* partner) const;
    // An EXTEND record with these lines; returns its id.
    int32_t AddNotes(const QStringList& lines);
    void DeleteMovement(uint16_t code);

    // The saver's settings: advance items as Parameters() says, the VAT
    // article and the VAT movement of the advance items of types 3 and 7.
    vouchers::TVoucherSettings Settings() const;
    // An advance voucher of the customer saved through the saver with its
    // VAT rows: one gross advance item of amount at 25 per cent.
    THeader SaveAdvance(vouchers::TTetelSave& saver, const char* number, double amount);
    THeader Stored(const THeader& header);
    // The rows' amounts and kinds, by line.
    std::vector<std::pair<double, int>> Rows(const THeader& header);
    double AccountBalance(const char* account);
    double Turnover(const char* partner, int month);
    TStoreCopy CopyOfStore();

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
};

// The numbers of the listed vouchers, in list order.
QStringList Numbers(const std::vector<advances::TAdvanceVoucher>& list);

} // namespace advancetest
