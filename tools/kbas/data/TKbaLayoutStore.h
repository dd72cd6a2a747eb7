// Window layouts in the current user's registry under the program's key:
// name + ".WindowPlacement" (state byte, then left, top, right, bottom),
// name + ".Buffer" (the caller's block) and name + ".Columns" (column widths
// of the lists and trees, sizes of the splitters). Stored streams come from
// a file any program may write: a length past the end or a huge one never
// allocates, and a stream that cannot be applied is removed, leaving the
// designed layout.
#pragma once

#include <QByteArray>

class QWidget;

namespace kbas {

class TKbaLayoutStore {
public:
    // With controls: the lists, trees and splitters inside the window too.
    static void Save(QWidget* window, const QByteArray& block, bool withControls);
    // The block read back into block (resized to what the caller passes).
    static void Restore(QWidget* window, QByteArray* block, bool withControls);
};

} // namespace kbas
