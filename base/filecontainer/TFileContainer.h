// The documents and folders attached to one business record, in a list with
// the desktop's icons and type names: open, add a file or folder, make a
// folder under the system's document folder, drop a file, rename a file,
// remove an entry. The list is kept in the document-link file (FILEXX) the
// window passes in: one record per entry, keyed by entry kind and owner key.
#pragma once

#include <QByteArray>
#include <QTreeWidget>

#include <functional>

class QMenu;
class TTopFile;

class TFileContainer : public QTreeWidget {
    Q_OBJECT
public:
    enum TOption { foOpen = 1, foPopupMenu = 2 };
    enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
    // The item data of the first column.
    enum TEntryKind { EntryFile = 0, EntryRoot = 1, EntryFolder = 2 };
    // The longest path a document-link record holds.
    static constexpr int MaxPathLength = 160;

    explicit TFileContainer(QWidget* parent = nullptr);

    int Options = foOpen | foPopupMenu;
    // Files may be dropped on the list from the desktop.
    void SetAcceptFiles(bool accept);
    bool AcceptFiles() const { return acceptDrops(); }
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle style);

    // An entry was added (its path) or a file renamed (its new full path).
    std::function<void(TFileContainer*, const QString& newString)> OnUserInsert;
    std::function<void(TFileContainer*, const QString& newString)> OnUserRename;
    // Before an entry leaves the list; clearing allowDelete keeps it.
    std::function<void(TFileContainer*, QTreeWidgetItem*, bool& allowDelete)> OnUserDeleteItem;
    // A file was dropped; false refuses it.
    std::function<bool(TFileContainer*, const QString& files)> OnDropFiles;

    // One item per match of the path (wildcards in its last component); a
    // path that does not exist still gets one. A path the record cannot hold
    // (over 160 characters, or outside Windows-1250) is refused with a message
    // and false.
    bool AddFile(const QString& path, bool asFolder);
    // The selected entry's full path; empty without a selection.
    QString GetSelectedPath() const;
    QString ItemPath(const QTreeWidgetItem* item) const;

    // The entries of (kind, key): the list emptied, then one AddFile per
    // stored path in key order. Sets the per-record subfolder name.
    void LoadEntries(quint8 kind, const QByteArray& key, TTopFile& file, int keyLength);
    // Replaces the stored entries of (kind, key) by the list's, in one
    // transaction: on any error nothing is changed and false is answered.
    bool SaveEntries(quint8 kind, const QByteArray& key, TTopFile& file, int keyLength);
    // Deletes the stored entries of (kind, key), inside the caller's
    // transaction; a record-file error raises EBorvikaIOException.
    static void DeleteEntries(quint8 kind, const QByteArray& key, TTopFile& file, int keyLength);

    // The folder proposed for a new one: the document folder of the system
    // parameters and the per-record subfolder.
    QString ProposedFolder() const;
    // Makes the folder when it lies under the proposed one; else the alert
    // "Érvénytelen könyvtárnév" and false.
    bool CreateFolder(const QString& path);
    // Renames the selected file in its folder; a name with a folder in it or
    // that of an existing file is refused (EBorvikaIOException).
    void RenameSelected(const QString& newName);
    // Opens the selected entry with the desktop's handler; a program is never
    // started.
    void OpenSelected();
    void RemoveSelected();
    QMenu* Menu() const { return menu_; }

    // A safe folder name of an owner key: letters, digits, "-" and "_" kept,
    // any other byte as "%" and two hex digits; zero bytes at the end dropped.
    static QString SubfolderName(const QByteArray& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenu();
    void AddItem(const QString& path, bool asFolder, bool exists);
    void AddFileChosen();
    void AddFolderChosen();
    void AskNewFolder();
    void ItemRenamed(QTreeWidgetItem* item, int column);

    QMenu* menu_ = nullptr;
    TViewStyle viewStyle_ = vsReport;
    QString subfolder_ = QStringLiteral("/");
    bool renaming_ = false;
};

// Keeps a window's attachment entries saved on every change: an insert or a
// rename at once, a drop or a confirmed delete once the container holds the
// change. confirmDelete asks the user; save writes the entries.
void SaveOnEveryChange(TFileContainer& container, std::function<bool()> confirmDelete, std::function<void()> save);
