// A partner's contact cards (FillContactView) against the bare record reads
// they imply, over one partner with 2 000 CRM values made once: 500
// stand-alone web addresses and 500 contact persons of three values each
// (name, telephone, e-mail), among the values of 20 other partners.
// - BM_FillContactView: the manager's refill of a contact view, every value;
// - BM_BareWalkAndReads: the partner's values walked by key 2 on a second
//   handle, each value's field and type read by key 0, and a group's field
//   and type at each new instance.
// The ratio by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "app/crm/TCRMMenedzser.h"
#include "base/ll/TllContactView.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "bench/VoucherBenchKit.h"
#include "engine/btrcall.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// The counts add up to the 2 000 values Check expects: 500 + 3 * 500. The other partners' 20 * 100
// values are not part of it.
constexpr int kStandAlone = 500;
constexpr int kContacts = 500;
constexpr int kValues = kStandAlone + 3 * kContacts;
constexpr int kOtherPartners = 20;
constexpr int kOtherValues = 100;
// Six characters, the full width of the partner in the records: the bare walk copies and compares
// exactly 6 bytes of it.
const QByteArray kPartner = "P00001";

// Ids of the types and fields.
enum : int32_t { kGroupType = 1, kTextType = 2, kLinkType = 3 };
// These ids may repeat the type ids above, because key 0 of the file starts with the record's
// kind: {1, 2} is the text type and {2, 2} the name field.
enum : int32_t { kContact = 1, kName = 2, kPhone = 3, kMail = 4, kWeb = 5 };

struct CrmBenchCompany {
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;

    void SetUp()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"),
                            {QStringLiteral("UGYKAP.BDT"), QStringLiteral("KONTENER.BDT")});
    }

    // Types, fields and values go into the one file, told apart by their kind. A field names its
    // type and the field that owns it, and a value names its field, so these ids must agree for
    // the reads of both benchmarks to find their records.
    void Fill()
    {
        TCRMMenedzser crm(false);
        auto type = [&](int32_t id, int32_t fajta, const char* name, const char* command) {
            TCRMTipusStr rec;
            rec.fajta = fajta;
            rec.nev = QString::fromUtf8(name);
            rec.vegrehajt = QString::fromUtf8(command);
            crm.AccessTipus(false, id, rec);
        };
        type(kGroupType, 0, "Csoport", "");
        type(kTextType, 1, "Szöveg", "");
        type(kLinkType, 1, "Weboldal", "<ertek>");
        auto field = [&](int32_t id, int32_t owner, int32_t tipus, const char* name, const char* header) {
            TCRMMezoStr rec;
            rec.owner = owner;
            rec.tipus = tipus;
            rec.nev = QString::fromUtf8(name);
            rec.fejlec = QString::fromUtf8(header);
            crm.AccessMezo(false, id, rec);
        };
        field(kContact, 0, kGroupType, "Kapcsolattartó", "<Név>");
        field(kName, kContact, kTextType, "Név", "");
        field(kPhone, kContact, kTextType, "Telefon", "");
        field(kMail, kContact, kTextType, "E-mail", "");
        field(kWeb, 0, kLinkType, "Honlap", "");
        // Runs on through all partners, so no two values share an id: the others take 1 to 2000,
        // kPartner 2001 to 4000.
        int32_t id = 0;
        // A tulaj of 0 marks a stand-alone value; any other number ties together the values of one
        // contact.
        auto value = [&](const QByteArray& partner, int32_t tulaj, int32_t mezo, const QString& text) {
            TCRMAdatStr rec;
            rec.ugyf = partner;
            rec.tulaj = tulaj;
            rec.mezo = mezo;
            rec.ertek = text;
            crm.AccessAdat(false, ++id, rec);
        };
        // Q00000 to Q00019 sort after P00001, so the bare walk ends on a record of another partner
        // and not at the end of the file.
        for (int p = 0; p < kOtherPartners; ++p)
            for (int v = 0; v < kOtherValues; ++v)
                value("Q" + QByteArray::number(p).rightJustified(5, '0'), 0, kWeb, QStringLiteral("www.%1.example").arg(v));
        for (int n = 1; n <= kStandAlone; ++n)
            value(kPartner, 0, kWeb, QStringLiteral("https://www.ceg%1.example").arg(n));
        // Counts from 1, since instance 0 would turn the contact's three values into stand-alone
        // ones.
        for (int n = 1; n <= kContacts; ++n) {
            value(kPartner, n, kName, QStringLiteral("Kapcsolattartó %1").arg(n));
            value(kPartner, n, kPhone, QStringLiteral("+36 1 555 %1").arg(n, 4, 10, QLatin1Char('0')));
            value(kPartner, n, kMail, QStringLiteral("kapcsolat%1@ceg.example").arg(n));
        }
    }
};

// The benchmarks call this before their timed loop, so that making the company is not counted in
// the times.
CrmBenchCompany& Company() { return benchkit::MadeOnceInOneTransaction<CrmBenchCompany>(); }

// Judges the last pass only, as the callers start their count anew in each one. A run that read
// too few or too many values is reported as an error instead of passing for a fast one.
void Check(benchmark::State& state, int values)
{
    state.counters["values"] = values;
    if (values != kValues)
        state.SkipWithError("not every value read");
}

void BM_FillContactView(benchmark::State& state)
{
    Company();
    TCRMMenedzser crm;
    TllContactView view;
    int values = 0;
    TProcessCpu cpu(state, "FillContactView");
    for (auto _ : state) {
        // The same view is filled again in each pass. If old cards stayed in it, the second pass
        // would count 4 000 values and Check would report it.
        crm.FillContactView(kPartner, TCRMMenedzser::AllGroups, view);
        values = 0;
        for (int i = 0; i < view.Items().GetCount(); ++i) {
            const TllContactViewItem& card = *view.Items().GetItem(i);
            // A card without items is one stand-alone value, a contact's card counts its items:
            // 500 * 1 + 500 * 3 = 2 000.
            values += card.HasItems() ? card.GetCount() : 1;
        }
    }
    Check(state, values);
}

// One record by key 0 into a buffer of the kind's length.
void ReadCrmRecord(TTopFile& file, int32_t kind, int32_t id, QByteArray& record)
{
    // Kind and id together make key 0. The caller sizes the buffer for the kind; it is cleared
    // first so that nothing of the record read before can be taken for this one's.
    int32_t key[2] = {kind, id};
    record.fill('\0');
    // The engine takes the buffer's length from DataLen and returns the record's length in it, so
    // it is set again before each call.
    file.DataLen = uint16_t(record.size());
    file.btrv(engine::op::kGetEqual, record.data(), 0, key);
}

void BM_BareWalkAndReads(benchmark::State& state)
{
    Company();
    TTopMan man;
    TTopFile& reads = *man.Ugykap();
    // The walk needs its own handle: GetNext goes on from the handle's current position, which the
    // key-0 reads would move.
    man.ForceNew = true;
    TTopFile& walk = *man.Ugykap();
    QByteArray value(360, '\0'), field(617, '\0'), type(636, '\0'), groupField(617, '\0'), groupType(636, '\0');
    int values = 0;
    TProcessCpu cpu(state, "BareWalkAndReads");
    for (auto _ : state) {
        values = 0;
        int32_t instance = 0;
        // The kind 3 as a little-endian 32-bit number, then the partner; the zeros after them
        // bring GetGreaterOrEqual to the partner's first value.
        uint8_t key[18] = {3, 0, 0, 0};
        std::memcpy(key + 4, kPartner.constData(), 6);
        value.fill('\0');
        walk.DataLen = uint16_t(value.size());
        for (bool more = walk.btrv(engine::op::kGetGreaterOrEqual, value.data(), 2, key);
             more && value[0] == 3 && std::memcmp(value.constData() + 12, kPartner.constData(), 6) == 0;
             more = walk.btrv(engine::op::kGetNext, value.data(), 2, key)) {
            ++values;
            int32_t mezo = 0, tulaj = 0, tipus = 0, owner = 0;
            // Values and fields are laid out alike here: the number at offset 50 is a value's
            // field or a field's type, the one at offset 8 a value's instance or a field's owner.
            std::memcpy(&mezo, value.constData() + 50, 4);
            std::memcpy(&tulaj, value.constData() + 8, 4);
            ReadCrmRecord(reads, 2, mezo, field);
            std::memcpy(&tipus, field.constData() + 50, 4);
            std::memcpy(&owner, field.constData() + 8, 4);
            ReadCrmRecord(reads, 1, tipus, type);
            // The group is read only when the instance changes. With a contact's three values side
            // by side, the first costs four key-0 reads and the other two cost two each; a
            // stand-alone value costs two.
            if (tulaj != 0 && tulaj != instance) {
                ReadCrmRecord(reads, 2, owner, groupField);
                std::memcpy(&tipus, groupField.constData() + 50, 4);
                ReadCrmRecord(reads, 1, tipus, groupType);
                instance = tulaj;
            }
            value.fill('\0');
            walk.DataLen = uint16_t(value.size());
        }
    }
    Check(state, values);
}

BENCHMARK(BM_FillContactView)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareWalkAndReads)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the Qt application is made, which happens in SetUp when the first
    // benchmark asks for the company; no display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The two names must be those given to TProcessCpu in the benchmarks.
    benchkit::PrintRatio("contact cards of 2 000 values / the bare key-2 walk and reads", "FillContactView",
                         "BareWalkAndReads", " (target at most 3)");
    return 0;
}
