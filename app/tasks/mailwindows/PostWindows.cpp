/*
 * Builds the mail post's windows on a TPostMaster that the caller owns: an account editor, the
 * account list, a message browser and a window for a single message. The account list changes an
 * account through the post first and its own row only after that succeeded. In the browser the
 * chosen box and the two dates become a TPostListQuery; the rows that come back are kept in rows_,
 * and the list items hold indexes into it. Choosing an item loads its text into MmText, and
 * opening or resending takes the text from there. Exceptions of the post's calls are caught in the
 * handlers and shown as a message.
 */
#include "app/tasks/mailwindows/PostWindows.h"

#include "app/records/users/TUsersNames.h"
#include "app/users/SelectUserOrGroup.h"
#include "app/users/TBorvikaDM.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tasks {

namespace {

// The pictures of the shared image list.
constexpr int kAccountImage = 55, kReceivedImage = 56, kSentImage = 57, kSentFolderImage = 58,
              kWaitingFolderImage = 59, kSuspendedImage = 60, kWaitingImage = 61, kProcessedImage = 62;
// Used on the items of the box tree: an account's id, a direction or a box code, depending on the
// node's depth. It has the same value as kIndexRole, which does no harm because the two are used
// on different trees.
constexpr int kDataRole = Qt::UserRole;
// Used in the account list, where column 0 holds the account's id and column 2 the end marker as a
// bool, so that the marker need not be read back from the "Igen"/"Nem" text.
constexpr int kIdRole = Qt::UserRole + 1;
// Used in the folder list for the child's position under the current box, and in the message list
// for the position in rows_.
constexpr int kIndexRole = Qt::UserRole;
// Data of the two top boxes that collect the messages of all accounts. BoxChanged compares a box's
// parent with kOutgoingTop to get the direction.
constexpr int kIncomingTop = 1, kOutgoingTop = 2;

// A negative index gives an empty icon, so PostStatusImage can answer -1 for a status without a
// picture.
QIcon Picture(int index) { return index < 0 ? QIcon() : BorvikaDM().Image(index); }

QString YesNo(bool value) { return value ? QStringLiteral("Igen") : QStringLiteral("Nem"); }

QString Incoming() { return Tr(u"rsIncoming=Bejövő üzenetek"_qs); }
QString SentItems() { return Tr(u"rsSentItems=Kimenő üzenetek"_qs); }

// The time is a count of days from 1899.12.30, its fraction being the part of the day. For
// 45000.75 the whole part gives 2023.03.15 and 0.75 * 86400 = 64800 seconds gives 18:00.
QString TimeText(TDateTime time)
{
    const double days = std::floor(time);
    // Rounding hides the small error of the binary fraction, which could otherwise show a time one
    // minute early. It may reach 86400, as for a fraction of 0.999999; addSecs then carries into
    // the next day.
    const int seconds = int(std::lround((time - days) * 86400.0));
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(days)), QTime(0, 0))
        .addSecs(seconds)
        .toString(QStringLiteral("yyyy.MM.dd hh:mm"));
}

// With a parent the node goes under it and tree is not used; with a null parent it becomes a top
// node of tree.
QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, QTreeWidget* tree, const QString& text, int data, int image)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, text);
    node->setData(0, kDataRole, data);
    node->setIcon(0, Picture(image));
    return node;
}

} // namespace

// The same number means different things by direction: 1 is sent for an outgoing message but
// waiting for download for a received one. A status outside the known ones gives an empty text.
QString PostStatusText(int direction, int32_t status)
{
    if (direction == 1) {
        switch (status) {
        case 1: return Tr(u"rsPMSended=Elküldve"_qs);
        case 2: return Tr(u"rsPMNotSended=Küldésre vár"_qs);
        default: return {};
        }
    }
    switch (status) {
    case 0: return Tr(u"rsPMDownloaded=Feldolgozva"_qs);
    case 1: return Tr(u"rsPMReady=Letöltésre vár"_qs);
    case 2: return Tr(u"rsPMNotReady=Felfüggesztett"_qs);
    default: return {};
    }
}

// The direction matters for status 0, which has a picture for a received message and none for an
// outgoing one. Unknown statuses give -1, which Picture turns into an empty icon.
int PostStatusImage(int direction, int32_t status)
{
    if (direction == 1)
        return status == 1 ? kWaitingImage : status == 2 ? kSuspendedImage : -1;
    return status == 0 ? kProcessedImage : status == 1 ? kWaitingImage : status == 2 ? kSuspendedImage : -1;
}

// --- "Postafiók" ----------------------------------------------------------------

TfrmAccEdit::TfrmAccEdit(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAccEdit"));
    setWindowTitle(QStringLiteral("Postafiók"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdName = new QLineEdit(this);
    EdName->setObjectName(QStringLiteral("edName"));
    EdAddress = new QLineEdit(this);
    EdAddress->setObjectName(QStringLiteral("edAddress"));
    form->addRow(QStringLiteral("&Megnevezés:"), EdName);
    form->addRow(QStringLiteral("&E-mail cím:"), EdAddress);
    layout->addLayout(form);
    CbEndMarker = new QCheckBox(QStringLiteral("@ karakter a levelek végén"), this);
    CbEndMarker->setObjectName(QStringLiteral("cbEndMarker"));
    layout->addWidget(CbEndMarker);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    layout->addLayout(RightButtonRow({BtnRendben, BtnPardon}));
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    // Comes after the widgets are built and is paired with SaveFormPlacement in the destructor;
    // the other windows here keep the same pair.
    LoadFormPlacement(this);
}

// The child widgets still exist at this point, since Qt deletes them later, in the base class
// destructors.
TfrmAccEdit::~TfrmAccEdit() { SaveFormPlacement(this); }

// The three references are both the starting values and the result. They are written only after
// the dialog was accepted, so a caller that gets false still has its old values. The name and
// address come back as typed; an empty one is not refused here.
bool EditMailAccount(QWidget* owner, QString& name, QString& address, bool& endMarker)
{
    TfrmAccEdit dialog(owner);
    dialog.EdName->setText(name);
    dialog.EdAddress->setText(address);
    dialog.CbEndMarker->setChecked(endMarker);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    name = dialog.EdName->text();
    address = dialog.EdAddress->text();
    endMarker = dialog.CbEndMarker->isChecked();
    return true;
}

// --- "Fiókok" -------------------------------------------------------------------

TfrmAccounts::TfrmAccounts(TPostMaster& post, QWidget* owner) : QDialog(owner), post_(post)
{
    setObjectName(QStringLiteral("frmAccounts"));
    setWindowTitle(QStringLiteral("Fiókok"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral(" A Borvika Postamester által használt levélcímek listája"), this);
    label->setObjectName(QStringLiteral("lbAccounts"));
    layout->addWidget(label);
    LvAccounts = new QTreeWidget(this);
    LvAccounts->setObjectName(QStringLiteral("lvAccounts"));
    LvAccounts->setRootIsDecorated(false);
    LvAccounts->setHeaderLabels({QStringLiteral("Megnevezés"), QStringLiteral("E-mail cím"), QStringLiteral("@")});
    LvAccounts->setColumnWidth(0, 170);
    LvAccounts->setColumnWidth(1, 180);
    LvAccounts->setContextMenuPolicy(Qt::ActionsContextMenu);
    // This command is reached from the list's context menu, which Qt builds from the actions added
    // to the widget.
    AAddUser = new QAction(QStringLiteral("Felhasználó felvétele..."), this);
    AAddUser->setObjectName(QStringLiteral("aAddUser"));
    LvAccounts->addAction(AAddUser);
    layout->addWidget(LvAccounts);
    auto* buttons = new QHBoxLayout;
    BtnNew = new TBtnUj(this);
    BtnNew->setObjectName(QStringLiteral("btnNew"));
    BtnNew->setText(QStringLiteral("&Uj"));
    BtnModify = new TBtnModos(this);
    BtnModify->setObjectName(QStringLiteral("btnModify"));
    BtnModify->setText(QStringLiteral("&Módosít"));
    BtnDelete = new TBtnTorol(this);
    BtnDelete->setObjectName(QStringLiteral("btnDelete"));
    BtnDelete->setText(QStringLiteral("&Törlés"));
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnNew, BtnModify, BtnDelete})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnNew, &QAbstractButton::clicked, this, &TfrmAccounts::NewAccount);
    connect(AAddUser, &QAction::triggered, this, &TfrmAccounts::AddUserAccount);
    connect(BtnModify, &QAbstractButton::clicked, this, &TfrmAccounts::ModifyAccount);
    connect(LvAccounts, &QTreeWidget::itemDoubleClicked, this, &TfrmAccounts::ModifyAccount);
    connect(BtnDelete, &QAbstractButton::clicked, this, &TfrmAccounts::DeleteAccount);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(LvAccounts, &QTreeWidget::currentItemChanged, this, &TfrmAccounts::UpdateButtons);
    // Set before LoadFormPlacement so that it serves as the starting size and does not overwrite
    // what that call loads.
    resize(440, 280);
    LoadFormPlacement(this);
    // Runs after the signals are connected, so selecting the first row already goes through
    // UpdateButtons.
    Fill();
}

TfrmAccounts::~TfrmAccounts() { SaveFormPlacement(this); }

// Writes the whole row, both the visible texts and the data behind them. ModifyAccount and
// DeleteAccount take the id from here, so a row filled in any other way would point them to a
// wrong account.
void TfrmAccounts::SetRow(QTreeWidgetItem* row, int32_t id, const QString& name, const QString& address, bool endMarker)
{
    row->setText(0, name);
    row->setText(1, address);
    row->setText(2, YesNo(endMarker));
    row->setIcon(0, Picture(kAccountImage));
    row->setData(0, kIdRole, id);
    row->setData(2, kIdRole, endMarker);
}

void TfrmAccounts::Fill()
{
    LvAccounts->clear();
    for (const auto& [name, account] : post_.ActiveAccounts())
        SetRow(new QTreeWidgetItem(LvAccounts), account.AccountID, name, account.Address, account.EndMarker);
    // With no accounts topLevelItem(0) is null, which leaves nothing selected. The current item
    // then does not change and no signal comes, hence the direct call of UpdateButtons after it.
    LvAccounts->setCurrentItem(LvAccounts->topLevelItem(0));
    UpdateButtons();
}

void TfrmAccounts::UpdateButtons()
{
    const bool selected = LvAccounts->currentItem() != nullptr;
    BtnModify->setEnabled(selected);
    BtnDelete->setEnabled(selected);
}

void TfrmAccounts::NewAccount()
{
    QString name, address;
    bool endMarker = false;
    if (!EditMailAccount(this, name, address, endMarker))
        return;
    try {
        // The last argument, -1, means that the account belongs to no user; AddUserAccount passes
        // a real user id instead.
        const int32_t id = post_.InsertAccount(name, address, endMarker, -1);
        // An id of -1 is turned into an exception so that this failure takes the same way out as
        // one raised by the post: a message, and no new row.
        if (id == -1)
            throw EBorvikaException(Tr(u"rsErrorInserting=Hiba az adatok rögzítése közben"_qs));
        auto* row = new QTreeWidgetItem(LvAccounts);
        // The address is read back from the post, so the row shows the one held for the account
        // and not merely what was typed.
        SetRow(row, id, name, post_.AccountAddress(id), endMarker);
        LvAccounts->setCurrentItem(row);
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
}

// Makes an account for a chosen user without opening the editor: the logon name becomes its name,
// the address is the user's e-mail, and the end marker is off. ModifyAccount can change all three
// afterwards.
void TfrmAccounts::AddUserAccount()
{
    int32_t userId = -1;
    QString logonName;
    // A negative id counts as no choice, even when the selection window itself returned true.
    if (!SelectUserOrGroup(userId, &logonName, nullptr, 0) || userId < 0)
        return;
    try {
        const QString address = UsersNames().GetEmail(userId);
        const int32_t id = post_.InsertAccount(logonName, address, false, userId);
        auto* row = new QTreeWidgetItem(LvAccounts);
        SetRow(row, id, logonName, post_.AccountAddress(id), false);
        LvAccounts->setCurrentItem(row);
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
}

// Serves both the button and a double click on a row. The editor starts from the values kept in
// the row; the file is not read again first.
void TfrmAccounts::ModifyAccount()
{
    QTreeWidgetItem* row = LvAccounts->currentItem();
    if (!row)
        return;
    const int32_t id = row->data(0, kIdRole).toInt();
    QString name = row->text(0), address = row->text(1);
    bool endMarker = row->data(2, kIdRole).toBool();
    if (!EditMailAccount(this, name, address, endMarker))
        return;
    try {
        // The -1 leaves the account's user as it is, so editing a user's account does not detach
        // it from that user.
        post_.UpdateAccount(id, -1, endMarker, address, name);
        // Reached only when the update raised nothing; after a failure the row still shows the old
        // values.
        SetRow(row, id, name, post_.AccountAddress(id), endMarker);
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
}

void TfrmAccounts::DeleteAccount()
{
    QTreeWidgetItem* row = LvAccounts->currentItem();
    if (!row)
        return;
    try {
        post_.DeleteAccount(row->data(0, kIdRole).toInt());
        // Deleting the item also takes it out of the list. It must come after the post's call, so
        // that an account whose deletion failed stays visible.
        delete row;
        LvAccounts->setCurrentItem(LvAccounts->topLevelItem(0));
        // Needed when the last account has gone: the buttons must be disabled although there is no
        // row left to select.
        UpdateButtons();
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
}

// --- "Üzenetek" -----------------------------------------------------------------

TfrmPMList::TfrmPMList(TPostMaster& post, QWidget* owner) : QDialog(owner), post_(post)
{
    setObjectName(QStringLiteral("frmPMList"));
    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbMessages"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AOpen = toolbar->addAction(QStringLiteral("Megnyitás"));
    AOpen->setObjectName(QStringLiteral("aOpen"));
    AResend = toolbar->addAction(QStringLiteral("Újraküldés"));
    AResend->setObjectName(QStringLiteral("aResend"));
    AContent = toolbar->addAction(QStringLiteral("Tartalom"));
    AContent->setObjectName(QStringLiteral("aContent"));
    AContent->setCheckable(true);
    // The action starts checked to match the text pane, which is visible at first; the toggled
    // signal reports only later changes.
    AContent->setChecked(true);
    AExit = toolbar->addAction(QStringLiteral("Kilépés"));
    AExit->setObjectName(QStringLiteral("aExit"));
    AExit->setShortcut(Qt::Key_Escape);
    layout->addWidget(toolbar);

    auto* period = new QHBoxLayout;
    auto* periodLabel = new QLabel(QStringLiteral("&Időszak:"), this);
    EdFrom = new QDateEdit(QDate::currentDate(), this);
    EdFrom->setObjectName(QStringLiteral("edFrom"));
    EdTo = new QDateEdit(QDate::currentDate(), this);
    EdTo->setObjectName(QStringLiteral("edTo"));
    for (QDateEdit* edit : {EdFrom, EdTo}) {
        edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        edit->setCalendarPopup(true);
    }
    periodLabel->setBuddy(EdFrom);
    const auto button = [this](const char* name, const QString& text) {
        auto* made = new TXButton(this);
        made->setObjectName(QString::fromLatin1(name));
        made->setText(text);
        made->setToolTip(text);
        return made;
    };
    BtnApply = button("btnApply", QStringLiteral("A megadott dátumok érvényesítése"));
    BtnToday = button("btnToday", QStringLiteral("Mai nap"));
    BtnWeek = button("btnWeek", QStringLiteral("Ezen a héten"));
    BtnMonth = button("btnMonth", QStringLiteral("Ebben a hónapban"));
    period->addWidget(periodLabel);
    period->addWidget(EdFrom);
    period->addWidget(new QLabel(QStringLiteral("-"), this));
    period->addWidget(EdTo);
    for (TXButton* b : {BtnApply, BtnToday, BtnWeek, BtnMonth})
        period->addWidget(b);
    period->addStretch();
    layout->addLayout(period);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("spBoxes"));
    TvBoxes = new QTreeWidget(split);
    TvBoxes->setObjectName(QStringLiteral("tvBoxes"));
    TvBoxes->setHeaderHidden(true);
    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    LbCaption = new QLabel(right);
    LbCaption->setObjectName(QStringLiteral("lbCaption"));
    rightLayout->addWidget(LbCaption);
    Pages = new QStackedWidget(right);
    LvFolders = new QTreeWidget(Pages);
    LvFolders->setObjectName(QStringLiteral("lvFolders"));
    LvFolders->setRootIsDecorated(false);
    LvFolders->setHeaderLabels({QStringLiteral("Mappák")});
    auto* messages = new QSplitter(Qt::Vertical, Pages);
    messages->setObjectName(QStringLiteral("spMessages"));
    LvMessages = new QTreeWidget(messages);
    LvMessages->setObjectName(QStringLiteral("lvMessages"));
    LvMessages->setRootIsDecorated(false);
    LvMessages->setHeaderLabels(
        {QStringLiteral("Kód"), QStringLiteral("Dátum"), QStringLiteral("Állapot"), QStringLiteral("Fiók")});
    const int widths[] = {70, 100, 100, 180};
    for (int column = 0; column < 4; ++column)
        LvMessages->setColumnWidth(column, widths[column]);
    LvMessages->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The toolbar and the context menu share the same action objects, so UpdateActions enables or
    // disables both at once.
    LvMessages->addActions({AOpen, AResend, AContent});
    MmText = new QPlainTextEdit(messages);
    MmText->setObjectName(QStringLiteral("mmText"));
    MmText->setReadOnly(true);
    // The order of the two addWidget calls sets the page numbers: 0 for the folders, 1 for the
    // messages. BoxChanged and SelectedMessage rely on the 1.
    Pages->addWidget(LvFolders);
    Pages->addWidget(messages);
    rightLayout->addWidget(Pages);
    split->setStretchFactor(1, 3);
    layout->addWidget(split);

    connect(BtnApply, &QAbstractButton::clicked, this, &TfrmPMList::Reload);
    connect(BtnToday, &QAbstractButton::clicked, this,
            [this] { SetPeriod(QDate::currentDate(), QDate::currentDate()); });
    connect(BtnWeek, &QAbstractButton::clicked, this, [this] {
        const QDate today = QDate::currentDate();
        // dayOfWeek() is 1 for Monday, so on a Thursday (4) the period starts 1 - 4 = -3 days from
        // today, on Monday. It ends today, not at the end of the week.
        SetPeriod(today.addDays(1 - today.dayOfWeek()), today);
    });
    connect(BtnMonth, &QAbstractButton::clicked, this, [this] {
        const QDate today = QDate::currentDate();
        SetPeriod(QDate(today.year(), today.month(), 1), today);
    });
    connect(TvBoxes, &QTreeWidget::currentItemChanged, this, &TfrmPMList::BoxChanged);
    // A sub-box chosen in the list selects it in the tree.
    const auto enterFolder = [this] {
        if (QTreeWidgetItem* folder = LvFolders->currentItem())
            if (QTreeWidgetItem* current = TvBoxes->currentItem())
                if (QTreeWidgetItem* child = current->child(folder->data(0, kIndexRole).toInt()))
                    TvBoxes->setCurrentItem(child);
    };
    connect(LvFolders, &QTreeWidget::itemActivated, this, enterFolder);
    connect(LvMessages, &QTreeWidget::currentItemChanged, this, &TfrmPMList::MessageChanged);
    connect(LvMessages, &QTreeWidget::itemActivated, this, &TfrmPMList::OpenMessage);
    connect(AOpen, &QAction::triggered, this, &TfrmPMList::OpenMessage);
    connect(AResend, &QAction::triggered, this, &TfrmPMList::ResendMessage);
    // Hiding the pane does not stop MessageChanged from filling it, so opening and resending work
    // on the right text while it is hidden.
    connect(AContent, &QAction::toggled, MmText, &QWidget::setVisible);
    connect(AExit, &QAction::triggered, this, &QDialog::reject);

    LoadFormPlacement(this);
    // Selecting the first box at its end already runs BoxChanged through the signal, so every
    // widget and connection must be ready by now. Reload then adds the window title and lists once
    // more.
    BuildBoxes();
    Reload();
}

TfrmPMList::~TfrmPMList() { SaveFormPlacement(this); }

// The depth of a node carries meaning: the direction boxes of an account lie on the third level,
// the status boxes on the second. BoxChanged tells them apart by whether the parent has a parent
// of its own, so an added level would break that test.
void TfrmPMList::BuildBoxes()
{
    TvBoxes->clear();
    QTreeWidgetItem* accounts = AddNode(nullptr, TvBoxes, Tr(u"rsPostafiokok=Postafiókok"_qs), 0, kAccountImage);
    for (const auto& [name, account] : post_.ActiveAccounts()) {
        QTreeWidgetItem* node = AddNode(accounts, TvBoxes, name, account.AccountID, kAccountImage);
        // Under an account the data is the direction itself, 0 for received and 1 for sent, and
        // goes straight into the query.
        AddNode(node, TvBoxes, Incoming(), 0, kReceivedImage);
        AddNode(node, TvBoxes, SentItems(), 1, kSentImage);
    }
    QTreeWidgetItem* incoming = AddNode(nullptr, TvBoxes, Incoming(), kIncomingTop, kReceivedImage);
    // The codes 3 to 7 of the status boxes are private to this tree; BoxChanged turns them into a
    // status.
    AddNode(incoming, TvBoxes, Tr(u"rsInNotReady=Felfüggesztett üzenetek"_qs), 3, kSuspendedImage);
    AddNode(incoming, TvBoxes, Tr(u"rsInReady=Letöltésre váró üzenetek"_qs), 4, kWaitingImage);
    AddNode(incoming, TvBoxes, Tr(u"rsInDownloaded=Letöltött üzenetek"_qs), 5, kProcessedImage);
    QTreeWidgetItem* outgoing = AddNode(nullptr, TvBoxes, SentItems(), kOutgoingTop, kSentImage);
    AddNode(outgoing, TvBoxes, Tr(u"rsOutNotReady=Küldésre váró üzenetek"_qs), 6, kWaitingFolderImage);
    AddNode(outgoing, TvBoxes, Tr(u"rsOutSended=Elküldött üzenetek"_qs), 7, kSentFolderImage);
    TvBoxes->expandAll();
    TvBoxes->setCurrentItem(accounts);
}

// Setting the dates alone lists nothing, as the edits have no change handler; the Reload at the
// end does it, once for both dates.
void TfrmPMList::SetPeriod(const QDate& from, const QDate& to)
{
    EdFrom->setDate(from);
    EdTo->setDate(to);
    Reload();
}

// Puts the dates into the title and lists the current box again. The apply button comes here too,
// so typed dates take effect when it is pressed or when another box is chosen.
void TfrmPMList::Reload()
{
    setWindowTitle(QStringLiteral("%1 (%2 - %3)")
                       .arg(Tr(u"rsUzenetek=Üzenetek"_qs), EdFrom->date().toString(QStringLiteral("yyyy.MM.dd")),
                            EdTo->date().toString(QStringLiteral("yyyy.MM.dd"))));
    BoxChanged();
}

// Fills the right side for the current tree box. A box with children shows them as folders; one
// without children becomes a query, and its messages are listed. It runs on each change of the box
// and on each Reload, and starts by dropping the old rows, which makes pointers from
// SelectedMessage invalid.
void TfrmPMList::BoxChanged()
{
    QTreeWidgetItem* box = TvBoxes->currentItem();
    LbCaption->setText(box ? u' ' + box->text(0) : QString());
    // Emptied together with the list, because the items hold indexes into this vector. It also
    // means that a failed ListMessages below leaves an empty list and not the previous box's rows.
    rows_.clear();
    LvMessages->clear();
    LvFolders->clear();
    if (!box) {
        MmText->clear();
        UpdateActions();
        return;
    }
    if (box->childCount() > 0) {
        for (int index = 0; index < box->childCount(); ++index) {
            auto* folder = new QTreeWidgetItem(LvFolders);
            folder->setText(0, box->child(index)->text(0));
            folder->setIcon(0, box->child(index)->icon(0));
            // The position among the children, which enterFolder uses to find the same box in the
            // tree.
            folder->setData(0, kIndexRole, index);
        }
        LvFolders->setCurrentItem(LvFolders->topLevelItem(0));
        Pages->setCurrentWidget(LvFolders);
        UpdateActions();
        return;
    }
    Pages->setCurrentIndex(1);
    TPostListQuery query;
    query.From = EdFrom->date();
    query.To = EdTo->date();
    QTreeWidgetItem* parent = box->parent();
    // True only on the third level, where the parent is an account's node. The query then names
    // the account and leaves Status at -1, so messages of every status are listed.
    if (parent && parent->parent()) {
        // An account's box: its messages of the direction.
        query.Account = parent->data(0, kDataRole).toInt();
        query.Direction = box->data(0, kDataRole).toInt();
    } else {
        const int kind = box->data(0, kDataRole).toInt();
        // A second-level box takes its direction from its top node. The account ids are no danger
        // to this comparison, as the boxes under an account took the other branch.
        query.Direction = parent && parent->data(0, kDataRole).toInt() == kOutgoingTop ? 1 : 0;
        // Codes 3 and 6 give status 2, codes 4 and 7 give 1, and 5 gives 0. "Elküldött üzenetek",
        // for example, has code 7 under the outgoing top, so it asks for direction 1 and status 1.
        query.Status = (kind == 3 || kind == 6) ? 2 : (kind == 4 || kind == 7) ? 1 : 0;
    }
    // Kept for the status texts and pictures of this list, and for OpenMessage, which needs it
    // later.
    direction_ = query.Direction;
    try {
        rows_ = post_.ListMessages(query);
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
    }
    for (size_t index = 0; index < rows_.size(); ++index) {
        const TPostListRow& row = rows_[index];
        auto* item = new QTreeWidgetItem(LvMessages);
        item->setText(0, QString::number(row.Number));
        item->setText(1, TimeText(row.Deliver));
        item->setText(2, PostStatusText(direction_, row.Status));
        item->setIcon(0, Picture(PostStatusImage(direction_, row.Status)));
        item->setText(3, row.AccountName);
        item->setData(0, kIndexRole, qulonglong(index));
    }
    // With no rows there is no item to select and so no signal to refresh the text; the old one is
    // cleared by hand. Otherwise selecting the first item runs MessageChanged, which loads its
    // text.
    if (rows_.empty())
        MmText->clear();
    else
        LvMessages->setCurrentItem(LvMessages->topLevelItem(0));
    UpdateActions();
}

// The result points into rows_ and is valid until the next BoxChanged. It is null on the folder
// page, without a current item, or when the item's index lies past the rows.
const TPostListRow* TfrmPMList::SelectedMessage() const
{
    if (Pages->currentIndex() != 1)
        return nullptr;
    QTreeWidgetItem* item = LvMessages->currentItem();
    if (!item)
        return nullptr;
    const size_t index = item->data(0, kIndexRole).toULongLong();
    return index < rows_.size() ? &rows_[index] : nullptr;
}

void TfrmPMList::MessageChanged()
{
    const TPostListRow* row = SelectedMessage();
    QStringList lines;
    try {
        // The false keeps the stored status unchanged: looking at a message here does not mark it
        // processed.
        if (row && post_.ReadMessage(row->Account, row->Number, false, row->Direction, lines))
            MmText->setPlainText(lines.join(u'\n'));
        else
            MmText->clear();
    } catch (const Exception& error) {
        // Without this the pane would keep the previous message's text, and opening or resending
        // would send it out under this message's number.
        MmText->clear();
        PrfStd().ShowMsg(error.Message());
    }
    UpdateActions();
}

// Must run after each change of the page, the rows or the selection, because nothing else sets the
// state of the two actions.
void TfrmPMList::UpdateActions()
{
    const bool selected = SelectedMessage() != nullptr;
    AOpen->setEnabled(selected);
    AResend->setEnabled(selected);
}

void TfrmPMList::OpenMessage()
{
    const TPostListRow* row = SelectedMessage();
    if (!row)
        return;
    // The window gets copies of the row's values and of the text, so it stays correct when the
    // list is filled again. Several can be open at once; each deletes itself when closed.
    auto* window = new TfrmPMMail(*row, PostStatusText(direction_, row->Status),
                                  MmText->toPlainText().split(u'\n'), this);
    window->show();
}

// The code is given in every case; the second line, with the likely reason, is added only when the
// post supplied one.
QString TfrmPMList::ResendFailureText(const TPostResend& result)
{
    QString text = QStringLiteral("Hiba a kapcsolatban. Hibakód: %1").arg(result.Code);
    if (!result.Reason.isEmpty())
        text += QStringLiteral("\nNem jött létre a kapcsolat a levelezőszerverrel. Legvalószínűbb hibaok: %1")
                    .arg(result.Reason);
    return text;
}

// Sends the text shown in MmText to the message's account under its old number. The list is not
// read again afterwards, since a resend changes nothing stored.
void TfrmPMList::ResendMessage()
{
    const TPostListRow* row = SelectedMessage();
    if (!row)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The call below waits for the mail session. A disabled window takes no input meanwhile, so
    // the user can neither start a second resend nor change the selection.
    setEnabled(false);
    TPostResend result;
    // Both kinds of failure, a result that is not Ok and an exception, are collected here, so the
    // lines that restore the window and the cursor run in either case. An empty text means
    // success, and nothing is shown then.
    QString failure;
    try {
        result = post_.ResendMessage(row->Account, row->Number, MmText->toPlainText().split(u'\n'));
        if (!result.Ok)
            failure = ResendFailureText(result);
    } catch (const Exception& error) {
        failure = error.Message();
    }
    // The window comes back before the box.
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        PrfStd().ShowMsg(failure);
}

// --- "Üzenet" -------------------------------------------------------------------

TfrmPMMail::TfrmPMMail(const TPostListRow& row, const QString& statusText, const QStringList& lines,
                       QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPMMail"));
    setWindowTitle(QStringLiteral("Üzenet"));
    // OpenMessage creates the window with new and keeps no pointer to it, so closing has to free
    // it. Such a window must not be created on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The direction chooses the wording only: sender and time of receipt for a received message,
    // recipient and time of sending for an outgoing one. The name and the time come from the same
    // fields of the row.
    const bool received = row.Direction == 0;
    auto* layout = new QVBoxLayout(this);
    const auto label = [this, layout](const char* name, const QString& text) {
        auto* made = new QLabel(text, this);
        made->setObjectName(QString::fromLatin1(name));
        layout->addWidget(made);
        return made;
    };
    LbParty = label("lbParty", (received ? Tr(u"rsSender=Küldő"_qs) : Tr(u"rsRecipient=Címzett"_qs)) + QStringLiteral(": ")
                                   + row.AccountName);
    LbNumber = label("lbNumber", QStringLiteral("Kód: %1").arg(row.Number));
    LbTime = label("lbTime", (received ? Tr(u"rsDeliverDate=Fogadás ideje"_qs) : Tr(u"rsSenderDate=Küldés ideje"_qs))
                                 + QStringLiteral(": ") + TimeText(row.Deliver));
    LbStatus = label("lbStatus", QStringLiteral("Státusz: ") + statusText);
    MmText = new QPlainTextEdit(lines.join(u'\n'), this);
    MmText->setObjectName(QStringLiteral("mmText"));
    MmText->setReadOnly(true);
    layout->addWidget(MmText);
    LoadFormPlacement(this);
}

TfrmPMMail::~TfrmPMMail() { SaveFormPlacement(this); }

// --- The commands ---------------------------------------------------------------

void EditMailAccounts(TPostMaster& post, QWidget* owner)
{
    // The window keeps a reference to post but lives only until this function returns, so post has
    // to outlast just this call.
    TfrmAccounts window(post, owner);
    ShowModalScripted(&window);
}

void ShowMailMessages(TPostMaster& post, QWidget* owner)
{
    // Message windows opened from the list are its children, so those still open are destroyed
    // with it when this function ends.
    TfrmPMList window(post, owner);
    ShowModalScripted(&window);
}

} // namespace tasks
