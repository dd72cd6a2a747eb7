/*
 * Takes the article range, warehouse, period and site letter for a stock card and hands them to a
 * TStockCardSheet. Codes are checked against the tables as a field is left, and the same fields
 * can be filled from pick lists. That path has two halves: BtnListaClick opens the list for the
 * field used last, with a member buffer for the chosen record, and TakeListChoices copies the code
 * back when the window is activated again. The buffers therefore have to stay untouched while a
 * list is open.
 */
#include "app/stocklists/TKeszKarton.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/ListingFields.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/stocklists/StockCardSheet.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/settings/WarehouseLetters.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace stocklists {

namespace {

namespace op = engine::op;

constexpr uint8_t kExternalWarehouse = 32;  // UGYFEL kind bit 5

QString KeszKartonText(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

} // namespace

TKeszKarton::TKeszKarton(QWidget* owner)
    : TListingForm(owner, QStringLiteral("KeszKarton"), QStringLiteral("Készlet karton"), QStringLiteral("KESZ2"),
                   {QStringLiteral("Értékszámítás:")}, true)
{
    cikktol = MakeListingField(ParamGroup, "cikktol", QStringLiteral("Cikkszám:"), 8, false);
    cikkig = MakeListingField(ParamGroup, "cikkig", QString(), 8, false);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {cikktol, new QLabel(QStringLiteral("-tól"), ParamGroup),
                                                           cikkig, new QLabel(QStringLiteral("-ig"), ParamGroup)}));
    rakt = MakeListingField(ParamGroup, "rakt", QStringLiteral("Raktár:"), 6, false);
    raktNev = new QLabel(ParamGroup);
    raktNev->setObjectName(QStringLiteral("raktNev"));
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {rakt, raktNev}));
    ParamLayout->addWidget(ledger::MakePeriodFields(ParamGroup, "TolDat", "IgDat", TolDat, IgDat));
    DefRakt = new QComboBox(ParamGroup);
    DefRakt->setObjectName(QStringLiteral("DefRakt"));
    man_ = new TTopMan(this);
    for (const TWarehouseLetter& entry : WarehouseLetters(ToCp1250(Sysr().raktstr))) {
        uint8_t key[255] = {};
        std::memcpy(key, entry.Code.leftJustified(6, ' ').constData(), 6);
        schema::UGYFEL_Record partner;
        const bool known = QuietOp(*man_->Ugyfel(), op::kGetEqual, &partner, sizeof partner, 0, key);
        // The letter has to come first in the text, because PrepareRun reads the site back from
        // the first byte of the chosen item. A letter whose code isn't in the partner table is
        // still offered, on its own without a name.
        DefRakt->addItem(QString(QLatin1Char(entry.Letter))
                         + (known ? QStringLiteral(" - ") + KeszKartonText(partner.nev, 40) : QString()));
    }
    // With defrakt off nothing is preselected. Setting -1 is needed for that, because a combo box
    // selects its first item by itself when items are added.
    if (Sysr().defrakt && DefRakt->count() > 0)
        DefRakt->setCurrentIndex(0);
    else
        DefRakt->setCurrentIndex(-1);
    auto* siteLabel = new QLabel(QStringLiteral("Alapértelmezés:"), ParamGroup);
    siteLabel->setBuddy(DefRakt);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {siteLabel, DefRakt}));
    ProcessBar->SetInfoCaption(QStringLiteral("Cikk:"));

    EnableOnEnter(BtnLista, true, {cikktol, cikkig, rakt});
    EnableOnEnter(BtnLista, false, {TolDat, IgDat});
    cikktol->OnExit = [this](TCustomSuperIO*) { return ArticleExit(cikktol); };
    cikkig->OnExit = [this](TCustomSuperIO*) { return ArticleExit(cikkig); };
    rakt->OnExit = [this](TCustomSuperIO*) { return raktExit(); };
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    resize(560, 400);
    cikktol->setFocus();
}

TKeszKarton::~TKeszKarton() = default;

// Tells whether the focus is on the cancel or list button, the two places a field may be left for
// without its code being checked.
bool TKeszKarton::TowardsListOrPardon() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus == BtnPardon || focus == BtnLista;
}

// Exit check shared by both ends of the range. A blank end passes unchecked; a typed code must
// exist and have a stat other than 0. A refused code is erased from the field after the message,
// which is why its text is saved first.
bool TKeszKarton::ArticleExit(TSuperIO* field)
{
    const QByteArray code = ledger::FieldBytes(field, 8);
    if (TowardsListOrPardon() || code.trimmed().isEmpty())
        return true;
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    schema::CTORZS_Record article;
    const QString typed = FromCp1250(code).trimmed();
    bool accepted = true;
    if (!QuietOp(*man_->Ctorzs(), op::kGetEqual, &article, sizeof article, 0, key))
        accepted = ledger::Refuse(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"), typed);
    else if (article.stat == 0)
        accepted = ledger::Refuse(QStringLiteral("rsErvenytelen=Érvénytelen"), typed);
    if (!accepted)
        field->SetText(QString());
    return accepted;
}

bool TKeszKarton::raktExit()
{
    // The name is cleared before the early return, so a field left blank, or left for one of the
    // two buttons, shows no name from an earlier code.
    raktNev->clear();
    const QByteArray code = ledger::FieldBytes(rakt, 6);
    if (TowardsListOrPardon() || code.trimmed().isEmpty())
        return true;
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    schema::UGYFEL_Record partner;
    const QString typed = FromCp1250(code).trimmed();
    bool accepted = true;
    if (!QuietOp(*man_->Ugyfel(), op::kGetEqual, &partner, sizeof partner, 0, key))
        accepted = ledger::Refuse(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"), typed);
    else if (partner.ervenyes == 0)
        accepted = ledger::Refuse(QStringLiteral("rsErvenytelen=Érvénytelen"), typed);
    else if ((partner.kapcs & kExternalWarehouse) == 0)
        accepted = ledger::Refuse(QStringLiteral("rsNorakt=A raktár hiányzik, vagy nem külső raktár"), typed);
    if (accepted)
        raktNev->setText(KeszKartonText(partner.nev, 40));
    else
        rakt->SetText(QString());
    return accepted;
}

// The pick lists are made at their first use.
void TKeszKarton::BtnListaClick()
{
    // The click itself doesn't tell which field it is for, so the name of the last one is asked
    // for and compared. If it is none of the three, no list opens.
    const QString last = SIOLastName();
    const auto position = [](TBlstd& list, TTopFile& file, TSuperIO* field, int width, QByteArray& buffer,
                             int length) {
        // Sized to a whole record, as TakeListChoices later reads the code, and for a partner the
        // name, out of it. The raw pointer from data() is handed to the list here and again for
        // Execute, so the array mustn't be resized or replaced in between.
        buffer = QByteArray(length, '\0');
        const QByteArray key = ledger::FieldBytes(field, width);
        list.PositionAt(file, 0, reinterpret_cast<const uint8_t*>(key.constData()), width, buffer.data(),
                        uint16_t(length));
    };
    if (last == rakt->objectName()) {
        if (!partnerList_) {
            partnerList_ = new TUgyfLis(this);
            partnerList_->lista->AssignTopFile(man_->Ugyfel());
        }
        position(*partnerList_->lista, *man_->Ugyfel(), rakt, 6, chosenPartner_, sizeof(schema::UGYFEL_Record));
        partnerList_->lista->Execute(chosenPartner_.data());
    } else if (last == cikktol->objectName() || last == cikkig->objectName()) {
        // Both article fields share one list, so the field that asked is remembered for the way
        // back.
        listField_ = last == cikkig->objectName() ? cikkig : cikktol;
        if (!articleList_)
            articleList_ = new TCikkLista(this, *man_);
        position(*articleList_->lista, *man_->Ctorzs(), listField_, 8, chosenArticle_,
                 sizeof(schema::CTORZS_Record));
        articleList_->Execute(chosenArticle_.data());
    }
}

void TKeszKarton::TakeListChoices()
{
    const auto take = [](uint8_t& exitCode, TSuperIO* field, const QByteArray& chosen, int width) {
        if (!field || !::TakePickListChoice(exitCode))
            return false;
        // The code is the first width bytes of the record: 6 for a partner, 8 for an article.
        field->SetText(TPrfStdFields::FromDbText(QByteArrayView(chosen.constData(), width)).trimmed());
        // Activation waits for the event loop, until the handling of the current event is over.
        // With field as the context object the call is dropped if the field is deleted first.
        QTimer::singleShot(0, field, [field] { field->Activate(); });
        return true;
    };
    if (partnerList_ && take(partnerList_->lista->ExitCode, rakt, chosenPartner_, 6)) {
        const auto* partner = reinterpret_cast<const schema::UGYFEL_Record*>(chosenPartner_.constData());
        // Leaving rakt for the list button makes raktExit clear the name, so it is set again from
        // the chosen record.
        raktNev->setText(KeszKartonText(partner->nev, 40));
    }
    if (articleList_)
        take(articleList_->lista->ExitCode, listField_, chosenArticle_, 8);
}

bool TKeszKarton::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        TakeListChoices();
    return TListingForm::event(event);
}

std::unique_ptr<listings::TListingWork> TKeszKarton::PrepareRun()
{
    stock::TStockCardSheetParams params;
    params.fromArticle = ledger::FieldBytes(cikktol, 8);
    params.toArticle = ledger::FieldBytes(cikkig, 8);
    params.card.warehouse = ledger::FieldBytes(rakt, 6);
    params.card.from = TolDat->GetDate();
    params.card.to = IgDat->GetDate();
    // The site letter is the run's: SYSTEM "telephely" stays as it is.
    params.card.siteLetters = Sysr().defrakt;
    // With defrakt on and "B - name" chosen the letter is B. With defrakt off, or nothing chosen,
    // the first character of telephely is used, or a space if that is empty.
    const QByteArray site = ToCp1250(DefRakt->currentText()).left(1);
    params.card.siteLetter = Sysr().defrakt && !site.isEmpty() ? site.at(0)
                                                               : Sysr().telephely.isEmpty() ? ' '
                                                                                            : Sysr().telephely.at(0);
    params.card.componentsCount = Kesz().kartonjel;
    params.card.withValue = CheckGroup->GetChecked(0);
    params.texts = ListTexts;
    params.quantityDecimals = Sysr().kpmenytiz;
    // The value column depends on befkvszla being filled in, separately from the check box that
    // asks for values.
    params.valueColumn = !Kesz().befkvszla.trimmed().isEmpty();
    params.movementNames = Sysr().listamegj;
    params.converter = Sysr().mennyi && Sysr().cikkfield;
    return std::make_unique<TStockCardSheet>(std::move(params));
}

QWidget* CreateKeszKarton(QWidget* owner)
{
    return new TKeszKarton(owner ? owner->window() : nullptr);
}

} // namespace stocklists
