/*
 * Rebuilds an xlsx package in memory so that it holds only XML parts that were read and written
 * anew. ReadParts unpacks them within limits, SheetNames collects the sheet names, CleanPart
 * copies each part without the elements it refuses, and WritePackage zips the result. The names
 * must be known before the first part is cleaned, since formulas are checked against them.
 * Failures found here end in Damaged, which throws, so the caller gets a whole package or an
 * exception.
 */
#include "base/sheet/SheetXlsxPackage.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/SheetFormulaCheck.h"
#include "base/sheet/TF1Book6.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zip.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Compared with all entries of the archive, also those that ReadParts then skips.
constexpr zip_int64_t kMaxEntries = 10000;
// Unpacked sizes are counted as they are read, not taken from the package.
constexpr qint64 kMaxUnpacked = qint64(512) << 20;
constexpr int kMaxColumn = 16384;
constexpr qint64 kMaxFormulaRangeCells = 65536;

[[noreturn]] void Damaged(const QString& detail)
{
    throw EBorvikaException(
        Tr(QStringLiteral("rsSheetXlsxDamaged=Az xlsx munkafüzet sérült, nem olvasható be (%1).")).arg(detail));
}

struct Part {
    QString Name;
    QByteArray Bytes;
};

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// Copies the message before zip_error_fini releases what it may point to. The error is used up by
// this, so call it once, as the last use of the error.
QString ZipErrorText(zip_error_t* error)
{
    const QString text = QString::fromUtf8(zip_error_strerror(error));
    zip_error_fini(error);
    return text;
}

// The XML parts of the package (other parts the library does not read).
std::vector<Part> ReadParts(const QByteArray& image)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 means that libzip neither copies nor frees the bytes: image must stay unchanged as
    // long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(image.constData(), zip_uint64_t(image.size()), 0, &error);
    if (!source)
        Damaged(ZipErrorText(&error));
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // A successful open hands the source to the archive; after a failed one it still belongs
        // to this function and must be freed here.
        zip_source_free(source);
        Damaged(ZipErrorText(&error));
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > kMaxEntries)
        Damaged(QStringLiteral("%1").arg(count));
    std::vector<Part> parts;
    qint64 unpacked = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!rawName)
            Damaged(QString::fromUtf8(zip_strerror(archive.get())));
        const QString name = QString::fromUtf8(rawName);
        if (!name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)
            && !name.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive))
            continue;
        zip_file_t* file = zip_fopen_index(archive.get(), zip_uint64_t(i), 0);
        if (!file)
            Damaged(name + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(archive.get())));
        Part part{name, {}};
        char buffer[65536];
        zip_int64_t n;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
            unpacked += n;
            // The sum runs over all parts, not over one: with two parts of 300 MiB each, the
            // second fails when the total passes 512 MiB.
            if (unpacked > kMaxUnpacked) {
                zip_fclose(file);
                Damaged(name);
            }
            part.Bytes.append(buffer, qsizetype(n));
        }
        // The error text belongs to the open file, so it is copied before the close; whether the
        // loop ended by an error (n < 0) or at the end (n = 0) is judged afterwards.
        const QString fileError = QString::fromUtf8(zip_file_strerror(file));
        zip_fclose(file);
        if (n < 0)
            Damaged(name + QStringLiteral(": ") + fileError);
        parts.push_back(std::move(part));
    }
    return parts;
}

// A malformed workbook part merely ends the loop early here. CleanPart reads the same part again
// and reports the error.
QStringList SheetNames(const std::vector<Part>& parts)
{
    QStringList names;
    for (const Part& part : parts) {
        if (part.Name.compare(QLatin1String("xl/workbook.xml"), Qt::CaseInsensitive) != 0)
            continue;
        QXmlStreamReader in(part.Bytes);
        while (!in.atEnd())
            if (in.readNext() == QXmlStreamReader::StartElement && in.name() == QLatin1String("sheet"))
                names << in.attributes().value(QLatin1String("name")).toString();
    }
    return names;
}

// A missing attribute arrives as an empty text, fails to convert and so counts as out of range.
bool IsNumberIn(QStringView text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

// A column element the library takes only with its first and last column.
bool IsSoundColumn(const QXmlStreamAttributes& attributes)
{
    const auto first = attributes.value(QLatin1String("min"));
    const auto last = attributes.value(QLatin1String("max"));
    return IsNumberIn(first, 1, kMaxColumn) && IsNumberIn(last, 1, kMaxColumn) && first.toInt() <= last.toInt();
}

// Base 26 with digits from A = 1 to Z = 26: "AB" is 1 * 26 + 2 = 28, and "XFD" is 16384, which
// equals kMaxColumn. Expects capital letters only, which the pattern below ensures.
int ColumnNumber(QStringView letters)
{
    int col = 0;
    for (QChar ch : letters)
        col = col * 26 + (ch.unicode() - u'A' + 1);
    return col;
}

// The cells an array or shared formula covers: the library makes room for
// all of them at once, so a small file could ask for the memory of the
// whole sheet.
bool IsSmallFormulaRange(QStringView ref)
{
    static const QRegularExpression kRange(
        QStringLiteral("^\\$?([A-Z]{1,3})\\$?([0-9]{1,7})(?::\\$?([A-Z]{1,3})\\$?([0-9]{1,7}))?$"));
    const QRegularExpressionMatch match = kRange.match(ref.toString());
    if (!match.hasMatch())
        return false;
    const int col1 = ColumnNumber(match.capturedView(1)), row1 = match.capturedView(2).toInt();
    // A reference to one cell, such as "B3", has no second corner; the first then serves as both
    // and the range counts one cell.
    const int col2 = match.hasCaptured(3) ? ColumnNumber(match.capturedView(3)) : col1;
    const int row2 = match.hasCaptured(4) ? match.capturedView(4).toInt() : row1;
    // Corners must be in order, so "B2:A1" is refused. The product is taken in 64 bits: A1:P4097
    // has 4097 * 16 = 65552 cells and is over the limit.
    return row1 >= 1 && row1 <= row2 && row2 <= TF1Book6::kMaxRow && col1 >= 1 && col1 <= col2
           && col2 <= kMaxColumn && qint64(row2 - row1 + 1) * (col2 - col1 + 1) <= kMaxFormulaRangeCells;
}

// Copies one XML part token by token, so the library reads only what Qt's
// reader found well-formed. A formula or defined name that our grammar
// refuses, or an array or shared formula over a large range, is left out:
// the library's formula parser trusts its input. The cell keeps its stored
// value.
QByteArray CleanPart(const Part& part, const std::function<bool(const QString&)>& sheetExists)
{
    QXmlStreamReader in(part.Bytes);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // Damaged never returns, so this case does not run on into the next. Refusing a DTD
            // keeps entity definitions out of the package.
            Damaged(part.Name + QStringLiteral(": DTD"));
        case QXmlStreamReader::StartElement: {
            const QStringView name = in.name();
            if (name == QLatin1String("col") && !IsSoundColumn(in.attributes())) {
                // Skips to the matching end tag, so the output gets neither the start nor a stray
                // end of the dropped column.
                in.skipCurrentElement();
                continue;
            }
            if (name == QLatin1String("f") || name == QLatin1String("definedName")) {
                // All of this is taken before readElementText, which moves the reader on to the
                // end tag; name is only a view into the reader's data.
                const QString uri = in.namespaceUri().toString(), local = name.toString();
                const QXmlStreamAttributes attributes = in.attributes();
                const QXmlStreamNamespaceDeclarations declarations = in.namespaceDeclarations();
                const QString formula = in.readElementText();
                // A child element inside the formula is an error too. The break leaves the switch,
                // the loop then ends, and the error is thrown after it.
                if (in.hasError())
                    break;
                const TSheetFormulaFault fault = SheetCheckFormula(formula, sheetExists);
                // An empty formula is normal: cells that follow a shared formula refer to it
                // without repeating its text. An unknown name is no fault of grammar, so such a
                // formula is kept.
                const bool sound = formula.isEmpty() || fault == TSheetFormulaFault::None
                                   || fault == TSheetFormulaFault::UnknownName;
                if (sound && (!attributes.hasAttribute(QLatin1String("ref"))
                              || IsSmallFormulaRange(attributes.value(QLatin1String("ref"))))) {
                    // Declared before the start element, the namespaces apply to it, so its
                    // attributes can use their prefixes.
                    for (const auto& declaration : declarations)
                        writer.writeNamespace(declaration.namespaceUri().toString(),
                                              declaration.prefix().toString());
                    writer.writeStartElement(uri, local);
                    writer.writeAttributes(attributes);
                    writer.writeCharacters(formula);
                    writer.writeEndElement();
                }
                continue;
            }
            writer.writeCurrentToken(in);
            break;
        }
        case QXmlStreamReader::Invalid:
            break;
        default:
            writer.writeCurrentToken(in);
            break;
        }
    }
    if (in.hasError())
        Damaged(QStringLiteral("%1, %2. sor: %3").arg(part.Name).arg(in.lineNumber()).arg(in.errorString()));
    if (writer.hasError())
        Damaged(part.Name);
    return out;
}

QByteArray WritePackage(const std::vector<Part>& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target)
        Damaged(ZipErrorText(&error));
    // The archive releases its reference to the target when it closes. This second one keeps the
    // buffer alive, so the finished package can be read from it.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(target);
        Damaged(ZipErrorText(&error));
    }
    zip_error_fini(&error);
    for (const Part& part : parts) {
        // The bytes are only borrowed and are read as late as zip_close, so parts must not change
        // before that.
        zip_source_t* source = zip_source_buffer(archive, part.Bytes.constData(), zip_uint64_t(part.Bytes.size()), 0);
        const QByteArray name = part.Name.toUtf8();
        // Overwriting lets a later part replace an earlier one of the same name, where adding it
        // would otherwise fail.
        if (!source || zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            const QString text = QString::fromUtf8(zip_strerror(archive));
            // libzip takes over the source only when the add succeeds, so here it is freed by
            // hand. The error text was copied first because it belongs to the archive.
            zip_source_free(source);
            zip_discard(archive);
            zip_source_free(target);
            Damaged(part.Name + QStringLiteral(": ") + text);
        }
    }
    // The packing happens in this call. When it fails the archive stays open, so it must be
    // discarded as well.
    if (zip_close(archive) < 0) {
        const QString text = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(target);
        Damaged(text);
    }
    QByteArray image;
    if (zip_source_open(target) == 0) {
        // The size is found by seeking to the end and asking for the position; the way back to the
        // start is needed before reading.
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            image.resize(qsizetype(size));
            if (zip_source_read(target, image.data(), zip_uint64_t(size)) != size)
                image.clear();
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    // A finished zip is never empty, so an empty image stands for a failed open, size or read
    // above.
    if (image.isEmpty())
        Damaged(QStringLiteral("zip"));
    return image;
}

} // namespace

QByteArray SheetCleanXlsxPackage(const QByteArray& image)
{
    std::vector<Part> parts = ReadParts(image);
    const QStringList sheets = SheetNames(parts);
    const auto sheetExists = [&](const QString& sheet) { return sheets.contains(sheet); };
    // Each part is replaced in place and keeps its name and position in the package.
    for (Part& part : parts)
        part.Bytes = CleanPart(part, sheetExists);
    return WritePackage(parts);
}
