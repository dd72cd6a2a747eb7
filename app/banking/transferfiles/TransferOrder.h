// The values of one bank transfer and of the run that writes it, as the
// transfer run hands them to a bank file format. Texts are Windows-1250 bytes.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>

struct TransferOrder {
    QString voucher;              // named in the messages; empty for an other transfer
    uint32_t serial = 0;          // the header's serial, 0 for an other transfer
    double amount = 0;
    QDate valueDate;              // the transfer date with its century
    QDate voucherDate;            // an other transfer: its transfer date
    QByteArray bankPart;          // the payee's bank's account text and check character
    QByteArray payeePart;         // the payee's own account text and check character
    QByteArray payeeName;         // as stored
    QByteArray payeeCity;         // as stored
    QByteArray payeeCountry;
    QByteArray note;

    QByteArray BeneficiaryAccount() const { return bankPart + payeePart; }
};

struct TransferRun {
    QDate today;
    QByteArray orderingName;      // as stored
    QByteArray orderingAccount;   // the account the run pays from
    bool valueDateOn = false;     // system parameter `utalfizhat`
    QByteArray ownAccount;        // the two own account parts, joined
    QByteArray ownFirstPart;      // the first own account part, 16 characters
    QByteArray ownBankName;       // as stored
    QByteArray ownCity;           // as stored
    QByteArray ownCountry;
    int payord = 0;               // system parameter `payord`
    bool transferCodePage = true; // system parameter `codepage` is "a"
    QByteArray fileName;          // the output file's name without its folder
    QByteArray citiIdentifier;    // CitiBank's identifier of the ordering account
    QString citiDateFormat;       // CitiBank's date format with its placeholders
};

// One record or more of a bank file, or why a transfer was refused.
struct TransferRecord {
    QByteArray bytes;
    QString error;
    bool Refused() const { return !error.isEmpty(); }
};
