/*
 * Opens the users file, shows it in a TUsersList and reports the chosen entries. The setters pass
 * straight to the list's switches, and the list refills when one changes. The result getters read
 * the list's own record copies, so they need no further file access, but they must be called while
 * the dialog exists. SelectUserOrGroup does all of this in one call for a single choice.
 */
#include "app/users/TfrmSlUsersNam.h"

#include "app/users/SelectUserOrGroup.h"
#include "app/users/TUsersList.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopUsersNam.h"

#include <QMenu>
#include <QVBoxLayout>

TfrmSlUsersNam::TfrmSlUsersNam(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSlUsersNam"));
    setWindowTitle(QStringLiteral("Felhasználók"));
    auto* layout = new QVBoxLayout(this);
    List = new TUsersList(this);
    List->setObjectName(QStringLiteral("List"));
    layout->addWidget(List);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    BtnRendben->setDefault(true);
    BtnRendben->ModalResult = mrOk;
    BtnPardon->ModalResult = mrCancel;
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon}));

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->addAction(QStringLiteral("Tulajdonságok"), List, &TUsersList::ShowProperties);
    List->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(List, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(List->viewport()->mapToGlobal(at)); });
    // SelectUserOrGroup compares the result with QDialog::Accepted, so mrOk must be the same
    // number for a double click to count as a choice.
    connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { done(mrOk); });

    // If the open raises, construction ends here and the destructor does not run, so no placement
    // is saved.
    file_ = std::make_unique<TTopUsersNam>(PrgIni().ProgramDir, QStringLiteral("USERSNAM.DAT"), -2, nullptr);
    List->SetFile(file_.get());
    resize(330, 300);
    LoadFormPlacement(this, nullptr, 0, false);
}

TfrmSlUsersNam::~TfrmSlUsersNam()
{
    SaveFormPlacement(this, nullptr, 0, false);
    // The list is a child widget and is destroyed by the base class, after file_ has already gone.
    // Detaching first keeps it from holding a dangling handle.
    List->SetFile(nullptr);
}

void TfrmSlUsersNam::SetGroupMode(int mode)
{
    // Mode 0 leaves users on and turns groups off, mode 1 does the reverse, and a mode such as 2
    // passes both tests and shows both.
    List->SetVisibleUsers(mode != 1);
    List->SetVisibleGroups(mode != 0);
}

void TfrmSlUsersNam::SetMultiSelect(bool value)
{
    List->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TfrmSlUsersNam::SetShowSupervisor(bool value)
{
    List->SetVisibleSupervisor(value);
}

void TfrmSlUsersNam::SetShowDisabled(bool value)
{
    List->SetVisibleDisabled(value);
}

int32_t TfrmSlUsersNam::SelectedId() const
{
    return List->SelectedId();
}

// The names come from the entry's own copy of its record: the same as the
// users table holds, and never a reason to fail.
QString TfrmSlUsersNam::SelectedLogonName() const
{
    const std::optional<schema::USERSNAM_Record> record = List->SelectedRecord();
    // The record field has a fixed length, so all its bytes are converted and the filling blanks
    // are trimmed off.
    return record ? FromCp1250(QByteArrayView(record->nev, sizeof record->nev)).trimmed() : QString();
}

QString TfrmSlUsersNam::SelectedLongName() const
{
    const std::optional<schema::USERSNAM_Record> record = List->SelectedRecord();
    return record ? FromCp1250(QByteArrayView(record->hosszunev, sizeof record->hosszunev)).trimmed() : QString();
}

QList<TfrmSlUsersNam::TSelectedEntry> TfrmSlUsersNam::SelectedItems() const
{
    QList<TSelectedEntry> entries;
    // Walks the lines from top to bottom, so the entries come in list order and not in the order
    // they were clicked.
    for (int i = 0; i < List->topLevelItemCount(); ++i)
        if (List->topLevelItem(i)->isSelected())
            entries.append({List->topLevelItem(i)->text(0), List->IdAt(i)});
    return entries;
}

// On a cancel id keeps the caller's value while the names are cleared. Acceptance with no line
// selected returns true with id -1 and empty names. Either name pointer may be null.
bool SelectUserOrGroup(int32_t& id, QString* logonName, QString* longName, int mode)
{
    TfrmSlUsersNam picker;
    picker.SetMultiSelect(false);
    picker.SetShowSupervisor(false);
    picker.SetGroupMode(mode);
    const bool chosen = ShowModalScripted(&picker) == QDialog::Accepted;
    if (chosen)
        id = picker.SelectedId();
    if (logonName)
        *logonName = chosen ? picker.SelectedLogonName() : QString();
    if (longName)
        *longName = chosen ? picker.SelectedLongName() : QString();
    return chosen;
}
