/*
 * Edits job-number records together with their plan lines, moving between browsing, new record and
 * modification. The new and modify buttons each start an edit and, pressed again, end it: chkall
 * gathers the fields into current_, then the record is written at once, or StartPlan hands plan_
 * to the plan window and PlanReturned writes after that window is left. current_ is the record on
 * screen, comparison_ the stored state a rewrite is checked against, and position_ its place in
 * the file, so a change to one usually needs the others kept in step. List windows leave their
 * choice in a buffer that TakeListChoices picks up later.
 */
#include "app/ledger/TMuszamForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/TMuszamtet.h"
#include "app/managers/jobsegments/TfrmMunkaszam.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/partners/AccountLists.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ControlHelpers.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <cstring>

namespace op = engine::op;
using namespace ledger;

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

// Display states, finer than Mode(): StatePlan has no mode of its own. Mode() stays NewRecord or
// Modification while the plan window is open, and PlanReturned relies on that to choose between
// insert and rewrite.
enum TState { StateBrowse = 0, StateNew = 1, StateModify = 2, StatePlan = 3 };

} // namespace

TMuszamForm::TMuszamForm(QWidget* owner, bool singleNew)
    : TMasterDataForm(owner, QStringLiteral("MuszamForm"), QStringLiteral("Munkaszámok karbantartása"),
                      QStringLiteral("&Uj")),
      man_(std::make_unique<TTopMan>()), singleNew_(singleNew)
{
    auto* basic = new QGroupBox(this);
    auto* grid = new QGridLayout(basic);
    muszamkod = MakeMasterDataField(basic, QStringLiteral("muszamkod"), QStringLiteral("Munkaszám"), 12, 110);
    muszamnev = MakeMasterDataField(basic, QStringLiteral("muszamnev"), QStringLiteral("Megnevezés"), 40, 300);
    kontirkod = MakeMasterDataField(basic, QStringLiteral("kontirkod"), QStringLiteral("Kontírkód"), 4, 50);
    kontirkod->SetValueType(u'i');
    // Values up to 9999 fit the uint16_t that TakeFields and KontirExit cast to.
    kontirkod->SetValueMax(9999);
    kontirnev = new QLabel(basic);
    MunkaszamEditName = new QLabel(basic);
    grid->addWidget(muszamkod, 0, 0);
    grid->addWidget(MunkaszamEditName, 0, 1);
    grid->addWidget(muszamnev, 1, 0, 1, 2);
    grid->addWidget(kontirkod, 2, 0);
    grid->addWidget(kontirnev, 2, 1);
    Body->addWidget(basic);
    auto* other = new QGroupBox(QStringLiteral("&Egyéb paraméterek (elő és utókalkuláció)"), this);
    auto* otherLayout = new QGridLayout(other);
    arres = MakeMasterDataField(other, QStringLiteral("arres"), QStringLiteral("Árrés:"), 8, 60);
    arres->SetValueType(u'n');
    arres->SetValueDec(2);
    arres->SetPostScript(QStringLiteral("%"));
    arres->SetPostScriptEnabled(true);
    cikk = MakeMasterDataField(other, QStringLiteral("cikk"), QStringLiteral("Cikkszám:"), 8, 80);
    TermSzerz = new QCheckBox(QStringLiteral("Megbízási keretszerzőzdés"), other);
    otherLayout->addWidget(arres, 0, 0);
    otherLayout->addWidget(cikk, 1, 0);
    otherLayout->addWidget(TermSzerz, 2, 0);
    Body->addWidget(other);
    TervGroup = new TRadioGroup(QStringLiteral("&Tervezés"),
                                {QStringLiteral("Tervezés nélküli munkaszám"), QStringLiteral("Tervezett munkaszám")},
                                this);
    Body->addWidget(TervGroup);
    NameObjects({{MunkaszamEditName, "MunkaszamEditName"}, {TermSzerz, "TermSzerz"}, {TervGroup, "TervGroup"}});

    muszamkod->NextControl = muszamnev;
    muszamnev->NextControl = kontirkod;
    kontirkod->NextControl = arres;
    arres->NextControl = cikk;
    // The lambda captures the form, not the flag's value, so each call sees the planEditing_ of
    // that moment.
    const auto noPlanEditing = [this] { return !planEditing_; };
    EnableOnEnter(BtnLista, true, {muszamkod, kontirkod, cikk}, noPlanEditing);
    EnableOnEnter(BtnLista, false, {muszamnev, arres});
    // The exit handlers copy a field into current_ as soon as it is left. TakeFields repeats the
    // copying at save time, because a button can be pressed while the last field has not been
    // left.
    muszamkod->OnExit = [this](TCustomSuperIO*) { return MuszamkodExit(); };
    muszamnev->OnExit = [this](TCustomSuperIO*) {
        PutText(current_.nev, 40, muszamnev->Text().trimmed());
        return true;
    };
    kontirkod->OnExit = [this](TCustomSuperIO*) { return KontirExit(); };
    cikk->OnExit = [this](TCustomSuperIO*) {
        CikkExit();
        return true;
    };
    connect(TervGroup, &TRadioGroup::Clicked, this, &TMuszamForm::TervGroupClick);

    muszam_ = man_->Muszam();
    muntet_ = man_->Muntet();
    szamla_ = man_->Szamla();
    mozgas_ = man_->Mozgas();
    jobList_ = new TMuszamLis(this);
    jobList_->lista->AssignTopFile(muszam_);
    codeList_ = new TKontirLis(this);
    codeList_->lista->AssignTopFile(mozgas_);
    // Rows are judged only in the data phase and with a buffer present. Codes whose ervenyes is 0
    // are left out unless the statusz setting is on, in which case the whole code file is listed.
    codeList_->lista->OnLsFilter = [](TLstd* sender, uint8_t phase) {
        if (phase != TLstd::lsData || sender->Buffer == nullptr || Sysr().statusz)
            return true;
        return static_cast<const schema::MOZGAS_Record*>(sender->Buffer)->ervenyes != 0;
    };
    // One plan window is made here and reused for each plan; StartPlan reloads it and Done brings
    // control back to PlanReturned.
    plan_window_ = new TMuszamtet(this, szamla_);
    connect(plan_window_, &TMuszamtet::Done, this, &TMuszamForm::PlanReturned);

    TKey key = {};
    // The form opens on the first record in key order. GetPosition reports the record just read,
    // so it has to follow the read before another operation on muszam_ moves on. With an empty
    // file the form shows an initialised record and position_ stays 0.
    if (QuietOp(*muszam_, op::kGetFirst, &current_, sizeof current_, 0, key)) {
        muszam_->GetPosition(position_);
        comparison_ = current_;
    } else {
        InitMuszamRecord(current_);
    }
    Display(StateBrowse);
    DefStat();
}

// Defined here because the header only forward-declares TTopMan, and the unique_ptr needs the
// complete type to destroy it.
TMuszamForm::~TMuszamForm() = default;

void TMuszamForm::showEvent(QShowEvent* event)
{
    TMasterDataForm::showEvent(event);
    // A window can be shown more than once. Without started_, a second show would call BtnUjClick
    // while already in NewRecord, which counts as the press that checks and saves.
    if (singleNew_ && !started_) {
        started_ = true;
        BtnUjClick();
    }
}

void TMuszamForm::DefStat()
{
    // The base class goes first, so that the enabling done in Display has the last word.
    TMasterDataForm::DefStat();
    Display(StateBrowse);
}

void TMuszamForm::ModStat()
{
    TMasterDataForm::ModStat();
    Display(Mode() == NewRecord ? StateNew : StateModify);
}

// Puts current_ on screen and enables the controls to suit the state. It never reads the fields
// back, so anything typed but not yet taken into current_ is overwritten by the call.
void TMuszamForm::Display(int state)
{
    // An older record's article field begins with a zero byte: it is put
    // right in the store at once, under the comparison guard.
    if (state == StateBrowse && current_.cikk[0] == '\0' && !GetText(current_.kod, 12).isEmpty()
        && RepairOldArticle(*muszam_, position_, current_))
        comparison_ = current_;
    muszamkod->SetText(GetText(current_.kod, 12));
    muszamnev->SetText(GetText(current_.nev, 40));
    // Code 0 means that no code is set and is shown as an empty field, not as the digit 0.
    kontirkod->SetText(current_.mozgas == 0 ? QString() : QString::number(current_.mozgas));
    arres->SetAsDouble(current_.arres);
    TermSzerz->setChecked(current_.keret == 1);
    cikk->SetText(current_.cikk[0] == '\0' ? QString() : GetText(current_.cikk, 8));
    if (current_.mozgas == 0) {
        kontirnev->clear();
    } else {
        schema::MOZGAS_Record code{};
        TKey key = {};
        std::memcpy(key, &current_.mozgas, sizeof current_.mozgas);
        kontirnev->setText(QuietOp(*mozgas_, op::kGetEqual, &code, sizeof code, 0, key) ? GetText(code.nev, 40)
                                                                                       : QStringLiteral("???"));
    }
    MunkaszamEditName->setText(state == StateBrowse && Sysr().editmuszam
                                   ? GetMunkaszam(muszam_).Describe(GetText(current_.kod, 12))
                                   : QString());
    SetStatusPanels(current_.stat, current_.modosito, current_.moddat);
    // Outside editing the radio group follows the stored plan lines. In the new and modify states
    // it is left alone, because there it carries the user's choice; the callers set its starting
    // value after ModStat.
    if (state == StateBrowse || state == StatePlan)
        TervGroup->SetItemIndex(HasStoredPlan(*muntet_, current_.kod) ? 1 : 0);
    const bool editing = state == StateNew || state == StateModify;
    for (QWidget* control : {static_cast<QWidget*>(TervGroup), static_cast<QWidget*>(muszamnev),
                             static_cast<QWidget*>(kontirkod), static_cast<QWidget*>(arres),
                             static_cast<QWidget*>(cikk), static_cast<QWidget*>(TermSzerz)})
        control->setEnabled(editing);
    // The code can be typed only for a new record. In modification it stays fixed, since the
    // record was looked up by it.
    muszamkod->setEnabled(state == StateNew);
    // While the plan window is open this form must not start, save or cancel anything, or the mode
    // and plan_ would change beneath the pending PlanReturned.
    if (state == StatePlan)
        for (QWidget* control : {static_cast<QWidget*>(BtnUj), static_cast<QWidget*>(BtnModos),
                                 static_cast<QWidget*>(BtnLista), static_cast<QWidget*>(BtnRendben),
                                 static_cast<QWidget*>(BtnPardon), static_cast<QWidget*>(BtnPrev),
                                 static_cast<QWidget*>(BtnNext)})
            control->setEnabled(false);
}

void TMuszamForm::TakeFields()
{
    PutText(current_.kod, 12, muszamkod->Text());
    PutText(current_.nev, 40, muszamnev->Text().trimmed());
    current_.mozgas = uint16_t(kontirkod->GetAsWord());
    current_.keret = TermSzerz->isChecked() ? 1 : 0;
    PutText(current_.cikk, 8, cikk->Text());
}

// Gathers the fields and decides whether the record may be written: the code must be filled, must
// be unused if the record is new, and a nonzero kontirkod must exist in its file. Fields are taken
// first because the checks look at current_, not at the controls. A refusal therefore leaves the
// taken values in current_, apart from arres, which is copied only after the checks have passed.
bool TMuszamForm::chkall()
{
    TakeFields();
    if (GetText(current_.kod, 12).isEmpty()) {
        PrfStd().Alert(QStringLiteral("rsNokodfill=Nincs kitöltve a kód"));
        muszamkod->Activate();
        return false;
    }
    // This is the check that refuses a duplicate; MuszamkodExit only warns. In modification the
    // record's own code naturally exists, so the test is skipped.
    if (Mode() == NewRecord && JobExists(*muszam_, current_.kod)) {
        PrfStd().Alert(QStringLiteral("rsExist=Már létezik"), GetText(current_.kod, 12));
        return false;
    }
    if (current_.mozgas != 0) {
        schema::MOZGAS_Record code{};
        TKey key = {};
        std::memcpy(key, &current_.mozgas, sizeof current_.mozgas);
        if (!QuietOp(*mozgas_, op::kGetEqual, &code, sizeof code, 0, key)) {
            PrfStd().Alert(QStringLiteral("rsNoexist=Nem létezik"), QString::number(current_.mozgas));
            return false;
        }
    }
    current_.arres = arres->GetAsSingle();
    return true;
}

// Inserts the job and its plan lines. On success position_ refers to the new record, so a later
// cancel returns to it through Reread. jobSaved_ decides the dialog result in Finish.
bool TMuszamForm::rek_kiir()
{
    comparison_ = current_;
    if (!InsertJob(*muszam_, *muntet_, current_, plan_, &position_))
        return false;
    comparison_ = current_;
    jobSaved_ = true;
    ++SavedCount;
    return true;
}

// Rewrites the job at position_ and its plan. comparison_ must still hold the record as it was
// read when the edit began; it moves on to the new content only after the rewrite succeeds.
bool TMuszamForm::rek_rair()
{
    if (!RewriteJob(*muszam_, *muntet_, position_, comparison_, current_, plan_))
        return false;
    comparison_ = current_;
    jobSaved_ = true;
    return true;
}

// Drops unsaved changes by reading the record at position_ again. If the file is empty or the read
// fails, an initialised record takes its place.
void TMuszamForm::Reread()
{
    TKey key = {};
    // The engine uses DataLen for the buffer size on the way in and the returned length on the way
    // out, so it is set before each direct read.
    muszam_->DataLen = sizeof current_;
    if (muszam_->RecordCount() > 0 && muszam_->GetDirect(position_, &current_, 0, key))
        comparison_ = current_;
    else
        InitMuszamRecord(current_);
}

// Opens the plan window and returns at once, as show() does not wait. Nothing has been written
// yet: current_ and plan_ keep the pending edit until PlanReturned. Start comes before show, so
// the window appears with its lines loaded.
void TMuszamForm::StartPlan()
{
    planEditing_ = true;
    Display(StatePlan);
    plan_window_->Start(&plan_);
    plan_window_->move(pos() + QPoint(35, 40));
    plan_window_->show();
}

// Ends an edit. With singleNew_ the dialog closes and is accepted only if a record was written;
// otherwise the form returns to browsing.
void TMuszamForm::Finish()
{
    if (singleNew_) {
        done(jobSaved_ ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    SetMode(Browsing);
    DefStat();
}

// The first press starts an empty record and the next one checks and saves it. A planned job goes
// by way of the plan window, so its record is not written until the plan comes back.
void TMuszamForm::BtnUjClick()
{
    if (Mode() == Browsing) {
        SetMode(NewRecord);
        InitMuszamRecord(current_);
        plan_ = TPlan{};
        ModStat();
        // Set after ModStat, since Display leaves the radio group untouched in the new state and
        // it would still show the previous record's choice.
        TervGroup->SetItemIndex(0);
        muszamkod->Activate();
        return;
    }
    if (Mode() != NewRecord || !chkall())
        return;
    if (TervGroup->ItemIndex() == 1) {
        StartPlan();
        return;
    }
    // Lines may remain in plan_ from a plan that was entered before the choice went back to
    // unplanned; rek_kiir would store them.
    plan_.Lines.clear();
    if (!rek_kiir())
        return;
    if (singleNew_) {
        Finish();
        return;
    }
    // Going back to Browsing makes the nested call take its first branch, so the user can enter
    // one new job after another until cancelling.
    SetMode(Browsing);
    BtnUjClick();
}

// The first press reads the record afresh by its code and starts the edit, the next one checks and
// saves. The fresh copy goes into both current_ and comparison_, so the rewrite is compared with
// the state at the start of the edit, not with an older one left on screen.
void TMuszamForm::BtnModosClick()
{
    if (Mode() == Browsing) {
        PutText(current_.kod, 12, muszamkod->Text());
        TJob found{};
        TKey key = {};
        std::memcpy(key, current_.kod, sizeof current_.kod);
        if (!QuietOp(*muszam_, op::kGetEqual, &found, sizeof found, 0, key)) {
            PrfStd().Alert(QStringLiteral("rsNoexist=Nem létezik"), GetText(current_.kod, 12));
            return;
        }
        current_ = found;
        comparison_ = found;
        muszam_->GetPosition(position_);
        LoadPlan(*muntet_, *szamla_, current_, plan_);
        SetMode(Modification);
        ModStat();
        TervGroup->SetItemIndex(plan_.Lines.empty() ? 0 : 1);
        muszamnev->Activate();
        return;
    }
    if (Mode() != Modification || !chkall())
        return;
    if (TervGroup->ItemIndex() == 1) {
        StartPlan();
        return;
    }
    // After a failed rewrite the stored record is read back, so the form does not browse on with
    // values that were never written.
    if (!rek_rair())
        Reread();
    Finish();
}

// Finishes the save that StartPlan left pending. With Saved, Mode() selects insert or rewrite. A
// new job that could not be inserted returns to editing with its fields kept, while a failed
// modification is read back and ends. The result is copied before ResetResult clears it.
void TMuszamForm::PlanReturned()
{
    planEditing_ = false;
    const TMuszamtet::TResult result = plan_window_->Result();
    plan_window_->ResetResult();
    if (result == TMuszamtet::Saved) {
        const bool saved = Mode() == NewRecord ? rek_kiir() : rek_rair();
        if (!saved && !singleNew_ && Mode() == Modification)
            Reread();
        if (Mode() == NewRecord && !singleNew_) {
            if (!saved) {
                ModStat();
                return;
            }
            SetMode(Browsing);
            BtnUjClick();
            return;
        }
        Finish();
        return;
    }
    // Cancelled: nothing is written.
    const bool creating = Mode() == NewRecord;
    if (singleNew_) {
        Finish();
        return;
    }
    // Cancelling the plan gives up the job's edit as well. The earlier record is restored first,
    // and someone who was creating a job is then given a new empty record.
    SetMode(Browsing);
    Reread();
    DefStat();
    if (creating)
        BtnUjClick();
}

// Matters only when a job with plan lines is switched to unplanned during modification. On consent
// the lines are cleared in memory, and rek_rair later stores the job without them; until then a
// cancel still keeps the stored plan. On refusal the choice is put back to planned.
void TMuszamForm::TervGroupClick(int index)
{
    if (Mode() != Modification || index != 0 || plan_.Lines.empty())
        return;
    if (PrfStd().Confirm(QStringLiteral("rsMuszamterv=A korábbi terv elveszik")))
        plan_.Lines.clear();
    else
        TervGroup->SetItemIndex(1);
}

// Leaves the form when browsing, otherwise abandons the edit and shows the record at position_
// again. In single-new mode both cases reject the dialog.
void TMuszamForm::BtnPardonClick()
{
    if (Mode() == Browsing) {
        if (singleNew_)
            done(QDialog::Rejected);
        else
            close();
        return;
    }
    if (singleNew_) {
        done(QDialog::Rejected);
        return;
    }
    SetMode(Browsing);
    Reread();
    DefStat();
}

// An early warning while typing. It returns true even for a code in use, so the user can move on
// and correct it later.
bool TMuszamForm::MuszamkodExit()
{
    if (Mode() != NewRecord)
        return true;
    PutText(current_.kod, 12, muszamkod->Text());
    TJob found{};
    TKey key = {};
    std::memcpy(key, current_.kod, sizeof current_.kod);
    if (QuietOp(*muszam_, op::kGetEqual, &found, sizeof found, 0, key))
        PrfStd().Alert(QStringLiteral("rsExist=Már létezik"), GetText(current_.kod, 12));
    return true;
}

// Looks up the typed code, shows its name and stores the number. Empty or 0 clears the code and is
// accepted. For an unknown code it returns false and current_.mozgas keeps its previous value.
bool TMuszamForm::KontirExit()
{
    const QString typed = kontirkod->Text().trimmed();
    if (typed.isEmpty() || typed == QStringLiteral("0")) {
        kontirnev->clear();
        current_.mozgas = 0;
        return true;
    }
    schema::MOZGAS_Record code{};
    TKey key = {};
    const uint16_t number = uint16_t(typed.toUInt());
    std::memcpy(key, &number, sizeof number);
    if (!QuietOp(*mozgas_, op::kGetEqual, &code, sizeof code, 0, key)) {
        PrfStd().Alert(QStringLiteral("rsNoexist=Nem létezik"), typed);
        return false;
    }
    current_.mozgas = number;
    kontirnev->setText(GetText(code.nev, 40));
    return true;
}

// An article number missing from its file is cleared without a message, and the empty text is then
// stored. The number is padded to the key's 8 bytes before the lookup.
void TMuszamForm::CikkExit()
{
    const QString typed = cikk->Text().trimmed();
    if (!typed.isEmpty()) {
        schema::CTORZS_Record article{};
        TKey key = {};
        const QByteArray number = FieldBytes(typed, 8);
        std::memcpy(key, number.constData(), 8);
        if (!QuietOp(*man_->Ctorzs(), op::kGetEqual, &article, sizeof article, 0, key))
            cikk->SetText(QString());
    }
    PutText(current_.cikk, 8, cikk->Text());
}

// Opens the list that belongs to the field last entered, told by its object name, as the button
// itself takes the focus. The job list also serves browsing. With the editmuszam setting, a new
// record's code comes from the selection dialog instead, and its result is used right here.
void TMuszamForm::BtnListaClick()
{
    if (planEditing_)
        return;
    const QString last = SIOLastName();
    if (Mode() == Browsing || (Mode() == NewRecord && last == muszamkod->objectName())) {
        if (Sysr().editmuszam && Mode() == NewRecord) {
            QString number = muszamkod->Text();
            if (SelectMuszamForEdit(muszam_, number, false, this)) {
                muszamkod->SetText(number);
                PutText(current_.kod, 12, number);
                MunkaszamEditName->setText(GetMunkaszam(muszam_).Describe(number));
            }
            return;
        }
        // The list works on a separate buffer, so leaving it without a choice does not disturb
        // current_.
        chosenJob_ = current_;
        jobList_->lista->Execute(&chosenJob_);
        return;
    }
    if (last == kontirkod->objectName()) {
        std::memset(chosenCode_, 0, sizeof chosenCode_);
        codeList_->lista->Execute(chosenCode_);
    }
}

void TMuszamForm::TakeListChoices()
{
    if (jobList_ && ::TakePickListChoice(jobList_->lista->ExitCode)
        && (Mode() == Browsing || (Mode() == NewRecord && SIOLastName() == muszamkod->objectName()))) {
        TKey key = {};
        std::memcpy(key, chosenJob_.kod, sizeof chosenJob_.kod);
        // The whole record is read again by the chosen code. For a new record it serves as a
        // pattern: all its fields are filled in, but chkall still refuses the code until it is
        // changed.
        if (QuietOp(*muszam_, op::kGetEqual, &current_, sizeof current_, 0, key)) {
            muszam_->GetPosition(position_);
            comparison_ = current_;
        }
        Display(Mode() == Browsing ? StateBrowse : StateNew);
    }
    if (codeList_ && ::TakePickListChoice(codeList_->lista->ExitCode) && Mode() != Browsing) {
        const auto* code = reinterpret_cast<const schema::MOZGAS_Record*>(chosenCode_);
        kontirkod->SetText(QString::number(code->kod));
        // Setting the text does not run the lookup, so the exit check is called to fill in the
        // name and current_.mozgas, just as for a typed code.
        KontirExit();
        kontirkod->Activate();
    }
}

// Moves in the order of the job list, not simply by file position. When there is no further record
// the display stays as it is.
void TMuszamForm::StepRecord(bool forward)
{
    TJob next{};
    if (!StepInListOrder(*jobList_->lista, forward, &next, position_))
        return;
    current_ = next;
    comparison_ = next;
    Display(StateBrowse);
}

void TMuszamForm::RekordErvClick()
{
    // Read again first, so the decision rests on the stored status and the rewrite compares with a
    // fresh copy. The reverse switch below works the same way.
    Reread();
    if (current_.stat != 0) {
        PrfStd().Alert(QStringLiteral("rsErvenyes=Érvényes"));
        return;
    }
    if (!PrfStd().Confirm(QStringLiteral("rsErvenyesit=Érvényesítés")))
        return;
    current_.stat = 1;
    if (!RewriteJobRecord(*muszam_, position_, comparison_, current_))
        Reread();
    comparison_ = current_;
    Display(StateBrowse);
}

// Counterpart of RekordErvClick: it accepts any nonzero status as valid and sets it to 0.
void TMuszamForm::RekordErvtlenClick()
{
    Reread();
    if (current_.stat == 0) {
        PrfStd().Alert(QStringLiteral("rsErvenytelen=Érvénytelen"));
        return;
    }
    if (!PrfStd().Confirm(QStringLiteral("rsErvenytelenit=Érvénytelenítés")))
        return;
    current_.stat = 0;
    if (!RewriteJobRecord(*muszam_, position_, comparison_, current_))
        Reread();
    comparison_ = current_;
    Display(StateBrowse);
}

QWidget* CreateMuszamForm(QWidget* owner)
{
    return new TMuszamForm(owner ? owner->window() : nullptr);
}
