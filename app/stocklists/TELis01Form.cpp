/*
 * Gathers the filters of the turnover list and turns them into the parameters of a TTurnoverSheet.
 * The constructor builds the fields and fills the boxes from the warehouse letters and the variant
 * files; choosing a variant loads its movement codes into Mkodok for display and into signs_ for
 * the run. Code fields check themselves against the article or partner table when they are left.
 * PrepareRun reads the widgets at the end, mostly by item index, so the order of the items in the
 * boxes is part of the contract with the calculation.
 */
#include "app/stocklists/TELis01Form.h"

#include "app/ledger/ListingFields.h"
#include "app/stocklists/TurnoverSheet.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/settings/WarehouseLetters.h"
#include "base/params/ParamTable.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <cstring>

namespace stocklists {

namespace {

// These are positions, not free values: kDetailed indexes the switch list given to the base
// constructor, the others index the item lists given to Choice. Moving an item there means
// changing the constant here.
constexpr int kDetailed = 0;    // the switch "&Részletes lista"
constexpr int kEverywhere = 4;  // "Szűrés mindenhol"
constexpr int kByArticle = 1;   // "Cikk szerint"
constexpr int kDailyRate = 2;   // "Napi árfolyam"

// The number between the brackets is the voucher type.
constexpr const char* kVoucherTypes[] = {
    "( 0) Egyéb bizonylat",    "( 1) Vevő számla",       "( 2) Szállító számla",  "( 3) Vevő jóváírás",
    "( 4) Szállító terhelés",  "( 5) Egyéb jóváírás",    "( 6) Egyéb terhelés",   "( 7) Pénztár jóváírás",
    "( 8) Pénztár trehelés",   "(12) Szállítólevél (Ki)", "(13) Szállítólevél (Be)", "(14) Tervezett"};

// A field that is empty or holds only blanks gives an empty array, which the acceptance checks
// take as "nothing entered".
QByteArray Code(const TSuperIO* field)
{
    return ToCp1250(field->Text().trimmed());
}

} // namespace

TELis01Form::TELis01Form(QWidget* owner)
    : TListingForm(owner, QStringLiteral("ELis01Form"), QStringLiteral("Áruforgalmi elemzés"), QStringLiteral("ELIS01"),
                   {QStringLiteral("&Részletes lista")}, false)
{
    // Must exist before the rest of the constructor runs: the warehouse names below and the first
    // LoadVariant already read tables through it.
    man_ = new TTopMan(this);
    Munkaszam = MakeListingField(ParamGroup, "munkaszam", QStringLiteral("Munkaszám:"), 12, false);
    ParamLayout->addWidget(Munkaszam);
    Cikkgyujto = CodeField("cikkgyujto", QStringLiteral("Cikk gyüjtő:"), 8, false);
    Vevogy = CodeField("vevogy", QStringLiteral("Vevő gyüjtő:"), 6, true);
    Szallitogy = CodeField("szallitogy", QStringLiteral("Szállító gyüjtő:"), 6, true);
    ParamLayout->addWidget(Cikkgyujto);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {Vevogy, Szallitogy}));
    // Takes the two member pointers by reference because it creates the fields they are to point
    // to. Only the first field gets the caption; the labels behind the fields mark the lower and
    // upper end.
    const auto range = [this](TSuperIO*& from, TSuperIO*& to, const char* fromName, const char* toName,
                              const QString& caption, int length, bool partner) {
        from = CodeField(fromName, caption, length, partner);
        to = CodeField(toName, QString(), length, partner);
        ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {from, new QLabel(QStringLiteral("-tól"), ParamGroup),
                                                               to, new QLabel(QStringLiteral("-ig"), ParamGroup)}));
    };
    range(Cikktol, Cikkig, "cikktol", "cikkig", QStringLiteral("Cikkszám:"), 8, false);
    range(Vevotol, Vevoig, "vevotol", "vevoig", QStringLiteral("Vevő kód:"), 6, true);
    range(Szalltol, Szallig, "szalltol", "szallig", QStringLiteral("Szállító kód:"), 6, true);
    ParamLayout->addWidget(ledger::MakePeriodFields(ParamGroup, "TolDat", "IgDat", TolDat, IgDat));

    Mozgaspar = new QComboBox(ParamGroup);
    Mozgaspar->setObjectName(QStringLiteral("mozgaspar"));
    auto* variantLabel = new QLabel(QStringLiteral("&Mozgáskód:"), ParamGroup);
    variantLabel->setBuddy(Mozgaspar);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {variantLabel, Mozgaspar}));
    Mkodok = new QListWidget(ParamGroup);
    Mkodok->setObjectName(QStringLiteral("mkodok"));
    Mkodok->setSortingEnabled(true);
    Mkodok->setFocusPolicy(Qt::NoFocus);
    ParamLayout->addWidget(new QLabel(QStringLiteral("Kijelölt mozgások"), ParamGroup));
    ParamLayout->addWidget(Mkodok);
    Igen = new QListWidget(ParamGroup);
    Igen->setObjectName(QStringLiteral("igen"));
    // Every type starts checked, so an untouched window selects all twelve. PrepareRun parses the
    // number out of the item text, so each entry must keep two characters between its brackets.
    for (const char* type : kVoucherTypes) {
        auto* item = new QListWidgetItem(QString::fromUtf8(type), Igen);
        item->setCheckState(Qt::Checked);
    }
    ParamLayout->addWidget(new QLabel(QStringLiteral("Kijelölt bizonylattípusok"), ParamGroup));
    ParamLayout->addWidget(Igen);
    Gyujtes = Choice("gyujtes", QStringLiteral("Gyüjtési szempont"),
                     {QStringLiteral("Partnerek szerint"), QStringLiteral("Cikk szerint")}, kByArticle);
    ArfGroup = Choice("ArfGroup", QStringLiteral("Árfolyam"),
                      {QStringLiteral("Intervallum első napja"), QStringLiteral("Intervallum utolsó napja"),
                       QStringLiteral("Napi árfolyam")},
                      kDailyRate);
    // PrepareRun casts the chosen index straight to TOwnership, so these items have to stay in the
    // order of that enumeration.
    TulajdonGroup = Choice("TulajdonGroup", QStringLiteral("Készletek tulajdonjoga"),
                           {QStringLiteral("Saját készlet"), QStringLiteral("Idegen készlet"),
                            QStringLiteral("Teljes készlet")},
                           int(TOwnership::All));
    // The empty first entry stands for no choice of site. Each further entry begins with its
    // warehouse letter, from which PrepareRun takes the site.
    QStringList sites = {QString()};
    for (const TWarehouseLetter& entry : WarehouseLetters(ToCp1250(Sysr().raktstr))) {
        uint8_t key[255] = {};
        // The key is blank-padded to six characters: a code "AB" is looked up as "AB" followed by
        // four blanks. A longer code is not cut by leftJustified, but only its first six bytes are
        // copied.
        std::memcpy(key, entry.Code.leftJustified(6, ' ').constData(), 6);
        schema::UGYFEL_Record partner{};
        // A warehouse without a partner record still gets an entry, showing the letter alone, so
        // it can be chosen all the same.
        const bool known = QuietOp(*man_->Ugyfel(), engine::op::kGetEqual, &partner, sizeof partner, 0, key);
        sites << QString(QLatin1Char(entry.Letter))
                     + (known ? QStringLiteral(" - ") + FromCp1250(QByteArrayView(partner.nev, 40)).trimmed()
                              : QString());
    }
    DefRakt = Choice("DefRakt", QStringLiteral("Telephely (raktár):"), sites, 0);
    // Both boxes below share these rules, and the index goes unchanged into JobRule and
    // ArticleRule. A new or moved rule therefore changes what the calculation receives.
    const QStringList rules = {QStringLiteral("Csak szállító számlák adatai kerülnek a listára"),
                               QStringLiteral("Csak vevő számlák adatai kerülnek a listára"),
                               QStringLiteral("Szűrés csak a szállító számlákon végrehajtva"),
                               QStringLiteral("Szűrés csak a csak vevő számlákon végrehajtva"),
                               QStringLiteral("Szűrés mindenhol")};
    MszamCheck = Choice("MszamCheck", QStringLiteral("Munk&aszám szűrés értelmezése"), rules, kEverywhere);
    CikkCheck = Choice("CikkCheck", QStringLiteral("Ci&kkszám szűrés értelmezése"), rules, kEverywhere);

    // The box is filled in the order of variants_, so its index also selects the variant in
    // LoadVariant. Sorting one without the other would load the wrong file.
    variants_ = ListTurnoverVariants(PrgIni().DataDir);
    for (const TTurnoverVariant& variant : variants_)
        Mozgaspar->addItem(variant.Title);
    // Without a variant the window still opens; the codes stay empty.
    if (variants_.empty())
        PrfStd().Alert(Tr(QStringLiteral("rsMissing=Paraméter hiányzik")), QStringLiteral("ELIS01??.PAR"));
    else
        LoadVariant(0);
    // Connected only after the box is filled and the first variant loaded. Adding the first item
    // to an empty box already changes its current index and would load that variant a second time.
    connect(Mozgaspar, &QComboBox::currentIndexChanged, this, &TELis01Form::LoadVariant);
    ProcessBar->SetInfoCaption(QStringLiteral("Cikk:"));
    resize(640, 760);
    Munkaszam->setFocus();
}

TELis01Form::~TELis01Form() = default;

void TELis01Form::LoadVariant(int index)
{
    // A combo box reports -1 when it has no current item, so the index is checked before it is
    // used on variants_.
    if (index < 0 || index >= int(variants_.size()))
        return;
    const QString path = QDir(PrgIni().DataDir).filePath(variants_[size_t(index)].FileName);
    std::vector<TMovementEntry> entries;
    // One read supplies both results: entries holds the rows to show and signs_ the stock sign per
    // code for the run, so the window and the calculation work from the same variant.
    if (!ReadTurnoverVariant(path, *man_->Mozgas(), entries, signs_)) {
        PrfStd().Alert(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), path);
        return;
    }
    Mkodok->clear();
    for (const TMovementEntry& entry : entries)
        Mkodok->addItem(entry.Text);
}

// The partner flag selects the table the field is checked against on leaving; callers pair it with
// the length, 6 for partners and 8 for articles. The handler captures the field itself, so one
// function serves all the code fields.
TSuperIO* TELis01Form::CodeField(const char* name, const QString& caption, int length, bool partner)
{
    TSuperIO* field = MakeListingField(ParamGroup, name, caption, length, false);
    field->OnExit = [this, field, partner](TCustomSuperIO*) {
        return partner ? PartnerAccepted(field) : ArticleAccepted(field);
    };
    return field;
}

QComboBox* TELis01Form::Choice(const char* name, const QString& caption, const QStringList& items, int chosen)
{
    auto* box = new QComboBox(ParamGroup);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    box->setCurrentIndex(chosen);
    auto* label = new QLabel(caption, ParamGroup);
    // The buddy makes the mnemonic in a caption, such as "Munk&aszám", move the focus to the box.
    label->setBuddy(box);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {label, box}));
    return box;
}

bool TELis01Form::PartnerAccepted(TSuperIO* field)
{
    const QByteArray code = Code(field);
    if (code.isEmpty())
        return true;
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    // Padding with truncation gives exactly six bytes, so the copy never reads past the array and
    // the key has the width of the stored code.
    std::memcpy(key, code.leftJustified(6, ' ', true).constData(), 6);
    const bool found = man_->Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key);
    // A missing partner and one with ervenyes 0 are treated alike; found only picks the message.
    // The alert takes the text before the field is emptied, so the user still sees which code was
    // refused.
    if (!found || partner.ervenyes == 0) {
        PrfStd().Alert(Tr(found ? QStringLiteral("rsErvenytelen=Érvénytelen")
                                : QStringLiteral("rsNopartner=A partner hiányzik a törzsből")),
                       field->Text().trimmed());
        field->SetText(QString());
    }
    // The result is true even after a refusal: the field is then empty, which is itself a valid
    // entry.
    return true;
}

// Works like PartnerAccepted, but with an eight-byte key on the article table, where stat 0 marks
// the record as not usable.
bool TELis01Form::ArticleAccepted(TSuperIO* field)
{
    const QByteArray code = Code(field);
    if (code.isEmpty())
        return true;
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, code.leftJustified(8, ' ', true).constData(), 8);
    const bool found = man_->Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key);
    if (!found || article.stat == 0) {
        PrfStd().Alert(Tr(found ? QStringLiteral("rsErvenytelen=Érvénytelen")
                                : QStringLiteral("rsNocikk=A cikk hiányzik a törzsből")),
                       field->Text().trimmed());
        field->SetText(QString());
    }
    return true;
}

std::unique_ptr<listings::TListingWork> TELis01Form::PrepareRun()
{
    // Checked before any widget is read; a null result means there is no work to run.
    if (!QFile::exists(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")))) {
        PrfStd().Alert(Tr(QStringLiteral("rsParamini=A param.ini hiányzik")));
        return nullptr;
    }
    TTurnoverSheetParams params;
    TTurnoverParams& run = params.run;
    // Characters 1 and 2 of the text are the type number: "(12) ..." gives "12" and sets bit 12,
    // while "( 7) ..." gives " 7", which is trimmed to 7. Unchecked types leave their bit clear.
    for (int row = 0; row < Igen->count(); ++row)
        if (Igen->item(row)->checkState() == Qt::Checked)
            run.VoucherTypes.set(size_t(Igen->item(row)->text().mid(1, 2).trimmed().toInt()));
    run.MovementSigns = signs_;
    run.JobNumber = Code(Munkaszam);
    run.JobRule = MszamCheck->currentIndex();
    run.ArticleRule = CikkCheck->currentIndex();
    run.ArticleCollector = Code(Cikkgyujto);
    run.CustomerCollector = Code(Vevogy);
    run.SupplierCollector = Code(Szallitogy);
    run.ArticleFrom = Code(Cikktol);
    run.ArticleTo = Code(Cikkig);
    run.CustomerFrom = Code(Vevotol);
    run.CustomerTo = Code(Vevoig);
    run.SupplierFrom = Code(Szalltol);
    run.SupplierTo = Code(Szallig);
    run.Ownership = TOwnership(TulajdonGroup->currentIndex());
    // Index 0 is the empty entry, so the test also keeps at(0) away from an empty string. For an
    // entry "A - name" the site becomes 'A'.
    if (DefRakt->currentIndex() > 0)
        run.Site = ToCp1250(DefRakt->currentText()).at(0);
    run.From = TolDat->GetDate();
    run.To = IgDat->GetDate();
    // Needs both ends of the period, so From and To have to be set first.
    run.RateDate = TurnoverRateDate(ArfGroup->currentIndex(), run.From, run.To);
    params.byPartner = Gyujtes->currentIndex() != kByArticle;
    params.detailed = CheckGroup->GetChecked(kDetailed);
    params.texts = ListTexts;
    // Works on the texts the sheet will get, so it has to follow their assignment in the line
    // above.
    run.SpecialPriceNumber = PrepareSpecialPriceColumn(params.texts);
    params.quantityDecimals = Sysr().kpmenytiz;
    // run is a reference into params and must not be used once params has been moved into the
    // sheet.
    return std::make_unique<TTurnoverSheet>(std::move(params));
}

QWidget* CreateELis01Form(QWidget* owner)
{
    return new TELis01Form(owner ? owner->window() : nullptr);
}

} // namespace stocklists
