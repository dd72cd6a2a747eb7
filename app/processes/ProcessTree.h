// The process tree of the process manager: the processes and registry
// books of PROFEJ that the logged-in user may see, each node holding a copy
// of its record.
#pragma once

#include "app/processes/rules/Forwarding.h"
#include "schema/records/PROFEJ.h"

#include <QMetaType>
#include <QString>

#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;
class TTopFile;

namespace processes {

// The node's data (Qt::UserRole): a copy of its PROFEJ record.
struct TPrmAdat {
    schema::PROFEJ_Record record{};
};

// The image index of a node (Qt::UserRole + 1) and its state image
// (Qt::UserRole + 2); the tree has no image list of its own.
constexpr int kImageRole = 0x0100 + 1;
constexpr int kStateImageRole = 0x0100 + 2;
constexpr int kMailBookImage = 4;
constexpr int kSeeRight = 3;

// Fills the tree: the root processes the user may see, then their children
// (every one with showAll, else those the user may see) down to the last
// level; a process met again is not added twice. The mail book (mailBook,
// SYSTEM "postaiktat", when positive) shows image 4, the others their
// state. Sorted by name; the first node is selected.
void LoadProcessTree(QTreeWidget& tree, TTopFile* profej, int stateIndex, bool showAll, int userNumber,
                     int32_t mailBook);
// The process's name as the tree shows it.
QString ProcessName(const schema::PROFEJ_Record& record);
// The process (box) of the number; false when there is none.
bool FindProcess(TTopFile* profej, int32_t number, schema::PROFEJ_Record& record);
// The node's record; false for a node without one.
bool NodeRecord(const QTreeWidgetItem* node, schema::PROFEJ_Record& record);
bool PrmNodeAllows(const QTreeWidgetItem* node, int userNumber, int right);
// The boxes of the tree with their paths: what a forward from it can reach.
TTreeBoxes TreeBoxes(const QTreeWidget& tree);

} // namespace processes

Q_DECLARE_METATYPE(processes::TPrmAdat)
