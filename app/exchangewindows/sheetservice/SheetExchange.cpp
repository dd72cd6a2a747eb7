/*
 * Fills the cells of a workbook with values looked up in the company's record files. ProcessRows
 * drives the run: for a row with a filled key cell TRowWriter::Read fetches the article, partner
 * and voucher records, and TRowWriter::Value turns a column's item identifier and those records
 * into a TValue. The alternative held by the TValue decides how the cell is written, or that its
 * content stays. The item lists, their identifiers and the branches of the value methods hang
 * together by position, so they can only change together. The record files come from a TEx01DM,
 * which has to outlive the run.
 */
#include "app/exchangewindows/sheetservice/SheetExchange.h"

#include "app/records/units/ArticleFieldValue.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"

#include <cstring>
#include <optional>
#include <variant>

namespace sheetservice {

namespace op = engine::op;

namespace {

constexpr int kReadOnly = -2;

// btrv takes the key in a writable buffer, so the key is copied into a zeroed one of 255 bytes and
// the caller's bytes stay as they are. keyLength must not pass 255. The callers use the record
// only after a true result.
template <typename Record>
bool ReadEqual(TTopFile* file, uint8_t keyNum, const void* key, size_t keyLength, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, keyLength);
    return file->btrv(op::kGetEqual, &record, keyNum, buffer);
}

// The first record whose key begins with the prefix.
template <typename Record>
bool ReadFirst(TTopFile* file, uint8_t keyNum, const void* prefix, size_t length, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, prefix, length);
    // Greater-or-equal also succeeds on the next higher key when none has the prefix, so the found
    // record is compared too. The comparison looks at the record's first bytes, hence this works
    // only for a key that starts at the beginning of the record.
    return file->btrv(op::kGetGreaterOrEqual, &record, keyNum, buffer) && std::memcmp(&record, prefix, length) == 0;
}

// The array's own size gives the length, so a field filled to its last byte needs no terminating
// zero.
template <size_t N>
QString Text(const char (&field)[N])
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, qsizetype(N)));
}

// Brings a typed code to the form of a key field: trimmed, converted, cut to the width in bytes
// and filled with blanks. "AB12" with width 8 becomes "AB12" and four blanks; an empty cell
// becomes blanks only.
QByteArray Padded(const QString& text, int width)
{
    return ToCp1250(text.trimmed()).left(width).leftJustified(width, ' ');
}

// A date whose second and third bytes are both zero counts as not filled in and gives an empty
// text, which empties the cell.
QString DateText(const uint8_t (&date)[4])
{
    PackedDate packed{date[0], date[1], date[2], date[3]};
    return date[1] == 0 && date[2] == 0 ? QString() : TPrfStdDates::DatumToStr(packed);
}

// A text typed in as the cell's entry (a user field's stored text).
struct TEntry {
    // Wrapped in a type of its own so that the variant can tell it from a plain QString:
    // ProcessRows passes this one to SetEntry and a non-empty QString to SetText.
    QString Text;
};
using TValue = std::variant<std::monostate, double, QString, TEntry>;

// What one row found.
struct TRowRecords {
    // A member stays empty when its key column is not chosen or its key finds no record; the value
    // methods must cope with that, as one found key can be enough for the row.
    std::optional<schema::CTORZS_Record> article;
    std::optional<schema::UGYFEL_Record> partner;
    std::optional<schema::BIZFEJ_Record> voucher;
};

} // namespace

// The position of a caption is its index in BuiltInId and in the value methods, and macros keep
// that identifier. Inserting or reordering captions would make stored identifiers mean another
// item; a new one belongs at the end, with a branch of its own.
const QStringList& BuiltInItems(TItemKind kind)
{
    static const QStringList article = {
        QStringLiteral("Bázis ár"), QStringLiteral("Szállítói katalógus ár"), QStringLiteral("Vevőhöz rendelt ár"),
        QStringLiteral("Kalkulált ár 1"), QStringLiteral("Kalkulált ár 2"), QStringLiteral("Kalkulált ár 3"),
        QStringLiteral("Nettó beszerzési átlagár"), QStringLiteral("Elábé alapú ár"),
        QStringLiteral("Készletérték kalkuláció"), QStringLiteral("Utolsó beszerzési ár"), QStringLiteral("Cikk csoport 1"),
        QStringLiteral("Cikk csoport 2"), QStringLiteral("Cikk csoport 3"), QStringLiteral("Idegen cikkód"),
        QStringLiteral("Nyilvántartási ár"), QStringLiteral("Megnevezés"), QStringLiteral("Müszaki leíró"),
        QStringLiteral("Szállító neve"), QStringLiteral("Szállítói kód")};
    // Items 8 to 13 repeat items 0, 1, 2, 4, 6 and 7 for the voucher referred to; 14 and 15 are
    // about the vouchers that refer to the row's own.
    static const QStringList voucher = {
        QStringLiteral("Érték"), QStringLiteral("Fizetési mód"), QStringLiteral("Fizetési határidö"),
        QStringLiteral("Hivatkozás"), QStringLiteral("Teljesítés"), QStringLiteral("Ügyfél"), QStringLiteral("Könyvelés"),
        QStringLiteral("Idegen azonosító"), QStringLiteral("Hiv.Értek"), QStringLiteral("Hiv.Fizetési mód"),
        QStringLiteral("Hiv.Fizetési határidő"), QStringLiteral("Hiv.Teljesítés"), QStringLiteral("Hiv.Könyvelés"),
        QStringLiteral("Hiv.Idegen azonosító"), QStringLiteral("ReHiv.Bizonylatszám"), QStringLiteral("ReHiv.Erték"),
        QStringLiteral("Raktár")};
    static const QStringList partner = {QStringLiteral("Név"), QStringLiteral("Irányítószám"), QStringLiteral("Város"),
                                        QStringLiteral("Utca"), QStringLiteral("Bank"), QStringLiteral("Bankszámla"),
                                        QStringLiteral("Adószám"), QStringLiteral("Gyűjtő 1"), QStringLiteral("Gyűjtő 2")};
    return kind == ItemArticle ? article : kind == ItemVoucher ? voucher : partner;
}

// The third character is the index as a byte, not its digits: item 10 ends in the byte 10. Item 0
// ends in a zero byte, so an identifier has to be compared and stored by its length of three,
// never as a zero-terminated string.
QByteArray BuiltInId(int index)
{
    return QByteArray("@@") + char(index);
}

// The vector leaves out blank headers, so an index in it is not a sheet column: headers in columns
// 1 and 3 get the indexes 0 and 1. Col keeps the sheet's number, and Header keeps the text
// untrimmed.
std::vector<TColumn> HeaderColumns(const TF1Book6& book, int row)
{
    std::vector<TColumn> columns;
    for (int col = 1; col <= book.LastCol(); ++col) {
        const QString text = book.Text(row, col);
        if (!text.trimmed().isEmpty())
            columns.push_back({row, col, text, false, {}, ItemArticle, {}});
    }
    return columns;
}

// A refused drop leaves the column unchanged. To exchange an item HasItem must be cleared first,
// as the window's delete command does.
bool DropItem(TColumn& column, const QByteArray& id, TItemKind kind, const QString& format)
{
    if (column.HasItem)
        return false;
    column.HasItem = true;
    column.Id = id;
    column.Kind = kind;
    column.Format = format;
    return true;
}

TEx01DM::TEx01DM() : man_(std::make_unique<TTopMan>())
{
    // SPECAR and FIELDEF are opened with perYear off, the other tables with it on. The pointers
    // come from man_ and are not freed here.
    const auto open = [this](const char* table, bool perYear) {
        return man_->OpenTable(PrgIni().DataDir, QString::fromLatin1(table), true, kReadOnly, perYear);
    };
    ctorzs_ = open("CTORZS", true);
    ugyfel_ = open("UGYFEL", true);
    bizfej_ = open("BIZFEJ", true);
    szalit_ = open("SZALIT", true);
    vevokx_ = open("VEVOKX", true);
    specar_ = open("SPECAR", false);
    fieldef_ = open("FIELDEF", false);
    ctkieg_ = open("CTKIEG", true);
    utkieg_ = open("UTKIEG", true);
}

// Defined here because the header only declares TTopMan, and unique_ptr needs the complete type to
// delete it.
TEx01DM::~TEx01DM() = default;

namespace {

// Serves one run over many rows: Read is called first for a row, then Value for each of its
// columns with what Read found. It keeps the user field readers between rows.
class TRowWriter {
public:
    explicit TRowWriter(TEx01DM& data) : data_(data) {}

    // The voucher of the cell: a short identifier, a full one, or the type
    // with the number and the date in the two cells after it.
    std::optional<schema::BIZFEJ_Record> FindVoucher(const TF1Book6& book, int row, int col)
    {
        const QString text = book.Text(row, col).trimmed();
        schema::BIZFEJ_Record key{};
        // The short form is tried before the full one. A text that parses but finds no voucher
        // goes on to the next form, and in the end to the three-cell form below.
        for (const auto parse : {&ParseBizIdShort, &ParseBizId}) {
            try {
                parse(text, &key, u'b');
                if (auto found = ReadVoucher(key))
                    return found;
            } catch (const Exception&) {
                // Not of this form.
            }
        }
        // The type is a single byte in the key, so only a number cell from 0 to below 256 is
        // taken; 256 would otherwise turn into type 0 in the cast.
        if (book.CellKind(row, col) != TSheetCellKind::Number || book.Number(row, col) >= 256 || book.Number(row, col) < 0)
            return std::nullopt;
        key = {};
        key.btip = uint8_t(book.Number(row, col));
        const QByteArray number = Padded(book.Text(row, col + 1), 8);
        std::memcpy(key.bszam, number.constData(), 8);
        const QString date = book.Text(row, col + 2).trimmed();
        // Three readings of the date are tried in turn, each only when the one before has thrown.
        // The last takes characters 1-2 as the month and 4-5 as the day: "05.17" gives month 5,
        // day 17. toInt gives 0 for anything else, so a bad text ends in a lookup, not in an
        // exception.
        Date3 date3{};
        try {
            TPrfStdDates::StrToDatum3(date, 8, date3);
        } catch (const Exception&) {
            try {
                PackedDate packed{};
                TPrfStdDates::StrToDatum(date, packed);
                date3 = {packed.Year, packed.Month, packed.Day};
            } catch (const Exception&) {
                // Month and day of the business year.
                date3 = {uint8_t(PrgIni().YearShort()), uint8_t(date.left(2).toInt()), uint8_t(date.mid(3, 2).toInt())};
            }
        }
        std::memcpy(key.bdatum, &date3, 3);
        return ReadVoucher(key);
    }

    // An article or a partner found makes the row usable on its own; a code that finds nothing
    // does not undo the other's success.
    TRowRecords Read(const TF1Book6& book, int row, const TKeyColumns& keys, bool& usable)
    {
        TRowRecords found;
        usable = false;
        if (keys.Article) {
            schema::CTORZS_Record article{};
            const QByteArray code = Padded(book.Text(row, keys.Article), 8);
            if (ReadEqual(data_.Ctorzs(), 0, code.constData(), 8, article)) {
                found.article = article;
                usable = true;
            }
        }
        if (keys.Partner) {
            schema::UGYFEL_Record partner{};
            const QByteArray code = Padded(book.Text(row, keys.Partner), 6);
            if (ReadEqual(data_.Ugyfel(), 0, code.constData(), 6, partner)) {
                found.partner = partner;
                usable = true;
            }
        }
        // A filled voucher cell has the last word: its voucher missing makes the row unusable even
        // when the article was found, and its voucher found makes it usable without the others. An
        // empty voucher cell leaves the result of the other keys.
        if (keys.Voucher && !book.Text(row, keys.Voucher).trimmed().isEmpty()) {
            found.voucher = FindVoucher(book, row, keys.Voucher);
            usable = found.voucher.has_value();
        }
        return found;
    }

    TValue Value(const TColumn& column, const TRowRecords& found)
    {
        // User field codes are three bytes long too, so it is the leading "@@" that tells a
        // built-in item from a field. The byte is read unsigned, which keeps the index from going
        // negative. Vouchers have no user fields: such an identifier gives the empty TValue.
        const bool builtIn = column.Id.size() == 3 && column.Id.startsWith("@@");
        const int index = builtIn ? uint8_t(column.Id[2]) : -1;
        switch (column.Kind) {
        case ItemArticle:
            return builtIn ? ArticleValue(index, found.article) : ArticleField(column.Id, found.article);
        case ItemPartner:
            return builtIn ? PartnerValue(index, found.partner) : PartnerField(column.Id, found.partner);
        case ItemVoucher:
            return builtIn ? VoucherValue(index, found.voucher) : TValue{};
        }
        return {};
    }

private:
    // Key 0 is taken from the first 12 bytes of the record: type (1), number (8) and date (3). A
    // zeroed record with these three filled in therefore serves as the key.
    std::optional<schema::BIZFEJ_Record> ReadVoucher(const schema::BIZFEJ_Record& key)
    {
        schema::BIZFEJ_Record voucher{};
        if (ReadEqual(data_.Bizfej(), 0, &key, 12, voucher))
            return voucher;
        return std::nullopt;
    }

    TValue ArticleValue(int index, const std::optional<schema::CTORZS_Record>& article)
    {
        // The text items; the others are amounts. This must agree with the branches below, because
        // for a missing article it decides between writing 0 and emptying the cell.
        const bool text = (index >= 10 && index <= 13) || (index >= 15 && index <= 18);
        if (!article)
            return text ? TValue{QString()} : TValue{0.0};
        const schema::CTORZS_Record& a = *article;
        if (index == 0)
            return double(a.ar);
        // These three items share the first supplier record of the article. The supplier's name
        // needs a second lookup, from the supplier's code to its partner record, and is empty when
        // that one is missing.
        if (index == 1 || index == 17 || index == 18) {
            schema::SZALIT_Record supplier{};
            if (!ReadFirst(data_.Szalit(), 0, a.ckod, 8, supplier))
                return index == 1 ? TValue{0.0} : TValue{QString()};
            if (index == 1)
                return double(supplier.katalog);
            if (index == 18)
                return Text(supplier.szkod);
            schema::UGYFEL_Record partner{};
            return ReadEqual(data_.Ugyfel(), 0, supplier.szallito, 6, partner) ? Text(partner.nev) : QString();
        }
        if (index == 2) {
            // The first customer record's, not the row partner's.
            schema::VEVOKX_Record customer{};
            // With the vevokx setting off the file is not read and the price is 0, the same as for
            // an article without a customer record.
            return Sysr().vevokx && ReadFirst(data_.Vevokx(), 0, a.ckod, 8, customer) ? double(customer.direct) : 0.0;
        }
        if ((index >= 3 && index <= 9) || index == 14) {
            schema::SPECAR_Record prices{};
            if (!ReadEqual(data_.Specar(), 0, a.ckod, 8, prices))
                return 0.0;
            // Items 3 to 9 are the prices 0 to 6, and item 14 is price 7: item 5 reads ar[2]. An
            // article without a price record gets 0 for all of them.
            return double(prices.ar[index == 14 ? 7 : index - 3]);
        }
        switch (index) {
        case 10: return Text(a.csop1);
        case 11: return Text(a.csop2);
        case 12: return Text(a.csop3);
        case 13: return Text(a.ikod);
        case 15: return Text(a.cnev);
        case 16: return Description(a);
        default: return QString();
        }
    }

    // The engineering description the article window keeps in the
    // article's extension record.
    QString Description(const schema::CTORZS_Record& article)
    {
        TCtkiegx& fields = ArticleFields();
        if (!fields.ReadRecord(article.ckod))
            return QString();
        // The record lies in the field reader's own buffer, which ReadRecord has just filled, so
        // the text is taken out before anything else is read.
        const auto* record = reinterpret_cast<const schema::CTKIEG_Record*>(fields.Buffer());
        return Text(record->szoveg);
    }

    TValue PartnerValue(int index, const std::optional<schema::UGYFEL_Record>& partner)
    {
        // A zero postcode means none and gives an empty text instead of "0". The other postcodes
        // go into the cell as text, not as a number.
        if (index == 1)
            return partner && partner->irsz ? QString::number(partner->irsz) : QString();
        if (!partner)
            return QString();
        const schema::UGYFEL_Record& p = *partner;
        switch (index) {
        case 0: return Text(p.nev);
        case 2: return Text(p.varos);
        case 3: return Text(p.utca);
        case 4: return Text(p.bank);
        case 5: return (Text(p.bankszla) + TPrfStdFields::FromDbText(QByteArrayView(&p.bszlau, 1))).trimmed();
        case 6: return Text(p.adoszam);
        case 7: return Text(p.gy1);
        case 8: return Text(p.gy2);
        default: return QString();
        }
    }

    TValue VoucherValue(int index, const std::optional<schema::BIZFEJ_Record>& voucher)
    {
        // Items 0, 8 and 15 are amounts and give 0 without a voucher, the others an empty text.
        if (!voucher)
            return index == 0 || index == 8 || index == 15 ? TValue{0.0} : TValue{QString()};
        if (index >= 8 && index <= 13) {
            // The same values of the voucher it refers to.
            schema::BIZFEJ_Record key{};
            key.btip = voucher->htip;
            std::memcpy(key.bszam, voucher->hszam, 8);
            std::memcpy(key.bdatum, voucher->hdatum + 1, 3);
            // Maps items 8 to 13 to the item read from the referred voucher: item 11 takes
            // same[3], item 4, its tdatum. No target lies between 8 and 13, so the recursion ends
            // after one step. A reference that finds nothing gives 0 or an empty text like any
            // missing voucher.
            static const int same[] = {0, 1, 2, 4, 6, 7};
            return VoucherValue(same[index - 8], ReadVoucher(key));
        }
        const schema::BIZFEJ_Record& v = *voucher;
        switch (index) {
        case 0: return v.ertek;
        case 1: return QString::number(v.fizmo);
        case 2: return DateText(v.fdatum);
        case 3: return BizIdText(&v, u'h');
        case 4: return DateText(v.tdatum);
        case 5: return Text(v.ugyf);
        case 6: return DateText(v.kdatum);
        case 7: return Text(v.LBszam);
        case 14:
        case 15: {
            // Every voucher that refers to this one (key 5: reference type,
            // number and date).
            uint8_t key[12];
            key[0] = v.btip;
            std::memcpy(key + 1, v.bszam, 8);
            std::memcpy(key + 9, v.bdatum, 3);
            QStringList ids;
            double sum = 0;
            schema::BIZFEJ_Record other{};
            uint8_t buffer[255] = {};
            std::memcpy(buffer, key, sizeof key);
            // The key is ordered by reference, so the referring vouchers stand together and the
            // first one with another type, number or date ends the loop. Another read of this file
            // inside the loop would move the position kGetNext continues from. Two vouchers of
            // 1000 and 250 give 1250 as item 15; none gives 0 and an empty text.
            for (bool more = data_.Bizfej()->btrv(op::kGetGreaterOrEqual, &other, 5, buffer);
                 more && other.htip == v.btip && std::memcmp(other.hszam, v.bszam, 8) == 0
                 && std::memcmp(other.hdatum + 1, v.bdatum, 3) == 0;
                 more = data_.Bizfej()->btrv(op::kGetNext, &other, 5, buffer)) {
                ids << BizIdText(&other, u'b');
                sum += other.ertek;
            }
            return index == 14 ? TValue{ids.join(QStringLiteral(" / "))} : TValue{sum};
        }
        case 16: return Text(v.kulso_rakt);
        default: return QString();
        }
    }

    // A user field of the article: a number, a text, or a reference's or
    // formula's computed value (its text when that is 0).
    TValue ArticleField(const QByteArray& code, const std::optional<schema::CTORZS_Record>& article)
    {
        TCtkiegx& fields = ArticleFields();
        const int number = fields.FieldIndexOfCode(code);
        // An unknown field or a missing article leaves the cell's content alone, unlike the
        // built-in items, which write 0 or empty it.
        if (number == TCtkiegx::NoField || !article)
            return {};
        const char type = fields.GetFieldType(number);
        const QByteArray key(article->ckod, 8);
        if (type == 'd')
            return fields.GetFieldNumber(key.constData(), number);
        if (type == 's' || type == 'f')
            return TEntry{fields.GetFieldText(key.constData(), number)};
        if (type != 'r')
            return {};
        TArticleFieldValue value(fields, 0, true);
        // With the cikkfield setting off nothing is computed, and the field's stored text is
        // written instead.
        const double computed = Sysr().cikkfield ? value(key, true, code) : 0;
        return computed != 0 ? TValue{computed} : TValue{fields.GetFieldText(key.constData(), number)};
    }

    TValue PartnerField(const QByteArray& code, const std::optional<schema::UGYFEL_Record>& partner)
    {
        if (!partnerFields_)
            partnerFields_ = std::make_unique<TCtkiegx>(data_.Utkieg(), nullptr);
        const int number = partnerFields_->FieldIndexOfCode(code);
        if (number == TCtkiegx::NoField || !partner)
            return {};
        const char type = partnerFields_->GetFieldType(number);
        if (type == 'd')
            return partnerFields_->GetFieldNumber(partner->kod, number);
        if (type == 's' || type == 'f')
            return TEntry{partnerFields_->GetFieldText(partner->kod, number)};
        // Other field types, 'r' among them, have no value for a partner, and the cell keeps its
        // content.
        return {};
    }

    TCtkiegx& ArticleFields()
    {
        // Built when a column first needs it, then shared by all rows of the run.
        if (!articleFields_)
            articleFields_ = std::make_unique<TCtkiegx>(data_.Ctkieg(), nullptr);
        return *articleFields_;
    }

    TEx01DM& data_;
    std::unique_ptr<TCtkiegx> articleFields_;
    std::unique_ptr<TCtkiegx> partnerFields_;
};

} // namespace

int ProcessRows(TEx01DM& data, TF1Book6& book, const TKeyColumns& keys, const std::vector<TColumn>& columns,
                const std::function<void(int row)>& step)
{
    if (!keys.Any())
        return 0;
    TRowWriter writer(data);
    int written = 0;
    // The run begins at row 1 and is not told which row holds the headers; the header row drops
    // out when its key text finds no record.
    const int last = book.LastRow();
    for (int row = 1; row <= last; ++row) {
        // Called before the row is examined, so skipped rows are reported as well.
        if (step)
            step(row);
        bool anyKey = false;
        for (int col : {keys.Article, keys.Voucher, keys.Partner})
            anyKey = anyKey || (col && !book.Text(row, col).trimmed().isEmpty());
        if (!anyKey)
            continue;
        bool usable = false;
        const TRowRecords found = writer.Read(book, row, keys, usable);
        if (!usable)
            continue;
        for (const TColumn& column : columns) {
            if (!column.HasItem)
                continue;
            const TValue value = writer.Value(column, found);
            // SetNumberFormat takes no cell and works on the active one, so the cell has to be
            // made active first. The run thus moves the book's active cell.
            book.SetActiveCell(row, column.Col);
            if (!column.Format.isEmpty())
                book.SetNumberFormat(column.Format);
            // An empty text is written as an empty entry, which clears what stood there, while an
            // empty TValue matches no branch: the cell then keeps its content and gets only the
            // format.
            if (const double* number = std::get_if<double>(&value))
                book.SetNumber(row, column.Col, *number);
            else if (const QString* text = std::get_if<QString>(&value); text && !text->isEmpty())
                book.SetText(row, column.Col, *text);
            else if (text)
                book.SetEntry(row, column.Col, QString());
            else if (const TEntry* entry = std::get_if<TEntry>(&value))
                book.SetEntry(row, column.Col, entry->Text);
        }
        // Counts the rows whose records were found, even when no column carries an item.
        ++written;
    }
    return written;
}

} // namespace sheetservice
