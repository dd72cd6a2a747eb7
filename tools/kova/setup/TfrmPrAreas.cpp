/*
 * Shows one project's areas in a two-column list and lets the user add, change, delete, save and
 * load them. Each row carries its area's id, and the handlers go back to the database or the
 * module's dialogs with that id, so the list is a view and not the data. ShowPrAreasDialog builds
 * the window, fills it with LoadAreas and runs it modally. A file load ends in LoadAreas again,
 * while single changes touch just their own row.
 */
#include "tools/kova/setup/TfrmPrAreas.h"

#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/setup/KovaAreaFile.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::setup {

namespace {

// Both values sit on column 0. The id is what modify, delete and save read back, so a row must
// have passed through FillRow before any of them meets it.
constexpr int AreaIdRole = Qt::UserRole;
constexpr int AreaTypeRole = Qt::UserRole + 1;

void ShowError(const QString& message)
{
    PrfStd().MessageBox(message, mtError, mbOK, 0);
}

}  // namespace

// Builds an empty window; the rows come from a separate LoadAreas call. The actions must exist
// before the button loop and UpdateActions, which use them.
TfrmPrAreas::TfrmPrAreas(common::TKovaCom& com, int projectId, const QString& projectName, QWidget* parent)
    : QDialog(parent), com_(com), projectId_(projectId)
{
    setObjectName(QStringLiteral("frmPrAreas"));
    setWindowTitle(QStringLiteral("Területek"));
    resize(420, 360);

    lbTitle_ = new QLabel(QStringLiteral("%1 projekt t&erületei:").arg(projectName), this);
    lbTitle_->setObjectName(QStringLiteral("lbTitle"));
    lvAreas_ = new QTreeWidget(this);
    lvAreas_->setObjectName(QStringLiteral("lvAreas"));
    lvAreas_->setRootIsDecorated(false);
    lvAreas_->setHeaderLabels({QStringLiteral("Terület"), QStringLiteral("Típus")});
    lvAreas_->setColumnWidth(0, 200);
    lvAreas_->setColumnWidth(1, 150);
    lbTitle_->setBuddy(lvAreas_);
    lvAreas_->viewport()->installEventFilter(this);

    const auto makeAction = [this](const char* name, const QString& text, const QKeySequence& key,
                                   void (TfrmPrAreas::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        // A window shortcut works through a widget that holds the action; adding it to the dialog
        // keeps the key alive wherever the focus is in the window.
        addAction(action);
        return action;
    };
    aNew_ = makeAction("aNew", QStringLiteral("Ú&j terület"), QKeySequence(Qt::Key_F1), &TfrmPrAreas::NewArea);
    aModify_ = makeAction("aModify", QStringLiteral("&Módosítás"), QKeySequence(Qt::Key_F2), &TfrmPrAreas::ModifyArea);
    aDelete_ = makeAction("aDelete", QStringLiteral("&Törlés"), QKeySequence(QKeySequence::Delete), &TfrmPrAreas::DeleteArea);
    aSave_ = makeAction("aSave", QStringLiteral("Menté&s..."), QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmPrAreas::Save);
    aLoad_ = makeAction("aLoad", QStringLiteral("&Betöltés..."), QKeySequence(Qt::CTRL | Qt::Key_O), &TfrmPrAreas::Load);
    aDefault_ = makeAction("aDefault", QStringLiteral("&Alapértelmezett területek felvétele"), QKeySequence(),
                           &TfrmPrAreas::LoadDefaultAreas);
    aExit_ = makeAction("aExit", QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape), &TfrmPrAreas::reject);
    aNew_->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    aModify_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    aDelete_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    aSave_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    aLoad_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));

    // The five icon buttons carry no caption; the others their texts.
    auto* buttons = new QHBoxLayout;
    for (QAction* action : {aNew_, aModify_, aDelete_, aSave_, aLoad_, aDefault_, aExit_}) {
        auto* button = new QToolButton(this);
        // The leading "a" gives way to "btn": "aNew" becomes "btnNew". The style set below depends
        // on the icon, so the icons have to be assigned before this loop.
        button->setObjectName(QStringLiteral("btn") + action->objectName().mid(1));
        button->setDefaultAction(action);
        button->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        button->setToolTip(QString(action->text()).remove(QLatin1Char('&')));
        buttons->addWidget(button);
        if (action == aLoad_)
            buttons->addStretch();
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbTitle_);
    layout->addWidget(lvAreas_);
    layout->addLayout(buttons);

    connect(lvAreas_, &QTreeWidget::itemDoubleClicked, this, [this] { ModifyArea(); });
    connect(lvAreas_, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
    helpers::LoadKovaPlacement(this);
    UpdateActions();
}

TfrmPrAreas::~TfrmPrAreas()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

// The filter sits on the viewport because a scroll area gets its mouse events there, and itemAt
// expects viewport coordinates. A double click on a row passes on to the list, which reports it as
// itemDoubleClicked.
bool TfrmPrAreas::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on empty space adds an area.
    if (watched == lvAreas_->viewport() && event->type() == QEvent::MouseButtonDblClick
        && lvAreas_->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr) {
        NewArea();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Modify and delete need a current row. The default load depends on the setting alone; whether its
// file exists is checked in LoadDefaultAreas.
void TfrmPrAreas::UpdateActions()
{
    const bool selected = lvAreas_->currentItem() != nullptr;
    aModify_->setEnabled(selected);
    aDelete_->setEnabled(selected);
    aDefault_->setEnabled(!com_.DM().Settings.AlapertelmezettTeruletek.isEmpty());
}

void TfrmPrAreas::FillRow(QTreeWidgetItem* row, int areaId, const QString& name, int areaTypeId)
{
    data::TKovaTypeCaches& types = com_.Caches().Types;
    row->setData(0, AreaIdRole, areaId);
    row->setData(0, AreaTypeRole, areaTypeId);
    row->setText(0, name);
    row->setIcon(0, com_.Caches().Images.GetCustomIcon(types.GetAreaTypeImageIndex(areaTypeId)));
    row->setText(1, types.GetAreaTypeName(areaTypeId));
}

// Query columns 0, 1 and 2 are id, name and type. With no areas topLevelItem(0) is null and no row
// becomes current, so the closing UpdateActions is there to grey modify and delete.
void TfrmPrAreas::LoadAreas()
{
    lvAreas_->clear();
    data::KovaQueryPtr rows = data::TKovaProjects(com_.DM()).OpenProjectAreas(projectId_);
    rows->Open();
    for (; !rows->Eof(); rows->Next())
        FillRow(new QTreeWidgetItem(lvAreas_), rows->Int(0), rows->Text(1), rows->Int(2));
    rows->Close();
    lvAreas_->setCurrentItem(lvAreas_->topLevelItem(0));
    UpdateActions();
}

// The row goes to the end of the list, not to its place by name; the next LoadAreas puts it there.
void TfrmPrAreas::NewArea()
{
    common::TKovaAreaRequest area;
    if (!com_.ExecuteNewArea(projectId_, area))
        return;
    auto* row = new QTreeWidgetItem(lvAreas_);
    FillRow(row, area.AreaID, area.Name, area.AreaTypeID);
    lvAreas_->setCurrentItem(row);
}

// The row keeps its id; name and type come from the request, and just when the edit returned true.
void TfrmPrAreas::ModifyArea()
{
    QTreeWidgetItem* row = lvAreas_->currentItem();
    if (!row)
        return;
    common::TKovaAreaRequest area;
    const int areaId = row->data(0, AreaIdRole).toInt();
    if (com_.EditArea(projectId_, areaId, area))
        FillRow(row, areaId, area.Name, area.AreaTypeID);
}

void TfrmPrAreas::DeleteArea()
{
    QTreeWidgetItem* row = lvAreas_->currentItem();
    if (!row)
        return;
    try {
        helpers::TKovaWorking working(helpers::WorkingDeletingText);
        // The area and its events as one transaction.
        data::TKovaProjects(com_.DM()).DeleteArea(row->data(0, AreaIdRole).toInt());
    } catch (const Exception& error) {
        ShowError(error.Message());
        return;
    }
    // The database goes first and the row after it: a failed delete has returned above with the
    // row still listed. Deleting the item takes it out of the tree.
    delete row;
    UpdateActions();
}

void TfrmPrAreas::Save()
{
    const QString fileName = helpers::PromptSaveFile(QString(), AreaFileFilter);
    if (!fileName.isEmpty())
        SaveToFile(fileName);
}

// The list gives the ids and their order; the contents are read anew from the database.
// WriteAreaFile collects in cut the names of areas whose notes were shortened.
void TfrmPrAreas::SaveToFile(const QString& fileName)
{
    QStringList cut;
    try {
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        std::vector<int> areaIds;
        for (int i = 0; i < lvAreas_->topLevelItemCount(); ++i)
            areaIds.push_back(lvAreas_->topLevelItem(i)->data(0, AreaIdRole).toInt());
        SaveAreaFile(fileName, WriteAreaFile(ReadProjectAreas(com_, areaIds), &cut));
    } catch (const Exception& error) {
        ShowError(error.Message());
        return;
    }
    // Reached after a successful save alone. The number fills %1 before the names fill %2, so a
    // percent sign in a name is not taken for a placeholder.
    if (!cut.isEmpty())
        PrfStd().MessageBox(QStringLiteral("A következő területek megjegyzése %1 karakterre rövidült a mentésben: %2")
                                .arg(AreaNotesLength)
                                .arg(cut.join(QStringLiteral(", "))),
                            mtWarning, mbOK, 0);
}

void TfrmPrAreas::Load()
{
    const QString fileName = helpers::PromptOpenFile(QString(), AreaFileFilter);
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        LoadFromFile(fileName);
}

// The inner calls finish first: bytes, then parsing, then the insert, so an unreadable file fails
// before the insert begins. The list is reread afterwards because it does not know the new areas'
// ids.
void TfrmPrAreas::LoadFromFile(const QString& fileName)
{
    try {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        InsertAreaFile(com_, projectId_, ReadAreaFile(LoadAreaFileBytes(fileName)));
    } catch (const Exception& error) {
        ShowError(error.Message());
        return;
    }
    LoadAreas();
}

void TfrmPrAreas::LoadDefaultAreas()
{
    const QString fileName = DefaultAreaFileName(com_.DM().Settings.AlapertelmezettTeruletek);
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        LoadFromFile(fileName);
}

// The inner block ends the working notice before the modal loop starts. The window is declared
// outside it to outlive the block, and is destroyed on return although it has a parent.
void ShowPrAreasDialog(common::TKovaCom& com, int projectId, const QString& projectName)
{
    std::unique_ptr<TfrmPrAreas> window;
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        window = std::make_unique<TfrmPrAreas>(com, projectId, projectName, com.FormOwner());
        window->LoadAreas();
    }
    ShowModalScripted(window.get());
}

}  // namespace kova::setup
