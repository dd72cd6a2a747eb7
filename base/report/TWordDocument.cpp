/*
 * Fills in Word .docx templates, or builds new documents out of blocks, and saves either as a zip
 * package. Opening unpacks all the parts into memory and lists the form fields; the setters then
 * only record changes by field name or table position, and the stored parts stay as they were
 * read. Saving copies the document part token by token and puts the recorded changes in on the
 * way. The passes over that part find places by token index, so they must count tokens in the same
 * way. Any of the calls that define styles or append blocks sets built_, after which saving writes
 * the blocks and leaves the opened parts aside.
 */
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

// Checked against the package's entry count before anything is unpacked.
constexpr zip_int64_t kMaxEntries = 10000;
// Unpacked sizes are counted as they are read, not taken from the package.
constexpr qint64 kMaxUnpacked = qint64(256) << 20;
// The part is looked up under this fixed path; Open refuses a package that has none.
const QString kDocumentPart = QStringLiteral("word/document.xml");
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Does not return, so callers use what they have just tested without an else branch. The detail
// goes into the brackets of the message.
[[noreturn]] void Damaged(const QString& file, const QString& detail)
{
    throw EBorvikaException(
        Tr(QStringLiteral("rsWordDocDamaged=A(z) %1 dokumentum sérült, vagy nem Word dokumentum (%2)."))
            .arg(file, detail));
}

// Closes the archive without writing, on the normal way out of Open and on each of its throws.
struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// Compares the namespace URI and not the prefix. A document that binds another prefix to the
// namespace is read as well, and an element of the same local name from another namespace, such as
// a drawing's text, does not match.
bool IsW(const QXmlStreamReader& in, QLatin1String name)
{
    return in.name() == name && in.namespaceUri() == kW;
}

// A missing attribute gives an empty string, which the callers treat like an empty value.
QString WAttribute(const QXmlStreamReader& in, QLatin1String name)
{
    return in.attributes().value(kW, name).toString();
}

// A start or end tag of a run's properties, kept to give the new result
// run the look of the field's own runs.
struct Tag {
    // False for an end tag, whose other members stay empty: the writer closes the element it
    // opened last, so no name is needed.
    bool Start;
    QString Uri;
    QString Name;
    QXmlStreamAttributes Attributes;
};

// What the walk over the document's tokens sees of one form field.
struct FieldWalk {
    // The name, the text flag and a check box are read between the begin and the separate mark;
    // once InResult is set, further elements of those kinds no longer change the field.
    QString Name;
    bool Text = false;
    bool InResult = false;
    QString Result;
    // Token index of the end tag of the run that holds the separate mark; -1 as long as there is
    // none, which tells DocumentXml that the field has no result part yet.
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
    // From beyond To is an empty range and leaves nothing out. A field with an empty result gets
    // one too: a separate run ending at token 40 with the end mark's run starting at 41 gives From
    // 41 and To 40.
    int From = 0, To = -1;
    QString Value;
    int Points = 0;
    std::vector<Tag> RunProperties;
};

// Run properties that come after the font size in their element's order.
bool AfterSize(const QString& name)
{
    // The format fixes the order of these elements, so WriteResultRun puts a new size in front of
    // the first one listed here. A name that is not listed counts as standing before the size.
    static const QStringList later = {
        QStringLiteral("highlight"), QStringLiteral("u"),   QStringLiteral("effect"),   QStringLiteral("bdr"),
        QStringLiteral("shd"),       QStringLiteral("fitText"), QStringLiteral("vertAlign"), QStringLiteral("rtl"),
        QStringLiteral("cs"),        QStringLiteral("em"),  QStringLiteral("lang"),     QStringLiteral("eastAsianLayout"),
        QStringLiteral("specVanish"), QStringLiteral("oMath")};
    return later.contains(name);
}

// Sizes are stored in half points, so 11 points are written as 22. The second element sets the
// same size for complex scripts.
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
    // Fields can stand inside one another's results, so the open ones form a stack and a mark,
    // name or text belongs to the innermost. The text of an inner field is therefore not added to
    // the outer one's result.
    std::vector<FieldWalk> open;
    // Counts each readNext from 0, the start of the document included. DocumentXml and
    // JustifiedParagraphs count alike; a token skipped in one of them would move all the later
    // edits.
    int token = -1;
    int runStart = -1;
    bool inRunProperties = false;
    bool inText = false;
    std::vector<Tag> runProperties;
    while (!in.atEnd()) {
        const QXmlStreamReader::TokenType type = in.readNext();
        ++token;
        // A Word part has no use for a document type or for entities it would declare, so either
        // ends the reading as damaged.
        if (type == QXmlStreamReader::DTD || type == QXmlStreamReader::EntityReference)
            Damaged(file, QStringLiteral("DTD"));
        if (type == QXmlStreamReader::StartElement) {
            if (IsW(in, QLatin1String("r"))) {
                runStart = token;
                // Cleared with each run, so that a run without properties does not take over those
                // of the run before it.
                runProperties.clear();
            } else if (IsW(in, QLatin1String("rPr")) && runStart >= 0) {
                // The test of runStart leaves out the properties of a paragraph mark, which stand
                // in the paragraph's own properties before its runs.
                inRunProperties = true;
            } else if (IsW(in, QLatin1String("bookmarkStart")) && bookmarks) {
                *bookmarks << WAttribute(in, QLatin1String("name"));
            } else if (IsW(in, QLatin1String("fldChar"))) {
                const QString kind = WAttribute(in, QLatin1String("fldCharType"));
                if (kind == QLatin1String("begin")) {
                    open.push_back({});
                } else if (kind == QLatin1String("separate") && !open.empty()) {
                    // A run's properties come before its content, so the list is complete when the
                    // mark is met. The result takes the look of the run that holds the separate
                    // mark, not of the old result runs.
                    open.back().InResult = true;
                    open.back().RunProperties = runProperties;
                } else if (kind == QLatin1String("end") && !open.empty()) {
                    // Taken off the stack before the callback. runStart is the start of the run
                    // holding the end mark, up to which an old result reaches. Fields that are
                    // unnamed or are no text fields, such as page numbers, are dropped here.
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
                // Check boxes are listed once by name, and only when the caller asks for them.
                if (checkBoxes && !open.back().Name.isEmpty() && !checkBoxes->contains(open.back().Name))
                    *checkBoxes << open.back().Name;
            } else if (!open.empty() && open.back().InResult && IsW(in, QLatin1String("tab"))) {
                open.back().Result += u'\t';
            } else if (!open.empty() && open.back().InResult && IsW(in, QLatin1String("br"))) {
                open.back().Result += u'\n';
            } else if (IsW(in, QLatin1String("t"))) {
                inText = true;
            }
            // Stands after the branches above, so the start tag of rPr itself is taken too. Its
            // end tag is taken before the flag is cleared further down. The list thus holds one
            // whole element that can be written back as it is.
            if (inRunProperties)
                runProperties.push_back({true, in.namespaceUri().toString(), in.name().toString(), in.attributes()});
        } else if (type == QXmlStreamReader::Characters) {
            // Takes the characters inside text elements; field instructions and the white space
            // between tags stay out of the result.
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
                // InResult is set inside the run with the separate mark, so the first run to end
                // after that is this very run. Later runs find the index set and leave it.
                if (!open.empty() && open.back().InResult && open.back().SeparateRunEnd < 0)
                    open.back().SeparateRunEnd = token;
                runStart = -1;
            }
        }
    }
    // The reader also stops at malformed or cut-off XML, so the error is looked at after the loop.
    // The callback may have been called for earlier fields by then.
    if (in.hasError())
        Damaged(file, in.errorString());
}

// Writes one run with the field's properties and the new text. A positive Points replaces the
// size, with 0 or less the copied one stays. For bold, size 12 and underline with Points 10 it
// writes bold, drops the old size, then writes the new one as 20 half points just before the
// underline.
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
    // Nesting inside an element being dropped: 1 at its start tag, back to 0 at its end tag. depth
    // goes on counting meanwhile, so that both agree again afterwards.
    int skipping = 0;
    bool sized = edit.Points <= 0;
    for (const Tag& tag : edit.RunProperties) {
        if (tag.Start) {
            ++depth;
            if (skipping > 0) {
                ++skipping;
                continue;
            }
            // rPr itself is at depth 1 and its direct children at depth 2, so a size element
            // nested deeper, as in a record of earlier formatting, is copied untouched.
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
            // Depth 0 is the end of rPr: no later property was met, so the size becomes the last
            // child.
            if (!sized && depth == 0) {
                WriteSize(out, edit.Points);
                sized = true;
            }
            out.writeEndElement();
        }
    }
    // CR LF and a lone CR are one line break each, as LF is.
    QString value = edit.Value;
    // The pair is replaced first; taking lone CRs first would turn each CR LF into two breaks.
    value.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QStringList lines = value.split(u'\n');
    // Breaks go between the lines, so "a\nb" gives text, break, text. An empty value still gives
    // one empty text element.
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out.writeEmptyElement(kW, QStringLiteral("br"));
        out.writeStartElement(kW, QStringLiteral("t"));
        // Without this attribute leading and trailing spaces of the text may be lost when the
        // document is read.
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
    // With the prefixes declared first, the writer finds the document's own prefix for the URI.
    // The elements that other functions write by kW get their prefix the same way.
    out.writeStartElement(in.namespaceUri().toString(), in.name().toString());
    out.writeAttributes(in.attributes());
}

// Paragraph properties that come after the alignment in their order.
bool AfterAlignment(const QString& name)
{
    // As with the font size, the place of the alignment among the properties is fixed. DocumentXml
    // writes it before the first of these, or at the end of the properties if none comes.
    static const QStringList later = {QStringLiteral("textDirection"), QStringLiteral("textAlignment"),
                                      QStringLiteral("textboxTightWrap"), QStringLiteral("outlineLvl"),
                                      QStringLiteral("divId"), QStringLiteral("cnfStyle"), QStringLiteral("rPr"),
                                      QStringLiteral("sectPr"), QStringLiteral("pPrChange")};
    return later.contains(name);
}

// In this format "both" is the value for text justified at both margins.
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
    // Paragraphs nest, for instance through a text box, so the field is counted to the innermost
    // open one.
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
    // DocumentXml searches the list by bisection, which needs it sorted. A field after a text box
    // in the same paragraph can give 50 and then 10; two fields of one paragraph give the same
    // index twice.
    std::sort(paragraphs.begin(), paragraphs.end());
    paragraphs.erase(std::unique(paragraphs.begin(), paragraphs.end()), paragraphs.end());
    return paragraphs;
}

// Gives a field without a result the mark that must come before one. Written in front of the end
// mark's run, it makes the run that follows it part of the field.
void WriteSeparateRun(QXmlStreamWriter& out)
{
    out.writeStartElement(kW, QStringLiteral("r"));
    out.writeEmptyElement(kW, QStringLiteral("fldChar"));
    out.writeAttribute(kW, QStringLiteral("fldCharType"), QStringLiteral("separate"));
    out.writeEndElement();
}

} // namespace

// Drops the parts and the recorded changes of the previous document before anything can fail, so a
// failed open leaves no document part instead of a mixture of two documents.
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
    built_ = false;
    blocks_.clear();
    cellEdits_.clear();
    pageNumbers_ = false;
    const QString shown = QFileInfo(file).fileName();
    // Goes by the file name alone, in upper or lower case, and comes before the file is opened.
    if (QFileInfo(file).suffix().compare(QLatin1String("doc"), Qt::CaseInsensitive) == 0)
        throw EBorvikaException(
            Tr(QStringLiteral("rsWordDocOld=A(z) %1 régi formátumú Word dokumentum; csak .docx sablon használható."))
                .arg(shown));
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw EBorvikaIOException(in.errorString() + QStringLiteral(": ") + file);
    // The packed size is held to the same limit before the whole file is read into memory.
    if (in.size() > kMaxUnpacked)
        Damaged(shown, QString::number(in.size()));
    const QByteArray image = in.readAll();
    zip_error_t error;
    zip_error_init(&error);
    // The zero tells the library not to free the buffer: it reads straight from image. image is
    // declared before archive, so it is destroyed after it.
    zip_source_t* source = zip_source_buffer_create(image.constData(), zip_uint64_t(image.size()), 0, &error);
    std::unique_ptr<zip_t, ZipDiscard> archive(
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr);
    if (!archive) {
        // The archive owns the source once opening succeeds; after a failure it still belongs to
        // the caller.
        if (source)
            zip_source_free(source);
        // Copied before zip_error_fini, as the message belongs to the error object and Damaged
        // throws.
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
            // The total runs over all entries, and a block is counted before it is appended, so
            // the memory used for parts stays within the limit. Leaving the loop this way leaves n
            // positive, which is why the total is tested again below.
            unpacked += n;
            if (unpacked > kMaxUnpacked)
                break;
            part.Bytes.append(buffer, qsizetype(n));
        }
        // The text belongs to the entry, so it is copied before the entry is closed.
        const QString entryError = QString::fromUtf8(zip_file_strerror(entry));
        zip_fclose(entry);
        if (n < 0 || unpacked > kMaxUnpacked)
            Damaged(shown, part.Name + QStringLiteral(": ") + entryError);
        // The index into parts stays valid because the parts keep the package's order. Directory
        // entries are kept too, as parts without bytes.
        if (part.Name == kDocumentPart)
            documentPart_ = int(parts.size());
        parts.push_back(std::move(part));
    }
    if (documentPart_ < 0)
        Damaged(shown, kDocumentPart);
    parts_ = std::move(parts);
    // The parts have to be in place for ReadFields to walk them, so a document part that cannot be
    // parsed has to take them out again.
    try {
        ReadFields();
    } catch (...) {
        parts_.clear();
        documentPart_ = -1;
        throw;
    }
}

// Sets up the smallest package: the content types, the relationship to the document, and a
// document with one empty paragraph. It is saved as it stands until a style or block call switches
// to building.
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
    // The position of the document in the list just above; the two must change together.
    documentPart_ = 2;
    built_ = false;
    blocks_.clear();
    cellEdits_.clear();
    pageNumbers_ = false;
    normalStyle_.clear();
    headingBase_.clear();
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
            // Of several fields with one name the first to end gives the stored result. A change
            // made by name goes into all of them, as DocumentXml looks each field up by its name.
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

// A recorded change wins over the text read from the document. An unknown name returns false and
// leaves text as it was.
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
    // A plain change takes back the size and justification that an earlier call gave the same
    // field.
    points_.remove(name);
    justified_.removeAll(name);
    return true;
}

bool TWordDocument::SetFieldResult(const QString& name, const QString& text, int points, bool justify)
{
    // Comes first because it also clears the size and justification; those of this call are
    // recorded afterwards. With points of 0 or less the field keeps its own size.
    if (!SetFieldResult(name, text))
        return false;
    points_.insert(name, points);
    if (justify && !justified_.contains(name))
        justified_ << name;
    return true;
}

// Only recorded here; the names come from the walk at opening, so a name that is not a check box
// of the document returns false.
bool TWordDocument::SetCheckBox(const QString& name, bool checked)
{
    if (!checkBoxes_.contains(name))
        return false;
    checks_.insert(name, checked);
    return true;
}

// Applies the recorded field and check box changes in two passes: the first finds the token ranges
// to replace, the second copies the document and replaces them. The stored bytes are not altered,
// so it can be called again after more changes.
QByteArray TWordDocument::DocumentXml() const
{
    const QByteArray& xml = parts_[size_t(documentPart_)].Bytes;
    // Without changes the part is returned byte for byte. Sizes and justification need no test of
    // their own, as they are recorded only together with a changed text.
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
        // With a separate run ending at token 40 and the end mark's run starting at 47, tokens 41
        // to 46 are left out and the new run follows 40. Without a separate mark nothing is left
        // out, and both new runs go in front of the end mark's run.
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
    // Two edits may not overlap, which happens when a field and another inside its result are both
    // changed. An outer one at 40 reaching to 60 and an inner one at 50 are refused with both
    // names.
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
    // Elements open below the paragraph's properties; 0 means that the next tag is a direct child
    // or the end of the properties.
    int propertiesDepth = 0;
    // A check box's own "checked" element gives way to the one written
    // before its end.
    QString fieldName;
    // -1 leaves the check box alone, 0 or 1 is the state to write. A field's name stands before
    // its check box element, so fieldName is the right one when the box starts.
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
            // True from the start tag to the end tag, so whatever stands between them is left out
            // too. The token was counted above, so the indexes do not shift.
            skipChecked = in.isStartElement();
            continue;
        }
        if (skipChecked)
            continue;
        // Last among the check box's children, after its size and default, which is its place in
        // the format.
        if (checkState >= 0 && in.isEndElement() && IsW(in, QLatin1String("checkBox"))) {
            writer.writeEmptyElement(kW, QStringLiteral("checked"));
            writer.writeAttribute(kW, QStringLiteral("val"), checkState ? QStringLiteral("1") : QStringLiteral("0"));
            checkState = -1;
        }
        if (paragraphState != 0 && (in.isStartElement() || in.isEndElement())) {
            if (paragraphState == 1) {
                // The paragraph has properties of its own: they are copied and the alignment is
                // put among them. Otherwise new properties are written just before the first
                // element, which then goes through the steps below like any other token.
                if (in.isStartElement() && IsW(in, QLatin1String("pPr"))) {
                    CopyToken(writer, in);
                    paragraphState = 2;
                    propertiesDepth = 0;
                    continue;
                }
                writer.writeStartElement(kW, QStringLiteral("pPr"));
                WriteJustified(writer);
                writer.writeEndElement();
                // At depth 0 an end tag can only be that of the properties. For a numbering, an
                // alignment "left" and run properties, the old alignment is dropped and the new
                // one is written just before the run properties.
                paragraphState = 0;
            } else if (propertiesDepth == 0 && (in.isEndElement() || AfterAlignment(in.name().toString()))) {
                WriteJustified(writer);
                paragraphState = 0;
            }
            if (paragraphState == 2 && in.isStartElement() && propertiesDepth == 0 && IsW(in, QLatin1String("jc")))
                paragraphState = 3;  // the paragraph's own alignment gives way
            // The old alignment is left out up to its end tag, then the search for the right place
            // goes on.
            if (paragraphState == 3) {
                if (in.isEndElement() && IsW(in, QLatin1String("jc")))
                    paragraphState = 2;
                continue;
            }
            if (paragraphState == 2)
                propertiesDepth += in.isStartElement() ? 1 : -1;
        }
        // The start tag is copied here and the state set for the next element, as the alignment
        // can only go in after it.
        if (std::binary_search(justify.begin(), justify.end(), token)) {
            CopyToken(writer, in);
            paragraphState = 1;
            continue;
        }
        // The two runs come before the current token, the start of the end mark's run, which is
        // then copied as usual. Moving on to the next edit here keeps the tests below from seeing
        // this one again.
        if (next < edits.size() && edits[next].Before && token == edits[next].At) {
            WriteSeparateRun(writer);
            WriteResultRun(writer, edits[next]);
            ++next;
        }
        // An edit of the Before kind has To at -1, so this is never true for it.
        const bool skipped = next < edits.size() && token >= edits[next].From && token <= edits[next].To;
        if (!skipped)
            CopyToken(writer, in);
        if (next < edits.size() && !edits[next].Before) {
            if (token == edits[next].At)
                WriteResultRun(writer, edits[next]);
            // The edit is done once both its place and its range are passed. With an empty result
            // To equals At, so it is done at the very token after which the run is written.
            if (token >= edits[next].At && token >= edits[next].To)
                ++next;
        }
    }
    return out;
}

// Writes the whole package beside the target under a ".part" name and puts it in place at the end,
// so a failure while the package is written leaves an existing target as it was.
void TWordDocument::SaveAs(const QString& file) const
{
    const QString shown = QFileInfo(file).fileName();
    std::vector<std::pair<QString, QByteArray>> parts;
    if (built_) {
        parts = BuiltParts();
    } else {
        // Field changes come first, then the cell edits on their outcome, so an edited cell also
        // replaces any field it held. The other parts are written with the bytes they were read
        // with.
        const QByteArray document = WithCellEdits(DocumentXml());
        for (size_t i = 0; i < parts_.size(); ++i)
            parts.emplace_back(parts_[i].Name, int(i) == documentPart_ ? document : parts_[i].Bytes);
    }
    const QString temporary = file + QStringLiteral(".part");
    QFile::remove(temporary);
    int errorCode = 0;
    zip_t* archive = zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    // Takes archive by reference: it discards an archive still open and leaves a closed one alone,
    // which is why archive is set to null after closing.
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
    for (const auto& [partName, bytes] : parts) {
        const QByteArray name = partName.toUtf8();
        // A directory entry has no data and is added by its own call.
        if (name.endsWith('/')) {
            if (zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                fail(QString::fromUtf8(zip_strerror(archive)));
            continue;
        }
        // The library does not copy the bytes and reads them only when the archive is closed, so
        // parts must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source || zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // An added source belongs to the archive; one that was refused has to be freed here.
            // The overwrite flag lets a repeated name replace the entry added before it.
            if (source)
                zip_source_free(source);
            fail(QString::fromUtf8(zip_strerror(archive)));
        }
    }
    // The data is packed and written here, so a full disk shows up at this point and not while the
    // parts are being added. After a failed close the archive is still open and fail discards it.
    if (zip_close(archive) < 0)
        fail(QString::fromUtf8(zip_strerror(archive)));
    archive = nullptr;
    // QFile::rename does not replace an existing file, so the old one is removed once the new one
    // has been written out.
    QFile::remove(file);
    if (!QFile::rename(temporary, file))
        fail(temporary);
}

// --- Building a new document -------------------------------------------------------

namespace {

const QString kR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QByteArray kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// A twip is a twentieth of a point, so a column is 120 points wide and a table of three columns
// 7200 twips.
constexpr int kColumnTwips = 2400;

// A style's id is its name without spaces: "Heading 1" becomes "Heading1". Paragraphs and the
// styles part both use this function, so a reference matches its definition. Names that differ
// only in spaces get the same id.
QString StyleId(const QString& name)
{
    QString id = name;
    id.remove(u' ');
    return id;
}

// A null value leaves the attribute out, which for an on/off property such as bold means on; an
// empty value that is not null still writes it.
void W(QXmlStreamWriter& out, const QString& name, const QString& value = {})
{
    out.writeEmptyElement(kW, name);
    if (!value.isNull())
        out.writeAttribute(kW, QStringLiteral("val"), value);
}

void WriteRun(QXmlStreamWriter& out, const TWordDocument::TRun& run)
{
    out.writeStartElement(kW, QStringLiteral("r"));
    // The properties are written in the order the format asks for: fonts, bold, colour, size. What
    // the run leaves unset comes from its paragraph's style.
    out.writeStartElement(kW, QStringLiteral("rPr"));
    if (!run.Font.isEmpty()) {
        out.writeEmptyElement(kW, QStringLiteral("rFonts"));
        out.writeAttribute(kW, QStringLiteral("ascii"), run.Font);
        out.writeAttribute(kW, QStringLiteral("hAnsi"), run.Font);
        out.writeAttribute(kW, QStringLiteral("cs"), run.Font);
    }
    if (run.Bold)
        W(out, QStringLiteral("b"));
    if (!run.Color.isEmpty())
        W(out, QStringLiteral("color"), run.Color);
    if (run.Size > 0)
        W(out, QStringLiteral("sz"), QString::number(run.Size * 2));
    out.writeEndElement();
    // This break comes before the text; line ends within the text add their own breaks between its
    // lines.
    if (run.Break)
        W(out, QStringLiteral("br"));
    QString text = run.Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            W(out, QStringLiteral("br"));
        out.writeStartElement(kW, QStringLiteral("t"));
        out.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        out.writeCharacters(lines[i]);
        out.writeEndElement();
    }
    out.writeEndElement();
}

void WriteSectionProperties(QXmlStreamWriter& out, bool pageNumbers)
{
    out.writeStartElement(kW, QStringLiteral("sectPr"));
    if (pageNumbers) {
        out.writeEmptyElement(kW, QStringLiteral("footerReference"));
        out.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("default"));
        // Must match the id BuiltParts gives the footer. Ids follow the order of its relations,
        // where styles, numbering and settings come first and the footer is fourth.
        out.writeAttribute(kR, QStringLiteral("id"), QStringLiteral("rId4"));
    }
    out.writeEmptyElement(kW, QStringLiteral("pgSz"));
    // In twips, as are the margins: 11906 by 16838 is A4 upright, 1134 is about 2 cm and 567 about
    // 1 cm.
    out.writeAttribute(kW, QStringLiteral("w"), QStringLiteral("11906"));
    out.writeAttribute(kW, QStringLiteral("h"), QStringLiteral("16838"));
    out.writeEmptyElement(kW, QStringLiteral("pgMar"));
    for (const char* side : {"top", "right", "bottom", "left"})
        out.writeAttribute(kW, QString::fromLatin1(side), QStringLiteral("1134"));
    out.writeAttribute(kW, QStringLiteral("footer"), QStringLiteral("567"));
    out.writeEndElement();
}

// Writes the properties in the order the format fixes: style, numbering, spacing, alignment.
// extraProperties runs last inside them, so what it writes has to belong after the alignment, as
// section properties do. An empty styleId leaves the paragraph with the document's default style.
void WriteParagraph(QXmlStreamWriter& out, const TWordDocument::TParagraph& paragraph, const QString& styleId,
                    const std::function<void()>& extraProperties = {})
{
    out.writeStartElement(kW, QStringLiteral("p"));
    out.writeStartElement(kW, QStringLiteral("pPr"));
    if (!styleId.isEmpty())
        W(out, QStringLiteral("pStyle"), styleId);
    if (paragraph.OutlineLevel > 0) {
        out.writeStartElement(kW, QStringLiteral("numPr"));
        // Levels count from 1 here and from 0 in the file: 1 gives 0, and 12 is cut to 9 and gives
        // 8. Level 0 or less means no numbering.
        W(out, QStringLiteral("ilvl"), QString::number(std::clamp(paragraph.OutlineLevel, 1, 9) - 1));
        W(out, QStringLiteral("numId"), QStringLiteral("1"));
        out.writeEndElement();
    }
    // Points become twips, so 6 is written as 120. A negative value leaves the spacing to the
    // style, while 0 is written and sets it to none.
    if (paragraph.SpaceBefore >= 0 || paragraph.SpaceAfter >= 0) {
        out.writeEmptyElement(kW, QStringLiteral("spacing"));
        if (paragraph.SpaceBefore >= 0)
            out.writeAttribute(kW, QStringLiteral("before"), QString::number(paragraph.SpaceBefore * 20));
        if (paragraph.SpaceAfter >= 0)
            out.writeAttribute(kW, QStringLiteral("after"), QString::number(paragraph.SpaceAfter * 20));
    }
    static const char* const kAlignments[] = {"left", "center", "right", "both"};
    // 1, 2 and 3 stand for center, right and both. 0 or a value out of range writes nothing, so
    // the style's alignment holds.
    if (paragraph.Alignment > 0 && paragraph.Alignment < 4)
        W(out, QStringLiteral("jc"), QString::fromLatin1(kAlignments[paragraph.Alignment]));
    if (extraProperties)
        extraProperties();
    out.writeEndElement();
    for (const TWordDocument::TRun& run : paragraph.Runs)
        WriteRun(out, run);
    out.writeEndElement();
}

// Writes a field as a row of runs: begin mark, instruction, separate mark, the shown text if there
// is one, end mark. dirty asks the editor to work the result out again when it opens the document.
void WriteFieldRuns(QXmlStreamWriter& out, const QString& instruction, bool dirty, const QString& shown = {})
{
    out.writeStartElement(kW, QStringLiteral("r"));
    out.writeEmptyElement(kW, QStringLiteral("fldChar"));
    out.writeAttribute(kW, QStringLiteral("fldCharType"), QStringLiteral("begin"));
    if (dirty)
        out.writeAttribute(kW, QStringLiteral("dirty"), QStringLiteral("true"));
    out.writeEndElement();
    out.writeStartElement(kW, QStringLiteral("r"));
    out.writeStartElement(kW, QStringLiteral("instrText"));
    out.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    out.writeCharacters(instruction);
    out.writeEndElement();
    out.writeEndElement();
    for (const char* kind : {"separate", "end"}) {
        // The shown text belongs between the two marks, so it is written in the second round, just
        // before the end mark.
        if (QLatin1String(kind) == QLatin1String("end") && !shown.isEmpty()) {
            out.writeStartElement(kW, QStringLiteral("r"));
            out.writeTextElement(kW, QStringLiteral("t"), shown);
            out.writeEndElement();
        }
        out.writeStartElement(kW, QStringLiteral("r"));
        out.writeEmptyElement(kW, QStringLiteral("fldChar"));
        out.writeAttribute(kW, QStringLiteral("fldCharType"), QString::fromLatin1(kind));
        out.writeEndElement();
    }
}

// Gives body a writer with the XML declaration already written. The closing call also ends any
// element that body left open.
QByteArray SmallPart(const std::function<void(QXmlStreamWriter&)>& body)
{
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    out.writeStartDocument(QStringLiteral("1.0"), true);
    body(out);
    out.writeEndDocument();
    return bytes;
}

} // namespace

// Both names may be empty; BuiltParts then leaves out the styles concerned.
void TWordDocument::DefineStyles(const QString& normalStyle, const QString& headingBase)
{
    built_ = true;
    normalStyle_ = normalStyle;
    headingBase_ = headingBase;
}

QString TWordDocument::HeadingStyle(int level) const
{
    // Levels are held to 1 to 9, the same nine names BuiltParts defines styles for, so a paragraph
    // with this style finds it defined.
    return headingBase_ + u' ' + QString::number(std::clamp(level, 1, 9));
}

void TWordDocument::AppendParagraph(const TParagraph& paragraph)
{
    built_ = true;
    Block block;
    block.Para = paragraph;
    blocks_.push_back(std::move(block));
}

void TWordDocument::AppendTable(const std::vector<TRow>& rows, int columns)
{
    built_ = true;
    Block block;
    block.What = Block::Table;
    block.Rows = rows;
    // At least 1, because BuiltDocumentXml clamps the number of cells between 1 and this, and
    // std::clamp needs its bounds in order.
    block.Columns = std::max(1, columns);
    blocks_.push_back(std::move(block));
}

// Records only the place; the entries are made by the editor, which knows the page numbers.
void TWordDocument::AppendContents()
{
    built_ = true;
    Block block;
    block.What = Block::Contents;
    blocks_.push_back(std::move(block));
}

void TWordDocument::AppendSectionBreak()
{
    built_ = true;
    Block block;
    block.What = Block::SectionBreak;
    blocks_.push_back(std::move(block));
}

void TWordDocument::AddPageNumbers()
{
    built_ = true;
    // Read when the document is saved, so it holds for all sections, also those appended before
    // this call.
    pageNumbers_ = true;
}

// Writes the blocks in the order they were appended. The style names in them are turned into ids
// here, and a paragraph without a style gets the normal one.
QByteArray TWordDocument::BuiltDocumentXml() const
{
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    out.writeStartDocument(QStringLiteral("1.0"), true);
    // Declared before the root element so that the whole part uses these two prefixes.
    out.writeNamespace(kW, QStringLiteral("w"));
    out.writeNamespace(kR, QStringLiteral("r"));
    out.writeStartElement(kW, QStringLiteral("document"));
    out.writeStartElement(kW, QStringLiteral("body"));
    const QString normal = StyleId(normalStyle_);
    const auto styleOf = [&](const TParagraph& paragraph) {
        return paragraph.Style.isEmpty() ? normal : StyleId(paragraph.Style);
    };
    // span is the number of grid columns the cell covers; its width grows with it, and the span is
    // written only when it is more than one.
    const auto writeCell = [&](const TCell& cell, int span) {
        out.writeStartElement(kW, QStringLiteral("tc"));
        out.writeStartElement(kW, QStringLiteral("tcPr"));
        out.writeEmptyElement(kW, QStringLiteral("tcW"));
        out.writeAttribute(kW, QStringLiteral("w"), QString::number(kColumnTwips * span));
        out.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("dxa"));
        if (span > 1)
            W(out, QStringLiteral("gridSpan"), QString::number(span));
        if (!cell.Shading.isEmpty()) {
            out.writeEmptyElement(kW, QStringLiteral("shd"));
            out.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("clear"));
            out.writeAttribute(kW, QStringLiteral("color"), QStringLiteral("auto"));
            out.writeAttribute(kW, QStringLiteral("fill"), cell.Shading);
        }
        out.writeEndElement();
        // A cell holds at least one paragraph.
        if (cell.Paragraphs.empty())
            WriteParagraph(out, TParagraph{}, normal);
        for (const TParagraph& paragraph : cell.Paragraphs)
            WriteParagraph(out, paragraph, styleOf(paragraph));
        out.writeEndElement();
    };
    for (const Block& block : blocks_) {
        switch (block.What) {
        case Block::Paragraph:
            WriteParagraph(out, block.Para, styleOf(block.Para));
            break;
        case Block::Contents:
            out.writeStartElement(kW, QStringLiteral("p"));
            // The field has no text yet and is marked dirty, so the contents appear once the
            // editor has updated it.
            WriteFieldRuns(out, QStringLiteral(" TOC \\o \"1-9\" \\f \\h \\u "), true);
            out.writeEndElement();
            break;
        case Block::SectionBreak:
            // The properties of a section stand in its last paragraph, so the break is an empty
            // paragraph that carries them. The last section has no such paragraph; its properties
            // close the body below.
            WriteParagraph(out, TParagraph{}, normal, [&] { WriteSectionProperties(out, pageNumbers_); });
            break;
        case Block::Table: {
            out.writeStartElement(kW, QStringLiteral("tbl"));
            out.writeStartElement(kW, QStringLiteral("tblPr"));
            out.writeEmptyElement(kW, QStringLiteral("tblW"));
            out.writeAttribute(kW, QStringLiteral("w"), QString::number(kColumnTwips * block.Columns));
            out.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("dxa"));
            out.writeStartElement(kW, QStringLiteral("tblBorders"));
            for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
                out.writeEmptyElement(kW, QString::fromLatin1(side));
                out.writeAttribute(kW, QStringLiteral("val"), QStringLiteral("single"));
                out.writeAttribute(kW, QStringLiteral("sz"), QStringLiteral("4"));
                out.writeAttribute(kW, QStringLiteral("color"), QStringLiteral("999999"));
            }
            out.writeEndElement();
            out.writeEndElement();
            out.writeStartElement(kW, QStringLiteral("tblGrid"));
            for (int column = 0; column < block.Columns; ++column) {
                out.writeEmptyElement(kW, QStringLiteral("gridCol"));
                out.writeAttribute(kW, QStringLiteral("w"), QString::number(kColumnTwips));
            }
            out.writeEndElement();
            for (const TRow& row : block.Rows) {
                out.writeStartElement(kW, QStringLiteral("tr"));
                // Makes each row fill the grid: the last cell spans what is left. Two cells in
                // four columns get spans of 1 and 3, an empty row becomes one cell across all
                // four, and of six cells only the first four are written.
                const int cells = std::clamp(int(row.size()), 1, block.Columns);
                for (int i = 0; i < cells; ++i)
                    writeCell(i < int(row.size()) ? row[size_t(i)] : TCell{},
                              i == cells - 1 ? block.Columns - cells + 1 : 1);
                out.writeEndElement();
            }
            out.writeEndElement();
            break;
        }
        }
    }
    WriteSectionProperties(out, pageNumbers_);
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndDocument();
    return bytes;
}

// Makes all the parts of a built package. Each part needs its entry in the content types and, for
// those the document uses, a relation; the footer is therefore added to both lists and to the
// parts under the same condition.
std::vector<std::pair<QString, QByteArray>> TWordDocument::BuiltParts() const
{
    const QString wordprocessing = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
    const QString pkg = QStringLiteral("http://schemas.openxmlformats.org/package/2006/");
    const QString officeRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    std::vector<std::pair<QString, QString>> overrides{
        {QStringLiteral("/word/document.xml"), wordprocessing + QStringLiteral("document.main+xml")},
        {QStringLiteral("/word/styles.xml"), wordprocessing + QStringLiteral("styles+xml")},
        {QStringLiteral("/word/numbering.xml"), wordprocessing + QStringLiteral("numbering+xml")},
        {QStringLiteral("/word/settings.xml"), wordprocessing + QStringLiteral("settings+xml")}};
    // The order gives the ids, rId1 onwards. The footer has to stay fourth, as
    // WriteSectionProperties names it rId4, so a new relation belongs after it.
    std::vector<std::pair<QString, QString>> relations{{QStringLiteral("styles"), QStringLiteral("styles.xml")},
                                                       {QStringLiteral("numbering"), QStringLiteral("numbering.xml")},
                                                       {QStringLiteral("settings"), QStringLiteral("settings.xml")}};
    if (pageNumbers_) {
        overrides.emplace_back(QStringLiteral("/word/footer1.xml"), wordprocessing + QStringLiteral("footer+xml"));
        relations.emplace_back(QStringLiteral("footer"), QStringLiteral("footer1.xml"));
    }
    std::vector<std::pair<QString, QByteArray>> parts;
    parts.emplace_back(QStringLiteral("[Content_Types].xml"), SmallPart([&](QXmlStreamWriter& out) {
                           out.writeDefaultNamespace(pkg + QStringLiteral("content-types"));
                           out.writeStartElement(QStringLiteral("Types"));
                           out.writeEmptyElement(QStringLiteral("Default"));
                           out.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
                           out.writeAttribute(QStringLiteral("ContentType"),
                                              QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
                           out.writeEmptyElement(QStringLiteral("Default"));
                           out.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
                           out.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
                           for (const auto& [name, type] : overrides) {
                               out.writeEmptyElement(QStringLiteral("Override"));
                               out.writeAttribute(QStringLiteral("PartName"), name);
                               out.writeAttribute(QStringLiteral("ContentType"), type);
                           }
                           out.writeEndElement();
                       }));
    parts.emplace_back(QStringLiteral("_rels/.rels"), SmallPart([&](QXmlStreamWriter& out) {
                           out.writeDefaultNamespace(pkg + QStringLiteral("relationships"));
                           out.writeStartElement(QStringLiteral("Relationships"));
                           out.writeEmptyElement(QStringLiteral("Relationship"));
                           out.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId1"));
                           out.writeAttribute(QStringLiteral("Type"), officeRel + QStringLiteral("officeDocument"));
                           out.writeAttribute(QStringLiteral("Target"), QStringLiteral("word/document.xml"));
                           out.writeEndElement();
                       }));
    parts.emplace_back(QStringLiteral("word/_rels/document.xml.rels"), SmallPart([&](QXmlStreamWriter& out) {
                           out.writeDefaultNamespace(pkg + QStringLiteral("relationships"));
                           out.writeStartElement(QStringLiteral("Relationships"));
                           for (size_t i = 0; i < relations.size(); ++i) {
                               out.writeEmptyElement(QStringLiteral("Relationship"));
                               out.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(i + 1));
                               out.writeAttribute(QStringLiteral("Type"), officeRel + relations[i].first);
                               out.writeAttribute(QStringLiteral("Target"), relations[i].second);
                           }
                           out.writeEndElement();
                       }));
    parts.emplace_back(kDocumentPart, BuiltDocumentXml());
    parts.emplace_back(QStringLiteral("word/styles.xml"), SmallPart([&](QXmlStreamWriter& out) {
                           out.writeNamespace(kW, QStringLiteral("w"));
                           out.writeStartElement(kW, QStringLiteral("styles"));
                           // outline is -1 for the normal style, which is written with its name
                           // alone. Headings get 0 to 8, are based on the normal style and are
                           // followed by it.
                           const auto style = [&](const QString& name, bool isDefault, int outline) {
                               out.writeStartElement(kW, QStringLiteral("style"));
                               out.writeAttribute(kW, QStringLiteral("type"), QStringLiteral("paragraph"));
                               if (isDefault)
                                   out.writeAttribute(kW, QStringLiteral("default"), QStringLiteral("1"));
                               out.writeAttribute(kW, QStringLiteral("styleId"), StyleId(name));
                               W(out, QStringLiteral("name"), name);
                               if (outline >= 0) {
                                   W(out, QStringLiteral("basedOn"), StyleId(normalStyle_));
                                   W(out, QStringLiteral("next"), StyleId(normalStyle_));
                                   out.writeStartElement(kW, QStringLiteral("pPr"));
                                   W(out, QStringLiteral("keepNext"));
                                   W(out, QStringLiteral("outlineLvl"), QString::number(outline));
                                   out.writeEndElement();
                                   out.writeStartElement(kW, QStringLiteral("rPr"));
                                   W(out, QStringLiteral("b"));
                                   // In half points: level 1 gets 32, which is 16 points, and each
                                   // further level one point less, down to 10 points from level 7
                                   // on.
                                   W(out, QStringLiteral("sz"), QString::number(std::max(20, 32 - 2 * outline)));
                                   out.writeEndElement();
                               }
                               out.writeEndElement();
                           };
                           if (!normalStyle_.isEmpty())
                               style(normalStyle_, true, -1);
                           if (!headingBase_.isEmpty())
                               for (int level = 1; level <= 9; ++level)
                                   style(HeadingStyle(level), false, level - 1);
                           out.writeEndElement();
                       }));
    parts.emplace_back(QStringLiteral("word/numbering.xml"), SmallPart([&](QXmlStreamWriter& out) {
                           out.writeNamespace(kW, QStringLiteral("w"));
                           out.writeStartElement(kW, QStringLiteral("numbering"));
                           out.writeStartElement(kW, QStringLiteral("abstractNum"));
                           out.writeAttribute(kW, QStringLiteral("abstractNumId"), QStringLiteral("0"));
                           QString text;
                           for (int level = 0; level < 9; ++level) {
                               // The doubled percent sign leaves one in the text, so the level's
                               // own placeholder is added each time: "%1." for the first level,
                               // "%1.%2." for the second. A paragraph on level 2 thus shows its
                               // number as 1.2. or the like.
                               text += QStringLiteral("%%1.").arg(level + 1);
                               out.writeStartElement(kW, QStringLiteral("lvl"));
                               out.writeAttribute(kW, QStringLiteral("ilvl"), QString::number(level));
                               W(out, QStringLiteral("start"), QStringLiteral("1"));
                               W(out, QStringLiteral("numFmt"), QStringLiteral("decimal"));
                               W(out, QStringLiteral("lvlText"), text);
                               out.writeStartElement(kW, QStringLiteral("pPr"));
                               out.writeEmptyElement(kW, QStringLiteral("ind"));
                               // Each level is indented by another 432 twips, and the number hangs
                               // in the last 432 of them.
                               out.writeAttribute(kW, QStringLiteral("left"), QString::number(432 * (level + 1)));
                               out.writeAttribute(kW, QStringLiteral("hanging"), QStringLiteral("432"));
                               out.writeEndElement();
                               out.writeEndElement();
                           }
                           out.writeEndElement();
                           // The list that paragraphs refer to by numId 1; it takes its levels
                           // from the definition just above, so both ids have to match.
                           out.writeStartElement(kW, QStringLiteral("num"));
                           out.writeAttribute(kW, QStringLiteral("numId"), QStringLiteral("1"));
                           W(out, QStringLiteral("abstractNumId"), QStringLiteral("0"));
                           out.writeEndElement();
                           out.writeEndElement();
                       }));
    parts.emplace_back(QStringLiteral("word/settings.xml"), SmallPart([&](QXmlStreamWriter& out) {
                           out.writeNamespace(kW, QStringLiteral("w"));
                           out.writeStartElement(kW, QStringLiteral("settings"));
                           // The contents field is filled by the editor on opening.
                           W(out, QStringLiteral("updateFields"), QStringLiteral("true"));
                           out.writeEndElement();
                       }));
    if (pageNumbers_)
        parts.emplace_back(QStringLiteral("word/footer1.xml"), SmallPart([&](QXmlStreamWriter& out) {
                               out.writeNamespace(kW, QStringLiteral("w"));
                               out.writeStartElement(kW, QStringLiteral("ftr"));
                               out.writeStartElement(kW, QStringLiteral("p"));
                               out.writeStartElement(kW, QStringLiteral("pPr"));
                               W(out, QStringLiteral("jc"), QStringLiteral("center"));
                               out.writeEndElement();
                               // The "1" is what stands there until the editor works out the page
                               // number.
                               WriteFieldRuns(out, QStringLiteral(" PAGE "), false, QStringLiteral("1"));
                               out.writeEndElement();
                               out.writeEndElement();
                           }));
    return parts;
}

// --- The tables of an opened document -------------------------------------------

namespace {

// Walks the top-level tables' rows and cells: onToken(token index, table,
// row, column, depth in the cell) for each token; table -1 outside tables.
template <typename OnToken>
void WalkTables(const QByteArray& xml, OnToken onToken)
{
    QXmlStreamReader in(xml);
    // Tables count from 0, but rows and columns from 1, as those are raised at each start tag from
    // 0. A column is the cell's place in its row, so a cell that spans several grid columns counts
    // once.
    int tables = -1;
    int depth = 0;  // tables open
    int row = 0;
    int column = 0;
    while (!in.atEnd()) {
        in.readNext();
        // depth is raised only when the tag is a table, as the test before it fails otherwise.
        // Tokens of a table inside a cell are reported with the position of the outer cell and do
        // not change its counts.
        if (in.isStartElement() && IsW(in, QLatin1String("tbl")) && ++depth == 1) {
            ++tables;
            row = 0;
        }
        if (depth == 1 && in.isStartElement() && IsW(in, QLatin1String("tr"))) {
            ++row;
            column = 0;
        }
        if (depth == 1 && in.isStartElement() && IsW(in, QLatin1String("tc")))
            ++column;
        // Called before depth is lowered, so a table's end tag is still reported as part of the
        // table.
        onToken(in, depth > 0 ? tables : -1, row, column);
        if (in.isEndElement() && IsW(in, QLatin1String("tbl")))
            --depth;
    }
}

} // namespace

// Gives the number of rows and the length of the longest row, read from the stored document. Rows
// may be shorter than that, which is why SetTableCell looks for the cell itself.
bool TWordDocument::TableShape(int table, int& rows, int& columns) const
{
    if (documentPart_ < 0)
        return false;
    rows = 0;
    columns = 0;
    bool found = false;
    WalkTables(parts_[size_t(documentPart_)].Bytes, [&](const QXmlStreamReader&, int at, int row, int column) {
        if (at != table)
            return;
        found = true;
        rows = std::max(rows, row);
        columns = std::max(columns, column);
    });
    return found;
}

bool TWordDocument::SetTableCell(int table, int row, int column, const TCell& value)
{
    int rows = 0;
    int columns = 0;
    bool exists = false;
    if (documentPart_ >= 0 && TableShape(table, rows, columns))
        WalkTables(parts_[size_t(documentPart_)].Bytes, [&](const QXmlStreamReader&, int at, int r, int c) {
            exists = exists || (at == table && r == row && c == column);
        });
    if (!exists)
        return false;
    // A second edit of a cell replaces the first, so at most one is recorded for each position.
    std::erase_if(cellEdits_, [&](const CellEdit& edit) {
        return edit.Table == table && edit.Row == row && edit.Column == column;
    });
    cellEdits_.push_back({table, row, column, value});
    return true;
}

QByteArray TWordDocument::WithCellEdits(const QByteArray& xml) const
{
    if (cellEdits_.empty())
        return xml;
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    // Points into cellEdits_, which this const method leaves alone, so it stays valid throughout
    // the walk. Null means that tokens are copied as they are.
    const CellEdit* editing = nullptr;
    int inCell = 0;  // element depth inside the edited cell
    bool keeping = false;  // copying the edited cell's properties
    WalkTables(xml, [&](const QXmlStreamReader& in, int table, int row, int column) {
        // The cell's start tag is copied and the replacing begins with the next token. Cells of a
        // table inside an edited cell do not get here, as editing is already set.
        if (editing == nullptr && in.isStartElement() && IsW(in, QLatin1String("tc")))
            for (const CellEdit& edit : cellEdits_)
                if (edit.Table == table && edit.Row == row && edit.Column == column) {
                    editing = &edit;
                    inCell = 0;
                    CopyToken(out, in);
                    return;
                }
        if (editing == nullptr) {
            CopyToken(out, in);
            return;
        }
        if (in.isStartElement()) {
            // At depth 0 a direct child of the cell starts. Its properties are copied with all
            // they hold; any other child is left out.
            if (inCell == 0)
                keeping = IsW(in, QLatin1String("tcPr"));
            ++inCell;
        }
        // The end tag at depth 0 is the edited cell's own; that of a cell in an inner table comes
        // at a greater depth. The new paragraphs go in just before it, so the cell keeps its
        // width, borders and shading and still holds a paragraph when the value has none.
        if (inCell < 0 || (in.isEndElement() && inCell == 0 && IsW(in, QLatin1String("tc")))) {
            const TCell& cell = editing->Value;
            if (cell.Paragraphs.empty())
                WriteParagraph(out, TParagraph{}, {});
            for (const TParagraph& paragraph : cell.Paragraphs)
                WriteParagraph(out, paragraph, {});
            CopyToken(out, in);
            editing = nullptr;
            return;
        }
        if (keeping && in.tokenType() != QXmlStreamReader::StartDocument)
            CopyToken(out, in);
        if (in.isEndElement()) {
            --inCell;
            if (inCell == 0)
                keeping = false;
        }
    });
    return bytes;
}

// Gives a part as it was read or set up, without recorded changes or appended blocks. An unknown
// name gives an empty array, the same as an empty part.
QByteArray TWordDocument::PartBytes(const QString& name) const
{
    for (const Part& part : parts_)
        if (part.Name == name)
            return part.Bytes;
    return {};
}
