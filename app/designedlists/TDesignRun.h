// A run of a designed list: the design workbook copied into a new sheet
// viewer, the ordered cells evaluated by a worker thread under the progress
// window "Feldolgozás...", each result written into the viewer's sheet on
// the window thread. The worker reads the design entries from a copy taken
// before it starts. Failures stay with their cells and are shown together
// when the run ends; a cancelled run shows no viewer.
#pragma once

class TF1Form;

namespace designedlists {

class TDesignCom;

// Every ordered cell; the viewer, shown, or nullptr when cancelled.
TF1Form* RunList(TDesignCom& engine);
// Only the ordered cell at (row, col), made the viewer's active cell; a
// cell outside the order shows the copied design alone.
TF1Form* RunListCell(TDesignCom& engine, int row, int col);

} // namespace designedlists
