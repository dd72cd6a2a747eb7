#include "tools/kova/projects/TfrmAreaTypes.h"

#include "base/helpers/ListHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaImages.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/projects/TfrmNewArType.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::projects {

namespace {

constexpr int NotesRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;

QPushButton* TypeButton(const QString& text, const char* name, QKeySequence key, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        button->setShortcut(key);
    return button;
}

}  // namespace

TfrmAreaTypes::TfrmAreaTypes(common::TKovaCom& com, int mode, QWidget* owner)
    : QDialog(owner), com_(com), mode_(mode)
{
    setObjectName(QStringLiteral("frmAreaTypes"));
    setWindowTitle(IsReportMode() ? QStringLiteral("Eseménytípusok") : QStringLiteral("Területtípusok"));
    auto* header = new QLabel(QStringLiteral("A területtípusok és leírásaik segítséget nyújtanak egy új esemény "
                                             "felvételénél a megfelelő terület kiválasztásában."),
                              this);
    header->setObjectName(QStringLiteral("lbHeader"));
    header->setWordWrap(true);
    lv_ = new QTreeWidget(this);
    lv_->setObjectName(QStringLiteral("LV"));
    lv_->setHeaderLabels({QStringLiteral("Típus neve")});
    lv_->setRootIsDecorated(false);
    meNotes_ = new QPlainTextEdit(this);
    meNotes_->setObjectName(QStringLiteral("meNotes"));
    meNotes_->setReadOnly(true);

    auto* buttons = new QHBoxLayout;
    auto* btnCancel = TypeButton(QStringLiteral("&Pardon"), "btnCancel", {}, this);
    btnModify_ = TypeButton(QStringLiteral("&Módosítás"), "btnModify", QKeySequence(Qt::Key_F2), this);
    btnDelete_ = TypeButton(QStringLiteral("&Törlés"), "btnDelete", QKeySequence(Qt::Key_Delete), this);
    btnOk_ = TypeButton(QStringLiteral("&Ok"), "btnOk", QKeySequence(Qt::Key_F10), this);
    auto* btnNew = TypeButton(QStringLiteral("Ú&j"), "btnNew", QKeySequence(Qt::Key_F1), this);
    const bool picker = mode_ == PickAreaTypeMode;
    btnNew->setVisible(!picker);
    btnModify_->setVisible(!picker);
    btnDelete_->setVisible(!picker);
    btnOk_->setVisible(picker);
    for (QPushButton* button : {btnNew, btnModify_, btnDelete_})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(lv_, 1);
    layout->addWidget(meNotes_);
    layout->addLayout(buttons);

    connect(lv_, &QTreeWidget::currentItemChanged, this, [this] {
        ShowNotes();
        UpdateButtons();
    });
    connect(lv_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (mode_ == PickAreaTypeMode)
            accept();
        else if (lv_->currentItem() != nullptr)
            ModifyType();
        else
            NewType();
    });
    connect(btnNew, &QPushButton::clicked, this, &TfrmAreaTypes::NewType);
    connect(btnModify_, &QPushButton::clicked, this, &TfrmAreaTypes::ModifyType);
    connect(btnDelete_, &QPushButton::clicked, this, &TfrmAreaTypes::DeleteType);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Fill();
}

void TfrmAreaTypes::Fill()
{
    helpers::TKovaWorking working(QStringLiteral("Betöltés..."));
    data::TKovaTypeCaches& types = com_.Caches().Types;
    data::KovaQueryPtr query = IsReportMode() ? types.OpenReportTypeList() : types.OpenAreaTypesWithNotes();
    lv_->clear();
    query->Open();
    for (; !query->Eof(); query->Next())
        SetRow(new QTreeWidgetItem(lv_), query->Int(0), query->Text(1), data::TextOfBlob(query->Blob("Notes")),
               query->IsNull("ImgIndex") ? -1 : query->Int("ImgIndex"));
    query->Close();
    SelectFirstListItem(lv_);
    ShowNotes();
    UpdateButtons();
}

void TfrmAreaTypes::SetRow(QTreeWidgetItem* item, int id, const QString& name, const QString& notes, int imageId)
{
    data::TKovaImages& images = com_.Caches().Images;
    const int position = imageId == -1 || images.ImageIndexOf(imageId) < 0
                             ? (IsReportMode() ? data::TKovaImages::DefaultEventIcon : data::TKovaImages::DefaultAreaIcon)
                             : images.ImageIndexOf(imageId);
    item->setText(0, name);
    item->setIcon(0, images.GetCustomIcon(position));
    item->setData(0, Qt::UserRole, id);
    item->setData(0, NotesRole, notes);
    item->setData(0, ImageRole, imageId);
}

void TfrmAreaTypes::ShowNotes()
{
    QTreeWidgetItem* item = lv_->currentItem();
    meNotes_->setPlainText(item != nullptr ? item->data(0, NotesRole).toString() : QString());
}

void TfrmAreaTypes::UpdateButtons()
{
    const bool selected = lv_->currentItem() != nullptr;
    btnModify_->setEnabled(selected);
    btnDelete_->setEnabled(selected);
    btnOk_->setEnabled(selected);
}

int TfrmAreaTypes::SelectedID() const
{
    QTreeWidgetItem* item = lv_->currentItem();
    return item != nullptr ? item->data(0, Qt::UserRole).toInt() : -1;
}

void TfrmAreaTypes::SelectID(int typeId)
{
    for (int row = 0; row < lv_->topLevelItemCount(); ++row)
        if (lv_->topLevelItem(row)->data(0, Qt::UserRole).toInt() == typeId)
            lv_->setCurrentItem(lv_->topLevelItem(row));
}

void TfrmAreaTypes::NewType()
{
    common::TKovaTypeRequest request;
    request.Caption = IsReportMode() ? QStringLiteral("Új eseménytípus") : QStringLiteral("Új területtípus");
    const bool ok = IsReportMode() ? RunReportTypeDialog(com_, request) : RunAreaTypeDialog(com_, request);
    if (!ok)
        return;
    data::TKovaTypeCaches& types = com_.Caches().Types;
    int id = -1;
    {
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        id = IsReportMode() ? types.InsertReportType(request.Name, request.Notes, request.ImageID, request.FormID,
                                                     request.WorkTimeRule)
                            : types.InsertAreaType(request.Name, request.Notes, request.ImageID);
    }
    auto* item = new QTreeWidgetItem(lv_);
    SetRow(item, id, request.Name, request.Notes, request.ImageID);
    lv_->setCurrentItem(item);
    lv_->setFocus();
}

void TfrmAreaTypes::ModifyType()
{
    QTreeWidgetItem* item = lv_->currentItem();
    if (item == nullptr)
        return;
    const int id = item->data(0, Qt::UserRole).toInt();
    data::TKovaTypeCaches& types = com_.Caches().Types;
    common::TKovaTypeRequest request;
    request.TypeID = id;
    if (IsReportMode()) {
        // The stored row, not the cached list: a form or mode another
        // workstation set since is not written back stale.
        const data::TReportTypeRecord stored = types.GetReportType(id);
        request.Caption = QStringLiteral("Eseménytípus módosítása");
        request.Name = stored.Name;
        request.Notes = stored.Notes;
        request.ImageID = stored.ImgIndex;
        request.FormID = stored.FormID;
        request.WorkTimeRule = stored.WType;
        if (!RunReportTypeDialog(com_, request))
            return;
    } else {
        request.Caption = QStringLiteral("Területtípus módosítása");
        request.Name = item->text(0);
        request.Notes = item->data(0, NotesRole).toString();
        request.ImageID = item->data(0, ImageRole).toInt();
        if (!RunAreaTypeDialog(com_, request))
            return;
    }
    {
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        if (IsReportMode())
            types.UpdateReportType(id, request.Name, request.Notes, request.ImageID, request.FormID,
                                   request.WorkTimeRule);
        else
            types.UpdateAreaType(id, request.Name, request.Notes, request.ImageID);
    }
    SetRow(item, id, request.Name, request.Notes, request.ImageID);
    ShowNotes();
}

void TfrmAreaTypes::DeleteType()
{
    QTreeWidgetItem* item = lv_->currentItem();
    if (item == nullptr || !helpers::ConfirmYesNo(QStringLiteral("Biztosan törölni kívánja a kiválasztott elemet?")))
        return;
    const int id = item->data(0, Qt::UserRole).toInt();
    data::TKovaTypeCaches& types = com_.Caches().Types;
    {
        helpers::TKovaWorking working(helpers::WorkingDeletingText);
        com_.DM().RunVerb([&] {
            if (IsReportMode())
                types.DeleteReportType(id);
            else
                types.DeleteAreaType(id);
        });
    }
    delete item;
    SelectFirstListItem(lv_);
    ShowNotes();
    UpdateButtons();
}

bool RunTypesWindow(common::TKovaCom& com, int mode, int& typeId)
{
    TfrmAreaTypes window(com, mode, com.FormOwner());
    if (mode == PickAreaTypeMode)
        window.SelectID(typeId);
    const bool ok = ShowModalScripted(&window) == QDialog::Accepted;
    if (mode != PickAreaTypeMode) {
        // Closing the maintenance drops the cached types, changed or not.
        com.Caches().Types.ResetAreaTypes();
        com.Caches().Types.ResetReportTypes();
        return true;
    }
    if (ok)
        typeId = window.SelectedID();
    return ok && typeId >= 0;
}

}  // namespace kova::projects
