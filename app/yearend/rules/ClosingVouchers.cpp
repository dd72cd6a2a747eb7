/*
 * Turns account balances into closing vouchers in the record files. `SumAccountTurnover` adds up
 * an account's items between two days, `AddClosingEntry` keeps the balances worth posting, and
 * `WriteClosingVouchers` cuts that list into vouchers and inserts their items, headers and, when
 * the mirror files are given, the same amounts in up to ten other currencies. Records are built as
 * zeroed byte images whose text fields are padded with blanks, so keys and lookups match only on
 * text that went through `Fixed`. The functions hold no state of their own between calls, but
 * several read the system settings through `Sysr()`. The conversion tables at the end map old
 * codes to new ones from a workbook.
 */
#include "app/yearend/rules/ClosingVouchers.h"

#include "app/vouchers/CurrencyRates.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/ALTFEJ.h"
#include "schema/records/ALTTET.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <QFileInfo>

#include <cmath>
#include <cstring>

namespace yearend {

namespace op = engine::op;

namespace {

// Number of leading bytes that header, item and mirror records share; copying them is what ties
// the records of one voucher together.
constexpr int kVoucherKeyLength = 12;
constexpr int32_t kLargestVoucherId = 100000000;

// Year, month, day order makes a plain byte comparison of two such dates chronological, which
// `WalkAccount` relies on for its end day.
void Date3Of(const PackedDate& date, uint8_t* to)
{
    to[0] = date.Year;
    to[1] = date.Month;
    to[2] = date.Day;
}

void Date4Of(const PackedDate& date, uint8_t* to)
{
    to[0] = date.Century;
    Date3Of(date, to + 1);
}

// Writes exactly `width` bytes and no terminating zero: longer text is cut, shorter text is filled
// with blanks, and an empty text blanks the field.
void ClosingVouchersPut(char* field, const QByteArray& text, int width)
{
    std::memcpy(field, Fixed(text, width).constData(), size_t(width));
}

// One cursor of the turnover: the items of the account on the key between
// the two days, in key order.
template <typename Visit>
void WalkAccount(TTopFile& biztet, uint8_t keyNum, const QByteArray& account, const PackedDate& from,
                 const PackedDate& to, Visit visit)
{
    // The key starts as account plus first day with zeros behind, so the first read lands on the
    // earliest item of that day or the next later one.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, Fixed(account).constData(), kAccountLength);
    Date3Of(from, key + kAccountLength);
    uint8_t last[3];
    Date3Of(to, last);
    schema::BIZTET_Record item;
    for (bool found = biztet.btrv(op::kGetGreaterOrEqual, &item, keyNum, key); found;
         found = biztet.btrv(op::kGetNext, &item, keyNum, key)) {
        // `btrv` puts the key of the record found into `key`, so the end is seen there: either
        // another account begins or the day is past the last one. Items on the last day itself
        // still count.
        if (std::memcmp(key, Fixed(account).constData(), kAccountLength) != 0
            || std::memcmp(key + kAccountLength, last, 3) > 0)
            break;
        // Items with status 0 are passed over but do not end the walk.
        if (item.stat != 0)
            visit(item);
    }
}

} // namespace

QByteArray Fixed(const QByteArray& text, int width)
{
    return text.left(width).leftJustified(width, ' ');
}

// Keeps what stands before the first blank, so "ZA 12" gives "ZA" and a setting that begins with a
// blank gives an empty prefix.
QByteArray PrefixOf(const QByteArray& setting)
{
    const qsizetype blank = setting.indexOf(' ');
    return (blank < 0 ? setting : setting.left(blank)).trimmed();
}

// Walks the account twice, once on the debit key and once on the credit key, which is the next key
// number. Accounts starting with 6 or 7 use keys 3 and 4, the others 1 and 2.
TTurnover SumAccountTurnover(TTopFile& biztet, const QByteArray& account, bool aktiv, bool passziv,
                             const PackedDate& from, const PackedDate& to)
{
    const bool byOtherAccounts = account.startsWith('6') || account.startsWith('7');
    const uint8_t debitKey = byOtherAccounts ? 3 : 1;
    TTurnover sum;
    WalkAccount(biztet, debitKey, account, from, to, [&](const schema::BIZTET_Record& item) {
        // A negative amount counts as a positive one on the opposite side: a debit item of -50
        // adds 50 to the credit turnover. The balance is the same either way, but both turnovers
        // stay non-negative.
        const double amount = item.ertek;
        (amount >= 0 ? sum.debit : sum.credit) += std::fabs(amount);
        // Unlike the turnovers, this sum keeps the sign of the amount. Items of type 1 are left
        // out here, and items of type 2 in the credit walk below.
        if (aktiv && item.btip != 1)
            sum.aktivSum += amount;
    });
    WalkAccount(biztet, uint8_t(debitKey + 1), account, from, to, [&](const schema::BIZTET_Record& item) {
        const double amount = item.ertek;
        (amount >= 0 ? sum.credit : sum.debit) += std::fabs(amount);
        if (passziv && item.btip != 2)
            sum.passzivSum += amount;
    });
    return sum;
}

// Appends the posting that brings the account to zero, or nothing when the balance is within the
// threshold. The limit is checked only once an entry is really needed, so accounts without a
// balance never use it up.
void AddClosingEntry(TEntryList& entries, const QByteArray& account, const TTurnover& turnover,
                     const QString& runName)
{
    const double balance = turnover.debit - turnover.credit;
    // A cent stored in binary is a hair above or below 0.01.
    if (std::fabs(balance) <= kBalanceThreshold + 1e-9)
        return;
    if (int(entries.size()) >= kMaxEntries)
        throw EBorvikaException(QStringLiteral("Egy zárási menetben legfeljebb %1 tétel lehet (%2)")
                                    .arg(kMaxEntries)
                                    .arg(runName));
    TClosingEntry entry;
    const QByteArray blank(kAccountLength, ' ');
    // The account goes on the side it lacks: debit 300 and credit 500 give a balance of -200, so
    // it is debited with 200. The blank side is filled with the target account when the voucher is
    // written.
    entry.debit = balance < 0 ? Fixed(account) : blank;
    entry.credit = balance < 0 ? blank : Fixed(account);
    entry.amount = std::fabs(balance);
    entry.aktivSum = turnover.aktivSum;
    entry.passzivSum = turnover.passzivSum;
    entries.push_back(entry);
}

TVoucherFiles TVoucherFiles::Of(TTopMan& man, bool mirror)
{
    TVoucherFiles files;
    files.bizfej = man.Bizfej();
    files.biztet = man.Biztet();
    // Without the mirror the last three pointers stay as the struct sets them;
    // `WriteClosingVouchers` tests `alttet` and `altfej` for null to decide whether to mirror.
    if (mirror) {
        files.altfej = man.Altfej();
        files.alttet = man.Alttet();
        files.deviza = man.Deviza();
    }
    return files;
}

// The counter gets at least three digits: prefix "ZA" and counter 7 give "ZA007", while 1000 keeps
// its four digits.
QByteArray VoucherNumber(const QByteArray& prefix, int counter)
{
    return Fixed(prefix + QByteArray::number(counter).rightJustified(3, '0'));
}

// Fills everything known before the items exist. Item count, total and voucher id are set later by
// `WriteClosingVouchers`, so the image must not be inserted as it is returned.
std::array<uint8_t, 161> ClosingHeader(const QByteArray& number, const PackedDate& date)
{
    std::array<uint8_t, 161> image{};
    auto& header = *reinterpret_cast<schema::BIZFEJ_Record*>(image.data());
    header.btip = 0;
    ClosingVouchersPut(header.bszam, number, 8);
    Date3Of(date, header.bdatum);
    Date4Of(date, header.fdatum);
    Date4Of(date, header.edatum);
    Date4Of(date, header.tdatum);
    Date4Of(date, header.kdatum);
    ClosingVouchersPut(header.hszam, QByteArray(), 8);
    header.stat = 1;
    header.muser = uint8_t(PrgIni().UserNumber);
    Date3Of(date, header.mdatum);
    ClosingVouchersPut(header.ugyf, Sysr().ugyf, 6);
    return image;
}

std::array<uint8_t, 196> ClosingItem(const std::array<uint8_t, 161>& headerImage, int line, const QByteArray& debit,
                                     const QByteArray& credit, double amount)
{
    const auto& header = *reinterpret_cast<const schema::BIZFEJ_Record*>(headerImage.data());
    std::array<uint8_t, 196> image{};
    auto& item = *reinterpret_cast<schema::BIZTET_Record*>(image.data());
    // The item takes its voucher key from the header image, so the header's number and date must
    // be final before the first item is built.
    std::memcpy(&item, &header, kVoucherKeyLength);
    item.sor = uint8_t(line);
    std::memcpy(item.fdatum, header.fdatum, 4);
    std::memcpy(item.edatum, header.edatum, 4);
    std::memcpy(item.tdatum, header.tdatum, 4);
    std::memcpy(item.kdatum, header.kdatum, 4);
    std::memcpy(item.ugyf, header.ugyf, 6);
    item.kod = Sysr().tfkv;
    ClosingVouchersPut(item.fk1, debit, 8);
    ClosingVouchersPut(item.fk2, credit, 8);
    ClosingVouchersPut(item.fk3, QByteArray(), 8);
    ClosingVouchersPut(item.fk4, QByteArray(), 8);
    item.ertek = amount;
    ClosingVouchersPut(item.ckod, Sysr().tckod, 8);
    ClosingVouchersPut(item.me, QByteArray(), 2);
    ClosingVouchersPut(item.szoveg, QByteArray(), 40);
    // Status 1 means `WalkAccount` will count this item, so turnovers of a period that includes
    // the closing date have to be summed before the vouchers are written.
    item.stat = 1;
    ClosingVouchersPut(item.res135, QByteArray(), 8);
    ClosingVouchersPut(item.muszam, QByteArray(), 12);
    ClosingVouchersPut(item.Paritas, QByteArray(), 3);
    std::memcpy(item.res193, "000", 3);
    return image;
}

// The id follows the highest one stored, so call this right before inserting the header; two calls
// without an insert between them give the same id. With numbering switched off the id is 0.
void NextVoucherId(TTopFile& bizfej, std::array<uint8_t, 161>& image)
{
    auto& header = *reinterpret_cast<schema::BIZFEJ_Record*>(image.data());
    int32_t id = 0;
    if (Sysr().iktatoszam) {
        schema::BIZFEJ_Record last;
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &kLargestVoucherId, sizeof kLargestVoucherId);
        bizfej.DataLen = sizeof last;
        // Reads the last id at or below the upper bound on key 7: 41 gives 42, an empty file gives
        // 1, and a negative last id is lifted to 1 as well.
        id = bizfej.btrv(op::kGetLessOrEqual, &last, 7, key) ? last.iktszam + 1 : 1;
        if (id < 1)
            id = 1;
    }
    header.iktszam = id;
    ClosingVouchersPut(header.kulso_rakt, QByteArray(), 6);
}

bool CurrencyMirrorOn()
{
    // A code may be unset as blanks or as zero bytes. `trimmed` does not remove zero bytes, hence
    // the second test.
    for (const QByteArray& code : Sysr().altdev)
        if (!code.trimmed().isEmpty() && code.count('\0') != code.size())
            return true;
    return false;
}

// A refused insert becomes an exception naming the file, the voucher and the engine's status, so
// no caller has to check a result.
void InsertOrRaise(TTopFile& file, void* record, int length, const QString& what)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    file.DataLen = uint16_t(length);
    if (!file.btrv(op::kInsert, record, 0, key))
        throw ETranException(QStringLiteral("%1: %2 (%3)").arg(file.FileName, what, file.StatusText()));
}

namespace {

QString VoucherText(const schema::BIZFEJ_Record& header)
{
    return FromCp1250(QByteArray(header.bszam, 8)).trimmed();
}

} // namespace

// Returns the first counter not used: entries filling three vouchers from counter 5 take 5, 6 and
// 7 and return 8, and an empty list writes nothing and returns 5. No transaction is opened here,
// so records inserted before an exception are undone only if the caller holds one.
int WriteClosingVouchers(const TVoucherFiles& files, const TEntryList& entries, const QByteArray& prefix,
                         int counter, const PackedDate& date, const QByteArray& target)
{
    for (size_t first = 0; first < entries.size(); first += kItemsPerVoucher, ++counter) {
        // The last voucher takes whatever is left. Line number and item count are stored in one
        // byte each, so `kItemsPerVoucher` must not exceed 255.
        const size_t end = std::min(entries.size(), first + kItemsPerVoucher);
        std::array<uint8_t, 161> image = ClosingHeader(VoucherNumber(prefix, counter), date);
        auto& header = *reinterpret_cast<schema::BIZFEJ_Record*>(image.data());
        const QString voucher = VoucherText(header);
        std::array<double, 10> rates{};
        std::array<double, 10> mirrorTotals{};
        // A mirror needs `deviza` as well as `alttet`. The rates are read once per voucher, since
        // all its items share the header's date.
        if (files.alttet != nullptr)
            rates = MirrorRates(*files.deviza, header);
        double total = 0;
        for (size_t n = first; n < end; ++n) {
            const TClosingEntry& entry = entries[n];
            const bool debitBlank = entry.debit.trimmed().isEmpty();
            const int line = int(n - first) + 1;
            std::array<uint8_t, 196> item = ClosingItem(image, line, debitBlank ? target : entry.debit,
                                                        debitBlank ? entry.credit : target, entry.amount);
            InsertOrRaise(*files.biztet, item.data(), int(item.size()), voucher + QStringLiteral("/%1").arg(line));
            total += entry.amount;
            if (files.alttet != nullptr) {
                schema::ALTTET_Record mirror{};
                // One byte more than the voucher key takes in the line number, which keeps the
                // mirror items of one voucher apart.
                std::memcpy(&mirror, item.data(), kVoucherKeyLength + 1);
                for (size_t i = 0; i < rates.size(); ++i) {
                    // A rate is the price of one unit of the other currency: 1000 at a rate of 400
                    // is mirrored as 2.5. A rate of 0 marks an unused slot and gives 0 instead of
                    // a division by zero.
                    mirror.ertek[i] = rates[i] > 0 ? entry.amount / rates[i] : 0;
                    mirrorTotals[i] += mirror.ertek[i];
                }
                InsertOrRaise(*files.alttet, &mirror, sizeof mirror, voucher + QStringLiteral("/%1").arg(line));
            }
        }
        // The header goes in after its items because only now are their count and total known.
        header.tetdb = uint8_t(end - first);
        header.ertek = total;
        NextVoucherId(*files.bizfej, image);
        InsertOrRaise(*files.bizfej, image.data(), int(image.size()), voucher);
        if (files.altfej != nullptr) {
            schema::ALTFEJ_Record mirror{};
            std::memcpy(&mirror, image.data(), kVoucherKeyLength);
            std::memcpy(mirror.ertek, mirrorTotals.data(), sizeof mirror.ertek);
            InsertOrRaise(*files.altfej, &mirror, sizeof mirror, voucher);
        }
    }
    return counter;
}

// Gives 0 for a slot without a currency code and 1 for a code with no rate found, so in the latter
// case the amount is mirrored unchanged. Type and `kdatum` of the header must be set already.
std::array<double, 10> MirrorRates(TTopFile& deviza, const schema::BIZFEJ_Record& header)
{
    std::array<double, 10> rates{};
    const char kind = vouchers::MirrorRateKind(Sysr().altdevmod, header.btip);
    for (size_t i = 0; i < rates.size(); ++i) {
        const QByteArray& code = Sysr().altdev[i];
        if (code.trimmed().isEmpty() || code.count('\0') == code.size())
            continue;
        const double rate = vouchers::GetCurrencyRate(&deviza, kind, header.kdatum, Fixed(code, 3), false);
        rates[i] = rate > 0 ? rate : 1;
    }
    return rates;
}
// An account missing from the table comes back as itself, only padded, so an empty table converts
// nothing.
QByteArray ConvertAccount(const TConversionTable& table
, const QByteArray& account)
{
    const auto found = table.find(Fixed(account));
    return found == table.end() ? Fixed(account) : found->second;
}

// Reads old codes from column 1 and new codes from column 3, starting at row 2. A blank file name
// gives an empty table; a faulty row raises an exception, so no partly read table is returned.
TConversionTable LoadCodeConversion(const QString& fileName, int width)
{
    TConversionTable table;
    const QString name = fileName.trimmed();
    if (name.isEmpty())
        return table;
    if (QFileInfo(name).suffix().compare(QStringLiteral("xls"), Qt::CaseInsensitive) == 0)
        throw EBorvikaException(QStringLiteral("Az .xls formátum nem olvasható, mentse .xlsx-ként"));
    TF1Book6 book;
    book.Read(name);
    for (int row = 2;; ++row) {
        const QString oldCode = book.Text(row, 1).trimmed();
        // The first blank old code ends the table, so rows below a gap are not read.
        if (oldCode.isEmpty())
            break;
        const QString newCode = book.Text(row, 3).trimmed();
        if (newCode.isEmpty() || oldCode.size() > width || newCode.size() > width)
            throw EBorvikaException(QStringLiteral("Hibás sor a konverziós táblában: %1. sor (%2)").arg(row).arg(name));
        // Both codes are padded to `width`, and lookups must pad the same way to match. If an old
        // code occurs twice, the later row wins.
        table[Fixed(ToCp1250(oldCode), width)] = Fixed(ToCp1250(newCode), width);
    }
    return table;
}

TConversionTable LoadConversionTable(const QString& fileName)
{
    return LoadCodeConversion(fileName, kAccountLength);
}

} // namespace yearend
