/*
 * Closes a business year with type-0 vouchers, opens the next one from its balances, and takes
 * both back again. Both closings work alike: WalkAccounts reads the chart, turnover sums become
 * entries, and only then are the entries written as numbered vouchers. The number prefix ("ezaro",
 * "zaras", "nyito") is the only link between the steps: ClosingExists refuses a second closing by
 * it and RunClosingUndo finds the vouchers to delete by it. Each run does its writing in one
 * transaction, committed as its last step. Files are read by position, so the order of reads and
 * deletes matters throughout.
 */
#include "app/yearend/rules/YearClosings.h"

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/BankCashParams.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/ALTFEJ.h"
#include "schema/records/ALTTET.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/SZAMLA.h"

#include <cstring>

namespace yearend {

namespace op = engine::op;

namespace {

// Type (1 byte), number (8) and date without its first byte (3): 1 + 8 + 3 = 12. These are also
// the first 12 bytes of a header record, which is why keys are copied straight from it. Items add
// one byte for the line, 13 in all.
constexpr int kYearClosingsVoucherKeyLength = 12;
constexpr int kYearClosingsNumberLength = 8;

// Overwrites kAccountLength characters from the first '#' on, not just the sign itself, so the
// text must reserve that width. A line without '#' comes back unchanged.
QString WithAccount(const QString& line, const QByteArray& account)
{
    QString text = line;
    const qsizetype at = text.indexOf(u'#');
    if (at >= 0)
        text.replace(at, kAccountLength, FromCp1250(Fixed(account)));
    return text;
}

// A list shorter than expected yields an empty line instead of an access past its end.
QString YearClosingsLine(const QStringList& texts, int n)
{
    return n < texts.size() ? texts[n] : QString();
}

// Whether a type-0 voucher numbered from the prefix exists (key 0).
bool ClosingExists(TTopFile& bizfej, const QByteArray& prefix)
{
    // Byte 0 stays zero for type 0, the number starts at byte 1, and the zeros behind it sort
    // before every date. The read thus lands on the first candidate, or beyond the prefix.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key + 1, Fixed(prefix, kYearClosingsNumberLength).constData(), kYearClosingsNumberLength);
    schema::BIZFEJ_Record header;
    // The engine takes the buffer size from DataLen and may put the length of the record read
    // there, so it is set again before reads throughout.
    bizfej.DataLen = sizeof header;
    // Get-greater-or-equal also succeeds on an unrelated later record, even one of another type,
    // so type and prefix are both compared. The comparison covers the prefix only, so any counter
    // behind "ezaro" counts.
    return bizfej.btrv(op::kGetGreaterOrEqual, &header, 0, key) && header.btip == 0
           && std::memcmp(header.bszam, prefix.constData(), size_t(prefix.size())) == 0;
}

// Walks the chart from the account on, key 0, while more says so.
template <typename More, typename Visit>
void WalkAccounts(TTopFile& szamla, const QByteArray& from, More more, Visit visit)
{
    // The start account itself is included when it exists; otherwise the walk begins with the next
    // higher code. The visitor must not read from szamla, because get-next continues from that
    // file's current position.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, Fixed(from).constData(), kAccountLength);
    schema::SZAMLA_Record account;
    szamla.DataLen = sizeof account;
    for (bool found = szamla.btrv(op::kGetGreaterOrEqual, &account, 0, key); found;
         found = szamla.btrv(op::kGetNext, &account, 0, key)) {
        const QByteArray code(account.kod, kAccountLength);
        // Asked before the stat test, so an account with stat 0 can end the walk too, though it is
        // never visited.
        if (!more(code))
            break;
        if (account.stat != 0)
            visit(code);
        szamla.DataLen = sizeof account;
    }
}

struct TYear {
    PackedDate first;
    PackedDate last;
};

TYear CurrentYear()
{
    // Both dates are filled by BusinessYear for the year the program is working in.
    TYear year;
    BusinessYear().YearStartDatum(year.first);
    BusinessYear().YearEndDatum(year.last);
    return year;
}

// The account check of the profit-and-loss closing: the message, empty
// when the account is there and valid.
QString AccountProblem(TTopFile& szamla, const QByteArray& account, const QString& name, const QStringList& texts)
{
    schema::SZAMLA_Record record;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, Fixed(account).constData(), kAccountLength);
    szamla.DataLen = sizeof record;
    // A missing account is reported with the name of its setting in front, as in "(kltgszla)"
    // followed by text 1. One that exists with stat 0 gets text 2 without the name.
    if (!szamla.btrv(op::kGetEqual, &record, 0, key))
        return u'(' + name + u')' + WithAccount(YearClosingsLine(texts, 1), account);
    if (record.stat == 0)
        return WithAccount(YearClosingsLine(texts, 2), account);
    return QString();
}

} // namespace

// Dates the opening vouchers and is also what the undo compares header dates with, so both must go
// on using this one function. It depends on the program's current year, not on the table manager
// passed to a run.
PackedDate NewYearStart()
{
    PackedDate date;
    BusinessYear().YearStartDatumOf(date, PrgIni().Year() + 1);
    return date;
}

// Closes in three steps, each feeding the next: class 5 onto kltgszla, then that account with
// classes 8 and 9 onto eredelsz, then eredelsz onto merlegered. The order is essential, since each
// later step sums items that the earlier one has just written. Texts: 0 already closed, 1 account
// missing, 2 account not valid.
TClosingResult RunProfitLossClosing(TTopMan& man, const QStringList& texts)
{
    TClosingResult result;
    TTopFile& bizfej = *man.Bizfej();
    if (ClosingExists(bizfej, QByteArrayLiteral("ezaro"))) {
        result.message = YearClosingsLine(texts, 0);
        return result;
    }
    TTopFile& szamla = *man.Szamla();
    const TSysr& sysr = Sysr();
    const QByteArray costs = Fixed(sysr.kltgszla), result1 = Fixed(sysr.eredelsz), balance = Fixed(sysr.merlegered);
    // All three target accounts are checked before the transaction starts; the first problem ends
    // the run with nothing written.
    for (const auto& [account, name] : {std::pair{costs, QStringLiteral("kltgszla")},
                                        std::pair{result1, QStringLiteral("eredelsz")},
                                        std::pair{balance, QStringLiteral("merlegered")}}) {
        result.message = AccountProblem(szamla, account, name, texts);
        if (!result.message.isEmpty())
            return result;
    }
    const TYear year = CurrentYear();
    TTopFile& biztet = *man.Biztet();
    const TVoucherFiles files = TVoucherFiles::Of(man, CurrencyMirrorOn());
    TRecordTransaction transaction(true);
    int counter = 1;
    // Collects every entry before writing any voucher, so the sums of one step never include its
    // own postings. The counter runs on across the steps to keep numbers unique: if the first step
    // starts at 1 and returns 4, it wrote 3 vouchers and the next begins at 4.
    const auto run = [&](const QString& runName, const QByteArray& from, auto more, auto takes,
                         const QByteArray& target) {
        TEntryList entries;
        WalkAccounts(szamla, from, more, [&](const QByteArray& account) {
            if (takes(account))
                AddClosingEntry(entries, account, SumAccountTurnover(biztet, account, false, false, year.first, year.last),
                                runName);
        });
        const int before = counter;
        counter = WriteClosingVouchers(files, entries, QByteArrayLiteral("ezaro"), counter, year.last, target);
        result.vouchers += counter - before;
    };
    // Ends at the first code not starting with 5. The collecting account is left out because it is
    // the target and would otherwise be closed against itself.
    run(QStringLiteral("1. menet"), QByteArrayLiteral("5"),
        [](const QByteArray& code) { return code.startsWith('5'); },
        [&](const QByteArray& code) { return code != costs; }, costs);
    // Starts at the collecting account and runs to the end of the chart, skipping whatever is
    // neither that account nor in classes 8 and 9. Accounts of those classes are reached only
    // because they sort behind it.
    run(QStringLiteral("2. menet"), costs, [](const QByteArray&) { return true; },
        [&](const QByteArray& code) { return code == costs || code.startsWith('8') || code.startsWith('9'); },
        result1);
    // The walk starts at the result account and stops at the next code, so it yields just this
    // one.
    run(QStringLiteral("3. menet"), result1, [&](const QByteArray& code) { return code == result1; },
        [](const QByteArray&) { return true; }, balance);
    transaction.Commit();
    result.posted = true;
    return result;
}

namespace {

// Decides which accounts the balance closing opens with a single sum. Those on an item-level list
// are left out, unless the partner list or a bank or cash account claims them as well.
struct TOpeningLists {
    std::array<vouchers::TAccountList, 5> itemLevel{};  // kinds 0, 1, 4, 5, 6
    vouchers::TAccountList byPartner{};                 // kind 7
    vouchers::TAccountList bankCash{};

    TOpeningLists()
    {
        const int kinds[] = {0, 1, 4, 5, 6};
        for (size_t i = 0; i < itemLevel.size(); ++i)
            vouchers::LoadAccountList(itemLevel[i], kinds[i]);
        vouchers::LoadAccountList(byPartner, 7);
        // Shared by both sections, so the cash accounts follow directly after the bank ones. Blank
        // accounts take no slot, and entries beyond the list's size are dropped.
        size_t at = 0;
        for (const QString& section : {QStringLiteral("Bank"), QStringLiteral("Pénztár")}) {
            vouchers::TBankCashEntries entries;
            uint8_t idLength = 0, count = 0;
            vouchers::LoadBankCashParams(section, entries, idLength, count);
            for (int n = 0; n < count && at < bankCash.size(); ++n)
                if (!entries[size_t(n)].account.trimmed().isEmpty())
                    bankCash[at++] = entries[size_t(n)].account.trimmed();
        }
    }
    bool ItemLevel(const QByteArray& account) const
    {
        for (const vouchers::TAccountList& list : itemLevel)
            if (vouchers::AccountInList(list, account))
                return true;
        return false;
    }
    // Takes precedence over ItemLevel: an account found in both still gets its opening sum.
    bool OpensAnyway(const QByteArray& account) const
    {
        return vouchers::AccountInList(byPartner, account) || vouchers::AccountInList(bankCash, account);
    }
};

// Every byte array starts with an empty one, so without the first test an unset prefix would match
// all accounts.
bool StartsWithPrefix(const QByteArray& account, const QByteArray& prefix)
{
    return !prefix.isEmpty() && account.startsWith(prefix);
}

} // namespace

// Closes accounts 1 to 48 in the current year and writes the mirrored opening into the next one,
// voucher by voucher under the same counter. Both years share one transaction, so a closing is not
// kept without its opening.
TClosingResult RunBalanceClosing(TTopMan& current, TTopMan& next, const TConversionTable& conversion,
                                 const QStringList& texts)
{
    TClosingResult result;
    const TOpeningLists lists;
    if (ClosingExists(*current.Bizfej(), QByteArrayLiteral("zaras"))) {
        result.message = YearClosingsLine(texts, 0);
        return result;
    }
    const TSysr& sysr = Sysr();
    const QByteArray aktiv = PrefixOf(sysr.aktiv), passziv = PrefixOf(sysr.passziv);
    const QByteArray closingAccount = Fixed(sysr.zaro), openingAccount = Fixed(sysr.nyito);
    const TYear year = CurrentYear();
    TTopFile& biztet = *current.Biztet();
    TEntryList entries;
    WalkAccounts(*current.Szamla(), QByteArrayLiteral("1"),
                 [](const QByteArray& code) { return code < Fixed(QByteArrayLiteral("49")); },
                 [&](const QByteArray& account) {
                     // The prefix flags ask for separate sums on aktiv and passziv accounts; the
                     // opening below picks aktivSum or passzivSum from the same entry.
                     AddClosingEntry(entries, account,
                                     SumAccountTurnover(biztet, account, StartsWithPrefix(account, aktiv),
                                                        StartsWithPrefix(account, passziv), year.first, year.last),
                                     QStringLiteral("Mérlegzárás"));
                 });
    const PackedDate opening = NewYearStart();
    const TVoucherFiles closingFiles = TVoucherFiles::Of(current, false);
    TTopFile& nextBizfej = *next.Bizfej();
    TTopFile& nextBiztet = *next.Biztet();
    TRecordTransaction transaction(true);
    int counter = 1;
    // Entries are cut into chunks of one voucher each, so each call below uses exactly one number.
    // The counter also advances when a chunk opens nothing: if all of chunk 2 is skipped, "nyito"
    // 2 is absent and 3 follows.
    for (size_t first = 0; first < entries.size(); first += kItemsPerVoucher, ++counter) {
        const TEntryList chunk(entries.begin() + qsizetype(first),
                               entries.begin() + qsizetype(std::min(entries.size(), first + kItemsPerVoucher)));
        WriteClosingVouchers(closingFiles, chunk, QByteArrayLiteral("zaras"), counter, year.last, closingAccount);
        ++result.vouchers;
        std::array<uint8_t, 161> image = ClosingHeader(VoucherNumber(QByteArrayLiteral("nyito"), counter), opening);
        // A view into image, not a copy: the total and line count set through it end up in the
        // bytes inserted later.
        auto& header = *reinterpret_cast<schema::BIZFEJ_Record*>(image.data());
        int line = 0;
        for (const TClosingEntry& entry : chunk) {
            // The closing entry with záró on its blank side.
            QByteArray debit = entry.debit.trimmed().isEmpty() ? closingAccount : entry.debit;
            QByteArray credit = entry.debit.trimmed().isEmpty() ? entry.credit : closingAccount;
            // Tested before the swap, while the sides are still those of the closing: an aktiv
            // account is closed on credit, a passziv one on debit. Either case opens the account
            // even if it is listed as item-level.
            const bool aktivSide = StartsWithPrefix(credit, aktiv);
            const bool passzivSide = StartsWithPrefix(debit, passziv);
            const bool listed = lists.ItemLevel(debit) || lists.ItemLevel(credit);
            if (!aktivSide && !passzivSide && listed && !lists.OpensAnyway(debit) && !lists.OpensAnyway(credit))
                continue;
            double amount = entry.amount;
            if (aktivSide)
                amount = entry.aktivSum;
            if (passzivSide)
                amount = entry.passzivSum;
            // The opening reverses the closing. An entry closed as debit záró, credit 381 becomes
            // debit 381, credit záró, and then nyitó replaces záró, giving debit 381, credit
            // nyitó.
            std::swap(debit, credit);
            (debit == closingAccount ? debit : credit) = openingAccount;
            // Conversion comes last because the lists, prefixes and the záró comparison all use
            // current-year codes. The line number rises only for entries kept, so lines run from 1
            // without gaps; DeleteVoucher relies on that when it counts up to tetdb.
            std::array<uint8_t, 196> item = ClosingItem(image, ++line, ConvertAccount(conversion, debit),
                                                        ConvertAccount(conversion, credit), amount);
            InsertOrRaise(nextBiztet, item.data(), int(item.size()),
                          FromCp1250(QByteArray(header.bszam, kYearClosingsNumberLength)).trimmed() + QStringLiteral("/%1").arg(line));
            header.ertek += amount;
        }
        // All entries of the chunk were skipped, so no empty header is written.
        if (line == 0)
            continue;
        // The header goes in after its items because its line count and total are known only now.
        // The count is a single byte, so kItemsPerVoucher must not exceed 255.
        header.tetdb = uint8_t(line);
        NextVoucherId(nextBizfej, image);
        InsertOrRaise(nextBizfej, image.data(), int(image.size()),
                      FromCp1250(QByteArray(header.bszam, kYearClosingsNumberLength)).trimmed());
        ++result.vouchers;
    }
    transaction.Commit();
    result.posted = true;
    return result;
}

namespace {

// Deletes the record of the key when present.
template <typename Record>
void DeleteIfPresent(TTopFile& file, const void* key, int keyLength)
{
    // The read is needed for more than the test: a delete removes the record the file is
    // positioned on. The key is copied first because the engine may write into the key buffer.
    Record record;
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    file.DataLen = sizeof record;
    if (file.btrv(op::kGetEqual, &record, 0, buffer)
        && !file.btrv(op::kDelete, &record, 0, buffer))
        throw ETranException(QStringLiteral("%1: %2").arg(file.FileName, file.StatusText()));
}

// Borrowed pointers to the files of one year's table manager; nothing here is owned. A null bizdev
// means that DeleteVoucher skips the currency items.
struct TYearFiles {
    TTopFile* bizfej;
    TTopFile* biztet;
    TTopFile* altfej;
    TTopFile* alttet;
    TTopFile* bizdev;  // the new year's only
};

TYearFiles FilesOf(TTopMan& man, bool withCurrency)
{
    return {man.Bizfej(), man.Biztet(), man.Altfej(), man.Alttet(), withCurrency ? man.Bizdev() : nullptr};
}

// The header must be the record bizfej was last positioned on, since it is deleted by position and
// not looked up again. The copy in memory then supplies the keys and the line count for the
// alternative header and the items. Related records may be absent, but a failed delete throws and
// ends the whole undo.
void DeleteVoucher(const TYearFiles& files, schema::BIZFEJ_Record& header)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &header, kYearClosingsVoucherKeyLength);
    if (!files.bizfej->btrv(op::kDelete, &header, 0, key))
        throw ETranException(QStringLiteral("%1: %2").arg(files.bizfej->FileName, files.bizfej->StatusText()));
    DeleteIfPresent<schema::ALTFEJ_Record>(*files.altfej, &header, kYearClosingsVoucherKeyLength);
    uint8_t itemKey[kYearClosingsVoucherKeyLength + 1];
    std::memcpy(itemKey, &header, kYearClosingsVoucherKeyLength);
    // The counter is an int so that the loop also ends at a tetdb of 255, where a byte would wrap
    // to 0.
    for (int line = 1; line <= header.tetdb; ++line) {
        itemKey[kYearClosingsVoucherKeyLength] = uint8_t(line);
        DeleteIfPresent<schema::BIZTET_Record>(*files.biztet, itemKey, sizeof itemKey);
        if (files.bizdev != nullptr)
            DeleteIfPresent<schema::BIZDEV_Record>(*files.bizdev, itemKey, sizeof itemKey);
        DeleteIfPresent<schema::ALTTET_Record>(*files.alttet, itemKey, sizeof itemKey);
    }
}

// The type-0 vouchers numbered from the prefix (key 1); with
// qualified only those of qualification 250, the openings among vouchers
// of another kind numbered alike (a bank statement "BNK...").
void RemoveByPrefix(const TYearFiles& files, const QByteArray& prefix, bool qualified)
{
    // Key 1 starts with the number and not the type, so vouchers of all types lie mixed in this
    // range and the type is tested on each one.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, Fixed(prefix, kYearClosingsNumberLength).constData(), kYearClosingsNumberLength);
    schema::BIZFEJ_Record header;
    files.bizfej->DataLen = sizeof header;
    bool found = files.bizfej->btrv(op::kGetGreaterOrEqual, &header, 1, key);
    while (found && std::memcmp(header.bszam, prefix.constData(), size_t(prefix.size())) == 0) {
        const bool takes = header.btip == 0 && (!qualified || header.etip == 250);
        if (takes)
            DeleteVoucher(files, header);
        // The delete lost the position: the next one from the key read.
        files.bizfej->DataLen = sizeof header;
        // After a delete, get-greater-or-equal with the old key finds the successor. For a voucher
        // left in place it would return the same one for ever, so that case steps on with
        // get-next.
        found = takes ? files.bizfej->btrv(op::kGetGreaterOrEqual, &header, 1, key)
                      : files.bizfej->btrv(op::kGetNext, &header, 1, key);
    }
}

// The item must carry the month and day on which the company's year starts; the year byte is not
// compared. With nlofkv set the date alone is enough, otherwise the opening account must stand on
// one of the two sides.
bool YearClosingsOpeningItem(const schema::BIZTET_Record& item, const TOwnCompanyRecord& company, const QByteArray& opening)
{
    if (item.bdatum[1] != company.kezdho || item.bdatum[2] != company.kezdnap)
        return false;
    return Sysr().nlofkv || QByteArray(item.fk1, kAccountLength) == opening
           || QByteArray(item.fk2, kAccountLength) == opening;
}

// The item-level openings of one voucher type dated on the new year's first
// day, qualified 250: removed whole with the invoice's byte 63 handed back;
// one with an item that is no opening item stays whole and is named.
void RemoveItemOpenings(const TYearFiles& files, TTopFile& currentBizfej, uint8_t type, const PackedDate& firstDay,
                        QStringList& kept)
{
    const TOwnCompanyRecord& company = OwnCompanyRecord();
    const QByteArray opening = Fixed(Sysr().nyito);
    // Key 2 begins with the type, so a key of zeros behind it starts at the type's first voucher.
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = type;
    schema::BIZFEJ_Record header;
    // Collected before anything is deleted, as a delete during the walk would lose the position
    // that get-next needs.
    std::vector<schema::BIZFEJ_Record> openings;
    files.bizfej->DataLen = sizeof header;
    for (bool found = files.bizfej->btrv(op::kGetGreaterOrEqual, &header, 2, key); found && header.btip == type;
         found = files.bizfej->btrv(op::kGetNext, &header, 2, key)) {
        if (header.etip == 250 && header.kdatum[0] == firstDay.Century && header.kdatum[1] == firstDay.Year
            && header.kdatum[2] == firstDay.Month && header.kdatum[3] == firstDay.Day)
            openings.push_back(header);
        files.bizfej->DataLen = sizeof header;
    }
    for (schema::BIZFEJ_Record& found : openings) {
        bool whole = true;
        uint8_t itemKey[engine::kMaxKeyLength] = {};
        std::memcpy(itemKey, &found, kYearClosingsVoucherKeyLength);
        // Stops at the first item that is no opening item. A line that cannot be found does not
        // count against the voucher, and neither does a line count of zero.
        for (int line = 1; line <= found.tetdb && whole; ++line) {
            itemKey[kYearClosingsVoucherKeyLength] = uint8_t(line);
            schema::BIZTET_Record item;
            uint8_t buffer[engine::kMaxKeyLength] = {};
            std::memcpy(buffer, itemKey, kYearClosingsVoucherKeyLength + 1);
            files.biztet->DataLen = sizeof item;
            if (files.biztet->btrv(op::kGetEqual, &item, 0, buffer))
                whole = YearClosingsOpeningItem(item, company, opening);
        }
        if (!whole) {
            kept << FromCp1250(QByteArray(found.bszam, kYearClosingsNumberLength)).trimmed();
            continue;
        }
        // The opening's reference fields form the key of the invoice in the current year: type in
        // byte 0, number in bytes 1 to 8, date without its first byte in 9 to 11.
        uint8_t invoiceKey[engine::kMaxKeyLength] = {};
        invoiceKey[0] = found.htip;
        std::memcpy(invoiceKey + 1, found.hszam, kYearClosingsNumberLength);
        std::memcpy(invoiceKey + 1 + kYearClosingsNumberLength, found.hdatum + 1, 3);
        schema::BIZFEJ_Record invoice;
        currentBizfej.DataLen = sizeof invoice;
        // Must happen before the opening is deleted, which holds the value to hand back. If the
        // invoice is not found, the opening is still removed.
        if (currentBizfej.btrv(op::kGetEqual, &invoice, 0, invoiceKey)) {
            invoice.fejjel = found.fejjel;
            if (!currentBizfej.btrv(op::kUpdate, &invoice, 0, invoiceKey))
                throw ETranException(QStringLiteral("%1: %2").arg(currentBizfej.FileName, currentBizfej.StatusText()));
        }
        // The collecting walk has left the file elsewhere, so the header is read again to make it
        // the current record that DeleteVoucher needs.
        uint8_t headerKey[engine::kMaxKeyLength] = {};
        std::memcpy(headerKey, &found, kYearClosingsVoucherKeyLength);
        files.bizfej->DataLen = sizeof found;
        if (files.bizfej->btrv(op::kGetEqual, &found, 0, headerKey))
            DeleteVoucher(files, found);
    }
}

} // namespace

// Removes only the groups chosen, from both years in one transaction, so that an invoice's
// restored byte and the removal of its opening take effect together. Returns the numbers of the
// item-level openings left in place, for the caller to show.
QStringList RunClosingUndo(TTopMan& current, TTopMan& next, const TUndoChoice& choice)
{
    const TYearFiles currentFiles = FilesOf(current, false);
    const TYearFiles nextFiles = FilesOf(next, true);
    for (TTopFile* file : {nextFiles.bizfej, nextFiles.biztet, nextFiles.altfej, nextFiles.alttet, nextFiles.bizdev})
        file->ErrorMsg = false;
    const PackedDate firstDay = NewYearStart();
    QStringList kept;
    TRecordTransaction transaction(true);
    // The three prefixes go together: with "zaras" and "ezaro" gone both closings can run again,
    // and leftover "nyito" vouchers would meet the same numbers then.
    if (choice.closing) {
        RemoveByPrefix(currentFiles, QByteArrayLiteral("zaras"), false);
        RemoveByPrefix(currentFiles, QByteArrayLiteral("ezaro"), false);
        RemoveByPrefix(nextFiles, QByteArrayLiteral("nyito"), false);
    }
    if (choice.partners)
        RemoveByPrefix(nextFiles, QByteArrayLiteral("partn"), false);
    if (choice.customerInvoices)
        for (uint8_t type : {1, 3, 7})
            RemoveItemOpenings(nextFiles, *currentFiles.bizfej, type, firstDay, kept);
    if (choice.supplierInvoices)
        for (uint8_t type : {2, 4, 8})
            RemoveItemOpenings(nextFiles, *currentFiles.bizfej, type, firstDay, kept);
    if (choice.bankCash) {
        RemoveByPrefix(nextFiles, QByteArrayLiteral("BNK"), true);
        RemoveByPrefix(nextFiles, QByteArrayLiteral("PNZ"), true);
    }
    transaction.Commit();
    return kept;
}

QString MissingNewYearText(int newYear)
{
    // The year is shown as century text plus two padded digits: 2009 % 100 is 9 and appears as 09.
    return Tr(QStringLiteral("rsNoDatabase=A cég nics megnyitva a megadott évben!")) + QStringLiteral(" (")
           + PrgIni().CenturyText() + QStringLiteral("%1").arg(newYear % 100, 2, 10, QLatin1Char('0')) + u')';
}

} // namespace yearend
