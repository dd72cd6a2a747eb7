// The two save roads, SaveNew and SaveModified, and their transaction
// handling. The steps they are made of live beside this file: ItemRows.cpp,
// StockEffect.cpp, BalancePostings.cpp and GeneratedVouchers.cpp.
#include "app/vouchers/TTetelSave.h"

#include "app/vouchers/SpecialPrices.h"

#include "app/vouchers/ChangeLog.h"
#include "app/vouchers/HeldForSave.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SelfAssessedVat.h"
#include "app/vouchers/SpecialPrices.h"
#include "base/records/RecordTransaction.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/VoucherTexts.h"
#include "base/tables/TTopMan.h"

#include <cstring>

namespace vouchers {

// Runs a voucher save as one record transaction: SaveNew and SaveModified stamp the header, start
// the transaction and leave the steps to SaveNewInTransaction and SaveModifiedInTransaction. A
// step that fails raises ETranException, which the two catch, show if it has a text, and turn into
// false without a commit. Both roads write the item rows before the header, since the header's
// value is their total, and post balances and stock after it through ApplyNew. Changes gathered in
// held_ are written just before the commit and also ahead of the second OnSave call. BindTables
// has to run before a save, because the steps work through the table pointers it sets.
TTetelSave::TTetelSave(const TVoucherSettings& settings) : Settings(settings) {}

TTetelSave::~TTetelSave() = default;

// Only the scope that finds held_ empty becomes its owner. A scope opened inside another shares
// the outer one's records, and its Write and destructor do nothing, so held changes are written
// once, by the outermost scope.
TTetelSave::THeldScope::THeldScope(TTetelSave& saver) : saver_(saver), owner_(saver.held_ == nullptr)
{
    if (owner_)
        saver_.HoldAfresh();
}

void TTetelSave::THeldScope::Write()
{
    if (owner_ && saver_.held_)
        saver_.held_->Write();
}

// Drops the held records without writing them. After an exception their changes are therefore
// lost, as an abandoned save requires; a save that succeeds must call Write first.
TTetelSave::THeldScope::~THeldScope()
{
    if (owner_)
        saver_.held_.reset();
}

// Settings and PriceSettings must be filled before this call, since they decide here which
// optional tables are opened. A table whose setting is off stays null, so code using such a
// pointer has to test it or depend on the same setting.
void TTetelSave::BindTables(TTopMan* man)
{
    man_ = man;
    bizfej_ = man->Bizfej();
    biztet_ = man->Biztet();
    ctorzs_ = man->Ctorzs();
    ugyfel_ = man->Ugyfel();
    mozgas_ = man->Mozgas();
    akeszl_ = man->Akeszl();
    szamla_ = man->Szamla();
    bizdev_ = Settings.foreignCurrency ? man->Bizdev() : nullptr;
    specar_ = Settings.kalkkltg >= 1 && Settings.kalkkltg <= 8 ? man->Specar() : nullptr;
    bizvar_ = man->Bizvar();
    foglal_ = man->Foglal();
    bizmin_ = Settings.bizmin ? man->Bizmin() : nullptr;
    const bool mirror = Settings.CurrencyMirror();
    alttet_ = mirror ? man->Alttet() : nullptr;
    altfej_ = mirror ? man->Altfej() : nullptr;
    deviza_ = mirror ? man->Deviza() : nullptr;
    const bool samples = Settings.metodfej && Settings.labfej;
    metodfej_ = samples ? man->Metodfej() : nullptr;
    labfej_ = samples ? man->Labfej() : nullptr;
    engtip_ = man->Engtip();
    vevokx_ = PriceSettings.vevokx ? man->Vevokx() : nullptr;
    akciok_ = man->Akciok();
    BindProcessFiles();
}

// Refuses a type 0 voucher whose number starts with "AE", unless its etip is 248. Both save roads
// ask this before they start a transaction, so a refusal leaves nothing to undo.
bool TTetelSave::CheckVoucherNumberAllowed(const THeader& header)
{
    if (header.btip == 0 && header.etip != 248 && std::memcmp(header.bszam, "AE", 2) == 0) {
        ReportItemError(Tr(QStringLiteral("rsNoEnableBszam=Nem engedélyezett bizonylatszám!")),
                        FromCp1250(QByteArrayView(header.bszam, sizeof header.bszam)), header);
        return false;
    }
    return true;
}

// LastMessage is filled even when ShowMessages is off, so a silent caller can still read the
// reason. Zero bytes from fixed-length fields become blanks. An OnMessage handler replaces the
// alert.
void TTetelSave::ReportItemError(const QString& text, const QString& detail, const THeader& header)
{
    LastMessage = QStringLiteral(" (") + detail + QStringLiteral(") ->") + BizIdText(&header, u'b');
    LastMessage.replace(QChar(0), u' ');
    if (!ShowMessages)
        return;
    if (OnMessage)
        OnMessage(text, LastMessage);
    else
        PrfStd().Alert(text, LastMessage);
}

// Builds the same detail as ReportItemError but shows nothing: the text travels in an
// ETranException and the save road that catches it raises the alert.
QString TTetelSave::FormatSaveError(const QString& text, const QString& detail, const THeader& header)
{
    LastMessage = QStringLiteral(" (") + detail + QStringLiteral(") ->") + BizIdText(&header, u'b');
    LastMessage.replace(QChar(0), u' ');
    return text + u' ' + LastMessage;
}

void TTetelSave::StampHeader(THeader& header)
{
    header.muser = UserByte(Settings.userNumber);
    const Date3 today = TPrfStdDates::Today3;
    header.mdatum[0] = today.Year;
    header.mdatum[1] = today.Month;
    header.mdatum[2] = today.Day;
    // An empty reference date has to stay all zero; a century byte alone would make it look
    // filled.
    if ((header.hdatum[1] | header.hdatum[2] | header.hdatum[3]) != 0)
        SetCentury(header.hdatum);
    SetCentury(header.edatum);
    SetCentury(header.tdatum);
    SetCentury(header.kdatum);
}

// The header keeps the item count in the single byte tetdb, where 256 would be stored as 0, so a
// count out of range ends the save instead.
void TTetelSave::CheckItemCount(int count, const THeader& header)
{
    if (count >= 0 && count <= kMaxItems)
        return;
    throw ETranException(FormatSaveError(
        Tr(QStringLiteral("rsTooManyItems=Egy bizonylaton legfeljebb 255 tétel lehet")),
        QString::number(count), header));
}

// Posting date from the fulfilment date when it falls in the business year.
static void PostingDateFromFulfilment(const TVoucherSettings& settings, THeader& header)
{
    if (!settings.kdatumdef)
        return;
    // The century is filled in on a copy, leaving tdatum as it is. The bytes run century, year,
    // month, day, so memcmp orders them as dates. A date after the year's end leaves kdatum as the
    // caller gave it.
    uint8_t fulfilment[4];
    std::memcpy(fulfilment, header.tdatum, 4);
    FillCentury(fulfilment);
    if (std::memcmp(fulfilment, &settings.yearEnd, 4) <= 0)
        std::memcpy(header.kdatum, header.tdatum, 4);
}

// For the listed types the first character of the number must match the type's series. Types 7 and
// 8 also pass on wcashsign alone, whatever the character, and type 9 passes without a condition; a
// type 10 number from another series does not.
static bool TypeNumberedBySeries(const TVoucherSettings& settings, const THeader& header)
{
    const int t = header.btip;
    if ((t == 1 || t == 7 || t == 8 || t == 10 || t == 11 || t == 12)
        && header.bszam[0] == VoucherSeries(settings, t))
        return true;
    return ((t == 7 || t == 8) && settings.wcashsign) || t == 9;
}

void TTetelSave::InsertHeader(THeader& header)
{
    uint8_t key[255] = {};
    if (bizfej_->btrv(ops::op::kInsert, &header, 0, key))
        return;
    // A voucher number already taken gets a message of its own, but only in interactive use;
    // otherwise the exception is empty and the save ends without an alert. Other failures go out
    // with the file's status.
    if (bizfej_->Status == engine::status::kDuplicateKey) {
        if (!Settings.interactive)
            throw ETranException(QString());
        throw ETranException(FormatSaveError(Tr(QStringLiteral("rsExist=Már létezik")),
                                             BizIdText(&header, u'b'), header));
    }
    ops::AbortWithStatus(bizfej_);
}

// copy receives the header as stamped, before the item count, number and value are set. pos
// changes only after a successful commit. OnAfterSave hears of committed and aborted saves, but
// not of a refused number or a transaction that did not start.
bool TTetelSave::SaveNew(int32_t& pos, THeader& copy, int newItems, bool ownTransaction,
                         bool storno, int stornoKind, bool& stopped, const TItems& items, int count,
                         THeader& header, int /*typeOption*/)
{
    if (!CheckVoucherNumberAllowed(header))
        return false;
    StampHeader(header);
    copy = header;
    // The clamp only keeps the byte in range, 300 becoming 255. CheckItemCount below still refuses
    // the real count, so a clamped value is never committed.
    header.tetdb = uint8_t(std::clamp(count, 0, kMaxItems));
    bool saved = false;
    bool aborted = false;
    {
        // The inner block ends the transaction before OnAfterSave and the mail export run. Locals
        // are destroyed in reverse order, so the held records and the rows in hand go before the
        // transaction does.
        TRecordTransaction transaction(ownTransaction);
        if (!transaction.Started())
            return false;
        const TRowsInHand::TDropAtEnd dropRows(rowsInHand_);
        THeldScope held(*this);
        try {
            CheckItemCount(count, header);
            int32_t position = 0;
            SaveNewInTransaction(position, copy, newItems, storno, stornoKind, stopped, items,
                                 count, header);
            // Held changes must reach the files while the transaction is open; after the commit
            // they would fall outside it.
            held.Write();
            if (!transaction.Commit())
                ops::AbortWithStatus(bizfej_);
            pos = position;
            saved = true;
        } catch (const ETranException& e) {
            aborted = true;
            if (!e.Message().isEmpty())
                PrfStd().Alert(e.Message());
        }
    }
    if (saved || aborted) {
        if (OnAfterSave)
            OnAfterSave(header, saved);
        // Only a committed voucher goes out by mail; inside a caller's
        // transaction the commit is the caller's, and so is the export.
        if (saved && ownTransaction)
            ExportByMail(header);
    }
    return saved;
}

// Returns true or throws, never false. The order matters: the number is assigned first because the
// rows and the header are written with it, and the header is inserted before the steps that need
// its position.
bool TTetelSave::SaveNewInTransaction(int32_t& pos, const THeader& copy, int newItems,
                                      bool storno, int stornoKind, bool& stopped,
                                      const TItems& items, int count, THeader& header)
{
    if (Settings.bizazonmod || (Settings.bizfill && TypeNumberedBySeries(Settings, header))) {
        try {
            AssignNextVoucherNumber(Settings, bizfej_, header);
        } catch (const EBorvikaException& e) {
            // SaveNew catches ETranException, so a numbering failure is passed on as one and its
            // text reaches the alert.
            throw ETranException(e.Message());
        }
    }
    if (OnSave && !OnSave(header, true))
        throw ETranException(QString());
    // Only a new save sets cdatum, from the day just stamped into mdatum; a modified voucher keeps
    // the one it has.
    std::memcpy(header.cdatum, header.mdatum, 3);
    PostingDateFromFulfilment(Settings, header);
    // Runs after the posting date is settled, because kdatum may just have been copied from a
    // tdatum still lacking its century.
    FillCentury(header.kdatum);
    FillCentury(header.tdatum);
    FillCentury(header.edatum);
    FillCentury(header.fdatum);
    TItems split;
    const int splitCount = SplitOff(header, items, count, split);
    double total = 0;
    if (!WriteItemRows(total, items, header, copy, newItems, count))
        throw ETranException(QString());
    header.ertek = total;
    if (Settings.interactive) {
        header.TelepKod = Settings.telephely == 0 ? ' ' : Settings.telephely;
        header.cegazon = Settings.ownCompanyId;
    }
    InsertHeader(header);
    // Has to follow the insert directly, while the new header is still the file's current record.
    // The position serves the filing step and the re-read below.
    if (!bizfej_->GetPosition(pos))
        ops::AbortWithStatus(bizfej_);
    if (!PostOnlineCosts(header, true))
        throw ETranException(Tr(QStringLiteral("rsOnLineKltgError=Hiba az OnLine költségkonyvelésben")));
    if (!NoteText.isEmpty())
        StoreNote(header, NoteText);
    ApplyNew(header, storno, stornoKind, stopped);
    const int32_t filed = NumberAndFile(header, pos);
    // -1 means that no filing number was given, and the stored header then needs no second write.
    if (filed != -1) {
        THeader current;
        // The record read is not used. The read makes the header current again for the update,
        // since the steps in between may have moved bizfej_.
        if (!bizfej_->GetDirectRecord(pos, &current))
            ops::AbortWithStatus(bizfej_);
        header.iktszam = filed;
        ops::Update(bizfej_, header);
    }
    if (!RunAfterSaveHook(header))
        throw ETranException(QString());
    if (splitCount > 0 && header.btip != 0)
        SaveSplitOffVoucher(header, split, splitCount);
    SaveCompanions(header);
    return true;
}

// Runs last on both roads, because CompanionNeeded and AdvanceItems are settled while the
// voucher's item rows are written. SaveSplitOffVoucher comes before it and puts both flags back
// for this reason.
void TTetelSave::SaveCompanions(const THeader& header)
{
    if ((header.btip == 1 || header.btip == 7) && CompanionNeeded && !SaveCompanionVoucher(header))
        throw ETranException(QString());
    if (header.btip == 4 && AdvanceItems && !SaveAdvanceVat(*this, header))
        throw ETranException(QString());
}

// Returns how many rows were split off, 0 with split left empty when onchain is off or the type is
// outside 1 to 13. The result is checked like the voucher's own count, as it also ends up in a
// tetdb byte.
int TTetelSave::SplitOff(const THeader& header, const TItems& items, int count, TItems& split)
{
    if (!Settings.onchain || header.btip < 1 || header.btip > 13)
        return 0;
    const int made = SplitForwardPostings(header, items, count, split);
    CheckItemCount(made, header);
    return made;
}

namespace {

// The split-off voucher's rows copy the voucher's item images but post to
// accounts only: while they are written, no side list and no advance item
// is seen, so that no batch, component or box row and no advance link is
// made twice.
class TAccountRowsOnly {
public:
    explicit TAccountRowsOnly(TTetelSave& saver)
        : saver_(saver), sides_(saver.SideLists), advance_(std::move(saver.Settings.isAdvanceItem))
    {
        saver_.SideLists = nullptr;
        // A moved-from std::function has no defined content, so it is emptied explicitly.
        saver_.Settings.isAdvanceItem = nullptr;
    }
    // Restores both members also when writing the rows throws, so the saver stays usable for the
    // next voucher.
    ~TAccountRowsOnly()
    {
        saver_.SideLists = sides_;
        saver_.Settings.isAdvanceItem = std::move(advance_);
    }
    TAccountRowsOnly(const TAccountRowsOnly&) = delete;
    TAccountRowsOnly& operator=(const TAccountRowsOnly&) = delete;

private:
    TTetelSave& saver_;
    const TSideLists* sides_;
    std::function<bool(int, const QByteArray&, int)> advance_;
};

} // namespace

// Saves the split rows as a type 0 voucher copied from the header just stored. It posts account
// balances only; stock and partner turnover are left to ApplyNew for the voucher itself and would
// otherwise count twice.
void TTetelSave::SaveSplitOffVoucher(const THeader& header, const TItems& split, int count)
{
    TAccountRowsOnly accountRowsOnly(*this);
    THeader splitOff = header;
    splitOff.btip = 0;
    splitOff.etip = kSplitOffEtip;
    splitOff.stat = 2;
    splitOff.tetdb = uint8_t(count);
    // It is found again by its reference to the voucher; the voucher's own
    // number and date are its key unless another type 0 voucher (the
    // on-line cost voucher, which needs that key) holds them.
    splitOff.htip = header.btip;
    std::memcpy(splitOff.hszam, header.bszam, sizeof splitOff.hszam);
    splitOff.hdatum[0] = CenturyOf(header.bdatum[0]);
    std::memcpy(splitOff.hdatum + 1, header.bdatum, 3);
    THeader holder;
    // The header record begins with its key fields, so its first kVoucherKeyLength bytes serve as
    // the search key. A hit means that the key is taken and the split-off voucher needs another
    // number.
    if (ops::ReadEqual(bizfej_, 0, &splitOff, kVoucherKeyLength, holder))
        NumberMovedSplitOff(splitOff);
    // The voucher's own flags decide the companion vouchers that follow.
    const bool companionNeeded = CompanionNeeded;
    const bool advanceItems = AdvanceItems;
    double total = 0;
    if (!WriteItemRows(total, split, splitOff, splitOff, 1, count))
        throw ETranException(QString());
    CompanionNeeded = companionNeeded;
    AdvanceItems = advanceItems;
    splitOff.ertek = total;
    InsertHeader(splitOff);
    PostAccountBalances(splitOff, +1);
}

// Posts the whole voucher with sign +1, for new and modified vouchers alike; a modified one must
// have had its stored state reversed first. Partner turnover is posted only if both the type and
// the partner keep it, and skipping it is no failure.
void TTetelSave::ApplyNew(const THeader& header, bool storno, int stornoKind, bool& stopped)
{
    PostAccountBalances(header, +1);
    if (!ApplyStockEffect(header, +1, storno, stopped))
        throw ETranException(QString());
    if (KeepsPartnerTurnover(header.btip) && PartnerKeepsTurnover(header.ugyf)
        && !PostPartnerBalance(header, +1, stornoKind))
        throw ETranException(QString());
}

// Works like SaveNew, but calls neither OnAfterSave nor the mail export, and passes pos on by
// value, so the caller's position stays unchanged.
bool TTetelSave::SaveModified(int32_t& pos, const THeader& oldHeader, int newItems,
                              bool ownTransaction, bool storno, int stornoKind, bool& stopped,
                              const TItems& items, int count, THeader& header)
{
    if (!CheckVoucherNumberAllowed(header))
        return false;
    StampHeader(header);
    TRecordTransaction transaction(ownTransaction);
    if (!transaction.Started())
        return false;
    const TRowsInHand::TDropAtEnd dropRows(rowsInHand_);
    THeldScope held(*this);
    try {
        CheckItemCount(count, header);
        SaveModifiedInTransaction(pos, oldHeader, newItems, storno, stornoKind, stopped, items,
                                  count, header);
        held.Write();
        if (!transaction.Commit())
            ops::AbortWithStatus(bizfej_);
        return true;
    } catch (const ETranException& e) {
        if (!e.Message().isEmpty())
            PrfStd().Alert(e.Message());
        return false;
    }
}

void TTetelSave::SaveModifiedInTransaction(int32_t pos, const THeader& oldHeader, int newItems,
                                           bool storno, int stornoKind, bool& stopped,
                                           const TItems& items, int count, THeader& header)
{
    // Runs even before the check for a change by another user. If that check throws, the save ends
    // without a commit of this deletion.
    DeleteGeneratedVouchers(oldHeader);
    THeader stored;
    if (!bizfej_->GetDirectRecord(pos, &stored))
        ops::AbortWithStatus(bizfej_);
    // The comparison covers every byte of the record, so oldHeader must be exactly what the caller
    // read from the file; even one adjusted field would count as another user's change.
    if (std::memcmp(&stored, &oldHeader, sizeof stored) != 0)
        throw ETranException(FormatSaveError(
            Tr(QStringLiteral("rsModified=Másik felhasználó által módosítva lett")),
            BizIdText(&stored, u'b'), stored));
    UpdateFilingRow(header);
    if (OnSave && !OnSave(header, true))
        throw ETranException(QString());
    // The old state is logged here, while the stored rows are still in place; the new state
    // follows with kind 1 once everything is written.
    if (Settings.biznaplo)
        WriteChangeLog(stored, 0);
    // Takes back the stored voucher's effects before ApplyNew posts the new ones in full. A
    // posting changed from 100 to 120 goes down by 100 and up by 120; without this step it would
    // stand at 220.
    ReverseStored(stored, storno, stornoKind);
    if (stored.btip == 10 && Settings.foglaltip == 0)
        ReleaseOrderReservations(stored);
    // Needs no clamp, since SaveModified has already checked the count.
    header.tetdb = uint8_t(count);
    PostingDateFromFulfilment(Settings, header);
    TItems split;
    const int splitCount = SplitOff(header, items, count, split);
    double total = 0;
    if (!WriteItemRows(total, items, header, stored, newItems, count))
        throw ETranException(QString());
    header.ertek = total;
    THeader current;
    // As in a new save, this read only makes the voucher current again for the update; its content
    // is dropped.
    if (!bizfej_->GetDirectRecord(pos, &current))
        ops::AbortWithStatus(bizfej_);
    ops::Update(bizfej_, header);
    if (!PostOnlineCosts(header, false))
        throw ETranException(Tr(QStringLiteral("rsOnLineKltgError=Hiba az OnLine költségkonyvelésben")));
    ApplyNew(header, storno, stornoKind, stopped);
    if (!RunAfterSaveHook(header))
        throw ETranException(QString());
    if (Settings.biznaplo)
        WriteChangeLog(header, 1);
    if (splitCount > 0 && header.btip != 0)
        SaveSplitOffVoucher(header, split, splitCount);
    SaveCompanions(header);
}

void TTetelSave::WriteChangeLog(const THeader& header, int kind)
{
    WriteVoucherChangeLog(man_->Fejnlo(), man_->Tetnlo(), biztet_, logRecord_, header, kind);
}

// Calls OnSave a second time, now with false for the stored voucher. Without a hook the save
// counts as accepted; on a refusal both callers throw and give up the save.
bool TTetelSave::RunAfterSaveHook(THeader& header)
{
    if (!OnSave)
        return true;
    // The hook may read the store and save through savers of its own in
    // this transaction: what this save holds is written and let go, the
    // steps the hook runs on this saver write at their own end, and the
    // save holds afresh after it.
    const bool holding = held_ != nullptr;
    if (holding) {
        held_->Write();
        held_.reset();
    }
    // If the hook throws, held_ stays empty. Nothing is lost by that, as the changes were written
    // above, and the outer scope's reset of an empty pointer does nothing.
    const bool accepted = OnSave(header, false);
    if (holding)
        HoldAfresh();
    return accepted;
}

// Replaces whatever is held without writing it, so pending changes must be written first. The
// bound table pointers must already be set.
void TTetelSave::HoldAfresh()
{
    held_ = std::make_unique<THeldForSave>(ctorzs_, mozgas_, ugyfel_, szamla_, akeszl_);
}

bool TTetelSave::AcceptAll(const TRow&, const schema::AKESZL_Record&) { return true; }

// Gives 0 for a blank code or an unknown article. The facts come from priceMemo_, which is handed
// the reader to call when it needs them; the promotion price is worked out on each call because it
// depends on the row's own price.
double TTetelSave::PartnerPrice(const THeader& header, const TRow& row)
{
    if (IsBlank(row.ckod, 8))
        return 0;
    const TArticlePriceFacts& facts
        = priceMemo_.Of(header, row.ckod, [&] { return ReadArticlePriceFacts(header, row.ckod); });
    if (!facts.articleFound)
        return 0;
    if (facts.promoted) {
        schema::CTORZS_Record article = facts.article;
        // A row worth 500 for a quantity of 4 is priced at 125. With quantity 0 the article's own
        // price stands in, which avoids a division by zero.
        const float rowPrice = row.menny != 0 ? float(row.ertek / row.menny) : article.ar;
        if (float promotion = 0; PromotionPrice(facts.promotion, article, rowPrice, promotion))
            return promotion;
    }
    return facts.partnerPrice;
}

TArticlePriceFacts TTetelSave::ReadArticlePriceFacts(const THeader& header, const char (&code)[8])
{
    // Held() needs a held set. Within a save this scope shares the save's, so changes not yet
    // written are seen; outside one it makes its own and drops it unwritten.
    const THeldScope held(*this);
    TArticlePriceFacts facts;
    const schema::CTORZS_Record* heldArticle = Held().articles.Find(code);
    facts.articleFound = heldArticle != nullptr;
    if (!facts.articleFound)
        return facts;
    // Copied, because the pointer belongs to the held set, which may end with this scope while the
    // facts live on.
    facts.article = *heldArticle;
    schema::UGYFEL_Record partner;
    if (const schema::UGYFEL_Record* heldPartner = Held().partners.Find(header.ugyf)) {
        partner = *heldPartner;
    } else {
        // An unknown partner becomes a blank record with only its code filled in. Its blank
        // currency then counts as the home currency.
        std::memset(&partner, ' ', sizeof partner);
        std::memcpy(partner.kod, header.ugyf, sizeof partner.kod);
    }
    facts.promoted = FindPromotion(header, facts.article, partner, akciok_, facts.promotion);
    schema::CTORZS_Record article = facts.article;
    // When the promotion already gives a price, tried here with a row price of 0, the partner
    // price is not worked out and its file reads are spared.
    if (float price = 0; facts.promoted && PromotionPrice(facts.promotion, article, 0, price))
        return facts;
    // The rate file is bound only for the currency mirror; a partner in a
    // foreign currency needs it to convert its prices.
    TTopFile* rates = deviza_;
    const bool foreign = !IsBlank(partner.deviza, 3)
        && std::memcmp(partner.deviza, ops::FixedCode(PriceSettings.homedev, 3).constData(), 3) != 0;
    if (!rates && foreign && man_)
        rates = man_->Deviza();
    facts.partnerPrice = GetPartnerArticlePrice(facts.article, partner, header.tdatum, vevokx_, rates, ugyfel_,
                                                engtip_, ctorzs_, PriceSettings);
    return facts;
}

} // namespace vouchers
