/*
 * Lists the pending version events of one folder in a dialog, where the user approves the selected
 * version or opens its store. LoadList reads the event file into events_ and gives each row the
 * index of its event; SelectedEvent leads from the row back to that event, and both buttons start
 * from it. The right to approve is checked when a row is selected and again when the button is
 * pressed. The constructor loads nothing, so LoadList has to run before the window is shown.
 */
#include "app/processes/window/TfrmPrM1VersionControl.h"

#include "app/processes/ProcessTree.h"
#include "app/processes/window/PrmMailReceiving.h"
#include "app/processes/window/TPrm1HivForm.h"
#include "app/processes/window/TPrmHost.h"
#include "app/records/users/TUsersNames.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ListHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/sfs/SFSTexts.h"
#include "base/sfs/TllSFS.h"
#include "base/tables/TTopMan.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace processes {
namespace {

constexpr int kApproveRight = 8;  // "Elem jóváhagyás"
// The order has to match the header labels and the widths set in the constructor, as all three go
// by position.
enum TEventColumn {
    kEventStoreColumn,
    kEventFileColumn,
    kEventDateColumn,
    kEventKindColumn,
    kEventUserColumn,
    kEventCommentColumn
};

// The current user's name in the store's history: the long name, else the
// logon name.
QString EventUserName()
{
    // Trimming comes before the test, so a long name made of blanks counts as missing too.
    const int user = PrgIni().UserNumber;
    const QString name = UsersNames().GetLongName(user).trimmed();
    return name.isEmpty() ? UsersNames().GetLogonName(user).trimmed() : name;
}

} // namespace

TfrmPrM1VersionControl::TfrmPrM1VersionControl(QWidget* owner, const QString& folder)
    : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    const QString trimmed = folder.trimmed();
    // Paths are later built by plain joining, hence the closing slash: " docs " becomes "docs/",
    // and "docs/" stays as it is. A blank folder stays empty rather than becoming "/", and
    // LoadList then reads no event file.
    folder_ = trimmed.isEmpty() || trimmed.endsWith(u'/') ? trimmed : trimmed + u'/';
    setObjectName(QStringLiteral("frmPrM1VersionControl"));
    setWindowTitle(QStringLiteral("Események"));
    xlvEvents = new QTreeWidget(this);
    xlvEvents->setObjectName(QStringLiteral("xlvEvents"));
    xlvEvents->setRootIsDecorated(false);
    xlvEvents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    xlvEvents->setSelectionBehavior(QAbstractItemView::SelectRows);
    xlvEvents->setSelectionMode(QAbstractItemView::SingleSelection);
    xlvEvents->setHeaderLabels({QStringLiteral("Csatolt állomány"), QStringLiteral("Fájl"), QStringLiteral("Dátum"),
                                QStringLiteral("Esemény"), QStringLiteral("Felhasználó"),
                                QStringLiteral("Megjegyzés")});
    const int widths[] = {150, 150, 100, 100, 150, 150};
    for (int column = 0; column < 6; ++column)
        xlvEvents->setColumnWidth(column, widths[column]);

    BtnMegnyit = new TXButton(this);
    BtnMegnyit->setText(QStringLiteral("Megnyit"));
    BtnJovahagy = new TXButton(this);
    BtnJovahagy->setText(QStringLiteral("&Jóváhagy"));
    BtnJovahagy->SetHotKey(Qt::Key_F10);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->ModalResult = mrCancel;
    NameObjects({{BtnMegnyit, "BtnMegnyit"}, {BtnJovahagy, "BtnJovahagy"}, {BtnPardon, "BtnPardon"}});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnMegnyit);
    buttons->addStretch(1);
    buttons->addWidget(BtnJovahagy);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(xlvEvents, 1);
    layout->addLayout(buttons);

    connect(xlvEvents, &QTreeWidget::itemSelectionChanged, this, [this] { RowSelected(); });
    connect(BtnJovahagy, &QPushButton::clicked, this, [this] { Approve(); });
    connect(BtnMegnyit, &QPushButton::clicked, this, [this] { OpenSelectedStore(); });
    resize(820, 360);
    LoadFormPlacement(this);
}

// The child widgets still exist here; the base classes delete them after this body.
TfrmPrM1VersionControl::~TfrmPrM1VersionControl() { SaveFormPlacement(this); }

void TfrmPrM1VersionControl::LoadList()
{
    TWaitCursor wait;
    // The rows go before the events, so no row is left holding the index of an event already
    // dropped.
    xlvEvents->clear();
    events_.clear();
    // A viewer makes no event file: a folder without one has nothing pending.
    if (!folder_.isEmpty() && QFileInfo::exists(folder_ + QLatin1String(TllSFE::FileBaseName))) {
        TllSFE events(folder_);
        events.List(events_, 1);
    }
    for (int index = 0; index < events_.size(); ++index) {
        const TllSFEEvent& event = events_[index];
        auto* row = new QTreeWidgetItem(xlvEvents);
        row->setText(kEventStoreColumn, event.StoreName);
        row->setText(kEventFileColumn, event.Folder + event.Name);
        row->setText(kEventDateColumn, DateTimeWithSecondsText(event.Date));
        row->setText(kEventKindColumn, StatusText(event.Kind));
        row->setText(kEventUserColumn, event.UserName);
        row->setText(kEventCommentColumn, event.Comment);
        // The row keeps the position in events_; with three events the rows hold 0, 1 and 2.
        // Reordering or removing entries without refilling the tree would make rows point to the
        // wrong event.
        row->setData(0, Qt::UserRole, index);
    }
    BtnJovahagy->setEnabled(false);
    SelectFirstListItem(xlvEvents);
    // Called directly because an empty list may bring no selection signal, and the buttons would
    // then keep the state of the previous list.
    RowSelected();
}

// The pointer leads into events_ and holds only until the next LoadList; code that outlives a
// reload needs a copy.
const TllSFEEvent* TfrmPrM1VersionControl::SelectedEvent() const
{
    const QList<QTreeWidgetItem*> rows = xlvEvents->selectedItems();
    if (rows.isEmpty())
        return nullptr;
    const int index = rows.first()->data(0, Qt::UserRole).toInt();
    return index >= 0 && index < events_.size() ? &events_[index] : nullptr;
}

// Any doubt counts as a refusal: another kind of event, a missing store, an unreadable header or
// an unknown box all give false without a message, since this also runs on each change of
// selection.
bool TfrmPrM1VersionControl::MayApprove(const TllSFEEvent& event)
{
    if (event.Kind != SFSPending)
        return false;
    // The event file is shared by the folder's stores and says nothing
    // binding about the box: the store's own header names it.
    const QString store = folder_ + event.StoreName;
    // Opening a store that is not there would create it, and merely selecting a row must not do
    // that.
    if (!QFileInfo(store).isFile())
        return false;
    int32_t owner = 0;
    try {
        // The store is a temporary, gone at the end of this statement once its owner number has
        // been read.
        owner = TllSFS(store, SFSVersionControl, 0, 0, PrgIni().UserNumber, QString()).OwnerId();
    } catch (const Exception&) {
        return false;
    }
    schema::PROFEJ_Record box{};
    // The rights are looked at only when the box was found; otherwise the record is still all
    // zeros.
    return FindProcess(man_->Profej(), owner, box) &&
           vouchers::PrmRightAllows(box.jogok, PrgIni().UserNumber, kApproveRight);
}

void TfrmPrM1VersionControl::RowSelected()
{
    const TllSFEEvent* event = SelectedEvent();
    BtnMegnyit->setEnabled(event != nullptr);
    BtnJovahagy->setEnabled(event && MayApprove(*event));
}

// Tests the right again, asks for a comment, then approves in the store and rereads the list.
void TfrmPrM1VersionControl::Approve()
{
    const TllSFEEvent* selected = SelectedEvent();
    if (!selected || !MayApprove(*selected))
        return;
    // A copy, because the dialog runs its own event loop and a reload of the list would leave the
    // pointer dangling.
    const TllSFEEvent event = *selected;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DlgMegjegyzes"));
    dialog.setWindowTitle(QStringLiteral("Megjegyzés"));
    dialog.setLabelText(QStringLiteral("Megjegyzés a(z) \"%1\" fájlhoz:").arg(event.Folder + event.Name));
    dialog.setInputMode(QInputDialog::TextInput);
    NameInputDialog(&dialog);
    // A cancelled comment approves nothing.
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    // Gone while the comment was typed: a store object would make a new one.
    const QString storeName = folder_ + event.StoreName;
    if (!QFileInfo(storeName).isFile()) {
        PrfStd().Alert(QStringLiteral("rsFileNotExist=Az állomány nem található (2)"), storeName, true);
        LoadList();
        return;
    }
    try {
        // The store lives only inside this block, so it is closed before LoadList reads the folder
        // again.
        TllSFS store(storeName, SFSVersionControl, 0, 0, PrgIni().UserNumber, EventUserName());
        // The record's own date: the version is found by it exactly.
        store.ApprovePath(event.Folder + event.Name, dialog.textValue(), event.Date);
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
        return;
    }
    // Rereads the event file instead of removing the row, so the list shows what is recorded now.
    // A failed approval returns earlier and keeps the list and its selection.
    LoadList();
}

void TfrmPrM1VersionControl::OpenSelectedStore()
{
    const TllSFEEvent* event = SelectedEvent();
    if (event)
        OpenStore(this, folder_ + event->StoreName);
}

// Returns when the window is closed; its destructor then saves the placement.
void ShowPendingEvents(QWidget* owner, const QString& folder)
{
    TfrmPrM1VersionControl window(owner, folder);
    window.LoadList();
    ShowModalScripted(&window);
}

// Does nothing when the host has no selected box.
void ShowBoxPendingEvents(QWidget* owner, const TPrmHost& host)
{
    schema::PROFEJ_Record box{};
    if (host.SelectedBox(box))
        ShowPendingEvents(owner, BoxTargetFolder(box));
}

} // namespace processes
