// The voucher run: each run of rows with one identifier (type, number and
// date) is one voucher, written with everything made for it (partners,
// articles, job numbers, extension records) in one transaction, or not at
// all.
#include "tools/zuv/ZuvRun.h"

#include "app/ledger/JobNumbers.h"
#include "app/records/articles/ArticleRecord.h"
#include "app/records/partners/PartnerRecord.h"
#include "app/search/TBizonylatIndex.h"
#include "app/search/TPartnerIndex.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/OrderFulfilment.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SelfAssessedVat.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/TetelRow.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <map>
#include <optional>

namespace zuv {

using vouchers::THeader;
using vouchers::TItemImage;
using vouchers::TItems;
namespace ops = vouchers::ops;

namespace {

constexpr int kMaxImportItems = 250;
// Bits of a partner's kapcs: a trading partner needs 0x10, a warehouse both, 0x30 together.
constexpr uint8_t kTradingKind = 0x10;
constexpr uint8_t kWarehouseKind = 0x20;

// A refusal of the voucher: its reason, as the error log gives it (a
// resource text "name=default").
struct TRejected {
    QString Reason;
};

[[noreturn]] void Reject(const char* resource)
{
    // TRejected is not derived from Exception, so it passes the handlers for EBorvikaException and
    // reaches Import, which logs the reason and the collected messages.
    throw TRejected{Tr(QString::fromUtf8(resource))};
}

// A record operation inside the voucher's transaction, its error box off:
// whether it found a record. A file that cannot be read or written (held by
// another workstation, a lost connection, a key taken meanwhile) rejects the
// voucher instead of reading as a missing code.
bool Quiet(TTopFile* file, uint16_t operation, void* record, uint8_t keyNum, void* key, bool writes = false)
{
    // The flag is put back before Reject can throw, so a refused voucher does not leave the file's
    // error box switched off.
    const bool saved = file->ErrorMsg;
    file->ErrorMsg = false;
    const bool done = file->btrv(operation, record, keyNum, key);
    file->ErrorMsg = saved;
    if (done)
        return true;
    // In a read, statuses 4 (key not found) and 9 (end of file) are plain answers of no. In a
    // write they reject like the rest, so a true result there means the record was stored.
    if (!writes && (file->Status == 4 || file->Status == 9))
        return false;
    Reject("rsAdatbazisHiba=Adatbázis hiba");
}

template <typename Record>
bool Find(TTopFile* file, uint8_t keyNum, const void* key, int keyLength, Record& record)
{
    // The engine gets a zero-filled buffer of full key length, so the caller's shorter key is
    // neither overread nor overwritten; keyLength must not exceed kMaxKeyLength.
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    return Quiet(file, ops::op::kGetEqual, &record, keyNum, buffer);
}

double Number(const QString& text)
{
    bool invalid = false;
    const double value = TPrfStdNumbers::StrToNumEx(text, invalid);
    if (invalid)
        throw TRejected{QStringLiteral("Hibás szám (%1)").arg(text)};
    return value;
}

} // namespace

// One instance serves a whole run. Import clears what belongs to a single voucher (header, items,
// side lists, messages), while the settings, the saver and the resolved movement codes stay from
// voucher to voucher.
class TZuvRun::TVoucherImport {
public:
    TVoucherImport(TZuvRun& run, TTopMan& man) : run_(run), man_(man), settings_(vouchers::TVoucherSettings::Current())
    {
        // The sheet's numbers are the vouchers' own: no series draws one.
        settings_.bizfill = false;
        settings_.bizazonmod = false;
        settings_.autoNumbering = false;
        // Built after the numbering switches are off, since the saver takes its settings here. Its
        // messages open no window; they collect in messages_ and reach the event log when the
        // voucher is rejected.
        saver_ = std::make_unique<vouchers::TTetelSave>(settings_);
        saver_->BindTables(&man_);
        saver_->ShowMessages = false;
        saver_->OnMessage = [this](const QString& text, const QString& detail) {
            messages_.append(detail.isEmpty() ? text : text + QStringLiteral(" ") + detail);
        };
        // The saver must see the same lists that AddItem fills, because an item carries just a
        // handle into them.
        saver_->SideLists = &sideLists_;
        ::LoadPartnerNumbering();
    }

    // The voucher of the rows; true when it was saved.
    bool Import(const std::vector<int>& rows);

private:
    void HeaderFromRow(int row);
    void DateOf(int row, int line, uint8_t (&date)[4]);
    void TakePartner(const schema::UGYFEL_Record& partner, bool warehouse);
    void FindOrCreatePartner(int row);
    void AddItem(int row);
    void CheckAccount(const char (&code)[8]);
    void TakeArticle(int row, TItemImage& item, schema::CTORZS_Record& article);
    void SetSaveHooks();
    void Save();

    TZuvRun& run_;
    TTopMan& man_;
    vouchers::TVoucherSettings settings_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
    std::unique_ptr<vouchers::TOrderFulfilment> fulfilment_;
    vouchers::TSideLists sideLists_;
    THeader header_{};
    TItems items_{};
    int count_ = 0;
    bool vatRows_ = true;
    schema::UGYFEL_Record headerPartner_{};
    bool partnerCreated_ = false;
    struct TResolvedMovement {
        schema::MUSZAM_Record assignment{};
        vouchers::TMovementAccounts accounts{};
        schema::MOZGAS_Record movement{};
    };
    // The voucher type is part of the key because the accounts are resolved with it: code 5 under
    // types 1 and 2 makes two entries.
    std::map<std::pair<int, uint16_t>, TResolvedMovement> resolved_;
    QStringList messages_;
};

void TZuvRun::TVoucherImport::DateOf(int row, int line, uint8_t (&date)[4])
{
    const QString text = run_.Cell(row, line);
    // An empty cell means the voucher's own date: with bdatum 24, 3, 15 the result is
    // CenturyOf(24), 24, 3, 15. The identifier must therefore be parsed into header_ before this
    // is called.
    if (text.isEmpty()) {
        date[0] = uint8_t(TPrfStdDates::CenturyOf(header_.bdatum[0]));
        std::memcpy(date + 1, header_.bdatum, 3);
        return;
    }
    PackedDate packed;
    try {
        TPrfStdDates::StrToDatum(text, packed);
    } catch (const EBorvikaException&) {
        throw TRejected{QStringLiteral("Hibás dátum (%1)").arg(text)};
    }
    date[0] = packed.Century;
    date[1] = packed.Year;
    date[2] = packed.Month;
    date[3] = packed.Day;
}

void TZuvRun::TVoucherImport::TakePartner(const schema::UGYFEL_Record& partner, bool warehouse)
{
    if (partner.ervenyes == 0)
        Reject(warehouse ? "rsRaktarErvenytelen=Raktár érvénytelen" : "rsPartnerErvenytelen=Partner érvénytelen");
    const uint8_t kinds = warehouse ? kTradingKind | kWarehouseKind : kTradingKind;
    // Both bits are required for a warehouse: kapcs 0x10 passes as a partner, but 0x10 & 0x30 is
    // 0x10, not 0x30, so it is refused as a warehouse.
    if ((partner.kapcs & kinds) != kinds)
        Reject("rsPartnerTipus=Partner típus");
    headerPartner_ = partner;
}

// Import calls this for the voucher's first row alone. It has to run before AddItem, which looks
// up currency rates for the kdatum set here.
void TZuvRun::TVoucherImport::HeaderFromRow(int row)
{
    header_.fizmo = uint8_t(TPrfStdNumbers::ValInt(run_.Cell(row, kPaymentMode)));
    DateOf(row, kDueDate, header_.fdatum);
    if (const QString reference = run_.Cell(row, kReference); !reference.isEmpty()) {
        try {
            ParseBizIdShort(reference, &header_, u'h');
        } catch (const EBorvikaException&) {
            throw TRejected{QStringLiteral("Hibás hivatkozás (%1)").arg(reference)};
        }
    }
    DateOf(row, kReceiptDate, header_.edatum);
    DateOf(row, kFulfilmentDate, header_.tdatum);
    DateOf(row, kPostingDate, header_.kdatum);
    std::memcpy(header_.cdatum, &TPrfStdDates::Today3, 3);
    // A given code must exist; the tax number, name and address in the row then play no part.
    // Without a code they decide which partner is meant.
    if (const QString code = run_.Cell(row, kPartnerCode); !code.isEmpty()) {
        PutText(header_.ugyf, code);
        schema::UGYFEL_Record partner{};
        if (!Find(man_.Ugyfel(), 0, header_.ugyf, 6, partner))
            Reject("rsPartner=Partner");
        TakePartner(partner, false);
    } else {
        FindOrCreatePartner(row);
    }
    if (const QString code = run_.Cell(row, kWarehouse); !code.isEmpty()) {
        PutText(header_.kulso_rakt, code);
        schema::UGYFEL_Record warehouse{};
        if (!Find(man_.Ugyfel(), 0, header_.kulso_rakt, 6, warehouse))
            Reject("rsRaktar=Raktár");
        TakePartner(warehouse, true);
    }
    PutText(header_.LBszam, run_.Cell(row, kForeignNumber));
    const QString status = run_.Cell(row, kStatus);
    header_.stat = status.isEmpty() ? 1 : uint8_t(TPrfStdNumbers::ValInt(status));
    const QString vat = run_.Cell(row, kVatRows);
    vatRows_ = vat.isEmpty() || TPrfStdNumbers::ValInt(vat) != 0;
}

// Looks by tax number first, then by name and address, and makes a new partner when both miss. The
// new record lies in the voucher's transaction, so it disappears again if the voucher is refused.
void TZuvRun::TVoucherImport::FindOrCreatePartner(int row)
{
    const QString taxNumber = run_.Cell(row, kTaxNumber);
    const QString name = run_.Cell(row, kPartnerName);
    schema::UGYFEL_Record partner{};
    if (!taxNumber.isEmpty()) {
        if (Find(man_.Ugyfel(), 6, Padded<15>(taxNumber).constData(), 15, partner)) {
            TakePartner(partner, false);
            std::memcpy(header_.ugyf, partner.kod, 6);
            return;
        }
    } else if (name.isEmpty()) {
        // Nothing names the partner: no nameless partner is made.
        Reject("rsPartner=Partner");
    }
    // Serves first as the pattern to compare with and then as the record to insert. PutText pads
    // with blanks, which lets the fields be compared byte for byte with stored ones.
    schema::UGYFEL_Record fresh{};
    ::InitPartnerRecord(fresh, *man_.Ugyfel());
    PutText(fresh.nev, name);
    fresh.irsz = uint16_t(TPrfStdNumbers::ValInt(run_.Cell(row, kPostalCode)));
    PutText(fresh.varos, run_.Cell(row, kCity));
    PutText(fresh.utca, run_.Cell(row, kStreet));
    PutText(fresh.lkod, taxNumber);
    PutText(fresh.adoszam, taxNumber);
    // A partner of the same name and address is that partner, found or not
    // by its tax number.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, fresh.nev, 40);
    // Key 1 is ordered by name, so partners of one name follow one another and the first different
    // name ends the walk. The key buffer is shared by both calls, as it goes along with the
    // position in the file.
    for (bool on = Quiet(man_.Ugyfel(), ops::op::kGetEqual, &partner, 1, key); on;
         on = Quiet(man_.Ugyfel(), ops::op::kGetNext, &partner, 1, key)) {
        if (std::memcmp(partner.nev, fresh.nev, 40) != 0)
            break;
        // Name, postal code, city and street must all agree. The same name with postal code 1111
        // in the sheet and 1112 in the file is another partner.
        if (partner.irsz == fresh.irsz && std::memcmp(partner.varos, fresh.varos, 30) == 0
            && std::memcmp(partner.utca, fresh.utca, 30) == 0) {
            TakePartner(partner, false);
            std::memcpy(header_.ugyf, partner.kod, 6);
            return;
        }
    }
    if (::PartnerNumberingOn()) {
        // The prefix is as long as the trimmed Sysr().partner: with three characters there, the
        // name Ökör Kft gives OKO.
        const int prefixLength = int(FromCp1250(Sysr().partner).trimmed().size());
        const QString prefix = TPrfStdFields::StripAccents(name).toUpper().left(prefixLength);
        ::NextPartnerCode(fresh.kod, *man_.Ugyfel(), false, ToCp1250(prefix));
    } else {
        PutText(fresh.kod, run_.Cell(row, kNewPartnerCode));
    }
    if (QByteArray(fresh.kod, 6).trimmed().isEmpty())
        Reject("rsPartner=Partner");
    Quiet(man_.Ugyfel(), ops::op::kInsert, &fresh, 0, key, true);
    std::memcpy(header_.ugyf, fresh.kod, 6);
    headerPartner_ = fresh;
    partnerCreated_ = true;
    run_.SaveExtension(2, QByteArray(fresh.kod, 6), row);
}

void TZuvRun::TVoucherImport::CheckAccount(const char (&code)[8])
{
    schema::SZAMLA_Record account{};
    // Postings go to existing accounts that are not collecting ones, which tipus 0 marks.
    if (!Find(man_.Szamla(), 0, code, 8, account))
        Reject("rsSzamla=Számla");
    if (account.tipus == 0)
        Reject("rsGyujtoSzamla=Gyüjtő számla");
}

void TZuvRun::TVoucherImport::TakeArticle(int row, TItemImage& item, schema::CTORZS_Record& article)
{
    // The row's article code comes first and must exist. Without it the foreign code is tried
    // under key 8, and when that misses too the article is made from the row.
    const QString code = run_.Cell(row, kArticle);
    if (!code.isEmpty()) {
        if (!Find(man_.Ctorzs(), 0, Padded<8>(code).constData(), 8, article))
            Reject("rsCikk=Cikk");
        if (article.stat == 0)
            Reject("rsCikkErvenytelen=Cikk érvénytelen");
        ::ResolveArticleTariff(article, *man_.Vamtar(), *man_.Ctorzs());
    } else {
        const QString foreignCode = run_.Cell(row, kArticleForeignCode);
        const QString newCode = run_.Cell(row, kArticleCode);
        // Every item names an article; a row naming none makes no nameless one.
        if (foreignCode.isEmpty() && newCode.isEmpty() && run_.Cell(row, kArticleName).isEmpty())
            Reject("rsCikk=Cikk");
        const bool found = !foreignCode.isEmpty()
                           && Find(man_.Ctorzs(), 8, Padded<15>(foreignCode).constData(), 15, article);
        if (found) {
            if (article.stat == 0)
                Reject("rsCikkErvenytelen=Cikk érvénytelen");
            ::ResolveArticleTariff(article, *man_.Vamtar(), *man_.Ctorzs());
            // The item keeps the article found by its foreign code. A code in kArticleCode that no
            // article has yet still leads to an article record of its own, made from the same row.
            schema::CTORZS_Record named{};
            if (!newCode.isEmpty() && !Find(man_.Ctorzs(), 0, Padded<8>(newCode).constData(), 8, named))
                if (!run_.ImportArticleRow(named, row, true))
                    throw TRejected{run_.lastArticleError_};
        } else {
            if (!run_.ImportArticleRow(article, row, true))
                throw TRejected{run_.lastArticleError_};
            ::ResolveArticleTariff(article, *man_.Vamtar(), *man_.Ctorzs());
        }
    }
    // The unit set here is a default: AddItem replaces it when the row names one, so this has to
    // run first.
    std::memcpy(item.ckod, article.ckod, 8);
    std::memcpy(item.cikkNev, article.cnev, 40);
    std::memcpy(item.me, article.mee, 2);
    item.afa = article.afa;
    item.tettip = article.afakapcs;
}

void TZuvRun::TVoucherImport::AddItem(int row)
{
    // Tested before the count is raised: the 250th item fits, the 251st rejects the whole voucher.
    if (count_ == kMaxImportItems)
        Reject("rsBizTetelNagy=Bizonylat tételek száma nagyobb, mint 250");
    TItemImage& item = items_[size_t(count_++)];
    item = TItemImage{};

    const QString kodText = run_.Cell(row, kMovementCode);
    schema::MOZGAS_Record movement{};
    movement.kod = kodText.isEmpty() ? vouchers::DefaultMovementCode(header_.btip, false)
                                     : uint16_t(TPrfStdNumbers::ValInt(kodText));
    item.kod = movement.kod;
    // The code equal to settings_.tfkv skips the account rules: it must merely exist in MOZGAS,
    // and fk1 and fk2 come from the row's own account cells, if given.
    if (movement.kod != settings_.tfkv) {
        // A code resolves alike for every row of its voucher type in a run:
        // its rules are read once.
        const auto key = std::pair{int(header_.btip), movement.kod};
        auto resolved = resolved_.find(key);
        if (resolved == resolved_.end()) {
            TResolvedMovement fresh;
            if (!vouchers::ResolveMovementAccounts(man_.Mozgas(), man_.Szamla(), man_.Muszam(), QByteArray(),
                                                   fresh.assignment, ' ', header_.btip, fresh.accounts, movement))
                Reject("rsMozgas=Mozgás");
            fresh.movement = movement;
            resolved = resolved_.emplace(key, fresh).first;
        }
        const TResolvedMovement& known = resolved->second;
        // Copies the resolved list as a whole, starting at fk1, so the item's account fields must
        // stand next to one another in the list's order.
        std::memcpy(item.fk1, known.accounts.accounts, sizeof known.accounts.accounts);
        std::memcpy(item.mozgasNev, known.movement.nev, sizeof item.mozgasNev);
        CheckAccount(item.fk1);
        CheckAccount(item.fk2);
        std::memcpy(item.muszam, known.assignment.kod, sizeof item.muszam);
    } else {
        schema::MOZGAS_Record stored{};
        if (!Find(man_.Mozgas(), 0, &movement.kod, sizeof movement.kod, stored))
            Reject("rsMozgas=Mozgás");
    }
    // Comes after the copy above, so fk3 and fk4 end up blank whichever way the accounts were
    // found.
    std::memset(item.fk3, ' ', 8);
    std::memset(item.fk4, ' ', 8);
    // Accounts in the row replace the resolved ones and are checked in turn. The resolved ones
    // were checked already, so a bad one rejects the voucher even when the row would replace it.
    if (const QString account = run_.Cell(row, kAccount1); !account.isEmpty()) {
        PutText(item.fk1, account);
        CheckAccount(item.fk1);
    }
    if (const QString account = run_.Cell(row, kAccount2); !account.isEmpty()) {
        PutText(item.fk2, account);
        CheckAccount(item.fk2);
    }
    if (const QString amount = run_.Cell(row, kHomeAmount); !amount.isEmpty())
        item.ertek = Number(amount);
    if (const QString amount = run_.Cell(row, kForeignAmount); !amount.isEmpty())
        item.devertek = Number(amount);
    if (const QString currency = run_.Cell(row, kCurrency); !currency.isEmpty()) {
        PutText(item.deviza, currency);
        // The home value is worked out when the row gives a foreign amount but no home amount, or
        // 0: 100 at a rate of 400 gives ertek 40000. When both are given, the row's amounts stand
        // and arfolyam is not set.
        if (item.ertek == 0 && item.devertek != 0) {
            bool found = false;
            const double rate = vouchers::GetCurrencyRate(man_.Deviza(), 'k', header_.kdatum, Padded<3>(currency),
                                                          false, settings_.defaultBank, found);
            if (!found || rate == 0)
                throw TRejected{QStringLiteral("Nincs árfolyam (%1)").arg(currency)};
            item.arfolyam = rate;
            item.ertek = item.devertek * rate;
        }
    }

    schema::CTORZS_Record article{};
    TakeArticle(row, item, article);

    // A job number in the row replaces the assignment from the movement rules, so this has to
    // follow them. kJobNumber must name an existing, valid job; kNewJobCode is tried when that
    // cell is empty.
    if (const QString jobCode = run_.Cell(row, kJobNumber); !jobCode.isEmpty()) {
        ledger::TJob stored{};
        if (!Find(man_.Muszam(), 0, Padded<12>(jobCode).constData(), 12, stored))
            Reject("rsMunkaszam=Munkaszám");
        if (stored.stat == 0)
            Reject("rsMunkaszamErvenytelen=Munkaszám érvénytelen");
        std::memcpy(item.muszam, stored.kod, 12);
    } else if (const QString code = run_.Cell(row, kNewJobCode); !code.isEmpty()) {
        ledger::TJob job{};
        // An existing job under this code is used as it stands. Once a row has made the job, later
        // rows with the same code find it, so it is inserted once.
        if (!Find(man_.Muszam(), 0, Padded<12>(code).constData(), 12, job)) {
            ledger::InitMuszamRecord(job);
            PutText(job.kod, code);
            PutText(job.nev, run_.Cell(row, kNewJobName));
            uint8_t key[engine::kMaxKeyLength] = {};
            Quiet(man_.Muszam(), ops::op::kInsert, &job, 0, key, true);
        }
        std::memcpy(item.muszam, job.kod, 12);
    }
    if (const QString unit = run_.Cell(row, kUnit); !unit.isEmpty())
        PutText(item.me, unit);
    if (const QString quantity = run_.Cell(row, kQuantity); !quantity.isEmpty())
        item.menny = float(Number(quantity));
    PutText(item.szoveg, run_.Cell(row, kItemText));
    item.carried218 = 0;
    // Needs the quantity set above. "A1, A2" with article.charge 1 makes two entries of 1.0 each;
    // for another charge value an entry carries item.menny.
    if (const QString serials = run_.Cell(row, kSerials); !serials.isEmpty()) {
        const vouchers::TTetelRow companion = vouchers::TTetelRow::Create(sideLists_);
        for (const QString& piece : serials.split(u',')) {
            char charge[15];
            PutText(charge, piece.trimmed());
            companion.AddCharge(charge, article.charge == 1 ? 1.0 : double(item.menny));
        }
        item.sideList = companion.Handle();
    }
}

void TZuvRun::TVoucherImport::SetSaveHooks()
{
    // The saver is kept between vouchers, so the last voucher's hook is taken off first, before
    // the fulfilment object it may call is destroyed.
    saver_->OnSave = nullptr;
    fulfilment_.reset();
    if (header_.btip == 10 || header_.btip == 13) {
        const char mode = Ert().rendeluj.isEmpty() ? ' ' : Ert().rendeluj.at(0);
        if (mode == 'D' || mode == 'R') {
            auto fulfilment = std::make_unique<vouchers::TOrderFulfilment>(man_, mode);
            if (fulfilment->InstallFor(*saver_, header_.btip)) {
                fulfilment->AdvanceAmount = [this](const THeader&) { return saver_->SideTotals.advance; };
                fulfilment->AdvanceText = [this](const THeader&) { return saver_->SideTotals.articles; };
                header_.tetdb = uint8_t(count_);
                // Held by the member so that it lives on through SaveNew, which runs the installed
                // hook.
                fulfilment_ = std::move(fulfilment);
            }
        }
    } else if (header_.btip == 2 || header_.btip == 6) {
        vouchers::InstallSelfAssessedVatHook(
            *saver_, header_, vouchers::GetPartnerEuVatKind(headerPartner_, settings_.ownCountryCode));
    }
}

void TZuvRun::TVoucherImport::Save()
{
    // Types 10 to 13 get no VAT rows, nor does a voucher whose header row switched them off.
    if (vatRows_ && count_ > 0 && !(header_.btip >= 10 && header_.btip <= 13)) {
        const int decimals = settings_.vatDecimals ? settings_.vatDecimals(settings_.homedev) : 0;
        if (!vouchers::GenerateImportVatRows(items_, man_.Mozgas(), man_.Ctorzs(), man_.Vamtar(), decimals, count_,
                                             header_, man_.Ugyfel(), settings_))
            Reject("rsEgyebHiba=Egyéb hiba");
    }
    SetSaveHooks();
    THeader stored{};
    // A voucher already on file is refused here with a clear reason, before the saver writes
    // anything. One stored by another workstation after this look-up is met by status 5 below.
    if (Find(man_.Bizfej(), 0, &header_, vouchers::kVoucherKeyLength, stored))
        Reject("rsLetezoBizonylat=Létező bizonylat");
    // The statuses judged below are the save's own, not the look-up's.
    man_.Bizfej()->Status = 0;
    man_.Biztet()->Status = 0;
    int32_t position = 0;
    THeader copy = header_;
    bool stopped = false;
    if (saver_->SaveNew(position, copy, 1, false, false, 0, stopped, items_, count_, header_))
        return;
    // What the saver said goes into the event log beside the reason.
    if (!saver_->LastMessage.isEmpty())
        messages_.append(saver_->LastMessage);
    // Each test throws, so their order picks the logged reason: status 5 on either file counts as
    // an existing voucher even if stopped is set, and the general reason is left for last.
    if (man_.Bizfej()->Status == 5 || man_.Biztet()->Status == 5)
        Reject("rsLetezoBizonylat=Létező bizonylat");
    if (man_.Bizfej()->Status != 0 || man_.Biztet()->Status != 0)
        Reject("rsAdatbazisHiba=Adatbázis hiba");
    if (stopped)
        Reject("rsNegativKeszlet=Negatív készlet");
    Reject("rsEgyebHiba=Egyéb hiba");
}

bool TZuvRun::TVoucherImport::Import(const std::vector<int>& rows)
{
    header_ = THeader{};
    vouchers::ClearItems(items_);
    sideLists_.clear();
    count_ = 0;
    headerPartner_ = schema::UGYFEL_Record{};
    partnerCreated_ = false;
    messages_.clear();
    // The row that is logged and coloured on failure. It follows the items, so a bad article in
    // the third row marks that row, while a failure in the header marks the first.
    int failedRow = rows.front();
    const QString identifier = run_.Cell(rows.front(), kVoucherId);
    try {
        // The defaults go in first, since the identifier then overwrites type, number and date.
        vouchers::InitVoucherHeader(settings_, header_, false);
        ParseBizIdShort(identifier, &header_, u'b');
        // Declared inside the try block: on a throw it is destroyed, and what was written is
        // undone, before a handler runs.
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            Reject("rsAdatbazisHiba=Adatbázis hiba");
        HeaderFromRow(rows.front());
        for (const int row : rows) {
            failedRow = row;
            run_.ShowProgress(identifier, row);
            // Read from each row, so the last non-empty cell wins: 1, empty, 3 leaves etip at 3.
            if (const QString value = run_.Cell(row, kQualification); !value.isEmpty())
                header_.etip = uint8_t(TPrfStdNumbers::ValInt(value));
            if (const QString value = run_.Cell(row, kIntegerField); !value.isEmpty())
                header_.tura = TPrfStdNumbers::ValInt(value);
            AddItem(row);
        }
        failedRow = rows.back();
        Save();
        // The voucher's key is the leading bytes of header_. The extension cells come from the
        // last row, and a failure here still undoes the voucher, because the commit follows.
        run_.SaveExtension(3, QByteArray(reinterpret_cast<const char*>(&header_), vouchers::kVoucherKeyLength),
                           rows.back());
        if (!transaction.Commit())
            Reject("rsAdatbazisHiba=Adatbázis hiba");
    } catch (const TRejected& rejected) {
        ++run_.FailedCount;
        run_.LogError(failedRow, identifier, rejected.Reason);
        for (const QString& message : messages_)
            run_.LogEvent(failedRow, identifier, message);
        run_.ColourRow(failedRow, kFailedColour);
        return false;
    } catch (const Exception& error) {
        ++run_.FailedCount;
        run_.LogError(failedRow, identifier, error.Message().isEmpty() ? Tr(QStringLiteral("rsAdatbazisHiba=Adatbázis hiba"))
                                                                       : error.Message());
        run_.ColourRow(failedRow, kFailedColour);
        return false;
    }
    // After the commit, so that no mail goes out for a voucher that was undone.
    saver_->MailCommittedVoucher(header_);
    ++run_.NewCount;
    run_.LogEvent(rows.front(), identifier, QStringLiteral("Új rekord "));
    // The voucher stands; a word index that cannot follow is told, not fatal.
    try {
        run_.ReindexAfterCommit(partnerCreated_ ? QByteArray(headerPartner_.kod, 6) : QByteArray(), header_);
    } catch (const Exception& error) {
        run_.LogEvent(rows.front(), identifier, error.Message());
    }
    return true;
}

// BeginRun must have set tables_. Rows are taken in sheet order from below the header down to the
// first empty identifier; rows below that gap are not imported.
void TZuvRun::ImportVouchers()
{
    FindHeader(columns_.at(kVoucherId));
    TVoucherImport import(*this, *tables_);
    const int lastRow = sheet_.LastRow();
    // The identifier's key bytes (type, number, date); none for a text that
    // is no identifier.
    const auto keyOf = [](const QString& identifier) -> std::optional<QByteArray> {
        // Comparing parsed keys instead of texts keeps two spellings of one identifier in the same
        // voucher.
        THeader header{};
        try {
            ParseBizIdShort(identifier, &header, u'b');
        } catch (const EBorvikaException&) {
            return std::nullopt;
        }
        return QByteArray(reinterpret_cast<const char*>(&header), vouchers::kVoucherKeyLength);
    };
    int row = headerRow_ + 1;
    while (row <= lastRow) {
        const QString identifier = Cell(row, kVoucherId);
        if (identifier.isEmpty())
            break;
        if (identifier == u"#") {
            ++row;
            continue;
        }
        std::vector<int> rows{row};
        const std::optional<QByteArray> key = keyOf(identifier);
        int next = row + 1;
        // Rows A, #, A, B make one voucher of the two A rows and stop at B. With A, B, A the last
        // row starts a voucher of its own, refused as existing if the first was saved. An
        // identifier that does not parse has no key, so its row stands alone and Import logs it as
        // failed.
        for (; key && next <= lastRow; ++next) {
            const QString text = Cell(next, kVoucherId);
            if (text == u"#")
                continue;
            if (text.isEmpty() || keyOf(text) != key)
                break;
            rows.push_back(next);
        }
        import.Import(rows);
        row = next;
    }
    // An empty key tells the listener that the rows are done; row is the one where the loop
    // stopped.
    if (OnProgress)
        OnProgress(QString(), row);
}

void TZuvRun::ShowProgress(const QString& key, int row)
{
    if (OnProgress)
        OnProgress(key, row);
}

void TZuvRun::ReindexAfterCommit(const QByteArray& partnerCode, const schema::BIZFEJ_Record& header)
{
    // An index is brought up to date just when the column list defines an extension field of its
    // kind, 2 for partners and 3 for voucher headers.
    bool partnerFields = false, voucherFields = false;
    for (const TZuvFieldDef& field : fieldDefs_) {
        partnerFields = partnerFields || field.Kind == 2;
        voucherFields = voucherFields || field.Kind == 3;
    }
    if (partnerFields && !partnerCode.isEmpty())
        TPartnerIndex(nullptr).ReindexCode(FromCp1250(partnerCode));
    if (voucherFields)
        TBizonylatIndex(nullptr).ReindexCode(
            TBizonylatIndex::FormatVoucherKey(reinterpret_cast<const uint8_t*>(&header)));
}

} // namespace zuv
