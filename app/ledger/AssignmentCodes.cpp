/*
 * Prepares account-assignment codes in memory and writes them to the record file. NewCode,
 * ApplyCheckLevel and StoreSwitches change only the record they are given; nothing is stored until
 * InsertCode or RewriteCode stamps it and commits a transaction. RewriteCode also needs the
 * record's position and an unedited copy of what was read there. The lookups behind CodeExists and
 * MarkCodeRow judge by whether a keyed read succeeds, and the tax parameters come from a text
 * file, apart from the records.
 */
#include "app/ledger/AssignmentCodes.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/core/TPrfStd.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QRegularExpression>

#include <cstring>

namespace ledger {

namespace op = engine::op;

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

bool CostClass(const QString& account)
{
    return account.startsWith(u'6') || account.startsWith(u'7');
}

// Missing from the chart or a collector account.
bool UnsoundAccount(TTopFile& accounts, const char (&number)[8])
{
    // Any failed read counts as unsound, not just a missing number. A record that is found is a
    // collector when its tipus is 0.
    schema::SZAMLA_Record account{};
    TKey key = {};
    std::memcpy(key, number, sizeof number);
    if (!QuietOp(accounts, op::kGetEqual, &account, sizeof account, 0, key))
        return true;
    return account.tipus == 0;
}

} // namespace

QList<TTaxParam> ParseTaxParams(const QStringList& lines)
{
    // Takes the first bracketed number wherever it stands in the line: "A | b [ 12 ]" gives the
    // text "A" and the number 12. Digits too large for an int give 0, as toInt does.
    static const QRegularExpression number(QStringLiteral("\\[\\s*(\\d+)\\s*\\]"));
    QList<TTaxParam> params;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch match = number.match(line);
        if (!match.hasMatch())
            continue;
        params.append(TTaxParam{line.section(u'|', 0, 0).trimmed(), match.captured(1).toInt()});
    }
    return params;
}

QList<TTaxParam> LoadTaxParams()
{
    QStringList lines;
    if (!PrfStd().ReadTextLinesDyn(QStringLiteral("Ado"), lines))
        return {};
    return ParseTaxParams(lines);
}

void NewCode(TCode& code)
{
    // The zero fill must come first, since it would wipe the blanks and defaults set after it. It
    // also leaves the code number and all switches at 0.
    std::memset(&code, 0, sizeof code);
    std::memset(code.nev, ' ', sizeof code.nev);
    for (char* field : {code.fk1, code.fk2, code.fk3, code.fk4})
        std::memset(field, ' ', 8);
    std::memset(code.res85, '0', sizeof code.res85);
    code.ervenyes = 1;
    code.ellenor = kCheckFirstPair;
    StampChange(code.modosito, code.moddat);
}

QString AccountClassRefusal(int field, int level, const QString& account)
{
    if (level == kCheckNone || account.trimmed().isEmpty())
        return QString();
    if (field <= 2 && CostClass(account))
        return QStringLiteral("rsOnly67=Itt nem állhat 6,7 számlaosztály");
    if (field >= 3 && !CostClass(account))
        return QStringLiteral("rsNo67=Itt csak 6,7 számlaosztály állhat");
    return QString();
}

void ApplyCheckLevel(TCode& code, int level)
{
    // Levels 0 and 3 change only the stored level and leave all four accounts as they are.
    code.ellenor = uint8_t(level);
    if (level == kCheckFirstPair) {
        std::memset(code.fk3, ' ', sizeof code.fk3);
        std::memset(code.fk4, ' ', sizeof code.fk4);
    } else if (level == kCheckSecondPair) {
        std::memset(code.fk1, ' ', sizeof code.fk1);
        std::memset(code.fk2, ' ', sizeof code.fk2);
    }
}

void StoreSwitches(TCode& code, int stockIndex, bool negative, bool zero, bool positive)
{
    // Indexes 0 and 1 are stored unchanged and 2 becomes -1; StockIndex turns any negative value
    // back into 2.
    code.keszlet = int8_t(stockIndex == 2 ? -1 : stockIndex);
    code.tiltott = negative ? 1 : (positive ? 2 : 0);
    code.nullatil = zero ? 1 : 0;
}

int StockIndex(const TCode& code)
{
    return code.keszlet < 0 ? 2 : code.keszlet;
}

bool CodeExists(TTopFile& codes, uint16_t number)
{
    TCode found{};
    TKey key = {};
    // The key is the number's two bytes as they lie in memory, not its digits.
    std::memcpy(key, &number, sizeof number);
    return QuietOp(codes, op::kGetEqualKeyOnly, &found, sizeof found, 0, key);
}

bool InsertCode(TTopFile& codes, TCode& code)
{
    StampChange(code.modosito, code.moddat);
    code.ervenyes = 1;
    TRecordTransaction transaction(true);
    TKey key = {};
    if (!transaction.Started()) {
        ReportFailure(codes);
        return false;
    }
    if (!QuietOp(codes, op::kInsert, &code, sizeof code, 0, key)) {
        // A duplicate number gets its own message naming the code; other failures go to
        // ReportFailure. Both leave before Commit.
        if (codes.Status == kDuplicateKey)
            return Refuse(QStringLiteral("rsSaved=Már rögzítve lett"), QString::number(code.kod));
        ReportFailure(codes);
        return false;
    }
    if (!transaction.Commit()) {
        ReportFailure(codes);
        return false;
    }
    return true;
}

bool RewriteCode(TTopFile& codes, int32_t position, const TCode& comparison, TCode& code)
{
    // The stamp goes into the caller's record before anything is compared, so the comparison copy
    // must be a separate object.
    StampChange(code.modosito, code.moddat);
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        ReportFailure(codes);
        return false;
    }
    TCode stored{};
    TKey key = {};
    codes.DataLen = sizeof stored;
    // Reading by position inside the transaction gives the bytes to compare and also makes this
    // the current record, which the update below then replaces.
    if (!codes.GetDirect(position, &stored, 0, key)) {
        ReportFailure(codes);
        return false;
    }
    // The user and date stamp is part of the compared bytes, so a rewrite by someone else that
    // changed nothing but the stamp is noticed too.
    if (std::memcmp(&stored, &comparison, sizeof stored) != 0)
        return Refuse(QStringLiteral("Már módosult"));
    codes.DataLen = sizeof code;
    if (!codes.btrv(op::kUpdate, &code, 0, key) || !transaction.Commit()) {
        ReportFailure(codes);
        return false;
    }
    return true;
}

bool ShowCodeRow(const TCode& code, bool showAll)
{
    return showAll || code.ervenyes != 0;
}

bool MarkCodeRow(TTopFile& accounts, const TCode& code)
{
    // Only the first pair is looked up, and fk2 only when fk1 is sound.
    return UnsoundAccount(accounts, code.fk1) || UnsoundAccount(accounts, code.fk2);
}

} // namespace ledger
