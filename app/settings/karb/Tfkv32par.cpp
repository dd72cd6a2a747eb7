/*
 * Edits what a user or group may use, with one tab for each kind of right. The constructor builds
 * the tabs, the first show fills the lists that come from files, and each change of the selected
 * user runs LoadRights, which sets the ticks from the stored records. A tab's save button writes
 * only that tab's rights for the selected id. A tick means allowed, but maintenance types are
 * stored as grants in WINPAR.DAT while the other rights are stored as denials. The documentation
 * is built from the stored records, so ticks not yet saved do not show in it.
 */
#include "app/settings/karb/Tfkv32par.h"

#include "app/frames/functions/Openers.h"
#include "app/managers/pages/ManagerPages.h"
#include "app/menu/MenuTree.h"
#include "app/menu/TMenuFile.h"
#include "app/records/users/TUserRights.h"
#include "app/records/users/UserRestrictions.h"
#include "app/settings/karb/MenuRightStates.h"
#include "app/users/TUsersList.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/CompanyFolders.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/WindowOps.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopUsersNam.h"
#include "base/userfields/FieldDefinitions.h"
#include "engine/btrcall.h"
#include "schema/records/INIPARAM.h"
#include "schema/records/TLISTFEJ.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/WINPAR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtEndian>

#include <cstring>

namespace {

namespace op = engine::op;

// The owner byte of WINPAR.DAT: 255 marks a definition, so a grant can name
// the users and groups 0 to 254 only.
constexpr uint8_t DefinitionOwner = 255;
// The owner is a single byte, so a bigger id would wrap and name somebody else: 300 would become
// 44. Code that casts an id to the owner byte checks this limit first.
constexpr int32_t LargestGrantOwner = 254;
// These are the widths of the texts inside the restriction payloads. Saving pads to them and
// loading cuts at them, so both sides have to use the same one.
constexpr int CompanyNameLength = 8;
constexpr int KeyTextLength = 50;
constexpr int PageCaptionLength = 40;
constexpr int WarehouseCodeLength = 6;
constexpr uint8_t WarehouseBit = 0x20;
// Items of the designed lists carry the file position of their record under this role, because
// their denials name the position and not the text.
constexpr int PositionRole = Qt::UserRole;

// Gives exactly the asked length: "ABC" at 8 gets five spaces after it, and a longer text is cut.
QByteArray Padded(const QString& text, int length)
{
    return ToCp1250(text).leftJustified(length, ' ', true);
}

QString Trimmed(const QByteArray& bytes)
{
    return FromCp1250(bytes).trimmed();
}

void AddChecked(QListWidget* list, const QString& text)
{
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
}

// The comparison is exact and sees case, so the denied texts must be trimmed in the same way as
// the texts of the items.
void TickAllBut(QListWidget* list, const QStringList& denied)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(denied.contains(list->item(i)->text()) ? Qt::Unchecked : Qt::Checked);
}

QStringList Unticked(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() != Qt::Checked)
            texts << list->item(i)->text();
    return texts;
}

QStringList TrimmedPayloads(int kind, int32_t id, int length)
{
    QStringList texts;
    for (const QByteArray& payload : OwnRestrictions(kind, id))
        texts << Trimmed(payload.left(length));
    return texts;
}

// The records of WINPAR.DAT with the owner byte, in key order.
std::vector<schema::WINPAR_Record> TypesOf(TTopFile& file, uint8_t owner)
{
    std::vector<schema::WINPAR_Record> records;
    schema::WINPAR_Record record{};
    // The rest of the key is zero, so the read lands on the owner's first record. An owner without
    // records gets the next owner's record, or none, and the loop ends at once.
    uint8_t key[255] = {owner};
    file.DataLen = sizeof record;
    for (bool found = file.btrv(op::kGetGreaterOrEqual, &record, 0, key); found && record.tulaj == owner;
         found = file.btrv(op::kGetNext, &record, 0, key)) {
        records.push_back(record);
        file.DataLen = sizeof record;
    }
    return records;
}

} // namespace

Tfkv32par::Tfkv32par(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("fkv32par"));
    setWindowTitle(QStringLiteral("Jogosultságok"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    users_ = std::make_unique<TTopUsersNam>(PrgIni().ProgramDir, QStringLiteral("USERSNAM.DAT"), -2, nullptr);
    winpar_ = std::make_unique<TTopFile>(PrgIni().ProgramDir, QStringLiteral("WINPAR.DAT"), 0, nullptr);
    // Reads and writes report their failures themselves.
    winpar_->ErrorMsg = false;

    UsersList = new TUsersList(this);
    UsersList->SetVisibleSupervisor(false);
    UsersList->SetFile(users_.get());
    tipus = new QListWidget(this);
    // The definitions are read once here, so the tab shows the types that existed when the window
    // was made.
    for (const schema::WINPAR_Record& type : TypesOf(*winpar_, DefinitionOwner))
        AddChecked(tipus, Trimmed(QByteArray(type.nev, sizeof type.nev)));
    CegList = new QListWidget(this);
    FelhList = new QListWidget(this);
    UjLista = new QCheckBox(QStringLiteral("Új lista létrehozás"), this);
    ListaModositas = new QCheckBox(QStringLiteral("Lista módosítás"), this);
    auto* listBoxes = new QWidget(this);
    auto* listBoxesRow = new QHBoxLayout(listBoxes);
    listBoxesRow->setContentsMargins(0, 0, 0, 0);
    listBoxesRow->addWidget(UjLista);
    listBoxesRow->addWidget(ListaModositas);
    listBoxesRow->addStretch();
    // The managers' page captions, as the rights records name them.
    PartnerList = new QListWidget(this);
    // The caption without its marks is both the text on the screen and the name in the stored
    // denial, so LoadRights can match the two directly.
    for (const QString& caption : PartnerManagerPageCaptions())
        AddChecked(PartnerList, PageCaptionWithoutMarks(caption));
    TetelList = new QListWidget(this);
    for (const QString& caption : ItemManagerPageCaptions())
        AddChecked(TetelList, PageCaptionWithoutMarks(caption));
    RakList = new QListWidget(this);
    IniName = new QComboBox(this);
    IniName->addItems({QStringLiteral("ERT.INI"), QStringLiteral("KESZLET.INI"), QStringLiteral("PARAM.INI"),
                       QStringLiteral("SYSTEM.INI")});
    IniList = new QListWidget(this);
    MenuTree = new QTreeWidget(this);
    MenuTree->setHeaderHidden(true);
    {
        TMenuFile menu;
        TMenuTreeFilter every;
        // All modules are switched on, so the tree offers rights for the menu items of each of
        // them.
        every.Modules.fill(true);
        BuildMenuTree(MenuTree, menu, nullptr, every);
    }
    MenuTree->collapseAll();
    if (MenuTree->topLevelItemCount() > 0)
        MenuTree->topLevelItem(0)->setExpanded(true);

    // The names have to be set before the pages are built, because Page makes the name of its save
    // button from the name of the list.
    NameObjects({{UsersList, "UsersList"}, {tipus, "tipus"}, {CegList, "CegList"}, {FelhList, "FelhList"},
                 {UjLista, "UjLista"}, {ListaModositas, "ListaModositas"}, {PartnerList, "PartnerList"},
                 {TetelList, "TetelList"}, {RakList, "RakList"}, {IniName, "IniName"}, {IniList, "IniList"},
                 {MenuTree, "MenuTree"}});
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->addTab(Page(tipus, &Tfkv32par::SaveTypes), QStringLiteral("Kar&bantartó tipusok"));
    Pages->addTab(Page(CegList, &Tfkv32par::SaveCompanies), QStringLiteral("&Cégek"));
    Pages->addTab(Page(FelhList, &Tfkv32par::SaveLists, listBoxes), QStringLiteral("Fel&használói listák"));
    Pages->addTab(Page(PartnerList, &Tfkv32par::SavePartnerPages), QStringLiteral("P&artner menedzser"));
    Pages->addTab(Page(TetelList, &Tfkv32par::SaveItemPages), QStringLiteral("&Tétel menedzser"));
    Pages->addTab(Page(RakList, &Tfkv32par::SaveWarehouses), QStringLiteral("Ra&ktárak"));
    Pages->addTab(Page(IniList, &Tfkv32par::SaveParameters, IniName), QStringLiteral("Param&éterek"));
    Pages->addTab(Page(MenuTree, &Tfkv32par::SaveMenu), QStringLiteral("M&enü"));

    auto* menuBar = new QMenuBar(this);
    QMenu* functions = menuBar->addMenu(QStringLiteral("F&unkciók"));
    functions->addAction(QStringLiteral("Jogosultság megadása minden elemhez"), this, [this] { SetAll(true); });
    functions->addAction(QStringLiteral("Jogosultság megvonása minden elemtől"), this, [this] { SetAll(false); });
    functions->addAction(QStringLiteral("Dokumentáció (áttekintő)"), this, [this] { ShowDocumentation(true); });
    functions->addAction(QStringLiteral("Dokumentáció (teljes)"), this, [this] { ShowDocumentation(false); });
    functions->addAction(QStringLiteral("Tulajdonságok"), UsersList, &TUsersList::ShowProperties);
    functions->addSeparator();
    functions->addAction(QStringLiteral("Kilépés"), this, &QWidget::close);
    NameMenuItems(functions, {"MnuJogosultsagMegadasaMindenElemhez", "MnuJogosultsagMegvonasaMindenElemtol",
                              "MnuDokumentacioAttekinto", "MnuDokumentacioTeljes", "MnuTulajdonsagok", "MnuKilepes"});
    auto* body = new QHBoxLayout;
    body->addWidget(UsersList);
    body->addWidget(Pages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(body);
    resize(900, 560);

    // The signals are connected last, so filling the lists and the combo box above does not start
    // LoadRights on a half-built window.
    connect(UsersList, &QTreeWidget::currentItemChanged, this, &Tfkv32par::LoadRights);
    // New items come in ticked, so the stored denials have to be applied after the keys are
    // filled. LoadRights sets the ticks of all tabs again, not of this one alone.
    connect(IniName, &QComboBox::currentIndexChanged, this, [this] {
        FillParameterKeys();
        LoadRights();
    });
    connect(MenuTree, &QTreeWidget::itemDoubleClicked, this, &Tfkv32par::ToggleMenuNode);
    // Limited to the tree itself, so the space key keeps its usual meaning in the tick lists and
    // on the buttons.
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), MenuTree);
    space->setContext(Qt::WidgetShortcut);
    connect(space, &QShortcut::activated, this, &Tfkv32par::ToggleMenuNode);
    if (!LoadFormPlacement(this))
        CentreForm(this);
}

// The window deletes itself on close, so this runs at each close and the next window can take the
// placement up again.
Tfkv32par::~Tfkv32par()
{
    SaveFormPlacement(this);
}

// Puts the list, with an optional widget above it, over a row of two buttons. The save method
// comes as a member pointer, which lets one click handler serve all tabs; its result is not used
// here, since the save methods show their own messages.
QWidget* Tfkv32par::Page(QWidget* list, bool (Tfkv32par::*save)(), QWidget* above)
{
    auto* page = new QWidget(this);
    auto* mentes = new TXButton(page);
    mentes->setText(QStringLiteral("&Mentés"));
    // Each page's own, after the page's list.
    mentes->setObjectName(list->objectName() + QStringLiteral("Mentes"));
    auto* pardon = new TBtnPardon(page);
    auto* layout = new QVBoxLayout(page);
    if (above)
        layout->addWidget(above);
    layout->addWidget(list, 1);
    layout->addLayout(CentredButtonRow({mentes, pardon}));
    connect(mentes, &QPushButton::clicked, this, [this, save] { (this->*save)(); });
    connect(pardon, &QPushButton::clicked, this, &QWidget::close);
    return page;
}

void Tfkv32par::showEvent(QShowEvent* event)
{
    // Only the first show fills the lists; a second fill would add each item twice.
    if (!filled_) {
        filled_ = true;
        for (const QString& folder : ListCompanyFolders(PrgIni().RootDir, 0, {}))
            AddChecked(CegList, folder);
        FillLists();
        FillWarehouses();
        FillParameterKeys();
        if (UsersList->topLevelItemCount() > 0)
            UsersList->setCurrentItem(UsersList->topLevelItem(0));
        // Choosing the first user can already have run this through the signal, but no signal
        // comes when that item was current before. The lists must be full by now, since only items
        // that are present get a tick.
        LoadRights();
    }
    QDialog::showEvent(event);
}

void Tfkv32par::FillLists()
{
    TTopFile lists;
    lists.ErrorMsg = false;
    // If the file cannot be opened the tab simply stays empty, and the other tabs still work.
    if (!lists.Open(PrgIni().ProgramDir, QStringLiteral("TLISTFEJ.DAT"), QString(), -2) || lists.Status != 0)
        return;
    schema::TLISTFEJ_Record record{};
    uint8_t key[255] = {};
    lists.DataLen = sizeof record;
    for (bool found = lists.btrv(op::kGetFirst, &record, 0, key); found;
         found = lists.btrv(op::kGetNext, &record, 0, key)) {
        // The position belongs to the record just read, so it is asked for before the next read
        // moves on.
        int32_t position = 0;
        lists.GetPosition(position);
        AddChecked(FelhList, FromCp1250(ShortBytes(record.nev, sizeof record.nev)).trimmed());
        FelhList->item(FelhList->count() - 1)->setData(PositionRole, position);
        lists.DataLen = sizeof record;
    }
}

void Tfkv32par::FillWarehouses()
{
    TTopFile partners;
    partners.ErrorMsg = false;
    // The warehouses belong to the company whose data folder is open. Without such a folder the
    // list stays empty.
    if (PrgIni().DataDir.isEmpty()
        || !partners.Open(PrgIni().DataDir, TTopMan().FileNameOf(QStringLiteral("UGYFEL"), true), QString(), -2)
        || partners.Status != 0)
        return;
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    partners.DataLen = sizeof partner;
    for (bool found = partners.btrv(op::kGetFirst, &partner, 0, key); found;
         found = partners.btrv(op::kGetNext, &partner, 0, key)) {
        // A partner counts as a warehouse when this bit of kapcs is set. The item text is code,
        // space, name, and other methods cut the code back out at the first space: "R01 Main"
        // gives "R01".
        if (partner.kapcs & WarehouseBit)
            AddChecked(RakList, Trimmed(QByteArray(partner.kod, sizeof partner.kod)) + u' '
                                    + Trimmed(QByteArray(partner.nev, sizeof partner.nev)));
        partners.DataLen = sizeof partner;
    }
}

void Tfkv32par::FillParameterKeys()
{
    // This runs at each change of the chosen settings file, so the keys of the previous one have
    // to go first.
    IniList->clear();
    TTopFile descriptions;
    descriptions.ErrorMsg = false;
    if (!descriptions.Open(PrgIni().ProgramDir, QStringLiteral("INIPARAM.DAT"), QString(), -2) || descriptions.Status)
        return;
    // The file name is stored in a field of fixed width filled with spaces. Padding the search
    // text to that width makes the key and the comparison in the loop work on whole fields.
    const QByteArray file = Padded(IniName->currentText(), sizeof schema::INIPARAM_Record::FileName);
    schema::INIPARAM_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, file.constData(), size_t(file.size()));
    descriptions.DataLen = sizeof record;
    for (bool found = descriptions.btrv(op::kGetGreaterOrEqual, &record, 0, key);
         found && QByteArray(record.FileName, sizeof record.FileName) == file;
         found = descriptions.btrv(op::kGetNext, &record, 0, key)) {
        AddChecked(IniList, Trimmed(QByteArray(record.KeyText, sizeof record.KeyText)));
        descriptions.DataLen = sizeof record;
    }
}

// Sets the ticks of all tabs from the stored records of the selected id, so edits not yet saved
// are replaced. With nobody selected the ticks stay as they are.
void Tfkv32par::LoadRights()
{
    const int32_t id = UsersList->SelectedId();
    if (id < 0)
        return;
    // Types work the other way round from the rest: a record grants, so a type without one is
    // unticked. An id above the limit cannot own grants and gets no ticks at all.
    QStringList granted;
    if (id <= LargestGrantOwner)
        for (const schema::WINPAR_Record& grant : TypesOf(*winpar_, uint8_t(id)))
            granted << Trimmed(QByteArray(grant.nev, sizeof grant.nev));
    for (int i = 0; i < tipus->count(); ++i)
        tipus->item(i)->setCheckState(granted.contains(tipus->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    TickAllBut(CegList, TrimmedPayloads(rkCompany, id, CompanyNameLength));
    QSet<int32_t> deniedLists;
    // The payload starts with the record position as a 32-bit little-endian number, the form in
    // which SaveLists writes it.
    for (const QByteArray& payload : OwnRestrictions(rkDesignedList, id))
        deniedLists.insert(qFromLittleEndian<int32_t>(payload.constData()));
    for (int i = 0; i < FelhList->count(); ++i)
        FelhList->item(i)->setCheckState(deniedLists.contains(FelhList->item(i)->data(PositionRole).toInt())
                                             ? Qt::Unchecked
                                             : Qt::Checked);
    // These two rights have no object to name. The mere presence of a record denies them, whatever
    // its payload holds.
    UjLista->setChecked(OwnRestrictions(rkNoNewDesignedList, id).isEmpty());
    ListaModositas->setChecked(OwnRestrictions(rkNoListChange, id).isEmpty());
    TickAllBut(PartnerList, TrimmedPayloads(rkPartnerPage, id, PageCaptionLength));
    TickAllBut(TetelList, TrimmedPayloads(rkItemPage, id, PageCaptionLength));
    const QString company = CurrentCompanyFolderName();
    QStringList deniedWarehouses;
    // The payload is the company in 8 bytes and then the warehouse code in 6. Only denials of the
    // current company count, and the stored name is upper-cased before the comparison, so
    // CurrentCompanyFolderName has to give upper case too.
    for (const QByteArray& payload : OwnRestrictions(rkWarehouse, id))
        if (Trimmed(payload.left(CompanyNameLength)).toUpper() == company)
            deniedWarehouses << Trimmed(payload.mid(CompanyNameLength, WarehouseCodeLength));
    for (int i = 0; i < RakList->count(); ++i) {
        const QString code = RakList->item(i)->text().section(u' ', 0, 0);
        RakList->item(i)->setCheckState(deniedWarehouses.contains(code) ? Qt::Unchecked : Qt::Checked);
    }
    // Each settings file has a restriction kind of its own, so the chosen file name decides which
    // denials are read.
    TickAllBut(IniList, TrimmedPayloads(ParamKeyRestrictionKind(IniName->currentText()), id, KeyTextLength));
    QSet<int> denied;
    for (const QByteArray& payload : OwnRestrictions(rkMenuItem, id))
        denied.insert(qFromLittleEndian<int16_t>(payload.constData()));
    // Only the denials set on a node itself are stored. SetMenuRightStates works out the nodes
    // below them again.
    if (MenuTree->topLevelItemCount() > 0)
        SetMenuRightStates(MenuTree->topLevelItem(0), denied);
}

// Runs a save and turns an Exception into a message and false. The ticks are then loaded again, so
// that the tab shows what is stored and not what the user wanted to store.
bool Tfkv32par::Saved(const std::function<void()>& save)
{
    try {
        save();
        return true;
    } catch (const Exception& error) {
        PrfStd().ShowMsg(error.Message());
        LoadRights();
        return false;
    }
}

bool Tfkv32par::SaveCompanies()
{
    const int32_t id = UsersList->SelectedId();
    // A negative id means that nobody is selected, so there is no owner to write for.
    if (id < 0)
        return false;
    QList<TRestriction> denials;
    for (const QString& folder : Unticked(CegList))
        denials.append({rkCompany, Padded(folder, CompanyNameLength)});
    return Saved([&] {
        // The condition picks which stored records of the given kind are replaced. Here it is true
        // for each one, so the new denials take the place of all the old ones, and an empty list
        // removes them.
        ReplaceRestrictions(id, {rkCompany}, [](int, const QByteArray&) { return true; }, denials);
        // Comes after the replacement and is skipped when that throws, so it does not run on
        // denials that failed to be stored.
        GrantServerCompanyRights();
    });
}

bool Tfkv32par::SaveLists()
{
    const int32_t id = UsersList->SelectedId();
    if (id < 0)
        return false;
    QList<TRestriction> denials;
    for (int i = 0; i < FelhList->count(); ++i)
        if (FelhList->item(i)->checkState() != Qt::Checked) {
            // The payload is the record without its header, filled with zeros, with the position
            // in its first four bytes.
            QByteArray payload(RestrictionRecordLength(rkDesignedList) - RestrictionHeaderLength, '\0');
            qToLittleEndian<int32_t>(FelhList->item(i)->data(PositionRole).toInt(), payload.data());
            denials.append({rkDesignedList, payload});
        }
    const QByteArray none(RestrictionRecordLength(rkNoNewDesignedList) - RestrictionHeaderLength, '\0');
    if (!UjLista->isChecked())
        denials.append({rkNoNewDesignedList, none});
    // The payload is cut from the one above, and left() cannot make it longer. The record of
    // rkNoListChange therefore must not be longer than that of rkNoNewDesignedList.
    if (!ListaModositas->isChecked())
        denials.append({rkNoListChange, none.left(RestrictionRecordLength(rkNoListChange) - RestrictionHeaderLength)});
    return Saved([&] {
        // The three kinds are replaced in one call because the tab shows them together; a kind
        // left out of the list would keep its old records.
        ReplaceRestrictions(id, {rkDesignedList, rkNoNewDesignedList, rkNoListChange},
                            [](int, const QByteArray&) { return true; }, denials);
    });
}

// Shared by tabs whose denials hold nothing but the text of the item. The length has to be the one
// that LoadRights cuts at for the same kind.
bool Tfkv32par::SaveNamedDenials(int kind, QListWidget* list, int length)
{
    const int32_t id = UsersList->SelectedId();
    if (id < 0)
        return false;
    QList<TRestriction> denials;
    for (const QString& text : Unticked(list))
        denials.append({kind, Padded(text, length)});
    return Saved([&] { ReplaceRestrictions(id, {kind}, [](int, const QByteArray&) { return true; }, denials); });
}

bool Tfkv32par::SavePartnerPages()
{
    return SaveNamedDenials(rkPartnerPage, PartnerList, PageCaptionLength);
}

bool Tfkv32par::SaveItemPages()
{
    return SaveNamedDenials(rkItemPage, TetelList, PageCaptionLength);
}

bool Tfkv32par::SaveWarehouses()
{
    const int32_t id = UsersList->SelectedId();
    if (id < 0)
        return false;
    const QString company = CurrentCompanyFolderName();
    QList<TRestriction> denials;
    // For company CEG1 and warehouse R01 the payload is "CEG1" with four spaces and "R01" with
    // three, 14 bytes in all.
    for (const QString& text : Unticked(RakList))
        denials.append({rkWarehouse, Padded(company, CompanyNameLength)
                                         + Padded(text.section(u' ', 0, 0), WarehouseCodeLength)});
    // Another company's warehouse denials stay.
    return Saved([&] {
        ReplaceRestrictions(
            id, {rkWarehouse},
            [&company](int, const QByteArray& payload) {
                // Compares in the same way as LoadRights, so exactly the denials that were shown
                // on the tab are replaced.
                return Trimmed(payload.left(CompanyNameLength)).toUpper() == company;
            },
            denials);
    });
}

bool Tfkv32par::SaveParameters()
{
    const int32_t id = UsersList->SelectedId();
    // Only the kind of the chosen settings file is replaced; the denials for the keys of the other
    // files stay.
    const int kind = ParamKeyRestrictionKind(IniName->currentText());
    if (id < 0)
        return false;
    QList<TRestriction> denials;
    for (const QString& key : Unticked(IniList))
        denials.append({kind, Padded(key, KeyTextLength)});
    return Saved([&] { ReplaceRestrictions(id, {kind}, [](int, const QByteArray&) { return true; }, denials); });
}

bool Tfkv32par::SaveMenu()
{
    const int32_t id = UsersList->SelectedId();
    // An empty tree would give no denials, and saving that would wipe the stored ones, so nothing
    // is written without a root node.
    if (id < 0 || MenuTree->topLevelItemCount() == 0)
        return false;
    QList<TRestriction> denials;
    // Nodes that are denied only through a node above are left out, so allowing that node later
    // frees them again. The id is stored as a 16-bit number.
    for (const int item : DeniedMenuIds(MenuTree->topLevelItem(0))) {
        QByteArray payload(RestrictionRecordLength(rkMenuItem) - RestrictionHeaderLength, '\0');
        qToLittleEndian<int16_t>(int16_t(item), payload.data());
        denials.append({rkMenuItem, payload});
    }
    return Saved([&] { ReplaceRestrictions(id, {rkMenuItem}, [](int, const QByteArray&) { return true; }, denials); });
}

bool Tfkv32par::SaveTypes()
{
    const int32_t id = UsersList->SelectedId();
    if (id < 0)
        return false;
    // The limit is checked before the id is cast to the owner byte further down.
    if (id > LargestGrantOwner) {
        PrfStd().Alert(QStringLiteral("rsTipusJogHiba=Ennek az azonosítónak nem adható karbantartó típus"),
                       QString::number(id), true);
        return false;
    }
    return Saved([&] {
        // All inserts and deletes form one unit. A failure throws and leaves the block before
        // Commit is reached.
        TRecordTransaction transaction(true);
        for (const schema::WINPAR_Record& definition : TypesOf(*winpar_, DefinitionOwner)) {
            const QString name = Trimmed(QByteArray(definition.nev, sizeof definition.nev));
            const QList<QListWidgetItem*> items = tipus->findItems(name, Qt::MatchExactly);
            // A definition that is not in the list counts as unticked.
            const bool ticked = !items.isEmpty() && items.first()->checkState() == Qt::Checked;
            // A grant is a copy of the definition record with the owner byte changed to the user's
            // id, so it carries the same name.
            schema::WINPAR_Record grant = definition;
            grant.tulaj = uint8_t(id);
            schema::WINPAR_Record stored{};
            uint8_t key[255] = {};
            // The key is the owner byte followed by the name. Copying it straight from the record
            // relies on these two fields standing first and next to each other.
            std::memcpy(key, &grant, 1 + sizeof grant.nev);
            winpar_->DataLen = sizeof stored;
            // This read does two things: it tells whether the grant is there, and it makes the
            // record the current one, which is what the delete below removes.
            const bool exists = winpar_->btrv(op::kGetEqual, &stored, 0, key);
            // The read may have changed the length, and the insert needs the full record size.
            winpar_->DataLen = sizeof grant;
            bool done = true;
            // Only a difference is written. A type that is ticked and already granted, or unticked
            // and not granted, needs no write and counts as done.
            if (ticked && !exists)
                done = winpar_->btrv(op::kInsert, &grant, 0, key);
            else if (!ticked && exists)
                done = winpar_->btrv(op::kDelete, &stored, 0, key);
            if (!done)
                throw EBorvikaException(name + QStringLiteral(": ") + winpar_->StatusText());
        }
        if (!transaction.Commit())
            throw EBorvikaException(winpar_->StatusText());
    });
}

// Changes only the tab in front and stores nothing; the save button still has to be pressed. The
// two check boxes above the designed lists are not touched.
void Tfkv32par::SetAll(bool allowed)
{
    QWidget* page = Pages->currentWidget();
    // The tree is handled apart because its states have to follow each other down the branches,
    // which plain check marks would not do.
    if (page->isAncestorOf(MenuTree)) {
        if (MenuTree->topLevelItemCount() > 0)
            SetAllMenuRights(MenuTree->topLevelItem(0), allowed);
        return;
    }
    for (QListWidget* list : {tipus, CegList, FelhList, PartnerList, TetelList, RakList, IniList})
        if (page->isAncestorOf(list))
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(allowed ? Qt::Checked : Qt::Unchecked);
}

void Tfkv32par::ToggleMenuNode()
{
    // Without a current node nothing happens, and ToggleMenuRight itself refuses the root and
    // nodes under a denied one.
    if (QTreeWidgetItem* node = MenuTree->currentItem())
        ToggleMenuRight(node);
}

// The overview takes the selected id and the groups that GetParents gives for it; the full form
// takes everyone in the users list. Both keep the order of that list.
QList<Tfkv32par::TRightsColumn> Tfkv32par::DocumentationColumns(bool overview) const
{
    QList<TRightsColumn> columns;
    const int32_t selected = UsersList->SelectedId();
    const QList<int32_t> groups = UserRights().GetParents(TUserRights::DefaultView, selected);
    for (int i = 0; i < UsersList->topLevelItemCount(); ++i) {
        const int32_t id = UsersList->IdAt(i);
        if (!overview || id == selected || groups.contains(id))
            columns.append({id, UsersList->topLevelItem(i)->text(0).trimmed()});
    }
    return columns;
}

QList<QStringList> Tfkv32par::DocumentationRows(const QList<TRightsColumn>& columns, bool overview) const
{
    QList<QStringList> rows;
    // Writes the caption as a row of one cell and then a row for each object, with O for allowed
    // and X for denied under each column. The index given to the callback is the object's place in
    // the list, so the objects must be passed in the order of the widget they came from.
    const auto addRows = [&](const QString& caption, const QStringList& objects,
                             const std::function<bool(int32_t id, int index)>& allowed) {
        rows.append({caption});
        for (int index = 0; index < objects.size(); ++index) {
            QStringList row = {objects[index]};
            bool denied = false;
            for (const TRightsColumn& column : columns) {
                const bool yes = allowed(column.Id, index);
                denied = denied || !yes;
                row << (yes ? QStringLiteral("O") : QStringLiteral("X"));
            }
            // The overview ends with a combined column in which one denial is enough: O for the
            // user and X for a group give X.
            if (overview)
                row << (denied ? QStringLiteral("X") : QStringLiteral("O"));
            rows.append(row);
        }
    };
    QStringList types;
    for (int i = 0; i < tipus->count(); ++i)
        types << tipus->item(i)->text();
    // The answer is yes only when a grant record is found, so an id above the limit gets X for
    // each type.
    addRows(QStringLiteral("Karbantartó tipusok"), types, [&](int32_t id, int index) {
        if (id > LargestGrantOwner)
            return false;
        for (const schema::WINPAR_Record& grant : TypesOf(*winpar_, uint8_t(id)))
            if (Trimmed(QByteArray(grant.nev, sizeof grant.nev)) == types[index])
                return true;
        return false;
    });
    QStringList companies;
    for (int i = 0; i < CegList->count(); ++i)
        companies << CegList->item(i)->text();
    addRows(QStringLiteral("Cégek"), companies, [&](int32_t id, int index) {
        return !TrimmedPayloads(rkCompany, id, CompanyNameLength).contains(companies[index]);
    });
    QStringList lists;
    for (int i = 0; i < FelhList->count(); ++i)
        lists << FelhList->item(i)->text();
    addRows(QStringLiteral("Felhasználói listák"), lists, [&](int32_t id, int index) {
        // Taken from the item and not from the text, since two lists may have the same name but
        // not the same position.
        const int32_t position = FelhList->item(index)->data(PositionRole).toInt();
        for (const QByteArray& payload : OwnRestrictions(rkDesignedList, id))
            if (qFromLittleEndian<int32_t>(payload.constData()) == position)
                return false;
        return true;
    });
    // Serves the two tabs of page captions, which differ only in the list and the restriction
    // kind.
    const auto namedRows = [&](const QString& caption, const QListWidget* list, int kind) {
        QStringList objects;
        for (int i = 0; i < list->count(); ++i)
            objects << list->item(i)->text();
        addRows(caption, objects, [&](int32_t id, int index) {
            return !TrimmedPayloads(kind, id, PageCaptionLength).contains(objects[index]);
        });
    };
    namedRows(QStringLiteral("Partner menedzser"), PartnerList, rkPartnerPage);
    namedRows(QStringLiteral("Tétel menedzser"), TetelList, rkItemPage);
    QStringList warehouses;
    for (int i = 0; i < RakList->count(); ++i)
        warehouses << RakList->item(i)->text();
    const QString company = CurrentCompanyFolderName();
    addRows(QStringLiteral("Raktárak"), warehouses, [&](int32_t id, int index) {
        const QString code = warehouses[index].section(u' ', 0, 0);
        for (const QByteArray& payload : OwnRestrictions(rkWarehouse, id))
            if (Trimmed(payload.left(CompanyNameLength)).toUpper() == company
                && Trimmed(payload.mid(CompanyNameLength, WarehouseCodeLength)) == code)
                return false;
        return true;
    });
    // Menu nodes below the first level are indented by one "-" a level; a
    // node is denied with a node above it.
    QStringList nodes;
    // Runs side by side with nodes: the entry at an index holds the ids from the root down to that
    // node, itself included.
    QList<QList<int>> paths;
    // The path is passed by value, so what one branch adds to it does not reach its siblings.
    std::function<void(const QTreeWidgetItem*, int, QList<int>)> walk = [&](const QTreeWidgetItem* node, int level,
                                                                           QList<int> path) {
        path << MenuNodeId(node);
        if (level > 0) {
            // The root is left out as a row but stays in the paths. A node right under it gets no
            // dash, and one at level 3 gets two.
            nodes << QString(level - 1, u'-') + node->text(0);
            paths << path;
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), level + 1, path);
    };
    if (MenuTree->topLevelItemCount() > 0)
        walk(MenuTree->topLevelItem(0), 0, {});
    addRows(QStringLiteral("Menü"), nodes, [&](int32_t id, int index) {
        QSet<int> denied;
        for (const QByteArray& payload : OwnRestrictions(rkMenuItem, id))
            denied.insert(qFromLittleEndian<int16_t>(payload.constData()));
        // The stored denials name only the nodes denied directly, so the whole path is searched to
        // find a denial from above.
        for (const int node : paths[index])
            if (denied.contains(node))
                return false;
        return true;
    });
    return rows;
}

// Builds the whole table in memory first and then writes it to a sheet in a new window. The wait
// cursor is there because each cell of rights may read records again.
void Tfkv32par::ShowDocumentation(bool overview)
{
    TWaitCursor wait;
    const QList<TRightsColumn> columns = DocumentationColumns(overview);
    const QList<QStringList> rows = DocumentationRows(columns, overview);
    QStringList heads = {QStringLiteral("Objektum")};
    for (const TRightsColumn& column : columns)
        heads << column.Name;
    if (overview)
        heads << QStringLiteral("Valós jog");
    QStringList widths = {QStringLiteral("40")};
    // There are at least five widths even for fewer heads: three heads still give one 40 and four
    // 12s, while seven heads give one 40 and six 12s.
    for (qsizetype i = 1; i < std::max<qsizetype>(heads.size(), 5); ++i)
        widths << QStringLiteral("12");
    auto* viewer = new TF1Form(this, false);
    viewer->setWindowTitle(windowTitle());
    {
        TF1Pri pri(viewer->F1Book(), nullptr, widths.join(u','), false);
        pri.WritePageHeader(windowTitle(), QStringLiteral("KARB"));
        pri.WriteRow(1, heads.join(u'|'), QString(heads.size(), u'c'));
        pri.StyleColumnHeader(1, int(heads.size()), viewer->F1Book().Row(), 1);
        for (const QStringList& row : rows) {
            pri.NewLine();
            // The second text has one alignment letter for each cell, left for the first and
            // centred for the others. A caption row has one cell, so it gets just the "l".
            pri.WriteRow(1, row.join(u'|'), u'l' + QString(row.size() - 1, u'c'));
        }
    }
    viewer->show();
}

// Has to run before the function is asked for by its name KARB. The dialog gets the top-level
// window of the caller as its owner, or none when there is no caller.
void RegisterKarbFunction()
{
    RegisterFunctionFactory(QStringLiteral("KARB"), [](QWidget* owner) -> QWidget* {
        return new Tfkv32par(owner ? owner->window() : nullptr);
    });
}
