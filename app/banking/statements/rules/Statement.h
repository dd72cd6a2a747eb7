// A bank or cash statement as the statement window keeps it: the mode (bank
// "!" or cash "@"), the accounts of the mode from the PARAM file, the
// numbering of its vouchers (mode character, account letter, statement
// number of N digits, sequence of 6 - N digits), one list entry per posted
// statement and one 130-byte row per statement line.
#pragma once

#include "app/vouchers/BankCashParams.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace banking {

constexpr int kMaxStatementRows = 5000;
// Rows entered without a warning; the next one is refused.
constexpr int kSilentStatementRows = 4999;
constexpr int kMaxStatements = 4000;
constexpr int kStatementKeyLength = 5;

struct TStatementMode {
    char modeChar = '!';
    QString section;  // the PARAM section: "Bank" or "Pénztár"
    // Bank statements take the types 3 to 6, cash statements 7 and 8.
    bool AcceptsType(int btip) const;
    bool IsBank() const { return modeChar == '!'; }
    static TStatementMode Bank();
    static TStatementMode Cash();
};

// The statement accounts of a mode.
struct TStatementAccounts {
    QList<vouchers::TBankCashEntry> entries;
    uint8_t idLength = 3;  // N, the digits of a statement number

    // One of the accounts begins with the trimmed account (a table account
    // or a leading part of one); a blank account is none.
    bool IsBankAccount(QByteArrayView account) const;
    // The letter of the first account the trimmed account begins; a blank.
    char BankChar(QByteArrayView account) const;
    // One of the accounts equals the 8-character account.
    bool IsListedAccount(QByteArrayView account) const;
};

// The 8-character voucher number of the statement's voucher of the sequence.
QByteArray MakeItemNumber(char modeChar, char letter, int number, int idLength, int sequence);
// The first N + 2 characters of the numbers of the statement's vouchers.
QByteArray StatementPrefix(char modeChar, char letter, int number, int idLength);
// The list key: the letter and the number of N digits (at most 5 characters).
QByteArray StatementKey(char letter, int number, int idLength);

#pragma pack(push, 1)
// One posted statement in the statement list (220 bytes, keyed on the whole
// statement key).
struct TStatementEntry {
    uint8_t keyLength;
    char key[kStatementKeyLength];
    uint8_t date[3];  // year, month, day
    double credit;
    double debit;
    uint8_t referencesLength;
    char references[190];  // the rows' reference numbers, each followed by ", "
    int32_t position;       // the first header's position in BIZFEJ; 0 once posted here
};

// One statement line (130 bytes), in memory and in the save file.
struct TStatementRow {
    uint8_t btip;
    uint16_t kod;
    char fk1[8];
    char fk2[8];
    char ckod[8];
    uint8_t htip;
    char hszam[8];
    uint8_t hdatum[3];
    char ugyf[6];
    double ertek;
    char muszam[12];
    char szoveg[40];
    uint8_t tettip;  // 3 on a VAT row, else the article's kind code
    uint8_t afa;
    double arfolyam;
    double devertek;
    int32_t position;  // the row's voucher header in BIZFEJ (rows of a posted statement)
    char deviza[3];
};
#pragma pack(pop)
static_assert(sizeof(TStatementEntry) == 220);
static_assert(sizeof(TStatementRow) == 130);

QByteArray EntryKey(const TStatementEntry& entry);
void SetEntryKey(TStatementEntry& entry, const QByteArray& key);
// Appends the trimmed reference and ", " while it fits 190 characters.
void AppendReference(TStatementEntry& entry, QByteArrayView reference);

} // namespace banking
