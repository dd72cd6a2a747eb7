// The events load of the partner events frame: 10 000 events of one partner
// over three business years (05, 06 and the current 07), a third of them
// replies, with their texts, read by the loader on a table manager of its
// own, sorted and the closed threads marked; beside the bare key-2 walks of
// the three years' headers and the notes read of each event. Run by hand
// (-DUGYV_BENCH=ON).
#include "app/crm/events/PartnerEvents.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "bench/MadeOnce.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>

namespace {

constexpr int kEvents = 10000;
constexpr int kYears = 3;
constexpr int kFirstYear = 5;
constexpr int kClosingKind = 3;
const QByteArray kPartner = QByteArrayLiteral("VEVO1 ");
const QByteArray kOther = QByteArrayLiteral("VEVO2 ");

struct EventsBenchCompany {
    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        for (int year = kFirstYear; year < kFirstYear + kYears; ++year)
            CreateCompanyTables(installation, QStringLiteral("%1").arg(year, 2, 10, QLatin1Char('0')),
                                {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("EXTEND.BDT"), QStringLiteral("UGYFEL.BDT")});
    }

    // Every third event answers the one before it; every thirtieth closes.
    // Another partner's events lie beside them on key 2.
    void Fill()
    {
        TTopMan man;
        for (int i = 0; i < kEvents + kEvents / 5; ++i) {
            const int year = kFirstYear + i % kYears;
            const int number = i / kYears + 1;
            man.Year = year;
            TTopFile* notes = man.Extend();
            man.Year = year;
            TTopFile* headers = man.Bizfej();
            schema::BIZFEJ_Record header{};
            header.btip = crmevents::kEventType;
            const QByteArray numberText = QByteArray::number(number).rightJustified(8, '0');
            std::memcpy(header.bszam, numberText.constData(), 8);
            header.bdatum[0] = uint8_t(year);
            header.bdatum[1] = uint8_t(1 + number % 12);
            header.bdatum[2] = uint8_t(1 + number % 28);
            std::memcpy(header.ugyf, (i < kEvents ? kPartner : kOther).constData(), 6);
            header.etip = uint8_t(number % 30 == 0 ? kClosingKind - 1 : number % 2);
            header.muser = 1;
            header.iktszam = 2;
            header.ertek = 38000.5 + number;
            if (number % 3 == 0) {
                const QByteArray answered = QByteArray::number(number - 1).rightJustified(8, '0');
                header.htip = crmevents::kEventType;
                std::memcpy(header.hszam, answered.constData(), 8);
                header.hdatum[0] = 20;
                header.hdatum[1] = uint8_t(year);
                header.hdatum[2] = uint8_t(1 + (number - 1) % 12);
                header.hdatum[3] = uint8_t(1 + (number - 1) % 28);
            }
            QByteArray record(crmevents::kNotesHead, '\0');
            std::memcpy(record.data() + 4, &header, 12);
            record += ToCp1250(QStringLiteral("Visszahívás a %1. ajánlat ügyében, a szállítási határidő egyeztetése.")
                                   .arg(number));
            uint8_t key[engine::kMaxKeyLength] = {};
            notes->DataLen = uint16_t(record.size());
            notes->btrv(engine::op::kInsert, record.data(), 0, key);
            std::memcpy(&header.extazon, record.constData(), 4);
            headers->DataLen = sizeof header;
            headers->btrv(engine::op::kInsert, &header, 0, key);
        }
    }

    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
};

EventsBenchCompany& Company()
{
    return benchkit::MadeOnceInOneTransaction<EventsBenchCompany>();
}

void BM_EventsLoad(benchmark::State& state)
{
    Company();
    int count = 0;
    for (auto _ : state) {
        TTopMan man;
        crmevents::TEventTable table;
        const std::atomic<bool> stop{false};
        crmevents::LoadPartnerEvents(man, kPartner, kClosingKind, table, stop);
        count = table.Count();
        benchmark::DoNotOptimize(count);
    }
    state.counters["events"] = count;
}

// What the load implies: per year the headers of the partner by key 2 and
// each one's notes record by key 0, on files opened for the walk.
void BM_BareEventReads(benchmark::State& state)
{
    Company();
    int count = 0;
    for (auto _ : state) {
        count = 0;
        for (int year = kFirstYear + kYears - 1; year >= kFirstYear; --year) {
            const QString digits = QStringLiteral("%1").arg(year, 2, 10, QLatin1Char('0'));
            TTopFile headers(QStringLiteral("adat"), QStringLiteral("BIZFEJ%1.BDT").arg(digits), 0, nullptr);
            TTopFile notes(QStringLiteral("adat"), QStringLiteral("EXTEND%1.BDT").arg(digits), 0, nullptr);
            schema::BIZFEJ_Record header{};
            QByteArray text(crmevents::kNotesRecordLength, '\0');
            uint8_t key[engine::kMaxKeyLength] = {crmevents::kEventType};
            std::memcpy(key + 1, kPartner.constData(), 6);
            headers.DataLen = sizeof header;
            for (bool more = headers.btrv(engine::op::kGetGreaterOrEqual, &header, 2, key);
                 more && std::memcmp(header.ugyf, kPartner.constData(), 6) == 0;
                 more = headers.btrv(engine::op::kGetNext, &header, 2, key)) {
                uint8_t notesKey[engine::kMaxKeyLength] = {};
                std::memcpy(notesKey, &header.extazon, 4);
                notes.DataLen = uint16_t(text.size());
                notes.btrv(engine::op::kGetEqual, text.data(), 0, notesKey);
                headers.DataLen = sizeof header;
                ++count;
            }
        }
        benchmark::DoNotOptimize(count);
    }
    state.counters["events"] = count;
}

BENCHMARK(BM_EventsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEventReads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
