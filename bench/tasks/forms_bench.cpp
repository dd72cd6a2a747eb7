// A task form of 300 fields (the thirteen kinds in turn, every tenth a
// button, each field with a default text or a list of items) against the
// bare record work its load and save come to:
// - BM_LoadForm: LoadFormControls building the canvas's controls, and the
//   events they post handled as the event loop would;
// - BM_BareReads: the same field records read by key 1;
// - BM_SaveForm: the designer's save (SaveFormControls with its stamp: the
//   form asked unused, its records compared, deleted and written again, in
//   one transaction);
// - BM_BareWrites: the same deletes and inserts in one transaction.
// The ratios by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "app/tasks/data/PPForms.h"
#include "app/tasks/data/TPPCom.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/records/TTopFile.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "bench/VoucherBenchKit.h"
#include "bench/tasks/TaskBenchCompany.h"
#include "schema/records/PPFIELDS.h"

#include <QCoreApplication>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kFields = 300;

#pragma pack(push, 1)
struct TDefinition {
    schema::PPFIELDS_Record Head;
    char Text[tasks::kFieldTextLimit + 1];
};
struct TFormKey {
    int32_t FormID;
    char Rest[4];
};
#pragma pack(pop)

struct TStoredDefinition {
    std::vector<char> Bytes;
};

struct FormsBenchCompany : benchkit::TaskBenchCompany {
    int32_t form = -1;
    std::vector<TStoredDefinition> records;

    void Fill()
    {
        tasks::TPPCom com;
        form = com.NewForm(QStringLiteral("Nagy űrlap"), 0);
        QScrollArea box;
        box.setWidget(new QWidget);
        com.Forms().LoadFormControls(form, box, {}, nullptr);
        for (int i = 0; i < kFields; ++i) {
            QWidget* control = nullptr;
            if (i % 10 == 9) {
                control = tasks::TPPForms::CreateFieldButton(box, {}, nullptr);
            } else {
                TSuperIO* edit = tasks::TPPForms::CreateFieldEdit(box, {}, nullptr);
                const int32_t kind = i % 13 == tasks::fkButton ? tasks::fkText : i % 13;
                tasks::FieldTagOf(edit)->Kind = kind;
                tasks::TPPForms::ConfigureFieldControl(*edit, kind);
                edit->SetCaption(QStringLiteral("Mező %1:").arg(i));
                if (kind == tasks::fkList)
                    edit->SetItems({QStringLiteral("első"), QStringLiteral("második"), QStringLiteral("harmadik")});
                else if (kind == tasks::fkText)
                    edit->SetText(QStringLiteral("Alapérték %1").arg(i));
                control = edit;
            }
            control->move(10 + 320 * (i % 3), 10 + 26 * (i / 3));
        }
        com.Forms().SaveFormControls(form, box);
        TTopFile& fields = *com.Tables().Ppfields();
        auto definition = std::make_unique<TDefinition>();
        TFormKey key{form, {}};
        fields.DataLen = sizeof(TDefinition);
        for (bool ok = fields.btrv(engine::op::kGetGreaterOrEqual, definition.get(), 1, &key);
             ok && definition->Head.FormID == form; ok = fields.btrv(engine::op::kGetNext, definition.get(), 1, &key)) {
            const auto* bytes = reinterpret_cast<const char*>(definition.get());
            records.push_back({std::vector<char>(bytes, bytes + fields.DataLen)});
            fields.DataLen = sizeof(TDefinition);
        }
    }
};

FormsBenchCompany& Company() { return benchkit::MadeOnce<FormsBenchCompany>(); }

QScrollArea& Box()
{
    static QScrollArea* box = [] {
        auto* made = new QScrollArea;
        made->setWidget(new QWidget);
        return made;
    }();
    return *box;
}

void BM_LoadForm(benchmark::State& state)
{
    FormsBenchCompany& company = Company();
    tasks::TPPCom com;
    TProcessCpu cpu(state, "LoadForm");
    for (auto _ : state) {
        com.Forms().LoadFormControls(company.form, Box(), {}, nullptr);
        // What the event loop does after a load: the widgets' posted events.
        QCoreApplication::sendPostedEvents();
        if (Box().widget()->children().size() < kFields)
            state.SkipWithError("fields missing");
    }
}

void BM_BareReads(benchmark::State& state)
{
    FormsBenchCompany& company = Company();
    TTopMan man;
    TTopFile& fields = *man.Ppfields();
    auto definition = std::make_unique<TDefinition>();
    int read = 0;
    TProcessCpu cpu(state, "BareReads");
    for (auto _ : state) {
        read = 0;
        TFormKey key{company.form, {}};
        fields.DataLen = sizeof(TDefinition);
        for (bool ok = fields.btrv(engine::op::kGetGreaterOrEqual, definition.get(), 1, &key);
             ok && definition->Head.FormID == company.form;
             ok = fields.btrv(engine::op::kGetNext, definition.get(), 1, &key)) {
            ++read;
            fields.DataLen = sizeof(TDefinition);
        }
        benchmark::DoNotOptimize(read);
    }
    if (read != kFields)
        state.SkipWithError("records missing");
}

void BM_SaveForm(benchmark::State& state)
{
    FormsBenchCompany& company = Company();
    tasks::TPPCom com;
    QByteArray stamp = com.Forms().LoadFormControls(company.form, Box(), {}, nullptr);
    TProcessCpu cpu(state, "SaveForm");
    for (auto _ : state)
        com.Forms().SaveFormControls(company.form, Box(), &stamp);
}

void BM_BareWrites(benchmark::State& state)
{
    FormsBenchCompany& company = Company();
    std::vector<TStoredDefinition> records = company.records;
    TTopMan man;
    TTopFile& fields = *man.Ppfields();
    auto definition = std::make_unique<TDefinition>();
    TProcessCpu cpu(state, "BareWrites");
    for (auto _ : state) {
        BeginTransaction();
        TFormKey key{company.form, {}};
        fields.DataLen = sizeof(TDefinition);
        while (fields.btrv(engine::op::kGetGreaterOrEqual, definition.get(), 1, &key)
               && definition->Head.FormID == company.form) {
            fields.btrv(engine::op::kDelete, definition.get(), 1, &key);
            key = TFormKey{company.form, {}};
            fields.DataLen = sizeof(TDefinition);
        }
        for (TStoredDefinition& record : records) {
            uint8_t insertKey[engine::kMaxKeyLength] = {};
            fields.DataLen = uint16_t(record.Bytes.size());
            fields.btrv(engine::op::kInsert, record.Bytes.data(), 0, insertKey);
        }
        EndTransaction();
    }
}

BENCHMARK(BM_LoadForm)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SaveForm)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareWrites)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchkit::PrintRatio("loading a form of 300 fields / the bare key-1 reads", "LoadForm", "BareReads",
                         " (target at most 3)");
    benchkit::PrintRatio("saving a form of 300 fields / the bare deletes and inserts", "SaveForm", "BareWrites",
                         " (target at most 3)");
    std::fflush(stdout);
    std::_Exit(0);
}
