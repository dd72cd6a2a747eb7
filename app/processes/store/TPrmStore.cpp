/*
 * Keeps one store window for the process manager and points it at the attachment of an item. Open
 * creates the window when needed, while Follow and DropNewItemStore work just with one that
 * exists. The selected box is remembered apart from the window, so it can be chosen before the
 * window is made.
 */
#include "app/processes/store/TPrmStore.h"

#include "app/processes/rules/ItemReferences.h"
#include "app/processes/store/TBORVIKASFSManager.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"

#include <QFileInfo>

namespace processes {
namespace {

QString StoreOfBlock(const TItemBlock& block)
{
    // A block without record bytes has no attachment name to read.
    if (block.item.bytes.empty())
        return QString();
    const QString name =
        FromCp1250(vouchers::ItemFileName(block.item.bytes.data(), int(block.item.bytes.size()))).trimmed();
    return AttachmentOpening(name) == TAttachmentOpening::Store ? name : QString();
}

} // namespace

TPrmStore::TPrmStore(QWidget* owner) : owner_(owner) {}

TPrmStore::~TPrmStore()
{
    // The owner may have deleted the window first; the QPointer is then null and nothing happens.
    delete window_.data();
}

TBORVIKASFSManager* TPrmStore::Window()
{
    if (!window_) {
        window_ = new TBORVIKASFSManager(owner_);
        // Hands over a box selected before the window existed.
        ApplyBox();
    }
    return window_;
}

TBORVIKASFSManager* TPrmStore::ExistingWindow() const
{
    return window_;
}

void TPrmStore::SelectBox(const schema::PROFEJ_Record& box)
{
    boxId_ = box.azon;
    storeKind_ = box.verzio == 1 ? SFSVersionControl : SFSLogged;
    ApplyBox();
}

void TPrmStore::ApplyBox()
{
    if (!window_ || boxId_ == 0)
        return;
    window_->OwnerId = boxId_;
    window_->StoreKind = storeKind_;
}

bool TPrmStore::Open(const TItemBlock& block)
{
    const QString name = StoreOfBlock(block);
    if (name.isEmpty())
        return false;
    try {
        Window()->OpenStore(name, block.Id(), true, block.item.Head().folyamat, false);
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
    // True after an error as well: the row did have a store, and the user has been told.
    return true;
}

void TPrmStore::Follow(const TItemBlock* block)
{
    if (!window_ || !window_->isVisible())
        return;
    const QString name = block ? StoreOfBlock(*block) : QString();
    if (name.isEmpty()) {
        window_->SetStoreFile(QString());
        return;
    }
    try {
        window_->OpenStore(name, block->Id(), false, block->item.Head().folyamat, true);
    } catch (const Exception& error) {
        // Closes the previous row's store, so it is not left showing beside the new row.
        window_->SetStoreFile(QString());
        PrfStd().ShowMsg(error.Message());
    }
}

void TPrmStore::DropNewItemStore(const TItemBlock& block)
{
    if (!window_ || block.position != 0)
        return;
    const QString name = StoreOfBlock(block);
    const QString path = ItemStorePath(name);
    // Deletes nothing unless the window made this very file and still has it open.
    if (name.isEmpty() || window_->MadeStore() != path || window_->StoreFile() != path)
        return;
    window_->DeleteStore();
}

} // namespace processes
