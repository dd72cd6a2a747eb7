// The asset company of AssetFixture with every table of the schema and what
// the asset vouchers need: the movement codes 181 to 190 of the ten events
// with postable accounts, the partner of SYSTEM "ügyf", the asset article
// and the voucher settings of the saver.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/TSysr.h"
#include "tests/app/assets/AssetFixture.h"

#include <QByteArray>

#include <vector>

namespace assettest {

constexpr const char* kArticle = "GEPCIKK";
constexpr const char* kPartner = "TAE001";

// The system parameters and voucher settings of the postings: the test's,
// and another workstation's.
void LedgerSettings(vouchers::TVoucherSettings& settings);

class AssetLedgerTest : public AssetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A valid linear asset of the article whose events post on 180 + event.
    schema::ESZKOZ_Record LedgerAsset(const char* inventory, double gross, PackedDate activated,
                                      const char* article = kArticle, uint16_t quantity = 1);
    void Rewrite(const schema::ESZKOZ_Record& asset);
    void AddAccount(const char* number, uint8_t kind);
    void AddMovement(uint16_t code, const char* debit, const char* credit);
    // The stored type-0 vouchers in key order, and a voucher's rows.
    std::vector<vouchers::THeader> AeVouchers();
    std::vector<schema::BIZTET_Record> Rows(const vouchers::THeader& header);
    TStoreCopy CopyOfLedger();

    vouchers::TVoucherSettings settings_;
    TSysr savedSysr_;
};

} // namespace assettest
