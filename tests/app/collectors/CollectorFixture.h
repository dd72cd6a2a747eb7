// A test installation of business year 26 with the collector file, the
// voucher files and the users' lists, and helpers that write collectors and
// vouchers as another window would have left them.
#pragma once

#include "app/collectors/rules/CollectorStore.h"
#include "app/collectors/rules/CollectorVouchers.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrgIni.h"
#include "base/tables/OwnCompany.h"
#include "base/records/TTopFile.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZGYU.h"
#include "schema/records/BIZTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

// The helpers are static and open the data file anew for each call, closing it on return. A test
// therefore checks what reached the file and not what some open object still holds in memory. They
// find the file through PrgIni().DataDir, so they work once SetUp has run.
class CollectorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("26"),
                            {QStringLiteral("BIZGYU.BDT"), QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"),
                             QStringLiteral("UGYFEL.BDT"), QStringLiteral("TLISTFEJ.DAT"),
                             QStringLiteral("TLISTTET.DAT"), QStringLiteral("USERSPER.DAT")});
        // These settings are process-wide. The names of the yearly files created above end in the
        // same 26 as YearText, so the two must be changed together.
        PrgIni().DataDir = installation_.CompanyDir();
        PrgIni().YearText = QStringLiteral("26");
        PrgIni().UserNumber = 1;
        // The business year runs from January to December.
        OwnCompanyRecord().kezdho = OwnCompanyRecord().kezdnap = 1;
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
    }

    // A collector stored as it stands, code and state included.
    static void StoreCollector(int code, int state, int kind, const char* name = "")
    {
        // NewCollector fills the record for its kind, then code and state are overwritten. This
        // goes round the numbering and the state rules, so a test can start from a gap in the
        // codes or from a closed collector.
        collectors::TCollector collector = collectors::NewCollector(kind);
        collector.kod = code;
        collector.stat = static_cast<uint8_t>(state);
        collectors::SetCollectorText(collector.nev, sizeof collector.nev, QString::fromUtf8(name));
        TTopFile file(PrgIni().DataDir, QStringLiteral("BIZGYU.BDT"), 0, nullptr);
        InsertRecord(&file, collector);
    }

    // A voucher of the year's file: type, number, value, collector, and the
    // voucher it refers to.
    static schema::BIZFEJ_Record StoreVoucher(int year, int type, const char* number, double value, int tura = 0,
                                              const schema::BIZFEJ_Record* refersTo = nullptr, int stat = 1)
    {
        schema::BIZFEJ_Record header = vouchers::ZeroHeader();
        header.btip = static_cast<uint8_t>(type);
        vouchers::SetText(header.bszam, number);
        // The voucher date has three bytes, year, month and day, without a century: year 26 gives
        // 26, 3, 15. Each voucher stored here has the same day and month, so type, number and year
        // must tell them apart.
        header.bdatum[0] = static_cast<uint8_t>(year);
        header.bdatum[1] = 3;
        header.bdatum[2] = 15;
        header.stat = static_cast<uint8_t>(stat);
        vouchers::SetText(header.ugyf, "V00001");
        vouchers::SetText(header.LBszam, "");
        vouchers::SetText(header.hszam, "");
        header.ertek = value;
        header.tura = tura;
        // The reference repeats the type, number and date of the other voucher. Its date has four
        // bytes with the century first, so 26, 3, 15 becomes 20, 26, 3, 15.
        if (refersTo) {
            header.htip = refersTo->btip;
            std::memcpy(header.hszam, refersTo->bszam, sizeof header.hszam);
            header.hdatum[0] = 20;
            std::memcpy(header.hdatum + 1, refersTo->bdatum, 3);
        }
        StoreHeader(year, header);
        // The caller keeps this header to build the identifier, to look the voucher up with TuraOf
        // or to refer to it from another voucher.
        return header;
    }

    static void StoreHeader(int year, schema::BIZFEJ_Record header)
    {
        TTopFile file(PrgIni().DataDir, QStringLiteral("BIZFEJ%1.BDT").arg(year), 0, nullptr);
        InsertRecord(&file, header);
    }

    static void StoreItem(int year, const schema::BIZFEJ_Record& header, const char* article, float quantity,
                          float second)
    {
        schema::BIZTET_Record item = Zero<schema::BIZTET_Record>();
        // The first 12 bytes of the header identify the voucher, and the same bytes open the item
        // and tie it to that voucher. TuraOf uses them as its key too.
        std::memcpy(&item, &header, 12);
        // The line number is fixed, so this helper is meant for one item a voucher.
        item.sor = 1;
        vouchers::SetText(item.ckod, article);
        item.menny = quantity;
        item.res169 = second;
        TTopFile file(PrgIni().DataDir, QStringLiteral("BIZTET%1.BDT").arg(year), 0, nullptr);
        InsertRecord(&file, item);
    }

    // Reads the collector number back from the file. A failed read gives -1, which stays distinct
    // from 0, the value of a voucher in no collector.
    static int TuraOf(int year, const schema::BIZFEJ_Record& header)
    {
        TTopFile file(PrgIni().DataDir, QStringLiteral("BIZFEJ%1.BDT").arg(year), 0, nullptr);
        schema::BIZFEJ_Record stored{};
        uint8_t key[255] = {};
        std::memcpy(key, &header, 12);
        // The engine takes the length of the data buffer as input, so it must be set before the
        // read.
        file.DataLen = sizeof stored;
        return file.btrv(engine::op::kGetEqual, &stored, 0, key) ? stored.tura : -1;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};
