// The project tree frame's printing: the print options, the nodes of a
// scope and the sheet's rows in the shown columns' order, run by
// TPrintThread under the frame's progress window.
#include "tools/kova/tree/TFrameKovaTree.h"

#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/TfrmKovaThread.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/tree/TColumnManager.h"
#include "tools/kova/tree/TKovaTreeModel.h"
#include "tools/kova/tree/TPrintThread.h"

#include <QHeaderView>
#include <QTreeView>

namespace kova::tree {

using namespace Qt::StringLiterals;

void TFrameKovaTree::PrintView()
{
    common::TKovaPrintOptions options;
    // Without a registered dialog the print goes ahead with the default options; a dialog that
    // returns false ends it here.
    if (com_.Windows.RunPrintDialog && !com_.Windows.RunPrintDialog(view_, FocusedNodeData(), options))
        return;
    const QString title =
        options.Scope == 1 && IsReportFocused() ? GetFocusedReportSubject() : u"Nyomtatott események"_s;
    Print(options, title);
}

// Returns raw pointers into the model, so the list is good only while those items stay in it. An
// unknown scope, or one that needs a focused node when there is none, gives an empty list.
std::vector<const TKovaTreeItem*> TFrameKovaTree::PrintNodes(int scope)
{
    std::vector<const TKovaTreeItem*> nodes;
    // Puts a node before its children and goes down only through children already loaded.
    std::function<void(const TKovaTreeItem&)> collect = [&](const TKovaTreeItem& item) {
        nodes.push_back(&item);
        for (const auto& child : item.Children)
            collect(*child);
    };
    const QModelIndex focused = Tree->currentIndex().siblingAtColumn(0);
    const TKovaTreeItem* item = model_->ItemOf(focused);
    switch (scope) {
    // Nothing is loaded for this scope: a node never expanded adds itself alone.
    case 0:
        for (const auto& root : model_->Roots())
            collect(*root);
        break;
    case 1:
        if (item)
            nodes.push_back(item);
        break;
    case 2: {
        if (!item)
            break;
        QModelIndex root = focused;
        while (root.parent().isValid())
            root = root.parent();
        // Every level must be loaded before the collecting below, which sees loaded children only.
        // A node whose load fails has no rows, so the descent stops there.
        std::function<void(const QModelIndex&)> load = [&](const QModelIndex& index) {
            model_->Load(index);
            for (int row = 0; row < model_->rowCount(index); ++row)
                load(model_->index(row, 0, index));
        };
        load(root);
        // Expanded in one go: the view lays itself out once, not once a node.
        Tree->expandRecursively(root);
        collect(*model_->ItemOf(root));
        break;
    }
    case 3: {
        if (!item)
            break;
        // The group sits at level 1 in view 0 and at level 0 elsewhere. In view 0 a focus at level
        // 3 climbs to its level 1 ancestor, while a focused root stays at level 0 and prints
        // nothing. Only the group's direct children are taken, not the group itself.
        const int level = view_ == 0 ? 1 : 0;
        QModelIndex group = focused;
        while (group.isValid() && model_->ItemOf(group)->Level() > level)
            group = group.parent();
        if (!group.isValid() || model_->ItemOf(group)->Level() != level)
            break;
        ExpandNode(group);
        for (const auto& child : model_->ItemOf(group)->Children)
            nodes.push_back(child.get());
        break;
    }
    default: break;
    }
    return nodes;
}

// Sheet columns count from 1 in shown order, while captions and widths go by column id. With 0, 4,
// 2 shown, column 4 lands in sheet column 2. WriteSheetRow must place its cells in the same way.
void TFrameKovaTree::WriteSheetHeader(common::TKovaListSheet& sheet)
{
    const std::vector<int> shown = columns_->ShownColumns();
    const int row = sheet.NextRow(0);
    for (size_t position = 0; position < shown.size(); ++position) {
        const int column = int(position) + 1;
        sheet.WriteCell(column, common::TreeColumnCaption(shown[position]), 2);
        sheet.SetColumnWidth(column, Tree->header()->sectionSize(shown[position]));
    }
    sheet.FormatRows(row, 1, 1, int(shown.size()), 1);
    sheet.NextRow(1);
}

void TFrameKovaTree::WriteSheetRow(common::TKovaListSheet& sheet, const common::TKovaTreeNode& node)
{
    const std::vector<int> shown = columns_->ShownColumns();
    for (size_t position = 0; position < shown.size(); ++position) {
        const int id = shown[position];
        // The tree shows the flag as an icon, so the sheet gets its caption as text instead.
        const QString text = id == FlagColumn ? data::MarkerCaption(node.Flag) : NodeCellText(node, id);
        sheet.WriteCell(int(position) + 1, text, 0);
    }
    sheet.NextRow(1);
}

void TFrameKovaTree::Print(const common::TKovaPrintOptions& options, const QString& title)
{
    common::TKovaListSheet* sheet = nullptr;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        // The progress window is made once and kept for later prints; the QPointer turns null if
        // it is destroyed, and then a new one is made.
        if (!progress_) {
            progress_ = new kova::TfrmKovaThread(this);
            progress_->SetActionText(u"Nyomtatás előkészítése..."_s);
            progress_->SetStepMode(true);
        }
    }
    if (options.ToSheet) {
        if (!com_.Windows.NewListSheet)
            return;
        sheet = com_.Windows.NewListSheet(com_.FormOwner(), u"Lista"_s);
        if (!sheet)
            return;
        sheet->Window()->setWindowTitle(title);
    } else {
        // The print pad is opened only on this branch, and EndPrintPad below closes it on the same
        // condition.
        com_.BeginPrintPad(Tree, title);
    }
    auto* thread = new TPrintThread(progress_, *this, com_, options, sheet);
    thread->SetCaption(u"Nyomtatás..."_s);
    progress_->Execute(thread);
    // The sheet is shown only after the run, with the cursor back on its first cell.
    if (sheet) {
        sheet->SetActiveCell(1, 1);
        sheet->Window()->show();
    } else {
        com_.EndPrintPad(Tree);
    }
}

}  // namespace kova::tree
