#include "base/report/TWordDocument.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

constexpr zip_int64_t kMaxEntries = 10000;
// Unpacked sizes are counted as they are read, not taken from the package.
constexpr qint64 kMaxUnpacked = qint64(256) << 20;
const QString kDocumentPart = QStringLiteral("word/document.xml");
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

[[noreturn]] void Damaged(const QString& file, const QString& detail)
{
    throw EBorvikaException(
        Tr(QStringLiteral("rsWordDocDamaged=A(z) %1 dokumentum sérült, vagy nem Word dokumentum (%2)."))
            .arg(file, detail));
}

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

bool IsW(const QXmlStreamReader& in, QLatin1String name)
{
    return in.name() == name && in.namespaceUri() == kW;
}

QString WAttribute(const QXmlStreamReader& in, QLatin1String name)
{
    return in.attributes().value(kW, name).toString();
}

// A start or end tag of a run's properties, kept to give the new result
// run the look of the field's own runs.
struct Tag {
    bool Start;
    QString Uri;
    QString Name;
    QXmlStreamAttributes Attributes;
};

// What the walk over the document's tokens sees of one form field.
struct FieldWalk {
    QString Name;
    bool Text = false;
    bool InResult = false;
    QString Result;
    int SeparateRunEnd = -1;
    std::vector<Tag> RunProperties;
};

// One change of the document: the tokens From..To are left out and the new
// result run is written after token At (with a separate mark first when
// the field had none, before token At).
struct Edit {
    QString Name;
    int At = -1;
    bool Before = false;
    int From = 0, To = -1;
    QString Value;
    int Points = 0;
    std::vector<Tag> RunProperties;
};

// Run properties that come after the font size in their element's order.
bool AfterSize(const QString& name)
{
    static const QStringList later = {
        QStringLiteral("highlight"), QStringLiteral("u"),   QStringLiteral("effect"),   QStringLiteral("bdr"),
        QStringLiteral("shd"),       QStringLiteral("fitText"), QStringLiteral("vertAlign"), QStringLiteral("rtl"),
        QStringLiteral("cs"),        QStringLiteral("em"),  QStringLiteral("lang"),     QStringLiteral("eastAsianLayout"),
        QStringLiteral("specVanish"), QStringLiteral("oMath")};
    return later.contains(name);
}

void WriteSize(QXmlStreamWriter& out, int points)
{
    for (const char* name : {"sz", "szCs"}) {
        out.writeEmptyElement(kW, QString::fromLatin1(name));
        out.writeAttribute(kW, QStringLiteral("val"), QString::number(points * 2));
    }
}

// Walks the document part token by token, calling onField for each text
// form field as its end mark is reached.
template <typename OnField>
void WalkFields(const QByteArray& xml, const QString& file, QStringList* bookmarks, OnField onField,
                QStringList* checkBoxes = nullptr)
{
    QXmlStreamReader in(xml);
    std::vector<FieldWalk> open;
    int token = -1;
    int runStart = -1;
    bool inRunProperties = false;
    bool inText = false;
    std::vector<Tag> runProperties;
    while (!in.atEnd()) {
        const QXmlStreamReader::TokenType type = in.readNext();
        ++token;
        if (type == QXmlStreamReader::DTD || type == QXmlStreamReader::EntityReference)
            Damaged(file, QStringLiteral("DTD"));
        if (type == QXmlStreamReader::StartElement) {
            if (IsW(in, QLatin1String("r"))) {
                runStart = token;
                runProperties.clear();
            } else if (IsW(in, QLatin1String("rPr")) && runStart >= 0) {
                inRunProperties = true;
            } else if (IsW(in, QLatin1String("bookmarkStart")) && bookmarks) {
                *bookmarks << WAttribute(in, QLatin1String("name"));
            } else if (IsW(in, QLatin1String("fldChar"))) {
                const QString kind = WAttribute(in, QLatin1String("fldCharType"));
                if (kind == QLatin1String("begin")) {
                    open.push_back({});
                } else if (kind == QLatin1String("separate") && !open.empty()) {
                    open.back().InResult = true;
                    open.back().RunProperties = runProperties;
                } else if (kind == QLatin1String("end") && !open.empty()) {
                    FieldWalk field = std::move(open.back());
                    open.pop_back();
                    if (field.Text && !field.Name.isEmpty())
                        onField(field, runStart);
                }
            } else if (!open.empty() && IsW(in, QLatin1String("name")) && !open.back().InResult) {
                open.back().Name = WAttribute(in, QLatin1String("val"));
            } else if (!open.empty() && IsW(in, QLatin1String("textInput")) && !open.back().InResult) {
                open.back().Text = true;
            } else if (!open.empty() && IsW(in, QLatin1String("checkBox")) && !open.back().InResult) {
                if (checkBoxes && !open.back().Name.isEmpty() && !checkBoxes->contains(open.back().Name))
                    *checkBoxes << open.back().Name;
            } else if (!open.empty() && open.back().InResult && IsW(in, QLatin1String("tab"))) {
                open.back().Result += u'\t';
            } else if (!open.empty() && open.back().InResult && IsW(in, QLatin1String("br"))) {
                open.back().Result += u'\n';
            } else if (IsW(in, QLatin1String("t"))) {
                inText = true;
            }
            if (inRunProperties)
                runProperties.push_back({true, in.namespaceUri().toString(), in.name().toString(), in.attributes()});
        } else if (type == QXmlStreamReader::Characters) {
            if (inText && !open.empty() && open.back().InResult)
                open.back().Result += in.text();
        } else if (type == QXmlStreamReader::EndElement) {
            if (IsW(in, QLatin1String("t")))
                inText = false;
            if (inRunProperties)
                runProperties.push_back({false, {}, {}, {}});
            if (IsW(in, QLatin1String("rPr")))
                inRunProperties = false;
            if (IsW(in, QLatin1String("r"))) {
                if (!open.empty() && open.back().InResult && open.back().SeparateRunEnd < 0)
                    open.back().SeparateRunEnd = token;
                runStart = -1;
            }
        }
    }
    if (in.hasError())
        Damaged(file, in.errorString());
}

void WriteResultRun(QXmlStreamWriter& out, const Edit& edit)
{
    out.writeStartElement(kW, QStringLiteral("r"));
    if (edit.Points > 0 && edit.RunProperties.empty()) {
        out.writeStartElement(kW, QStringLiteral("rPr"));
        WriteSize(out, edit.Points);
        out.writeEndElement();
    }
    // With a size of its own the field's size elements give way to it, at
    // the size's place among the properties.
    int depth = 0;
    int skipping = 0;
    bool sized = edit.Points <= 0;
    for (const Tag& tag : edit.RunProperties) {
        if (tag.Start) {
            ++depth;
            if (skipping > 0) {
                ++skipping;
                continue;
            }
            if (!sized && depth == 2 && (tag.Name == QLatin1String("sz") || tag.Name == QLatin1String("szCs"))) {
                skipping = 1;
                continue;
            }
            if (!sized && depth == 2 && AfterSize(tag.Name)) {
                WriteSize(out, edit.Points);
                sized = true;
            }
            out.writeStartElement(tag.Uri, tag.Name);
            out.writeAttributes(tag.Attributes);
        } else {
            --depth;
            if (skipping > 0) {
                --skipping;
                continue;
            }
            if (!sized && depth == 0) {
                WriteSize(out, edit.Points);
                sized = true;
            }
            out.writeEndElement();
        }
    }
    // CR LF and a lone CR are one line break each, as LF is.
    QString value = edit.Value;
    value.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QStringList lines = value.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out.writeEmptyElement(kW, QStringLiteral("br"));
        out.writeStartElement(kW, QStringLiteral("t"));
        out.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        out.writeCharacters(lines[i]);
        out.writeEndElement();
    }
    out.writeEndElement();
}

// A token as read. A start element has its namespaces declared before it,
// each prefix once, so that it keeps the document's prefix: the writer's
// own copy of the token makes up a prefix of its own for the element and
// declares it again beside the read ones on every further save.
void CopyToken(QXmlStreamWriter& out, const QXmlStreamReader& in)
{
    if (in.tokenType() != QXmlStreamReader::StartElement) {
        out.writeCurrentToken(in);
        return;
    }
    QStringList declared;
    for (const QXmlStreamNamespaceDeclaration& declaration : in.namespaceDeclarations()) {
        const QString prefix = declaration.prefix().toString();
        if (declared.contains(prefix))
            continue;
        declared << prefix;
        if (prefix.isEmpty())
            out.writeDefaultNamespace(declaration.namespaceUri().toString());
        else
            out.writeNamespace(declaration.namespaceUri().toString(), prefix);
    }
    out.writeStartElement(in.namespaceUri().toString(), in.name().toString());
    out.writeAttributes(in.attributes());
}

// Paragraph properties that come after the alignment in their order.
bool AfterAlignment(const QString& name)
{
    static const QStringList later = {QStringLiteral("textDirection"), QStringLiteral("textAlignment"),
                                      QStringLiteral("textboxTightWrap"), QStringLiteral("outlineLvl"),
                                      QStringLiteral("divId"), QStringLiteral("cnfStyle"), QStringLiteral("rPr"),
                                      QStringLiteral("sectPr"), QStringLiteral("pPrChange")};
    return later.contains(name);
}

void WriteJustified(QXmlStreamWriter& out)
{
    out.writeEmptyElement(kW, QStringLiteral("jc"));
    out.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("both"));
}

// The start tokens of the paragraphs that hold a field of the names.
std::vector<int> JustifiedParagraphs(const QByteArray& xml, const QStringList& names)
{
    std::vector<int> paragraphs;
    if (names.isEmpty())
        return paragraphs;
    QXmlStreamReader in(xml);
    std::vector<int> open;
    int token = -1;
    while (!in.atEnd()) {
        in.readNext();
        ++token;
        if (in.isStartElement() && IsW(in, QLatin1String("p")))
            open.push_back(token);
        else if (in.isEndElement() && IsW(in, QLatin1String("p")) && !open.empty())
            open.pop_back();
        else if (in.isStartElement() && IsW(in, QLatin1String("name")) && !open.empty()
                 && names.contains(WAttribute(in, QLatin1String("val"))))
            paragraphs.push_back(open.back());
    }
    std::sort(paragraphs.begin(), paragraphs.end());
    paragraphs.erase(std::unique(paragraphs.begin(), paragraphs.end()), paragraphs.end());
    return paragraphs;
}

void WriteSeparateRun(QXmlStreamWriter& out)
{
    out.writeStartElement(kW, QStringLiteral("r"));
    out.writeEmptyElement(kW, QStringLiteral("fldChar"));
    out.writeAttribute(kW, QStringLiteral("fldCharType"), QStringLiteral("separate"));
    out.writeEndElement();
}

} // namespace

void TWordDocument::Open(const QString& file)
{
    parts_.clear();
    bookmarks_.clear();
    fieldOrder_.clear();
    results_.clear();
    points_.clear();
    checks_.clear();
    checkBoxes_.clear();
    justified_.clear();
    changed_.clear();
    documentPart_ = -1;
    fileName_ = file;
    const QString shown = QFileInfo(file).fileName();
    if (QFileInfo(file).suffix().compare(QLatin1String("doc"), Qt::CaseInsensitive) == 0)
        throw EBorvikaException(
            Tr(QStringLiteral("rsWordDocOld=A(z) %1 régi formátumú Word dokumentum; csak .docx sablon használható."))
                .arg(shown));
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw EBorvikaIOException(in.errorString() + QStringLiteral(": ") + file);
    if (in.size() > kMaxUnpacked)
        Damaged(shown, QString::number(in.size()));
    const QByteArray image = in.readAll();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(image.constData(), zip_uint64_t(image.size()), 0, &error);
    std::unique_ptr<zip_t, ZipDiscard> archive(
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr);
    if (!archive) {
        if (source)
            zip_source_free(source);
        const QString detail = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        Damaged(shown, detail);
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > kMaxEntries)
        Damaged(shown, QString::number(count));
    std::vector<Part> parts;
    qint64 unpacked = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        zip_file_t* entry = name ? zip_fopen_index(archive.get(), zip_uint64_t(i), 0) : nullptr;
        if (!entry)
            Damaged(shown, QString::fromUtf8(zip_strerror(archive.get())));
        Part part{QString::fromUtf8(name), {}};
        char buffer[65536];
        zip_int64_t n;
        while ((n = zip_fread(entry, buffer, sizeof buffer)) > 0) {
            unpacked += n;
            if (unpacked > kMaxUnpacked)
                break;
            part.Bytes.append(buffer, qsizetype(n));
        }
        const QString entryError = QString::fromUtf8(zip_file_strerror(entry));
        zip_fclose(entry);
        if (n < 0 || unpacked > kMaxUnpacked)
            Damaged(shown, part.Name + QStringLiteral(": ") + entryError);
        if (part.Name == kDocumentPart)
            documentPart_ = int(parts.size());
        parts.push_back(std::move(part));
    }
    if (documentPart_ < 0)
        Damaged(shown, kDocumentPart);
    parts_ = std::move(parts);
    try {
        ReadFields();
    } catch (...) {
        parts_.clear();
        documentPart_ = -1;
        throw;
    }
}

void TWordDocument::NewEmpty()
{
    static const QByteArray contentTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>";
    static const QByteArray relationships =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    static const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body><w:p/></w:body></w:document>";
    fileName_.clear();
    parts_ = {{QStringLiteral("[Content_Types].xml"), contentTypes}, {QStringLiteral("_rels/.rels"), relationships},
              {kDocumentPart, document}};
    documentPart_ = 2;
    bookmarks_.clear();
    fieldOrder_.clear();
    results_.clear();
    points_.clear();
    checks_.clear();
    checkBoxes_.clear();
    justified_.clear();
    changed_.clear();
}

void TWordDocument::ReadFields()
{
    WalkFields(
        parts_[size_t(documentPart_)].Bytes, QFileInfo(fileName_).fileName(), &bookmarks_,
        [this](const FieldWalk& field, int) {
            if (results_.contains(field.Name))
                return;
            fieldOrder_ << field.Name;
            results_.insert(field.Name, field.Result);
        },
        &checkBoxes_);
}

QStringList TWordDocument::TextFields() const
{
    return fieldOrder_;
}

bool TWordDocument::GetFieldResult(const QString& name, QString& text) const
{
    const auto found = changed_.find(name);
    if (found != changed_.end()) {
        text = *found;
        return true;
    }
    const auto stored = results_.find(name);
    if (stored == results_.end())
        return false;
    text = *stored;
    return true;
}

bool TWordDocument::SetFieldResult(const QString& name, const QString& text)
{
    if (!results_.contains(name))
        return false;
    changed_.insert(name, text);
    points_.remove(name);
    justified_.removeAll(name);
    return true;
}

bool TWordDocument::SetFieldResult(const QString& name, const QString& text, int points, bool justify)
{
    if (!SetFieldResult(name, text))
        return false;
    points_.insert(name, points);
    if (justify && !justified_.contains(name))
        justified_ << name;
    return true;
}

bool TWordDocument::SetCheckBox(const QString& name, bool checked)
{
    if (!checkBoxes_.contains(name))
        return false;
    checks_.insert(name, checked);
    return true;
}

QByteArray TWordDocument::DocumentXml() const
{
    const QByteArray& xml = parts_[size_t(documentPart_)].Bytes;
    if (changed_.isEmpty() && checks_.isEmpty())
        return xml;
    std::vector<Edit> edits;
    WalkFields(xml, QFileInfo(fileName_).fileName(), nullptr, [&](const FieldWalk& field, int endRunStart) {
        const auto value = changed_.find(field.Name);
        if (value == changed_.end() || endRunStart < 0)
            return;
        Edit edit;
        edit.Name = field.Name;
        edit.Value = *value;
        edit.Points = points_.value(field.Name, 0);
        edit.RunProperties = field.RunProperties;
        if (field.SeparateRunEnd >= 0) {
            edit.At = field.SeparateRunEnd;
            edit.From = field.SeparateRunEnd + 1;
            edit.To = endRunStart - 1;
        } else {
            edit.At = endRunStart;
            edit.Before = true;
        }
        edits.push_back(std::move(edit));
    });
    // The walk gives a field as it ends, a field inside another's result
    // before the outer one; the writer takes the edits in document order.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.At < b.At; });
    for (size_t i = 1; i < edits.size(); ++i)
        if (edits[i].At <= std::max(edits[i - 1].At, edits[i - 1].To))
            Damaged(QFileInfo(fileName_).fileName(), edits[i - 1].Name + QStringLiteral(" / ") + edits[i].Name);
    const std::vector<int> justify = JustifiedParagraphs(xml, justified_);
    QXmlStreamReader in(xml);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    int token = -1;
    size_t next = 0;
    // A justified paragraph: 1 its start copied, waiting for its first
    // element; 2 inside its own properties, the alignment not yet written.
    int paragraphState = 0;
    int propertiesDepth = 0;
    // A check box's own "checked" element gives way to the one written
    // before its end.
    QString fieldName;
    int checkState = -1;
    bool skipChecked = false;
    while (!in.atEnd()) {
        in.readNext();
        ++token;
        if (in.isStartElement() && IsW(in, QLatin1String("name")))
            fieldName = WAttribute(in, QLatin1String("val"));
        if (in.isStartElement() && IsW(in, QLatin1String("checkBox")))
            checkState = checks_.contains(fieldName) ? int(checks_.value(fieldName)) : -1;
        if (checkState >= 0 && IsW(in, QLatin1String("checked"))) {
            skipChecked = in.isStartElement();
            continue;
        }
        if (skipChecked)
            continue;
        if (checkState >= 0 && in.isEndElement() && IsW(in, QLatin1String("checkBox"))) {
            writer.writeEmptyElement(kW, QStringLiteral("checked"));
            writer.writeAttribute(kW, QStringLiteral("val"), checkState ? QStringLiteral("1") : QStringLiteral("0"));
            checkState = -1;
        }
        if (paragraphState != 0 && (in.isStartElement() || in.isEndElement())) {
            if (paragraphState == 1) {
                if (in.isStartElement() && IsW(in, QLatin1String("pPr"))) {
                    CopyToken(writer, in);
                    paragraphState = 2;
                    propertiesDepth = 0;
                    continue;
                }
                writer.writeStartElement(kW, QStringLiteral("pPr"));
                WriteJustified(writer);
                writer.writeEndElement();
                paragraphState = 0;
            } else if (propertiesDepth == 0 && (in.isEndElement() || AfterAlignment(in.name().toString()))) {
                WriteJustified(writer);
                paragraphState = 0;
            }
            if (paragraphState == 2 && in.isStartElement() && propertiesDepth == 0 && IsW(in, QLatin1String("jc")))
                paragraphState = 3;  // the paragraph's own alignment gives way
            if (paragraphState == 3) {
                if (in.isEndElement() && IsW(in, QLatin1String("jc")))
                    paragraphState = 2;
                continue;
            }
            if (paragraphState == 2)
                propertiesDepth += in.isStartElement() ? 1 : -1;
        }
        if (std::binary_search(justify.begin(), justify.end(), token)) {
            CopyToken(writer, in);
            paragraphState = 1;
            continue;
        }
        if (next < edits.size() && edits[next].Before && token == edits[next].At) {
            WriteSeparateRun(writer);
            WriteResultRun(writer, edits[next]);
            ++next;
        }
        const bool skipped = next < edits.size() && token >= edits[next].From && token <= edits[next].To;
        if (!skipped)
            CopyToken(writer, in);
        if (next < edits.size() && !edits[next].Before) {
            if (token == edits[next].At)
                WriteResultRun(writer, edits[next]);
            if (token >= edits[next].At && token >= edits[next].To)
                ++next;
        }
    }
    return out;
}

void TWordDocument::SaveAs(const QString& file) const
{
    const QString shown = QFileInfo(file).fileName();
    const QByteArray document = DocumentXml();
    const QString temporary = file + QStringLiteral(".part");
    QFile::remove(temporary);
    int errorCode = 0;
    zip_t* archive = zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    auto fail = [&](const QString& detail) {
        if (archive)
            zip_discard(archive);
        QFile::remove(temporary);
        throw EBorvikaException(
            Tr(QStringLiteral("rsWordDocNoSave=A(z) %1 dokumentum nem menthető (%2).")).arg(shown, detail));
    };
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const QString detail = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        fail(detail);
    }
    for (size_t i = 0; i < parts_.size(); ++i) {
        const QByteArray& bytes = int(i) == documentPart_ ? document : parts_[i].Bytes;
        const QByteArray name = parts_[i].Name.toUtf8();
        if (name.endsWith('/')) {
            if (zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                fail(QString::fromUtf8(zip_strerror(archive)));
            continue;
        }
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source || zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (source)
                zip_source_free(source);
            fail(QString::fromUtf8(zip_strerror(archive)));
        }
    }
    if (zip_close(archive) < 0)
        fail(QString::fromUtf8(zip_strerror(archive)));
    archive = nullptr;
    QFile::remove(file);
    if (!QFile::rename(temporary, file))
        fail(temporary);
}
