/*
 * Gathers a VAT return from the voucher files in two passes, first for the output and then for the
 * input VAT account. Execute sets up the years' files, and each pass walks the headers by type and
 * date, then the stornos. A header that fits the period goes to ClassifyVoucher, which asks
 * AnalyseVoucher whether it takes part, turns its items into postings and adds them to the totals,
 * the partner sums and the listing. The scans read pass_ and vatAccount_, so Pass sets both first.
 * The unpaid supplier invoices come last and add listing rows only.
 */
#include "app/tax/rules/VatReturnRun.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/Settlements.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/TPrfStdDates.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>

namespace tax {

using vouchers::THeader;
using vouchers::TRow;
namespace op = engine::op;

namespace {

constexpr int kStorno = 9;
constexpr int kImportVatParameter = 12;
const QString kVatReturnRunLeftOut = QStringLiteral("Kimaradt");
const QString kUnpaid = QStringLiteral("Halmozott teljesítettlen szállítók");

// The key is copied into a zeroed buffer of the engine's full key length, so callers can pass a
// short one. Error messages are off during the read and then set back, as a missing record is an
// ordinary answer here; any other failed read gives false too.
template <typename Record>
bool VatReturnRunReadKey(TTopFile* file, uint8_t keyNum, const void* key, int keyLength, Record& record)
{
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file->DataLen = sizeof record;
    const bool showErrors = file->ErrorMsg;
    file->ErrorMsg = false;
    const bool found = file->btrv(op::kGetEqual, &record, keyNum, buffer);
    file->ErrorMsg = showErrors;
    return found;
}

bool ReadItem(TTopFile* biztet, const THeader& header, int line, TRow& row)
{
    uint8_t key[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(header, uint8_t(line), key);
    return VatReturnRunReadKey(biztet, 0, key, sizeof key, row);
}

// The compared length of an account: its characters before the first blank.
bool AccountMatches(const QByteArray& vatAccount, const char* account)
{
    // Only the part before the first blank counts, so 466 padded to eight characters matches 4661
    // as well as 466.
    int length = 0;
    while (length < vatAccount.size() && length < 8 && vatAccount[length] != ' ')
        ++length;
    return std::memcmp(vatAccount.constData(), account, size_t(length)) == 0;
}

// Century, year, month and day lie in this order, one byte each, so comparing bytes puts dates in
// time order.
int Compare4(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, 4); }

} // namespace

// The headers and items of one year's files; the master records (movement
// codes, partners, articles) always of the business year.
struct TVatReturnRun::TYearFiles {
    TTopMan* man = nullptr;
    int year = 0;
    TTopFile* bizfej = nullptr;  // the walk
    TTopFile* lookup = nullptr;  // reads of other headers beside the walk
    TTopFile* biztet = nullptr;
    TTopFile* mozgas = nullptr;
    TTopFile* ugyfel = nullptr;
    TTopFile* ctorzs = nullptr;

    TYearFiles(TTopMan* tables, TTopMan* master) : man(tables), year(tables->Year)
    {
        bizfej = man->Bizfej();
        // The second header handle is needed because a read through the walk's own handle would
        // move its position, and the next kGetNext would go on from the wrong voucher.
        man->ForceNew = true;
        lookup = man->Bizfej();
        man->ForceNew = false;
        biztet = man->Biztet();
        mozgas = master->Mozgas();
        ugyfel = master->Ugyfel();
        ctorzs = master->Ctorzs();
    }
};

int TVatRunParams::StartMonth() const
{
    if (quarter >= 0 && quarter <= 3)
        return quarter * 3 + 1;
    if (quarter == 4)
        return 1;
    return month + 1;
}

// Looks at the month alone; the year is no part of the test. Quarter 1 covers months 4 to 6.
bool TVatRunParams::MonthInPeriod(int periodMonth) const
{
    if (quarter == 4)
        return true;
    if (quarter >= 0)
        return periodMonth >= quarter * 3 + 1 && periodMonth <= quarter * 3 + 3;
    return periodMonth == month + 1;
}

bool TVatRunParams::FirstPeriodOfYear() const
{
    return quarter == 0 || quarter == 4 || (quarter < 0 && month == 0);
}

QString MissingCellsText(const TVatRunResult& result)
{
    QStringList lines;
    for (const auto& [cell, amount] : result.missing)
        lines << QStringLiteral("Nincs sora a bevallásban: %1 %2 %, nettó %3, adó %4")
                     .arg(cell.first)
                     .arg(cell.second)
                     .arg(amount.base, 0, 'f', 2)
                     .arg(amount.vat, 0, 'f', 2);
    return lines.join(QLatin1Char('\n'));
}

// Both arguments are kept by reference and must outlive the run.
TVatReturnRun::TVatReturnRun(const TVatRunParams& params, TVatRunResult& result)
    : params_(params), result_(result), generation_(GenerationOfYear(params.year))
{
}

TVatReturnRun::~TVatReturnRun() = default;

// The answer is latched in the result: after one true the callback is not asked again, and the
// later scans end at their first voucher too.
bool TVatReturnRun::IsStopped()
{
    if (!result_.stopped && Stopped && Stopped())
        result_.stopped = true;
    return result_.stopped;
}

void TVatReturnRun::Execute()
{
    settings_ = std::make_unique<vouchers::TVoucherSettings>(vouchers::TVoucherSettings::Current());
    supplierAccounts_ = {};
    vouchers::LoadAccountList(supplierAccounts_, 1);
    result_ = TVatRunResult{};
    years_.clear();
    years_.reserve(3);
    // The order counts: the scans take the current year from index 0, and UnpaidSupplierInvoices
    // takes the next year, when there is one, from the end.
    years_.emplace_back(params_.current, params_.current);
    if (params_.previous)
        years_.emplace_back(params_.previous, params_.current);
    if (params_.next)
        years_.emplace_back(params_.next, params_.current);
    Pass(1);
    Pass(2);
    if (params_.analytics)
        UnpaidSupplierInvoices();
}

void TVatReturnRun::Pass(int pass)
{
    pass_ = pass;
    vatAccount_ = (pass == 1 ? params_.outputVatAccount : params_.inputVatAccount).leftJustified(8, ' ', true);
    // Odd types go with the output account and even ones with the input account; stornos are
    // walked in both passes and sorted out by AnalyseVoucher.
    for (int btip : pass == 1 ? std::array{1, 3, 5, 7} : std::array{2, 4, 6, 8})
        ScanType(btip);
    ScanStornos();
}

const uint8_t* TVatReturnRun::PeriodDate(const THeader& header) const
{
    return params_.byFulfilment ? header.tdatum : header.kdatum;
}

bool TVatReturnRun::Declared(const THeader& header) const
{
    return header.afaidoszak != 0;
}

void TVatReturnRun::ScanType(int btip)
{
    if (!params_.byFulfilment) {
        ScanTypeIn(years_[0], btip);
        return;
    }
    // The other years' files give the vouchers fulfilled in this period.
    const bool withPrevious = params_.FirstPeriodOfYear();
    const bool withNext = params_.quarter == 3 || params_.quarter == 4 || (params_.quarter < 0 && params_.month == 11);
    for (size_t i = 1; i < years_.size(); ++i) {
        const bool previous = years_[i].man == params_.previous;
        if ((previous && withPrevious) || (!previous && withNext))
            ScanTypeIn(years_[i], btip);
    }
    ScanTypeIn(years_[0], btip);
}

void TVatReturnRun::ScanTypeIn(TYearFiles& files, int btip)
{
    // Must be the index ordered by the date PeriodDate returns, 3 for tdatum and 4 for kdatum,
    // because the loops below end at the first voucher out of range.
    const uint8_t keyNum = params_.byFulfilment ? 3 : 4;
    const int startMonth = params_.StartMonth();
    THeader header;
    uint8_t key[engine::kMaxKeyLength] = {};
    files.bizfej->DataLen = sizeof header;
    // Undeclared vouchers of types 2 and 6 from the earlier months of the year are taken in as
    // well: for an April return, those of January to March. They are passed with inPeriod false,
    // so ListLeftOutItems is not called for them.
    if (params_.earlierDeductible && (btip == 2 || btip == 6) && !params_.FirstPeriodOfYear()) {
        key[0] = uint8_t(btip);
        key[1] = uint8_t(params_.year);
        key[2] = 1;
        key[3] = 1;
        bool ok = files.bizfej->btrv(op::kGetGreaterOrEqual, &header, keyNum, key);
        while (ok && header.btip == btip && PeriodDate(header)[1] == params_.year
               && PeriodDate(header)[2] < startMonth && !IsStopped()) {
            if (header.stat != 0 && !Declared(header))
                ClassifyVoucher(files, header, false);
            // A Btrieve call hands the record's length back through the length it was given, so
            // the buffer size is set again before each read.
            files.bizfej->DataLen = sizeof header;
            ok = files.bizfej->btrv(op::kGetNext, &header, keyNum, key);
        }
    }
    // The first walk leaves its last key here; a zero day byte makes the new walk start before the
    // first of the month.
    std::memset(key, 0, sizeof key);
    key[0] = uint8_t(btip);
    key[1] = uint8_t(params_.year);
    key[2] = uint8_t(startMonth);
    PackedDate yearStart, yearEnd;
    TPrfStdBusinessYear::YearStartDatum(yearStart);
    TPrfStdBusinessYear::YearEndDatum(yearEnd);
    auto inPeriod = [&](const THeader& h) {
        const uint8_t* date = PeriodDate(h);
        if (params_.quarter == 4)
            return Compare4(date, &yearStart.Century) >= 0 && Compare4(date, &yearEnd.Century) <= 0;
        return date[1] == params_.year && params_.MonthInPeriod(date[2]);
    };
    files.bizfej->DataLen = sizeof header;
    bool ok = files.bizfej->btrv(op::kGetGreaterOrEqual, &header, keyNum, key);
    while (ok && header.btip == btip && inPeriod(header) && !IsStopped()) {
        const bool declared = Declared(header);
        if (header.stat != 0 && ((params_.declared && declared) || (params_.undeclared && !declared)))
            ClassifyVoucher(files, header, true);
        files.bizfej->DataLen = sizeof header;
        ok = files.bizfej->btrv(op::kGetNext, &header, keyNum, key);
    }
}

void TVatReturnRun::ScanStornos()
{
    TYearFiles& files = years_[0];
    const uint8_t keyNum = params_.byFulfilment ? 3 : 4;
    PackedDate yearStart, yearEnd;
    TPrfStdBusinessYear::YearStartDatum(yearStart);
    TPrfStdBusinessYear::YearEndDatum(yearEnd);
    THeader header;
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key holds the type alone, so the walk meets all stornos of the current file and filters
    // them instead of stopping at the first date outside. The business-year test is needed beside
    // MonthInPeriod, which would also accept the same month of another year.
    key[0] = kStorno;
    files.bizfej->DataLen = sizeof header;
    bool ok = files.bizfej->btrv(op::kGetGreaterOrEqual, &header, keyNum, key);
    while (ok && header.btip == kStorno && !IsStopped()) {
        const uint8_t* date = PeriodDate(header);
        const bool inYear = Compare4(date, &yearStart.Century) >= 0 && Compare4(date, &yearEnd.Century) <= 0;
        const bool declared = Declared(header);
        if (inYear && ((params_.declared && declared) || (params_.undeclared && !declared))
            && params_.MonthInPeriod(date[2]) && header.stat != 0)
            ClassifyVoucher(files, header, true);
        files.bizfej->DataLen = sizeof header;
        ok = files.bizfej->btrv(op::kGetNext, &header, keyNum, key);
    }
}

// Types 1, 3, 5 and 7 normally carry the VAT account on the credit side, types 2, 4, 6 and 8 on
// the debit side. A match on the other side alone sets reversed, and ClassifyVoucher then turns
// the sign of the amounts; a match on both sides counts as normal.
bool TVatReturnRun::IsOnVatAccount(const THeader& header, const TRow& row, bool& reversed) const
{
    reversed = false;
    const bool debit = AccountMatches(vatAccount_, row.fk1);
    const bool credit = AccountMatches(vatAccount_, row.fk2);
    const int btip = header.btip;
    if (btip == 1 || btip == 3 || btip == 5 || btip == 7) {
        reversed = !credit && debit;
        return credit || debit;
    }
    if (btip == 2 || btip == 4 || btip == 6 || btip == 8) {
        reversed = !debit && credit;
        return debit || credit;
    }
    if (btip != kStorno)
        return false;
    // A storno is booked opposite to the voucher it reverses, so 1, 5 and 7 are looked for in
    // debit and 2, 6 and 8 in credit. For 3 and 4 either side will do.
    switch (header.htip) {
    case 1:
    case 5:
    case 7:
        return debit;
    case 2:
    case 6:
    case 8:
        return credit;
    case 3:
    case 4:
        reversed = debit || credit;
        return reversed;
    default:
        return false;
    }
}

bool TVatReturnRun::AnalyseVoucher(TYearFiles& files, const THeader& header)
{
    bool baseLine = false, vatLines = false, relevantVat = false;
    for (int line = 1; line <= header.tetdb; ++line) {
        TRow row;
        if (!ReadItem(files.biztet, header, line, row))
            continue;
        if (row.tettip == Tam || row.tettip == Taxable)
            baseLine = true;
        if (row.tettip == VatLine) {
            vatLines = true;
            bool reversed = false;
            relevantVat = relevantVat || IsOnVatAccount(header, row, reversed);
        }
    }
    // VAT lines on other accounts alone shut the voucher out of this pass, even when it has a base
    // line.
    if (vatLines && !relevantVat)
        return false;
    if (header.btip == kStorno) {
        if (!baseLine && !relevantVat)
            return false;
        // Stornos come up in both passes, and one with base lines alone names no VAT account. The
        // type it reverses then decides: 1 and 7 belong to the first pass, 2 and 8 to the second.
        if (pass_ == 2 && (header.htip == 1 || header.htip == 7))
            return false;
        if (pass_ == 1 && (header.htip == 2 || header.htip == 8))
            return false;
    }
    if (Action)
        Action(BizIdText(&header, u'b'));
    return baseLine || relevantVat;
}

bool TVatReturnRun::CreditOutsidePeriod(TYearFiles& files, const THeader& header)
{
    if (generation_ != TGeneration::Y2005 || header.etip != 2)
        return false;
    uint8_t key[vouchers::kVoucherKeyLength];
    // The voucher key is the type, the eight-byte number and the date without its century, hence
    // hdatum + 1. The lookup handle lets the walk keep its place, and a referenced voucher that is
    // not found counts as inside the period.
    key[0] = header.htip;
    std::memcpy(key + 1, header.hszam, 8);
    std::memcpy(key + 9, header.hdatum + 1, 3);
    THeader referenced;
    if (!VatReturnRunReadKey(files.lookup, 0, key, sizeof key, referenced))
        return false;
    const uint8_t* date = PeriodDate(referenced);
    if (params_.quarter == 4)
        return date[1] != params_.year;
    return !params_.MonthInPeriod(date[2]);
}

void TVatReturnRun::PostAmount(TYearFiles& files, const QString& row, const THeader& header, uint16_t kod,
                               double vat, double base, int rate)
{
    TListedAmount amount;
    amount.row = row;
    amount.idText = BizIdText(&header, u'b');
    amount.kod = kod;
    amount.vat = vat;
    amount.base = base;
    amount.rate = rate;
    // The header record begins with its key fields, so its first bytes are the voucher key; with
    // it and the file's year the closure finds the header again.
    std::memcpy(amount.key.data(), &header, amount.key.size());
    amount.fileYear = files.year;
    result_.rows.push_back(std::move(amount));
}

void TVatReturnRun::ListLeftOutItems(TYearFiles& files, const THeader& header)
{
    const QByteArray vatArticle = params_.vatArticle.leftJustified(8, ' ', true);
    for (int line = 1; line <= header.tetdb; ++line) {
        TRow row;
        if (!ReadItem(files.biztet, header, line, row))
            continue;
        if (std::memcmp(row.ckod, vatArticle.constData(), 8) == 0 || row.tettip == Ank)
            continue;
        const bool vat = row.tettip == VatLine;
        PostAmount(files, kVatReturnRunLeftOut, header, row.kod, vat ? row.ertek : 0, vat ? 0 : row.ertek, row.afa);
    }
}

void TVatReturnRun::ClassifyVoucher(TYearFiles& files, const THeader& header, bool inPeriod)
{
    if (!AnalyseVoucher(files, header)) {
        // A storno is not listed here, as the pass it does not belong to would otherwise report it
        // as left out.
        if (RowsOf2006(generation_) && inPeriod && header.btip != kStorno)
            ListLeftOutItems(files, header);
        return;
    }
    // A missing partner passes no partner test.
    TPartnerFacts partner;
    partner.ownEuPrefix = params_.ownEuPrefix;
    schema::UGYFEL_Record partnerRecord;
    if (VatReturnRunReadKey(files.ugyfel, 0, header.ugyf, 6, partnerRecord)) {
        partner.euNumber = QByteArray(partnerRecord.euadoszam, 20).trimmed();
        partner.privatePerson = partnerRecord.res321 == 1;  // the private-person flag
        partner.nato = partnerRecord.nato == 1;
        partner.eva = partnerRecord.eva == 1;
    }

    const bool storno = header.btip == kStorno;
    THeader reversedVoucher = vouchers::ZeroHeader();
    bool reversed = false;
    if (storno) {
        reversedVoucher.btip = header.htip;
        std::memcpy(reversedVoucher.bszam, header.hszam, 8);
        std::memcpy(reversedVoucher.bdatum, header.hdatum + 1, 3);
    } else {
        // Starts true so that a voucher without VAT lines, let in for its base line, goes on. The
        // loop settles reversed before any amount is posted.
        bool onAccount = true;
        for (int line = 1; line <= header.tetdb; ++line) {
            TRow row;
            if (ReadItem(files.biztet, header, line, row) && row.tettip == VatLine)
                onAccount = IsOnVatAccount(header, row, reversed);
        }
        if (!onAccount)
            return;
    }

    const bool creditOutside = CreditOutsidePeriod(files, header);
    for (int line = 1; line <= header.tetdb; ++line) {
        TRow row;
        if (!ReadItem(files.biztet, header, line, row))
            continue;
        TItemFacts item;
        item.relation = row.tettip;
        item.rate = row.afa;
        double amount = row.ertek;
        const QByteArray article(row.ckod, 8);
        // A gross amount is brought back to net: at 27 % a value of 127 gives 127 / 127 * 100 =
        // 100.
        if (vouchers::IsGrossPriceArticle(article, files.ctorzs, header.ugyf, files.ugyfel, header.btip, row.tettip,
                                          row.kod, *settings_))
            amount = amount / (row.afa + 100) * 100;
        if (reversed)
            amount = -amount;
        uint16_t kod = row.kod;
        if (storno) {
            // The movement code comes from the same line of the reversed voucher when that can be
            // read, so the storno is placed as that voucher was, with the opposite sign.
            TRow reversedRow;
            if (ReadItem(files.biztet, reversedVoucher, line, reversedRow))
                kod = reversedRow.kod;
            amount = -amount;
        }
        item.amount = amount;
        schema::MOZGAS_Record movement;
        if (kod == 0 || !VatReturnRunReadKey(files.mozgas, 0, &kod, 2, movement)) {
            // Without its movement code the item cannot be placed: listed apart.
            const bool vat = row.tettip == VatLine;
            PostAmount(files, kVatReturnRunLeftOut, header, kod, vat ? amount : 0, vat ? 0 : amount, row.afa);
            continue;
        }
        item.parameter = movement.ado;
        item.advance = generation_ == TGeneration::Y2004 && line == 1 && (header.btip == 3 || header.btip == 7)
                       && Ert().IsAdvanceMove(header.btip, kod);
        const TClassification classified = ClassifyItem(generation_, item, partner, creditOutside);
        // One item may give several postings. Those without a cell are added to the totals and
        // listed like the others, but also gathered in missing so that MissingCellsText can report
        // them; zero postings are kept out of it.
        for (const TPosting& posting : classified.postings) {
            result_.totals.Add(posting);
            if (!posting.hasCell && (posting.base != 0 || posting.vat != 0)) {
                TMissingCell& missing = result_.missing[{posting.row, posting.rate}];
                missing.base += posting.base;
                missing.vat += posting.vat;
            }
            PostAmount(files, posting.row, header, 0, posting.vat, posting.base, posting.rate);
        }
        if (classified.toEuSales)
            result_.euSales[partner.euNumber] += classified.euSale;
        if (classified.toEuPurchases)
            result_.euPurchases[partner.euNumber] += classified.euPurchase;
    }
}

void TVatReturnRun::UnpaidSupplierInvoices()
{
    TYearFiles& files = years_[0];
    PackedDate periodEnd{uint8_t(TPrfStdDates::CenturyOf(params_.year)), uint8_t(params_.year),
                         uint8_t(params_.StartMonth()), 1};
    // Finds the last day of the period by going to the first day after it and one day back. For
    // quarter 3 of 2006 the month becomes 10 + 3 = 13, which turns into January 2007, and the day
    // before is 31 December 2006.
    const int months = params_.quarter == 4 ? 12 : params_.quarter >= 0 ? 3 : 1;
    int month = periodEnd.Month + months;
    int year = periodEnd.Century * 100 + periodEnd.Year;
    while (month > 12) {
        month -= 12;
        ++year;
    }
    periodEnd = {uint8_t(year / 100), uint8_t(year % 100), uint8_t(month), 1};
    TPrfStdDates::PrevDay(periodEnd);
    const QString periodEndText = TPrfStdDates::DatumToStr(periodEnd);

    PackedDate from;
    TPrfStdDates::DateToDatum(from, params_.accumulateFrom);
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = 2;
    // When the walk goes by kdatum and accumulation starts in another year, the key stays at type
    // 2 alone and the walk starts at the file's first such voucher.
    if (params_.byFulfilment || from.Year == params_.year) {
        key[1] = from.Year;
        key[2] = from.Month;
        key[3] = from.Day;
    }
    PackedDate until;
    TPrfStdDates::DateToDatum(until, params_.accumulateUntil);
    const uint8_t keyNum = params_.byFulfilment ? 3 : 4;
    // The walk uses the lookup handle because CollectVoucherSettlements is given the bizfej handle
    // and may move it. The filter holds the walk to type 2, so the loop has no type test of its
    // own.
    TTopFile* bizfej = files.lookup;
    vouchers::ops::TScopedWhere where(*bizfej, QStringLiteral("(btip=2) and (stat<>0)"));
    THeader header;
    bizfej->DataLen = sizeof header;
    bool ok = bizfej->btrv(op::kGetGreaterOrEqual, &header, keyNum, key);
    while (ok && !IsStopped()) {
        const uint8_t* date = PeriodDate(header);
        PackedDate periodDate{date[0], date[1], date[2], date[3]};
        if (TPrfStdDates::DatumToStr(periodDate) > periodEndText)
            break;
        const QString id = BizIdText(&header, u'b');
        if (Action)
            Action(id);
        TRow first;
        schema::MOZGAS_Record movement;
        // An invoice whose first item has movement parameter 12 is passed over; if the item or its
        // code cannot be read, it is treated as an ordinary one.
        const bool importVat = ReadItem(files.biztet, header, 1, first)
                               && VatReturnRunReadKey(files.mozgas, 0, &first.kod, 2, movement)
                               && movement.ado == kImportVatParameter;
        if (date[1] < 80 && !importVat) {
            const double amount = vouchers::SumVoucherAccountAmount(supplierAccounts_, header, files.biztet, 1);
            // Settlements are weighed against the sum on the supplier accounts, set in a copy so
            // that header stays as read.
            THeader invoice = header;
            invoice.ertek = amount;
            vouchers::TKiegyenlitList settled;
            uint8_t untilDate[4] = {until.Century, until.Year, until.Month, until.Day};
            const QByteArray whole(8, ' ');
            const double open = vouchers::CollectVoucherSettlements(files.bizfej, files.biztet, 2, false, nullptr,
                                                                    settled, false, untilDate, whole, invoice);
            bool paid = open <= 0.1;
            if (!paid && params_.next) {
                TYearFiles& next = years_.back();
                THeader carried = invoice;
                // In the next year's files the invoice is looked for under 1 January of that year:
                // year 6 gives 07-01-01, and year 99 wraps to 00.
                carried.bdatum[0] = uint8_t((params_.year + 1) % 100);
                carried.bdatum[1] = 1;
                carried.bdatum[2] = 1;
                vouchers::TKiegyenlitList nextSettled;
                const double nextOpen = vouchers::CollectVoucherSettlements(
                    next.bizfej, next.biztet, 2, false, nullptr, nextSettled, false, untilDate, whole, carried);
                paid = nextOpen < 0.1;
            }
            if (!paid)
                for (int line = 1; line <= header.tetdb; ++line) {
                    TRow row;
                    if (!ReadItem(files.biztet, header, line, row))
                        continue;
                    const bool vat = row.tettip == VatLine;
                    PostAmount(files, kUnpaid, header, 0, vat ? row.ertek : 0, vat ? 0 : row.ertek, row.afa);
                }
        }
        bizfej->DataLen = sizeof header;
        ok = bizfej->btrv(op::kGetNext, &header, keyNum, key);
    }
}

} // namespace tax
