// A company of business year 24 (a calendar year) with every table of 24
// and of 25, the SYSTEM accounts of the closings and helpers that post
// ledger items and read the vouchers back.
#pragma once

#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <vector>

namespace yearendtest {

// "511" -> "511     ".
QByteArray Account(const char* code);
void Text(char* field, int width, const QByteArray& text);

// A voucher read back with its items.
struct TVoucher {
    schema::BIZFEJ_Record header;
    std::vector<schema::BIZTET_Record> items;
};

class YearEndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void AddAccount(TTopMan& man, const char* code, uint8_t stat = 1, double balance = 0);
    // A type-0 voucher (or of the type) of one item in the year of man,
    // on the day, debit and credit accounts.
    void Post(TTopMan& man, const char* number, const char* debit, const char* credit, double amount,
              uint8_t type = 0, PackedDate day = {20, 24, 6, 30});
    // The vouchers whose number begins with the prefix, in key-1 order.
    std::vector<TVoucher> Vouchers(TTopMan& man, const char* prefix);
    TStoreCopy CopyOfYears();

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan current_;
    TTopMan next_;
    TOwnCompanyRecord savedCompany_{};
};

QString Code(const char* field, int width);

} // namespace yearendtest
