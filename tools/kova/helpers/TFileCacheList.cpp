#include "tools/kova/helpers/TFileCacheList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace kova::helpers {

namespace {

const QFileIconProvider& Icons()
{
    static const QFileIconProvider icons;
    return icons;
}

// By the extension alone, as the name of no file ("x.pdf"): "." or "" would
// be taken for a folder. The default type stands for "unknown".
TFileCacheItem InfoOfExtension(const QString& extension)
{
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + extension, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = Icons().icon(QFileIconProvider::File);
    return {icon, type.isDefault() ? QString() : type.comment()};
}

}  // namespace

TFileCacheItem GetShellFileInfo(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return InfoOfExtension(info.suffix().isEmpty() ? QString() : u'.' + info.suffix());
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    return {Icons().icon(info), type.isDefault() ? QString() : type.comment()};
}

TFileCacheList::TFileCacheList()
{
    DefaultIcon = Icons().icon(QFileIconProvider::File);
    const TFileCacheItem exe = InfoOfExtension(QStringLiteral(".COM"));
    ExeIcon = exe.Icon;
    ExeTypeName = exe.TypeName;
    const QFileInfo root(QDir::rootPath());
    FolderIcon = Icons().icon(QFileIconProvider::Folder);
    FolderTypeName = Icons().type(root);
    FolderOpenIcon = QIcon::fromTheme(QStringLiteral("folder-open"), FolderIcon);
    DesktopIcon = Icons().icon(QFileIconProvider::Desktop);
    ComputerIcon = Icons().icon(QFileIconProvider::Computer);
}

const TFileCacheItem& TFileCacheList::GetType(const QString& extension)
{
    const auto found = types_.constFind(extension.toUpper());
    return found != types_.constEnd() ? *found : AddType(extension);
}

const TFileCacheItem& TFileCacheList::AddType(const QString& extension)
{
    const QString key = extension.toUpper();
    TFileCacheItem item = InfoOfExtension(extension);
    if (item.TypeName.isEmpty())
        item.TypeName = extension.isEmpty() || extension == QStringLiteral(".")
                            ? QStringLiteral("File")
                            : extension.mid(1) + QStringLiteral(" File");
    return *types_.insert(key, item);
}

TFileCacheList& FileCache()
{
    static TFileCacheList* cache = nullptr;
    if (!cache) {
        cache = new TFileCacheList;
        // Icons go before the application does.
        qAddPostRoutine([] {
            delete cache;
            cache = nullptr;
        });
    }
    return *cache;
}

}  // namespace kova::helpers
