// The half-entered statement kept in "Bank." + the user number in three
// digits in the company folder: one record of 650 059 bytes (the header
// fields, 5000 rows of 130 bytes and the row count).
#pragma once

#include "app/banking/statements/rules/Statement.h"

#include <QString>

#include <vector>

namespace banking {

constexpr int kSaveFileSize = 650059;

struct TSavedStatement {
    uint16_t number = 0;
    uint8_t date[4] = {};  // century, year, month, day
    QByteArray account;    // 8
    QString currency;      // at most 3
    QString rateText;      // at most 20
    double credit = 0;
    double debit = 0;
    uint8_t creditDecimals = 0;
    uint8_t debitDecimals = 0;
    std::vector<TStatementRow> rows;  // at most kMaxStatementRows
};

// "Bank.007" for user 7.
QString SaveFileName(const QString& dataFolder, int userNumber);

QByteArray EncodeSavedStatement(const TSavedStatement& statement);
// False with the error's text when the bytes are not a whole save record or
// name more rows than it holds.
bool DecodeSavedStatement(const QByteArray& bytes, TSavedStatement& statement, QString& error);

bool WriteSaveFile(const QString& fileName, const TSavedStatement& statement, QString& error);
bool ReadSaveFile(const QString& fileName, TSavedStatement& statement, QString& error);

} // namespace banking
