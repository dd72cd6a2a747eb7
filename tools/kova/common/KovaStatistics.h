// The statistics of a project or an area as a tree of caption and value:
// the total work time, the counts of the active, resolved and closed
// events, and the work per event type (and, for a project, per area). The
// statistics window shows the tree. Window thread.
#pragma once

#include <QString>

#include <utility>
#include <vector>

class QTreeWidget;

namespace kova::data {
class TKovaDM;
}

namespace kova::common {

// One child of a work group: the name ("(Nincs)" for none), the events and
// their minutes.
struct TStatRow {
    QString Name;
    int Count = 0;
    int Minutes = 0;
};

// The count rows (name, events) with the minutes of the same name from the
// minutes rows (name, minutes), in the count rows' order; a name without a
// minutes row has none, and shifts no other row.
std::vector<TStatRow> JoinStatRows(const std::vector<std::pair<QString, int>>& counts,
                                   const std::vector<std::pair<QString, int>>& minutes);
// "%s - %d esemény" of the minutes and the count, with " (Átlag: %s)" of
// the whole minutes per event when neither is 0.
QString StatRowValue(const TStatRow& row);

void FillProjectStatistics(data::TKovaDM& dm, int projectId, QTreeWidget& tree);
void FillAreaStatistics(data::TKovaDM& dm, int areaId, QTreeWidget& tree);

} // namespace kova::common
