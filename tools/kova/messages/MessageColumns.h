// The columns of a message tree and what a cell of a message node shows.
// A column's kind lives in its header item's data, so the text, the icon
// and the sort order follow the kind, never the column's position. The
// column manager's layout is to replace MessageColumnLayout; until then a
// tree shows the default columns.
#pragma once

#include "tools/kova/data/KovaMessages.h"

#include <QString>

#include <vector>

class QTreeWidget;

namespace kova::messages {

enum MessageColumnKind {
    mcSubject = 0,
    mcSender = 1,
    mcCreated = 2,
    mcStatus = 3,
    mcType = 4,
    mcModifier = 5,
    mcResponsible = 6,
    mcModified = 7,
    mcProject = 8,
};

struct TMessageColumn {
    int Kind = mcSubject;
    QString Caption;
    bool Shown = true;
    int Width = 100;
};

// Kinds 0 to 8 with their captions, default visibility and widths.
std::vector<TMessageColumn> DefaultMessageColumns();
// The layout a tree shows: the defaults.
std::vector<TMessageColumn> MessageColumnLayout();
// The tree's header made from the layout: one column per entry, hidden
// ones hidden, each column's kind in its header data.
void ApplyMessageColumns(QTreeWidget* tree, const std::vector<TMessageColumn>& layout);
int ColumnKind(const QTreeWidget* tree, int column);

// A message node's cell of that kind (its sort order: KovaTreeRoutines.h's
// CompareMessageNodes by the kind).
QString MessageCellText(const data::TMessageNodeData& node, int kind);

}  // namespace kova::messages
