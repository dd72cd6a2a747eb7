/*
 * Fills a line-based XML template with a voucher's data and writes it under a name made from the
 * voucher number. Export locates three sections by their closing tags, sorts the voucher's rows
 * into items and VAT rows, then writes the header once, the item block per item and the tax block
 * per VAT row. Replaced asks the section's lambda for the text of each code and escapes it. The
 * exchange rate is worked out while the header is expanded and steers the later amounts, so the
 * header must come first.
 */
#include "app/voucherentry/EInvoiceExport.h"

#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/USERSNAM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace einvoice {
namespace {

namespace op = engine::op;


// Takes the whole array by its size, so the field needs no terminator. Zero bytes are not white
// space to trimmed(); Escaped drops them later.
template <size_t N>
QString Trimmed(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, N)).trimmed();
}

// Keeps the padding, for codes and numbers whose full stored width matters, such as the partner
// code used for the lookup.
template <size_t N>
QString AsStored(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, N));
}

// The decimal sign is a point whatever the locale: 12.5 with two decimals gives "12.50".
QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Only the decimal sign follows the locale, no thousands separators are added: 1234.5 with four
// decimals gives "1234,5000" where a comma is used.
QString LocaleFixed(double value, int decimals)
{
    return Fixed(value, decimals).replace(u'.', QLocale().decimalPoint());
}

QString Date8(uint8_t century, uint8_t year, uint8_t month, uint8_t day)
{
    // Month 0 means no date; eight spaces keep the width of a real one.
    if (month == 0)
        return QString(8, u' ');
    // Century 20, year 24, month 3 and day 5 give "20240305"; the zero padding keeps each part two
    // digits wide.
    return QStringLiteral("%1%2%3%4").arg(century, 2, 10, QLatin1Char('0')).arg(year, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

QString Date8Of3(const uint8_t (&date)[3])
{
    return Date8(vouchers::CenturyOf(date[0]), date[0], date[1], date[2]);
}

QString Date8Of4(const uint8_t (&date)[4])
{
    // The first byte is the century; when it is 0 the century is derived from the year, as for the
    // three-byte dates.
    return Date8(date[0] != 0 ? date[0] : vouchers::CenturyOf(date[1]), date[1], date[2], date[3]);
}

// The value as XML text: markup characters escaped, and the control
// characters XML cannot carry at all (a zero-filled field's, say) left out.
QByteArray Escaped(const QString& value)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            continue;
        switch (c.unicode()) {
        case '&': text += QStringLiteral("&amp;"); break;
        case '<': text += QStringLiteral("&lt;"); break;
        case '>': text += QStringLiteral("&gt;"); break;
        case '"': text += QStringLiteral("&quot;"); break;
        case '\'': text += QStringLiteral("&apos;"); break;
        default: text += c;
        }
    }
    return ToCp1250(text);
}

// The first placeholder of the line replaced by the value of its code.
QByteArray Replaced(const QByteArray& line, const std::function<QString(int)>& value)
{
    // A placeholder is "@@" and three digits, five characters in all: "<A>@@060</A>" asks for code
    // 60. A second one in the same line stays as it is.
    const qsizetype at = line.indexOf("@@");
    if (at < 0)
        return line;
    bool ok = false;
    const int code = line.mid(at + 2, 3).toInt(&ok);
    QByteArray result = line;
    // The marker goes even when its digits cannot be read, which leaves the place empty. The value
    // function is called only for a readable code.
    result.remove(at, 5);
    if (ok)
        result.insert(at, Escaped(value(code)));
    return result;
}

// A voucher row with what was looked up for it. The currency value stays 0 without a currency
// record, and article may be used only when hasArticle is set.
struct TEInvoiceExportRow {
    schema::BIZTET_Record record{};
    double currencyValue = 0;
    schema::CTORZS_Record article{};
    bool hasArticle = false;
};

QString UserFullName(TTopMan& tables, int user)
{
    schema::USERSNAM_Record record{};
    uint8_t key[255] = {};
    const int32_t id = user;
    // The key begins with the id as four bytes, hence the int32_t copy. A user who is not found
    // gives an empty name.
    std::memcpy(key, &id, sizeof id);
    if (!tables.Usersnam()->btrv(op::kGetEqual, &record, 0, key))
        return {};
    return Trimmed(record.hosszunev);
}

// The sixteenth byte is appended untrimmed, so a separator or space there survives while padding
// before it goes: "11111111", seven spaces and "-" become "11111111-".
QString BankField(const char (&field)[16])
{
    return FromCp1250(QByteArrayView(field, 15)).trimmed() + FromCp1250(QByteArrayView(field + 15, 1));
}

} // namespace

QList<QByteArray> ReadTemplate(const QString& dataFolder)
{
    QFile file(FindFileNoCase(dataFolder, QString::fromLatin1(kTemplateName)));
    // An unreadable template gives an empty list, in which Export finds no section and raises its
    // template error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    // A file that ends in a line break yields one empty piece after it, which is not a line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    // The carriage returns go because WriteFileLines ends every line with its own CR LF.
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

QString FileNameInFolder(const QString& folder, const QByteArray& number, const QString& extension)
{
    // The cast matters: where char is signed, accented letters of code page 1250 are negative and
    // would pass for control characters.
    for (const char c : number)
        if (c == '/' || c == '\\' || uint8_t(c) < 0x20 || c == 0x7f)
            return {};
    const QString name = FromCp1250(number) + extension;
    const QString path = QDir(folder).absoluteFilePath(name);
    // Only a file right inside the folder ("." and ".." name none).
    if (QFileInfo(path).absolutePath() != QDir(folder).absolutePath() || QFileInfo(path).fileName() != name)
        return {};
    return path;
}

// Template and file name are checked before any record is read, and the file is written last, so
// an error on the way leaves no half-made file. Returns the path written.
QString Export(TTopMan& tables, const TExportRequest& request)
{
    const schema::BIZFEJ_Record& header = request.header;
    const QList<QByteArray>& lines = request.templateLines;
    // Index of the first line at or after from that contains the text, -1 when there is none.
    const auto lineWith = [&lines](const char* end, qsizetype from) {
        for (qsizetype i = from; i < lines.size(); ++i)
            if (lines[i].contains(end))
                return i;
        return qsizetype(-1);
    };
    const qsizetype headerEnd = lineWith("</HDR>", 0);
    const qsizetype itemEnd = headerEnd < 0 ? -1 : lineWith("</LIN>", headerEnd + 1);
    const qsizetype taxEnd = itemEnd < 0 ? -1 : lineWith("</TAX_SPEC>", itemEnd + 1);
    if (taxEnd < 0)
        throw EBorvikaException(Tr(QStringLiteral("rsEszlaSablon=Hiányzó vagy hibás e-számla sablon"))
                                + QStringLiteral(" (") + QString::fromLatin1(kTemplateName) + u')');
    const QByteArray number(header.bszam, sizeof header.bszam);
    const QString path = FileNameInFolder(request.folder, number);
    if (path.isEmpty())
        throw EBorvikaException(Tr(QStringLiteral("rsEszlaNev=A bizonylatszámból nem képezhető fájlnév"))
                                + QStringLiteral(" (") + FromCp1250(number).trimmed() + u')');

    schema::UGYFEL_Record partner{};
    tables.FindUgyfel(AsStored(header.ugyf), &partner);
    const TOwnCompanyRecord& own = OwnCompanyRecord();

    std::vector<TEInvoiceExportRow> items, vatRows;
    double netTotal = 0, vatTotal = 0;
    for (int line = 1; line <= header.tetdb; ++line) {
        TEInvoiceExportRow row;
        uint8_t key[255] = {};
        // The key is the header's first 12 bytes followed by the line number as the thirteenth.
        // Lines count from 1, and a number without a record is skipped.
        std::memcpy(key, &header, 12);
        key[12] = uint8_t(line);
        if (!tables.Biztet()->btrv(op::kGetEqual, &row.record, 0, key))
            continue;
        schema::BIZDEV_Record currency{};
        // The currency record is found under the same 13-byte key as the row; without one the
        // currency value remains 0.
        if (tables.Bizdev()->btrv(op::kGetEqual, &currency, 0, key))
            row.currencyValue = currency.devertek;
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, row.record.ckod, sizeof row.record.ckod);
        row.hasArticle = tables.Ctorzs()->btrv(op::kGetEqual, &row.article, 0, articleKey);
        // VAT is stored as rows of its own, whose value is the tax amount, so these must stay out
        // of the net total and the item blocks.
        if (row.record.tettip == vouchers::kVatRowKind) {
            vatTotal += row.record.ertek;
            vatRows.push_back(row);
        } else {
            netTotal += row.record.ertek;
            items.push_back(row);
        }
    }

    const TSysr& sysr = Sysr();
    // Stays 0 until code 55 finds a currency value; 0 means that amounts are taken from the rows'
    // own values.
    double rate = 0;
    QString noteText;
    if (header.extazon != 0) {
        QStringList texts;
        vouchers::LoadExtensionTexts(tables.Extend(), header.extazon, texts);
        noteText = texts.join(u'\r').trimmed();
    }
    // Captures by reference, because code 55 sets rate for code 56 and for the item and tax blocks
    // below.
    const auto headerValue = [&](int code) -> QString {
        switch (code) {
        case 1: return Trimmed(partner.nev);
        case 2: return Trimmed(partner.varos) + u',' + Trimmed(partner.utca);
        case 4: return QString::number(partner.irsz);
        case 5: return AsStored(partner.kod);
        case 21: return Trimmed(own.cegnev);
        case 22: return Trimmed(own.varos) + u',' + Trimmed(own.utca);
        case 24: return AsStored(own.irszam);
        case 25: return BankField(own.bankszl1);
        case 26: return BankField(own.bankszl1) + BankField(own.bankszl2);
        case 28: return QStringLiteral("000000");
        case 29: return UserFullName(tables, header.muser);
        case 50: return AsStored(header.bszam);
        case 51: return AsStored(header.hszam);
        case 53: return request.paymentText;
        case 55:
            // The first item stands for the whole voucher, or the first VAT row when there are no
            // items; with neither the currency is empty.
            if (items.empty() && vatRows.empty())
                return {};
            {
                const TEInvoiceExportRow& first = items.empty() ? vatRows.front() : items.front();
                schema::BIZDEV_Record currency{};
                uint8_t key[255] = {};
                std::memcpy(key, &first.record, 13);
                const bool found = tables.Bizdev()->btrv(op::kGetEqual, &currency, 0, key);
                // Value per currency unit: 40000 against 100 gives 400. The test avoids a division
                // by zero.
                if (first.currencyValue != 0)
                    rate = first.record.ertek / first.currencyValue;
                return found ? AsStored(currency.dev) : QString(3, u' ');
            }
        // Shows what code 55 has set, so the template must have 55 on an earlier line than 56.
        case 56: return LocaleFixed(rate, 4);
        case 57: return Date8Of4(header.tdatum);
        case 58: return Date8Of3(header.bdatum);
        case 59: return Date8Of4(header.fdatum);
        case 60: return Fixed(netTotal, 2);
        case 61: return Fixed(netTotal + vatTotal, 2);
        case 62: return Fixed(vatTotal, 2);
        case 64: return QString::number(header.tetdb);
        case 65: return noteText;
        default: return {};
        }
    };

    QList<QByteArray> out;
    // The closing line is copied without replacement, here and in the other two sections.
    for (qsizetype i = 0; i <= headerEnd; ++i)
        out << (i < headerEnd ? Replaced(lines[i], headerValue) : lines[i]);

    // In a foreign currency the row's currency value is the base of every
    // amount of the row, so that VAT and gross agree with it.
    const auto base = [&rate](const TEInvoiceExportRow& row) { return rate > 0 ? row.currencyValue : row.record.ertek; };
    // The number of decimals for the amounts in the item and tax blocks.
    const int values = sysr.kpkerekit;
    int n = 0;
    for (const TEInvoiceExportRow& row : items) {
        ++n;
        const double value = base(row);
        const double percent = row.record.afa;
        schema::CTORZS_Record article = row.article;
        const QString tariff =
            row.hasArticle ? ResolveArticleTariff(article, *tables.Vamtar(), *tables.Ctorzs()) : QString();
        const auto itemValue = [&](int code) -> QString {
            switch (code) {
            case 100: return QString::number(n);
            // Counts the items written, so it runs without gaps and can differ from the row's line
            // number on the voucher.
            case 101:
                return row.hasArticle && row.article.isz == 5   ? QStringLiteral("ITEM")
                    : row.hasArticle && row.article.isz == 6 ? QStringLiteral("SUPP")
                                                              : QString();
            case 102: return AsStored(row.record.ckod);
            case 103: return row.hasArticle ? Trimmed(row.article.cnev) : QString();
            case 104: return tariff;
            case 105: return row.hasArticle ? Trimmed(row.article.vonalkod) : QString();
            case 107: return LocaleFixed(row.record.menny, sysr.kpmenytiz);
            case 108: case 109: return AsStored(row.record.me);
            case 112: return QString::number(row.record.afa);
            // At 27 percent a base of 1000 gives 270 here and 1270 under code 116.
            case 113: return Fixed(percent * value / 100, values);
            case 114: return Fixed(value, values);
            case 115:
                // A quantity of 0 leaves the unit price empty instead of dividing by it.
                return row.record.menny == 0 ? QString() : Fixed(row.record.ertek / row.record.menny, sysr.kpartiz);
            case 116: return Fixed(value + percent * value / 100, values);
            // Read by byte offset, not by field name, so any change to the layout of BIZTET_Record
            // must be checked against this line.
            case 117: return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(&row.record) + 152, 12));
            case 124: return QStringLiteral("FALSE");
            default: return {};
            }
        };
        // The block is repeated for each item; a voucher without items gets none of its lines, not
        // even the closing one.
        for (qsizetype i = headerEnd + 1; i < itemEnd; ++i)
            out << Replaced(lines[i], itemValue);
        out << lines[itemEnd];
    }
    int m = 0;
    for (const TEInvoiceExportRow& row : vatRows) {
        ++m;
        const double percent = row.record.afa;
        double taxBase = 0;
        // Sums the items with this row's VAT rate, on the same base as their own blocks: 1000 and
        // 500 at 27 percent give 1500.
        for (const TEInvoiceExportRow& item : items)
            if (item.record.afa == row.record.afa)
                taxBase += base(item);
        // In a foreign currency the tax is worked out from the base, 405 for 1500 at 27 percent.
        // Otherwise the amount stored in the VAT row is used as it stands.
        const double tax = rate > 0 ? taxBase * percent / 100 : row.record.ertek;
        const auto taxValue = [&](int code) -> QString {
            switch (code) {
            case 200: return QString::number(m);
            case 201: return QString::number(row.record.afa) + QStringLiteral("% ")
                             + (row.hasArticle ? Trimmed(row.article.cnev) : QString());
            case 202: return QString::number(row.record.afa);
            case 203: return Fixed(tax, values);
            case 204: return Fixed(taxBase, values);
            case 205: return Fixed(taxBase + taxBase * percent / 100, values);
            default: return {};
            }
        };
        for (qsizetype i = itemEnd + 1; i < taxEnd; ++i)
            out << Replaced(lines[i], taxValue);
        out << lines[taxEnd];
    }
    // The template's own closing line, also when no tax block was written.
    if (taxEnd + 1 < lines.size())
        out << lines[taxEnd + 1];

    WriteFileLines(path, out);
    return path;
}

void WriteFileLines(const QString& path, const QList<QByteArray>& lines)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // keeps an existing file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EBorvikaException(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")) + QStringLiteral(": ") + path);
    for (const QByteArray& line : lines) {
        file.write(line);
        file.write("\r\n");
    }
    // The single writes need no test, since a failed one makes commit return false.
    if (!file.commit())
        throw EBorvikaException(Tr(QStringLiteral("rsWriteError=Írási hiba")) + QStringLiteral(": ") + path);
}

} // namespace einvoice
