/*
 * A modal list to choose one named row from, and three pickers built on it. Each picker makes the
 * dialog on the stack, fills it under a working notice and hands it to PickId, which runs Execute
 * and turns the chosen row's object into an ID. When the user cancels, the pickers return false
 * and the caller's ID keeps its value.
 */
#include "tools/kova/setup/TfrmKovaList.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaImages.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::setup {

namespace {

const QString FillingText = QStringLiteral("Lista feltöltése...");
// The row's object is kept under this role, apart from the visible text, so two rows of the same
// name can still be told apart.
constexpr int ObjectRole = Qt::UserRole;

}  // namespace

TfrmKovaList::TfrmKovaList(const QString& caption, const QString& column, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKovaList"));
    setWindowTitle(caption);
    resize(320, 360);
    auto* header = new QLabel(QStringLiteral("Válasszon a listából"), this);
    header->setObjectName(QStringLiteral("lbHeader"));
    lvItems_ = new QTreeWidget(this);
    lvItems_->setObjectName(QStringLiteral("lvItems"));
    lvItems_->setRootIsDecorated(false);
    lvItems_->setHeaderLabels({column});
    lvItems_->setColumnWidth(0, 250);
    lvItems_->setSelectionBehavior(QAbstractItemView::SelectRows);
    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    helpers::SetButtonKey(btnOk_, QKeySequence(Qt::Key_F10));
    auto* cancel = new QPushButton(QStringLiteral("&Pardon"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(lvItems_);
    layout->addLayout(buttons);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click accepts directly, without passing through the button or its enabled state.
    connect(lvItems_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(lvItems_, &QTreeWidget::itemSelectionChanged, this,
            [this] { btnOk_->setEnabled(!lvItems_->selectedItems().isEmpty()); });
    // Nothing is selected yet and no signal has come, so the button is switched off here; it comes
    // on when Execute selects the first row.
    btnOk_->setEnabled(false);
    helpers::LoadKovaPlacement(this);
}

TfrmKovaList::~TfrmKovaList()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

void TfrmKovaList::Fill(const TStringObjects& rows, const std::function<QIcon(const QVariant&)>& icon)
{
    // Rows are appended to those already there; the list is not cleared.
    for (const TStringObject& row : rows) {
        auto* item = new QTreeWidgetItem(lvItems_, {row.Text});
        item->setData(0, ObjectRole, row.Object);
        // The icon function is optional, and calling an empty std::function would throw.
        if (icon)
            item->setIcon(0, icon(row.Object));
    }
}

bool TfrmKovaList::Execute(QString& text, QVariant& object)
{
    // On an empty list topLevelItem(0) is null: nothing gets selected and the OK button stays off.
    if (QTreeWidgetItem* first = lvItems_->topLevelItem(0)) {
        lvItems_->setCurrentItem(first);
        first->setSelected(true);
    }
    lvItems_->setFocus();
    // The selection is tested again after OK, because front() on an empty list is undefined. Text
    // and object are set past this point, so a false result leaves them untouched.
    if (ShowModalScripted(this) != QDialog::Accepted || lvItems_->selectedItems().isEmpty())
        return false;
    QTreeWidgetItem* row = lvItems_->selectedItems().front();
    text = row->text(0);
    object = row->data(0, ObjectRole);
    return true;
}

namespace {

// Expects rows whose object is an integer ID, as the three pickers below supply. The ID is written
// on success alone.
bool PickId(TfrmKovaList& list, int& id)
{
    QString text;
    QVariant object;
    if (!list.Execute(text, object))
        return false;
    id = object.toInt();
    return true;
}

}  // namespace

bool PickAreaFrom(common::TKovaCom& com, const TStringObjects& areas, int& areaId)
{
    // The dialog exists before the notice, and the inner block ends the notice before PickId opens
    // the dialog, so the two are not up together.
    TfrmKovaList list(QStringLiteral("Területek"), QStringLiteral("Terület"), com.FormOwner());
    {
        helpers::TKovaWorking working(FillingText);
        list.Fill(areas);
    }
    return PickId(list, areaId);
}

bool PickIconOf(common::TKovaCom& com, int& imageId)
{
    TfrmKovaList list(QStringLiteral("Ikonok"), QStringLiteral("Név"), com.FormOwner());
    {
        helpers::TKovaWorking working(FillingText);
        data::TKovaImages& images = com.Caches().Images;
        TStringObjects rows;
        images.FillImages(rows);
        // The rows carry image IDs while GetCustomIcon wants an index, hence the lookup between.
        // Holding images by reference is enough, as Fill calls the function before it returns and
        // does not keep it.
        list.Fill(rows, [&images](const QVariant& id) { return images.GetCustomIcon(images.ImageIndexOf(id.toInt())); });
    }
    return PickId(list, imageId);
}

bool PickFormOf(common::TKovaCom& com, int& formId)
{
    TfrmKovaList list(QStringLiteral("Űrlapok"), QStringLiteral("Név"), com.FormOwner());
    {
        helpers::TKovaWorking working(FillingText);
        TStringObjects rows;
        // The forms object is a temporary that ends with this statement; the names and IDs stay in
        // rows.
        data::TKovaForms(com.DM(), com.Caches()).FillForms(rows);
        list.Fill(rows);
    }
    return PickId(list, formId);
}

}  // namespace kova::setup
