/*
 * Shows and edits one asset card. current_ is the card on screen, copy_ the state it was loaded in
 * and position_ its place in the file. FormOut writes current_ to the fields, and EszkozLoad
 * collects the fields again before a save or a calculation. Mode() decides what a click means: the
 * button that starts an entry while browsing also saves it. Codes chosen from lists arrive through
 * callbacks, while TakeListChoices collects the asset list, the location picker and the key
 * window.
 */
#include "app/assets/TTAE.h"

#include "app/assets/AssetListStatus.h"
#include "app/assets/TEszkTree.h"
#include "app/assets/TLeirasiKulcsok.h"
#include "app/assets/rules/AssetCard.h"
#include "app/assets/rules/AssetRecords.h"
#include "app/assets/rules/DepreciationEngine.h"
#include "app/assets/rules/LocationTree.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/notes/Tnoteszlap.h"
#include "app/picklists/assets/TEszkozLis.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/partners/AccountLists.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/scopes/TCom.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace assets {
namespace {

namespace op = engine::op;
using ledger::GetText;
using ledger::PutText;
using TKey = uint8_t[engine::kMaxKeyLength];

constexpr int kEvents = 20;       // rows of the movement-code grid
constexpr int kCodedEvents = 18;  // events whose codes the card stores
constexpr int kDocumentColumns = 6;
constexpr int kNumberColumn = 0;
constexpr int kAmountColumn = 4;

const QStringList& MethodNames()
{
    static const QStringList names = {QStringLiteral("Lineáris"), QStringLiteral("Degresszív"),
                                      QStringLiteral("Összeg szerinti"), QStringLiteral("Teljesítmény szerinti"),
                                      QStringLiteral("Egyösszegu")};
    return names;
}

// A documents-list row that sorts its number and amount columns as numbers.
class TDocumentItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        // As text, 10 would sort before 9. Blanks are removed and a decimal comma becomes a point,
        // so "1 234,50" compares as 1234.5; text that is no number counts as 0.
        if (column == kNumberColumn || column == kAmountColumn)
            return text(column).trimmed().replace(u',', u'.').remove(u' ').toDouble()
                < other.text(column).trimmed().replace(u',', u'.').remove(u' ').toDouble();
        return QTreeWidgetItem::operator<(other);
    }
};

// Leaves out byte 0 and pads nothing: {20, 24, 3, 7} gives "24/3/7". Zeros in the other three
// bytes mean no date, whatever byte 0 holds.
QString SlashDate(const uint8_t (&date)[4])
{
    if (date[1] == 0 && date[2] == 0 && date[3] == 0)
        return QString();
    return QStringLiteral("%1/%2/%3").arg(date[1]).arg(date[2]).arg(date[3]);
}

// Looks for an exact match in key keyNum. The key is zero-filled behind the code, and codeLength
// must not exceed engine::kMaxKeyLength. A null file gives false, so callers handle it like a
// missing record.
bool Read(TTopFile* file, void* record, uint16_t length, uint8_t keyNum, const void* code, int codeLength)
{
    TKey key = {};
    std::memcpy(key, code, size_t(codeLength));
    return file != nullptr && QuietOp(*file, op::kGetEqual, record, length, keyNum, key);
}

TSuperIO* NumberField(QWidget* parent, const char* name, const QString& caption, int decimals, int width = 90)
{
    TSuperIO* field = MakeMasterDataField(parent, QLatin1String(name), caption, 15, width, 170);
    field->SetValueType(u'n');
    field->SetValueDec(decimals);
    return field;
}

TSuperIO* DateField(QWidget* parent, const char* name, const QString& caption)
{
    TSuperIO* field = MakeMasterDataField(parent, QLatin1String(name), caption, 10, 100, 100);
    field->SetValueType(u'y');
    return field;
}

} // namespace

TTAE::TTAE(QWidget* owner)
    : TMasterDataForm(owner, QStringLiteral("TAE"), QStringLiteral("TAE fejlap"), QStringLiteral("&Uj")),
      man_(std::make_unique<TTopMan>()), com_(std::make_unique<TCom>())
{
    // "Dolgozó:" names the employees of the payroll's master of today's
    // validity scope; a company without payroll files has none to offer.
    try {
        com_->Scope = com_->ScopeForDate(QDate::currentDate());
        com_->Mtorzs = com_->OpenDictFile(QStringLiteral("mtorzs.bdt"), 3);
    } catch (const EBorvikaException&) {
    }
    MenuUj->setText(QStringLiteral("&Uj eszköz"));
    MenuModos->setText(QStringLiteral("&Módosítás"));
    MenuErvenyesit->setText(QStringLiteral("Érvény&esítés"));
    MenuErvenytelenit->setText(QStringLiteral("Érvény&telenítés"));
    auto* menu = qobject_cast<QMenu*>(MenuUj->parent());
    MnuNotesz = menu->addAction(QStringLiteral("Noteszlap"), this, [this] { NoteszModos(); });
    MnuAktivalt = menu->addAction(QStringLiteral("Aktivált érték"), this, [this] { MnuAktivaltClick(); });
    // The command rewrites the gross value of many cards in one run, so only user number 0 gets to
    // see it.
    MnuAktivalt->setVisible(PrgIni().UserNumber == 0);
    NameObjects({{MnuNotesz, "MnuNotesz"}, {MnuAktivalt, "MnuAktivalt"}});

    PrfStd().ReadTextLines(QStringLiteral("ESZK02"), texts_, 19);
    // The texts are used by index: 0 and 4 head the code grid, 1 and 2 the key window, and 3 to 8
    // the documents list. Missing ones become empty.
    while (texts_.size() < 19)
        texts_ << QString();
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Body->addWidget(Pages);
    BuildCardPage();
    BuildAccountingPage();
    Biz = new QTreeWidget(Pages);
    Biz->setObjectName(QStringLiteral("Biz"));
    Biz->setRootIsDecorated(false);
    Biz->setSelectionBehavior(QAbstractItemView::SelectRows);
    Biz->setColumnCount(kDocumentColumns);
    QStringList heads;
    for (int i = 0; i < kDocumentColumns; ++i)
        heads << texts_.value(3 + i);
    Biz->setHeaderLabels(heads);
    for (int i = 0; i < kDocumentColumns; ++i) {
        // The amount's 12 positions and the event's name are read whole.
        const int least = i == kAmountColumn || i == 1 ? 96 : 40;
        // Eight pixels for each letter of the heading, but no less than the minimum: 15 letters
        // give 120, while 5 letters give 40, or 96 for the event and the amount.
        Biz->setColumnWidth(i, std::max(least, int(heads[i].size()) * 8));
        Biz->headerItem()->setTextAlignment(i, i == kAmountColumn ? Qt::AlignRight : Qt::AlignLeft);
    }
    Biz->setSortingEnabled(true);
    // Column -1 sorts by nothing, so the documents keep the order in which they were read until a
    // heading is clicked.
    Biz->sortByColumn(-1, Qt::AscendingOrder);
    Pages->addTab(Biz, QStringLiteral("&Bizonylatok"));
    notesz = new QPlainTextEdit(Pages);
    notesz->setObjectName(QStringLiteral("notesz"));
    notesz->setReadOnly(true);
    Pages->addTab(notesz, QStringLiteral("Feljegyzések"));

    assetList_ = new TEszkozLis(this);
    assetList_->lista->AssignTopFile(man_->Eszkoz());
    // The panels are refreshed only in the phase lsHipos and only when a record is in the buffer.
    assetList_->lista->OnLsFilter = [this](TLstd* sender, uint8_t phase) {
        if (phase == TLstd::lsHipos && sender->Buffer != nullptr)
            ShowAssetParties(*assetList_, *static_cast<const schema::ESZKOZ_Record*>(sender->Buffer),
                             man_->Ctorzs(), man_->Ugyfel());
        return true;
    };
    locations_ = new TEszkTree(this);
    // Besides hiding the buttons this keeps the window alive after closing; BtnKltgClick and
    // TakeListChoices use locations_ for as long as the card exists.
    locations_->UseAsPicker();
    articles_ = new picklists::TCodePick(this, sizeof current_.ckod, sizeof(schema::CTORZS_Record),
                                         [this](QWidget* window) {
                                             auto* list = new TCikkLista(window, *man_);
                                             return picklists::TPickList(
                                                 list->lista, [list](void* record) { list->Execute(record); });
                                         });
    articles_->SetOnChosen([this](const QByteArray& record) {
        Ckod->SetText(articles_->Code(record));
        // The check runs at once, so that the name belonging to the chosen code appears behind the
        // field.
        CheckArticle();
    });
    partners_ = picklists::TCodePick::Partners(this, *man_);
    partners_->SetOnChosen([this](const QByteArray& record) {
        Partner->SetText(partners_->Code(record));
        CheckPartner();
    });
    jobs_ = picklists::TCodePick::Jobs(this, *man_);
    jobs_->SetOnChosen([this](const QByteArray& record) {
        Munkaszam->SetText(jobs_->Code(record));
        CheckJob();
    });
    movements_ = new picklists::TCodePick(this, 0, sizeof(schema::MOZGAS_Record), [this](QWidget* window) {
        auto* list = new TKontirLis(window);
        list->lista->AssignTopFile(man_->Mozgas());
        return picklists::TPickList(list->lista);
    });
    movements_->SetOnChosen([this](const QByteArray& record) {
        const auto* code = reinterpret_cast<const schema::MOZGAS_Record*>(record.constData());
        // With no current row the index is -1, and the code then goes to the first event.
        const int row = std::max(0, kontirkod->currentRow());
        auto* item = kontirkod->item(row, 1);
        if (item != nullptr)
            item->setText(QString::number(code->kod));
    });

    // The first group of fields has a list to offer, the second has none, so entering a field
    // switches "&Lista" on or off.
    EnableOnEnter(BtnLista, true, {Ckod, Partner, Munkaszam, Dolgozo});
    EnableOnEnter(BtnLista, false, {Lnev, Darab, ado, Szamv, Marad, Brutto, Netto});
    Lszam->OnExit = [this](TCustomSuperIO*) {
        if (Mode() == NewRecord)
            Lszamgen();
        return true;
    };
    // A true result of FocusTowardsListOrPardon skips the check, so an unfinished code brings no
    // refusal on the way to the list or to cancelling. The same holds for the partner and the job.
    Ckod->OnExit = [this](TCustomSuperIO*) { return FocusTowardsListOrPardon() || CheckArticle(); };
    Partner->OnExit = [this](TCustomSuperIO*) { return FocusTowardsListOrPardon() || CheckPartner(); };
    Munkaszam->OnExit = [this](TCustomSuperIO*) { return FocusTowardsListOrPardon() || CheckJob(); };
    Dolgozo->OnExit = [this](TCustomSuperIO*) {
        ShowEmployee();
        return true;
    };
    // The grid entered by mouse or keys: "&Lista" gives the movement codes.
    const auto gridEntered = [this] {
        // BtnListaClick asks this flag first, because the grid does not show up among the field
        // names it otherwise goes by.
        gridLast_ = true;
        BtnLista->setEnabled(Mode() != Browsing);
    };
    connect(kontirkod, &QTableWidget::cellClicked, this, gridEntered);
    connect(kontirkod, &QTableWidget::currentCellChanged, this, gridEntered);
    // Entering a field also leaves the grid; what it does to "&Lista" stays.
    for (TSuperIO* field : {Lszam, Ckod, Lnev, Partner, Munkaszam, Darab, Dolgozo})
        field->OnEnter = [this, enable = field->OnEnter](TCustomSuperIO* entered) {
            // The captured handler is the one EnableOnEnter installed, so these wrappers have to
            // be set after those calls. If it were not called on, entering a field would no longer
            // switch "&Lista".
            gridLast_ = false;
            return !enable || enable(entered);
        };

    resize(640, 560);
    if (!LoadFormPlacement(this))
        CentreForm(this);
    // Creates the cells of the code grid. FormOut and ShowDocuments read and fill these cells, so
    // this has to happen before the first card is shown.
    DefaultLoad();
    Pages->setCurrentIndex(0);
}

TTAE::~TTAE()
{
    SaveFormPlacement(this);
}

void TTAE::BuildCardPage()
{
    auto* page = new QWidget(Pages);
    auto* layout = new QVBoxLayout(page);
    auto* ids = new QGroupBox(QStringLiteral("Azonosító adatok"), page);
    auto* grid = new QGridLayout(ids);
    Lszam = MakeMasterDataField(ids, QStringLiteral("Lszam"), QStringLiteral("Leltári szám:"), 16, 150, 110);
    Ckod = MakeMasterDataField(ids, QStringLiteral("Ckod"), QStringLiteral("Cikkód:"), 8, 90, 110);
    Lnev = MakeMasterDataField(ids, QStringLiteral("Lnev"), QStringLiteral("Megnevezés:"), 40, 320, 110);
    Partner = MakeMasterDataField(ids, QStringLiteral("Partner"), QStringLiteral("Szállító:"), 6, 70, 110);
    Munkaszam = MakeMasterDataField(ids, QStringLiteral("Munkaszam"), QStringLiteral("Munkaszám:"), 12, 110, 110);
    Darab = MakeMasterDataField(ids, QStringLiteral("Darab"), QStringLiteral("Mennyiség:"), 5, 60, 110);
    Darab->SetValueType(u'w');
    Dolgozo = MakeMasterDataField(ids, QStringLiteral("Dolgozo"), QStringLiteral("Dolgozó:"), 6, 70, 110);
    // The text behind these fields shows what the code stands for; the Check methods and
    // ShowEmployee write it.
    for (TSuperIO* field : {Ckod, Partner, Munkaszam, Darab, Dolgozo}) {
        field->SetPostScriptEnabled(true);
        field->SetPostScriptWidth(260);
    }
    Darab->SetPostScript(QStringLiteral("Darab"));
    int row = 0;
    // The seven fields take rows 0 to 6, which leaves row at 7 for the location button and its
    // labels.
    for (TSuperIO* field : {Lszam, Ckod, Lnev, Partner, Munkaszam, Darab, Dolgozo})
        grid->addWidget(field, row++, 0, 1, 3);
    BtnKltg = new QPushButton(QStringLiteral("Köl&tséghely"), ids);
    BtnKltg->setObjectName(QStringLiteral("BtnKltg"));
    KltgHely = new QLabel(ids);
    KltgHely1 = new QLabel(ids);
    NameObjects({{KltgHely, "KltgHely"}, {KltgHely1, "KltgHely1"}});
    grid->addWidget(BtnKltg, row, 0);
    grid->addWidget(KltgHely, row, 1);
    grid->addWidget(KltgHely1, row, 2);
    layout->addWidget(ids);
    auto* dates = new QGroupBox(QStringLiteral("Dátumok"), page);
    auto* dateLayout = new QGridLayout(dates);
    PreAktCheck = new QCheckBox(QStringLiteral("K&orábbi karton:"), dates);
    PreAktCheck->setObjectName(QStringLiteral("PreAktCheck"));
    beDat = DateField(dates, "beDat", QStringLiteral("Beruházás:"));
    AkDat = DateField(dates, "AkDat", QStringLiteral("Aktiválás:"));
    LeDat = DateField(dates, "LeDat", QStringLiteral("Utolsó leírás:"));
    dateLayout->addWidget(PreAktCheck, 0, 0);
    dateLayout->addWidget(beDat, 1, 0);
    dateLayout->addWidget(AkDat, 2, 0);
    dateLayout->addWidget(LeDat, 3, 0);
    layout->addWidget(dates);
    layout->addStretch();
    Pages->addTab(page, QStringLiteral("&Karton fejlap"));
    connect(BtnKltg, &QPushButton::clicked, this, &TTAE::BtnKltgClick);
    connect(PreAktCheck, &QCheckBox::clicked, this, &TTAE::PreAktCheckClick);
}

void TTAE::BuildAccountingPage()
{
    auto* page = new QWidget(Pages);
    auto* layout = new QGridLayout(page);
    auto* methods = new QGroupBox(QStringLiteral("Leírások"), page);
    auto* methodLayout = new QVBoxLayout(methods);
    SpeedButton = new QPushButton(QStringLiteral("L&eírási kulcsok"), methods);
    SpeedButton->setObjectName(QStringLiteral("SpeedButton"));
    kulcsok = NumberField(methods, "kulcsok", QStringLiteral("Kulcsok:"), 0, 40);
    // The field shows the number of keys counted by KeyCount; the keys themselves are typed in the
    // key window.
    kulcsok->SetEditEnabled(false);
    // Alt+A belongs to the menu "&Adatállomány", Alt+U to "&Uj".
    elszamol = new QCheckBox(QStringLiteral("Automatikus el&számolás:"), methods);
    elszamol->setObjectName(QStringLiteral("elszamol"));
    ado = NumberField(methods, "ado", QStringLiteral("Adó törvény szerint:"), 2, 70);
    Szamv = NumberField(methods, "Szamv", QStringLiteral("Számviteli törvény szerint:"), 2, 70);
    LeirTip = MakeMasterDataChoice(methods, QStringLiteral("LeirTip"), QStringLiteral("Leírás típusa:"), MethodNames(),
                                   110);
    Marad = NumberField(methods, "Marad", QStringLiteral("Maradvány érték:"), 2, 110);
    methodLayout->addWidget(SpeedButton);
    for (QWidget* control : std::initializer_list<QWidget*>{kulcsok, elszamol, ado, Szamv, LeirTip, Marad})
        methodLayout->addWidget(control);
    methods->setMinimumWidth(350);
    layout->addWidget(methods, 0, 0);
    auto* values = new QGroupBox(QStringLiteral("Értékek"), page);
    auto* valueLayout = new QVBoxLayout(values);
    NettoCalc = new QPushButton(QStringLiteral("&Netto érték számítás"), values);
    NettoCalc->setObjectName(QStringLiteral("NettoCalc"));
    Brutto = NumberField(values, "Brutto", QStringLiteral("Bruttó:"), 2, 110);
    Netto = NumberField(values, "Netto", QStringLiteral("Nettó:"), 2, 110);
    valueLayout->addWidget(NettoCalc);
    valueLayout->addWidget(Brutto);
    valueLayout->addWidget(Netto);
    layout->addWidget(values, 1, 0);
    auto* codes = new QGroupBox(QStringLiteral("K&ontírozások"), page);
    auto* codeLayout = new QVBoxLayout(codes);
    kontirkod = new QTableWidget(kEvents, 2, codes);
    kontirkod->setObjectName(QStringLiteral("kontirkod"));
    kontirkod->verticalHeader()->hide();
    kontirkod->setColumnWidth(0, 170);
    kontirkod->setColumnWidth(1, 60);
    codeLayout->addWidget(kontirkod);
    codes->setFixedWidth(270);
    layout->addWidget(codes, 0, 1, 2, 1);
    layout->setColumnStretch(0, 1);
    Pages->addTab(page, QStringLiteral("Köny&velési adatok"));
    connect(SpeedButton, &QPushButton::clicked, this, &TTAE::SpeedButtonClick);
    connect(NettoCalc, &QPushButton::clicked, this, &TTAE::NettoCalcClick);
    connect(LeirTip, &TCustomSuperIO::OnSelected, this, &TTAE::LeirTipChange);
}

TDepreciationFiles TTAE::Files() { return TDepreciationFiles::Of(*man_); }

void TTAE::DefaultLoad()
{
    kontirkod->setHorizontalHeaderLabels({texts_.value(4), texts_.value(0)});
    // Events count from 1 and grid rows from 0. FormOut later overwrites the codes of events 1 to
    // 18 with the card's own; rows 19 and 20 keep the general codes set here.
    for (int event = 1; event <= kEvents; ++event) {
        auto* name = new QTableWidgetItem(Kesz().mname[size_t(event)]);
        // Leaves out selecting and editing, so only the code column can be typed in.
        name->setFlags(Qt::ItemIsEnabled);
        kontirkod->setItem(event - 1, 0, name);
        kontirkod->setItem(event - 1, 1, new QTableWidgetItem(QString::number(Kesz().mnum[size_t(event)])));
    }
}

void TTAE::showEvent(QShowEvent* event)
{
    TMasterDataForm::showEvent(event);
    // The first card is loaded once. A window that is hidden and shown again keeps the card it
    // had.
    if (shown_)
        return;
    shown_ = true;
    TKey key = {};
    // Starts with the first asset of key 0. An empty file gives a blank card with position_ 0,
    // which visszaolvas takes to mean that there is nothing to read.
    if (QuietOp(*man_->Eszkoz(), op::kGetFirst, &current_, sizeof current_, 0, key)) {
        man_->Eszkoz()->GetPosition(position_);
    } else {
        EszkozNull();
        position_ = 0;
    }
    copy_ = current_;
    // Today is the first proposal for the last depreciation of a new card; NettoCalcClick replaces
    // it with the date last used.
    TDateTime today = TPrfStdDates::DatumToDate(TPrfStdDates::Today);
    TPrfStdDates::DateToDatum(defaultLastDepreciation_, today);
    DefStat();
}

void TTAE::EszkozNull()
{
    InitAssetRecord(current_);
    // Comes after the initialisation, because the next number is worked out from current_.lszam
    // and written back there.
    Lszamgen();
}

void TTAE::Lszamgen()
{
    // Without automatic numbering the user's own number must stay.
    if (!Kesz().leltarkod)
        return;
    const QString number = NextInventoryNumber(man_->Eszkoz(), GetText(current_.lszam, kInventoryLength),
                                               QString::fromLatin1(Kesz().prekod).trimmed().left(10));
    // The number goes to the record and to the field, because EszkozLoad later takes it from the
    // field.
    PutText(current_.lszam, kInventoryLength, number);
    Lszam->SetText(number);
}

// Shows current_ in full, including the names and documents that have to be looked up. What it
// enables depends on Mode(), so the mode must be set before the call. It overwrites the fields, so
// typed values survive only if EszkozLoad has put them into current_ first.
void TTAE::FormOut()
{
    const Tkesz& kesz = Kesz();
    Darab->SetAsWord(current_.darab);
    Lszam->SetText(GetText(current_.lszam, kInventoryLength));
    Ckod->SetText(GetText(current_.ckod, sizeof current_.ckod));
    Dolgozo->SetText(GetText(current_.dolgozo, sizeof current_.dolgozo));
    ShowEmployee();
    Lnev->SetText(GetText(current_.lnev, sizeof current_.lnev));
    Partner->SetText(GetText(current_.ugyf, sizeof current_.ugyf));
    Munkaszam->SetText(GetText(current_.muszam, sizeof current_.muszam));
    // Called for the names they put behind the fields; their results are not needed. During an
    // entry a missing record also brings up its refusal.
    CheckArticle();
    CheckPartner();
    CheckJob();

    schema::ALHELY_Record location{};
    const QByteArray path(reinterpret_cast<const char*>(current_.hely), kLocationLength);
    if (ReadLocation(man_->Alhely(), path, location)) {
        KltgHely->setText(GetText(location.nev, sizeof location.nev));
        KltgHely1->setText(LocationText(current_.hely));
    } else {
        KltgHely->clear();
        KltgHely1->clear();
    }

    // The first document's date of the event, else the card's own date.
    const auto showDate = [this](TSuperIO* field, uint8_t event, const uint8_t (&own)[3]) {
        // A card without a date of its own shows none, even where documents of the event exist.
        if (own[0] == 0 && own[1] == 0 && own[2] == 0) {
            field->SetDate({});
            return;
        }
        // With a card date of 24/1/5 and a first document that starts on 24/2/1 the field shows
        // 24/2/1. The card's date appears only if there is no such document or it cannot be read.
        TAssetDocument first{};
        const int32_t number = FirstEventDocNumber(current_, event, man_->Bizall());
        if (number != 0 && Read(man_->Bizall(), &first, sizeof first, 0, &number, sizeof number))
            field->SetDate(DateOf(first.toldatum));
        else
            field->SetDate(DateOf3(own));
    };
    showDate(AkDat, kesz.aktivalas, current_.akdatum);
    showDate(beDat, kesz.beruhazas, current_.bedatum);
    elszamol->setChecked(current_.elszamol == 1);
    // Off for the moment; the branch for cards without korabbi turns it on again during an entry.
    // ShowState does not touch this button, so FormOut has to run after a change of mode.
    BtnKltg->setEnabled(false);

    if (current_.korabbi == 1) {
        PreAktCheck->setEnabled(false);
        NettoCalc->setEnabled(false);
        // The end of the last depreciation, else the first activation.
        TAssetDocument document{};
        TKey key = {};
        // Key 1 begins with the inventory number and the event. Four bytes of 255 place the search
        // behind the asset's last depreciation, and kGetLessOrEqual steps back onto it. If there
        // is none, the read lands on another event or asset, which is why both are compared
        // afterwards.
        std::memcpy(key, current_.lszam, kInventoryLength);
        key[kInventoryLength] = kesz.leiras;
        std::memset(key + kInventoryLength + 1, 255, 4);
        PackedDate last{};
        if (QuietOp(*man_->Bizall(), op::kGetLessOrEqual, &document, sizeof document, 1, key)
            && std::memcmp(document.lszam, current_.lszam, kInventoryLength) == 0 && document.aktiv == kesz.leiras)
            last = DateOf(document.igdatum);
        else if (const int32_t first = FirstEventDocNumber(current_, kesz.aktivalas, man_->Bizall());
                 first != 0 && Read(man_->Bizall(), &document, sizeof document, 0, &first, sizeof first))
            last = DateOf(document.toldatum);
        LeDat->SetDate(last);
    } else {
        LeDat->SetDate({});
        const bool editing = Mode() != Browsing;
        PreAktCheck->setEnabled(editing);
        NettoCalc->setEnabled(editing);
        BtnKltg->setEnabled(editing);
    }

    ado->SetAsDouble(current_.akulcs);
    Marad->SetAsDouble(current_.marad);
    Szamv->SetAsDouble(current_.szkulcs);
    // The record counts the methods from 1 and the list from 0. Values outside are pulled to the
    // nearest end: 3 selects index 2, 0 selects index 0 and 9 selects index 4.
    LeirTip->SetItemIndex(std::clamp(int(current_.leirtip) - 1, 0, int(MethodNames().size()) - 1));
    Brutto->SetAsDouble(current_.brutto);
    Netto->SetAsDouble(current_.netto);
    for (int event = 1; event <= kCodedEvents; ++event)
        if (auto* item = kontirkod->item(event - 1, 1))
            item->setText(QString::number(KontirCode(current_, event)));
    kulcsok->SetAsInteger(KeyCount(current_));

    ShowDocuments();
    SetStatusPanels(current_.stat, current_.modosito, current_.moddatum);
    ShowState();
    ShowNotes();
}

void TTAE::ShowDocuments()
{
    Biz->clear();
    TAssetDocument document{};
    TKey key = {};
    std::memcpy(key, current_.lszam, kInventoryLength);
    TTopFile* journal = man_->Bizall();
    // Key 2 begins with the inventory number. With zeros behind it the search starts at the
    // asset's first document, and the walk ends at the first record of another asset.
    for (bool on = QuietOp(*journal, op::kGetGreaterOrEqual, &document, sizeof document, 2, key);
         on && std::memcmp(document.lszam, current_.lszam, kInventoryLength) == 0;
         on = QuietOp(*journal, op::kGetNext, &document, sizeof document, 2, key)) {
        // Documents with stat 0 are not listed; the walk still moves on to the next one.
        if (document.stat == 0)
            continue;
        auto* item = new TDocumentItem(Biz);
        item->setText(0, QString::number(document.bizszam));
        // The name comes from the code grid, where event 1 is in row 0. An event outside 1 to 20
        // leaves the cell empty.
        item->setText(1, document.aktiv >= 1 && document.aktiv <= kEvents && kontirkod->item(document.aktiv - 1, 0)
                             ? kontirkod->item(document.aktiv - 1, 0)->text()
                             : QString());
        item->setText(2, SlashDate(document.toldatum));
        item->setText(3, SlashDate(document.igdatum));
        // Padded to 12 characters: 1234.5 becomes "1234.50" with five blanks in front.
        // TDocumentItem drops the blanks again when it compares amounts.
        item->setText(4, QString::number(document.ertek, 'f', 2).rightJustified(12));
        item->setTextAlignment(4, Qt::AlignRight);
        schema::ALHELY_Record location{};
        if (ReadLocation(man_->Alhely(), QByteArray(reinterpret_cast<const char*>(document.hely), kLocationLength),
                         location))
            item->setText(5, GetText(location.nev, sizeof location.nev) + QStringLiteral(" (")
                                 + LocationText(document.hely) + u')');
    }
}

void TTAE::ShowNotes()
{
    notesz->clear();
    // 0 means that the card has no notes, so nothing is loaded.
    if (current_.notesz == 0)
        return;
    notes::TNotePage page(*man_, notes::kAssetNotes);
    // The page finds its lines through the bytes of the whole asset record, not through the number
    // alone.
    page.Owner = QByteArray(reinterpret_cast<const char*>(&current_), sizeof current_);
    int keysFound = 0;
    QStringList lines;
    for (const notes::TNoteLine& line : page.Load(keysFound))
        lines << line.text;
    notesz->setPlainText(lines.join(u'\n'));
    notesz->moveCursor(QTextCursor::Start);
}

// Enables the controls according to Mode(), the check box for an earlier card, the numbering
// setting and the depreciation method. It changes no values, so it can be run again at any time.
void TTAE::ShowState()
{
    const bool editing = Mode() != Browsing;
    for (QWidget* control : std::initializer_list<QWidget*>{Ckod, Lnev, Darab, Partner, Munkaszam, ado, Szamv,
                                                            LeirTip, Marad, Brutto, Netto, kontirkod, elszamol,
                                                            Dolgozo})
        control->setEnabled(editing);
    // The number identifies the card in the file: it can be typed only for a new card, and only if
    // it is not assigned automatically.
    Lszam->setEnabled(Mode() == NewRecord && !Kesz().leltarkod);
    const bool dates = editing && PreAktCheck->isChecked();
    for (TSuperIO* field : {beDat, AkDat, LeDat})
        field->setEnabled(dates);
    // Does not depend on the mode: while browsing the key window also opens, but SpeedButtonClick
    // then makes it read-only.
    SpeedButton->setEnabled(current_.leirtip != Linear);
    kulcsok->setEnabled(editing && current_.leirtip != Linear);
    if (editing) {
        // "&Lista" starts switched off in an entry and comes on when a field with a list, or the
        // code grid, is entered.
        BtnLista->setEnabled(false);
    } else {
        PreAktCheck->setEnabled(false);
        NettoCalc->setEnabled(false);
    }
}

// The counterpart of FormOut: collects the fields into current_. The location and the keys are not
// among them, because TakeListChoices and ReadKeysBack write those into current_ directly.
void TTAE::EszkozLoad()
{
    PutText(current_.lszam, kInventoryLength, Lszam->Text());
    PutText(current_.lnev, sizeof current_.lnev, Lnev->Text());
    PutText(current_.ckod, sizeof current_.ckod, Ckod->Text());
    PutText(current_.ugyf, sizeof current_.ugyf, Partner->Text());
    PutText(current_.dolgozo, sizeof current_.dolgozo, Dolgozo->Text());
    current_.elszamol = elszamol->isChecked() ? 1 : 0;
    for (int event = 1; event <= kCodedEvents; ++event) {
        const QTableWidgetItem* item = kontirkod->item(event - 1, 1);
        bool ok = false;
        const uint32_t code = item != nullptr ? item->text().trimmed().toUInt(&ok) : 0;
        // Anything that is no number from 0 to 65535 is stored as 0: "65535" is kept, while
        // "65536", "12a" and an empty cell give 0.
        SetKontirCode(current_, event, ok && code <= 0xFFFF ? uint16_t(code) : 0);
    }
    current_.brutto = Brutto->GetAsDouble();
    current_.szkulcs = Szamv->GetAsSingle();
    current_.akulcs = ado->GetAsSingle();
    current_.marad = Marad->GetAsDouble();
    current_.darab = uint16_t(Darab->GetAsWord());
    // No field on the card stands for this value, so it is carried over from the loaded state.
    current_.notesz = copy_.notesz;
    current_.modosito = uint8_t(PrgIni().UserNumber);
    std::memcpy(current_.moddatum, &TPrfStdDates::Today3, 3);
    // The card's dates have three bytes and drop the century; DateOf3 supplies one again when they
    // are read.
    const auto setDate3 = [](uint8_t (&date3)[3], const PackedDate& date) {
        date3[0] = date.Year;
        date3[1] = date.Month;
        date3[2] = date.Day;
    };
    setDate3(current_.bedatum, beDat->GetDate());
    setDate3(current_.akdatum, AkDat->GetDate());
    // List index 0 is stored as method 1, the reverse of the step in FormOut.
    current_.leirtip = uint8_t(LeirTip->GetItemIndex() + 1);
    current_.netto = Netto->GetAsDouble();
    PutText(current_.muszam, sizeof current_.muszam, Munkaszam->Text());
}

// Shows the article's name behind the field and tells whether the code may stay. An empty code is
// accepted. An unknown one only shows the text while browsing, but is refused with false during an
// entry, which makes this usable both from FormOut and as an exit check.
bool TTAE::CheckArticle()
{
    const QString typed = Ckod->Text().trimmed();
    if (typed.isEmpty()) {
        Ckod->SetPostScript(QString());
        return true;
    }
    schema::CTORZS_Record article{};
    const QByteArray code = ledger::FieldBytes(typed, sizeof article.ckod);
    if (Read(man_->Ctorzs(), &article, sizeof article, 0, code.constData(), code.size())) {
        Ckod->SetPostScript(GetText(article.cnev, sizeof article.cnev));
        return true;
    }
    const QString missing = Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"));
    Ckod->SetPostScript(missing);
    if (Mode() != Browsing) {
        ledger::Refuse(missing, typed);
        return false;
    }
    return true;
}

// Follows the rules of CheckArticle for the partner file: empty passes, unknown is refused only
// during an entry.
bool TTAE::CheckPartner()
{
    const QString typed = Partner->Text().trimmed();
    if (typed.isEmpty()) {
        Partner->SetPostScript(QString());
        return true;
    }
    schema::UGYFEL_Record partner{};
    const QByteArray code = ledger::FieldBytes(typed, sizeof partner.kod);
    if (Read(man_->Ugyfel(), &partner, sizeof partner, 0, code.constData(), code.size())) {
        Partner->SetPostScript(GetText(partner.nev, sizeof partner.nev));
        return true;
    }
    const QString missing = Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"));
    Partner->SetPostScript(missing);
    if (Mode() != Browsing) {
        ledger::Refuse(missing, typed);
        return false;
    }
    return true;
}

// Follows the same rules once more, for the job number.
bool TTAE::CheckJob()
{
    const QString typed = Munkaszam->Text().trimmed();
    if (typed.isEmpty()) {
        Munkaszam->SetPostScript(QString());
        return true;
    }
    schema::MUSZAM_Record job{};
    const QByteArray code = ledger::FieldBytes(typed, sizeof job.kod);
    if (Read(man_->Muszam(), &job, sizeof job, 0, code.constData(), code.size())) {
        Munkaszam->SetPostScript(GetText(job.nev, sizeof job.nev));
        return true;
    }
    const QString missing = Tr(QStringLiteral("rsNomuszam=A munkaszám hiányzik a törzsből"));
    Munkaszam->SetPostScript(missing);
    if (Mode() != Browsing) {
        ledger::Refuse(missing, typed);
        return false;
    }
    return true;
}

void TTAE::ShowEmployee()
{
    const QString typed = Dolgozo->Text().trimmed();
    // Unlike the other three codes, an employee who is not found brings no refusal; only the text
    // behind the field changes.
    Dolgozo->SetPostScript(typed.isEmpty() ? QString() : com_->EmployeeName(ledger::FieldBytes(typed, 6)));
}

void TTAE::ChooseEmployee()
{
    const QList<QPair<QString, QByteArray>> employees = com_->ListEmployees(true);
    // With no employees to offer, for example without payroll files, no dialog appears.
    if (employees.isEmpty())
        return;
    QStringList names;
    for (const auto& employee : employees)
        names << employee.first;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DlgDolgozo"));
    dialog.setWindowTitle(QStringLiteral("Dolgozó:"));
    dialog.setLabelText(QStringLiteral("Dolgozó:"));
    dialog.setComboBoxItems(names);
    dialog.setComboBoxEditable(false);
    NameInputDialog(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    const QString name = dialog.textValue();
    // names runs parallel to employees, so the position of the chosen name leads to the key. A
    // name that is not found gives index -1, for which value() returns an empty pair.
    const QByteArray key = employees.value(int(names.indexOf(name))).second;
    Dolgozo->SetText(QString::fromLatin1(key).trimmed());
    Dolgozo->SetPostScript(name);
}

// The first click starts a blank card and the second one saves it. During a modification the click
// does nothing.
void TTAE::BtnUjClick()
{
    if (Mode() == Browsing) {
        // Tab 3 holds the notes, which belong to a stored card. Saving or BtnPardonClick brings
        // the tab back.
        Pages->setTabVisible(3, false);
        // Set before EszkozNull, ModStat and FormOut, because what the latter two enable depends
        // on the mode. position_ is left alone, so that cancelling can return to the card shown
        // before.
        SetMode(NewRecord);
        EszkozNull();
        copy_ = current_;
        PreAktCheck->setChecked(false);
        ModStat();
        FormOut();
        // FormOut sets this field itself, so the proposed date has to follow it.
        LeDat->SetDate(defaultLastDepreciation_);
        Pages->setCurrentIndex(0);
        (Kesz().leltarkod ? Ckod : Lszam)->Activate();
        return;
    }
    if (Mode() != NewRecord)
        return;
    EszkozLoad();
    // Stays empty unless the box for an earlier card is ticked; the two dates then reach
    // InsertAsset together.
    std::optional<TEarlierCard> earlier;
    if (PreAktCheck->isChecked())
        earlier = TEarlierCard{AkDat->GetDate(), LeDat->GetDate()};
    // Noted before the save, because the later changes of mode and controls can move the focus. If
    // the save came from the button itself, the next blank card opens right away.
    const bool again = focusWidget() == BtnUj;
    const QString refused = InsertAsset(Files(), current_, earlier, position_);
    if (!refused.isEmpty()) {
        // The typed card stays for another try.
        ledger::Refuse(refused);
        return;
    }
    ++SavedCount;
    // Taken only after a successful insert, so copy_ matches the card as it was saved.
    copy_ = current_;
    SetMode(Browsing);
    Pages->setTabVisible(3, true);
    DefStat();
    // The mode is Browsing again by now, so this call takes the first branch and ends there.
    if (again)
        BtnUjClick();
}

// The first click loads the card for editing and the second one saves it. During the entry of a
// new card the click does nothing.
void TTAE::BtnModosClick()
{
    if (Mode() == Browsing) {
        schema::ESZKOZ_Record found{};
        const QByteArray number = ledger::FieldBytes(Lszam->Text(), kInventoryLength);
        // Read anew by the number on screen instead of using current_, so the edit starts from
        // what the file holds now.
        if (!Read(man_->Eszkoz(), &found, sizeof found, 0, number.constData(), kInventoryLength)) {
            ledger::Refuse(Tr(QStringLiteral("rsNoexist=Nem létezik")), Lszam->Text().trimmed());
            return;
        }
        // A card with stat 0 is invalid and cannot be edited until RekordErvClick makes it valid
        // again.
        if (found.stat == 0) {
            ledger::Refuse(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")), Lszam->Text().trimmed());
            return;
        }
        man_->Eszkoz()->GetPosition(position_);
        current_ = found;
        // UpdateAsset receives this state next to the typed card and can answer with
        // kChangedByAnother.
        copy_ = found;
        SetMode(Modification);
        PreAktCheck->setChecked(false);
        ModStat();
        FormOut();
        Pages->setCurrentIndex(0);
        Ckod->Activate();
        return;
    }
    if (Mode() != Modification)
        return;
    EszkozLoad();
    std::optional<TEarlierCard> earlier;
    if (PreAktCheck->isChecked())
        earlier = TEarlierCard{AkDat->GetDate(), LeDat->GetDate()};
    const QString refused = UpdateAsset(Files(), current_, copy_, earlier, position_);
    // Any other refusal keeps the mode and the typed values. A change by another user ends the
    // entry instead, since the card was based on an outdated state.
    if (!refused.isEmpty() && refused != QString::fromUtf8(kChangedByAnother)) {
        // The typed card stays for another try.
        ledger::Refuse(refused);
        return;
    }
    // Saved, or changed by another user meanwhile: that version is shown.
    SetMode(Browsing);
    // Comes before the message, so the stored version is already on screen when the user reads
    // why.
    visszaolvas();
    if (!refused.isEmpty())
        ledger::Refuse(refused);
}

// Loads the card at position_ again and shows it, dropping whatever was typed. If position_ is 0
// or the read fails, current_ is shown as it stands.
void TTAE::visszaolvas()
{
    TKey key = {};
    schema::ESZKOZ_Record stored{};
    man_->Eszkoz()->DataLen = sizeof stored;
    const bool saved = man_->Eszkoz()->ErrorMsg;
    // A failed read is handled here without a message; the former setting is put back afterwards,
    // because other code uses the same file object.
    man_->Eszkoz()->ErrorMsg = false;
    if (position_ != 0 && man_->Eszkoz()->GetDirect(position_, &stored, 0, key))
        current_ = stored;
    man_->Eszkoz()->ErrorMsg = saved;
    copy_ = current_;
    DefStat();
}

void TTAE::DefStat()
{
    TMasterDataForm::DefStat();
    // Every return to the resting state thus also shows current_ again, so callers need no FormOut
    // of their own.
    FormOut();
}

void TTAE::ModStat()
{
    TMasterDataForm::ModStat();
    ShowState();
}

void TTAE::BtnPardonClick()
{
    if (Mode() == Browsing) {
        close();
        return;
    }
    Pages->setTabVisible(3, true);
    SetMode(Browsing);
    // A cancelled new card never changed position_, so the card shown before it comes back.
    visszaolvas();
}

void TTAE::BtnListaClick()
{
    if (Mode() == Browsing) {
        // The list works on a copy, so current_ stays untouched until TakeListChoices accepts the
        // choice.
        chosenAsset_ = current_;
        assetList_->lista->Execute(&chosenAsset_);
        return;
    }
    if (gridLast_) {
        movements_->OpenAt(QString());
        return;
    }
    // The click has moved the focus to the button, so the field is found by the name of the last
    // one entered.
    const QString last = SIOLastName();
    if (last == Ckod->objectName())
        articles_->Open(Ckod);
    else if (last == Partner->objectName())
        partners_->Open(Partner);
    else if (last == Munkaszam->objectName())
        jobs_->Open(Munkaszam);
    else if (last == Dolgozo->objectName())
        ChooseEmployee();
}

void TTAE::TakeListChoices()
{
    // keys_ is set only while a key window exists; ReadKeysBack clears it, so its keys are taken
    // once.
    if (keys_ != nullptr)
        ReadKeysBack();
    // The choice counts only while browsing, because it would otherwise replace a card that is
    // being edited.
    if (assetList_ != nullptr && TakePickListChoice(assetList_->lista->ExitCode) && Mode() == Browsing) {
        schema::ESZKOZ_Record found{};
        // Only the number is used from the list's copy. Reading the record again gives its current
        // content and puts the file on it, so GetPosition returns the matching position.
        if (Read(man_->Eszkoz(), &found, sizeof found, 0, chosenAsset_.lszam, kInventoryLength)) {
            current_ = found;
            copy_ = found;
            man_->Eszkoz()->GetPosition(position_);
        }
        FormOut();
    }
    if (locations_ != nullptr && locations_->Chosen) {
        // Reset at once, or the next call would take the same location again.
        locations_->Chosen = false;
        // The location goes only into current_ and reaches the file with the next save of the
        // card.
        std::memcpy(current_.hely, &locations_->Record, kLocationLength);
        FormOut();
    }
}

void TTAE::StepRecord(bool forward)
{
    schema::ESZKOZ_Record next{};
    if (!StepInListOrder(*assetList_->lista, forward, &next, position_)) {
        // Past either end the walk starts again at the other.
        TKey key = {};
        // In an empty file this read fails too, and the card on screen stays as it is.
        if (!QuietOp(*man_->Eszkoz(), forward ? op::kGetFirst : op::kGetLast, &next, sizeof next, 0, key))
            return;
        man_->Eszkoz()->GetPosition(position_);
    }
    current_ = next;
    copy_ = next;
    FormOut();
}

// Marks the asset on screen as valid (1) or invalid (0). The record is read fresh and only stat is
// changed, so the other fields keep what the file holds.
void TTAE::SetStateValid(uint8_t valid)
{
    schema::ESZKOZ_Record stored{};
    const QByteArray number = ledger::FieldBytes(Lszam->Text(), kInventoryLength);
    if (!Read(man_->Eszkoz(), &stored, sizeof stored, 0, number.constData(), kInventoryLength)) {
        ledger::Refuse(Tr(QStringLiteral("rsNoexist=Nem létezik")), Lszam->Text().trimmed());
        return;
    }
    stored.stat = valid;
    TKey key = {};
    // kUpdate rewrites the record the file stands on, which is the one just read; no other
    // operation on this file may come between the two.
    if (!QuietOp(*man_->Eszkoz(), op::kUpdate, &stored, sizeof stored, 0, key)) {
        ledger::Refuse(man_->Eszkoz()->StatusText());
        return;
    }
    man_->Eszkoz()->GetPosition(position_);
    current_ = stored;
    copy_ = stored;
    FormOut();
}

void TTAE::RekordErvClick() { SetStateValid(1); }

void TTAE::RekordErvtlenClick() { SetStateValid(0); }

void TTAE::NoteszModos()
{
    schema::ESZKOZ_Record stored{};
    // A card that is not stored yet has no record here, so the notes page does not open for it.
    if (!Read(man_->Eszkoz(), &stored, sizeof stored, 0, current_.lszam, kInventoryLength))
        return;
    Tnoteszlap page(this, *man_, notes::kAssetNotes);
    page.Page.Owner = QByteArray(reinterpret_cast<const char*>(&stored), sizeof stored);
    ShowModalScripted(&page);
    // The notes page may have changed the stored card, so it is read back and shown with its
    // present notes.
    visszaolvas();
}

// Walks through all assets and stores the sum of the activation documents as gross value where
// none exists. An asset with brutto 0 and activations of 100 and 50 gets 150. A failed write ends
// the run; cards written before it keep their new value.
void TTAE::MnuAktivaltClick()
{
    const Tkesz& kesz = Kesz();
    TTopFile* file = man_->Eszkoz();
    schema::ESZKOZ_Record asset{};
    TKey key = {};
    for (bool on = QuietOp(*file, op::kGetFirst, &asset, sizeof asset, 0, key); on;
         on = QuietOp(*file, op::kGetNext, &asset, sizeof asset, 0, key)) {
        // A card is skipped if it already has a gross value or if its documents of one of these
        // three events add up to anything but 0.
        if (asset.brutto != 0 || SumEventAmounts(kesz.ertbrutto, asset.lszam, man_->Bizall()) != 0
            || SumEventAmounts(kesz.selejt, asset.lszam, man_->Bizall()) != 0
            || SumEventAmounts(kesz.rendbrutto, asset.lszam, man_->Bizall()) != 0)
            continue;
        // Puts the card being processed on screen, still with its old gross value.
        current_ = asset;
        FormOut();
        asset.brutto = SumEventAmounts(kesz.aktivalas, asset.lszam, man_->Bizall());
        // Writes to the record the walk stands on. Only brutto changes, not the inventory number,
        // so the following kGetNext continues from the same place.
        if (!QuietOp(*file, op::kUpdate, &asset, sizeof asset, 0, key)) {
            ledger::Refuse(file->StatusText());
            return;
        }
    }
    // The loop left another asset in current_; this returns to the card at position_.
    visszaolvas();
}

void TTAE::NettoCalcClick()
{
    // Remembered as the proposal that BtnUjClick offers for the next new card.
    defaultLastDepreciation_ = LeDat->GetDate();
    // The calculation works on current_, so values typed but not yet saved have to be taken over
    // first.
    EszkozLoad();
    current_.netto = NetValue(Files(), current_, LeDat->GetDate());
    Netto->SetAsDouble(current_.netto);
}

void TTAE::PreAktCheckClick()
{
    // The same condition as in ShowState, applied at once because a click on the box does not run
    // that method.
    const bool dates = PreAktCheck->isChecked() && Mode() != Browsing;
    for (TSuperIO* field : {beDat, AkDat, LeDat})
        field->setEnabled(dates);
}

void TTAE::LeirTipChange()
{
    current_.leirtip = uint8_t(LeirTip->GetItemIndex() + 1);
    // The linear method uses no keys. They are cleared in current_, so switching back to another
    // method starts without any.
    if (current_.leirtip == Linear)
        for (float& key : current_.kulcs)
            key = 0;
    SpeedButton->setEnabled(current_.leirtip != Linear);
    kulcsok->setEnabled(current_.leirtip != Linear);
    LeirKeyLoad();
}

void TTAE::LeirKeyLoad()
{
    kulcsok->SetAsInteger(KeyCount(current_));
    // Without an open key window only the count needs refreshing.
    if (keys_ == nullptr)
        return;
    // Century 20 and year byte 24 give 2024. An all-zero activation date gives 0, which makes the
    // rows count from 1 instead of showing calendar years.
    const int activationYear = current_.akdatum[0] == 0 && current_.akdatum[1] == 0 && current_.akdatum[2] == 0
        ? 0
        : DateOf3(current_.akdatum).Century * 100 + current_.akdatum[0];
    QList<QPair<int, QString>> rows;
    const int count = KeyCount(current_);
    // An activation in 2024 with three keys gives the rows 2024, 2025 and 2026; without a date
    // they are 1, 2 and 3.
    for (int i = 0; i < count; ++i)
        rows.append({activationYear != 0 ? activationYear + i : i + 1, QString::number(current_.kulcs[i], 'f', 2)});
    // At least one row is offered, so there is a cell to type the first key in and a year for
    // UjsorClick to count on from.
    if (rows.isEmpty())
        rows.append({activationYear != 0 ? activationYear : 1, QString()});
    keys_->SetRows(rows);
}

void TTAE::SpeedButtonClick()
{
    // Only one key window may be open, because ReadKeysBack reads from the single pointer keys_.
    if (keys_ != nullptr)
        return;
    // The years are derived from akdatum, so the typed activation date must be in current_ before
    // LeirKeyLoad runs.
    EszkozLoad();
    keys_ = new TLeirasiKulcsok(this);
    keys_->lista->setHorizontalHeaderLabels({texts_.value(1), texts_.value(2)});
    keys_->SetEditing(Mode() != Browsing);
    // Needs keys_ to be set already, as it fills no rows without a window.
    LeirKeyLoad();
    keys_->move(pos() + QPoint(202, 220));
    keys_->show();
    keys_->activateWindow();
}

void TTAE::ReadKeysBack()
{
    // The table holds 30 keys: rows past them are left out.
    for (float& key : current_.kulcs)
        key = 0;
    for (int row = 0; row < keys_->lista->rowCount() && row < 30; ++row) {
        // The first empty key ends the list: from 20, 15, empty, 10 only 20 and 15 are taken, and
        // the rest stay 0.
        const QTableWidgetItem* item = keys_->lista->item(row, 1);
        if (item == nullptr || item->text().trimmed().isEmpty())
            break;
        // Accepts comma or point: "12,5" and "12.5" both give 12.5. Text that is no number gives
        // 0.
        current_.kulcs[row] = item->text().trimmed().replace(u',', u'.').toFloat();
    }
    kulcsok->SetAsInteger(KeyCount(current_));
    // Deleted only when control is back in the event loop, so the window can still finish an event
    // it is handling. Clearing keys_ lets SpeedButtonClick open a new window.
    keys_->deleteLater();
    keys_ = nullptr;
}

void TTAE::BtnKltgClick()
{
    // Drops an earlier choice, so closing the picker without choosing changes nothing. show()
    // returns at once; TakeListChoices collects the result later.
    locations_->Chosen = false;
    locations_->show();
}

QWidget* CreateTAE(QWidget* owner)
{
    return new TTAE(owner ? owner->window() : nullptr);
}

} // namespace assets
