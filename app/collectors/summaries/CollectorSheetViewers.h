// The collectors window's "Túra összesíto" and "Hiánypótlás": each writes
// its sheet into a new sheet viewer owned by the window, captioned with the
// window's caption and " Túralista", and shows it without waiting.
#pragma once

#include "app/collectors/summaries/rules/CollectorSheets.h"

class QWidget;
class TF1Form;
class TTopMan;

namespace collectors {

TF1Form* ShowTourSummary(QWidget* collectorWindow, TTopMan& man, const TCollectorSheetInput& input);
TF1Form* ShowShortageList(QWidget* collectorWindow, TTopMan& man, const TCollectorSheetInput& input);

} // namespace collectors
