// What the posting buttons of the clearing sheets share: the amount of an
// edited cell, and the message naming the marked rows that were not posted
// because their amount is no number.
#pragma once

#include <QStringList>

#include <optional>

class QPushButton;
class TF1Book6;
class TF1Form;

namespace clearing {

// The cell's number (a formula's result too); none for a text or an error.
// An empty cell is 0.
std::optional<double> CellAmount(const TF1Book6& book, int row, int col);

// "Nem szám az összeg, nem könyvelt:" and the rows' identifiers; nothing
// when the list is empty.
void TellNotNumbers(const QStringList& identifiers);

// A button of the viewer's tool bar right of the zoom box, as tall and as
// wide as the viewer's sort button.
QPushButton* AddViewerButton(TF1Form& viewer, const char* name, const QString& caption);

} // namespace clearing
