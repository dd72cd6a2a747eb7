/*
 * Shows and edits the box selected in the manager's tree: its settings, the users' rights on it
 * and its forwarding targets. ShowBox copies the record into box_, the controls and the rights
 * arrays; edits wait there until ApplyBox writes them through ChangeStoredBox and loads the saved
 * record again. Targets take a shorter path, as ChangeTargets stores them at once. Both need
 * ShownNode, so the tree must still stand on the box shown. The window follows the tree through
 * TreeChanged, and Allows decides from box_ what the user may see and change.
 */
#include "app/processes/window/TPrmProp.h"

#include "app/processes/ProcessTree.h"
#include "app/processes/TPrMD.h"
#include "app/processes/window/BoxChange.h"
#include "app/processes/window/PrmFields.h"
#include "app/processes/window/TPrM.h"
#include "app/records/users/TUsersNames.h"
#include "app/users/SelectUserOrGroup.h"
#include "app/users/TUsersList.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace processes {
namespace {

// These rights are bit numbers in a user's entry of the box's jogok, in the order of kRightNames:
// 0 is "Jogosultság módosítás", 2 "Project módosítás". The row of a right in CheckList is the same
// number.
constexpr int kPropRightsRight = 0;
constexpr int kPropChangeRight = 2;
constexpr int kRightCount = 10;
constexpr int kPrefixLength = 12;
constexpr int kLongestSerial = 12;
constexpr int kNameLength = 80;
// The most targets AddTargets lets a box have; ChangeTargets copies the list into the record
// without a limit of its own.
constexpr int kTargetSlots = 25;

const char* const kRightNames[kRightCount] = {
    "Jogosultság módosítás", "Project létrehozás/törlés", "Project módosítás", "Project olvasás",
    "Elem létrehozás",       "Elem továbbítás",           "Elem módosítás",    "Elem törlés",
    "Elem jóváhagyás",       "Elem korábbi verziói"};

// The properties' captions are wider than the other windows'.
TSuperIO* PropField(QWidget* parent, const char* name, const QString& caption, QChar type, int maxLength)
{
    return PrmField(parent, name, caption, type, maxLength, 120);
}

QRadioButton* Radio(QGroupBox* group, const char* name, const QString& caption)
{
    // The group must already have a layout, since the button is added to it. Having the group box
    // as parent makes the buttons of one group exclude each other, independently of the other
    // group.
    auto* button = new QRadioButton(caption, group);
    button->setObjectName(QString::fromLatin1(name));
    group->layout()->addWidget(button);
    return button;
}

// The record keeps dates as raw bytes; copying them avoids reading a date through a pointer of the
// wrong type or alignment.
PackedDate PropDateOf(const uint8_t (&bytes)[4])
{
    PackedDate date{};
    std::memcpy(&date, bytes, sizeof date);
    return date;
}

void PropStoreDate(uint8_t (&bytes)[4], const PackedDate& date) { std::memcpy(bytes, &date, sizeof bytes); }

// The name is stored with its length in byte 0 and the characters from byte 1. Clearing the field
// first removes the tail of a longer old name, and the cut to 80 keeps the copy within the length
// the field allows.
void SetBoxName(schema::PROFEJ_Record& box, const QString& name)
{
    const QByteArray bytes = ToCp1250(name).left(kNameLength);
    std::memset(box.nev, 0, sizeof box.nev);
    box.nev[0] = uint8_t(bytes.size());
    std::memcpy(box.nev + 1, bytes.constData(), size_t(bytes.size()));
}

// Zero marks an empty slot, so {5, 0, 9} becomes {5, 9}. FillTargets lists the boxes in this
// order, and RemoveTarget relies on it to turn a list line back into a box number.
std::vector<int32_t> Targets(const schema::PROFEJ_Record& box)
{
    std::vector<int32_t> targets;
    for (int32_t target : box.postazo)
        if (target != 0)
            targets.push_back(target);
    return targets;
}

} // namespace

TPrmProp::TPrmProp(TPrM& window) : QDialog(&window, Qt::Tool | Qt::WindowStaysOnTopHint), window_(window)
{
    setObjectName(QStringLiteral("PrmProp"));
    setWindowTitle(QStringLiteral("Tulajdonságok"));
    users_ = std::make_unique<TTopUsersNam>(PrgIni().ProgramDir, QStringLiteral("USERSNAM.DAT"), -2, nullptr);
    // The controls must exist before the connections below, because both handlers end up using
    // them or the window's visibility.
    BuildWindow();
    connect(window_.PTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { TreeChanged(node); });
    connect(qApp, &QApplication::focusChanged, this, &TPrmProp::FocusChanged);
}

TPrmProp::~TPrmProp() = default;

// One window per manager: it is found again by its object name among the direct children, so that
// name must not change. The selected box is loaded on each call because TreeChanged ignores
// selections made while the window is hidden. Without a selected box the earlier content stays.
TPrmProp& TPrmProp::Show(TPrM& window)
{
    auto* prop = window.findChild<TPrmProp*>(QStringLiteral("PrmProp"), Qt::FindDirectChildrenOnly);
    if (!prop)
        prop = new TPrmProp(window);
    schema::PROFEJ_Record box{};
    if (window.SelectedBox(box))
        prop->ShowBox(box);
    prop->show();
    prop->raise();
    return *prop;
}

void TPrmProp::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    TabAlap = new QWidget(PageControl);
    TabAlap->setObjectName(QStringLiteral("TabAlap"));
    auto* basic = new QVBoxLayout(TabAlap);
    Megnev = PropField(TabAlap, "Megnev", QStringLiteral("Megnevezés:"), u's', kNameLength);
    prmazon = PropField(TabAlap, "prmazon", QStringLiteral("Azonosító:"), u'l', 0);
    prmazon->setEnabled(false);
    auto* period = new QHBoxLayout;
    dattol = PropField(TabAlap, "dattol", QStringLiteral("Időtartam:"), u'y', 0);
    datig = PropField(TabAlap, "datig", QString(), u'y', 0);
    for (TSuperIO* date : {dattol, datig}) {
        date->SetDateCenturyEnabled(true);
        date->SetDateYearEnabled(true);
    }
    period->addWidget(dattol);
    period->addWidget(new QLabel(QStringLiteral("-tól"), TabAlap));
    period->addWidget(datig);
    period->addWidget(new QLabel(QStringLiteral("-ig"), TabAlap));
    basic->addWidget(Megnev);
    basic->addWidget(prmazon);
    basic->addLayout(period);

    GbIktatas = new QGroupBox(QStringLiteral("Iktatás"), TabAlap);
    GbIktatas->setObjectName(QStringLiteral("GbIktatas"));
    auto* numbering = new QVBoxLayout(GbIktatas);
    chkIktat = new QCheckBox(QStringLiteral("Iktatószám:"), GbIktatas);
    chkIktat->setObjectName(QStringLiteral("chkIktat"));
    SioIktatFix = PropField(GbIktatas, "SioIktatFix", QStringLiteral("Vezető karakterek:"), u's', kPrefixLength);
    SioIktatLen = PropField(GbIktatas, "SioIktatLen", QStringLiteral("Sorszám hossz:"), u'b', 2);
    SioIktatLen->SetUpDownEnabled(true);
    // These limits match the clamp in ShowSample and ApplyBox, which bounds the value again when
    // it is read.
    SioIktatLen->SetValueMin(0);
    SioIktatLen->SetValueMax(kLongestSerial);
    LbMinta = new QLabel(GbIktatas);
    LbMinta->setObjectName(QStringLiteral("LbMinta"));
    auto* serial = new QHBoxLayout;
    serial->addWidget(SioIktatLen);
    serial->addWidget(LbMinta);
    numbering->addWidget(chkIktat);
    numbering->addWidget(SioIktatFix);
    numbering->addLayout(serial);
    basic->addWidget(GbIktatas);

    RgTipus = new QGroupBox(QStringLiteral("Típus"), TabAlap);
    RgTipus->setObjectName(QStringLiteral("RgTipus"));
    // The layout belongs to the group box through its parent; Radio needs it in place.
    new QVBoxLayout(RgTipus);
    RgTipus0 = Radio(RgTipus, "RgTipus0", QStringLiteral("Bejövő dokumentumok"));
    RgTipus1 = Radio(RgTipus, "RgTipus1", QStringLiteral("Kimenő dokumentumok"));
    RgVerzio = new QGroupBox(QStringLiteral("Verziókövetés"), TabAlap);
    RgVerzio->setObjectName(QStringLiteral("RgVerzio"));
    new QVBoxLayout(RgVerzio);
    RgVerzio0 = Radio(RgVerzio, "RgVerzio0", QStringLiteral("Nem követett dokumentumok"));
    RgVerzio1 = Radio(RgVerzio, "RgVerzio1", QStringLiteral("Verziókövetés alá vont dokumentumok"));
    basic->addWidget(RgTipus);
    basic->addWidget(RgVerzio);
    SioUser = PropField(TabAlap, "SioUser", QStringLiteral("Felhasználó:"), u's', 40);
    SioUser->SetDropDownEnabled(true);
    SioUser->OnDropDownClick = [this](TCustomSuperIO*) {
        ChooseUser();
        return false;
    };
    CbMail = new QCheckBox(QStringLiteral("Értesítés e-mail-ben új tétel érkezésekor"), TabAlap);
    CbMail->setObjectName(QStringLiteral("CbMail"));
    basic->addWidget(SioUser);
    basic->addWidget(CbMail);
    PageControl->addTab(TabAlap, QStringLiteral("Alap &tulajdonságok"));

    TabJogok = new QWidget(PageControl);
    TabJogok->setObjectName(QStringLiteral("TabJogok"));
    auto* rights = new QHBoxLayout(TabJogok);
    auto* usersColumn = new QVBoxLayout;
    usersColumn->addWidget(new QLabel(QStringLiteral("Felhasználók:"), TabJogok));
    UsersList = new TUsersList(TabJogok);
    UsersList->setObjectName(QStringLiteral("UsersList"));
    UsersList->SetVisibleGroups(false);
    UsersList->SetVisibleSupervisor(false);
    UsersList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list works on the file users_ owns, so users_ has to be filled before BuildWindow runs.
    UsersList->SetFile(users_.get());
    usersColumn->addWidget(UsersList);
    auto* rightsColumn = new QVBoxLayout;
    rightsColumn->addWidget(new QLabel(QStringLiteral("Jogok:"), TabJogok));
    CheckList = new QListWidget(TabJogok);
    CheckList->setObjectName(QStringLiteral("CheckList"));
    for (const char* name : kRightNames) {
        auto* item = new QListWidgetItem(QString::fromUtf8(name), CheckList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    rightsColumn->addWidget(CheckList);
    rights->addLayout(usersColumn, 2);
    rights->addLayout(rightsColumn, 1);
    PageControl->addTab(TabJogok, QStringLiteral("&Jogosultságok"));
    // Connected after the rows are made, so setting their first check state does not reach
    // RightClicked.
    connect(UsersList, &QTreeWidget::itemSelectionChanged, this, &TPrmProp::ShowRights);
    connect(CheckList, &QListWidget::itemChanged, this, &TPrmProp::RightClicked);

    TabPostazo = new QWidget(PageControl);
    TabPostazo->setObjectName(QStringLiteral("TabPostazo"));
    auto* forwarding = new QVBoxLayout(TabPostazo);
    LbPostazo = new QListWidget(TabPostazo);
    LbPostazo->setObjectName(QStringLiteral("LbPostazo"));
    forwarding->addWidget(LbPostazo);
    auto* forwardingButtons = new QHBoxLayout;
    BtnUj1 = new TXButton(TabPostazo);
    BtnUj1->setObjectName(QStringLiteral("BtnUj1"));
    BtnUj1->setText(QStringLiteral("&Uj"));
    BtnTorol1 = new TXButton(TabPostazo);
    BtnTorol1->setObjectName(QStringLiteral("BtnTorol1"));
    BtnTorol1->setText(QStringLiteral("&Törlés"));
    forwardingButtons->addWidget(BtnUj1);
    forwardingButtons->addWidget(BtnTorol1);
    forwardingButtons->addStretch();
    forwarding->addLayout(forwardingButtons);
    PageControl->addTab(TabPostazo, QStringLiteral("P&ostázó"));
    connect(BtnUj1, &QPushButton::clicked, this, &TPrmProp::NewTargets);
    connect(BtnTorol1, &QPushButton::clicked, this, [this] { RemoveTarget(LbPostazo->currentRow()); });

    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    // The window stays open when ApplyBox refuses, for instance on an unknown user, and the
    // entries can be corrected.
    connect(BtnRendben, &QPushButton::clicked, this, [this] {
        if (ApplyBox())
            hide();
    });
    connect(BtnPardon, &QPushButton::clicked, this, [this] {
        // Set before hiding, because hiding takes the activation away and changeEvent would then
        // write the typed name into the tree.
        cancelled_ = true;
        hide();
    });

    // ShowBox sets these controls too, so the handlers also run while a box is being loaded, not
    // just on user input.
    connect(chkIktat, &QCheckBox::toggled, this, &TPrmProp::EnableSettings);
    connect(SioIktatFix, &TSuperIO::OnChange, this, &TPrmProp::ShowSample);
    connect(SioIktatLen, &TSuperIO::OnChange, this, &TPrmProp::ShowSample);
}

// Escape and the title bar's close button arrive here, and they must set the flag before the
// window hides, as "BtnPardon" does.
void TPrmProp::reject()
{
    cancelled_ = true;
    QDialog::reject();
}

// Judged by the rights of the box as loaded, not by rights_: a user who unticks an own right keeps
// it here until the change is saved and ShowBox reloads the record.
bool TPrmProp::Allows(int right) const
{
    return vouchers::PrmRightAllows(box_.jogok, window_.UserNumber(), right);
}

// Loading starts with box_, since Allows and FillTargets read it. rights_ becomes a working copy
// for display, and the set and clear masks start empty, so ticks and settings not yet applied are
// dropped.
void TPrmProp::ShowBox(const schema::PROFEJ_Record& box)
{
    box_ = box;
    std::memcpy(rights_, box.jogok, sizeof rights_);
    std::fill(std::begin(rightsSet_), std::end(rightsSet_), 0);
    std::fill(std::begin(rightsClear_), std::end(rightsClear_), 0);
    Megnev->SetText(ProcessName(box));
    prmazon->SetAsLongint(box.azon);
    dattol->SetDate(PropDateOf(box.dattol));
    datig->SetDate(PropDateOf(box.ervenyes));
    chkIktat->setChecked(box.autoszam != 0);
    // The prefix is stored blank-filled to a fixed width; the blanks are removed for editing and
    // put back by ApplyBox.
    SioIktatFix->SetText(FromCp1250(QByteArrayView(box.iktatfix, sizeof box.iktatfix)).trimmed());
    SioIktatLen->SetAsInteger(box.iktatlen);
    (box.tipus == 1 ? RgTipus1 : RgTipus0)->setChecked(true);
    (box.verzio == 1 ? RgVerzio1 : RgVerzio0)->setChecked(true);
    // The record holds a user number, the field a long name; 0 stands for nobody and shows as
    // empty. ApplyBox makes the reverse step.
    SioUser->SetText(box.ertesit != 0 ? UsersNames().GetLongName(box.ertesit).trimmed() : QString());
    CbMail->setChecked(box.mail != 0);
    const bool rightsShown = Allows(kPropRightsRight);
    PageControl->setTabVisible(PageControl->indexOf(TabJogok), rightsShown);
    // A user without the rights right is taken to the first page, so the hidden page cannot remain
    // the current one.
    if (!rightsShown)
        PageControl->setCurrentWidget(TabAlap);
    UsersList->clearSelection();
    // Called directly as well, because clearing an already empty selection sends no signal and the
    // ticks would still be those of the previous box.
    ShowRights();
    EnableSettings();
    ShowSample();
    if (const QTreeWidgetItem* node = window_.PTree->currentItem())
        setWindowTitle(node->text(0));
    FillTargets();
}

void TPrmProp::FillTargets()
{
    LbPostazo->clear();
    for (int32_t target : Targets(box_)) {
        schema::PROFEJ_Record record{};
        // A target whose box is not found is listed by its number, which keeps the lines matched
        // to Targets and lets it still be removed.
        LbPostazo->addItem(FindProcess(&window_.Data().bProFej(), target, record) ? ProcessName(record)
                                                                                    : QString::number(target));
    }
}

// Runs after loading and at each toggle of chkIktat. The prefix and length fields need both the
// change right and the numbering tick, so they are set separately from their group box.
void TPrmProp::EnableSettings()
{
    const bool changes = Allows(kPropChangeRight);
    for (QWidget* setting : std::initializer_list<QWidget*>{Megnev, dattol, datig, GbIktatas, RgTipus, RgVerzio,
                                                            SioUser, CbMail, BtnUj1, BtnTorol1})
        setting->setEnabled(changes);
    SioIktatFix->setEnabled(changes && chkIktat->isChecked());
    SioIktatLen->setEnabled(changes && chkIktat->isChecked());
}

void TPrmProp::ShowSample()
{
    // Shows what serial 1 would look like: prefix "AB" with length 5 gives "AB00001". Length 0
    // gives "AB1", as padding never shortens the number.
    const int length = std::clamp(SioIktatLen->GetAsInteger(), 0, kLongestSerial);
    LbMinta->setText(Tr(QStringLiteral("rsMinta=Minta")) + QStringLiteral(": ") + SioIktatFix->Text()
                     + QStringLiteral("1").rightJustified(length, u'0'));
}

// Combines the selected users' entries into one tick per right. The first valid user sets the
// state; a later one that differs turns it grey, and grey never equals a user's own state, so it
// stays. With users having yes, no, yes the result is grey. Users outside 1 to kHighestPrmUser
// have no entry in the array and are skipped.
void TPrmProp::ShowRights()
{
    const QList<QTreeWidgetItem*> selected = UsersList->selectedItems();
    // Changing flags or check state makes the list send itemChanged; without this flag
    // RightClicked would take the display for clicks and record them in the masks.
    showingRights_ = true;
    for (int right = 0; right < kRightCount; ++right) {
        Qt::CheckState state = Qt::Unchecked;
        bool first = true;
        for (QTreeWidgetItem* line : selected) {
            const int32_t user = UsersList->IdAt(UsersList->indexOfTopLevelItem(line));
            if (user < 1 || user > vouchers::kHighestPrmUser)
                continue;
            const Qt::CheckState own = (rights_[user - 1] >> right) & 1 ? Qt::Checked : Qt::Unchecked;
            state = first ? own : state == own ? state : Qt::PartiallyChecked;
            first = false;
        }
        QListWidgetItem* item = CheckList->item(right);
        // A grey tick only for several users; one click then sets or clears.
        item->setFlags(selected.isEmpty() || !Allows(kPropRightsRight) ? Qt::ItemFlags()
                                                                   : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(state);
    }
    showingRights_ = false;
}

// Applies one click to all selected users. rights_ is what ShowRights displays, while rightsSet_
// and rightsClear_ record what ApplyBox is to change. A bit put into one mask is taken out of the
// other, so the last click decides: ticking and then unticking right 2 leaves bit 4 in the clear
// mask alone.
void TPrmProp::RightClicked(QListWidgetItem* item)
{
    if (showingRights_ || !Allows(kPropRightsRight))
        return;
    const int right = CheckList->row(item);
    const Qt::CheckState state = item->checkState();
    // Grey says the users differ, which is no value that could be given to them.
    if (state == Qt::PartiallyChecked)
        return;
    for (QTreeWidgetItem* line : UsersList->selectedItems()) {
        const int32_t user = UsersList->IdAt(UsersList->indexOfTopLevelItem(line));
        if (user < 1 || user > vouchers::kHighestPrmUser)
            continue;
        const int32_t bit = 1 << right;
        if (state == Qt::Checked) {
            rights_[user - 1] |= bit;
            rightsSet_[user - 1] |= bit;
            rightsClear_[user - 1] &= ~bit;
        } else {
            rights_[user - 1] &= ~bit;
            rightsClear_[user - 1] |= bit;
            rightsSet_[user - 1] &= ~bit;
        }
    }
}

// Puts the chosen long name into the field and keeps no number; ApplyBox looks it up, so picked
// and typed names take the same route. A negative id is not accepted.
void TPrmProp::ChooseUser()
{
    int32_t id = -1;
    QString longName;
    if (SelectUserOrGroup(id, nullptr, &longName, 0) && id >= 0)
        SioUser->SetText(longName);
}

// Gives the current tree node if its record has the number of the box shown, else nullptr. The
// writers use it so that values of one box are never put on another one's node.
QTreeWidgetItem* TPrmProp::ShownNode() const
{
    QTreeWidgetItem* node = window_.PTree->currentItem();
    schema::PROFEJ_Record record{};
    return NodeRecord(node, record) && record.azon == box_.azon ? node : nullptr;
}

// Checks first, then writes in one ChangeStoredBox call, then reloads. False means that nothing
// was taken over and the window should stay open. A user with neither right passes through with
// the record's fields left as they are.
bool TPrmProp::ApplyBox()
{
    QTreeWidgetItem* node = ShownNode();
    if (!node)
        return false;
    const bool changes = Allows(kPropChangeRight);
    int32_t notified = 0;
    const QString userName = SioUser->Text().trimmed();
    // The name is resolved before the record is touched, so an unknown one stores nothing. An
    // empty name leaves 0, which turns the notification target off.
    if (changes && !userName.isEmpty()) {
        notified = UsersNames().FindByLongName(userName);
        if (notified < 0) {
            PrfStd().MessageBox(
                Tr(QStringLiteral("rsUnknownUser=Ismeretlen felhasználó: %s")).replace(QStringLiteral("%s"), userName),
                mtError, mbOK, 0);
            SioUser->Activate();
            return false;
        }
    }
    const bool rights = Allows(kPropRightsRight);
    const std::optional<schema::PROFEJ_Record> saved =
        ChangeStoredBox(&window_.Data().bProFej(), node, [&](schema::PROFEJ_Record& record) {
            if (changes) {
                SetBoxName(record, Megnev->Text());
                // Blank filling gives the copy below its full width; a shorter array would be read
                // past its end.
                const QByteArray prefix =
                    ToCp1250(SioIktatFix->Text()).left(kPrefixLength).leftJustified(kPrefixLength, ' ');
                std::memcpy(record.iktatfix, prefix.constData(), sizeof record.iktatfix);
                PropStoreDate(record.dattol, dattol->GetDate());
                PropStoreDate(record.ervenyes, datig->GetDate());
                record.autoszam = chkIktat->isChecked() ? 1 : 0;
                record.tipus = RgTipus1->isChecked() ? 1 : 0;
                record.verzio = RgVerzio1->isChecked() ? 1 : 0;
                record.ertesit = notified;
                record.mail = CbMail->isChecked() ? 1 : 0;
                record.iktatlen = uint8_t(std::clamp(SioIktatLen->GetAsInteger(), 0, kLongestSerial));
            }
            // Only the rights ticked here: another user's change of other rights stays.
            if (rights)
                for (int user = 0; user < vouchers::kRightsEntries; ++user)
                    record.jogok[user] = (record.jogok[user] | rightsSet_[user]) & ~rightsClear_[user];
        });
    if (!saved)
        return false;
    // The node's text comes first because ShowBox takes the window title from it. Loading the
    // saved record also empties the masks, so a second "&Rendben" does not repeat old ticks.
    node->setText(0, ProcessName(*saved));
    ShowBox(*saved);
    return true;
}

// The right and the node are checked before the picker opens, so the user is not asked for a
// choice that AddTargets would refuse. The ticked boxes are read while the picker still exists.
void TPrmProp::NewTargets()
{
    if (!Allows(kPropChangeRight) || !ShownNode())
        return;
    std::unique_ptr<TPrM> picker = TPrM::CreateSelectForm(&window_, true, false);
    if (ShowModalScripted(picker.get()) != mrOk)
        return;
    AddTargets(picker->TickedBoxes());
}

void TPrmProp::AddTargets(const std::vector<int32_t>& boxes)
{
    if (!Allows(kPropChangeRight) || !ShownNode())
        return;
    ChangeTargets([&](std::vector<int32_t>& targets) {
        for (int32_t box : boxes) {
            // The box itself, one already listed and one beyond the last slot each give a beep and
            // are passed over, while the rest are still tried. With 24 targets and two new boxes,
            // the first is added and the second beeps.
            if (box == box_.azon || std::find(targets.begin(), targets.end(), box) != targets.end()
                || targets.size() >= size_t(kTargetSlots)) {
                MessageBeep();
                continue;
            }
            targets.push_back(box);
        }
    });
}

// The line is turned into a box number from the list as shown, and the removal goes by that
// number, not by position, in case the record being changed holds another order. Line -1, meaning
// no current row, does nothing.
void TPrmProp::RemoveTarget(int line)
{
    const std::vector<int32_t> shown = Targets(box_);
    if (!Allows(kPropChangeRight) || !ShownNode() || line < 0 || line >= int(shown.size()))
        return;
    const int32_t removed = shown[size_t(line)];
    ChangeTargets([removed](std::vector<int32_t>& targets) {
        targets.erase(std::remove(targets.begin(), targets.end(), removed), targets.end());
    });
}

// Stores a changed target list immediately. The change gets the non-zero targets of the record
// being written and must leave at most kTargetSlots. Clearing all slots before copying closes
// gaps: removing 5 from {5, 9} stores 9 in the first slot and zeros behind it.
void TPrmProp::ChangeTargets(const std::function<void(std::vector<int32_t>&)>& change)
{
    const std::optional<schema::PROFEJ_Record> saved =
        ChangeStoredBox(&window_.Data().bProFej(), ShownNode(), [&](schema::PROFEJ_Record& record) {
            std::vector<int32_t> targets = Targets(record);
            change(targets);
            std::fill(std::begin(record.postazo), std::end(record.postazo), 0);
            std::copy(targets.begin(), targets.end(), record.postazo);
        });
    if (!saved)
        return;
    // The other settings and the ticked rights wait for "&Rendben".
    std::memcpy(box_.postazo, saved->postazo, sizeof box_.postazo);
    FillTargets();
}

// Moving to another box reloads the window and drops entries not yet applied. On a node without a
// box record the old content stays, but ShownNode then blocks saving it.
void TPrmProp::TreeChanged(QTreeWidgetItem* node)
{
    schema::PROFEJ_Record record{};
    if (isVisible() && NodeRecord(node, record))
        ShowBox(record);
}

void TPrmProp::FocusChanged(QWidget* old, QWidget* now)
{
    // Leaving the tree for the window's lists or details closes the window;
    // going into this window keeps it.
    if (isVisible() && old == window_.PTree && now && !isAncestorOf(now) && now->window() == &window_)
        hide();
}

void TPrmProp::showEvent(QShowEvent* event)
{
    // A window hidden by cancelling is shown again later, so the flag has to be reset for each
    // showing.
    cancelled_ = false;
    QDialog::showEvent(event);
}

// When the window loses activation, the name typed so far is put on the box's tree node. This
// changes the display alone; the record gets the name in ApplyBox. After a cancel the step is
// skipped.
void TPrmProp::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !cancelled_)
        if (QTreeWidgetItem* node = ShownNode())
            node->setText(0, Megnev->Text());
    QDialog::changeEvent(event);
}

} // namespace processes
