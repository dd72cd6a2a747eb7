/*
 * Keeps three widgets on one current folder: a drive choice and an opened folder item both lead to
 * SetFolder, which settles the path, marks its drive, rebuilds the folder list and has
 * RefreshFiles read the matching files. The shared state is folder_, stored absolute and ending in
 * "/", a form the drive match and the child paths rely on.
 */
#include "app/exchangewindows/sites/TFolderFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>

#include <algorithm>

namespace {

QString WithSeparator(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace

TFolderFiles::TFolderFiles(const QString& pattern, QWidget* parent)
    : QObject(parent), pattern_(pattern)
{
    Drive = new QComboBox(parent);
    Folders = new QListWidget(parent);
    Files = new QListWidget(parent);
    QStringList drives;
    for (const QFileInfo& drive : QDir::drives())
        drives << WithSeparator(QDir::fromNativeSeparators(drive.absoluteFilePath()));
    // Mounted volumes can repeat an entry of QDir::drives, such as "/"; the common ending in "/"
    // lets removeDuplicates see them as equal.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            drives << WithSeparator(volume.rootPath());
    drives.removeDuplicates();
    std::sort(drives.begin(), drives.end());
    Drive->addItems(drives);
    connect(Drive, &QComboBox::activated, this, [this] { SetFolder(Drive->currentText()); });
    connect(Folders, &QListWidget::itemActivated, this, &TFolderFiles::OpenFolderItem);
}

void TFolderFiles::SetFolder(const QString& path)
{
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(path.trimmed()));
    if (folder.isEmpty())
        return;
    // Climbs to the nearest existing folder: with only /data present, /data/x/y becomes /data. The
    // second test ends the climb at a root, which is its own parent.
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).path() != folder)
        folder = QFileInfo(folder).path();
    folder_ = WithSeparator(QFileInfo(folder).absoluteFilePath());

    // The drive is the longest of the list the folder lies on.
    int drive = -1;
    // Both sides end in "/", so /mnt/usb2/ does not match the drive /mnt/usb/.
    for (int i = 0; i < Drive->count(); ++i)
        if (folder_.startsWith(Drive->itemText(i))
            && (drive < 0 || Drive->itemText(i).size() > Drive->itemText(drive).size()))
            drive = i;
    // Setting the index in code does not emit activated, so SetFolder is not entered again.
    Drive->setCurrentIndex(drive);
    const QString root = drive < 0 ? QStringLiteral("/") : Drive->itemText(drive);

    Folders->clear();
    QStringList steps{root};
    for (const QString& part : folder_.mid(root.size()).split(u'/', Qt::SkipEmptyParts))
        steps << steps.last() + part + u'/';
    int depth = 0;
    for (const QString& step : steps) {
        // The closing "/" is cut off first, as fileName() of a path ending in "/" is empty.
        const QString name = step == root ? root : QFileInfo(step.chopped(1)).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + name, Folders);
        item->setData(Qt::UserRole, step);
        ++depth;
    }
    Folders->setCurrentRow(Folders->count() - 1);
    for (const QString& child : QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + child, Folders);
        item->setData(Qt::UserRole, folder_ + child + u'/');
    }
    // Drops the old selection, or RefreshFiles would reselect a file of the same name in the new
    // folder.
    Files->clear();
    RefreshFiles();
}

void TFolderFiles::RefreshFiles()
{
    const QString chosen = Files->currentItem() ? Files->currentItem()->text() : QString();
    Files->clear();
    if (folder_.isEmpty())
        return;
    Files->addItems(QDir(folder_).entryList({pattern_}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    for (QListWidgetItem* item : Files->findItems(chosen, Qt::MatchFixedString))
        Files->setCurrentItem(item);
}

void TFolderFiles::OpenFolderItem()
{
    // The path is taken out as a string of its own, because SetFolder deletes the item when it
    // clears the list.
    if (const QListWidgetItem* item = Folders->currentItem())
        SetFolder(item->data(Qt::UserRole).toString());
}
