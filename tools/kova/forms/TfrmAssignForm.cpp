/*
 * Lets the user pair event types with forms in two lists and writes the pairs on confirmation.
 * Each row carries its state in item data roles: its ID and, for a type, the form it has and
 * whether it needs writing. Button, menus, double click and drop end in AssignTo, which touches
 * only the row; Confirm later walks the type rows and stores the flagged ones.
 * ShowAssignFormDialog runs the sequence: the constructor leaves both lists empty, so LoadData has
 * to come before the window is shown.
 */
#include "tools/kova/forms/TfrmAssignForm.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaImages.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::forms {

namespace {

// The row's own ID in both lists: the type's in lvTypes_, the form's in lvForms_.
constexpr int TypeIDRole = Qt::UserRole;
// Set on type rows only; -1 stands for no form.
constexpr int FormIDRole = Qt::UserRole + 1;
// True on a type row that Confirm has to write.
constexpr int ChangedRole = Qt::UserRole + 2;

// The types list takes a form dragged from the forms list onto a type row.
class TFormDrop : public QObject {
public:
    // Parented to the types list, so it is deleted with it. Drag events arrive at the viewport,
    // not at the tree widget, which is why the accept flag and the filter are both set there.
    TFormDrop(QTreeWidget* types, QTreeWidget* forms, std::function<void(QTreeWidgetItem*)> dropped)
        : QObject(types), types_(types), forms_(forms), dropped_(std::move(dropped))
    {
        types->viewport()->setAcceptDrops(true);
        types->viewport()->installEventFilter(this);
    }

    // Decides enter, move and drop in place of the tree: returning true keeps the tree's own drop
    // handling from judging the event again. Other events pass through.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // The enter and move events derive from QDropEvent, so one cast serves all three. The
            // position is in viewport coordinates, as itemAt expects.
            auto* drop = static_cast<QDropEvent*>(event);
            QTreeWidgetItem* target = types_->itemAt(drop->position().toPoint());
            // A refused move does not end the drag; the next move over a type row is accepted
            // again.
            if (drop->source() != forms_ || target == nullptr) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // Enter and move only tell whether a drop would be taken; the assignment waits for the
            // drop itself.
            if (event->type() == QEvent::Drop)
                dropped_(target);
            return true;
        }
        default: return false;
        }
    }

private:
    QTreeWidget* types_;
    QTreeWidget* forms_;
    std::function<void(QTreeWidgetItem*)> dropped_;
};

}  // namespace

TfrmAssignForm::TfrmAssignForm(common::TKovaCom& com, QWidget* parent) : QDialog(parent), com_(com)
{
    setObjectName(QStringLiteral("frmAssignForm"));
    setWindowTitle(QStringLiteral("Eseménytípusok és űrlapok összerendelése"));
    lvTypes_ = new QTreeWidget(this);
    lvTypes_->setObjectName(QStringLiteral("lvTypes"));
    lvTypes_->setRootIsDecorated(false);
    lvTypes_->setHeaderLabels({QStringLiteral("Típus"), QStringLiteral("Űrlap")});
    lvTypes_->setColumnWidth(0, 125);
    lvTypes_->setColumnWidth(1, 120);
    lvForms_ = new QTreeWidget(this);
    lvForms_->setObjectName(QStringLiteral("lvForms"));
    lvForms_->setRootIsDecorated(false);
    lvForms_->setHeaderLabels({QStringLiteral("Űrlap")});
    lvForms_->setColumnWidth(0, 150);
    lvForms_->setDragEnabled(true);
    lvForms_->setDragDropMode(QAbstractItemView::DragOnly);
    // The drag's data is not read: pressing a row to drag it also makes it current, so the current
    // form is the dragged one.
    new TFormDrop(lvTypes_, lvForms_, [this](QTreeWidgetItem* target) {
        if (QTreeWidgetItem* form = lvForms_->currentItem())
            AssignTo(target, form->data(0, TypeIDRole).toInt(), form->text(0));
    });

    // Menu commands are made here so that an exception from their method ends in RunShowingError
    // and does not leave a Qt slot.
    auto action = [this](QMenu* menu, const char* name, const QString& caption, void (TfrmAssignForm::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, slot] { helpers::RunShowingError([this, slot] { (this->*slot)(); }); });
        return a;
    };
    auto* typesMenu = new QMenu(this);
    typesMenu->setObjectName(QStringLiteral("pmTypes"));
    aAssign_ = action(typesMenu, "aAssign", QStringLiteral("&Hozzárendelés"), &TfrmAssignForm::Assign);
    typesMenu->setDefaultAction(aAssign_);
    aClearAssign_ = action(typesMenu, "aClearAssign", QStringLiteral("Hozzárendelés törlése"), &TfrmAssignForm::ClearAssign);
    aEditType_ = action(typesMenu, "aEditType", QStringLiteral("Típus módosítása"), &TfrmAssignForm::EditType);
    auto* formsMenu = new QMenu(this);
    formsMenu->setObjectName(QStringLiteral("pmForms"));
    // A second action for the same Assign, so each menu has its own default entry; UpdateActions
    // has to switch both.
    aAssignForm_ = action(formsMenu, "aAssignForm", QStringLiteral("&Hozzárendelés"), &TfrmAssignForm::Assign);
    formsMenu->setDefaultAction(aAssignForm_);
    aOpenForm_ = action(formsMenu, "aOpenForm", QStringLiteral("Űrlap megnyitása"), &TfrmAssignForm::OpenForm);
    aDeleteForm_ = action(formsMenu, "aDeleteForm", QStringLiteral("Törlés"), &TfrmAssignForm::DeleteForm);
    for (const auto& pair : {std::pair{lvTypes_, typesMenu}, std::pair{lvForms_, formsMenu}}) {
        QTreeWidget* list = pair.first;
        QMenu* menu = pair.second;
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [list, menu](const QPoint& at) { menu->popup(list->viewport()->mapToGlobal(at)); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { helpers::RunShowingError([this] { Assign(); }); });
        // Also fires while LoadData fills the lists. It cannot fire before btnAssign_ exists
        // below, as there are no rows yet.
        connect(list, &QTreeWidget::currentItemChanged, this, &TfrmAssignForm::UpdateActions);
    }

    btnAssign_ = new QPushButton(QStringLiteral("&Hozzárendelés"), this);
    btnAssign_->setObjectName(QStringLiteral("btnAssign"));
    btnAssign_->setAutoDefault(false);
    // Goes through the action, so a click gets the same error handling as the menu entry.
    connect(btnAssign_, &QPushButton::clicked, aAssign_, &QAction::trigger);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    helpers::SetButtonKey(ok, QKeySequence(Qt::Key_F10));
    connect(ok, &QPushButton::clicked, this, [this] { helpers::RunShowingError([this] { Confirm(); }); });
    auto* cancel = new QPushButton(QStringLiteral("&Pardon"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // With autoDefault off here and on btnAssign_, Enter is left to the Ok button.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* lists = new QGridLayout;
    auto* lbTypes = new QLabel(QStringLiteral("&Eseménytípusok"), this);
    lbTypes->setBuddy(lvTypes_);
    auto* lbForms = new QLabel(QStringLiteral("Ű&rlapok"), this);
    lbForms->setBuddy(lvForms_);
    lists->addWidget(lbTypes, 0, 0);
    lists->addWidget(lbForms, 0, 2);
    lists->addWidget(lvTypes_, 1, 0);
    lists->addWidget(btnAssign_, 1, 1, Qt::AlignVCenter);
    lists->addWidget(lvForms_, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    UpdateActions();
    helpers::LoadKovaPlacement(this);
}

TfrmAssignForm::~TfrmAssignForm()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

// Rebuilds both lists from the stored data, dropping assignments not yet confirmed. A type without
// a form gets -1 and an empty second column.
void TfrmAssignForm::LoadData()
{
    data::TKovaImages& images = com_.Caches().Images;
    lvTypes_->clear();
    data::KovaQueryPtr types = com_.Caches().Types.OpenReportTypesWithForms();
    types->Open();
    for (; !types->Eof(); types->Next()) {
        // The query's columns as used here: 0 type ID, 1 image ID, 2 type name, 3 form ID, 4 form
        // name; 1, 3 and 4 may be null.
        auto* item = new QTreeWidgetItem(lvTypes_, {types->Text(2), types->IsNull(4) ? QString() : types->Text(4)});
        item->setData(0, TypeIDRole, types->Int(0));
        item->setData(0, FormIDRole, types->IsNull(3) ? -1 : types->Int(3));
        item->setData(0, ChangedRole, false);
        const int imageId = types->IsNull(1) ? -1 : types->Int(1);
        item->setIcon(0, images.GetCustomIcon(imageId == -1 ? data::TKovaImages::DefaultEventIcon
                                                            : images.ImageIndexOf(imageId)));
    }
    types->Close();
    lvTypes_->sortItems(0, Qt::AscendingOrder);
    lvForms_->clear();
    TStringObjects forms;
    data::TKovaForms(com_.DM(), com_.Caches()).FillForms(forms);
    for (const auto& [name, id] : forms) {
        auto* item = new QTreeWidgetItem(lvForms_, {name});
        item->setData(0, TypeIDRole, id.toInt());
    }
    // In an empty list topLevelItem gives null, which leaves no current row; the UpdateActions
    // call below then disables what needs one.
    lvTypes_->setCurrentItem(lvTypes_->topLevelItem(0));
    lvForms_->setCurrentItem(lvForms_->topLevelItem(0));
    UpdateActions();
}

// Assigning needs a current row on both sides, the other commands only one on their own side.
void TfrmAssignForm::UpdateActions()
{
    const bool type = lvTypes_->currentItem() != nullptr;
    const bool form = lvForms_->currentItem() != nullptr;
    for (QAction* a : {aAssign_, aAssignForm_})
        a->setEnabled(type && form);
    btnAssign_->setEnabled(type && form);
    aClearAssign_->setEnabled(type);
    aEditType_->setEnabled(type);
    aOpenForm_->setEnabled(form);
    aDeleteForm_->setEnabled(form);
}

// Changes the row alone, nothing stored. The flag is raised only by a different form: a row with
// form 5 given 5 again stays as it was, given 7 it is flagged. Going back to 5 does not lower the
// flag, so the row is then written with its old value.
void TfrmAssignForm::AssignTo(QTreeWidgetItem* typeItem, int formId, const QString& formName)
{
    if (!typeItem)
        return;
    if (typeItem->data(0, FormIDRole).toInt() != formId)
        typeItem->setData(0, ChangedRole, true);
    typeItem->setData(0, FormIDRole, formId);
    typeItem->setText(1, formId == -1 ? QString() : formName);
}

void TfrmAssignForm::Assign()
{
    QTreeWidgetItem* form = lvForms_->currentItem();
    if (form && lvTypes_->currentItem())
        AssignTo(lvTypes_->currentItem(), form->data(0, TypeIDRole).toInt(), form->text(0));
}

// Flags the row even if it had no form, so Confirm writes -1 for it.
void TfrmAssignForm::ClearAssign()
{
    if (QTreeWidgetItem* type = lvTypes_->currentItem()) {
        type->setData(0, FormIDRole, -1);
        type->setText(1, QString());
        type->setData(0, ChangedRole, true);
    }
}

// Hands the row's form to the type's dialog, including one assigned here but not yet confirmed,
// and takes name and form back into the row. When the dialog reports false the row stays
// untouched.
void TfrmAssignForm::EditType()
{
    QTreeWidgetItem* type = lvTypes_->currentItem();
    if (!type)
        return;
    const int typeId = type->data(0, TypeIDRole).toInt();
    int formId = type->data(0, FormIDRole).toInt();
    QString name;
    int workTimeRule = 0;
    if (!com_.EditReportType(typeId, formId, name, workTimeRule))
        return;
    type->setText(0, name);
    type->setData(0, FormIDRole, formId);
    type->setText(1, formId == -1 ? QString() : data::TKovaForms(com_.DM(), com_.Caches()).GetFormName(formId));
    type->setIcon(0, com_.Caches().Images.GetCustomIcon(com_.Caches().Types.GetReportTypeImageIndex(typeId)));
    // Keeps the row among those Confirm writes, with the form now shown in it.
    type->setData(0, ChangedRole, true);
}

void TfrmAssignForm::OpenForm()
{
    if (QTreeWidgetItem* form = lvForms_->currentItem())
        com_.ShowFormDesigner(form->data(0, TypeIDRole).toInt());
}

void TfrmAssignForm::DeleteForm()
{
    QTreeWidgetItem* form = lvForms_->currentItem();
    if (!form)
        return;
    // Called before the row goes: if it throws, the form stays listed.
    com_.DeleteForm(form->data(0, TypeIDRole).toInt());
    // Deleting the item also takes it out of the tree, which moves the current row; form must not
    // be used after this.
    delete form;
    UpdateActions();
}

// Writes the flagged rows in one transaction, so a failure at the third of five leaves none of
// them stored. The exception goes on to RunShowingError, accept is not reached, and the window
// stays open with its flags intact for another try.
void TfrmAssignForm::Confirm()
{
    {
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        data::TKovaDM& dm = com_.DM();
        dm.StartTransaction();
        try {
            for (int i = 0; i < lvTypes_->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* type = lvTypes_->topLevelItem(i);
                if (type->data(0, ChangedRole).toBool())
                    com_.Caches().Types.SetReportTypeForm(type->data(0, TypeIDRole).toInt(),
                                                          type->data(0, FormIDRole).toInt());
            }
            dm.Commit();
        } catch (...) {
            // The failure may have come with the transaction already ended; rolling back is then
            // skipped.
            if (dm.InTransaction())
                dm.Rollback();
            throw;
        }
        // Only after the commit, so the cached types are dropped once the new assignments are in
        // place.
        com_.Caches().Types.ResetReportTypes();
    }
    accept();
}

bool ShowAssignFormDialog(common::TKovaCom& com)
{
    // Owned here although it also has a parent: it is destroyed on return, which saves its
    // placement, and leaves the parent's child list by itself.
    std::unique_ptr<TfrmAssignForm> window;
    {
        // The block ends the working notice before the modal window opens.
        helpers::TKovaWorking working(helpers::WorkingPreparingText);
        window = std::make_unique<TfrmAssignForm>(com, com.FormOwner());
        window->LoadData();
    }
    return ShowModalScripted(window.get()) == QDialog::Accepted;
}

}  // namespace kova::forms
