/*
 * Shows one partner record as a tabbed card and stores what is changed on it. Record is the copy
 * being shown: FormOut brings it to the controls and sets what may be typed in for the three
 * states (browsing, new, modification), and TakeFields brings the controls back into it before a
 * save. position_ tells which stored record that copy belongs to, and SavedCopy holds it as it was
 * read, so that a rewrite can find out whether it has changed since. The exit handlers check
 * fields as the focus leaves them, and the save commands repeat the checks that matter most.
 * Linked partners open on cards of their own, which are not modal; their results are taken later
 * by TakeLinkCards.
 */
#include "app/masterdata/partnercard/TPartner.h"

#include "app/crm/events/TFrameEvents.h"
#include "app/crm/window/TfrmCRM.h"
#include "app/frames/functions/Openers.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/cardcommon/CardFields.h"
#include "app/masterdata/cardcommon/CardWindows.h"
#include "app/masterdata/partnercard/BankAccountField.h"
#include "app/masterdata/partnercard/TLinkedPartnerForm.h"
#include "app/masterdata/partnercard/TTelepForm.h"
#include "app/masterdata/partnersites/PartnerSites.h"
#include "app/picklists/articles/CikkListaRow.h"
#include "app/picklists/common/PostalCodes.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "app/picklists/common/TLevCimForm.h"
#include "app/records/partners/PartnerRecord.h"
#include "app/records/users/UserVisibility.h"
#include "app/search/TPartnerIndex.h"
#include "app/users/SelectUserOrGroup.h"
#include "app/users/UserPicking.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/AccessKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdCheckDigits.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/settings/ModuleFlags.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QInputDialog>
#include <QLabel>
#include <QStatusBar>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace op = engine::op;
using ledger::GetText;
using ledger::PutText;

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

// The order is the order of the stored flags: the first eight boxes are bits 0 to 7 of kapcs, the
// last two are bits 0 and 1 of kapcs2. Moving a caption here would give its box another flag.
const char* const kKindCaptions[10] = {"(&1) Bizt. pénztár", "(&2) Partner gyüjtö ", "(&3) Bank ",
                                       "(&4) Fizetö központ ", "(&5) Szállító/Vevö", "(&6) Raktár ",
                                       "(&7) Üzem ", "(&8) OnLine gyüjtés", "(&9) Idegen készlet",
                                       "(&0) Foglalásmentes"};

TSuperIO* PartnerField(QWidget* parent, const QString& name, const QString& caption, int length, int width)
{
    return MakeMasterDataField(parent, name, caption, length, width, 120);
}

// Whole numbers of up to six characters; a caller that needs another length sets it afterwards, as
// tipus (3) and EdiAzon (13) do.
TSuperIO* PartnerNumberField(QWidget* parent, const QString& name, const QString& caption, int width)
{
    TSuperIO* field = PartnerField(parent, name, caption, 6, width);
    field->SetValueType(u'n');
    field->SetValueDec(0);
    return field;
}

// The role of a link, as its creation question names it.
QString LinkRoleText(uint8_t kind)
{
    // A kind that is neither of the two tested is named as a collector, so a new role needs a test
    // of its own here.
    if (kind == partner_kind::kPayingCentre)
        return Tr(QStringLiteral("rsPfizkp=Fizető központ"));
    if (kind == partner_kind::kBank)
        return Tr(QStringLiteral("rsPbank=Bank"));
    return Tr(QStringLiteral("rsPgyujto=Partner gyűjtő"));
}

// Looks up a code on key 0. The code must be blank-padded to its six bytes, as PutText leaves it,
// for the match is exact. The read moves the partner file's cursor, so after it the card's own
// partner has to be found again through position_.
bool ReadPartner(TTopFile& partners, const char (&code)[6], schema::UGYFEL_Record& partner)
{
    TKey key = {};
    std::memcpy(key, code, 6);
    return QuietOp(partners, op::kGetEqual, &partner, sizeof partner, 0, key);
}

} // namespace

// Builds menus and pages first, then the exit handlers, then takes the files, and shows the first
// partner last. FormOut touches nearly every control and reads the partner file, so it cannot be
// called before all of these are in place.
TPartner::TPartner(QWidget* owner)
    : TMasterDataForm(owner, QStringLiteral("Partner"), QStringLiteral("Partnerek adatai"), QStringLiteral("&Uj")),
      man_(std::make_unique<TTopMan>())
{
    MenuUj->setText(QStringLiteral("&Uj partner"));
    MenuModos->setText(QStringLiteral("&Módosítás"));
    MenuErvenyesit->setText(QStringLiteral("Érvény&esítés"));
    MenuErvenytelenit->setText(QStringLiteral("Érvény&telenítés"));
    auto* menu = qobject_cast<QMenu*>(MenuUj->parent());
    MenuTorlendo = new QAction(QStringLiteral("Törlésre kijelölt"), this);
    MenuTorlendo->setCheckable(true);
    // Inserted before the entry at 4, this one becomes number 4 itself; the next goes in at 5,
    // where the connect finds it by the same index. Another entry added ahead of them shifts all
    // three numbers.
    menu->insertAction(menu->actions().value(4), MenuTorlendo);
    menu->insertAction(menu->actions().value(5), new QAction(QStringLiteral("Levelezési cím törlés"), this));
    connect(menu->actions().value(5), &QAction::triggered, this, [this] { LevcimTorlesClick(); });
    auto* ownerCommand = new QAction(QStringLiteral("Tulajdonos"), this);
    // Goes in before the last entry, which therefore stays last.
    menu->insertAction(menu->actions().constLast(), ownerCommand);
    connect(ownerCommand, &QAction::triggered, this, [this] { TulajdonosClick(); });

    QList<TSysr::TCountry> countries;
    Sysr().LoadCountries(countries);
    countryCount_ = int(countries.size());
    // Shown in Hungarian alphabetical order; the record keeps the table's index.
    const QCollator order(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // From here on a row of the list is not the country's number. countryOrder_ leads from the row
    // to the number: if it holds 5, 0, 3, choosing row 2 stores 3, and a stored 3 is shown as row
    // 2.
    std::stable_sort(countries.begin(), countries.end(),
                     [&order](const TSysr::TCountry& a, const TSysr::TCountry& b) { return order(a.Name, b.Name); });
    QStringList countryNames;
    // The home country is found by the first two letters of the own company's country code. It is
    // what a new partner gets and what stands in for a stored number outside the table.
    const QString home = OwnCountryCode().left(2);
    for (const TSysr::TCountry& country : countries) {
        countryNames << country.Name;
        countryOrder_ << country.Index;
        if (country.Code == home)
            HomeCountryIndex = country.Index;
    }

    Pages = new QTabWidget(this);
    auto* basic = new QWidget(Pages);
    auto* basicGrid = new QGridLayout(basic);
    auto* group = new QGroupBox(QStringLiteral("Part&ner alapadatok"), basic);
    auto* groupGrid = new QGridLayout(group);
    pkod = PartnerField(group, QStringLiteral("kod"), QStringLiteral("Partner kód:"), 6, 70);
    pkod->CodeArea = true;
    NATO = new QCheckBox(QStringLiteral("NATO tag"), group);
    NATO->setObjectName(QStringLiteral("NATO"));
    EVA = new QCheckBox(QStringLiteral("EVA"), group);
    EVA->setObjectName(QStringLiteral("EVA"));
    nev = PartnerField(group, QStringLiteral("nev"), QStringLiteral("Partner név:"), 40, 300);
    iranyitoszam = PartnerNumberField(group, QStringLiteral("iranyitoszam"), QStringLiteral("Ir.sz., város:"), 50);
    varos = PartnerField(group, QStringLiteral("varos"), QStringLiteral("Város:"), 30, 220);
    utca = PartnerField(group, QStringLiteral("utca"), QStringLiteral("Utca, házsz.:"), 30, 220);
    Orszag = MakeMasterDataChoice(group, QStringLiteral("Orszag"), QStringLiteral("Ország:"), countryNames, 120);
    Orszag->SetEditWidth(220);
    bankszla = PartnerField(group, QStringLiteral("bankszla"), QStringLiteral("Bankszámla:"), 16, 160);
    adoszam = PartnerField(group, QStringLiteral("adoszam"), QStringLiteral("Adószám:"), 20, 160);
    EUadoszam = PartnerField(group, QStringLiteral("EUadoszam"), QStringLiteral("EU adószám:"), 20, 160);
    KonszTip = MakeMasterDataChoice(group, QStringLiteral("KonszTip"), QStringLiteral("Konszolidálás:"),
                                    BorvikaCodeItems(szKonszTip), 120);
    tipus = PartnerNumberField(group, QStringLiteral("tipus"), QStringLiteral("Lista vezérlő:"), 40);
    tipus->SetMaxLength(3);
    deviza = PartnerField(group, QStringLiteral("deviza"), QStringLiteral("Deviza:"), 3, 40);
    int row = 0;
    groupGrid->addWidget(pkod, row, 0);
    groupGrid->addWidget(NATO, row, 1);
    groupGrid->addWidget(EVA, row++, 2);
    for (TSuperIO* field : {nev, iranyitoszam, varos, utca, Orszag, bankszla, adoszam, EUadoszam, KonszTip, tipus,
                            deviza})
        groupGrid->addWidget(field, row++, 0, 1, 3);
    basicGrid->addWidget(group, 0, 0, 2, 1);

    auto* terms = new QGroupBox(QStringLiteral("F&izetési feltételek"), basic);
    auto* termsGrid = new QVBoxLayout(terms);
    fizmodnevek = MakeMasterDataChoice(terms, QStringLiteral("fizmodnevek"), QStringLiteral("Mód:"),
                                       BorvikaCodeItems(szFizetes), 120);
    FizHatTip = MakeMasterDataChoice(terms, QStringLiteral("FizHatTip"), QStringLiteral("Tipus:"),
                                     {QStringLiteral("Normál"), QStringLiteral("Teljesítés"), QStringLiteral("Egyedi")},
                                     120);
    fizhat = PartnerNumberField(terms, QStringLiteral("fizhat"), QStringLiteral("Határidő:"), 40);
    fizhat->SetPostScript(QStringLiteral("nap"));
    fizhat->SetPostScriptEnabled(true);
    fizhat->SetPostScriptWidth(30);
    hlimit = PartnerNumberField(terms, QStringLiteral("hlimit"), QStringLiteral("Hitel-limit:"), 70);
    hlimit->SetPostScript(QStringLiteral("HE"));
    hlimit->SetPostScriptEnabled(true);
    hlimit->SetPostScriptWidth(30);
    HlimitNap = MakeMasterDataField(terms, QStringLiteral("HlimitNap"), QStringLiteral("Hitel-határidő hosszabbítás:"),
                                    3, 40, 170);
    HlimitNap->SetValueType(u'n');
    HlimitNap->SetValueDec(0);
    HlimitNap->SetPostScript(QStringLiteral("nap"));
    HlimitNap->SetPostScriptEnabled(true);
    HlimitNap->SetPostScriptWidth(30);
    for (TSuperIO* field : {fizmodnevek, FizHatTip, fizhat, hlimit, HlimitNap})
        termsGrid->addWidget(field);
    auto* kinds = new QGroupBox(QStringLiteral("Tulajd&onságok"), basic);
    kinds->setObjectName(QStringLiteral("GbTulajdonsag"));
    auto* kindGrid = new QGridLayout(kinds);
    // Two columns of five: box 7 comes to row 2 of the second column.
    for (int i = 0; i < 10; ++i) {
        Kinds[i] = new QCheckBox(QString::fromUtf8(kKindCaptions[i]), kinds);
        kindGrid->addWidget(Kinds[i], i % 5, i / 5);
    }
    basicGrid->addWidget(terms, 0, 1);
    basicGrid->addWidget(kinds, 1, 1);
    Pages->addTab(basic, QStringLiteral("Alapa&datok"));

    auto* other = new QWidget(Pages);
    auto* otherGrid = new QGridLayout(other);
    fizkozp = PartnerField(other, QStringLiteral("fizkozp"), QStringLiteral("Fiz. közp.:"), 6, 70);
    bank = PartnerField(other, QStringLiteral("bank"), QStringLiteral("Bank:"), 6, 70);
    Gy1 = PartnerField(other, QStringLiteral("Gy1"), QStringLiteral("Gyűjtő 1:"), 6, 70);
    Gy2 = PartnerField(other, QStringLiteral("Gy2"), QStringLiteral("Gyűjtő 2:"), 6, 70);
    LevCim = PartnerField(other, QStringLiteral("LevCim"), QStringLiteral("Levelezés:"), 6, 70);
    // The code of the mailing address is not typed; it is set by LevelezesClick and cleared by
    // LevcimTorlesClick.
    LevCim->SetEditEnabled(false);
    BtnLevelezes = new QPushButton(QStringLiteral("Le&velezés"), other);
    BtnLevelezes->setAutoDefault(false);
    connect(BtnLevelezes, &QPushButton::clicked, this, [this] { LevelezesClick(); });
    Stock = PartnerField(other, QStringLiteral("Stock"), QStringLiteral("Raktár:"), 6, 70);
    munkaszam = PartnerField(other, QStringLiteral("munkaszam"), QStringLiteral("Munkaszám:"), 12, 110);
    Lkod = PartnerField(other, QStringLiteral("Lkod"), QStringLiteral("Azonosító:"), 15, 130);
    bizomanyos = PartnerField(other, QStringLiteral("bizomanyos"), QStringLiteral("Bizományos:"), 6, 70);
    row = 0;
    for (TSuperIO* field : {fizkozp, bank, Gy1, Gy2, LevCim, Stock, munkaszam, Lkod, bizomanyos}) {
        // The text after a field shows the name that belongs to the code. Lkod is the one field
        // here that names no other record, so it has none.
        field->SetPostScriptEnabled(field != Lkod);
        field->SetPostScriptWidth(260);
        otherGrid->addWidget(field, row++, 0);
    }
    // Row 4 is the place of LevCim in the loop above, just as rows 0 to 3 belong to the four link
    // fields whose buttons follow. Reordering that list means moving the buttons too.
    otherGrid->addWidget(BtnLevelezes, 4, 1);
    // "Fiz. &közp.", "&Bank", "Gyűjtő &1", "Gyűjtő &2": the linked partner's card.
    const struct {
        const char* caption;
        TSuperIO* field;
        uint8_t kind;
    } linkButtons[] = {{"Fiz. &közp.", fizkozp, partner_kind::kPayingCentre},
                       {"&Bank", bank, partner_kind::kBank},
                       {"Gyűjtő &1", Gy1, partner_kind::kCollector},
                       {"Gyűjtő &2", Gy2, partner_kind::kCollector}};
    // The same order is used for LinkCards, where TakeLinkCards takes 0 as the paying centre, 1 as
    // the bank, and 2 and 3 as the collectors.
    for (int i = 0; i < 4; ++i) {
        const auto& link = linkButtons[i];
        LinkButtons[i] = new QPushButton(QString::fromUtf8(link.caption), other);
        LinkButtons[i]->setAutoDefault(false);
        // Without a focus of its own the button leaves it in the field, so a click does not run
        // LinkExit first, which would already ask about creating the partner that LinkButtonClick
        // is about to handle.
        LinkButtons[i]->setFocusPolicy(Qt::NoFocus);
        otherGrid->addWidget(LinkButtons[i], i, 1);
        // The field and kind are captured by value, since linkButtons is a local array that is
        // gone when the constructor returns.
        connect(LinkButtons[i], &QPushButton::clicked, this, [this, field = link.field, kind = link.kind] {
            LinkButtonClick(field, kind, LinkRoleText(kind));
        });
    }
    auto* sitesGroup = new QGroupBox(QStringLiteral("Telephelyek"), other);
    SitesGroup = sitesGroup;
    sitesGroup->setObjectName(QStringLiteral("GbTelephely"));
    auto* sitesLayout = new QVBoxLayout(sitesGroup);
    SitesList = new QTreeWidget(sitesGroup);
    SitesList->setObjectName(QStringLiteral("TelephLista"));
    SitesList->setRootIsDecorated(false);
    SitesList->setHeaderLabels({QStringLiteral("Sor"), QStringLiteral("Neve"), QStringLiteral("Irszám"),
                                QStringLiteral("Város"), QStringLiteral("Utca, Házszám"),
                                QStringLiteral("EDI Azonosító")});
    for (const auto& [column, width] : {std::pair{0, 30}, {1, 200}, {3, 120}, {4, 132}, {5, 150}})
        SitesList->setColumnWidth(column, width);
    // The popup menu answers the context-menu key too.
    SitesList->setContextMenuPolicy(Qt::ActionsContextMenu);
    SitesList->addAction(QStringLiteral("Új telephely"), this, [this] { NewSite(); });
    SitesList->addAction(QStringLiteral("Módosítás"), this, [this] { ModifySite(); });
    SitesList->addAction(QStringLiteral("Törlés"), this, [this] { DeleteSite(); });
    sitesLayout->addWidget(SitesList);
    otherGrid->addWidget(sitesGroup, row, 0);
    // With the setting off the group stays hidden, and FormOut does not fill its list either.
    sitesGroup->setVisible(Sysr().teleph);
    Pages->addTab(other, QStringLiteral("&Egyéb adatok"));
    // The balance page is added in every case and is page 2; the user data and CRM pages come only
    // with their settings. Page numbers after it therefore vary, and later pages are told apart by
    // their widget.
    SetUpBalanceChart();
    SetUpUserFields();
    SetUpCrmPages();

    auto* transfer = new QWidget(Pages);
    auto* transferGrid = new QGridLayout(transfer);
    auto* types = new QGroupBox(QStringLiteral("Ada&tátvitelre kijelölt bizonylat típusok"), transfer);
    auto* typesLayout = new QVBoxLayout(types);
    BizTipBox = new TBizTipBox(types);
    BizTipBox->setObjectName(QStringLiteral("BizTipBox"));
    // Three columns of five.
    BizTipBox->setFlow(QListView::TopToBottom);
    BizTipBox->setWrapping(true);
    BizTipBox->setResizeMode(QListView::Adjust);
    BizTipBox->setMinimumSize(560, 110);
    typesLayout->addWidget(BizTipBox);
    transferGrid->addWidget(types, 0, 0, 1, 2);
    auto* edi = new QGroupBox(QStringLiteral("ED&I"), transfer);
    auto* ediLayout = new QVBoxLayout(edi);
    EdiAzon = PartnerNumberField(edi, QStringLiteral("EdiAzon"), QStringLiteral("Azonosító.:"), 120);
    EdiAzon->SetMaxLength(13);
    ediLayout->addWidget(EdiAzon);
    transferGrid->addWidget(edi, 1, 0, Qt::AlignTop);
    auto* statistics = new QGroupBox(QStringLiteral("Statiszti&ka"), transfer);
    auto* statisticsLayout = new QVBoxLayout(statistics);
    Paritas = MakeMasterDataChoice(statistics, QStringLiteral("Paritas"), QStringLiteral("Paritás:"),
                                   BorvikaCodeItems(szEuParitas), 120);
    Fuvar = MakeMasterDataChoice(statistics, QStringLiteral("Fuvar"), QStringLiteral("Fuvar:"),
                                 BorvikaCodeItems(szEuFuvar), 120);
    statisticsLayout->addWidget(Paritas);
    statisticsLayout->addWidget(Fuvar);
    transferGrid->addWidget(statistics, 1, 1, Qt::AlignTop);
    Pages->addTab(transfer, QStringLiteral("Adatátvitel/Statis&ztika"));
    Body->addWidget(Pages);
    // "K&apcsolatok" and "&Események" share their letters with "&Adatállomány"
    // and "&Egyéb adatok": the later pages give way.
    QStringList captions;
    // The captions are collected when the last page is in, so that the choice of keys knows every
    // page and the menu's letters.
    for (int page = 0; page < Pages->count(); ++page)
        captions << Pages->tabText(page);
    FreePageKeys(Pages, captions, ShownMenuKeys(findChild<QMenuBar*>()));
    SetUpCardPages(this, Pages);
    BankPanel = new QLabel(StatusBar);
    BankPanel->setObjectName(QStringLiteral("BankPanel"));
    StatusBar->addWidget(BankPanel, 2);
    FitCardFields(this);
    // A page taken moves the focus to its first field that may be typed in.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (Pages->widget(page) == Events) {
            ShowEvents();
            return;
        }
        if (Pages->widget(page) == BalanceChart) {
            ShowBalances();
            return;
        }
        if (page > 1)
            return;
        // Takes the first field that is enabled. While browsing none is, so the first page leaves
        // the focus where it was and the second goes on to the sites.
        for (TSuperIO* field : page == 0 ? std::vector<TSuperIO*>{nev, pkod} : std::vector<TSuperIO*>{fizkozp})
            if (field->isEnabled()) {
                field->Activate();
                return;
            }
        // Browsing: the sites, whose commands work in every state.
        if (page == 1 && SitesGroup->isVisibleTo(this))
            SitesList->setFocus();
    });

    std::vector<QWidget*> basicChain{pkod,     NATO,      EVA,   nev,    iranyitoszam, varos,       utca,
                                     Orszag,   bankszla,  adoszam, EUadoszam, KonszTip, tipus,     deviza,
                                     fizmodnevek, FizHatTip, fizhat, hlimit, HlimitNap};
    basicChain.insert(basicChain.end(), std::begin(Kinds), std::end(Kinds));
    ChainCardControls(basicChain);
    // LevCim is left out of the chain, as nothing can be typed in it.
    ChainCardControls({fizkozp, bank, Gy1, Gy2, Stock, munkaszam, Lkod, bizomanyos});
    // Enter from the last field goes on to the sites, whose own Enter stays theirs.
    bizomanyos->NextControl = SitesList;
    ChainCardControls({BizTipBox, EdiAzon, Paritas, Fuvar});
    // A handler that returns false keeps the focus in its field. Those that can refuse let go
    // while browsing and when BtnPardon has the focus, so a half-typed value does not stand in the
    // way of cancelling.
    munkaszam->OnExit = [this](TCustomSuperIO*) { return MunkaszamExit(); };
    Lkod->OnExit = [this](TCustomSuperIO*) { return LkodExit(); };
    Stock->OnExit = [this](TCustomSuperIO*) { return PartnerCodeExit(Stock); };
    bizomanyos->OnExit = [this](TCustomSuperIO*) { return PartnerCodeExit(bizomanyos); };
    pkod->OnExit = [this](TCustomSuperIO*) { return KodExit(); };
    iranyitoszam->OnExit = [this](TCustomSuperIO*) { return IranyitoszamExit(); };
    nev->OnExit = [this](TCustomSuperIO*) {
        if (Sysr().upcase && Mode() != Browsing)
            nev->SetText(nev->Text().toUpper());
        return true;
    };
    // A failing account keeps the focus, for the IBAN made of it would
    // fail; the bank list ("&Lista") may still mend it.
    bankszla->OnExit = [this](TCustomSuperIO*) {
        return Mode() == Browsing || BtnPardon->hasFocus() || BtnLista->hasFocus()
               || CheckBankAccount(bankszla->Text());
    };
    adoszam->OnExit = [this](TCustomSuperIO*) { return AdoszamExit(adoszam, 7); };
    EUadoszam->OnExit = [this](TCustomSuperIO*) { return AdoszamExit(EUadoszam, 9); };
    // The limits are those of the record's fields. TakeFields casts the numbers to uint8_t or
    // uint16_t, and a double outside the range of the target has no defined result, so 256 days
    // must be stopped before that.
    tipus->OnExit = [this](TCustomSuperIO*) { return RangeExit(tipus, 255); };
    fizhat->OnExit = [this](TCustomSuperIO*) { return RangeExit(fizhat, 255); };
    hlimit->OnExit = [this](TCustomSuperIO*) { return RangeExit(hlimit, 65535); };
    HlimitNap->OnExit = [this](TCustomSuperIO*) { return RangeExit(HlimitNap, 255); };
    fizkozp->OnExit = [this](TCustomSuperIO*) {
        return LinkExit(fizkozp, partner_kind::kPayingCentre, LinkRoleText(partner_kind::kPayingCentre));
    };
    bank->OnExit = [this](TCustomSuperIO*) {
        return LinkExit(bank, partner_kind::kBank, LinkRoleText(partner_kind::kBank));
    };
    Gy1->OnExit = [this](TCustomSuperIO*) {
        return LinkExit(Gy1, partner_kind::kCollector, LinkRoleText(partner_kind::kCollector));
    };
    Gy2->OnExit = [this](TCustomSuperIO*) {
        return LinkExit(Gy2, partner_kind::kCollector, LinkRoleText(partner_kind::kCollector));
    };
    // Listens to triggered, which setChecked does not emit: FormOut can set the tick from Record
    // without this writing back into it.
    connect(MenuTorlendo, &QAction::triggered, this, [this](bool checked) { Record.torlendo = checked ? 1 : 0; });
    SetUpLists();

    LoadPartnerNumbering();
    ugyfel_ = man_->Ugyfel();
    teleph_ = man_->Teleph();
    index_ = new TPartnerIndex(this);
    index_->SetBUgyfel(ugyfel_);
    index_->OpenUtkieg();
    index_->OpenTeleph();

    TKey key = {};
    // The position is asked for right after the read, because it is that of the record the cursor
    // stands on. A first partner this user may not see is passed over by stepping forward, and
    // StepRecord then shows the one it finds.
    if (QuietOp(*ugyfel_, op::kGetFirst, &Record, sizeof Record, 0, key)) {
        ugyfel_->GetPosition(position_);
        if (!CanSeeUserRecord(2, Record.modosito))
            StepRecord(true);
    } else {
        // With no partner in the file the card shows an empty record and takes no position.
        // RepairShown, LevcimTorlesClick and TulajdonosClick take position_ 0 as having no stored
        // record to change.
        PartnerNull(Record);
    }
    FormOut(Browsing);
}

// Defined here, where the types held by man_ and extension_ are complete, as deleting them
// requires.
TPartner::~TPartner() = default;

void TPartner::RepairShown()
{
    // Out-of-range bytes are put right on the card's copy and, inside a
    // transaction, in those bytes of the stored record only.
    const bool country = Record.orszag >= countryCount_;
    const bool bytes = Record.fizhattip > 2 || Record.res321 > 1 || Record.eva > 1 || Record.nato > 1;
    if (!country && !bytes)
        return;
    const int home = HomeCountryIndex;
    // One function mends the shown copy, the stored record and SavedCopy alike, so that the three
    // stay equal in these bytes.
    auto repair = [country, home](schema::UGYFEL_Record& partner) {
        if (country)
            partner.orszag = uint16_t(home);
        if (partner.fizhattip > 2)
            partner.fizhattip = 0;
        if (partner.res321 > 1)
            partner.res321 = 0;
        if (partner.eva > 1)
            partner.eva = 0;
        if (partner.nato > 1)
            partner.nato = 0;
    };
    repair(Record);
    // A new record has no stored one behind it, and position_ may still be that of the partner
    // shown before, which must not be touched.
    if (position_ == 0 || Mode() == NewRecord)
        return;
    schema::UGYFEL_Record stored{};
    if (cards::PatchStored(*ugyfel_, position_, &stored, sizeof stored,
                           [&](void* record) {
                               repair(*static_cast<schema::UGYFEL_Record*>(record));
                               return true;
                           })
        && Mode() == Modification) {
        // The repaired bytes are no change of another workstation.
        repair(SavedCopy);
    }
}

// Puts the card into a state and fills every control from Record. Whatever is typed but not yet
// taken by TakeFields is lost, so a caller in an edit state must have Record up to date first. For
// a modification SavedCopy must be set before the call, as the repair may have to correct it too.
void TPartner::FormOut(int mode)
{
    // Comes first, because RepairShown and RefreshLinkCards ask Mode().
    SetMode(TMode(mode));
    if (mode != NewRecord)
        RepairShown();
    const QString name = GetText(Record.nev, 40);
    setWindowTitle(name.isEmpty() ? QStringLiteral("Partnerek adatai")
                                  : QStringLiteral("Partnerek adatai - ") + name);
    Header->SetTitle(windowTitle());
    pkod->SetText(GetText(Record.kod, 6));
    if (Pages->currentWidget() == Events)
        ShowEvents();
    nev->SetText(name);
    iranyitoszam->SetAsDouble(Record.irsz);
    varos->SetText(GetText(Record.varos, 30));
    utca->SetText(GetText(Record.utca, 30));
    // Turns the stored number into its row. A number that is not in the list gives -1, which shows
    // no choice, and TakeFields then leaves the country as it was.
    Orszag->SetItemIndex(int(countryOrder_.indexOf(Record.orszag < countryCount_ ? Record.orszag : HomeCountryIndex)));
    bankszla->SetText(BankAccountText(Record));
    adoszam->SetText(GetText(Record.adoszam, 20));
    EUadoszam->SetText(GetText(Record.euadoszam, 20));
    tipus->SetAsDouble(Record.tipus);
    deviza->SetText(GetText(Record.deviza, 3));
    // A value beyond the list is shown as its first entry. TakeFields stores the row that is
    // shown, so the next save of such a partner writes 0.
    fizmodnevek->SetItemIndex(Record.fizmod <= 10 ? Record.fizmod : 0);
    KonszTip->SetItemIndex(Record.konsztip <= 2 ? Record.konsztip : 0);
    fizhat->SetAsDouble(Record.fizhat);
    FizHatTip->SetItemIndex(Record.fizhattip <= 2 ? Record.fizhattip : 0);
    EVA->setChecked(Record.eva == 1);
    NATO->setChecked(Record.nato == 1);
    hlimit->SetAsDouble(Record.hlimit);
    HlimitNap->SetAsDouble(Record.hlimitnap);
    // Bit i belongs to box i: kapcs 5 ticks boxes 0 and 2.
    for (int i = 0; i < 8; ++i)
        Kinds[i]->setChecked(Record.kapcs & (1 << i));
    Kinds[8]->setChecked(Record.kapcs2 & 1);
    Kinds[9]->setChecked(Record.kapcs2 & 2);
    fizkozp->SetText(GetText(Record.fizkozp, 6));
    bank->SetText(GetText(Record.bank, 6));
    Gy1->SetText(GetText(Record.gy1, 6));
    Gy2->SetText(GetText(Record.gy2, 6));
    // These lookups move the partner file's cursor away from the shown partner. Nothing later may
    // rely on it; the card reads and writes its own partner by position_.
    for (TSuperIO* field : {fizkozp, bank, Gy1, Gy2})
        ShowLinkName(field);
    // Follows the lines that fill the name, the account and the link fields, since the open cards
    // are refreshed from those controls and not from Record.
    RefreshLinkCards();
    LevCim->SetText(GetText(Record.levcim, 6));
    ShowMailingAddress();
    Stock->SetText(GetText(Record.raktar, 6));
    bizomanyos->SetText(GetText(Record.bizomanyos, 6));
    for (TSuperIO* field : {Stock, bizomanyos})
        ShowLinkName(field);
    munkaszam->SetText(GetText(Record.muszam, 12));
    munkaszam->SetPostScript(munkaszam->Text().trimmed().isEmpty() ? QString()
                                                                  : man_->MuszamName(munkaszam->Text().trimmed()));
    Lkod->SetText(GetText(Record.lkod, 15));
    // The item's place in the box is its bit: bizkuld 6 ticks items 1 and 2.
    for (int type = 0; type < BizTipBox->count(); ++type)
        BizTipBox->item(type)->setCheckState(Record.bizkuld & (1U << type) ? Qt::Checked : Qt::Unchecked);
    EdiAzon->SetAsDouble(Record.ediazon);
    // A term is found by its code, padded with blanks to the three bytes stored. A code the
    // settings do not list leaves -1, so no row is chosen, and TakeFields then keeps the stored
    // code. The transport mode below works the same way.
    int term = -1;
    for (int i = 0; i < Sysr().DeliveryTerms.size(); ++i)
        if (Sysr().DeliveryTermCode(i).leftJustified(3, ' ', true) == QByteArray(Record.paritas, 3))
            term = i;
    Paritas->SetItemIndex(term);
    int transport = -1;
    for (int i = 0; i < Sysr().TransportModes.size(); ++i)
        if (Sysr().TransportModeCode(i) == Record.fuvar)
            transport = i;
    Fuvar->SetItemIndex(transport);
    MenuTorlendo->setChecked(Record.torlendo == 1);
    SetStatusPanels(Record.ervenyes, Record.modosito, Record.moddat);
    BankPanel->setText(BankIbanPanelText(*ugyfel_, Record));
    if (Sysr().teleph)
        FillSitesList();
    if (Pages->currentWidget() == BalanceChart)
        ShowBalances();
    // On entering a modification the form keeps what browsing loaded for the same partner. A new
    // partner has no code yet, so its form is loaded with six blanks.
    if (extension_ && mode != Modification)
        extension_->LoadUserForm(mode == Browsing ? Record.kod : "      ", UserForm);

    const bool editing = mode != Browsing;
    for (TSuperIO* field : {nev, iranyitoszam, varos, utca, Orszag, bankszla, adoszam, EUadoszam, KonszTip, tipus,
                            deviza, fizmodnevek, FizHatTip, fizhat, hlimit, HlimitNap, fizkozp, bank, Gy1, Gy2,
                            LevCim, Stock, munkaszam, Lkod, bizomanyos, EdiAzon, Paritas, Fuvar})
        field->setEnabled(editing);
    BizTipBox->setEnabled(editing);
    for (QCheckBox* box : {NATO, EVA})
        box->setEnabled(editing);
    for (QCheckBox* kind : Kinds)
        kind->setEnabled(editing);
    if (UserForm != nullptr)
        UserForm->SetEnabled(editing);
    // The code can be typed only while the partner is new. Links, sites and user fields refer to
    // it, so it stays fixed once stored.
    pkod->setEnabled(mode == NewRecord);
    MenuTorlendo->setEnabled(mode == Modification);
    if (editing) {
        ModStat();
        BtnModos->setEnabled(mode == Modification && Sysr().karbanmod);
        MenuModos->setEnabled(BtnModos->isEnabled());
        BtnUj->setEnabled(mode == NewRecord && Sysr().adatkont <= 1);
        // Comes after the buttons are set, because the CRM page becomes editable according to the
        // state of BtnRendben.
        ShowCrmPage();
        return;
    }
    DefStat();
    // A caller that wants the partner shown gets it without change, new, list or stepping, so the
    // card stays on the partner asked for.
    const bool showOnly = Caller.OpenedByCaller && Caller.StartAction == cards::saShow;
    BtnModos->setEnabled(Sysr().karbanmod && !showOnly);
    MenuModos->setEnabled(BtnModos->isEnabled());
    BtnUj->setEnabled(Sysr().adatkont <= 1 && !showOnly);
    for (QWidget* control : {static_cast<QWidget*>(BtnLista), static_cast<QWidget*>(BtnPrev),
                             static_cast<QWidget*>(BtnNext)})
        control->setEnabled(!showOnly);
    ShowCrmPage();
}

// Shows the name of the partner whose code is in the field. A blank or unknown code leaves the
// text empty, and PartnerCodeExit takes the empty text as a sign that the code was not found.
void TPartner::ShowLinkName(TSuperIO* field)
{
    schema::UGYFEL_Record linked{};
    char code[6];
    PutText(code, 6, field->Text());
    field->SetPostScript(!field->Text().trimmed().isEmpty() && ReadPartner(*ugyfel_, code, linked)
                             ? GetText(linked.nev, 40)
                             : QString());
}

// Passes the typed code through NextPartnerCode, which works on Record.kod in place and throws
// when it cannot give a code. The field is then set from the record, for the code may have become
// another one than was typed.
bool TPartner::KodExit()
{
    if (Mode() != NewRecord || BtnPardon->hasFocus())
        return true;
    QString text = pkod->Text();
    if (Sysr().nagykod)
        text = TPrfStdFields::UpperHu(text);
    PutText(Record.kod, 6, text);
    try {
        NextPartnerCode(Record.kod, *ugyfel_);
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
    pkod->SetText(GetText(Record.kod, 6));
    return true;
}

// Fills the city from the postal code. One settlement is taken at once and the focus goes on to
// the street; several open the list; with none the city stays as typed. No result holds the focus
// back.
bool TPartner::IranyitoszamExit()
{
    if (Mode() == Browsing || BtnPardon->hasFocus() || BtnLista->hasFocus())
        return true;
    Record.irsz = uint16_t(iranyitoszam->GetAsDouble());
    if (PostalCodes() == nullptr)
        return true;
    const QStringList towns = TownsOfPostalCode(*PostalCodes(), iranyitoszam->Text());
    if (towns.size() > 1) {
        // Which of the settlements is meant only the user knows.
        ShowPostalCodeList(iranyitoszam->Text());
        return true;
    }
    if (towns.size() == 1) {
        PutText(Record.varos, 30, towns.front());
        varos->SetText(towns.front());
        // Put off until the event loop runs again: the focus change that called this handler is
        // still under way and would otherwise end in the city field.
        QTimer::singleShot(0, utca, [this] { utca->Activate(); });
    }
    return true;
}

// Warns when another partner has the same tax number but lets it be used, so the result is true on
// every path. keyNum chooses the key to search, 7 for the tax number and 9 for the EU one; both
// are compared over their full 20 bytes.
bool TPartner::AdoszamExit(TSuperIO* field, uint8_t keyNum)
{
    const QString text = field->Text().trimmed();
    // A bare country code is no tax number to look up.
    if (Mode() == Browsing || text.isEmpty() || (keyNum == 9 && text.size() <= 2))
        return true;
    schema::UGYFEL_Record found{};
    TKey key = {};
    const QByteArray bytes = ledger::FieldBytes(text, 20);
    std::memcpy(key, bytes.constData(), 20);
    // A stored partner finds itself by its own unchanged number, so a hit with the code shown on
    // the card is no duplicate.
    if (QuietOp(*ugyfel_, op::kGetEqual, &found, sizeof found, keyNum, key)
        && GetText(found.kod, 6) != pkod->Text().trimmed())
        PrfStd().Alert(QStringLiteral("rsDulicateTaxNumber=Az adószámmal a következő partner rendelkezik:"),
                       GetText(found.nev, 40));
    return true;
}

bool TPartner::RangeExit(TSuperIO* field, int max)
{
    return Mode() == Browsing || BtnPardon->hasFocus() || NumberWithin(field, max);
}

// Repeats the four limits at a save, as the casts in TakeFields depend on them. The first number
// out of range ends the row of checks.
bool TPartner::RangeExits()
{
    return RangeExit(tipus, 255) && RangeExit(fizhat, 255) && RangeExit(hlimit, 65535) && RangeExit(HlimitNap, 255);
}

// The job number must exist and be valid (stat not 0); otherwise the focus stays. An empty field
// is accepted and loses the name beside it. Going to the list button is let through, since the
// list is there to correct the number.
bool TPartner::MunkaszamExit()
{
    const QString text = munkaszam->Text().trimmed();
    if (Mode() == Browsing || BtnPardon->hasFocus() || BtnLista->hasFocus() || text.isEmpty()) {
        if (text.isEmpty())
            munkaszam->SetPostScript(QString());
        return true;
    }
    schema::MUSZAM_Record job{};
    TKey key = {};
    const QByteArray bytes = ledger::FieldBytes(text, 12);
    std::memcpy(key, bytes.constData(), 12);
    if (!QuietOp(*man_->Muszam(), op::kGetEqual, &job, sizeof job, 0, key))
        return ledger::Refuse(QStringLiteral("rsNomunkaszam=A munkaszám hiányzik a törzsből"), text);
    if (job.stat == 0)
        return ledger::Refuse(QStringLiteral("rsErvenytelen=Érvénytelen"), text);
    munkaszam->SetPostScript(GetText(job.nev, 40));
    return true;
}

// Two settings decide the check. With tajszam the identifier must pass as a TAJ number, and as
// this comes before the test for empty, CheckTaj judges an empty field too. With pegyedi no other
// partner may have it, which key 6 tells.
bool TPartner::LkodExit()
{
    const QString text = Lkod->Text().trimmed();
    if (Mode() == Browsing || BtnPardon->hasFocus())
        return true;
    if (Sysr().tajszam && !TPrfStdCheckDigits::CheckTaj(text))
        return false;
    if (!Sysr().pegyedi || text.isEmpty())
        return true;
    schema::UGYFEL_Record found{};
    TKey key = {};
    const QByteArray bytes = ledger::FieldBytes(text, 15);
    std::memcpy(key, bytes.constData(), 15);
    if (QuietOp(*ugyfel_, op::kGetEqual, &found, sizeof found, 6, key)
        && GetText(found.kod, 6) != pkod->Text().trimmed())
        return ledger::Refuse(QStringLiteral("rsPartnerUnique=A partner idegen azonosítója nem egyedi"), text);
    return true;
}

// An unknown warehouse or consignee code is cleared without a message and the focus may go on;
// unlike a link, it is not offered for creation.
bool TPartner::PartnerCodeExit(TSuperIO* field)
{
    if (Mode() == Browsing || BtnPardon->hasFocus() || BtnLista->hasFocus())
        return true;
    ShowLinkName(field);
    if (field->PostScript().isEmpty())
        field->SetText(QString());
    return true;
}

// An empty link is accepted, a known code gets its name, and an unknown one leads to the question
// whether to create that partner.
bool TPartner::LinkExit(TSuperIO* field, uint8_t kind, const QString& detail)
{
    if (Mode() == Browsing || BtnPardon->hasFocus())
        return true;
    const QString text = field->Text().trimmed();
    if (text.isEmpty()) {
        field->SetPostScript(QString());
        return true;
    }
    schema::UGYFEL_Record linked{};
    char code[6];
    PutText(code, 6, text);
    if (ReadPartner(*ugyfel_, code, linked)) {
        field->SetPostScript(GetText(linked.nev, 40));
        return true;
    }
    return CreateLink(field, kind, detail);
}

// Starts a new linked partner from the typed code. Nothing is stored here: the field takes the new
// code at once, and the partner comes into being when its card saves it. If the card is cancelled,
// TakeLinkCards clears the field again.
bool TPartner::CreateLink(TSuperIO* field, uint8_t kind, const QString& detail)
{
    if (!PrfStd().Confirm(QStringLiteral("rsUj=Új"), detail, true)) {
        // Declining drops the code but returns true, so the focus is free to move on.
        field->SetText(QString());
        field->SetPostScript(QString());
        return true;
    }
    schema::UGYFEL_Record linked{};
    PartnerNull(linked);
    QString text = field->Text().trimmed();
    if (Sysr().nagykod)
        text = TPrfStdFields::UpperHu(text);
    PutText(linked.kod, 6, text);
    try {
        NextPartnerCode(linked.kod, *ugyfel_);
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
    // The role is the one flag a partner created this way starts with.
    linked.kapcs = kind;
    field->SetText(GetText(linked.kod, 6));
    field->SetPostScript(QString());
    ShowLinkCard(field, kind, linked);
    return true;
}

// Each of the four links has its own card, made at first use and then kept, so both collectors can
// be open together. The card is shown without waiting for it; what the user does there arrives
// through TakeLinkCards.
void TPartner::ShowLinkCard(TSuperIO* field, uint8_t kind, const schema::UGYFEL_Record& linked)
{
    const std::array<TSuperIO*, 4> fields = LinkFields();
    // The field must be one of the four link fields. For another one the search would give 4, one
    // past the last card.
    const int link = int(std::find(fields.begin(), fields.end(), field) - fields.begin());
    TLinkedPartnerForm*& card = LinkCards[link];
    if (card == nullptr) {
        if (kind == partner_kind::kPayingCentre)
            card = new TFizetoKozpont(this, *ugyfel_, index_);
        else if (kind == partner_kind::kBank)
            card = new TBankForm(this, *ugyfel_, index_);
        else
            card = new TGyujtoForm(this, *ugyfel_, index_);
        if (kind == partner_kind::kPayingCentre)
            card->SetListFiles(PostalCodes(), nullptr);
        else if (kind == partner_kind::kBank)
            card->SetListFiles(nullptr, man_->Bankxx());
    }
    card->SetEditable(Mode() != Browsing);
    card->SetRecord(linked, nev->Text());
    card->SetOwnAccount(bankszla->Text());
    // Clears what the last use of the card left, or TakeLinkCards could take that old result for
    // the new partner.
    card->Result = cards::crNothing;
    card->move(pos() + QPoint(10, 21));
    card->show();
    card->raise();
    card->activateWindow();
}

// Takes over the results of linked cards that have been closed. A card still on screen, or one
// whose result was already taken, is passed over.
void TPartner::TakeLinkCards()
{
    const std::array<TSuperIO*, 4> fields = LinkFields();
    for (int link = 0; link < 4; ++link) {
        TLinkedPartnerForm* card = LinkCards[link];
        if (card == nullptr || card->isVisible() || card->Result == cards::crNothing)
            continue;
        const bool saved = card->Result == cards::crSaved;
        // Set back at once, so that the result is taken a single time however often the card
        // becomes active.
        card->Result = cards::crNothing;
        // The partner file's cursor back on the partner.
        schema::UGYFEL_Record partner{};
        cards::ReadAt(*ugyfel_, position_, &partner, sizeof partner);
        TSuperIO* field = fields[link];
        // A partner just stored is also added to the pick list of its role if that list has been
        // built, even when the card is browsing. Links 2 and 3 share the collectors' list.
        if (saved) {
            if (link == 0 && PayingCentreList)
                AddPayingCentreRow(*PayingCentreList, card->Record);
            else if (link == 1 && BankList)
                BankInsert(card->Record);
            else if (link >= 2 && CollectorList)
                GyInsert(card->Record);
        }
        if (Mode() == Browsing)
            continue;
        if (saved) {
            field->SetText(GetText(card->Record.kod, 6));
            field->SetPostScript(GetText(card->Record.nev, 40));
        } else {
            // A new link whose card stored nothing is not made.
            schema::UGYFEL_Record linked{};
            // After a cancel, a code that is found in the file belongs to a link that existed
            // before, and it stays. A code not found was only proposed by CreateLink, so the field
            // is emptied.
            if (ReadPartner(*ugyfel_, card->Record.kod, linked))
                continue;
            field->SetText(QString());
            field->SetPostScript(QString());
        }
        // Waits for the event loop, so that the activation of the window now under way does not
        // move the focus away again.
        QTimer::singleShot(0, field, [field] { field->Activate(); });
    }
}

// Makes open linked cards follow the partner that is shown, for instance after stepping. Where
// there is no linked partner the card gets an empty record with the code and the role of its link.
void TPartner::RefreshLinkCards()
{
    const std::array<TSuperIO*, 4> fields = LinkFields();
    // Must have the order of LinkFields, as the same index is used for both.
    static const uint8_t kinds[] = {partner_kind::kPayingCentre, partner_kind::kBank, partner_kind::kCollector,
                                    partner_kind::kCollector};
    for (int link = 0; link < 4; ++link) {
        TLinkedPartnerForm* card = LinkCards[link];
        if (card == nullptr || !card->isVisible())
            continue;
        schema::UGYFEL_Record linked{};
        char code[6];
        PutText(code, 6, fields[link]->Text());
        if (fields[link]->Text().trimmed().isEmpty() || !ReadPartner(*ugyfel_, code, linked)) {
            PartnerNull(linked);
            std::memcpy(linked.kod, code, 6);
            linked.kapcs = kinds[link];
        }
        card->SetEditable(Mode() != Browsing);
        card->SetRecord(linked, nev->Text());
        card->SetOwnAccount(bankszla->Text());
    }
}

// An existing linked partner is shown in every state, and can be changed only while this card is
// being edited. A missing one can be created in an edit state; browsing answers with a beep.
void TPartner::LinkButtonClick(TSuperIO* field, uint8_t kind, const QString& detail)
{
    schema::UGYFEL_Record linked{};
    char code[6];
    PutText(code, 6, field->Text());
    const bool exists = !field->Text().trimmed().isEmpty() && ReadPartner(*ugyfel_, code, linked);
    if (!exists && Mode() == Browsing) {
        MessageBeep();
        return;
    }
    if (exists)
        ShowLinkCard(field, kind, linked);
    else
        CreateLink(field, kind, detail);
}

// With adatkont 0 a new partner is allowed at once. With 1 it is allowed only if the next year's
// file exists and the user confirms; otherwise the button is disabled as well. Any other value
// refuses.
bool TPartner::NewAllowed()
{
    if (Sysr().adatkont == 0)
        return true;
    if (Sysr().adatkont == 1) {
        // Only the last two digits of the following year are used: 2024 looks for BIZFEJ25.BDT,
        // and 2099 gives 2100 % 100 = 0, padded to BIZFEJ00.BDT.
        const QString next = QStringLiteral("BIZFEJ%1.BDT").arg((PrgIni().YearText.toInt() + 1) % 100, 2, 10, QChar(u'0'));
        if (QFile::exists(QDir(PrgIni().DataDir).filePath(next))
            && PrfStd().Confirm(QStringLiteral("rsDataControll=Van következő nyitott év. Akar-e adatot rögzíteni?")))
            return true;
        BtnUj->setEnabled(false);
    }
    return false;
}

void TPartner::NewPartner()
{
    // Saved before InitPartnerRecord fills the record anew. For a card opened by a caller this is
    // the code the caller asked for; otherwise it is the code of the partner shown before and is
    // not used.
    const QByteArray given = QByteArray(Record.kod, 6);
    try {
        InitPartnerRecord(Record, *ugyfel_);
    } catch (const Exception& error) {
        ledger::Refuse(error.Message());
    }
    // After the initialisation, which would otherwise overwrite it.
    Record.orszag = uint16_t(HomeCountryIndex);
    if (Caller.OpenedByCaller && given[0] != ' ') {
        std::memcpy(Record.kod, given.constData(), 6);
        try {
            NextPartnerCode(Record.kod, *ugyfel_);
        } catch (const Exception& error) {
            ledger::Refuse(error.Message());
        }
    }
}

// One button with two tasks: from browsing it opens an empty partner, and in the new state it
// stores the one typed in. While a partner is being modified it does nothing.
void TPartner::BtnUjClick()
{
    if (Mode() == Browsing) {
        if (!NewAllowed())
            return;
        Pages->setCurrentIndex(0);
        NewPartner();
        FormOut(NewRecord);
        pkod->Activate();
        return;
    }
    if (Mode() != NewRecord)
        return;
    // Takes the focus out of the field still being typed in, so that its exit handler runs before
    // the values are checked and taken.
    BtnUj->setFocus();
    if (!KodExit() || !RangeExits() || !BankAccountAccepted(bankszla))
        return;
    const bool saved = SaveNew();
    // A card opened by a caller makes one attempt and closes, and the result tells the caller
    // whether the partner was stored.
    if (Caller.OpenedByCaller) {
        Caller.CallerResult = saved ? cards::crSaved : cards::crNothing;
        Finish();
        return;
    }
    if (!saved)
        return;
    ++SavedCount;
    // From the menu, partners are entered in a row: after a successful save the next empty one is
    // opened straight away.
    NewPartner();
    FormOut(NewRecord);
    pkod->Activate();
}

// The reverse of FormOut. Members without a control keep their value, which is why Record must
// hold the whole partner before the call. The numbers must already have passed RangeExits.
void TPartner::TakeFields()
{
    PutText(Record.kod, 6, pkod->Text());
    PutText(Record.nev, 40, nev->Text().trimmed());
    Record.irsz = uint16_t(iranyitoszam->GetAsDouble());
    PutText(Record.varos, 30, varos->Text().trimmed());
    PutText(Record.utca, 30, utca->Text().trimmed());
    if (Orszag->GetItemIndex() >= 0 && Orszag->GetItemIndex() < countryOrder_.size())
        Record.orszag = uint16_t(countryOrder_[Orszag->GetItemIndex()]);
    SplitBankAccount(bankszla->Text(), Record);
    PutText(Record.adoszam, 20, adoszam->Text().trimmed());
    PutText(Record.euadoszam, 20, EUadoszam->Text().trimmed());
    // No choice is -1, which as uint8_t would be stored as 255; max turns it into 0.
    Record.konsztip = uint8_t(std::max(0, KonszTip->GetItemIndex()));
    Record.tipus = uint8_t(tipus->GetAsDouble());
    PutText(Record.deviza, 3, deviza->Text().trimmed());
    Record.fizmod = uint8_t(std::max(0, fizmodnevek->GetItemIndex()));
    Record.fizhattip = uint8_t(std::max(0, FizHatTip->GetItemIndex()));
    Record.fizhat = uint8_t(fizhat->GetAsDouble());
    Record.hlimit = uint16_t(hlimit->GetAsDouble());
    Record.hlimitnap = uint8_t(HlimitNap->GetAsDouble());
    Record.eva = EVA->isChecked() ? 1 : 0;
    Record.nato = NATO->isChecked() ? 1 : 0;
    Record.kapcs = 0;
    for (int i = 0; i < 8; ++i)
        if (Kinds[i]->isChecked())
            Record.kapcs |= uint8_t(1 << i);
    // Only the lowest two bits belong to the boxes, and the other six are kept: 0x85 with just the
    // last box ticked becomes 0x84 | 2 = 0x86. kapcs above can start from 0, since all its eight
    // bits have a box.
    Record.kapcs2 = uint8_t((Record.kapcs2 & ~3) | (Kinds[8]->isChecked() ? 1 : 0) | (Kinds[9]->isChecked() ? 2 : 0));
    PutText(Record.fizkozp, 6, fizkozp->Text().trimmed());
    PutText(Record.bank, 6, bank->Text().trimmed());
    PutText(Record.gy1, 6, Gy1->Text().trimmed());
    PutText(Record.gy2, 6, Gy2->Text().trimmed());
    PutText(Record.levcim, 6, LevCim->Text().trimmed());
    PutText(Record.raktar, 6, Stock->Text().trimmed());
    PutText(Record.muszam, 12, munkaszam->Text().trimmed());
    PutText(Record.lkod, 15, Lkod->Text().trimmed());
    PutText(Record.bizomanyos, 6, bizomanyos->Text().trimmed());
    // Built up from 0, so the value has just the bits of the ticked items. The field has 16 bits,
    // which limits the box to 16 types.
    Record.bizkuld = 0;
    for (int type = 0; type < BizTipBox->count(); ++type)
        if (BizTipBox->item(type)->checkState() == Qt::Checked)
            Record.bizkuld |= uint16_t(1U << type);
    Record.ediazon = EdiAzon->GetAsDouble();
    // A code the settings do not list stays as stored.
    if (const int term = Paritas->GetItemIndex(); term >= 0)
        std::memcpy(Record.paritas, Sysr().DeliveryTermCode(term).leftJustified(3, ' ', true).constData(), 3);
    if (const int transport = Fuvar->GetItemIndex(); transport >= 0)
        Record.fuvar = uint8_t(Sysr().TransportModeCode(transport));
}

// Stores the typed partner as valid and not marked for deletion. Of the two functions given to
// InsertRecord, the second settles the code and the name, and the first writes the user fields and
// the search index, which need the final code.
bool TPartner::SaveNew()
{
    TakeFields();
    Record.torlendo = 0;
    Record.ervenyes = 1;
    ledger::StampChange(Record.modosito, Record.moddat);
    // Kept because the code and the name in Record may be changed during the insert. If it fails,
    // the card goes back to what the user entered and the next attempt starts from there.
    const schema::UGYFEL_Record typed = Record;
    int32_t position = 0;
    const bool saved = cards::InsertRecord(
        *ugyfel_, &Record, sizeof Record, 6, position,
        [this] {
            if (!WriteUserFields())
                return false;
            index_->ReindexCode(GetText(Record.kod, 6));
            return true;
        },
        [this] {
            // With automatic numbering the code is asked for again at the save, as another
            // workstation may have used the one shown since the card was opened.
            if (PartnerNumberingOn())
                NextPartnerCode(Record.kod, *ugyfel_);
            if (Record.kod[0] == ' ')
                return ledger::Refuse(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"));
            schema::UGYFEL_Record same{};
            TKey key = {};
            std::memcpy(key, Record.nev, 40);
            // Key 1 is the name, matched over its full 40 bytes. Not finding it is the good case.
            // On a match the user may change the name or accept it as it is, so two partners can
            // share a name; cancelling gives up the save.
            if (!QuietOp(*ugyfel_, op::kGetEqual, &same, sizeof same, 1, key))
                return true;
            QInputDialog dialog(this);
            dialog.setWindowTitle(QStringLiteral("Azonos név"));
            dialog.setLabelText(QStringLiteral("Azonos név"));
            dialog.setTextValue(GetText(Record.nev, 40));
            if (ShowModalScripted(&dialog) != QDialog::Accepted)
                return false;
            PutText(Record.nev, 40, dialog.textValue().trimmed());
            return true;
        });
    if (!saved) {
        Record = typed;
        return false;
    }
    // Set only after success. Until then position_ stays with the partner shown before, and that
    // is the one BtnPardonClick returns to.
    position_ = position;
    return true;
}

// Starts a modification from browsing and stores it when pressed again. An invalidated partner
// must be made valid before it can be changed.
void TPartner::BtnModosClick()
{
    if (Record.ervenyes == 0) {
        PrfStd().Alert(QStringLiteral("rsErvenytelen=Érvénytelen"));
        return;
    }
    if (Mode() == Browsing) {
        // Reads the partner again, so the edit starts from what is stored now and not from what
        // was shown a while ago.
        if (!cards::ReadAt(*ugyfel_, position_, &Record, sizeof Record)) {
            ledger::ReportFailure(*ugyfel_);
            return;
        }
        // Taken before anything is typed: RewriteUnchanged compares the stored record with this
        // copy to notice a change made elsewhere.
        SavedCopy = Record;
        Pages->setCurrentIndex(0);
        FormOut(Modification);
        nev->Activate();
        return;
    }
    if (Mode() == Modification)
        SaveModified();
}

void TPartner::SaveModified()
{
    BtnModos->setFocus();
    if (!RangeExits() || !BankAccountAccepted(bankszla))
        return;
    TakeFields();
    // Not part of TakeFields, because a new partner is stored unmarked whatever the menu shows.
    Record.torlendo = MenuTorlendo->isChecked() ? 1 : 0;
    ledger::StampChange(Record.modosito, Record.moddat);
    const cards::TWriteResult result =
        cards::RewriteUnchanged(*ugyfel_, position_, &SavedCopy, &Record, sizeof Record, [this] {
            if (!WriteUserFields())
                return false;
            index_->ReindexCode(GetText(Record.kod, 6));
            return true;
        });
    // A failed write leaves the card in the edit state with its entries. Every other result ends
    // the edit, and a caller is told crSaved only when the record was really written.
    if (result == cards::TWriteResult::Failed)
        return;
    if (Caller.OpenedByCaller) {
        Caller.CallerResult = result == cards::TWriteResult::Written ? cards::crSaved : cards::crNothing;
        Finish();
        return;
    }
    FormOut(Browsing);
}

// Closes the card when it was opened by a caller or is browsing. Otherwise it drops the entries by
// reading the partner at position_ again; if there is nothing to read, the card becomes empty.
void TPartner::BtnPardonClick()
{
    Caller.CallerResult = cards::crCancelled;
    if (Caller.OpenedByCaller) {
        Finish();
        return;
    }
    if (Mode() == Browsing) {
        close();
        return;
    }
    if (!cards::ReadAt(*ugyfel_, position_, &Record, sizeof Record))
        PartnerNull(Record);
    FormOut(Browsing);
}

// Goes back to browsing before closing, since in that state the exit handlers refuse nothing and
// cannot hold the focus in a field of the closing card.
void TPartner::Finish()
{
    SetMode(Browsing);
    done(Caller.CallerResult == cards::crSaved ? Accepted : Rejected);
}

// Moves to the neighbour by code that the user may see. If there is none in that direction, the
// card stays as it is.
void TPartner::StepRecord(bool forward)
{
    const auto visible = [](const void* record) {
        return CanSeeUserRecord(2, static_cast<const schema::UGYFEL_Record*>(record)->modosito);
    };
    if (cards::StepByCode(*ugyfel_, position_, &Record, sizeof Record, sizeof Record.kod, forward, visible))
        FormOut(Mode());
}

bool TPartner::SetValidity(uint8_t valid)
{
    // The partner is read and shown afresh before the question, so the user decides on its present
    // state.
    if (!cards::ReadAt(*ugyfel_, position_, &Record, sizeof Record))
        return false;
    FormOut(Browsing);
    if (Record.ervenyes == valid) {
        PrfStd().Alert(valid ? QStringLiteral("rsErvenyes=Érvényes") : QStringLiteral("rsErvenytelen=Érvénytelen"));
        return false;
    }
    if (!PrfStd().Confirm(valid ? QStringLiteral("rsErvenyesit=Érvényesítés")
                                : QStringLiteral("rsErvenytelenit=Érvénytelenítés")))
        return false;
    // Changes the validity and the change stamp inside the stored record, so other fields keep
    // what another workstation may have written in the meantime.
    const bool written = cards::PatchStored(*ugyfel_, position_, &Record, sizeof Record, [valid](void* stored) {
        auto& partner = *static_cast<schema::UGYFEL_Record*>(stored);
        partner.ervenyes = valid;
        ledger::StampChange(partner.modosito, partner.moddat);
        return true;
    });
    FormOut(Browsing);
    return written;
}

void TPartner::RekordErvClick() { SetValidity(1); }

void TPartner::RekordErvtlenClick() { SetValidity(0); }

// Prepares a card opened by a caller, whose code is already in Record.kod when the card appears. A
// card opened from the menu keeps the partner its constructor found.
void TPartner::showEvent(QShowEvent* event)
{
    TMasterDataForm::showEvent(event);
    Caller.CallerResult = cards::crNothing;
    if (!Caller.OpenedByCaller)
        return;
    schema::UGYFEL_Record found{};
    // Read into a separate record: if the code does not exist, Record.kod still holds it, and
    // NewPartner uses it as the code of the new partner.
    if (ReadPartner(*ugyfel_, Record.kod, found)) {
        Record = found;
        ugyfel_->GetPosition(position_);
    }
    // Needed before the start action, because the two commands below open an edit only from
    // browsing.
    FormOut(Browsing);
    if (Caller.StartAction == cards::saModify)
        BtnModosClick();
    else if (Caller.StartAction == cards::saNew)
        BtnUjClick();
}

// Mailing addresses are records of the partner file too, so the link is resolved like any other
// code. The line is made of name, postal code, city and street; a postal code of 0 is left out,
// though the blanks around it remain.
void TPartner::ShowMailingAddress()
{
    schema::UGYFEL_Record address{};
    char code[6];
    PutText(code, 6, LevCim->Text());
    if (LevCim->Text().trimmed().isEmpty() || !ReadPartner(*ugyfel_, code, address)) {
        LevCim->SetPostScript(QString());
        return;
    }
    LevCim->SetPostScript(GetText(address.nev, 40) + u' ' + (address.irsz ? QString::number(address.irsz) : QString())
                          + u' ' + GetText(address.varos, 30) + QStringLiteral("  ") + GetText(address.utca, 30));
}

// Opens the linked mailing address, or after a question a new one with a code from its own
// numbering. While browsing without an address it only beeps.
void TPartner::LevelezesClick()
{
    schema::UGYFEL_Record address{};
    char code[6];
    PutText(code, 6, LevCim->Text());
    const bool exists = !LevCim->Text().trimmed().isEmpty() && ReadPartner(*ugyfel_, code, address);
    if (!exists && Mode() == Browsing) {
        MessageBeep();
        return;
    }
    if (!exists) {
        if (!PrfStd().Confirm(QStringLiteral("rsUj=Új"), Tr(QStringLiteral("rsLevelCim=Levelezési cim"))))
            return;
        PartnerNull(address);
        try {
            NextMailingAddressCode(address.kod, *ugyfel_);
        } catch (const Exception& error) {
            ledger::Refuse(error.Message());
            return;
        }
        // An address has no partner role, so none of the kind flags is set.
        address.kapcs = 0;
    }
    TLevCimForm dialog(this);
    dialog.SetIrszamFile(PostalCodes());
    dialog.SetLevCimFile(ugyfel_);
    dialog.SetPartner(address);
    ShowModalScripted(&dialog);
    // The dialog stores the address itself; the partner links it at its save.
    schema::UGYFEL_Record stored{};
    // Looked up again to see whether the dialog stored it. If a new address was cancelled, nothing
    // is found and LevCim keeps its former text.
    if (ReadPartner(*ugyfel_, address.kod, stored))
        LevCim->SetText(GetText(stored.kod, 6));
    ShowMailingAddress();
}

// Deletes the address record and clears the link in the stored partner within one patch, so a
// failed delete leaves the link in place. It works while browsing and during a modification.
void TPartner::LevcimTorlesClick()
{
    // A partner not stored yet has no address stored either.
    if (position_ == 0 || Mode() == NewRecord) {
        MessageBeep();
        return;
    }
    schema::UGYFEL_Record partner{};
    const bool written = cards::PatchStored(*ugyfel_, position_, &partner, sizeof partner, [this](void* stored) {
        auto& record = *static_cast<schema::UGYFEL_Record*>(stored);
        schema::UGYFEL_Record address{};
        // Goes by the link in the stored partner, not by the one on the card, which may have been
        // changed and not saved yet. If the address record no longer exists, the link is still
        // cleared.
        if (record.levcim[0] != ' ' && ReadPartner(*ugyfel_, record.levcim, address)) {
            uint8_t key[engine::kMaxKeyLength] = {};
            std::memcpy(key, address.kod, 6);
            // The delete acts on the record the cursor is on, so no other read of this file may
            // come between it and the lookup above.
            if (!QuietOp(*ugyfel_, op::kDelete, &address, sizeof address, 0, key))
                return ledger::Failed(*ugyfel_);
        }
        std::memset(record.levcim, ' ', sizeof record.levcim);
        return true;
    });
    if (!written)
        return;
    // The card shows what is stored; an edit keeps its entries but the link.
    std::memcpy(Record.levcim, partner.levcim, sizeof Record.levcim);
    // The compare copy has to follow, or the save of this edit would take the cleared link for a
    // change made on another workstation.
    if (Mode() == Modification)
        std::memcpy(SavedCopy.levcim, partner.levcim, sizeof SavedCopy.levcim);
    LevCim->SetText(GetText(Record.levcim, 6));
    ShowMailingAddress();
}

void TPartner::SetUpBalanceChart()
{
    Balances = new QBarSet(QStringLiteral("Egyenleg"));
    auto* series = new QBarSeries;
    series->append(Balances);
    // The twelve bars must exist from the start, because ShowBalances only replaces their values.
    for (int month = 0; month < 12; ++month)
        Balances->append(0);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    auto* months = new QBarCategoryAxis;
    for (int month = 1; month <= 12; ++month)
        months->append(QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')));
    chart->addAxis(months, Qt::AlignBottom);
    // A series can be attached only to an axis that has been added to the same chart, hence the
    // order of these calls.
    series->attachAxis(months);
    balanceAxis_ = new QValueAxis;
    balanceAxis_->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(balanceAxis_, Qt::AlignLeft);
    series->attachAxis(balanceAxis_);
    BalanceChart = new QChartView(chart, Pages);
    BalanceChart->setObjectName(QStringLiteral("Egyenleg"));
    Pages->addTab(BalanceChart, QStringLiteral("Eg&yenleg"));
}

void TPartner::ShowBalances()
{
    // Both limits start at 0, so the zero line is in the picture even if all balances have the
    // same sign.
    double low = 0;
    double high = 0;
    for (int month = 0; month < 12; ++month) {
        const double value = std::round(Record.egyenleg[month]);
        Balances->replace(month, value);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // Four whole steps at least, so that every label is a whole number.
    const double step = std::max(1.0, std::ceil((high - low) / 4));
    balanceAxis_->setTickCount(5);
    balanceAxis_->setRange(low, low + 4 * step);
}

// With the setting off neither extension_ nor UserForm is made, which is why FormOut and
// WriteUserFields test for them.
void TPartner::SetUpUserFields()
{
    if (!Sysr().ugyffield)
        return;
    extension_ = std::make_unique<TCtkiegx>(man_->Utkieg(), nullptr);
    UserForm = new TUserForm(Pages);
    UserForm->setObjectName(QStringLiteral("UserForm"));
    UserForm->FormName = QStringLiteral("UGYFEL");
    UserForm->Loaded();
    Pages->addTab(UserForm, QStringLiteral("&Felhasználói adatok"));
}

void TPartner::ShowEvents()
{
    const QByteArray code(Record.kod, 6);
    // FormOut comes here at each refresh while the page is open; the events are loaded again only
    // when the partner is another one.
    if (Events->Partner() != code)
        Events->SetPartner(code);
}

void TPartner::SetUpCrmPages()
{
    if (!ModuleInUse(TModule::Crm))
        return;
    auto* sheet = new QWidget(Pages);
    sheet->setObjectName(QStringLiteral("Kapcsolatok"));
    Pages->addTab(sheet, QStringLiteral("K&apcsolatok"));
    CrmPage = new TfrmCRM;
    CrmPage->EmbedIn(sheet);
    Events = new TFrameEvents(Pages);
    Events->Setup();
    Pages->addTab(Events, QStringLiteral("&Események"));
}

// Does nothing without the CRM module. The page may be edited exactly when BtnRendben is enabled,
// so the call has to follow the setting of the buttons.
void TPartner::ShowCrmPage()
{
    if (!CrmPage)
        return;
    CrmPage->SetPartner(GetText(Record.kod, 6));
    CrmPage->SetEditable(BtnRendben->isEnabled());
}

// Runs as part of a save. Without user fields it reports success, so the save goes on. Otherwise
// the extension record of the code is read first, and the form is then saved to it.
bool TPartner::WriteUserFields()
{
    if (!extension_)
        return true;
    extension_->ReadRecord(Record.kod);
    return extension_->SaveUserForm(Record.kod, UserForm);
}

// Assigns the partner to another user. The owner is kept in modosito, the same byte
// CanSeeUserRecord judges by, so the change can also decide who sees the partner.
void TPartner::TulajdonosClick()
{
    if (Mode() == NewRecord || position_ == 0) {
        MessageBeep();
        return;
    }
    const int user = PickUser();
    // The owner is stored in one byte, so only 1 to 255 can be taken; 0 or less means that nobody
    // was picked.
    if (user <= 0 || user > 255)
        return;
    schema::UGYFEL_Record stored{};
    if (!cards::PatchStored(*ugyfel_, position_, &stored, sizeof stored, [user](void* record) {
            static_cast<schema::UGYFEL_Record*>(record)->modosito = uint8_t(user);
            return true;
        }))
        return;
    // A change under way keeps its entries; its compare knows the new owner.
    Record.modosito = stored.modosito;
    SavedCopy.modosito = stored.modosito;
    SetStatusPanels(Record.ervenyes, Record.modosito, Record.moddat);
}

// The rows stand in the order ListPartnerSites gives them. ModifySite and DeleteSite find a site
// by its row, so this list must not be sorted or filtered.
void TPartner::FillSitesList()
{
    SitesList->clear();
    for (const schema::TELEPH_Record& site : sites::ListPartnerSites(*teleph_, Record.kod))
        new QTreeWidgetItem(SitesList, {QString::number(site.telepsor), GetText(site.nev, 40),
                                        site.irsz ? QString::number(site.irsz) : QString(),
                                        GetText(site.varos, 30), GetText(site.utca, 30), QString()});
}

// Lets the user edit four fields of a site. The site is changed only when the dialog is accepted,
// and its other members are left alone, so an update still knows which site it belongs to.
bool TPartner::EditSite(schema::TELEPH_Record& site)
{
    TTelepForm dialog(this, PostalCodes());
    dialog.nev->SetText(GetText(site.nev, 40));
    dialog.iranyszam->SetAsDouble(site.irsz);
    dialog.varosnev->SetText(GetText(site.varos, 30));
    dialog.utca->SetText(GetText(site.utca, 30));
    dialog.nev->Activate();
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    PutText(site.nev, 40, dialog.nev->Text().trimmed());
    site.irsz = uint16_t(dialog.iranyszam->GetAsDouble());
    PutText(site.varos, 30, dialog.varosnev->Text().trimmed());
    PutText(site.utca, 30, dialog.utca->Text().trimmed());
    return true;
}

void TPartner::NewSite()
{
    // A new partner gets its sites once it is stored.
    if (GetText(Record.kod, 6).isEmpty() || Mode() == NewRecord) {
        MessageBeep();
        return;
    }
    schema::TELEPH_Record site{};
    if (EditSite(site))
        sites::AddPartnerSite(*teleph_, Record.kod, site);
    FillSitesList();
}

void TPartner::ModifySite()
{
    const int row = SitesList->indexOfTopLevelItem(SitesList->currentItem());
    if (row < 0)
        return;
    // Read again, because the sites may have changed since the list was filled. If the row no
    // longer exists, nothing is edited and the list is just refreshed.
    const std::vector<schema::TELEPH_Record> list = sites::ListPartnerSites(*teleph_, Record.kod);
    if (size_t(row) < list.size()) {
        schema::TELEPH_Record site = list[size_t(row)];
        if (EditSite(site))
            sites::UpdatePartnerSite(*teleph_, site);
    }
    FillSitesList();
}

void TPartner::DeleteSite()
{
    const int row = SitesList->indexOfTopLevelItem(SitesList->currentItem());
    if (row < 0)
        return;
    // Rows count from 0 and sites from 1, so the first row deletes site 1.
    sites::DeletePartnerSite(*teleph_, Record.kod, row + 1);
    FillSitesList();
}

QWidget* CreatePartner(QWidget* owner)
{
    return cards::MenuCard<TPartner>(owner);
}

void RegisterPartnerCardFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV5"), CreatePartner);
}

// Opens the card for another form with the given code and start action. The last function shows
// where the code lives in the card; its auto& result keeps it a reference to the six-byte array,
// where plain auto would give a bare pointer without the length.
bool PartnerCardForCaller(QWidget* owner, QByteArray& code, cards::TStartAction start, const QString& caption)
{
    return cards::CardForCaller<TPartner>(owner, code, start, caption,
                                        [](TPartner& card) -> auto& { return card.Record.kod; });
}
