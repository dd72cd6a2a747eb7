// What the ledger benches share: the ledger tests' company made outside a
// test, and a text field filled as a record keeps it.
#pragma once

#include "tests/app/ledger/LedgerFixture.h"

#include <algorithm>
#include <cstring>

struct BenchCompany : LedgerTest {
    void TestBody() override {}
    using LedgerTest::AddAccount;
    using LedgerTest::AddRate;
    using LedgerTest::installation_;
    using LedgerTest::man_;
    using LedgerTest::SetUp;
    using LedgerTest::TearDown;
};

// The text left-justified and blank-padded to the field's width.
inline void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}
