// The fixture of the clearing tests: the demo login, the accounts the
// postings use, the article and the movements of settling rows, and a
// partner on both sides.
#pragma once

#include "app/vouchers/RecordOps.h"
#include "base/core/TSysr.h"
#include "engine/btrcall.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"

namespace clearing_test {

using namespace receivables_test;

// Another workstation's process on the logged-in company: the login's
// settings, the settling article and movement of the fixture, its tables
// and the partner accounts of both sides.
struct TOtherClearingWorkstation {
    TOtherClearingWorkstation()
    {
        AnotherWorkstationOnTheLogin();
        Sysr().tckod = "TECH";
        Sysr().tfkv = 99;
        vouchers::LoadAccountList(customer, 0);
        vouchers::LoadAccountList(supplier, 1);
    }
    TMessageBoxAnswerer boxes;
    TTopMan man;
    vouchers::TAccountList customer{}, supplier{};
};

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

    // A posted voucher by its number: type, reference, its row's sides and
    // value, header byte 71; empty when there is none.
    QString PostedVoucher(const char* number)
    {
        THeader header = vouchers::ZeroHeader();
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, number, std::strlen(number));
        std::memset(key + std::strlen(number), ' ', 8 - std::strlen(number));
        man_.Bizfej()->DataLen = sizeof header;
        if (!man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 1, key))
            return QString();
        vouchers::TRow row{};
        vouchers::RowKeyOf(header, 1, reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
        man_.Biztet()->DataLen = sizeof row;
        man_.Biztet()->btrv(engine::op::kGetEqual, &row, 0, key);
        return QStringLiteral("%1 %2 %3/%4 %5 %6")
            .arg(header.btip)
            .arg(QString::fromLatin1(header.hszam, 8).trimmed())
            .arg(QString::fromLatin1(row.fk1, 8).trimmed())
            .arg(QString::fromLatin1(row.fk2, 8).trimmed())
            .arg(row.ertek)
            .arg(header.res71);
    }

    vouchers::TAccountList customer_{}, supplier_{};

private:
    struct {
        QByteArray article;
        uint16_t movement;
    } kept_;
};

} // namespace clearing_test
