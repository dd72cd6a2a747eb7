/*
 * Lists a partner's advance vouchers that can be offered, gives their texts for display, and turns
 * a chosen one into negative item rows that deduct it. The listing walks the headers by type and
 * partner and looks into the items of those that pass the header tests. Deduction starts from a
 * voucher key alone and reads the header, items and currency rows afresh. What counts as an
 * advance and which codes deduct it come from the parameters, not from the records. Single records
 * are read through one quiet helper, so a missing one is a plain false for the caller to
 * interpret.
 */
#include "app/picklists/advances/AdvanceVouchers.h"

#include "app/vouchers/VoucherTexts.h"

#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/EXTEND.h"
#include "schema/records/MOZGAS.h"

#include <algorithm>
#include <cstring>

namespace advances {
namespace {

namespace op = engine::op;
constexpr int kAdvanceVouchersVatRow = 3;
constexpr int kPartnerLength = 6;
constexpr int kAdvanceVouchersNumberLength = 8;

// The size comes from the field, as a completely filled one has no closing zero; the padding is
// trimmed off.
QString Text(const char* bytes, size_t size)
{
    return FromCp1250(QByteArrayView(bytes, qsizetype(size))).trimmed();
}

// Expects the three date bytes themselves; callers pass the field's address plus one, past its
// first byte.
QString DateText(const uint8_t* date3)
{
    Date3 date;
    std::memcpy(&date, date3, 3);
    return DisplayedFieldText('b', TPrfStdDates::Datum3ToStr(date));
}

QString Amount(double value) { return QString::number(value, 'f', 2); }

// Any other kind is treated as a supplier's by the callers.
bool IsCustomerKind(int kind) { return kind == 1 || kind == 7; }

// Reads without the file's own error box: the callers tell "missing" from
// other failures themselves.
struct TQuietReads {
    // The file must not be null. The previous setting is remembered rather than assumed to be on,
    // so these objects can be nested on one file.
    explicit TQuietReads(TTopFile* file) : file_(file), saved_(file->ErrorMsg) { file_->ErrorMsg = false; }
    ~TQuietReads() { file_->ErrorMsg = saved_; }
    TQuietReads(const TQuietReads&) = delete;
    TQuietReads& operator=(const TQuietReads&) = delete;

private:
    TTopFile* file_;
    bool saved_;
};

// False stands alike for a null file, a missing record and a failed read; a caller that must tell
// them apart looks at the file's Status right afterwards. The key is copied into a full-size
// buffer because the engine may write to it, and DataLen is set before every read because a read
// may change it.
template <typename Record>
bool ReadEqual(TTopFile* file, const void* key, size_t length, Record& record)
{
    if (file == nullptr)
        return false;
    TQuietReads quiet(file);
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, length);
    file->DataLen = sizeof record;
    return file->btrv(op::kGetEqual, &record, 0, buffer);
}

bool ReadRow(TTopFile* items, const THeader& header, uint8_t line, TRow& row)
{
    uint8_t key[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(header, line, key);
    return ReadEqual(items, key, sizeof key, row);
}

// A currency row has the same key as its item, and an item begins with that key, so the row itself
// serves as the search key.
bool ReadCurrencyRow(TTopFile* currencyRows, const TRow& row, schema::BIZDEV_Record& currency)
{
    return ReadEqual(currencyRows, &row, vouchers::kRowKeyLength, currency);
}

// The flag separates a missing article from one whose name is blank.
QString ArticleName(TTopFile* articles, const char (&code)[8], bool& found)
{
    schema::CTORZS_Record article;
    found = ReadEqual(articles, code, sizeof code, article);
    return found ? Text(article.cnev, sizeof article.cnev) : QString();
}

// The first advance item of the voucher, or false.
bool FirstAdvanceItem(const TAdvanceFiles& files, const TAdvanceParameters& parameters, const THeader& header,
                      TRow& row)
{
    // Calling an empty function would throw; without one, no voucher counts as an advance.
    if (!parameters.isAdvanceItem)
        return false;
    // Lines count from 1. A line that cannot be read is passed over and the search goes on.
    for (int line = 1; line <= header.tetdb; ++line)
        if (ReadRow(files.items, header, uint8_t(line), row)
            && parameters.isAdvanceItem(header.btip, QByteArray(row.ckod, sizeof row.ckod), row.kod))
            return true;
    return false;
}

// Appends the vouchers of one type and partner, walking key 2 from the partner's first number. The
// number part starts as blanks, so the search lands before the real numbers, and the walk ends at
// the first header of another type or partner. The partner code must already be padded to six
// bytes, as that many are copied unchecked.
void ListType(const TAdvanceFiles& files, const TAdvanceParameters& parameters, uint8_t type,
              const QByteArray& partnerCode, const std::vector<TVoucherKey>& chosen,
              std::vector<TAdvanceVoucher>& list)
{
    TTopFile* headers = files.headers;
    // Running off the end of the file is a normal end of the walk and must not show a message.
    TQuietReads quiet(headers);
    uint8_t key[255] = {};
    key[0] = type;
    std::memcpy(key + 1, partnerCode.constData(), kPartnerLength);
    std::memset(key + 1 + kPartnerLength, ' ', kAdvanceVouchersNumberLength);
    THeader header;
    headers->DataLen = sizeof header;
    for (bool found = headers->btrv(op::kGetGreaterOrEqual, &header, 2, key);
         found && header.btip == type && std::memcmp(header.ugyf, partnerCode.constData(), kPartnerLength) == 0;
         found = headers->btrv(op::kGetNext, &header, 2, key)) {
        // Tests the header alone first, so items are read only for vouchers that could still be
        // offered. Vouchers already chosen are left out, so none can be picked twice.
        const bool offered = header.stat != 0 && header.ertek > 0 && header.hdatum[1] == 0
            && std::find(chosen.begin(), chosen.end(), KeyOf(header)) == chosen.end();
        TRow advance;
        if (offered && FirstAdvanceItem(files, parameters, header, advance)) {
            TAdvanceVoucher row{header};
            schema::BIZDEV_Record currency;
            // The currency and foreign amount are those of the first advance item, not a sum over
            // the voucher. The item and currency reads go through their own files, so the header
            // walk keeps its place.
            if (ReadCurrencyRow(files.currencyRows, advance, currency)) {
                row.currency = QByteArray(currency.dev, sizeof currency.dev);
                row.foreignValue = currency.devertek;
            }
            list.push_back(row);
        }
        headers->DataLen = sizeof header;
    }
}

} // namespace

// Relies on the header record beginning with its key fields, in key order.
TVoucherKey KeyOf(const THeader& header)
{
    TVoucherKey key;
    std::memcpy(key.data(), &header, key.size());
    return key;
}

// The two functions ask the settings at each call, while the deduction codes and the default
// article are copied now. A later change of settings therefore reaches only the functions.
TAdvanceParameters TAdvanceParameters::Current()
{
    TAdvanceParameters p;
    p.isAdvanceItem = [](int btip, const QByteArray& article, int kod) {
        return Ert().IsAdvanceItem(btip, article, kod);
    };
    p.deductionCode = [](int kind, const QByteArray& currency) {
        return Ert().AdvanceAccount(kind, FromCp1250(currency));
    };
    p.customerDeduction = Ert().elolegvevo;
    p.supplierDeduction = Ert().elolegszal;
    // Padded or cut to exactly eight bytes, so it can be compared directly with the article field
    // of an item.
    p.defaultAdvanceArticle = Ert().elolegckod.leftJustified(8, ' ', true);
    return p;
}

// Each kind looks at two voucher types: kind 1 or 7 at types 3 and 7, any other at 4 and 8. The
// list holds everything of the first type before the second, without a common ordering.
std::vector<TAdvanceVoucher> ListAdvanceVouchers(const TAdvanceFiles& files, const TAdvanceParameters& parameters,
                                                 int kind, const QByteArray& partnerCode,
                                                 const std::vector<TVoucherKey>& chosen)
{
    std::vector<TAdvanceVoucher> list;
    if (files.headers == nullptr || files.items == nullptr)
        return list;
    // Stored codes are padded with blanks, and the walk compares all six bytes.
    const QByteArray partner = partnerCode.leftJustified(kPartnerLength, ' ', true);
    const bool customer = IsCustomerKind(kind);
    ListType(files, parameters, customer ? 3 : 4, partner, chosen, list);
    ListType(files, parameters, customer ? 7 : 8, partner, chosen, list);
    return list;
}

// The column numbers are an agreement with the callers, so a changed order here must be followed
// there. An unknown column gives an empty text.
QString AdvanceColumnText(const TAdvanceVoucher& voucher, int column)
{
    const THeader& h = voucher.header;
    switch (column) {
    case 0: return BizIdText(&h, u'b');
    case 1: return Text(h.ugyf, sizeof h.ugyf);
    case 2: return Amount(h.ertek);
    case 3: return FromCp1250(voucher.currency).trimmed();
    case 4: return Amount(voucher.foreignValue);
    case 5: return QString::number(h.fizmo);
    case 6: return DateText(h.fdatum + 1);
    case 7: return BizIdText(&h, u'h');
    case 8: return DateText(h.edatum + 1);
    case 9: return DateText(h.kdatum + 1);
    case 10: return DateText(h.tdatum + 1);
    case 11: return QString::number(h.tetdb);
    case 12: return QString::number(h.stat);
    case 13: return Text(h.kulso_rakt, sizeof h.kulso_rakt);
    case 14: return Text(h.LBszam, sizeof h.LBszam);
    case 15: return QString::number(h.iktszam);
    default: return QString();
    }
}

std::vector<QStringList> AdvanceItemTexts(const TAdvanceFiles& files, const THeader& header)
{
    std::vector<QStringList> rows;
    for (int line = 1; line <= header.tetdb; ++line) {
        TRow row;
        // VAT rows and unreadable lines are left out, so there may be fewer rows than the header
        // counts, and a row's index is not its line number.
        if (!ReadRow(files.items, header, uint8_t(line), row) || row.tettip == kAdvanceVouchersVatRow)
            continue;
        schema::BIZDEV_Record currency;
        const bool foreign = ReadCurrencyRow(files.currencyRows, row, currency);
        bool found = false;
        // An item without a currency row shows a foreign amount of 0.00, and one whose article is
        // missing has an empty name.
        rows.push_back({Text(row.ckod, sizeof row.ckod), ArticleName(files.articles, row.ckod, found),
                        Amount(row.ertek), Amount(foreign ? currency.devertek : 0),
                        Text(row.muszam, sizeof row.muszam)});
    }
    return rows;
}

// Reads a voucher reference from the start of the item's text: one digit for the type, an optional
// dash, then eight characters of number. "3-ABC24017" and "3ABC24017" both lead to type 3, number
// ABC24017. The output header may be overwritten even when the result is false.
bool ReferredVoucher(TTopFile& headers, const TRow& firstItem, THeader& referred)
{
    const QByteArray text(firstItem.szoveg, sizeof firstItem.szoveg);
    if (text.isEmpty() || text[0] < '0' || text[0] > '9')
        return false;
    const int numberAt = text.size() > 1 && text[1] == '-' ? 2 : 1;
    uint8_t key[255] = {};
    key[0] = uint8_t(text[0] - '0');
    std::memcpy(key + 1, text.constData() + numberAt, kAdvanceVouchersNumberLength);
    // A copy for the comparison below, since the search may replace the key with the one it found.
    uint8_t wanted[1 + kAdvanceVouchersNumberLength];
    std::memcpy(wanted, key, sizeof wanted);
    TQuietReads quiet(&headers);
    headers.DataLen = sizeof referred;
    // The search takes the next record when there is no match, so type and number are compared
    // before it is accepted.
    return headers.btrv(op::kGetGreaterOrEqual, &referred, 0, key)
        && std::memcmp(&referred, wanted, sizeof wanted) == 0;
}

// The voucher's own notes come first; only without them are those of the voucher named in its
// first item used.
QStringList AdvanceNotes(const TAdvanceFiles& files, const THeader& header)
{
    QStringList lines;
    if (files.extensions == nullptr)
        return lines;
    // A variable-length record read into its fixed part is there all the same.
    const auto hasRecord = [&](int32_t id) {
        schema::EXTEND_Record record;
        return id > 0 && ReadEqual(files.extensions, &id, sizeof id, record);
    };
    // An existing record settles it even if its texts are empty; the referred voucher is then not
    // looked at.
    if (hasRecord(header.extazon)) {
        vouchers::LoadExtensionTexts(files.extensions, header.extazon, lines);
        return lines;
    }
    TRow first;
    THeader referred;
    // The order of the tests matters: each read needs what the one before it filled in.
    if (header.tetdb > 0 && ReadRow(files.items, header, 1, first) && ReferredVoucher(*files.headers, first, referred)
        && hasRecord(referred.extazon))
        vouchers::LoadExtensionTexts(files.extensions, referred.extazon, lines);
    return lines;
}

// Adds one item for each readable row of the voucher, amounts negated, after those already in the
// list. Only a missing or unreadable movement code makes it fail, with a message.
bool AppendDeductionItems(const TAdvanceFiles& files, const TAdvanceParameters& parameters, int kind,
                          const TVoucherKey& voucher, std::vector<TItemImage>& list)
{
    THeader header;
    // A voucher that cannot be read adds nothing and does not stop the caller.
    if (!ReadEqual(files.headers, voucher.data(), voucher.size(), header))
        return true;
    // A failure at a later row takes back this voucher's items but keeps those of vouchers
    // appended before it.
    const size_t appendedFrom = list.size();
    const auto fail = [&](const QString& message) {
        PrfStd().Alert(Tr(message));
        list.resize(appendedFrom);
        return false;
    };
    const QByteArray defaultArticle = parameters.defaultAdvanceArticle.leftJustified(8, ' ', true);
    for (int line = 1; line <= header.tetdb; ++line) {
        TRow row;
        if (!ReadRow(files.items, header, uint8_t(line), row))
            continue;
        // The item is added before the row is judged, so a row that is neither a deductible
        // advance nor VAT stays in the list as an all-zero item.
        TItemImage& image = list.emplace_back();
        std::memset(&image, 0, sizeof image);
        const QByteArray article(row.ckod, sizeof row.ckod);
        // Rows with the default advance article are not deducted as advances, even if the
        // predicate accepts them.
        const bool advance = parameters.isAdvanceItem && parameters.isAdvanceItem(header.btip, article, row.kod)
            && article != defaultArticle;
        if (!advance && row.tettip != kAdvanceVouchersVatRow)
            continue;
        schema::BIZDEV_Record currency;
        const bool foreign = ReadCurrencyRow(files.currencyRows, row, currency);
        // Three blanks stand for an item without a currency row when the deduction code is looked
        // up.
        const QByteArray currencyCode = foreign ? QByteArray(currency.dev, sizeof currency.dev) : QByteArray(3, ' ');
        int code = 0;
        // An advance row gets its code by kind and currency; a VAT row gets the one fixed code of
        // the customer or supplier side.
        if (advance)
            code = parameters.deductionCode ? parameters.deductionCode(kind, currencyCode) : 0;
        else
            code = IsCustomerKind(kind) ? parameters.customerDeduction : parameters.supplierDeduction;

        schema::MOZGAS_Record movement;
        const uint16_t movementKey = uint16_t(code);
        if (files.movements == nullptr || !ReadEqual(files.movements, &movementKey, sizeof movementKey, movement)) {
            // Status still belongs to the failed read here; another call on the movement file
            // would replace it.
            const bool missing = files.movements == nullptr || files.movements->Status == engine::status::kKeyNotFound;
            return fail(missing ? QStringLiteral("rsNonelolkont=Az előleg jóváírási kontírozás hiányzik")
                                : QStringLiteral("rsElolkontolv=Az előleg jóváírási kontírkód olvasási hiba"));
        }
        image.kod = movementKey;
        std::memcpy(image.mozgasNev, movement.nev, sizeof image.mozgasNev);
        // Copies 32 bytes from this field onwards, so the two records must have the same layout
        // over that stretch.
        std::memcpy(image.fk1, movement.fk1, 32);
        std::memcpy(image.ckod, row.ckod, sizeof image.ckod);
        bool articleFound = false;
        const QString name = ArticleName(files.articles, row.ckod, articleFound);
        if (articleFound)
            vouchers::SetText(image.cikkNev, ToCp1250(name).constData());
        else
            std::memset(image.cikkNev, '?', sizeof image.cikkNev);
        image.afa = row.afa;
        // The sign turns while the rate stays positive, as it comes from the stored amounts: 40000
        // against 100 foreign gives -40000, -100 and a rate of 400. A foreign amount of zero gives
        // rate 0 instead of a division by zero.
        image.ertek = -row.ertek;
        if (foreign) {
            std::memcpy(image.deviza, currency.dev, sizeof image.deviza);
            image.arfolyam = currency.devertek != 0 ? row.ertek / currency.devertek : 0;
            image.devertek = -currency.devertek;
        }
        if (advance) {
            // Type, dash and number, as in "3-ABC24017": the form ReferredVoucher reads back, so
            // the notes of this advance can be found from the new voucher. Changing one side means
            // changing the other.
            const QByteArray reference = QByteArray::number(header.btip) + '-'
                + QByteArray(header.bszam, sizeof header.bszam);
            vouchers::SetText(image.szoveg, reference.constData());
        } else {
            std::memcpy(image.szoveg, row.szoveg, sizeof image.szoveg);
        }
        image.me[0] = image.me[1] = ' ';
        // Keeps a VAT row marked as VAT in the new voucher.
        image.tettip = row.tettip;
    }
    return true;
}

} // namespace advances
