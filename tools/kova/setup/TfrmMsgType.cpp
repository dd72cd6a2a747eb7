/*
 * Edits the name and icon of a message type. The dialog works on its own copies, the edit field
 * and imageId_, and ExecuteMsgTypeDialog copies them back to the caller on OK, so cancelling
 * changes nothing. An image ID of -1 means no icon of its own, shown as the default one. The icon
 * is chosen through the service object, after which ShowImage brings picture and caption in line
 * with imageId_.
 */
#include "tools/kova/setup/TfrmMsgType.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaImages.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::setup {

TfrmMsgType::TfrmMsgType(common::TKovaCom& com, const QString& name, int imageId, QWidget* parent)
    : QDialog(parent), com_(com), imageId_(imageId)
{
    setObjectName(QStringLiteral("frmMsgType"));
    setWindowTitle(QStringLiteral("Üzenet típus"));
    edType_ = new QLineEdit(name, this);
    edType_->setObjectName(QStringLiteral("edType"));
    auto* lbType = new QLabel(QStringLiteral("&Típus:"), this);
    lbType->setBuddy(edType_);
    imgIcon_ = new QLabel(this);
    imgIcon_->setObjectName(QStringLiteral("imgIcon"));
    imgIcon_->setFixedSize(16, 16);
    lbIcon_ = new QLabel(this);
    lbIcon_->setObjectName(QStringLiteral("lbIconName"));
    auto* btnIcons = new QPushButton(QStringLiteral("&Ikonok"), this);
    btnIcons->setObjectName(QStringLiteral("btnIcons"));
    // Push buttons in a dialog are auto-default, so one with the focus would take the Enter key;
    // switched off here and on the cancel button, Enter stays with OK.
    btnIcons->setAutoDefault(false);
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Pardon"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(lbType, 0, 0);
    grid->addWidget(edType_, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Ikon:"), this), 1, 0);
    grid->addWidget(imgIcon_, 1, 1);
    grid->addWidget(lbIcon_, 1, 2);
    grid->addWidget(btnIcons, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // OK is available while there is a name, so an empty one cannot be accepted with the button.
    connect(edType_, &QLineEdit::textChanged, this, [this] { btnOk_->setEnabled(!Name().isEmpty()); });
    connect(btnIcons, &QPushButton::clicked, this, &TfrmMsgType::PickImage);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The name was given in the field's constructor, before the connection, so textChanged has not
    // reported it; the state is set once by hand.
    btnOk_->setEnabled(!Name().isEmpty());
    ShowImage();
    helpers::LoadKovaPlacement(this);
}

TfrmMsgType::~TfrmMsgType()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

QString TfrmMsgType::Name() const
{
    return edType_->text();
}

void TfrmMsgType::ShowImage()
{
    data::TKovaImages& images = com_.Caches().Images;
    // -1 must be handled apart, as there is no stored image to look up an index or a caption for.
    const bool none = imageId_ == -1;
    const QIcon icon =
        images.GetCustomIcon(none ? data::TKovaImages::DefaultMessageIcon : images.ImageIndexOf(imageId_));
    imgIcon_->setPixmap(icon.pixmap(16, 16));
    lbIcon_->setText(none ? QStringLiteral("Alapértelmezett ikon") : images.GetImageCaption(imageId_));
}

void TfrmMsgType::PickImage()
{
    // SelectIcon works on a copy, so a cancelled choice leaves the shown icon as it is. The index
    // it also gives is not used, since ShowImage finds it from the ID.
    int imageId = imageId_;
    int imageIndex = -1;
    if (!com_.SelectIcon(imageId, imageIndex))
        return;
    imageId_ = imageId;
    ShowImage();
}

bool ExecuteMsgTypeDialog(common::TKovaCom& com, QString& name, int& imageId)
{
    TfrmMsgType dialog(com, name, imageId, com.FormOwner());
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    // Reached on OK alone, so name and imageId change together or not at all.
    name = dialog.Name();
    imageId = dialog.ImageID();
    return true;
}

}  // namespace kova::setup
