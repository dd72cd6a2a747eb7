/*
 * Runs the article card: one CTORZS record on tabbed pages that can be browsed, created, modified,
 * validated and invalidated. Record is the shared state; FormOut copies it into the fields and
 * enables what the mode allows, and TakeFields copies the fields back before a write. position_ is
 * the record's place in the file, and start_ the copy read when a modification began. Saving goes
 * through SaveNew or SaveModified, which write the CTKIEG extension in the same step through
 * WriteExtension. When another window opens the card, showEvent starts the wanted action and
 * Finish hands back the result.
 */
#include "app/masterdata/articlecard/TCikkForm.h"

#include "app/frames/functions/Openers.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/articlelines/TArticleLinesForm.h"
#include "app/masterdata/assortments/TfrmSzortiment.h"
#include "app/masterdata/cardcommon/CardFields.h"
#include "app/masterdata/cardcommon/CardWindows.h"
#include "app/picklists/articles/CikkListaRow.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "app/records/articlecode/ArticleCodeCheck.h"
#include "app/records/articles/ArticleRecord.h"
#include "app/records/barcodes/ArticleBarCodes.h"
#include "app/records/term/TTerm.h"
#include "app/records/users/UserVisibility.h"
#include "app/search/TCikkIndex.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/SharedComPort.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/plugins/PluginLibrary.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"
#include "engine/btrcall.h"
#include "platform/CommPortDriver.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTKIEG.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <vector>

namespace op = engine::op;
using ledger::GetText;
using ledger::PutText;

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

TSuperIO* NumberField(QWidget* parent, const QString& name, const QString& caption, int decimals, int width = 90)
{
    TSuperIO* field = MakeMasterDataField(parent, name, caption, 14, width, 130);
    field->SetValueType(u'n');
    field->SetValueDec(decimals);
    return field;
}

// The length is given because the 8-byte field has no terminating zero; trailing blanks stay part
// of the code.
QByteArray CodeOf(const schema::CTORZS_Record& article) { return QByteArray(article.ckod, 8); }

} // namespace

// Builds the pages, then connects the fields, then opens the files and shows the first article.
// The order matters: the field chains need every field to exist, and FormOut at the end touches
// nearly all of them.
TCikkForm::TCikkForm(QWidget* owner)
    : TMasterDataForm(owner, QStringLiteral("CikkForm"), QStringLiteral("Tétel"), QStringLiteral("&Uj")),
      man_(std::make_unique<TTopMan>())
{
    MenuUj->setText(QStringLiteral("&Uj tétel"));
    MenuModos->setText(QStringLiteral("&Módosítás"));
    MenuErvenyesit->setText(QStringLiteral("Érvény&esítés"));
    MenuErvenytelenit->setText(QStringLiteral("Érvény&telenítés"));
    auto* menu = qobject_cast<QMenu*>(MenuUj->parent());
    MenuTorlendo = new QAction(QStringLiteral("Törlésre kijelölt"), this);
    MenuTorlendo->setCheckable(true);
    // The new entry goes before the fifth one. With a shorter menu value(4) gives null, and
    // insertAction then appends.
    menu->insertAction(menu->actions().value(4), MenuTorlendo);
    // "Szortiment" (Ctrl+S): the assortment tree of the article on the card.
    menu->addAction(QStringLiteral("Szortiment"), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                    [this] { ShowAssortments(this, QByteArray(Record.ckod, 8)); });

    Pages = new QTabWidget(this);
    auto* basic = new QWidget(Pages);
    auto* basicGrid = new QGridLayout(basic);
    auto* identity = new QGroupBox(QStringLiteral("Tétel-&cikk azonosító adatai"), basic);
    auto* identityGrid = new QGridLayout(identity);
    ckod = MakeMasterDataField(identity, QStringLiteral("ckod"), QStringLiteral("Kód:"), 8, 90, 130);
    ckod->CodeArea = true;
    isz = MakeMasterDataChoice(identity, QStringLiteral("isz"), QStringLiteral("Típus:"), ArticleTypeLines());
    tip = NumberField(identity, QStringLiteral("tip"), QStringLiteral("Listavezérlő:"), 0, 40);
    cnev = MakeMasterDataField(identity, QStringLiteral("cnev"), QStringLiteral("Megnevezés:"), 40, 300, 130);
    ikod = MakeMasterDataField(identity, QStringLiteral("ikod"), QStringLiteral("Idegen kód:"), 15, 150, 130);
    int row = 0;
    for (TSuperIO* field : {ckod, isz, tip, cnev, ikod})
        identityGrid->addWidget(field, row++, 0);
    basicGrid->addWidget(identity, 0, 0);
    auto* vat = new QGroupBox(QStringLiteral("F&orgalmi adó / Statisztika"), basic);
    auto* vatGrid = new QGridLayout(vat);
    itj = MakeMasterDataField(vat, QStringLiteral("ITJ"), QStringLiteral("TJ / SZJ:"), 8, 90, 130);
    afakapcs = MakeMasterDataChoice(vat, QStringLiteral("afakapcs"), QStringLiteral("ÁFA kapcs.:"),
                                    BorvikaCodeItems(szAFA));
    afa = NumberField(vat, QStringLiteral("afa"), QStringLiteral("ÁFA:"), 0, 40);
    afa->SetPostScript(QStringLiteral("%"));
    afa->SetPostScriptEnabled(true);
    afa->SetPostScriptWidth(20);
    arresalap = MakeMasterDataField(vat, QStringLiteral("ArresAlap"), QStringLiteral("Árrésáfa alap:"), 8, 90, 130);
    ugylet = MakeMasterDataChoice(vat, QStringLiteral("ugylet"), QStringLiteral("Ügylet:"),
                                  BorvikaCodeItems(szEuUgylet));
    netto = NumberField(vat, QStringLiteral("netto"), QStringLiteral("Nettó tömeg:"), 3);
    brutto = NumberField(vat, QStringLiteral("brutto"), QStringLiteral("Bruttó tömeg:"), 3);
    szarmazas = MakeMasterDataField(vat, QStringLiteral("szarmazas"), QStringLiteral("Származás:"), 2, 30, 130);
    // Each group has its own grid, so the row count starts again.
    row = 0;
    for (TSuperIO* field : {itj, afakapcs, afa, arresalap, ugylet, netto, brutto, szarmazas})
        vatGrid->addWidget(field, row++, 0);
    basicGrid->addWidget(vat, 1, 0);
    Pages->addTab(basic, QStringLiteral("Alapa&datok"));

    auto* sales = new QWidget(Pages);
    auto* salesPageGrid = new QGridLayout(sales);
    auto* selling = new QGroupBox(QStringLiteral("Értéke&sítés"), sales);
    auto* salesGrid = new QGridLayout(selling);
    alap = NumberField(selling, QStringLiteral("alap"), QStringLiteral("Alap mennyiség:"), Sysr().kpmenytiz);
    ar = NumberField(selling, QStringLiteral("ar"), QStringLiteral("Egységár:"), 2);
    csomag = NumberField(selling, QStringLiteral("csomag"), QStringLiteral("Csom. egység:"), Sysr().kpmenytiz);
    mee = MakeMasterDataField(selling, QStringLiteral("mee"), QStringLiteral("Mennyiségi egység:"), 2, 40, 130);
    vonalkod = MakeMasterDataField(selling, QStringLiteral("vonalkod"), QStringLiteral("Vonalkód:"), 20, 180, 130);
    csop1 = MakeMasterDataField(selling, QStringLiteral("csop1"), QStringLiteral("Cikkcsoport 1:"), 8, 90, 130);
    csop2 = MakeMasterDataField(selling, QStringLiteral("csop2"), QStringLiteral("Cikkcsoport 2:"), 8, 90, 130);
    csop3 = MakeMasterDataField(selling, QStringLiteral("csop3"), QStringLiteral("Cikkcsoport 3:"), 8, 90, 130);
    arsig = MakeMasterDataField(selling, QStringLiteral("arsig"), QStringLiteral("Értékes fillérek:"), 1, 30, 130);
    arsig->SetValueType(u'b');
    arsig->SetValueMin(0);
    // TakeFields clamps to these two limits again when it stores the value.
    arsig->SetValueMax(4);
    arsig->SetUpDownEnabled(true);
    // The list ends at the first kind without a text. An item's index is the stored kind, which is
    // what ChoiceBytes relies on.
    QStringList priceKinds;
    for (uint8_t kind = 0; !ArticlePriceKindText(kind).isEmpty(); ++kind)
        priceKinds << ArticlePriceKindText(kind);
    arind = MakeMasterDataChoice(selling, QStringLiteral("arind"), QStringLiteral("Nyilvántartási ár"), priceKinds);
    nyereseg = NumberField(selling, QStringLiteral("nyereseg"), QStringLiteral("Várt nyereség:"), 2);
    vamertek = NumberField(selling, QStringLiteral("vamertek"), QStringLiteral("Vám érték:"), 2);
    row = 0;
    for (TSuperIO* field : {alap, ar, csomag, mee, vonalkod, csop1, csop2, csop3, arsig, arind, nyereseg, vamertek})
        salesGrid->addWidget(field, row++, 0);
    salesPageGrid->addWidget(selling, 0, 0);
    auto* switches = new QGroupBox(QStringLiteral("&Kapcsolók"), sales);
    // The switches' captions are the longest of the card.
    constexpr int kSwitchCaptionWidth = 160;
    auto* switchesGrid = new QVBoxLayout(switches);
    kjel = MakeMasterDataChoice(switches, QStringLiteral("kjel"), QStringLiteral("Készlet mozgás"),
                                {QStringLiteral("Nem"), QStringLiteral("Igen")}, kSwitchCaptionWidth);
    lokacio = MakeMasterDataChoice(switches, QStringLiteral("lokacio"), QStringLiteral("Készlet mozgás típus"),
                                   {QStringLiteral("Nem helyretárolt"), QStringLiteral("Helyretárolt")},
                                   kSwitchCaptionWidth);
    tomegjel = MakeMasterDataChoice(switches, QStringLiteral("tomegjel"), QStringLiteral("Tömeg összesítés"),
                                    {QStringLiteral("Nem része a tömegnek"), QStringLiteral("Nettó tömeg"),
                                     QStringLiteral("Csak bruttó tömeg ")}, kSwitchCaptionWidth);
    foglal = MakeMasterDataChoice(switches, QStringLiteral("foglal"), QStringLiteral("Foglalás tulajdonság"),
                                  {QStringLiteral("Nincs foglalás"), QStringLiteral("Teljes foglalás"),
                                   QStringLiteral("Készlet erejéig")}, kSwitchCaptionWidth);
    // The item index is stored as it is, here and in the other fields of ChoiceBytes. New items
    // may only go at the end; one put in between would change the meaning of records already
    // stored.
    bevall = MakeMasterDataChoice(switches, QStringLiteral("bevall"), QStringLiteral("Bevallási tulajdonságok"),
                                  {QStringLiteral("Normál termék"), QStringLiteral("Adójegyes jövedéki termék"),
                                   QStringLiteral("Jövedéki termék"), QStringLiteral("Árrés ÁFA"),
                                   QStringLiteral("Növényvédôszer I"), QStringLiteral("Növényvédôszer II"),
                                   QStringLiteral("Új közlekedési eszköz értékesítése")}, kSwitchCaptionWidth);
    for (TSuperIO* field : {kjel, lokacio, tomegjel, foglal, bevall})
        switchesGrid->addWidget(field);
    salesPageGrid->addWidget(switches, 0, 1, Qt::AlignTop);
    Pages->addTab(sales, QStringLiteral("Érték&esítési adatok"));

    auto* other = new QWidget(Pages);
    auto* otherGrid = new QGridLayout(other);
    leiras = MakeMasterDataField(other, QStringLiteral("leiras"), QStringLiteral("Mű&szaki leírás:"), 50, 360, 130);
    minimum = NumberField(other, QStringLiteral("minimum"), QStringLiteral("Min. készlet:"), 2);
    maximum = NumberField(other, QStringLiteral("maximum"), QStringLiteral("Max. készlet:"), 2);
    charge = MakeMasterDataChoice(other, QStringLiteral("charge"), QStringLiteral("M&inőségbizt.:"),
                                  {QStringLiteral("Nincs nyilvántartás"), QStringLiteral("Egyedi azonosító"),
                                   QStringLiteral("Csoport azonosító")});
    hcikk = MakeMasterDataField(other, QStringLiteral("hcikk"), QStringLiteral("Helyett. cikk"), 8, 90, 130);
    row = 0;
    for (TSuperIO* field : {leiras, minimum, maximum, charge, hcikk})
        otherGrid->addWidget(field, row++, 0);
    Pages->addTab(other, QStringLiteral("Egyéb ada&tok"));
    for (TSuperIO* field : {arresalap, hcikk}) {
        field->SetPostScriptEnabled(true);
        field->SetPostScriptWidth(220);
    }
    arresalap->OnExit = [this](TCustomSuperIO*) { return ArticleCodeExit(arresalap, Record.arresalap, false); };
    hcikk->OnExit = [this](TCustomSuperIO*) { return ArticleCodeExit(hcikk, Record.hcikk, true); };
    bevall->OnExit = [this](TCustomSuperIO*) { return BevallExit(); };
    Body->addWidget(Pages);
    SetUpCardPages(this, Pages);
    // The OnEnter loop and the Enter chains below use mee2, rkod and vam, which the code above
    // does not create, so these set-up calls have to come first.
    SetUpLookupFields();
    SetUpUnits();
    SetUpPictures();
    SetUpUserFields();
    SetUpCommands();
    FitCardFields(this);
    // A page taken moves the focus to its first field that may be typed in.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        // Candidates for the first three pages, in order of preference. ckod is enabled only for a
        // new article, so a modification lands on cnev.
        const std::vector<TSuperIO*> first[] = {{ckod, cnev}, {alap}, {leiras}};
        // The units list is filled again each time its page is taken, and no field is activated
        // there.
        if (Pages->widget(page) == UnitsPage) {
            FillUnitsList();
            return;
        }
        if (UserForm != nullptr && Pages->widget(page) == UserForm)
            return;
        // The clamp keeps a page index past the third inside the array. While browsing the
        // candidates are disabled, so the focus stays where it is.
        for (TSuperIO* field : first[std::clamp(page, 0, 2)])
            if (field->isEnabled()) {
                field->Activate();
                return;
            }
    });

    // Enter walks the fields of a page in their order.
    for (const auto& chain :
         {std::vector<TSuperIO*>{ckod, isz, tip, cnev, ikod, itj, afakapcs, afa, arresalap, ugylet, netto, brutto,
                                 szarmazas},
          std::vector<TSuperIO*>{alap, ar, csomag, mee, mee2, vonalkod, csop1, csop2, csop3, arsig, arind, nyereseg,
                                 vamertek, kjel, lokacio, tomegjel, foglal, bevall},
          std::vector<TSuperIO*>{leiras, minimum, maximum, charge, hcikk}})
        for (size_t i = 0; i + 1 < chain.size(); ++i)
            chain[i]->NextControl = chain[i + 1];
    // "&Lista" serves the fields with a list.
    for (TSuperIO* field : {ckod, cnev, isz, tip, ikod, itj, afa, alap, ar, mee, mee2, vonalkod, csop1, csop2, csop3,
                            kjel, leiras, minimum, maximum, rkod, vam, afakapcs, arresalap, ugylet, netto, brutto,
                            szarmazas, csomag, arsig, arind, nyereseg, vamertek, lokacio, tomegjel, foglal, bevall,
                            charge, hcikk}) {
        // The fields that have a list of their own. On the others the button works only while
        // browsing, when it opens the article list.
        const bool listed = field == ckod || field == itj || field == mee || field == mee2 || field == csop1
                            || field == csop2 || field == csop3 || field == rkod || field == vam
                            || field == arresalap || field == hcikk;
        field->OnEnter = [this, listed, field](TCustomSuperIO*) {
            // Clicking "&Lista" takes the focus away from the field, so BtnListaClick learns from
            // this name which field was meant.
            ActiveFieldName = field->objectName();
            BtnLista->setEnabled(listed || Mode() == Browsing);
            return true;
        };
    }
    ckod->OnExit = [this](TCustomSuperIO*) { return KodExit(); };
    cnev->OnExit = [this](TCustomSuperIO*) {
        if (Sysr().upcase && Mode() != Browsing)
            cnev->SetText(cnev->Text().toUpper());
        return true;
    };
    vonalkod->OnExit = [this](TCustomSuperIO*) { return VonalkodExit(); };
    // "ö" is where the zero is on the Hungarian keyboard.
    connect(vonalkod->Edit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.contains(u'ö', Qt::CaseInsensitive))
            return;
        const int cursor = vonalkod->Edit()->cursorPosition();
        // setText does not emit textEdited, so this handler is not entered again. It does move the
        // cursor to the end; as one character replaces one, the saved position is still right.
        vonalkod->Edit()->setText(QString(text).replace(u'ö', u'0').replace(u'Ö', u'0'));
        vonalkod->Edit()->setCursorPosition(cursor);
    });
    // triggered comes from the user's click only, so the setChecked in FormOut does not write to
    // Record.
    connect(MenuTorlendo, &QAction::triggered, this, [this](bool checked) { Record.torlendo = checked ? 1 : 0; });

    ctorzs_ = man_->Ctorzs();
    ctkieg_ = man_->Ctkieg();
    akeszl_ = man_->Akeszl();
    index_ = new TCikkIndex(this);
    index_->SetBCTorzs(ctorzs_);
    index_->SetBKieg(ctkieg_);
    index_->BSzalit = man_->Szalit();
    index_->BVevokx = man_->Vevokx();

    // The reader is opened only when the settings ask for it. The callback's result tells whether
    // this card took the data.
    if (Sysr().vonalread != 0)
        Reader = std::make_unique<TSharedComPort>(8, [this](const QByteArray& data, bool alone) {
            // A modal window gets the input, so it is looked at before the active one.
            QWidget* active = QApplication::activeModalWidget();
            if (active == nullptr)
                active = QApplication::activeWindow();
            bool mine = alone;
            // Walking up the parents lets a dialog opened from the card count as the card. With
            // alone set the card takes the data whatever window is active.
            for (QWidget* window = active; window != nullptr && !mine; window = window->parentWidget())
                mine = window == this;
            if (mine)
                ReaderData(data);
            return mine;
        }, QStringLiteral("TCikkForm.FormCreate"));

    TKey key = {};
    position_ = 0;
    if (QuietOp(*ctorzs_, op::kGetFirst, &Record, sizeof Record, 0, key)) {
        // StepRecord below moves on from position_, so the position has to be known before it is
        // called.
        ctorzs_->GetPosition(position_);
        // The first article the user may see.
        if (!CanSeeUserRecord(1, Record.modosito) || (!Sysr().statusz && Record.stat == 0))
            StepRecord(true);
    } else {
        // With no article to read the card starts from an initialised record.
        ctorzsnull();
    }
    FormOut(Browsing);
}

TCikkForm::~TCikkForm() = default;

void TCikkForm::ctorzsnull()
{
    // leiras is kept in CTKIEG, not in Record, so initialising Record does not clear it; that is
    // done separately.
    InitArticleRecord(Record);
    leiras->SetText(QString());
    ShowUserFields(Record.ckod);
}

// Shows Record and sets every button and field for the given mode. Callers bring Record up to date
// first; whatever was typed and not taken by TakeFields is overwritten.
void TCikkForm::FormOut(int mode)
{
    SetMode(TMode(mode));
    // A separate copy for display; Record itself stays as it was read, so showing an article does
    // not change what is later written.
    const schema::CTORZS_Record shown = ArticleAsRead(Record);
    const QString name = GetText(shown.cnev, 40);
    SetCaptionSuffix(this, name);
    Header->SetTitle(windowTitle());
    ckod->SetText(GetText(shown.ckod, 8));
    isz->SetItemIndex(ArticleTypeLine(shown.isz));
    tip->SetAsDouble(shown.tip);
    cnev->SetText(name);
    ikod->SetText(GetText(shown.ikod, 15));
    itj->SetText(GetText(shown.itj, 8));
    afa->SetAsDouble(shown.afa);
    alap->SetAsDouble(shown.alap);
    ar->SetAsDouble(shown.ar);
    ShowUnitField(mee, shown.mee);
    ShowUnitField(mee2, shown.mee2);
    vonalkod->SetText(GetText(shown.vonalkod, 20));
    csop1->SetText(GetText(shown.csop1, 8));
    csop2->SetText(GetText(shown.csop2, 8));
    csop3->SetText(GetText(shown.csop3, 8));
    // Any value but 0 shows as "Igen", and TakeFields writes that back as 1.
    kjel->SetItemIndex(shown.kjel ? 1 : 0);
    // A stored byte beyond the end of the list selects nothing instead of a wrong item. With 3
    // items, 2 selects the last and 3 gives -1.
    for (const auto& [field, member] : ChoiceBytes())
        field->SetItemIndex(shown.*member < field->Items().size() ? shown.*member : -1);
    for (const auto& [field, member] : Numbers()) {
        // The record is packed: its floats are copied, never read in place.
        float value;
        std::memcpy(&value, &(shown.*member), sizeof value);
        field->SetAsDouble(value);
    }
    arsig->SetAsInteger(shown.arsig);
    int transactionKind = -1;
    // A code that the settings do not list leaves -1, and TakeFields then leaves the stored kind
    // alone.
    for (int i = 0; i < Sysr().TransactionKinds.size(); ++i)
        if (Sysr().TransactionKindCode(i) == shown.ugylet)
            transactionKind = i;
    ugylet->SetItemIndex(transactionKind);
    szarmazas->SetText(GetText(shown.szarmazas, 2));
    arresalap->SetText(GetText(shown.arresalap, 8));
    hcikk->SetText(GetText(shown.hcikk, 8));
    MenuTorlendo->setChecked(shown.torlendo == 1);
    ShowLookupNames();
    // Read from the files only while browsing. When editing starts, the extension fields keep what
    // browsing showed or what ctorzsnull set, so FormOut does not wipe entries that are not part
    // of Record.
    if (mode == Browsing) {
        ShowExtension(Record.ckod);
        ShowUserFields(Record.ckod);
    }
    SetStatusPanels(shown.stat, shown.modosito, shown.moddat);

    const bool editing = mode != Browsing;
    for (TSuperIO* field : {isz, tip, cnev, ikod, itj, afa, alap, ar, mee, mee2, vonalkod, csop1, csop2, csop3, kjel,
                            leiras, minimum, maximum, rkod, vam, afakapcs, arresalap, ugylet, netto, brutto, szarmazas,
                            csomag, arsig, arind, nyereseg, vamertek, lokacio, tomegjel, foglal, bevall, charge,
                            hcikk})
        field->setEnabled(editing);
    if (UserForm != nullptr)
        UserForm->SetEnabled(editing);
    if (Sysr().kontener) {
        ShowPicture(TermKep, shown.termkep);
        ShowPicture(ErtKep, shown.ertkep);
    }
    FillUnitsList();
    // Runs before the calls below so that their mode-dependent settings have the last word.
    EnableCommands();
    // The code is the key under which the extension is stored as well, so it can be typed only for
    // a new article.
    ckod->setEnabled(mode == NewRecord);
    MenuTorlendo->setEnabled(mode == Modification);
    if (editing) {
        ModStat();
        // While modifying, this button is the one that saves; for a new article BtnUj has that
        // part. Only the button of the running mode stays enabled.
        BtnModos->setEnabled(mode == Modification && Sysr().karbanmod);
        MenuModos->setEnabled(BtnModos->isEnabled());
        BtnUj->setEnabled(mode == NewRecord && Sysr().adatkont < 2);
    } else {
        DefStat();
        // A caller that only wants the article shown gets a card without new, modify, list or
        // stepping.
        const bool showOnly = Caller.OpenedByCaller && Caller.StartAction == cards::saShow;
        BtnModos->setEnabled(Sysr().karbanmod && !showOnly);
        MenuModos->setEnabled(BtnModos->isEnabled());
        BtnUj->setEnabled(Sysr().adatkont <= 1 && !showOnly);
        MenuUj->setEnabled(!showOnly);
        BtnLista->setEnabled(!showOnly);
        BtnPrev->setEnabled(!showOnly);
        BtnNext->setEnabled(!showOnly);
        // Open line windows follow the article shown.
        if (SupplierWindow != nullptr && SupplierWindow->isVisible())
            SzalFormOut();
        if (CustomerWindow != nullptr && CustomerWindow->isVisible())
            VevFormOut();
    }
    // The last step in every mode, when fields and buttons are already set.
    AfterArticleShown();
}

// Called after WriteExtension in the write step of SaveNew and SaveModified. There is nothing to
// add here, and true lets the write go on; false would count as a failure of that step.
bool TCikkForm::AfterArticleSaved() { return true; }

void TCikkForm::AfterArticleShown() {}

void TCikkForm::ShowExtension(const char (&code)[8])
{
    schema::CTKIEG_Record extension{};
    TKey key = {};
    std::memcpy(key, code, 8);
    if (QuietOp(*ctkieg_, op::kGetEqual, &extension, sizeof extension, 0, key)) {
        leiras->SetText(GetText(extension.szoveg, 50));
        minimum->SetAsDouble(extension.minimum);
        maximum->SetAsDouble(extension.maximum);
    } else {
        // A missing extension is an ordinary case, since WriteExtension creates one only when
        // there is something to keep. The fields are reset so that the previous article's values
        // do not stay on the card.
        leiras->SetText(QString());
        minimum->SetAsDouble(0);
        maximum->SetAsDouble(0);
    }
}

// The reverse of FormOut: copies the fields into Record. NumbersFit has to be asked first, because
// tip and afa are cast to one byte here, and a double above 255 has no defined result in such a
// cast.
void TCikkForm::TakeFields()
{
    PutText(Record.ckod, 8, ckod->Text());
    // With no line selected the stored type is kept.
    if (isz->GetItemIndex() >= 0)
        Record.isz = ArticleTypeOfLine(isz->GetItemIndex());
    Record.tip = uint8_t(tip->GetAsDouble());
    PutText(Record.cnev, 40, cnev->Text().trimmed());
    PutText(Record.ikod, 15, ikod->Text().trimmed());
    TakeItjFields();
    Record.afa = uint8_t(afa->GetAsDouble());
    Record.alap = alap->GetAsSingle();
    Record.ar = ar->GetAsSingle();
    TakeUnitField(mee, Record.mee);
    TakeUnitField(mee2, Record.mee2);
    PutText(Record.vonalkod, 20, vonalkod->Text().trimmed());
    PutText(Record.csop1, 8, csop1->Text().trimmed());
    PutText(Record.csop2, 8, csop2->Text().trimmed());
    PutText(Record.csop3, 8, csop3->Text().trimmed());
    PutText(Record.rkod, 6, rkod->Text().trimmed());
    Record.kjel = kjel->GetItemIndex() == 1 ? 1 : 0;
    // No selection is -1, which the cast alone would turn into 255; it is stored as 0.
    for (const auto& [field, member] : ChoiceBytes())
        Record.*member = uint8_t(std::max(0, field->GetItemIndex()));
    for (const auto& [field, member] : Numbers()) {
        const float value = field->GetAsSingle();
        std::memcpy(&(Record.*member), &value, sizeof value);
    }
    // Held to the 0 to 4 set in the constructor, so a typed 7 is stored as 4.
    Record.arsig = uint8_t(std::clamp(arsig->GetAsInteger(), arsig->ValueMin(), arsig->ValueMax()));
    // A kind the settings do not list stays as stored.
    if (const int transactionKind = ugylet->GetItemIndex(); transactionKind >= 0)
        Record.ugylet = uint8_t(Sysr().TransactionKindCode(transactionKind));
    PutText(Record.szarmazas, 2, szarmazas->Text().trimmed());
    PutText(Record.arresalap, 8, arresalap->Text().trimmed());
    PutText(Record.hcikk, 8, hcikk->Text().trimmed());
    // Without the container store the stored pictures stay.
    if (Sysr().kontener) {
        // The picture fields have no text to read back; their current values are held in these two
        // members until a save.
        Record.termkep = termkep_;
        Record.ertkep = ertkep_;
    }
}

// The choice fields whose item index is the stored byte. FormOut and TakeFields both walk this
// list, so a pair added here is shown and saved alike. isz, ugylet and kjel are missing because
// they need a conversion.
std::vector<std::pair<TSuperIO*, uint8_t schema::CTORZS_Record::*>> TCikkForm::ChoiceBytes() const
{
    using R = schema::CTORZS_Record;
    return {{afakapcs, &R::afakapcs}, {arind, &R::arind},   {lokacio, &R::lokacio}, {tomegjel, &R::tomegjel},
            {foglal, &R::foglal},     {bevall, &R::bevall}, {charge, &R::charge}};
}

// The float fields that FormOut and TakeFields handle alike. The member pointers only name the
// place in the packed record; the values are copied with memcpy on both sides.
std::vector<std::pair<TSuperIO*, float schema::CTORZS_Record::*>> TCikkForm::Numbers() const
{
    using R = schema::CTORZS_Record;
    return {{netto, &R::netto}, {brutto, &R::brutto}, {csomag, &R::csomag}, {nyereseg, &R::nyereseg},
            {vamertek, &R::vamertek}};
}

bool TCikkForm::KodExit()
{
    // Only a new article's code is checked. When the focus has gone to BtnPardon the user is
    // cancelling, and a refused code must not hold them in the field.
    if (Mode() != NewRecord || BtnPardon->hasFocus())
        return true;
    QString text = ckod->Text();
    if (Sysr().nagykod)
        text = TPrfStdFields::UpperHu(text);
    // The check works on the record's 8 bytes, not on the field's text, so the code goes into
    // Record first.
    PutText(Record.ckod, 8, text);
    try {
        if (!CheckNewArticleCode(Record.ckod, *ctorzs_))
            return false;
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
    // Read back from Record, so the field shows the code exactly as the check left it.
    ckod->SetText(GetText(Record.ckod, 8));
    return true;
}

bool TCikkForm::VonalkodExit()
{
    if (Mode() == Browsing || BtnPardon->hasFocus())
        return true;
    const QString text = vonalkod->Text().trimmed();
    // Typing a single 0 asks for the next in-house bar code. It is remembered, so SaveNew can tell
    // it from a typed one and number it again.
    if (text == QLatin1String("0")) {
        try {
            inHouseBarCode_ = barcodes::NextInHouseBarCode(*ctorzs_, Sysr().vonal.trimmed());
        } catch (const Exception& error) {
            return ledger::Refuse(error.Message());
        }
        vonalkod->SetText(inHouseBarCode_);
        PutText(Record.vonalkod, 20, inHouseBarCode_);
        return true;
    }
    PutText(Record.vonalkod, 20, text);
    if (text.isEmpty())
        return true;
    // A bar code used by another article brings only a warning; the entry is accepted.
    if (!barcodes::OtherArticleWithBarCode(*ctorzs_, text, CodeOf(Record)).isEmpty())
        PrfStd().Alert(QStringLiteral("rsVonalVan=Ilyen vonalkód már van a rendszerben"), text);
    QString expected;
    // A wrong check digit does keep the user in the field, but only when the settings ask for the
    // check. The message shows what EanCheckHolds put into expected.
    if (Sysr().vonalean13 && !barcodes::EanCheckHolds(text, expected))
        return ledger::Refuse(QStringLiteral("rsVonalHiba=Hibás vonalkód olvasás"), expected);
    return true;
}

void TCikkForm::ReaderData(const QByteArray& bytes)
{
    // While the supplier lines are open the reader serves them.
    if (SupplierWindow != nullptr && SupplierWindow->isVisible()) {
        SupplierWindow->ReaderData(bytes);
        return;
    }
    // Nothing can be typed while browsing, so the reading is dropped with a beep.
    if (Mode() == Browsing) {
        MessageBeep();
        return;
    }
    // The change of page makes the handler from the constructor activate alap, so vonalkod has to
    // be activated after it.
    Pages->setCurrentIndex(1);
    vonalkod->Activate();
    const QString text = KorventaConverted("EANKorventa", barcodes::ReaderText(bytes));
    setWindowTitle(windowTitle() + text);
    vonalkod->SetText(text);
}

// Decides by adatkont: 0 always allows a new article, 1 only under the condition below, and any
// other value never does.
bool TCikkForm::NewAllowed()
{
    if (Sysr().adatkont == 0)
        return true;
    if (Sysr().adatkont == 1) {
        // Data may go into this year only while the next one is open.
        const QString next = QStringLiteral("BIZFEJ%1.BDT").arg((PrgIni().YearText.toInt() + 1) % 100, 2, 10, QChar(u'0'));
        // The file name carries the next year in two digits: after 2023 it is BIZFEJ24.BDT, and
        // after 2099 the remainder 0 is padded to 00. Without that file, or with the question
        // answered no, the new article is refused.
        if (QFile::exists(QDir(PrgIni().DataDir).filePath(next))
            && PrfStd().Confirm(QStringLiteral("rsDataControll=Van következő nyitott év. Akar-e adatot rögzíteni?")))
            return true;
    }
    BtnUj->setEnabled(false);
    return false;
}

void TCikkForm::BtnUjClick()
{
    // The button has two parts: from browsing it opens an empty card, and on that card it saves.
    // In a modification it does nothing.
    if (Mode() == Browsing) {
        if (!NewAllowed())
            return;
        Pages->setCurrentIndex(0);
        if (Caller.OpenedByCaller) {
            // The caller's code sits in Record and ctorzsnull resets Record, so the code is set
            // aside and put back.
            const QByteArray given = CodeOf(Record);
            ctorzsnull();
            std::memcpy(Record.ckod, given.constData(), 8);
            try {
                RenumberArticleCode(Record.ckod, *ctorzs_);
            } catch (const Exception& error) {
                ledger::Refuse(error.Message());
            }
            FormOut(NewRecord);
            // FormOut has just enabled the code for the new article; a code given by the caller is
            // not to be typed over, so it is locked again.
            ckod->setEnabled(false);
            cnev->Activate();
        } else {
            ctorzsnull();
            FormOut(NewRecord);
            ckod->Activate();
        }
        return;
    }
    if (Mode() != NewRecord)
        return;
    // A menu command or shortcut leaves the focus in the field being typed in; moving it here ends
    // that entry. It also means that BtnPardon has no focus, so KodExit below really checks the
    // code.
    BtnUj->setFocus();
    if (!KodExit())
        return;
    const bool saved = SaveNew();
    FreeLineWindows();
    if (Caller.OpenedByCaller) {
        // A card opened by a caller closes after one attempt, saved or not; the caller sees which
        // from the result.
        Caller.CallerResult = saved ? cards::crSaved : cards::crNothing;
        Finish();
        return;
    }
    if (!saved)
        return;
    ++SavedCount;
    // The next article starts from the one just saved.
    leiras->SetText(QString());
    // Record still holds the saved article, so the fields show its values again, and in this mode
    // FormOut does not read the extension.
    FormOut(NewRecord);
    Pages->setCurrentIndex(0);
    ckod->Activate();
}

// tip and afa are single bytes in the record, so 255 is their limit. Both ways of saving ask this
// before TakeFields.
bool TCikkForm::NumbersFit()
{
    return NumberWithin(tip, 255) && NumberWithin(afa, 255);
}

bool TCikkForm::SaveNew()
{
    if (!NumbersFit())
        return false;
    TakeFields();
    if (GetText(Record.ckod, 8).isEmpty())
        return ledger::Refuse(QStringLiteral("rsNokodfill=Nincs kitöltve a kód"));
    // A filled TJ / SZJ number sets the VAT rate to 0, whatever was typed for it.
    if (!GetText(Record.itj, 8).isEmpty())
        Record.afa = 0;
    Record.stat = 1;
    Record.torlendo = 0;
    ledger::StampChange(Record.modosito, Record.moddat);
    // The callbacks below may renumber the codes in Record. When the insert fails, this copy
    // brings back what the user typed.
    schema::CTORZS_Record typed = Record;
    int32_t position = 0;
    // The extension is written under Record.ckod, which the numbering callback may have changed,
    // so it has to use the final code. If it fails, or AfterArticleSaved returns false, the first
    // callback reports failure.
    const bool saved = cards::InsertRecord(*ctorzs_, &Record, sizeof Record, 8, position, [this] {
        return WriteExtension(false) && AfterArticleSaved();
    }, [this] {
        // The codes are numbered again inside the transaction: another
        // workstation may have taken the ones shown.
        RenumberArticleCode(Record.ckod, *ctorzs_);
        // Only the bar code given by VonalkodExit is numbered again; one that the user typed over
        // it stays as typed.
        if (!inHouseBarCode_.isEmpty() && GetText(Record.vonalkod, 20) == inHouseBarCode_)
            PutText(Record.vonalkod, 20, barcodes::NextInHouseBarCode(*ctorzs_, Sysr().vonal.trimmed()));
        return true;
    });
    if (!saved) {
        Record = typed;
        return false;
    }
    // Forgotten after the save, so a later article's bar code is not taken for a generated one.
    inHouseBarCode_.clear();
    position_ = position;
    return true;
}

// Writes the part of the article kept outside CTORZS and refreshes the search index. existing is
// false for a new article, which skips the lookup of a stored extension.
bool TCikkForm::WriteExtension(bool existing)
{
    // With extension_ set, WriteUserFields does the writing and the CTKIEG part below is skipped;
    // the index is refreshed either way.
    if (extension_) {
        if (!WriteUserFields())
            return false;
        index_->ReindexCode(GetText(Record.ckod, 8));
        return true;
    }
    schema::CTKIEG_Record extension{};
    TKey key = {};
    std::memcpy(key, Record.ckod, 8);
    // Status 22 is Btrieve's "data buffer too short": the stored record is longer than this
    // structure, but it exists, so it counts as found and is updated, not inserted.
    const bool found = existing && (QuietOp(*ctkieg_, op::kGetEqual, &extension, sizeof extension, 0, key)
                                    || ctkieg_->Status == 22);
    const bool filled = !leiras->Text().trimmed().isEmpty() || minimum->GetAsDouble() != 0
                        || maximum->GetAsDouble() != 0;
    // A new extension is created only when one of the three fields is filled. One already stored
    // is written even when all three are empty, or clearing them would have no effect.
    if (found || filled) {
        // The lookup may have left something in the buffer, so an insert starts from a zeroed
        // record.
        if (!found)
            extension = schema::CTKIEG_Record{};
        std::memcpy(extension.ckod, Record.ckod, 8);
        PutText(extension.szoveg, 50, leiras->Text().trimmed());
        extension.minimum = minimum->GetAsSingle();
        extension.maximum = maximum->GetAsSingle();
        std::memcpy(key, Record.ckod, 8);
        if (!QuietOp(*ctkieg_, found ? op::kUpdate : op::kInsert, &extension, sizeof extension, 0, key))
            return ledger::Failed(*ctkieg_);
    }
    // Comes after the write, so the index is refreshed once the new data is stored.
    index_->ReindexCode(GetText(Record.ckod, 8));
    return true;
}

void TCikkForm::BtnModosClick()
{
    // An article with status 0 cannot be modified; it has to be validated first.
    if (Record.stat == 0) {
        PrfStd().Alert(QStringLiteral("rsErvenytelen=Érvénytelen"));
        return;
    }
    if (Mode() == Browsing) {
        // Read again from the file, because the card may have shown the article for some time.
        // start_ stays untouched during the editing, so SaveModified can tell whether the stored
        // record has changed since.
        if (!cards::ReadAt(*ctorzs_, position_, &start_, sizeof start_)) {
            ledger::ReportFailure(*ctorzs_);
            return;
        }
        Record = start_;
        Pages->setCurrentIndex(0);
        FormOut(Modification);
        // The code is locked in a modification, so the name is the first field to type in.
        cnev->Activate();
        return;
    }
    if (Mode() != Modification)
        return;
    SaveModified();
}

void TCikkForm::SaveModified()
{
    // As in BtnUjClick, moving the focus ends the entry in the field being typed in before
    // TakeFields reads it.
    BtnModos->setFocus();
    if (!NumbersFit())
        return;
    TakeFields();
    Record.torlendo = MenuTorlendo->isChecked() ? 1 : 0;
    ledger::StampChange(Record.modosito, Record.moddat);
    // start_ is passed for comparison and Record as the new contents. Three outcomes are told
    // apart below: Failed keeps the card in modification, Written counts as saved, and anything
    // else ends the editing without being reported as saved.
    const cards::TWriteResult result = cards::RewriteUnchanged(*ctorzs_, position_, &start_, &Record, sizeof Record,
                                                               [this] { return WriteExtension(true) && AfterArticleSaved(); });
    if (result == cards::TWriteResult::Failed) {
        // The entries stay for another try.
        return;
    }
    if (Caller.OpenedByCaller) {
        Caller.CallerResult = result == cards::TWriteResult::Written ? cards::crSaved : cards::crNothing;
        Finish();
        return;
    }
    FormOut(Browsing);
}

void TCikkForm::BtnPardonClick()
{
    // Set first, because Finish derives the dialog's result from it.
    Caller.CallerResult = cards::crCancelled;
    if (Caller.OpenedByCaller) {
        Finish();
        return;
    }
    if (Mode() == Browsing) {
        close();
        return;
    }
    // Reading the stored record again drops all that was typed. If there is none to read, as in an
    // empty file, the card goes back to an initialised record.
    if (!cards::ReadAt(*ctorzs_, position_, &Record, sizeof Record))
        ctorzsnull();
    FormOut(Browsing);
}

void TCikkForm::Finish()
{
    // The exit checks let everything pass while browsing, so setting this mode first keeps a
    // half-filled field from objecting while the card closes.
    SetMode(Browsing);
    // Only a saved article counts as accepted; a cancelled or unchanged one is rejected.
    done(Caller.CallerResult == cards::crSaved ? Accepted : Rejected);
}

void TCikkForm::BtnListaClick()
{
    // The field's own list comes first. Only when OpenFieldList has nothing for the field does the
    // article list open, and its use depends on the mode and the field.
    if (OpenFieldList(ActiveFieldName))
        return;
    if (Mode() == Browsing)
        OpenArticleList(TArticleListUse::Show);
    else if (ActiveFieldName == QLatin1String("ckod"))
        OpenArticleList(TArticleListUse::Template);
    else if (ActiveFieldName == arresalap->objectName())
        OpenArticleList(TArticleListUse::MarginBase);
    else if (ActiveFieldName == hcikk->objectName())
        OpenArticleList(TArticleListUse::Substitute);
}

void TCikkForm::StepRecord(bool forward)
{
    // The same test as for the first article in the constructor: the user may see the record, and
    // articles with status 0 are passed over unless statusz is set.
    const auto visible = [](const void* record) {
        const auto& found = *static_cast<const schema::CTORZS_Record*>(record);
        return CanSeeUserRecord(1, found.modosito) && (Sysr().statusz || found.stat != 0);
    };
    // Without a further visible article the card is left as it is. Otherwise it is shown in the
    // mode it was in.
    if (cards::StepByCode(*ctorzs_, position_, &Record, sizeof Record, sizeof Record.ckod, forward, visible))
        FormOut(Mode());
}

bool TCikkForm::HasStockBalance()
{
    schema::AKESZL_Record balance{};
    TKey key = {};
    std::memcpy(key, Record.ckod, 8);
    // The key holds the code followed by zeros, so the search lands on the first balance at or
    // after it. That may be another article's: for A0000001 without a balance it can find
    // A0000002, so the code is compared. Only the existence of a record counts, not its quantity.
    return QuietOp(*akeszl_, op::kGetGreaterOrEqual, &balance, sizeof balance, 2, key)
           && std::memcmp(balance.cikk, Record.ckod, 8) == 0;
}

void TCikkForm::RekordErvClick()
{
    // The stored state decides, not the one on the card, which may be out of date; FormOut then
    // shows what was read.
    if (!cards::ReadAt(*ctorzs_, position_, &Record, sizeof Record))
        return;
    FormOut(Browsing);
    if (Record.stat == 1) {
        PrfStd().Alert(QStringLiteral("rsErvenyes=Érvényes"));
        return;
    }
    if (!PrfStd().Confirm(QStringLiteral("rsErvenyesit=Érvényesítés")))
        return;
    // The callback changes only the status and the change stamp of the record it is given, so the
    // other fields stay as stored.
    cards::PatchStored(*ctorzs_, position_, &Record, sizeof Record, [](void* stored) {
        auto& article = *static_cast<schema::CTORZS_Record*>(stored);
        article.stat = 1;
        ledger::StampChange(article.modosito, article.moddat);
        return true;
    });
    FormOut(Browsing);
}

void TCikkForm::RekordErvtlenClick()
{
    if (!cards::ReadAt(*ctorzs_, position_, &Record, sizeof Record))
        return;
    FormOut(Browsing);
    if (Record.stat == 0) {
        PrfStd().Alert(QStringLiteral("rsErvenytelen=Érvénytelen"));
        return;
    }
    // Only articles with stock movement are looked up in the balances; for the others the first
    // condition already settles it and the file is not read.
    if (Record.kjel != 0 && HasStockBalance()) {
        PrfStd().Alert(QStringLiteral("rsCikkMozgas=Van a cikknek készletmozgása, nem lehet érvényteleníteni"));
        return;
    }
    if (!PrfStd().Confirm(QStringLiteral("rsErvenytelenit=Érvénytelenítés")))
        return;
    // The counterpart of the patch in RekordErvClick: again only the status and the stamp change,
    // and the record itself is kept.
    cards::PatchStored(*ctorzs_, position_, &Record, sizeof Record, [](void* stored) {
        auto& article = *static_cast<schema::CTORZS_Record*>(stored);
        article.stat = 0;
        ledger::StampChange(article.modosito, article.moddat);
        return true;
    });
    FormOut(Browsing);
}

void TCikkForm::showEvent(QShowEvent* event)
{
    TMasterDataForm::showEvent(event);
    CreateArticleList();
    FillPictureLists();
    // Stands until a save or a cancel sets something else, so closing the card by other means
    // reports nothing done.
    Caller.CallerResult = cards::crNothing;
    Pages->setCurrentIndex(0);
    if (!Caller.OpenedByCaller)
        return;
    schema::CTORZS_Record found{};
    TKey key = {};
    std::memcpy(key, Record.ckod, 8);
    // The caller has put only a code into Record. When the article exists, the full record and its
    // position replace it; when not, the code stays for BtnUjClick to pick up.
    if (QuietOp(*ctorzs_, op::kGetEqual, &found, sizeof found, 0, key)) {
        Record = found;
        ctorzs_->GetPosition(position_);
    }
    // Both click handlers below begin an edit only from browsing, so this mode has to be set
    // before they are called.
    FormOut(Browsing);
    if (Caller.StartAction == cards::saModify)
        BtnModosClick();
    else if (Caller.StartAction == cards::saNew)
        BtnUjClick();
}

QWidget* CreateCikkForm(QWidget* owner)
{
    return cards::MenuCard<TCikkForm>(owner);
}

void RegisterArticleCardFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV4"), CreateCikkForm);
}

bool ArticleCardForCaller(QWidget* owner, QByteArray& code, cards::TStartAction start, const QString& caption)
{
    // The lambda returns a reference to the 8-byte code field itself; with a plain auto the array
    // would decay to a pointer and lose its length.
    return cards::CardForCaller<TCikkForm>(owner, code, start, caption,
                                        [](TCikkForm& card) -> auto& { return card.Record.ckod; });
}
