// The run of the VAT card: the scans of the voucher headers by posting or
// fulfilment date (the years before and after through the run's manager by
// their explicit year), the rows and the rate summary.
#include "app/ledger/VatCard.h"

#include "app/vouchers/Settlements.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherSettings.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/report/SheetHelpers.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace ledger {
namespace {

namespace op = engine::op;

constexpr int kVatCardRunAmountKind = 5;
constexpr int kColumns = 18;

// The list text lines, from 0.
enum TVatText {
    // These values index the text list, where positions 2 and 3 have no name here. The names after
    // AccountLabel count on from 4 up to AccumulationLabel at 15, so a name inserted between them
    // shifts every later label.
    CustomerTitle = 0,
    SupplierTitle,
    AccountLabel = 4,
    PeriodLabel,
    ColumnHeads,
    Widths,
    SummaryTitle,
    OutsideBaseLabel,
    ExemptLabel,
    RateLabel,
    GrandTotalLabel,
    SettledTotalLabel,
    TaxedRowLabel,
    AccumulationLabel
};

constexpr int kSupplierInvoice = 2;

QString VatCardRunText(const char* bytes, int length)
{
    // The length is passed along because record fields are fixed in size and need not end in a NUL
    // byte.
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, length));
}

bool VatCardRunDataFileExists(const QString& name)
{
    return engine::RecordFileExists(FindFileNoCase(PrgIni().DataDir, name).toStdString());
}

PackedDate DateOf(const uint8_t (&date4)[4])
{
    PackedDate date;
    // Copies the raw bytes, so PackedDate must have the same four-byte layout as the date fields
    // of the records.
    std::memcpy(&date, date4, sizeof date);
    return date;
}

int Compare(const PackedDate& a, const PackedDate& b)
{
    // Compares byte by byte, which gives date order only as long as the more significant parts of
    // the date are stored first.
    return std::memcmp(&a, &b, sizeof a);
}

// What decides an article priced with VAT; the card needs none of the
// numbering the whole voucher settings read.
vouchers::TVoucherSettings GrossPricing()
{
    const TSysr& sysr = Sysr();
    // Codes are padded with spaces or cut to exactly eight bytes, the width of the article code in
    // an item.
    const auto code8 = [](const QByteArray& code) { return code.leftJustified(8, ' ', true); };
    vouchers::TVoucherSettings settings;
    for (const QByteArray& code : sysr.brutto8)
        if (!code.trimmed().isEmpty() && code.count('\0') != code.size())
            settings.grossArticles.append(code8(code));
    settings.tckod = code8(sysr.tckod);
    settings.nlofkv = sysr.nlofkv;
    settings.ownCountryCode = sysr.OwnCountryCode.trimmed();
    return settings;
}

// The record files of one business year.
struct TYearFiles {
    TTopFile* headers = nullptr;
    TTopFile* items = nullptr;
    TTopFile* references = nullptr; // the headers again, for the key 5 walk
};

// Holds the state of one run. Most methods work on header_ as the current voucher, so it must be
// set before ReadItems, Reads, WriteRows or the settlement checks are called.
class TVatCardRun {
public:
    TVatCardRun(const TVatCardParams& params, listings::TListingRun& run) : p_(params), run_(run), man_(run.Man())
    {
    }
    void Execute();

private:
    TYearFiles FilesOf(int year);
    const TYearFiles& CachedFilesOf(int year);
    bool Scan(const TYearFiles& files, int type, int sign, int keyNum);
    bool ScanAllYears(int type, int sign);
    bool ReadItems(const TYearFiles& files, std::vector<schema::BIZTET_Record>& items);
    TVoucherReads Reads(const TYearFiles& files, std::vector<schema::BIZTET_Record>& referenced);
    void WriteRows(const TYearFiles& files, const TVatSlots& voucher);
    QString ReferringVoucherText(const TYearFiles& files);
    void WritePageHead();
    void WriteSummary();
    bool ListSettledSupplierInvoices();
    bool IsSettledSupplierInvoice(const TYearFiles& files);
    bool FollowOpeningVoucher(const TYearFiles*& files);

    const TVatCardParams& p_;
    listings::TListingRun& run_;
    TTopMan& man_;
    std::unique_ptr<TF1Pri> pri_;
    // Besides being the voucher shown, this supplies the keys for its items, its partner and the
    // vouchers that refer to it. Methods that replace it for a lookup must put it back if the
    // caller still needs it.
    schema::BIZFEJ_Record header_{};
    TVatSummary summary_;
    TTopFile* partners_ = nullptr;
    // Stays null when PROTET.BDT does not exist.
    TTopFile* filings_ = nullptr;
    // References to map elements survive later insertions, so Execute can keep the current year's
    // files at hand while other years are being added.
    std::map<int, TYearFiles> years_;
    vouchers::TVoucherSettings settings_ = GrossPricing();
    TTopFile* articles_ = nullptr;
};

// Opens the files of a year on first use and hands out the same set afterwards. Years are
// two-digit keys, so callers wrap them first: the year after 99 is 0, not 100.
const TYearFiles& TVatCardRun::CachedFilesOf(int year)
{
    const auto found = years_.find(year);
    if (found != years_.end())
        return found->second;
    return years_.emplace(year, FilesOf(year)).first->second;
}

QString YearFileName(int year)
{
    // Wraps at the century in both directions: -1 gives BIZFEJ99.BDT, 100 gives BIZFEJ00.BDT and 7
    // gives BIZFEJ07.BDT.
    return QStringLiteral("BIZFEJ%1.BDT").arg((year + 100) % 100, 2, 10, QLatin1Char('0'));
}

double SettledSum(const vouchers::TKiegyenlitList& list)
{
    double sum = 0;
    for (const vouchers::TKiegyenlitRec& record : list)
        sum += record.amount;
    return sum;
}

TYearFiles TVatCardRun::FilesOf(int year)
{
    TYearFiles files;
    // The year is set anew before each request to the manager rather than relied on to persist.
    man_.Year = year;
    files.headers = man_.Bizfej();
    man_.Year = year;
    files.items = man_.Biztet();
    man_.Year = year;
    // Asks for a separate handle on the headers. Lookups through references happen in the middle
    // of a walk over headers, and on a shared handle they would move the position from which the
    // walk reads its next record.
    man_.ForceNew = true;
    files.references = man_.Bizfej();
    // A failed read is an ordinary outcome here: it ends a walk or tells that a voucher is
    // missing, so no message should appear.
    for (TTopFile* file : {files.headers, files.items, files.references})
        file->ErrorMsg = false;
    return files;
}

// Fetches the items of header_ one by one, by line number from 1 to tetdb. A line that is not
// found is left out, so the list can be shorter than tetdb.
bool TVatCardRun::ReadItems(const TYearFiles& files, std::vector<schema::BIZTET_Record>& items)
{
    items.clear();
    for (int line = 1; line <= header_.tetdb; ++line) {
        std::array<char, 255> key{};
        // The first twelve bytes of a header are its type, its eight-byte number and its
        // three-byte date; the line number follows as the thirteenth byte of the item key.
        std::memcpy(key.data(), &header_, 12);
        key[12] = char(line);
        schema::BIZTET_Record item{};
        files.items->DataLen = sizeof item;
        if (files.items->btrv(op::kGetEqual, &item, 0, key.data()))
            items.push_back(item);
    }
    return true;
}

// What the current voucher's slots read: for a type-6 voucher the items of
// the voucher it refers to (none when that is missing), and the articles
// priced with VAT.
TVoucherReads TVatCardRun::Reads(const TYearFiles& files, std::vector<schema::BIZTET_Record>& referenced)
{
    TVoucherReads reads;
    // For a reversal, this is the type of the voucher it reverses.
    reads.referencedType = header_.htip;
    // The function reads header_ when it is called, not when it is made, so header_ must still be
    // the same voucher while ComputeVoucherSlots runs.
    reads.grossPrice = [this](const schema::BIZTET_Record& item) {
        return vouchers::IsGrossPriceArticle(QByteArray(item.ckod, 8), articles_, header_.ugyf, partners_,
                                             header_.btip, item.tettip, item.kod, settings_);
    };
    if (header_.btip != 6)
        return reads;
    // Builds the main key of the voucher referred to. The reference date has four bytes and the
    // key takes the last three, hence the offset of 1.
    std::array<char, 255> key{};
    key[0] = char(header_.htip);
    std::memcpy(&key[1], header_.hszam, 8);
    std::memcpy(&key[9], header_.hdatum + 1, 3);
    schema::BIZFEJ_Record supplied{};
    files.references->DataLen = sizeof supplied;
    // Without the voucher the item pointer stays null and no supplied base is added. The search
    // covers only the year of the files passed in.
    if (!files.references->btrv(op::kGetEqual, &supplied, 0, key.data()))
        return reads;
    // ReadItems takes its key from header_, so the supplied voucher stands in for a moment. The
    // own header must be back before the rows are written and before grossPrice is called.
    const schema::BIZFEJ_Record own = std::exchange(header_, supplied);
    ReadItems(files, referenced);
    header_ = own;
    // Points into the caller's vector, which must stay alive and unchanged until the slots are
    // computed.
    reads.referencedItems = &referenced;
    return reads;
}

// The first live voucher of type 3, 4, 7, 8 or 9 that refers to the voucher.
QString TVatCardRun::ReferringVoucherText(const TYearFiles& files)
{
    // Key 5 orders the headers by the voucher they refer to, so all those referring to this one
    // stand next to each other.
    std::array<char, 255> key{};
    key[0] = char(header_.btip);
    std::memcpy(&key[1], header_.bszam, 8);
    std::memcpy(&key[9], header_.bdatum, 3);
    // Reads put the key of the record found into the buffer, so the wanted key is kept apart to
    // tell when the walk has left the group.
    const std::array<char, 12> wanted = [&] {
        std::array<char, 12> k{};
        std::memcpy(k.data(), key.data(), 12);
        return k;
    }();
    schema::BIZFEJ_Record referring{};
    TTopFile& file = *files.references;
    file.DataLen = sizeof referring;
    for (bool read = file.btrv(op::kGetEqual, &referring, 5, key.data()); read;
         read = file.btrv(op::kGetNext, &referring, 5, key.data())) {
        if (std::memcmp(key.data(), wanted.data(), wanted.size()) != 0)
            break;
        const int type = referring.btip;
        // A header with stat 0 is passed over, as in the scans.
        if (referring.stat != 0 && (type == 3 || type == 4 || type == 7 || type == 8 || type == 9))
            return BizIdText(&referring, u'b');
    }
    return QString();
}

// Writes a row for each used slot of the voucher in header_. The voucher's own columns appear in
// the first row only, while the tax number and the referring voucher are repeated in every row.
void TVatCardRun::WriteRows(const TYearFiles& files, const TVatSlots& voucher)
{
    TF1Pri& pri = *pri_;
    bool first = true;
    QString partnerName;
    QString taxNumber;
    {
        schema::UGYFEL_Record partner{};
        std::array<char, 255> key{};
        std::memcpy(key.data(), header_.ugyf, 6);
        partners_->DataLen = sizeof partner;
        if (partners_->btrv(op::kGetEqual, &partner, 0, key.data())) {
            partnerName = VatCardRunText(partner.nev, 40).trimmed();
            taxNumber = VatCardRunText(partner.adoszam, 20).trimmed();
        } else {
            // A partner that cannot be read shows as forty question marks with an empty tax
            // number, and the voucher is still listed.
            partnerName = QString(40, u'?');
        }
    }
    const QString referring = ReferringVoucherText(files);
    for (const TVatSlot& slot : voucher.entries) {
        // The same test as in AddSlotsToSummary, so the rows and the totals cover the same slots.
        if (slot.base == 0)
            continue;
        if (first) {
            pri.WriteInt(1, header_.btip, 0);
            pri.WriteCell(2, VatCardRunText(header_.bszam, 8).trimmed(), 6);
            pri.WriteInt(3, header_.htip, 0);
            pri.WriteCell(4, VatCardRunText(header_.hszam, 8).trimmed(), 6);
            pri.WriteShortDate(5, header_.kdatum[1], header_.kdatum[2], header_.kdatum[3], 3);
            pri.WriteShortDate(6, header_.tdatum[1], header_.tdatum[2], header_.tdatum[3], 3);
            pri.WriteCell(7, partnerName, 6);
            first = false;
        }
        // Undoes the offset of the rate codes: 29 prints as 27, and the two fixed slots print as
        // rate 0.
        const int rate = slot.code >= 2 ? slot.code - 2 : 0;
        pri.WriteInt(8, rate, 0);
        pri.WriteCell(9,
                      slot.code == kOutsideBaseCode ? QStringLiteral("-")
                      : slot.code == kExemptCode    ? p_.texts.value(ExemptLabel)
                                                    : p_.texts.value(TaxedRowLabel),
                      6);
        pri.WriteFloat(10, 2, slot.base, kVatCardRunAmountKind);
        pri.WriteFloat(11, 2, slot.vat, kVatCardRunAmountKind);
        pri.WriteFloat(12, 2, slot.base + slot.vat, kVatCardRunAmountKind);
        // The three switches share column 13; when several are on, the serial number wins over the
        // filing number, and that over the foreign code.
        if (p_.switches[VatSerialNumber])
            pri.WriteInt(13, header_.iktszam, 0);
        else if (p_.switches[VatFilingNumber])
            pri.WriteInt(13, vouchers::GetVoucherProcessNumber(filings_, header_), 0);
        else if (p_.switches[VatForeignCode])
            pri.WriteCell(13, VatCardRunText(header_.LBszam, 25).trimmed(), 6);
        pri.WriteCell(14, taxNumber, 6);
        if (p_.switches[VatCheckColumns]) {
            const int row = pri.Book->Row();
            // The sheet recomputes the VAT from base and rate, and the next column shows the
            // difference from the posted VAT: base 1000 at 27 gives 270, less a posted 270 leaves
            // 0.
            pri.WriteCell(16, u'=' + CellName(row, 10) + QStringLiteral("/100*") + CellName(row, 8), 105);
            pri.WriteCell(17, u'=' + CellName(row, 16) + u'-' + CellName(row, 11), 105);
        }
        pri.WriteCell(18, referring, 6);
        pri.NewLine();
    }
}

// The vouchers of the type by the key's date within the period.
bool TVatCardRun::Scan(const TYearFiles& files, int type, int sign, int keyNum)
{
    // Seeks the first voucher of the type on or after the period's start, by type, year, month and
    // day.
    std::array<char, 255> key{};
    key[0] = char(type);
    key[1] = char(p_.from.Year);
    key[2] = char(p_.from.Month);
    key[3] = char(p_.from.Day);
    TTopFile& headers = *files.headers;
    // Key 3 runs by tdatum and key 4 by kdatum. The date tested must be the one the key is ordered
    // by, or the walk would stop too early.
    const auto dateOf = [&] { return DateOf(keyNum == 3 ? header_.tdatum : header_.kdatum); };
    std::vector<schema::BIZTET_Record> items;
    std::vector<schema::BIZTET_Record> referenced;
    headers.DataLen = sizeof header_;
    for (bool read = headers.btrv(op::kGetGreaterOrEqual, &header_, uint8_t(keyNum), key.data());
         read && header_.btip == type && Compare(dateOf(), p_.to) <= 0;
         read = headers.btrv(op::kGetNext, &header_, uint8_t(keyNum), key.data())) {
        // False means that the user stopped the run; Execute then returns without writing a
        // summary.
        if (run_.Stopped())
            return false;
        // The seek key holds year, month and day only, whereas Compare looks at all four bytes, so
        // the lower bound is checked again on the full date.
        if (header_.stat == 0 || Compare(dateOf(), p_.from) < 0)
            continue;
        run_.Progress([this] {
            const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
            return QString::number(header_.btip) + QStringLiteral(" / ") + two(header_.bdatum[0]) + u'.'
                   + two(header_.bdatum[1]) + u'.' + two(header_.bdatum[2]);
        });
        ReadItems(files, items);
        const bool reversal = type == 9;
        // A reversal is computed with sign 1 and negated afterwards. Passing -1 would make
        // ComputeVoucherSlots refuse every reversal without VAT on the account, even with vouchers
        // without VAT switched on.
        std::optional<TVatSlots> voucher =
            ComputeVoucherSlots(p_.rules, header_, Reads(files, referenced), items, reversal ? 1 : sign);
        if (!voucher)
            continue;
        if (reversal)
            for (TVatSlot& slot : voucher->entries) {
                slot.base = -slot.base;
                slot.vat = -slot.vat;
            }
        // The slots already carry their sign, so they are added with 1; a reversed VAT of 270
        // reaches both the rows and the summary as -270.
        AddSlotsToSummary(*voucher, summary_, 1);
        WriteRows(files, *voucher);
        headers.DataLen = sizeof header_;
    }
    return true;
}

// With VAT by fulfilment date the year before (for a period from January)
// and the year after (for a period to December) hold vouchers of the period.
bool TVatCardRun::ScanAllYears(int type, int sign)
{
    const int year = p_.year;
    // Checked before the year's files are requested, since a neighbouring year need not have any.
    const auto exists = [](int y) { return VatCardRunDataFileExists(YearFileName(y)); };
    // Adding 99 and wrapping steps back one year without going below zero: year 0 gives 99.
    if (p_.from.Month == 1 && exists(year - 1) && !Scan(CachedFilesOf((year + 99) % 100), type, sign, 3))
        return false;
    if (p_.to.Month == 12 && exists(year + 1) && !Scan(CachedFilesOf((year + 1) % 100), type, sign, 3))
        return false;
    // The own year comes last, so vouchers from the neighbouring years' files stand above it
    // within each type.
    return Scan(CachedFilesOf(year), type, sign, 3);
}

void TVatCardRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(p_.rules.customer ? CustomerTitle : SupplierTitle), QStringLiteral("FKV16"));
    // Styles the three lines that follow: the account, the period and the accumulation period.
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 3);
    pri.WriteCell(3, p_.texts.value(AccountLabel), 7);
    pri.WriteCell(4, p_.accountText, 6);
    pri.NewLine();
    pri.WriteCell(3, p_.texts.value(PeriodLabel), 7);
    pri.WriteCell(4, TF1Pri::FormatPeriodText(p_.from.Year, p_.from.Month, p_.from.Day, p_.to.Year, p_.to.Month,
                                              p_.to.Day),
                  6);
    pri.NewLine();
    pri.WriteCell(3, p_.texts.value(AccumulationLabel), 7);
    pri.WriteCell(4, TF1Pri::FormatPeriodText(p_.settleFrom.Year, p_.settleFrom.Month, p_.settleFrom.Day,
                                              p_.settleTo.Year, p_.settleTo.Month, p_.settleTo.Day),
                  6);
    pri.NewLine();
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    // The format string needs one letter for each column, hence its length of kColumns.
    pri.WriteRow(1, p_.texts.value(ColumnHeads), QString(kColumns, u'c'));
    pri.NewLine();
    pri.NewLine();
}

void TVatCardRun::WriteSummary()
{
    TF1Pri& pri = *pri_;
    pri.NewLine();
    // Covers the title line and one line for each rate code.
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), int(summary_.size()) + 1);
    pri.WriteCell(6, p_.texts.value(SummaryTitle), 6);
    pri.NewLine();
    double base = 0;
    double vat = 0;
    // The map runs in code order: items outside the base, exempt items, then the rates ascending.
    for (const auto& [code, sum] : summary_) {
        const QString label = code == kOutsideBaseCode ? p_.texts.value(OutsideBaseLabel)
                              : code == kExemptCode    ? p_.texts.value(ExemptLabel)
                                                       : QString::number(code - 2) + u' ' + p_.texts.value(RateLabel);
        pri.WriteCell(6, label, 6);
        pri.WriteFloat(10, 2, sum.base, kVatCardRunAmountKind);
        pri.WriteFloat(11, 2, sum.vat, kVatCardRunAmountKind);
        pri.WriteFloat(12, 2, sum.base + sum.vat, kVatCardRunAmountKind);
        pri.NewLine();
        // Items outside the tax base get their line but stay out of the grand total: with 50
        // outside, 100 exempt and 1000 at a rate, the total base is 1100.
        if (code != kOutsideBaseCode) {
            base += sum.base;
            vat += sum.vat;
        }
    }
    pri.NewLine();
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(6, p_.texts.value(GrandTotalLabel), 6);
    pri.WriteFloat(10, 2, base, kVatCardRunAmountKind);
    pri.WriteFloat(11, 2, vat, kVatCardRunAmountKind);
    pri.WriteFloat(12, 2, base + vat, kVatCardRunAmountKind);
    pri.NewLine();
    pri.NewLine();
    pri.NewLine();
}

// Prepares the shared files and the sheet, scans the vouchers type by type, then the reversals,
// and writes the summary once all of them are in. A stopped scan ends the run at once.
void TVatCardRun::Execute()
{
    partners_ = man_.Ugyfel();
    partners_->ErrorMsg = false;
    articles_ = man_.Ctorzs();
    articles_->ErrorMsg = false;
    if (VatCardRunDataFileExists(QStringLiteral("PROTET.BDT")))
        filings_ = man_.Protet();
    // The page head callback writes through pri_, so pri_ must be assigned before the first
    // NewPage.
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(Widths),
                                    run_.Options().pageFeed);
    pri_->NewPage(false);
    const std::array<int, 4> own = p_.rules.customer ? std::array{1, 3, 5, 7} : std::array{2, 4, 6, 8};
    const std::array<int, 4> other = p_.rules.customer ? std::array{2, 4, 6, 8} : std::array{1, 3, 5, 7};
    const TYearFiles& current = CachedFilesOf(p_.year);
    // Each own type is followed by its counterpart with sign -1; a customer card goes 1, 2, 3, 4
    // and so on, a supplier card 2, 1, 4, 3.
    for (size_t i = 0; i < own.size(); ++i)
        for (const auto& [type, sign] : {std::pair{own[i], 1}, std::pair{other[i], -1}}) {
            // Fulfilment dates can reach into the neighbouring years' files, while a scan by
            // posting date stays within the current year.
            const bool scanned = p_.byFulfilmentDate ? ScanAllYears(type, sign) : Scan(current, type, sign, 4);
            if (!scanned)
                return;
        }
    // Reversals go by posting date in the current year, whichever date the other types use.
    if (!Scan(current, 9, 1, 4))
        return;
    WriteSummary();
    if (!p_.rules.customer && p_.switches[VatSettlements])
        ListSettledSupplierInvoices();
}

// Something settles the invoice up to the accumulation period's end; when
// the next year holds its opening copy, that copy is settled there too.
bool TVatCardRun::IsSettledSupplierInvoice(const TYearFiles& files)
{
    const QByteArray anyAccount(8, ' ');
    vouchers::TKiegyenlitList list;
    uint8_t date4[4];
    std::memcpy(date4, &p_.settleTo, 4);
    vouchers::CollectVoucherSettlements(files.references, files.items, kSupplierInvoice, false, nullptr, list, false,
                                        date4, anyAccount, header_);
    // Amounts up to 0.1 count as nothing, so a rounding remainder does not make an invoice
    // settled.
    if (SettledSum(list) <= 0.1)
        return false;
    const int next = (p_.year + 1) % 100;
    // With no file for the next year there is no opening copy to look at, and this year's
    // settlements decide.
    if (!VatCardRunDataFileExists(YearFileName(next)))
        return true;
    const TYearFiles& nextFiles = CachedFilesOf(next);
    schema::BIZFEJ_Record copy = header_;
    // The opening copy keeps the type and number of the invoice and is dated 1 January of the next
    // year, so replacing the date in the header gives its key.
    const uint8_t opening[3] = {uint8_t(next), 1, 1};
    std::memcpy(copy.bdatum, opening, 3);
    std::array<char, 255> key{};
    std::memcpy(key.data(), &copy, 12);
    nextFiles.references->DataLen = sizeof copy;
    // An invoice without a copy was not carried forward, so the settlements found above are
    // enough.
    if (!nextFiles.references->btrv(op::kGetEqual, &copy, 0, key.data()))
        return true;
    list.clear();
    vouchers::CollectVoucherSettlements(nextFiles.references, nextFiles.items, kSupplierInvoice, false, nullptr, list,
                                        true, date4, anyAccount, copy);
    return SettledSum(list) >= 0.1;
}

// An invoice dated 1 January is an opening item: the voucher it carries
// forward, in the files of that voucher's year, followed back to one not
// dated 1 January. False when a voucher of the chain is missing.
bool TVatCardRun::FollowOpeningVoucher(const TYearFiles*& files)
{
    // A chain back over more years than the century holds is broken.
    for (int step = 0; step < 100 && header_.bdatum[1] == 1 && header_.bdatum[2] == 1; ++step) {
        // The year of the voucher referred to selects the files to search.
        const int year = header_.hdatum[1];
        // Type 0 means that the opening item refers to nothing. The file check is needed only for
        // other years, since the current year's files are already in use.
        if (header_.htip == 0 || (year != p_.year && !VatCardRunDataFileExists(YearFileName(year))))
            return false;
        // Also moves the caller's pointer, so that the items are then read from the year in which
        // the voucher was found.
        files = &CachedFilesOf(year);
        std::array<char, 255> key{};
        key[0] = char(header_.htip);
        std::memcpy(&key[1], header_.hszam, 8);
        std::memcpy(&key[9], header_.hdatum + 1, 3);
        schema::BIZFEJ_Record referenced{};
        files->references->DataLen = sizeof referenced;
        if (!files->references->btrv(op::kGetEqual, &referenced, 0, key.data()))
            return false;
        // From here on header_ is the earlier voucher. When a later step fails, header_ and files
        // stay where the chain broke, so the caller must drop the invoice.
        header_ = referenced;
    }
    // Still false if the steps ran out while the voucher was dated 1 January.
    return !(header_.bdatum[1] == 1 && header_.bdatum[2] == 1);
}

// The supplier invoices settled in the accumulation period, on a sheet of
// their own, with their totals.
bool TVatCardRun::ListSettledSupplierInvoices()
{
    TF1Pri& pri = *pri_;
    pri.NewPage(true);
    const bool byFulfilment = p_.byFulfilmentDate;
    const int keyNum = byFulfilment ? 3 : 4;
    const TYearFiles& current = CachedFilesOf(p_.year);
    std::array<char, 255> key{};
    key[0] = char(kSupplierInvoice);
    // By posting date an accumulation from another year starts at the file's beginning.
    if (byFulfilment || p_.settleFrom.Year == p_.year) {
        // Left out, these bytes stay 0 and the seek lands on the first voucher of the type.
        key[1] = char(p_.settleFrom.Year);
        key[2] = char(p_.settleFrom.Month);
        key[3] = char(p_.settleFrom.Day);
    }
    const auto dateOf = [&](const schema::BIZFEJ_Record& h) { return DateOf(byFulfilment ? h.tdatum : h.kdatum); };
    TVatSummary settled;
    std::vector<schema::BIZTET_Record> items;
    std::vector<schema::BIZTET_Record> referenced;
    // The walk keeps its record apart from header_, because following an opening item replaces
    // header_ while the loop condition still needs the invoice's own type and date.
    schema::BIZFEJ_Record invoice{};
    TTopFile& headers = *current.headers;
    headers.DataLen = sizeof invoice;
    for (bool read = headers.btrv(op::kGetGreaterOrEqual, &invoice, uint8_t(keyNum), key.data());
         read && invoice.btip == kSupplierInvoice && Compare(dateOf(invoice), p_.to) <= 0;
         read = headers.btrv(op::kGetNext, &invoice, uint8_t(keyNum), key.data())) {
        headers.DataLen = sizeof invoice;
        if (invoice.stat == 0 || dateOf(invoice).Year >= 80)
            continue;
        if (run_.Stopped())
            return false;
        header_ = invoice;
        ReadItems(current, items);
        // The first item alone decides whether this is an import invoice; a parameter code of 0
        // turns the test off.
        const bool import = p_.importCode != 0 && !items.empty() && items.front().kod == p_.importCode;
        // Settlement is judged on the invoice as it stands in the current year, so this must come
        // before header_ moves back to the voucher it carries forward.
        if (import || !IsSettledSupplierInvoice(current))
            continue;
        const TYearFiles* files = &current;
        if (!FollowOpeningVoucher(files))
            continue;
        // The header and the files may both have changed, so the items read for the import test no
        // longer apply; rates and bases come from the original voucher.
        ReadItems(*files, items);
        std::optional<TVatSlots> voucher = ComputeVoucherSlots(p_.rules, header_, Reads(*files, referenced), items, 1);
        if (!voucher)
            continue;
        AddSlotsToSummary(*voucher, settled, 1);
        WriteRows(*files, *voucher);
    }
    double base = 0;
    double vat = 0;
    // This total runs over every code, the one for items outside the base included.
    for (const auto& [code, sum] : settled) {
        base += sum.base;
        vat += sum.vat;
    }
    pri.NewLine();
    pri.WriteCell(6, p_.texts.value(SettledTotalLabel), 6);
    pri.WriteFloat(10, 2, base, kVatCardRunAmountKind);
    pri.WriteFloat(11, 2, vat, kVatCardRunAmountKind);
    pri.WriteFloat(12, 2, base + vat, kVatCardRunAmountKind);
    pri.NewLine();
    return true;
}

} // namespace

void TVatCard::Execute(listings::TListingRun& run)
{
    // The run object keeps references to the parameters and to run, so it lives only for this
    // call, and each Execute starts with an empty summary and no cached files.
    TVatCardRun(params_, run).Execute();
}

} // namespace ledger
