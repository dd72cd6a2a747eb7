/*
 * Builds and checks the record images of a customer order, without touching the window and without
 * keeping state between calls. A save first settles the number of rows with RowsToSave, then
 * passes that same count to FillOrderHeader and PrepareOrderItems, so that header and items agree.
 * PrepareOrderItems needs a movement record that has already been read, as CheckOrderMovement does
 * into its last parameter.
 */
#include "app/orders/customer/rules/CustomerOrders.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"

#include <cstring>

namespace orders {

using vouchers::SetText;
using vouchers::THeader;

namespace {

void PutDate3(uint8_t* field, const Date3& date)
{
    std::memcpy(field, &date, sizeof date);
}

// Cuts or pads to exactly width characters: "AB" with width 6 becomes "AB" and four blanks, and a
// text of nine characters with width 8 loses its last one.
QByteArray Fixed(const QByteArray& text, int width)
{
    return text.left(width).leftJustified(width, ' ');
}

} // namespace

THeader NewOrderHeader(const Date3& today)
{
    THeader header = vouchers::ZeroHeader();
    header.btip = kCustomerOrder;
    header.stat = kOrderOpen;
    PutDate3(header.bdatum, today);
    header.telep = 0;
    return header;
}

void FillOrderHeader(THeader& header, const TOrderFields& fields, int count, bool insert, const Date3& today,
                     uint8_t user, char seriesChar)
{
    // Skipped for a changed order, which therefore keeps its number, status, user and the dates
    // set here.
    if (insert) {
        header.btip = kCustomerOrder;
        if (seriesChar != 0)
            header.bszam[0] = seriesChar;
        PutDate3(header.bdatum, today);
        PutDate3(header.mdatum, today);
        // The field is cleared first and the date starts at its second byte, which leaves the
        // first byte zero.
        std::memset(header.edatum, 0, sizeof header.edatum);
        PutDate3(header.edatum + 1, today);
        PutDate3(header.kdatum + 1, today);
        PutDate3(header.cdatum, today);
        header.fizmo = 0;
        std::memset(header.fdatum, 0, sizeof header.fdatum);
        std::memset(header.hdatum, 0, sizeof header.hdatum);
        header.engjel = 0;
        header.fejjel = 0;
        header.extazon = 0;
        header.stat = kOrderOpen;
        header.muser = user;
    }
    SetText(header.hszam, Fixed(fields.customerNumber, 8).constData());
    SetText(header.ugyf, Fixed(fields.partner, 6).constData());
    std::memcpy(header.tdatum, &fields.fulfilment, sizeof header.tdatum);
    // Works on the stored bytes, so it has to follow the copy. ChangeFulfilmentDate treats its
    // date the same way.
    vouchers::SetCentury(header.tdatum);
    header.telep = fields.site;
    header.tetdb = uint8_t(count);
}

void PrepareOrderItems(vouchers::TItems& items, int count, const schema::MOZGAS_Record& movement)
{
    // Only the first count items are changed; a blank last row that RowsToSave left out is not
    // touched.
    for (int i = 0; i < count; ++i) {
        vouchers::TItemImage& item = items[size_t(i)];
        item.kod = movement.kod;
        std::memcpy(item.fk1, movement.fk1, sizeof item.fk1);
        std::memcpy(item.fk2, movement.fk2, sizeof item.fk2);
        SetText(item.fk3, "");
        SetText(item.fk4, "");
        item.carried156 = 0;
        item.afa = 0;
        item.tettip = 0;
    }
}

// With 3 grid rows and a blank article in items[2] the result is 2. Only the last row is tested,
// so a blank row further up still counts. The test for gridRows > 0 keeps an empty grid from
// indexing items[-1].
int RowsToSave(const vouchers::TItems& items, int gridRows)
{
    if (gridRows > 0 && vouchers::IsBlank(items[size_t(gridRows - 1)].ckod, 8))
        return gridRows - 1;
    return gridRows;
}

std::optional<QByteArray> JobNumberOfAnswer(const char* answer, int size)
{
    QByteArray job;
    for (int i = 0; i < size && job.size() < kJobNumberLength; ++i) {
        // Where char is signed, accented letters are negative and would pass for control bytes;
        // the cast keeps them in the number.
        const auto c = uint8_t(answer[i]);
        if (c < 32 || c == 127)
            break;
        job.append(char(c));
    }
    if (job.trimmed().isEmpty())
        return std::nullopt;
    // The answer "AB12" followed by a zero becomes "AB12" and eight blanks.
    return job.leftJustified(kJobNumberLength, ' ');
}

std::optional<TStartRefusal> CheckOrderMovement(TTopFile& mozgas, TTopFile& szamla, uint16_t code,
                                                schema::MOZGAS_Record& movement)
{
    uint8_t key[255] = {};
    std::memcpy(key, &code, sizeof code);
    if (!mozgas.btrv(engine::op::kGetEqual, &movement, 0, key))
        return TStartRefusal{QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből"), QString::number(code)};
    // A blank account is allowed and skipped. The first account that is missing or of type 0 ends
    // the check, so at most one refusal is reported. movement is already filled by then, even when
    // an account is refused.
    for (const char* account : {movement.fk1, movement.fk2}) {
        if (vouchers::IsBlank(account, 8))
            continue;
        const QString shown = QString::fromLatin1(account, 8).trimmed();
        schema::SZAMLA_Record record{};
        uint8_t accountKey[255] = {};
        std::memcpy(accountKey, account, 8);
        if (!szamla.btrv(engine::op::kGetEqual, &record, 0, accountKey))
            return TStartRefusal{QStringLiteral("rsNofkv=A főkönyvi számla hiányzik a törzsből"), shown};
        if (record.tipus == 0)
            return TStartRefusal{QStringLiteral("rsGyujtofkv=Gyűjtő számlát nem lehet kiválasztani"), shown};
    }
    return std::nullopt;
}

uint8_t SiteOf(const THeader& header)
{
    return header.telep == '0' ? 0 : header.telep;
}

} // namespace orders
