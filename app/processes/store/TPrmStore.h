// The process manager's one store window: made when it is first needed,
// given the selected box for the stores made there, opened on an item's
// attachment, following the selected row while it is visible, and dropping
// the store it made for a new item that was not stored.
#pragma once

#include "app/processes/rules/ItemBlocks.h"
#include "schema/records/PROFEJ.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class QWidget;

namespace processes {

class TBORVIKASFSManager;

class TPrmStore {
public:
    explicit TPrmStore(QWidget* owner);
    ~TPrmStore();
    TPrmStore(const TPrmStore&) = delete;
    TPrmStore& operator=(const TPrmStore&) = delete;

    TBORVIKASFSManager* Window();
    // None until the first store is opened.
    TBORVIKASFSManager* ExistingWindow() const;

    // A new store made from now on belongs to the box and is of its kind.
    void SelectBox(const schema::PROFEJ_Record& box);
    // The row's store (a ".ddm" attachment) shown, the item's box giving
    // the rights; an error is shown to the user. False, nothing done, when
    // the row's attachment is no store.
    bool Open(const TItemBlock& block);
    // The selected row's store while the window is visible; a row without a
    // store, or none, closes the window's store.
    void Follow(const TItemBlock* block);
    // A new item left without storing it: the store the window made for it
    // is removed. A store that existed before is never touched.
    void DropNewItemStore(const TItemBlock& block);

private:
    void ApplyBox();

    QWidget* owner_;
    QPointer<TBORVIKASFSManager> window_;
    // The selected box: 0 before one is selected.
    int32_t boxId_ = 0;
    uint8_t storeKind_ = 0;
};

} // namespace processes
