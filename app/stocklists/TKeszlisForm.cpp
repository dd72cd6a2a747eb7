/*
 * Builds the parameter window of the per-warehouse stock list and turns its fields into the
 * parameters of one sheet run. The constructor creates the fields and the table manager before it
 * fills the set box, because FillWarehouseSets reads through man_. The box and sets_ are filled
 * together in one order, so the box's index picks the file in PrepareRun. PrepareRun reads the
 * chosen set afresh and returns either a work object or, after a message, null.
 */
#include "app/stocklists/TKeszlisForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/ListingFields.h"
#include "app/stock/WarehouseSet.h"
#include "app/stocklists/CurrentStockSheet.h"
#include "app/stocklists/TCreateElis.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace stocklists {

TKeszlisForm::TKeszlisForm(QWidget* owner)
    : TListingForm(owner, QStringLiteral("KeszlisForm"), QStringLiteral("Aktuális készlet raktáranként"),
                   QStringLiteral("FKV22"),
                   {QStringLiteral("Foglalt készlet:"), QStringLiteral("Karton alapján:"),
                    QStringLiteral("Minusz készlet:")},
                   true)
{
    // The width of 8 matches the article key that ArticleExit copies and the eight bytes that
    // PrepareRun takes from each code field.
    cikktol = MakeListingField(ParamGroup, "cikktol", QStringLiteral("Cikkód:"), 8, false);
    cikkig = MakeListingField(ParamGroup, "cikkig", QString(), 8, false);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {cikktol, new QLabel(QStringLiteral("-tól"), ParamGroup),
                                                           cikkig, new QLabel(QStringLiteral("-ig"), ParamGroup)}));
    CikkGyujto = MakeListingField(ParamGroup, "CikkGyujto", QStringLiteral("Cikk gyüjtő:"), 8, false);
    ParamLayout->addWidget(CikkGyujto);
    RaktarPar = new QComboBox(ParamGroup);
    RaktarPar->setObjectName(QStringLiteral("RaktarPar"));
    auto* setLabel = new QLabel(QStringLiteral("&Raktár paraméter:"), ParamGroup);
    setLabel->setBuddy(RaktarPar);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {setLabel, RaktarPar}));
    TolDatum = MakeListingField(ParamGroup, "TolDatum", QStringLiteral("Dátum:"), 10, true);
    IgDatum = MakeListingField(ParamGroup, "IgDatum", QString(), 10, true);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {TolDatum, new QLabel(QStringLiteral("-tól"), ParamGroup),
                                                           IgDatum, new QLabel(QStringLiteral("-ig"), ParamGroup)}));
    // One variable serves both ends of the business year, so each SetDate has to follow its own
    // fill.
    PackedDate date;
    TPrfStdBusinessYear::YearStartDatum(date);
    TolDatum->SetDate(date);
    TPrfStdBusinessYear::YearEndDatum(date);
    IgDatum->SetDate(date);
    MnuCreateElis = new TXButton(ParamGroup);
    MnuCreateElis->setText(QStringLiteral("Raktár&keresés"));
    MnuCreateElis->setObjectName(QStringLiteral("MnuCreateElis"));
    ParamLayout->addWidget(MnuCreateElis);
    connect(MnuCreateElis, &QPushButton::clicked, this, [this] { MnuCreateElisClick(); });
    connect(CheckGroup, &TXCheckGroup::OnClick, this, [this] { DatesFollowCardMode(); });
    ProcessBar->SetInfoCaption(QStringLiteral("Cikk:"));
    EnableOnEnter(BtnLista, true, {cikktol, cikkig, CikkGyujto});
    EnableOnEnter(BtnLista, false, {TolDatum, IgDatum});
    cikktol->OnExit = [this](TCustomSuperIO*) { return ArticleExit(cikktol); };
    cikkig->OnExit = [this](TCustomSuperIO*) { return ArticleExit(cikkig); };
    // Has to exist before FillWarehouseSets runs and before a code field can be left, since both
    // handlers dereference it untested.
    man_ = new TTopMan(this);
    FillWarehouseSets();
    DatesFollowCardMode();
    resize(600, 460);
    cikktol->setFocus();
}

TKeszlisForm::~TKeszlisForm() = default;

void TKeszlisForm::DatesFollowCardMode()
{
    // The period can be edited only while the card switch is on. The constructor calls this too,
    // so the fields agree with the switch from the start. PrepareRun reads both dates whichever
    // way the switch stands.
    const bool cards = CheckGroup->GetChecked(KeszletChk);
    TolDatum->setEnabled(cards);
    IgDatum->setEnabled(cards);
}

bool TKeszlisForm::FillWarehouseSets()
{
    // The list and the box are emptied together, because entry n of one must stay entry n of the
    // other.
    sets_.clear();
    RaktarPar->clear();
    vouchers::ListStockListVariants(sets_, *man_->Ugyfel());
    // Sorting has to come before the items are added, or the box's index would pick another file.
    // A stable sort keeps sets of equal title in the order they were listed.
    std::stable_sort(sets_.begin(), sets_.end(),
                     [](const auto& a, const auto& b) { return a.Title.localeAwareCompare(b.Title) < 0; });
    for (const auto& entry : sets_)
        RaktarPar->addItem(entry.Title);
    // With no set the box stays empty and its index is -1, which PrepareRun refuses with the same
    // message.
    if (sets_.empty()) {
        PrfStd().Alert(QStringLiteral("rsMissing=Paraméter hiányzik"), QStringLiteral("ELIS02??.PAR"));
        return false;
    }
    RaktarPar->setCurrentIndex(0);
    return true;
}

bool TKeszlisForm::ArticleExit(TSuperIO* field)
{
    // The widget that now has the focus decides. On the way to BtnLista or BtnPardon, and for a
    // blank code, the field may be left without a lookup, so PrepareRun can receive a code that
    // was not looked up here.
    const QWidget* focus = QApplication::focusWidget();
    const QByteArray code = ledger::FieldBytes(field, 8);
    if (focus == BtnLista || focus == BtnPardon || code.trimmed().isEmpty())
        return true;
    // Only the first eight bytes carry the code. The copy relies on FieldBytes giving at least the
    // eight it was asked for.
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    schema::CTORZS_Record article;
    // Refuse runs only when the lookup fails, and its result then decides whether the field may be
    // left.
    return QuietOp(*man_->Ctorzs(), engine::op::kGetEqual, &article, sizeof article, 0, key)
           || ledger::Refuse(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"), FromCp1250(code).trimmed());
}

void TKeszlisForm::MnuCreateElisClick()
{
    TCreateElis dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The one product code goes into both ends, so the range narrows to that single article.
    const QString product = FromCp1250(dialog.ProductCode()).trimmed();
    cikktol->SetText(product);
    cikkig->SetText(product);
    CikkGyujto->SetText(FromCp1250(dialog.GroupCode()).trimmed());
    // Reloads the box so that a set written by the dialog can be chosen. The selection goes back
    // to the first title, whatever was chosen before.
    FillWarehouseSets();
}

std::unique_ptr<listings::TListingWork> TKeszlisForm::PrepareRun()
{
    const int chosen = RaktarPar->currentIndex();
    if (chosen < 0 || chosen >= int(sets_.size())) {
        PrfStd().Alert(QStringLiteral("rsMissing=Paraméter hiányzik"), QStringLiteral("ELIS02??.PAR"));
        return nullptr;
    }
    stock::TWarehouseSet set;
    // The file is read at the start of the run, not when the box was filled, so a set that can no
    // longer be read ends here with null.
    if (!stock::ReadWarehouseSet(sets_[size_t(chosen)].File.FileName, PrgIni().DataDir,
                                 LoadUserWarehouseRestrictions(), set)) {
        PrfStd().Alert(QStringLiteral("rsFileNotExist=Az állomány nem található (2)"),
                       sets_[size_t(chosen)].File.FileName);
        return nullptr;
    }
    // Warehouses closed to the user only cause a notice; the run goes on with the rest.
    if (!set.LeftOut.isEmpty())
        PrfStd().Alert(QStringLiteral("rsRaktarZarva=A felhasználó elől zárt raktár kimarad a listából"),
                       set.LeftOut.join(QStringLiteral(", ")));
    TCurrentStockParams params;
    params.fromArticle = ledger::FieldBytes(cikktol, 8);
    params.toArticle = ledger::FieldBytes(cikkig, 8);
    params.collector = ledger::FieldBytes(CikkGyujto, 8);
    params.warehouses = set.Codes;
    // Sorted before the limit is applied, so that the cut below drops the highest codes.
    std::sort(params.warehouses.begin(), params.warehouses.end());
    params.reserved = CheckGroup->GetChecked(Foglalt);
    params.fromCards = CheckGroup->GetChecked(KeszletChk);
    params.minus = CheckGroup->GetChecked(MinuszKeszlet);
    // The limit holds only for the card mode. The element at index kMaxCardWarehouses is the first
    // one dropped: with a limit of 255 and 257 warehouses, the message names the 256th, and the
    // 256th and 257th go. The message must come before the resize, which removes the element it
    // reads.
    if (params.fromCards && int(params.warehouses.size()) > kMaxCardWarehouses) {
        PrfStd().Alert(QStringLiteral("rsMaxRakt=Egyeszerre legfeljebb 255 raktár kezelhető"),
                       FromCp1250(params.warehouses[kMaxCardWarehouses]).trimmed());
        params.warehouses.resize(kMaxCardWarehouses);
    }
    params.from = TolDatum->GetDate();
    params.to = IgDatum->GetDate();
    params.siteLetters = Sysr().defrakt;
    // A space stands for an empty site setting; otherwise only its first character is used.
    params.siteLetter = Sysr().telephely.isEmpty() ? ' ' : Sysr().telephely.at(0);
    params.componentsCount = Kesz().kartonjel;
    params.texts = ListTexts;
    params.quantityDecimals = Sysr().kpmenytiz;
    return std::make_unique<TCurrentStockSheet>(std::move(params));
}

QWidget* CreateKeszlisForm(QWidget* owner)
{
    // The form is parented to the owner's top-level window. Without an owner it has no parent, so
    // the caller must delete it.
    return new TKeszlisForm(owner ? owner->window() : nullptr);
}

} // namespace stocklists
