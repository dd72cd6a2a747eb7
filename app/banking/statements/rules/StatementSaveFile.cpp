/*
 * Keeps an unfinished statement as one fixed-size binary record, so that entry can go on later.
 * WriteSaveFile encodes the statement and replaces the file; ReadSaveFile loads the bytes and
 * decodes them after checking size and row count. Encoder and decoder use the same byte offsets
 * and must change together. Numbers and rows are copied as they lie in memory, so the layout of
 * TStatementRow is part of the file format.
 */
#include "app/banking/statements/rules/StatementSaveFile.h"

#include "base/core/CodePage.h"
#include "base/core/TRst.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace banking {
namespace {

// The header fields take 2 + 4 + 8 + 4 + 21 + 8 + 8 + 1 + 1 = 57 bytes.
constexpr int kRowsAt = 57;
constexpr int kCountAt = kRowsAt + kMaxStatementRows * int(sizeof(TStatementRow));
// 57 + 5000 * 130 + 2 = 650059. A change in the row's size stops the build here instead of making
// older save files unreadable.
static_assert(kCountAt + 2 == kSaveFileSize);

// Stores a length byte and then the text, so the field takes capacity + 1 bytes: "EUR" at 14 fills
// 14 to 17. Cutting after the conversion makes the limit count stored bytes.
void PutShortString(QByteArray& bytes, int at, int capacity, const QString& text)
{
    const QByteArray value = ToCp1250(text).left(capacity);
    bytes[at] = char(value.size());
    std::memcpy(bytes.data() + at + 1, value.constData(), size_t(value.size()));
}

QString ShortStringAt(const QByteArray& bytes, int at, int capacity)
{
    // The length byte comes from the file; limiting it to the capacity keeps a damaged value such
    // as 200 from reading into the next fields.
    const int length = std::min<int>(uint8_t(bytes[at]), capacity);
    return FromCp1250(QByteArrayView(bytes.constData() + at + 1, length));
}

QString BadFile(const QString& detail)
{
    return Tr(QStringLiteral("rsHibasFile=Hibás állomány")) + QStringLiteral(" (") + detail + u')';
}

} // namespace

QString SaveFileName(const QString& dataFolder, int userNumber)
{
    // Three digits are a minimum width: user 42 gives "Bank.042", user 1234 gives "Bank.1234".
    return QDir(dataFolder).filePath(QStringLiteral("Bank.") + QString::number(userNumber).rightJustified(3, u'0'));
}

QByteArray EncodeSavedStatement(const TSavedStatement& statement)
{
    // Starting from zeros leaves unused rows and the ends of short texts zero, and the file the
    // same size for 1 row or 5000.
    QByteArray bytes(kSaveFileSize, '\0');
    std::memcpy(bytes.data(), &statement.number, 2);
    std::memcpy(bytes.data() + 2, statement.date, 4);
    std::memcpy(bytes.data() + 6, statement.account.leftJustified(8, ' ', true).constData(), 8);
    PutShortString(bytes, 14, 3, statement.currency);
    PutShortString(bytes, 18, 20, statement.rateText);
    std::memcpy(bytes.data() + 39, &statement.credit, 8);
    std::memcpy(bytes.data() + 47, &statement.debit, 8);
    bytes[55] = char(statement.creditDecimals);
    bytes[56] = char(statement.debitDecimals);
    // Limited to the rows the record has room for, so the copy below cannot run into the count
    // field.
    const uint16_t count = uint16_t(std::min<size_t>(statement.rows.size(), kMaxStatementRows));
    // A statement of no rows has no row storage: only rows there are are copied.
    if (count > 0)
        std::memcpy(bytes.data() + kRowsAt, statement.rows.data(), size_t(count) * sizeof(TStatementRow));
    std::memcpy(bytes.data() + kCountAt, &count, 2);
    return bytes;
}

bool DecodeSavedStatement(const QByteArray& bytes, TSavedStatement& statement, QString& error)
{
    // Size and count are both checked before the statement is touched, so a refused file leaves
    // the caller's data as it was.
    if (bytes.size() != kSaveFileSize) {
        error = BadFile(QString::number(bytes.size()) + QStringLiteral(" byte"));
        return false;
    }
    uint16_t count = 0;
    std::memcpy(&count, bytes.constData() + kCountAt, 2);
    if (count > kMaxStatementRows) {
        error = BadFile(Tr(QStringLiteral("rsTetelszam=Tételszám")) + u' ' + QString::number(count));
        return false;
    }
    statement = TSavedStatement{};
    std::memcpy(&statement.number, bytes.constData(), 2);
    std::memcpy(statement.date, bytes.constData() + 2, 4);
    // Comes back with its padding: an account of three characters is returned with five blanks
    // after it.
    statement.account = bytes.mid(6, 8);
    statement.currency = ShortStringAt(bytes, 14, 3);
    statement.rateText = ShortStringAt(bytes, 18, 20);
    std::memcpy(&statement.credit, bytes.constData() + 39, 8);
    std::memcpy(&statement.debit, bytes.constData() + 47, 8);
    statement.creditDecimals = uint8_t(bytes[55]);
    statement.debitDecimals = uint8_t(bytes[56]);
    statement.rows.resize(count);
    if (count > 0)
        std::memcpy(statement.rows.data(), bytes.constData() + kRowsAt, size_t(count) * sizeof(TStatementRow));
    return true;
}

bool WriteSaveFile(const QString& fileName, const TSavedStatement& statement, QString& error)
{
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the real one at commit, so a failure at
    // one of these steps leaves the earlier save intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeSavedStatement(statement)) != kSaveFileSize
        || !file.commit()) {
        error = Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")) + QStringLiteral(" (") + fileName + u')';
        return false;
    }
    return true;
}

bool ReadSaveFile(const QString& fileName, TSavedStatement& statement, QString& error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = Tr(QStringLiteral("rsNoexist=Nem létezik")) + QStringLiteral(" (") + fileName + u')';
        return false;
    }
    // One byte more than a record tells a longer file from a whole one.
    if (!DecodeSavedStatement(file.read(kSaveFileSize + 1), statement, error)) {
        error += QStringLiteral(" ") + fileName;
        return false;
    }
    return true;
}

} // namespace banking
