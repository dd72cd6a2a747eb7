// The rows of the KOVA list views of notifications and attached files. A
// list view is a QTreeWidget of top-level rows; a row's record is its data
// under Qt::UserRole.
#pragma once

#include <QMetaType>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace kova::data {
class TKovaImages;
class TKovaUsers;
}

namespace kova::common {

// The record of a notification row.
struct TNotifyRowData {
    int NotifyID = -1;
    int UserID = -1;
    int Mask = 0;
};

// Caption the user's name; sub-items the user's mail address and the text
// of the mask's actions.
QTreeWidgetItem* AddNotifyListRow(QTreeWidget* list, kova::data::TKovaUsers& users, const TNotifyRowData& row,
                                  const QString& actionsText);
TNotifyRowData NotifyRowDataOf(const QTreeWidgetItem* row);

// File rows: caption the file's name, then its type, its size in bytes
// (empty when it cannot be read), its modification time and its folder; the
// row's icon the file type's, its record the file's ID.
enum KovaFileColumn { FileNameColumn = 0, FileTypeColumn, FileSizeColumn, FileTimeColumn, FileFolderColumn };
QTreeWidgetItem* AddFileListRow(QTreeWidget* list, int fileId, const QString& fullFileName);
// The row shows another file; its record stays.
void UpdateFileListRow(QTreeWidgetItem* row, const QString& fullFileName);
// -1 for no row.
int FileRowID(const QTreeWidgetItem* row);

// The icon list's position of the stored image a row of an icon list holds
// (its record an IMAGES ID); -1 when that image is not loaded.
int IconListImageIndex(const QTreeWidgetItem* row, const kova::data::TKovaImages& images);

} // namespace kova::common

Q_DECLARE_METATYPE(kova::common::TNotifyRowData)
