/*
 * Fills a sheet with the prices of the chosen articles and writes the edited sheet back. LoadSheet
 * puts the headings in row 1 and walks the article file in the chosen order, one row for an
 * article. SaveSheet finds its records by what the sheet holds: article codes in the code column,
 * partner or currency codes in the headings. TSheetSaver then writes the cells inside one
 * transaction, listing those that are not numbers instead of stopping. SaveSheet needs the choice
 * the sheet was loaded with, since the kind decides what a column means.
 */
#include "app/masterdata/pricesheets/rules/PriceSheet.h"

#include "app/picklists/articles/KeyOrderReader.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/ENGTIP.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"

#include <QLocale>

#include <cstring>
#include <optional>
#include <set>
#include <type_traits>

namespace op = engine::op;

namespace pricesheet {

namespace {

// Stands both in the engtip field of a new record and in the key that reads it back; the two must
// agree or a saved currency price is not found again.
constexpr uint16_t kCurrencyPriceWord = 0xFFFF;
constexpr int kCodeColWidth = 963;  // twips
constexpr int kNameColWidth = 4280;
constexpr int kSpecialPrices = 3;
// A mask, not a bit position: a kapcs of 3 has it set, a kapcs of 4 has not.
constexpr uint8_t kCollectorBit = 2;

using TKey = uint8_t[engine::kMaxKeyLength];

// Any status but 0 gives false, the end of the file included; that is what ends the read loops of
// PartnerColumns and LoadSheet.
template <typename Record>
bool Look(TTopFile& file, uint16_t step, Record& record, uint8_t keyNum, uint8_t* key)
{
    const bool shown = file.ErrorMsg;
    file.ErrorMsg = false;
    file.DataLen = sizeof record;
    const bool done = file.btrv(step, &record, keyNum, key) && file.Status == 0;
    file.ErrorMsg = shown;
    return done;
}

// Works through key 0, the key TArticleSeek steps along, so its next step goes on from the record
// just written. An update needs the file to stand on its record already.
template <typename Record>
void Write(TTopFile& file, uint16_t step, Record& record)
{
    TKey key = {};
    if (!Look(file, step, record, 0, key))
        throw EBorvikaException((file.StatusText().isEmpty() ? Tr(QStringLiteral("rsIOError=Adatbázis hiba"))
                                                             : file.StatusText())
                                + QStringLiteral(" (") + file.FileName + u')');
}

// Cuts as well as pads, so the result has exactly width bytes and the fixed-length copies into
// keys and records stay inside it.
QByteArray Padded(const QByteArray& code, int width) { return code.left(width).leftJustified(width, ' '); }

QString Text(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

// SPECAR key 0: the article code.
struct TPriceOrder {
    static constexpr int KeyLength = 8;
    static int Compare(const schema::SPECAR_Record& a, const schema::SPECAR_Record& b)
    {
        return std::memcmp(a.cikk, b.cikk, sizeof a.cikk);
    }
};
using TPriceReader = TKeyOrderReader<schema::SPECAR_Record, TPriceOrder>;

// The special prices of the article through the reader; zeros when none.
bool ReadPrices(TPriceReader& reader, const char* code, schema::SPECAR_Record& prices)
{
    // Serves as search key and as the answer for none: it already carries the article code and
    // zero prices, so SpecialPrices can insert it as it is.
    schema::SPECAR_Record wanted{};
    std::memcpy(wanted.cikk, code, 8);
    const schema::SPECAR_Record* found = reader.Find(wanted);
    prices = found ? *found : wanted;
    return found != nullptr;
}

// The articles of the rows, read from the file that is written too: rows in
// code order take the next record, others are looked up; the file stays on
// the record found, so that it can be updated.
class TArticleSeek {
public:
    explicit TArticleSeek(TTopFile& ctorzs) : ctorzs_(ctorzs) {}

    bool Find(const QByteArray& code, schema::CTORZS_Record& article)
    {
        const QByteArray wanted = Padded(code, 8);
        // With the file on A1, a row for A1 again is answered without reading, and a row for A2
        // takes one step. If that step lands on A3, there is no A2, and the file waits on A3 for a
        // later row. A step that still falls short, or a row that goes backwards, ends in the
        // direct lookup below.
        if (positioned_) {
            int order = std::memcmp(current_.ckod, wanted.constData(), 8);
            const bool stepped = order < 0;
            if (stepped) {
                TKey key = {};
                positioned_ = Look(ctorzs_, op::kGetNext, current_, 0, key);
                order = positioned_ ? std::memcmp(current_.ckod, wanted.constData(), 8) : -1;
            }
            if (positioned_ && order == 0) {
                article = current_;
                return true;
            }
            // The next record lies past the code: there is no such article.
            if (positioned_ && stepped && order > 0)
                return false;
        }
        TKey key = {};
        std::memcpy(key, wanted.constData(), 8);
        // After a miss positioned_ is false, so the next row starts with a lookup of its own and
        // does not step from an unknown place.
        positioned_ = Look(ctorzs_, op::kGetEqual, current_, 0, key);
        article = current_;
        return positioned_;
    }
    // The record as written, for the rows after it.
    void Written(const schema::CTORZS_Record& article) { current_ = article; }

private:
    TTopFile& ctorzs_;
    schema::CTORZS_Record current_{};
    bool positioned_ = false;
};

// The line of the article and partner in VEVOKX or SZALIT (key 4).
template <typename Line>
bool ReadLine(TTopFile& file, const QByteArray& article, const QByteArray& partner, Line& line)
{
    // The key is 14 bytes: the article in 0 to 7, the partner in 8 to 13, both blank-padded as in
    // the records.
    TKey key = {};
    std::memcpy(key, Padded(article, 8).constData(), 8);
    std::memcpy(key + 8, Padded(partner, 6).constData(), 6);
    return Look(file, op::kGetEqual, line, 4, key);
}

// Gives a reference, so the same call picks the field and sets it. LoadSheet reads direct and
// katalog by name; the two places must name the same field for a kind.
template <typename Line>
float& PriceOf(Line& line)
{
    if constexpr (std::is_same_v<Line, schema::VEVOKX_Record>)
        return line.direct;
    else
        return line.katalog;
}

template <typename Line>
const char* PartnerOf(const Line& line)
{
    if constexpr (std::is_same_v<Line, schema::VEVOKX_Record>)
        return line.vevo;
    else
        return line.szallito;
}

// A new customer or supplier line: blanks, the codes and the price, its
// numbers zero.
template <typename Line>
Line NewLine(const QByteArray& article, const QByteArray& partner, float price)
{
    // The blanks go in first, over the whole record, and the numbers are zeroed after. A number
    // left out would keep its blanks and be far from zero: two blank bytes read as a 16-bit
    // integer are 0x2020, which is 8224.
    Line line;
    std::memset(&line, ' ', sizeof line);
    std::memcpy(line.cikk, Padded(article, 8).constData(), 8);
    line.fo = 0;
    if constexpr (std::is_same_v<Line, schema::VEVOKX_Record>) {
        std::memcpy(line.vevo, Padded(partner, 6).constData(), 6);
        line.katalog = 0;
        line.minrend = 0;
    } else {
        line.szalkltg = 0;
        line.illetek = 0;
        std::memcpy(line.szallito, Padded(partner, 6).constData(), 6);
        line.potlek = 0;
        line.szalido = 0;
        std::memset(line.res127, 0, sizeof line.res127);
    }
    PriceOf(line) = price;
    return line;
}

// The key takes 20 bytes: partner in 0 to 5, article in 6 to 13, the price word in 14 and 15, a
// zero byte, then the currency in 17 to 19.
bool ReadCurrencyPrice(TTopFile& engtip, const QByteArray& partner, const QByteArray& article,
                       const QByteArray& currency, schema::ENGTIP_Record& record)
{
    TKey key = {};
    std::memcpy(key, Padded(partner, 6).constData(), 6);
    std::memcpy(key + 6, Padded(article, 8).constData(), 8);
    std::memcpy(key + 14, &kCurrencyPriceWord, 2);
    key[16] = 0;
    std::memcpy(key + 17, Padded(currency, 3).constData(), 3);
    return Look(engtip, op::kGetEqual, record, 0, key);
}

// The tests on isz and stat come first and hold even when all articles are asked for. One matching
// group of the three is enough. Groups are compared as 8 raw bytes, so the choice must hold them
// with their trailing blanks.
bool ArticleChosen(const schema::CTORZS_Record& article, const TSheetChoice& choice)
{
    if ((article.isz != 5 && article.isz != 6) || article.stat == 0)
        return false;
    if (choice.AllArticles)
        return true;
    for (const char* group : {article.csop1, article.csop2, article.csop3})
        if (choice.Groups.contains(QByteArray(group, 8)))
            return true;
    return false;
}

// For the ticked collectors either of the partner's two collector fields may match, again as raw
// bytes of full width. A value outside the three cases takes nobody.
bool PartnerChosen(const schema::UGYFEL_Record& partner, const TSheetChoice& choice)
{
    switch (choice.Partners) {
    case kNonCollectors: return (partner.kapcs & kCollectorBit) == 0;
    case kCollectors: return (partner.kapcs & kCollectorBit) != 0;
    case kOfTickedCollectors:
        return choice.Collectors.contains(QByteArray(partner.gy1, 6))
            || choice.Collectors.contains(QByteArray(partner.gy2, 6));
    }
    return false;
}

// The partners of the price table that the choice takes, in code order.
template <typename Line>
QList<QByteArray> PartnerColumns(TTopFile& table, TTopFile& ugyfel, const TSheetChoice& choice)
{
    // The set drops repeats: a partner with lines for 40 articles becomes one column. A partner
    // with no line in this table gets no column.
    std::set<QByteArray> seen;
    Line line{};
    TKey key = {};
    for (uint16_t step = op::kGetFirst; Look(table, step, line, 0, key); step = op::kGetNext)
        seen.insert(QByteArray(PartnerOf(line), 6));
    QList<QByteArray> partners;
    for (const QByteArray& code : seen) {
        schema::UGYFEL_Record partner{};
        TKey partnerKey = {};
        std::memcpy(partnerKey, code.constData(), 6);
        // A code in the price table without a partner record is left out, whatever the choice.
        if (Look(ugyfel, op::kGetEqual, partner, 0, partnerKey) && PartnerChosen(partner, choice))
            partners << code;
    }
    return partners;
}

// The number a cell holds: a number, or a text that reads as one; none
// for an empty cell (empty) or any other text.
std::optional<double> CellNumber(const TF1Book6& book, int row, int col, bool& empty)
{
    // Tells three cases apart for Price: a number; an empty cell, where empty is true; and
    // anything else, where it is false. The text " 12 " reads as 12, while a text of blanks alone
    // counts as a wrong entry, not as an empty cell.
    const TSheetValue value = book.Value(row, col);
    empty = value.Type == TSheetValue::Kind::Empty;
    if (value.Type == TSheetValue::Kind::Number)
        return value.Number;
    if (value.Type != TSheetValue::Kind::Text)
        return std::nullopt;
    bool invalid = false;
    const double number = TPrfStdNumbers::StrToNumEx(value.Text.trimmed(), invalid);
    if (invalid || value.Text.trimmed().isEmpty())
        return std::nullopt;
    return number;
}

// Reads the sheet's cells and writes them, one save.
class TSheetSaver {
public:
    // Keeps references to the book, the files and the choice, so these must outlive the saver. The
    // special prices are read through a reader of its own.
    TSheetSaver(const TF1Book6& book, const TPriceSheetFiles& files, const TSheetChoice& loaded)
        : book_(book), files_(files), loaded_(loaded), prices_(*files.Specar, 0)
    {
    }

    // The price of a cell; none (listed) when it holds no number. An empty
    // cell is 0, or none where emptyIsNone.
    std::optional<float> Price(int row, int col, bool emptyIsNone = false)
    {
        bool empty = false;
        const std::optional<double> number = CellNumber(book_, row, col, empty);
        // Narrowed to float before any comparison, since 12.1 as a double does not equal 12.1 as a
        // float and an untouched price would look changed.
        if (number)
            return float(*number);
        if (empty)
            return emptyIsNone ? std::nullopt : std::optional<float>(0.0f);
        // The entry joins the article code and the column heading, so the user can find the cell.
        // The stored price stays as it was.
        outcome_.NotNumbers << book_.Text(row, kCodeCol).trimmed() + QStringLiteral(": ")
                + book_.Text(1, col).trimmed();
        return std::nullopt;
    }

    // Writes the base price into the article record the file stands on.
    bool BasePrice(int row, schema::CTORZS_Record& article)
    {
        // Must follow TArticleSeek::Find directly, because the update goes to the record that call
        // left the file on. True means the record was written, and article, passed by reference,
        // then holds the new price.
        const std::optional<float> price = Price(row, kFirstPriceCol);
        if (!price || article.ar == *price)
            return false;
        article.ar = *price;
        Write(*files_.Ctorzs, op::kUpdate, article);
        ++outcome_.Written;
        return true;
    }

    // Compares the three cells with the stored prices and writes the record once if one differs.
    // Stored 10, 0, 12 against the cells 10, empty and "x" writes nothing: the empty cell counts
    // as 0, and "x" is listed and leaves the 12 alone.
    void SpecialPrices(int row, const schema::CTORZS_Record& article)
    {
        schema::SPECAR_Record prices{};
        const bool existed = ReadPrices(prices_, article.ckod, prices);
        bool changed = false;
        for (int n = 0; n < kSpecialPrices; ++n)
            if (const std::optional<float> price = Price(row, kFirstPriceCol + 1 + n)) {
                changed = changed || prices.ar[n] != *price;
                prices.ar[n] = *price;
            }
        // An article without a record gets none for three zeros, which is what LoadSheet shows for
        // it. An existing record whose prices all become 0 is updated, not deleted.
        const bool zero = prices.ar[0] == 0 && prices.ar[1] == 0 && prices.ar[2] == 0;
        if (!changed || (!existed && zero))
            return;
        if (existed) {
            // The reader has a file of its own: the written one is put on the record.
            schema::SPECAR_Record stored{};
            TKey key = {};
            std::memcpy(key, article.ckod, 8);
            if (!Look(*files_.Specar, op::kGetEqual, stored, 0, key))
                throw EBorvikaException(files_.Specar->StatusText() + QStringLiteral(" (") + files_.Specar->FileName
                                        + u')');
        }
        Write(*files_.Specar, existed ? op::kUpdate : op::kInsert, prices);
        ++outcome_.Written;
    }

    // Handles the columns from firstCol to lastCol, moved right if needed so that the code and
    // name columns are not taken for partners. The heading in row 1 is the partner code; a column
    // without one is skipped.
    template <typename Line>
    void PartnerPrices(TTopFile& table, int row, const QByteArray& article, int firstCol, int lastCol)
    {
        for (int col = std::max(firstCol, kFirstPriceCol); col <= lastCol; ++col) {
            const QByteArray partner = ToCp1250(book_.Text(1, col).trimmed());
            if (partner.isEmpty())
                continue;
            const std::optional<float> price = Price(row, col);
            if (!price)
                continue;
            Line line{};
            const bool existed = ReadLine(table, article, partner, line);
            // LoadSheet shows 0 where there is no line, so without this test saving an untouched
            // sheet would create a line for every empty pair of article and partner.
            if (!existed && *price == 0)
                continue;
            if (!existed)
                line = NewLine<Line>(article, partner, *price);
            // Reached for an existing line even when its price is the same, so Written counts the
            // lines written, not the prices changed.
            PriceOf(line) = *price;
            Write(table, existed ? op::kUpdate : op::kInsert, line);
            ++outcome_.Written;
        }
    }

    void CurrencyPrices(int row, const QByteArray& article, const QList<QByteArray>& columns, uint8_t user,
                        const Date3& today)
    {
        // The position in columns gives the sheet column: entry 0 belongs to the one right after
        // the base price. CurrencyColumns builds the list in that order and without gaps.
        for (int n = 0; n < columns.size(); ++n) {
            // An empty cell leaves the record alone here, unlike the other kinds, since LoadSheet
            // leaves the cell empty where there is no currency price. A typed 0 is a price and
            // overwrites an existing one.
            const std::optional<float> price = Price(row, kFirstPriceCol + 1 + n, true);
            if (!price)
                continue;
            schema::ENGTIP_Record record{};
            const bool existed = ReadCurrencyPrice(*files_.Engtip, loaded_.CurrencyPartner, article, columns[n], record);
            if (!existed && *price == 0)
                continue;
            if (!existed) {
                record = schema::ENGTIP_Record{};
                std::memcpy(record.ugyf, Padded(loaded_.CurrencyPartner, 6).constData(), 6);
                std::memcpy(record.cikk, Padded(article, 8).constData(), 8);
                record.engtip = kCurrencyPriceWord;
                std::memcpy(record.deviza, Padded(columns[n], 3).constData(), 3);
            }
            record.engedm = *price;
            // The validity comes from the choice, not from the sheet, and goes out with the price
            // even if that is unchanged; saving again with other dates therefore moves the period
            // of the prices shown.
            std::memcpy(record.dtol, &loaded_.From, 3);
            std::memcpy(record.dig, &loaded_.To, 3);
            record.modosito = user;
            std::memcpy(record.moddat, &today, 3);
            Write(*files_.Engtip, existed ? op::kUpdate : op::kInsert, record);
            ++outcome_.Written;
        }
    }

    TSaveOutcome Outcome() const { return outcome_; }

private:
    const TF1Book6& book_;
    const TPriceSheetFiles& files_;
    const TSheetChoice& loaded_;
    TPriceReader prices_;
    TSaveOutcome outcome_;
};

// The currencies of kind 3's columns, each by its heading; a heading that
// names none of the alternative currencies refuses the save.
QList<QByteArray> CurrencyColumns(const TF1Book6& book, const TSheetChoice& loaded)
{
    // Stops at the first empty heading, so the list has no gaps and its index still leads back to
    // the column. Anything to the right of an empty heading is not saved.
    QList<QByteArray> columns;
    for (int col = kFirstPriceCol + 1; columns.size() < kMaxCurrencies; ++col) {
        const QByteArray heading = ToCp1250(book.Text(1, col).trimmed());
        if (heading.isEmpty())
            break;
        if (!loaded.Currencies.contains(Padded(heading, 3)))
            throw EBorvikaException(Tr(QStringLiteral("rsArlisNoDeviza=Az oszlop fejléce nem alternatív deviza"))
                                    + QStringLiteral(" (") + FromCp1250(heading) + u')');
        columns << Padded(heading, 3);
    }
    return columns;
}

} // namespace

QList<QByteArray> AlternativeCurrencies()
{
    QList<QByteArray> codes;
    for (const QByteArray& code : Sysr().altdev) {
        // The list ends at the first blank entry; codes after a gap are not taken. They are padded
        // to 3 because CurrencyColumns compares them in that form.
        if (code.trimmed().isEmpty())
            break;
        codes << Padded(code, 3);
    }
    return codes;
}

QString PriceNumberFormat(int decimals)
{
    // Built with the separators of the default locale, as the call taking it expects a local
    // format. With a dot for groups and a comma for decimals, 2 decimals give "#.##0,00"; a
    // negative count is taken as 0.
    const QLocale locale;
    return u'#' + locale.groupSeparator() + QStringLiteral("##0") + locale.decimalPoint()
        + QString(std::max(decimals, 0), u'0');
}

QString SaveQuestion(TPriceKind kind)
{
    switch (kind) {
    case kArticlePrices: return Tr(QStringLiteral("rsArlisCikk=Cikktörzs, bázisár kerül módosításra"));
    case kCustomerPrices: return Tr(QStringLiteral("rsArlisvev=Vevôhöz rendelt ár kerül módosításra"));
    case kSupplierPrices: return Tr(QStringLiteral("rsArlisSzall=Szállítói katalógus ár kerül módosításra"));
    case kCurrencyPrices: return Tr(QStringLiteral("rsArlisDev=Bázis és devizás ár kerül módosításra"));
    }
    return QString();
}

int LoadSheet(TF1Book6& book, const TPriceSheetFiles& files, const TSheetChoice& choice)
{
    // Clears all that an earlier load left, so a smaller choice leaves no old rows or columns for
    // SaveSheet to read. The lower limit of 1 keeps the range valid on an empty book.
    book.ClearRange(1, 1, std::max(book.LastRow(), 1), std::max(book.LastCol(), 1), SheetClearAll);
    book.SetColWidthUnits(1);
    book.SetText(1, kCodeCol, Tr(QStringLiteral("rsCode=Kód")));
    book.SetText(1, kNameCol, Tr(QStringLiteral("rsMegnev=Megnevezés")));
    book.SetColWidth(kCodeCol, kCodeColWidth);
    book.SetColWidth(kNameCol, kNameColWidth);
    const QString basePrice = Tr(QStringLiteral("rsBazisAr=Bázis ár"));
    QList<QByteArray> partners;
    switch (choice.Kind) {
    case kArticlePrices: {
        book.SetText(1, kFirstPriceCol, basePrice);
        const QString price = Tr(QStringLiteral("rsAr=Ár"));
        for (int n = 1; n <= kSpecialPrices; ++n)
            book.SetText(1, kFirstPriceCol + n, price + u' ' + QString::number(n));
        break;
    }
    case kCustomerPrices:
        partners = PartnerColumns<schema::VEVOKX_Record>(*files.Vevokx, *files.Ugyfel, choice);
        break;
    case kSupplierPrices:
        partners = PartnerColumns<schema::SZALIT_Record>(*files.Szalit, *files.Ugyfel, choice);
        break;
    case kCurrencyPrices:
        book.SetText(1, kFirstPriceCol, basePrice);
        for (int n = 0; n < choice.Currencies.size() && n < kMaxCurrencies; ++n)
            book.SetText(1, kFirstPriceCol + 1 + n, FromCp1250(choice.Currencies[n]).trimmed());
        break;
    }
    // The headings are the partner codes themselves because SaveSheet reads them back as keys. For
    // the other two kinds the list is empty and nothing is written.
    for (int n = 0; n < partners.size(); ++n)
        book.SetText(1, kFirstPriceCol + n, FromCp1250(partners[n]).trimmed());

    TPriceReader prices(*files.Specar, 0);
    int row = 1;
    schema::CTORZS_Record article{};
    TKey key = {};
    // The chosen order is passed on as the key number, so its values must be key numbers of the
    // article file. The same key has to be used for the first and the following reads.
    for (uint16_t step = op::kGetFirst; Look(*files.Ctorzs, step, article, choice.Order, key); step = op::kGetNext) {
        if (!ArticleChosen(article, choice))
            continue;
        ++row;
        // The untrimmed 8 bytes serve as key for the price tables; the sheet gets the trimmed
        // text.
        const QByteArray code(article.ckod, 8);
        book.SetText(row, kCodeCol, Text(article.ckod, 8));
        book.SetText(row, kNameCol, Text(article.cnev, sizeof article.cnev));
        switch (choice.Kind) {
        case kArticlePrices: {
            book.SetNumber(row, kFirstPriceCol, article.ar);
            schema::SPECAR_Record special{};
            ReadPrices(prices, article.ckod, special);
            for (int n = 0; n < kSpecialPrices; ++n)
                book.SetNumber(row, kFirstPriceCol + 1 + n, special.ar[n]);
            break;
        }
        case kCustomerPrices:
        case kSupplierPrices:
            for (int n = 0; n < partners.size(); ++n) {
                // A missing line is shown as 0, and PartnerPrices relies on that when it skips a
                // zero without a line.
                float price = 0;
                if (choice.Kind == kCustomerPrices) {
                    if (schema::VEVOKX_Record line{}; ReadLine(*files.Vevokx, code, partners[n], line))
                        price = line.direct;
                } else if (schema::SZALIT_Record line{}; ReadLine(*files.Szalit, code, partners[n], line)) {
                    price = line.katalog;
                }
                book.SetNumber(row, kFirstPriceCol + n, price);
            }
            break;
        case kCurrencyPrices:
            book.SetNumber(row, kFirstPriceCol, article.ar);
            // Where no currency price is stored the cell stays empty, which on saving means "leave
            // alone"; a 0 written here would be read back as a price.
            for (int n = 0; n < choice.Currencies.size() && n < kMaxCurrencies; ++n)
                if (schema::ENGTIP_Record record{};
                    ReadCurrencyPrice(*files.Engtip, choice.CurrencyPartner, code, choice.Currencies[n], record))
                    book.SetNumber(row, kFirstPriceCol + 1 + n, record.engedm);
            break;
        }
    }
    // Needs at least one article row and one price column: with no partner chosen the last column
    // lies before the first price column and the range would be turned round. The selection is
    // only the means of setting the format and goes back to the first cell.
    if (choice.Kind != kCurrencyPrices && row > 1 && book.LastCol() >= kFirstPriceCol) {
        book.SetSelection(2, kFirstPriceCol, row, book.LastCol());
        book.SetNumberFormatLocal(PriceNumberFormat(choice.Decimals));
        book.SetSelection(1, 1, 1, 1);
    }
    // The row counter starts at 1 for the headings: three articles end at row 4 and give 3.
    return row - 1;
}

TSaveOutcome SaveSheet(const TF1Book6& book, const TPriceSheetFiles& files, const TSheetChoice& loaded, int firstCol,
                       int lastCol, uint8_t user, const Date3& today)
{
    // The headings are checked before the transaction starts, so a wrong currency stops the save
    // with nothing written.
    const QList<QByteArray> currencies =
        loaded.Kind == kCurrencyPrices ? CurrencyColumns(book, loaded) : QList<QByteArray>();
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(QStringLiteral("Transaction begin error!"));
    TSheetSaver saver(book, files, loaded);
    TArticleSeek articles(*files.Ctorzs);
    for (int row = 2; row <= book.LastRow(); ++row) {
        const QString code = book.Text(row, kCodeCol).trimmed();
        // An empty code ends the sheet. For customer prices a row with a name but no code is
        // passed over instead, so the rows below it are still saved.
        if (code.isEmpty() && (loaded.Kind != kCustomerPrices || book.Text(row, kNameCol).trimmed().isEmpty()))
            break;
        schema::CTORZS_Record article{};
        // A code not in the article file skips its row without a note in the outcome.
        if (code.isEmpty() || !articles.Find(ToCp1250(code), article))
            continue;
        const QByteArray articleCode(article.ckod, 8);
        switch (loaded.Kind) {
        case kArticlePrices:
            // The base price goes first, while the file still stands on the article found. Written
            // then refreshes the seek's copy: a second row with the same code is answered from it
            // and would otherwise be compared with the old price.
            if (saver.BasePrice(row, article))
                articles.Written(article);
            saver.SpecialPrices(row, article);
            break;
        case kCustomerPrices:
            saver.PartnerPrices<schema::VEVOKX_Record>(*files.Vevokx, row, articleCode, firstCol, lastCol);
            break;
        case kSupplierPrices:
            saver.PartnerPrices<schema::SZALIT_Record>(*files.Szalit, row, articleCode, firstCol, lastCol);
            break;
        case kCurrencyPrices:
            if (saver.BasePrice(row, article))
                articles.Written(article);
            saver.CurrencyPrices(row, articleCode, currencies, user, today);
            break;
        }
    }
    // Reached when all rows went through; an exception from a write leaves before it, so the rows
    // already written are not committed.
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
    return saver.Outcome();
}

} // namespace pricesheet
