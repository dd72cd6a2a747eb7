// The bank accounts and cash desks of the firm: the "[Bank]" and
// "[Pénztár]" sections of the PARAM file, one entry per account with its
// ledger account, identifier letter and name. Bank statements, cash
// vouchers and the voucher numbering read them through this one reader.
//
// Section layout: an optional first line "azonlength=<digit>" (the
// identifier length, 3 when missing or 0), then lines
// "<key>=<account> (<letter>) [<name>]"; text after "|" is a comment, an
// empty value is skipped, a line beginning with "[" ends the section.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

class TTopFile;

namespace vouchers {

constexpr int kMaxBankCashEntries = 100;

struct TBankCashEntry {
    QByteArray account;  // 8, blank-padded
    char letter = ' ';   // series character of the desk's vouchers
    QString name;        // at most 24 characters
};

using TBankCashEntries = std::array<TBankCashEntry, kMaxBankCashEntries>;

struct TBankCashSection {
    QList<TBankCashEntry> entries;  // at most kMaxBankCashEntries
    uint8_t idLength = 3;
    bool full = false;  // reading stopped at the limit
};

// The section of the PARAM file's lines; none when it is missing. An entry
// without a letter raises EBorvikaException naming fileName and the line.
TBankCashSection BankCashSectionOfLines(const QList<QByteArray>& lines, const QString& section,
                                        const QString& fileName);

// The section ("Bank" or "Pénztár") of the data folder's PARAM file. A
// missing file is told to the user and loads nothing; so is the limit of
// entries, the entries read up to it staying.
void LoadBankCashParams(const QString& section, TBankCashEntries& entries, uint8_t& idLength,
                        uint8_t& count);

// The receipt account of a container kind: KESZLET "befkvszla", unless the
// PARAM section named after the container ("[" + its trimmed name + "]")
// holds a "befkvszla=" line before its "[END]".
void GetContainerReceiptAccount(TTopFile& containers, uint8_t container, QByteArray& account);

} // namespace vouchers
