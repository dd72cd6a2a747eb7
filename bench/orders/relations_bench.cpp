// The customer-order walk of the supplier-order relations beside the bare
// reads it implies. Run by hand (-DUGYV_BENCH=ON, Release).
//
// The company: 1 000 supplier orders of 100 lines each (100 000 lines),
// the lines spread over 5 000 customer orders (type-10 headers), each
// customer order served by 20 lines of 4 orders. The walk: TVevoBizThread
// on its own record-file manager, its batches queued to the window thread
// and taken into the relation list there, until the thread has ended. The
// bare reads: every line by the customer-order key and one header read per
// customer order. Both measured by the process CPU time (all threads).
#include "app/orders/supplier/TRelationThreads.h"
#include "app/orders/supplier/rules/Relations.h"
#include "app/vouchers/VoucherImage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "engine/btrcall.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

namespace op = engine::op;
using namespace supplierorders;
using vouchers::SetText;

constexpr int kOrders = 1000;
constexpr int kLinesPerOrder = 100;
constexpr int kCustomerOrders = 5000;

QByteArray Number(const char* prefix, int n)
{
    char text[12];
    std::snprintf(text, sizeof text, "%s%06d", prefix, n);
    return QByteArray(text).left(8).leftJustified(8, ' ');
}

struct TCompany {
    void SetUp()
    {
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"));
    }
    void Fill()
    {
        for (int c = 0; c < kCustomerOrders; ++c) {
            vouchers::THeader header = vouchers::ZeroHeader();
            header.btip = 10;
            SetText(header.bszam, Number("VR", c).constData());
            header.bdatum[0] = 7;
            header.bdatum[1] = 1;
            header.bdatum[2] = 1;
            const uint8_t fulfilment[4] = {20, 7, uint8_t(1 + c % 12), uint8_t(1 + c % 28)};
            std::memcpy(header.tdatum, fulfilment, 4);
            header.stat = 1;
            InsertRecord(man.Bizfej(), header);
        }
        for (int o = 0; o < kOrders; ++o) {
            auto order = Zero<schema::RENFUJ_Record>();
            std::memcpy(order.rszam, Number("00", o).constData(), 8);
            order.stat = 2;
            order.tetdb = kLinesPerOrder;
            InsertRecord(man.Renfuj(), order);
            for (int l = 0; l < kLinesPerOrder; ++l) {
                auto line = Zero<schema::RENTUJ_Record>();
                std::memcpy(line.rszam, order.rszam, 8);
                line.sorsz = uint8_t(l + 1);
                // Every 5 consecutive lines of an order serve one customer order.
                const int customer = (o % 250) * 20 + l / 5;
                std::memcpy(line.vbszam, Number("VR", customer).constData(), 8);
                SetText(line.cikk, "CIKK01");
                line.menny = 1;
                line.stat = 1;
                InsertRecord(man.Rentuj(), line);
            }
        }
    }
    TTestInstallation installation;
    TTopMan man;
};

TCompany& Company() { return benchkit::MadeOnceInOneTransaction<TCompany>(); }

void BM_VevoBizThread(benchmark::State& state)
{
    Company();
    int entries = 0;
    TProcessCpu cpu(state, "VevoBizThread");
    for (auto _ : state) {
        QObject receiver;
        TRelationEntries list;
        auto* thread = new TVevoBizThread(&receiver, [&list](const QList<TRelationChange>& changes) {
            for (const TRelationChange& change : changes)
                list.Apply(change);
        });
        QEventLoop loop;
        // Queued behind the last batch, as the window takes its end.
        QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        thread->start();
        loop.exec();
        thread->wait();
        delete thread;
        entries = list.Count();
    }
    if (entries != kCustomerOrders)
        state.SkipWithError("not every customer order got an entry");
}
BENCHMARK(BM_VevoBizThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VevoBizBareReads(benchmark::State& state)
{
    TCompany& company = Company();
    TTopMan& man = company.man;
    int entries = 0;
    TProcessCpu cpu(state, "VevoBizBareReads");
    for (auto _ : state) {
        entries = 0;
        QByteArray last;
        uint8_t key[255] = {};
        schema::RENTUJ_Record line{};
        for (bool found = man.Rentuj()->btrv(op::kGetFirst, &line, 1, key); found;
             found = man.Rentuj()->btrv(op::kGetNext, &line, 1, key)) {
            if (last == QByteArrayView(line.vbszam, 8))
                continue;
            last = QByteArray(line.vbszam, 8);
            uint8_t headerKey[255] = {10};
            std::memcpy(headerKey + 1, line.vbszam, 8);
            vouchers::THeader header{};
            if (man.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, headerKey))
                ++entries;
        }
    }
    benchmark::DoNotOptimize(entries);
}
BENCHMARK(BM_VevoBizBareReads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& measured = Measured();
    if (measured.count("VevoBizThread") && measured.count("VevoBizBareReads"))
        std::printf("TVevoBizThread / its bare reads, by process CPU time: %.2f\n",
                    measured.at("VevoBizThread") / measured.at("VevoBizBareReads"));
    return 0;
}
