#include "tools/kova/event/TfrmObjFiles.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaListRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/LinkLabel.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmFileProperties.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::event {

using common::KovaAreaObject;
using common::KovaProjectObject;
using common::KovaReportObject;

TfrmObjFiles::TfrmObjFiles(common::TKovaCom& com, int kind, int objectId, const QString& name, QWidget* owner)
    : QDialog(owner), com_(com), kind_(kind), objectId_(objectId)
{
    setObjectName(QStringLiteral("frmObjFiles"));
    setWindowTitle(QStringLiteral("Állományok"));
    setToolTip(name);
    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("lvFiles"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Típus"), QStringLiteral("Méret"),
                            QStringLiteral("Módosítás"), QStringLiteral("Útvonal")});
    list_->headerItem()->setTextAlignment(common::FileSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    const int widths[] = {120, 120, 70, 80};
    for (int column = 0; column < 4; ++column)
        list_->setColumnWidth(column, widths[column]);
    list_->header()->setStretchLastSection(true);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->installEventFilter(this);

    const auto guarded = [this](void (TfrmObjFiles::*work)()) {
        return [this, work] { (this->*work)(); };
    };
    const auto working = [this](const QString& text, std::function<void(const QString&)> work) {
        return [this, text, work] {
            const QString path = SelectedFullPath();
            helpers::TKovaWorking shown(text);
            work(path);
        };
    };
    QAction* newFile = NewAction(QStringLiteral("aNew"), QStringLiteral("Ú&j állomány"), QKeySequence(Qt::Key_F1),
                                 guarded(&TfrmObjFiles::NewFile));
    QAction* modify = NewAction(QStringLiteral("aModify"), QStringLiteral("&Módosítás"), QKeySequence(Qt::Key_F2),
                                guarded(&TfrmObjFiles::ModifyFile));
    QAction* remove = NewAction(QStringLiteral("aDelete"), QStringLiteral("&Törlés"), QKeySequence(Qt::Key_Delete),
                                guarded(&TfrmObjFiles::DeleteFile));
    QAction* open = NewAction(QStringLiteral("aOpen"), QStringLiteral("File megnyitása"), {},
                              working(QStringLiteral("Állomány megnyitása..."),
                                      [](const QString& path) { PrfStd().OpenDocument(path); }));
    QAction* folder = NewAction(QStringLiteral("aOpenFolder"), QStringLiteral("File-t tartalmazó mappa megnyitása"), {},
                                working(QStringLiteral("Mappa megnyitása..."), [](const QString& path) {
                                    PrfStd().ShellOpen(QFileInfo(path).absolutePath(), QString(), QString());
                                }));
    QAction* properties =
        NewAction(QStringLiteral("aProperties"), QStringLiteral("Tulajdonságok"), QKeySequence(Qt::ALT | Qt::Key_Return),
                  working(QStringLiteral("Állomány tulajdonságainak megjelenítése..."),
                          [this](const QString& path) { helpers::ShowFileProperties(path, this); }));
    QAction* exit = NewAction(QStringLiteral("aExit"), QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape),
                              [this] { reject(); });
    QAction* manager = NewAction(QStringLiteral("aFileManager"), QStringLiteral("File menedzser"), {},
                                 [this] { LoadFiles(); });

    auto* menus = new QMenuBar;
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    file->addActions({newFile, modify, remove});
    file->addSeparator();
    file->addActions({open, folder, properties});
    file->addSeparator();
    file->addAction(exit);
    menus->addMenu(QStringLiteral("Eszközök"))->addAction(manager);
    auto* tools = new QToolBar;
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addActions({newFile, modify, remove});
    tools->addSeparator();
    tools->addAction(exit);
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pmFiles"));
    popup->addAction(open);
    popup->setDefaultAction(open);
    popup->addActions({folder, properties});
    popup->addSeparator();
    popup->addActions({newFile, modify, remove});
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(list_->viewport()->mapToGlobal(at)); });
    connect(list_, &QTreeWidget::itemDoubleClicked, open, &QAction::trigger);
    connect(list_, &QTreeWidget::currentItemChanged, this, &TfrmObjFiles::UpdateActions);

    auto* link = new TLinkLabel(QStringLiteral("File menedzser"));
    link->setObjectName(QStringLiteral("lbFileManager"));
    link->OnClick = [manager](TLinkLabel*) { manager->trigger(); };
    auto* column = new QVBoxLayout(this);
    column->setMenuBar(menus);
    column->addWidget(tools);
    column->addWidget(list_, 1);
    column->addWidget(link);
    resize(600, 320);
    helpers::LoadKovaPlacement(this);
}

TfrmObjFiles::~TfrmObjFiles()
{
    try {
        helpers::SaveKovaPlacement(this);
    } catch (const Exception&) {
    }
}

QAction* TfrmObjFiles::NewAction(const QString& name, const QString& caption, const QKeySequence& key,
                                 std::function<void()> work)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, work] {
        helpers::RunShowingError(work);
        UpdateActions();
    });
    actions_[name] = action;
    return action;
}

QAction* TfrmObjFiles::Action(const QString& name) const
{
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

void TfrmObjFiles::LoadFiles()
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    data::KovaQueryPtr query;
    if (kind_ == KovaProjectObject)
        query = data::TKovaProjects(com_.DM()).OpenProjectFiles(objectId_);
    else if (kind_ == KovaAreaObject)
        query = data::TKovaProjects(com_.DM()).OpenAreaFiles(objectId_);
    else
        query = data::TKovaReportLinks(com_.DM()).OpenReportFiles(objectId_);
    list_->clear();
    com_.FillFileList(list_, *query);
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        list_->topLevelItem(row)->setTextAlignment(common::FileSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    UpdateActions();
}

QString TfrmObjFiles::SelectedFullPath() const
{
    const QTreeWidgetItem* row = list_->currentItem();
    if (row == nullptr)
        throw data::EKovaException(QStringLiteral("Nincs kiválasztott állomány"));
    return QDir(QDir::fromNativeSeparators(row->text(common::FileFolderColumn)))
        .filePath(row->text(common::FileNameColumn));
}

void TfrmObjFiles::UpdateActions()
{
    const bool selected = list_->currentItem() != nullptr;
    for (const char* name : {"aModify", "aDelete", "aOpen", "aOpenFolder", "aProperties"})
        Action(QLatin1String(name))->setEnabled(selected);
}

void TfrmObjFiles::NewFile()
{
    QString fileName;
    int fileId = -1;
    if (com_.AddFileLink(kind_, objectId_, false, fileName, fileId)) {
        QTreeWidgetItem* row = common::AddFileListRow(list_, fileId, fileName);
        row->setTextAlignment(common::FileSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        list_->setCurrentItem(row);
    }
}

void TfrmObjFiles::ModifyFile()
{
    QString fileName = SelectedFullPath();
    QTreeWidgetItem* row = list_->currentItem();
    int fileId = common::FileRowID(row);
    if (!com_.ModifyFileLink(kind_, objectId_, fileName, fileId))
        return;
    row->setData(common::FileNameColumn, Qt::UserRole, fileId);
    common::UpdateFileListRow(row, fileName);
}

void TfrmObjFiles::DeleteFile()
{
    SelectedFullPath();
    QTreeWidgetItem* row = list_->currentItem();
    const int fileId = common::FileRowID(row);
    {
        helpers::TKovaWorking working(helpers::WorkingDeletingText);
        // Only the link goes: other objects may hold the same file.
        if (kind_ == KovaProjectObject)
            data::TKovaProjects(com_.DM()).RemoveProjectFile(objectId_, fileId);
        else if (kind_ == KovaAreaObject)
            data::TKovaProjects(com_.DM()).RemoveAreaFile(objectId_, fileId);
        else
            data::TKovaReportLinks(com_.DM()).RemoveReportFile(objectId_, fileId);
    }
    delete row;
}

bool TfrmObjFiles::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            Action(QStringLiteral("aOpen"))->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowObjectFilesDialog(common::TKovaCom& com, int objectId, const QString& name, int kind)
{
    TfrmObjFiles dialog(com, kind, objectId, name, com.FormOwner());
    dialog.LoadFiles();
    ShowModalScripted(&dialog);
}

} // namespace kova::event
