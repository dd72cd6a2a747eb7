/*
 * Runs one form over the unit file in three modes: Browsing, NewRecord and Modification. current_
 * is the record being shown or edited, comparison_ its last read or saved state, and position_ its
 * place in the file, 0 for none; while browsing, the two copies are equal. RecLoad carries the
 * fields into current_, and FormOut carries it back and enables the fields by mode, so SetMode
 * must come before DefStat or ModStat. The new and change buttons each work in two steps: the
 * first click opens the fields, the next one saves. List choices arrive later, through
 * TakeListChoices or the article pick's callback.
 */
#include "app/ledger/jobs/TUkalk.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/articles/TCikkLista2.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/common/TUtoKalkLis.h"
#include "app/picklists/partners/AccountLists.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <cstring>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

using TKey = uint8_t[engine::kMaxKeyLength];

// Four digits, as wide as the two code fields, and small enough that the casts to uint16_t in
// RecLoad and CodeExit lose nothing (9999 against 65535).
constexpr int kMaxCode = 9999;

} // namespace

TUkalk::TUkalk(QWidget* owner)
    : TMasterDataForm(owner, QStringLiteral("Ukalk"), QStringLiteral("Utókalkulációs egységek"), QStringLiteral("&Uj")),
      man_(std::make_unique<TTopMan>())
{
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    Nev = MakeMasterDataField(box, QStringLiteral("Nev"), QStringLiteral("Megnevezés"), 40, 300, 200);
    Cikk = MakeMasterDataField(box, QStringLiteral("Cikk"), QStringLiteral("Cikk/Gyűjtő"), 8, 80, 200);
    CikkNev = new QLabel(box);
    Mszam = MakeMasterDataField(box, QStringLiteral("Mszam"), QStringLiteral("Munkaszám"), 12, 110, 200);
    Kiad = MakeMasterDataField(box, QStringLiteral("Kiad"), QStringLiteral("Anyagfelhasználás / értékesítés"), 4, 50,
                               200);
    KiadNev = new QLabel(box);
    Node = MakeMasterDataField(box, QStringLiteral("Node"), QStringLiteral("Telephely"), 1, 20, 200);
    AgKltg = MakeMasterDataField(box, QStringLiteral("AgKltg"), QStringLiteral("Anyag költség"), 4, 50, 200);
    AgKltgNev = new QLabel(box);
    // The grid gives a field no more than it asks: the caption and the whole edit.
    for (TSuperIO* field : {Nev, Cikk, Mszam, Kiad, Node, AgKltg})
        field->setMinimumWidth(field->CaptionWidth() + field->EditWidth() + 4);
    grid->setColumnStretch(1, 1);
    for (TSuperIO* code : {Kiad, AgKltg}) {
        code->SetValueType(u'i');
        code->SetValueMax(kMaxCode);
    }
    grid->addWidget(Nev, 0, 0, 1, 2);
    grid->addWidget(Cikk, 1, 0);
    grid->addWidget(CikkNev, 1, 1);
    grid->addWidget(Mszam, 2, 0);
    grid->addWidget(Kiad, 3, 0);
    grid->addWidget(KiadNev, 3, 1);
    grid->addWidget(Node, 4, 0);
    grid->addWidget(AgKltg, 5, 0);
    grid->addWidget(AgKltgNev, 5, 1);
    Body->addWidget(box);
    CikkNev->setObjectName(QStringLiteral("CikkNev"));
    KiadNev->setObjectName(QStringLiteral("KiadNev"));
    AgKltgNev->setObjectName(QStringLiteral("AgKltgNev"));
    Nev->NextControl = Cikk;
    Cikk->NextControl = Mszam;
    Mszam->NextControl = Kiad;
    Kiad->NextControl = Node;
    Node->NextControl = AgKltg;
    // The units carry no valid flag.
    MenuErvenyesit->setVisible(false);
    MenuErvenytelenit->setVisible(false);

    // These are the three fields BtnListaClick has a list for. Together the two calls must name
    // all six fields, or entering the one left out would not set the button's state.
    EnableOnEnter(BtnLista, true, {Cikk, Kiad, AgKltg});
    EnableOnEnter(BtnLista, false, {Nev, Mszam, Node});
    // The exit check is skipped when the focus is on its way to the list or cancel button, so a
    // half-typed code raises no alert there.
    Cikk->OnExit = [this](TCustomSuperIO*) { return FocusTowardsListOrPardon() || CikkExit(true); };
    Kiad->OnExit = [this](TCustomSuperIO*) { return FocusTowardsListOrPardon() || CodeExit(Kiad, KiadNev); };
    AgKltg->OnExit = [this](TCustomSuperIO*) { return FocusTowardsListOrPardon() || CodeExit(AgKltg, AgKltgNev); };

    units_ = man_->Utkalk();
    unitList_ = new TUtoKalkLis(this);
    unitList_->lista->AssignTopFile(units_);
    codeList_ = new TKontirLis(this);
    codeList_->lista->AssignTopFile(man_->Mozgas());
    TTopFile* articles = man_->Ctorzs();
    articlePick_ = new picklists::TCodePick(this, 8, sizeof(schema::CTORZS_Record), [articles](QWidget* owner) {
        auto* list = new TCikkLista2(owner, articles);
        list->ProductsMaterialsAndGroups = true;
        return picklists::TPickList(list->lista);
    });
    // A choice counts only while a record is being edited; in Browsing the field must go on
    // showing current_.
    articlePick_->SetOnChosen([this](const QByteArray& article) {
        if (Mode() != Browsing)
            Cikk->SetText(articlePick_->Code(article));
    });

    // The form opens on the first unit by key 0. An empty file leaves a blank record and position_
    // at 0, which keeps BtnModosClick from starting a change.
    TKey key = {};
    if (QuietOp(*units_, op::kGetFirst, &current_, sizeof current_, 0, key))
        units_->GetPosition(position_);
    else
        InitUnit(current_);
    comparison_ = current_;
    // Comes last because FormOut reads man_, current_ and the fields and labels set up above.
    DefStat();
}

// Defined here, not in the header, because the header only declares TTopMan and unique_ptr needs
// the complete type to delete it.
TUkalk::~TUkalk() = default;

// The lookup key begins with the code's two bytes as they lie in memory. Code 0 means none and is
// not looked up; it gives the same empty text as a code that is not found, so CodeExit tests for 0
// itself.
QString TUkalk::CodeName(uint16_t code)
{
    schema::MOZGAS_Record record{};
    TKey key = {};
    std::memcpy(key, &code, sizeof code);
    return code != 0 && QuietOp(*man_->Mozgas(), op::kGetEqual, &record, sizeof record, 0, key)
               ? GetText(record.nev, sizeof record.nev)
               : QString();
}

// The unit holds only codes, so the three names are looked up afresh on each call; a code without
// a record leaves its label empty.
void TUkalk::FormOut()
{
    Nev->SetText(GetText(current_.nev, sizeof current_.nev));
    Cikk->SetText(GetText(current_.cikk, sizeof current_.cikk));
    Mszam->SetText(GetText(current_.mszam, sizeof current_.mszam));
    Kiad->SetText(QString::number(current_.kiad));
    Node->SetText(GetText(&current_.node, 1));
    AgKltg->SetText(QString::number(current_.agkltg));
    schema::CTORZS_Record article{};
    TKey key = {};
    std::memcpy(key, current_.cikk, sizeof current_.cikk);
    CikkNev->setText(!GetText(current_.cikk, 8).isEmpty()
                             && QuietOp(*man_->Ctorzs(), op::kGetEqual, &article, sizeof article, 0, key)
                         ? GetText(article.cnev, sizeof article.cnev)
                         : QString());
    KiadNev->setText(CodeName(current_.kiad));
    AgKltgNev->setText(CodeName(current_.agkltg));
    const bool editing = Mode() != Browsing;
    for (TSuperIO* field : {Nev, Cikk, Mszam, Kiad, Node, AgKltg})
        field->setEnabled(editing);
}

void TUkalk::DefStat()
{
    TMasterDataForm::DefStat();
    FormOut();
}

void TUkalk::ModStat()
{
    TMasterDataForm::ModStat();
    FormOut();
}

// Nev and Cikk, which are also used as lookup keys, are trimmed; Mszam and Node are taken as
// typed. The name labels are not part of the record.
void TUkalk::RecLoad()
{
    PutText(current_.nev, sizeof current_.nev, Nev->Text().trimmed());
    PutText(current_.cikk, sizeof current_.cikk, Cikk->Text().trimmed());
    PutText(current_.mszam, sizeof current_.mszam, Mszam->Text());
    current_.kiad = uint16_t(Kiad->GetAsWord());
    PutText(&current_.node, 1, Node->Text());
    current_.agkltg = uint16_t(AgKltg->GetAsWord());
}

// Falls back in steps: the record at the position, else the first unit by key 0, else a blank
// record with position_ 0. The caller may therefore end up on another unit than the one asked for.
void TUkalk::ReadAt(int32_t position)
{
    TKey key = {};
    // GetDirect takes no size argument, so the buffer's length is handed over here beforehand.
    units_->DataLen = sizeof current_;
    if (position != 0 && units_->GetDirect(position, &current_, 0, key)) {
        position_ = position;
    } else if (QuietOp(*units_, op::kGetFirst, &current_, sizeof current_, 0, key)) {
        units_->GetPosition(position_);
    } else {
        InitUnit(current_);
        position_ = 0;
    }
    comparison_ = current_;
}

void TUkalk::BtnUjClick()
{
    if (Mode() == Browsing) {
        SetMode(NewRecord);
        InitUnit(current_);
        // ModStat enables the fields for the new mode, so it has to run before Nev is activated.
        ModStat();
        Nev->Activate();
        return;
    }
    if (Mode() != NewRecord)
        return;
    RecLoad();
    int32_t position = 0;
    // If the insert does not succeed, the mode and the typed fields stay as they are and the user
    // can correct and save again. position_ still points to the unit shown before.
    if (InsertUnit(*units_, current_, position) != TUnitSave::Saved)
        return;
    position_ = position;
    comparison_ = current_;
    ++SavedCount;
    // Browsing must be set before the call below: it sends that call into the opening branch, so
    // it goes one level deep and does not insert again.
    SetMode(Browsing);
    // Continuous entry: the next new unit at once.
    BtnUjClick();
}

void TUkalk::BtnModosClick()
{
    if (Mode() == Browsing) {
        if (position_ == 0)
            return;
        // Reads the unit again, so that comparison_ holds the file's present state and not what
        // was there when the unit was first shown.
        ReadAt(position_);
        SetMode(Modification);
        ModStat();
        Nev->Activate();
        return;
    }
    if (Mode() != Modification)
        return;
    RecLoad();
    TUnit stored{};
    // comparison_ is what the change began from and current_ what was typed. Only Saved ends the
    // change; Modified and Failed leave the form in Modification.
    switch (RewriteUnit(*units_, position_, comparison_, current_, stored)) {
    case TUnitSave::Saved:
        comparison_ = current_;
        SetMode(Browsing);
        DefStat();
        return;
    case TUnitSave::Modified:
        // The other user's version, to be changed again.
        current_ = stored;
        // The stored version also becomes the new starting point, otherwise the next save would be
        // compared with the outdated one again. What the user typed is replaced on screen.
        comparison_ = stored;
        FormOut();
        return;
    case TUnitSave::Failed:
        return;
    }
}

void TUkalk::BtnPardonClick()
{
    if (Mode() == Browsing) {
        close();
        return;
    }
    // A change can be undone from comparison_ without reading. A new record has overwritten
    // current_, so the unit at position_ is read back; after continuous entry that is the one
    // saved last.
    if (Mode() == Modification)
        current_ = comparison_;
    else
        ReadAt(position_);
    SetMode(Browsing);
    DefStat();
}

// Returns true even for an unknown article, so a missing code is reported but not refused. The old
// name is cleared first and cannot remain beside a new code.
bool TUkalk::CikkExit(bool alert)
{
    const QString typed = Cikk->Text().trimmed();
    CikkNev->clear();
    if (typed.isEmpty())
        return true;
    schema::CTORZS_Record article{};
    TKey key = {};
    const QByteArray code = FieldBytes(typed, 8);
    // Copies eight bytes whatever was typed, so FieldBytes must deliver the full field width.
    std::memcpy(key, code.constData(), 8);
    if (QuietOp(*man_->Ctorzs(), op::kGetEqual, &article, sizeof article, 0, key))
        CikkNev->setText(GetText(article.cnev, sizeof article.cnev));
    else if (alert)
        PrfStd().Alert(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből"), typed);
    return true;
}

bool TUkalk::CodeExit(TSuperIO* field, QLabel* name)
{
    const uint16_t code = uint16_t(field->GetAsWord());
    name->setText(CodeName(code));
    if (code != 0 && name->text().isEmpty())
        PrfStd().Alert(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből"), QString::number(code));
    return true;
}

void TUkalk::BtnListaClick()
{
    if (Mode() == Browsing) {
        // The list gets a copy, so current_ stays as it is until TakeListChoices accepts a choice.
        chosenUnit_ = current_;
        unitList_->lista->Execute(&chosenUnit_);
        return;
    }
    const QString last = SIOLastName();
    if (last == Cikk->objectName()) {
        articlePick_->Open(Cikk);
    } else if (last == Kiad->objectName() || last == AgKltg->objectName()) {
        // Both code fields share one list; codeField_ remembers which of them the choice belongs
        // to.
        codeField_ = last == Kiad->objectName() ? Kiad : AgKltg;
        std::memset(chosenCode_, 0, sizeof chosenCode_);
        codeList_->lista->Execute(chosenCode_);
    }
}

void TUkalk::TakeListChoices()
{
    if (unitList_ && ::TakePickListChoice(unitList_->lista->ExitCode) && Mode() == Browsing) {
        TKey key = {};
        std::memcpy(key, chosenUnit_.nev, sizeof chosenUnit_.nev);
        TUnit found{};
        int32_t position = 0;
        // The name only finds the position; ReadAt then loads the unit and sets position_ and
        // comparison_ with it. If the lookup fails, the shown unit stays.
        if (QuietOp(*units_, op::kGetEqual, &found, sizeof found, 0, key) && units_->GetPosition(position))
            ReadAt(position);
        FormOut();
    }
    // The article pick has put its choice into the field by now.
    if (Mode() != Browsing)
        CikkExit(false);
    if (codeList_ && codeField_ && ::TakePickListChoice(codeList_->lista->ExitCode) && Mode() != Browsing) {
        const auto* code = reinterpret_cast<const schema::MOZGAS_Record*>(chosenCode_);
        codeField_->SetText(QString::number(code->kod));
        CodeExit(codeField_, codeField_ == Kiad ? KiadNev : AgKltgNev);
        codeField_->Activate();
    }
}

void TUkalk::StepRecord(bool forward)
{
    TUnit next{};
    if (!StepInListOrder(*unitList_->lista, forward, &next, position_))
        return;
    // Both copies take the new unit, to keep them equal while browsing; without a step they are
    // left alone.
    current_ = next;
    comparison_ = next;
    FormOut();
}

QWidget* CreateUkalk(QWidget* owner)
{
    return new TUkalk(owner ? owner->window() : nullptr);
}

} // namespace ledger::jobs
