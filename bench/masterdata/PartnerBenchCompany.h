// The bench company of the partner benches: 100 000 partners (one in a
// hundred a bank, one in a hundred a collector, a tenth of each invalid),
// made once per bench program in a throw-away installation.
#pragma once

#include "app/records/partners/PartnerRecord.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace benchkit {

constexpr int kBenchPartners = 100000;

struct PartnerBenchCompany {
    PartnerBenchCompany()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"), {QStringLiteral("UGYFEL.BDT")});
        TTopFile partners(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        BeginTransaction();
        for (int i = 1; i <= kBenchPartners; ++i) {
            schema::UGYFEL_Record p;
            std::memset(&p, ' ', sizeof p);
            const QByteArray code = QByteArray::number(i).rightJustified(6, '0');
            std::memcpy(p.kod, code.constData(), 6);
            std::memcpy(p.nev, "Partner ", 8);
            std::memcpy(p.nev + 8, code.constData(), 6);
            std::memcpy(p.bankszla, "1170000", 7);
            p.bszlau = '5';
            p.kapcs = i % 100 == 1 ? partner_kind::kBank : i % 100 == 2 ? partner_kind::kCollector : 0;
            p.ervenyes = i % 1000 < 100 ? 0 : 1;
            uint8_t key[255] = {};
            partners.DataLen = sizeof p;
            partners.btrv(2, &p, 0, key);
        }
        EndTransaction();
    }
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
};

inline PartnerBenchCompany& SharedPartnerCompany()
{
    static PartnerBenchCompany company;
    return company;
}

} // namespace benchkit
