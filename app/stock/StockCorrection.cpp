/*
 * Works out, for one article and warehouse, the amount to add to today's stock to get the stock at
 * the end of an earlier day. A walk over the article's item rows dated after that day finds each
 * row's header, warehouse side, direction and quantity, and the negated sum is the result. Rows
 * that carry no usable quantity or direction are completed through the vouchers they refer to or
 * are referred to by. The walk has its own cursor on the item file, because the look-ups it
 * triggers move the header cursor and the second item cursor. Quantities pass through a unit
 * converter only when the article user fields are switched on.
 */
#include "app/stock/StockCorrection.h"

#include "app/records/units/ArticleFieldValue.h"
#include "app/records/units/TMennyCalc.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/settings/WarehouseLetters.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"

#include <cstring>

namespace stock {

namespace {

namespace op = engine::op;

constexpr uint8_t kStockCorrectionArticleDateKey = 7;  // BIZTET (article, fulfilment date)
constexpr uint8_t kReferredKey = 5;     // BIZFEJ (referred type, number, date)
constexpr int kVoucherKeyLength = 12;   // type, number, date3
constexpr uint8_t kStockCorrectionStornoType = 9;
constexpr uint8_t kIncomingNoteType = 13;

bool StockCorrectionSame(const void* a, const void* b, size_t length)
{
    return std::memcmp(a, b, length) == 0;
}

// Blanks and zero bytes both count as empty, so a field that was never filled and one padded with
// blanks are treated alike.
bool StockCorrectionBlank(const char* field, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (field[i] != ' ' && field[i] != 0)
            return false;
    return true;
}

// The 12-byte key of the voucher a header refers to.
void ReferredKey(const schema::BIZFEJ_Record& header, uint8_t (&key)[kVoucherKeyLength])
{
    // The result has the layout of a voucher's own key: 1 byte type, 8 bytes number, 3 bytes date.
    // The first byte of hdatum is left out because the key holds only three date bytes.
    key[0] = header.htip;
    std::memcpy(key + 1, header.hszam, 8);
    std::memcpy(key + 9, header.hdatum + 1, 3);
}

} // namespace

TKltgSzamol::TKltgSzamol(TTopMan& man) : man_(man)
{
    // ForceNew is set again before each of the three cursors that this object owns and closes. The
    // movement file is taken without it, and the destructor leaves that one alone.
    man.ForceNew = true;
    headers_ = man.Bizfej();
    man.ForceNew = true;
    scan_ = man.Biztet();
    man.ForceNew = true;
    lookup_ = man.Biztet();
    movements_ = man.Mozgas();
    if (Sysr().cikkfield) {
        extension_ = new TCtkiegx(man.Ctkieg(), nullptr);
        fieldValue_ = std::make_unique<TArticleFieldValue>(*extension_, 0, true);
        converter_ = std::make_unique<TMennyCalc>();
        converter_->MennyiFile = man.Mennyi();
        converter_->FieldDefFile = extension_->FieldDefFile();
        // The callback captures this and reaches fieldValue_, so the converter must not outlive
        // either of them.
        converter_->OnFieldValue = [this](const QByteArray& article, bool evaluate, const QByteArray& code) {
            return GetUserFieldValue(article, evaluate, code);
        };
    }
}

TKltgSzamol::~TKltgSzamol()
{
    // Torn down in reverse order of construction: the converter calls into fieldValue_, which was
    // built on extension_.
    converter_.reset();
    fieldValue_.reset();
    delete extension_;
    for (TTopFile* cursor : {headers_, scan_, lookup_})
        man_.CloseFile(cursor);
}

// The key may be the start of a BIZFEJ or BIZTET record as well as a 12-byte array, since callers
// pass &item or &header. This relies on both records beginning with type, number and date.
bool TKltgSzamol::ReadHeader(const void* voucherKey, schema::BIZFEJ_Record& header)
{
    uint8_t key[255] = {};
    std::memcpy(key, voucherKey, kVoucherKeyLength);
    return headers_->btrv(op::kGetEqual, &header, 0, key);
}

bool TKltgSzamol::ReadItem(const void* voucherKey, uint8_t line, schema::BIZTET_Record& item)
{
    uint8_t key[255] = {};
    std::memcpy(key, voucherKey, kVoucherKeyLength);
    key[kVoucherKeyLength] = line;
    return lookup_->btrv(op::kGetEqual, &item, 0, key);
}

// Line numbers that cannot be read are skipped, and when the article stands on several lines the
// lowest one wins.
bool TKltgSzamol::FirstItemOf(const schema::BIZFEJ_Record& header, const char* article, schema::BIZTET_Record& item)
{
    for (int line = 1; line <= header.tetdb; ++line)
        if (ReadItem(&header, uint8_t(line), item) && StockCorrectionSame(item.ckod, article, 8))
            return true;
    return false;
}

std::vector<schema::BIZFEJ_Record> TKltgSzamol::ReferringHeaders(const void* voucherKey)
{
    // Collected first: the callers read headers by key 0 on the same cursor.
    std::vector<schema::BIZFEJ_Record> found;
    uint8_t key[255] = {};
    std::memcpy(key, voucherKey, kVoucherKeyLength);
    schema::BIZFEJ_Record header;
    // Equal finds the first header with this reference and Next walks on in key order, so the
    // first differing reference ends the group.
    for (bool on = headers_->btrv(op::kGetEqual, &header, kReferredKey, key); on;
         on = headers_->btrv(op::kGetNext, &header, kReferredKey, key)) {
        uint8_t referred[kVoucherKeyLength];
        ReferredKey(header, referred);
        if (!StockCorrectionSame(referred, voucherKey, kVoucherKeyLength))
            break;
        found.push_back(header);
    }
    return found;
}

// A code without a movement record gives 0, the same as a movement that leaves stock alone;
// callers cannot tell the two apart.
int TKltgSzamol::MovementDirection(uint16_t code)
{
    uint8_t key[255] = {};
    std::memcpy(key, &code, sizeof code);
    schema::MOZGAS_Record movement;
    return movements_->btrv(op::kGetEqual, &movement, 0, key) ? movement.keszlet : 0;
}

int TKltgSzamol::ReversedDirection(const schema::BIZFEJ_Record& storno, uint8_t line)
{
    uint8_t reversedKey[kVoucherKeyLength];
    ReferredKey(storno, reversedKey);
    schema::BIZTET_Record reversed;
    return ReadItem(reversedKey, line, reversed) ? -MovementDirection(reversed.kod) : 0;
}

void TKltgSzamol::Log(const schema::BIZTET_Record& item)
{
    if (!LogMissing)
        return;
    TMissingDirection entry;
    entry.Type = item.btip;
    entry.Number = QByteArray(item.bszam, 8);
    std::memcpy(&entry.Date, item.bdatum, 3);
    entry.Line = item.sor;
    Missing.push_back(entry);
}

int TKltgSzamol::ItemDirection(const schema::BIZTET_Record& item)
{
    const int own = MovementDirection(item.kod);
    schema::BIZFEJ_Record header;
    switch (item.btip) {
    case 1:
    case 2:
    case 8: {
        // The row's own code decides when it moves stock. Otherwise the same line of the referred
        // voucher does, provided it holds the same article.
        if (own != 0 || !ReadHeader(&item, header))
            return own;
        uint8_t referred[kVoucherKeyLength];
        ReferredKey(header, referred);
        schema::BIZTET_Record other;
        if (ReadItem(referred, item.sor, other) && StockCorrectionSame(other.ckod, item.ckod, 8))
            return MovementDirection(other.kod);
        return 0;
    }
    case kStockCorrectionStornoType:
        return ReadHeader(&item, header) ? ReversedDirection(header, item.sor) : 0;
    case 0: {
        // Rows with one of these two configured codes keep their own direction without any
        // look-up. A setting of 0 means not configured and matches nothing.
        if ((Kesz().szlevliq != 0 && item.kod == Kesz().szlevliq) || (Kesz().nyito != 0 && item.kod == Kesz().nyito))
            return own;
        if (!ReadHeader(&item, header) || StockCorrectionBlank(header.hszam, 8))
            return own;
        uint8_t referred[kVoucherKeyLength];
        ReferredKey(header, referred);
        // The row and its note are siblings: both headers refer to the same voucher, so the note
        // is found through that shared reference. If no note has the article, the row is logged
        // and counts as 0.
        for (const schema::BIZFEJ_Record& note : ReferringHeaders(referred)) {
            schema::BIZTET_Record noteItem;
            if (note.btip == kIncomingNoteType && FirstItemOf(note, item.ckod, noteItem))
                return MovementDirection(noteItem.kod);
        }
        Log(item);
        return 0;
    }
    default:
        return own;
    }
}

float TKltgSzamol::CompleteZeroQuantity(const schema::BIZFEJ_Record& header, const schema::BIZTET_Record& row)
{
    float quantity = row.menny;
    uint8_t referred[kVoucherKeyLength];
    ReferredKey(header, referred);
    schema::BIZFEJ_Record source;
    schema::BIZTET_Record item;
    if (ReadHeader(referred, source) && FirstItemOf(source, row.ckod, item))
        quantity = item.menny;
    // Each qualifying voucher adds its first item of the article, signed by direction. A referred
    // item of 10 and a later one of 3 with direction -1 give 7.
    for (const schema::BIZFEJ_Record& later : ReferringHeaders(&row)) {
        if ((later.btip == 4 || later.btip == 6) && later.stat != 0 && later.etip == 2
            && FirstItemOf(later, row.ckod, item))
            quantity += float(ItemDirection(item) * item.menny);
    }
    return quantity;
}

float TKltgSzamol::StockCorrection(const schema::CTORZS_Record& article, const Date3& day, const QByteArray& warehouse)
{
    const QByteArray wanted = QByteArray(warehouse.left(6)).leftJustified(6, ' ');
    const PackedDate after = TPrfStdDates::ToPacked(day);
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    std::memcpy(key + 8, &after, sizeof after);
    double sum = 0;
    schema::BIZTET_Record row;
    // Greater, not GreaterOrEqual, passes over the rows of the day itself, as they already belong
    // to its closing stock.
    for (bool on = scan_->btrv(op::kGetGreater, &row, kStockCorrectionArticleDateKey, key) && StockCorrectionSame(row.ckod, article.ckod, 8); on;
         on = scan_->btrv(op::kGetNext, &row, kStockCorrectionArticleDateKey, key) && StockCorrectionSame(row.ckod, article.ckod, 8)) {
        // A fresh copy for each row, so that a warehouse filled in from one header does not carry
        // over to the next row.
        schema::CTORZS_Record located = article;
        schema::BIZFEJ_Record header;
        const bool hasHeader = ReadHeader(&row, header);
        if (hasHeader) {
            if (StockCorrectionBlank(located.rkod, 6))
                FillWarehouseFromLetter(located, header.TelepKod);
            if (!StockCorrectionBlank(header.kulso_rakt, 6))
                std::memcpy(located.rkod, header.kulso_rakt, 6);
        }
        if (row.stat == 0 || (hasHeader && StockCorrectionSame(header.kulso_rakt, row.ugyf, 6)))
            continue;
        // The row's own warehouse is the opposite side of the movement. If 5 leave the header's
        // warehouse with direction -1, they count as +5 here.
        const bool ownSide = StockCorrectionSame(wanted.constData(), row.ugyf, 6);
        if (!ownSide && !StockCorrectionSame(wanted.constData(), located.rkod, 6))
            continue;
        int direction = MovementDirection(row.kod);
        uint8_t reversedKey[kVoucherKeyLength];
        schema::BIZTET_Record reversed;
        if (row.btip == kStockCorrectionStornoType && hasHeader) {
            ReferredKey(header, reversedKey);
            // When the reversed row cannot be read, the direction of the storno row's own code
            // stays in force.
            if (ReadItem(reversedKey, row.sor, reversed))
                direction = -MovementDirection(reversed.kod);
        }
        if (direction == 0)
            continue;
        if (ownSide)
            direction = -direction;
        float quantity = row.menny;
        if (quantity == 0 && row.btip != 0 && hasHeader)
            quantity = CompleteZeroQuantity(header, row);
        if (converter_)
            quantity = float(converter_->ConvertQuantity(QByteArray(row.me, 2), QByteArray(article.mee, 2),
                                                         QByteArray(article.ckod, 8), quantity));
        sum += direction * double(quantity);
    }
    // Taking back means the opposite sign: 10 received after the day give -10, so a current stock
    // of 50 becomes 40.
    return float(-sum);
}

double TKltgSzamol::GetUserFieldValue(const QByteArray& article, bool wantFormula, const QByteArray& fieldCode)
{
    return fieldValue_ ? (*fieldValue_)(article, wantFormula, fieldCode) : 0;
}

} // namespace stock
