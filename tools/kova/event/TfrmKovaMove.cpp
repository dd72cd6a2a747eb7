#include "tools/kova/event/TfrmKovaMove.h"

#include "base/containers/ButtonRow.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::event {

TfrmKovaMove::TfrmKovaMove(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmKovaMove"));
    setWindowTitle(QStringLiteral("Áthelyezés"));
    auto* text = new QLabel(QStringLiteral(
        "Az áthelyezés megváltoztatja az esemény helyét és vele a típusát. Ha nem ad meg új projektet és "
        "területet, az esemény a helyén marad, csak a típusa változik. A típus módosításával elveszik az "
        "esemény űrlapjának tartalma."));
    text->setObjectName(QStringLiteral("lbInfo"));
    text->setWordWrap(true);
    edLocation_ = new QLineEdit;
    edLocation_->setObjectName(QStringLiteral("edLocation"));
    edLocation_->setReadOnly(true);
    auto* browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("btnArea"));
    browse->setFixedWidth(28);
    cbType_ = new QComboBox;
    cbType_->setObjectName(QStringLiteral("cbType"));
    auto* location = new QLabel(QStringLiteral("&Projekt - Terület:"));
    location->setBuddy(edLocation_);
    auto* type = new QLabel(QStringLiteral("&Eseménytípus:"));
    type->setBuddy(cbType_);
    btnOk_ = new QPushButton(QStringLiteral("&Ok"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setShortcut(QKeySequence(Qt::Key_F10));
    btnOk_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Mégse"));
    cancel->setObjectName(QStringLiteral("btnCancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(location, 0, 0);
    grid->addWidget(edLocation_, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(type, 1, 0);
    grid->addWidget(cbType_, 1, 1, 1, 2);
    auto* buttons = RightButtonRow({btnOk_, cancel});
    auto* column = new QVBoxLayout(this);
    column->addWidget(text);
    column->addLayout(grid);
    column->addLayout(buttons);
    resize(420, sizeHint().height());

    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbType_, &QComboBox::currentIndexChanged, this, &TfrmKovaMove::UpdateOk);
    connect(browse, &QPushButton::clicked, this, [this] {
        try {
            int areaId = areaId_;
            QString name;
            if (com_.SelectArea(areaId, name))
                SetArea(areaId);
        } catch (const Exception& error) {
            PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        }
    });
    helpers::LoadKovaPlacement(this);
    UpdateOk();
}

void TfrmKovaMove::SetArea(int areaId)
{
    areaId_ = areaId;
    try {
        data::TKovaProjects projects(com_.DM());
        const QString areaName = projects.GetAreaName(areaId);
        projectId_ = projects.GetAreaProjectID(areaId);
        edLocation_->setText(QStringLiteral("%1 - %2").arg(projects.GetProjectName(projectId_), areaName));
    } catch (const Exception&) {
        edLocation_->clear();
        areaId_ = -1;
    }
    RefreshTypes();
}

void TfrmKovaMove::RefreshTypes()
{
    const int selected = SelectedType();
    TStringObjects types;
    if (areaId_ == -1) {
        common::InsertNoneItem(types);
    } else {
        try {
            com_.Caches().Types.FillAreaReportTypes(data::TKovaProjects(com_.DM()).GetAreaTypeID(areaId_), types);
        } catch (const Exception&) {
            edLocation_->clear();
            areaId_ = -1;
            types.clear();
            common::InsertNoneItem(types);
        }
    }
    cbType_->clear();
    for (const TStringObject& type : types)
        cbType_->addItem(type.Text, type.Object);
    cbType_->setCurrentIndex(common::StringsIndexOfID(types, selected));
    UpdateOk();
}

void TfrmKovaMove::SelectType(int typeId)
{
    common::ComboSelectID(cbType_, typeId);
    UpdateOk();
}

int TfrmKovaMove::SelectedType() const
{
    return common::ComboSelectedID(cbType_);
}

void TfrmKovaMove::UpdateOk()
{
    btnOk_->setEnabled(SelectedType() != -1);
}

void TfrmKovaMove::accept()
{
    if (SelectedType() == -1)
        return;
    if (SelectedType() != startingType_ &&
        !PrfStd().ConfirmText(QStringLiteral("Az eseménytípus módosítása miatt elveszik az esemény eddigi űrlapja. "
                                             "Biztosan folytatni akarja?")))
        return;
    QDialog::accept();
}

TfrmKovaMove::~TfrmKovaMove()
{
    try {
        helpers::SaveKovaPlacement(this);
    } catch (const Exception&) {
    }
}

bool ShowMoveDialog(common::TKovaCom& com, common::TKovaMoveRequest& request)
{
    TfrmKovaMove dialog(com, com.FormOwner());
    {
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        dialog.SetArea(request.AreaID);
        dialog.SelectType(request.ReportTypeID);
        dialog.SetStartingType(request.ReportTypeID);
    }
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    request.ProjectID = dialog.ProjectID();
    request.AreaID = dialog.AreaID();
    request.ReportTypeID = dialog.SelectedType();
    return true;
}

} // namespace kova::event
