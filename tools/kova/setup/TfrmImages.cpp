/*
 * Lists the stored icons and carries each change to the store as it is made; there is no OK step.
 * A row keeps its image ID in the user role, and renaming and deleting go by that ID. Both ways of
 * adding run through AddIconFile, which raises on a bad file and leaves it to the caller to stop
 * or go on. Errors of these operations end in a message box.
 */
#include "tools/kova/setup/TfrmImages.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaImages.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QToolBar>
#include <QVBoxLayout>

namespace kova::setup {

namespace {

const QString AddingText = QStringLiteral("Ikon(ok) felvétele...");
constexpr int ImageIdRole = Qt::UserRole;

void ShowIconError(const QString& message)
{
    PrfStd().MessageBox(message, mtError, mbOK, 0);
}

}  // namespace

TfrmImages::TfrmImages(common::TKovaCom& com, QWidget* parent) : QDialog(parent), com_(com)
{
    setObjectName(QStringLiteral("frmImages"));
    setWindowTitle(QStringLiteral("Ikon karbantartó"));
    // The window deletes itself on close, so it must be made with new, as ShowImagesWindow does,
    // and not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(380, 420);
    auto* header = new QLabel(QStringLiteral("Az esemény- és üzenettípusok ikonjai"), this);
    header->setObjectName(QStringLiteral("lbHeader"));
    lvImages_ = new QListWidget(this);
    lvImages_->setObjectName(QStringLiteral("lvImages"));
    lvImages_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvImages_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // Rows move when a caption is added or changed, so a row's position says nothing about which
    // icon it is; hence the ID in ImageIdRole.
    lvImages_->setSortingEnabled(true);
    // This policy builds the context menu from the list's own actions, which is why makeAction
    // adds each action to the list too.
    lvImages_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbImages"));
    // Makes one action and puts it in three places: the dialog, the toolbar and the list's context
    // menu. It is returned so that the delete action can be kept and switched with the selection.
    const auto makeAction = [this, toolbar](const char* name, const QString& text, const QKeySequence& key,
                                            void (TfrmImages::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        toolbar->addAction(action);
        lvImages_->addAction(action);
        return action;
    };
    makeAction("aNewIcon", QStringLiteral("Új &ikon"), QKeySequence(Qt::Key_F1), &TfrmImages::NewIcons);
    makeAction("aReadFolder", QStringLiteral("Könyvtár &beolvasása"), QKeySequence(Qt::CTRL | Qt::Key_M),
               &TfrmImages::ReadFolder);
    aDelete_ = makeAction("aDelete", QStringLiteral("&Törlés"), QKeySequence(QKeySequence::Delete),
                          &TfrmImages::DeleteIcons);
    makeAction("aExit", QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape), &TfrmImages::Exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(toolbar);
    layout->addWidget(lvImages_);
    connect(lvImages_, &QListWidget::itemSelectionChanged, this,
            [this] { aDelete_->setEnabled(!lvImages_->selectedItems().isEmpty()); });
    // itemChanged comes for changes made by code as well as by the user; Rename tells them apart
    // by filling_.
    connect(lvImages_, &QListWidget::itemChanged, this, &TfrmImages::Rename);
    // No selection signal has come yet, so the starting state is set by hand.
    aDelete_->setEnabled(false);
    helpers::LoadKovaPlacement(this);
}

TfrmImages::~TfrmImages()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

void TfrmImages::AddRow(int imageId, const QString& caption)
{
    data::TKovaImages& images = com_.Caches().Images;
    // While this is set Rename returns at once, so building a row cannot write its caption back to
    // the store.
    filling_ = true;
    auto* row = new QListWidgetItem(images.GetCustomIcon(images.ImageIndexOf(imageId)), caption);
    row->setData(ImageIdRole, imageId);
    // List items are not editable by default; without this flag the edit key would do nothing.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    lvImages_->addItem(row);
    filling_ = false;
}

void TfrmImages::Exit()
{
    close();
}

void TfrmImages::LoadImages()
{
    // Cleared first, so a second call refreshes the list instead of doubling it.
    lvImages_->clear();
    TStringObjects rows;
    com_.Caches().Images.FillImages(rows);
    for (const TStringObject& row : rows)
        AddRow(row.Object.toInt(), row.Text);
    if (lvImages_->count() > 0)
        lvImages_->setCurrentRow(0);
}

void TfrmImages::AddIconFile(const QString& fileName)
{
    QImageReader reader(fileName);
    const QImage image = reader.read();
    // Tested before anything is stored, so an unreadable file leaves neither an icon nor a row.
    if (image.isNull())
        throw data::EKovaException(QStringLiteral("A(z) %1 ikon felvétele sikertelen volt.\rEllenőrízze a mérétét és "
                                                  "színmélységét")
                                       .arg(QFileInfo(fileName).fileName()));
    // Section 0 ends at the first dot: "nagy.piros.ico" is stored as "nagy".
    const QString name = QFileInfo(fileName).fileName().section(QLatin1Char('.'), 0, 0);
    // AddIcon runs first and gives the ID for the row; if it raises, no row appears for an icon
    // that was not stored.
    AddRow(com_.AddIcon(name, QIcon(QPixmap::fromImage(image))), name);
}

void TfrmImages::NewIcons()
{
    QFileDialog dialog(this, QString(), QString(), QStringLiteral("Ikon állományok  (*.ico);;Minden állomány (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDefaultSuffix(QStringLiteral("ico"));
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || !QFileInfo::exists(files.front()))
        return;
    // The try surrounds the whole loop: the first file that fails ends the run, and the icons
    // added before it stay. The working notice lives inside the try, so it is gone before the
    // error box opens.
    try {
        helpers::TKovaWorking working(AddingText);
        for (const QString& file : files)
            AddIconFile(file);
    } catch (const Exception& error) {
        ShowIconError(error.Message());
    }
}

void TfrmImages::ReadFolder()
{
    QString folder;
    if (!PrfStd().SelectFolder(QStringLiteral("Beolvasandó ikonokat tartalmazó mappa"), QString(), folder)
        || folder.isEmpty())
        return;
    QStringList failures;
    {
        // The notice's block ends before the failures are shown, so it does not stand behind the
        // message box.
        helpers::TKovaWorking working(AddingText);
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.ico")}, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            // Compared without regard to case, so "KEP.ICO" is taken as well.
            if (file.suffix().compare(QStringLiteral("ico"), Qt::CaseInsensitive) != 0)
                continue;
            // Unlike in NewIcons, the try is inside the loop, so one bad file does not keep the
            // rest of the folder out.
            try {
                AddIconFile(file.filePath());
            } catch (const Exception& error) {
                failures << error.Message();
            }
        }
    }
    // Every file that could not be added, in one box once the scan is over.
    if (!failures.isEmpty())
        ShowIconError(failures.join(QStringLiteral("\r")));
}

void TfrmImages::DeleteIcons()
{
    const QList<QListWidgetItem*> rows = lvImages_->selectedItems();
    if (rows.isEmpty()
        || !helpers::ConfirmYesNo(QStringLiteral("Biztosan törölni akarja a kijelölt ikonokat?\r(A törölt ikonok a "
                                                 "következő programindításig megmaradnak a már hozzárendelt "
                                                 "elemeknél)")))
        return;
    try {
        helpers::TKovaWorking working(helpers::WorkingDeletingText);
        // All deletions run in a single RunVerb. An error leaves by the return below, with the
        // rows still in the list.
        com_.DM().RunVerb([&] {
            for (QListWidgetItem* row : rows)
                com_.Caches().Images.DeleteImage(row->data(ImageIdRole).toInt());
        });
    } catch (const Exception& error) {
        ShowIconError(error.Message());
        return;
    }
    // Done once the store has succeeded. Deleting a QListWidgetItem also takes it out of its list,
    // so no separate removal is needed.
    qDeleteAll(rows);
}

void TfrmImages::Rename(QListWidgetItem* row)
{
    // A change made by AddRow, not an edit by the user.
    if (filling_)
        return;
    try {
        helpers::TKovaWorking working(QStringLiteral("Átnevezés..."));
        // The edit is already in the row when this runs, so its text is the new caption.
        com_.Caches().Images.SetImageCaption(row->data(ImageIdRole).toInt(), row->text());
    } catch (const Exception& error) {
        ShowIconError(error.Message());
    }
}

void ShowImagesWindow(common::TKovaCom& com)
{
    // Not a leak: the window frees itself on close. show() returns at once, so the caller goes on
    // while the window is open.
    auto* window = new TfrmImages(com, com.FormOwner());
    window->LoadImages();
    window->show();
}

}  // namespace kova::setup
