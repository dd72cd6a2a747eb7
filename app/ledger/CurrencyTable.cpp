/*
 * Keeps the currencies of the banks and their dated rates, which share one file: a currency exists
 * only through its rate records. AddCurrency therefore stores a first rate along with it, and
 * SaveCurrencyRates replaces the whole set in one transaction, taking bank and ISO code from a
 * record read beforehand. The tree and rate loaders depend on key order to keep the records of one
 * bank or currency together. Currency numbers are three characters without a terminator, so they
 * are compared and copied by length.
 */
#include "app/ledger/CurrencyTable.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/core/TPrfStd.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BANKXX.h"

#include <cmath>
#include <cstring>

namespace ledger {

namespace op = engine::op;

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

bool SameNumber(const char* a, const char (&b)[3])
{
    // Compares exactly three bytes, because neither side ends in a zero.
    return std::memcmp(a, b, 3) == 0;
}

// Deletes every record of the currency; inside the caller's transaction.
bool DeleteRates(TTopFile& deviza, const char (&number)[3])
{
    // Each turn searches afresh from the bare number, with the rest of the key zero, and so finds
    // the currency's first remaining record. It ends at another currency's record or when no
    // record is left. On false, the file's Status is left for the caller to report.
    for (;;) {
        TCurrencyRecord record{};
        TKey key = {};
        std::memcpy(key, number, 3);
        if (!QuietOp(deviza, op::kGetGreaterOrEqual, &record, sizeof record, 2, key))
            return deviza.Status == kEndOfFile || deviza.Status == kKeyNotFound;
        if (!SameNumber(record.szam, number))
            return true;
        deviza.DataLen = sizeof record;
        if (!deviza.btrv(op::kDelete, &record, 2, key))
            return false;
    }
}

} // namespace

QString TBankNode::Caption() const
{
    return Name + QStringLiteral(" (") + GetText(Code, sizeof Code) + u')';
}

int JelToOszto(uint8_t exponent)
{
    // The stored exponent 2 gives the divisor 100. Exponent 0 gives 0, not 1.
    return exponent == 0 ? 0 : int(std::lround(std::pow(10.0, exponent)));
}

uint8_t OsztoToJel(int divisor)
{
    // The reverse of JelToOszto, exact for powers of ten from 10 up: 100 gives 2. Divisors of 1, 0
    // or below all store 0 and load as 0; others are rounded to the nearest power.
    return divisor <= 0 ? 0 : uint8_t(std::lround(std::log10(double(divisor))));
}

QString CurrencyCaption(const TCurrencyNode& node)
{
    // Gives, for example, "EUR [007]".
    return node.Iso + QStringLiteral(" [") + QString::fromLatin1(node.Number, 3) + u']';
}

QString BankName(TTopFile& banks, const char (&code)[8])
{
    schema::BANKXX_Record bank{};
    TKey key = {};
    std::memcpy(key, code, sizeof code);
    if (!QuietOp(banks, op::kGetEqual, &bank, sizeof bank, 0, key))
        return QString();
    return GetText(bank.nev, sizeof bank.nev);
}

std::vector<TBankNode> LoadBankTree(TTopFile& deviza, TTopFile& banks)
{
    std::vector<TBankNode> tree;
    TCurrencyRecord record{};
    TKey key = {};
    bool bankKnown = false;
    char lastBank[8] = {};
    for (bool found = QuietOp(deviza, op::kGetFirst, &record, sizeof record, 0, key); found;
         found = QuietOp(deviza, op::kGetNext, &record, sizeof record, 0, key)) {
        // A new bank code means one lookup in the bank file, whose answer holds for the records
        // that follow. The empty-tree test covers the first record, when lastBank holds nothing
        // read yet.
        if (tree.empty() || std::memcmp(record.bank, lastBank, sizeof lastBank) != 0) {
            std::memcpy(lastBank, record.bank, sizeof lastBank);
            schema::BANKXX_Record bank{};
            TKey bankKey = {};
            std::memcpy(bankKey, record.bank, sizeof record.bank);
            bankKnown = QuietOp(banks, op::kGetEqual, &bank, sizeof bank, 0, bankKey);
            if (bankKnown) {
                TBankNode node;
                std::memcpy(node.Code, record.bank, sizeof node.Code);
                node.Name = GetText(bank.nev, sizeof bank.nev);
                tree.push_back(node);
            }
        }
        // Records of a bank missing from the bank file are passed over; without this they would
        // land under the previous bank.
        if (!bankKnown || tree.empty())
            continue;
        auto& currencies = tree.back().Currencies;
        // A currency has one record for each rate, so only a change of number adds a node.
        // Comparing with the last node is enough because equal numbers follow each other within a
        // bank.
        if (currencies.empty() || !SameNumber(currencies.back().Number, *reinterpret_cast<char(*)[3]>(record.szam))) {
            TCurrencyNode currency;
            currency.Iso = GetText(record.iso, sizeof record.iso);
            std::memcpy(currency.Number, record.szam, sizeof currency.Number);
            currencies.push_back(currency);
        }
    }
    return tree;
}

std::vector<TRateRow> LoadCurrencyRates(TTopFile& deviza, const char (&number)[3])
{
    std::vector<TRateRow> rows;
    TCurrencyRecord record{};
    TKey key = {};
    // With the date part left zero, the search lands on the currency's first rate, and the loop
    // ends at the first record with another number.
    std::memcpy(key, number, 3);
    for (bool found = QuietOp(deviza, op::kGetGreaterOrEqual, &record, sizeof record, 2, key);
         found && SameNumber(record.szam, number);
         found = QuietOp(deviza, op::kGetNext, &record, sizeof record, 2, key)) {
        TRateRow row;
        std::memcpy(row.Date, record.datum, sizeof row.Date);
        row.Divisor = JelToOszto(record.egyseg);
        row.Buying = record.vetel;
        row.Selling = record.eladas;
        rows.push_back(row);
    }
    return rows;
}

bool NextCurrencyNumber(TTopFile& deviza, char (&number)[3])
{
    TCurrencyRecord last{};
    TKey key = {};
    int next = 1;
    // Key 1 gives the highest number in use: "007" leads to "008". An empty file is no error and
    // leads to "001". Gaps below the highest number are not filled.
    if (QuietOp(deviza, op::kGetLast, &last, sizeof last, 1, key)) {
        bool ok = false;
        next = QString::fromLatin1(last.szam, 3).toInt(&ok) + 1;
        if (!ok)
            return Refuse(QStringLiteral("rsDevszamHibas=Hibás devizaszám"), QString::fromLatin1(last.szam, 3));
    } else if (deviza.Status != kEndOfFile && deviza.Status != kKeyNotFound) {
        ReportFailure(deviza);
        return false;
    }
    if (next > kMaxCurrencyNumber)
        return Refuse(QStringLiteral("rsDevszamBetelt=Nem vehető fel több deviza (legfeljebb 999)"));
    // The zeros in front keep text order equal to number order, which the search for the last
    // record needs.
    const QByteArray digits = QByteArray::number(next).rightJustified(3, '0');
    std::memcpy(number, digits.constData(), 3);
    return true;
}

bool AddCurrency(TTopFile& deviza, const char (&bank)[8], const QString& iso, TCurrencyNode& node)
{
    char number[3];
    if (!NextCurrencyNumber(deviza, number))
        return false;
    TCurrencyRecord record{};
    std::memcpy(record.bank, bank, sizeof record.bank);
    PutText(record.iso, sizeof record.iso, iso.left(3));
    std::memcpy(record.szam, number, sizeof record.szam);
    // The first rate is dated 1 January of the current year, with both rates 1.
    record.datum[0] = TPrfStdDates::Today.Century;
    record.datum[1] = TPrfStdDates::Today.Year;
    record.datum[2] = 1;
    record.datum[3] = 1;
    record.vetel = 1.0;
    record.eladas = 1.0;
    TKey key = {};
    deviza.DataLen = sizeof record;
    if (!deviza.btrv(op::kInsert, &record, 0, key)) {
        ReportFailure(deviza);
        return false;
    }
    // Read back from the record, so the node shows the code as stored, at most three characters.
    // The node stays untouched on failure.
    node.Iso = GetText(record.iso, sizeof record.iso);
    std::memcpy(node.Number, number, sizeof node.Number);
    return true;
}

bool SaveCurrencyRates(TTopFile& deviza, const char (&number)[3], const std::vector<TRateRow>& rows)
{
    int dated = 0;
    // A row whose date is all zeros is an empty row; it is neither counted here nor stored below.
    for (const TRateRow& row : rows)
        if (row.Date[0] || row.Date[1] || row.Date[2] || row.Date[3])
            ++dated;
    if (dated > kMaxRatesPerCurrency)
        return Refuse(QStringLiteral("rsArfTobb=Egy devizának legfeljebb 10000 árfolyama lehet"),
                      QString::number(dated));
    // Read before the delete, since afterwards no record would be left to give the bank and ISO
    // code of the new ones.
    TCurrencyRecord templateRecord{};
    TKey key = {};
    std::memcpy(key, number, 3);
    if (!QuietOp(deviza, op::kGetGreaterOrEqual, &templateRecord, sizeof templateRecord, 2, key)
        || !SameNumber(templateRecord.szam, number))
        return Refuse(QStringLiteral("rsNoexist=Nem létezik"), QString::fromLatin1(number, 3));
    TRecordTransaction transaction(true);
    // The old rates go first and the new set is inserted under the same transaction, with any
    // failure leaving before Commit. If no row has a date, the currency is left without records.
    if (!transaction.Started() || !DeleteRates(deviza, number)) {
        ReportFailure(deviza);
        return false;
    }
    for (const TRateRow& row : rows) {
        if (!(row.Date[0] || row.Date[1] || row.Date[2] || row.Date[3]))
            continue;
        TCurrencyRecord record{};
        std::memcpy(record.bank, templateRecord.bank, sizeof record.bank);
        std::memcpy(record.iso, templateRecord.iso, sizeof record.iso);
        std::memcpy(record.szam, templateRecord.szam, sizeof record.szam);
        std::memcpy(record.datum, row.Date, sizeof record.datum);
        record.egyseg = OsztoToJel(row.Divisor);
        record.vetel = row.Buying;
        record.eladas = row.Selling;
        TKey insertKey = {};
        deviza.DataLen = sizeof record;
        if (!deviza.btrv(op::kInsert, &record, 0, insertKey)) {
            ReportFailure(deviza);
            return false;
        }
    }
    if (!transaction.Commit()) {
        ReportFailure(deviza);
        return false;
    }
    return true;
}

bool DeleteBankCurrencies(TTopFile& deviza, const TBankNode& bank)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        ReportFailure(deviza);
        return false;
    }
    // One transaction spans all currencies of the node, and Commit comes only after the last. Only
    // the currencies listed in the node are deleted, so it must be loaded beforehand.
    for (const TCurrencyNode& currency : bank.Currencies)
        if (!DeleteRates(deviza, currency.Number)) {
            ReportFailure(deviza);
            return false;
        }
    if (!transaction.Commit()) {
        ReportFailure(deviza);
        return false;
    }
    return true;
}

} // namespace ledger
