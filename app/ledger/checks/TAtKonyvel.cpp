/*
 * A dialog that re-posts saved items in one of three ways, a tab for each: a whole account set,
 * single positions, or the items of one code. BtnFeldolgClick turns the open tab's fields into a
 * plan through files_ and then has files_ apply it; the scan and the rewrite both report to
 * ProcessBar. New accounts are tested when their field is left and again at the click. Index k (0
 * to 3) means fk1 to fk4 alike in captions, fields, tick boxes and account sets.
 */
#include "app/ledger/checks/TAtKonyvel.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/AssignmentCodes.h"
#include "app/ledger/LedgerSides.h"
#include "app/ledger/ListingFields.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/partners/AccountLists.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstring>

namespace ledger::checks {

namespace {
// In the order of fk1 to fk4: debit and credit of the first pair, then of the second. The loops
// index captions and fields together, so reordering these would mislabel the positions.
const char* const kSideCaptions[4] = {"Tartozik1:", "Követel1:", "Tartozik2:", "Követel2:"};
}

// files_ keeps a reference to man_, so man_ must live at least as long as files_ does.
TAtKonyvel::TAtKonyvel(QWidget* owner)
    : QDialog(owner), files_(man_)
{
    setObjectName(QStringLiteral("AtKonyvel"));
    setWindowTitle(QStringLiteral("Kontírozás módosítás"));
    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    Header->setObjectName(QStringLiteral("BorvikaHeader1"));
    Header->SetTitle(windowTitle());
    layout->addWidget(Header);

    PC = new QTabWidget(this);
    PC->setObjectName(QStringLiteral("PC"));
    auto* posting = new QWidget(PC);
    auto* postingLayout = new QHBoxLayout(posting);
    postingLayout->addWidget(MakeAccountGroup(posting, QStringLiteral("Eredeti kontírozás"), "o", fko, false));
    postingLayout->addWidget(MakeAccountGroup(posting, QStringLiteral("Új kontírozás"), "u", fku, true));
    // MakeAccountGroup hands the same prefix to four fields; here they get distinct names, fk1o to
    // fk4o and fk1u to fk4u.
    for (int k = 0; k < 4; ++k) {
        fko[size_t(k)]->setObjectName(QStringLiteral("fk%1o").arg(k + 1));
        fku[size_t(k)]->setObjectName(QStringLiteral("fk%1u").arg(k + 1));
    }
    PC->addTab(posting, QStringLiteral("&Könyvelési algoritmus"));

    auto* oneSided = new QWidget(PC);
    auto* oneSidedLayout = new QHBoxLayout(oneSided);
    oneSidedLayout->addWidget(MakeAccountGroup(oneSided, QStringLiteral("Eredeti számla"), "o", szo, false));
    oneSidedLayout->addWidget(MakeAccountGroup(oneSided, QStringLiteral("Új számla"), "u", szu, true));
    auto* boxes = new QVBoxLayout;
    for (int k = 0; k < 4; ++k) {
        szo[size_t(k)]->setObjectName(QStringLiteral("sz%1o").arg(k + 1));
        szu[size_t(k)]->setObjectName(QStringLiteral("sz%1u").arg(k + 1));
        CBFK[size_t(k)] = new QCheckBox(QString::fromUtf8(kSideCaptions[k]), oneSided);
        CBFK[size_t(k)]->setObjectName(QStringLiteral("CBFK%1").arg(k + 1));
        boxes->addWidget(CBFK[size_t(k)]);
    }
    oneSidedLayout->addLayout(boxes);
    PC->addTab(oneSided, QStringLiteral("Fél&oldalas korrekció"));

    auto* codePage = new QWidget(PC);
    auto* codeLayout = new QVBoxLayout(codePage);
    auto* codeRow = new QHBoxLayout;
    mozgasIO = MakeListingField(codePage, "mozgasIO", QStringLiteral("Kontírkód:"), 4, false);
    mozgasNev = new QLabel(codePage);
    mozgasNev->setObjectName(QStringLiteral("mozgasNev"));
    codeRow->addWidget(mozgasIO);
    codeRow->addWidget(mozgasNev, 1);
    codeLayout->addLayout(codeRow);
    for (int k = 0; k < 4; ++k) {
        sz[size_t(k)] = MakeListingField(codePage, "", QString::fromUtf8(kSideCaptions[k]), 8, false);
        sz[size_t(k)]->setObjectName(QStringLiteral("sz%1").arg(k + 1));
        // For display: ShowCode fills these from the chosen code, and what is planned comes from
        // the code itself.
        sz[size_t(k)]->setEnabled(false);
        codeLayout->addWidget(sz[size_t(k)]);
    }
    codeLayout->addStretch();
    PC->addTab(codePage, QStringLiteral("Ko&ntírkód"));
    layout->addWidget(PC);

    ProcessBar = new TProcessBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    layout->addWidget(ProcessBar);
    auto* buttons = new QHBoxLayout;
    BtnFeldolg = new TBtnFeldolg(this);
    BtnLista = new TBtnLista(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnFeldolg);
    buttons->addWidget(BtnLista);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);

    // The list button is tied to the fields that are also registered with picks_ below. A field
    // added to one group belongs in the other too, or the button has no list to open for it.
    for (const auto* fields : {&fko, &fku, &szo, &szu})
        EnableOnEnter(BtnLista, true, {fields->at(0), fields->at(1), fields->at(2), fields->at(3)});
    EnableOnEnter(BtnLista, true, {mozgasIO});
    mozgasIO->OnExit = [this](TCustomSuperIO*) { return mozgasIOExit(); };
    connect(BtnFeldolg, &QPushButton::clicked, this, [this] { BtnFeldolgClick(); });
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    // Connected after the pages are added, since QTabWidget emits currentChanged at its first
    // addTab, when the fields of the later pages do not exist yet.
    connect(PC, &QTabWidget::currentChanged, this, [this](int page) { PCChange(page); });
    // The scan and the rewrite report here in turn with counts of their own, so the maximum is set
    // anew with each report, ahead of the position.
    files_.OnProgress = [this](int done, int count) {
        ProcessBar->SetMax(count);
        ProcessBar->SetPosition(done);
    };

    picklists::TCodePick* accountPick = picklists::TCodePick::Accounts(this, man_);
    // One account picker serves the sixteen account fields.
    for (const auto* fields : {&fko, &fku, &szo, &szu})
        for (TSuperIO* field : *fields)
            picks_.Add(field, accountPick);
    // The movement codes are numbers: the list opens where it was left, and
    // shows the chosen code's accounts.
    auto* codePick = new picklists::TCodePick(this, 0, sizeof(TCode), [this](QWidget* window) {
        auto* list = new TKontirLis(window);
        list->lista->AssignTopFile(man_.Mozgas());
        list->lista->OnLsFilter = [this](TLstd* sender, uint8_t phase) {
            // The filter can be called without a record, so this test has to come before the
            // buffer is read as a code.
            if (sender->Buffer == nullptr)
                return true;
            const auto& code = *static_cast<const TCode*>(sender->Buffer);
            if (phase == TLstd::lsData)
                return ShowCodeRow(code, Sysr().statusz);
            if (phase == TLstd::lsSelected)
                return MarkCodeRow(*man_.Szamla(), code);
            return true;
        };
        return picklists::TPickList(list->lista);
    });
    // The picker hands over the record as raw bytes, and the copy takes sizeof(TCode) of them, the
    // size given to the picker above. ShowCode is called directly, so the name and accounts appear
    // without waiting for the field's exit.
    codePick->SetOnChosen([this](const QByteArray& record) {
        TCode code{};
        std::memcpy(&code, record.constData(), sizeof code);
        mozgasIO->SetText(QString::number(code.kod));
        ShowCode(code.kod);
    });
    picks_.Add(mozgasIO, codePick);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(560, 330);
}

TAtKonyvel::~TAtKonyvel() = default;

// Creates the four fields of one side and stores them in the caller's array. With tested set,
// leaving a field checks its account. The original accounts are made without it, so items can
// still be looked for by an account that may no longer be posted to.
QWidget* TAtKonyvel::MakeAccountGroup(QWidget* page, const QString& caption, const char* prefix,
                                      std::array<TSuperIO*, 4>& fields, bool tested)
{
    auto* group = new QGroupBox(caption, page);
    auto* layout = new QVBoxLayout(group);
    for (int k = 0; k < 4; ++k) {
        TSuperIO* field = MakeListingField(group, prefix, QString::fromUtf8(kSideCaptions[k]), 8, false);
        if (tested)
            field->OnExit = [this, field](TCustomSuperIO*) { return AccountExit(field); };
        fields[size_t(k)] = field;
        layout->addWidget(field);
    }
    return group;
}

void TAtKonyvel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    for (TSuperIO* field : fko)
        field->SetText(QString());
    for (TSuperIO* field : fku)
        field->SetText(QString());
    fko[0]->setFocus();
}

void TAtKonyvel::PCChange(int page)
{
    // Any page other than the first two falls to the code field.
    TSuperIO* first = page == PostingPage ? fko[0] : page == OneSidedPage ? szo[0] : mozgasIO;
    first->setFocus();
}

// Asked while a field is being left, when the application's focus widget tells where the focus is
// going.
bool TAtKonyvel::TowardsPardonOrList() const
{
    return QApplication::focusWidget() == BtnPardon || QApplication::focusWidget() == BtnLista;
}

bool TAtKonyvel::AccountExit(TSuperIO* field)
{
    // A user who cancels or opens the list must get out of a field with a faulty account. The
    // account then stays untested, which is why BtnFeldolgClick tests again.
    if (TowardsPardonOrList())
        return true;
    const QString fault = files_.AccountFault(FieldBytes(field, kAccountLength));
    if (fault.isEmpty())
        return true;
    PrfStd().Alert(fault);
    return false;
}

// Planning reports the first faulty account as a message alone; testing field by field here lets
// the focus go to the field at fault. It stops at the first one, so the user sees one alert at a
// time.
bool TAtKonyvel::AccountsPass(const std::array<TSuperIO*, 4>& fields)
{
    for (TSuperIO* field : fields) {
        const QString fault = files_.AccountFault(FieldBytes(field, kAccountLength));
        if (!fault.isEmpty()) {
            PrfStd().Alert(fault);
            field->setFocus();
            return false;
        }
    }
    return true;
}

// Gives 1 to 9999, or 0 for an empty, non-numeric or out-of-range text: "12" gives 12, "0" and
// "abc" give 0. The callers rely on 0 meaning no code.
uint16_t TAtKonyvel::Code() const
{
    bool number = false;
    const int code = mozgasIO->Text().trimmed().toInt(&number);
    return number && code > 0 && code <= 9999 ? uint16_t(code) : 0;
}

// The name and the accounts come from separate reads: CodeAccounts gives nothing for an invalid
// code, while the name needs just an existing record. An invalid code therefore shows its name
// above empty accounts, and an unknown one clears the whole display.
void TAtKonyvel::ShowCode(uint16_t code)
{
    const std::optional<TAccountSet> accounts = files_.CodeAccounts(code);
    TCode record{};
    uint8_t key[255] = {};
    std::memcpy(key, &code, sizeof code);
    // Code 0 is ruled out before the read, so an empty field does not search the file.
    const bool found = code != 0 && QuietOp(*man_.Mozgas(), engine::op::kGetEqual, &record, sizeof record, 0, key);
    mozgasNev->setText(found ? TPrfStdFields::FromDbText(QByteArrayView(record.nev, sizeof record.nev)).trimmed()
                             : QString());
    for (int k = 0; k < 4; ++k)
        sz[size_t(k)]->SetText(accounts ? TPrfStdFields::FromDbText(accounts->at(size_t(k))).trimmed() : QString());
}

// Leaving is allowed with an unknown code too; the emptied display is the sign of it.
bool TAtKonyvel::mozgasIOExit()
{
    ShowCode(Code());
    return true;
}

TAccountSet TAtKonyvel::Accounts(const std::array<TSuperIO*, 4>& fields) const
{
    TAccountSet set;
    for (int k = 0; k < 4; ++k)
        set[size_t(k)] = FieldBytes(fields[size_t(k)], kAccountLength);
    return set;
}

bool TAtKonyvel::BtnFeldolgClick()
{
    // Kept for the whole click, so that the page disabled before the rewrite is the one enabled
    // after it.
    const int page = PC->currentIndex();
    QString fault;
    std::optional<TRepostPlan> plan;
    if (page == PostingPage) {
        if (!AccountsPass(fku))
            return false;
        plan = files_.PlanPostingSet(Accounts(fko), Accounts(fku), fault);
    } else if (page == OneSidedPage) {
        if (!AccountsPass(szu))
            return false;
        plan = files_.PlanOneSided(Accounts(szo), Accounts(szu),
                                   {CBFK[0]->isChecked(), CBFK[1]->isChecked(), CBFK[2]->isChecked(),
                                    CBFK[3]->isChecked()},
                                   fault);
    } else {
        // Brings the displayed name and accounts in line with the code about to be planned, even
        // if the field's exit has not refreshed them.
        ShowCode(Code());
        plan = files_.PlanCode(Code(), fault);
    }
    // No plan and no fault means a missing or invalid code: the click ends without an alert, and
    // ShowCode has already emptied the accounts. A plan without items is still a plan and goes on
    // to the outcome message.
    if (!plan) {
        if (!fault.isEmpty())
            PrfStd().Alert(fault);
        return false;
    }
    Header->StartAnimation();
    PC->widget(page)->setEnabled(false);
    const TRepostOutcome outcome = files_.Apply(*plan);
    Header->StopAnimation();
    PC->widget(page)->setEnabled(true);
    ProcessBar->Reset();
    lastOutcome_ = Tr(QStringLiteral("rsAtkonyvelve=Módosított tételek: %1, kihagyott tételek "
                                     "(közben másik munkahely módosította): %2"))
                       .arg(outcome.changed)
                       .arg(outcome.skipped);
    // The failure text is appended rather than passed through arg, so a percent sign in it stays
    // as it is. With 12 changed, 1 skipped and 2 failed vouchers the message has a second line
    // with the 2 and the first failure's text.
    if (outcome.failedVouchers > 0)
        lastOutcome_ += u'\n' + Tr(QStringLiteral("rsAtkonyvelHiba=Nem módosult bizonylatok: %1")).arg(
                                   outcome.failedVouchers) + QStringLiteral(" (") + outcome.failure + u')';
    PrfStd().ShowMsg(lastOutcome_);
    // True means that the rewrite ran; vouchers may still have failed, which lastOutcome_ tells.
    return true;
}

void TAtKonyvel::BtnListaClick()
{
    // The click may move the focus to the button, so the list is opened for the last field and not
    // for the focused one.
    picks_.OpenForLastField();
}

QWidget* CreateAtKonyvel(QWidget* owner)
{
    // The parent is the owner's top-level window. The dialog deletes itself when closed, so the
    // caller must not keep the pointer beyond that.
    return new TAtKonyvel(owner ? owner->window() : nullptr);
}

} // namespace ledger::checks
