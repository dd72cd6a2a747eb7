#include "tools/kova/tree/TPrintThread.h"

#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/tree/TFrameKovaTree.h"
#include "tools/kova/tree/TKovaTreeModel.h"

#include <vector>

namespace kova::tree {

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
    const size_t count = nodes.size();
    for (size_t position = 0; position < count; ++position) {
        if (Terminated())
            break;
        Position = count == 0 ? 100 : int(position * 100 / count);
        Synchronize([this, node = nodes[position]] {
            const common::TKovaTreeNode record = node->Data;
            if (record.ReportID == -1)
                return;
            SetActionText(record.Text);
            if (!PrintsStatus(options_, record.Status))
                return;
            if (sheet_)
                frame_.WriteSheetRow(*sheet_, record);
            else
                com_.PrintReportSummary(record.ReportID, options_.Comments);
        });
    }
}

}  // namespace kova::tree
