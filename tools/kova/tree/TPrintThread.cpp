/*
 * Prints the tree's events from a worker that owns the pacing, while the window thread does the
 * work. One Synchronize call writes the sheet's header and collects the node pointers; further
 * calls print them in runs, filtered by status. The pointers are borrowed, so the tree's items
 * must outlive the run.
 */
#include "tools/kova/tree/TPrintThread.h"

#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/tree/TFrameKovaTree.h"
#include "tools/kova/tree/TKovaTreeModel.h"

#include <algorithm>
#include <vector>

namespace kova::tree {

namespace {

constexpr size_t PrintRun = 64;

}  // namespace

bool PrintsStatus(const common::TKovaPrintOptions& options, int status)
{
    switch (status) {
    case 0:
    case 4:
    case 5: return options.Active;
    case 3: return options.Resolved;
    case 2: return options.Closed;
    default: return false;
    }
}

TPrintThread::TPrintThread(kova::TfrmKovaThread* progress, TFrameKovaTree& frame, common::TKovaCom& com,
                           const common::TKovaPrintOptions& options, common::TKovaListSheet* sheet)
    : kova::TXThread(progress), frame_(frame), com_(com), options_(options), sheet_(sheet)
{
}

void TPrintThread::Work()
{
    std::vector<const TKovaTreeItem*> nodes;
    Synchronize([this, &nodes] {
        if (sheet_)
            frame_.WriteSheetHeader(*sheet_);
        nodes = frame_.PrintNodes(options_.Scope);
    });
    // Nodes go to the window thread in runs, each node still checking for
    // a stop before it prints: one hand-over per node would cost more than
    // the printing.
    const size_t count = nodes.size();
    // With 150 nodes the runs start at 0, 64 and 128 and Position reads 0, 42 and 85. The
    // multiplication comes before the division, which would otherwise give 0 each time.
    for (size_t first = 0; first < count && !Terminated(); first += PrintRun) {
        Position = int(first * 100 / count);
        const size_t last = std::min(count, first + PrintRun);
        Synchronize([this, &nodes, first, last] {
            for (size_t position = first; position < last && !Terminated(); ++position) {
                const common::TKovaTreeNode& record = nodes[position]->Data;
                if (record.ReportID == -1)
                    continue;
                // Set before the status test, so the progress window also names events that are
                // then left out.
                SetActionText(record.Text);
                if (!PrintsStatus(options_, record.Status))
                    continue;
                if (sheet_)
                    frame_.WriteSheetRow(*sheet_, record);
                else
                    com_.PrintReportSummary(record.ReportID, options_.Comments);
            }
        });
    }
}

}  // namespace kova::tree
