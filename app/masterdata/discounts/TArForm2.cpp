/*
 * Shows one discount rule at a time, where a rule may consist of several ENGTIP rows with the same
 * partner, article and kind. current_ holds its first row, image_ the stored state used to find
 * and compare it, and position_ the place of that row. A save goes through TakeFields for the head
 * and RowsToSave for the rows, which come either from the engedm field or from the ladder dialog,
 * and then through InsertRule or RewriteRule. ReadBack returns the window to what is stored, after
 * a cancelled edit as well as after a modification or a deletion.
 */
#include "app/masterdata/discounts/TArForm2.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/cardcommon/CardStore.h"
#include "app/masterdata/discounts/DiscountKinds.h"
#include "app/masterdata/discounts/Tenglis.h"
#include "app/masterdata/discounts/Tengtetel.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/vouchers/ArticleServices.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include <cstring>

namespace op = engine::op;
using namespace ledger;
using discounts::TLadderRow;

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

Date3 ArForm2ToDate3(const uint8_t (&bytes)[3]) { return Date3{bytes[0], bytes[1], bytes[2]}; }

void ArForm2FromDate3(const Date3& date, uint8_t (&bytes)[3])
{
    bytes[0] = date.Year;
    bytes[1] = date.Month;
    bytes[2] = date.Day;
}

// N is deduced from the field itself, so the whole code goes into the zeroed key and a plain
// pointer will not compile. False means that the record was not read, whatever the reason, and
// callers must not use it then.
template <typename Record, size_t N>
bool ReadByCode(TTopFile& file, const char (&code)[N], Record& record)
{
    TKey key = {};
    std::memcpy(key, code, N);
    return QuietOp(file, op::kGetEqual, &record, sizeof record, 0, key);
}

} // namespace

TArForm2::TArForm2(QWidget* owner)
    : TMasterDataForm(owner, QStringLiteral("ArForm2"), QStringLiteral("Cikk árkedvezmények"), QStringLiteral("&Uj")),
      man_(std::make_unique<TTopMan>())
{
    MenuErvenyesit->setVisible(false);
    MenuErvenytelenit->setVisible(false);
    Adatok = new QGroupBox(QStringLiteral("Engedmény adatai"), this);
    Adatok->setObjectName(QStringLiteral("Adatok"));
    auto* grid = new QGridLayout(Adatok);
    partner = MakeMasterDataField(Adatok, QStringLiteral("partner"), QStringLiteral("Partner:"), 6, 60);
    cikk = MakeMasterDataField(Adatok, QStringLiteral("cikk"), QStringLiteral("Cikk:"), 8, 80);
    for (TSuperIO* field : {partner, cikk}) {
        field->SetPostScriptEnabled(true);
        field->SetPostScriptWidth(280);
    }
    kind = new QComboBox(Adatok);
    kind->setObjectName(QStringLiteral("kind"));
    // The item index is the kind number passed to KindBit, so the items must stay in the order of
    // KindTexts.
    kind->addItems(discounts::KindTexts());
    auto* kindCaption = new QLabel(QStringLiteral("Engedmény:"), Adatok);
    kindCaption->setBuddy(kind);
    dtol = MakeMasterDataField(Adatok, QStringLiteral("dtol"), QStringLiteral("Hatályos:"), 10, 90);
    dig = MakeMasterDataField(Adatok, QStringLiteral("dig"), QString(), 10, 90, 0);
    dtol->setMinimumWidth(190);
    dig->setMinimumWidth(100);
    for (TSuperIO* date : {dtol, dig}) {
        date->SetValueType(u'y');
        date->SetDateYearEnabled(true);
        date->SetDateCenturyEnabled(true);
    }
    engedm = MakeMasterDataField(Adatok, QStringLiteral("engedm"), QStringLiteral("Engedmény:"), 8, 70);
    engedm->SetValueType(u'n');
    engedm->SetValueDec(2);
    engedm->setMaximumWidth(200);
    auto* kindRow = new QHBoxLayout;
    kindCaption->setFixedWidth(90);
    kindRow->addWidget(kindCaption);
    kindRow->addWidget(kind, 1);
    auto* dates = new QHBoxLayout;
    dates->addWidget(dtol);
    dates->addWidget(new QLabel(QStringLiteral("-tól"), Adatok));
    dates->addWidget(dig);
    dates->addWidget(new QLabel(QStringLiteral("-ig"), Adatok));
    dates->addStretch(1);
    grid->addWidget(partner, 0, 0);
    grid->addWidget(cikk, 1, 0);
    grid->addLayout(kindRow, 2, 0);
    grid->addLayout(dates, 3, 0);
    grid->addWidget(engedm, 4, 0);
    Body->addWidget(Adatok);
    BtnTorol = new TBtnTorol(this);
    BtnTorol->setAutoDefault(false);
    Body->addWidget(BtnTorol, 0, Qt::AlignRight);
    connect(BtnTorol, &QAbstractButton::clicked, this, &TArForm2::BtnTorolClick);

    partner->NextControl = cikk;
    // The chain stops at kind, a plain QComboBox with no NextControl of its own, and starts again
    // at dtol.
    cikk->NextControl = kind;
    dtol->NextControl = dig;
    dig->NextControl = engedm;
    EnableOnEnter(BtnLista, true, {partner, cikk});
    EnableOnEnter(BtnLista, false, {dtol, dig, engedm});
    partner->OnExit = [this](TCustomSuperIO*) { return PartnerExit(); };
    cikk->OnExit = [this](TCustomSuperIO*) { return CikkExit(); };
    // Connected only after the items were added: filling an empty combo box already changes its
    // index and would run KindChanged during construction.
    connect(kind, &QComboBox::currentIndexChanged, this, [this] { KindChanged(); });

    engtip_ = man_->Engtip();
    ugyfel_ = man_->Ugyfel();
    ctorzs_ = man_->Ctorzs();
    ruleList_ = new Tenglis(this);
    ruleList_->Ugyfel = ugyfel_;
    ruleList_->Ctorzs = ctorzs_;
    ruleList_->lista->AssignTopFile(engtip_);
    ladder_ = new Tengtetel(this);
    partnerList_ = new TUgyfLis(this);
    partnerList_->lista->AssignTopFile(ugyfel_);

    TKey key = {};
    if (QuietOp(*engtip_, op::kGetFirst, &current_, sizeof current_, 0, key))
        engtip_->GetPosition(position_);
    else
        BlankRule();
    // Even for a blank rule the image must match the buffer, because ReadBack searches by image_.
    image_ = current_;
    Display();
    DefStat();
}

// Kept in this file because deleting man_ needs the complete TTopMan.
TArForm2::~TArForm2() = default;

// Touches neither image_ nor position_, so cancelling a new entry leads back to the rule shown
// before it.
void TArForm2::BlankRule()
{
    std::memset(&current_, 0, sizeof current_);
    std::memset(current_.ugyf, ' ', sizeof current_.ugyf);
    std::memset(current_.cikk, ' ', sizeof current_.cikk);
    current_.stat = 1;
    // A rule needs exactly one kind bit; starting with that of kind 0 matches the first item of
    // the combo box.
    current_.engtip = discounts::KindBit(0);
    uint8_t date[3];
    StampChange(current_.modosito, date);
    std::memset(&article_, 0, sizeof article_);
}

// engtip stores the kind as a bit, while the combo box and SingleValueKind work with its number;
// this is the way back from one to the other.
int TArForm2::Kind() const { return discounts::KindOfBit(current_.engtip); }

void TArForm2::DefStat()
{
    TMasterDataForm::DefStat();
    Adatok->setEnabled(false);
    // Enabled even when the table is empty; BtnTorolClick itself returns when the rule has no
    // stored row.
    BtnTorol->setEnabled(true);
}

// Reads Mode(), so SetMode has to come first. The three key fields are set on every call because a
// child disabled on its own stays disabled when Adatok is enabled again.
void TArForm2::ModStat()
{
    TMasterDataForm::ModStat();
    Adatok->setEnabled(true);
    BtnLista->setEnabled(false);
    BtnTorol->setEnabled(false);
    // A rule's key stays while it is modified.
    const bool creating = Mode() == NewRecord;
    for (QWidget* field : {static_cast<QWidget*>(partner), static_cast<QWidget*>(cikk), static_cast<QWidget*>(kind)})
        field->setEnabled(creating);
}

void TArForm2::Display()
{
    partner->SetText(GetText(current_.ugyf, 6));
    schema::UGYFEL_Record partnerRecord{};
    if (GetText(current_.ugyf, 6).isEmpty())
        partner->SetPostScript(Tr(QStringLiteral("rsAllpartner=Minden partner")));
    else
        partner->SetPostScript(ReadByCode(*ugyfel_, current_.ugyf, partnerRecord)
                                   ? GetText(partnerRecord.nev, sizeof partnerRecord.nev)
                                   : QString());
    cikk->SetText(GetText(current_.cikk, 8));
    schema::CTORZS_Record article{};
    if (GetText(current_.cikk, 8).isEmpty())
        cikk->SetPostScript(Tr(QStringLiteral("rsAllcikk=Minden cikk")));
    else
        cikk->SetPostScript(ReadByCode(*ctorzs_, current_.cikk, article) ? GetText(article.cnev, sizeof article.cnev)
                                                                        : QString());
    dtol->SetDate3(ArForm2ToDate3(current_.dtol));
    dig->SetDate3(ArForm2ToDate3(current_.dig));
    // Without the blocker, selecting the kind would run KindChanged, which writes to current_.
    // Showing or hiding engedm therefore has to be done here as well.
    const QSignalBlocker blocker(kind);
    kind->setCurrentIndex(Kind());
    engedm->setVisible(discounts::SingleValueKind(Kind()));
    engedm->SetAsSingle(current_.engedm);
    SetStatusPanels(current_.stat, current_.modosito, current_.moddat);
}

// Stores the kind at once, not at saving time, because Kind() reads current_ and decides whether
// the single value is shown.
void TArForm2::KindChanged()
{
    // The index is -1 when nothing is selected, and there is no bit for that.
    if (kind->currentIndex() < 0)
        return;
    current_.engtip = discounts::KindBit(kind->currentIndex());
    engedm->setVisible(discounts::SingleValueKind(Kind()));
}

// Leaves out two things on purpose of the flow: the kind, which KindChanged has already stored,
// and the value in engedm, which RowsToSave puts into a row.
void TArForm2::TakeFields()
{
    PutText(current_.ugyf, 6, partner->Text().trimmed());
    PutText(current_.cikk, 8, cikk->Text().trimmed());
    ArForm2FromDate3(dtol->GetDate3(), current_.dtol);
    ArForm2FromDate3(dig->GetDate3(), current_.dig);
    current_.stat = 1;
    StampChange(current_.modosito, current_.moddat);
}

// Copies the code into current_ when it is found or empty. A refused code leaves the earlier one
// in the buffer.
bool TArForm2::PartnerExit()
{
    if (Mode() == Browsing || FocusTowardsListOrPardon())
        return true;
    const QString code = partner->Text().trimmed();
    const QByteArray bytes = FieldBytes(code, 6);
    schema::UGYFEL_Record found{};
    TKey key = {};
    std::memcpy(key, bytes.constData(), 6);
    if (!code.isEmpty() && QuietOp(*ugyfel_, op::kGetEqual, &found, sizeof found, 0, key)) {
        partner->SetPostScript(GetText(found.nev, sizeof found.nev));
        std::memcpy(current_.ugyf, bytes.constData(), 6);
        return true;
    }
    partner->SetPostScript(Tr(QStringLiteral("rsAllpartner=Minden partner")));
    // An empty code is valid and is stored as padded bytes, so the rule applies to all partners.
    if (code.isEmpty()) {
        std::memcpy(current_.ugyf, bytes.constData(), 6);
        return true;
    }
    return Refuse(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"), code);
}

// Follows the same pattern as PartnerExit, with eight bytes and the article table.
bool TArForm2::CikkExit()
{
    if (Mode() == Browsing || FocusTowardsListOrPardon())
        return true;
    // The typed code as it stands: a short code after a long one is not
    // completed from the earlier text.
    const QString code = cikk->Text().trimmed();
    const QByteArray bytes = FieldBytes(code, 8);
    if (code.isEmpty()) {
        cikk->SetPostScript(Tr(QStringLiteral("rsAllcikk=Minden cikk")));
        std::memcpy(current_.cikk, bytes.constData(), 8);
        return true;
    }
    schema::CTORZS_Record found{};
    TKey key = {};
    std::memcpy(key, bytes.constData(), 8);
    if (!QuietOp(*ctorzs_, op::kGetEqual, &found, sizeof found, 0, key))
        return Refuse(QStringLiteral("rsNotetel=A tétel hiányzik a törzsből"), code);
    cikk->SetPostScript(GetText(found.cnev, sizeof found.cnev));
    std::memcpy(current_.cikk, bytes.constData(), 8);
    return true;
}

// Prepares article_ and vatRate_ for the ladder from current_.cikk. Both are cleared first, so a
// rule for all articles works with a list price and a rate of 0.
void TArForm2::ReadArticle()
{
    std::memset(&article_, 0, sizeof article_);
    vatRate_ = 0;
    if (GetText(current_.cikk, 8).isEmpty())
        return;
    if (!ReadByCode(*ctorzs_, current_.cikk, article_)) {
        std::memset(&article_, '?', sizeof article_);
        // The question marks are meant for text fields; read as a number they would give a
        // meaningless price, so ar is set back to 0. The edit goes on after the alert.
        article_.ar = 0;
        PrfStd().Alert(QStringLiteral("rsNotetel=A tétel hiányzik a törzsből"), GetText(current_.cikk, 8));
        return;
    }
    vatRate_ = GetArticleVatCode(article_, *man_->Vamtar(), *ctorzs_);
}

// Searches by image_, so it returns the stored rows and not the values being typed. ReadArticle
// must have run for the same rule, since the prices are worked out from article_ and vatRate_.
std::vector<TLadderRow> TArForm2::StoredLadder()
{
    std::vector<TLadderRow> rows;
    const double listPrice = article_.ar;
    for (const schema::ENGTIP_Record& stored : discounts::ReadRule(*engtip_, image_)) {
        TLadderRow row;
        row.hatar = stored.hatar;
        row.engedm = stored.engedm;
        // The prices follow the stored percent, which stays as stored.
        discounts::PricesFromPercent(row, listPrice, vatRate_, Sysr().kpartiz);
        rows.push_back(row);
    }
    return rows;
}

// Expects TakeFields to have run, because ReadArticle takes the article code from current_.
bool TArForm2::RowsToSave(std::vector<TLadderRow>& rows, bool fromFile)
{
    if (discounts::SingleValueKind(Kind())) {
        // A single-value kind is saved as a one-row ladder with only the percent filled in. No
        // dialog opens, so this branch cannot be cancelled.
        TLadderRow row;
        row.engedm = engedm->GetAsSingle();
        rows = {row};
        return true;
    }
    ReadArticle();
    hidePrices_ = discounts::ValueLimitKind(Kind());
    // A new rule starts with an empty ladder; a modified one starts with its stored rows.
    rows = fromFile ? StoredLadder() : std::vector<TLadderRow>{};
    return ladder_->Edit(rows, article_.ar, vatRate_, Sysr().kpartiz, hidePrices_);
}

void TArForm2::BtnUjClick()
{
    if (Mode() == Browsing) {
        SetMode(NewRecord);
        BlankRule();
        Display();
        ModStat();
        partner->Activate();
        return;
    }
    // Both exit checks are repeated here because a save can be asked for while a field still holds
    // an unchecked code. The partner comes first, and if it is refused the article is not looked
    // up. Unlike in the agreement form, a modification cannot be saved as a new rule.
    if (Mode() != NewRecord || current_.engtip == 0 || !PartnerExit() || !CikkExit())
        return;
    TakeFields();
    std::vector<TLadderRow> rows;
    if (!RowsToSave(rows, false)) {
        // Leaving the ladder dialog gives up the whole entry, not just the ladder: image_ still
        // describes the earlier rule, and that one is shown again.
        ReadBack();
        Display();
        DefStat();
        return;
    }
    // A refused save keeps the typed rule in the window.
    if (!discounts::InsertRule(*engtip_, current_, rows))
        return;
    ++SavedCount;
    // Makes the new rule the one in image_ and position_, so that "Pardon" in the next blank entry
    // returns to it.
    ReadRuleHead(current_);
    // The next new rule starts at once.
    SetMode(Browsing);
    // With the mode set back to Browsing this call takes the opening branch and returns. Without
    // that step it would try to save the same rule again.
    BtnUjClick();
}

// The first press reads the rule again, so the edit starts from what is stored now; if the rule
// has gone, the form stays in browsing.
void TArForm2::BtnModosClick()
{
    if (Mode() == Browsing) {
        if (!ReadRuleHead(current_))
            return;
        SetMode(Modification);
        ReadArticle();
        hidePrices_ = discounts::ValueLimitKind(Kind());
        Display();
        ModStat();
        // The focus goes to the first date because ModStat has disabled the fields before it.
        dtol->Activate();
        return;
    }
    if (Mode() != Modification)
        return;
    TakeFields();
    std::vector<TLadderRow> rows;
    if (!RowsToSave(rows, true)) {
        ReadBack();
        Display();
        DefStat();
        return;
    }
    // A conflict is treated like a success here: in both cases the stored rule is read and shown,
    // and typed values that were not written are lost.
    if (discounts::RewriteRule(*engtip_, position_, image_, current_, rows) == discounts::TWrite::Failed)
        return;  // the typed rule stays in the window
    ReadBack();
    Display();
    DefStat();
}

// Callers pass current_ or image_ itself as rule, so it must not be read once those are assigned.
// When no row is found, nothing is changed.
bool TArForm2::ReadRuleHead(const schema::ENGTIP_Record& rule)
{
    int32_t position = 0;
    const std::vector<schema::ENGTIP_Record> stored = discounts::ReadRule(*engtip_, rule, &position);
    if (stored.empty() || position == 0)
        return false;
    current_ = stored.front();
    image_ = current_;
    position_ = position;
    return true;
}

// Needs only the rule named in image_, not position_, which ReadRuleHead finds anew. If that rule
// is gone the first record is shown, and for an empty table a blank one with position_ 0.
void TArForm2::ReadBack()
{
    if (ReadRuleHead(image_))
        return;
    TKey key = {};
    position_ = 0;
    if (QuietOp(*engtip_, op::kGetFirst, &current_, sizeof current_, 0, key))
        engtip_->GetPosition(position_);
    else
        BlankRule();
    image_ = current_;
}

void TArForm2::BtnPardonClick()
{
    if (Mode() == Browsing) {
        close();
        return;
    }
    ReadBack();
    Display();
    DefStat();
}

void TArForm2::BtnTorolClick()
{
    if (Mode() != Browsing)
        return;
    // Checked before asking, so the user is not asked to confirm the removal of a rule that no
    // longer exists.
    const std::vector<schema::ENGTIP_Record> stored = discounts::ReadRule(*engtip_, current_);
    if (stored.empty())
        return;
    const QString detail = GetText(current_.cikk, 8) + QStringLiteral(" - ") + GetText(current_.ugyf, 6);
    if (!PrfStd().Confirm(QStringLiteral("rsDelete=Törölhető?"), detail))
        return;
    discounts::DeleteRule(*engtip_, current_);
    // Points ReadBack at the rule just handled: if it is still stored it appears again, otherwise
    // the first rule takes its place.
    image_ = current_;
    ReadBack();
    Display();
    DefStat();
}

void TArForm2::BtnListaClick()
{
    if (Mode() == Browsing) {
        chosen_ = current_;
        ruleList_->lista->Execute(&chosen_);
        return;
    }
    // Compares object names, so the names given to partner and cikk in the constructor are part of
    // this logic. From other fields the button does nothing.
    const QString last = SIOLastName();
    if (last == partner->objectName()) {
        partnerList_->lista->Execute(&chosenPartner_);
    } else if (last == cikk->objectName()) {
        // Made at its first use: it opens the stock and price tables too.
        if (!articleList_)
            articleList_ = new TCikkLista(this, *man_);
        articleList_->Execute(&chosenArticle_);
    }
}

// Partner and article choices count only for a new rule, since the key is fixed during a
// modification. articleList_ stays null until its first use, so the test for it is needed.
void TArForm2::TakeListChoices()
{
    if (partnerList_ && ::TakePickListChoice(partnerList_->lista->ExitCode) && Mode() == NewRecord) {
        std::memcpy(current_.ugyf, chosenPartner_.kod, 6);
        partner->SetText(GetText(current_.ugyf, 6));
        partner->SetPostScript(GetText(chosenPartner_.nev, sizeof chosenPartner_.nev));
        QTimer::singleShot(0, partner, [this] { partner->Activate(); });
    }
    if (articleList_ && ::TakePickListChoice(articleList_->lista->ExitCode) && Mode() == NewRecord) {
        std::memcpy(current_.cikk, chosenArticle_.ckod, 8);
        cikk->SetText(GetText(current_.cikk, 8));
        cikk->SetPostScript(GetText(chosenArticle_.cnev, sizeof chosenArticle_.cnev));
        QTimer::singleShot(0, cikk, [this] { cikk->Activate(); });
    }
    if (ruleList_ && ::TakePickListChoice(ruleList_->lista->ExitCode) && Mode() == Browsing) {
        // The chosen row serves only to identify the rule; ReadBack then loads its first row and
        // the position that belongs to it.
        image_ = chosen_;
        ReadBack();
        Display();
    }
}

void TArForm2::StepRecord(bool forward)
{
    // Each rule comes up once, by its first row.
    schema::ENGTIP_Record next{};
    // Steps on a local copy, so running out of records between two rules leaves the shown rule and
    // position_ as they were. With rows numbered 1, 2, 3, 1 in the list, a step forward from the
    // first passes 2 and 3 and stops at the last; a step back from there passes 3 and 2.
    int32_t position = position_;
    do {
        if (!StepInListOrder(*ruleList_->lista, forward, &next, position))
            return;
    } while (next.sor != 1);
    position_ = position;
    current_ = next;
    image_ = next;
    Display();
}

QWidget* CreateArForm2(QWidget* owner)
{
    // As with the agreement form, the owner's top-level window becomes the parent, or null if
    // there is no owner.
    return new TArForm2(owner ? owner->window() : nullptr);
}
