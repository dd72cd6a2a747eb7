// The warehouse list, the stock list's variants and the external-warehouse
// filter.
#include "app/vouchers/procedures/WarehouseLists.h"

#include "app/records/users/TUserRights.h"
#include "app/records/users/UserRestrictions.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "tests/app/vouchers/PriceFixture.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;
using namespace pricetest;

namespace {

// Adds five partner records to the price fixture, of which two count as usable warehouses, and the
// user files needed for closing a warehouse to a user.
class WarehouseListsTest : public PriceTest {
protected:
    void SetUp() override
    {
        PriceTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"), QStringLiteral("USERSPER.DAT")});
        FreeUserRights();
        // R1 and R2 are of the two accepted kinds, 48 and 176. R3 has kind 48 but is inactive, R4
        // differs from 48 in the lowest bit, and R5 is of another kind.
        for (const auto& [code, kind, active] :
             {std::tuple{"R1", 48, 1}, {"R2", 176, 1}, {"R3", 48, 0}, {"R4", 49, 1}, {"R5", 32, 1}}) {
            auto partner = AddPartner(code);
            partner.kapcs = uint8_t(kind);
            partner.ervenyes = uint8_t(active);
            uint8_t key[255] = {};
            std::memcpy(key, partner.kod, 6);
            schema::UGYFEL_Record stored{};
            // The read positions the file for the update. It goes into a record of its own, as
            // reading into partner would overwrite the kind and the active flag just set.
            man_.Ugyfel()->btrv(engine::op::kGetEqual, &stored, 0, key);
            man_.Ugyfel()->btrv(engine::op::kUpdate, &partner, 0, key);
        }
    }
    void TearDown() override
    {
        // Settings, user number and rights are shared by the process, so a closed warehouse would
        // otherwise affect the next test.
        Sysr() = TSysr();
        PrgIni().UserNumber = 0;
        FreeUserRights();
    }

    // Closes the warehouse of the current company to the user.
    void Deny(int32_t user, const char* warehouse)
    {
        TTopFile file(PrgIni().ProgramDir, QStringLiteral("USERSPER.DAT"), 0, nullptr);
        uint8_t record[64] = {};
        // The record starts with a 16-bit restriction kind and a 32-bit user number. After the
        // header come the company folder in 8 bytes and the warehouse code in 6, both padded with
        // spaces.
        qToLittleEndian<int16_t>(rkWarehouse, record);
        qToLittleEndian<int32_t>(user, record + 2);
        std::memcpy(record + RestrictionHeaderLength, ToCp1250(CurrentCompanyFolderName()).leftJustified(8, ' ').constData(), 8);
        std::memcpy(record + RestrictionHeaderLength + 8, QByteArray(warehouse).leftJustified(6, ' ').constData(), 6);
        // An insert writes DataLen bytes, so it is set to the length for this kind of restriction
        // and not to the 64 of the buffer.
        file.DataLen = uint16_t(RestrictionRecordLength(rkWarehouse));
        uint8_t key[255] = {};
        ASSERT_TRUE(file.btrv(engine::op::kInsert, record, 0, key)) << file.Status;
    }

    // Joins title and file name in one string, so that a single comparison covers both and the
    // order too.
    static QStringList Titles(const TParFileList& list)
    {
        QStringList titles;
        for (const TParFileEntry& entry : list)
            titles << entry.Title + u'|' + entry.File.FileName;
        return titles;
    }
};

TEST_F(WarehouseListsTest, OnlyActiveWarehousesOfTheTwoKindsAreListed)
{
    TParFileList list;
    FillWarehouseList(list, *man_.Ugyfel());
    // The file name is STOCK with the code padded to 6 characters, hence the four spaces after R1;
    // the title has the code without them.
    EXPECT_EQ(Titles(list), (QStringList{u"R1|STOCKR1    "_qs, u"R2|STOCKR2    "_qs}));

    // A warehouse closed to the user who is logged in is left out.
    Deny(3, "R2");
    PrgIni().UserNumber = 3;
    list.clear();
    FillWarehouseList(list, *man_.Ugyfel());
    EXPECT_EQ(Titles(list), (QStringList{u"R1|STOCKR1    "_qs}));
}

TEST_F(WarehouseListsTest, VariantsComeWithTheirTitlesAndThenTheWarehouses)
{
    TParFileList list;
    // R1 and R2 exist here as well, but without a variant file the call returns false and adds
    // nothing.
    EXPECT_FALSE(ListStockListVariants(list, *man_.Ugyfel()));
    EXPECT_TRUE(list.empty()) << "no variant: no warehouse either";

    // The title is the file's first line, cut to 80 characters: of the 90 x's 80 remain. The
    // lower-case name must be found too, and the second line has no effect.
    installation_.WriteFile(PrgIni().DataDir + u"elis02ab.par"_qs, QByteArray(90, 'x') + "\r\nkulcs=1\r\n");
    installation_.WriteFile(PrgIni().DataDir + u"ELIS0201.PAR"_qs, "Havi lista\r\n");
    // Its number begins with 03 and not 02, so this file must stay out of the list.
    installation_.WriteFile(PrgIni().DataDir + u"ELIS0301.PAR"_qs, "Masik lista\r\n");
    ASSERT_TRUE(ListStockListVariants(list, *man_.Ugyfel()));
    EXPECT_EQ(Titles(list), (QStringList{u"Havi lista|ELIS0201.PAR"_qs, QString(80, u'x') + u"|elis02ab.par"_qs,
                                         u"R1|STOCKR1    "_qs, u"R2|STOCKR2    "_qs}));
}

TEST_F(WarehouseListsTest, TheExternalWarehouseFilter)
{
    struct Case {
        uint8_t kapcs, active;
        bool statusz, closed, offered;
    };
    // Kinds 48 and 96 are offered and 32 is not. An inactive warehouse is offered only with
    // statusz set, and a closed one is refused although it is active and of the right kind.
    for (const Case& c : {Case{48, 1, false, false, true}, Case{96, 1, false, false, true},
                          Case{32, 1, false, false, false},  // a plain warehouse
                          Case{48, 0, false, false, false}, Case{48, 0, true, false, true},
                          Case{48, 1, false, true, false}}) {
        Sysr().statusz = c.statusz;
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, "K1");
        partner.kapcs = c.kapcs;
        partner.ervenyes = c.active;
        // Closed codes are held padded to 6 characters. The other branch closes a different
        // warehouse, so the filter has to compare the codes and not just see that something is
        // closed.
        const TRaktarJog closed = c.closed ? TRaktarJog{"K1    "} : TRaktarJog{"X     "};
        EXPECT_EQ(KulsoRaktarFilter(closed, partner, nullptr), c.offered) << int(c.kapcs) << " " << int(c.active);
    }
}

} // namespace
