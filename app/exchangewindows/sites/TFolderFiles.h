// A drive list, the folder list of the drive's chosen path and the files of
// that folder that match a pattern, kept in step: choosing a drive or
// opening a folder (double click or Enter) refills the lists below it. The
// folder list shows the path from the drive down, then the folder's own
// folders, each indented by its depth.
#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QListWidget;
class QWidget;

class TFolderFiles : public QObject {
    Q_OBJECT
public:
    TFolderFiles(const QString& pattern, QWidget* parent);

    QComboBox* Drive;
    QListWidget* Folders;
    QListWidget* Files;

    // The folder shown, ending in "/"; empty before one is chosen.
    QString Folder() const { return folder_; }
    // Shows the nearest existing folder of the path and its files.
    void SetFolder(const QString& path);
    // The files again, as the folder holds them now.
    void RefreshFiles();

private:
    void OpenFolderItem();

    QString pattern_;
    QString folder_;
};
