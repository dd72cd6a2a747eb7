// A task form of 300 fields (the thirteen kinds in turn, every tenth a
// button, each field with a default text or a list of items) against the
// bare record work its load and save come to:
// - BM_LoadForm: the designer's LoadForm as "Megnyitás..." runs it (the
//   form's name, its definitions with their stamp onto the painted canvas,
//   whether a task uses it, the history), and the events it posts handled as
//   the event loop would;
// - BM_LoadFormPainted: the same with the designer shown and the canvas's
//   visible part painted, as the user sees it;
// - BM_BareReads: the same field records read by key 1;
// - BM_SaveForm: the designer's "Mentés" (SaveFormFields with its stamp: the
//   form asked unused, its records compared, deleted and written again, in
//   one transaction);
// - BM_BareWrites: the same deletes and inserts in one transaction.
// The ratios by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "app/tasks/data/PPForms.h"
#include "app/tasks/data/TPPCom.h"
#include "app/tasks/forms/FormCanvas.h"
#include "app/tasks/forms/FormDesigner.h"
#include "base/records/TTopFile.h"
#include "bench/MadeOnce.h"
#include "bench/ProcessCpu.h"
#include "bench/VoucherBenchKit.h"
#include "bench/tasks/TaskBenchCompany.h"
#include "schema/records/PPFIELDS.h"

#include <QAction>
#include <QCoreApplication>
#include <QPixmap>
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
        std::vector<tasks::TFormField> made;
        for (int i = 0; i < kFields; ++i) {
            tasks::TFormField field = i % 10 == 9 ? tasks::TFormField::NewButton() : tasks::TFormField::NewEdit();
            if (field.Kind != tasks::fkButton) {
                field.Kind = i % 13 == tasks::fkButton ? tasks::fkText : i % 13;
                field.Caption = QStringLiteral("Mező %1:").arg(i);
                if (field.Kind == tasks::fkList)
                    field.Text = QStringLiteral("első\nmásodik\nharmadik");
                else if (field.Kind == tasks::fkText)
                    field.Text = QStringLiteral("Alapérték %1").arg(i);
            }
            field.Left = 10 + 320 * (i % 3);
            field.Top = 10 + 26 * (i / 3);
            made.push_back(field);
        }
        com.Forms().SaveFormFields(form, made);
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

tasks::TfrmFormEd& Designer()
{
    static auto* designer = new tasks::TfrmFormEd;
    return *designer;
}

void BM_LoadForm(benchmark::State& state)
{
    FormsBenchCompany& company = Company();
    tasks::TfrmFormEd& designer = Designer();
    TProcessCpu cpu(state, "LoadForm");
    for (auto _ : state) {
        designer.LoadForm(company.form);
        // What the event loop does after a load: the posted events.
        QCoreApplication::sendPostedEvents();
        if (designer.Canvas->Fields.size() != size_t(kFields))
            state.SkipWithError("fields missing");
    }
}

void BM_LoadFormPainted(benchmark::State& state)
{
    FormsBenchCompany& company = Company();
    tasks::TfrmFormEd& designer = Designer();
    designer.show();
    TProcessCpu cpu(state, "LoadFormPainted");
    for (auto _ : state) {
        designer.LoadForm(company.form);
        QCoreApplication::sendPostedEvents();
        // The part of the canvas the scroll box shows.
        const QPixmap shown = designer.Canvas->grab(designer.sbForm->viewport()->rect());
        benchmark::DoNotOptimize(shown.cacheKey());
    }
    designer.hide();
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
    tasks::TfrmFormEd& designer = Designer();
    designer.LoadForm(company.form);
    TProcessCpu cpu(state, "SaveForm");
    for (auto _ : state) {
        designer.SetModified(true);
        designer.aSave->trigger();
        if (designer.Modified())
            state.SkipWithError("not saved");
    }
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
BENCHMARK(BM_LoadFormPainted)->Unit(benchmark::kMillisecond)->Iterations(20);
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
    benchkit::PrintRatio("loading and painting what shows / the bare key-1 reads", "LoadFormPainted", "BareReads",
                         "");
    benchkit::PrintRatio("saving a form of 300 fields / the bare deletes and inserts", "SaveForm", "BareWrites",
                         " (target at most 3)");
    std::fflush(stdout);
    std::_Exit(0);
}
