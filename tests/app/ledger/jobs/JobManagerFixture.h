// A business year 07 with the ledger's master tables and the voucher files,
// and helpers that store vouchers with their items as the voucher save
// leaves them: a header with its item count, items 1..n under its key.
#pragma once

#include "app/ledger/jobs/JobManager.h"
#include "tests/app/ledger/LedgerFixture.h"

#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <cstring>
#include <string>

struct TManagerItem {
    const char* job = "A1";
    const char* fk1 = "511";
    const char* fk2 = "454";
    const char* article = "";
    uint16_t movement = 0;
    float quantity = 0;
    double amount = 100;
    uint8_t day = 10; // posting day in March
    uint8_t fulfilmentDay = 10;
};

class JobManagerTest : public LedgerTest {
protected:
    void SetUp() override;

    static void Put(char* field, int width, const char* text)
    {
        std::memset(field, ' ', width);
        std::memcpy(field, text, std::min<size_t>(std::strlen(text), width));
    }
    // A voucher of the type with its items, dated 07.03.day; answers its key.
    ledger::jobs::TVoucherKey AddVoucher(uint8_t type, const char* number, std::initializer_list<TManagerItem> items,
                                         uint8_t stat = 1, uint8_t day = 10);
    // A storno (type 9) of the voucher, line by line with the given items.
    ledger::jobs::TVoucherKey AddStorno(const char* number, const ledger::jobs::TVoucherKey& reversed,
                                        std::initializer_list<TManagerItem> items);
    void AddItemRow(const ledger::jobs::TVoucherKey& key, uint8_t line, const TManagerItem& item);
    void AddJob(const char* code, const char* name);
    void AddArticle(const char* code, uint8_t kind, uint8_t stockFactor = 1);
    void AddMovement(uint16_t code, int8_t direction);
    void AddPrices(const char* article, std::initializer_list<float> prices);

    // The period 07.03.01 - 07.03.31, posting basis.
    static ledger::jobs::TJobChoice Choice(const char* code, bool byMask = false);
};
