// The small lookups: the next record id of a table, a name in a table named
// by its file, the choice lists of articles and partners, rate series, the partner name beside a code and
// the warehouse partners of the letters.
#include "app/vouchers/procedures/Lookups.h"

#include "app/records/partners/PartnerRecord.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "engine/FileSpec.h"
#include "engine/btrcall.h"
#include "tests/app/vouchers/PriceFixture.h"
#include "tests/kit/TestApplication.h"

#include <gtest/gtest.h>

#include <QFile>

#include <array>
#include <cstring>
#include <optional>

using namespace vouchers;
using namespace pricetest;

namespace {

class LookupsTest : public PriceTest {
protected:
    // Sysr is global and the test of the warehouse letters changes its raktstr, so it goes back to
    // its defaults after each test.
    void TearDown() override { Sysr() = TSysr(); }
};

TEST_F(LookupsTest, TheNextRecordIdFollowsTheLastRecordAndIsOneForAnEmptyTable)
{
    EXPECT_EQ(NextRecordId(*man_.Ugyfel()), 1);
    // UGYFEL's first 32 bits are the first four code characters.
    for (const char* code : {"\x05\x00\x00\x00  ", "\x07\x01\x00\x00  "}) {
        // Read as little-endian numbers the two codes are 5 and 0x0107, that is 263, so the next
        // id is 264. They are copied with a fixed length of 6 because they contain zero bytes, at
        // which a string copy would stop.
        auto partner = Zero<schema::UGYFEL_Record>();
        std::memcpy(partner.kod, code, 6);
        InsertRecord(man_.Ugyfel(), partner);
    }
    EXPECT_EQ(NextRecordId(*man_.Ugyfel()), 0x0107 + 1);
}

// A table of names (40) and codes (30), key 1 the two, with the rows given.
void WriteNameTable(const QString& path, std::initializer_list<std::pair<const char*, const char*>> rows)
{
    engine::FileSpec spec;
    // In the 80 bytes the name takes 1 to 40, the code 41 to 70 and the id 71 to 74. Key positions
    // count from 1, so the id's 71 here is offset 70 where the record is filled.
    spec.recordLength = 80;
    spec.keys.push_back({engine::kKeyDuplicates | engine::kKeyModifiable, ' ', {{71, 4, 'i'}}});
    spec.keys.push_back({engine::kKeyDuplicates | engine::kKeyModifiable, ' ', {{1, 40, 'c'}, {41, 30, 'c'}}});
    std::vector<uint8_t> definition = engine::EncodeFileSpec(spec);
    QByteArray name = QFile::encodeName(path);
    name.resize(255);
    std::array<uint8_t, engine::kPosBlockSize> block{};
    uint32_t length = uint32_t(definition.size());
    // The encoded definition is passed as the data of the create call, and status 0 means success.
    // A failed ASSERT leaves only this helper, which is why it returns void; the calling test goes
    // on.
    ASSERT_EQ(BTRCALL(engine::op::kCreate, block.data(), definition.data(), &length, name.data(), 255, 0), 0);
    TTopFile table(path.left(path.lastIndexOf(u'/') + 1), path.mid(path.lastIndexOf(u'/') + 1), 0, nullptr);
    int32_t id = 0;
    for (const auto& [rowName, code] : rows) {
        uint8_t record[80] = {};
        // The name is converted before padding, so that "Dió" takes three bytes and the field
        // holds exactly 40. In UTF-8 its accented letter would take two.
        std::memcpy(record, ToCp1250(QString::fromUtf8(rowName)).leftJustified(40, ' ').constData(), 40);
        std::memcpy(record + 40, QByteArray(code).leftJustified(30, ' ').constData(), 30);
        ++id;
        std::memcpy(record + 70, &id, 4);
        uint8_t key[255] = {};
        // The length is set again before each insert, so every call passes the full 80 bytes of
        // the record.
        table.DataLen = sizeof record;
        ASSERT_TRUE(table.btrv(engine::op::kInsert, record, 0, key)) << table.Status;
    }
}

TEST_F(LookupsTest, ANameIsLookedUpInTheDataFoldersTableElseInTheProgramFolders)
{
    // NEVKOD.BDT stands in both folders with different rows, so the answer shows which table was
    // read. PROGTAB.BDT is only in the program folder and tests the fallback.
    WriteNameTable(PrgIni().DataDir + u"NEVKOD.BDT"_qs, {{"Alma", "K1"}, {"Almafa", "K2"}, {"Dió", "K3"}});
    WriteNameTable(PrgIni().ProgramDir + u"NEVKOD.BDT"_qs, {{"Körte", "K9"}});
    WriteNameTable(PrgIni().ProgramDir + u"PROGTAB.BDT"_qs, {{"Körte", "K9"}});
    struct Case {
        const char* file;
        // Without a value only the name is looked for; with one, name and code must belong to the
        // same row. K2 with "Alma" is therefore not found, though both occur in the table.
        std::optional<QString> code;
        const char* name;
        bool exists;
    };
    // The fallback depends on the file, not on the row: "Körte" is missing from the data folder's
    // table, and the program folder's is then not asked. The file name may be in lower case, but
    // one with a path in it finds nothing.
    const Case cases[] = {
        {"NEVKOD.BDT", u"K1"_qs, "Alma", true},
        {"NEVKOD.BDT", u"K2"_qs, "Alma", false},
        {"nevkod.bdt", u"K3"_qs, "Dió", true},
        {"NEVKOD.BDT", std::nullopt, "Alma", true},
        {"NEVKOD.BDT", std::nullopt, "Alm", false},  // the first from it is Alma
        {"NEVKOD.BDT", std::nullopt, "Dió", true},
        {"NEVKOD.BDT", std::nullopt, "Körte", false},  // the data folder's table answers
        {"PROGTAB.BDT", u"K9"_qs, "Körte", true},
        {"PROGTAB.BDT", std::nullopt, "Körte", true},
        {"NINCS.BDT", std::nullopt, "Alma", false},
        {"../NEVKOD.BDT", std::nullopt, "Alma", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExistsInNamedTable(QString::fromLatin1(c.file), c.code, QString::fromUtf8(c.name)), c.exists)
            << c.file << " " << c.code.value_or(u"-"_qs).toStdString() << " " << c.name;
}

// Comparing the codes as one list checks the order and the absence of repeats together with the
// content.
QStringList Codes(const std::vector<TChoiceRow>& rows)
{
    QStringList codes;
    for (const TChoiceRow& row : rows)
        codes << row.Code;
    return codes;
}

TEST_F(LookupsTest, ArticlesOrEachGroupOnceWhenItIsAnArticle)
{
    AddArticle("CS1", 0);
    AddArticle("CS2", 0);
    AddArticle("B", 0, "CS2", "CS1");
    // The articles are added out of order, and the group CS3 stands in the third group field, so
    // it is left out for want of an article of that code and not for its position.
    AddArticle("A", 0, "CS1", "", "CS3");
    AddArticle("C", 0, "CS1", "CS2");
    EXPECT_EQ(Codes(ListArticlesOrGroups(*man_.Ctorzs(), false)),
              (QStringList{"A", "B", "C", "CS1", "CS2"}));
    // CS1 is named by three articles and CS2 by two, in the first or second field, yet each
    // appears once.
    const std::vector<TChoiceRow> groups = ListArticlesOrGroups(*man_.Ctorzs(), true);
    EXPECT_EQ(Codes(groups), (QStringList{"CS1", "CS2"})) << "CS3 names no article";
    EXPECT_EQ(groups.front().Name, QStringLiteral("CS1"));
}

TEST_F(LookupsTest, PartnersByTheirKindOrAsCollectors)
{
    using namespace partner_kind;
    const auto add = [this](const char* code, uint8_t kinds, const char* collector1, const char* collector2) {
        auto partner = AddPartner(code, collector1, collector2);
        partner.kapcs = kinds;
        partner.irsz = 6720;
        Put(partner.varos, 30, "Szeged");
        Put(partner.utca, 30, "Fo utca 1.");
        uint8_t key[255] = {};
        std::memcpy(key, partner.kod, 6);
        schema::UGYFEL_Record stored{};
        // An update applies to the record last read, so the partner is fetched before it is
        // written. What is read into stored is not used.
        ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &stored, 0, key));
        ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kUpdate, &partner, 0, key));
    };
    add("P1", kTrading, "G2", "");
    add("P2", kTrading | kPayingCentre, "G1", "G2");
    add("P3", kPayingCentre, "", "G1");
    // G1 is a collector but only a bank, so it must appear among the groups and not among the
    // trading partners.
    add("G1", kBank, "", "");
    add("G2", kTrading, "", "");
    add("P4", kTrading, "G9", "");
    auto cityless = AddPartner("P5");
    cityless.kapcs = kTrading;
    Put(cityless.varos, 30, "");
    Put(cityless.utca, 30, "Fo utca 2.");
    uint8_t key[255] = {};
    std::memcpy(key, cityless.kod, 6);
    schema::UGYFEL_Record stored{};
    ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &stored, 0, key));
    ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kUpdate, &cityless, 0, key));

    const std::vector<TChoiceRow> trading = ListPartnersByKind(*man_.Ugyfel(), TPartnerChoice::Trading);
    EXPECT_EQ(Codes(trading), (QStringList{"G2", "P1", "P2", "P4", "P5"}));
    EXPECT_EQ(trading.front().Address, QStringLiteral("6720 Szeged Fo utca 1."));
    EXPECT_EQ(trading.back().Address, QStringLiteral("Fo utca 2.")) << "no postcode and no city";
    // P3 is a paying centre too but does not trade, so it is left out: this choice asks for both
    // kinds.
    EXPECT_EQ(Codes(ListPartnersByKind(*man_.Ugyfel(), TPartnerChoice::PayingCentres)), QStringList{"P2"});
    EXPECT_EQ(Codes(ListPartnersByKind(*man_.Ugyfel(), TPartnerChoice::Groups)), (QStringList{"G1", "G2"}))
        << "each collector once, G9 being no partner";
}

TEST_F(LookupsTest, ARateSeriesAndItsCurrencyBothWays)
{
    AddRate("EUR", {2007, 3, 1}, 250, 252); // series 978 of BANK1
    EXPECT_EQ(SeriesCurrency(*man_.Deviza(), "978"), QByteArray("EUR"));
    // An unknown series gives three blanks, the width of the field, and not an empty text.
    EXPECT_EQ(SeriesCurrency(*man_.Deviza(), "840"), QByteArray("   "));
    EXPECT_EQ(BankCurrencySeries(*man_.Deviza(), "BANK1", "EUR"), QByteArray("978"));
    // Bank and currency must both match: BANK1 has no USD, and BANK2 has no rates at all.
    EXPECT_EQ(BankCurrencySeries(*man_.Deviza(), "BANK1", "USD"), QByteArray("   "));
    EXPECT_EQ(BankCurrencySeries(*man_.Deviza(), "BANK2", "EUR"), QByteArray("   "));
}

TEST_F(LookupsTest, ThePartnersNameOrUnknownBesideItsCode)
{
    TestApplication();
    AddPartner("V00001");
    TSuperIO field;
    // Old text is put in first, so the call has to replace what is there. The last case, an empty
    // code, must likewise clear the message left by the unknown partner.
    field.SetPostScript(QStringLiteral("régi"));
    for (const auto& [code, shown] : {std::pair{"V00001", "V00001"}, std::pair{"V00009", "(Ismeretlen partner)"},
                                      std::pair{"", ""}}) {
        field.SetText(QString::fromLatin1(code));
        ShowPartnerNamePostScript(field, *man_.Ugyfel());
        EXPECT_EQ(field.PostScript(), QString::fromUtf8(shown)) << code;
    }
}

TEST_F(LookupsTest, ADateFieldTakesTheBoundsOfABusinessYearOverTwoCalendarYears)
{
    TestApplication();
    const TOwnCompanyRecord saved = OwnCompanyRecord();
    const QString savedYear = PrgIni().YearText;
    PrgIni().YearText = QStringLiteral("08");
    // The year starts in July and ends in June, so the end belongs to the following calendar year:
    // 2008.07.01 to 2009.06.30, with the years held as 8 and 9.
    OwnCompanyRecord().kezdho = 7;
    OwnCompanyRecord().kezdnap = 1;
    OwnCompanyRecord().vegho = 6;
    OwnCompanyRecord().vegnap = 30;
    TSuperIO field;
    field.SetValueType(u'y');
    SetYearStartDate(field);
    // The same field takes both dates in turn, so the start is copied out before the end
    // overwrites it.
    const PackedDate start = field.GetDate();
    SetYearEndDate(field);
    const PackedDate end = field.GetDate();
    // The globals are put back before the checks, which need only the two copied dates.
    OwnCompanyRecord() = saved;
    PrgIni().YearText = savedYear;
    EXPECT_EQ((std::array<int, 3>{start.Year, start.Month, start.Day}), (std::array<int, 3>{8, 7, 1}));
    EXPECT_EQ((std::array<int, 3>{end.Year, end.Month, end.Day}), (std::array<int, 3>{9, 6, 30}));
}

TEST_F(LookupsTest, TheCommaFormOfTheLettersMapsEachLetterToItsPartner)
{
    Sysr().raktstr = QStringLiteral("A:123456, B:654321");
    // The colon becomes an equals sign, and the blank after the comma is dropped.
    EXPECT_EQ(WarehousePartnerPairs(), (QStringList{QStringLiteral("A=123456"), QStringLiteral("B=654321")}));
    EXPECT_EQ(WarehousePartnerCode('A'), QByteArray("123456"));
    EXPECT_EQ(WarehousePartnerCode('B'), QByteArray("654321"));
    // A letter without a partner gives six blanks, the width of a partner code.
    EXPECT_EQ(WarehousePartnerCode('C'), QByteArray(6, ' '));

    // Only B's partner is stored. A has a code, 123456, but no record, so its name comes back
    // empty.
    auto partner = AddPartner("654321");
    Put(partner.varos, 30, "Szeged");
    Put(partner.utca, 30, "Fo utca 1.");
    uint8_t key[255] = {};
    std::memcpy(key, partner.kod, 6);
    schema::UGYFEL_Record stored{};
    ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &stored, 0, key));
    ASSERT_TRUE(man_.Ugyfel()->btrv(engine::op::kUpdate, &partner, 0, key));
    EXPECT_EQ(WarehousePartnerName(*man_.Ugyfel(), 'B'), QStringLiteral("654321"));
    // City and street are joined with a comma here, unlike in the addresses of the choice lists.
    EXPECT_EQ(WarehousePartnerAddress(*man_.Ugyfel(), 'B'), QStringLiteral("Szeged, Fo utca 1."));
    EXPECT_EQ(WarehousePartnerName(*man_.Ugyfel(), 'A'), QString());
}

} // namespace
