/*
 * Builds the statistics tree of a project or of an area through one shared routine. The two public
 * fill functions wrap the calls of a local TKovaReportStats in lambdas, and FillStatistics runs
 * them while it adds the nodes. Event counts and minutes come from separate queries, so they are
 * joined by name in memory before a row is turned into text.
 */
#include "tools/kova/common/KovaStatistics.h"

#include "tools/kova/data/KovaReportStats.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTexts.h"
#include "tools/kova/data/TKovaDM.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <functional>
#include <set>

namespace kova::common {

namespace {

using TStatNamedValues = std::vector<std::pair<QString, int>>;

// The three sets share no named status, so no event is counted under two nodes; a status outside
// them would appear in none of the counts.
const std::set<int> kActiveStatuses{data::ReportActive, data::ReportReactivated, data::ReportReopened};
const std::set<int> kResolvedStatuses{data::ReportResolved};
const std::set<int> kClosedStatuses{data::ReportClosed};

// Takes field 0 as the name and field 1 as the number and keeps the query's row order, which
// becomes the order of the tree's rows. An empty result gives an empty list.
TStatNamedValues ReadNamedValues(data::KovaQueryPtr query)
{
    TStatNamedValues rows;
    query->Open();
    for (; !query->Eof(); query->Next())
        rows.emplace_back(query->Text(0), query->Int(1));
    query->Close();
    return rows;
}

// Without a parent the node goes to the top level. The tree owns the node either way, so the
// returned pointer is good only until the tree is cleared.
QTreeWidgetItem* AddStatNode(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& caption,
                             const QString& value)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
    item->setText(0, caption);
    item->setText(1, value);
    return item;
}

void AddTypeStatistics(QTreeWidget& tree, const QString& caption, data::KovaQueryPtr counts,
                       data::KovaQueryPtr minutes)
{
    QTreeWidgetItem* group = AddStatNode(tree, nullptr, caption, QString());
    // C++ does not fix which of the two arguments is read first, so neither query may depend on
    // the other having run.
    for (const TStatRow& row : JoinStatRows(ReadNamedValues(std::move(counts)), ReadNamedValues(std::move(minutes))))
        AddStatNode(tree, group, row.Name, StatRowValue(row));
}

// What a project's and an area's statistics read, each of its object.
struct TStatSource {
    // The callers fill these with lambdas that capture their locals by reference; a source must
    // not be kept beyond the call it was built for.
    std::function<int()> WorkMinutes;
    std::function<int(const std::set<int>&)> Count;
    std::function<data::KovaQueryPtr()> TypeCounts;
    std::function<data::KovaQueryPtr()> TypeMinutes;
};

// The tree rebuilt without repainting; repainting again on every way out.
class TStatUpdateScope {
public:
    explicit TStatUpdateScope(QWidget& widget) : widget_(widget), updates_(widget.updatesEnabled())
    {
        widget_.setUpdatesEnabled(false);
    }
    // Puts back the state found at the start instead of plain true, so a tree whose updates were
    // already off stays that way.
    ~TStatUpdateScope() { widget_.setUpdatesEnabled(updates_); }
    TStatUpdateScope(const TStatUpdateScope&) = delete;
    TStatUpdateScope& operator=(const TStatUpdateScope&) = delete;

private:
    QWidget& widget_;
    bool updates_;
};

void FillStatistics(QTreeWidget& tree, const TStatSource& source, const std::function<void()>& more)
{
    TStatUpdateScope scope(tree);
    tree.clear();
    AddStatNode(tree, nullptr, QStringLiteral("Összes időráfordítás"), data::FormatMinutes(source.WorkMinutes()));
    QTreeWidgetItem* counts = AddStatNode(tree, nullptr, QStringLiteral("Események száma"), QString());
    AddStatNode(tree, counts, QStringLiteral("Aktív események száma"), QString::number(source.Count(kActiveStatuses)));
    AddStatNode(tree, counts, QStringLiteral("Megoldott események száma"),
                QString::number(source.Count(kResolvedStatuses)));
    AddStatNode(tree, counts, QStringLiteral("Lezárt események száma"), QString::number(source.Count(kClosedStatuses)));
    AddTypeStatistics(tree, QStringLiteral("Munkaidők eseménytípusok szerint"), source.TypeCounts(),
                      source.TypeMinutes());
    // Runs before expandAll so that the nodes it adds are opened too; the area statistics pass an
    // empty function here.
    if (more)
        more();
    tree.expandAll();
    tree.setCurrentItem(tree.topLevelItem(0));
}

} // namespace

std::vector<TStatRow> JoinStatRows(const TStatNamedValues& counts, const TStatNamedValues& minutes)
{
    // Keyed by the name as read, so a nameless count row still finds nameless minutes; "(Nincs)"
    // is put in only afterwards. Counts ("A", 3), ("", 2) with minutes ("", 50) give ("A", 3, 0),
    // ("(Nincs)", 2, 50). A name repeated in the minutes keeps its last value, and minutes without
    // a count row are dropped.
    QHash<QString, int> minutesByName;
    for (const auto& [name, value] : minutes)
        minutesByName.insert(name, value);
    std::vector<TStatRow> rows;
    for (const auto& [name, count] : counts)
        rows.push_back({name.isEmpty() ? QStringLiteral("(Nincs)") : name, count, minutesByName.value(name, 0)});
    return rows;
}

QString StatRowValue(const TStatRow& row)
{
    QString value = QStringLiteral("%1 - %2 esemény").arg(data::FormatMinutes(row.Minutes)).arg(row.Count);
    // The test also keeps the division from a zero count. The average is cut to whole minutes: 100
    // minutes on 3 events give 33.
    if (row.Count != 0 && row.Minutes != 0)
        value += QStringLiteral(" (Átlag: %1)").arg(data::FormatMinutes(row.Minutes / row.Count));
    return value;
}

void FillProjectStatistics(data::TKovaDM& dm, int projectId, QTreeWidget& tree)
{
    data::TKovaReportStats stats(dm);
    FillStatistics(tree,
                   {[&] { return stats.GetProjectWorkMinutes(projectId); },
                    [&](const std::set<int>& statuses) { return stats.CountProjectReports(projectId, statuses); },
                    [&] { return stats.OpenProjectTypeCounts(projectId); },
                    [&] { return stats.OpenProjectTypeMinutes(projectId); }},
                   [&] {
                       AddTypeStatistics(tree, QStringLiteral("Munkaidők területek szerint"),
                                         stats.OpenProjectAreaCounts(projectId),
                                         stats.OpenProjectAreaMinutes(projectId));
                   });
}

void FillAreaStatistics(data::TKovaDM& dm, int areaId, QTreeWidget& tree)
{
    data::TKovaReportStats stats(dm);
    FillStatistics(tree,
                   {[&] { return stats.GetAreaWorkMinutes(areaId); },
                    [&](const std::set<int>& statuses) { return stats.CountAreaReports(areaId, statuses); },
                    [&] { return stats.OpenAreaTypeCounts(areaId); },
                    [&] { return stats.OpenAreaTypeMinutes(areaId); }},
                   {});
}

} // namespace kova::common
