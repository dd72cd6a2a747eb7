/*
 * Collects the parameters of the stock change listing, hands them to a TStockChangeWork and writes
 * its finished rows into a viewer window. The constructor builds the fields, and the first show
 * event fills in their defaults. A run goes through PrepareRun, which turns the fields into plain
 * values, and RunEnded, which opens the viewer. Choosing an article takes two steps: BtnListaClick
 * opens the list, and event() fetches the choice when this window becomes active again.
 */
#include "app/stocklists/TKeszA.h"

#include "app/costs/TKltg.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/ListingFields.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/stocklists/StockChangeSheet.h"
#include "app/stocklists/TReszletF1Form.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace stocklists {

namespace {

namespace op = engine::op;

QByteArray KeszACode(const TSuperIO* field)
{
    return ToCp1250(field->Text().trimmed());
}

// The group codes are fixed eight-byte fields, so exactly eight bytes are looked at. Spaces and
// zero bytes both count as empty, in any mixture.
bool IsBlank(const char* code)
{
    return std::all_of(code, code + 8, [](char c) { return c == ' ' || c == 0; });
}

} // namespace

TKeszA::TKeszA(QWidget* owner)
    : TListingForm(owner, QStringLiteral("KeszA"), QStringLiteral("Készlet-állomány változás"),
                   QStringLiteral("keszv12"), {}, true)
{
    man_ = new TTopMan(this);
    engine_ = std::make_unique<costs::TKltg>();
    engine_->SetTopMan(man_);
    CikkTol = MakeListingField(ParamGroup, "CikkTol", QStringLiteral("Cikk:"), 8, false);
    CikkIg = MakeListingField(ParamGroup, "CikkIg", QString(), 8, false);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {CikkTol, new QLabel(QStringLiteral("-tól"), ParamGroup),
                                                           CikkIg, new QLabel(QStringLiteral("-ig"), ParamGroup)}));
    gyujto = new QComboBox(ParamGroup);
    gyujto->setObjectName(QStringLiteral("gyujto"));
    auto* groupLabel = new QLabel(QStringLiteral("Gyűjtő:"), ParamGroup);
    groupLabel->setBuddy(gyujto);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {groupLabel, gyujto}));
    Datum = MakeListingField(ParamGroup, "Datum", QStringLiteral("Dátum:"), 10, true);
    // A date whose month or day is zero is left as typed; any other is moved into the business
    // year and written back. The handler returns true either way.
    Datum->OnExit = [this](TCustomSuperIO*) {
        PackedDate date = Datum->GetDate();
        if (date.Month != 0 && date.Day != 0) {
            TPrfStdBusinessYear::MoveIntoBusinessYear(date);
            Datum->SetDate(date);
        }
        return true;
    };
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {Datum}));
    ProcessBar->SetInfoCaption(QStringLiteral("Cikk:"));
    EnableOnEnter(BtnLista, true, {CikkTol, CikkIg});
    EnableOnEnter(BtnLista, false, {Datum});
    // The group box is no entry field: entering it turns the list off too.
    gyujto->installEventFilter(this);
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    FillGroups();
    resize(520, 340);
}

TKeszA::~TKeszA() = default;

TReszletF1Form* TKeszA::ChangeViewer() const
{
    return viewer_;
}

void TKeszA::BtnListaClick()
{
    // If a field outside the code range was entered last, the click does nothing.
    const QString last = SIOLastName();
    if (last != CikkTol->objectName() && last != CikkIg->objectName())
        return;
    listField_ = last == CikkIg->objectName() ? CikkIg : CikkTol;
    if (!articleList_)
        articleList_ = new TCikkLista(this, *man_);
    // Each call gets a fresh zeroed record buffer. The list receives a raw pointer into it, so
    // chosenArticle_ must not be reassigned or resized while a choice is still awaited.
    chosenArticle_ = QByteArray(sizeof(schema::CTORZS_Record), '\0');
    const QByteArray key = ledger::FieldBytes(listField_, 8);
    articleList_->lista->PositionAt(*man_->Ctorzs(), 0, reinterpret_cast<const uint8_t*>(key.constData()), 8,
                                    chosenArticle_.data(), uint16_t(chosenArticle_.size()));
    articleList_->Execute(chosenArticle_.data());
}

bool TKeszA::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && articleList_ && listField_
        && ::TakePickListChoice(articleList_->lista->ExitCode)) {
        listField_->SetText(TPrfStdFields::FromDbText(QByteArrayView(chosenArticle_.constData(), 8)).trimmed());
        TSuperIO* field = listField_;
        // A zero timer fires only after the current event has been handled, so the field is
        // activated once the window activation is over. The field is also the timer's context,
        // which drops the call if the field is destroyed first.
        QTimer::singleShot(0, field, [field] { field->Activate(); });
    }
    return TListingForm::event(event);
}

bool TKeszA::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gyujto && event->type() == QEvent::FocusIn)
        BtnLista->setEnabled(false);
    return TListingForm::eventFilter(watched, event);
}

// Offers just the groups in use: it walks the articles by key 0 and looks up each non-blank group
// code as an article record of the same file, whose name becomes the entry. Codes without such a
// record or with an empty name are left out. Of two codes with the same name, only the first one
// met is offered.
void TKeszA::FillGroups()
{
    gyujto->addItem(QString(), QByteArray());
    TTopFile* articles = man_->Ctorzs();
    // The lookups need a file object of their own: a kGetEqual on the object being walked would
    // move its position, and kGetNext would go on from the group instead of the article.
    man_->ForceNew = true;
    TTopFile* groups = man_->Ctorzs();
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    for (bool on = articles->btrv(op::kGetFirst, &article, 0, key); on;
         on = articles->btrv(op::kGetNext, &article, 0, key)) {
        for (const char* code : {article.csop1, article.csop2, article.csop3}) {
            if (IsBlank(code))
                continue;
            schema::CTORZS_Record group{};
            uint8_t groupKey[255] = {};
            std::memcpy(groupKey, code, 8);
            if (!groups->btrv(op::kGetEqual, &group, 0, groupKey))
                continue;
            const QString name = FromCp1250(QByteArrayView(group.cnev, 40)).trimmed();
            if (!name.isEmpty() && gyujto->findText(name) < 0)
                gyujto->addItem(name, QByteArray(code, 8));
        }
    }
    man_->CloseFile(groups);
    gyujto->setCurrentIndex(0);
}

void TKeszA::showEvent(QShowEvent* event)
{
    TListingForm::showEvent(event);
    // The defaults are set at the first show only, so hiding and showing the form again keeps what
    // the user typed.
    if (shown_)
        return;
    shown_ = true;
    schema::CTORZS_Record first{};
    uint8_t key[255] = {};
    if (man_->Ctorzs()->btrv(op::kGetFirst, &first, 0, key))
        CikkTol->SetText(FromCp1250(QByteArrayView(first.ckod, 8)).trimmed());
    CikkIg->SetText(QString());
    PackedDate end;
    TPrfStdBusinessYear::YearEndDatum(end);
    Datum->SetDate(end);
    CikkTol->setFocus();
}

std::unique_ptr<listings::TListingWork> TKeszA::PrepareRun()
{
    // An empty upper bound is replaced by the last article code and shown in the field, where it
    // stays for later runs. If the file has no articles it remains empty.
    if (CikkIg->Text().trimmed().isEmpty()) {
        schema::CTORZS_Record last{};
        uint8_t key[255] = {};
        if (man_->Ctorzs()->btrv(op::kGetLast, &last, 0, key))
            CikkIg->SetText(FromCp1250(QByteArrayView(last.ckod, 8)).trimmed());
    }
    TStockChangeParams params;
    params.From = KeszACode(CikkTol);
    params.To = KeszACode(CikkIg);
    params.Group = gyujto->currentData().toByteArray();
    params.EndDate = TPrfStdDates::DatumToStr(Datum->GetDate());
    params.Method = Kesz().elabemod;
    params.CorrectionCode = Kesz().elabejov;
    return std::make_unique<TStockChangeWork>(std::move(params));
}

void TKeszA::RunEnded()
{
    // The cast rests on PrepareRun making no other kind of work.
    auto* work = static_cast<TStockChangeWork*>(LastWork());
    // A run that did not finish or is not complete opens nothing, and the viewer of an earlier run
    // is left alone.
    if (Result() != listings::Finished || !work || !work->Complete())
        return;
    // The form keeps at most one viewer. Deleting it resets the QPointer, and deleting null does
    // nothing when there was none.
    delete viewer_.data();
    const QString dateText = Datum->Text();
    viewer_ = new TReszletF1Form(this, *man_, *engine_, Kesz().elabemod, ListTexts,
                                 TPrfStdDates::DatumToStr(Datum->GetDate()));
    viewer_->setWindowTitle(windowTitle() + QStringLiteral(" listázó"));
    viewer_->FirstDataRow = WriteStockChangeSheet(viewer_->F1Book(), work->Rows(), ListTexts, dateText,
                                                  listings::CurrentListingOptions().pageFeed);
    viewer_->show();
    viewer_->raise();
}

QWidget* CreateKeszA(QWidget* owner)
{
    return new TKeszA(owner ? owner->window() : nullptr);
}

} // namespace stocklists
