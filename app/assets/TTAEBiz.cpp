/*
 * Shows and edits the asset documents of two journals, one document at a time. current_ is the
 * document on screen, copy_ the state an abandoned edit returns to, and position_ the place of the
 * stored record, where 0 means nothing is stored. FormShow rereads current_ by its number, returns
 * to Browsing and repaints through DefStat and FormOut. The new and modify buttons work in two
 * presses: the first opens the edit, the second collects the controls with BizallLoad and passes
 * the document to the rule functions, which answer with a refusal text that is empty on success.
 */
#include "app/assets/TTAEBiz.h"

#include "app/assets/AssetListStatus.h"
#include "app/assets/CommissioningDocument.h"
#include "app/assets/TEszkTree.h"
#include "app/assets/rules/LocationTree.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/assets/TEszkozLis.h"
#include "app/picklists/assets/TTAEBizLis.h"
#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstring>

namespace assets {
namespace {

namespace op = engine::op;
using ledger::GetText;
using ledger::PutText;

// Event codes run from 1 to this value and index the settings' name table directly, so slot 0 is
// not used here.
constexpr int kEventNames = 50;
constexpr int kTAEBizDocumentColumns = 9;
constexpr int kTAEBizNumberColumn = 0;
constexpr int kTAEBizAmountColumn = 4;

// Orders the number and amount columns by value. As text "10" would come before "9"; here 9 < 10
// decides. The other columns keep Qt's own comparison.
class TTAEBizDocumentItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        // An empty cell converts to 0 and so sorts among the zero amounts.
        if (column == kTAEBizNumberColumn || column == kTAEBizAmountColumn)
            return text(column).trimmed().toDouble() < other.text(column).trimmed().toDouble();
        return QTreeWidgetItem::operator<(other);
    }
};

// Only bytes 1 to 3 count; the byte in front of them is ignored. The bytes {20, 24, 3, 5} give
// "24/3/5" without leading zeros, and three zero bytes give an empty text.
QString TAEBizSlashDate(const uint8_t (&date)[4])
{
    if (date[1] == 0 && date[2] == 0 && date[3] == 0)
        return QString();
    return QStringLiteral("%1/%2/%3").arg(date[1]).arg(date[2]).arg(date[3]);
}

TSuperIO* Field(QWidget* parent, const char* name, const QString& caption, int length, int width)
{
    return MakeMasterDataField(parent, QLatin1String(name), caption, length, width, 110);
}

// Finds a document by its own number through key 0. The buffer has the length of the longest key
// because a Btrieve get also writes the found key back into it.
bool ReadByNumber(TTopFile* journal, int32_t number, TAssetDocument& document)
{
    int32_t key[engine::kMaxKeyLength / 4] = {number};
    return QuietOp(*journal, op::kGetEqual, &document, sizeof document, 0, key);
}

} // namespace

// Builds the controls and lists first and calls FormShow last, because FormOut touches nearly all
// of them.
TTAEBiz::TTAEBiz(QWidget* owner)
    : TMasterDataForm(owner, QStringLiteral("TAEBiz"), QStringLiteral("Tágyi eszköz bizonylatok karbantartása"),
                      QStringLiteral("&Uj ")),
      man_(std::make_unique<TTopMan>())
{
    files_ = TDocumentFiles::Of(*man_);
    MenuUj->setText(QStringLiteral("&Uj eszköz"));
    MenuModos->setText(QStringLiteral("&Módosítás"));
    MenuErvenyesit->setText(QStringLiteral("Érvény&esítés"));
    MenuErvenytelenit->setText(QStringLiteral("Érvény&telenítés"));
    PrfStd().ReadTextLines(QStringLiteral("ESZK03"), lines_, 19);
    // A shorter text file is filled up with blanks, so FromLines gets at least 19 entries. Entries
    // 0 to 8 head the columns of Biz, and 6 to 8 also caption the ledger panels.
    while (lines_.size() < 19)
        lines_ << QString();
    texts_ = TDocumentTexts::FromLines(lines_);

    TabSet = new QTabBar(this);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    TabSet->addTab(QStringLiteral("Számvitel"));
    TabSet->addTab(QStringLiteral("Adó"));
    Body->addWidget(TabSet);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Body->addWidget(Pages);
    auto* page = new QWidget(Pages);
    auto* grid = new QGridLayout(page);
    Konyvel = new QCheckBox(QStringLiteral("Könyvelhető"), page);
    Konyvel->setObjectName(QStringLiteral("Konyvel"));
    Lszam = Field(page, "Lszam", QStringLiteral("Leltári szám:"), 16, 150);
    Lszam->SetPostScriptEnabled(true);
    Lszam->SetPostScriptWidth(260);
    QStringList events;
    // Item n of the choice is event n + 1. FormOut, BizallLoad and BtnListaClick convert between
    // the two, so no event may be left out of the list.
    for (int event = 1; event <= kEventNames; ++event)
        events << Kesz().mname[size_t(event)];
    Aktiv = MakeMasterDataChoice(page, QStringLiteral("Aktiv"), QStringLiteral("Esemény:"), events, 110);
    TolDat = Field(page, "TolDat", QStringLiteral("Dátuma:"), 10, 100);
    TolDat->SetValueType(u'y');
    TolDat->SetPostScriptEnabled(true);
    TolDat->SetPostScript(QStringLiteral("-tól"));
    IgDat = Field(page, "IgDat", QString(), 10, 100);
    IgDat->SetValueType(u'y');
    IgDat->SetCaptionEnabled(false);
    IgDat->SetPostScriptEnabled(true);
    IgDat->SetPostScript(QStringLiteral("-ig"));
    // The date type sizes the edit by its mask: the width is set after it.
    for (TSuperIO* date : {TolDat, IgDat}) {
        date->SetEditWidth(100);
        date->SetPostScriptWidth(30);
    }
    Ertek = Field(page, "Ertek", QStringLiteral("Érték:"), 15, 120);
    Ertek->SetValueType(u'n');
    Ertek->SetValueDec(2);
    Lbszam = Field(page, "Lbszam", QStringLiteral("Bizonylatszám:"), 10, 90);
    // The number is never typed: FormOut leaves this field out of the controls it enables.
    // BtnModosClick reads the number of the document to modify back from it.
    Lbszam->SetEditEnabled(false);
    Lbszam->setEnabled(false);
    // Shows the location; it takes the focus so that "&Lista" opens the tree.
    KltgHely = Field(page, "KltgHely", QStringLiteral("Költséghely:"), 60, 320);
    grid->addWidget(Konyvel, 0, 0);
    grid->addWidget(Lszam, 1, 0, 1, 2);
    grid->addWidget(Aktiv, 2, 0, 1, 2);
    grid->addWidget(TolDat, 3, 0);
    grid->addWidget(IgDat, 3, 1);
    grid->addWidget(Ertek, 4, 0);
    grid->addWidget(Lbszam, 5, 0);
    grid->addWidget(KltgHely, 6, 0, 1, 2);
    grid->setRowStretch(7, 1);
    Pages->addTab(page, QStringLiteral("Bizonylat adatai"));
    Biz = new QTreeWidget(Pages);
    Biz->setObjectName(QStringLiteral("Biz"));
    Biz->setRootIsDecorated(false);
    Biz->setColumnCount(kTAEBizDocumentColumns);
    QStringList heads;
    for (int i = 0; i < kTAEBizDocumentColumns; ++i)
        heads << lines_.value(i);
    Biz->setHeaderLabels(heads);
    for (int i = 0; i < kTAEBizDocumentColumns; ++i) {
        // The amount's 12 positions and the event's name are read whole.
        const int least = i == kTAEBizAmountColumn || i == 1 ? 96 : 40;
        // Eight pixels for each heading character: 15 characters give 120, while 3 characters give
        // 24 and fall back to the minimum.
        Biz->setColumnWidth(i, std::max(least, int(heads[i].size()) * 8));
    }
    Biz->setSortingEnabled(true);
    // Column -1 means no sorting, so the rows stay in the key order ShowDocuments reads them in
    // until a heading is clicked.
    Biz->sortByColumn(-1, Qt::AscendingOrder);
    Pages->addTab(Biz, QStringLiteral("Bizonylatok"));
    LedgerBar = new QStatusBar(this);
    LedgerBar->setObjectName(QStringLiteral("LedgerBar"));
    // The loop variable is a reference to the pointer, so the labels land in LedgerPanels itself.
    for (QLabel*& panel : LedgerPanels) {
        panel = new QLabel(LedgerBar);
        LedgerBar->addWidget(panel, 1);
    }
    Body->addWidget(LedgerBar);

    // Relies on the base form having created MenuUj as a child of a QMenu; with another parent the
    // cast gives null.
    auto* menu = qobject_cast<QMenu*>(MenuUj->parent());
    MnuPrint = menu->addAction(QStringLiteral("Üzembehelyezési dokumentum"), this, [this] { MnuPrintClick(); });
    NameObjects({{MnuPrint, "MnuPrint"}});

    assetList_ = new TEszkozLis(this);
    assetList_->lista->AssignTopFile(files_.eszkoz);
    // The list calls this in several phases. In lsData the answer decides whether the row is
    // listed, which hides assets with stat 0; in lsHipos the call is used to show the parties of
    // the asset under the cursor.
    assetList_->lista->OnLsFilter = [this](TLstd* sender, uint8_t phase) {
        const auto* asset = static_cast<const schema::ESZKOZ_Record*>(sender->Buffer);
        if (asset == nullptr)
            return true;
        if (phase == TLstd::lsData)
            return asset->stat != 0;
        if (phase == TLstd::lsHipos)
            ShowAssetParties(*assetList_, *asset, man_->Ctorzs(), man_->Ugyfel());
        return true;
    };
    documentList_ = new TTAEBizLis(this);
    documentList_->lista->AssignTopFile(files_.bizall1);
    // The journal record holds only the event's code, so the name is written into the row buffer
    // behind it for the list to show. The buffer has to reach to EventNameOffset +
    // EventNameLength.
    documentList_->lista->OnLsFilter = [this](TLstd* sender, uint8_t phase) {
        if (phase == TLstd::lsData && sender->Buffer != nullptr) {
            auto* bytes = static_cast<char*>(sender->Buffer);
            // Padding and cutting give exactly EventNameLength bytes, the number memcpy takes
            // below.
            const QByteArray name =
                TPrfStdFields::ToDbText(EventName(static_cast<const TAssetDocument*>(sender->Buffer)->aktiv))
                    .leftJustified(TTAEBizLis::EventNameLength, ' ', true);
            std::memcpy(bytes + TTAEBizLis::EventNameOffset, name.constData(), TTAEBizLis::EventNameLength);
        }
        return true;
    };
    locations_ = new TEszkTree(this);
    locations_->UseAsPicker();

    // QCheckBox emits clicked for the user's clicks and not for setChecked, so FormOut and
    // KonyvelClick can set the box without calling the handler again.
    connect(Konyvel, &QCheckBox::clicked, this, &TTAEBiz::KonyvelClick);
    connect(TabSet, &QTabBar::currentChanged, this, &TTAEBiz::TabSetChange);
    connect(Biz, &QTreeWidget::itemDoubleClicked, this, &TTAEBiz::BizDblClick);
    // These two fields have a list behind them. Entering one notes its name for BtnListaClick and
    // enables the button that FormOut switched off.
    for (TSuperIO* field : {Lszam, KltgHely})
        field->OnEnter = [this, field](TCustomSuperIO*) {
            lastField_ = field->objectName();
            BtnLista->setEnabled(true);
            return true;
        };
    // These fields have no list, so the noted name is cleared and BtnListaClick opens neither the
    // assets nor the locations.
    for (TSuperIO* field : {Aktiv, TolDat, IgDat, Ertek})
        field->OnEnter = [this](TCustomSuperIO*) {
            lastField_.clear();
            return true;
        };
    // The name beside the number follows what was typed, before anything is saved.
    Lszam->OnExit = [this](TCustomSuperIO*) {
        ShowAssetName();
        return true;
    };

    resize(680, 460);
    // A placement saved by the destructor takes precedence over the size above; without one the
    // window is centred.
    if (!LoadFormPlacement(this))
        CentreForm(this);
    TAssetDocument first{};
    int32_t key[engine::kMaxKeyLength / 4] = {};
    // With an empty journal current_ stays zeroed, and FormShow, finding no such number, starts an
    // empty document.
    if (QuietOp(*files_.bizall, op::kGetFirst, &first, sizeof first, 0, key))
        current_ = first;
    FormShow();
}

TTAEBiz::~TTAEBiz()
{
    SaveFormPlacement(this);
}

// A code outside 1 to kEventNames gives an empty text instead of reading beyond the table, so a
// blank or foreign code in a record does no harm.
QString TTAEBiz::EventName(int event) const
{
    return event >= 1 && event <= kEventNames ? Kesz().mname[size_t(event)] : QString();
}

// Loads the numbered document of the journal in use. If it is missing, current_ becomes a fresh
// record and position_ 0, which is how BtnModosClick learns that there is nothing to modify. In
// both cases copy_ equals current_ afterwards.
void TTAEBiz::ReadCurrent(int32_t number)
{
    TTopFile* journal = files_.Journal(journal_);
    if (ReadByNumber(journal, number, current_)) {
        // Get Position reports the handle's current record, so it has to follow the read before
        // anything else moves the handle.
        journal->GetPosition(position_);
    } else {
        InitBizallRecord(current_, files_.Second(journal_));
        position_ = 0;
    }
    copy_ = current_;
}

// Callers choose the document by putting its number into current_.bizszam first; the other fields
// are replaced by what is stored. The mode is set before DefStat because FormOut enables the
// fields by it.
void TTAEBiz::FormShow()
{
    ReadCurrent(current_.bizszam);
    SetMode(Browsing);
    DefStat();
}

// Expects a document of the accounting journal, since its number is looked up there.
void TTAEBiz::ShowDocument(const TAssetDocument& document)
{
    journal_ = TJournal::Accounting;
    {
        // The tab has to agree with journal_. Its signal is blocked so that TabSetChange does not
        // run in between.
        const QSignalBlocker quiet(TabSet);
        TabSet->setCurrentIndex(0);
    }
    current_ = document;
    FormShow();
}

void TTAEBiz::DefStat()
{
    // The base goes first, so that the enabling done in FormOut has the last word.
    TMasterDataForm::DefStat();
    FormOut();
}

void TTAEBiz::ModStat()
{
    TMasterDataForm::ModStat();
    FormOut();
}

// Looks up the number in the field, not current_.lszam, so it also serves a number just typed or
// chosen. FieldBytes has to deliver kInventoryLength bytes, the fixed width of the key. An unknown
// number clears the name.
void TTAEBiz::ShowAssetName()
{
    schema::ESZKOZ_Record asset{};
    uint8_t key[engine::kMaxKeyLength] = {};
    const QByteArray number = ledger::FieldBytes(Lszam->Text(), kInventoryLength);
    std::memcpy(key, number.constData(), kInventoryLength);
    Lszam->SetPostScript(QuietOp(*files_.eszkoz, op::kGetEqual, &asset, sizeof asset, 0, key)
                             ? GetText(asset.lnev, sizeof asset.lnev)
                             : QString());
}

// Shows the location as its name followed by its code text in brackets, or nothing when it is not
// found. The text is display only: BizallLoad takes the location from current_.hely, which
// TakeListChoices fills.
void TTAEBiz::ShowLocation()
{
    schema::ALHELY_Record location{};
    if (ReadLocation(files_.alhely, QByteArray(reinterpret_cast<const char*>(current_.hely), kLocationLength),
                     location))
        KltgHely->SetText(GetText(location.nev, sizeof location.nev) + QStringLiteral(" (")
                          + LocationText(current_.hely) + u')');
    else
        KltgHely->SetText(QString());
}

// Paints current_ into the controls and overwrites whatever was typed. Code that repaints during
// an edit must therefore store the typed values in current_ first, as BtnListaClick does.
void TTAEBiz::FormOut()
{
    Lbszam->SetAsLongint(current_.bizszam);
    Lszam->SetText(GetText(current_.lszam, kInventoryLength));
    ShowAssetName();
    // Events count from 1 and items from 0: event 3 selects item 2, and an unset event 0 passes
    // -1.
    Aktiv->SetItemIndex(int(current_.aktiv) - 1);
    MnuPrint->setEnabled(current_.aktiv == Kesz().aktivalas);
    TolDat->SetDate(DateOf(current_.toldatum));
    IgDat->SetDate(DateOf(current_.igdatum));
    Ertek->SetAsDouble(current_.ertek);
    // Eight blanks mean a document still to be posted. The mark kNotToBePosted and a real voucher
    // number both leave the box unticked.
    Konyvel->setChecked(std::memcmp(current_.fbszam, "        ", 8) == 0);
    ShowLocation();
    ShowDocuments();
    SetStatusPanels(current_.stat, current_.modosito, current_.moddatum);
    TPostingItem posting;
    // A voucher row is looked up only for a posted accounting document; otherwise the two account
    // panels show the fields of the fresh posting.
    if (journal_ == TJournal::Accounting && IsPosted(current_))
        BiztetLoad(TPostingFiles(files_, current_), current_, posting);
    LedgerPanels[0]->setText(lines_.value(6) + QStringLiteral(": ") + GetText(current_.fbszam, 8));
    LedgerPanels[1]->setText(lines_.value(7) + QStringLiteral(": ") + GetText(posting.item.fk1, 8));
    LedgerPanels[2]->setText(lines_.value(8) + QStringLiteral(": ") + GetText(posting.item.fk2, 8));
    const bool editing = Mode() != Browsing;
    for (QWidget* control : std::initializer_list<QWidget*>{Konyvel, Lszam, Aktiv, TolDat, IgDat, Ertek, KltgHely})
        control->setEnabled(editing);
    if (editing)
        BtnLista->setEnabled(false);
}

// Lists the valid documents of the shown asset. The walk uses the Second handle, not the one
// ReadCurrent has positioned on the shown document.
void TTAEBiz::ShowDocuments()
{
    Biz->clear();
    TTopFile* journal = files_.Second(journal_);
    TAssetDocument document{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, current_.lszam, kInventoryLength);
    // Key 2 begins with the inventory number. The zeros behind it place the start before the
    // asset's first document, and the comparison ends the walk at the first document of another
    // asset.
    for (bool on = QuietOp(*journal, op::kGetGreaterOrEqual, &document, sizeof document, 2, key);
         on && std::memcmp(document.lszam, current_.lszam, kInventoryLength) == 0;
         on = QuietOp(*journal, op::kGetNext, &document, sizeof document, 2, key)) {
        if (document.stat != 1)
            continue;
        auto* item = new TTAEBizDocumentItem(Biz);
        // Kept as a plain number because BizDblClick turns this text back into the document
        // number.
        item->setText(0, QString::number(document.bizszam));
        item->setText(1, EventName(document.aktiv));
        item->setText(2, TAEBizSlashDate(document.toldatum));
        item->setText(3, TAEBizSlashDate(document.igdatum));
        // 1234.5 becomes "1234.50" with five blanks in front, 12 positions in all.
        item->setText(4, QString::number(document.ertek, 'f', 2).rightJustified(12));
        item->setTextAlignment(4, Qt::AlignRight);
        schema::ALHELY_Record location{};
        if (ReadLocation(files_.alhely, QByteArray(reinterpret_cast<const char*>(document.hely), kLocationLength),
                         location))
            item->setText(5, GetText(location.nev, sizeof location.nev) + QStringLiteral(" (")
                                 + LocationText(document.hely) + u')');
        TPostingItem posting;
        // Columns 6 to 8 stay empty for tax documents and for documents without a voucher row.
        if (journal_ == TJournal::Accounting && IsPosted(document)
            && BiztetLoad(TPostingFiles(files_, document), document, posting)) {
            item->setText(6, BizIdShortText(&posting.item, u'b') + QStringLiteral(" (")
                                 + QString::number(posting.item.sor) + u')');
            item->setText(7, GetText(posting.item.fk1, 8));
            item->setText(8, GetText(posting.item.fk2, 8));
        }
    }
}

// Fills a local copy and replaces current_ only after CheckDocument has accepted it, so a refusal
// leaves current_ as it was. Fields without a control of their own, such as the number and the
// location, come over from current_.
bool TTAEBiz::BizallLoad()
{
    TAssetDocument document = current_;
    PutText(document.lszam, kInventoryLength, Lszam->Text());
    document.aktiv = uint8_t(Aktiv->GetItemIndex() + 1);
    SetDate(document.toldatum, TolDat->GetDate());
    SetDate(document.igdatum, IgDat->GetDate());
    // Only a blank number is replaced by the mark; the number of an existing voucher is kept
    // although the box is unticked for it too.
    if (!Konyvel->isChecked() && std::memcmp(document.fbszam, "        ", 8) == 0)
        std::memcpy(document.fbszam, kNotToBePosted, 8);
    document.ertek = Ertek->GetAsDouble();
    std::memcpy(document.moddatum, &TPrfStdDates::Today3, 3);
    document.modosito = uint8_t(PrgIni().UserNumber);
    if (const QString refused = CheckDocument(files_, document, texts_); !refused.isEmpty()) {
        ledger::Refuse(refused);
        return false;
    }
    current_ = document;
    return true;
}

// Moves fbszam between blank and kNotToBePosted. A posted document keeps its voucher number, so
// ticking is taken back at once. The change goes straight into current_; BtnPardonClick undoes it
// from copy_.
void TTAEBiz::KonyvelClick()
{
    if (Konyvel->isChecked()) {
        if (std::memcmp(current_.fbszam, kNotToBePosted, 8) == 0)
            std::memset(current_.fbszam, ' ', 8);
        else if (IsPosted(current_))
            Konyvel->setChecked(false);
    } else if (std::memcmp(current_.fbszam, "        ", 8) == 0) {
        std::memcpy(current_.fbszam, kNotToBePosted, 8);
    }
}

// The first press opens an empty document, the second saves it. In a Modification the button does
// nothing.
void TTAEBiz::BtnUjClick()
{
    if (Mode() == Browsing) {
        InitBizallRecord(current_, files_.Second(journal_));
        copy_ = current_;
        // The mode has to be set before ModStat, whose FormOut enables the fields by it.
        SetMode(NewRecord);
        ModStat();
        Pages->setCurrentIndex(0);
        Lszam->Activate();
        return;
    }
    if (Mode() != NewRecord)
        return;
    // Noted before the save, which repaints the window. When the save was started with the focus
    // on the button, the next empty document opens right away.
    const bool again = focusWidget() == BtnUj;
    if (!BizallLoad())
        return;
    const QString refused = InsertAssetDocument(files_, journal_, current_, texts_, position_);
    if (!refused.isEmpty()) {
        // The typed document stays for another try.
        ledger::Refuse(refused);
        return;
    }
    ++SavedCount;
    copy_ = current_;
    SetMode(Browsing);
    DefStat();
    // The mode is Browsing again, so this call takes the opening branch and goes no deeper.
    if (again)
        BtnUjClick();
}

void TTAEBiz::BtnModosClick()
{
    if (Mode() == Browsing) {
        // The document is read again before the edit, so the check and copy_ rest on what is
        // stored now and not on what was painted earlier.
        ReadCurrent(Lbszam->GetAsInteger());
        // The document is no longer in the journal; the window stays in Browsing.
        if (position_ == 0)
            return;
        if (const QString refused = ModificationRefused(files_, current_, texts_); !refused.isEmpty()) {
            ledger::Refuse(refused);
            return;
        }
        copy_ = current_;
        SetMode(Modification);
        ModStat();
        Pages->setCurrentIndex(0);
        Lszam->Activate();
        return;
    }
    if (Mode() != Modification || !BizallLoad())
        return;
    // copy_ is the document as it stood when the edit began and goes along beside the new values.
    const QString refused = UpdateAssetDocument(files_, journal_, current_, copy_, texts_, position_);
    if (!refused.isEmpty()) {
        // The typed values stay for another try.
        ledger::Refuse(refused);
        return;
    }
    FormShow();
}

// Closes the window when nothing is being edited. During an edit it goes back to copy_, and
// FormShow rereads that document and ends the edit.
void TTAEBiz::BtnPardonClick()
{
    if (Mode() == Browsing) {
        close();
        return;
    }
    current_ = copy_;
    FormShow();
}

void TTAEBiz::SetValid(uint8_t valid)
{
    const QString refused = SetDocumentValid(files_, journal_, current_.bizszam, valid);
    if (!refused.isEmpty())
        ledger::Refuse(refused);
    // Runs after a refusal too, so the window shows the state that is really stored.
    FormShow();
}

void TTAEBiz::RekordErvClick() { SetValid(1); }

void TTAEBiz::RekordErvtlenClick() { SetValid(0); }

// The journals are linked by the tax document's bizall, which holds the accounting number.
// journal_ has to change before FormShow, which reads from it.
void TTAEBiz::TabSetChange(int index)
{
    const TJournal target = index == 0 ? TJournal::Accounting : TJournal::Tax;
    if (target == journal_)
        return;
    const TAssetDocument shown = current_;
    journal_ = target;
    // The document list has to browse the same journal, since TakeListChoices looks up the chosen
    // number in journal_.
    documentList_->lista->AssignTopFile(files_.Second(journal_));
    if (journal_ == TJournal::Tax) {
        // The tax document of the shown one, else an empty new one.
        int32_t key[engine::kMaxKeyLength / 4] = {shown.bizszam};
        TAssetDocument tax{};
        // Key 4 searches by that link: for accounting document 120 it finds the tax document whose
        // bizall is 120, whatever its own number is.
        if (QuietOp(*files_.bizado, op::kGetEqual, &tax, sizeof tax, 4, key))
            current_ = tax;
        else
            current_.bizszam = 0;
    } else {
        current_.bizszam = shown.bizall;
    }
    FormShow();
}

void TTAEBiz::BizDblClick()
{
    // Ignored during an edit, since FormShow would throw away the typed values.
    if (Mode() != Browsing || Biz->currentItem() == nullptr)
        return;
    current_.bizszam = Biz->currentItem()->text(0).toInt();
    FormShow();
    Pages->setCurrentIndex(0);
}

void TTAEBiz::BtnListaClick()
{
    if (Mode() == Browsing) {
        // The list works on its own buffer, so current_ does not change before TakeListChoices
        // accepts a choice.
        chosenDocument_ = current_;
        documentList_->lista->Execute(&chosenDocument_);
        return;
    }
    // What was typed stays when the document is shown again.
    PutText(current_.lszam, kInventoryLength, Lszam->Text());
    current_.aktiv = uint8_t(Aktiv->GetItemIndex() + 1);
    current_.ertek = Ertek->GetAsDouble();
    SetDate(current_.toldatum, TolDat->GetDate());
    SetDate(current_.igdatum, IgDat->GetDate());
    // The focus may already be on the button, so the field noted by OnEnter decides.
    if (lastField_ == Lszam->objectName()) {
        chosenAsset_ = {};
        assetList_->lista->Execute(&chosenAsset_);
    } else if (lastField_ == KltgHely->objectName()) {
        // Cleared first, so that an earlier choice is not taken for a new one.
        locations_->Chosen = false;
        locations_->show();
    }
}

// Collects what the lists and the tree have left behind. The pointers are null until the
// constructor has created them, so an early call finds nothing to do.
void TTAEBiz::TakeListChoices()
{
    if (locations_ != nullptr && locations_->Chosen) {
        locations_->Chosen = false;
        // Only the leading kLocationLength bytes are taken, so the tree's record has to begin with
        // the location code.
        std::memcpy(current_.hely, &locations_->Record, kLocationLength);
        FormOut();
    }
    // A chosen document counts only in Browsing and a chosen asset only during an edit, because
    // FormShow would end the edit.
    if (documentList_ != nullptr && TakePickListChoice(documentList_->lista->ExitCode) && Mode() == Browsing) {
        current_.bizszam = chosenDocument_.bizszam;
        FormShow();
    }
    if (assetList_ != nullptr && TakePickListChoice(assetList_->lista->ExitCode) && Mode() != Browsing) {
        // Only the field changes here; current_.lszam follows when BizallLoad reads it.
        Lszam->SetText(GetText(chosenAsset_.lszam, kInventoryLength));
        ShowAssetName();
    }
}

void TTAEBiz::StepRecord(bool forward)
{
    TAssetDocument next{};
    // Without a neighbour in the list's order, stepping forward goes to the lowest document number
    // and stepping back to the highest. An empty journal leaves the window as it is.
    if (!StepInListOrder(*documentList_->lista, forward, &next, position_)) {
        int32_t key[engine::kMaxKeyLength / 4] = {};
        if (!QuietOp(*files_.Journal(journal_), forward ? op::kGetFirst : op::kGetLast, &next, sizeof next, 0, key))
            return;
    }
    current_ = next;
    FormShow();
}

void TTAEBiz::MnuPrintClick()
{
    if (current_.aktiv != Kesz().aktivalas)
        return;
    // Prints from a copy with the typed number, amount and date, so printing during an edit does
    // not change current_.
    TAssetDocument shown = current_;
    PutText(shown.lszam, kInventoryLength, Lszam->Text());
    QString refusal;
    std::unique_ptr<TBiz> biz = CommissioningDocument(files_, man_->Ctorzs(), man_->Ugyfel(), shown,
                                                      {Ertek->Text(), TolDat->Text()}, refusal);
    if (!refusal.isEmpty()) {
        ledger::Refuse(refusal);
        return;
    }
    // No document and no refusal text ends the printing quietly.
    if (biz == nullptr)
        return;
    TGSzamlaForm form(this);
    form.BizAdd(std::move(biz), QStringLiteral("Üzembehelyezési dokumentum"));
    form.Execute();
}

// The owner's top-level window is passed on rather than the inner widget that asked; a null owner
// is allowed.
QWidget* CreateTAEBiz(QWidget* owner)
{
    return new TTAEBiz(owner ? owner->window() : nullptr);
}

} // namespace assets
