// The loading of the tree of the bills of materials under the progress
// form: the worker reads the headers through a table manager of its own and
// hands each root node that passes the filter, in key order, to the window
// thread by a queued signal; only the window touches the tree.
#pragma once

#include "app/production/bom/BomTree.h"
#include "base/containers/TXThread.h"

class QWidget;

class TAnyagnormaThread : public TXThread {
    Q_OBJECT
public:
    explicit TAnyagnormaThread(const TBomFilter& filter, QObject* parent = nullptr);

signals:
    void RootFound(const TBomNodeRecord& node);

protected:
    void DoWork() override;

private:
    TBomFilter filter_;
};

// Runs the loading under a progress form; each root reaches added on the
// window thread. False when the user stopped it with "&Pardon".
bool LoadBomTree(QWidget* owner, const TBomFilter& filter, const std::function<void(const TBomNodeRecord&)>& added);
