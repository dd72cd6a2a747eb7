// The fixture of the clearing tests: the demo login, the accounts the
// postings use, the article and the movements of settling rows, and a
// partner on both sides.
#pragma once

#include "base/core/TSysr.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"

namespace clearing_test {

using namespace receivables_test;

class ClearingTest : public ReceivablesTest {
protected:
    void SetUp() override
    {
        LoggedIn();
        vouchers::LoadAccountList(customer_, 0);
        vouchers::LoadAccountList(supplier_, 1);
        for (const char* account : {"311", "454", "384", "3679", "8111", "9111"})
            Account(account);
        Article("TECH");
        Movement(99, "", "");
        Movement(999, "", "");
        kept_ = {Sysr().tckod, Sysr().tfkv};
        Sysr().tckod = "TECH";
        Sysr().tfkv = 99;
        Partner("KP1", "Kölcsönös Partner", 0x10 | 0x20);
    }
    void TearDown() override
    {
        Sysr().tckod = kept_.article;
        Sysr().tfkv = kept_.movement;
    }

    vouchers::TAccountList customer_{}, supplier_{};

private:
    struct {
        QByteArray article;
        uint16_t movement;
    } kept_;
};

} // namespace clearing_test
