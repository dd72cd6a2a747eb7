/*
 * Opens a sheet viewer over the collectors window for either list: both entry points pass
 * ShowSheet a writer, which fills the viewer's book before the viewer is shown.
 */
#include "app/collectors/summaries/CollectorSheetViewers.h"

#include "base/sheetform/TF1Form.h"

#include <QWidget>

#include <functional>

namespace collectors {
namespace {

TF1Form* ShowSheet(QWidget* collectorWindow, const std::function<void(TF1Book6&)>& write)
{
    auto* viewer = new TF1Form(collectorWindow);
    viewer->setWindowTitle(collectorWindow->windowTitle() + QStringLiteral(" Túralista"));
    // The writer runs to its end inside this call, so the callers' lambdas may capture by
    // reference.
    write(viewer->F1Book());
    viewer->show();
    return viewer;
}

} // namespace

TF1Form* ShowTourSummary(QWidget* collectorWindow, TTopMan& man, const TCollectorSheetInput& input)
{
    return ShowSheet(collectorWindow, [&](TF1Book6& book) { WriteTourSummary(man, input, book); });
}

TF1Form* ShowShortageList(QWidget* collectorWindow, TTopMan& man, const TCollectorSheetInput& input)
{
    return ShowSheet(collectorWindow, [&](TF1Book6& book) { WriteShortageList(man, input, book); });
}

} // namespace collectors
