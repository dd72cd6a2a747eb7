// What the program's and the component library's placements share: the
// int32 images of their values and the column and splitter layouts. Only
// FormPlacement.cpp and LlFormPlacement.cpp include it.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <vector>

class QHeaderView;
class QScreen;
class QSplitter;
class QWidget;

namespace placement {

QByteArray Int32s(const std::vector<qint32>& values);
qint32 Int32At(const char* bytes, int index);

// One binary value under the key of the user's store.
bool WriteBinaryAt(const QString& key, const QString& name, const void* data, int length);
bool ReadBinaryAt(const QString& key, const QString& name, void* data, int length);

// The screen whose area holds the point; nullptr when none does.
QScreen* ScreenHolding(QPoint point);
// A form whose size the user can change.
bool Sizeable(const QWidget* form);

// The column count and widths (below 0 stored as 0); a stored count other
// than the current one leaves the widths as they are.
bool WriteColumnWidths(const QString& key, const QString& name, const QHeaderView& header);
void ReadColumnWidths(const QString& key, const QString& name, QHeaderView& header);
// The size of the splitter's first pane.
bool WriteSplitterSize(const QString& key, const QString& name, const QSplitter& splitter);
void ReadSplitterSize(const QString& key, const QString& name, QSplitter& splitter);

}  // namespace placement
