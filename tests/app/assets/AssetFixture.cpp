/*
 * Builds the company that the asset tests run in and gives them helpers to fill and read it. SetUp
 * creates the dictionary, tables and work calendars before it sets the day, event codes and
 * business year, which are shared state outside the fixture; TearDown resets the codes and
 * restores the company record. AddAsset and AddDocument store records through the table handles,
 * and Stored and Documents read them back by key. AssetSettings stands apart from the fixture so
 * that other code can post under the same settings.
 */
#include "tests/app/assets/AssetFixture.h"

#include "base/core/TPrgIni.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/OwnCompany.h"
#include "engine/btrcall.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace assettest {

namespace {

const QStringList kTables{QStringLiteral("ESZKOZ.BDT"), QStringLiteral("BIZALL.BDT"), QStringLiteral("BIZADO.BDT"),
                          QStringLiteral("ALHELY.BDT")};

// Pads with spaces and writes no closing zero, so a 16-character inventory number fills its field.
// The text must not be longer than width, since the copy takes its length from the text.
void Text(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

} // namespace

// Everything but an insert reaches the real file, so the code under test gets as far as its first
// insert.
bool TRefusingFile::btrv(uint16_t op, void* dataBuf, uint8_t keyNum, void* keyBuf)
{
    if (op == engine::op::kInsert) {
        Status = 5;
        return false;
    }
    return TTopFile::btrv(op, dataBuf, keyNum, keyBuf);
}

void AssetSettings()
{
    // Both forms must name the same day, 20 December 2026; Today3 leaves out the century.
    TPrfStdDates::Today3 = Date3{26, 12, 20};
    TPrfStdDates::Today = PackedDate{20, 26, 12, 20};
    Tkesz& kesz = Kesz();
    kesz.beruhazas = kInvestment;
    kesz.aktivalas = kActivation;
    kesz.leiras = kDepreciation;
    kesz.tervfelecs = kAbovePlan;
    kesz.ertbrutto = kSaleGross;
    kesz.ertecs = kSaleDepreciation;
    kesz.selejt = kScrapGross;
    kesz.selejtecs = kScrapDepreciation;
    kesz.rendbrutto = kOtherGross;
    kesz.rendecs = kOtherDepreciation;
    kesz.egyosszeg = QStringLiteral("12.31");
    // A calendar business year.
    TOwnCompanyRecord& company = OwnCompanyRecord();
    company.kezdho = company.kezdnap = 1;
    company.vegho = 12;
    company.vegnap = 31;
}

void AssetTest::SetUp()
{
    InstallDictionary(installation_);
    PrgIni().YearText = QStringLiteral("26");
    CreateCompanyTables(installation_, QStringLiteral("26"), kTables);
    for (int year = 2025; year <= 2028; ++year)
        ASSERT_TRUE(SaveWorkCalendar(WorkCalendarPath(PrgIni().ProgramDir, QString::number(year % 100)),
                                     DefaultWorkCalendar(year)));
    // Saved before AssetSettings overwrites the business year, so that TearDown can put it back.
    savedCompany_ = OwnCompanyRecord();
    AssetSettings();
}

void AssetTest::TearDown()
{
    // A failed ASSERT leaves the test at once, perhaps inside a transaction; it must not stay open
    // for the next test.
    if (InTransaction())
        AbortTransaction();
    Kesz() = Tkesz{};
    OwnCompanyRecord() = savedCompany_;
}

schema::ESZKOZ_Record AssetTest::AddAsset(const char* inventory, double gross, uint8_t method, PackedDate activated,
                                          float rate, float taxRate, double residual)
{
    schema::ESZKOZ_Record asset;
    assets::InitAssetRecord(asset);
    Text(asset.lszam, 16, inventory);
    Text(asset.lnev, 40, inventory);
    asset.brutto = gross;
    asset.leirtip = method;
    asset.szkulcs = rate;
    asset.akulcs = taxRate;
    asset.marad = residual;
    // Copies three bytes from Year on, without the century: 1 January 2026 is stored as 26, 1, 1.
    std::memcpy(asset.akdatum, &activated.Year, 3);
    InsertRecord(man_.Eszkoz(), asset);
    return asset;
}

assets::TAssetDocument AssetTest::AddDocument(const char* inventory, uint8_t event, PackedDate from, double amount,
                                              PackedDate until, uint8_t valid, TTopFile* journal)
{
    journal = journal ? journal : man_.Bizall();
    assets::TAssetDocument document;
    assets::InitBizallRecord(document, journal);
    Text(document.lszam, 16, inventory);
    document.aktiv = event;
    assets::SetDate(document.toldatum, from);
    assets::SetDate(document.igdatum, until);
    document.ertek = amount;
    document.stat = valid;
    document.bizall = 0;
    InsertRecord(journal, document);
    return document;
}

// If the asset is not found, the expectation fails but the test goes on with a zeroed record.
schema::ESZKOZ_Record AssetTest::Stored(const char* inventory)
{
    schema::ESZKOZ_Record asset{};
    uint8_t key[engine::kMaxKeyLength] = {};
    Text(reinterpret_cast<char*>(key), 16, inventory);
    EXPECT_TRUE(man_.Eszkoz()->btrv(engine::op::kGetEqual, &asset, 0, key));
    return asset;
}

std::vector<assets::TAssetDocument> AssetTest::Documents(TTopFile* journal, uint8_t event)
{
    std::vector<assets::TAssetDocument> found;
    assets::TAssetDocument record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool on = journal->btrv(engine::op::kGetFirst, &record, 1, key); on;
         on = journal->btrv(engine::op::kGetNext, &record, 1, key))
        if (record.aktiv == event)
            found.push_back(record);
    return found;
}

TStoreCopy AssetTest::CopyOfStore()
{
    return CopyOfCompanyTables(installation_, QStringLiteral("26"), kTables);
}

} // namespace assettest
