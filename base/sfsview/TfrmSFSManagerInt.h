// What the file manager's window and its views share: the tree's node with
// its listed version, the columns and pages, and the document types.
#pragma once

#include "base/sfs/TllSFS.h"

#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>

inline const QString kManagerRoot = QStringLiteral("\\");

enum TSFSManagerColumn { mcolName, mcolExtension, mcolSize, mcolStatus, mcolAdded, mcolInForce, mcolCount };
enum TSFSManagerPage { mpgLog, mpgQuickView, mpgThumbnails, mpgNotebook };

// A tree node carries the listed version; a folder node only its folder.
class TSFSManagerNode : public QTreeWidgetItem {
public:
    explicit TSFSManagerNode(const TllSFSFile& file) : File(file) {}
    bool IsFile() const { return File.Size != 0 || File.Date != 0; }
    TllSFSFile File;
};

inline TSFSManagerNode* ManagerNode(QTreeWidgetItem* item)
{
    return static_cast<TSFSManagerNode*>(item);
}

// The extension lower-cased, without its dot.
inline QString DocumentExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

inline QString DocumentBaseName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

inline bool IsPictureDocument(const QString& name)
{
    static const QStringList types = {QStringLiteral("bmp"), QStringLiteral("emf"), QStringLiteral("ico"),
                                      QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("wmf")};
    return types.contains(DocumentExtension(name));
}

inline bool IsTextDocument(const QString& name)
{
    static const QStringList types = {QStringLiteral("cfg"), QStringLiteral("ini"), QStringLiteral("pas"),
                                      QStringLiteral("txt"), QStringLiteral("rtf")};
    return types.contains(DocumentExtension(name));
}
