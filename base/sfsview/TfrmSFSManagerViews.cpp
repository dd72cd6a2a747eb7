#include "base/sfsview/TfrmSFSManager.h"

#include "base/core/Exceptions.h"
#include "base/core/NumberText.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/WindowOps.h"
#include "base/ll/StandardIcons.h"
#include "base/ll/TllThumbnail.h"
#include "base/sfsview/TfrmSFSManagerInt.h"
#include "base/sfsview/TfrmSFSViewImage.h"
#include "base/sfsview/TfrmSFSViewText.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

QTreeWidgetItem* MakeManagerFileNode(const TllSFSFile& file)
{
    auto* node = new TSFSManagerNode(file);
    node->setText(mcolName, DocumentBaseName(file.Name));
    const QString extension = DocumentExtension(file.Name);
    node->setText(mcolExtension, extension.isEmpty() ? QString() : u'.' + file.Name.section(u'.', -1));
    node->setText(mcolSize, FormatThousands(0, double(file.Size)));
    node->setTextAlignment(mcolSize, Qt::AlignRight | Qt::AlignVCenter);
    node->setText(mcolStatus, file.Status <= SFSInvalid ? StatusText(file.Status) : QString());
    node->setText(mcolAdded, DateTimeWithSecondsText(file.Date));
    if (file.ApprovedAt > 0)
        node->setText(mcolInForce, DateTimeWithSecondsText(file.ApprovedAt));
    node->setIcon(mcolName, StandardIcon(IsPictureDocument(file.Name) ? QStyle::SP_DesktopIcon : QStyle::SP_FileIcon));
    switch (file.Status) {
    case SFSPending:
        node->setIcon(mcolStatus, StandardIcon(QStyle::SP_MessageBoxQuestion));
        break;
    case SFSInForce:
        node->setIcon(mcolStatus, StandardIcon(QStyle::SP_DialogApplyButton));
        break;
    case SFSCheckedOut:
        node->setIcon(mcolStatus, StandardIcon(QStyle::SP_ArrowUp));
        break;
    default:
        break;
    }
    return node;
}

} // namespace

QTreeWidgetItem* TfrmSFSManager::FolderNode(const QString& folder)
{
    QTreeWidgetItem* node = vstFiles->topLevelItem(0);
    if (!node)
        return nullptr;
    QString path = kManagerRoot;
    for (const QString& component : NormalizeFolder(folder).split(u'\\', Qt::SkipEmptyParts)) {
        path += component + u'\\';
        QTreeWidgetItem* child = nullptr;
        for (int i = 0; i < node->childCount() && !child; ++i) {
            TSFSManagerNode* candidate = ManagerNode(node->child(i));
            if (!candidate->IsFile() && candidate->File.Folder == path)
                child = candidate;
        }
        if (!child) {
            TllSFSFile folderFile;
            folderFile.Folder = path;
            child = new TSFSManagerNode(folderFile);
            child->setText(mcolName, component + u'\\');
            child->setIcon(mcolName, StandardIcon(QStyle::SP_DirOpenIcon));
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            node->addChild(child);
            child->setExpanded(true);
        }
        node = child;
    }
    return node;
}

void TfrmSFSManager::RebuildTree()
{
    QString focusedFolder;
    QString focusedName;
    bool hadFocus = false;
    if (QTreeWidgetItem* item = vstFiles->currentItem()) {
        focusedFolder = ManagerNode(item)->File.Folder;
        focusedName = ManagerNode(item)->File.Name;
        hadFocus = true;
    }
    {
        const QSignalBlocker blocker(vstFiles);
        vstFiles->clear();
        if (TllSFS* store = Store()) {
            TllSFSFile rootFile;
            rootFile.Folder = kManagerRoot;
            auto* root = new TSFSManagerNode(rootFile);
            root->setText(mcolName, kManagerRoot);
            root->setIcon(mcolName, StandardIcon(QStyle::SP_DirOpenIcon));
            root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            vstFiles->addTopLevelItem(root);
            QList<TllSFSFile> files;
            store->ListFiles(files, Allowed(TSFSManagerSwitch::AllowApprove) ? 2 : 1);
            for (const TllSFSFile& file : std::as_const(files)) {
                QTreeWidgetItem* fileNode = MakeManagerFileNode(file);
                FolderNode(file.Folder)->addChild(fileNode);
                if (Allowed(TSFSManagerSwitch::ShowVersions)
                    && (file.Status == SFSInForce || file.Status == SFSCheckedOut)) {
                    QList<TllSFSFile> versions;
                    store->ListFiles(versions, 3, file.Folder, file.Name, file.Date);
                    for (auto version = versions.crbegin(); version != versions.crend(); ++version)
                        fileNode->addChild(MakeManagerFileNode(*version));
                }
            }
            vstFiles->expandAll();
        }
        QTreeWidgetItem* focus = vstFiles->topLevelItem(0);
        if (focus && hadFocus) {
            QTreeWidgetItem* folderNode = nullptr;
            QList<QTreeWidgetItem*> pending = {focus};
            while (!pending.isEmpty() && !folderNode) {
                QTreeWidgetItem* node = pending.takeFirst();
                if (!ManagerNode(node)->IsFile() && ManagerNode(node)->File.Folder == focusedFolder)
                    folderNode = node;
                for (int i = 0; i < node->childCount(); ++i)
                    if (!ManagerNode(node->child(i))->IsFile())
                        pending.append(node->child(i));
            }
            if (folderNode) {
                focus = folderNode;
                for (int i = 0; i < folderNode->childCount(); ++i)
                    if (ManagerNode(folderNode->child(i))->File.Name == focusedName && !focusedName.isEmpty()) {
                        focus = folderNode->child(i);
                        break;
                    }
            } else if (focus->childCount() > 0) {
                focus = focus->child(0);
            }
        }
        if (focus) {
            vstFiles->setCurrentItem(focus);
            focus->setSelected(true);
        }
    }
    NodeFocused();
}

void TfrmSFSManager::FocusNode(const QString& folder, const QString& name)
{
    QTreeWidgetItem* node = FolderNode(folder);
    if (!node)
        return;
    for (int i = 0; i < node->childCount() && !name.isEmpty(); ++i)
        if (ManagerNode(node->child(i))->IsFile() && ManagerNode(node->child(i))->File.Name == name) {
            node = node->child(i);
            break;
        }
    vstFiles->setCurrentItem(node);
    node->setSelected(true);
}

void TfrmSFSManager::RefreshPage()
{
    try {
        switch (pcViews->currentIndex()) {
        case mpgLog:
            RefreshLog();
            break;
        case mpgQuickView:
            RefreshQuickView();
            break;
        case mpgThumbnails:
            RefreshThumbnails();
            break;
        default:
            break;
        }
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
}

void TfrmSFSManager::RefreshLog()
{
    const QSignalBlocker blocker(lvLog);
    lvLog->setUpdatesEnabled(false);
    lvLog->clear();
    const TllSFSFile* file = FocusedFile();
    if (file && store_) {
        QList<TllSFSLog> logs;
        store_->ListVersionLogs(logs, file->Folder, file->Name, file->Date);
        for (const TllSFSLog& log : std::as_const(logs)) {
            auto* row = new QTreeWidgetItem(lvLog);
            row->setText(0, log.LogKind >= SFSLogAdded && log.LogKind <= SFSLogInvalidated ? LogKindText(log.LogKind)
                                                                                           : QString());
            row->setText(1, QStringLiteral("%1 [%2]").arg(log.UserName).arg(log.UserId));
            row->setText(2, DateTimeWithSecondsText(log.EventTime));
            row->setText(3, log.Text);
        }
    }
    lvLog->setUpdatesEnabled(true);
}

TfrmSFSViewImage* TfrmSFSManager::ImageView()
{
    if (!imageView_) {
        imageView_ = new TfrmSFSViewImage(this);
        imageView_->setParent(pnQuickView, Qt::Widget);
        pnQuickView->layout()->addWidget(imageView_);
        imageView_->hide();
        imageView_->OnSave = [this](TfrmSFSView*) {
            try {
                SavePictureBack();
            } catch (const Exception& error) {
                PrfStd().ShowMsg(error.Message());
            }
        };
        imageView_->SetStampPainter(
            [this](QObject* owner, TllImageViewBitmap* layer, QImage& bitmap) { PaintItemInfo(owner, layer, bitmap); },
            this);
        UpdateActions();
    }
    imageView_->Store = Store();
    return imageView_;
}

TfrmSFSViewText* TfrmSFSManager::TextView()
{
    if (!textView_) {
        textView_ = new TfrmSFSViewText(this);
        textView_->setParent(pnQuickView, Qt::Widget);
        pnQuickView->layout()->addWidget(textView_);
        textView_->hide();
    }
    textView_->Store = Store();
    return textView_;
}

void TfrmSFSManager::PaintItemInfo(QObject*, TllImageViewBitmap*, QImage& bitmap)
{
    bitmap.fill(Qt::white);
}

void TfrmSFSManager::RefreshQuickView()
{
    if (imageView_)
        imageView_->hide();
    if (textView_)
        textView_->hide();
    lbUnknownFormat->hide();
    const TllSFSFile* file = FocusedFile();
    if (!file || !store_)
        return;
    if (IsPictureDocument(file->Name))
        ImageView()->ShowItem(storeFileName_, file->Folder, file->Name, file->Date);
    else if (IsTextDocument(file->Name))
        TextView()->ShowItem(storeFileName_, file->Folder, file->Name, file->Date);
    else
        lbUnknownFormat->show();
}

void TfrmSFSManager::RefreshThumbnails()
{
    QTreeWidgetItem* item = vstFiles->currentItem();
    if (!item) {
        Thumbnails->Clear();
        Thumbnails->update();
        return;
    }
    if (ManagerNode(item)->IsFile() || !store_)
        return;
    const TWaitCursor wait;
    Thumbnails->Clear();
    QList<QTreeWidgetItem*> pending;
    for (int i = item->childCount() - 1; i >= 0; --i)
        pending.append(item->child(i));
    // Depth first in tree order; the earlier versions under a document are
    // no pictures of the folder.
    while (!pending.isEmpty()) {
        TSFSManagerNode* node = ManagerNode(pending.takeLast());
        if (!node->IsFile()) {
            for (int i = node->childCount() - 1; i >= 0; --i)
                pending.append(node->child(i));
            continue;
        }
        if (!IsPictureDocument(node->File.Name))
            continue;
        QByteArray picture;
        QBuffer pictureStream(&picture);
        pictureStream.open(QIODevice::WriteOnly);
        store_->ExtractToStream(pictureStream, node->File.Folder, node->File.Name, node->File.Date);
        pictureStream.close();
        pictureStream.open(QIODevice::ReadOnly);
        QByteArray thumbnail;
        QBuffer thumbnailStream(&thumbnail);
        thumbnailStream.open(QIODevice::WriteOnly);
        const QString extension = u'.' + DocumentExtension(node->File.Name);
        if (!MakeThumbnail(extension, pictureStream, 120, thumbnailStream, Qt::white, 180))
            continue;
        thumbnailStream.close();
        thumbnailStream.open(QIODevice::ReadOnly);
        Thumbnails->Add(node->File.Folder + node->File.Name, thumbnailStream);
    }
    Thumbnails->update();
}

void TfrmSFSManager::ThumbnailDblClick()
{
    const int index = Thumbnails->ThumbnailIndex();
    if (index < 0)
        return;
    QString caption;
    Thumbnails->GetCaption(index, caption);
    {
        const QSignalBlocker blocker(vstFiles);
        FocusNode(SFSFolderPart(caption), SFSFilePart(caption));
    }
    vstFiles->setFocus();
    if (pcViews->currentIndex() == mpgQuickView)
        NodeFocused();
    else
        pcViews->setCurrentIndex(mpgQuickView);
}

void TfrmSFSManager::SavePictureBack()
{
    const TllSFSFile* file = FocusedFile();
    if (!file || !imageView_)
        return;
    const TllSFSFile version = *file;
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    imageView_->SaveToStream(stream);
    stream.close();
    stream.open(QIODevice::ReadOnly);
    try {
        Store()->Replace(stream, version.Folder, version.Name, version.Date, QStringLiteral("kép módosítás"));
    } catch (...) {
        RebuildTree();
        throw;
    }
    // The replaced version is gone: the tree shows the new one.
    RebuildTree();
}
