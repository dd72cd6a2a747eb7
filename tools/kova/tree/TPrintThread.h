// The tree's print run on KOVA's worker under the progress window: it walks
// the nodes of the scope and prints each event of an included status to
// the list sheet (a row in the shown columns' order, after the header row)
// or to the pad (the event's summary, with comments its history too).
// Every touch of the tree, its records, the data module, the pad or the
// sheet runs on the window thread through Synchronize; the worker itself
// only sequences the steps and stops between nodes when cancelled.
#pragma once

#include "tools/kova/common/KovaWindows.h"
#include "tools/kova/controls/TXThread.h"

namespace kova::common {
class TKovaCom;
class TKovaListSheet;
}

namespace kova::tree {

class TFrameKovaTree;

// Deleted events (1) never print; 0, 4, 5 with Active, 3 with Resolved, 2
// with Closed.
bool PrintsStatus(const common::TKovaPrintOptions& options, int status);

class TPrintThread : public kova::TXThread {
    Q_OBJECT
public:
    // sheet: none prints to the pad the caller began.
    TPrintThread(kova::TfrmKovaThread* progress, TFrameKovaTree& frame, common::TKovaCom& com,
                 const common::TKovaPrintOptions& options, common::TKovaListSheet* sheet);

protected:
    void Work() override;

private:
    TFrameKovaTree& frame_;
    common::TKovaCom& com_;
    common::TKovaPrintOptions options_;
    common::TKovaListSheet* sheet_;
};

}  // namespace kova::tree
