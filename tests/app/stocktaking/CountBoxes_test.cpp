// The box a count sheet names: the boxes of a location-managed warehouse
// (through its physical warehouse), a typed code found among them, a
// missing box refused where one is required, and a reader batch saving
// the box of its sheet.
#include "app/stocktaking/rules/CountBoxes.h"

#include "app/stock/TLocation.h"
#include "app/stocktaking/rules/CountSheets.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace stocktaking;

// Record fields are fixed width and padded with blanks, without a terminating zero. N comes from
// the array itself, so a text that is too long is cut instead of running into the next field.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// The same flags as in the charge list's fixture: a logical warehouse has both bits, the physical
// one holding its boxes only bit 5.
constexpr uint8_t kLogical = (1 << 4) | (1 << 5);
constexpr uint8_t kPhysical = 1 << 5;

class CountBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("LKESZL.BDT"),
                             QStringLiteral("LOKBOX.BDT"), QStringLiteral("LOKCIK.BDT"), QStringLiteral("LOKCLS.BDT"),
                             QStringLiteral("MENNYI.BDT")});
        Partner("POLC", kPhysical);
        Partner("LOK1", kLogical, "POLC");
        Partner("SIMA", 0);
        // The boxes belong to POLC, not to LOK1, so LOK1 finds them only through its physical
        // warehouse. Boxes 11 and 13 share the code B1, which makes a typed B1 ambiguous.
        Box(11, "B1", "POLC");
        Box(12, "B2", "POLC");
        Box(13, "B1", "POLC");
    }
    void Partner(const char* code, uint8_t kapcs, const char* physical = "")
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        // Blanks fill the number fields too, and a blank byte is 32, which is bit 5. The flags are
        // therefore set explicitly below, kapcs2 to 0 included.
        std::memset(&partner, ' ', sizeof partner);
        Put(partner.kod, code);
        Put(partner.nev, code);
        partner.kapcs = kapcs;
        partner.kapcs2 = 0;
        partner.ervenyes = 1;
        Put(partner.raktar, physical);
        InsertRecord(man_.Ugyfel(), partner);
    }
    void Box(int32_t id, const char* code, const char* warehouse)
    {
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = id;
        Put(box.azon, code);
        Put(box.nev, (std::string("Polc ") + code).c_str());
        Put(box.raktar, warehouse);
        box.csoport = -1;
        InsertRecord(man_.Lokbox(), box);
    }

    // Members are destroyed in reverse order, so man_ goes before the installation whose tables it
    // works on. Keep this order.
    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(CountBoxesTest, ATypedBoxIsFoundAmongItsWarehousesBoxesAndAMissingOneIsRefused)
{
    stock::TLocation location(man_, 0);
    // All three boxes of POLC are listed, both B1 boxes among them. Warehouse codes are passed
    // padded to six characters.
    EXPECT_EQ(CountBoxes(location, "LOK1  ").size(), 3u);
    EXPECT_TRUE(CountBoxes(location, "SIMA  ").empty());
    EXPECT_TRUE(CountBoxes(location, "      ").empty());
    struct Case {
        const char* warehouse;
        const char* code;
        bool required;
        int32_t held;   // the box chosen in the picker
        int32_t box;    // the box named
        const char* refusal;
    };
    // A missing box is refused only where the warehouse has boxes: LOK1 refuses an empty code,
    // SIMA and a blank warehouse accept it even when one is required. A typed code that is not
    // found is refused even when no box is required.
    const Case cases[] = {
        {"LOK1  ", "B2", true, 0, 12, ""},
        {"LOK1  ", " B2 ", false, 0, 12, ""},
        {"LOK1  ", "B1", true, 0, 13, ""},   // two of that code: the last
        {"LOK1  ", "B1", true, 11, 11, ""},  // the one chosen stays
        {"LOK1  ", "B1", true, 12, 13, ""},  // a choice of another code does not
        {"LOK1  ", "", true, 0, 0, "Nincs kitöltve (Tárolóhely)"},
        {"LOK1  ", "", false, 0, 0, ""},
        {"LOK1  ", "B9", false, 0, 0, "Nem található box (Kód: B9)"},
        {"SIMA  ", "", true, 0, 0, ""},
        {"SIMA  ", "B1", false, 0, 0, "Nem található box (Kód: B1)"},
        {"      ", "", true, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.warehouse) + "/" + c.code + "/" + std::to_string(c.held));
        // The variable goes in as the picker's choice and comes back as the box named. With B1
        // typed, a held 11 stays 11, while a held 12 is B2 and gives way to 13.
        int32_t box = c.held;
        const TSaveFailure failure = CountBoxOf(location, c.warehouse, QString::fromLatin1(c.code), c.required, box);
        // An empty text means no refusal, so one comparison covers the accepted and the refused
        // cases.
        EXPECT_EQ(failure, QString::fromUtf8(c.refusal));
        EXPECT_EQ(box, c.box);
    }
    EXPECT_EQ(CountBoxById(location, 12).Code, QStringLiteral("B2"));
    EXPECT_EQ(CountBoxById(location, 12).Name, QStringLiteral("Polc B2"));
    EXPECT_EQ(CountBoxById(location, 99).Box, 0) << "a box that is gone shows blank";
}

TEST_F(CountBoxesTest, AReaderBatchSavesTheBoxOfItsSheet)
{
    auto article = Zero<schema::CTORZS_Record>();
    std::memset(&article, ' ', sizeof article);
    Put(article.ckod, "LC1");
    Put(article.vonalkod, "5990000000011");
    article.isz = 5;
    article.stat = 1;
    InsertRecord(man_.Ctorzs(), article);
    TCount sheet = EmptyCount(3, Date3{7, 12, 20}, 1, ' ');
    // Warehouse and box are set on the sheet alone; the reader text below carries nothing but
    // barcodes and quantities.
    Put(sheet.raktar, "LOK1");
    sheet.lokazon = 12;
    // The text holds two pairs of barcode and quantity, parted by tabs. The same barcode twice,
    // with 4 and 2, is expected to save two counts and not one of 6.
    const TReaderBatch batch = SaveReaderCounts(*man_.Lkeszl(), *man_.Ctorzs(), nullptr,
                                                QStringLiteral("5990000000011\t4\t5990000000011\t2"), sheet, 'A');
    EXPECT_EQ(batch.Saved, 2);
    TCount count{};
    uint8_t key[255] = {};
    // The walk covers the whole count table, which holds nothing but this batch. On an empty table
    // it would check nothing, so the Saved check above matters too.
    for (bool on = man_.Lkeszl()->btrv(engine::op::kGetFirst, &count, 1, key); on;
         on = man_.Lkeszl()->btrv(engine::op::kGetNext, &count, 1, key))
        EXPECT_EQ(count.lokazon, 12) << QByteArray(count.lbszam, 8).toStdString();
}

} // namespace
