/*
 * Lets the user pick a file from a source folder and attach it where it lies or as a copy in a
 * target folder. A file system model lists the folder, a filter on top splits it by the processed
 * mark, and the view shows the filter, so indexes must be mapped between the two models. The
 * attaching buttons store the chosen path in result_ and then accept the dialog; the viewing and
 * hiding buttons leave it open.
 */
#include "app/processes/store/TFrmPrmImport.h"

#include "app/processes/rules/FiledFiles.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/sfsview/TfrmSFSManager.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace processes {

// The folder's files with or without the processed mark.
class TProcessedFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Changes which half is listed and has the rows tested again.
    void ShowProcessed(bool processed)
    {
        processed_ = processed;
        invalidateFilter();
    }
    // Tests the rows again with the choice unchanged; needed after a file was marked, because the
    // filter keeps its earlier answers.
    void Refresh() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        // The cast relies on the source being a QFileSystemModel, as the dialog's constructor sets
        // it.
        const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex index = files->index(row, 0, parent);
        // Only the listed folder's own entries are filtered; the folders
        // above it must stay for the view's root.
        if (files->filePath(parent) != files->rootPath())
            return true;
        // Subfolders are dropped; a file stays when its mark equals the choice, so an unmarked
        // file shows while processed_ is false.
        return !files->isDir(index) && HasProcessedMark(files->filePath(index)) == processed_;
    }

private:
    bool processed_ = false;
};

namespace {

// Both folder fields are built here, so their sizes, caption width and limit of 255 characters
// stay the same.
TSuperIO* FolderField(QWidget* parent, const char* name, const QString& caption)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaption(caption);
    field->SetCaptionEnabled(true);
    field->SetCaptionWidth(100);
    field->SetValueType(u's');
    field->SetEditEnabled(true);
    field->SetEditWidth(350);
    field->SetMaxLength(255);
    field->SetDropDownEnabled(true);
    field->setMinimumWidth(450);
    field->setFixedHeight(22);
    return field;
}

TXButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new TXButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    return button;
}

} // namespace

TFrmPrmImport::TFrmPrmImport(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmPrmImport"));
    setWindowTitle(QStringLiteral("Import"));
    SioFrom = FolderField(this, "SioFrom", QStringLiteral("Forrás mappa:"));
    SioTo = FolderField(this, "SioTo", QStringLiteral("Cél mappa:"));

    files_ = new QFileSystemModel(this);
    // Hidden and system files are listed as well; without QDir::Dirs subfolders are not asked for.
    files_->setFilter(QDir::Files | QDir::Hidden | QDir::System);
    filter_ = new TProcessedFilter(this);
    filter_->setSourceModel(files_);
    ShellListView = new QTreeView(this);
    ShellListView->setObjectName(QStringLiteral("ShellListView"));
    ShellListView->setModel(filter_);
    ShellListView->setRootIsDecorated(false);
    ShellListView->setSortingEnabled(true);
    ShellListView->sortByColumn(0, Qt::AscendingOrder);

    RbFeldolgozando = new QRadioButton(QStringLiteral("Feldolgozandó állományok"), this);
    RbFeldolgozando->setObjectName(QStringLiteral("RbFeldolgozando"));
    // Matches the filter's initial processed_ = false, and is set before the signal is connected,
    // so no handler runs during construction.
    RbFeldolgozando->setChecked(true);
    RbFeldolgozott = new QRadioButton(QStringLiteral("Feldolgozottak"), this);
    RbFeldolgozott->setObjectName(QStringLiteral("RbFeldolgozott"));

    XButton2 = Button(this, "XButton2", QStringLiteral("Megtekint"));
    XButton3 = Button(this, "XButton3", QStringLiteral("Elrejt"));
    BtnMasol = Button(this, "BtnMasol", QStringLiteral("Másol és csatol"));
    // Disabled until SioToChange finds a target folder.
    BtnMasol->setEnabled(false);
    XButton5 = Button(this, "XButton5", QStringLiteral("Csatol"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));

    // The list is read again after the picker closes, even if it was cancelled; showing the dialog
    // and switching the radio buttons do the same.
    SioFrom->OnDropDownClick = [this](TCustomSuperIO*) {
        FolderDropDown(SioFrom);
        ShowSourceFolder();
        return true;
    };
    SioTo->OnDropDownClick = [this](TCustomSuperIO*) {
        FolderDropDown(SioTo);
        return true;
    };
    connect(SioTo, &TSuperIO::OnChange, this, [this] { SioToChange(); });
    // One connection serves both buttons: they share a parent and exclude each other, so choosing
    // either one toggles this one.
    connect(RbFeldolgozando, &QRadioButton::toggled, this, [this] { RbFeldolgozandoClick(); });
    connect(XButton2, &QPushButton::clicked, this, [this] { XButton2Click(); });
    connect(XButton3, &QPushButton::clicked, this, [this] { XButton3Click(); });
    connect(BtnMasol, &QPushButton::clicked, this, [this] { BtnMasolClick(); });
    connect(XButton5, &QPushButton::clicked, this, [this] { XButton5Click(); });
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::reject);

    auto* kinds = new QHBoxLayout;
    kinds->addWidget(RbFeldolgozando);
    kinds->addWidget(RbFeldolgozott);
    kinds->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QWidget* button : {static_cast<QWidget*>(XButton2), static_cast<QWidget*>(XButton3),
                            static_cast<QWidget*>(BtnMasol), static_cast<QWidget*>(XButton5)})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(BtnPardon1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SioFrom);
    layout->addWidget(SioTo);
    layout->addLayout(kinds);
    layout->addWidget(ShellListView);
    layout->addLayout(buttons);
    resize(620, 420);
}

// The viewing window was made without a parent, so Qt does not delete it with the dialog. The
// QPointer is null if none was made or it is already gone, and deleting null does nothing.
TFrmPrmImport::~TFrmPrmImport()
{
    delete storeWindow_;
}

void TFrmPrmImport::showEvent(QShowEvent* event)
{
    LoadFormPlacement(this);
    // An empty source falls back to the program's root folder; a folder already entered is kept
    // when the dialog is shown again.
    if (SioFrom->Text().trimmed().isEmpty())
        SioFrom->SetText(QDir::cleanPath(PrgIni().RootDir));
    // Brings the copy button in line with a target set before the dialog was shown.
    SioToChange();
    ShowSourceFolder();
    QDialog::showEvent(event);
}

// accept() and reject() both end here, so the placement is saved whichever way the dialog is left.
void TFrmPrmImport::done(int result)
{
    SaveFormPlacement(this);
    QDialog::done(result);
}

void TFrmPrmImport::ShowSourceFolder()
{
    const QString folder = SioFrom->Text().trimmed();
    // setRootPath must run before the filter is asked, since filterAcceptsRow compares with the
    // model's root path. It returns an index of the source model, which the view can use only
    // after mapping. cleanPath turns "C:/a/../b" into "C:/b".
    ShellListView->setRootIndex(filter_->mapFromSource(files_->setRootPath(QDir::cleanPath(folder))));
}

QString TFrmPrmImport::SelectedFile() const
{
    const QModelIndex index = ShellListView->currentIndex();
    if (!index.isValid())
        return {};
    // The current cell may be in the size or date column, so the row's first column is taken, then
    // mapped from the filter to the file model.
    const QModelIndex file = filter_->mapToSource(index.siblingAtColumn(0));
    return files_->isDir(file) ? QString() : files_->filePath(file);
}

void TFrmPrmImport::FolderDropDown(TSuperIO* field)
{
    QString folder = field->Text().trimmed();
    // The field changes just when SelectFolder reports success; otherwise its text stays.
    if (PrfStd().SelectFolder(field->Caption(), QString(), folder))
        field->SetText(folder);
}

void TFrmPrmImport::RbFeldolgozandoClick()
{
    // The path is remembered instead of the index, because refiltering can remove the row the
    // index points to. A file the new list leaves out maps to an invalid index and is not selected
    // again.
    const QString selected = SelectedFile();
    filter_->ShowProcessed(RbFeldolgozott->isChecked());
    ShowSourceFolder();
    if (!selected.isEmpty()) {
        const QModelIndex index = filter_->mapFromSource(files_->index(selected));
        if (index.isValid())
            ShellListView->setCurrentIndex(index);
    }
}

void TFrmPrmImport::SioToChange()
{
    // A target of blanks alone counts as empty.
    BtnMasol->setEnabled(!SioTo->Text().trimmed().isEmpty());
}

void TFrmPrmImport::XButton2Click()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    // suffix() takes what follows the last dot, so "Scan.v2.DDM" gives "ddm" and is shown as a
    // store.
    if (QFileInfo(file).suffix().toLower() != QLatin1String("ddm")) {
        // Only a document is handed to the desktop, never a program.
        PrfStd().OpenDocument(file);
        return;
    }
    // Made once and used again for later files; read-only is set before each file is opened.
    if (!storeWindow_)
        storeWindow_ = new TfrmSFSManager(nullptr);
    storeWindow_->SetReadOnly(true);
    storeWindow_->OpenFile(file, true);
}

void TFrmPrmImport::XButton3Click()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    // The mark alone: the file's mode stays as it was.
    if (!SetProcessedMark(file, true))
        PrfStd().ShowMsg(QStringLiteral("Az állomány nem jelölhető feldolgozottnak: %1").arg(file));
    // With the unprocessed files listed, the file just marked disappears from the view.
    filter_->Refresh();
}

void TFrmPrmImport::XButton5Click()
{
    const QString file = SelectedFile();
    if (file.isEmpty())
        return;
    // The file is attached where it lies; result_ is set before accept() so the caller finds it
    // when the dialog returns.
    result_ = file;
    accept();
}

void TFrmPrmImport::BtnMasolClick()
{
    const QString file = SelectedFile();
    // Checked here too, since the method is public and can be called while the button is disabled.
    if (file.isEmpty() || SioTo->Text().trimmed().isEmpty())
        return;
    // Only the file's own name goes into the target folder; an existing
    // file there is never overwritten.
    const QString target = QDir(SioTo->Text().trimmed()).filePath(QFileInfo(file).fileName());
    // Copying "D:/in/a.pdf" to "E:/out" aims at "E:/out/a.pdf". If it fails, the dialog stays open
    // and result_ keeps its value, so another file or folder can be tried.
    if (!PrfStd().CopyFile(file, target, true)) {
        PrfStd().ShowMsg(QStringLiteral("Hiba az állomány másolásakor: %1 -> %2").arg(file, target));
        return;
    }
    result_ = target;
    accept();
}

} // namespace processes
