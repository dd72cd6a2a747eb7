/*
 * Parameter window of the single account card: it builds the filter fields, checks account,
 * article and partner codes as the focus leaves them, and packs the contents into TCardParams for
 * a TAccountCard. The checks and the pick lists work through one TTopMan, made in the constructor
 * ahead of both. A check lets its field go unexamined when the focus has moved to BtnPardon or
 * BtnLista, so a half-typed code does not hold the user back from either button. PrepareRun takes
 * the fields as they stand at the start of a run.
 */
#include "app/ledger/TFKarton.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/AccountCard.h"
#include "app/ledger/ListingFields.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QVBoxLayout>

#include <cstring>

namespace ledger {
namespace {

namespace op = engine::op;
using picklists::TCodePick;
using picklists::TPickList;

} // namespace

TFKarton::TFKarton(QWidget* owner)
    : TListingForm(owner, QStringLiteral("FKarton"), QStringLiteral("Főkönyvi karton"), QStringLiteral("FKV6"),
                   {QStringLiteral("Naponkénti összesítés"), QStringLiteral("Tétetek megjelenítése"),
                    QStringLiteral("Cikkek megjelenítése"), QStringLiteral("Partner megjelenítése"),
                    QStringLiteral("Munkaszám megjelenítése"), QStringLiteral("Deviza")},
                   true)
{
    fszamla = MakeListingField(ParamGroup, "fszamla", QStringLiteral("Főkönyvi szla.szám:"), 8, false);
    eszamla = MakeListingField(ParamGroup, "eszamla", QStringLiteral("Ellenszámla:"), 8, false);
    munkaszamedit = MakeListingField(ParamGroup, "munkaszamedit", QStringLiteral("Munkaszám:"), 12, false);
    cikkedit = MakeListingField(ParamGroup, "cikkedit", QStringLiteral("Cikkszám:"), 8, false);
    partneredit = MakeListingField(ParamGroup, "partneredit", QStringLiteral("Partnerkód:"), 6, false);
    ParamLayout->addWidget(fszamla);
    ParamLayout->addWidget(eszamla);
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "dattol", "datig", dattol, datig));
    ParamLayout->addWidget(munkaszamedit);
    ParamLayout->addWidget(cikkedit);
    ParamLayout->addWidget(partneredit);
    ProcessBar->SetInfoCaption(QStringLiteral("Dátum:"));
    CheckGroup->SetChecked(ItemRows, true);

    // The code fields have an entry in picks_, the date fields have none, hence the opposite flags
    // for BtnLista. A new field with a pick list needs both this registration and a row in picks_.
    EnableOnEnter(BtnLista, true, {fszamla, eszamla, munkaszamedit, cikkedit, partneredit});
    EnableOnEnter(BtnLista, false, {dattol, datig});
    // munkaszamedit gets no exit check: its text goes on as a mask, so it need not be the code of
    // an existing job.
    fszamla->OnExit = [this](TCustomSuperIO*) { return fszamlaXExit(); };
    eszamla->OnExit = [this](TCustomSuperIO*) { return eszamlaXExit(); };
    cikkedit->OnExit = [this](TCustomSuperIO*) { return cikkeditXExit(); };
    partneredit->OnExit = [this](TCustomSuperIO*) { return partnereditXExit(); };
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });

    man_ = new TTopMan(this);
    // The pick lists are made at their first use: a card opened, run and
    // closed builds none of them, nor saves their settings when it goes.
    TCodePick* accounts = TCodePick::Accounts(this, *man_);
    // The article list opens the stock and price tables too.
    auto* articles = new TCodePick(this, 8, sizeof(schema::CTORZS_Record), [this](QWidget* window) {
        // Runs when the list is built, so man_ is read through the captured this at that time. The
        // result pairs the list control with the action for a chosen record, which calls back into
        // the same TCikkLista.
        auto* list = new TCikkLista(window, *man_);
        return TPickList(list->lista, [list](void* record) { list->Execute(record); });
    });
    // Both account fields share one TCodePick. The table ties each field to the list that
    // BtnListaClick opens for it.
    picks_ = {{fszamla, accounts},
              {eszamla, accounts},
              {munkaszamedit, TCodePick::Jobs(this, *man_)},
              {cikkedit, articles},
              {partneredit, TCodePick::Partners(this, *man_)}};
    resize(560, 520);
    fszamla->setFocus();
}

TFKarton::~TFKarton() = default;

bool TFKarton::TowardsPardon() const
{
    return QApplication::focusWidget() == BtnPardon;
}

// The one flag sets two rules in opposite directions. fszamla passes true, so a blank and a
// collector are both refused; eszamla passes false, so both are accepted.
bool TFKarton::AccountExit(TSuperIO* field, bool refuseCollector)
{
    if (TowardsPardon() || QApplication::focusWidget() == BtnLista)
        return true;
    // The account itself may not be blank; a blank counter-account is none.
    return AccountFieldAccepted(*man_, field, {.blankAccepted = !refuseCollector, .collectorRefused = refuseCollector});
}

bool TFKarton::fszamlaXExit()
{
    return AccountExit(fszamla, true);
}

bool TFKarton::eszamlaXExit()
{
    // A collector is a valid counter-account: it is matched as a prefix.
    return AccountExit(eszamla, false);
}

// Blank passes, because these filters are optional. Any other code is read by equal key on index 0
// of the article or the partner file; when that fails, missingText is shown with the code and the
// result of Refuse is the answer.
bool TFKarton::CodeExists(TSuperIO* field, int width, const QString& missingText, bool article)
{
    if (TowardsPardon() || QApplication::focusWidget() == BtnLista)
        return true;
    const QByteArray code = FieldBytes(field, width);
    if (code.trimmed().isEmpty())
        return true;
    // The key buffer is zeroed and only the first width bytes are filled, so a 6-byte partner code
    // is followed by zeros. FieldBytes has to deliver at least width bytes, since memcpy reads
    // that many.
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), width);
    bool found = false;
    if (article) {
        // Each file is read into a buffer of its own record size. The contents are dropped; only
        // the success of the read counts.
        schema::CTORZS_Record record{};
        found = QuietOp(*man_->Ctorzs(), op::kGetEqual, &record, sizeof record, 0, key);
    } else {
        schema::UGYFEL_Record record{};
        found = QuietOp(*man_->Ugyfel(), op::kGetEqual, &record, sizeof record, 0, key);
    }
    return found || ledger::Refuse(missingText, QString::fromLatin1(code));
}

bool TFKarton::cikkeditXExit()
{
    return CodeExists(cikkedit, 8, QStringLiteral("A cikk hiányzik a törzsből"), true);
}

bool TFKarton::partnereditXExit()
{
    return CodeExists(partneredit, 6, QStringLiteral("A partner hiányzik a törzsből"), false);
}

void TFKarton::BtnListaClick()
{
    // A click can move the focus to the button itself, so the list is chosen by the last field and
    // not by the focused one.
    picks_.OpenForLastField();
}

std::unique_ptr<listings::TListingWork> TFKarton::PrepareRun()
{
    TCardParams params;
    params.account = FieldBytes(fszamla, 8);
    params.counterAccount = FieldBytes(eszamla, 8);
    params.article = FieldBytes(cikkedit, 8);
    params.partner = FieldBytes(partneredit, 6);
    // A mask of blanks alone becomes a null string, meaning no mask. Any other text is passed
    // untrimmed, so leading blanks keep their places.
    params.jobMask = munkaszamedit->Text().trimmed().isEmpty() ? QString() : munkaszamedit->Text();
    TPrfStdBusinessYear::YearStartDatum(params.yearStart);
    params.from = dattol->GetDate();
    params.to = datig->GetDate();
    // Switch i is row i of CheckGroup, in the order of the captions given to the base constructor:
    // index 0 is the daily summary, index 5 the currency. Captions and switches must be reordered
    // together.
    for (int i = 0; i < int(params.switches.size()); ++i)
        params.switches[i] = CheckGroup->GetChecked(i);
    params.costPostingApart = Sysr().konyvelmod;
    params.movementNames = Sysr().listamegj;
    params.includeType = VoucherTypeFilter();
    params.texts = ListTexts;
    return std::make_unique<TAccountCard>(std::move(params));
}

QWidget* CreateFKarton(QWidget* owner)
{
    return new TFKarton(owner ? owner->window() : nullptr);
}

} // namespace ledger
