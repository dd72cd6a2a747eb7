// A company of 2007 with location warehouses: P1 physical with boxes, L1
// logical served by P1, and the stock-taking records file.
#pragma once

#include "app/stock/StockCorrection.h"
#include "app/stock/TLokDM.h"
#include "app/stock/stocktaking/TLelltarThread.h"
#include "schema/records/LKESZL.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "tests/app/stock/StockFixture.h"

#include <vector>

namespace stocktest {

// Holds the records file and small writers for one record each. A test builds its stock with them,
// may run the allocation worker through Allocate, and reads the outcome with Counts.
class StocktakingTest : public StockTest {
public:
    void SetUp() override
    {
        // The base set-up comes first, then the additional tables, and only then the warehouses,
        // which are inserted into the opened files.
        StockTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("LOKBOX.BDT"), QStringLiteral("LOKCIK.BDT"), QStringLiteral("LKESZL.BDT")});
        Sysr().kpmenytiz = 2;
        Warehouse("P1", 1 << 5, "");
        // 16 + 32 = 48; P1 has 32 alone. The third argument names the physical warehouse whose
        // boxes serve L1.
        Warehouse("L1", (1 << 4) | (1 << 5), "P1");
    }
    void Warehouse(const char* code, uint8_t kinds, const char* physical, uint8_t kinds2 = 0)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        // Blanking fills the numeric bytes with 32 too, so the flags are set afterwards; kapcs2
        // left out here would hold 32 and not 0.
        std::memset(&partner, ' ', sizeof partner);
        Put(partner.kod, 6, code);
        Put(partner.nev, 40, code);
        Put(partner.raktar, 6, physical);
        partner.kapcs = kinds;
        partner.kapcs2 = kinds2;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }
    // InBox refers to the box by this id; the code is only what users see.
    void Box(int32_t id, const char* code, const char* warehouse)
    {
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = id;
        Put(box.azon, 12, code);
        Put(box.nev, 40, code);
        Put(box.raktar, 6, warehouse);
        box.csoport = -1;
        InsertRecord(man_.Lokbox(), box);
    }
    void InBox(int32_t box, const char* article, double quantity)
    {
        auto content = Zero<schema::LOKCIK_Record>();
        content.box = box;
        Put(content.ckod, 8, article);
        content.menny = quantity;
        InsertRecord(man_.Lokcik(), content);
    }
    // A count record of stock-taking sequence (kind 1 unless posted).
    void Counted(uint8_t sequence, const char* article, const char* warehouse, const char* ticket, char letter = ' ',
                 uint8_t kind = 1)
    {
        // Quantity and box are never set, so they stay 0, and tests that compare such a record
        // expect zeros there.
        auto record = Zero<schema::LKESZL_Record>();
        record.stat = kind;
        record.ho = sequence;
        Put(record.cikk, 8, article);
        Put(record.raktar, 6, warehouse);
        // The same day as kDay3, byte by byte: year, month, day.
        record.datum[0] = 7;
        record.datum[1] = 3;
        record.datum[2] = 10;
        Put(record.lbszam, 8, ticket);
        Put(record.kbszam, 8, "");
        record.telep = letter;
        InsertRecord(man_.Lkeszl(), record);
    }
    std::vector<schema::LKESZL_Record> Counts()
    {
        std::vector<schema::LKESZL_Record> all;
        schema::LKESZL_Record record{};
        uint8_t key[255] = {};
        // Reads along key 1 until a call fails. The same key buffer goes into each call, because
        // GetNext continues from the position the previous call left; an empty file ends the loop
        // at once.
        for (bool more = man_.Lkeszl()->btrv(engine::op::kGetFirst, &record, 1, key); more;
             more = man_.Lkeszl()->btrv(engine::op::kGetNext, &record, 1, key))
            all.push_back(record);
        return all;
    }
    // Runs the allocation worker on this thread; its failure text, empty on success.
    QString Allocate(stock::TLokDM& module, stock::TKltgSzamol& costs, std::vector<stock::TAllocationRow>& rows)
    {
        auto* thread = new stock::TLelltarThread;
        thread->SetParams(rows, module, kDay3, costs);
        // Runs to its end before returning, so the rows are complete and no other thread is
        // working on the tables.
        thread->RunHere();
        // The messages are joined into a text of their own before the worker holding them is
        // deleted.
        const QString error = thread->Failed() ? thread->Messages().join(QLatin1Char('\n')) : QString();
        delete thread;
        return error;
    }

    // Year 2007 as 7, then month and day.
    static constexpr Date3 kDay3{7, 3, 10};
};

} // namespace stocktest
