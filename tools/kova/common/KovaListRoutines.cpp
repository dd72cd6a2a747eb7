/*
 * Fills and reads rows of tree widgets, keeping each row's record in the item itself under
 * Qt::UserRole. The add functions store the record and the texts, and the readers take it back
 * from the same column and role, so no separate table of rows is needed.
 */
#include "tools/kova/common/KovaListRoutines.h"

#include "tools/kova/data/KovaImages.h"
#include "tools/kova/data/KovaUsers.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTreeWidget>

namespace kova::common {

QTreeWidgetItem* AddNotifyListRow(QTreeWidget* list, data::TKovaUsers& users, const TNotifyRowData& row,
                                  const QString& actionsText)
{
    // Made with the list as parent, the item is appended to it at once and owned by it.
    auto* item = new QTreeWidgetItem(list);
    item->setText(0, users.GetUserName(row.UserID));
    item->setText(1, users.GetUserMail(row.UserID));
    item->setText(2, actionsText);
    item->setData(0, Qt::UserRole, QVariant::fromValue(row));
    return item;
}

TNotifyRowData NotifyRowDataOf(const QTreeWidgetItem* row)
{
    // No row, or a row holding some other record, gives the default record with both IDs -1.
    return row == nullptr ? TNotifyRowData() : row->data(0, Qt::UserRole).value<TNotifyRowData>();
}

QTreeWidgetItem* AddFileListRow(QTreeWidget* list, int fileId, const QString& fullFileName)
{
    auto* item = new QTreeWidgetItem(list);
    item->setData(FileNameColumn, Qt::UserRole, fileId);
    UpdateFileListRow(item, fullFileName);
    return item;
}

// Sets the visible texts and the icon only, so the ID that AddFileListRow stored survives a change
// of file.
void UpdateFileListRow(QTreeWidgetItem* row, const QString& fullFileName)
{
    static const QFileIconProvider icons;
    const QFileInfo info(fullFileName);
    row->setText(FileNameColumn, info.fileName());
    row->setIcon(FileNameColumn, icons.icon(QFileIconProvider::File));
    // Judged by the name's extension without opening the file, so a missing file still shows a
    // type.
    row->setText(FileTypeColumn, QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension).comment());
    // Size and time are left empty together when this fails; a folder fails it too.
    const bool readable = info.isFile() && info.isReadable();
    row->setText(FileSizeColumn, readable ? QString::number(info.size()) : QString());
    row->setText(FileTimeColumn,
                 readable ? info.lastModified().toString(QStringLiteral("yyyy.MM.dd hh:mm")) : QString());
    QString folder = QDir::toNativeSeparators(info.path());
    // Trailing separators go, but a lone root stays: "C:\" becomes "C:" while "/" is kept.
    while (folder.size() > 1 && folder.endsWith(QDir::separator()))
        folder.chop(1);
    row->setText(FileFolderColumn, folder);
}

int FileRowID(const QTreeWidgetItem* row)
{
    // A row without a stored ID gives 0, not -1.
    return row == nullptr ? -1 : row->data(FileNameColumn, Qt::UserRole).toInt();
}

int IconListImageIndex(const QTreeWidgetItem* row, const data::TKovaImages& images)
{
    bool stored = false;
    // For no row the flag stays false, so a missing row and a record that is no number both end as
    // -1.
    const int imageId = row == nullptr ? -1 : row->data(0, Qt::UserRole).toInt(&stored);
    return stored ? images.ImageIndexOf(imageId) : -1;
}

} // namespace kova::common
