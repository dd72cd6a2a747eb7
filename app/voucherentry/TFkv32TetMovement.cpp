// The posting side of an item row: the movement code applied to a row, the
// default code of a new row, the account and job-number checks, the row's
// exchange rate and the pick lists of the grid's columns.
#include "app/voucherentry/TFkv32Tet.h"

#include "app/frames/functions/Openers.h"
#include "app/ledger/AssignmentCodes.h"
#include "app/picklists/advances/Teloleglis.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/common/TFkvMegjLis.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/common/TSlStruc.h"
#include "app/picklists/common/TSzalLis.h"
#include "app/picklists/partners/AccountLists.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32TetText.h"
#include "app/voucherentry/VoucherPlugins.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/ParamLists.h"
#include "app/vouchers/RateBeforeDate.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/MUNTET.h"
#include "schema/records/SZAMLA.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <cstring>

using namespace vouchers;
using itemtext::Padded;
using itemtext::Text;

namespace {

// The qualification of a returnable-packaging voucher.
constexpr uint8_t kPackagingQualification = 25;
// The qualification of a credit note referring to its invoice.
constexpr uint8_t kCreditQualification = 2;

// The account has a job-number plan line (MUNTET).
bool HasJobNumberLines(TTopFile* muntet, const QByteArray& account)
{
    // Walks the whole table in key order and compares the account in each line, stopping at the
    // first match. An account without lines costs a full pass.
    schema::MUNTET_Record line{};
    uint8_t key[255] = {};
    for (bool more = muntet->btrv(engine::op::kGetFirst, &line, 0, key); more;
         more = muntet->btrv(engine::op::kGetNext, &line, 0, key))
        if (std::memcmp(line.fkv, account.constData(), 8) == 0)
            return true;
    return false;
}

// The account must be at least 8 bytes long, padded with blanks, because 8 bytes are copied into
// the key whatever its length. The result is false when there is no such account.
bool ReadAccount(TTopFile* szamla, const QByteArray& account, schema::SZAMLA_Record& record)
{
    uint8_t key[255] = {};
    std::memcpy(key, account.constData(), 8);
    return szamla->btrv(engine::op::kGetEqual, &record, 0, key);
}

} // namespace

// Outside the check of all rows each call reads the table. During that check the first answer for
// an account is kept and reused, so rows sharing an account cost one read.
bool TFkv32Tet::ReadAccountOnce(const QByteArray& account, schema::SZAMLA_Record& record)
{
    if (!checkingAll_)
        return ReadAccount(header_->Tables().Szamla(), account, record);
    auto read = postedAccounts_.find(account);
    if (read == postedAccounts_.end()) {
        schema::SZAMLA_Record stored{};
        const bool found = ReadAccount(header_->Tables().Szamla(), account, stored);
        // A missing account is remembered too, as an empty optional, so it is not looked up again
        // for the next row that names it.
        read = postedAccounts_.emplace(account, found ? std::optional(stored) : std::nullopt).first;
    }
    // The caller's record is left untouched when the account is missing; the return value has to
    // be tested before the record is used.
    if (read->second)
        record = *read->second;
    return read->second.has_value();
}

// Widens the header's three-byte date to the four-byte form the rate lookups take: the century
// worked out from the first byte, then the three bytes unchanged.
void TFkv32Tet::HeaderDate4(uint8_t (&date4)[4]) const
{
    const schema::BIZFEJ_Record& header = header_->Header;
    date4[0] = CenturyOf(header.bdatum[0]);
    std::memcpy(date4 + 1, header.bdatum, 3);
}

// Checks the code typed in the row, resolves it into CurrentMovement and fills the row's name,
// account and job-number cells. On false the row's accounts are not written; a packaging refusal
// leaves the code in its cell, while a code that cannot be resolved is emptied.
bool TFkv32Tet::MozgasKezel(int row)
{
    const uint16_t code = static_cast<uint16_t>(CellText(cKod, row).toUInt());
    const uint8_t qualification = header_->Header.etip;
    // 1
    if (Ert().gongyszlev) {
        const bool packaging = Ert().IsPackagingMove(code);
        // Both mismatches are refused: a packaging code on a voucher of another qualification, and
        // an ordinary code on a packaging voucher. This comes before CurrentMovement is reset, so
        // a refusal here keeps the previous movement.
        if (packaging != (qualification == kPackagingQualification)) {
            PrfStd().MessageBox(Tr(packaging ? QStringLiteral("rsTiltGonygolegkod=Göngyöleghez tartozó mozgáskód nem megengedett!")
                                             : QStringLiteral("rsNoGonygolegkod=Nem göngyöleghez tartozó mozgáskód!")),
                                mtWarning, mbOK, 0);
            return false;
        }
    }
    // 2
    CurrentMovement = {};
    CurrentMovement.kod = code;
    TTopMan& man = header_->Tables();
    // The job number typed in the row goes in with job_, the job last taken by muszamtest. The
    // same oldAccounts_ passed here is what szamlaell later holds typed accounts against.
    if (!ResolveMovementAccounts(man.Mozgas(), man.Szamla(), man.Muszam(), Padded<12>(CellText(cMuszam, row)), job_,
                                 'm', header_->Header.btip, oldAccounts_, CurrentMovement)) {
        tetelek->SetCellText(cKod, row, QString());
        // Cleared again so that no half-resolved movement stays behind an emptied code cell.
        CurrentMovement = {};
        return false;
    }
    // 3: a debit or credit account that begins the cash-desk account is that account.
    tetelek->SetCellText(cMozgasNev, row, Text(CurrentMovement.nev));
    const QByteArray cashDesk = Sysr().penztar.trimmed();
    const char* accounts[] = {CurrentMovement.fk1, CurrentMovement.fk2, CurrentMovement.fk3, CurrentMovement.fk4};
    for (int i = 0; i < 4; ++i) {
        QByteArray account = QByteArray(accounts[i], 8).trimmed();
        // With cash desk 3811, a debit or credit account of 381 is written as 3811, while 382
        // stays. The empty test matters because every string starts with an empty one, and a blank
        // account would otherwise become the cash desk. The third and fourth accounts are not
        // replaced.
        if (i < 2 && !account.isEmpty() && cashDesk.startsWith(account))
            account = cashDesk;
        // Relies on the four account columns standing next to each other in the order of fk1 to
        // fk4.
        tetelek->SetCellText(cFk1 + i, row, FromCp1250(account));
    }
    // 4
    if (CellText(cMuszam, row).isEmpty()) {
        // An empty cell takes the job number held in job_, which is why muszamtest blanks job_.kod
        // when it refuses a job.
        tetelek->SetCellText(cMuszam, row, Text(job_.kod));
    } else {
        const QByteArray debit(CurrentMovement.fk1, 8), credit(CurrentMovement.fk2, 8);
        // This is a warning only: the row is still accepted. It compares the accounts as resolved,
        // before the cash-desk replacement above, and the second table pass is skipped when the
        // debit account has no lines.
        if (HasJobNumberLines(man.Muntet(), debit) && HasJobNumberLines(man.Muntet(), credit))
            PrfStd().Alert(Tr(QStringLiteral("rsMuszamDefError=Nem konzisztens a munkaszám meghatározás a munkaszám tételekben")),
                           FromCp1250(debit).trimmed() + QStringLiteral(" - ") + FromCp1250(credit).trimmed(), true);
    }
    return true;
}

// Loads the three assignment tables on first use and then keeps them, so callers can ask for them
// before every lookup at no cost.
void TFkv32Tet::LoadAssignments()
{
    if (assignmentsLoaded_)
        return;
    LoadPartnerMovementCodes(partnerCodes_);
    LoadArticleMovementCodes(articleCodes_);
    LoadArticleJobNumbers(articleJobs_);
    assignmentsLoaded_ = true;
}

// The default code from the partner assignments, by voucher type, qualification, currency use and
// partner. The assignments must be loaded first, since partnerCodes_ is filled there.
uint16_t TFkv32Tet::AlapMozgas()
{
    LoadAssignments();
    return PartnerMovementCode(partnerCodes_, header_->Header.btip, header_->Header.etip,
                               header_->ParamSet.deviza == 2, header_->Partner);
}

// The movement code and job number assigned to the row's article (or its
// group); without an assigned code a locked movement column takes the
// type's default.
void TFkv32Tet::ArticleAssignments(int row)
{
    LoadAssignments();
    const schema::BIZFEJ_Record& header = header_->Header;
    // What is assigned depends on the article and the header alone, which
    // the row checks of "&Könyvel" do not change.
    const QByteArray article(CurrentArticle.ckod, sizeof CurrentArticle.ckod);
    std::pair<uint16_t, QByteArray> assignment;
    // Outside the check of all rows the search result is set to the end marker, so the assignment
    // is worked out anew and a changed header or article is taken into account.
    const auto held = checkingAll_ ? postedAssignments_.find(article) : postedAssignments_.end();
    if (held != postedAssignments_.end()) {
        assignment = held->second;
    } else {
        assignment = {ItemMovementCode(articleCodes_, partnerCodes_, header.btip, false, header_->ParamSet.deviza == 2,
                                       header_->Partner, CurrentArticle, header.etip),
                      ItemJobNumber(articleJobs_, header.btip, CurrentArticle)};
        if (checkingAll_)
            postedAssignments_.emplace(article, assignment);
    }
    const auto& [code, job] = assignment;
    // If either of the two menus has entries, the default code is not filled in and an empty code
    // cell stays empty.
    const bool bookedByMenus = !MnuBe->actions().isEmpty() || !MnuKi->actions().isEmpty();
    // A code assigned to the article replaces whatever the row holds. The default is weaker: it
    // goes only into an empty cell of a column the user cannot type in. MozgasKezel follows both,
    // so that the accounts match the new code.
    if (code != 0) {
        tetelek->SetCellText(cKod, row, QString::number(code));
        MozgasKezel(row);
    } else if (CellText(cKod, row).isEmpty() && !MovementEditable() && !bookedByMenus) {
        tetelek->SetCellText(cKod, row, QString::number(AlapMozgas()));
        MozgasKezel(row);
    }
    // Written after MozgasKezel, which may have filled an empty cell from job_; the article's own
    // job number wins.
    if (!job.trimmed().isEmpty())
        tetelek->SetCellText(cMuszam, row, FromCp1250(job).trimmed());
}

// Checks one account cell of a row; col must be one of the four account columns and side is 'T' or
// 'K'. The checks run from existence through the fixed beginning to the job number, and the
// currency is set only when all have passed. False means the account was refused with a message.
bool TFkv32Tet::szamlaell(int row, int col, char side)
{
    const QString text = CellText(col, row);
    const QByteArray account = Padded<8>(text);
    schema::SZAMLA_Record record{};
    // 1
    if (!text.isEmpty()) {
        if (!ReadAccountOnce(account, record)) {
            PrfStd().Alert(Tr(QStringLiteral("rsNofkv=A főkönyvi számla hiányzik a törzsből")), text, true);
            return false;
        }
        // A collecting account exists in the table but cannot be posted to, so finding the record
        // is not enough.
        if (record.tipus == 0) {
            PrfStd().Alert(Tr(QStringLiteral("rsGyujtofkv=Gyűjtő számlát nem lehet kiválasztani")), text, true);
            return false;
        }
    }
    // 2
    const int index = col - cFk1;
    const int prefix = oldAccounts_.lengths[index];
    // With a fixed length of 3 and an old account of 381, 3812 passes and 384 is refused. An
    // emptied cell is compared as 8 blanks, so clearing an account with a fixed beginning is
    // refused as well; this is why the test for empty text comes after it.
    if (prefix > 0 && std::memcmp(account.constData(), oldAccounts_.accounts[index], size_t(prefix)) != 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsSzamlaell=A főkönyvi számla elejét nem lehet megváltoztatni")),
                       FromCp1250(QByteArray(oldAccounts_.accounts[index], 8)).trimmed(), true);
        return false;
    }
    if (text.isEmpty())
        return true;
    // 3
    const char jobSide = record.egyjel;
    // 'V' in the account record asks for a job number on both sides, 'T' or 'K' only on its own.
    // The flag bit tested below must be set too, or the row may go without one.
    const bool sideNeedsJob = (side == 'T' && (jobSide == 'T' || jobSide == 'V'))
                              || (side == 'K' && (jobSide == 'K' || jobSide == 'V'));
    if ((record.jelzo & 0x01) && sideNeedsJob && CellText(cMuszam, row).isEmpty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsNomunkaszam=A munkaszám hiányzik a törzsből")), QString(), true);
        return false;
    }
    // 4
    const bool currencyShown = header_->ParamSet.deviza == 2;
    // The stop is first put back, because an earlier account may have taken it away; it is removed
    // again below if this account fixes its currency.
    if (currencyShown)
        tetelek->SetTabStop(cDeviza, true);
    if (!IsBlank(record.deviza, 3) && record.deviza[0] != 0) {
        // The order counts: arfolyamtest reads the currency from the cell and looks at rateKind_,
        // so both are set before the rate is asked for. The currency then comes from the account,
        // and the cursor skips its column.
        tetelek->SetCellText(cDeviza, row, Text(record.deviza));
        rateKind_ = (record.jelzo & 0x02) != 0;
        SetNumber(cArfolyam, row, arfolyamtest(row), 4);
        tetelek->SetTabStop(cDeviza, false);
    }
    return true;
}

// Checks the row's job number and leaves it in job_ for MozgasKezel. A blank job number is
// accepted, with job_.kod set to blanks. In the table check a job must exist and have status 1.
bool TFkv32Tet::muszamtest(int row)
{
    const QByteArray job = Padded<12>(CellText(cMuszam, row));
    std::memcpy(job_.kod, job.constData(), 12);
    if (IsBlank(job.constData(), 12))
        return true;
    if (const TVoucherPlugins* plugins = header_->Plugins(); plugins && plugins->HasJobCheck()) {
        // The job-number plug-in decides, with the header's job number.
        const QByteArray headerJob = ToCp1250(header_->mszamkod->text()).leftJustified(12, ' ', true);
        const bool accepted = plugins->JobAccepted(job, headerJob, *header_->Tables().Ctorzs());
        // The message also appears for an accepted job when the header has no job number; the
        // return value is still the plug-in's answer. On this path only the code in job_ is set,
        // and a refused job stays in its cell.
        if (!accepted || IsBlank(headerJob.constData(), 12))
            PrfStd().Alert(Tr(QStringLiteral("rsNomunkaszam=A munkaszám hiányzik a törzsből")),
                           FromCp1250(job).trimmed(), true);
        return accepted;
    }
    schema::MUSZAM_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, job.constData(), 12);
    const QString text = FromCp1250(job).trimmed();
    QString refusal;
    if (!header_->Tables().Muszam()->btrv(engine::op::kGetEqual, &record, 0, key))
        refusal = Tr(QStringLiteral("rsNomunkaszam=A munkaszám hiányzik a törzsből"));
    else if (record.stat != 1)
        refusal = Tr(QStringLiteral("rsErvenytelen=Érvénytelen"));
    if (refusal.isEmpty()) {
        // The whole record replaces job_, so ResolveMovementAccounts gets more than the code.
        job_ = record;
        return true;
    }
    PrfStd().Alert(refusal, text, true);
    // Cell and job_ are blanked together; otherwise MozgasKezel would write the refused number
    // back into the empty cell.
    tetelek->SetCellText(cMuszam, row, QString());
    std::memset(job_.kod, ' ', sizeof job_.kod);
    return false;
}

// Finds the exchange rate for a row, trying the referenced voucher, then the rate by account, then
// the currency table. The result is 0 when the row has no currency or a referenced voucher gives
// no usable rate.
double TFkv32Tet::arfolyamtest(int row)
{
    const schema::BIZFEJ_Record& header = header_->Header;
    TTopMan& man = header_->Tables();
    // 1: a credit note takes the rate of the voucher it refers to.
    if (header.etip == kCreditQualification && header_->RefFound) {
        uint8_t key[255] = {};
        std::memcpy(key, &header_->RefHeader, 12);
        schema::BIZDEV_Record first{};
        // The search returns the first line at or after the key, which may belong to a later
        // voucher, so the 12 key bytes are compared again. The test for a zero currency amount
        // guards the division.
        if (man.Bizdev()->btrv(engine::op::kGetGreaterOrEqual, &first, 0, key)
            && std::memcmp(&first, &header_->RefHeader, 12) == 0 && first.devertek != 0) {
            tetelek->SetCellText(cDeviza, row, Text(first.dev));
            // The rate is the one the voucher was booked at: 400000 over a currency amount of 1000
            // gives 400. The row's currency is overwritten with that of the voucher's line, so
            // rate and currency belong together.
            return header_->RefHeader.ertek / first.devertek;
        }
        return 0;
    }
    // 2
    const QByteArray currency = Padded<3>(CellText(cDeviza, row));
    if (IsBlank(currency.constData(), 3))
        return 0;
    uint8_t date4[4];
    HeaderDate4(date4);
    // 3
    char kind = 'k';
    // Types 1, 3, 5 and 7 take 'v', types 2, 4, 6 and 8 take 'e', and other types keep 'k'.
    if (header.btip == 1 || header.btip == 3 || header.btip == 5 || header.btip == 7)
        kind = 'v';
    else if (header.btip == 2 || header.btip == 4 || header.btip == 6 || header.btip == 8)
        kind = 'e';
    double rate = 0;
    // Used only when szamlaell found the flag on the account. A result of 0 counts as not found
    // and falls through to the currency table.
    if (kind == 'e' && rateKind_)
        rate = FindRateBeforeDate(Padded<8>(CellText(cFk1, row)), man.Biztet(), man.Bizdev(), date4);
    if (rate == 0)
        rate = GetCurrencyRate(man.Deviza(), kind, date4, currency, true);
    const double shown = CellNumber(cArfolyam, row);
    // A found rate of 1 does not displace a rate already in the row: with 395.5 shown and 1 found,
    // 395.5 stays, while 400 found replaces it. With nothing shown, the found rate is taken as it
    // is, even 1 or 0.
    if (shown == 0 || (rate != shown && rate != 1))
        currentRate_ = rate;
    else
        currentRate_ = shown;
    return currentRate_;
}

// Called by the list in several phases: in the data phase the answer decides whether the row is
// shown, in the selection phase whether it can be marked. Other phases pass.
bool TFkv32Tet::MozgasFilter(uint8_t phase, const schema::MOZGAS_Record& code) const
{
    if (phase == TLstd::lsData)
        return ledger::ShowCodeRow(code, Sysr().statusz);
    if (phase == TLstd::lsSelected)
        return ledger::MarkCodeRow(*header_->Tables().Szamla(), code);
    return true;
}

// Limits the supplier list to the header's partner; while the header has no partner, all lines are
// shown.
bool TFkv32Tet::szallfilter(uint8_t phase, const schema::SZALIT_Record& line) const
{
    const char* partner = header_->Header.ugyf;
    return phase != TLstd::lsData || IsBlank(partner, 6) || std::memcmp(line.szallito, partner, 6) == 0;
}

// Opens the list that belongs to the column. The pick lists return before anything is chosen, so
// the row and column are noted here and TakeListChoice finishes the work. The buffers given to
// Execute are members because they must still exist then.
void TFkv32Tet::tetelekLista(int col, int row)
{
    listRow_ = row;
    listCol_ = col;
    TTopMan& man = header_->Tables();
    switch (col) {
    case cKod:
        // Each list is built on its first use and reused until CloseLists deletes it.
        if (!codeList_) {
            codeList_ = new TKontirLis(this);
            codeList_->lista->AssignTopFile(man.Mozgas());
            codeList_->lista->OnLsFilter = [this](TLstd* sender, uint8_t phase) {
                // Without a record in the buffer there is nothing to judge, so the call is let
                // through.
                return sender->Buffer == nullptr
                       || MozgasFilter(phase, *static_cast<const schema::MOZGAS_Record*>(sender->Buffer));
            };
        }
        // Cleared before it is seeded with the cell's code, so nothing from an earlier choice
        // remains in the other fields.
        chosenCode_ = {};
        chosenCode_.kod = static_cast<uint16_t>(CellText(cKod, row).toUInt());
        codeList_->lista->Execute(&chosenCode_);
        return;
    case cFk1:
    case cFk2:
    case cFk3:
    case cFk4:
        // One list serves all four account columns; listCol_ tells which cell the choice goes to.
        if (!accountList_) {
            accountList_ = new TFokszamok(this);
            accountList_->lista->AssignTopFile(man.Szamla());
        }
        chosenAccount_ = {};
        std::memcpy(chosenAccount_.kod, Padded<8>(CellText(col, row)).constData(), 8);
        accountList_->lista->Execute(&chosenAccount_);
        return;
    case cMuszam: {
        if (Sysr().editmuszam) {
            QString chosen = CellText(cMuszam, row);
            // This picker answers before it returns, so the choice is written here and
            // TakeListChoice has no part in it.
            if (SelectMuszam(chosen)) {
                WriteCell(cMuszam, row, chosen.trimmed());
                tetelek->setFocus();
                PostEnter();
            }
            return;
        }
        if (!jobList_) {
            jobList_ = new TMuszamLis(this);
            jobList_->lista->AssignTopFile(man.Muszam());
        }
        chosenJob_ = {};
        std::memcpy(chosenJob_.kod, Padded<12>(CellText(cMuszam, row)).constData(), 12);
        jobList_->lista->Execute(&chosenJob_);
        return;
    }
    case cCkod:
        // The mark of the header window's "&Szállítói cikklista".
        if (header_->Command(QStringLiteral("&Szállítói cikklista"))->isChecked()) {
            // Both article lists write to the same cell, but each has its own buffer, from which
            // TakeListChoice reads later.
            if (!supplierList_) {
                supplierList_ = new TSzalLis(this);
                supplierList_->lista->AssignTopFile(man.Szalit());
                supplierList_->lista->OnLsFilter = [this](TLstd* sender, uint8_t phase) {
                    return sender->Buffer == nullptr
                           || szallfilter(phase, *static_cast<const schema::SZALIT_Record*>(sender->Buffer));
                };
            }
            chosenLine_ = {};
            std::memcpy(chosenLine_.cikk, Padded<8>(CellText(cCkod, row)).constData(), 8);
            supplierList_->lista->Execute(&chosenLine_);
            return;
        }
        if (!articleList_)
            articleList_ = new TCikkLista(this, man);
        // Set on every opening, because the list outlives a single use and the header's warehouse
        // may have changed since.
        articleList_->SetWarehouse(QByteArray(header_->Header.kulso_rakt, 6));
        chosenArticle_ = {};
        std::memcpy(chosenArticle_.ckod, Padded<8>(CellText(cCkod, row)).constData(), 8);
        articleList_->Execute(&chosenArticle_);
        return;
    case cMenny:
        ShowUnitMenu();
        return;
    case cSzoveg: {
        // This window is modal and lives on the stack, so its choice is written at once.
        TFkvMegjLis remarks(this);
        ShowModalScripted(&remarks);
        if (remarks.Chosen)
            WriteCell(cSzoveg, row, remarks.SelectedLine());
        return;
    }
    case cUgylet:
        UgyletKodClick(row);
        return;
    case cVjel:
        OpenStructureList(row);
        return;
    default:
        // The currency chooser of the header window is not built here.
        return;
    }
}

// The lists belong to the voucher being entered: one left open must not
// bring the rows back after the voucher is gone, and the next voucher's
// lists carry its own caption.
void TFkv32Tet::CloseLists()
{
    // The guarded pointers turn null when their forms are deleted, which makes tetelekLista build
    // new ones. Deleting a list that was never opened does nothing.
    delete codeList_.data();
    delete accountList_.data();
    delete jobList_.data();
    delete articleList_.data();
    delete supplierList_.data();
    delete structureList_.data();
    delete advanceList_.data();
}

// A choice made in a pick list is taken over when the window is activated
// again: written into the cell the list was opened from, applied, and the
// cursor moves on.
void TFkv32Tet::TakeListChoice()
{
    // No list has been opened from a row yet, so there is no cell to write to.
    if (listRow_ <= 0)
        return;
    const int row = listRow_, col = listCol_;
    // The null test covers lists that were never built. The chain below stops at the first list
    // with a choice, so one activation takes over at most one.
    auto chosen = [](auto* form) { return form && TakePickListChoice(form->lista->ExitCode); };
    bool taken = true;
    if (chosen(codeList_.data())) {
        WriteCell(cKod, row, QString::number(chosenCode_.kod));
        // A chosen code is resolved immediately to fill the accounts; the other choices are only
        // written and left to the handling of the Enter key posted below.
        MozgasKezel(row);
    } else if (chosen(accountList_.data())) {
        WriteCell(col, row, Text(chosenAccount_.kod));
    } else if (chosen(jobList_.data())) {
        WriteCell(cMuszam, row, Text(chosenJob_.kod));
    } else if (chosen(articleList_.data())) {
        WriteCell(cCkod, row, Text(chosenArticle_.ckod));
    } else if (chosen(supplierList_.data())) {
        WriteCell(cCkod, row, Text(chosenLine_.cikk));
    } else if (chosen(structureList_.data())) {
        WriteCell(cVjel, row, QString::number(chosenStructure_.varia));
    } else {
        taken = false;
    }
    if (taken)
        PostEnter();
}

// The cell's text, in its editor too when the cell is being edited.
void TFkv32Tet::WriteCell(int col, int row, const QString& text)
{
    // The cell alone is not enough while it is being edited: the open editor would keep its old
    // text.
    tetelek->SetCellText(col, row, text);
    QLineEdit* editor = tetelek->InplaceEditor();
    if (editor && editor->isVisible() && tetelek->Col() == col && tetelek->Row() == row)
        editor->setText(text);
}

// Moves the cursor on as if the user had pressed Enter. The event is queued, so the grid handles
// it after the current handler has returned; it must be created with new, because Qt takes
// ownership of it and deletes it.
void TFkv32Tet::PostEnter()
{
    QLineEdit* editor = tetelek->InplaceEditor();
    QWidget* target = editor && editor->isVisible() ? static_cast<QWidget*>(editor) : tetelek;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
}

// Returns false when no picker is installed, without calling it. Otherwise the picker works on the
// caller's jobNumber directly, and its answer tells whether to use it.
bool TFkv32Tet::SelectMuszam(QString& jobNumber)
{
    const TJobNumberPicker& picker = JobNumberPicker();
    return picker && picker(this, header_->Tables().Muszam(), jobNumber);
}
