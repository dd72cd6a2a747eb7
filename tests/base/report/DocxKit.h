// Small .docx packages for the tests: one paragraph per text form field
// ("name: " and the field in a bookmark of its name), an optional plain
// bookmark, and the text of a document as docx2txt reads it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <optional>

#include <gtest/gtest.h>

namespace wordtest {

// Readable values in the failures; docx2txt gives a no-break space (the
// locale's thousand separator) as a plain one.
inline std::optional<std::string> Shown(const std::optional<QString>& text)
{
    return text ? std::optional<std::string>(QString(*text).replace(QChar(0xA0), u' ').toStdString()) : std::nullopt;
}

inline QByteArray FieldParagraph(const QString& name, int id)
{
    const QByteArray n = name.toUtf8();
    const QByteArray i = QByteArray::number(id);
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + n + ": </w:t></w:r>"
           "<w:bookmarkStart w:id=\"" + i + "\" w:name=\"" + n + "\"/>"
           "<w:r><w:fldChar w:fldCharType=\"begin\"><w:ffData><w:name w:val=\"" + n + "\"/><w:enabled/>"
           "<w:calcOnExit w:val=\"0\"/><w:textInput/></w:ffData></w:fldChar></w:r>"
           "<w:r><w:instrText xml:space=\"preserve\"> FORMTEXT </w:instrText></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
           "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">     </w:t></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"
           "<w:bookmarkEnd w:id=\"" + i + "\"/><w:r><w:t xml:space=\"preserve\"> |</w:t></w:r></w:p>";
}

inline QByteArray DocumentXml(const QStringList& fields, const QByteArray& extra = {})
{
    QByteArray body;
    for (int i = 0; i < fields.size(); ++i)
        body += FieldParagraph(fields[i], i);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
           + body + extra + "<w:sectPr/></w:body></w:document>";
}

// A paragraph with a bookmark of the editor's own kind, not a form field.
inline QByteArray OleLinkParagraph()
{
    return "<w:p><w:bookmarkStart w:id=\"900\" w:name=\"OLE_LINK1\"/><w:r><w:t>linked text</w:t></w:r>"
           "<w:bookmarkEnd w:id=\"900\"/></w:p>";
}

inline void WritePackage(const QString& file, const QList<QPair<QByteArray, QByteArray>>& parts)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& part : parts) {
        zip_source_t* source = zip_source_buffer(archive, part.second.constData(), zip_uint64_t(part.second.size()), 0);
        ASSERT_GE(zip_file_add(archive, part.first.constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// One part of a package as stored; empty when it cannot be read.
inline QByteArray ReadPart(const QString& file, const char* name)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr)
        return {};
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_stat(archive, name, 0, &stat) == 0) {
        if (zip_file_t* part = zip_fopen(archive, name, 0)) {
            bytes.resize(qsizetype(stat.size));
            if (zip_fread(part, bytes.data(), stat.size) != zip_int64_t(stat.size))
                bytes.clear();
            zip_fclose(part);
        }
    }
    zip_discard(archive);
    return bytes;
}

inline void WriteDocx(const QString& file, const QByteArray& documentXml)
{
    WritePackage(file,
                 {{"[Content_Types].xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
                   "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
                   "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
                   "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                   "</Types>"},
                  {"_rels/.rels",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                   "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                   "Target=\"word/document.xml\"/></Relationships>"},
                  {"word/document.xml", documentXml}});
}

inline void WriteTemplate(const QString& file, const QStringList& fields, bool withOleLink = false)
{
    WriteDocx(file, DocumentXml(fields, withOleLink ? OleLinkParagraph() : QByteArray()));
}

// The document's text as docx2txt reads it.
inline QString DocxText(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("docx2txt"), {file, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The value a paragraph "name: value |" shows; none when the paragraph is
// gone.
inline std::optional<QString> ShownValue(const QString& text, const QString& name)
{
    // docx2txt may join the paragraphs; " |" ends each.
    const QString head = name + QStringLiteral(": ");
    qsizetype at = 0;
    while ((at = text.indexOf(head, at)) >= 0) {
        if (at == 0 || text[at - 1] == u'|' || text[at - 1].isSpace()) {
            const qsizetype end = text.indexOf(QStringLiteral(" |"), at + head.size());
            if (end >= 0)
                return text.mid(at + head.size(), end - at - head.size());
        }
        at += head.size();
    }
    return std::nullopt;
}

} // namespace wordtest
