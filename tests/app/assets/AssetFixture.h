// A company of business year 26 with the four fixed-asset files, the event
// codes of KESZLET and the work calendars of 2025 to 2028; helpers for an
// asset and its documents.
#pragma once

#include "app/assets/rules/AssetRecords.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

#include <vector>

namespace assettest {

constexpr uint8_t kInvestment = 1, kActivation = 2, kDepreciation = 3, kAbovePlan = 4, kSaleGross = 5,
                  kSaleDepreciation = 6, kScrapGross = 7, kScrapDepreciation = 8, kOtherGross = 9,
                  kOtherDepreciation = 10;

constexpr PackedDate Day(int year, int month, int day)
{
    return {uint8_t(year / 100), uint8_t(year % 100), uint8_t(month), uint8_t(day)};
}

// A second handle of the company's file whose every insert is refused.
class TRefusingFile : public TTopFile {
public:
    explicit TRefusingFile(const QString& fileName) : TTopFile(QStringLiteral("adat"), fileName, 0, nullptr) {}
    bool btrv(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf) override;
};

// The day, event codes and calendar business year the tests post in: the
// test's, and another workstation's (tests/kit/OtherWorkstation.h).
void AssetSettings();

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A valid asset of the method with the gross value, the rates and the
    // activation date, stored in ESZKOZ.
    schema::ESZKOZ_Record AddAsset(const char* inventory, double gross, uint8_t method, PackedDate activated,
                                   float rate = 20, float taxRate = 10, double residual = 0);
    // A document of the journal (BIZALL unless given).
    assets::TAssetDocument AddDocument(const char* inventory, uint8_t event, PackedDate from, double amount,
                                       PackedDate until = {}, uint8_t valid = 1, TTopFile* journal = nullptr);
    // The stored asset.
    schema::ESZKOZ_Record Stored(const char* inventory);
    // The journal's documents of the event in key-1 order.
    std::vector<assets::TAssetDocument> Documents(TTopFile* journal, uint8_t event);
    TStoreCopy CopyOfStore();

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    TOwnCompanyRecord savedCompany_{};
};

} // namespace assettest
