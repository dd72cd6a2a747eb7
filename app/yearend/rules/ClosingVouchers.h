// What the year-end closings share: the year's turnover of one ledger
// account, the closing entries made from balances, the type-0 closing
// vouchers under their reserved numbers ("ezaro", "zaras", "nyito", ...)
// with the next voucher id and the mirror in the further currencies, and the
// account conversion table from the old chart to the new one. The windows
// of app/yearend run them inside their own transaction; a failed write
// raises ETranException naming the table and the voucher.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZFEJ.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <map>
#include <vector>

class TTopFile;
class TTopMan;

namespace yearend {

constexpr int kAccountLength = 8;
constexpr int kMaxEntries = 1000;
constexpr int kItemsPerVoucher = 20;
// Balances not above this in absolute value are closed by nothing.
constexpr double kBalanceThreshold = 0.01;

// A code cut or blank-padded to its width.
QByteArray Fixed(const QByteArray& text, int width = kAccountLength);
// The text of a SYSTEM prefix ("aktív", "passzív") up to its first blank.
QByteArray PrefixOf(const QByteArray& setting);

struct TTurnover {
    double debit = 0;
    double credit = 0;
    // The signed debit amounts of the aktív account outside customer
    // invoices, and the signed credit amounts of the passzív account
    // outside supplier invoices.
    double aktivSum = 0;
    double passzivSum = 0;
};

// The account's turnover over the business year [from, to] (keys 1 and 2,
// for accounts of classes 6 and 7 keys 3 and 4); items of status 0 count
// nothing.
TTurnover SumAccountTurnover(TTopFile& biztet, const QByteArray& account, bool aktiv, bool passziv,
                             const PackedDate& from, const PackedDate& to);

struct TClosingEntry {
    QByteArray debit;   // 8 characters; blank on the side the writer fills
    QByteArray credit;
    double amount = 0;
    // The account's side sums, for the opening of an accrual account.
    double aktivSum = 0;
    double passzivSum = 0;
};
using TEntryList = std::vector<TClosingEntry>;

// Appends the entry of the account's balance (debit - credit) unless it is
// within the threshold: a positive or zero balance puts the account on the
// credit side, a negative one on the debit side. More than kMaxEntries
// raise EBorvikaException with the run's name.
void AddClosingEntry(TEntryList& entries, const QByteArray& account, const TTurnover& turnover,
                     const QString& runName);

// The files a closing writes through, of one business year.
struct TVoucherFiles {
    TTopFile* bizfej = nullptr;
    TTopFile* biztet = nullptr;
    TTopFile* altfej = nullptr;  // with the mirror only
    TTopFile* alttet = nullptr;
    TTopFile* deviza = nullptr;
    static TVoucherFiles Of(TTopMan& man, bool mirror);
};

// "prefix" + counter in three digits, 8 characters.
QByteArray VoucherNumber(const QByteArray& prefix, int counter);

// A closing voucher's header (type 0, stat 1, the closing partner, the
// dates) and one item of it.
std::array<uint8_t, 161> ClosingHeader(const QByteArray& number, const PackedDate& date);
std::array<uint8_t, 196> ClosingItem(const std::array<uint8_t, 161>& header, int line, const QByteArray& debit,
                                     const QByteArray& credit, double amount);

// With SYSTEM "iktatószám" on, the id after the greatest one not above
// 100000000 (1 for the first); 0 otherwise. The field after it is blanked.
void NextVoucherId(TTopFile& bizfej, std::array<uint8_t, 161>& header);

// Whether the closing vouchers get the further-currency mirror: a further
// currency is set in SYSTEM.
bool CurrencyMirrorOn();

// The rate of each further currency on the voucher's posting day (1 when
// none is stored); 0 for the slots not in use.
std::array<double, 10> MirrorRates(TTopFile& deviza, const schema::BIZFEJ_Record& header);

// Writes the entries as vouchers of 20 items numbered prefix + counter,
// counter + 1, ..., dated on the day, the blank side of each entry filled
// with the target; returns the counter after the last voucher. Items go
// first, then the header; with mirror files the ALTTET rows and the ALTFEJ
// record follow.
int WriteClosingVouchers(const TVoucherFiles& files, const TEntryList& entries, const QByteArray& prefix,
                         int counter, const PackedDate& date, const QByteArray& target);

// Inserts one record; a refusal raises ETranException with the table and
// what was written.
void InsertOrRaise(TTopFile& file, void* record, int length, const QString& what);

// Old code -> new code, both blank-padded to their width.
using TConversionTable = std::map<QByteArray, QByteArray>;
QByteArray ConvertAccount(const TConversionTable& table, const QByteArray& account);
// The table of a workbook (xlsx, the suite's own or tab text): from row 2
// down to the first row whose column 1 is blank, column 1 the old and
// column 3 the new code of at most `width` characters. An empty name gives
// an empty table. A binary .xls, an unreadable file or a row without a new
// code raises EBorvikaException with the row.
TConversionTable LoadCodeConversion(const QString& fileName, int width);
// The accounts' table (8 characters).
TConversionTable LoadConversionTable(const QString& fileName);

} // namespace yearend
