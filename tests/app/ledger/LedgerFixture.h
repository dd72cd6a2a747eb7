// A business year 07 with the ledger's master tables (the chart, the codes,
// the job numbers with their plans, the currencies and banks), empty, and
// helpers to put records in and read them back.
#pragma once

#include "base/tables/TTopMan.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include "schema/records/DEVIZA.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"

#include <QString>

#include <gtest/gtest.h>

class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An account with a name and kind; balance given for kind 2.
    schema::SZAMLA_Record AddAccount(const char* number, uint8_t kind, double balance = 0);
    schema::SZAMLA_Record StoredAccount(const char* number);
    bool AccountStored(const char* number);
    int32_t PositionOf(TTopFile& file, void* record, uint16_t length, uint8_t keyNum, const void* key, int keyLength);
    // A currency record (bank, ISO, number, date yyyy.mm.dd, exponent, rates).
    void AddRate(const char* bank, const char* iso, const char* number, int year, int month, int day,
                 uint8_t exponent, double buying, double selling);
    void AddBank(const char* code, const char* name);

    TStoreCopy Store();
    QString LastText() const { return boxes_.Boxes().empty() ? QString() : boxes_.LastBox().Text; }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
};
