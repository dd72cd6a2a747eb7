/*
 * Runs an automatic production: asks the choices object for the bill of materials, boxes, batches
 * and serials, fills an issue list and a receipt list, and turns both into vouchers. Execute
 * drives the order, since the dialogs' lines go into a list first and the bill of materials then
 * completes it. The value of the issues is spread over the receipts before saving. The vouchers
 * and the record that links them are saved in one transaction, and printing follows after the
 * commit.
 */
#include "app/production/autoterm/TAutoTerm05.h"

#include "app/print/TSzamla.h"
#include "app/records/term/BomExplosion.h"
#include "app/records/term/TTerm.h"
#include "app/stock/Locations.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/TetelRow.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/WindowOps.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <cstring>

namespace {

constexpr int kRowsPerVoucher = 250;
constexpr uint8_t kIssue = 12;
constexpr uint8_t kReceipt = 13;

// Trims and then pads or cuts to the field width, so AB at width 6 becomes AB and four blanks; the
// later memcpy calls copy that many bytes.
QByteArray Fixed(const QString& text, int width) { return ToCp1250(text.trimmed()).leftJustified(width, ' ', true); }

QString Trimmed(const QByteArray& code) { return FromCp1250(code).trimmed(); }

// Restores a value however the save ends.
template <typename T>
class TKept {
public:
    // saved_ takes its copy before the replacement moves in; copying the object is barred because
    // two of them would restore the value twice.
    TKept(T& value, T replacement) : value_(value), saved_(value) { value_ = std::move(replacement); }
    ~TKept() { value_ = std::move(saved_); }
    TKept(const TKept&) = delete;
    TKept& operator=(const TKept&) = delete;

private:
    T& value_;
    T saved_;
};

[[noreturn]] void SaveFailed()
{
    throw EBorvikaException(Tr(QStringLiteral("rsHibasBizonylatRogzites=A bizonylat(ok) rögzítése nem sikerült!")));
}

} // namespace

// The rows hold handles into sides, so a voucher's items and sides have to be moved and saved
// together.
struct TAutoTerm05::TVoucher {
    vouchers::THeader header = vouchers::ZeroHeader();
    std::unique_ptr<vouchers::TItems> items = std::make_unique<vouchers::TItems>();
    int count = 0;
    vouchers::TSideLists sides;
};

TAutoTerm05::TAutoTerm05(TAutoTermChoices& choices) : choices_(choices) {}

TAutoTerm05::~TAutoTerm05() = default;

// The first manager stays: a call after Tables() has made its own has no effect.
void TAutoTerm05::SetTableManager(TTopMan* man)
{
    if (!man_)
        man_ = man;
}

TTopMan& TAutoTerm05::Tables()
{
    if (!man_) {
        ownMan_ = std::make_unique<TTopMan>();
        man_ = ownMan_.get();
    }
    return *man_;
}

void TAutoTerm05::SetRawStore(const QString& code) { rawStore_ = Fixed(code, 6); }
void TAutoTerm05::SetFinishedStore(const QString& code) { finishedStore_ = Fixed(code, 6); }
void TAutoTerm05::SetPlant(const QString& code) { plant_ = Fixed(code, 6); }
void TAutoTerm05::SetArticle(const QString& code) { article_ = Fixed(code, 8); }
void TAutoTerm05::SetJobNumber(const QString& code) { jobNumber_ = Fixed(code, 12); }

void TAutoTerm05::ReadArticle(const QByteArray& code, schema::CTORZS_Record& article)
{
    Tables().FindCtorzs(Trimmed(code), &article);
}

bool TAutoTerm05::Execute()
{
    // Both movement codes are needed in either direction, because BuildVouchers uses osszerak for
    // the issue and szetszed for the receipt whether the run assembles or takes apart.
    if (Kesz().osszerak == 0)
        throw EBorvikaException(Tr(QStringLiteral(
            "rsHibasOsszerak=Nincs megadva a kitárolás mozgáskódja (Lásd: keszlet.ini osszerak)!")));
    if (Kesz().szetszed == 0)
        throw EBorvikaException(Tr(QStringLiteral(
            "rsHibasSzetszed=Nincs megadva a kitárolás mozgáskódja (Lásd: keszlet.ini szetszed)!")));
    IssueList.Clear();
    ReceiptList.Clear();
    Saved.clear();
    QByteArray product = article_;
    uint8_t variant = 0;
    if (!choices_.ChooseBom(*this, product, variant))
        return false;
    // Fixed before the other questions, whose dialogs read Product() and Variant().
    product_ = product.leftJustified(8, ' ', true);
    variant_ = variant;
    if (stock::IsLocationWarehouse(Tables().Ugyfel(), Tables().Lokbox(), rawStore_) && HasTrackedComponent(product_, variant_))
        throw EBorvikaException(
            Tr(QStringLiteral("rsHibasHeyretarolt=A charge-os termékek nemlehetnek helyretároltak!")));
    if (Direction == Assembly) {
        if (!choices_.ChooseIssueBoxes(*this, rawStore_, true, IssueList)
            || !choices_.ChooseBatches(*this, rawStore_, IssueList))
            return false;
        // Comes after both dialogs: it leaves out articles already in the list, so run earlier it
        // would add lines beside the chosen boxes and batches.
        AddBomComponents(IssueList, product_, variant_, Quantity);
        // The serial step follows the put-away because it takes over the box chosen there;
        // AddProduct then adds a line just when neither gave one.
        if (!choices_.ChoosePutAwayBoxes(*this, finishedStore_, false, ReceiptList) || !RunSerialStep())
            return false;
        AddProduct(ReceiptList, product_, variant_, Quantity);
    } else {
        if (!choices_.ChooseIssueBoxes(*this, finishedStore_, false, IssueList))
            return false;
        AddProduct(IssueList, product_, variant_, Quantity);
        if (!choices_.ChoosePutAwayBoxes(*this, rawStore_, true, ReceiptList))
            return false;
        AddBomComponents(ReceiptList, product_, variant_, Quantity);
    }
    return SaveVouchers();
}

bool TAutoTerm05::RunSerialStep()
{
    schema::CTORZS_Record article{};
    ReadArticle(product_, article);
    if (article.charge == 0 || Direction != Assembly)
        return true;
    std::vector<vouchers::TBatchEntry> ids;
    if (!choices_.ReceiveSerials(*this, finishedStore_, ids))
        return false;
    if (ids.empty())
        return true;
    // The serials take the place of the put-away line and go into its box.
    const int32_t box = ReceiptList.RemoveBoxLines(product_);
    // Three serials of 1 replace one boxed line of 3, and the three new lines carry its box, or 0
    // when there was none.
    for (const vouchers::TBatchEntry& id : ids) {
        TAutoTermLine line = MakeLine(product_, id.menny);
        line.variant = variant_;
        line.box = box;
        std::memcpy(line.identifier, id.charge, sizeof line.identifier);
        ReceiptList.Add(line);
    }
    return true;
}

void TAutoTerm05::AddBomComponents(TProductionList& list, const QByteArray& product, uint8_t variant, double quantity)
{
    // Variant 0 means no bill of materials, so the article itself is the one line to move.
    if (variant == 0) {
        if (!list.HasArticle(product))
            list.Add(MakeLine(product, quantity));
        return;
    }
    TBomWalk walk(Tables().Strfej(), Tables().Strtet());
    schema::STRFEJ_Record header;
    if (!walk.ReadHeader(BomKey(product.leftJustified(8, ' ', true).constData(), variant), header))
        return;
    TBomExplosion how;
    how.Descend = Kesz().termtipus != 1;
    ExplodeBom(walk, header, quantity, how, [&](const schema::STRTET_Record& line, double need) {
        const QByteArray code(line.kod, 8);
        if (!list.HasArticle(code))
            list.Add(MakeLine(code, need));
        return true;
    });
}

void TAutoTerm05::AddProduct(TProductionList& list, const QByteArray& product, uint8_t variant, double quantity)
{
    if (list.HasArticle(product))
        return;
    TAutoTermLine line = MakeLine(product, quantity);
    line.variant = variant;
    list.Add(line);
}

bool TAutoTerm05::HasTrackedComponent(const QByteArray& product, uint8_t variant)
{
    TBomWalk walk(Tables().Strfej(), Tables().Strtet());
    schema::STRFEJ_Record header;
    if (!walk.ReadHeader(BomKey(product.leftJustified(8, ' ', true).constData(), variant), header))
        return false;
    // The callback answers false at the first tracked component, which stops the explosion and
    // makes complete false; the quantity 1 plays no part. An article that cannot be read counts as
    // untracked.
    const bool complete = ExplodeBom(walk, header, 1, TBomExplosion{}, [&](const schema::STRTET_Record& line, double) {
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        std::memcpy(key, line.kod, 8);
        Tables().Ctorzs()->DataLen = sizeof article;
        return !(Tables().Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key) && article.charge != 0);
    });
    return !complete;
}

// Gives 0 for a kind outside 0 to 8. Kind 5 with a price of 0 falls back to column 6.
double TAutoTerm05::ValuationPrice(const QByteArray& article)
{
    const int kind = Direction == Assembly ? Kesz().osszerakar : Kesz().szetszedar;
    if (kind < 0 || kind > 8)
        return 0;
    const QByteArray code = article.leftJustified(8, ' ', true);
    const double price = ArticlePriceColumn(Tables().Ctorzs(), Tables().Specar(), code.constData(), kind);
    if (kind == 5 && price == 0)
        return ArticlePriceColumn(Tables().Ctorzs(), Tables().Specar(), code.constData(), 6);
    return price;
}

void TAutoTerm05::NewHeader(TVoucher& voucher, uint8_t btip)
{
    vouchers::InitVoucherHeader(vouchers::TVoucherSettings::Current(), voucher.header, true);
    voucher.header.btip = btip;
    voucher.header.stat = 1;
    voucher.header.muser = vouchers::UserByte(PrgIni().UserNumber);
    std::memcpy(voucher.header.ugyf, plant_.constData(), 6);
    // True for the issue of an assembly and the receipt of a disassembly, the two vouchers that
    // move components; the other two work in the finished store.
    const bool raw = (btip == kIssue) == (Direction == Assembly);
    std::memcpy(voucher.header.kulso_rakt, (raw ? rawStore_ : finishedStore_).constData(), 6);
}

// Turns the list into vouchers of up to 250 rows and adds their rounded values to total. 251
// untracked lines give one voucher of 250 rows and one of 1.
std::vector<TAutoTerm05::TVoucher> TAutoTerm05::BuildVouchers(uint8_t btip, TProductionList& list, double& total)
{
    const int decimals = Sysr().kpkerekit;
    schema::MOZGAS_Record movement{};
    Tables().FindMozgas(btip == kIssue ? Kesz().osszerak : Kesz().szetszed, &movement);
    std::vector<TVoucher> result;
    TAutoTermLine line{};
    for (bool on = list.First(line); on; on = list.Next(line)) {
        if (result.empty() || result.back().count == kRowsPerVoucher) {
            result.emplace_back();
            NewHeader(result.back(), btip);
            vouchers::ClearItems(*result.back().items);
        }
        TVoucher& voucher = result.back();
        const QByteArray code(line.article, 8);
        schema::CTORZS_Record article{};
        ReadArticle(code, article);
        const double price = ValuationPrice(code);
        vouchers::TItemImage* row = nullptr;
        // Searches the current voucher alone, so a serial article whose row sits in a full voucher
        // starts a new row in the next one.
        for (int n = 0; n < voucher.count && !row; ++n)
            if (QByteArray((*voucher.items)[size_t(n)].ckod, 8).trimmed() == code.trimmed())
                row = &(*voucher.items)[size_t(n)];
        if (article.charge == 1 && row) {
            row->menny = float(row->menny + line.quantity);
            // The row is valued anew as a whole and total gets the difference. At price 3.4 with 0
            // decimals, one piece is worth 3 and two are worth 7, so the second piece adds 4 to
            // total.
            const double value = TPrfStdNumbers::RoundTo(price * row->menny, decimals);
            total += value - row->ertek;
            row->ertek = value;
            vouchers::TTetelRow(voucher.sides, row->sideList).AddCharge(line.identifier, line.quantity);
            continue;
        }
        vouchers::TItemImage& item = (*voucher.items)[size_t(voucher.count++)];
        item.kod = movement.kod;
        std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
        std::memcpy(item.fk1, movement.fk1, 32);
        std::memcpy(item.muszam, jobNumber_.constData(), 12);
        std::memset(item.deviza, ' ', sizeof item.deviza);
        std::memset(item.szoveg, ' ', sizeof item.szoveg);
        item.arfolyam = 1.0;
        std::memcpy(item.ckod, article.ckod, 8);
        std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
        item.vjel = line.variant;
        item.menny = float(line.quantity);
        item.ertek = TPrfStdNumbers::RoundTo(price * item.menny, decimals);
        total += item.ertek;
        item.afa = uint8_t(GetArticleVatCode(article));
        std::memcpy(item.me, article.mee, sizeof item.me);
        item.tettip = article.afakapcs;
        // Plain lines get no companion; its handle goes into the row, and the voucher's sides hold
        // the content.
        if (line.box > 0 || article.charge != 0) {
            const vouchers::TTetelRow companion = vouchers::TTetelRow::Create(voucher.sides);
            companion.Lists().box = line.box;
            if (article.charge != 0)
                companion.AddCharge(line.identifier, line.quantity);
            item.sideList = companion.Handle();
        }
    }
    return result;
}

// Replaces the receipt values with shares of the issue total, so that what comes in is worth what
// went out. The weight is the quantity for an assembly and price times quantity for a disassembly;
// weights that add up to 0 set the values to 0.
void TAutoTerm05::ApplyReceiptValues(std::vector<TVoucher>& receipts, double issueTotal)
{
    std::vector<std::pair<vouchers::TItemImage*, double>> shares;
    double weights = 0;
    for (TVoucher& voucher : receipts)
        for (int n = 0; n < voucher.count; ++n) {
            vouchers::TItemImage& row = (*voucher.items)[size_t(n)];
            const double weight =
                Direction == Assembly ? double(row.menny)
                                      : ValuationPrice(QByteArray(row.ckod, 8)) * double(row.menny);
            shares.emplace_back(&row, weight);
            weights += weight;
        }
    const int decimals = Sysr().kpkerekit;
    double given = 0;
    // The last row takes the remainder, which absorbs the rounding. A total of 100 over three
    // equal weights with 0 decimals gives 33, 33 and 34.
    for (size_t n = 0; n < shares.size(); ++n) {
        vouchers::TItemImage& row = *shares[n].first;
        if (weights == 0)
            row.ertek = 0;
        else if (n + 1 == shares.size())
            row.ertek = TPrfStdNumbers::RoundTo(issueTotal - given, decimals);
        else
            row.ertek = TPrfStdNumbers::RoundTo(issueTotal * shares[n].second / weights, decimals);
        given += row.ertek;
    }
}

bool TAutoTerm05::SaveVouchers()
{
    TWaitCursor wait;
    double issueTotal = 0;
    double receiptTotal = 0;
    std::vector<TVoucher> issues = BuildVouchers(kIssue, IssueList, issueTotal);
    std::vector<TVoucher> receipts = BuildVouchers(kReceipt, ReceiptList, receiptTotal);
    ApplyReceiptValues(receipts, issueTotal);

    vouchers::TTetelSave saver;
    saver.Settings.autoNumbering = true;
    saver.BindTables(&Tables());
    saver.OnSave = OnSave;
    std::vector<vouchers::THeader> saved;
    const auto save = [&](std::vector<TVoucher>& list, uint8_t btip, const QByteArray& prefix) {
        const bool own = !prefix.trimmed().isEmpty();
        // A non-blank prefix replaces the numbering setting for this one call; both objects put
        // the old values back when the lambda ends, so the issue prefix does not reach the
        // receipts.
        TKept<bool> mode(saver.Settings.bizazonmod, saver.Settings.bizazonmod || own);
        TKept<QByteArray> kept(saver.Settings.bizazon[btip], own ? prefix.leftJustified(8, ' ', true)
                                                                  : saver.Settings.bizazon[btip]);
        for (TVoucher& voucher : list) {
            // Runs inside the transaction, one voucher at a time, so the next number is sought
            // after the previous voucher has been saved.
            vouchers::AssignNextVoucherNumber(saver.Settings, Tables().Bizfej(), voucher.header);
            saver.SideLists = &voucher.sides;
            vouchers::THeader copy = voucher.header;
            int32_t position = 0;
            bool stopped = false;
            if (!saver.SaveNew(position, copy, 1, false, false, 0, stopped, *voucher.items, voucher.count,
                               voucher.header))
                SaveFailed();
            saved.push_back(voucher.header);
        }
    };
    {
        TRecordTransaction transaction(true);
        // Answers false as a cancelled dialog does; Saved is then still empty.
        if (!transaction.Started())
            return false;
        save(issues, kIssue, Kesz().osszerakpr);
        save(receipts, kReceipt, Kesz().szetszedpr);
        schema::BIZKAP_Record link{};
        link.tipus = Direction == Assembly ? 10 : 11;
        if (!receipts.empty())
            vouchers::VoucherKeyOf(receipts.back().header, reinterpret_cast<uint8_t(&)[12]>(link.tetel));
        if (!issues.empty())
            vouchers::VoucherKeyOf(issues.back().header, reinterpret_cast<uint8_t(&)[12]>(link.cel));
        uint8_t key[255] = {};
        Tables().Bizkap()->DataLen = sizeof link;
        if (!Tables().Bizkap()->btrv(engine::op::kInsert, &link, 0, key) || !transaction.Commit())
            SaveFailed();
    }
    // Filled after the commit, so a failed save leaves it empty. An error while printing comes
    // after this point and does not undo the vouchers.
    Saved = saved;
    PrintVouchers(kIssue);
    PrintVouchers(kReceipt);
    return true;
}

// Reads the saved headers back from the file and prints the ones of the given kind in one
// ExecutePrintForm call.
void TAutoTerm05::PrintVouchers(uint8_t btip)
{
    TSzamla szamla;
    bool any = false;
    for (const vouchers::THeader& header : Saved) {
        uint8_t key[255] = {};
        vouchers::VoucherKeyOf(header, reinterpret_cast<uint8_t(&)[12]>(key));
        vouchers::THeader stored{};
        Tables().Bizfej()->DataLen = sizeof stored;
        if (!Tables().Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key))
            throw EBorvikaException(Tr(QStringLiteral("rsHibasBizonylat=Nemlétező bizonylatszám!")));
        if (stored.btip != btip)
            continue;
        szamla.SetHeader(stored);
        // The call stands left of || so that it runs for each matching voucher; the other way
        // round it would be skipped once any is true.
        any = szamla.AddToPrintForm(FromCp1250(QByteArray(stored.bszam, 8)).trimmed(), false) || any;
    }
    if (any)
        szamla.ExecutePrintForm();
}
