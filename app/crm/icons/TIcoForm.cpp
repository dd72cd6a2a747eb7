/*
 * Shows the containers of one kind as an icon list and pairs each user action with a store call,
 * changing the list after the record is written. The kind drop-down drives the list: a change of
 * its index runs Fill, which rebuilds the items through term_. An item carries its record id in
 * Qt::UserRole, and SelectedId hands that id to the delete and edit steps. Qt reports changes made
 * by code and by the user through the same itemChanged signal, so filling_ is set around changes
 * made by code to keep Renamed from writing them back.
 */
#include "app/crm/icons/TIcoForm.h"

#include "app/crm/icons/ContainerStore.h"
#include "app/crm/icons/TNewIcon.h"
#include "app/frames/functions/Openers.h"
#include "app/records/term/TTerm.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QVBoxLayout>

namespace crm {

namespace {

constexpr int kImageSize = 60;

// Wraps the bare icon file in a record with a blank id, name and kind, because ContainerIcon takes
// a whole record. A null image gives an empty icon, so the item shows just its caption.
QIcon ContainerListIcon(const QByteArray& iconFile)
{
    const QImage image = ContainerIcon(ContainerRecord(0, QString(), 0, iconFile));
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace

TIcoForm::TIcoForm(QWidget* owner)
    : QWidget(owner, Qt::Window), man_(std::make_unique<TTopMan>()), term_(std::make_unique<TTerm>())
{
    setObjectName(QStringLiteral("Kontener"));
    setWindowTitle(QStringLiteral("Kontener"));
    setMinimumSize(400, 300);
    // The store keeps a reference to the record file that man_ hands out. man_ is declared before
    // store_, so it is built first and destroyed after it.
    store_ = std::make_unique<TContainerStore>(*man_->Kontener());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));

    auto* kindRow = new QHBoxLayout;
    auto* kindLabel = new QLabel(QStringLiteral("Csoport:"), this);
    cbCsoport_ = new QComboBox(this);
    cbCsoport_->setObjectName(QStringLiteral("cbCsoport"));
    cbCsoport_->addItems(ContainerGroupTexts());
    // Adding items to an empty drop-down makes the first one current. Going back to -1 lets a
    // later choice of item 0 count as a change; without it that choice would raise no signal and
    // the list would stay empty.
    cbCsoport_->setCurrentIndex(-1);
    kindLabel->setBuddy(cbCsoport_);
    kindRow->addWidget(kindLabel);
    kindRow->addWidget(cbCsoport_, 1);
    layout->addLayout(kindRow);

    xlist_ = new QListWidget(this);
    xlist_->setObjectName(QStringLiteral("xlist"));
    xlist_->setViewMode(QListView::IconMode);
    xlist_->setResizeMode(QListView::Adjust);
    xlist_->setMovement(QListView::Static);
    xlist_->setIconSize(QSize(kImageSize, kImageSize));
    // Double click is left out of the edit triggers because it opens the properties.
    xlist_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    layout->addWidget(xlist_, 1);

    auto* buttons = new QHBoxLayout;
    btnUj_ = new TBtnUj(this);
    btnTorles_ = new TBtnTorol(this);
    btnPardon_ = new TBtnPardon(this);
    buttons->addStretch();
    for (QPushButton* button : {btnUj_, btnTorles_, btnPardon_}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("pmKontener"));
    QAction* newAction = popup_->addAction(QStringLiteral("Új konténer"), this, &TIcoForm::NewContainer);
    newAction->setObjectName(QStringLiteral("miUjKontener"));
    QAction* deleteAction = popup_->addAction(QStringLiteral("Konténer törlése"), this, &TIcoForm::DeleteContainer);
    deleteAction->setObjectName(QStringLiteral("miKontenerTorlese"));
    popup_->addSeparator();
    QAction* properties = popup_->addAction(QStringLiteral("Tulajdonságok"), this, &TIcoForm::EditProperties);
    properties->setObjectName(QStringLiteral("miTulajdonsagok"));
    popup_->setDefaultAction(properties);
    xlist_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped from the
    // viewport and not from the list itself.
    connect(xlist_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { popup_->popup(xlist_->viewport()->mapToGlobal(at)); });

    connect(cbCsoport_, &QComboBox::currentIndexChanged, this, [this](int) { Fill(); });
    connect(btnUj_, &QPushButton::clicked, this, &TIcoForm::NewContainer);
    connect(btnTorles_, &QPushButton::clicked, this, &TIcoForm::DeleteContainer);
    connect(btnPardon_, &QPushButton::clicked, this, &QWidget::close);
    connect(xlist_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { EditProperties(); });
    // itemChanged covers text, icon, data and flags alike, whoever changes them; Renamed sorts
    // them out by filling_.
    connect(xlist_, &QListWidget::itemChanged, this, &TIcoForm::Renamed);
    xlist_->installEventFilter(this);

    resize(500, 400);
    // Comes after the resize, so that a loaded placement has the last word over the 500 by 400
    // size.
    LoadFormPlacement(this);
}

TIcoForm::~TIcoForm() { SaveFormPlacement(this); }

bool TIcoForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter opens the properties; while a caption is edited its editor takes the key.
    if (watched == xlist_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EditProperties();
            // The key ends here, so the list does not also take Enter as its own activation.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Setting the index raises currentIndexChanged, which fills the list. A kind chosen by SelectKind
// before the window shows is kept.
void TIcoForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (cbCsoport_->currentIndex() < 0)
        cbCsoport_->setCurrentIndex(0);
}

// The index counts from 0. Choosing the current one again raises no signal and so does not refill
// the list.
void TIcoForm::SelectKind(int index) { cbCsoport_->setCurrentIndex(index); }

int TIcoForm::Kind() const { return cbCsoport_->currentIndex(); }

void TIcoForm::Fill()
{
    // Clearing, adding items and setting their flags must not reach Renamed, which would rewrite a
    // record for each change.
    filling_ = true;
    xlist_->clear();
    if (Kind() >= 0) {
        // FillIconList counts the kinds from 1, the drop-down and the store calls here from 0:
        // item 3 asks for kind 4.
        term_->FillIconList(*xlist_, Kind() + 1);
        for (int i = 0; i < xlist_->count(); ++i)
            xlist_->item(i)->setFlags(xlist_->item(i)->flags() | Qt::ItemIsEditable);
    }
    xlist_->setIconSize(QSize(kImageSize, kImageSize));
    filling_ = false;
}

// An item can be current without being selected, for instance after its selection was taken away;
// that counts as none. 0 can stand for none because container ids start at 1.
int TIcoForm::SelectedId() const
{
    const QListWidgetItem* item = xlist_->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

void TIcoForm::NewContainer()
{
    if (Kind() < 0)
        return;
    QString name;
    QByteArray icon;
    if (!EditIcon(name, icon))
        return;
    const TInsertResult inserted = store_->Insert(name, std::uint8_t(Kind()), icon);
    // Full is tested before the id, since a full store also gives id 0 but leaves no file status
    // to report.
    if (inserted.Full) {
        PrfStd().MessageBox(ContainerStoreFullText(), mtError, mbOK, 0);
        return;
    }
    if (inserted.Id == 0) {
        store_->File().ReportError();
        return;
    }
    // The new item joins the list at once and then gets its data and flags, which would otherwise
    // set off Renamed for a record just written.
    filling_ = true;
    auto* item = new QListWidgetItem(ContainerListIcon(icon), name, xlist_);
    item->setData(Qt::UserRole, int(inserted.Id));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    xlist_->setCurrentItem(item);
    filling_ = false;
}

void TIcoForm::DeleteContainer()
{
    const int id = SelectedId();
    if (id == 0 || PrfStd().MessageBox(QStringLiteral("Biztos benne?"), mtConfirmation, mbYes | mbNo, 0) != mrYes)
        return;
    if (!store_->Delete(std::uint8_t(id))) {
        // A record another workstation deleted meanwhile is simply gone.
        if (store_->File().Status != 4)
            store_->File().ReportError();
        return;
    }
    // Deleting the item also takes it out of the list. It is the item the id came from, as
    // SelectedId reads the current one.
    delete xlist_->currentItem();
}

void TIcoForm::Renamed(QListWidgetItem* item)
{
    if (filling_)
        return;
    if (!store_->Rename(std::uint8_t(item->data(Qt::UserRole).toInt()), item->text()))
        store_->File().ReportError();
}

// The dialog starts from the record as stored now, not from the caption in the list, so changes
// made at another workstation show up.
void TIcoForm::EditProperties()
{
    const int id = SelectedId();
    if (id == 0)
        return;
    const std::optional<TContainer> stored = store_->Read(std::uint8_t(id));
    if (!stored)
        return;
    QString name = stored->Name;
    QByteArray icon = stored->Icon;
    if (!EditIcon(name, icon))
        return;
    if (!store_->Update(std::uint8_t(id), name, std::uint8_t(Kind()), icon)) {
        store_->File().ReportError();
        return;
    }
    // The text and the icon each raise itemChanged; without the flag the record just updated would
    // be written again by Renamed.
    filling_ = true;
    QListWidgetItem* item = xlist_->currentItem();
    item->setText(name);
    item->setIcon(ContainerListIcon(icon));
    filling_ = false;
}

// The window hangs on the owner's top-level window, which then deletes it; without an owner the
// caller has to.
QWidget* CreateIcoForm(QWidget* owner) { return new TIcoForm(owner ? owner->window() : nullptr); }

// Kind 4 becomes drop-down item 3, for which Fill asks FillIconList for kind 4 again. The kind is
// chosen before the window shows, so showEvent finds an index and leaves it. The form lives on the
// stack, so its placement is saved on return.
void OpenIconContainer(int kind)
{
    TIcoForm form(QApplication::activeWindow());
    form.setWindowModality(Qt::ApplicationModal);
    form.SelectKind(kind - 1);
    ShowModalScripted(&form);
}

void RegisterIconFunctions() { RegisterFunctionFactory(QStringLiteral("ICON"), CreateIcoForm); }

} // namespace crm
