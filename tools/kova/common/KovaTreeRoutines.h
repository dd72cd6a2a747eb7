// What the KOVA trees share: the event tree's node record, the sort
// comparisons of the event, message and topic trees and of the result
// lists, the header click that sorts, the keys that walk a tree, and the
// trees' grid lines and colours. A tree is a QTreeView over a model (a node
// is a QModelIndex of column 0). Window thread only.
#pragma once

#include "tools/kova/common/KovaKeywordSearch.h"
#include "tools/kova/data/KovaMessages.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

class QKeyEvent;
class QPainter;
class QRect;
class QTreeView;

namespace kova::data {
struct TKovaSettings;
}

namespace kova::common {

// A node of an event tree.
struct TReportNodeData {
    static constexpr uint8_t ReportKind = 2;

    uint8_t Kind = 0;
    int PrID = -1;
    int AreaID = -1;
    int RpID = -1;
    QString Caption;
    int ImgIndex = -1;
    int AssignID = -1;
    QString AssignName;
    int OwnerID = -1;
    QString OwnerName;
    int ModifierID = -1;
    QString ModifierName;
    int RepTypID = -1;
    QString RepTypName;
    QDateTime Created;
    QDateTime DueDate;
    QDateTime Modified;
    uint8_t Status = 0;
    int Priority = 1;
    uint8_t Flag = 0;
    uint8_t Flag2 = 0;
    QString ProjectName;
    QString AreaName;
    int TodayMinutes = 0;
};

// A node of a topic tree.
struct TTopicNodeData {
    int TopicID = -1;
    QString Name;
    QDateTime Created;
    QDateTime LastMod;
    int UserID = -1;
    QString UserName;
};

// Kind 0, every ID and the icon -1, no texts, the date value 0, status 0,
// priority 1 (Normál), flags off, no work time.
void InitTreeNodeData(TReportNodeData& node);

// Negative, 0 or positive. Texts compare as names (case not regarded),
// dates and numbers by value; "newest first" puts the later date first.
// Columns: 0 caption, 1 responsible, 2 owner, 3 modifier, 4 type, 5 created
// (newest first), 6 due date (latest first), 7 modified (newest first), 8
// status, 9 priority (highest first), 10 flag, 11 project, 12 area, 13
// today's work time; the column is the low 7 bits, other columns equal.
int CompareTreeNodes(const TReportNodeData& a, const TReportNodeData& b, int column);
// 0 subject, 1 owner, 2 created (newest first), 3 flag, 4 type, 5 modifier,
// 6 addressee, 7 modified (newest first), 8 project.
int CompareMessageNodes(const data::TMessageNodeData& a, const data::TMessageNodeData& b, int column);
// 0 name, 1 created (newest first), 2 modified (newest first), 3 user.
int CompareTopicNodes(const TTopicNodeData& a, const TTopicNodeData& b, int column);

// The column the result windows sort by, set just before they sort.
inline int ResultSortColumn = 0;
// By ResultSortColumn: 0 subject, 1 project, 2 owner, 3 responsible, 4
// created (newest first), 5 status; other columns equal.
int CompareResultRows(const TResultData& a, const TResultData& b);

// A header click (single, left button only): the sort column clicked again
// turns the direction, another column becomes the sort column; then the
// tree's model is sorted by them.
void SortTreeOnHeaderClick(QTreeView* tree, int column, Qt::MouseButton button, bool doubleClick);
// With no Shift, Ctrl or Alt down: Enter toggles the focused node, Home and
// End go to the first and last visible node, Left collapses or goes to the
// parent (a top node: the node above), Right expands or goes to the node
// below, the keypad's "*" expands the node fully. True when the key was
// taken.
bool VirtualTreeKeyDown(QTreeView* tree, const QKeyEvent& key);
// Selects and focuses the node.
void SelectVirtualNode(QTreeView* tree, const QModelIndex& node);

// Grid lines (VizszintesVonalak, FuggolegesVonalak; solid by
// FolytonosVoanalak, else dotted) in Vonalszin, the background Hatterszin,
// hot tracking by Hottrack.
void ApplyTreeAppearance(QTreeView* tree, const data::TKovaSettings& settings);
// After a cell of the tree's first column on level 1 or more is painted, with
// Bekezdes on: a band 10 pixels a level at the cell's left in the button
// face colour, closed by a line in Vonalszin; one pixel lower when the next
// node is on the same level, so siblings' bands join.
void PaintIndentBand(QPainter& painter, const QRect& cell, int level, bool nextOnSameLevel,
                     const data::TKovaSettings& settings, const QColor& buttonFace);

} // namespace kova::common
