// The mask editor's open (the window made once) and save of a mask of 3
// forms of 3 pages of 200 fields each. Opening (the form list, the first
// form's three pages made into fields, the pictures loaded; the pages paint
// only once shown) beside the ReadPage calls it comes to; saving the form
// shown beside WriteForm of the same pages. Run by hand (-DUGYV_BENCH=ON,
// Release).
#include "base/masks/TMaskFile.h"
#include "bench/CpuRatioReporter.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tools/nymsze/TEditorForm.h"

#include <QAction>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr int kForms = 3, kFields = 200;

struct TMask {
    TTestInstallation installation;
    QString path;
    std::array<TMaskPage, 3> pages;

    TMask()
    {
        InstallDictionary(installation);
        path = installation.CompanyDir() + QStringLiteral("szamla.wms");
        TMaskFile::Create(NullTemplateFolder(), path);
        for (int page = 0; page < 3; ++page) {
            pages[size_t(page)].itemCount = 10;
            pages[size_t(page)].rowDistance = 18;
            for (int i = 0; i < kFields; ++i) {
                TMaskField field = DefaultMaskField(i % 4 == 0 ? QStringLiteral("+Cikknév") : QStringLiteral("*Vevő neve"),
                                                    10 + (i % 10) * 70, 10 + (i / 10) * 40, 60);
                field.height = 18;
                pages[size_t(page)].fields.push_back(field);
            }
        }
        TMaskFile mask(path);
        for (int form = 0; form < kForms; ++form)
            mask.WriteForm(QStringLiteral("Nyomtatvány %1").arg(form), pages);
    }
};

TMask& Mask()
{
    static TMask mask;
    return mask;
}

void BM_OpenMask(benchmark::State& state)
{
    TMask& mask = Mask();
    nymsze::TEditorForm editor;
    for (auto _ : state) {
        if (!editor.OpenFile(mask.path) || editor.Panels(0).size() != size_t(kFields))
            state.SkipWithError("the mask did not open");
        // What the open left for the event loop belongs to it.
        QCoreApplication::processEvents();
    }
}

void BM_BareReadPages(benchmark::State& state)
{
    TMask& mask = Mask();
    for (auto _ : state) {
        TMaskFile file(mask.path);
        benchmark::DoNotOptimize(file.Forms());
        for (int page = 0; page < 3; ++page) {
            TMaskPage read;
            file.ReadPage(QStringLiteral("Nyomtatvány 0"), page, read);
            benchmark::DoNotOptimize(read);
        }
    }
}

void BM_SaveForm(benchmark::State& state)
{
    TMask& mask = Mask();
    nymsze::TEditorForm editor;
    editor.OpenFile(mask.path);
    for (auto _ : state) {
        editor.Modos(true);
        editor.Action("actMentes")->trigger();
        if (editor.Modified())
            state.SkipWithError("the form was not saved");
    }
}

void BM_BareWriteForm(benchmark::State& state)
{
    TMask& mask = Mask();
    for (auto _ : state)
        TMaskFile(mask.path).WriteForm(QStringLiteral("Nyomtatvány 0"), mask.pages);
}

BENCHMARK(BM_OpenMask)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadPages)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveForm)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWriteForm)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication();
    TMessageBoxAnswerer boxes;
    benchmark::Initialize(&argc, argv);
    TCpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_OpenMask", "BM_BareReadPages");
    reporter.PrintRatio("BM_SaveForm", "BM_BareWriteForm");
    benchmark::Shutdown();
    return 0;
}
