// A form of 200 fields on 5 pages in a company's FIELDEF.BDT:
// - BM_EditorLoad: the editor's "Betöltés...", the folder and the form
//   chosen: the previous form cleared, the form built, every field made
//   editable and draggable, the first one focused;
// - BM_LoadForm: the page control built by LoadUserFormDefinition;
// - BM_EmptyPages: the page control with its five pages and no field;
// - BM_BareReads: the same records read by key 0;
// - BM_SaveForm: SaveToFieldDef, the codes checked over the file, the
//   table's records replaced in one transaction;
// - BM_BareInserts: the same deletes and inserts in one transaction.
// The ratios by process CPU time at the end. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "bench/ProcessCpu.h"
#include "base/records/TTopFile.h"
#include "base/userfields/TSIOData.h"
#include "base/userfields/TUserForm.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/urlapszerk/TUserMain.h"
#include "tools/urlapszerk/UserFormDialogs.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kFields = 200;
constexpr int kPages = 5;

struct TStore {
    TStore()
    {
        TestApplication();
        InstallDictionary(installation);
        CreateCompanyTables(installation, QStringLiteral("07"), {QStringLiteral("FIELDEF.BDT")});
        TUserForm form;
        for (int page = 0; page < kPages; ++page)
            form.AddPage(QStringLiteral("Lap %1").arg(page + 1));
        for (int i = 0; i < kFields; ++i) {
            form.setCurrentIndex(i % kPages);
            TSuperIO* field = form.NewField(TUserForm::MaxFields);
            field->SetCaption(QStringLiteral("Mező %1").arg(i));
            field->move(10, 10 + 26 * (i / kPages));
            field->SetMaxLength(20);
            SIODataOf(field)->Azon = QByteArray::number(100 + i);
            SIODataOf(field)->Tip = 's';
        }
        form.SaveToFieldDef(QStringLiteral("CTORZS"));
        TTopFile file(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), 0, nullptr);
        TFieldDef def{};
        uint8_t key[255] = {};
        file.DataLen = sizeof def;
        for (bool ok = file.btrv(12, &def, 0, key); ok; ok = file.btrv(6, &def, 0, key)) {
            records.push_back(def);
            file.DataLen = sizeof def;
        }
    }
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    std::vector<TFieldDef> records;
};

TStore& Store()
{
    static TStore store;
    return store;
}

void BM_LoadForm(benchmark::State& state)
{
    Store();
    TProcessCpu cpu(state, "LoadForm");
    for (auto _ : state) {
        TUserForm form;
        form.LoadUserFormDefinition(QStringLiteral("CTORZS"));
        if (form.GetFieldCount() != kFields)
            state.SkipWithError("fields missing");
    }
}

// Confirms the form chooser with its first entry ("Cikk törzs adatlap")
// the moment it is shown, with no modal loop of its own.
class TChooseArticleForm : public TScriptStepper {
public:
    TChooseArticleForm() { SetScriptStepper(this); }
    ~TChooseArticleForm() override { SetScriptStepper(nullptr); }
    bool CanStep() const override { return true; }
    bool Interrupted() const override { return false; }
    bool Stopping() const override { return false; }
    bool TakesMessages() const override { return false; }
    void PostMessageText(const QString&) override {}
    void StepLine() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* chooser = qobject_cast<urlapszerk::TUserFormOpen*>(window); chooser && chooser->isVisible()) {
                chooser->lbForms->setCurrentRow(0);
                chooser->accept();
            }
    }
};

void BM_EditorLoad(benchmark::State& state)
{
    Store();
    urlapszerk::TUserMain editor;
    TChooseArticleForm chooser;
    const QString company = Store().installation.CompanyDir();
    TProcessCpu cpu(state, "EditorLoad");
    for (auto _ : state) {
        Store().boxes.AnswerFolder(company);
        editor.LoadForm();
        if (editor.UfEdit->GetFieldCount() != kFields || editor.Table() != QStringLiteral("CTORZS"))
            state.SkipWithError("form not loaded");
    }
}

void BM_EmptyPages(benchmark::State& state)
{
    Store();
    TProcessCpu cpu(state, "EmptyPages");
    for (auto _ : state) {
        TUserForm form;
        for (int page = 0; page < kPages; ++page)
            form.AddPage(QStringLiteral("Lap %1").arg(page + 1));
    }
}

void BM_BareReads(benchmark::State& state)
{
    Store();
    TProcessCpu cpu(state, "BareReads");
    for (auto _ : state) {
        TTopFile file(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), -2, nullptr);
        TFieldDef def{};
        uint8_t key[255] = "CTORZS  ";
        int read = 0;
        file.DataLen = sizeof def;
        for (bool ok = file.btrv(9, &def, 0, key); ok; ok = file.btrv(6, &def, 0, key)) {
            ++read;
            file.DataLen = sizeof def;
        }
        benchmark::DoNotOptimize(read);
    }
}

void BM_SaveForm(benchmark::State& state)
{
    Store();
    TUserForm form;
    form.LoadUserFormDefinition(QStringLiteral("CTORZS"));
    TProcessCpu cpu(state, "SaveForm");
    for (auto _ : state) {
        form.SaveToFieldDef(QStringLiteral("CTORZS"));
    }
}

void BM_BareInserts(benchmark::State& state)
{
    std::vector<TFieldDef> records = Store().records;
    TProcessCpu cpu(state, "BareInserts");
    for (auto _ : state) {
        TTopFile file(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), 0, nullptr);
        uint8_t key[255] = "CTORZS  ";
        TFieldDef old{};
        BeginTransaction();
        file.DataLen = sizeof old;
        for (bool ok = file.btrv(9, &old, 0, key); ok && std::memcmp(old.Filename, "CTORZS  ", 8) == 0;
             ok = file.btrv(6, &old, 0, key)) {
            file.btrv(4, &old, 0, key);
            file.DataLen = sizeof old;
        }
        for (TFieldDef& record : records) {
            file.DataLen = sizeof record;
            file.btrv(2, &record, 0, key);
        }
        EndTransaction();
    }
}

BENCHMARK(BM_EditorLoad)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadForm)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EmptyPages)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SaveForm)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

// The ratio with its target, or shown for what it tells when it has none.
void PrintRatio(const char* what, const char* measured, const char* bare, bool targeted = true)
{
    const auto& m = Measured();
    if (m.count(measured) && m.count(bare))
        std::printf("%s, by process CPU time: %.2f%s\n", what, m.at(measured) / m.at(bare),
                    targeted ? " (target at most 2)" : "");
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatio("the editor loading 200 fields on 5 pages / LoadUserFormDefinition", "EditorLoad", "LoadForm");
    PrintRatio("LoadUserFormDefinition / the bare key-0 reads", "LoadForm", "BareReads", false);
    PrintRatio("five empty pages / the bare key-0 reads", "EmptyPages", "BareReads", false);
    PrintRatio("saving 200 fields / the bare deletes and inserts", "SaveForm", "BareInserts");
    std::fflush(stdout);
    std::_Exit(0);
}
