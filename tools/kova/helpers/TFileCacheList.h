// The icons and type names of the files KOVA's attachment lists show, asked
// of the desktop (its icon theme and MIME types) once per extension and kept
// while the program runs. Qt has no shared image list, so an entry carries
// its icon itself.
#pragma once

#include <QIcon>
#include <QMap>
#include <QString>

namespace kova::helpers {

struct TFileCacheItem {
    QIcon Icon;
    QString TypeName;
};

class TFileCacheList {
public:
    TFileCacheList();

    // The entry of the extension (".pdf"; compared in upper case), asked of
    // the desktop on its first request.
    const TFileCacheItem& GetType(const QString& extension);
    // A new entry; an extension the desktop names no type for gets its
    // letters and " File" (".XYZ" "XYZ File"), the empty one or "." "File".
    const TFileCacheItem& AddType(const QString& extension);

    QIcon ExeIcon, FolderIcon, FolderOpenIcon, DefaultIcon, DesktopIcon, ComputerIcon;
    QString ExeTypeName, FolderTypeName;

private:
    QMap<QString, TFileCacheItem> types_;
};

// The program's one cache, made on the first request.
TFileCacheList& FileCache();

// The icon and type name of a file; one that does not exist by its
// extension alone. An empty type name when the desktop knows none.
TFileCacheItem GetShellFileInfo(const QString& fileName);

}  // namespace kova::helpers
