/*
 * Edits one area or event type in a modal dialog and hands the result back through the caller's
 * request. RunTypeDialog drives both variants: Load copies the request into the widgets, the
 * dialog runs, and only an accepted run is read back with Request. Both methods are virtual, so
 * the event variant adds its form and work-time fields to the base ones. Nothing is written to the
 * database here. The icon lives in imageId_, which the picture and its label merely mirror.
 */
#include "tools/kova/projects/TfrmNewArType.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaImages.h"
#include "tools/kova/data/TKovaDM.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::projects {

namespace {

const QString DefaultIconText = QStringLiteral("Alapértelmezett ikon");

}  // namespace

// Leaves the building to the protected constructor, which TfrmNewRpType calls with its own default
// icon.
TfrmNewArType::TfrmNewArType(common::TKovaCom& com, QWidget* owner)
    : TfrmNewArType(com, owner, data::TKovaImages::DefaultAreaIcon)
{
    setObjectName(QStringLiteral("frmNewArType"));
}

TfrmNewArType::TfrmNewArType(common::TKovaCom& com, QWidget* owner, int defaultIcon)
    : QDialog(owner), com_(com), defaultIcon_(defaultIcon)
{
    edName_ = new QLineEdit(this);
    edName_->setObjectName(QStringLiteral("edName"));
    imgIcon_ = new QLabel(this);
    imgIcon_->setObjectName(QStringLiteral("imgIcon"));
    lbIcon_ = new QLabel(this);
    lbIcon_->setObjectName(QStringLiteral("lbIcon"));
    auto* btnIcons = new QPushButton(QStringLiteral("&Ikonok"), this);
    btnIcons->setObjectName(QStringLiteral("btnIcons"));
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("memo"));
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* icon = new QHBoxLayout;
    icon->addWidget(imgIcon_);
    icon->addWidget(lbIcon_, 1);
    icon->addWidget(btnIcons);
    fields_ = new QFormLayout;
    fields_->addRow(QStringLiteral("&Név:"), edName_);
    fields_->addRow(QStringLiteral("Ikon:"), icon);
    fields_->addRow(QStringLiteral("&Leírás:"), memo_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields_, 1);
    layout->addLayout(buttons);

    connect(edName_, &QLineEdit::textChanged, this, [this] { btnOk_->setEnabled(!edName_->text().isEmpty()); });
    connect(btnIcons, &QPushButton::clicked, this, &TfrmNewArType::PickIcon);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNewArType::Load(const common::TKovaTypeRequest& request)
{
    setWindowTitle(request.Caption);
    edName_->setText(request.Name);
    memo_->setPlainText(request.Notes);
    imageId_ = request.ImageID;
    ShowIcon();
    // textChanged fires only on a real change: an empty name loaded into a fresh dialog emits
    // nothing, and Ok would stay enabled without this line.
    btnOk_->setEnabled(!edName_->text().isEmpty());
    edName_->setFocus();
}

// Fills only what the base dialog edits. TypeID is not among it, so RunTypeDialog puts it back;
// the caption is read from the window title that Load set.
common::TKovaTypeRequest TfrmNewArType::Request() const
{
    common::TKovaTypeRequest request;
    request.Caption = windowTitle();
    request.Name = edName_->text();
    request.Notes = memo_->toPlainText();
    request.ImageID = imageId_;
    return request;
}

// An imageId_ of -1 stands for the variant's default icon, whose position is already known;
// another ID must first be turned into a position in the image cache. So -1 shows "Alapértelmezett
// ikon", while 12 shows the picture at ImageIndexOf(12) with "12. ikon".
void TfrmNewArType::ShowIcon()
{
    data::TKovaImages& images = com_.Caches().Images;
    const int position = imageId_ == -1 ? defaultIcon_ : images.ImageIndexOf(imageId_);
    imgIcon_->setPixmap(images.GetCustomIcon(position).pixmap(16, 16));
    lbIcon_->setText(imageId_ == -1 ? DefaultIconText : QStringLiteral("%1. ikon").arg(imageId_));
}

void TfrmNewArType::PickIcon()
{
    // The picker works on copies, so a cancelled choice leaves imageId_ and the shown icon as they
    // were.
    int imageId = imageId_;
    int imageIndex = -1;
    if (!com_.SelectIcon(imageId, imageIndex))
        return;
    imageId_ = imageId;
    ShowIcon();
}

TfrmNewRpType::TfrmNewRpType(common::TKovaCom& com, QWidget* owner)
    : TfrmNewArType(com, owner, data::TKovaImages::DefaultEventIcon)
{
    setObjectName(QStringLiteral("frmNewRpType"));
    cbForm_ = new QComboBox(this);
    cbForm_->setObjectName(QStringLiteral("cbForm"));
    cbWorkTime_ = new QComboBox(this);
    cbWorkTime_->setObjectName(QStringLiteral("cbWorkTime"));
    cbWorkTime_->addItems({QStringLiteral("Nem kötelező megadni"), QStringLiteral("Ajánlott megadni"),
                           QStringLiteral("Kötelezően kitöltendő mező")});
    // Rows count from 0: name 0, icon 1, description 2. Inserting at 2 and then at 3 puts the form
    // and the work time before the description, which ends up in row 4.
    Fields()->insertRow(2, QStringLiteral("Ű&rlap:"), cbForm_);
    Fields()->insertRow(3, QStringLiteral("&Munkaidő:"), cbWorkTime_);
}

void TfrmNewRpType::Load(const common::TKovaTypeRequest& request)
{
    TfrmNewArType::Load(request);
    // The dialog is reused, so the list is rebuilt on each load; an inactive form added for one
    // type must not be offered for the next.
    cbForm_->clear();
    cbForm_->addItem(data::NoneCaption, -1);
    for (const TStringObject& form : com_.Caches().ActiveForms.Forms())
        cbForm_->addItem(form.Text, form.Object.value<data::TActiveForm>().ID);
    // A FormID of -1 finds the "(Nincs)" row at 0. With three active forms and an inactive FormID
    // 7, findData gives -1, the extra row becomes index 4 and carries 7 as its data, so Request
    // returns 7 again.
    int index = cbForm_->findData(request.FormID);
    if (index < 0 && request.FormID >= 0) {
        // Not active any more: kept as it is unless another is chosen.
        try {
            const QString name = data::TKovaForms(com_.DM(), com_.Caches()).GetFormName(request.FormID);
            cbForm_->addItem(QStringLiteral("%1 (inaktív)").arg(name), request.FormID);
            index = cbForm_->count() - 1;
        } catch (const data::EKovaException&) {
            // A form gone for good: "(Nincs)".
        }
    }
    // If the name lookup threw, index is still -1 and row 0 is chosen, so Ok then answers FormID
    // -1.
    cbForm_->setCurrentIndex(index >= 0 ? index : 0);
    // The rule is the row number, 0 to 2; a value outside, such as 5, is shown and answered as 0.
    cbWorkTime_->setCurrentIndex(request.WorkTimeRule >= 0 && request.WorkTimeRule <= 2 ? request.WorkTimeRule : 0);
}

common::TKovaTypeRequest TfrmNewRpType::Request() const
{
    common::TKovaTypeRequest request = TfrmNewArType::Request();
    request.FormID = cbForm_->currentData().toInt();
    request.WorkTimeRule = cbWorkTime_->currentIndex();
    return request;
}

namespace {

bool RunTypeDialog(TfrmNewArType& dialog, common::TKovaTypeRequest& request)
{
    // Request builds a fresh object without the type's ID, so the ID is kept aside and restored
    // after the overwrite.
    const int typeId = request.TypeID;
    dialog.Load(request);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    request = dialog.Request();
    request.TypeID = typeId;
    return true;
}

}  // namespace

bool RunAreaTypeDialog(common::TKovaCom& com, common::TKovaTypeRequest& request)
{
    TfrmNewArType dialog(com, com.FormOwner());
    return RunTypeDialog(dialog, request);
}

bool RunReportTypeDialog(common::TKovaCom& com, common::TKovaTypeRequest& request)
{
    // One dialog is reused under this name. The static_cast holds only while the name is used for
    // TfrmNewRpType alone.
    auto* dialog = static_cast<TfrmNewRpType*>(com.CachedDialog(
        QStringLiteral("frmNewRpType"), [&com](QWidget* owner) { return new TfrmNewRpType(com, owner); }));
    return RunTypeDialog(*dialog, request);
}

}  // namespace kova::projects
