#include "base/filecontainer/TFileContainer.h"

#include "base/containers/SmallDialogs.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QUrl>

#include <cstring>

namespace {

// The document-link record: kind, owner key, path as a length byte and text.
constexpr int RecordLength = 202;
constexpr int KeyOffset = 1;
constexpr int KeyBytes = 20;
constexpr int PathOffset = 21;

constexpr int PathRole = Qt::UserRole + 1;  // the item's folder
constexpr int NameRole = Qt::UserRole + 2;  // the file name on disk

enum TColumn { ColName, ColSize, ColFolder, ColType, ColModified };

QByteArray OwnerKey(quint8 kind, const QByteArray& key, int keyLength)
{
    QByteArray image(1 + KeyBytes, '\0');
    image[0] = char(kind);
    std::memcpy(image.data() + KeyOffset, key.constData(), std::min<qsizetype>({key.size(), keyLength, KeyBytes}));
    return image;
}

bool HoldsPath(const QString& path)
{
    return path.size() <= TFileContainer::MaxPathLength && FromCp1250(ToCp1250(path)) == path;
}

void RaiseFileError(const TTopFile& file)
{
    throw EBorvikaIOException(file.StatusText() + QStringLiteral(": ") + file.FilePath + file.FileName);
}

} // namespace

TFileContainer::TFileContainer(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Méret"), QStringLiteral("Útvonal"),
                     QStringLiteral("Típus"), QStringLiteral("Módosítva")});
    header()->setObjectName(QStringLiteral("FileContainerHeader"));
    const int widths[] = {100, 80, 110, 110, 120};
    for (int column = 0; column < 5; ++column)
        setColumnWidth(column, widths[column]);
    headerItem()->setTextAlignment(ColSize, Qt::AlignRight | Qt::AlignVCenter);
    setRootIsDecorated(false);
    setSortingEnabled(true);
    sortByColumn(ColName, Qt::AscendingOrder);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    BuildMenu();
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (Options & foOpen)
            OpenSelected();
    });
    connect(this, &QTreeWidget::itemChanged, this, &TFileContainer::ItemRenamed);
}

void TFileContainer::SetAcceptFiles(bool accept)
{
    setAcceptDrops(accept);
    viewport()->setAcceptDrops(accept);
    setDragDropMode(accept ? QAbstractItemView::DropOnly : QAbstractItemView::NoDragDrop);
}

void TFileContainer::SetViewStyle(TViewStyle style)
{
    // One list with the desktop's icons: the styles differ in icon size and
    // in the columns shown.
    viewStyle_ = style;
    setIconSize(style == vsIcon ? QSize(32, 32) : QSize(16, 16));
    setHeaderHidden(style == vsIcon || style == vsList || style == vsSmallIcon);
    for (int column = ColSize; column <= ColModified; ++column)
        setColumnHidden(column, style != vsReport);
}

void TFileContainer::BuildMenu()
{
    menu_ = new QMenu(this);
    QAction* open = menu_->addAction(QStringLiteral("&Megnyitás"), this, &TFileContainer::OpenSelected);
    open->setObjectName(QStringLiteral("popOpen"));
    QMenu* view = menu_->addMenu(QStringLiteral("&Nézet"));
    auto* styles = new QActionGroup(this);
    const struct {
        const char* name;
        const char* caption;
        TViewStyle style;
    } items[] = {{"popLarge", "&Nagy ikonok", vsIcon},
                 {"popSmall", "&Kis ikonok", vsSmallIcon},
                 {"popList", "&Lista", vsList},
                 {"popDetails", "&Részletek", vsReport}};
    for (const auto& item : items) {
        QAction* action = view->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setCheckable(true);
        styles->addAction(action);
        const TViewStyle style = item.style;
        connect(action, &QAction::triggered, this, [this, style] { SetViewStyle(style); });
    }
    connect(view, &QMenu::aboutToShow, this, [this, view] {
        const int index = viewStyle_ == vsIcon ? 0 : viewStyle_ == vsSmallIcon ? 1 : viewStyle_ == vsList ? 2 : 3;
        view->actions().at(index)->setChecked(true);
    });
    menu_->addAction(QStringLiteral("Létezô állomány hozzáadása"), this, &TFileContainer::AddFileChosen)
        ->setObjectName(QStringLiteral("popNew"));
    menu_->addAction(QStringLiteral("Létezô mappa hozzáadása"), this, &TFileContainer::AddFolderChosen)
        ->setObjectName(QStringLiteral("popNewDir"));
    menu_->addAction(QStringLiteral("Új mappa hozzáadása"), this, &TFileContainer::AskNewFolder)
        ->setObjectName(QStringLiteral("popCreateDir"));
    QAction* remove = menu_->addAction(QStringLiteral("&Törlés listából"), this, &TFileContainer::RemoveSelected);
    remove->setObjectName(QStringLiteral("popDel"));
    menu_->addSeparator();
    QAction* rename = menu_->addAction(QStringLiteral("Állomány átne&vezés"), this, [this] {
        if (QTreeWidgetItem* item = currentItem(); item && item->isSelected())
            editItem(item, ColName);
    });
    rename->setObjectName(QStringLiteral("popFileRename"));
    connect(menu_, &QMenu::aboutToShow, this, [this, open, remove, rename] {
        const bool selected = !selectedItems().isEmpty();
        open->setEnabled(selected);
        remove->setEnabled(selected);
        rename->setEnabled(selected);
    });
}

bool TFileContainer::AddFile(const QString& path, bool asFolder)
{
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!HoldsPath(full)) {
        PrfStd().ShowMsg(QStringLiteral("Az útvonal nem tárolható (legfeljebb 160 karakter, Windows-1250): ") + full);
        return false;
    }
    if (full == QStringLiteral("/")) {
        AddItem(full, true, true);
        return true;
    }
    const QFileInfo info(full);
    const QString name = info.fileName();
    if (!name.contains(u'*') && !name.contains(u'?')) {
        AddItem(full, asFolder, info.exists());
        return true;
    }
    const QFileInfoList matches =
        QDir(info.path(), name, QDir::Name, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .entryInfoList();
    for (const QFileInfo& match : matches)
        if (HoldsPath(match.absoluteFilePath()))
            AddItem(match.absoluteFilePath(), asFolder, true);
    return true;
}

void TFileContainer::AddItem(const QString& path, bool asFolder, bool exists)
{
    const QFileInfo info(path);
    const bool root = path == QStringLiteral("/");
    const bool folder = asFolder || info.isDir();
    auto* item = new QTreeWidgetItem;
    item->setText(ColName, root ? QStringLiteral("/") : info.fileName());
    item->setData(ColName, Qt::UserRole, root ? EntryRoot : folder ? EntryFolder : EntryFile);
    item->setData(ColName, PathRole, root ? path : info.path());
    item->setData(ColName, NameRole, root ? QString() : info.fileName());
    if (!folder && !root)
        item->setText(ColSize, QString::number((exists ? info.size() : 0) / 1024) + QStringLiteral(" KB"));
    item->setTextAlignment(ColSize, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(ColFolder, root ? path : info.path());
    static const QFileIconProvider icons;
    if (exists) {
        item->setIcon(ColName, icons.icon(info));
        item->setText(ColType, folder ? icons.type(info) : QMimeDatabase().mimeTypeForFile(info).comment());
        if (!root)
            item->setText(ColModified, info.lastModified().toString(QStringLiteral("yyyy.MM.dd HH:mm")));
    } else {
        item->setIcon(ColName, icons.icon(folder ? QFileIconProvider::Folder : QFileIconProvider::File));
        item->setText(ColType, QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension).comment());
    }
    item->setFlags(item->flags() | (folder || root ? Qt::NoItemFlags : Qt::ItemIsEditable));
    const QSignalBlocker quiet(this);
    addTopLevelItem(item);
}

QString TFileContainer::ItemPath(const QTreeWidgetItem* item) const
{
    if (!item)
        return QString();
    const QString folder = item->data(ColName, PathRole).toString();
    if (item->data(ColName, Qt::UserRole).toInt() == EntryRoot)
        return folder;
    return (folder.endsWith(u'/') ? folder : folder + u'/') + item->data(ColName, NameRole).toString();
}

QString TFileContainer::GetSelectedPath() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : ItemPath(selected.first());
}

QString TFileContainer::SubfolderName(const QByteArray& key)
{
    QByteArray bytes = key;
    while (!bytes.isEmpty() && (bytes.back() == '\0' || bytes.back() == ' '))
        bytes.chop(1);
    QString name;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '-' || b == '_')
            name += QChar(b);
        else
            name += u'%' + QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return name.isEmpty() ? QStringLiteral("_") : name;
}

void TFileContainer::LoadEntries(quint8 kind, const QByteArray& key, TTopFile& file, int keyLength)
{
    clear();
    subfolder_ = Sysr().partdirk ? SubfolderName(key.left(keyLength)) + u'/' : QStringLiteral("/");
    const QByteArray owner = OwnerKey(kind, key, keyLength);
    QByteArray record(RecordLength, '\0');
    QByteArray search(255, '\0');
    std::memcpy(search.data(), owner.constData(), owner.size());
    file.DataLen = RecordLength;
    bool found = file.btrv(engine::op::kGetGreaterOrEqual, record.data(), 0, search.data());
    while (found && std::memcmp(record.constData(), owner.constData(), owner.size()) == 0) {
        const int length = std::min<int>(static_cast<unsigned char>(record.at(PathOffset)), MaxPathLength);
        AddFile(FromCp1250(QByteArrayView(record.constData() + PathOffset + 1, length)), false);
        record.fill('\0');
        file.DataLen = RecordLength;
        found = file.btrv(engine::op::kGetNext, record.data(), 0, search.data());
    }
    if (!found && file.Status != engine::status::kEndOfFile && file.Status != engine::status::kKeyNotFound)
        RaiseFileError(file);
}

void TFileContainer::DeleteEntries(quint8 kind, const QByteArray& key, TTopFile& file, int keyLength)
{
    const QByteArray owner = OwnerKey(kind, key, keyLength);
    QByteArray record(RecordLength, '\0');
    QByteArray search(255, '\0');
    for (;;) {
        std::memcpy(search.data(), owner.constData(), owner.size());
        file.DataLen = RecordLength;
        if (!file.btrv(engine::op::kGetGreaterOrEqual, record.data(), 0, search.data())) {
            if (file.Status != engine::status::kEndOfFile && file.Status != engine::status::kKeyNotFound)
                RaiseFileError(file);
            return;
        }
        if (std::memcmp(record.constData(), owner.constData(), owner.size()) != 0)
            return;
        if (!file.btrv(engine::op::kDelete, record.data(), 0, search.data()))
            RaiseFileError(file);
    }
}

bool TFileContainer::SaveEntries(quint8 kind, const QByteArray& key, TTopFile& file, int keyLength)
{
    QStringList paths;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QString path = ItemPath(topLevelItem(i));
        if (!HoldsPath(path)) {
            PrfStd().ShowMsg(QStringLiteral("Az útvonal nem tárolható (legfeljebb 160 karakter, Windows-1250): ")
                             + path);
            return false;
        }
        paths << path;
    }
    const QByteArray owner = OwnerKey(kind, key, keyLength);
    try {
        TRecordTransaction transaction(!InTransaction());
        if (!transaction.Started())
            return false;
        DeleteEntries(kind, key, file, keyLength);
        QByteArray record(RecordLength, '\0');
        QByteArray search(255, '\0');
        for (const QString& path : paths) {
            record.fill('\0');
            std::memcpy(record.data(), owner.constData(), owner.size());
            const QByteArray text = ToCp1250(path);
            record[PathOffset] = char(text.size());
            std::memcpy(record.data() + PathOffset + 1, text.constData(), text.size());
            file.DataLen = RecordLength;
            if (!file.btrv(engine::op::kInsert, record.data(), 0, search.data()))
                RaiseFileError(file);
        }
        return transaction.Commit();
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
        return false;
    }
}

QString TFileContainer::ProposedFolder() const
{
    QString base = Sysr().partdir.trimmed();
    if (!base.endsWith(u'/'))
        base += u'/';
    return base + (subfolder_ == QStringLiteral("/") ? QString() : subfolder_);
}

bool TFileContainer::CreateFolder(const QString& path)
{
    const QString proposed = QDir::cleanPath(ProposedFolder());
    const QString wanted = QDir::cleanPath(path);
    // Climbing out with ".." is refused whatever the cleaned path says.
    const bool under = !path.split(QRegularExpression(QStringLiteral("[/\\\\]"))).contains(QStringLiteral(".."))
                       && (wanted == proposed || wanted.startsWith(proposed + u'/'));
    if (!under || !HoldsPath(wanted) || !QDir().mkpath(wanted)) {
        PrfStd().Alert(QStringLiteral("rsInvalidDirectory=Érvénytelen könyvtárnév"), path);
        return false;
    }
    AddFile(wanted, true);
    if (OnUserInsert)
        OnUserInsert(this, wanted);
    return true;
}

void TFileContainer::AskNewFolder()
{
    QString path = ProposedFolder();
    if (AskText(QStringLiteral("Új mappa hozzáadása"), Tr(QStringLiteral("rsDirectoryName=Könyvtár neve")), path))
        CreateFolder(path);
}

void TFileContainer::AddFileChosen()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), QString(),
        QStringLiteral("Word dokumentum (*.doc);;Excel táblázat (*.xls);;Minden adatállomány (*)"));
    if (!file.isEmpty() && AddFile(file, false) && OnUserInsert)
        OnUserInsert(this, file);
}

void TFileContainer::AddFolderChosen()
{
    QString folder;
    if (PrfStd().SelectFolder(QStringLiteral("Mappa:"), QString(), folder) && AddFile(folder, true) && OnUserInsert)
        OnUserInsert(this, folder);
}

void TFileContainer::RenameSelected(const QString& newName)
{
    QTreeWidgetItem* item = selectedItems().isEmpty() ? nullptr : selectedItems().first();
    if (!item || item->data(ColName, Qt::UserRole).toInt() != EntryFile)
        return;
    const QString oldPath = ItemPath(item);
    const QString folder = item->data(ColName, PathRole).toString();
    const QString newPath = (folder.endsWith(u'/') ? folder : folder + u'/') + newName;
    const QString refused = QStringLiteral("Az állomány nem nevezhető át");
    if (newName.isEmpty() || newName.contains(u'/') || newName.contains(u'\\') || newName == QStringLiteral(".")
        || newName == QStringLiteral(".."))
        throw EBorvikaIOException(refused + QStringLiteral(": ") + newName);
    if (!HoldsPath(newPath))
        throw EBorvikaIOException(refused + QStringLiteral(" (legfeljebb 160 karakter, Windows-1250): ") + newPath);
    // A rename never replaces a file: the new name must be free.
    if (QFileInfo::exists(newPath) || !QFile::rename(oldPath, newPath))
        throw EBorvikaIOException(refused + QStringLiteral(": ") + newPath);
    const QSignalBlocker quiet(this);
    item->setText(ColName, newName);
    item->setData(ColName, NameRole, newName);
    if (OnUserRename)
        OnUserRename(this, newPath);
}

void TFileContainer::ItemRenamed(QTreeWidgetItem* item, int column)
{
    if (column != ColName || item->text(ColName) == item->data(ColName, NameRole).toString())
        return;
    const QString newName = item->text(ColName);
    {
        const QSignalBlocker quiet(this);
        item->setText(ColName, item->data(ColName, NameRole).toString());
    }
    setCurrentItem(item);
    try {
        RenameSelected(newName);
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
}

void TFileContainer::OpenSelected()
{
    const QString path = GetSelectedPath();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // Documents are opened by the desktop; an attached program is not run.
    if (info.isFile() && info.isExecutable()) {
        PrfStd().ShowMsg(QStringLiteral("Program nem indítható a csatolt dokumentumok közül: ") + path);
        return;
    }
    PrfStd().ShellOpen(path, QString(), QString());
}

void TFileContainer::RemoveSelected()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    bool allow = true;
    if (OnUserDeleteItem)
        OnUserDeleteItem(this, selected.first(), allow);
    if (allow)
        delete selected.first();
}

void TFileContainer::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState
        && (Options & foOpen) && selectedItems().size() == 1) {
        OpenSelected();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TFileContainer::contextMenuEvent(QContextMenuEvent* event)
{
    if (!(Options & foPopupMenu))
        return;
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(QPoint(0, 0));
    menu_->popup(at);
}

void TFileContainer::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrops() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFileContainer::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptDrops() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFileContainer::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    // Only the first dropped file is taken.
    const QString file = urls.first().toLocalFile();
    if (OnDropFiles && !OnDropFiles(this, file))
        return;
    AddFile(file, false);
    event->acceptProposedAction();
}

void SaveOnEveryChange(TFileContainer& container, std::function<bool()> confirmDelete, std::function<void()> save)
{
    const auto saveLater = [&container, save] { QMetaObject::invokeMethod(&container, save, Qt::QueuedConnection); };
    container.OnUserInsert = [save](TFileContainer*, const QString&) { save(); };
    container.OnUserRename = container.OnUserInsert;
    container.OnDropFiles = [saveLater](TFileContainer*, const QString&) {
        saveLater();
        return true;
    };
    container.OnUserDeleteItem = [confirmDelete, saveLater](TFileContainer*, QTreeWidgetItem*, bool& allowDelete) {
        allowDelete = confirmDelete();
        if (allowDelete)
            saveLater();
    };
}
