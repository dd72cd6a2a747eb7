/*
 * Edits users and groups in a window over two open files, the users and their restrictions. The
 * selection in the list decides which buttons work, and the handlers take a copy of the selected
 * record, let a dialog change it and write it back through the list. After a successful change
 * ReloadUsersNames brings the program's in-memory table into step with the file. Errors from the
 * write paths are shown in message boxes, so that the window stays usable.
 */
#include "app/users/TfrmUser2Main.h"

#include "app/records/users/ClearPasswords.h"
#include "app/records/users/TUserRights.h"
#include "app/records/users/TUsersNames.h"
#include "app/records/users/UserRestrictions.h"
#include "app/users/TUsersList.h"
#include "app/users/TfrmPasswChange.h"
#include "app/users/TfrmUser2Prop.h"
#include "app/users/TfrmUserMain.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/TextHelpers.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <cstring>

namespace {

QString LogonNameOf(const schema::USERSNAM_Record& record)
{
    return FromCp1250(QByteArrayView(record.nev, sizeof record.nev)).trimmed();
}

void ShowError(const Exception& error)
{
    PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
}

// The users table follows every change at once, so that a removed user, a
// disabled one or an old password no longer logs in at this workstation.
// After every save: the program's table of users follows the file, and on a
// server the users' login roles their rights.
void ReloadUsersNames()
{
    // The change is already in the file when this runs, so a failure here is shown and goes no
    // further; it does not undo the save.
    try {
        UsersNames().Reload();
        GrantServerCompanyRights();
    } catch (const Exception& error) {
        ShowError(error);
    }
}

} // namespace

TfrmUser2Main::TfrmUser2Main(QWidget* owner)
    : QMainWindow(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmUser2Main"));
    setWindowTitle(QStringLiteral("Felhasználók"));
    // The window deletes itself when it is closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString folder = PrgIni().ProgramDir;
    bUsersNam = std::make_unique<TTopUsersNam>(folder, QStringLiteral("USERSNAM.DAT"), 0, nullptr);
    // DeleteClick needs this second handle to remove the restrictions of a deleted entry.
    bUsersPer = std::make_unique<TTopFile>(folder, QStringLiteral("USERSPER.DAT"), 0, nullptr);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    auto* left = new QVBoxLayout;
    List = new TUsersList(central);
    left->addWidget(List);
    auto* switches = new QHBoxLayout;
    cbUsers = new QCheckBox(QStringLiteral("Felhasználók"), central);
    cbGroups = new QCheckBox(QStringLiteral("Csoportok"), central);
    cbDisabled = new QCheckBox(QStringLiteral("Érvénytelenek"), central);
    for (QCheckBox* box : {cbUsers, cbGroups, cbDisabled}) {
        // The boxes start checked to match the list's own switches, which start as true. The
        // signals are connected further down, so this sets off no refill.
        box->setChecked(true);
        switches->addWidget(box);
    }
    left->addLayout(switches);
    layout->addLayout(left);

    auto* buttons = new QVBoxLayout;
    BtnUjFelhasznalo = new TBtnUj(central);
    BtnUjFelhasznalo->setText(QStringLiteral("&Uj felhasználó"));
    BtnUjCsoport = new TBtnUj(central);
    BtnUjCsoport->setText(QStringLiteral("Uj &csoport"));
    BtnModosit = new TBtnModos(central);
    BtnTorles = new TBtnTorol(central);
    BtnJelszo = new TXButton(central);
    BtnJelszo->setText(QStringLiteral("&Jelszó"));
    BtnPardon = new TBtnPardon(central);
    // The names a command file addresses them by.
    BtnUjFelhasznalo->setObjectName(QStringLiteral("BtnUjFelhasznalo"));
    BtnUjCsoport->setObjectName(QStringLiteral("BtnUjCsoport"));
    BtnModosit->setObjectName(QStringLiteral("BtnModosit"));
    BtnTorles->setObjectName(QStringLiteral("BtnTorles"));
    BtnJelszo->setObjectName(QStringLiteral("BtnJelszo"));
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    cbUsers->setObjectName(QStringLiteral("cbUsers"));
    cbGroups->setObjectName(QStringLiteral("cbGroups"));
    cbDisabled->setObjectName(QStringLiteral("cbDisabled"));
    List->setObjectName(QStringLiteral("List"));
    for (TXButton* button : {static_cast<TXButton*>(BtnUjFelhasznalo), static_cast<TXButton*>(BtnUjCsoport),
                             static_cast<TXButton*>(BtnModosit), static_cast<TXButton*>(BtnTorles), BtnJelszo,
                             static_cast<TXButton*>(BtnPardon)})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    setCentralWidget(central);

    MenuFunkciok = menuBar()->addMenu(QStringLiteral("Funkciók"));
    MenuFunkciok->setObjectName(QStringLiteral("MenuFunkciok"));
    MenuFunkciok->addAction(QStringLiteral("Felhasználók csoportosítása"), this, &TfrmUser2Main::GroupingClick);
    MenuFunkciok->addAction(QStringLiteral("Kilépés"), this, &QWidget::close);
    NameMenuItems(MenuFunkciok, {"MnuFelhasznalokCsoportositasa", "MnuKilepes"});

    // The list's fourth switch, for the supervisor, has no box here and keeps its default, shown.
    connect(cbUsers, &QCheckBox::toggled, List, &TUsersList::SetVisibleUsers);
    connect(cbGroups, &QCheckBox::toggled, List, &TUsersList::SetVisibleGroups);
    connect(cbDisabled, &QCheckBox::toggled, List, &TUsersList::SetVisibleDisabled);
    connect(List, &QTreeWidget::itemSelectionChanged, this, &TfrmUser2Main::SelectionChanged);
    // Enter on a row, or a double click, opens it.
    connect(List, &QTreeWidget::itemActivated, this, [this] {
        // Activation by key or mouse bypasses the button, so its enabled state is tested here.
        if (BtnModosit->isEnabled())
            ModifyClick();
    });
    connect(BtnUjFelhasznalo, &QPushButton::clicked, this, [this] { NewEntry(TUsersNames::KindUser); });
    connect(BtnUjCsoport, &QPushButton::clicked, this, [this] { NewEntry(TUsersNames::KindGroup); });
    connect(BtnModosit, &QPushButton::clicked, this, &TfrmUser2Main::ModifyClick);
    connect(BtnTorles, &QPushButton::clicked, this, &TfrmUser2Main::DeleteClick);
    connect(BtnJelszo, &QPushButton::clicked, this, &TfrmUser2Main::PasswordClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QWidget::close);

    // One properties dialog serves both new and modified entries; it is filled again before each
    // use.
    Properties = new TfrmUser2Prop(this);
    // Runs before the list gets its file, so the first fill already shows the records as
    // converted.
    if (PrgIni().UserNumber == TUsersNames::SupervisorId)
        ConvertClearPasswords();
    List->SetFile(bUsersNam.get());
    // Called by hand to give the buttons a first state even if the fill raised no selection
    // signal.
    SelectionChanged();
    // Without a stored placement the list shows its columns whole.
    resize(sizeHint().expandedTo(QSize(520, 380)));
    LoadFormPlacement(this);
}

TfrmUser2Main::~TfrmUser2Main()
{
    SaveFormPlacement(this);
    // The list outlives the handle, because child widgets are destroyed by the base class after
    // the members of this one. It must let go of the file first.
    List->SetFile(nullptr);
}

void TfrmUser2Main::SelectionChanged()
{
    const int32_t id = List->SelectedId();
    // SelectedId gives -1 without a selection, which turns all three buttons off. Id 0 can be
    // modified and given a password but not deleted; from id 1 on everything is allowed.
    BtnModosit->setEnabled(id >= 0);
    BtnJelszo->setEnabled(id >= 0);
    BtnTorles->setEnabled(id > 0);
}

void TfrmUser2Main::ConvertClearPasswords()
{
    TClearPasswords found;
    try {
        found = HashClearPasswords(*bUsersNam);
    } catch (const Exception& error) {
        ShowError(error);
        return;
    }
    // With nothing converted and nobody lacking a password there is no message and no reload, so
    // an ordinary opening of the window stays quiet.
    if (found.Converted.isEmpty() && found.WithoutPassword.isEmpty())
        return;
    QStringList lines;
    if (!found.Converted.isEmpty())
        lines << ClearPasswordsHashedText() + found.Converted.join(QStringLiteral(", "));
    if (!found.WithoutPassword.isEmpty())
        lines << UsersWithoutPasswordText() + found.WithoutPassword.join(QStringLiteral(", "));
    PrfStd().MessageBox(lines.join(u'\n'), mtInformation, mbOK, 0);
    ReloadUsersNames();
}

// Takes the last record in key order and adds one: a last id of 41 gives 42. Gaps left by deleted
// entries below the last are not filled. An empty file has no last record, and numbering starts at
// 0.
int32_t TfrmUser2Main::NextId()
{
    schema::USERSNAM_Record last{};
    uint8_t key[255] = {};
    if (!bUsersNam->btrv(engine::op::kGetLast, &last, 0, key))
        return 0;
    return last.id + 1;
}

// Repeats the dialog until a save succeeds or the user cancels. The dialog is not filled again
// between rounds, so what was typed is still there after an error. The record is overwritten in
// each accepted round, so after a false return it may hold values that were never stored. A save
// function reports failure by throwing an Exception; returning normally counts as success.
bool TfrmUser2Main::EditUntilSaved(schema::USERSNAM_Record& record,
                                   const std::function<void(const schema::USERSNAM_Record&)>& save)
{
    while (ShowModalScripted(Properties) == QDialog::Accepted) {
        Properties->ReadUser(record);
        try {
            save(record);
            return true;
        } catch (const Exception& error) {
            ShowError(error);
        }
    }
    return false;
}

void TfrmUser2Main::NewEntry(uint8_t kind)
{
    // Zeroes cover the numeric fields; the text fields are then overwritten with blanks, in two
    // groups because their lengths differ, 20 and 40.
    schema::USERSNAM_Record record{};
    // Text fields are blank-filled, as every record file's are.
    for (char* field : {record.nev, record.jelszo, record.telefon})
        StrToFix<20>(QString(), field);
    for (char* field : {record.hosszunev, record.beosztas, record.profil, record.email, record.megjegyz})
        StrToFix40(QString(), field);
    record.tipus = kind;
    // The number is picked before the dialog opens and is not reserved. If another workstation
    // stores the same id meanwhile, InsertRecord raises its duplicate error and the dialog comes
    // back.
    record.id = NextId();
    // The title is the pressed button's caption without its accelerator mark: "Uj &csoport"
    // becomes "Uj csoport".
    Properties->setWindowTitle(PrfStd().StripAmpersand(
        (kind == TUsersNames::KindGroup ? BtnUjCsoport : BtnUjFelhasznalo)->text()));
    Properties->ShowUser(record);
    Properties->SetEditable(true, true);
    const auto save = [this, kind](const schema::USERSNAM_Record& typed) {
        // The password is put into this copy, not into the record that the edit loop keeps. If the
        // insert fails, the next round therefore asks for the password again.
        schema::USERSNAM_Record entry = typed;
        // A user is never saved without a password; a group never logs in.
        if (kind == TUsersNames::KindUser)
            AskNewPassword(entry);
        List->InsertRecord(entry);
        std::memset(entry.jelszo, 0, sizeof entry.jelszo);
    };
    if (EditUntilSaved(record, save))
        ReloadUsersNames();
}

// Puts a confirmed password into the record or throws. The throw is caught in EditUntilSaved,
// which shows the text and returns to the properties, so a cancel here abandons this save but not
// the whole entry.
void TfrmUser2Main::AskNewPassword(schema::USERSNAM_Record& record)
{
    TfrmPasswChange dialog(this);
    dialog.setWindowTitle(LogonNameOf(record));
    // A new user has no password to give first.
    dialog.PaswOrig->hide();
    dialog.PaswUj1->setFocus();
    const bool confirmed = ShowModalScripted(&dialog) == QDialog::Accepted;
    const QString password = dialog.PaswUj1->GetAsString().trimmed();
    // The test uses the trimmed text, so a password made of blanks counts as none.
    if (!confirmed || password.isEmpty())
        throw EBorvikaException(
            Tr(QStringLiteral("rsNewUserNeedsPassword=Új felhasználó jelszó nélkül nem menthető!")));
    // The two entries are compared untrimmed: a trailing blank in just one of them is a mismatch,
    // although the stored text is trimmed.
    if (dialog.PaswUj1->GetAsString() != dialog.PaswUj2->GetAsString())
        throw EBorvikaException(Tr(QStringLiteral("rsPasswError=Hibás jelszó")));
    PrfStd().StrToField(password, record.jelszo, sizeof record.jelszo);
}

void TfrmUser2Main::ModifyClick()
{
    std::optional<schema::USERSNAM_Record> record = List->SelectedRecord();
    if (!record)
        return;
    Properties->setWindowTitle(LogonNameOf(*record));
    Properties->ShowUser(*record);
    Properties->SetEditable(true, false);
    // The list overwrites the stored record of the same id and selects its line again. If that id
    // has been deleted meanwhile, UpdateRecord does nothing and the loop still ends as saved.
    if (EditUntilSaved(*record, [this](const schema::USERSNAM_Record& r) { List->UpdateRecord(r); }))
        ReloadUsersNames();
}

// Changes the password of the selected entry when the original password given is that entry's own
// or the supervisor's. The checks run from the cheapest on, and nothing is written until all have
// passed; a failed one ends the attempt, and the user must press the button again.
void TfrmUser2Main::PasswordClick()
{
    std::optional<schema::USERSNAM_Record> record = List->SelectedRecord();
    if (!record)
        return;
    TfrmPasswChange dialog(this);
    dialog.setWindowTitle(LogonNameOf(*record));
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    const QString wrong = QStringLiteral("rsPasswError=Hibás jelszó");
    if (dialog.PaswUj1->GetAsString() != dialog.PaswUj2->GetAsString()) {
        PrfStd().Alert(wrong, QString(), true);
        return;
    }
    const QString original = dialog.PaswOrig->GetAsString();
    schema::USERSNAM_Record supervisor{};
    uint8_t key[255] = {};
    const int32_t supervisorId = TUsersNames::SupervisorId;
    // The key buffer has the full Btrieve key length of 255 bytes; the id fills just its first
    // four, in the same binary form as in the record.
    std::memcpy(key, &supervisorId, sizeof supervisorId);
    // The supervisor's record is read afresh from the file, while the entry's own password is
    // checked against the list's copy. If the supervisor's record is not found, the entry's own
    // password still decides.
    const bool bySupervisor = bUsersNam->btrv(engine::op::kGetEqual, &supervisor, 0, key)
                              && TTopUsersNam::CheckPassword(&supervisor, original);
    if (!bySupervisor && !TTopUsersNam::CheckPassword(&*record, original)) {
        PrfStd().Alert(wrong, QString(), true);
        return;
    }
    // Changes the local copy; the file and the list follow with UpdateRecord below.
    PrfStd().StrToField(dialog.PaswUj1->GetAsString().trimmed(), record->jelszo, sizeof record->jelszo);
    try {
        List->UpdateRecord(*record);
    } catch (const Exception& error) {
        ShowError(error);
        return;
    }
    ReloadUsersNames();
}

void TfrmUser2Main::DeleteClick()
{
    const int32_t id = List->SelectedId();
    // The id is tested again although the button is disabled for such entries, and it comes first,
    // so the question is not asked when there is nothing to delete.
    if (id <= TUsersNames::SupervisorId || !PrfStd().Confirm(QStringLiteral("rsDelete=Törölhető?")))
        return;
    // Links, restrictions and the record go together or not at all.
    try {
        // Declared inside the try block, so a throw destroys the transaction before the handler
        // runs. The reloads in the handler thus read the files after the transaction has ended.
        TRecordTransaction transaction(!InTransaction());
        if (!transaction.Started())
            return;
        DeleteRestrictionsOf(*bUsersPer, id);
        List->DeleteRecord(id);
        // This changes the links held in memory as well, which is why the handler has to load them
        // again after a failure.
        UserRights().RemoveId(id);
        // Must stay the last step: a throw from any of the three removals above skips it.
        transaction.Commit();
    } catch (const Exception& error) {
        ShowError(error);
        // The links in memory follow the file again.
        try {
            // Has its own try block because the load can fail as well, and the list must be
            // refreshed even then.
            UserRights().Load();
        } catch (const Exception& loadError) {
            ShowError(loadError);
        }
        List->Refresh();
        return;
    }
    ReloadUsersNames();
}

void TfrmUser2Main::GroupingClick()
{
    try {
        // The hierarchy window is made at the first click and reused later. This window is its
        // parent and destroys it. If its constructor throws, the pointer stays null and the next
        // click tries again.
        if (!hierarchy_)
            hierarchy_ = new TfrmUserMain(this);
        ShowModalScripted(hierarchy_);
    } catch (const Exception& error) {
        ShowError(error);
    }
}

// The owner's top-level window becomes the parent, even when a nested widget is passed; a null
// owner gives a window without a parent. The caller has to show the result, and closing it deletes
// it.
QWidget* CreateUsersEditor(QWidget* owner)
{
    return new TfrmUser2Main(owner ? owner->window() : nullptr);
}
