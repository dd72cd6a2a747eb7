// A company of business year 07 with the voucher tables, one customer who
// keeps an on-line turnover, two posting accounts, one stock article in
// warehouse RAKT01 and an issuing movement code; helpers to build a voucher
// image and to take a byte copy of every table the save touches.
#pragma once

#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/tables/TTopMan.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace vouchertest {

using vouchers::THeader;
using vouchers::TItems;

constexpr const char* kCustomer = "VEVO01";
constexpr const char* kPlainPartner = "VEVO02";
constexpr const char* kArticle = "CIKK1";
constexpr const char* kWarehouse = "RAKT01";
constexpr const char* kDebit = "311";
constexpr const char* kCredit = "911";
constexpr uint16_t kIssue = 10;
// A second issuing movement code, made by AddTenArticles.
constexpr uint16_t kSecondIssue = 11;

struct TLine {
    double amount;
    float quantity;
};

// Names the ten articles of AddTenArticles in the first ten items, every
// other one on the second movement code.
void NameTenArticles(TItems& items);

class VoucherTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Customer, accounts, article, movement code and a stock of 100.
    void MakeMasterData();
    // Ten more articles ("CIKK01" to "CIKK10") in warehouse RAKT01 with a
    // stock of 100 000 each, and the second issuing movement code.
    void AddTenArticles();
    // A stock-kept article ("db") of warehouse RAKT01 with its total stock.
    void AddStockedArticle(const char* code, double quantity);
    // The stored article's "Foglalás tulajdonság" (foglal) and stock mark.
    void SetReservationProperty(const char* code, uint8_t foglal, uint8_t kjel = 1);
    // A movement code that issues from stock.
    void AddIssueMovement(uint16_t code);
    // RAKT01 keeps its stock per box, with the (empty) box of the code, and
    // the article is kept on boxes (LOKBOX and LOKCIK made by the caller).
    void MakeBoxManaged(int32_t box);
    // What the box holds of the article, 0 without a record.
    double InBox(int32_t box);
    // Static, so that processes started on the company use them too.
    static vouchers::TVoucherSettings Settings();
    // A type-1 invoice of the customer dated 07.03.10 with these lines.
    static THeader Invoice(const char* number, const std::vector<TLine>& lines, TItems& items);
    // Saves a new voucher through the saver in its own transaction.
    bool SaveNew(vouchers::TTetelSave& saver, THeader& header, const TItems& items, int count,
                 int32_t* position = nullptr);
    THeader Stored(const THeader& header);
    int32_t PositionOf(const THeader& header);

    // An account that keeps its balance on line.
    void AddAccount(const char* code);
    double AccountBalance(const char* account);
    double Turnover(const char* partner, int month);
    float Stock(const char* article, const char* warehouse, uint16_t code = 0);
    int RowCount(const THeader& header);
    // The processes the voucher is filed in (kind 4 entries of PROTET), with
    // their filing numbers.
    std::vector<std::pair<int32_t, int32_t>> FilingsOf(const THeader& header);

    TStoreCopy CopyOfStore();

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
};

} // namespace vouchertest
