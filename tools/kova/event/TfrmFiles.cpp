#include "tools/kova/event/TfrmFiles.h"

#include "base/containers/ButtonRow.h"
#include "base/core/Exceptions.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/controls/LinkLabel.h"
#include "tools/kova/helpers/KovaLists.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kova::event {

namespace {

constexpr int RecentFilesKept = 10;
const QString RecentFilesIdent = QStringLiteral("FileList");

} // namespace

TfrmFiles::TfrmFiles(common::TKovaCom& com, const common::TKovaFileLinkRequest& request, QWidget* owner)
    : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmFiles"));
    setWindowTitle(request.Modify ? QStringLiteral("Állomány módosítása") : QStringLiteral("Új állomány"));
    auto* picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileLinkIcon).pixmap(32));
    auto* header = new QLabel(request.Modify ? QStringLiteral("Az állományhivatkozás módosítása")
                                             : QStringLiteral("Új állomány csatolása"));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(header, 1);

    auto* grid = new QGridLayout;
    const common::TKovaFileOwner& owned = request.Owner;
    const auto objectRow = [&](int row, const QString& caption, const char* name, const QString& text, int id,
                               void (common::TKovaCom::*popup)(int, QWidget*)) {
        auto* value = new THotLabel(text);
        value->setObjectName(QLatin1String(name));
        value->setVisible(!text.isEmpty());
        value->OnClick = [this, id, popup](THotLabel* sender) {
            (com_.*popup)(id, sender);
            sender->RemoveUnderline();
        };
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(value, row, 1, 1, 2);
    };
    objectRow(0, QStringLiteral("Projekt:"), "lbProject", owned.ProjectName, owned.ProjectID,
              &common::TKovaCom::PopupProjectMenu);
    objectRow(1, QStringLiteral("Terület:"), "lbArea", owned.AreaName, owned.AreaID, &common::TKovaCom::PopupAreaMenu);
    objectRow(2, QStringLiteral("Esemény:"), "lbReport", owned.ReportSubject, owned.ReportID,
              &common::TKovaCom::PopupReportMenu);
    cbFile_ = new QComboBox;
    cbFile_->setObjectName(QStringLiteral("cbFile"));
    cbFile_->setEditable(true);
    cbFile_->setInsertPolicy(QComboBox::NoInsert);
    auto* browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("btnBrowse"));
    browse->setFixedWidth(28);
    edNote_ = new QLineEdit(request.Note);
    edNote_->setObjectName(QStringLiteral("edNote"));
    auto* file = new QLabel(QStringLiteral("Á&llomány:"));
    file->setBuddy(cbFile_);
    auto* note = new QLabel(QStringLiteral("&Megjegyzés:"));
    note->setBuddy(edNote_);
    grid->addWidget(file, 3, 0);
    grid->addWidget(cbFile_, 3, 1);
    grid->addWidget(browse, 3, 2);
    grid->addWidget(note, 4, 0);
    grid->addWidget(edNote_, 4, 1, 1, 2);

    btnOk_ = new QPushButton(QStringLiteral("&Ok"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Mégse"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = RightButtonRow({btnOk_, cancel});
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(grid);
    column->addLayout(buttons);
    resize(460, sizeHint().height());

    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &TfrmFiles::Browse);
    connect(cbFile_, &QComboBox::editTextChanged, this, &TfrmFiles::UpdateOk);

    helpers::LoadKovaPlacement(this);
    for (const QString& recent : helpers::LoadFormString(this, RecentFilesIdent, QString()).split(u'\n'))
        if (!recent.trimmed().isEmpty())
            recent_.append(recent);
    cbFile_->addItems(recent_);
    SetFile(request.FileName);
}

TfrmFiles::~TfrmFiles()
{
    try {
        helpers::SaveFormString(this, RecentFilesIdent, recent_.join(u'\n'));
        helpers::SaveKovaPlacement(this);
    } catch (const Exception&) {
        // The dialog's answer stands without its history.
    }
}

void TfrmFiles::SetFile(const QString& fileName)
{
    helpers::AddToRecentList(recent_, fileName, RecentFilesKept);
    cbFile_->blockSignals(true);
    cbFile_->clear();
    cbFile_->addItems(recent_);
    cbFile_->blockSignals(false);
    cbFile_->setEditText(fileName);
    UpdateOk();
}

QString TfrmFiles::FileName() const
{
    return cbFile_->currentText();
}

QString TfrmFiles::Note() const
{
    // One paragraph: a pasted line break does not reach the note.
    return edNote_->text().simplified();
}

void TfrmFiles::UpdateOk()
{
    btnOk_->setEnabled(!cbFile_->currentText().isEmpty());
}

void TfrmFiles::Browse()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgOpen"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("MS Word dokumentum (*.doc)"), QStringLiteral("MS Excel dokumentum (*.xls)"),
                           QStringLiteral("MS Office dokumentum (*.doc *.xls *.vsd *.rtf)"),
                           QStringLiteral("Minden állomány (*)")});
    dialog.selectNameFilter(QStringLiteral("Minden állomány (*)"));
    const QFileInfo current(FileName());
    if (current.isFile()) {
        dialog.setDirectory(current.absolutePath());
        dialog.selectFile(current.fileName());
    }
    if (ShowModalScripted(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SetFile(dialog.selectedFiles().constFirst());
}

bool ShowFileLinkDialog(common::TKovaCom& com, common::TKovaFileLinkRequest& request)
{
    TfrmFiles dialog(com, request, com.FormOwner());
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    request.FileName = dialog.FileName();
    request.Note = dialog.Note();
    return true;
}

} // namespace kova::event
