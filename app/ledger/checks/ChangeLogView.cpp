/*
 * Turns logged voucher changes into display texts. A log record carries a complete header image,
 * which is copied out and formatted field by field; the items logged with it are found through the
 * same leading key bytes in a second table. Item rows are then shown column by column, with names
 * looked up in the master tables where a column needs them. A failed lookup gives an empty text
 * and no error.
 */
#include "app/ledger/checks/ChangeLogView.h"

#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <cstring>

namespace ledger::checks {
namespace {

namespace op = engine::op;

constexpr uint8_t kVatRow = 3;
// Length of a logged item record: the 8-byte log key, then the item image, which must fit into the
// remaining 196 bytes.
constexpr int kTetnloLength = 204;

QString Text(QByteArrayView bytes)
{
    return TPrfStdFields::FromDbText(bytes).trimmed();
}

// An unset date (all zero) shows nothing.
QString Date3Text(const uint8_t* date)
{
    if ((date[0] | date[1] | date[2]) == 0)
        return {};
    return DisplayedFieldText('b', TPrfStdDates::Datum3ToStr(Date3{date[0], date[1], date[2]}));
}

// A 4-byte date (century first) as its year, month and day.
QString Date4Text(const uint8_t* date)
{
    return Date3Text(date + 1);
}

// Drops trailing zeros, but only behind a decimal sign: 12,500 becomes 12,5 and 3,00 becomes 3,
// while 100 stays as it is.
QString Trimmed(double value, int decimals)
{
    QString text = TPrfStdNumbers::FloatToFixed(value, decimals).trimmed();
    if (text.contains(u',') || text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u',') || text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

} // namespace

schema::BIZFEJ_Record HeaderOf(const schema::FEJNLO_Record& log)
{
    schema::BIZFEJ_Record header{};
    // Copied and not cast, so the alignment of the bytes within the log record does not matter.
    std::memcpy(&header, log.fej, sizeof header);
    return header;
}

std::optional<schema::FEJNLO_Record> AfterImage(TTopFile& fejnlo, const schema::FEJNLO_Record& before)
{
    schema::FEJNLO_Record record = before;
    uint8_t key[255] = {};
    std::memcpy(key, &before, kLogKeyLength);
    // The before image is read again to set the position in the table, because the next read
    // continues from there. A failed read, another log number or a record that is not of type 1
    // all mean that there is no after image.
    if (!QuietOp(fejnlo, op::kGetEqual, &record, sizeof record, 0, key)
        || !QuietOp(fejnlo, op::kGetNext, &record, sizeof record, 0, key) || record.naplo != before.naplo
        || record.tipus != 1)
        return std::nullopt;
    return record;
}

QStringList HeaderTexts(const schema::FEJNLO_Record& log, const std::function<QString(QByteArrayView)>& partnerName)
{
    const schema::BIZFEJ_Record h = HeaderOf(log);
    // The list is created at full size, so each text can be stored under its enum index, whatever
    // the order of the lines.
    QStringList texts(HeaderFieldCount);
    texts[VoucherType] = QString::number(h.btip);
    texts[VoucherNumber] = Text(QByteArrayView(h.bszam, sizeof h.bszam));
    texts[VoucherDate] = Date3Text(h.bdatum);
    texts[Qualification] = QString::number(h.etip);
    texts[Status] = QString::number(h.stat);
    texts[ReferenceType] = QString::number(h.htip);
    texts[ReferenceNumber] = Text(QByteArrayView(h.hszam, sizeof h.hszam));
    texts[ReferenceDate] = Date4Text(h.hdatum);
    texts[PartnerCode] = Text(QByteArrayView(h.ugyf, sizeof h.ugyf));
    // The callback is called only for a partner code that is not blank; it must then hold a
    // function.
    texts[PartnerName] = texts[PartnerCode].isEmpty() ? QString() : partnerName(QByteArrayView(h.ugyf, sizeof h.ugyf));
    texts[PaymentMode] = QString::number(h.fizmo);
    texts[PaymentDue] = Date4Text(h.fdatum);
    // The date comes from the log record itself, whereas the user comes from the logged header
    // image.
    texts[LogDate] = Date3Text(log.datum);
    texts[LogUser] = QString::number(h.muser);
    return texts;
}

// Starts at the first record not below the log key and goes on while the first 8 bytes stay the
// same. No logged items gives an empty list.
std::vector<schema::BIZTET_Record> LoggedItems(TTopFile& tetnlo, const schema::FEJNLO_Record& log)
{
    std::vector<schema::BIZTET_Record> items;
    uint8_t record[kTetnloLength] = {};
    uint8_t key[255] = {};
    std::memcpy(key, &log, kLogKeyLength);
    for (bool more = QuietOp(tetnlo, op::kGetGreaterOrEqual, record, sizeof record, 0, key);
         more && std::memcmp(record, &log, kLogKeyLength) == 0;
         more = QuietOp(tetnlo, op::kGetNext, record, sizeof record, 0, key)) {
        schema::BIZTET_Record row{};
        std::memcpy(&row, record + kLogKeyLength, sizeof row);
        items.push_back(row);
    }
    return items;
}

TItemColumns::TItemColumns(TTopMan& man) : man_(man) {}

bool TItemColumns::RightAligned(int kind)
{
    return kind == 1 || kind == 9 || kind == 12 || kind == 13 || (kind >= 15 && kind <= 18);
}

// The key is the two raw bytes of the code, as stored in the record.
QString TItemColumns::CodeName(uint16_t code)
{
    schema::MOZGAS_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, &code, sizeof code);
    // The namespace has to be named here, since the member Text hides the free function.
    return QuietOp(*man_.Mozgas(), op::kGetEqual, &record, sizeof record, 0, key)
               ? checks::Text(QByteArrayView(record.nev, sizeof record.nev))
               : QString();
}

QString TItemColumns::ArticleName(QByteArrayView article)
{
    schema::CTORZS_Record record{};
    uint8_t key[255] = {};
    // The article code goes in with its padding, because the key compares the full field; it must
    // not be longer than the buffer.
    std::memcpy(key, article.data(), size_t(article.size()));
    return QuietOp(*man_.Ctorzs(), op::kGetEqual, &record, sizeof record, 0, key)
               ? checks::Text(QByteArrayView(record.cnev, sizeof record.cnev))
               : QString();
}

QString TItemColumns::Text(int kind, const schema::BIZTET_Record& row)
{
    const bool vatRow = row.tettip == kVatRow;
    // Cost of the whole row, unit cost times quantity; the three cost and margin columns below
    // build on it.
    const double cost = double(row.ertar) * double(row.menny);
    switch (kind) {
    case 1: return QString::number(row.kod);
    case 2: return CodeName(row.kod);
    case 3: return checks::Text(QByteArrayView(row.fk1, sizeof row.fk1));
    case 4: return checks::Text(QByteArrayView(row.fk2, sizeof row.fk2));
    case 5: return checks::Text(QByteArrayView(row.fk3, sizeof row.fk3));
    case 6: return checks::Text(QByteArrayView(row.fk4, sizeof row.fk4));
    case 7: return checks::Text(QByteArrayView(row.muszam, sizeof row.muszam));
    case 10: return checks::Text(QByteArrayView(row.ckod, sizeof row.ckod));
    case 11: return ArticleName(QByteArrayView(row.ckod, sizeof row.ckod));
    case 12: return QString::number(row.vjel);
    case 13: return Trimmed(row.menny, Sysr().kpmenytiz);
    case 14: return checks::Text(QByteArrayView(row.me, sizeof row.me));
    case 15:
        // A row without quantity has no unit price; the fixed text avoids a division by zero.
        return row.menny == 0 ? QStringLiteral("0,00")
                              : TPrfStdNumbers::FloatToFixed(row.ertek / row.menny, Sysr().kpartiz).trimmed();
    case 16: return QString::number(row.afa);
    case 18: return TPrfStdNumbers::FloatToFixed(row.ertek, 2).trimmed();
    case 19: return vatRow ? QString() : TPrfStdNumbers::FloatToFixed(cost, Sysr().kpkerekit).trimmed();
    case 20: return vatRow ? QString() : TPrfStdNumbers::FloatToFixed(row.ertek - cost, Sysr().kpkerekit).trimmed();
    case 21:
        // Margin as a percentage of the value: value 200, unit cost 30 and quantity 5 give a cost
        // of 150 and a margin of 25. A value of zero or less shows nothing, which also keeps the
        // divisor positive.
        return vatRow || row.ertek <= 0 ? QString()
                                        : TPrfStdNumbers::FloatToFixed((row.ertek - cost) / row.ertek * 100, 2).trimmed();
    case 22: return checks::Text(QByteArrayView(row.szoveg, sizeof row.szoveg));
    case 23: return Date4Text(row.tdatum);
    case 24: return Date4Text(row.fdatum);
    case 25: return Date4Text(row.edatum);
    default: return QString(); // 8, 9 and 17 have nothing to show yet
    }
}

} // namespace ledger::checks
